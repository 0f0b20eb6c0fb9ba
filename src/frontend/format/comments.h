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
#include "syntax/vocab/token.h"

namespace korvel {

// The comments of one slot's side, in the order they were placed.
using CommentList = std::span<const Trivia>;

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

  // Places a comment at the nodes of a span (`start << 32 | end`), on one
  // side; `index_slots` makes the slots once every comment is placed.
  // `expect_placed`: room for that many placements at once.
  void expect_placed(size_t count) { placed_.reserve(count); }
  void place(uint64_t key, CommentList CommentSlots::*side, const Trivia& comment);
  void index_slots();

  // The slot of the nodes with exactly this span, if they have one (only
  // spans that received a comment have one: a lookup is mostly a miss).
  std::optional<CommentSlots> slot_of_span(uint32_t start, uint32_t end) const;
  // Calls `f(key, slot)` with every slot, in no particular order.
  template <class F>
  void for_each_slot(F f) const {
    for (const Slot& s : slots_) f(s.key, slot_lists(s));
  }

 private:
  struct Placed {
    uint64_t key;
    Trivia comment;
    uint8_t side;  // 0 leading, 1 trailing, 2 dangling
  };
  std::vector<Placed> placed_;
  // The comments by slot and side; each slot's sides one after the other
  // in `lists_` (leading from `first`, trailing from `trailing`, dangling
  // from `dangling` up to `end`); an open-addressing map from a span's key
  // to its slot (index + 1; 0 empty), the keys held by the slots.
  struct Slot {
    uint64_t key;
    uint32_t first, trailing, dangling, end;
  };
  CommentSlots slot_lists(const Slot& s) const {
    const Trivia* at = lists_.data();
    return CommentSlots{CommentList(at + s.first, s.trailing - s.first),
                        CommentList(at + s.trailing, s.dangling - s.trailing),
                        CommentList(at + s.dangling, s.end - s.dangling)};
  }
  std::vector<Trivia> lists_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> map_;
};

// One node's span.
struct CommentAnchor {
  uint32_t start;
  uint32_t end;
};

// Appends an anchor for every node of the statement, in pre-order, the
// span keys of the function calls written without arguments, and the
// literals (whose text the renderer may copy from the source, comments
// between its words included: `DATE /* c */ '2020-01-01'`), and the spans of
// the texts kept as written, comments and all (a virtual table's module
// arguments).
void collect_comment_anchors(std::vector<CommentAnchor>& anchors, std::unordered_set<uint64_t>& niladic_calls,
                             std::vector<const Literal*>& literals, std::vector<Span>& raw_texts,
                             const Statement& statement);

// Appends the span of every name of the statement (an identifier, quoted or
// not, a session variable, a module argument kept as text, an argument's
// name and a struct field's key) to `names`, and to `keywords` the span of
// every keyword written inside another token (the scope word of
// `@@session.x`); `text` is the text the statement was read from.
void collect_name_spans(std::vector<Span>& names, std::vector<Span>& keywords, std::string_view text,
                        const Statement& statement);

// Places every comment of `table.comments` in a slot. `clause_offsets` are
// the start offsets of the clause keywords the parser met, ascending.
void place_comments(CommentTable& table, std::vector<CommentAnchor> anchors,
                    std::span<const uint32_t> clause_offsets, std::string_view source,
                    const std::unordered_set<uint64_t>& niladic_calls);

}  // namespace korvel
