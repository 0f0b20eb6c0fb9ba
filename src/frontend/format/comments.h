// The comments of one format call and where each one was placed: before,
// after or inside a node, found by the node's span (nodes that share a span
// share its slot: the innermost of them is the one printed with it).
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "frontend/format/doc.h"
#include "frontend/format/packed_comments.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/ast/fwd.h"
#include "syntax/outside_buffer.h"
#include "syntax/vocab/token.h"

namespace korvel {

// A long run of comments between statements held as the place a scan of
// them starts from, not as a list: a batch's comments before its first
// statement, which lead it, or those after the text's last statement, which
// trail it. The layout writes it as one node whose comments the printer
// reads from the source each time it goes over it (DocTexts).
class CommentRun final : public DocTexts {
 public:
  // The comments `from` stands before that start before `before`; `first`
  // is the first of them.
  CommentRun(const CommentScan& from, std::string_view source, Comment first, uint32_t before)
      : from_(from), source_(source), first_(first), before_(before) {}
  const Comment& first() const { return first_; }
  // Its comments start at or after first().span.start and before this.
  uint32_t before() const { return before_; }
  bool holds(uint32_t start) const { return start >= first_.span.start && start < before_; }
  // The span of the slot it was placed at, once placed.
  std::optional<uint64_t> key;

  // Calls f(comment) with each of its comments; f may return false (no
  // more wanted) or nothing.
  template <class F>
  void for_each(F&& f) const {
    CommentScan scan = from_;
    for (const Comment* c; (c = scan.peek()) != nullptr && c->span.start < before_; scan.take()) {
      if constexpr (std::is_void_v<decltype(f(*c))>) {
        f(*c);
      } else if (!f(*c)) {
        return;
      }
    }
  }
  size_t count() const {
    size_t n = 0;
    for_each([&](const Comment&) { ++n; });
    return n;
  }
  void each(Sink& sink) const override {
    for_each([&](const Comment& c) {
      return sink.text(source_.substr(c.span.start, c.span.end - c.span.start), c.is_line(source_));
    });
  }
  // A scan standing at its first comment.
  const CommentScan& from() const { return from_; }
  // The cursor a list's iterator reads the run with: one reading of a run
  // at a time.
  CommentScan& cursor() const { return cursor_; }

 private:
  CommentScan from_;
  mutable CommentScan cursor_{from_};
  std::string_view source_;
  Comment first_;
  uint32_t before_;
};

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
    iterator(const PackedComments* comments, const PlacedComment* placed, size_t at)
        : comments_(comments), placed_(placed), at_(uint32_t(at)), last_(uint32_t(at)) {}
    // The list's placements from `at`, then those of `run` (null: none).
    iterator(const PackedComments* comments, const PlacedComment* placed, size_t at, size_t last,
             const CommentRun* run)
        : comments_(comments), placed_(placed), at_(uint32_t(at)), last_(uint32_t(last)), run_(run) {
      if (at_ == last_ && run_ != nullptr) open_run();
    }
    Comment operator*() const {
      if (in_run_) [[unlikely]] return run_comment();
      return (*comments_)[placed_ != nullptr ? placed_[at_].index : at_];
    }
    iterator& operator++() {
      if (in_run_) [[unlikely]] {
        next_in_run();
      } else if (++at_ == last_ && run_ != nullptr) [[unlikely]] {
        open_run();
      }
      return *this;
    }
    bool operator==(const iterator& other) const {
      if (run_ == nullptr && other.run_ == nullptr) [[likely]] return at_ == other.at_;
      return ended() == other.ended();
    }

   private:
    // A run's comments are read by its own cursor, out of line: the loops
    // over a list stay as small as they are without them.
    void open_run();
    Comment run_comment() const;
    void next_in_run();
    bool ended() const;
    const PackedComments* comments_ = nullptr;
    const PlacedComment* placed_ = nullptr;
    uint32_t at_ = 0;
    uint32_t last_ = 0;
    const CommentRun* run_ = nullptr;
    bool in_run_ = false;  // past the list, reading the run
  };
  CommentList() = default;
  // The placements [first, last) of `placed`, or with none the comments
  // [first, last) themselves.
  CommentList(const PackedComments* comments, const PlacedComment* placed, size_t first, size_t last)
      : comments_(comments), placed_(placed), first_(uint32_t(first)), last_(uint32_t(last)) {}
  // The same followed by the comments of a run.
  CommentList followed_by(const CommentRun& run) const {
    CommentList list = *this;
    list.run_ = &run;
    return list;
  }
  // The same without its run.
  CommentList listed() const { return CommentList(comments_, placed_, first_, last_); }
  iterator begin() const {
    if (run_ != nullptr) [[unlikely]] return iterator(comments_, placed_, first_, last_, run_);
    return iterator{comments_, placed_, first_};
  }
  iterator end() const { return iterator{comments_, placed_, last_}; }
  size_t size() const { return last_ - first_ + (run_ != nullptr ? run_->count() : 0); }
  bool empty() const { return run_ == nullptr && first_ == last_; }
  // The i-th comment of a list that has no run.
  Comment operator[](size_t i) const { return *iterator(comments_, placed_, first_ + i); }
  // The run its comments end with, if any.
  const CommentRun* run() const { return run_; }

 private:
  const PackedComments* comments_ = nullptr;
  const PlacedComment* placed_ = nullptr;
  uint32_t first_ = 0;
  uint32_t last_ = 0;
  const CommentRun* run_ = nullptr;
};

struct CommentSlots {
  CommentList leading;
  CommentList trailing;
  CommentList dangling;
};

inline uint64_t span_key(uint32_t start, uint32_t end) { return (uint64_t(start) << 32) | end; }

class CommentTable {
 public:
  // The comments of the statements placed, in source order: a whole list,
  // which outlives the table; and the runs of them held apart, before and
  // after those.
  CommentRange comments;
  std::optional<CommentRun> head;
  std::optional<CommentRun> tail;
  bool has_comments() const { return !comments.empty() || head || tail; }

  // Places the comment `index` of `comments` at the nodes of a span
  // (`start << 32 | end`), on one side; `index_slots` makes the slots once
  // every comment is placed. `expect_placed`: room for that many placements
  // at once.
  void expect_placed(size_t count) {
    expected_ = count;
    near_.reserve(count);
  }
  void place(uint64_t key, CommentList CommentSlots::*side, size_t index);
  void index_slots();
  // Forgets every placement.
  void clear_placements();

  // The slot of the nodes with exactly this span, if they have one (only
  // spans that received a comment have one: a lookup is mostly a miss).
  // (a text without comments has none: answered inline, as every node asks)
  std::optional<CommentSlots> slot_of_span(uint32_t start, uint32_t end) const {
    if (count() == 0 && !has_tail_ && !(head && head->key) && !(tail && tail->key)) return std::nullopt;
    return placed_slot_of_span(start, end);
  }
  // Calls `f(key, slot)` with every slot, in order of span.
  template <class F>
  void for_each_slot(F f) const {
    const size_t count = this->count();
    bool tail_due = has_tail_;
    // the runs' slots that no placement has
    std::vector<uint64_t> run_keys;
    for (const std::optional<CommentRun>* run : {&head, &tail})
      if (*run && (*run)->key && !find_slot(uint32_t(*(*run)->key >> 32), uint32_t(*(*run)->key)) &&
          !(has_tail_ && span_key(tail_.start, tail_.end) == *(*run)->key) &&
          std::find(run_keys.begin(), run_keys.end(), *(*run)->key) == run_keys.end())
        run_keys.push_back(*(*run)->key);
    std::sort(run_keys.begin(), run_keys.end());
    auto runs_before = [&](uint64_t key) {
      while (!run_keys.empty() && run_keys.front() < key) {
        f(run_keys.front(), *with_runs(run_keys.front(), std::nullopt));
        run_keys.erase(run_keys.begin());
      }
    };
    for (size_t at = 0; at < count;) {
      const PlacedSpan span = span_at(at);
      if (tail_due && (tail_.start < span.start || (tail_.start == span.start && tail_.end < span.end))) {
        runs_before(span_key(tail_.start, tail_.end));
        f(span_key(tail_.start, tail_.end), *with_runs(span_key(tail_.start, tail_.end), tail_slot()));
        tail_due = false;
      }
      size_t next = at;
      while (next != count && span_at(next).start == span.start && span_at(next).end == span.end) ++next;
      runs_before(span_key(span.start, span.end));
      f(span_key(span.start, span.end), *with_runs(span_key(span.start, span.end), slot_lists(at, next)));
      at = next;
    }
    if (tail_due) {
      runs_before(span_key(tail_.start, tail_.end));
      f(span_key(tail_.start, tail_.end), *with_runs(span_key(tail_.start, tail_.end), tail_slot()));
    }
    runs_before(UINT64_MAX);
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
  // the slot asked for last, once every comment is placed
  mutable bool asked_ = false;
  mutable uint64_t asked_key_ = 0;
  mutable std::optional<CommentSlots> asked_slot_;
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
  // slot_of_span where a comment is placed or held in a run
  std::optional<CommentSlots> placed_slot_of_span(uint32_t start, uint32_t end) const;
  // The slot of a span with the runs placed there: the head leads its
  // span, and nothing else does; the tail trails its own, after the
  // comments listed there (those on the line the last statement ends).
  std::optional<CommentSlots> with_runs(uint64_t key, std::optional<CommentSlots> slot) const;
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
// A text kept as written: `span`, or, with `to_paren`, the part of it
// before its first `)` outside a comment (a schema-qualified operator's
// text, OPERATOR(s.< -- c\n =), whose span runs on to its right operand).
struct KeptText {
  Span span;
  bool to_paren = false;
};
void collect_comment_anchors(CommentAnchorSink& sink, std::unordered_set<uint64_t>& niladic_calls,
                             std::vector<const Literal*>& literals, std::vector<KeptText>& raw_texts,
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
