// SIGNAL and RESIGNAL with their SET items, and GET [CURRENT | STACKED]
// DIAGNOSTICS with statement or condition items. Values and the condition
// number are read with the expression-restriction flags cleared, whatever
// the context around the statement.
#include <array>

#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/procedural.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/procedural/condition.h"
#include "frontend/parser/procedural/procedural.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// The condition-information item words, in the order of ConditionInfoItemName;
// the SIGNAL item names are the first twelve, in the same order.
constexpr std::array<SpelledWord, 13> CONDITION_ITEM_WORDS = {
    KW_CLASS_ORIGIN, KW_SUBCLASS_ORIGIN, KW_CONSTRAINT_CATALOG, KW_CONSTRAINT_SCHEMA, KW_CONSTRAINT_NAME,
    KW_CATALOG_NAME, KW_SCHEMA_NAME,     KW_TABLE_NAME,         KW_COLUMN_NAME,       KW_CURSOR_NAME,
    KW_MESSAGE_TEXT, "mysql_errno",      KW_RETURNED_SQLSTATE};
// An index into the word table is cast straight to an enum value, so the table and the enums must
// stay in step. These asserts catch a changed count at compile time; they do not catch a changed
// order.
static_assert(CONDITION_ITEM_WORDS.size() == UnitInfo<ConditionInfoItemName>::count);
static_assert(UnitInfo<SignalItemName>::count == 12);

// The index of the first of the first `count` item words at the current
// token (consumed), or none.
Result<std::optional<size_t>> eat_item_word(Parser& p, size_t count) {
  // The position found is the result, so the order of the table matters as much as its content.
  // With a count of 12 the loop stops before KW_RETURNED_SQLSTATE at index 12, which keeps that
  // word out of SIGNAL while GET DIAGNOSTICS, passing 13, accepts it.
  for (size_t i = 0; i < count; ++i) {
    if (TRY(p.eat_contextual_keyword(CONDITION_ITEM_WORDS[i]))) return std::optional<size_t>(i);
  }
  return std::optional<size_t>();
}

// SQLSTATE [VALUE] 'xxxxx' or a condition name.
Result<ConditionValue> parse_signal_condition(Parser& p) {
  using C = ConditionValue;
  Span start = TRY(p.current_span());
  // SQLSTATE is tried before the name, so the bare word is taken as the start of a state and not
  // as a condition called that.
  if (std::optional<C> state = TRY(parse_sqlstate_condition(p, start))) return std::move(*state);
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  return C{C::ConditionName{name, p.finish_meta(start)}};
}

// One `name = value` pair of the SET list, such as `MESSAGE_TEXT = 'x'`: eat_item_word gives index
// 10, which becomes the item name by the cast at the end.
Result<SignalItem> parse_signal_item(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<size_t> word = TRY(eat_item_word(p, UnitInfo<SignalItemName>::count));
  if (!word) return Fail(p.error_expected(expect::SIGNAL_CONDITION_INFORMATION_ITEM_NAME));
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(expect::EQ_IN_SIGNAL_SET_ITEM));
  Expr value = TRY(parse_unrestricted_expr(p));
  return SignalItem{static_cast<SignalItemName>(*word), value, p.finish_meta(start)};
}

Result<List<SignalItem>> parse_signal_set_items(Parser& p) {
  // Without SET nothing is consumed and the list is empty, so callers need no check of their own
  // before calling.
  if (!TRY(p.eat_contextual_keyword(KW_SET))) return List<SignalItem>();
  return comma_list(p, parse_signal_item);
}

// The common end of SIGNAL and RESIGNAL, which share one payload type and differ only in the
// statement alternative that holds it. It must run after the last token of the statement is
// consumed, as the statement is closed here.
Result<Statement> finish_signal_statement(Parser& p, Span start, std::optional<ConditionValue> condition,
                                          List<SignalItem> items, bool resignal) {
  SignalStatement payload{condition, items, Meta{}};
  if (resignal) return finish_statement_first<Statement::Resignal>(p, start, payload);
  return finish_statement_first<Statement::Signal>(p, start, payload);
}

// A user or system variable, or a local variable named by an identifier.
Result<Expr> parse_diagnostics_target(Parser& p) {
  Token t = TRY(p.peek());
  // Tested ahead of the identifier so that input ending here reports a missing target variable
  // instead of a missing identifier.
  if (t.is_end()) return Fail(p.error_expected(expect::GET_DIAGNOSTICS_TARGET_VARIABLE));
  if (t.kind == TokenKind::Variable) return parse_variable(p, t.span);
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  Span span = name.meta.span;
  // A plain name becomes a one-part column reference. The list is copied into the arena because
  // `name` is a local that ends with this call, and the column node takes its own id over the same
  // span as the name.
  ObjectName column{copy_list(p.arena(), &name, 1)};
  return Expr{Expr::Column{column, Meta{span, p.next_node_id()}}};
}

// The target stands on the left and the item word on the right, as in `@n = ROW_COUNT`. Only two
// words are possible, so they are tested directly and not through the item table.
Result<StatementInfoItem> parse_statement_info_item(Parser& p) {
  Span start = TRY(p.current_span());
  Expr target = TRY(parse_diagnostics_target(p));
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(expect::EQ_IN_GET_DIAGNOSTICS_ITEM));
  StatementInfoItemName name;
  if (TRY(p.eat_contextual_keyword(KW_NUMBER))) {
    name = StatementInfoItemName::Number;
  } else if (TRY(p.eat_contextual_keyword(KW_ROW_COUNT))) {
    name = StatementInfoItemName::RowCount;
  } else {
    return Fail(p.error_expected(expect::NUMBER_OR_ROW_COUNT));
  }
  return StatementInfoItem{target, name, p.finish_meta(start)};
}

// Same shape as a statement item, but the right side is looked up in the whole word table: `@s =
// RETURNED_SQLSTATE` yields index 12, a valid ConditionInfoItemName because the table and the enum
// have equal size.
Result<ConditionInfoItem> parse_condition_info_item(Parser& p) {
  Span start = TRY(p.current_span());
  Expr target = TRY(parse_diagnostics_target(p));
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(expect::EQ_IN_GET_DIAGNOSTICS_CONDITION_ITEM));
  std::optional<size_t> word = TRY(eat_item_word(p, CONDITION_ITEM_WORDS.size()));
  if (!word) return Fail(p.error_expected(expect::GET_DIAGNOSTICS_CONDITION_INFORMATION_ITEM_NAME));
  return ConditionInfoItem{target, static_cast<ConditionInfoItemName>(*word), p.finish_meta(start)};
}

}  // namespace

// Unlike RESIGNAL, SIGNAL must name a condition, so it is parsed without looking ahead.
Result<Statement> parse_signal(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_SIGNAL));
  ConditionValue condition = TRY(parse_signal_condition(p));
  List<SignalItem> items = TRY(parse_signal_set_items(p));
  return finish_signal_statement(p, start, condition, items, false);
}

Result<Statement> parse_resignal(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_RESIGNAL));
  Token t = TRY(p.peek());
  std::optional<ConditionValue> condition;
  // RESIGNAL may stand alone or go straight to its items, so a condition is read only when the
  // next token is not the end, a `;` or SET. Without the SET test, `RESIGNAL SET MESSAGE_TEXT =
  // 'x'` would try SET as a condition name.
  if (!t.is_end() && !t.is_punctuation(PunctuationKind::Semicolon) && !TRY(p.peek_is_contextual_keyword(KW_SET))) {
    condition = TRY(parse_signal_condition(p));
  }
  List<SignalItem> items = TRY(parse_signal_set_items(p));
  return finish_signal_statement(p, start, condition, items, true);
}

Result<Statement> parse_get_diagnostics(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_GET));
  // Implicit records that neither CURRENT nor STACKED was written, which keeps `GET DIAGNOSTICS`
  // distinct from `GET CURRENT DIAGNOSTICS` in the tree.
  DiagnosticsArea area = DiagnosticsArea::Implicit;
  if (TRY(p.eat_contextual_keyword(KW_CURRENT))) {
    area = DiagnosticsArea::Current;
  } else if (TRY(p.eat_contextual_keyword("stacked"))) {
    area = DiagnosticsArea::Stacked;
  }
  TRY_VOID(p.expect_contextual_keyword(KW_DIAGNOSTICS));
  // The info node starts after DIAGNOSTICS, so its span covers CONDITION, the number and the
  // items, but not the words before them.
  Span info_start = TRY(p.current_span());
  DiagnosticsInfo info;
  if (TRY(p.eat_contextual_keyword(KW_CONDITION))) {
    // No comma separates the number from the first item: in `CONDITION 1 @m = MESSAGE_TEXT` the
    // expression ends after 1 and the list begins at `@m`.
    Expr number = TRY(parse_unrestricted_expr(p));
    List<ConditionInfoItem> items = TRY(comma_list(p, parse_condition_info_item));
    info = DiagnosticsInfo{DiagnosticsInfo::Condition{number, items, p.finish_meta(info_start)}};
  } else {
    List<StatementInfoItem> items = TRY(comma_list(p, parse_statement_info_item));
    info = DiagnosticsInfo{DiagnosticsInfo::Statement{items, p.finish_meta(info_start)}};
  }
  return finish_statement_first<Statement::GetDiagnostics>(p, start, GetDiagnosticsStatement{area, info, Meta{}});
}

}  // namespace korvel
