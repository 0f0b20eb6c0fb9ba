#include "frontend/parser/engine/piece_reader.h"

#include "frontend/parser/engine/engine.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {
// The select a stand-in points at: never read, rendered or compared.
Select stand_in_select{};
}  // namespace

SetExpr hand_over_operand(Parser& p, PieceReader*& pieces, const std::optional<SetLink>& link, SetExpr operand,
                          const Arena::Position& before) {
  if (p.holding_marks() || !pieces->take_operand(link, operand)) {
    pieces = nullptr;
    return operand;
  }
  const Meta meta = *meta_of(operand);
  release_piece(p.arena(), before);
  return SetExpr{SetExpr::Select{Box<Select>{&stand_in_select}, meta}};
}

}  // namespace korvel
