#include "syntax/render/string_spelling.h"

#include <cstdint>
#include <cstring>

#include "syntax/vocab/literal_text.h"

namespace korvel {

namespace {

bool is_gap_space(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\n' || c == '\r'; }
bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

void put_utf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

// How the body of one quoted part is read.
enum class Escapes {
  Doubled,    // only a doubled quote stands for one quote
  Backslash,  // and a backslash escapes the character after it, as mysql reads it
  Standard,   // the escapes of an E'...' string
};

// One backslash escape of a string whose backslashes escape: the
// character after it, with the letters of control characters.
size_t read_backslash_escape(std::string_view body, size_t at, std::string& out) {
  const char c = body[at + 1];
  switch (c) {
    case '0': out.push_back('\0'); break;
    case 'b': out.push_back('\b'); break;
    case 'n': out.push_back('\n'); break;
    case 'r': out.push_back('\r'); break;
    case 't': out.push_back('\t'); break;
    case 'Z': out.push_back('\x1A'); break;
    // the pattern characters keep their backslash
    case '%':
    case '_':
      out.push_back('\\');
      out.push_back(c);
      break;
    default: out.push_back(c); break;
  }
  return at + 2;
}

// One escape of an E'...' string, from the backslash at `at`: the index
// after it, or 0 when it denotes nothing a string can hold.
size_t read_standard_escape(std::string_view body, size_t at, std::string& out) {
  size_t i = at + 1;
  const char c = body[i];
  switch (c) {
    case 'b': out.push_back('\b'); return i + 1;
    case 'f': out.push_back('\f'); return i + 1;
    case 'n': out.push_back('\n'); return i + 1;
    case 'r': out.push_back('\r'); return i + 1;
    case 't': out.push_back('\t'); return i + 1;
    case 'x': {
      if (i + 1 >= body.size() || !is_hex(body[i + 1])) {
        out.push_back('x');
        return i + 1;
      }
      int v = hex_value(body[++i]);
      if (i + 1 < body.size() && is_hex(body[i + 1])) v = v * 16 + hex_value(body[++i]);
      if (v == 0) return 0;
      out.push_back(char(v));
      return i + 1;
    }
    case 'u':
    case 'U': {
      const size_t digits = c == 'u' ? 4 : 8;
      uint32_t cp = 0;
      for (size_t k = 1; k <= digits; ++k) {
        if (i + k >= body.size() || !is_hex(body[i + k])) return 0;
        cp = cp * 16 + uint32_t(hex_value(body[i + k]));
      }
      if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
      put_utf8(cp, out);
      return i + digits + 1;
    }
    default:
      break;
  }
  if (c >= '0' && c <= '7') {
    int v = 0;
    size_t k = 0;
    while (k < 3 && i < body.size() && body[i] >= '0' && body[i] <= '7') {
      v = v * 8 + (body[i] - '0');
      ++i;
      ++k;
    }
    v &= 0xFF;
    if (v == 0) return 0;
    out.push_back(char(v));
    return i;
  }
  out.push_back(c);
  return i + 1;
}

// Reads one quoted part from `at` (its opening quote) into `out`: the index
// after its closing quote, or 0 when it does not close or holds an escape
// that stands for nothing.
size_t read_quoted(std::string_view text, size_t at, char quote, Escapes escapes, std::string& out) {
  size_t i = at + 1;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\' && escapes != Escapes::Doubled) {
      if (i + 1 >= text.size()) return 0;
      i = escapes == Escapes::Backslash ? read_backslash_escape(text, i, out) : read_standard_escape(text, i, out);
      if (i == 0) return 0;
      continue;
    }
    if (c == quote) {
      if (i + 1 < text.size() && text[i + 1] == quote) {
        out.push_back(quote);
        i += 2;
        continue;
      }
      return i + 1;
    }
    out.push_back(c);
    ++i;
  }
  return 0;
}

}  // namespace

bool is_plain_string(std::string_view s) {
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return false;
  if (std::memchr(s.data(), '\\', s.size()) != nullptr) return false;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] == '\'') {
      if (s[i + 1] != '\'' || i + 2 >= s.size()) return false;
      ++i;  // a doubled quote
    }
  }
  return true;
}

std::optional<StringReading> read_string_literal(std::string_view text, const StringLiteralSyntax& syntax) {
  StringReading reading;
  const Escapes plain = syntax.backslash_escapes ? Escapes::Backslash : Escapes::Doubled;
  size_t i = 0;
  if (text.empty()) return std::nullopt;
  auto quote_at = [&](size_t k) {
    return k < text.size() && (text[k] == '\'' || (text[k] == '"' && syntax.double_quoted_strings));
  };
  // A character-set introducer.
  if (text[0] == '_' && syntax.charset_introducers) {
    size_t k = 1;
    while (k < text.size() && is_word_char(text[k])) ++k;
    if (k == 1 || !quote_at(k)) return std::nullopt;
    reading.introducer = true;
    i = k;
  }
  // The first part, by its prefix.
  const char lead = text[i];
  if (lead == '$') {
    if (!syntax.dollar_quoted_strings || reading.introducer) return std::nullopt;
    const size_t tag_end = text.find('$', 1);
    if (tag_end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(0, tag_end + 1);
    if (text.size() < 2 * tag.size() || text.find(tag, tag.size()) != text.size() - tag.size()) return std::nullopt;
    reading.value.assign(text.substr(tag.size(), text.size() - 2 * tag.size()));
    return reading;
  }
  if ((lead == 'U' || lead == 'u') && i + 2 < text.size() && text[i + 1] == '&' && text[i + 2] == '\'') {
    if (!syntax.unicode_strings || reading.introducer) return std::nullopt;
    std::optional<UnicodeLiteralParts> parts = split_unicode_literal(text, '\'');
    if (!parts) return std::nullopt;
    std::string scratch;
    std::optional<std::string_view> decoded = decode_unicode_escapes(parts->body, parts->escape, '\'', scratch);
    if (!decoded) return std::nullopt;
    reading.value.assign(*decoded);
    reading.unicode = true;
    return reading;
  }
  Escapes escapes = plain;
  char quote = lead;
  if ((lead == 'E' || lead == 'e') && i + 1 < text.size() && text[i + 1] == '\'') {
    if (!syntax.escape_strings || reading.introducer) return std::nullopt;
    escapes = Escapes::Standard;
    quote = '\'';
    ++i;
  } else if ((lead == 'N' || lead == 'n') && i + 1 < text.size() && text[i + 1] == '\'') {
    if (!syntax.national_strings || reading.introducer) return std::nullopt;
    reading.national = true;
    quote = '\'';
    ++i;
  } else if (!quote_at(i)) {
    return std::nullopt;
  }
  i = read_quoted(text, i, quote, escapes, reading.value);
  if (i == 0) return std::nullopt;
  // Adjacent strings, joined across blanks as the dialect joins them.
  while (i < text.size()) {
    bool newline = false;
    size_t k = i;
    while (k < text.size() && is_gap_space(text[k])) {
      newline = newline || text[k] == '\n' || text[k] == '\r';
      ++k;
    }
    if (k == i || !quote_at(k)) return std::nullopt;
    if (!syntax.same_line_adjacent_concat && !newline) return std::nullopt;
    reading.joined = true;
    i = read_quoted(text, k, text[k], plain, reading.value);
    if (i == 0) return std::nullopt;
  }
  return reading;
}

namespace {

bool has_control(std::string_view v) {
  for (char c : v)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

}  // namespace

StringWriting write_string_literal(const StringReading& reading, const StringLiteralSyntax& target, std::string& out) {
  if (reading.introducer) return StringWriting::HasIntroducer;
  const std::string_view v = reading.value;
  const bool nul = std::memchr(v.data(), '\0', v.size()) != nullptr;
  if (target.backslash_escapes) {
    out.push_back('\'');
    for (char c : v) {
      switch (c) {
        case '\'': out.append("''"); break;
        case '\\': out.append("\\\\"); break;
        case '\0': out.append("\\0"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default: out.push_back(c); break;
      }
    }
    out.push_back('\'');
    return StringWriting::Written;
  }
  if (nul) return StringWriting::HasNul;
  if (target.escape_strings && has_control(v)) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    out.append("E'");
    for (char c : v) {
      const unsigned char u = static_cast<unsigned char>(c);
      switch (c) {
        case '\'': out.append("''"); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
          if (u < 0x20) {
            out.append("\\x");
            out.push_back(HEX[u >> 4]);
            out.push_back(HEX[u & 15]);
          } else {
            out.push_back(c);
          }
          break;
      }
    }
    out.push_back('\'');
    return StringWriting::Written;
  }
  out.push_back('\'');
  for (char c : v) {
    out.push_back(c);
    if (c == '\'') out.push_back(c);
  }
  out.push_back('\'');
  return StringWriting::Written;
}

}  // namespace korvel
