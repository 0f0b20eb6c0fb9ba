// mysql FROM items: tables of at most two name parts with PARTITION lists,
// an alias without columns and index hints; STRAIGHT_JOIN; no FULL join.
#include <string>

#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/from/from.h"

namespace korvel {

namespace {

// The first name part's set when `(` follows it: function names as the
// expression grammar refuses them.
const KeywordSet& table_name_call_set(Parser& p) { return p.features().reserved_lateral_view_aliases; }

// Looks ahead without consuming. The offset counts from the current token, so 0 is the token about
// to be read.
Result<bool> peek_identifier_token(Parser& p, uint64_t offset) {
  Token t = TRY(p.peek_nth(offset));
  return is_identifier_token_with(p.features().reserved_identifiers, t.kind, t.keyword);
}

// Without PARTITION nothing is consumed and the list is empty, so callers can call this
// unconditionally.
Result<List<Ident>> parse_partition_list(Parser& p) {
  if (!TRY(p.eat_keyword(KW_PARTITION))) return List<Ident>{};
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_PARTITION));
  List<Ident> names = TRY(comma_list(p, parse_identifier_item));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PARTITION_LIST));
  return names;
}

// [AS] name [(columns)]; a named table takes no column list.
Result<OptBox<TableAlias>> table_alias(Parser& p, bool refuse_columns) {
  const KeywordSet& reserved = p.features().reserved_identifiers;
  bool as = TRY(p.eat_keyword(KW_AS));
  if (!as) {
    // In FROM t WINDOW w AS (...), the word WINDOW opens a clause and is not an alias of t, so
    // three tokens are checked before giving up the alias. The test is skipped when AS was
    // written, since a name must follow it.
    if (TRY(p.peek_is_keyword(KW_WINDOW)) && TRY(peek_identifier_token(p, 1)) &&
        TRY(p.peek_nth_is_keyword(2, KW_AS))) {
      return OptBox<TableAlias>();
    }
    // A bare word that cannot be an identifier means there is no alias. After AS the same word
    // reaches parse_identifier and is an error.
    if (!TRY(peek_identifier_token(p, 0))) return OptBox<TableAlias>();
  }
  // The alias span begins at the name, as AS is already consumed; its presence is kept in the
  // AliasSpelling value instead.
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
  List<Ident> columns;
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    // A named table such as t AS a (x) fails here with the parenthesis still unread, while the
    // derived table (SELECT 1) AS d (x) goes on to read one column.
    if (refuse_columns) return Fail(p.error_expected(expect::TABLE_ALIAS_SUPPORTED_BY_THIS_DIALECT));
    TRY(p.bump_peeked());
    columns = TRY(comma_list(p, [](Parser& q) {
      return parse_identifier(q, q.features().reserved_identifiers, expect::IDENTIFIER);
    }));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TABLE_ALIAS_COLUMN_LIST));
  }
  return OptBox<TableAlias>(box<TableAlias>(p.arena(), name, columns, as ? AliasSpelling::As : AliasSpelling::Bare,
                                            p.finish_meta(start)));
}

// Needs a name with at least one part. For a.b.c the error covers the text from a to c and quotes
// it from the source.
ParseError two_part_error(Parser& p, const ObjectName& name) {
  uint32_t start = name.parts.front().meta.span.start;
  uint32_t end = name.parts.back().meta.span.end;
  return error_at(start, end, expect::TWO_PART_RELATION,
                  ErrorText::owned(std::string(p.source_slice(start, end))));
}

// Describes an outer join. Callers hold it in an optional, where an empty value means that neither
// LEFT nor RIGHT was written.
struct Side {
  bool right;
  bool outer;
};

// LEFT or RIGHT [OUTER]; FULL is no join word in mysql.
Result<std::optional<Side>> parse_outer_join_kind(Parser& p) {
  // LEFT gives right = false and RIGHT OUTER gives both fields true. Without either word nothing
  // is consumed, so a lone OUTER is left unread.
  bool right = false;
  if (!TRY(p.eat_keyword(KW_LEFT))) {
    if (!TRY(p.eat_keyword(KW_RIGHT))) return std::optional<Side>();
    right = true;
  }
  bool outer = TRY(p.eat_keyword(KW_OUTER));
  return std::optional<Side>(Side{right, outer});
}

// No side means an inner join, and `inner` then records whether INNER was spelled out. The first
// field of Inner is false here and true for STRAIGHT_JOIN, which parse_joins_mysql builds itself.
JoinOperator side_operator(std::optional<Side> side, bool inner, JoinConstraint c, Meta m) {
  if (!side) return JoinOperator{JoinOperator::Inner{false, inner, c, m}};
  if (side->right) return JoinOperator{JoinOperator::RightOuter{side->outer, c, m}};
  return JoinOperator{JoinOperator::LeftOuter{side->outer, c, m}};
}

Join finish_join(Parser& p, Span start, TableFactor relation, JoinOperator op) {
  return Join{relation, op, p.finish_meta(start)};
}

}  // namespace

Result<TableFactor> parse_named_table_factor_mysql(Parser& p, Span start, bool) {
  // ONLY before a parenthesis or a name is refused as a modifier. Followed by anything else it is
  // tested below like any other possible table name.
  if (TRY(p.peek_is_keyword(KW_ONLY))) {
    Token next = TRY(p.peek_nth(1));
    if (next.is_punctuation(PunctuationKind::LParen) || TRY(peek_identifier_token(p, 1))) {
      return Fail(p.error_expected(expect::TABLE_EXPRESSION));
    }
  }
  Token t = TRY(p.peek());
  // The token after the name picks the reserved set. A call is refused either way, so the set
  // decides which error is given: one at the name, or one at the parenthesis after it.
  const KeywordSet& set = TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen)) ? table_name_call_set(p)
                                                                                  : p.features().reserved_identifiers;
  if (t.is_end() || !is_identifier_token_with(set, t.kind, t.keyword)) {
    return Fail(p.error_expected(expect::TABLE_NAME_FUNCTION_CALL_OR_LPAREN));
  }
  ObjectName name = TRY(parse_qualified_name(p, set));
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::TABLE_EXPRESSION));
  // Thus t and db.t pass and a.b.c fails, before any partition list or alias is read.
  if (name.size() > 2) return Fail(two_part_error(p, name));
  TRY_VOID(expected_table_relation(p));
  // The order of these three reads is the grammar's order: t PARTITION (p0) AS a USE INDEX (i).
  // Each part may be absent.
  List<Ident> partition = TRY(parse_partition_list(p));
  OptBox<TableAlias> alias = TRY(table_alias(p, true));
  List<IndexHint> hints = TRY(parse_index_hints(p));
  TRY_VOID(expected_table_expression(p));
  return TableFactor{TableFactor::Table{name, InheritanceSpelling{InheritanceSpelling::Plain{}}, {}, nullptr, partition,
                                        alias, nullptr, hints, nullptr, {}, p.finish_meta(start)}};
}

// Column lists are allowed here, unlike in the named table path above, which passes true.
Result<OptBox<TableAlias>> parse_table_alias_mysql(Parser& p) { return table_alias(p, false); }

// A derived table or a parenthesized join, which takes no alias in mysql.
Result<TableFactor> parse_parenthesized_table_factor_mysql(Parser& p, Span start, bool lateral) {
  // The shared parser accepts an alias on a nested join, so the refusal comes after the parse.
  // This lets the error cover the whole text, from the opening parenthesis to the end of the alias
  // in (a JOIN b) x.
  TableFactor f = TRY(parse_parenthesized_table_factor_shared(p, start, lateral));
  if (const auto* nested = std::get_if<TableFactor::NestedJoin>(&f.v); nested && nested->alias) {
    uint32_t end = nested->alias->meta.span.end;
    return Fail(error_at(start.start, end, expect::NO_CORRELATION_ALIAS_ON_PARENTHESIZED_JOINED,
                         ErrorText::owned(std::string(p.source_slice(start.start, end)))));
  }
  return f;
}

// Applies the same two part limit as a table in FROM, with the same error.
Result<ObjectName> parse_object_name_mysql(Parser& p) {
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  if (name.size() > 2) return Fail(two_part_error(p, name));
  return name;
}

// Reads one join per call. An empty result, with nothing consumed, says that no join follows.
Result<std::optional<Join>> parse_joins_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  // The recursion entry is kept in a local so that it covers the table factors read below.
  auto level = TRY(p.enter_recursion(start));
  if (TRY(p.eat_keyword(KW_NATURAL))) {
    Span natural = p.prev_span();
    bool inner = TRY(p.eat_keyword(KW_INNER));
    std::optional<Side> side;
    // After INNER no side is looked for, so NATURAL INNER LEFT JOIN fails at the JOIN check.
    if (!inner) side = TRY(parse_outer_join_kind(p));
    TRY_VOID(p.expect_keyword(KW_JOIN));
    Span op_span = join_spans(natural, p.prev_span());
    TableFactor rel = TRY(p.g.from.table_factor(p));
    // The constraint takes its node id in a statement of its own, ahead of the operator's id in
    // the next line; the join itself is finished last. Its span is the word NATURAL, whereas the
    // operator's runs through JOIN.
    JoinConstraint c{JoinConstraint::Natural{Meta{natural, p.next_node_id()}}};
    return std::optional<Join>(finish_join(p, start, rel, side_operator(side, inner, c, Meta{op_span, p.next_node_id()})));
  }
  if (TRY(p.eat_keyword(KW_CROSS))) {
    Span cross = p.prev_span();
    TRY_VOID(p.expect_keyword(KW_JOIN));
    Span op_span = join_spans(cross, p.prev_span());
    // No constraint is read after a cross join, so an ON that follows is left to the caller.
    TableFactor rel = TRY(p.g.from.table_factor(p));
    return std::optional<Join>(
        finish_join(p, start, rel, JoinOperator{JoinOperator::Cross{Meta{op_span, p.next_node_id()}}}));
  }
  // This is one keyword with no JOIN after it. It becomes an inner join whose first flag is true,
  // and its constraint is read right after the table, without the nesting step used for plain
  // joins.
  if (TRY(p.eat_keyword(KW_STRAIGHT_JOIN))) {
    Span kw = p.prev_span();
    TableFactor rel = TRY(p.g.from.table_factor(p));
    JoinConstraint c = TRY(p.g.from.join_constraint(p));
    Meta m{join_spans(kw, span_of(c)), p.next_node_id()};
    return std::optional<Join>(finish_join(p, start, rel, JoinOperator{JoinOperator::Inner{true, false, c, m}}));
  }
  Span words = TRY(p.current_span());
  bool inner = TRY(p.eat_keyword(KW_INNER));
  std::optional<Side> side;
  if (!inner) {
    side = TRY(parse_outer_join_kind(p));
    // Nothing has been consumed at this point, so returning none is harmless to the caller. Once
    // INNER, LEFT or RIGHT is eaten, a missing JOIN is an error.
    if (!side && !TRY(p.peek_is_keyword(KW_JOIN))) return std::optional<Join>();
  }
  TRY_VOID(p.expect_keyword(KW_JOIN));
  Span opener = join_spans(words, p.prev_span());
  TableFactor rel = TRY(p.g.from.table_factor(p));
  // Has to come before the constraint is read. In a JOIN b JOIN c ON x ON y, the inner join of b
  // and c takes ON x, which leaves ON y for this join.
  rel = TRY(nest_trailing_joins(p, rel));
  JoinConstraint c = TRY(p.g.from.join_constraint(p));
  Meta m{join_spans(opener, span_of(c)), p.next_node_id()};
  return std::optional<Join>(finish_join(p, start, rel, side_operator(side, inner, c, m)));
}

}  // namespace korvel
