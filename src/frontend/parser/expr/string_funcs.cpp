// The string functions whose arguments are separated by keywords: TRIM,
// OVERLAY, POSITION and SUBSTRING, and the forms built the same way: CEIL and
// FLOOR with TO, COLLATION FOR, MATCH ... AGAINST. A shape that is not the
// keyword syntax is reread from the keyword as an ordinary call; such an
// abandoned attempt is remembered (forms.h), so nested calls stay linear.
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"

namespace korvel {

using namespace expr_support;

namespace {

Result<Expr> operand(Parser& p) { return parse_expr_unrestricted(p, 0); }

Result<Box<Expr>> boxed_operand(Parser& p) { return box_expr(p, TRY(operand(p))); }

// Needs at least one operand, so a successful result is never an empty list.
Result<List<Expr>> operand_list(Parser& p) {
  ListBuilder<Expr, 4> items(p.arena());
  items.push(TRY(operand(p)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(operand(p)));
  return items.finish();
}

// An attempt at a keyword form that can give up and reread its text as a call.
class Attempt : public KeywordFormAttempt {
 public:
  using KeywordFormAttempt::KeywordFormAttempt;
  // Gives up: back to the keyword, remembered, reread as a call.
  Result<Expr> reread_as_call(const Token& keyword) {
    give_up();
    return reread_name_or_call(p_, form(), keyword, false);
  }
};

}  // namespace

// Must be called after the closing parenthesis is consumed, because the span ends at the last
// consumed token. The visit writes one meta into whichever record the variant holds, which is why
// callers leave that member as empty braces.
Expr make_string_func(Parser& p, Span keyword, StringFunc f) {
  Meta meta{join_spans(keyword, p.prev_span()), p.next_node_id()};
  std::visit([&](auto& v) { v.meta = meta; }, f.v);
  Box<StringFunc> boxed = box<StringFunc>(p.arena(), f);
  return Expr{Expr::StringFunc{boxed, meta}};
}

// An empty result consumes nothing, so the caller can go on to read an operand at the same token.
Result<std::optional<TrimWhere>> parse_trim_side(Parser& p) {
  if (TRY(p.eat_keyword(KW_BOTH))) return std::optional<TrimWhere>(TrimWhere::Both);
  if (TRY(p.eat_keyword(KW_LEADING))) return std::optional<TrimWhere>(TrimWhere::Leading);
  if (TRY(p.eat_keyword(KW_TRAILING))) return std::optional<TrimWhere>(TrimWhere::Trailing);
  return std::optional<TrimWhere>();
}

// Accepts FROM with or without characters, and a side word followed by a plain list. TRIM(x), with
// neither a side nor FROM, is reread as an ordinary call.
Result<Expr> parse_trim(Parser& p, const Token& t) {
  Attempt attempt(p, TrialKind::Trim);
  if (attempt.given_up_before()) return reread_name_or_call(p, TrialKind::Trim, t, true);
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_TRIM));
  std::optional<TrimWhere> side = TRY(parse_trim_side(p));
  OptBox<Expr> chars;
  List<Expr> sources;
  // Records whether FROM was written. It becomes false only for a side word without FROM, as in
  // TRIM(LEADING x).
  bool from = true;
  if (TRY(p.eat_keyword(KW_FROM))) {
    // From here on the text can only be the keyword form, so later failures are errors and no
    // longer lead to a reread.
    attempt.committed();
    sources = TRY(operand_list(p));
  } else {
    Expr e = TRY(operand(p));
    // The meaning of the first expression depends on this word: before FROM it holds the
    // characters to trim, otherwise it is the first source.
    if (TRY(p.eat_keyword(KW_FROM))) {
      attempt.committed();
      chars = box_expr(p, std::move(e));
      sources = TRY(operand_list(p));
    } else if (side) {
      attempt.committed();
      ListBuilder<Expr, 4> items(p.arena());
      // TRIM(BOTH a, b) comes here: chars stays empty and the sources are a and b, with the
      // already parsed a pushed first.
      items.push(std::move(e));
      while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(operand(p)));
      sources = items.finish();
      from = false;
    } else {
      TRY(p.peek());
      return attempt.reread_as_call(t);
    }
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TRIM));
  return make_string_func(p, t.span, StringFunc{StringFunc::Trim{side, chars, from, sources, {}}});
}

// The stricter variant: one source only, and FROM is required once a side is given. The fallback
// to a call remains for a single plain argument such as TRIM(x).
Result<Expr> parse_trim_standard(Parser& p, const Token& t) {
  Attempt attempt(p, TrialKind::Trim);
  if (attempt.given_up_before()) return reread_name_or_call(p, TrialKind::Trim, t, true);
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_TRIM));
  std::optional<TrimWhere> side = TRY(parse_trim_side(p));
  OptBox<Expr> chars;
  Box<Expr> source;
  if (side) {
    attempt.committed();
    // TRIM(BOTH FROM x) has no characters, so chars stays empty; in TRIM(BOTH c FROM x) the
    // characters come first and FROM must follow them.
    if (!TRY(p.eat_keyword(KW_FROM))) {
      chars = TRY(boxed_operand(p));
      TRY_VOID(p.expect_keyword(KW_FROM));
    }
    source = TRY(boxed_operand(p));
  } else {
    Expr e = TRY(operand(p));
    if (TRY(p.eat_keyword(KW_FROM))) {
      attempt.committed();
      chars = box_expr(p, std::move(e));
      source = TRY(boxed_operand(p));
    } else if (TRY(p.peek_is_punct(PunctuationKind::Comma))) {
      // A comma is reported here and not left to the call reader, so TRIM(a, b) is an error in
      // this variant.
      return Fail(p.error_expected(expect::FROM_AFTER_TRIM_OPERAND));
    } else {
      return attempt.reread_as_call(t);
    }
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TRIM));
  // The record holds a list of sources, so the single one is wrapped. The flag before it is always
  // true, as both paths that reach this line have consumed FROM.
  ListBuilder<Expr, 1> sources(p.arena());
  sources.push(*source);
  return make_string_func(p, t.span, StringFunc{StringFunc::Trim{side, chars, true, sources.finish(), {}}});
}

namespace {

// The standard flag changes only what happens when the keyword form is missing: with it, an empty
// list or a missing PLACING is an error; without it, the text is reread as a call.
Result<Expr> overlay(Parser& p, const Token& t, bool standard) {
  Attempt attempt(p, TrialKind::Overlay);
  if (attempt.given_up_before()) return reread_name_or_call(p, TrialKind::Overlay, t, true);
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_OVERLAY));
  if (TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    if (standard) return Fail(p.error_expected(expect::EXPRESSION));
    return attempt.reread_as_call(t);
  }
  Box<Expr> target = TRY(boxed_operand(p));
  if (!TRY(p.eat_keyword(KW_PLACING))) {
    if (standard) return Fail(p.error_expected(expect::PLACING_AFTER_OVERLAY_TARGET));
    return attempt.reread_as_call(t);
  }
  // PLACING settles the form, so FROM and a start are now mandatory. FOR stays optional, and
  // without it count is empty.
  attempt.committed();
  Box<Expr> replacement = TRY(boxed_operand(p));
  TRY_VOID(p.expect_keyword(KW_FROM));
  Box<Expr> start = TRY(boxed_operand(p));
  OptBox<Expr> count;
  if (TRY(p.eat_keyword(KW_FOR))) count = TRY(boxed_operand(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_OVERLAY));
  return make_string_func(p, t.span, StringFunc{StringFunc::Overlay{target, replacement, start, count, {}}});
}

// `standard`: FROM first only and no SIMILAR; `similar`: the SIMILAR form.
Result<Expr> substring(Parser& p, const Token& t, bool standard, bool similar) {
  Attempt attempt(p, TrialKind::Substring);
  if (attempt.given_up_before()) return reread_name_or_call(p, TrialKind::Substring, t, true);
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_SUBSTRING));
  // An empty argument list is reread as a call even with standard set, unlike in overlay.
  if (TRY(p.peek_is_punct(PunctuationKind::RParen))) return attempt.reread_as_call(t);
  Expr e = TRY(operand(p));
  OptBox<Expr> start, count;
  if (TRY(p.eat_keyword(KW_FROM))) {
    attempt.committed();
    start = TRY(boxed_operand(p));
    if (TRY(p.eat_keyword(KW_FOR))) count = TRY(boxed_operand(p));
  } else if (!standard && TRY(p.eat_keyword(KW_FOR))) {
    // FOR may come first here, so SUBSTRING(x FOR 2 FROM 3) and SUBSTRING(x FROM 3 FOR 2) both end
    // with start 3 and count 2. With FOR alone, start stays empty.
    attempt.committed();
    count = TRY(boxed_operand(p));
    if (TRY(p.eat_keyword(KW_FROM))) start = TRY(boxed_operand(p));
  } else if (!standard && similar && TRY(p.eat_keyword(KW_SIMILAR))) {
    attempt.committed();
    // SIMILAR requires ESCAPE and has a record of its own, so this branch closes the parenthesis
    // and returns without reaching the shared ending.
    Box<Expr> pattern = TRY(boxed_operand(p));
    TRY_VOID(p.expect_keyword(KW_ESCAPE));
    Box<Expr> escape = TRY(boxed_operand(p));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SUBSTRING));
    Box<Expr> operand_box = box_expr(p, std::move(e));
    return make_string_func(p, t.span, StringFunc{StringFunc::SubstringSimilar{operand_box, pattern, escape, {}}});
  } else {
    // SUBSTRING(x, 1, 2) ends here, as a comma follows x. With standard set, so does a leading
    // FOR, because the test above does not consume it.
    return attempt.reread_as_call(t);
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SUBSTRING));
  return finish_string_func(p, t.span.start, t.span.end, std::move(e), start, count);
}

}  // namespace

Result<Expr> parse_overlay(Parser& p, const Token& t) { return overlay(p, t, false); }
Result<Expr> parse_overlay_standard(Parser& p, const Token& t) { return overlay(p, t, true); }
Result<Expr> parse_substring(Parser& p, const Token& t) { return substring(p, t, false, true); }
// The last argument has no effect here, since SIMILAR is tested only when standard is false.
Result<Expr> parse_substring_standard(Parser& p, const Token& t) { return substring(p, t, true, false); }
Result<Expr> parse_substring_without_similar(Parser& p, const Token& t) { return substring(p, t, false, false); }

Result<Expr> parse_position(Parser& p, Span keyword) {
  TRY(p.peek());
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_POSITION));
  Expr substr, string;
  {
    // The flag keeps the first operand from taking IN as its own operator; IN has to remain as the
    // separator expected below. Each block restores the flag at its end, so it does not leak into
    // the code after it.
    FlagScope restrict(p.restrict_and_or, true);
    substr = TRY(p.g.expr.parse(p, 0));
  }
  TRY_VOID(p.expect_keyword(KW_IN));
  {
    FlagScope restrict(p.restrict_and_or, true);
    string = TRY(p.g.expr.parse(p, 0));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_POSITION));
  Box<Expr> a = box_expr(p, std::move(substr));
  Box<Expr> b = box_expr(p, std::move(string));
  return make_string_func(p, keyword, StringFunc{StringFunc::Position{a, b, {}}});
}

// The two offsets are those of the keyword, not of the whole call; make_string_func extends the
// span to the last consumed token. Either of from and count may be empty.
Expr finish_string_func(Parser& p, uint32_t start, uint32_t end, Expr operand_expr, OptBox<Expr> from,
                        OptBox<Expr> count) {
  Box<Expr> e = box_expr(p, std::move(operand_expr));
  return make_string_func(p, make_span(start, end), StringFunc{StringFunc::Substring{e, from, count, {}}});
}

// Handles CEIL, CEILING and FLOOR, which differ from a call only by TO: CEIL(x TO f) builds a
// record, while CEIL(x) and CEIL(x, 2) are reread as calls.
Result<Expr> parse_ceil_floor(Parser& p, const Token& t) {
  Attempt attempt(p, TrialKind::CeilFloor);
  if (attempt.given_up_before()) return reread_name_or_call(p, TrialKind::CeilFloor, t, true);
  const bool floor = t.is_keyword(KW_FLOOR);
  consume(p);
  TRY_VOID(open_paren(p, floor ? expect::OPEN_AFTER_FLOOR : expect::OPEN_AFTER_CEIL));
  if (TRY(p.peek_is_punct(PunctuationKind::RParen))) return attempt.reread_as_call(t);
  Expr e = TRY(operand(p));
  if (!TRY(p.eat_keyword(KW_TO))) return attempt.reread_as_call(t);
  attempt.committed();
  // The field is taken as an identifier and is not compared with a list of known units here.
  Ident field = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, floor ? expect::CLOSE_FLOOR : expect::CLOSE_CEIL));
  Box<Expr> boxed = box_expr(p, std::move(e));
  if (floor) return make_string_func(p, t.span, StringFunc{StringFunc::FloorTo{boxed, field, {}}});
  // The spelling is stored because two keywords lead to CeilTo; FloorTo needs no such mark.
  CeilSpelling spelling = t.is_keyword(KW_CEILING) ? CeilSpelling::Ceiling : CeilSpelling::Ceil;
  return make_string_func(p, t.span, StringFunc{StringFunc::CeilTo{boxed, field, spelling, {}}});
}

Result<Expr> parse_collation_for(Parser& p, Span keyword) {
  TRY(p.peek());
  consume(p);
  // There is no attempt to give up here, so a word other than FOR after the keyword is an error
  // and not a reread.
  TRY_VOID(p.expect_keyword(KW_FOR));
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_COLLATION_FOR));
  Box<Expr> e = TRY(boxed_operand(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COLLATION_FOR));
  return make_string_func(p, keyword, StringFunc{StringFunc::CollationFor{e, {}}});
}

Result<Expr> parse_match_against(Parser& p, Span keyword) {
  TRY(p.peek());
  consume(p);
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_MATCH));
  ListBuilder<Expr, 4> columns(p.arena());
  // Only column references are accepted in this list, and at least one is needed.
  columns.push(TRY(parse_column_ref(p)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) columns.push(TRY(parse_column_ref(p)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_MATCH_COLUMN_LIST));
  TRY_VOID(p.expect_contextual_keyword("against"));
  TRY_VOID(open_paren(p, expect::OPEN_AFTER_AGAINST));
  Expr against;
  {
    // The search text is read with the flag set and from the operand level of comparisons, so that
    // IN in a text such as 'a' IN BOOLEAN MODE is left for the modifier instead of starting a
    // predicate.
    FlagScope restrict(p.restrict_and_or, true);
    against = TRY(p.g.expr.parse(p, power::COMPARE_RIGHT));
  }
  std::optional<MatchSearchModifier> modifier = TRY(parse_match_search_modifier(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_AGAINST));
  Box<Expr> a = box_expr(p, std::move(against));
  return make_string_func(p, keyword, StringFunc{StringFunc::MatchAgainst{columns.finish(), a, modifier, {}}});
}

// Returns empty without consuming anything when neither IN nor WITH follows. Either word settles
// on a modifier, and the rest of its words are then required.
Result<std::optional<MatchSearchModifier>> parse_match_search_modifier(Parser& p) {
  using R = std::optional<MatchSearchModifier>;
  // Shared by the two places where WITH may appear: by itself, or after IN NATURAL LANGUAGE MODE.
  // Both words are contextual and are matched by their text.
  auto query_expansion = [&p]() -> Result<void> {
    TRY_VOID(p.expect_contextual_keyword("query"));
    TRY_VOID(p.expect_contextual_keyword("expansion"));
    return {};
  };
  if (TRY(p.eat_keyword(KW_IN))) {
    if (TRY(p.eat_keyword(KW_BOOLEAN))) {
      TRY_VOID(p.expect_keyword(KW_MODE));
      return R(MatchSearchModifier::Boolean);
    }
    TRY_VOID(p.expect_keyword(KW_NATURAL));
    TRY_VOID(p.expect_keyword(KW_LANGUAGE));
    TRY_VOID(p.expect_keyword(KW_MODE));
    // WITH after the mode gives NaturalLanguageQueryExpansion, while a bare WITH QUERY EXPANSION
    // below gives QueryExpansion, so the two spellings stay distinct. After BOOLEAN MODE no WITH
    // is read.
    if (TRY(p.eat_keyword(KW_WITH))) {
      TRY_VOID(query_expansion());
      return R(MatchSearchModifier::NaturalLanguageQueryExpansion);
    }
    return R(MatchSearchModifier::NaturalLanguage);
  }
  if (TRY(p.eat_keyword(KW_WITH))) {
    TRY_VOID(query_expansion());
    return R(MatchSearchModifier::QueryExpansion);
  }
  return R();
}

}  // namespace korvel
