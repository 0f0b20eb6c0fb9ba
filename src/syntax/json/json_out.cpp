// JsonOut's buffer handling and string escaping.
#include "syntax/json/writer.h"
#include "syntax/memory_pool.h"

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the string writer reads eight bytes as a little-endian word");

namespace korvel {

namespace {

// Sets s's length to n (within or beyond its capacity) without filling the
// new bytes: they are written before they are read.
void set_length_unfilled(std::string& s, size_t n) {
  s.resize_and_overwrite(n, [](char*, size_t len) { return len; });
}

}  // namespace

JsonOut::JsonOut(size_t reserve) : buf_(take_output_buffer()) {
  size_t cap = buf_.capacity() < reserve ? reserve : buf_.capacity();
  set_length_unfilled(buf_, cap);
  begin_ = buf_.data();
  cur_ = begin_;
  end_ = begin_ + buf_.size();
}

JsonOut::~JsonOut() {
  buf_.resize(0);
  give_back_output_buffer(std::move(buf_));
}

void JsonOut::grow(size_t n) {
  size_t used = size();
  size_t cap = buf_.size() * 2;
  if (cap < used + n) cap = used + n;
  if (cap < 256) cap = 256;
  // only the written part is copied into the larger storage
  buf_.resize(used);
  set_length_unfilled(buf_, cap);
  begin_ = buf_.data();
  cur_ = begin_ + used;
  end_ = begin_ + buf_.size();
}

std::string JsonOut::take() {
  buf_.resize(size());
  std::string out = std::move(buf_);
  buf_ = std::string();
  begin_ = cur_ = end_ = buf_.data();
  return out;
}

namespace {

constexpr uint64_t ONES = 0x0101010101010101ULL;
constexpr uint64_t HIGHS = 0x8080808080808080ULL;

// The high bit of every byte of w that is not copied as it is: below 0x20,
// `"`, `\`, or non-ASCII. A byte above a flagged one may be flagged
// wrongly (borrows), so only the lowest flag is exact; the caller looks at
// that one only.
uint64_t special_bytes(uint64_t w) {
  const uint64_t below_space = (w - 0x20 * ONES) & ~w;
  const uint64_t q = w ^ (uint64_t('"') * ONES);
  const uint64_t quote = (q - ONES) & ~q;
  const uint64_t b = w ^ (uint64_t('\\') * ONES);
  const uint64_t backslash = (b - ONES) & ~b;
  return (below_space | quote | backslash | w) & HIGHS;
}

// A byte copied as it is: printable ASCII (DEL included) other than `"` and `\\`.
[[gnu::always_inline]] inline bool is_plain_byte(unsigned char c) {
  return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

}  // namespace

void JsonOut::string(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  // Plain bytes are copied one for one, so room for the rest of the text and
  // the closing quote suffices until the next byte that needs escaping.
  ensure(s.size() + 2);
  char* dst = cur_;
  *dst++ = '"';
  while (p < end) {
    // Eight bytes at a time: stored first (there is room for them), then
    // kept up to the first one that needs a closer look.
    while (end - p >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      std::memcpy(dst, &w, 8);
      const uint64_t special = special_bytes(w);
      if (special == 0) {
        p += 8;
        dst += 8;
        continue;
      }
      const size_t plain = static_cast<size_t>(__builtin_ctzll(special)) / 8;
      p += plain;
      dst += plain;
      break;
    }
    // The last few bytes, or those after a flagged one, one at a time.
    while (p < end && is_plain_byte(*p)) *dst++ = static_cast<char>(*p++);
    if (p == end) break;
    cur_ = dst;
    ensure(JSON_ESCAPE_UNIT_MAX + static_cast<size_t>(end - p) + 1);
    dst = cur_;
    json_escape_unit(p, end, dst);
  }
  *dst++ = '"';
  cur_ = dst;
}

}  // namespace korvel
