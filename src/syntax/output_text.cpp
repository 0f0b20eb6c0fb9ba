// The output text's buffer handling.
#include "syntax/output_text.h"

#include <cstdint>

#include "syntax/fault.h"
#include "syntax/memory_pool.h"

namespace korvel {

namespace {

// Sets s's length to n (within or beyond its capacity) without filling the
// new bytes: they are written before they are read.
void set_length_unfilled(std::string& s, size_t n) {
  s.resize_and_overwrite(n, [](char*, size_t len) { return len; });
}

constexpr uint64_t HIGH_BITS = 0x8080808080808080ULL;

// Where a text writing into a caller's storage points before it asks for a
// block: a valid pointer of no room, never written.
char NO_BLOCK_YET[1];

}  // namespace

bool is_ascii_text(const char* p, size_t n) {
  // Words ORed together without a branch on the data: a text is mostly ASCII
  // and read to its end anyway.
  uint64_t seen = 0;
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    uint64_t w[4];
    std::memcpy(w, p + i, 32);
    seen |= (w[0] | w[1]) | (w[2] | w[3]);
  }
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    seen |= w;
  }
  for (; i < n; ++i) seen |= static_cast<unsigned char>(p[i]);
  return (seen & HIGH_BITS) == 0;
}

OutputText::OutputText(size_t reserve, OutputStorage* storage, Backing backing)
    : storage_(storage), pooled_(backing == Backing::Pooled) {
  if (storage_ != nullptr) {
    // the storage is asked at the first write: a call that fails before it
    // writes anything (an error in its first statement) makes none
    reserve_ = reserve;
    begin_ = cur_ = end_ = NO_BLOCK_YET;
    return;
  }
  if (pooled_) buf_ = take_output_buffer();
  size_t cap = buf_.capacity() < reserve ? reserve : buf_.capacity();
  set_length_unfilled(buf_, cap);
  begin_ = buf_.data();
  cur_ = begin_;
  end_ = begin_ + buf_.size();
}

OutputText::~OutputText() {
  if (storage_ != nullptr) {
    if (begin_ != NO_BLOCK_YET) storage_->abandon(size());
    return;
  }
  if (!pooled_) return;
  buf_.resize(0);
  give_back_output_buffer(std::move(buf_));
}

void OutputText::grow(size_t n) {
  size_t used = size();
  if (storage_ != nullptr) {
    size_t cap = 0;
    const bool first = begin_ == NO_BLOCK_YET;
    begin_ = storage_->grow(used, first && reserve_ > used + n ? reserve_ : used + n, cap);
    // The first block, asked at the estimate, may be given in part, and the
    // part may be short of this very write (a long text written ahead of
    // the rest, into a block offered a few pages at a time): it is asked
    // again for what the write needs.
    if (first && cap < used + n) begin_ = storage_->grow(used, used + n, cap);
    cur_ = begin_ + used;
    end_ = begin_ + cap;
    // (a block short of what was asked would let the writes run past its
    // end: every later room check would see more room than there is)
    if (cap < used + n) internal_fault("a text's storage grew short of what was asked");
    return;
  }
  size_t cap = buf_.size() * 2;
  if (cap < used + n) cap = used + n;
  // A text of its own is one of many short ones (a node's rendered text),
  // kept for a while: it starts small.
  const size_t least = pooled_ ? 256 : 32;
  if (cap < least) cap = least;
  // only the written part is copied into the larger storage
  buf_.resize(used);
  set_length_unfilled(buf_, cap);
  begin_ = buf_.data();
  cur_ = begin_ + used;
  end_ = begin_ + buf_.size();
}

void OutputText::put_constant(std::string_view text) {
  ensure(text.size());
  char* p = cur_;
  if (storage_ == nullptr || !storage_->takes_constant(size(), text)) std::memcpy(p, text.data(), text.size());
  cur_ = p + text.size();
}

// Apart from take, whose own buffer's path (a formatted piece's text) is
// the commoner and then keeps no registers for the storage's calls.
[[gnu::noinline]] void OutputText::finish_in_storage(bool ascii, size_t ascii_from) {
  if (begin_ == NO_BLOCK_YET) grow(0);
  if (!ascii && ascii_from < size()) storage_->ascii_from(ascii_from);
  storage_->finish(size(), ascii);
  begin_ = cur_ = end_ = NO_BLOCK_YET;
}

std::string OutputText::take(bool ascii, size_t ascii_from) {
  if (storage_ != nullptr) {
    finish_in_storage(ascii, ascii_from);
    return std::string();
  }
  buf_.resize(size());
  std::string out = std::move(buf_);
  buf_ = std::string();
  begin_ = cur_ = end_ = buf_.data();
  return out;
}

}  // namespace korvel
