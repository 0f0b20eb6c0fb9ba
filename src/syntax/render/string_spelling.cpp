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
  EscapedBytes bytes;
  const size_t next = decode_standard_escape(body, at, bytes);
  if (next != 0) out.append(bytes.bytes, bytes.size);
  return next;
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
