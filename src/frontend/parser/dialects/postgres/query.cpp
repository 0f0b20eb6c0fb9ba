// The postgres query grammar: the query core (ORDER BY, LIMIT / OFFSET /
// FETCH, locking clauses and the WITH TIES checks), common table expressions,
// the SELECT operand with its select list, items, aliases and the clauses
// after FROM, and the sort item.
#include <string>

#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

// The error covers the source from `first` through the last token consumed, so it is only useful
// once the clauses it complains about have been read. The quoted text is copied into an owned
// string.
ParseError whole_query_error(Parser& p, Span first, ExpectedText expected) {
  Span s = join_spans(first, p.prev_span());
  return error_at(s.start, s.end, expected, ErrorText::owned(std::string(p.source_slice(s.start, s.end))));
}

// Both flags hold for this one parse. With `in_select_item` set, the postgres expression loop
// leaves a trailing `.*` unread, so `t.*` comes back as the column `t` and
// parse_select_item_postgres decides what the star means. Clearing `restrict_and_or` lets
// predicates and AT TIME ZONE be read again, where the loop would otherwise stop.
Result<Expr> select_item_expr(Parser& p) {
  FlagScope restrict(p.restrict_and_or, false);
  FlagScope select_item(p.in_select_item, true);
  return p.g.expr.parse(p, 0);
}

// AS name, a bare label, or no alias; a string is never an alias here.
Result<SelectAlias> select_alias(Parser& p) {
  // The reserved set depends on the spelling: a name after AS is checked against the table alias
  // set, a bare one against the column alias set.
  if (TRY(p.eat_keyword(KW_AS))) {
    return SelectAlias{TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS)), AliasSpelling::As};
  }
  if (TRY(p.peek_is_bare_label())) {
    return SelectAlias{TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS)),
                       AliasSpelling::Bare};
  }
  // Without an alias the spelling is still As, so Bare implies that a name is present.
  return SelectAlias{std::nullopt, AliasSpelling::As};
}

// The current token must be the clause keyword. Its start is recorded before the bump, since
// afterwards the current span would be that of the next token.
Result<Span> push_and_consume(Parser& p, uint8_t anchor) {
  Span s = TRY(p.current_span());
  p.push_anchor(anchor, s.start);
  return p.bump_peeked();
}

Result<SetExpr> select_core(Parser& p) {
  // Taken before any clause is read, so that the anchors pushed from here on can be tied to this
  // Select, whose node id exists only after finish_meta.
  uint32_t anchor_mark = p.anchor_count();
  Span start = TRY(p.bump_peeked());
  Select s{};
  // The quantifier has to be read before the select list, because it decides whether that list may
  // be empty.
  s.distinct = TRY(parse_select_distinct(p));
  s.projection = TRY(p.g.query.select_list(p, s.distinct));
  s.into = TRY(parse_select_into(p));
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_FROM)) {
    // FROM is only peeked here: from_list is called with the keyword still current.
    p.push_anchor(ANCHOR_FROM, t.span.start);
    s.from = TRY(p.g.from.from_list(p));
  }
  TRY(p.g.query.select_clauses(p, !s.from.empty())).move_into(s);
  s.spelling = SelectSpelling::Select;
  s.meta = p.finish_meta(start);
  if (p.collect_anchors) p.resolve_anchors(anchor_mark, s.meta.node_id);
  Meta wrapper{s.meta.span, p.next_node_id()};
  return SetExpr{SetExpr::Select{box<Select>(p.arena(), std::move(s)), wrapper}};
}

// TABLE [ONLY [(] name [)] | name [*]]: SELECT * FROM that one table. The
// factor, its TableWithJoins, the wildcard, the Select and the SetExpr take
// their ids in that order, all spanning from TABLE on.
Result<SetExpr> table_command(Parser& p) {
  Span table_kw = TRY(p.bump_peeked());
  const KeywordSet& reserved = p.features().reserved_identifiers;
  ObjectName name;
  InheritanceSpelling inheritance{InheritanceSpelling::Plain{}};
  Token next = TRY(p.peek_nth(1));
  // TABLE is already consumed, so `next` is the token after the possible ONLY. In `TABLE ONLY t`
  // or `TABLE ONLY (t)` the word is the modifier; followed by anything else it falls to the other
  // branch and must itself pass as a table name.
  if (TRY(p.peek_is_keyword(KW_ONLY)) &&
      (next.is_punctuation(PunctuationKind::LParen) || is_identifier_token(p, next))) {
    TRY(p.bump_peeked());
    const bool paren = TRY(p.eat_punct(PunctuationKind::LParen));
    name = TRY(parse_qualified_name(p, reserved));
    if (paren) TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ONLY_TABLE_NAME));
    inheritance = InheritanceSpelling{InheritanceSpelling::Only{paren ? OnlySpelling::Parenthesized : OnlySpelling::Bare}};
  } else {
    if (!is_identifier_token(p, TRY(p.peek()))) return Fail(p.error_expected(expect::TABLE_NAME_AFTER_TABLE));
    name = TRY(parse_qualified_name(p, reserved));
    // `a.b.c` has three parts and passes; `a.b.c.d` has four and fails, with the error spanning
    // from `a` to the end of `d`.
    if (name.size() > 3) {
      uint32_t start = name.parts.front().meta.span.start;
      uint32_t end = name.parts.back().meta.span.end;
      return Fail(error_at(start, end, expect::RELATION_NAME_OF_AT_MOST_THREE,
                           ErrorText::owned(std::string(p.source_slice(start, end)))));
    }
    if (TRY(p.eat_op(OperatorKind::Star))) inheritance = InheritanceSpelling{InheritanceSpelling::Descendants{}};
  }
  TableFactor::Table table{};
  table.name = name;
  table.inheritance = inheritance;
  table.meta = p.finish_meta(table_kw);
  // Copied out first because `table` is moved from on the next line.
  Span span = table.meta.span;
  TableWithJoins twj{TableFactor{std::move(table)}, List<Join>{}, Meta{span, p.next_node_id()}};
  SelectItem wildcard = bare_wildcard_item(p, span);
  Select s{};
  // `wildcard` and `twj` are locals, so the one-element lists are copied into the arena to outlive
  // this call.
  s.projection = copy_list(p.arena(), &wildcard, 1);
  s.from = copy_list(p.arena(), &twj, 1);
  s.spelling = SelectSpelling::TableCommand;
  s.meta = Meta{span, p.next_node_id()};
  Meta wrapper{span, p.next_node_id()};
  return SetExpr{SetExpr::Select{box<Select>(p.arena(), std::move(s)), wrapper}};
}

// The clauses after the set-operation chain.
Result<void> query_tail_postgres(Parser& p, Query& q, Span first) {
  TRY_VOID(push_order_anchor(p));
  q.order_by = TRY(parse_order_by_list(p, false));
  TRY_VOID(push_limit_anchor(p));
  q.limit = TRY(parse_limit_fetch_standard(p));
  q.locking = TRY(parse_locking_clauses(p));
  // Checked only after the locking clauses are read, since SKIP LOCKED follows the FETCH it
  // conflicts with. `SELECT a FROM t FETCH FIRST 1 ROW WITH TIES` fails for want of ORDER BY; with
  // `ORDER BY a` added it passes, unless a `FOR UPDATE SKIP LOCKED` follows.
  if (q.limit && q.limit->with_ties == std::optional<bool>(true)) {
    if (q.order_by.empty()) {
      return Fail(whole_query_error(
          p, first, expect::ORDER_BY_CLAUSE_FETCH_WITH_TIES));
    }
    for (const LockingClause& c : q.locking) {
      if (c.wait == LockWaitPolicy::SkipLocked) {
        return Fail(whole_query_error(
            p, first, expect::NO_SKIP_LOCKED_FETCH_WITH_TIES));
      }
    }
  }
  return {};
}

}  // namespace

Result<Query> parse_query_core_postgres(Parser& p, Span first, std::optional<With> with) {
  return parse_query_core_with(p, first, std::move(with), &query_tail_postgres);
}

Result<SetExpr> parse_select_operand_postgres(Parser& p) {
  Token t = TRY(p.peek());
  // The keyword is only peeked: select_core and table_command bump it themselves to get the span
  // their nodes start from.
  if (t.is_keyword(KW_SELECT)) return select_core(p);
  if (t.is_keyword(KW_TABLE)) return table_command(p);
  // FROM-first queries, PIVOT and UNPIVOT do not start a postgres operand.
  if (t.is_keyword(KW_FROM) || t.is_keyword(KW_PIVOT) || t.is_keyword(KW_UNPIVOT)) {
    return Fail(p.error_expected(expect::QUERY_BODY));
  }
  return parse_select_operand_lenient(p);
}

Result<List<SelectItem>> parse_select_list_postgres(Parser& p, const std::optional<SelectDistinct>& quantifier) {
  // `SELECT FROM t` and `SELECT ALL FROM t` may have an empty list. DISTINCT, or a quantifier held
  // in another alternative of the variant, may not, and goes on to the item list even when the
  // list's end comes next.
  bool may_be_empty = !quantifier;
  if (quantifier) {
    const auto* q = std::get_if<SelectDistinct::Quantifier>(&quantifier->v);
    may_be_empty = q != nullptr && q->quantifier == SetQuantifier::All;
  }
  if (may_be_empty && TRY(peek_is_select_list_end(p))) return List<SelectItem>{};
  return select_item_list(p);
}

Result<SelectItem> parse_select_item_postgres(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_operator(OperatorKind::Star)) {
    Span star = TRY(p.bump_peeked());
    return bare_wildcard_item(p, star);
  }
  Expr e = TRY(select_item_expr(p));
  if (TRY(p.peek_is_punct(PunctuationKind::Dot)) && TRY(p.peek_nth_is_op(1, OperatorKind::Star))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    // a column in parentheses, `(t.s).*`, is a composite value expanded, no qualified wildcard
    auto* col = std::get_if<Expr::Column>(&e.v);
    // For `t.s.*` the column starts where the item does, giving a qualified wildcard. For
    // `(t.s).*` with the parenthesis at offset 7, the item starts at 7 but the column at 8, so the
    // starts differ and the field selection is finished instead. In both cases the `.` and `*` are
    // already consumed.
    if (col != nullptr && span_of(e).start == t.span.start) {
      ObjectName name = col->name;
      SelectAlias a = TRY(select_alias(p));
      Span name_span = join_spans(name.parts.front().meta.span, name.parts.back().meta.span);
      return SelectItem{SelectItem::QualifiedWildcard{name, OptBox<WildcardOptions>{}, opt_box(p.arena(), a.alias),
                                                      a.spelling, p.finish_meta(name_span)}};
    }
    e = TRY(finish_field_selection(p, std::move(e)));
  }
  SelectAlias a = TRY(select_alias(p));
  return make_expr_item(p, std::move(e), a);
}

// The clauses are tried once each in this fixed order, so one out of order stays unread for the
// caller. The FROM flag is ignored, which lets `SELECT 1 WHERE true` through.
Result<SelectClauses> parse_select_clauses_postgres(Parser& p, bool) {
  SelectClauses c{};
  if (TRY(p.peek_is_keyword(KW_WHERE))) {
    TRY(push_and_consume(p, ANCHOR_WHERE));
    c.selection = TRY(parse_expr_unrestricted(p, 0));
  }
  if (TRY(p.peek_is_keyword(KW_GROUP))) {
    TRY(push_and_consume(p, ANCHOR_GROUP_BY));
    TRY_VOID(p.expect_keyword(KW_BY));
    // The quantifier belongs to the whole list: `GROUP BY DISTINCT a, b` sets it once and then
    // reads two items.
    if (TRY(p.eat_keyword(KW_DISTINCT))) {
      c.group_by_quantifier = SetQuantifier::Distinct;
    } else if (TRY(p.eat_keyword(KW_ALL))) {
      c.group_by_quantifier = SetQuantifier::All;
    }
    c.group_by = TRY(comma_list(p, [](Parser& q) { return q.g.query.group_by_item(q); }, PushElements{}));
  }
  if (TRY(p.peek_is_keyword(KW_HAVING))) {
    TRY(push_and_consume(p, ANCHOR_HAVING));
    c.having = TRY(parse_expr_unrestricted(p, 0));
  }
  if (TRY(p.peek_is_keyword(KW_WINDOW))) {
    TRY(push_and_consume(p, ANCHOR_WINDOW));
    c.windows = TRY(comma_list(p, parse_named_window));
  }
  return c;
}

// The sort item: always an expression, then USING op or ASC / DESC, then NULLS.
Result<OrderByExpr> parse_order_by_expr_postgres(Parser& p, bool) { return parse_order_by_expr_lenient(p, false); }

}  // namespace korvel
