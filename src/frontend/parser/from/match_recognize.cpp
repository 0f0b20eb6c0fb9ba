// MATCH_RECOGNIZE after a table factor, with its row-pattern grammar.
#include <charconv>

#include "frontend/parser/expected/from.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/query.h"

namespace korvel {

namespace {

// AS is optional but the name is not: `expr AS name` and `expr name` both give a Measure, and
// nothing in the result tells which was written.
Result<Measure> parse_measure(Parser& p) {
  Span start = TRY(p.current_span());
  Expr e = TRY(parse_unrestricted_expr(p));
  TRY(p.eat_keyword(KW_AS));
  Ident alias = TRY(identifier(p));
  return Measure{e, alias, p.finish_meta(start)};
}

// Returns none, with nothing consumed, unless ONE or ALL is current. After either word the rest of
// the phrase is mandatory, so a partial clause is an error and not an absent one.
Result<std::optional<RowsPerMatch>> parse_rows_per_match(Parser& p) {
  if (TRY(p.eat_keyword(KW_ONE))) {
    TRY_VOID(p.expect_keyword(KW_ROW));
    TRY_VOID(p.expect_keyword(KW_PER));
    TRY_VOID(p.expect_keyword(KW_MATCH));
    return std::optional<RowsPerMatch>(RowsPerMatch{RowsPerMatch::OneRow{}});
  }
  if (!TRY(p.eat_keyword(KW_ALL))) return std::optional<RowsPerMatch>();
  TRY_VOID(p.expect_keyword(KW_ROWS));
  TRY_VOID(p.expect_keyword(KW_PER));
  TRY_VOID(p.expect_keyword(KW_MATCH));
  // Stays empty for a bare ALL ROWS PER MATCH, which keeps it distinct from an explicit SHOW EMPTY
  // MATCHES.
  std::optional<EmptyMatchHandling> mode;
  if (TRY(p.eat_keyword(KW_SHOW))) {
    TRY_VOID(p.expect_keyword(KW_EMPTY));
    TRY_VOID(p.expect_keyword(KW_MATCHES));
    mode = EmptyMatchHandling::Show;
  } else if (TRY(p.eat_keyword(KW_OMIT))) {
    TRY_VOID(p.expect_keyword(KW_EMPTY));
    TRY_VOID(p.expect_keyword(KW_MATCHES));
    mode = EmptyMatchHandling::Omit;
  } else if (TRY(p.eat_keyword(KW_WITH))) {
    TRY_VOID(p.expect_keyword(KW_UNMATCHED));
    TRY_VOID(p.expect_keyword(KW_ROWS));
    mode = EmptyMatchHandling::WithUnmatched;
  }
  return std::optional<RowsPerMatch>(RowsPerMatch{RowsPerMatch::AllRows{mode}});
}

// Nothing is consumed unless AFTER is current. From there the words lead to one of four targets:
// PAST LAST ROW, TO NEXT ROW, TO FIRST symbol or TO LAST symbol.
Result<std::optional<AfterMatchSkip>> parse_after_match_skip(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_AFTER))) return std::optional<AfterMatchSkip>();
  TRY_VOID(p.expect_keyword(KW_MATCH));
  TRY_VOID(p.expect_keyword(KW_SKIP));
  if (TRY(p.eat_keyword(KW_PAST))) {
    TRY_VOID(p.expect_keyword(KW_LAST));
    TRY_VOID(p.expect_keyword(KW_ROW));
    return std::optional<AfterMatchSkip>(AfterMatchSkip{AfterMatchSkip::PastLastRow{p.finish_meta(start)}});
  }
  TRY_VOID(p.expect_keyword(KW_TO));
  if (TRY(p.eat_keyword(KW_NEXT))) {
    TRY_VOID(p.expect_keyword(KW_ROW));
    return std::optional<AfterMatchSkip>(AfterMatchSkip{AfterMatchSkip::ToNextRow{p.finish_meta(start)}});
  }
  if (TRY(p.eat_keyword(KW_FIRST))) {
    Ident symbol = TRY(identifier(p));
    return std::optional<AfterMatchSkip>(AfterMatchSkip{AfterMatchSkip::ToFirst{symbol, p.finish_meta(start)}});
  }
  // The last choice left after TO, so LAST is required here; a symbol directly after TO is an
  // error.
  TRY_VOID(p.expect_keyword(KW_LAST));
  Ident symbol = TRY(identifier(p));
  return std::optional<AfterMatchSkip>(AfterMatchSkip{AfterMatchSkip::ToLast{symbol, p.finish_meta(start)}});
}

// Unlike in a measure, the symbol comes first and AS is required.
Result<SymbolDefinition> parse_symbol_definition(Parser& p) {
  Span start = TRY(p.current_span());
  Ident symbol = TRY(identifier(p));
  TRY_VOID(p.expect_keyword(KW_AS));
  Expr e = TRY(parse_unrestricted_expr(p));
  return SymbolDefinition{symbol, e, p.finish_meta(start)};
}

// Declared ahead because the grammar is recursive: groups, exclusions and PERMUTE items inside
// parse_pattern_primary hold whole patterns.
Result<MatchRecognizePattern> parse_pattern(Parser& p);

// Tells parse_pattern_concat where a run of terms stops: at the end of input, at `|`, at `)`, or
// at the comma between PERMUTE items. Nothing is consumed; the caller that opened the construct
// reads its own closer.
Result<bool> peek_is_pattern_term_end(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_end() || t.is_operator(OperatorKind::Pipe) || t.is_punctuation(PunctuationKind::RParen) ||
      t.is_punctuation(PunctuationKind::Comma)) {
    return true;
  }
  // A minus ends the run when `}` follows, since the two together close an exclusion. Any other
  // minus does not stop the run.
  if (t.is_operator(OperatorKind::Minus)) return p.peek_nth_is_punct(1, PunctuationKind::RBrace);
  return false;
}

// A count of a bounded quantifier; none (nothing consumed) without a number.
Result<std::optional<uint32_t>> parse_repetition_count(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Number) return std::optional<uint32_t>();
  TRY(p.bump_peeked());
  std::string_view text = p.token_text(t);
  uint32_t value = 0;
  // Checked apart from the conversion because a Number token may hold more than digits; `1.5` or
  // `1e3` must not pass as a count.
  bool digits = !text.empty();
  for (char c : text) {
    if (c < '0' || c > '9') digits = false;
  }
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reports overflow: 4294967295 is the largest count a uint32_t takes, and
  // 4294967296 fails here instead of wrapping to 0.
  if (!digits || ec != std::errc() || ptr != text.data() + text.size()) {
    return Fail(p.error_expected(expect::INTEGER_REPETITION_BOUND));
  }
  return std::optional<uint32_t>(value);
}

// Drops the opening brace unseen, so the caller must have peeked it. `{2,5}` gives Range, `{2,}`
// AtLeast 2, `{,5}` AtMost 5 and `{3}` Exactly 3; `{,}` and `{}` are errors, each with its own
// text.
Result<RepetitionQuantifier> parse_pattern_quantifier(Parser& p) {
  TRY(p.bump_peeked());
  std::optional<uint32_t> first = TRY(parse_repetition_count(p));
  RepetitionQuantifier q;
  if (TRY(p.eat_punct(PunctuationKind::Comma))) {
    std::optional<uint32_t> second = TRY(parse_repetition_count(p));
    if (first && second) {
      q = RepetitionQuantifier{RepetitionQuantifier::Range{*first, *second}};
    } else if (first) {
      q = RepetitionQuantifier{RepetitionQuantifier::AtLeast{*first}};
    } else if (second) {
      q = RepetitionQuantifier{RepetitionQuantifier::AtMost{*second}};
    } else {
      return Fail(p.error_expected(expect::REPETITION_BOUND));
    }
  } else if (first) {
    q = RepetitionQuantifier{RepetitionQuantifier::Exactly{*first}};
  } else {
    return Fail(p.error_expected(expect::REPETITION_COUNT));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RBrace, expect::RBRACE_TO_CLOSE_PATTERN_QUANTIFIER));
  return q;
}

// Reads one term and at most one quantifier after it. The term is `^`, a group, an exclusion,
// PERMUTE, or else a symbol name, so a token that fits none of the others is left for `identifier`
// to judge.
Result<MatchRecognizePattern> parse_pattern_primary(Parser& p) {
  Span start = TRY(p.current_span());
  Token t = TRY(p.peek());
  MatchRecognizePattern prim;
  if (t.is_operator(OperatorKind::Caret)) {
    TRY(p.bump_peeked());
    prim = MatchRecognizePattern{MatchRecognizePattern::Start{p.finish_meta(start)}};
  } else if (t.is_punctuation(PunctuationKind::LParen)) {
    TRY(p.bump_peeked());
    MatchRecognizePattern inner = TRY(parse_pattern(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PATTERN_GROUP));
    prim = MatchRecognizePattern{
        MatchRecognizePattern::Group{box<MatchRecognizePattern>(p.arena(), inner), p.finish_meta(start)}};
  } else if (t.is_punctuation(PunctuationKind::LBrace) && TRY(p.peek_nth_is_op(1, OperatorKind::Minus))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    MatchRecognizePattern inner = TRY(parse_pattern(p));
    // parse_pattern stops in front of `-}` without consuming it, so both tokens are taken here,
    // one by one and with the same error text.
    if (!TRY(p.eat_op(OperatorKind::Minus))) return Fail(p.error_expected(expect::CLOSE_PATTERN_EXCLUSION));
    TRY_VOID(p.expect_punct(PunctuationKind::RBrace, expect::CLOSE_PATTERN_EXCLUSION));
    prim = MatchRecognizePattern{
        MatchRecognizePattern::Exclude{box<MatchRecognizePattern>(p.arena(), inner), p.finish_meta(start)}};
  } else if (t.is_keyword(KW_PERMUTE)) {
    TRY(p.bump_peeked());
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_PERMUTE));
    List<MatchRecognizePattern> items = TRY(comma_list(p, parse_pattern));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PERMUTE));
    prim = MatchRecognizePattern{MatchRecognizePattern::Permute{items, p.finish_meta(start)}};
  } else {
    Ident symbol = TRY(identifier(p));
    prim = MatchRecognizePattern{MatchRecognizePattern::Symbol{symbol, p.finish_meta(start)}};
  }
  Token q = TRY(p.peek());
  std::optional<RepetitionQuantifier> quantifier;
  if (q.is_operator(OperatorKind::Star)) {
    TRY(p.bump_peeked());
    quantifier = RepetitionQuantifier{RepetitionQuantifier::ZeroOrMore{}};
  } else if (q.is_operator(OperatorKind::Plus)) {
    TRY(p.bump_peeked());
    quantifier = RepetitionQuantifier{RepetitionQuantifier::OneOrMore{}};
  } else if (q.is_punctuation(PunctuationKind::LBrace) && !TRY(p.peek_nth_is_op(1, OperatorKind::Minus))) {
    quantifier = TRY(parse_pattern_quantifier(p));
  }
  if (!quantifier) return prim;
  // The wrapper starts where the term starts, so for `A+` its span covers the name and the
  // quantifier, while the inner node keeps the span of A.
  return MatchRecognizePattern{MatchRecognizePattern::Repetition{box<MatchRecognizePattern>(p.arena(), prim),
                                                                 *quantifier, p.finish_meta(start)}};
}

Result<MatchRecognizePattern> parse_pattern_concat(Parser& p) {
  Span start = TRY(p.current_span());
  MatchRecognizePattern first = TRY(parse_pattern_primary(p));
  // A single term is returned as it is; a Concat node therefore holds two terms or more. The first
  // term is read before this test, so an empty branch is not accepted silently but goes through
  // parse_pattern_primary.
  if (TRY(peek_is_pattern_term_end(p))) return first;
  ListBuilder<MatchRecognizePattern, 4> items(p.arena());
  items.push(first);
  while (!TRY(peek_is_pattern_term_end(p))) items.push(TRY(parse_pattern_primary(p)));
  List<MatchRecognizePattern> list = items.finish();
  return MatchRecognizePattern{MatchRecognizePattern::Concat{list, p.finish_meta(start)}};
}

// Alternation binds loosest, then concatenation, then the quantifier. `A B+ | C` becomes an
// Alternation of Concat(A, Repetition(B)) and C, and a pattern without `|` gets no Alternation
// node.
Result<MatchRecognizePattern> parse_pattern(Parser& p) {
  Span start = TRY(p.current_span());
  // Each nested pattern comes back through this function, so one guard here covers groups,
  // exclusions and PERMUTE alike. It is held until the function returns.
  auto level = TRY(p.enter_recursion(start));
  MatchRecognizePattern first = TRY(parse_pattern_concat(p));
  if (!TRY(p.peek_is_op(OperatorKind::Pipe))) return first;
  ListBuilder<MatchRecognizePattern, 4> branches(p.arena());
  branches.push(first);
  while (TRY(p.eat_op(OperatorKind::Pipe))) branches.push(TRY(parse_pattern_concat(p)));
  List<MatchRecognizePattern> list = branches.finish();
  return MatchRecognizePattern{MatchRecognizePattern::Alternation{list, p.finish_meta(start)}};
}

}  // namespace

// Consumes two tokens unseen, so the caller must have peeked the keyword and its opening
// parenthesis. The clauses are tried once each in a fixed order, and PATTERN is the one that must
// be present; a clause out of its place shows up as an error at the next required token.
Result<TableFactor> parse_match_recognize(Parser& p, Span start, TableFactor source) {
  TRY(p.bump_peeked());
  TRY(p.bump_peeked());
  List<Expr> partition_by;
  if (TRY(p.eat_keyword(KW_PARTITION))) {
    TRY_VOID(p.expect_keyword(KW_BY));
    partition_by = TRY(comma_list(p, parse_unrestricted_expr));
  }
  // Called without a keyword test here, unlike the other optional lists, so finding out whether
  // the clause is there is left to the list reader.
  List<OrderByExpr> order_by = TRY(parse_order_by_list(p, false));
  List<Measure> measures;
  if (TRY(p.eat_keyword(KW_MEASURES))) measures = TRY(comma_list(p, parse_measure));
  std::optional<RowsPerMatch> rows = TRY(parse_rows_per_match(p));
  std::optional<AfterMatchSkip> skip = TRY(parse_after_match_skip(p));
  TRY_VOID(p.expect_keyword(KW_PATTERN));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_PATTERN));
  MatchRecognizePattern pattern = TRY(parse_pattern(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PATTERN));
  List<SubsetDefinition> subsets;
  if (TRY(p.eat_keyword(KW_SUBSET))) subsets = TRY(comma_list(p, parse_subset_definition));
  List<SymbolDefinition> define;
  if (TRY(p.eat_keyword(KW_DEFINE))) define = TRY(comma_list(p, parse_symbol_definition));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_MATCH_RECOGNIZE));
  // Built before the alias is read, so the record's meta is finished at the closing parenthesis,
  // while the factor's meta below is finished after the alias. The source factor is boxed inside
  // the record and so becomes a child of the new factor.
  Box<MatchRecognize> record =
      box<MatchRecognize>(p.arena(), box<TableFactor>(p.arena(), source), partition_by, order_by, measures, rows, skip,
                          pattern, subsets, define, p.finish_meta(start));
  OptBox<TableAlias> alias = TRY(p.g.from.table_alias(p));
  return TableFactor{TableFactor::MatchRecognize{record, alias, p.finish_meta(start)}};
}

}  // namespace korvel
