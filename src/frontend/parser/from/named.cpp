// Named tables and table functions in FROM, with the suffixes of a named
// table: descendant marker, table version, PARTITION, index hints,
// TABLESAMPLE and table hints; and the SELECT's USING SAMPLE clause.
#include <string>

#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "syntax/dialect/keyword.h"

namespace korvel {

namespace {

// Parses one named item of a FROM clause into a TableFactor, choosing between an ONLY table, a
// table function call and a plain named table by peeking before it consumes. Every routine reads
// through the shared Parser, whose position is the state they have in common, so the order of the
// calls is the accepted order of the clauses. Optional suffix readers return an empty or null
// result and leave the input in place when their lead-in is absent; after the lead-in is consumed,
// a mismatch is an error. Version and alias reading go through the hooks in `p.g.from`, while
// nodes and lists are placed in the parser's arena.
Span name_span(const ObjectName& name) {
  Span s = UNKNOWN_SPAN;
  for (const Ident& part : name) s = join_spans(s, part.meta.span);
  return s;
}

// The ONLY prefix: ONLY followed by `(` or an identifier token.
Result<bool> peek_is_only_form(Parser& p) {
  // Only peeks, so a false answer leaves ONLY to be tried as an ordinary name. In `FROM only, x`
  // the next token is a comma and the prefix is ruled out; in `FROM ONLY t` it is an identifier
  // and the prefix wins.
  if (!TRY(p.peek_is_keyword(KW_ONLY))) return false;
  Token next = TRY(p.peek_nth(1));
  if (next.is_punctuation(PunctuationKind::LParen)) return true;
  return is_identifier_token_with(p.features().reserved_identifiers, next.kind, next.keyword);
}

// The name's first token must be admissible under the set its follower
// chooses; returns that set.
Result<const KeywordSet*> name_start(Parser& p) {
  // Nothing is consumed here; the caller passes the returned set on to parse_qualified_name, so
  // that the first token is judged by the same set in both places. The end of input is tested
  // first because there is no keyword to check then.
  Token t = TRY(p.peek());
  if (t.is_end()) return Fail(p.error_expected(expect::TABLE_NAME_FUNCTION_CALL_OR_LPAREN));
  // Only the token directly after the first one is looked at. For `f(x)` that is `(` and the
  // lateral view alias set applies; for `s.f(x)` it is `.`, so the identifier set applies although
  // a call follows.
  const KeywordSet* set = TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))
                              ? &p.features().reserved_lateral_view_aliases
                              : &p.features().reserved_identifiers;
  if (!is_identifier_token_with(*set, t.kind, t.keyword))
    return Fail(p.error_expected(expect::TABLE_NAME_FUNCTION_CALL_OR_LPAREN));
  return set;
}

// Accepts names such as `a.b.c` and rejects `a.b.c.d`, quoting the whole name in the error.
// Function names do not pass through here, since the call branch of named_or_function returns
// earlier.
Result<void> check_name_parts(Parser& p, const ObjectName& name) {
  if (name.size() <= 3) return {};
  Span s = name_span(name);
  return Fail(error_at(s.start, s.end, expect::RELATION_NAME_OF_AT_MOST_THREE,
                       ErrorText::owned(std::string(p.source_slice(s.start, s.end)))));
}

// The marker is the `*` operator directly after the name, as in `t *`. It has to be tried before
// the alias, which comes later in the input.
Result<InheritanceSpelling> parse_inheritance_star(Parser& p) {
  if (TRY(p.eat_op(OperatorKind::Star))) return InheritanceSpelling{InheritanceSpelling::Descendants{}};
  return InheritanceSpelling{InheritanceSpelling::Plain{}};
}

// An empty list stands for no PARTITION clause. Once the keyword is consumed, the parenthesized
// list is mandatory.
Result<List<Ident>> parse_partition_selection(Parser& p) {
  if (!TRY(p.eat_keyword(KW_PARTITION))) return List<Ident>{};
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_PARTITION));
  List<Ident> names = TRY(comma_list(p, parse_identifier_item));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PARTITION_LIST));
  return names;
}

// Turns the optional value of parse_tablesample into the nullable arena pointer that the table
// node holds.
OptBox<TableSample> boxed_sample(Parser& p, std::optional<TableSample> s) {
  if (!s) return nullptr;
  return box<TableSample>(p.arena(), *s);
}

// Must be called only after peek_is_only_form has answered true, because the first step drops the
// peeked ONLY token without looking at it.
Result<TableFactor> only_form(Parser& p, Span start) {
  TRY(p.bump_peeked());
  bool paren = TRY(p.eat_punct(PunctuationKind::LParen));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // The parentheses enclose the name alone, so in `ONLY (t) AS a` the alias is read after the `)`.
  // Which spelling was used is kept in the node.
  if (paren) TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ONLY_TABLE_NAME));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  OptBox<TableSample> sample = boxed_sample(p, TRY(parse_tablesample(p)));
  InheritanceSpelling inheritance{
      InheritanceSpelling::Only{paren ? OnlySpelling::Parenthesized : OnlySpelling::Bare}};
  return TableFactor{TableFactor::Table{name, inheritance, {}, nullptr, {}, alias, nullptr, {}, sample, {},
                                        p.finish_meta(start)}};
}

// A bound of FOR SYSTEM_TIME FROM / BETWEEN: operators below `bp` end it.
Result<Box<Expr>> bound_expr(Parser& p, uint8_t bp) {
  Expr e = TRY(p.g.expr.parse(p, bp));
  return box<Expr>(p.arena(), e);
}

Result<Box<Expr>> full_expr_box(Parser& p) {
  Expr e = TRY(parse_unrestricted_expr(p));
  return box<Expr>(p.arena(), e);
}

// Starts after FOR SYSTEM_TIME; `start` is the span of FOR, so the version node covers the lead-in
// too. `bp` matters only for the FROM and BETWEEN forms, whose bounds are followed by a separating
// keyword.
Result<TableVersion> parse_system_time_version(Parser& p, Span start, uint8_t bp) {
  if (TRY(p.eat_keyword(KW_AS))) {
    TRY_VOID(p.expect_keyword(KW_OF));
    Box<Expr> point = TRY(full_expr_box(p));
    return TableVersion{TableVersion::ForSystemTimeAsOf{point, p.finish_meta(start)}};
  }
  if (TRY(p.eat_keyword(KW_FROM))) {
    Box<Expr> from = TRY(bound_expr(p, bp));
    TRY_VOID(p.expect_keyword(KW_TO));
    Box<Expr> to = TRY(full_expr_box(p));
    return TableVersion{TableVersion::ForSystemTimeFromTo{from, to, p.finish_meta(start)}};
  }
  if (TRY(p.eat_keyword(KW_BETWEEN))) {
    // In `BETWEEN a AND b` the low bound has to stop before AND. Read as an unrestricted
    // expression, `a AND b` could be taken as one logical operation, leaving no AND for the next
    // step.
    Box<Expr> low = TRY(bound_expr(p, bp));
    TRY_VOID(p.expect_keyword(KW_AND));
    // The high bound is limited in the same way, whereas the TO bound above is an unrestricted
    // expression.
    Box<Expr> high = TRY(bound_expr(p, bp));
    return TableVersion{TableVersion::ForSystemTimeBetween{low, high, p.finish_meta(start)}};
  }
  if (TRY(p.eat_keyword(KW_CONTAINED))) {
    TRY_VOID(p.expect_keyword(KW_IN));
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_CONTAINED_IN));
    Box<Expr> low = TRY(full_expr_box(p));
    TRY_VOID(p.expect_punct(PunctuationKind::Comma, expect::COMMA_BETWEEN_CONTAINED_IN_ENDPOINTS));
    Box<Expr> high = TRY(full_expr_box(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CONTAINED_IN_ENDPOINTS));
    return TableVersion{TableVersion::ForSystemTimeContainedIn{low, high, p.finish_meta(start)}};
  }
  if (TRY(p.eat_keyword(KW_ALL))) return TableVersion{TableVersion::ForSystemTimeAll{p.finish_meta(start)}};
  return Fail(p.error_expected(expect::AS_OF_FROM_BETWEEN_CONTAINED_IN));
}

// Returns null with nothing consumed unless the complete lead-in is present. The number of bumps
// in each branch has to match the number of tokens peeked for it: two for FOR SYSTEM_TIME, three
// for VERSION AS OF.
Result<OptBox<TableVersion>> parse_table_version_at(Parser& p, uint8_t bp) {
  Span start = TRY(p.current_span());
  Token t = TRY(p.peek());
  // FOR alone is not enough: it can open other clauses, such as the scope of an index hint or a
  // locking clause, so it stays in place unless SYSTEM_TIME follows.
  if (t.is_keyword(KW_FOR) && TRY(p.peek_nth_is_keyword(1, KW_SYSTEM_TIME))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    TableVersion v = TRY(parse_system_time_version(p, start, bp));
    return OptBox<TableVersion>(box<TableVersion>(p.arena(), v));
  }
  // All three words are checked before any is consumed. In `t version AS x` the third word is not
  // OF, so `version` is left for the alias reader.
  if ((t.is_keyword(KW_VERSION) || t.is_keyword(KW_TIMESTAMP)) && TRY(p.peek_nth_is_keyword(1, KW_AS)) &&
      TRY(p.peek_nth_is_keyword(2, KW_OF))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    Box<Expr> e = TRY(full_expr_box(p));
    // `t` is the copy of the first token taken before the bumps, so it still tells VERSION from
    // TIMESTAMP here.
    TableVersion v = t.is_keyword(KW_VERSION) ? TableVersion{TableVersion::VersionAsOf{e, p.finish_meta(start)}}
                                              : TableVersion{TableVersion::TimestampAsOf{e, p.finish_meta(start)}};
    return OptBox<TableVersion>(box<TableVersion>(p.arena(), v));
  }
  return OptBox<TableVersion>();
}

// Having no unit is valid and gives Count: `10 ROWS`, `10 PERCENT`, `10 %` and `10` give four
// different values. The word and the sign for percent are kept apart.
Result<SampleUnit> parse_sample_unit(Parser& p) {
  if (TRY(p.eat_keyword(KW_ROWS))) return SampleUnit::Rows;
  if (TRY(p.eat_keyword(KW_PERCENT))) return SampleUnit::Percent;
  if (TRY(p.eat_op(OperatorKind::Percent))) return SampleUnit::PercentSign;
  return SampleUnit::Count;
}

// Reads the seed of USING SAMPLE, which must be a number literal; the REPEATABLE of TABLESAMPLE
// accepts any expression and is read in parse_tablesample.
Result<std::optional<Literal>> parse_repeatable_seed(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_REPEATABLE))) return std::optional<Literal>();
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_REPEATABLE));
  Literal seed = TRY(expect_number_literal(p, expect::SAMPLE_SIZE));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_REPEATABLE));
  return std::optional<Literal>(seed);
}

Result<List<Ident>> index_name_list(Parser& p) { return comma_list(p, parse_identifier_item); }

Result<TableHint> parse_table_hint(Parser& p) {
  Token t = TRY(p.peek());
  // At the end of input there is no token to take a span or text from, so an empty span at the end
  // of the source is used. The token then falls through to parse_identifier, which reports the
  // error.
  Span start = t.is_end() ? Span{p.source_len(), p.source_len()} : t.span;
  std::string text(t.is_end() ? std::string_view() : p.token_text(t));
  // Hints are recognized by their text and not by keyword kind, so the text is raised to upper
  // case first, as table_hint_from_name compares exactly. Only ASCII letters are changed.
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (text == "FORCESEEK") {
    TRY(p.bump_peeked());
    std::optional<ForceSeekTarget> target;
    // Taken before the `(` is eaten, so that the target's own span starts at the parenthesis while
    // the hint's span starts at FORCESEEK.
    Span open = TRY(p.current_span());
    // The target is optional. `FORCESEEK` alone leaves it unset, while `FORCESEEK (ix (a, b))`
    // names one index with its columns and needs both closing parentheses.
    if (TRY(p.eat_punct(PunctuationKind::LParen))) {
      Ident index = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
      TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_FORCESEEK_COLUMN_LIST));
      List<Ident> columns = TRY(index_name_list(p));
      TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_FORCESEEK_COLUMN_LIST));
      TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_FORCESEEK_HINT));
      target = ForceSeekTarget{index, columns, p.finish_meta(open)};
    }
    return TableHint{TableHint::ForceSeek{target, p.finish_meta(start)}};
  }
  if (text == "INDEX") {
    TRY(p.bump_peeked());
    // Accepts `INDEX (a, b)`, `INDEX = (a, b)` and `INDEX = a`. Without `=` the parentheses are
    // required, so `INDEX a` fails. `equals` keeps the spelling in the node.
    bool equals = TRY(p.eat_op(OperatorKind::Eq));
    List<Ident> indexes;
    if (TRY(p.eat_punct(PunctuationKind::LParen))) {
      indexes = TRY(index_name_list(p));
      TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_INDEX_KEYWORD_HINT_LIST));
    } else if (equals) {
      Ident one = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
      // `one` is a local variable, so the single name is copied into an arena list, giving both
      // spellings the same shape.
      indexes = copy_list(p.arena(), &one, 1);
    } else {
      return Fail(p.error_expected(expect::LPAREN_OR_EQ_AFTER_INDEX_IN));
    }
    return TableHint{TableHint::Index{equals, indexes, p.finish_meta(start)}};
  }
  if (std::optional<TableHintKeyword> k = table_hint_from_name(text)) {
    TRY(p.bump_peeked());
    return TableHint{TableHint::Keyword{*k, Meta{t.span, p.next_node_id()}}};
  }
  // An unknown word is no error as long as it is an identifier; it is kept as written in an Other
  // hint.
  Ident ident = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  return TableHint{TableHint::Other{ident, p.finish_meta(start)}};
}

}  // namespace

namespace {

// The rest of a named table after its name, read into `t`.
Result<void> named_table_suffixes(Parser& p, TableFactor::Table& t, bool suffixes) {
  // Runs before any suffix is read, so an overlong name is reported ahead of errors in what
  // follows it.
  TRY_VOID(check_name_parts(p, t.name));
  t.inheritance = TRY(parse_inheritance_star(p));
  // With `suffixes` the full order is `*`, version, PARTITION, alias, index hints, TABLESAMPLE,
  // table hints. Without it only `*`, alias and TABLESAMPLE are read, and the other fields keep
  // their defaults.
  if (suffixes) {
    // The version comes before the alias, so VERSION AS OF is recognized before its first word can
    // be tried as an alias.
    t.version = TRY(p.g.from.table_version(p));
    t.partition = TRY(parse_partition_selection(p));
  }
  t.alias = TRY(p.g.from.table_alias(p));
  if (suffixes) t.index_hints = TRY(parse_index_hints(p));
  t.sample = boxed_sample(p, TRY(parse_tablesample(p)));
  if (suffixes) t.table_hints = TRY(parse_table_hints(p));
  return {};
}

// One named result on every path, filled in place: the table is not copied
// on its way out.
Result<TableFactor> named_table(Parser& p, Span start, const ObjectName& name, bool suffixes) {
  Result<TableFactor> r{std::in_place};
  // `t` refers to storage inside `r`, so filling it fills the result. Assigning an error to `r`
  // below destroys that table; `t` must not be used afterwards, and the function returns at once.
  TableFactor::Table& t = r->v.emplace<TableFactor::Table>();
  t.name = name;
  if (Result<void> ok = named_table_suffixes(p, t, suffixes); !ok) {
    r = Fail(std::move(ok).error());
    return r;
  }
  // Finished last, once the suffixes have been consumed, so that they belong to the table's
  // extent.
  t.meta = p.finish_meta(start);
  return r;
}

// A named table or table function; `suffixes` adds the table version,
// PARTITION, index hints and table hints of the lenient form.
Result<TableFactor> named_or_function(Parser& p, Span start, bool lateral, bool suffixes) {
  // Has to come before name_start, which could otherwise accept ONLY itself as a table name.
  if (TRY(peek_is_only_form(p))) {
    if (lateral) return Fail(p.error_expected(expect::LATERAL_FUNCTION));
    return only_form(p, start);
  }
  Span first = TRY(p.current_span());
  const KeywordSet* set = TRY(name_start(p));
  ObjectName name = TRY(parse_qualified_name(p, *set));
  // The real choice between table and function is made here, after the complete name, so a
  // qualified call such as `s.f(x)` is found as well.
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    FunctionCall call = TRY(p.g.expr.function_call(p, name, first));
    // The shared call parser also reads OVER, FILTER and WITHIN GROUP. A call carrying one of
    // these is rejected afterwards, with the whole call as the error text.
    if (call.over || call.filter || call.within_group.has_value()) {
      Span s = call.meta.span;
      return Fail(error_at(s.start, s.end,
                           expect::PLAIN_TABLE_FUNCTION_FUNCTION_IN_FROM,
                           ErrorText::owned(std::string(p.source_slice(s.start, s.end)))));
    }
    // WITH ORDINALITY stands between the call and its alias, so it must be tried first.
    bool ordinality = TRY(eat_with_ordinality(p));
    TableFunctionAlias a = TRY(p.g.from.table_function_alias(p));
    return TableFactor{TableFactor::Function{lateral, box<FunctionCall>(p.arena(), call), ordinality, a.alias,
                                             a.column_defs, p.finish_meta(start)}};
  }
  // LATERAL is accepted only with a function call here: `LATERAL f(x)` passes, `LATERAL t` fails
  // once the name has been read.
  if (lateral) return Fail(p.error_expected(expect::LATERAL_FUNCTION));
  return named_table(p, start, name, suffixes);
}

}  // namespace

Result<TableFactor> parse_named_table_factor_lenient(Parser& p, Span start, bool lateral) {
  return named_or_function(p, start, lateral, true);
}

Result<TableFactor> parse_named_or_function_factor(Parser& p, Span start, bool lateral) {
  return named_or_function(p, start, lateral, false);
}

// Reads just a name of at most three parts and refuses both ONLY and a following `(`. The
// restricted table forms share it and read their own suffixes after it returns.
Result<ObjectName> parse_restricted_table_name(Parser& p) {
  if (TRY(peek_is_only_form(p))) return Fail(p.error_expected(expect::TABLE_EXPRESSION));
  const KeywordSet* set = TRY(name_start(p));
  ObjectName name = TRY(parse_qualified_name(p, *set));
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::TABLE_EXPRESSION));
  TRY_VOID(check_name_parts(p, name));
  TRY_VOID(expected_table_relation(p));
  return name;
}

// Only a version and an alias may follow the name; the remaining table fields are set to empty
// values. The unnamed flag is not read.
Result<TableFactor> parse_named_table_factor_restricted(Parser& p, Span start, bool) {
  ObjectName name = TRY(parse_restricted_table_name(p));
  OptBox<TableVersion> version = TRY(p.g.from.table_version(p));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  TRY_VOID(expected_table_expression(p));
  return TableFactor{TableFactor::Table{name, InheritanceSpelling{InheritanceSpelling::Plain{}}, {}, version, {}, alias,
                                        nullptr, {}, nullptr, {}, p.finish_meta(start)}};
}

// Commits on WITH alone. After a function call, `WITH` followed by anything but ORDINALITY is
// therefore an error and is not handed back to the caller.
Result<bool> eat_with_ordinality(Parser& p) {
  if (!TRY(p.eat_keyword(KW_WITH))) return false;
  TRY_VOID(p.expect_contextual_keyword(KW_ORDINALITY));
  return true;
}

Result<std::optional<TableSample>> parse_tablesample(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_TABLESAMPLE))) return std::optional<TableSample>();
  ObjectName method = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_TABLESAMPLE_METHOD));
  List<Expr> args;
  // Empty parentheses are allowed and leave `args` empty; the check is needed because the list
  // reader is called only when an item is expected.
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) args = TRY(comma_list(p, parse_unrestricted_expr));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TABLESAMPLE_ARGUMENTS));
  OptBox<Expr> repeatable;
  if (TRY(p.eat_contextual_keyword(KW_REPEATABLE))) {
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_REPEATABLE));
    repeatable = TRY(full_expr_box(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_REPEATABLE));
  }
  return std::optional<TableSample>(TableSample{method, args, repeatable, p.finish_meta(start)});
}

// Returns null with USING still in place when the next word is not SAMPLE, so another reader can
// take that USING.
Result<OptBox<SampleClause>> parse_sample_clause(Parser& p) {
  Token t = TRY(p.peek());
  if (!t.is_keyword(KW_USING)) return OptBox<SampleClause>();
  Token next = TRY(p.peek_nth(1));
  // SAMPLE is matched by text, whether it was lexed as a word or a keyword; a quoted identifier
  // does not count. The length test of 6 rules out most tokens before their text is compared.
  if ((next.kind != TokenKind::Word && next.kind != TokenKind::Keyword) || next.span.end - next.span.start != 6 ||
      !p.token_text_eq_ignore_case(next, "sample")) {
    return OptBox<SampleClause>();
  }
  TRY(p.bump_peeked());
  TRY(p.bump_peeked());
  const KeywordSet& reserved = p.features().reserved_identifiers;
  std::optional<ObjectName> method;
  std::optional<Literal> seed;
  Literal size;
  // Each of the three branches below sets both size and unit or returns an error, so neither is
  // used unset.
  SampleUnit unit;
  Token cur = TRY(p.peek());
  // Size in parentheses, as in `USING SAMPLE (10 PERCENT)`; this form has neither method nor seed.
  if (cur.is_punctuation(PunctuationKind::LParen)) {
    TRY(p.bump_peeked());
    size = TRY(expect_number_literal(p, expect::SAMPLE_SIZE));
    unit = TRY(parse_sample_unit(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SAMPLE_SIZE));
  } else if (cur.kind == TokenKind::Number) {
    size = TRY(expect_number_literal(p, expect::SAMPLE_SIZE));
    unit = TRY(parse_sample_unit(p));
    // Size first, as in `USING SAMPLE 10 PERCENT (bernoulli, 42)`. The parentheses are optional,
    // and so is the seed after the comma.
    if (TRY(p.eat_punct(PunctuationKind::LParen))) {
      method = TRY(parse_qualified_name(p, reserved));
      if (TRY(p.eat_punct(PunctuationKind::Comma))) seed = TRY(expect_number_literal(p, expect::SAMPLE_SIZE));
      TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SAMPLE_METHOD));
    }
  } else {
    // Method first, as in `USING SAMPLE reservoir(50 ROWS) REPEATABLE (7)`. This is the only form
    // that takes its seed from REPEATABLE.
    method = TRY(parse_qualified_name(p, reserved));
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_SAMPLE_METHOD));
    size = TRY(expect_number_literal(p, expect::SAMPLE_SIZE));
    unit = TRY(parse_sample_unit(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SAMPLE_SIZE));
    seed = TRY(parse_repeatable_seed(p));
  }
  return OptBox<SampleClause>(box<SampleClause>(p.arena(), method, size, unit, seed, p.finish_meta(t.span)));
}

// Fails with the caller's `expected` text and consumes nothing unless the next token is a number.
// The parser's parse_float_as_decimal setting goes into the choice of literal kind.
Result<Literal> expect_number_literal(Parser& p, ExpectedText expected) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Number) return Fail(p.error_expected(expected));
  TRY(p.bump_peeked());
  return Literal{literal_text_kind(p.token_text(t), p.parse_float_as_decimal), Meta{t.span, p.next_node_id()}};
}

// The lenient and standard routines differ only in the binding power given to the FROM lower bound
// and the two BETWEEN bounds; the other version forms come out the same.
Result<OptBox<TableVersion>> parse_table_version_lenient(Parser& p) {
  return parse_table_version_at(p, power::RANGE_RIGHT);
}
Result<OptBox<TableVersion>> parse_table_version_standard(Parser& p) {
  return parse_table_version_at(p, power::COMPARE_RIGHT);
}
// Consumes nothing, so a following FOR, VERSION or TIMESTAMP is left to whatever is read next.
Result<OptBox<TableVersion>> parse_no_table_version(Parser&) { return OptBox<TableVersion>(); }

// Hints follow one another without commas, as in `USE INDEX (a) IGNORE KEY (b)`. The loop ends at
// the first token that is not an action word, so no hints gives an empty list.
Result<List<IndexHint>> parse_index_hints(Parser& p) {
  ListBuilder<IndexHint, 2> hints(p.arena());
  while (true) {
    Span start = TRY(p.current_span());
    IndexHintAction action;
    if (TRY(p.eat_keyword(KW_USE))) {
      action = IndexHintAction::Use;
    } else if (TRY(p.eat_keyword(KW_FORCE))) {
      action = IndexHintAction::Force;
    } else if (TRY(p.eat_keyword(KW_IGNORE))) {
      action = IndexHintAction::Ignore;
    } else {
      break;
    }
    IndexHintKeyword keyword;
    if (TRY(p.eat_keyword(KW_INDEX))) {
      keyword = IndexHintKeyword::Index;
    } else if (TRY(p.eat_keyword(KW_KEY))) {
      keyword = IndexHintKeyword::Key;
    } else {
      return Fail(p.error_expected(expect::INDEX_OR_KEY_IN_INDEX_HINT));
    }
    std::optional<IndexHintScope> scope;
    // The scope is left unset when FOR is absent. ORDER and GROUP must each be completed by BY.
    if (TRY(p.eat_keyword(KW_FOR))) {
      if (TRY(p.eat_keyword(KW_JOIN))) {
        scope = IndexHintScope::Join;
      } else if (TRY(p.eat_keyword(KW_ORDER))) {
        TRY_VOID(p.expect_keyword(KW_BY));
        scope = IndexHintScope::OrderBy;
      } else if (TRY(p.eat_keyword(KW_GROUP))) {
        TRY_VOID(p.expect_keyword(KW_BY));
        scope = IndexHintScope::GroupBy;
      } else {
        return Fail(p.error_expected(expect::JOIN_ORDER_BY_OR_GROUP_BY));
      }
    }
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_INDEX_HINT_LIST));
    List<Ident> indexes;
    if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) indexes = TRY(index_name_list(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_INDEX_HINT_LIST));
    // Only USE may have an empty list: `USE INDEX ()` passes, `FORCE INDEX ()` fails. The check
    // comes after the `)`, so the error can quote the hint from its action word to that
    // parenthesis.
    if (indexes.empty() && action != IndexHintAction::Use) {
      Span s = join_spans(start, p.prev_span());
      return Fail(error_at(s.start, s.end, expect::AT_LEAST_ONE_INDEX_NAME,
                           ErrorText::owned(std::string(p.source_slice(s.start, s.end)))));
    }
    hints.push(IndexHint{action, keyword, scope, indexes, p.finish_meta(start)});
  }
  return hints.finish();
}

// As with ordinality, WITH commits: it must be followed by a parenthesized list of hints.
Result<List<TableHint>> parse_table_hints(Parser& p) {
  if (!TRY(p.eat_keyword(KW_WITH))) return List<TableHint>{};
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_WITH_TO_OPEN_TABLE));
  List<TableHint> hints = TRY(comma_list(p, parse_table_hint));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TABLE_HINT_LIST));
  return hints;
}

// Expects upper case text and compares whole words, so TABLOCK and TABLOCKX stay distinct.
// FORCESEEK and INDEX are absent because parse_table_hint handles them first.
std::optional<TableHintKeyword> table_hint_from_name(std::string_view text) {
  static constexpr std::string_view WORDS[] = {
      "NOLOCK",        "HOLDLOCK",       "UPDLOCK",           "XLOCK",          "ROWLOCK",      "PAGLOCK",
      "TABLOCK",       "TABLOCKX",       "READPAST",          "READUNCOMMITTED", "READCOMMITTED", "READCOMMITTEDLOCK",
      "REPEATABLEREAD", "SERIALIZABLE",  "SNAPSHOT",          "NOWAIT",         "NOEXPAND",     "FORCESCAN",
      "KEEPIDENTITY",  "KEEPDEFAULTS",   "IGNORE_CONSTRAINTS", "IGNORE_TRIGGERS"};
  for (size_t i = 0; i < std::size(WORDS); ++i) {
    // The position in WORDS is the enum value: UPDLOCK at index 2 becomes the enumerator with
    // value 2. A word added or moved here needs the same change in TableHintKeyword.
    if (WORDS[i] == text) return static_cast<TableHintKeyword>(i);
  }
  return std::nullopt;
}

}  // namespace korvel
