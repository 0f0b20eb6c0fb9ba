// Number and string literals: the kind of a numeric text, string runs joined
// across whitespace, the UESCAPE clause of Unicode strings, and constants.
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"
#include "syntax/vocab/literal_text.h"

namespace korvel {

using namespace expr_support;

// Classifies by the text alone and computes no value. After an optional sign, the tests run in
// order: money, radix prefix, then a point or exponent. So -1e5 is a Float, or a Decimal with
// float_as_decimal, and 42 is an Integer, as is any text that matches none of the tests.
LiteralKind literal_text_kind(std::string_view text, bool float_as_decimal) {
  std::string_view rest = text;
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
  if (!rest.empty() && rest[0] == '$') return LiteralKind{LiteralKind::Money{}};
  // Has to come before the scan for `e`, since that letter is also a hex digit: 0x1E would
  // otherwise be taken for a number with an exponent.
  if (split_radix_prefix(rest).radix != 10) return LiteralKind{LiteralKind::Integer{}};
  // One pass over the (short) digits: a library search would scan the text
  // once per character sought.
  for (char c : rest) {
    if (c == '.' || c == 'e' || c == 'E') {
      if (float_as_decimal) return LiteralKind{LiteralKind::Decimal{}};
      return LiteralKind{LiteralKind::Float{}};
    }
  }
  return LiteralKind{LiteralKind::Integer{}};
}

// Uses the lexer's own text and error kind for a bad escape, so one found while parsing reads the
// same as one found by the lexer.
ParseError expr_support::invalid_escape_error(Span span) {
  return ParseError(ErrorText::of(expect::WELL_FORMED_SQL_TOKEN),
                    ErrorText::of(lex_error_text(LexErrorKind::InvalidEscapeSequence)), span,
                    lexical_error_kind(LexErrorKind::InvalidEscapeSequence));
}

namespace {

bool is_gap_space(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\n' || c == '\r'; }

}  // namespace

// Extends span over the plain quoted strings that follow and returns the widened span. No joined
// text is built: the result runs from the first string through the last and includes the
// whitespace between them.
Result<Span> concat_adjacent_strings(Parser& p, Span span, std::string_view text) {
  // A dollar-quoted string is never joined with what follows.
  if (!text.empty() && text[0] == '$') return span;
  const bool same_line = p.features().string_literals.same_line_adjacent_concat;
  std::string_view src = p.source();
  for (;;) {
    Token t = TRY(p.peek());
    if (t.kind != TokenKind::String) break;
    std::string_view next = p.token_text(t);
    // Only a string that opens directly with a quote continues the run; one with a prefix or
    // dollar quoting ends it and stays unread.
    if (next.empty() || (next[0] != '\'' && next[0] != '"')) break;
    std::string_view gap = src.substr(span.end, t.span.start - span.end);
    bool blank = true;
    bool newline = false;
    for (char c : gap) {
      if (!is_gap_space(c)) {
        blank = false;
        break;
      }
      if (c == '\n' || c == '\r') newline = true;
    }
    if (!blank) break;
    // With same_line off, 'a' 'b' on one line is an error, while the same strings on two lines are
    // joined.
    if (!same_line && !newline) {
      return Fail(error_at(t.span.start, t.span.end, expect::NEWLINE_BETWEEN_ADJACENT_STRING_LITERALS,
                           ErrorText::owned(std::string(next))));
    }
    consume(p);
    span = join_spans(span, t.span);
  }
  return span;
}

Result<Expr> parse_literal_keyword(Parser& p, LiteralKind kind) {
  Token t = TRY(p.peek());
  if (t.is_end()) internal_fault("parse_literal_keyword is reached only with a current token");
  consume(p);
  return make_literal_expr(p, kind, t.span);
}

Result<Expr> parse_escaped_string(Parser& p, Span span) {
  consume(p);
  std::string_view text = p.source_slice(span.start, span.end);
  LiteralKind kind{LiteralKind::String{}};
  // B'..' is a bit string where the dialect has them (bigquery's b'..' is bytes, a string literal)
  if (text.size() >= 2 && text[1] == '\'' && !p.features().string_literals.raw_and_bytes_prefixes) {
    if (text[0] == 'B' || text[0] == 'b') kind = LiteralKind{LiteralKind::BitString{BitStringRadix::Binary}};
    if (text[0] == 'X' || text[0] == 'x') kind = LiteralKind{LiteralKind::BitString{BitStringRadix::Hex}};
  }
  // The length test comes first so that indexes 1 and 2 exist. Like the bit-string kind, this is
  // decided from the first string alone, before any joining.
  const bool unicode = text.size() >= 3 && (text[0] == 'U' || text[0] == 'u') && text[1] == '&' && text[2] == '\'';
  Span run = TRY(concat_adjacent_strings(p, span, text));
  if (unicode) {
    // Runs after the join, so a UESCAPE clause applies to the whole run. The escapes are checked
    // only once the clause has been read, on the text of the returned span.
    run = TRY(parse_unicode_string(p, run));
    if (!unicode_escapes_valid(p.source_slice(run.start, run.end))) return Fail(invalid_escape_error(run));
  }
  return make_literal_expr(p, kind, run);
}

Result<Expr> parse_constant_value(Parser& p) {
  Token t = TRY(p.peek());
  switch (t.kind) {
    case TokenKind::Word:
    case TokenKind::QuotedIdent: {
      std::optional<Expr> e = TRY(peek_typed_string_start(p));
      // A word counts as a constant only when it starts a typed string. There is no fallback to a
      // name or call here, unlike in parse_typed_string_or_name; the temporal keywords below are
      // held to the same rule.
      if (!e) return Fail(p.error_expected(expect::CONSTANT_VALUE));
      return std::move(*e);
    }
    case TokenKind::Keyword: {
      switch (t.keyword) {
        case KW_DATE:
        case KW_INTERVAL:
        case KW_TIME:
        case KW_TIMESTAMP: {
          std::optional<LiteralKind> kind = TRY(p.g.expr.try_temporal_literal(p, t.keyword));
          if (!kind) return Fail(p.error_expected(expect::CONSTANT_VALUE));
          return make_literal_expr(p, *kind, join_spans(t.span, p.prev_span()));
        }
        case KW_TRUE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{true}});
        case KW_FALSE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{false}});
        case KW_NULL: return parse_literal_keyword(p, LiteralKind{LiteralKind::Null{}});
        default: {
          std::optional<Expr> e = TRY(peek_typed_string_start(p));
          if (!e) return Fail(p.error_expected(expect::CONSTANT_VALUE));
          return std::move(*e);
        }
      }
    }
    case TokenKind::Number:
      consume(p);
      // t is a copy, so its text and span can still be used after the consume.
      return make_literal_expr(p, literal_text_kind(p.token_text(t), p.parse_float_as_decimal), t.span);
    case TokenKind::String: return parse_escaped_string(p, t.span);
    default: return Fail(p.error_expected(expect::CONSTANT_VALUE));
  }
}

}  // namespace korvel
