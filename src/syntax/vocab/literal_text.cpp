/*
 * Takes literal texts apart and decodes or checks their escapes: doubled quotes, backslash escapes
 * in E'...' strings, and U& literals with an optional UESCAPE clause. Decoding and validating a U&
 * literal share one splitter and one escape loop, which runs without an output buffer when only
 * the verdict is wanted. Decoders return a view of the input when there is nothing to decode and
 * otherwise a view of the caller's scratch string, so both must outlive the result. The validators
 * answer true for text that is not their kind of literal.
 */
#include "syntax/vocab/literal_text.h"

#include <cstring>

#include "syntax/fault.h"
#include "syntax/unicode/unicode.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

inline bool is_hex(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The argument must have passed is_hex. Setting bit 0x20 folds upper case to lower: `F` is 0x46,
// becomes 0x66, and 0x66 - 0x61 + 10 = 15.
inline uint32_t hex_value(uint32_t c) {
  if (c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Feeds a byte string one byte at a time and tells whether it stays
// well-formed UTF-8.
struct Utf8Check {
  // Continuation bytes still owed by the current character.
  int need = 0;
  // The range allowed for the next continuation byte; some lead bytes narrow it for the first one.
  unsigned char lo = 0x80, hi = 0xBF;
  bool feed(unsigned char b) {
    if (need == 0) {
      if (b < 0x80) return true;
      lo = 0x80;
      hi = 0xBF;
      // 0xC0 and 0xC1 are left out because they could only start overlong forms.
      if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
      } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        // The narrowed bounds refuse overlong forms after E0 and F0, surrogates after ED, and
        // values above U+10FFFF after F4.
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
      } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
      } else {
        return false;
      }
      return true;
    }
    if (b < lo || b > hi) return false;
    // Only the byte right after the lead has a special range, so the full one is restored.
    lo = 0x80;
    hi = 0xBF;
    --need;
    return true;
  }
  // Has to be asked after the last byte, since feed accepts a character that is still unfinished.
  bool complete() const { return need == 0; }
};

// Reads the character at i of valid UTF-8 text; stops the call on a cut
// inside a character.
inline uint32_t char_at(std::string_view s, size_t i, int& len) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  uint32_t cp;
  len = decode_utf8(p + i, p + s.size(), cp);
  if (len == 0) internal_fault("literal text is cut inside a UTF-8 character");
  return cp;
}

inline bool is_scalar(uint32_t cp) { return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

size_t skip_white_space(std::string_view s, size_t i) {
  while (i < s.size()) {
    int len;
    uint32_t cp = char_at(s, i, len);
    if (!is_white_space(cp)) break;
    i += size_t(len);
  }
  return i;
}

// Reads exactly `n` hexadecimal digits at i; false when fewer follow.
bool read_hex(std::string_view s, size_t i, int n, uint32_t& value) {
  // On this return `value` is not written, so callers must not use it after false.
  if (i + size_t(n) > s.size()) return false;
  value = 0;
  for (int k = 0; k < n; ++k) {
    unsigned char c = static_cast<unsigned char>(s[i + size_t(k)]);
    if (!is_hex(c)) return false;
    value = value * 16 + hex_value(c);
  }
  return true;
}

bool contains_char(std::string_view s, uint32_t cp) {
  char buf[4];
  int n = encode_utf8(cp, buf);
  return s.find(std::string_view(buf, size_t(n))) != std::string_view::npos;
}

// The Unicode-escape grammar; appends to `out` when it is given.
bool run_unicode_escapes(std::string_view body, uint32_t escape, char quote, std::string* out) {
  size_t i = 0;
  char buf[4];
  while (i < body.size()) {
    int len;
    uint32_t c = char_at(body, i, len);
    // The quote is tested before the escape character. A doubled quote yields one; a single one
    // makes the body invalid.
    if (c == uint32_t(static_cast<unsigned char>(quote))) {
      if (i + 1 < body.size() && body[i + 1] == quote) {
        if (out) out->push_back(quote);
        i += 2;
        continue;
      }
      return false;
    }
    if (c != escape) {
      if (out) out->append(body.substr(i, size_t(len)));
      i += size_t(len);
      continue;
    }
    size_t j = i + size_t(len);
    if (j >= body.size()) return false;
    int next_len;
    uint32_t next = char_at(body, j, next_len);
    uint32_t cp;
    if (next == escape) {
      cp = escape;
      i = j + size_t(next_len);
    } else if (next == '+') {
      if (!read_hex(body, j + 1, 6, cp)) return false;
      // j is at the plus sign, so the six digits end at j + 6.
      i = j + 7;
    } else {
      if (!read_hex(body, j, 4, cp)) return false;
      i = j + 4;
      if (cp >= 0xD800 && cp <= 0xDBFF) {
        // A high surrogate must be followed at once by an escaped low one.
        if (i >= body.size()) return false;
        int esc_len;
        if (char_at(body, i, esc_len) != escape) return false;
        uint32_t low;
        if (!read_hex(body, i + size_t(esc_len), 4, low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return false;
        // Each half carries ten bits. For D83D and DE00: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
        cp = 0x10000 + (cp - 0xD800) * 0x400 + (low - 0xDC00);
        i += size_t(esc_len) + 4;
      }
    }
    // This also catches a low surrogate on its own, a surrogate written in the six-digit form, and
    // six-digit values above 10FFFF.
    if (cp == 0 || !is_scalar(cp)) return false;
    if (out) out->append(buf, size_t(encode_utf8(cp, buf)));
  }
  return true;
}

}  // namespace

// Splits by prefix alone and does not check the digits: `0x1F` gives base 16 and `1F`, `0x` gives
// base 16 and empty digits, and `017` stays base 10 with its zero.
RadixSplit split_radix_prefix(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0') {
    switch (text[1]) {
      case 'x':
      case 'X': return RadixSplit{16, text.substr(2)};
      case 'o':
      case 'O': return RadixSplit{8, text.substr(2)};
      case 'b':
      case 'B': return RadixSplit{2, text.substr(2)};
      default: break;
    }
  }
  return RadixSplit{10, text};
}

bool has_nul_byte(std::string_view bytes) { return std::memchr(bytes.data(), 0, bytes.size()) != nullptr; }

// `scratch` is touched only when the body contains a quote. It is cleared before the body is
// copied, so the body must not be a view into it. With `"` as quote, a""b becomes a"b, while a"b
// gives nullopt.
std::optional<std::string_view> unescape_quoted(std::string_view body, char quote, std::string& scratch) {
  size_t first = body.find(quote);
  if (first == std::string_view::npos) return body;
  scratch.clear();
  scratch.reserve(body.size());
  scratch.append(body.substr(0, first));
  for (size_t i = first; i < body.size(); ++i) {
    char c = body[i];
    if (c == quote) {
      if (i + 1 < body.size() && body[i + 1] == quote) {
        scratch.push_back(quote);
        ++i;
        continue;
      }
      return std::nullopt;
    }
    scratch.push_back(c);
  }
  return std::string_view(scratch);
}

// Decodes the escape whose backslash is at `at`; the caller guarantees that a byte follows it.
// Returns the index after the escape, or 0 for an invalid one. A valid result is at least at + 2,
// so 0 is unambiguous.
size_t decode_standard_escape(std::string_view body, size_t at, EscapedBytes& out) {
  size_t i = at + 1;
  const auto e = static_cast<unsigned char>(body[i++]);
  // Captures i by reference, so the returned index includes any digits read before the call.
  auto one = [&](unsigned char b) {
    out.bytes[0] = char(b);
    out.size = 1;
    return i;
  };
  switch (e) {
    case 'b': return one(0x08);
    case 'f': return one(0x0C);
    case 'n': return one(0x0A);
    case 'r': return one(0x0D);
    case 't': return one(0x09);
    case 'x': {
      // Without a hex digit after it, \x is just the letter x.
      if (i >= body.size() || !is_hex(static_cast<unsigned char>(body[i]))) return one('x');
      uint32_t v = hex_value(static_cast<unsigned char>(body[i++]));
      if (i < body.size() && is_hex(static_cast<unsigned char>(body[i]))) {
        v = v * 16 + hex_value(static_cast<unsigned char>(body[i++]));
      }
      if (v == 0) return 0;
      return one(static_cast<unsigned char>(v));
    }
    case 'u':
    case 'U': {
      int n = e == 'u' ? 4 : 8;
      uint32_t cp;
      if (!read_hex(body, i, n, cp)) return 0;
      i += size_t(n);
      if (cp == 0 || !is_scalar(cp)) return 0;
      out.size = uint8_t(encode_utf8(cp, out.bytes));
      return i;
    }
    case 0: return 0;
    default:
      if (e >= '0' && e <= '7') {
        uint32_t v = e - '0';
        for (int k = 0; k < 2 && i < body.size() && body[i] >= '0' && body[i] <= '7'; ++k, ++i) {
          v = v * 8 + uint32_t(body[i] - '0');
        }
        // Three octal digits can exceed a byte, and the high bit is dropped: \777 is 511 and gives
        // 255, while \400 is 256, gives 0 and is refused as NUL.
        v &= 0xFF;
        if (v == 0) return 0;
        return one(static_cast<unsigned char>(v));
      }
      // Any other byte stands for itself. If it is the lead byte of a non-ASCII character, the
      // remaining bytes follow as ordinary text.
      return one(e);
  }
}

bool escape_string_valid(std::string_view text) {
  if (text.size() < 3 || (text[0] != 'E' && text[0] != 'e') || text[1] != '\'' || text.back() != '\'') return true;
  // Three bytes go: the letter, the opening quote and the closing quote.
  std::string_view body = text.substr(2, text.size() - 3);
  if (body.find_first_of("\\'") == std::string_view::npos) return true;
  // One check runs across the whole string because escapes may supply single bytes of a character:
  // \xC3\xA9 is valid together, \xC3 alone is not.
  Utf8Check check;
  size_t i = 0;
  while (i < body.size()) {
    unsigned char c = static_cast<unsigned char>(body[i]);
    if (c == '\'') {
      if (i + 1 < body.size() && body[i + 1] == '\'') {
        if (!check.feed('\'')) return false;
        i += 2;
        continue;
      }
      return false;
    }
    if (c != '\\') {
      if (!check.feed(c)) return false;
      ++i;
      continue;
    }
    if (i + 1 >= body.size()) return false;
    EscapedBytes bytes;
    i = decode_standard_escape(body, i, bytes);
    if (i == 0) return false;
    for (uint8_t k = 0; k < bytes.size; ++k) {
      if (!check.feed(static_cast<unsigned char>(bytes.bytes[k]))) return false;
    }
  }
  return check.complete();
}

// Returns the body as written, with its escapes and doubled quotes still in place, plus the escape
// character. From U&'d!0061' UESCAPE '!' it takes the body d!0061 and the escape `!`.
std::optional<UnicodeLiteralParts> split_unicode_literal(std::string_view text, char quote) {
  if (text.size() < 4 || (text[0] != 'U' && text[0] != 'u') || text[1] != '&' || text[2] != quote) {
    return std::nullopt;
  }
  size_t i = 3;
  size_t close = std::string_view::npos;
  while (i < text.size()) {
    if (text[i] == quote) {
      if (i + 1 < text.size() && text[i + 1] == quote) {
        i += 2;
        continue;
      }
      close = i;
      break;
    }
    ++i;
  }
  if (close == std::string_view::npos) return std::nullopt;
  UnicodeLiteralParts parts{text.substr(3, close - 3), '\\'};
  size_t rest = skip_white_space(text, close + 1);
  // After the closing quote, nothing but white space or a UESCAPE clause is accepted.
  if (rest == text.size()) return parts;
  std::string_view tail = text.substr(rest);
  if (!ascii_istarts_with(tail, "uescape")) return std::nullopt;
  size_t arg = skip_white_space(text, rest + 7);
  // The rest of the text goes in whole, so anything after the clause's closing quote, even a
  // space, makes it fail.
  auto escape = uescape_char(text.substr(arg));
  if (!escape) return std::nullopt;
  parts.escape = *escape;
  return parts;
}

std::optional<uint32_t> uescape_char(std::string_view text) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
  std::string scratch;
  auto inside = unescape_quoted(text.substr(1, text.size() - 2), '\'', scratch);
  if (!inside || inside->empty()) return std::nullopt;
  int len;
  uint32_t cp = char_at(*inside, 0, len);
  // Exactly one character is allowed, counted in code points, so one of several bytes passes.
  if (size_t(len) != inside->size()) return std::nullopt;
  // A hex digit or plus sign as the escape character could not be told from what follows an
  // escape, and a quote would clash with the delimiters.
  if (is_hex(cp) || cp == '+' || cp == '\'' || cp == '"' || is_white_space(cp)) return std::nullopt;
  return cp;
}

std::optional<std::string_view> decode_unicode_escapes(std::string_view body, uint32_t escape, char quote,
                                                       std::string& scratch) {
  if (!contains_char(body, escape) && body.find(quote) == std::string_view::npos) return body;
  scratch.clear();
  // Decoding never lengthens the text: the shortest numeric escape is five bytes and yields at
  // most three, so this one reservation is enough.
  scratch.reserve(body.size());
  if (!run_unicode_escapes(body, escape, quote, &scratch)) return std::nullopt;
  return std::string_view(scratch);
}

std::optional<std::string_view> decode_unicode_identifier(std::string_view text, std::string& scratch) {
  auto parts = split_unicode_literal(text, '"');
  if (!parts) return std::nullopt;
  return decode_unicode_escapes(parts->body, parts->escape, '"', scratch);
}

bool unicode_escapes_valid(std::string_view text) {
  auto parts = split_unicode_literal(text, '\'');
  if (!parts) return true;
  // Without an escape character or a quote in the body nothing can be wrong, which spares most of
  // the work for plain literals.
  if (!contains_char(parts->body, parts->escape) && parts->body.find('\'') == std::string_view::npos) return true;
  return run_unicode_escapes(parts->body, parts->escape, '\'', nullptr);
}

}  // namespace korvel
