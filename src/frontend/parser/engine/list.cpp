/*
 * Supplies ready-made item parsers for the generic list templates, and a subset definition that
 * runs one of them through comma_list.
 */
#include "frontend/parser/engine/list.h"

#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/ident.h"

namespace korvel {

Result<Ident> parse_identifier_item(Parser& p) {
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

Result<ObjectName> parse_qualified_name_item(Parser& p) {
  return parse_qualified_name(p, p.features().reserved_identifiers);
}

Result<Expr> parse_unrestricted_expr(Parser& p) {
  // Limits set by a surrounding expression must not leak into this one, so the three scopes have
  // to stay alive until the parse call returns.
  FlagScope restrict(p.restrict_and_or, false);
  FlagScope select_item(p.in_select_item, false);
  FlagScope not_null(p.not_null_ends_expr, false);
  return p.g.expr.parse(p, 0);
}

Result<SubsetDefinition> parse_subset_definition(Parser& p) {
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier_item(p));
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(expect::EQ_IN_SUBSET_DEFINITION));
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) {
    return Fail(p.error_expected(expect::OPEN_AFTER_EQ_IN_SUBSET_DEFINITION));
  }
  // comma_list wants at least one item, so `s = ()` fails in parse_identifier_item at the `)`.
  List<Ident> members = TRY(comma_list(p, parse_identifier_item));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
    return Fail(p.error_expected(expect::CLOSE_SUBSET_MEMBER_LIST));
  }
  return SubsetDefinition{name, members, p.finish_meta(start)};
}

}  // namespace korvel
