// sqlite FROM items: a factor and sqlite's join loop (NATURAL, CROSS, INNER,
// LEFT / RIGHT / FULL [OUTER] and plain JOIN), named tables of at most two
// parts with an alias and INDEXED BY / NOT INDEXED, table functions with a
// column-definition list, and sqlite's object names.
#include <string>

#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/types/types.h"

namespace korvel {

namespace {

// Reads FROM items into a first factor and a list of joins. parse_table_with_joins_sqlite reads
// the factor and lets push_joins call parse_joins_sqlite for the joins after it. Nested factors,
// join constraints and table-function aliases go back through the hooks in p.g.from, so the
// grammar record decides which routine runs. Optional pieces are looked at before they are
// consumed, and an empty result leaves the tokens for the next reader. Aliases depend on context:
// a named table keeps INDEXED free for its index clause, and only a table function may carry
// column definitions.
ParseError source_error(Parser& p, Span s, ExpectedText expected) {
  return error_at(s.start, s.end, expected, ErrorText::owned(std::string(p.source_slice(s.start, s.end))));
}

// The current span, or the empty span at the end of the source.
Result<Span> here(Parser& p) {
  Token t = TRY(p.peek());
  return t.is_end() ? Span{p.source_len(), p.source_len()} : t.span;
}

// LEFT, RIGHT or FULL with an optional OUTER, consumed; none otherwise.
struct OuterSide {
  int side;  // 0 left, 1 right, 2 full
  // Records the spelling only: `LEFT JOIN` and `LEFT OUTER JOIN` give the same operator and differ
  // in this flag.
  bool outer;
};

Result<std::optional<OuterSide>> eat_outer_side(Parser& p) {
  int side;
  if (TRY(p.eat_keyword(KW_LEFT))) {
    side = 0;
  } else if (TRY(p.eat_keyword(KW_RIGHT))) {
    side = 1;
  } else if (TRY(p.eat_keyword(KW_FULL))) {
    side = 2;
  } else {
    return std::optional<OuterSide>();
  }
  // OUTER is looked for only after a side, so a lone OUTER is never consumed here.
  return OuterSide{side, TRY(p.eat_keyword(KW_OUTER))};
}

// No side means an inner join, with `inner` telling whether INNER was written. Side 2 is the final
// return, so a further side value would need its own test above it.
JoinOperator sided(std::optional<OuterSide> side, bool inner, JoinConstraint c, Meta m) {
  if (!side) return JoinOperator{JoinOperator::Inner{false, inner, c, m}};
  if (side->side == 0) return JoinOperator{JoinOperator::LeftOuter{side->outer, c, m}};
  if (side->side == 1) return JoinOperator{JoinOperator::RightOuter{side->outer, c, m}};
  return JoinOperator{JoinOperator::FullOuter{side->outer, c, m}};
}

// NATURAL [INNER | CROSS | LEFT | RIGHT | FULL [OUTER]] JOIN factor: no
// constraint is read after it.
Result<Join> natural_join(Parser& p, Span start) {
  // The caller has already peeked NATURAL. Its span is kept because it alone marks the Natural
  // constraint.
  Span natural = TRY(p.bump_peeked());
  bool inner = TRY(p.eat_keyword(KW_INNER));
  std::optional<OuterSide> side;
  // INNER, CROSS and a side exclude each other. CROSS is consumed without being recorded, so
  // `NATURAL CROSS JOIN t` gets the same operator and flags as `NATURAL JOIN t`.
  if (!inner && !TRY(p.eat_keyword(KW_CROSS))) side = TRY(eat_outer_side(p));
  TRY_VOID(p.expect_keyword(KW_JOIN));
  // Must be taken before the relation is read, while the previous token is still JOIN; the
  // operator's span then runs from NATURAL to JOIN.
  Span op_span = join_spans(start, p.prev_span());
  TableFactor relation = TRY(p.g.from.relation(p));
  JoinConstraint c{JoinConstraint::Natural{Meta{natural, p.next_node_id()}}};
  JoinOperator op = sided(side, inner, c, Meta{op_span, p.next_node_id()});
  return Join{relation, op, p.finish_meta(start)};
}

// CROSS JOIN factor.
Result<Join> cross_join(Parser& p, Span start) {
  TRY(p.bump_peeked());
  TRY_VOID(p.expect_keyword(KW_JOIN));
  Span op_span = join_spans(start, p.prev_span());
  // No constraint is read after the factor, so an ON or USING there stays unread for the caller.
  TableFactor relation = TRY(p.g.from.relation(p));
  JoinOperator op{JoinOperator::Cross{Meta{op_span, p.next_node_id()}}};
  return Join{relation, op, p.finish_meta(start)};
}

}  // namespace

// One join, or none (nothing consumed) when no join keyword is current; a
// level of the recursion guard is held for it either way.
Result<std::optional<Join>> parse_joins_sqlite(Parser& p) {
  Span start = TRY(here(p));
  // Keep this a named local: the level has to last while the relation and the constraint are
  // parsed, as they can nest further FROM items.
  auto level = TRY(p.enter_recursion(start));
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_NATURAL)) return natural_join(p, start);
  if (t.is_keyword(KW_CROSS)) return cross_join(p, start);
  bool inner = TRY(p.eat_keyword(KW_INNER));
  std::optional<OuterSide> side;
  if (!inner) {
    side = TRY(eat_outer_side(p));
    // t was peeked before the attempts to eat INNER or a side. When none of them matched it is
    // still the current token, so it can tell a plain JOIN from the end of the joins. After INNER
    // or a side, JOIN is mandatory and `LEFT t` fails below.
    if (!side && !t.is_keyword(KW_JOIN)) return std::optional<Join>();
  }
  TRY_VOID(p.expect_keyword(KW_JOIN));
  TableFactor relation = TRY(p.g.from.relation(p));
  JoinConstraint c = TRY(p.g.from.join_constraint(p));
  // Unlike the NATURAL and CROSS forms, this operator's span reaches to the constraint, and so
  // covers the relation between them.
  JoinOperator op = sided(side, inner, c, Meta{join_spans(start, span_of(c)), p.next_node_id()});
  return std::optional<Join>(Join{relation, op, p.finish_meta(start)});
}

namespace {

// WINDOW name AS: the query's WINDOW clause follows the factor.
Result<bool> peek_is_window_clause(Parser& p) {
  // Three tokens are needed because WINDOW may also be a plain name. In `FROM t WINDOW w AS (...)`
  // all three match and WINDOW is not taken as an alias of t.
  if (!TRY(p.peek_is_keyword(KW_WINDOW))) return false;
  Token next = TRY(p.peek_nth(1));
  if (!is_identifier_token_with(p.features().reserved_identifiers, next.kind, next.keyword)) return false;
  return p.peek_nth_is_keyword(2, KW_AS);
}

// The name of a bare alias (AS not written), or none.
Result<bool> peek_is_bare_alias(Parser& p, bool after_named_table) {
  if (TRY(peek_is_window_clause(p))) return false;
  Token t = TRY(p.peek());
  // INDEXED after a named table is left for parse_indexed_by; elsewhere it may be an alias if the
  // reserved set lets it.
  if (after_named_table && t.is_keyword(KW_INDEXED)) return false;
  return is_identifier_token_with(p.features().reserved_column_aliases, t.kind, t.keyword);
}

// An empty name means no alias; `as` then is false.
struct AliasName {
  std::optional<Ident> name;
  bool as;
};

// [AS] name; none, nothing consumed, without AS and without a bare alias.
Result<AliasName> alias_name(Parser& p, bool after_named_table) {
  // AS commits to a name, and it is checked against a different reserved set from the one for a
  // bare alias. The bare path parses with the same set that its lookahead tested.
  if (TRY(p.eat_keyword(KW_AS))) {
    return AliasName{TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER)), true};
  }
  if (!TRY(peek_is_bare_alias(p, after_named_table))) return AliasName{std::nullopt, false};
  return AliasName{TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::IDENTIFIER)), false};
}

Result<OptBox<TableAlias>> table_alias(Parser& p, bool after_named_table) {
  AliasName a = TRY(alias_name(p, after_named_table));
  if (!a.name) return OptBox<TableAlias>();
  // A column list, as in `t AS x(a, b)`, is refused at its `(`, which is why the alias node's list
  // is always empty.
  if (TRY(p.peek_is_punct(PunctuationKind::LParen)))
    return Fail(p.error_expected(expect::TABLE_ALIAS_SUPPORTED_BY_THIS_DIALECT));
  AliasSpelling spelling = a.as ? AliasSpelling::As : AliasSpelling::Bare;
  return OptBox<TableAlias>(
      box<TableAlias>(p.arena(), *a.name, List<Ident>{}, spelling, Meta{a.name->meta.span, p.next_node_id()}));
}

// INDEXED BY name | NOT INDEXED; none otherwise.
Result<OptBox<IndexedBy>> parse_indexed_by(Parser& p) {
  Span start = TRY(here(p));
  // Both words are checked before either is consumed, so a NOT without INDEXED stays in place.
  if (TRY(p.peek_is_keyword(KW_NOT)) && TRY(p.peek_nth_is_keyword(1, KW_INDEXED))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    return OptBox<IndexedBy>(box<IndexedBy>(p.arena(), IndexedBy{IndexedBy::NotIndexed{p.finish_meta(start)}}));
  }
  if (!TRY(p.eat_keyword(KW_INDEXED))) return OptBox<IndexedBy>();
  TRY_VOID(p.expect_keyword(KW_BY));
  Ident index = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  return OptBox<IndexedBy>(box<IndexedBy>(p.arena(), IndexedBy{IndexedBy::Named{index, p.finish_meta(start)}}));
}

// name type [, name type ...] ) after `alias (`: a list of bare column names
// is not read.
Result<TableFunctionAlias> alias_with_definitions(Parser& p, Ident alias, bool as) {
  TRY(p.bump_peeked());
  Span first_start = TRY(here(p));
  Ident first = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  Token t = TRY(p.peek());
  // The first column is read by hand to catch bare names: `x(a, b)` fails at the comma, while `x(a
  // int, b text)` goes on to the type and leaves b to the loop.
  if (t.is_punctuation(PunctuationKind::Comma) || t.is_punctuation(PunctuationKind::RParen)) {
    return Fail(p.error_expected(expect::TABLE_ALIAS_SUPPORTED_BY_THIS_DIALECT));
  }
  DataType ty = TRY(parse_data_type(p));
  ListBuilder<TableFunctionColumn, 4> defs(p.arena());
  defs.push(TableFunctionColumn{first, ty, p.finish_meta(first_start)});
  while (TRY(p.eat_punct(PunctuationKind::Comma))) defs.push(TRY(parse_table_function_column(p)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COLUMN_DEFINITION_LIST));
  List<TableFunctionColumn> list = defs.finish();
  AliasSpelling spelling = as ? AliasSpelling::As : AliasSpelling::Bare;
  // The span is finished after the `)`, so it runs from the alias name over the whole definition
  // list; an alias without definitions spans its name alone.
  Box<TableAlias> boxed = box<TableAlias>(p.arena(), alias, List<Ident>{}, spelling, p.finish_meta(alias.meta.span));
  return TableFunctionAlias{boxed, list};
}

}  // namespace

Result<TableWithJoins> parse_table_with_joins_sqlite(Parser& p) {
  Span start = TRY(here(p));
  TableFactor relation = TRY(p.g.from.table_factor_at(p, start));
  ListBuilder<Join, 4> joins(p.arena());
  TRY_VOID(push_joins(p, joins, &parse_joins_sqlite));
  List<Join> list = joins.finish();
  return TableWithJoins{relation, list, p.finish_meta(start)};
}

Result<TableFactor> parse_named_table_factor_sqlite(Parser& p, Span start, bool) {
  const KeywordSet& reserved = p.features().reserved_identifiers;
  Token t = TRY(p.peek());
  // `ONLY t` and `ONLY (` are refused, but in `FROM only, t` the next token is a comma, so only
  // falls through to the name test below.
  if (t.is_keyword(KW_ONLY)) {
    Token next = TRY(p.peek_nth(1));
    if (next.is_punctuation(PunctuationKind::LParen) || is_identifier_token_with(reserved, next.kind, next.keyword)) {
      return Fail(p.error_expected(expect::TABLE_EXPRESSION));
    }
  }
  if (t.is_end() || !is_identifier_token_with(reserved, t.kind, t.keyword)) {
    return Fail(p.error_expected(expect::TABLE_NAME_FUNCTION_CALL_OR_LPAREN));
  }
  ObjectName name = TRY(parse_qualified_name(p, reserved));
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    FunctionCall call = TRY(p.g.expr.function_call(p, name, t.span));
    // The call is parsed in full first and then refused if it has OVER, FILTER or WITHIN GROUP, so
    // the error can cover the whole call.
    if (call.over || call.filter || call.within_group.has_value()) {
      return Fail(source_error(p, call.meta.span,
                               expect::PLAIN_TABLE_FUNCTION_FUNCTION_IN_FROM));
    }
    TableFunctionAlias a = TRY(p.g.from.table_function_alias(p));
    return TableFactor{TableFactor::Function{false, box<FunctionCall>(p.arena(), call), false, a.alias,
                                             a.column_defs, p.finish_meta(start)}};
  }
  // Checked after the function branch, so it limits table names only. `main.t` has two parts and
  // passes; `a.b.c` has three and the error spans from a to c.
  if (name.size() > 2) {
    return Fail(source_error(p, Span{t.span.start, name.parts.back().meta.span.end}, expect::TWO_PART_RELATION));
  }
  TRY_VOID(expected_table_relation(p));
  // The alias comes before the index clause, as in `t AS x INDEXED BY i`. Passing true keeps `t
  // INDEXED BY i` from reading INDEXED as the alias.
  OptBox<TableAlias> alias = TRY(table_alias(p, true));
  OptBox<IndexedBy> indexed_by = TRY(parse_indexed_by(p));
  TRY_VOID(expected_table_expression(p));
  return TableFactor{TableFactor::Table{name, InheritanceSpelling{InheritanceSpelling::Plain{}}, {}, nullptr, {},
                                        alias, indexed_by, {}, nullptr, {}, p.finish_meta(start)}};
}

Result<OptBox<TableAlias>> parse_table_alias_sqlite(Parser& p) { return table_alias(p, false); }

Result<TableFunctionAlias> parse_table_function_alias_sqlite(Parser& p) {
  bool as = TRY(p.peek_is_keyword(KW_AS));
  // `AS (a int)` gives columns without an alias name. AS is only peeked up to this point, because
  // alias_name below must still find it when a name follows.
  if (as && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    TRY(p.bump_peeked());
    return TableFunctionAlias{nullptr, TRY(parse_column_definition_list(p))};
  }
  AliasName a = TRY(alias_name(p, false));
  if (!a.name) return TableFunctionAlias{nullptr, {}};
  // The `(` is peeked, not consumed: alias_with_definitions expects it as the current token.
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) return alias_with_definitions(p, *a.name, a.as);
  AliasSpelling spelling = a.as ? AliasSpelling::As : AliasSpelling::Bare;
  return TableFunctionAlias{
      box<TableAlias>(p.arena(), *a.name, List<Ident>{}, spelling, Meta{a.name->meta.span, p.next_node_id()}), {}};
}

Result<ObjectName> parse_object_name_sqlite(Parser& p) {
  Span start = TRY(here(p));
  ObjectName name = TRY(parse_object_name_with_strings(p));
  if (name.size() > 2) {
    // The error covers the whole name, from its first token to the end of its last part.
    return Fail(source_error(p, Span{start.start, name.parts.back().meta.span.end}, expect::TWO_PART_RELATION));
  }
  return name;
}

}  // namespace korvel
