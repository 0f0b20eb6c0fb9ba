// Parameters, variables and stage references: the tokens a sigil begins.
#include "frontend/tokenizer/scan/step.h"

#include "frontend/tokenizer/scan/numbers.h"
#include "frontend/tokenizer/scan/words.h"

namespace korvel::scan_detail {

// Scans tokens that begin with a sigil, each running from the saved start to wherever p comes to
// rest. Names go through scan_identifier_tail and numbers through ascii_digit_run; the scans
// report no error of their own, so a bare sigil still gives a token.
Token Step::scan_parameter() {
  uint32_t s = p;
  u8 b = src_[p++];
  if (b == '$' && digit_at(p)) {
    ascii_digit_run();
  } else if (b == '?') {
    // Without the flag, ?1 ends after the question mark and the 1 is left for the next token.
    if (s_.question_numbered_parameters && digit_at(p)) ascii_digit_run();
  } else {
    scan_identifier_tail();
  }
  return make_token(TokenKind::Parameter, s, p);
}

Token Step::scan_variable() {
  uint32_t s = p;
  if (next_is(p + 1, '@')) {
    p += 2;
    scan_identifier_tail();
    // At most one dotted part is taken: @@a.b.c stops after b.
    if (next_is(p, '.') && ident_starts_at(p + 1)) {
      ++p;
      scan_identifier_tail();
    }
  } else {
    ++p;
    scan_identifier_tail();
  }
  return make_token(TokenKind::Variable, s, p);
}

Token Step::scan_stage_reference() {
  uint32_t s = p;
  if (next_is(p + 1, '~')) {
    p += 2;
  } else if (next_is(p + 1, '%')) {
    p += 2;
    if (ident_starts_at(p)) scan_identifier_tail();
  } else {
    ++p;
    scan_identifier_tail();
    while (next_is(p, '.') && ident_starts_at(p + 1)) {
      ++p;
      scan_identifier_tail();
    }
  }
  // The path runs to a listed delimiter or the end, so @s/a/b.csv) stops before the parenthesis.
  if (next_is(p, '/')) {
    while (p < len_) {
      u8 c = src_[p];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '!' || c == '(' || c == ')' ||
          c == ',' || c == ';' || c == '<' || c == '=' || c == '>') {
        break;
      }
      ++p;
    }
  }
  return make_token(TokenKind::StageReference, s, p);
}

}  // namespace korvel::scan_detail
