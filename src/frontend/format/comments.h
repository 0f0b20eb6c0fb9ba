// The comments of one format call and where each one was placed: before,
// after or inside a node, found by the node's span (nodes that share a span
// share its slot: the innermost of them is the one printed with it).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "syntax/ast/fwd.h"
#include "syntax/outside_buffer.h"
#include "syntax/vocab/token.h"

namespace korvel {

// Where a comment was placed: the span of its slot and its place in the
// call's list of comments.
struct PlacedComment {
  uint32_t start;
  uint32_t end;
  uint32_t index;
};

// Where a placement of the table's compact form puts its comment: the i-th
// placement is the i-th comment's.
struct PlacedSpan {
  uint32_t start;
  uint32_t end;
};

// The comments of one slot's side, in source order: a run of the table's
// placements, each read from the list of comments (the run's own stretch
// of the list when the table is compact).
class CommentList {
 public:
  class iterator {
   public:
    iterator(const Trivia* comments, const PlacedComment* placed, size_t at)
        : comments_(comments), placed_(placed), at_(at) {}
    const Trivia& operator*() const { return comments_[placed_ != nullptr ? placed_[at_].index : at_]; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const Trivia* comments_;
    const PlacedComment* placed_;
    size_t at_;
  };
  CommentList() = default;
  // The placements [first, last) of `placed`, or with none the comments
  // [first, last) themselves.
  CommentList(const Trivia* comments, const PlacedComment* placed, size_t first, size_t last)
      : comments_(comments), placed_(placed), first_(first), last_(last) {}
  iterator begin() const { return {comments_, placed_, first_}; }
  iterator end() const { return {comments_, placed_, last_}; }
  size_t size() const { return last_ - first_; }
  bool empty() const { return first_ == last_; }
  const Trivia& operator[](size_t i) const { return *iterator(comments_, placed_, first_ + i); }

 private:
  const Trivia* comments_ = nullptr;
  const PlacedComment* placed_ = nullptr;
  size_t first_ = 0;
  size_t last_ = 0;
};

struct CommentSlots {
  CommentList leading;
  CommentList trailing;
  CommentList dangling;
};

inline uint64_t span_key(uint32_t start, uint32_t end) { return (uint64_t(start) << 32) | end; }

class CommentTable {
 public:
  // The comments of the statements placed, in source order: a stretch of
  // the call's list of comments, which outlives the table.
  std::span<const Trivia> comments;

  // Places a comment of `comments` at the nodes of a span (`start << 32 |
  // end`), on one side; `index_slots` makes the slots once every comment is
  // placed. `expect_placed`: room for that many placements at once.
  void expect_placed(size_t count) {
    expected_ = count;
    spans_.reserve(count);
  }
  void place(uint64_t key, CommentList CommentSlots::*side, const Trivia& comment);
  void index_slots();

  // The slot of the nodes with exactly this span, if they have one (only
  // spans that received a comment have one: a lookup is mostly a miss).
  std::optional<CommentSlots> slot_of_span(uint32_t start, uint32_t end) const {
    if (spans_.empty() && placed_.empty()) return std::nullopt;
    return find_slot(start, end);
  }
  // Calls `f(key, slot)` with every slot, in order of span.
  template <class F>
  void for_each_slot(F f) const {
    const size_t count = placed_.empty() ? spans_.size() : placed_.size();
    for (size_t at = 0; at < count;) {
      const PlacedSpan span = span_at(at);
      size_t next = at;
      while (next != count && span_at(next).start == span.start && span_at(next).end == span.end) ++next;
      f(span_key(span.start, span.end), slot_lists(at, next));
      at = next;
    }
  }

 private:
  // One entry a placed comment, sorted by span and then by comment: a slot
  // is a run of them, found by binary search. Its sides need no mark: a
  // comment is before the span it leads, inside the one it dangles in and
  // after the one it trails, so each side is a run too. While the comments
  // are placed one each, in the order of the list, at spans in ascending
  // order (a commented list is), an entry is the span alone, 8 bytes, the
  // i-th the i-th comment's (`spans_`); the first placement out of that
  // order makes them entries of 12 bytes with their comment (`placed_`).
  OutsideVector<PlacedSpan> spans_;
  OutsideVector<PlacedComment> placed_;
  size_t expected_ = 0;
  PlacedSpan span_at(size_t i) const {
    return placed_.empty() ? spans_[i] : PlacedSpan{placed_[i].start, placed_[i].end};
  }
  CommentSlots slot_lists(size_t first, size_t last) const;
  std::optional<CommentSlots> find_slot(uint32_t start, uint32_t end) const;
};

// One node's span.
struct CommentAnchor {
  uint32_t start;
  uint32_t end;
};
using CommentAnchors = OutsideVector<CommentAnchor>;

// Appends an anchor for every node of the statement, in pre-order (one for
// a run of nodes of one span, each inside the one before), the
// span keys of the function calls written without arguments, and the
// literals (whose text the renderer may copy from the source, comments
// between its words included: `DATE /* c */ '2020-01-01'`), and the spans of
// the texts kept as written, comments and all (a virtual table's module
// arguments).
void collect_comment_anchors(CommentAnchors& anchors, std::unordered_set<uint64_t>& niladic_calls,
                             std::vector<const Literal*>& literals, std::vector<Span>& raw_texts,
                             const Statement& statement);

// What collect_name_spans finds, handed over as it is found.
class NameSpanSink {
 public:
  // A name of the statement: an identifier, quoted or not, a session
  // variable, a module argument kept as text, an argument's name, a struct
  // field's key.
  virtual void name(Span span) = 0;
  // A keyword written inside another token (the scope word of `@@session.x`).
  virtual void inner_keyword(Span span) = 0;

 protected:
  ~NameSpanSink() = default;
};

// Hands `sink` the span of every name of the statement and of every keyword
// written inside another token; `text` is the text the statement was read
// from.
void collect_name_spans(NameSpanSink& sink, std::string_view text, const Statement& statement);

// Places every comment of `table.comments` in a slot. `clause_offsets` are
// the start offsets of the clause keywords the parser met, ascending.
void place_comments(CommentTable& table, CommentAnchors anchors,
                    std::span<const uint32_t> clause_offsets, std::string_view source,
                    const std::unordered_set<uint64_t>& niladic_calls);

}  // namespace korvel
