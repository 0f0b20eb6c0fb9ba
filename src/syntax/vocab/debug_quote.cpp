/*
 * Turns arbitrary bytes into one quoted, readable string for messages. The loop decodes one
 * character at a time and picks its written form. Bytes that do not decode are tried as a
 * surrogate first, and become U+FFFD if that fails too.
 */
#include "syntax/vocab/debug_quote.h"

#include <charconv>

#include "syntax/unicode/unicode.h"

namespace korvel {
namespace {

void append_code_point(std::string& out, uint32_t cp) {
  // Eight hex digits hold any 32-bit value, so the conversion cannot run out of room.
  char hex[8];
  auto res = std::to_chars(hex, hex + sizeof hex, cp, 16);
  out.append("\\u{");
  out.append(hex, size_t(res.ptr - hex));
  out.push_back('}');
}

// The three bytes of a surrogate code point, as the Python module passes on
// a lone surrogate of a str (which has no UTF-8 form).
bool surrogate_bytes(const unsigned char* p, const unsigned char* end, uint32_t& cp) {
  // A second byte of 0x80 to 0x9F after 0xED is ordinary UTF-8 (U+D000 to U+D7FF), hence the lower
  // bound 0xA0. Example: ED A0 80 gives 0xD000 | 0x20 << 6 | 0 = 0xD800.
  if (end - p < 3 || p[0] != 0xED || p[1] < 0xA0 || p[1] > 0xBF || p[2] < 0x80 || p[2] > 0xBF) return false;
  cp = 0xD000 | (uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  return true;
}

}  // namespace

std::string debug_quote(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out.push_back('"');
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    uint32_t cp;
    int len = decode_utf8(p, end, cp);
    if (len == 0 && surrogate_bytes(p, end, cp)) {
      append_code_point(out, cp);
      p += 3;
      continue;
    }
    if (len == 0) {
      out.append("\xEF\xBF\xBD");
      p += utf8_invalid_prefix_length(p, end);
      continue;
    }
    switch (cp) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\t': out.append("\\t"); break;
      case '\r': out.append("\\r"); break;
      case '\n': out.append("\\n"); break;
      case 0: out.append("\\0"); break;
      default:
        // A combining mark written raw would attach itself to the character or quote before it.
        if (is_grapheme_extend(cp) || !is_printable(cp)) {
          append_code_point(out, cp);
        } else {
          out.append(reinterpret_cast<const char*>(p), size_t(len));
        }
    }
    p += len;
  }
  out.push_back('"');
  return out;
}

}  // namespace korvel
