#include "syntax/render/string_spelling.h"

#include <cstdint>
#include <cstring>

#include "syntax/vocab/ascii.h"
#include "syntax/vocab/literal_text.h"

namespace korvel {

namespace {

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// How the body of one quoted part is read.
enum class Escapes {
  Doubled,    // only a doubled quote stands for one quote
  Backslash,  // and a backslash escapes the character after it, as mysql reads it
  Standard,   // the escapes of an E'...' string
};

// Where a reading's characters go: kept in a string, or only looked at for
// a backslash (StringFacts).
struct BackslashSeen {
  bool seen = false;
  void push_back(char c) { seen = seen || c == '\\'; }
  void append(std::string_view s) { seen = seen || s.find('\\') != std::string_view::npos; }
  void append(const char* p, size_t n) { append(std::string_view(p, n)); }
  void assign(std::string_view s) { seen = s.find('\\') != std::string_view::npos; }
  void reserve(size_t) {}
};

struct FactsReading : StringFacts {
  BackslashSeen value;
};

// One backslash escape of a string whose backslashes escape: the
// character after it, with the letters of control characters.
template <class Out>
size_t read_backslash_escape(std::string_view body, size_t at, Out& out) {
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
template <class Out>
size_t read_standard_escape(std::string_view body, size_t at, Out& out) {
  EscapedBytes bytes;
  const size_t next = decode_standard_escape(body, at, bytes);
  if (next != 0) out.append(bytes.bytes, bytes.size);
  return next;
}

// Reads one quoted part from `at` (its opening quote) into `out`: the index
// after its closing quote, or 0 when it does not close or holds an escape
// that stands for nothing.
template <class Out>
size_t read_quoted(std::string_view text, size_t at, char quote, Escapes escapes, Out& out) {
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

// The index after a prefix of raw or bytes strings at `at` (r, b, rb, br in
// any case) followed by a quote, or `at` itself when there is none.
size_t after_raw_or_bytes_prefix(std::string_view text, size_t at, const StringLiteralSyntax& syntax, bool& raw,
                                 bool& bytes) {
  raw = bytes = false;
  if (!syntax.raw_and_bytes_prefixes) return at;
  size_t i = at;
  while (i < text.size() && i < at + 2) {
    const char c = static_cast<char>(text[i] | 0x20);
    if (c == 'r' && !raw) {
      raw = true;
    } else if (c == 'b' && !bytes) {
      bytes = true;
    } else {
      break;
    }
    ++i;
  }
  if (i == at || i >= text.size() || (text[i] != '\'' && text[i] != '"')) {
    raw = bytes = false;
    return at;
  }
  return i;
}

// Reads a triple-quoted part from `at` (its first quote) into `out`: the
// index after its three closing quotes, or 0. Quotes inside stand for
// themselves; a backslash escapes as `escapes` says, or stays with the
// character after it in a raw string.
template <class Out>
size_t read_triple_quoted(std::string_view text, size_t at, bool raw, Escapes escapes, Out& out) {
  const char quote = text[at];
  size_t i = at + 3;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\') {
      if (i + 1 >= text.size()) return 0;
      if (raw || escapes == Escapes::Doubled) {
        out.append(text.substr(i, 2));
        i += 2;
        continue;
      }
      i = escapes == Escapes::Backslash ? read_backslash_escape(text, i, out) : read_standard_escape(text, i, out);
      if (i == 0) return 0;
      continue;
    }
    if (c == quote && i + 2 < text.size() && text[i + 1] == quote && text[i + 2] == quote) return i + 3;
    out.push_back(c);
    ++i;
  }
  return 0;
}

// Reads one quoted part at `at`: a raw or bytes prefix where the dialect
// has them, then a triple-quoted or a quoted body.
template <class Reading>
size_t read_part(std::string_view text, size_t at, const StringLiteralSyntax& syntax, Escapes escapes,
                 Reading& reading, bool first) {
  bool raw = false, bytes = false;
  const size_t q = after_raw_or_bytes_prefix(text, at, syntax, raw, bytes);
  reading.raw = (first || reading.raw) && raw;
  reading.bytes = reading.bytes || bytes;
  if (syntax.triple_quoted_strings && q + 2 < text.size() && text[q + 1] == text[q] && text[q + 2] == text[q])
    return read_triple_quoted(text, q, raw, escapes, reading.value);
  if (!raw) return read_quoted(text, q, text[q], escapes, reading.value);
  // a raw body: a backslash and the character after it are both kept
  size_t i = q + 1;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\') {
      if (i + 1 >= text.size()) return 0;
      reading.value.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    if (c == text[q]) {
      if (i + 1 < text.size() && text[i + 1] == c) {
        reading.value.push_back(c);
        i += 2;
        continue;
      }
      return i + 1;
    }
    reading.value.push_back(c);
    ++i;
  }
  return 0;
}

}  // namespace

bool is_plain_string(std::string_view s) {
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return false;
  if (s.size() > 3 && s[1] == '\'' && s[2] == '\'') return false;  // triple-quoted in bigquery
  if (std::memchr(s.data(), '\\', s.size()) != nullptr) return false;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] == '\'') {
      if (s[i + 1] != '\'' || i + 2 >= s.size()) return false;
      ++i;  // a doubled quote
    }
  }
  return true;
}

std::optional<std::string_view> unescaped_string_body(std::string_view text, const StringLiteralSyntax& syntax) {
  if (text.size() < 2) return std::nullopt;
  const char quote = text.front();
  if (text.back() != quote || (quote != '\'' && (quote != '"' || !syntax.double_quoted_strings))) return std::nullopt;
  const std::string_view body = text.substr(1, text.size() - 2);
  if (std::memchr(body.data(), quote, body.size()) != nullptr) return std::nullopt;
  if (std::memchr(body.data(), '\\', body.size()) != nullptr) return std::nullopt;
  return body;
}

namespace {

// The reading of read_string_literal, into a StringReading or a
// FactsReading.
template <class Reading>
std::optional<Reading> read_literal(std::string_view text, const StringLiteralSyntax& syntax) {
  Reading reading;
  // the characters are never more than the text: room for them at once, so
  // a long literal is not copied at every doubling of its buffer
  reading.value.reserve(text.size());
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
  if ((lead == 'E' || lead == 'e') && i + 1 < text.size() && text[i + 1] == '\'') {
    if (!syntax.escape_strings || reading.introducer) return std::nullopt;
    i = read_quoted(text, i + 1, '\'', Escapes::Standard, reading.value);
  } else if ((lead == 'N' || lead == 'n') && i + 1 < text.size() && text[i + 1] == '\'') {
    if (!syntax.national_strings || reading.introducer) return std::nullopt;
    reading.national = true;
    i = read_quoted(text, i + 1, '\'', plain, reading.value);
  } else {
    bool raw = false, bytes = false;
    if (!quote_at(after_raw_or_bytes_prefix(text, i, syntax, raw, bytes))) return std::nullopt;
    i = read_part(text, i, syntax, plain, reading, true);
  }
  if (i == 0) return std::nullopt;
  // Adjacent strings, joined across blanks as the dialect joins them.
  while (i < text.size()) {
    bool newline = false;
    size_t k = i;
    while (k < text.size() && ascii_blank(text[k])) {
      newline = newline || text[k] == '\n' || text[k] == '\r';
      ++k;
    }
    bool raw = false, bytes = false;
    if (k == i || !quote_at(after_raw_or_bytes_prefix(text, k, syntax, raw, bytes))) return std::nullopt;
    if (!syntax.same_line_adjacent_concat && !newline) return std::nullopt;
    reading.joined = true;
    i = read_part(text, k, syntax, plain, reading, false);
    if (i == 0) return std::nullopt;
  }
  return reading;
}

}  // namespace

namespace {

// The index after the comment at `at`, `at` itself where none opens there,
// or npos for a block comment that does not close.
size_t after_comment(std::string_view text, size_t at, const ScanFeatures& scan) {
  const char c = text[at];
  const char next = at + 1 < text.size() ? text[at + 1] : '\0';
  const bool dashes = c == '-' && next == '-' &&
                      (!scan.dash_comment_needs_space || at + 2 >= text.size() ||
                       static_cast<unsigned char>(text[at + 2]) <= ' ');
  if (dashes || (c == '#' && scan.hash_line_comments)) {
    size_t i = at;
    while (i < text.size() && text[i] != '\n' && !(text[i] == '\r' && scan.line_comment_ends_at_cr)) ++i;
    return i;
  }
  if (c != '/' || next != '*') return at;
  size_t depth = 1;
  for (size_t i = at + 2; i + 1 < text.size(); ++i) {
    if (text[i] == '*' && text[i + 1] == '/') {
      if (--depth == 0) return i + 2;
      ++i;
    } else if (scan.nested_block_comments && text[i] == '/' && text[i + 1] == '*') {
      ++depth;
      ++i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<std::string> literal_text_without_comments(std::string_view text, const StringLiteralSyntax& syntax,
                                                         const ScanFeatures& scan) {
  if (text.find_first_of("-#/") == std::string_view::npos) return std::nullopt;
  std::string out;
  bool commented = false;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'' || (c == '"' && syntax.double_quoted_strings)) {
      // a string part, skipped by its own rules; the letter before it (E, N,
      // r, b) is a word of the text copied already
      const bool escapes = syntax.backslash_escapes || (i > 0 && (text[i - 1] | 0x20) == 'e') ||
                           syntax.raw_and_bytes_prefixes;
      FactsReading part;
      const size_t end = read_part(text, i, syntax, escapes ? Escapes::Backslash : Escapes::Doubled, part, true);
      if (end == 0) return std::nullopt;
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == '$' && syntax.dollar_quoted_strings) {
      const size_t tag_end = text.find('$', i + 1);
      const size_t close = tag_end == std::string_view::npos ? tag_end : text.find(text.substr(i, tag_end + 1 - i), tag_end + 1);
      if (close == std::string_view::npos) return std::nullopt;
      const size_t end = close + (tag_end + 1 - i);
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    const size_t after = after_comment(text, i, scan);
    if (after == std::string_view::npos) return std::nullopt;
    if (after == i) {
      out.push_back(c);
      ++i;
      continue;
    }
    commented = true;
    while (!out.empty() && ascii_blank(out.back())) out.pop_back();
    i = after;
    while (i < text.size() && ascii_blank(text[i])) ++i;
    if (!out.empty() && i < text.size()) out.push_back(' ');
  }
  if (!commented) return std::nullopt;
  return out;
}

std::optional<StringReading> read_string_literal(std::string_view text, const StringLiteralSyntax& syntax) {
  return read_literal<StringReading>(text, syntax);
}

std::optional<StringFacts> read_string_facts(std::string_view text, const StringLiteralSyntax& syntax) {
  std::optional<FactsReading> reading = read_literal<FactsReading>(text, syntax);
  if (!reading) return std::nullopt;
  StringFacts facts = *reading;
  facts.backslash = reading->value.seen;
  return facts;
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
  if (reading.bytes) return StringWriting::HasBytes;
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
  // '' and a leading quote would open a triple-quoted string: "'..." instead
  const char quote = target.triple_quoted_strings && target.double_quoted_strings && !v.empty() && v[0] == '\''
                         ? '"'
                         : '\'';
  out.push_back(quote);
  for (char c : v) {
    out.push_back(c);
    if (c == quote) out.push_back(c);
  }
  out.push_back(quote);
  return StringWriting::Written;
}

}  // namespace korvel
