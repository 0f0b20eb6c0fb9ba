// Operators (single ones, or runs where the dialect scans runs) and
// punctuation.
#pragma once

#include "frontend/tokenizer/scan/step.h"
#include "syntax/fault.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel::scan_detail {

// Bytes that may continue an operator run (when the dialect scans runs).
inline bool in_run_set(u8 c) {
  switch (c) {
    case '!': case '#': case '%': case '&': case '*': case '+': case '-': case '/': case '<':
    case '=': case '>': case '?': case '@': case '^': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}
// A run holding one of these keeps its trailing signs.
inline bool blocks_trimming(u8 c) {
  switch (c) {
    case '!': case '#': case '%': case '&': case '?': case '@': case '^': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}


inline Token Step::scan_operator() {
  if (f_.operator_runs) return scan_operator_run();
  uint32_t s = p;
  u8 b = src_[p];
  auto two = [&](u8 c) { return next_is(s + 1, c); };
  auto three = [&](u8 c1, u8 c2) { return next_is(s + 1, c1) && next_is(s + 2, c2); };
  auto emit = [&](OperatorKind k, uint32_t n) {
    p = s + n;
    return op_token(k, s, p);
  };
  switch (b) {
    case '!': return two('=') ? emit(OperatorKind::NotEq, 2) : emit(OperatorKind::Bang, 1);
    case '#':
      if (f_.jsonb_operators) {
        if (two('-')) return emit(operator_token::HashMinus, 2);
        if (three('>', '>')) return emit(operator_token::HashGtGt, 3);
        if (two('>')) return emit(operator_token::HashGt, 2);
      }
      return emit(OperatorKind::Hash, 1);
    case '%': return emit(OperatorKind::Percent, 1);
    case '&': return two('&') ? emit(OperatorKind::AmpAmp, 2) : emit(OperatorKind::Amp, 1);
    case '*': return emit(OperatorKind::Star, 1);
    case '+': return emit(OperatorKind::Plus, 1);
    case '-':
      if (f_.arrow_operators) {
        if (three('>', '>')) return emit(operator_token::MinusGtGt, 3);
        if (two('>')) return emit(operator_token::MinusGt, 2);
      }
      return emit(OperatorKind::Minus, 1);
    case '/':
      if (f_.double_slash_operator && two('/')) return emit(OperatorKind::SlashSlash, 2);
      return emit(OperatorKind::Slash, 1);
    case '<':
      if (two('<')) return emit(OperatorKind::ShiftLeft, 2);
      if (f_.spaceship_operator && three('=', '>')) return emit(OperatorKind::LtEqGt, 3);
      if (two('=')) return emit(OperatorKind::LtEq, 2);
      if (two('>')) return emit(OperatorKind::NotEq, 2);
      if (f_.containment_operators && two('@')) return emit(operator_token::LtAt, 2);
      return emit(OperatorKind::Lt, 1);
    case '=':
      if (f_.named_argument_arrows && two('>')) return emit(OperatorKind::Arrow, 2);
      if (f_.double_equals_operator && two('=')) return emit(OperatorKind::EqEq, 2);
      return emit(OperatorKind::Eq, 1);
    case '>':
      if (two('>')) return emit(OperatorKind::ShiftRight, 2);
      if (two('=')) return emit(OperatorKind::GtEq, 2);
      return emit(OperatorKind::Gt, 1);
    case '?':
      if (two('&')) return emit(operator_token::QuestionAmp, 2);
      if (two('|')) return emit(operator_token::QuestionPipe, 2);
      return emit(operator_token::Question, 1);
    case '@':
      if (two('>')) return emit(operator_token::AtGt, 2);
      if (two('?')) return emit(operator_token::AtQuestion, 2);
      if (two('@')) return emit(operator_token::AtAt, 2);
      internal_fault("the `@` dispatch arms route only `@>`/`@?`/`@@` to scan_operator");
    case '^':
      if (f_.caret_at_operator && two('@')) return emit(OperatorKind::CaretAt, 2);
      return emit(OperatorKind::Caret, 1);
    case '|':
      if (two('|')) return emit(OperatorKind::Concat, 2);
      return emit(OperatorKind::Pipe, 1);
    case '~': return emit(OperatorKind::Tilde, 1);
    default: internal_fault("dispatch routes only operator-class bytes to scan_operator");
  }
}

inline Token Step::scan_operator_run() {
  uint32_t s = p;
  // Inside the signs a trimmed run left behind, every sign is a token of its
  // own (the run from it holds only signs up to the same end): no rescan, so
  // a long run of signs is scanned in linear time.
  if (s >= sign_tail_.start && s < sign_tail_.end) {
    p = s + 1;
    return op_token(src_[s] == '+' ? OperatorKind::Plus : OperatorKind::Minus, s, p);
  }
  uint32_t j = s + 1;
  bool keep_signs = blocks_trimming(src_[s]);
  while (j < len_) {
    u8 c = src_[j];
    if (!in_run_set(c)) break;
    if (c == '#' && f_.hash_positional_columns) break;
    if (c == '?' && f_.anonymous_question_parameters) break;
    if ((c == '-' && next_is(j + 1, '-')) || (c == '/' && next_is(j + 1, '*'))) break;
    keep_signs = keep_signs || blocks_trimming(c);
    ++j;
  }
  if (!keep_signs) {
    const uint32_t run_end = j;
    while (j - s > 1 && (src_[j - 1] == '+' || src_[j - 1] == '-')) --j;
    if (j < run_end) sign_tail_ = SignTail{j, run_end};
  }
  uint32_t n = j - s;
  p = j;
  const u8* t = src_ + s;
  auto is2 = [&](char a, char b) { return t[0] == u8(a) && t[1] == u8(b); };
  auto is3 = [&](char a, char b, char c) { return t[0] == u8(a) && t[1] == u8(b) && t[2] == u8(c); };
  if (n == 3) {
    if (f_.spaceship_operator && is3('<', '=', '>')) return op_token(OperatorKind::LtEqGt, s, j);
    if (f_.arrow_operators && is3('-', '>', '>')) return op_token(operator_token::MinusGtGt, s, j);
    if (f_.jsonb_operators && is3('#', '>', '>')) return op_token(operator_token::HashGtGt, s, j);
    return op_token(OperatorKind::Custom, s, j);
  }
  if (n == 2) {
    if (is2('!', '=') || is2('<', '>')) return op_token(OperatorKind::NotEq, s, j);
    if (is2('&', '&')) return op_token(OperatorKind::AmpAmp, s, j);
    if (is2('<', '<')) return op_token(OperatorKind::ShiftLeft, s, j);
    if (is2('<', '=')) return op_token(OperatorKind::LtEq, s, j);
    if (is2('>', '=')) return op_token(OperatorKind::GtEq, s, j);
    if (is2('>', '>')) return op_token(OperatorKind::ShiftRight, s, j);
    if (is2('|', '|')) return op_token(OperatorKind::Concat, s, j);
    if (f_.jsonb_operators) {
      if (is2('#', '-')) return op_token(operator_token::HashMinus, s, j);
      if (is2('#', '>')) return op_token(operator_token::HashGt, s, j);
      if (is2('?', '&')) return op_token(operator_token::QuestionAmp, s, j);
      if (is2('?', '|')) return op_token(operator_token::QuestionPipe, s, j);
      if (is2('@', '?')) return op_token(operator_token::AtQuestion, s, j);
      if (is2('@', '@')) return op_token(operator_token::AtAt, s, j);
    }
    if (f_.arrow_operators && is2('-', '>')) return op_token(operator_token::MinusGt, s, j);
    if (f_.double_slash_operator && is2('/', '/')) return op_token(OperatorKind::SlashSlash, s, j);
    if (f_.containment_operators) {
      if (is2('<', '@')) return op_token(operator_token::LtAt, s, j);
      if (is2('@', '>')) return op_token(operator_token::AtGt, s, j);
    }
    if (f_.double_equals_operator && is2('=', '=')) return op_token(OperatorKind::EqEq, s, j);
    if (is2('=', '>')) {
      if (f_.named_argument_arrows) return op_token(OperatorKind::Arrow, s, j);
      p = s + 1;
      return op_token(OperatorKind::Eq, s, s + 1);
    }
    if (f_.caret_at_operator && is2('^', '@')) return op_token(OperatorKind::CaretAt, s, j);
    return op_token(OperatorKind::Custom, s, j);
  }
  if (n == 1) {
    switch (t[0]) {
      case '!': return op_token(OperatorKind::Bang, s, j);
      case '%': return op_token(OperatorKind::Percent, s, j);
      case '&': return op_token(OperatorKind::Amp, s, j);
      case '*': return op_token(OperatorKind::Star, s, j);
      case '+': return op_token(OperatorKind::Plus, s, j);
      case '-': return op_token(OperatorKind::Minus, s, j);
      case '/': return op_token(OperatorKind::Slash, s, j);
      case '<': return op_token(OperatorKind::Lt, s, j);
      case '=': return op_token(OperatorKind::Eq, s, j);
      case '>': return op_token(OperatorKind::Gt, s, j);
      case '^': return op_token(OperatorKind::Caret, s, j);
      case '|': return op_token(OperatorKind::Pipe, s, j);
      case '~': return op_token(OperatorKind::Tilde, s, j);
      case '#': return op_token(f_.hash_operator ? OperatorKind::Hash : OperatorKind::Custom, s, j);
      case '?': return op_token(f_.jsonb_operators ? operator_token::Question : OperatorKind::Custom, s, j);
      default: return op_token(OperatorKind::Custom, s, j);
    }
  }
  return op_token(OperatorKind::Custom, s, j);
}

inline Token Step::scan_punctuation(bool colon_equals) {
  uint32_t s = p++;
  switch (src_[s]) {
    case '(': return punct_token(PunctuationKind::LParen, s, p);
    case ')': return punct_token(PunctuationKind::RParen, s, p);
    case ',': return punct_token(PunctuationKind::Comma, s, p);
    case ';': return punct_token(PunctuationKind::Semicolon, s, p);
    case '.': return punct_token(PunctuationKind::Dot, s, p);
    case '[': return punct_token(PunctuationKind::LBracket, s, p);
    case ']': return punct_token(PunctuationKind::RBracket, s, p);
    case '{': return punct_token(PunctuationKind::LBrace, s, p);
    case '}': return punct_token(PunctuationKind::RBrace, s, p);
    case ':':
      if (next_is(p, ':')) {
        ++p;
        return punct_token(PunctuationKind::DoubleColon, s, p);
      }
      if (colon_equals && next_is(p, '=')) {
        ++p;
        return op_token(OperatorKind::ColonEquals, s, p);
      }
      return punct_token(PunctuationKind::Colon, s, p);
    default: internal_fault("dispatch routes only punctuation-class bytes to scan_punctuation");
  }
}

}  // namespace korvel::scan_detail
