// Generated and identity columns: GENERATED ALWAYS | BY DEFAULT AS IDENTITY
// [( options )], GENERATED ALWAYS AS ( expr ) [STORED | VIRTUAL] and its
// AS ( expr ) shorthand, with the identity / sequence options.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {

// The option's first word joined with its expression's span.
template <class V>
Result<IdentityOption> expr_option(Parser& p, Span start) {
  // The expression is parsed first because its span supplies the end of the option's span.
  Box<Expr> expr = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
  Span span = join_spans(start, span_of(*expr));
  return IdentityOption{V{expr, Meta{span, p.next_node_id()}}};
}

// Differs from expr_option in what V holds: an optional expression by value instead of an arena
// box. The empty optional is needed for MINVALUE and MAXVALUE, where it stands for the NO form.
template <class V>
Result<IdentityOption> value_option(Parser& p, Span start) {
  Expr value = TRY(parse_unrestricted_expr(p));
  Span span = join_spans(start, span_of(value));
  return IdentityOption{V{std::optional<Expr>(value), Meta{span, p.next_node_id()}}};
}

}  // namespace

// Reads exactly one option per call; parse_identity_option_list does the repeating. With
// `cache_allowed` false, CACHE is not eaten and ends in the error at the bottom like any unknown
// word.
Result<IdentityOption> parse_identity_options(Parser& p, bool cache_allowed) {
  using O = IdentityOption;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_START))) {
    // WITH is optional and leaves no trace: `START WITH 5` and `START 5` build the same kind of
    // node. TRY is still needed to pass on a failure. BY after INCREMENT works the same way.
    TRY(p.eat_keyword(KW_WITH));
    return expr_option<O::StartWith>(p, start);
  }
  if (TRY(p.eat_contextual_keyword(KW_INCREMENT))) {
    TRY(p.eat_keyword(KW_BY));
    return expr_option<O::IncrementBy>(p, start);
  }
  // After NO only these three words are accepted, so `NO CACHE` fails even where CACHE is allowed.
  if (TRY(p.eat_keyword(KW_NO))) {
    // The empty value records NO MINVALUE; a written bound goes through value_option further down.
    if (TRY(p.eat_contextual_keyword(KW_MINVALUE))) return O{O::MinValue{std::nullopt, p.finish_meta(start)}};
    if (TRY(p.eat_contextual_keyword(KW_MAXVALUE))) return O{O::MaxValue{std::nullopt, p.finish_meta(start)}};
    if (TRY(p.eat_contextual_keyword(KW_CYCLE))) return O{O::Cycle{false, p.finish_meta(start)}};
    return Fail(p.error_expected(expect::MINVALUE_MAXVALUE_OR_CYCLE));
  }
  if (TRY(p.eat_contextual_keyword(KW_MINVALUE))) return value_option<O::MinValue>(p, start);
  if (TRY(p.eat_contextual_keyword(KW_MAXVALUE))) return value_option<O::MaxValue>(p, start);
  if (cache_allowed && TRY(p.eat_contextual_keyword(KW_CACHE))) return expr_option<O::Cache>(p, start);
  if (TRY(p.eat_contextual_keyword(KW_CYCLE))) return O{O::Cycle{true, p.finish_meta(start)}};
  return Fail(p.error_expected(expect::IDENTITY_OPTION));
}

// A missing list and an empty `()` both give an empty list, so callers cannot tell them apart.
Result<List<IdentityOption>> parse_identity_option_list(Parser& p) {
  ListBuilder<IdentityOption, 4> options(p.arena());
  // Options follow one another without commas, as in `(START WITH 1 INCREMENT BY 2)`. The loop
  // below ends only at `)`, and any other token goes to parse_identity_options, which fails on a
  // word it does not know.
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return options.finish();
  while (!TRY(p.eat_punct(PunctuationKind::RParen))) options.push(TRY(parse_identity_options(p, true)));
  return options.finish();
}

// Common tail of the computed column forms, entered once AS has been read. The caller passes
// `start` because the words before the parenthesis differ: GENERATED ALWAYS AS in one spelling,
// only AS in the other.
Result<ColumnOption> parse_generated_column(Parser& p, Span start, GeneratedSpelling spelling) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_GENERATED_COLUMN_EXPRESSION));
  Box<Expr> expr = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_GENERATED_COLUMN_EXPRESSION));
  // Stays empty when neither word is written; no default is filled in here.
  std::optional<GeneratedStorage> storage;
  if (TRY(p.eat_contextual_keyword(KW_STORED))) storage = GeneratedStorage::Stored;
  else if (TRY(p.eat_contextual_keyword(KW_VIRTUAL))) storage = GeneratedStorage::Virtual;
  Meta meta = p.finish_meta(start);
  Box<GeneratedColumn> column = box<GeneratedColumn>(p.arena(), expr, storage, spelling, meta);
  // The option wrapper repeats the column's span but takes a node id of its own.
  return ColumnOption{ColumnOption::Generated{column, Meta{meta.span, p.next_node_id()}}};
}

// Accepts both identity columns and, after ALWAYS, computed ones; the word after AS decides
// between them.
Result<ColumnOption> parse_identity_column(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_GENERATED));
  // Has no initial value, so every branch below must either assign it or return.
  IdentityGeneration generation;
  if (TRY(p.eat_contextual_keyword(KW_ALWAYS))) {
    generation = IdentityGeneration::Always;
  } else if (TRY(p.eat_keyword(KW_BY))) {
    TRY_VOID(p.expect_contextual_keyword(KW_DEFAULT));
    generation = IdentityGeneration::ByDefault;
  } else {
    return Fail(p.error_expected(expect::ALWAYS_OR_BY_DEFAULT));
  }
  TRY_VOID(p.expect_keyword(KW_AS));
  if (TRY(p.eat_contextual_keyword(KW_IDENTITY))) {
    List<IdentityOption> options = TRY(parse_identity_option_list(p));
    Meta meta = p.finish_meta(start);
    Box<IdentityColumn> identity = box<IdentityColumn>(p.arena(), generation, options, meta);
    return ColumnOption{ColumnOption::Identity{identity, Meta{meta.span, p.next_node_id()}}};
  }
  // Only ALWAYS may introduce an expression. `GENERATED ALWAYS AS (a + b)` continues here, while
  // `GENERATED BY DEFAULT AS (a + b)` falls through to the error that asks for IDENTITY.
  if (generation == IdentityGeneration::Always) return parse_generated_column(p, start, GeneratedSpelling::GeneratedAlways);
  return Fail(p.error_expected(expect::IDENTITY));
}

// Narrower than parse_identity_column: success comes only through the expression form, so after
// ALWAYS AS the next token has to be `(`.
Result<ColumnOption> parse_generated_always(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_GENERATED));
  if (TRY(p.eat_contextual_keyword(KW_ALWAYS))) {
    TRY_VOID(p.expect_keyword(KW_AS));
    return parse_generated_column(p, start, GeneratedSpelling::GeneratedAlways);
  }
  if (TRY(p.eat_keyword(KW_BY))) {
    TRY_VOID(p.expect_contextual_keyword(KW_DEFAULT));
    TRY_VOID(p.expect_keyword(KW_AS));
    return Fail(p.error_expected(expect::IDENTITY));
  }
  return Fail(p.error_expected(expect::ALWAYS_OR_BY_DEFAULT));
}

Result<ColumnOption> parse_generated_shorthand(Parser& p) {
  // AS is the first word of this spelling, so the column's span begins there.
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_AS));
  return parse_generated_column(p, start, GeneratedSpelling::Shorthand);
}

}  // namespace korvel
