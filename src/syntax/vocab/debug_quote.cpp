#include "syntax/vocab/debug_quote.h"

#include <charconv>

#include "syntax/unicode/unicode.h"

namespace korvel {

std::string debug_quote(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out.push_back('"');
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    uint32_t cp;
    int len = decode_utf8(p, end, cp);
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
        if (is_grapheme_extend(cp) || !is_printable(cp)) {
          char hex[8];
          auto res = std::to_chars(hex, hex + sizeof hex, cp, 16);
          out.append("\\u{");
          out.append(hex, size_t(res.ptr - hex));
          out.push_back('}');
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
