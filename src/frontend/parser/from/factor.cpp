// Table-factor dispatch, the suffix loop, the special-function factor, and
// parenthesized factors: derived tables, parenthesized joins, DESCRIBE / SHOW
// / SUMMARIZE and parenthesized PIVOT / UNPIVOT statements (DESCRIBE and
// SUMMARIZE as statements: show_ref_statement.cpp).
#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/engine/trial.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/types/types.h"

namespace korvel {

namespace {

// Failed trial parses inside parenthesized factors: a factor `((...` is tried
// as a query and, when that fails, read again as a join; a `(WITH ...` is read
// as a WITH clause and, unless PIVOT follows, read again as a query. Nested
// factors would repeat each other's failed attempts exponentially often: a
// failed attempt is a `Trial` (engine/trial.h) that remembers it, and is
// skipped when met again, taking the ids it took the first time.

struct SpecialKeyword {
  KeywordId id;
  SpecialFunctionKind kind;
  bool precision;
};

constexpr SpecialKeyword SPECIAL_KEYWORDS[] = {
    {KW_CURRENT_CATALOG, SpecialFunctionKind::CurrentCatalog, false},
    {KW_CURRENT_DATE, SpecialFunctionKind::CurrentDate, false},
    {KW_CURRENT_ROLE, SpecialFunctionKind::CurrentRole, false},
    {KW_CURRENT_SCHEMA, SpecialFunctionKind::CurrentSchema, false},
    {KW_CURRENT_TIME, SpecialFunctionKind::CurrentTime, true},
    {KW_CURRENT_TIMESTAMP, SpecialFunctionKind::CurrentTimestamp, true},
    {KW_CURRENT_USER, SpecialFunctionKind::CurrentUser, false},
    {KW_LOCALTIME, SpecialFunctionKind::LocalTime, true},
    {KW_LOCALTIMESTAMP, SpecialFunctionKind::LocalTimestamp, true},
    {KW_SESSION_USER, SpecialFunctionKind::SessionUser, false},
    {KW_SYSTEM_USER, SpecialFunctionKind::SystemUser, false},
    {KW_USER, SpecialFunctionKind::User, false},
};

// Tests i to l of the dispatcher: special functions, else the named table.
Result<TableFactor> special_or_named(Parser& p, Span start, bool lateral, const Token& t) {
  if (t.is_keyword(KW_CURRENT_SCHEMA)) {
    if (TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
      return p.g.from.named_table_factor(p, start, lateral);
    }
    return parse_special_function_factor(p, start, lateral, KW_CURRENT_SCHEMA);
  }
  if (t.kind == TokenKind::Keyword && is_special_function_keyword(t.keyword)) {
    return parse_special_function_factor(p, start, lateral, t.keyword);
  }
  return p.g.from.named_table_factor(p, start, lateral);
}

// `( query )` after the factor's `(`, the current token being a second `(`;
// none (the caller rewinds) when that does not read as a derived table.
Result<std::optional<TableFactor>> try_parse_query_in_parens(Parser& p, Span start, bool lateral) {
  Trial trial(p, TrialKind::FactorQueryInParens);
  if (trial.met_before()) return std::optional<TableFactor>();
  Result<Query> q = parse_query_after_paren(p);
  p.query_opened_by_paren = false;
  if (!q) {
    if (q.error().passes_through_trials()) return Fail(q.error());
    trial.remember();
    return std::optional<TableFactor>();
  }
  Token t = TRY(p.peek());
  if (!t.is_punctuation(PunctuationKind::RParen)) {
    trial.remember();
    return std::optional<TableFactor>();
  }
  TRY(p.bump_peeked());
  return std::optional<TableFactor>(TRY(p.g.from.finish_derived_table(p, start, lateral, *q)));
}

// Steps shared by both forms after the content turned out to be a join.
Result<TableFactor> parenthesized_join(Parser& p, Span start) {
  TableWithJoins content = TRY(p.g.from.table_with_joins(p));
  if (content.joins.empty()) {
    const auto* nested = std::get_if<TableFactor::NestedJoin>(&content.relation.v);
    if (nested == nullptr || nested->alias) return Fail(p.error_expected(expect::JOINED_TABLE_INSIDE_PARENTHESES));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_JOINED_TABLE));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  Meta meta = p.finish_meta(start);
  if (content.joins.empty()) {
    // Redundant parentheses around a parenthesized join collapse into it.
    const auto& nested = std::get<TableFactor::NestedJoin>(content.relation.v);
    return TableFactor{TableFactor::NestedJoin{nested.table, alias, meta}};
  }
  Box<TableWithJoins> table = box<TableWithJoins>(p.arena(), content);
  return TableFactor{TableFactor::NestedJoin{table, alias, meta}};
}

Result<TableFactor> derived_table(Parser& p, Span start, bool lateral) {
  Query q = TRY(p.g.query.parse(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SUBQUERY));
  return p.g.from.finish_derived_table(p, start, lateral, q);
}

// After `(`: a derived table, a parenthesized query, or a parenthesized
// join; LATERAL may only precede a parenthesized query. Only a second `(`
// is read ahead and may be read again: a derived table is read under no
// look-ahead of its own, so a reader of its pieces is handed them.
Result<TableFactor> query_or_join_in_parens_once(Parser& p, Span start, bool lateral) {
  if (TRY(p.peek_is_query_start())) return derived_table(p, start, lateral);
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    LookAhead after_paren(p);
    std::optional<TableFactor> d = TRY(try_parse_query_in_parens(p, start, lateral));
    if (d) return *d;
    after_paren.back();
  }
  if (lateral) return Fail(p.error_expected(expect::LATERAL_QUERY));
  return parenthesized_join(p, start);
}

// The content read as a query and then as a join, both failing inside, is
// met again by every enclosing item that gave up its query reading.
Result<TableFactor> query_or_join_in_parens(Parser& p, Span start, bool lateral) {
  if (lateral) return query_or_join_in_parens_once(p, start, lateral);
  return Trial::remember_failure<TableFactor>(
      p, TrialKind::FactorInParens, [&] { return query_or_join_in_parens_once(p, start, lateral); });
}

Result<TableFactor> pivot_statement_factor(Parser& p, Span start, bool lateral, Span inner,
                                           std::optional<With> with) {
  Token t = TRY(p.peek());
  if (lateral) return Fail(p.error_expected(expect::LATERAL_QUERY));
  if (t.is_keyword(KW_PIVOT)) {
    Pivot record = TRY(parse_pivot_body(p, inner, with));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PIVOT_STATEMENT));
    OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
    return TableFactor{TableFactor::Pivot{box<Pivot>(p.arena(), record), alias, p.finish_meta(start)}};
  }
  Unpivot record = TRY(parse_unpivot_body(p, inner, with));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_UNPIVOT_STATEMENT));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  return TableFactor{TableFactor::Unpivot{box<Unpivot>(p.arena(), record), alias, p.finish_meta(start)}};
}

Result<std::optional<ShowRefKind>> peek_show_ref_word(Parser& p) {
  if (TRY(p.peek_is_contextual_keyword(KW_DESCRIBE))) return std::optional<ShowRefKind>(ShowRefKind::Describe);
  if (TRY(p.peek_is_contextual_keyword("summarize"))) return std::optional<ShowRefKind>(ShowRefKind::Summarize);
  if (TRY(p.peek_is_contextual_keyword(KW_SHOW))) return std::optional<ShowRefKind>(ShowRefKind::Show);
  return std::optional<ShowRefKind>();
}

// `PIVOT` or `UNPIVOT`, which open a pivot statement.
bool is_pivot_word(const Token& t) { return t.is_keyword(KW_PIVOT) || t.is_keyword(KW_UNPIVOT); }

// Whether a reader of a statement's pieces waits in any of the parser's slots.
bool piece_reader_waits(const Parser& p) {
  return p.operand_reader != nullptr || p.item_reader != nullptr || p.row_reader != nullptr ||
         p.link_reader != nullptr || p.arm_reader != nullptr || p.element_reader != nullptr;
}

// `( WITH ...` read once, in place, as a query's WITH list is read: a
// PIVOT or UNPIVOT after the list reads a pivot statement, anything else the
// rest of a derived table's query. No look-ahead is held over the list, so a
// reader of its pieces is handed them and the list is never held whole.
Result<TableFactor> with_in_parens_once(Parser& p, Span start, bool lateral, Span first) {
  FlagScope connect_by(p.in_connect_by, false);
  RecursionLevel level = TRY(p.enter_recursion(first));
  p.query_opened_by_paren = false;
  std::optional<With> with = TRY(p.g.query.with_clause(p));
  Token t = TRY(p.peek());
  if (is_pivot_word(t)) return pivot_statement_factor(p, start, lateral, first, with);
  Query q = TRY(p.g.query.core(p, first, std::move(with)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SUBQUERY));
  return p.g.from.finish_derived_table(p, start, lateral, q);
}

Result<TableFactor> with_in_parens(Parser& p, Span start, bool lateral, Span first) {
  if (lateral) return with_in_parens_once(p, start, lateral, first);
  return Trial::remember_failure<TableFactor>(
      p, TrialKind::FactorInParens, [&] { return with_in_parens_once(p, start, lateral, first); });
}

}  // namespace

bool is_special_function_keyword(KeywordId id) {
  for (const SpecialKeyword& k : SPECIAL_KEYWORDS) {
    if (k.id == id) return true;
  }
  return false;
}

Result<TableFactor> parse_table_factor_here(Parser& p) {
  return p.g.from.table_factor_at(p, TRY(p.current_span()));
}

namespace {

// PIVOT, UNPIVOT and MATCH_RECOGNIZE after a factor; without `core`, no
// MATCH_RECOGNIZE and the PIVOT of value lists only.
Result<TableFactor> suffixes(Parser& p, Span start, TableFactor factor, bool core) {
  while (true) {
    Token t = TRY(p.peek());
    if (t.is_keyword(KW_PIVOT) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
      factor = core ? TRY(parse_pivot_suffix(p, start, factor)) : TRY(parse_pivot_suffix_of_values(p, start, factor));
    } else if (t.is_keyword(KW_UNPIVOT) &&
               (TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen)) || TRY(p.peek_nth_is_keyword(1, KW_INCLUDE)) ||
                TRY(p.peek_nth_is_keyword(1, KW_EXCLUDE)))) {
      factor = TRY(parse_unpivot_suffix(p, start, factor));
    } else if (core && t.is_keyword(KW_MATCH_RECOGNIZE) &&
               TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
      factor = TRY(parse_match_recognize(p, start, factor));
    } else {
      return factor;
    }
  }
}

// The lenient factor; without `core` (duckdb), no JSON_TABLE, XMLTABLE,
// OPENJSON or TABLE ( ... ), and the suffixes without `core`.
Result<TableFactor> table_factor(Parser& p, Span start, bool core) {
  bool lateral = TRY(p.eat_keyword(KW_LATERAL));
  Token t = TRY(p.peek());
  auto lparen_next = [&p]() { return p.peek_nth_is_punct(1, PunctuationKind::LParen); };
  TableFactor f;
  if (t.is_keyword(KW_ROWS) && TRY(p.peek_nth_is_keyword(1, KW_FROM))) {
    f = TRY(parse_rows_from(p, start, lateral));
  } else if (t.is_keyword(KW_UNNEST) && TRY(lparen_next())) {
    f = TRY(parse_unnest(p, start, lateral));
  } else if (core && t.is_keyword(KW_JSON_TABLE) && TRY(lparen_next())) {
    f = TRY(parse_json_table(p, start, lateral));
  } else if (core && t.is_keyword(KW_XMLTABLE) && TRY(lparen_next())) {
    f = TRY(parse_xmltable(p, start, lateral));
  } else if (core && t.is_keyword(KW_OPENJSON) && TRY(lparen_next())) {
    f = TRY(parse_openjson(p, start, lateral));
  } else if (core && t.is_keyword(KW_TABLE) && TRY(lparen_next())) {
    f = TRY(parse_table_expr_factor(p, start, lateral));
  } else if (t.is_keyword(KW_VALUES)) {
    f = TRY(parse_from_values(p, start, lateral));
  } else if (t.is_punctuation(PunctuationKind::LParen)) {
    f = TRY(p.g.from.parenthesized_table_factor(p, start, lateral));
  } else {
    f = TRY(special_or_named(p, start, lateral, t));
  }
  return suffixes(p, start, f, core);
}

}  // namespace

Result<TableFactor> parse_table_factor_lenient(Parser& p, Span start) { return table_factor(p, start, true); }
Result<TableFactor> parse_table_factor_duckdb_form(Parser& p, Span start) { return table_factor(p, start, false); }

Result<TableFactor> parse_table_factor_narrow(Parser& p, Span) {
  Span start = TRY(p.current_span());
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_LATERAL)) return Fail(p.error_expected(expect::TABLE_EXPRESSION));
  if (t.is_keyword(KW_ROWS) && TRY(p.peek_nth_is_keyword(1, KW_FROM))) {
    return Fail(p.error_expected(expect::TABLE_EXPRESSION));
  }
  if (t.is_punctuation(PunctuationKind::LParen)) return p.g.from.parenthesized_table_factor(p, start, false);
  return special_or_named(p, start, false, t);
}

Result<TableFactor> parse_special_function_factor(Parser& p, Span start, bool lateral, KeywordId keyword) {
  if (lateral) return Fail(p.error_expected(expect::LATERAL_FUNCTION));
  const SpecialKeyword* entry = nullptr;
  for (const SpecialKeyword& k : SPECIAL_KEYWORDS) {
    if (k.id == keyword) entry = &k;
  }
  if (entry == nullptr) internal_fault("special-function factor on a keyword that names none");
  TRY(p.bump_peeked());
  std::optional<uint32_t> precision;
  if (entry->precision && TRY(p.eat_punct(PunctuationKind::LParen))) {
    precision = TRY(parse_unsigned_type_modifier(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SPECIAL_FUNCTION_PRECISION));
  }
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  return TableFactor{TableFactor::SpecialFunction{entry->kind, precision, alias, p.finish_meta(start)}};
}

Result<TableFactor> parse_parenthesized_table_factor_lenient(Parser& p, Span start, bool lateral) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  TRY(p.bump_peeked());
  Span first = TRY(p.current_span());

  std::optional<With> with;
  bool with_failed = false;
  if (TRY(p.peek_is_keyword(KW_WITH))) {
    // A reader of pieces waiting (transpile's read-back, which keeps no
    // node ids) is handed the list's pieces as it is read once; a parse
    // tries the list first and reads it again, numbering its nodes so.
    if (piece_reader_waits(p)) return with_in_parens(p, start, lateral, first);
    if (Trial trial(p, TrialKind::FactorWithClause); trial.met_before()) {
      with_failed = true;
    } else {
      LookAhead after_paren(p);
      Result<std::optional<With>> w = p.g.query.with_clause(p);
      bool pivot_follows = false;
      if (w) {
        Token t = TRY(p.peek());
        pivot_follows = is_pivot_word(t);
      } else if (w.error().passes_through_trials()) {
        return Fail(w.error());
      }
      if (pivot_follows) {
        with = std::move(*w);
      } else {
        trial.remember();
        after_paren.back();
        with_failed = true;
      }
    }
  }
  if (!with_failed) {
    Token t = TRY(p.peek());
    if (is_pivot_word(t)) return pivot_statement_factor(p, start, lateral, first, with);
  }

  Span inner = TRY(p.current_span());
  if (std::optional<ShowRefKind> kind = TRY(peek_show_ref_word(p))) {
    if (lateral) return Fail(p.error_expected(expect::LATERAL_QUERY));
    TRY(p.bump_peeked());
    ShowRefTarget target = TRY(parse_show_ref_target(p, *kind));
    Box<ShowRef> show = box<ShowRef>(p.arena(), *kind, target, p.finish_meta(inner));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SHOW_STATEMENT));
    OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
    return TableFactor{TableFactor::ShowRef{show, alias, p.finish_meta(start)}};
  }
  return query_or_join_in_parens(p, start, lateral);
}

Result<TableFactor> parse_parenthesized_table_factor_shared(Parser& p, Span start, bool lateral) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  TRY(p.bump_peeked());
  return query_or_join_in_parens(p, start, lateral);
}

Result<TableFactor> finish_derived_table(Parser& p, Span start, bool lateral, Query query) {
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  Box<Query> subquery = box<Query>(p.arena(), query);
  return TableFactor{TableFactor::Derived{lateral, subquery, alias, ValuesSpelling::Parenthesized, p.finish_meta(start)}};
}

Result<ShowRefTarget> parse_show_ref_target(Parser& p, ShowRefKind kind) {
  Span start = TRY(p.current_span());
  if (kind != ShowRefKind::Show) {
    Token t = TRY(p.peek());
    if (TRY(p.peek_is_query_start()) || is_pivot_word(t)) {
      Query q = TRY(p.g.query.parse(p));
      return ShowRefTarget{ShowRefTarget::Query{box<Query>(p.arena(), q), p.finish_meta(start)}};
    }
  }
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return ShowRefTarget{ShowRefTarget::Name{name, p.finish_meta(start)}};
}

}  // namespace korvel
