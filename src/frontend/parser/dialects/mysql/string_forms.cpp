// The mysql keyword-syntax string functions: TRIM([side] [chars] FROM s),
// POSITION(sub IN s) and SUBSTRING(s FROM pos [FOR len]). TRIM and SUBSTRING
// are the keyword form only with `(` right after the keyword and with the
// keyword shape inside; otherwise they are read again as a call. A given-up
// attempt is remembered (expr/forms.h), so nested forms stay linear.
#include <string>

#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/support.h"

namespace korvel {

using namespace expr_support;

namespace {

// Reads a whole expression from level 0. The exception among the operands here is the first one of
// POSITION, which has to stop early.
Result<Expr> operand(Parser& p) { return parse_expr_unrestricted(p, 0); }

// Whether the token after the keyword begins where the keyword ends.
Result<bool> next_is_adjacent(Parser& p, const Token& keyword) {
  // The keyword is still unread, so it is token 0 and its follower is token 1. In `TRIM(x)` at
  // offset 0 the keyword ends at 4 and `(` starts at 4, which gives true; in `TRIM (x)` the `(`
  // starts at 5, which gives false.
  return TRY(p.peek_nth(1)).span.start == keyword.span.end;
}

// The keyword read as a call: SUBSTRING(str, pos [, len]) with two or three
// arguments and no `*`.
Result<Expr> checked_substring_call(Parser& p, const Token& keyword) {
  Expr e = TRY(parse_name_or_call_mysql(p, keyword));
  // A result that is not a function call passes through unchecked, as the argument count concerns
  // calls only.
  if (const auto* f = std::get_if<Expr::Function>(&e.v)) {
    const FunctionCall& fc = *f->call;
    // SUBSTRING(s) and a call with four arguments fail here, SUBSTRING(s, 2) passes. The error
    // covers the whole call and quotes its source text.
    if (fc.wildcard || fc.args.size() < 2 || fc.args.size() > 3) {
      Span s = fc.meta.span;
      return Fail(error_at(s.start, s.end, expect::SUBSTRING_TWO_OR_THREE_ARGUMENTS,
                           ErrorText::owned(std::string(p.source_slice(s.start, s.end)))));
    }
  }
  return e;
}

}  // namespace

Result<Expr> parse_trim_mysql(Parser& p, const Token& keyword) {
  // This test comes before the attempt is made, so a spaced keyword leaves no record of a given-up
  // form.
  if (!TRY(next_is_adjacent(p, keyword))) return parse_name_or_call_mysql(p, keyword);
  KeywordFormAttempt attempt(p, TrialKind::Trim);
  auto reread_as_call = [&] { return parse_name_or_call_mysql(p, keyword); };
  if (attempt.given_up_before()) return reread_keyword_form(p, TrialKind::Trim, true, reread_as_call);
  auto as_call = [&]() {
    // The attempt is recorded as given up before the second reading starts. The flag passed to
    // reread_keyword_form is false here and true when an earlier reading had already given up.
    attempt.give_up();
    return reread_keyword_form(p, TrialKind::Trim, false, reread_as_call);
  };
  TRY(p.bump_peeked());
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_TRIM));
  std::optional<TrimWhere> side = TRY(parse_trim_side(p));
  OptBox<Expr> chars;
  Expr source;
  if (side) {
    // A side word settles the keyword form. No path below returns to the call reading, so a
    // missing FROM or `)` is a final error.
    attempt.committed();
    // TRIM(LEADING FROM s) leaves chars empty; TRIM(LEADING 'x' FROM s) reads 'x' first and then
    // requires FROM.
    if (!TRY(p.eat_keyword(KW_FROM))) {
      chars = box_expr(p, TRY(operand(p)));
      TRY_VOID(p.expect_keyword(KW_FROM));
    }
    source = TRY(operand(p));
  } else {
    Expr first = TRY(operand(p));
    if (!TRY(p.eat_keyword(KW_FROM))) {
      // TRIM(a, b) is refused at the comma with FROM expected, while TRIM(a) goes on to be read as
      // a call.
      if (TRY(p.peek_is_punct(PunctuationKind::Comma))) return Fail(p.error_expected(expect::FROM_AFTER_TRIM_OPERAND));
      return as_call();
    }
    attempt.committed();
    chars = box_expr(p, std::move(first));
    source = TRY(operand(p));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TRIM));
  List<Expr> sources = copy_list(p.arena(), &source, 1);
  return make_string_func(p, keyword.span, StringFunc{StringFunc::Trim{side, chars, true, sources, {}}});
}

Result<Expr> parse_position_mysql(Parser& p, const Token& keyword) {
  TRY(p.bump_peeked());
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_POSITION));
  Expr substr;
  {
    FlagScope restrict(p.restrict_and_or, true);
    // The operand must end before IN, which the next step expects as a separator; a full
    // expression could take `sub IN s` as a predicate. The scope closes before the second operand,
    // which is read without this limit.
    substr = TRY(p.g.expr.parse(p, 41));
  }
  TRY_VOID(p.expect_keyword(KW_IN));
  Expr string = TRY(operand(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_POSITION));
  Box<Expr> a = box_expr(p, std::move(substr));
  Box<Expr> b = box_expr(p, std::move(string));
  return make_string_func(p, keyword.span, StringFunc{StringFunc::Position{a, b, {}}});
}

Result<Expr> parse_substring_mysql(Parser& p, const Token& keyword) {
  if (!TRY(next_is_adjacent(p, keyword))) return parse_name_or_call_mysql(p, keyword);
  KeywordFormAttempt attempt(p, TrialKind::Substring);
  auto reread_as_call = [&] { return checked_substring_call(p, keyword); };
  if (attempt.given_up_before()) return reread_keyword_form(p, TrialKind::Substring, true, reread_as_call);
  TRY(p.bump_peeked());
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_SUBSTRING));
  // Empty parentheses hold no operand to parse, so they are handed to the call reading instead of
  // failing in operand().
  if (TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    attempt.give_up();
    return reread_keyword_form(p, TrialKind::Substring, false, reread_as_call);
  }
  Expr expr = TRY(operand(p));
  // Unlike TRIM, a comma is no error here: SUBSTRING(s, 2) arrives at the comma, gives up and is
  // read again from the keyword with its arguments counted.
  if (!TRY(p.eat_keyword(KW_FROM))) {
    attempt.give_up();
    return reread_keyword_form(p, TrialKind::Substring, false, reread_as_call);
  }
  attempt.committed();
  Expr start = TRY(operand(p));
  OptBox<Expr> count;
  if (TRY(p.eat_keyword(KW_FOR))) count = box_expr(p, TRY(operand(p)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SUBSTRING));
  // Taken right after `)` is read, so the span runs from the keyword through the closing
  // parenthesis.
  Span span = join_spans(keyword.span, p.prev_span());
  return finish_string_func(p, span.start, span.end, std::move(expr), box_expr(p, std::move(start)), count);
}

}  // namespace korvel
