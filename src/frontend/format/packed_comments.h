// The comments of a format batch, in source order, held in about 3 bytes
// each instead of a span of 8: a comment is where it starts beside the
// first comment of its block of 64, and its length. A long statement holds
// its comments beside its tree, so their list counts in the call's peak.
#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "syntax/vocab/token.h"

namespace korvel {

class PackedComments {
 public:
  PackedComments() = default;
  explicit PackedComments(std::span<const Comment> comments) {
    reserve(comments.size());
    for (const Comment& c : comments) push_back(c);
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  Comment operator[](size_t i) const {
    const Block& block = blocks_[i / BLOCK];
    if (block.wide != NARROW) [[unlikely]] return wide_[block.wide + i % BLOCK];
    const Entry entry = entries_[i];
    const uint32_t start = block.base + entry.offset();
    if (entry.length == LONG) [[unlikely]] return Comment{Span{start, long_end(i)}};
    return Comment{Span{start, start + entry.length}};
  }

  // Where the comment `i` starts.
  uint32_t start(size_t i) const {
    const Block& block = blocks_[i / BLOCK];
    if (block.wide != NARROW) [[unlikely]] return wide_[block.wide + i % BLOCK].span.start;
    return block.base + entries_[i].offset();
  }
  // The first of the comments [lo, hi) that starts at or after `offset`
  // (hi for none): by binary search over the blocks' first comments, then
  // within one block.
  size_t first_from(uint64_t offset, size_t lo, size_t hi) const;

  void reserve(size_t count) { entries_.reserve(count); }
  void push_back(const Comment& c);
  // Keeps the first `count` comments.
  void truncate(size_t count);
  void clear() { truncate(0); }
  void swap(PackedComments& other) noexcept {
    entries_.swap(other.entries_);
    blocks_.swap(other.blocks_);
    long_ends_.swap(other.long_ends_);
    wide_.swap(other.wide_);
  }

 private:
  static constexpr size_t BLOCK = 64;
  static constexpr uint8_t LONG = 0xFF;  // the end is in long_ends_
  static constexpr uint32_t NARROW = 0xFFFFFFFFu;
  // A block's comments start at most 65535 bytes after `base`, the first
  // one's start; a block where one does not (comments far apart, or out of
  // order) holds all of its comments whole in `wide_`, from `wide` on.
  struct Block {
    uint32_t base;
    uint32_t wide;
  };
  // Where a comment starts beside its block's base, and its length (LONG:
  // in long_ends_): 3 bytes.
  struct Entry {
    uint8_t low;
    uint8_t high;
    uint8_t length;
    uint16_t offset() const { return uint16_t(low | high << 8); }
  };
  static_assert(sizeof(Entry) == 3);
  struct LongEnd {
    uint32_t index;
    uint32_t end;
  };
  uint32_t long_end(size_t i) const;
  // from the C allocator, reserved once a batch: the next call finds them warm
  std::vector<Entry> entries_;
  std::vector<Block> blocks_;
  std::vector<LongEnd> long_ends_;  // by index
  std::vector<Comment> wide_;
};

// Some consecutive comments of a list, read by value: the whole list, or a
// stretch of it.
class CommentRange {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Comment;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Comment;
    iterator() = default;
    iterator(const PackedComments* list, size_t at) : list_(list), at_(at) {}
    Comment operator*() const { return (*list_)[at_]; }
    Comment operator[](difference_type n) const { return (*list_)[size_t(difference_type(at_) + n)]; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator& operator--() {
      --at_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++at_;
      return before;
    }
    iterator operator--(int) {
      iterator before = *this;
      --at_;
      return before;
    }
    iterator& operator+=(difference_type n) {
      at_ = size_t(difference_type(at_) + n);
      return *this;
    }
    iterator& operator-=(difference_type n) { return *this += -n; }
    friend iterator operator+(iterator it, difference_type n) { return it += n; }
    friend iterator operator+(difference_type n, iterator it) { return it += n; }
    friend iterator operator-(iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const iterator& a, const iterator& b) {
      return difference_type(a.at_) - difference_type(b.at_);
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }
    auto operator<=>(const iterator& other) const { return at_ <=> other.at_; }
    // Its place in the whole list.
    size_t index() const { return at_; }

   private:
    const PackedComments* list_ = nullptr;
    size_t at_ = 0;
  };

  CommentRange() = default;
  CommentRange(const PackedComments& list) : list_(&list), first_(0), last_(list.size()) {}  // NOLINT: a view of it
  CommentRange(const PackedComments* list, size_t first, size_t last) : list_(list), first_(first), last_(last) {}

  size_t size() const { return last_ - first_; }
  bool empty() const { return first_ == last_; }
  Comment operator[](size_t i) const { return (*list_)[first_ + i]; }
  iterator begin() const { return iterator(list_, first_); }
  iterator end() const { return iterator(list_, last_); }
  // Its first comment's place in the whole list.
  size_t first_index() const { return first_; }
  const PackedComments* list() const { return list_; }
  // The comments [from, to) of it.
  CommentRange sub(size_t from, size_t to) const { return CommentRange(list_, first_ + from, first_ + to); }
  // The first of its comments for which `before(c)` is false, by binary
  // search: `before` holds for a first stretch of them and no other.
  template <class Before>
  size_t partition_point(Before before) const {
    size_t first = 0;
    for (size_t n = size(); n > 0;) {
      const size_t half = n / 2;
      if (before((*this)[first + half])) {
        first += half + 1;
        n -= half + 1;
      } else {
        n = half;
      }
    }
    return first;
  }
  // The first comment starting at or after `offset` (size() for none).
  size_t first_from(uint32_t offset) const {
    return empty() ? 0 : list_->first_from(offset, first_, last_) - first_;
  }
  // The first comment starting after `offset`.
  size_t first_after(uint32_t offset) const {
    return empty() ? 0 : list_->first_from(uint64_t(offset) + 1, first_, last_) - first_;
  }
  // Where its comment `i` starts.
  uint32_t start(size_t i) const { return list_->start(first_ + i); }

 private:
  const PackedComments* list_ = nullptr;
  size_t first_ = 0;
  size_t last_ = 0;
};

}  // namespace korvel
