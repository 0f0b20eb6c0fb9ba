#include "frontend/parser/engine/piece_reader.h"

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {
// The select and the CASE a stand-in points at: never read, rendered or
// compared.
Select stand_in_select{};
CaseExpr stand_in_case{};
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

Result<Expr> read_chain_link(Parser& p, PieceReader*& pieces,
                             Result<Expr> (*tail)(Parser&, Expr&&, bool, OperatorCode, BindingPower), Expr&& lhs,
                             bool lhs_parenthesized, OperatorCode op, BindingPower bp) {
  // waiting: only a chain's first link may start the reader's chain
  const bool starts = pieces == nullptr;
  if (starts && std::holds_alternative<Expr::BinaryOp>(lhs.v)) return tail(p, std::move(lhs), lhs_parenthesized, op, bp);
  const Arena::Position before = p.arena().position();
  Expr link = TRY(tail(p, std::move(lhs), lhs_parenthesized, op, bp));
  const auto* read = std::get_if<Expr::BinaryOp>(&link.v);
  if (starts) {
    // (a chain inside the right operand may have taken the reader)
    if (read == nullptr || p.link_reader == nullptr || p.holding_marks() || !p.link_reader->take_link(link))
      return link;
    pieces = std::exchange(p.link_reader, nullptr);
  } else if (read == nullptr || p.holding_marks() || !pieces->take_link(link)) {
    pieces = nullptr;
    return link;
  }
  Expr::BinaryOp kept = *read;
  const Expr left = *read->left;
  const Meta right = *meta_of(*read->right);
  release_piece(p.arena(), before);
  kept.left = box<Expr>(p.arena(), left);
  kept.right = box<Expr>(p.arena(), Expr{Expr::Case{Box<CaseExpr>{&stand_in_case}, right}});
  return Expr{kept};
}

}  // namespace korvel
