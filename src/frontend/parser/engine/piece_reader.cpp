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

// A stand-in of a given span and id in an operator chain.
Expr stand_in_expr(const Meta& meta) { return Expr{Expr::Case{Box<CaseExpr>{&stand_in_case}, meta}}; }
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

SetExpr claim_operands(Parser& p, PieceReader*& pieces, SetExpr first, const Arena::Position& before) {
  PieceReader* waiting = p.operand_reader;
  SetExpr operand = hand_over_operand(p, waiting, std::nullopt, std::move(first), before);
  if (waiting != nullptr) pieces = std::exchange(p.operand_reader, nullptr);
  return operand;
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
  const Meta right = *meta_of(*read->right);
  if (const auto* below = std::get_if<Expr::BinaryOp>(&read->left->v); below != nullptr && !starts) {
    // the link taken before, whose operands are the stand-ins this routine
    // placed: they become the stand-ins of this link, the one below leaving
    // a stand-in of its own span and id, so the chain holds one link
    const Meta left = below->meta;
    Expr* left_box = below->left.get();
    Expr* right_box = below->right.get();
    release_piece(p.arena(), before);
    *left_box = stand_in_expr(left);
    *right_box = stand_in_expr(right);
    kept.left = Box<Expr>{left_box};
    kept.right = Box<Expr>{right_box};
    return Expr{kept};
  }
  const Expr left = *read->left;
  release_piece(p.arena(), before);
  kept.left = box<Expr>(p.arena(), left);
  kept.right = box<Expr>(p.arena(), stand_in_expr(right));
  return Expr{kept};
}

}  // namespace korvel
