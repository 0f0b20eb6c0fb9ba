// The clauses after an INSERT's source: ON CONFLICT [target] DO ..., ON
// DUPLICATE KEY UPDATE ..., and RETURNING (which UPDATE, DELETE and MERGE
// share).
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/dml/dml_forms.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/dml.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/select.h"

namespace korvel {
namespace {

// ON CONFLICT [target] DO action, on ON.
Result<OptBox<Upsert>> parse_on_conflict(Parser& p, AssignmentFn assignment) {
  // Taken before ON is consumed, so the clause's span covers it.
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_ON));
  TRY_VOID(p.expect_keyword(KW_CONFLICT));
  OnConflict conflict{};
  conflict.target = TRY(parse_conflict_target(p));
  conflict.action = TRY(parse_conflict_action(p, assignment));
  conflict.meta = p.finish_meta(start);
  // Conflict is moved on the next line, so its span is copied first; the wrapper gets its own node
  // id.
  Meta meta{conflict.meta.span, p.next_node_id()};
  return OptBox<Upsert>(box<Upsert>(p.arena(), Upsert{Upsert::OnConflict{std::move(conflict), meta}}));
}

// Serves two places in one clause: the predicate of an index target and the condition of DO
// UPDATE.
Result<std::optional<Expr>> parse_optional_where(Parser& p) {
  if (!TRY(p.eat_keyword(KW_WHERE))) return std::optional<Expr>();
  return std::optional<Expr>(TRY(parse_unrestricted_expr(p)));
}

}  // namespace

// Looks two tokens ahead before consuming anything. If ON is followed by neither CONFLICT nor
// DUPLICATE, the result is empty and ON stays unread for whatever parses next.
Result<OptBox<Upsert>> parse_upsert_lenient(Parser& p) {
  if (!TRY(p.peek_is_keyword(KW_ON))) return OptBox<Upsert>();
  if (TRY(p.peek_nth_is_keyword(1, KW_CONFLICT))) return parse_on_conflict(p, parse_update_assignment_lenient);
  if (TRY(p.peek_nth_is_contextual_keyword(1, "duplicate"))) {
    Upsert u = TRY(parse_on_duplicate_key_update(p, parse_update_assignment_lenient));
    return OptBox<Upsert>(box<Upsert>(p.arena(), std::move(u)));
  }
  return OptBox<Upsert>();
}

// Knows one form: for `ON DUPLICATE KEY UPDATE` it returns empty and leaves ON in place. The
// caller picks the assignment reader.
Result<OptBox<Upsert>> parse_upsert_on_conflict(Parser& p, AssignmentFn assignment) {
  if (TRY(p.peek_is_keyword(KW_ON)) && TRY(p.peek_nth_is_keyword(1, KW_CONFLICT))) {
    return parse_on_conflict(p, assignment);
  }
  return OptBox<Upsert>();
}

// The target is optional: in `ON CONFLICT DO NOTHING` the next token is DO, so nothing is consumed
// and the result is empty.
Result<std::optional<ConflictTarget>> parse_conflict_target(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_ON)) {
    Span start = TRY(p.bump_peeked());
    TRY_VOID(p.expect_keyword(KW_CONSTRAINT));
    Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
    return std::optional<ConflictTarget>(ConflictTarget{ConflictTarget::Constraint{name, p.finish_meta(start)}});
  }
  if (t.is_punctuation(PunctuationKind::LParen)) {
    Span start = TRY(p.bump_peeked());
    List<Expr> columns = TRY(comma_list(p, parse_unrestricted_expr));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ON_CONFLICT_TARGET));
    // This WHERE belongs to the target, not the action. In `ON CONFLICT (a) WHERE b > 0 DO UPDATE
    // SET c = 1 WHERE d < 5`, `b > 0` is kept here and `d < 5` is read by parse_conflict_action.
    std::optional<Expr> predicate = TRY(parse_optional_where(p));
    return std::optional<ConflictTarget>(
        ConflictTarget{ConflictTarget::Index{columns, std::move(predicate), p.finish_meta(start)}});
  }
  return std::optional<ConflictTarget>();
}

// DO must be followed by NOTHING or UPDATE SET. NOTHING returns at once, so a WHERE after it is
// not read; after the assignments a WHERE becomes the update's condition.
Result<ConflictAction> parse_conflict_action(Parser& p, AssignmentFn assignment) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_DO));
  if (TRY(p.eat_keyword(KW_NOTHING))) return ConflictAction{ConflictAction::Nothing{p.finish_meta(start)}};
  TRY_VOID(p.expect_contextual_keyword(KW_UPDATE));
  TRY_VOID(p.expect_contextual_keyword(KW_SET));
  List<UpdateAssignment> assignments = TRY(parse_update_assignments(p, assignment));
  std::optional<Expr> selection = TRY(parse_optional_where(p));
  return ConflictAction{ConflictAction::Update{assignments, std::move(selection), p.finish_meta(start)}};
}

// There is no SET between UPDATE and the assignments, and no WHERE after them, unlike DO UPDATE.
// The Upsert comes back by value, and parse_upsert_lenient puts it in the arena.
Result<Upsert> parse_on_duplicate_key_update(Parser& p, AssignmentFn assignment) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_ON));
  TRY_VOID(p.expect_contextual_keyword("duplicate"));
  TRY_VOID(p.expect_contextual_keyword(KW_KEY));
  TRY_VOID(p.expect_contextual_keyword(KW_UPDATE));
  List<UpdateAssignment> assignments = TRY(parse_update_assignments(p, assignment));
  return Upsert{Upsert::OnDuplicateKeyUpdate{assignments, p.finish_meta(start)}};
}

// Without RETURNING it consumes nothing and returns an empty box, so callers can run it
// unconditionally as their last clause. Once the keyword is eaten, an item list must follow.
Result<OptBox<Returning>> parse_returning(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_RETURNING))) return OptBox<Returning>();
  List<SelectItem> items = TRY(comma_list(p, parse_returning_item));
  return OptBox<Returning>(box<Returning>(p.arena(), Returning{items, p.finish_meta(start)}));
}

// A leading star is consumed here and finished as a wildcard with parse_select_alias as its alias
// reader; anything else is read as an expression item. `RETURNING *, a + 1` takes the first path
// once and the second once.
Result<SelectItem> parse_returning_item(Parser& p) {
  if (!TRY(p.peek_is_op(OperatorKind::Star))) return parse_select_expr_item(p);
  Span star = TRY(p.bump_peeked());
  return finish_wildcard_item(p, star, &parse_select_alias);
}

// Has the same shape as parse_returning, but reads its items through the grammar's select_item
// hook, so they follow the dialect's own select list instead of parse_returning_item.
Result<OptBox<Returning>> parse_returning_select_items(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_RETURNING))) return OptBox<Returning>();
  List<SelectItem> items = TRY(comma_list(p, [](Parser& q) { return q.g.query.select_item(q); }));
  return OptBox<Returning>(box<Returning>(p.arena(), Returning{items, p.finish_meta(start)}));
}

}  // namespace korvel
