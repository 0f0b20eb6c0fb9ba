// mssql's FROM items: CROSS APPLY and OUTER APPLY beside the ANSI-like joins,
// OPENJSON (...) as a table factor, and named tables with a temporal clause
// (FOR SYSTEM_TIME ..., VERSION / TIMESTAMP AS OF) before the alias and a
// WITH (...) list of table hints after it.
#include "frontend/parser/dialects/mssql/mssql.h"

#include "frontend/parser/from/from.h"
#include "frontend/parser/grammar/grammar.h"

namespace korvel {

namespace {

// CROSS or OUTER consumed with APPLY after it: the right relation is an
// ordinary table factor, and the join has no constraint.
Result<Join> apply_join(Parser& p, Span start, ApplyKind kind) {
  TRY(p.bump_peeked());
  Span op_span = join_spans(start, p.prev_span());
  TableFactor relation = TRY(p.g.from.relation(p));
  JoinOperator op{JoinOperator::Apply{kind, Meta{op_span, p.next_node_id()}}};
  return Join{relation, op, p.finish_meta(start)};
}

}  // namespace

Result<std::optional<Join>> parse_joins_mssql(Parser& p) {
  Token t = TRY(p.peek());
  std::optional<ApplyKind> apply;
  if (t.is_keyword(KW_CROSS) && TRY(p.peek_nth_is_keyword(1, KW_APPLY))) apply = ApplyKind::Cross;
  if (t.is_keyword(KW_OUTER) && TRY(p.peek_nth_is_keyword(1, KW_APPLY))) apply = ApplyKind::Outer;
  // Every other join is the ANSI-like dialects' (which takes its own level).
  if (!apply) return parse_joins_ansi_form(p);
  auto level = TRY(p.enter_recursion(t.span));
  TRY(p.bump_peeked());
  return std::optional<Join>(TRY(apply_join(p, t.span, *apply)));
}

Result<TableFactor> parse_table_factor_mssql(Parser& p, Span start) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_OPENJSON) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    return parse_openjson(p, t.span, false);
  }
  return parse_table_factor_narrow(p, start);
}

Result<TableFactor> parse_named_table_factor_mssql(Parser& p, Span start, bool) {
  ObjectName name = TRY(parse_restricted_table_name(p));
  OptBox<TableVersion> version = TRY(p.g.from.table_version(p));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  TRY_VOID(expected_table_expression(p));
  List<TableHint> hints = TRY(parse_table_hints(p));
  return TableFactor{TableFactor::Table{name, InheritanceSpelling{InheritanceSpelling::Plain{}}, {}, version, {}, alias,
                                        nullptr, {}, nullptr, hints, p.finish_meta(start)}};
}

}  // namespace korvel
