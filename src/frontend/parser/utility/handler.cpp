// HANDLER table OPEN [[AS] alias] | READ selector [WHERE ...] [LIMIT ...] |
// CLOSE. Its words are keywords, matched by keyword id.
#include <string>

#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

using Selector = HandlerReadSelector;

// The name's own span and text, for the errors that point at the whole name.
ParseError table_name_error(Parser& p, Span name, ExpectedText expected) {
  // The slice runs from the first to the last part of the name, so for `a.b.c` the error quotes
  // all of it, not just the token where parsing stopped. The text is copied into a string that the
  // error owns.
  return error_at(name.start, name.end, expected,
                  ErrorText::owned(std::string(p.source_slice(name.start, name.end))));
}

// An empty result is not a failure: it tells parse_handler_read_selector that a key comparison
// must follow the index name.
Result<std::optional<HandlerReadDirection>> parse_handler_read_direction(Parser& p) {
  using R = std::optional<HandlerReadDirection>;
  if (TRY(p.eat_keyword(KW_FIRST))) return R(HandlerReadDirection::First);
  if (TRY(p.eat_keyword(KW_NEXT))) return R(HandlerReadDirection::Next);
  if (TRY(p.eat_keyword(KW_PREV))) return R(HandlerReadDirection::Prev);
  if (TRY(p.eat_keyword(KW_LAST))) return R(HandlerReadDirection::Last);
  return R();
}

// Each operator arrives as one token of its own kind, so `>=` cannot be mistaken for `>` and the
// order of the tests does not matter. Operators outside these five are refused.
Result<HandlerReadComparison> parse_handler_key_comparison(Parser& p) {
  if (TRY(p.eat_op(OperatorKind::Eq))) return HandlerReadComparison::Eq;
  if (TRY(p.eat_op(OperatorKind::GtEq))) return HandlerReadComparison::GreaterOrEqual;
  if (TRY(p.eat_op(OperatorKind::LtEq))) return HandlerReadComparison::LessOrEqual;
  if (TRY(p.eat_op(OperatorKind::Gt))) return HandlerReadComparison::Greater;
  if (TRY(p.eat_op(OperatorKind::Lt))) return HandlerReadComparison::Less;
  return Fail(p.error_expected(expect::HANDLER_KEY_COMPARISON_OPERATOR_EQ_GT));
}

// Three shapes are told apart from left to right. `READ FIRST` scans without an index, `READ idx
// PREV` walks an index, and `READ idx >= (1, 2)` looks up a key. FIRST and NEXT must be tested
// before the index name is parsed, or they could be taken as that name; only these two directions
// exist without an index.
Result<Selector> parse_handler_read_selector(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_keyword(KW_FIRST))) return Selector{Selector::Scan{HandlerScanDirection::First, p.finish_meta(start)}};
  if (TRY(p.eat_keyword(KW_NEXT))) return Selector{Selector::Scan{HandlerScanDirection::Next, p.finish_meta(start)}};
  Ident index = TRY(parse_identifier_item(p));
  if (std::optional<HandlerReadDirection> direction = TRY(parse_handler_read_direction(p))) {
    return Selector{Selector::Index{index, *direction, p.finish_meta(start)}};
  }
  HandlerReadComparison comparison = TRY(parse_handler_key_comparison(p));
  // The parentheses are required even for a single value, as in `= (5)`.
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_HANDLER_KEY_VALUE_LIST));
  List<ValuesItem> key = TRY(comma_list(p, parse_values_item));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_HANDLER_KEY_VALUE_LIST));
  return Selector{Selector::Key{index, comparison, key, p.finish_meta(start)}};
}

}  // namespace

Result<Statement> parse_handler_statement(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_HANDLER));
  Span name_start = TRY(p.current_span());
  // The name is read with no limit on its parts, because the limit depends on the operation word
  // that comes after it: two parts for OPEN, one for READ and CLOSE. So `db.t OPEN` passes, while
  // `db.t READ` and `a.b.c OPEN` fail.
  ListBuilder<Ident, 2> parts(p.arena());
  parts.push(TRY(parse_identifier_item(p)));
  while (TRY(p.eat_punct(PunctuationKind::Dot))) parts.push(TRY(parse_identifier_item(p)));
  ObjectName table{parts.finish()};
  // This must be taken before the operation word is eaten, while prev_span still gives the last
  // part of the name. The length errors below are raised later and use it to point back at the
  // name.
  Span name = join_spans(name_start, p.prev_span());
  Span op_start = TRY(p.current_span());
  HandlerOperation operation;
  if (TRY(p.eat_keyword(KW_OPEN))) {
    if (table.size() > 2) {
      return Fail(table_name_error(p, name, expect::HANDLER_OPEN_TWO_PART_NAME));
    }
    std::optional<Ident> alias;
    // AS makes an alias compulsory. Without it, an alias is read only if the next token can be a
    // bare label, so plain `t OPEN` ends here with no alias. The flag is kept in the node to
    // preserve the spelling.
    bool as_keyword = TRY(p.eat_keyword(KW_AS));
    if (as_keyword || TRY(p.peek_is_bare_label())) {
      alias = TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS));
    }
    operation = HandlerOperation{HandlerOperation::Open{alias, as_keyword, p.finish_meta(op_start)}};
  } else if (TRY(p.peek_is_keyword(KW_CLOSE)) || TRY(p.peek_is_keyword(KW_READ))) {
    bool close = TRY(p.eat_keyword(KW_CLOSE));
    // The branch condition has already established that the word is CLOSE or READ, so if CLOSE was
    // not eaten this one must match and its result can be dropped.
    if (!close) TRY(p.eat_keyword(KW_READ));
    if (table.size() > 1) {
      return Fail(table_name_error(p, name, expect::UNQUALIFIED_HANDLER_TABLE_NAME_READ_CLOSE));
    }
    if (close) {
      operation = HandlerOperation{HandlerOperation::Close{p.finish_meta(op_start)}};
    } else {
      Selector selector = TRY(parse_handler_read_selector(p));
      std::optional<Expr> selection;
      // WHERE and the limit belong to READ alone. Both may be absent, but WHERE has to come first,
      // since it is not looked for again after the limit.
      if (TRY(p.eat_keyword(KW_WHERE))) selection = TRY(parse_unrestricted_expr(p));
      std::optional<Limit> limit = TRY(parse_limit_fetch(p));
      operation = HandlerOperation{HandlerOperation::Read{selector, selection, limit, p.finish_meta(op_start)}};
    }
  } else {
    return Fail(p.error_expected(expect::OPEN_READ_OR_CLOSE_AFTER_HANDLER));
  }
  // The boxed payload and the outer Statement::Handler each get their own Meta from the same
  // start. The payload's is made first, because the box has to exist before the statement can hold
  // it.
  Box<HandlerStatement> payload =
      box<HandlerStatement>(p.arena(), HandlerStatement{table, operation, p.finish_meta(start)});
  return Statement{Statement::Handler{payload, p.finish_meta(start)}};
}

}  // namespace korvel
