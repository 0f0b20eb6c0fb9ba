// JsonOut's buffer handling and string escaping.
#include "syntax/json/writer.h"
#include "syntax/memory_pool.h"
#include "syntax/vocab/json_plain.h"

#include <cstdint>

namespace korvel {

namespace {

// Sets s's length to n (within or beyond its capacity) without filling the
// new bytes: they are written before they are read.
void set_length_unfilled(std::string& s, size_t n) {
  s.resize_and_overwrite(n, [](char*, size_t len) { return len; });
}

}  // namespace

JsonOut::JsonOut(size_t reserve, OutputStorage* storage) : storage_(storage) {
  if (storage_ != nullptr) {
    size_t cap = 0;
    begin_ = storage_->grow(0, reserve, cap);
    cur_ = begin_;
    end_ = begin_ + cap;
    return;
  }
  buf_ = take_output_buffer();
  size_t cap = buf_.capacity() < reserve ? reserve : buf_.capacity();
  set_length_unfilled(buf_, cap);
  begin_ = buf_.data();
  cur_ = begin_;
  end_ = begin_ + buf_.size();
}

JsonOut::~JsonOut() {
  if (storage_ != nullptr) return;
  buf_.resize(0);
  give_back_output_buffer(std::move(buf_));
}

void JsonOut::grow(size_t n) {
  size_t used = size();
  if (storage_ != nullptr) {
    size_t cap = 0;
    begin_ = storage_->grow(used, used + n, cap);
    cur_ = begin_ + used;
    end_ = begin_ + cap;
    return;
  }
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
  last_span = LastSpan{};
  if (storage_ != nullptr) {
    storage_->finish(size(), !non_ascii_);
    begin_ = cur_ = end_ = nullptr;
    return std::string();
  }
  buf_.resize(size());
  std::string out = std::move(buf_);
  buf_ = std::string();
  begin_ = cur_ = end_ = buf_.data();
  return out;
}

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
      const uint64_t special = json_special_bytes(w);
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
    while (p < end && json_is_plain_byte(*p)) *dst++ = static_cast<char>(*p++);
    if (p == end) break;
    cur_ = dst;
    ensure(JSON_ESCAPE_UNIT_MAX + static_cast<size_t>(end - p) + 1);
    dst = cur_;
    if (*p >= 0x80) non_ascii_ = true;
    json_escape_unit(p, end, dst);
  }
  *dst++ = '"';
  cur_ = dst;
}

}  // namespace korvel
