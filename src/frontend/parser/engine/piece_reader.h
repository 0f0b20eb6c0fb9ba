// A reader of a statement's set-operation operands as the parser reads
// them. transpile's read-back compares each operand of a long chain with
// the one it rendered while the target's parser reads on; an operand the
// reader is done with has its memory given back and a stand-in of its span
// and id kept in the chain, so the reading holds one operand at a time
// instead of a second whole tree.
#pragma once
#include <optional>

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

}  // namespace korvel
