/*
 * Writes strings as JSON by alternating two steps: copy the longest plain run in one append, then
 * escape the single unit that stopped it. Finding the run reads eight bytes at a time, which keeps
 * mostly plain text cheap. The two steps are also usable by writers that manage their own buffer,
 * and they must keep the same order, since the escaping step expects a byte that is not plain.
 */
#include "syntax/vocab/json_escape.h"

#include <array>
#include <cstring>

#include "syntax/unicode/unicode.h"
#include "syntax/vocab/json_plain.h"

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

void put2(char*& dst, char a, char b) {
  dst[0] = a;
  dst[1] = b;
  dst += 2;
}

}  // namespace

size_t json_plain_run(const unsigned char* p, const unsigned char* end) {
  const unsigned char* q = p;
  while (end - q >= 8) {
    uint64_t w;
    std::memcpy(&w, q, 8);
    if (const uint64_t special = json_special_bytes(w); special != 0) {
      // The lowest flag is the top bit of its byte, so dividing its position by 8 gives the byte's
      // index: a quote in the third byte sets bit 23, and 23 / 8 = 2.
      return size_t(q - p) + static_cast<size_t>(__builtin_ctzll(special)) / 8;
    }
    q += 8;
  }
  while (q < end && json_is_plain_byte(*q)) ++q;
  return size_t(q - p);
}

void json_escape_unit(const unsigned char*& p, const unsigned char* end, char*& dst) {
  unsigned char b = *p;
  if (BYTE_KINDS[b] == 2) {
    uint32_t cp;
    int len = decode_utf8(p, end, cp);
    if (len > 0) {
      // (two to four bytes, copied in place: a call would cost more than they)
      dst[0] = static_cast<char>(p[0]);
      dst[1] = static_cast<char>(p[1]);
      if (len > 2) dst[2] = static_cast<char>(p[2]);
      if (len > 3) dst[3] = static_cast<char>(p[3]);
      dst += len;
      p += len;
    } else {
      std::memcpy(dst, "\xEF\xBF\xBD", 3);
      dst += 3;
      p += utf8_invalid_prefix_length(p, end);
    }
    return;
  }
  ++p;
  switch (b) {
    case '"': put2(dst, '\\', '"'); break;
    case '\\': put2(dst, '\\', '\\'); break;
    case 0x08: put2(dst, '\\', 'b'); break;
    case 0x09: put2(dst, '\\', 't'); break;
    case 0x0A: put2(dst, '\\', 'n'); break;
    case 0x0C: put2(dst, '\\', 'f'); break;
    case 0x0D: put2(dst, '\\', 'r'); break;
    default: {
      const char esc[6] = {'\\', 'u', '0', '0', HEX[b >> 4], HEX[b & 0xF]};
      std::memcpy(dst, esc, 6);
      dst += 6;
    }
  }
}

void write_json_string_body(std::string& out, std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    size_t run = json_plain_run(p, end);
    if (run != 0) out.append(reinterpret_cast<const char*>(p), run);
    p += run;
    // The text may end with the run, and json_escape_unit must not be called without a byte to
    // read.
    if (p == end) break;
    char unit[JSON_ESCAPE_UNIT_MAX];
    char* w = unit;
    json_escape_unit(p, end, w);
    out.append(unit, size_t(w - unit));
  }
}

void write_json_string(std::string& out, std::string_view s) {
  out.push_back('"');
  write_json_string_body(out, s);
  out.push_back('"');
}

}  // namespace korvel
