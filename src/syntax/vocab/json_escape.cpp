#include "syntax/vocab/json_escape.h"

#include <array>

#include "syntax/unicode/unicode.h"

namespace korvel {
namespace {

// 0: copy as is; 1: needs escaping; 2: non-ASCII (check well-formedness).
constexpr std::array<unsigned char, 256> make_byte_kinds() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 0x20; ++i) t[i] = 1;
  t['"'] = 1;
  t['\\'] = 1;
  for (int i = 0x80; i < 0x100; ++i) t[i] = 2;
  return t;
}
constexpr std::array<unsigned char, 256> BYTE_KINDS = make_byte_kinds();

constexpr char HEX[] = "0123456789abcdef";

}  // namespace

void write_json_string_body(std::string& out, std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const auto* run = p;
    while (p < end && BYTE_KINDS[*p] == 0) ++p;
    if (p > run) out.append(reinterpret_cast<const char*>(run), size_t(p - run));
    if (p == end) break;
    unsigned char b = *p;
    if (BYTE_KINDS[b] == 2) {
      uint32_t cp;
      int len = decode_utf8(p, end, cp);
      if (len > 0) {
        out.append(reinterpret_cast<const char*>(p), size_t(len));
        p += len;
      } else {
        out.append("\xEF\xBF\xBD");
        p += utf8_invalid_prefix_length(p, end);
      }
      continue;
    }
    ++p;
    switch (b) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case 0x08: out.append("\\b"); break;
      case 0x09: out.append("\\t"); break;
      case 0x0A: out.append("\\n"); break;
      case 0x0C: out.append("\\f"); break;
      case 0x0D: out.append("\\r"); break;
      default: {
        char esc[6] = {'\\', 'u', '0', '0', HEX[b >> 4], HEX[b & 0xF]};
        out.append(esc, 6);
      }
    }
  }
}

void write_json_string(std::string& out, std::string_view s) {
  out.push_back('"');
  write_json_string_body(out, s);
  out.push_back('"');
}

}  // namespace korvel
