// WITH clauses, common table expressions and their bodies, and the
// statements that begin with WITH.
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/query/query.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Parses WITH clauses, the common table expressions in them, and the statement or query that
// follows. Control runs from parse_with_clause through a comma list into parse_cte_with, which
// reads the head, the AS part, the body and the trailing clauses in that order. Steps that differ
// between grammars are reached through the tables in p.g or through a CteForm, so lenient and
// standard parsing share this code. Where either a data-changing statement or a query may come
// next, the choice is made by peeking, and the span taken before WITH is handed on together with
// the parsed clause.
Result<Ident> cte_identifier(Parser& p) {
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

Result<List<Ident>> cte_identifier_list(Parser& p) { return comma_list(p, cte_identifier); }

CteBody wrap_query_body(Parser& p, Query q) {
  // Built before q is moved into the arena, since it reads the query's span. The wrapper shares
  // that span but takes a node id of its own.
  Meta meta{q.meta.span, p.next_node_id()};
  return CteBody{CteBody::Query{box<Query>(p.arena(), std::move(q)), meta}};
}

// INSERT, UPDATE, DELETE or MERGE at the current token, or none.
enum class DmlStart : uint8_t { None, Insert, Update, Delete, Merge };

// Only peeks, so the statement parser chosen from the result still finds its own leading word.
Result<DmlStart> peek_dml_start(Parser& p) {
  if (TRY(p.peek_is_keyword(KW_INSERT))) return DmlStart::Insert;
  if (TRY(p.peek_is_contextual_keyword(KW_UPDATE))) return DmlStart::Update;
  if (TRY(p.peek_is_contextual_keyword(KW_DELETE))) return DmlStart::Delete;
  if (TRY(p.peek_is_keyword(KW_MERGE))) return DmlStart::Merge;
  return DmlStart::None;
}

Result<Statement> parse_dml(Parser& p, DmlStart kind, Span first, std::optional<With> with) {
  // Callers must rule out None first; it falls out of the switch into the internal fault. The with
  // argument is empty when no WITH clause came before the statement.
  switch (kind) {
    case DmlStart::Insert: return p.g.stmt.insert(p, first, std::move(with));
    case DmlStart::Update: return p.g.stmt.update(p, first, std::move(with));
    case DmlStart::Delete: return p.g.stmt.delete_statement(p, first, std::move(with));
    case DmlStart::Merge: return p.g.stmt.merge(p, first, std::move(with));
    case DmlStart::None: break;
  }
  internal_fault("a data-changing statement was dispatched without its leading word");
}

Result<Statement> query_statement_after_with(Parser& p, Span first, With with) {
  Query q = TRY(p.g.query.core(p, first, std::move(with)));
  // As in wrap_query_body, the span has to be read before the query is moved from.
  Meta meta{q.meta.span, p.next_node_id()};
  return Statement{Statement::Query{box<Query>(p.arena(), std::move(q)), meta}};
}

// The rows a form adds to the queries and DML statements that may follow
// the WITH clause of a statement.
struct AfterWithRows {
  bool pivot_statements;  // PIVOT and UNPIVOT statements
  bool from_first_query;  // a query opened by FROM
};

// The WITH clause that opens a statement and what follows it.
Result<Statement> statement_starting_with_with(Parser& p, const AfterWithRows& rows) {
  // Taken before WITH is consumed and passed to whichever parser finishes the statement.
  Span first = TRY(p.current_span());
  std::optional<With> with = TRY(p.g.query.with_clause(p));
  // A missing clause here is a broken precondition of the caller, not a mistake in the SQL text,
  // so it raises an internal fault instead of a syntax error.
  if (!with) internal_fault("parse_statement_starting_with_with is reached only at WITH");
  DmlStart dml = TRY(peek_dml_start(p));
  if (dml != DmlStart::None) return parse_dml(p, dml, first, std::move(with));
  Token t = TRY(p.peek());
  // When the row is switched off, PIVOT and UNPIVOT match nothing further down either and end in
  // the AFTER_WITH error.
  if (rows.pivot_statements && t.is_keyword(KW_PIVOT)) return p.g.stmt.pivot_statement(p, first, std::move(with));
  if (rows.pivot_statements && t.is_keyword(KW_UNPIVOT)) return p.g.stmt.unpivot_statement(p, first, std::move(with));
  // The query core is entered only at a token that can open a query. Anything else is reported as
  // a wrong word after WITH. For example, WITH a AS (...) FROM t passes only if from_first_query
  // is set.
  if (t.is_keyword(KW_SELECT) || t.is_keyword(KW_TABLE) || t.is_keyword(KW_VALUES) ||
      t.is_punctuation(PunctuationKind::LParen) || (rows.from_first_query && t.is_keyword(KW_FROM))) {
    return query_statement_after_with(p, first, std::move(*with));
  }
  return Fail(p.error_expected(expect::AFTER_WITH));
}

}  // namespace

// name [( columns )]: the part every CTE form starts with.
Result<void> parse_cte_head(Parser& p, Cte& cte) {
  cte.name = TRY(cte_identifier(p));
  // The column list is optional; without a parenthesis columns stays as the caller initialized it.
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    cte.columns = TRY(cte_identifier_list(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CTE_COLUMN_LIST));
  }
  return {};
}

// AS [[NOT] MATERIALIZED] (
Result<void> parse_cte_as(Parser& p, Cte& cte) {
  TRY_VOID(p.expect_keyword(KW_AS));
  // MATERIALIZED stores true and NOT MATERIALIZED stores false. With neither word the field is not
  // touched, and a NOT followed by anything else is an error.
  if (TRY(p.eat_keyword(KW_MATERIALIZED))) {
    cte.materialized = true;
  } else if (TRY(p.eat_keyword(KW_NOT))) {
    TRY_VOID(p.expect_keyword(KW_MATERIALIZED));
    cte.materialized = false;
  }
  // Consumes the parenthesis that opens the body; parse_cte_with consumes the matching one after
  // the body has been parsed.
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_CTE_QUERY));
  return {};
}

Result<std::optional<With>> parse_with_clause(Parser& p) {
  Token t = TRY(p.peek());
  // Without WITH nothing is consumed, so the clause can be tried in front of any query.
  if (!t.is_keyword(KW_WITH)) return std::optional<With>{};
  Span start = TRY(p.bump_peeked());
  bool recursive = TRY(p.eat_keyword(KW_RECURSIVE));
  // The CTE parser is looked up in the grammar table for each element, which lets the active
  // grammar decide which CTE form applies.
  List<Cte> ctes = TRY(comma_list(p, [](Parser& q) { return q.g.query.cte(q); }, PushElements{}));
  return std::optional<With>(With{recursive, ctes, p.finish_meta(start)});
}

Result<Cte> parse_cte_with(Parser& p, const CteForm& form) {
  Span start = TRY(p.current_span());
  Cte cte{};
  TRY_VOID(parse_cte_head(p, cte));
  // The form is tested first, so a grammar without USING KEY leaves USING unread, and parse_cte_as
  // then reports that it expected AS.
  if (form.using_key && TRY(p.eat_keyword(KW_USING))) {
    TRY_VOID(p.expect_keyword(KW_KEY));
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_USING_KEY_COLUMN_LIST));
    cte.using_key = TRY(cte_identifier_list(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_USING_KEY_COLUMN_LIST));
  }
  TRY_VOID(parse_cte_as(p, cte));
  // The form supplies the body parser, which decides whether data-changing statements are
  // accepted. It runs between the two parentheses and must stop in front of the closing one.
  cte.body = TRY(form.body(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CTE_QUERY));
  // SEARCH is tried before CYCLE, so only that order is accepted when both are present. A form
  // without these clauses leaves both words unread.
  if (form.search_and_cycle) {
    cte.search = TRY(parse_cte_search_clause(p));
    cte.cycle = TRY(parse_cte_cycle_clause(p));
  }
  cte.meta = p.finish_meta(start);
  return cte;
}

Result<Cte> parse_cte_lenient(Parser& p) { return parse_cte_with(p, LENIENT_CTE); }

Result<Cte> parse_cte_standard(Parser& p) { return parse_cte_with(p, STANDARD_CTE); }

Result<OptBox<CteSearchClause>> parse_cte_search_clause(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_SEARCH))) return OptBox<CteSearchClause>{};
  // One flag holds the choice: BREADTH gives true, and otherwise DEPTH is mandatory, so false
  // always means depth first.
  bool breadth = TRY(p.eat_keyword(KW_BREADTH));
  if (!breadth) TRY_VOID(p.expect_keyword(KW_DEPTH));
  TRY_VOID(p.expect_keyword(KW_FIRST));
  TRY_VOID(p.expect_keyword(KW_BY));
  List<Ident> columns = TRY(cte_identifier_list(p));
  TRY_VOID(p.expect_keyword(KW_SET));
  Ident set_column = TRY(cte_identifier(p));
  return OptBox<CteSearchClause>(
      box<CteSearchClause>(p.arena(), CteSearchClause{breadth, columns, set_column, p.finish_meta(start)}));
}

Result<OptBox<CteCycleClause>> parse_cte_cycle_clause(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_CYCLE))) return OptBox<CteCycleClause>{};
  CteCycleClause c{};
  c.columns = TRY(cte_identifier_list(p));
  TRY_VOID(p.expect_keyword(KW_SET));
  c.mark_column = TRY(cte_identifier(p));
  // Taken before TO is eaten, so the mark's own span can begin at that keyword.
  Span to = TRY(p.current_span());
  // TO and DEFAULT come as a pair. SET c TO 1 DEFAULT 0 USING p fills mark with both values, while
  // SET c USING p leaves it empty; USING is required either way.
  if (TRY(p.eat_keyword(KW_TO))) {
    Expr value = TRY(parse_constant_value(p));
    TRY_VOID(p.expect_keyword(KW_DEFAULT));
    Expr default_value = TRY(parse_constant_value(p));
    c.mark = CteCycleMark{box<Expr>(p.arena(), std::move(value)), box<Expr>(p.arena(), std::move(default_value)),
                          p.finish_meta(to)};
  }
  TRY_VOID(p.expect_keyword(KW_USING));
  c.path_column = TRY(cte_identifier(p));
  c.meta = p.finish_meta(start);
  return OptBox<CteCycleClause>(box<CteCycleClause>(p.arena(), std::move(c)));
}

Result<CteBody> parse_cte_body(Parser& p) {
  Span first = TRY(p.current_span());
  // Kept in a local until the body is finished, so a CTE nested inside another body enters its own
  // level while the outer one is still held.
  RecursionLevel level = TRY(p.enter_recursion(first));
  DmlStart dml = TRY(peek_dml_start(p));
  if (dml != DmlStart::None) return cte_body_from_statement(TRY(parse_dml(p, dml, first, std::nullopt)));
  // WITH is handled here rather than left to the query parser, because a data-changing statement
  // may follow the nested clause. After the clause the leading word is peeked at again, and a
  // query continues in core with the clause already parsed.
  if (TRY(p.peek_is_keyword(KW_WITH))) {
    std::optional<With> with = TRY(p.g.query.with_clause(p));
    dml = TRY(peek_dml_start(p));
    if (dml != DmlStart::None) return cte_body_from_statement(TRY(parse_dml(p, dml, first, std::move(with))));
    return wrap_query_body(p, TRY(p.g.query.core(p, first, std::move(with))));
  }
  return wrap_query_body(p, TRY(p.g.query.parse(p)));
}

Result<CteBody> parse_cte_query_body(Parser& p) {
  // Unlike parse_cte_body, this makes no check for INSERT, UPDATE, DELETE or MERGE; whatever comes
  // next goes to the query parser.
  Span first = TRY(p.current_span());
  RecursionLevel level = TRY(p.enter_recursion(first));
  TRY(p.peek());
  return wrap_query_body(p, TRY(p.g.query.parse(p)));
}

Result<Statement> parse_statement_starting_with_with_lenient(Parser& p) {
  // Admits PIVOT and UNPIVOT statements as well as queries that open with FROM.
  static constexpr AfterWithRows EVERY_ROW{true, true};
  return statement_starting_with_with(p, EVERY_ROW);
}

Result<Statement> parse_statement_starting_with_with_standard(Parser& p) {
  // With both rows off, PIVOT, UNPIVOT or FROM directly after the WITH clause is an error.
  static constexpr AfterWithRows QUERIES_AND_DML{false, false};
  return statement_starting_with_with(p, QUERIES_AND_DML);
}

}  // namespace korvel
