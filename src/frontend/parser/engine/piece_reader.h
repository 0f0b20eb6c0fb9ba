// A reader of a statement's pieces (its set-operation operands or its
// select items) as the parser reads them. transpile's read-back compares
// each operand of a long chain, or each item of a long select list, with
// the one it rendered while the target's parser reads on; a piece the
// reader is done with has its memory given back (an operand leaves a
// stand-in of its span and id in the chain, an item past the first nothing
// in the list), so the reading holds one piece at a time instead of a
// second whole tree.
#pragma once
#include <optional>

#include "frontend/parser/engine/list.h"
#include "syntax/arena.h"
#include "syntax/ast/select.h"

namespace korvel {

// The operator that joins an operand to the operands before it.
struct SetLink {
  SetOperator op;
  bool all;
  bool by_name;
};

class PieceReader {
 public:
  // The chain's operand after `link` (nothing: its first operand), as read;
  // true when the reader is done with it and needs nothing of it again.
  // Once it answers false it is handed no more operands.
  virtual bool take_operand(const std::optional<SetLink>& link, const SetExpr& operand) = 0;
  // The list's next select item, as read; as take_operand.
  virtual bool take_item(const SelectItem& item) = 0;

 protected:
  ~PieceReader() = default;
};

class Parser;

// Hands an operand just read to `pieces`; once the reader is done with it,
// what the arena took since `before` is given back and a stand-in with the
// operand's span and id takes its place. While a mark is live the operand
// stays, as going back may read it again, and `pieces` is cleared, as it
// is when the reader wants no more.
SetExpr hand_over_operand(Parser& p, PieceReader*& pieces, const std::optional<SetLink>& link, SetExpr operand,
                          const Arena::Position& before);

// Gives back what the arena took since `before`, where it took anything (a
// plain name takes nothing).
inline void release_piece(Arena& arena, const Arena::Position& before) {
  const Arena::Position now = arena.position();
  if (now.cur != before.cur || now.block != before.block || now.adopted != before.adopted) arena.release_to(before);
}

// Reads a select item with `item` and pushes it, unless `pieces` takes it:
// then what the arena took for it is given back and nothing of it is kept
// but the list's first item, so that no list is left empty. A reader that
// wants no more, or a live mark, clears `pieces` as for an operand.
template <uint32_t N, class F>
Result<void> push_select_item(Parser& p, PieceReader*& pieces, ListBuilder<SelectItem, N>& items, F&& item) {
  if (pieces == nullptr) return push_item(p, items, item);
  const Arena::Position before = p.arena().position();
  Result<SelectItem> r = item(p);
  if (!r) [[unlikely]] return Fail(std::move(r).error());
  if (p.holding_marks() || !pieces->take_item(*r)) {
    pieces = nullptr;
  } else if (!items.empty()) {
    release_piece(p.arena(), before);
    return {};
  }
  items.push(*r);
  return {};
}

// The piece reader of the first select list a statement reads with no
// mark live, which takes it.
inline PieceReader* claim_item_reader(Parser& p) {
  PieceReader* pieces = p.item_reader;
  if (pieces == nullptr) [[likely]] return nullptr;
  p.item_reader = nullptr;
  return p.holding_marks() ? nullptr : pieces;
}

}  // namespace korvel
