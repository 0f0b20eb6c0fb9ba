/*
 * Appends, cuts back and searches a list that keeps comments compact by block. Only the last block
 * grows, so its whole comments lie contiguously at the end of wide_ and long_ends_ stays ascending
 * by index; truncation and both lookups rely on that. The search further needs starts in ascending
 * order.
 */
#include "frontend/format/packed_comments.h"

#include <algorithm>

namespace korvel {

void PackedComments::push_back(const Comment& c) {
  const size_t i = size();
  if (i % BLOCK == 0) blocks_.push_back(Block{c.span.start, NARROW});
  Block& block = blocks_.back();
  if (block.wide == NARROW && (c.span.start < block.base || c.span.start - block.base > 0xFFFF)) {
    // the block's comments so far go whole too
    const auto wide = uint32_t(wide_.size());
    // Read through operator[] while the block is still marked NARROW; setting `wide` first would
    // send these reads to wide_ slots not yet filled.
    for (size_t k = i - i % BLOCK; k < i; ++k) wide_.push_back((*this)[k]);
    block.wide = wide;
  }
  if (block.wide != NARROW) {
    wide_.push_back(c);
    // A placeholder, so that size() and the block arithmetic still count this comment.
    entries_.push_back(Entry{0, 0, 0});
    return;
  }
  const uint32_t offset = c.span.start - block.base, length = c.span.end - c.span.start;
  const bool short_one = length < LONG && c.span.end >= c.span.start;
  // An offset of 300 is stored as low 44, high 1. Length 254 still fits; 255 is the LONG mark
  // itself, so such a comment goes to long_ends_.
  entries_.push_back(Entry{uint8_t(offset), uint8_t(offset >> 8), short_one ? uint8_t(length) : LONG});
  if (!short_one) long_ends_.push_back(LongEnd{uint32_t(i), c.span.end});
}

void PackedComments::truncate(size_t count) {
  if (count >= size()) return;
  entries_.resize(count);
  blocks_.resize((count + BLOCK - 1) / BLOCK);
  while (!long_ends_.empty() && long_ends_.back().index >= count) long_ends_.pop_back();
  // the wide comments of the blocks kept, the last one's up to `count`
  size_t wide = 0;
  // With count 130, three blocks stay and the last keeps (129 % 64) + 1 = 2 comments.
  if (!blocks_.empty() && blocks_.back().wide != NARROW) wide = blocks_.back().wide + (count - 1) % BLOCK + 1;
  for (auto b = blocks_.rbegin(); b != blocks_.rend() && wide == 0; ++b)
    if (b->wide != NARROW) wide = b->wide + BLOCK;
  wide_.resize(wide);
}

size_t PackedComments::first_from(uint64_t offset, size_t lo, size_t hi) const {
  // the blocks whose first comment is one of [lo, hi): the first of them
  // that starts at or after `offset` bounds the stretch to look in, which
  // lies in the block before it
  const size_t first_block = (lo + BLOCK - 1) / BLOCK, last_block = (hi + BLOCK - 1) / BLOCK;
  const auto next = std::partition_point(blocks_.begin() + long(first_block), blocks_.begin() + long(last_block),
                                         [&](const Block& b) { return b.base < offset; });
  const size_t b = size_t(next - blocks_.begin());
  // For [10, 200) with block 2 the first at or past `offset`, the stretch is [64, 128); 128 is the
  // answer when all of those start earlier.
  const size_t first = b == first_block ? lo : (b - 1) * BLOCK, last = std::min(hi, b * BLOCK);
  if (first == last) return first;
  const Block& block = blocks_[first / BLOCK];
  if (block.wide != NARROW) [[unlikely]] {
    const auto whole = wide_.begin() + long(block.wide);
    return first + size_t(std::partition_point(whole + long(first % BLOCK), whole + long((last - 1) % BLOCK + 1),
                                               [&](const Comment& c) { return c.span.start < offset; }) -
                          (whole + long(first % BLOCK)));
  }
  if (offset <= block.base) return first;
  // Checked before the cast below, which would otherwise wrap a far offset to a small one.
  if (offset - block.base > 0xFFFF) return last;
  const auto within = uint16_t(offset - block.base);
  return size_t(std::partition_point(entries_.begin() + long(first), entries_.begin() + long(last),
                                     [&](const Entry& e) { return e.offset() < within; }) -
                entries_.begin());
}

uint32_t PackedComments::long_end(size_t i) const {
  // Requires that comment `i` has a LONG entry: the result is dereferenced without a check.
  const auto at = std::lower_bound(long_ends_.begin(), long_ends_.end(), uint32_t(i),
                                   [](const LongEnd& e, uint32_t index) { return e.index < index; });
  return at->end;
}

}  // namespace korvel
