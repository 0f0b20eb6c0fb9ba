// The comments of one format call and where each one was placed: before,
// after or inside a node, found by the node's span (nodes that share a span
// share its slot: the innermost of them is the one printed with it).
#pragma once
#include <cstdint>
#include <memory>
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

// Where a placement of the table's compact forms puts its comment: the
// i-th placement is the i-th comment's.
struct PlacedSpan {
  uint32_t start;
  uint32_t end;
};

// A placement of the compact form whose span is too far from its comment
// to be written beside it, by the comment's place in the list.
struct FarSpan {
  uint32_t index;
  PlacedSpan span;
};

// The comments of one slot's side, in source order: a run of the table's
// placements, each read from the list of comments (the run's own stretch
// of the list when the table is compact).
class CommentList {
 public:
  class iterator {
   public:
    iterator(const Comment* comments, const PlacedComment* placed, size_t at)
        : comments_(comments), placed_(placed), at_(at) {}
    const Comment& operator*() const { return comments_[placed_ != nullptr ? placed_[at_].index : at_]; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const Comment* comments_;
    const PlacedComment* placed_;
    size_t at_;
  };
  CommentList() = default;
  // The placements [first, last) of `placed`, or with none the comments
  // [first, last) themselves.
  CommentList(const Comment* comments, const PlacedComment* placed, size_t first, size_t last)
      : comments_(comments), placed_(placed), first_(first), last_(last) {}
  iterator begin() const { return {comments_, placed_, first_}; }
  iterator end() const { return {comments_, placed_, last_}; }
  size_t size() const { return last_ - first_; }
  bool empty() const { return first_ == last_; }
  const Comment& operator[](size_t i) const { return *iterator(comments_, placed_, first_ + i); }

 private:
  const Comment* comments_ = nullptr;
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
  std::span<const Comment> comments;

  // Places a comment of `comments` at the nodes of a span (`start << 32 |
  // end`), on one side; `index_slots` makes the slots once every comment is
  // placed. `expect_placed`: room for that many placements at once.
  void expect_placed(size_t count) {
    expected_ = count;
    near_.reserve(count);
  }
  void place(uint64_t key, CommentList CommentSlots::*side, const Comment& comment);
  void index_slots();
  // Forgets every placement.
  void clear_placements();

  // The slot of the nodes with exactly this span, if they have one (only
  // spans that received a comment have one: a lookup is mostly a miss).
  std::optional<CommentSlots> slot_of_span(uint32_t start, uint32_t end) const {
    if (count() == 0 && !has_tail_) return std::nullopt;
    return find_slot(start, end);
  }
  // Calls `f(key, slot)` with every slot, in order of span.
  template <class F>
  void for_each_slot(F f) const {
    const size_t count = this->count();
    bool tail_due = has_tail_;
    for (size_t at = 0; at < count;) {
      const PlacedSpan span = span_at(at);
      if (tail_due && (tail_.start < span.start || (tail_.start == span.start && tail_.end < span.end))) {
        f(span_key(tail_.start, tail_.end), tail_slot());
        tail_due = false;
      }
      size_t next = at;
      while (next != count && span_at(next).start == span.start && span_at(next).end == span.end) ++next;
      f(span_key(span.start, span.end), slot_lists(at, next));
      at = next;
    }
    if (tail_due) f(span_key(tail_.start, tail_.end), tail_slot());
  }

 private:
  // One entry a placed comment, sorted by span and then by comment: a slot
  // is a run of them, found by binary search. Its sides need no mark: a
  // comment is before the span it leads, inside the one it dangles in and
  // after the one it trails, so each side is a run too. While the comments
  // are placed one each, in the order of the list, at spans in ascending
  // order (a commented list is), the i-th entry is the i-th comment's and
  // holds its span alone: 2 bytes, the span written beside the comment
  // (its side, the gap between them, its length: `near_`), one out of that
  // reach also in `far_`; past one such in three, 8 bytes, the span itself
  // (`spans_`). A span the comment trails from farther away but a short
  // gap (a chain's level, which starts where the chain does) is 2 bytes
  // too, its start held once for a run of them (`long_starts_`). The first
  // placement out of that order makes them entries of 12 bytes with their
  // comment (`placed_`), but for the list's last comment, placed last at a
  // span no entry has (after a chain's last link, the statement's): that
  // one is held apart (`tail_`).
  enum class Form : uint8_t { Near, Spans, Placed };
  struct StartRun {
    uint32_t first;  // the near entry that opens the run
    uint32_t start;
  };
  Form form_ = Form::Near;
  OutsideVector<uint16_t> near_;
  OutsideVector<FarSpan> far_;
  OutsideVector<StartRun> long_starts_;
  OutsideVector<PlacedSpan> spans_;
  OutsideVector<PlacedComment> placed_;
  PlacedSpan last_{};  // the last span placed in a compact form
  bool has_tail_ = false;
  PlacedComment tail_{};
  size_t expected_ = 0;
  size_t count() const {
    return form_ == Form::Near ? near_.size() : form_ == Form::Spans ? spans_.size() : placed_.size();
  }
  PlacedSpan span_at(size_t i) const {
    if (form_ == Form::Spans) return spans_[i];
    if (form_ == Form::Placed) return PlacedSpan{placed_[i].start, placed_[i].end};
    return near_span(i);
  }
  PlacedSpan near_span(size_t i) const;
  PlacedSpan far_span(size_t i) const;
  uint32_t long_start(size_t i) const;
  CommentSlots tail_slot() const;
  void to_spans();
  void to_placed();
  CommentSlots slot_lists(size_t first, size_t last) const;
  std::optional<CommentSlots> find_slot(uint32_t start, uint32_t end) const;
};

// One node's span.
struct CommentAnchor {
  uint32_t start;
  uint32_t end;
};
using CommentAnchors = OutsideVector<CommentAnchor>;

// Where the comment-anchor walk hands its anchors, as it meets them.
class CommentAnchorSink {
 public:
  // The span of a node that carries a Meta, in pre-order: one anchor for a
  // run of nodes of one span (each inside the one before), none for a node
  // whose span is unknown.
  void node(Span span) {
    if (span.start == last_.start && span.end == last_.end) return;
    last_ = span;
    if (!is_unknown(span)) anchor(CommentAnchor{span.start, span.end});
  }
  virtual void anchor(CommentAnchor a) = 0;
  // Whether a comment may start inside `span`: a literal with none inside
  // is not collected (a long chain of numbers would be a list of them all).
  virtual bool may_hold_comment(Span) const { return true; }

 protected:
  ~CommentAnchorSink() = default;

 private:
  Span last_{0xFFFFFFFFu, 0};
};

// Keeps every anchor handed over.
class AnchorList final : public CommentAnchorSink {
 public:
  CommentAnchors anchors;
  void anchor(CommentAnchor a) override { anchors.push_back(a); }
};

// Hands `sink` an anchor for every node of the statement; collects the
// span keys of the function calls written without arguments, and the
// literals (whose text the renderer may copy from the source, comments
// between its words included: `DATE /* c */ '2020-01-01'`), and the spans of
// the texts kept as written, comments and all (a virtual table's module
// arguments).
void collect_comment_anchors(CommentAnchorSink& sink, std::unordered_set<uint64_t>& niladic_calls,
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

// The scope word of a system variable's token (`session` of `@@session.x`):
// its size, the `@@` before it, when it is a vocabulary word; 0 otherwise.
size_t scope_word_size(std::string_view token);

// Hands `sink` the span of every name of the statement and of every keyword
// written inside another token; `text` is the text the statement was read
// from.
void collect_name_spans(NameSpanSink& sink, std::string_view text, const Statement& statement);

// Places every comment of `table.comments` in a slot, from all the anchors
// at once, in any order (CommentSweep places them as they come, where it
// can). `clause_offsets` are the start offsets of the clause keywords the
// parser met, ascending.
void place_comments(CommentTable& table, CommentAnchors anchors,
                    std::span<const uint32_t> clause_offsets, std::string_view source,
                    const std::unordered_set<uint64_t>& niladic_calls);

// The same placement made as the anchors come, holding none of them past
// the first `keep_anchors`: for the spans of nested nodes in pre-order,
// clear of the comments, as a parsed statement mostly has them. Where the
// anchors are not such spans, the comments are placed from the anchors
// kept, when they are all. `niladic_calls` may still grow while the
// anchors come (a call's key comes with its own anchor).
class CommentSweep final : public CommentAnchorSink {
 public:
  CommentSweep(CommentTable& table, std::span<const uint32_t> clause_offsets, std::string_view source,
               const std::unordered_set<uint64_t>& niladic_calls, size_t keep_anchors);
  ~CommentSweep();
  CommentSweep(const CommentSweep&) = delete;
  CommentSweep& operator=(const CommentSweep&) = delete;
  void anchor(CommentAnchor a) override;
  bool may_hold_comment(Span span) const override;
  // Places the comments left and makes the slots. False where the anchors
  // were not such spans and were more than those kept: then the table
  // holds no placement, and place_comments places the comments from all
  // of them.
  bool finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace korvel
