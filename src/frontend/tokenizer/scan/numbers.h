// Numbers: decimal, radix-prefixed, money and positional-column literals.
#pragma once

#include "frontend/tokenizer/scan/step.h"
#include "frontend/tokenizer/scan/words.h"

namespace korvel::scan_detail {

// Scans numeric literals by moving the shared position p forward and building a token from the
// saved start up to p. scan_number picks a radix or decimal form and ends in finish_number, which
// can turn the result into an error; money and positional columns take plain digit runs and skip
// that check. Callers must enter the scan functions with p below len_, as the first byte is taken
// without a bounds check.
inline void Step::decimal_run() {
  bool prev_digit = false;
  while (p < len_) {
    u8 b = src_[p];
    if (is_ascii_digit(b)) {
      ++p;
      // A separator needs a digit right after it, so 1__2 stops after the 1.
      prev_digit = true;
    } else if (b == '_' && s_.digit_separators && digit_at(p + 1) && (!s_.separator_only_after_digit || prev_digit)) {
      ++p;
      prev_digit = false;
    } else {
      break;
    }
  }
}

inline bool Step::radix_digit(u8 b, int radix) {
  switch (radix) {
    case 16: return is_hex_digit(b);
    case 8: return b >= '0' && b <= '7';
    default: return b == '0' || b == '1';
  }
}

inline void Step::exponent() {
  if (p < len_ && (src_[p] == 'e' || src_[p] == 'E')) {
    uint32_t j = p + 1;
    if (j < len_ && (src_[j] == '+' || src_[j] == '-')) ++j;
    // p moves only once a digit is certain: in 1e+ it stays on the e, which is then left to the
    // trailing check.
    if (digit_at(j)) {
      p = j;
      decimal_run();
    }
  }
}

inline Token Step::finish_number(uint32_t start) {
  if (s_.reject_trailing_junk && ident_starts_at(p)) {
    // Taking the whole word first makes the error span cover all of 12abc, not just its digits.
    scan_identifier_tail();
    return fail(LexErrorKind::TrailingJunkAfterNumber, start, p);
  }
  return make_token(TokenKind::Number, start, p);
}

inline Token Step::scan_number() {
  uint32_t start = p;
  if (src_[p] == '.') {
    ++p;
    decimal_run();
    exponent();
    return finish_number(start);
  }
  if (src_[p] == '0' && p + 1 < len_) {
    u8 n = src_[p + 1];
    int radix = 0;
    if ((n == 'x' || n == 'X') && s_.hex_integer_literals) radix = 16;
    if ((n == 'o' || n == 'O') && s_.octal_integer_literals) radix = 8;
    if ((n == 'b' || n == 'B') && s_.binary_integer_literals) radix = 2;
    if (radix != 0) {
      uint32_t a = p + 2;
      // A prefix without a digit of its radix is no prefix: 0xg falls through to the decimal path,
      // which takes just the 0.
      bool ok = a < len_ && (radix_digit(src_[a], radix) ||
                             (src_[a] == '_' && s_.digit_separators && s_.separator_after_radix_prefix &&
                              a + 1 < len_ && radix_digit(src_[a + 1], radix)));
      if (ok) {
        p = a;
        while (p < len_) {
          u8 b = src_[p];
          if (radix_digit(b, radix)) {
            ++p;
          } else if (b == '_' && s_.digit_separators && p + 1 < len_ && radix_digit(src_[p + 1], radix)) {
            ++p;
          } else {
            break;
          }
        }
        return finish_number(start);
      }
    }
  }
  decimal_run();
  if (p < len_ && src_[p] == '.') {
    ++p;
    decimal_run();
  }
  exponent();
  return finish_number(start);
}

// Looks past the byte at p without moving: true for 5 or .5 after it, false for a lone dot.
inline bool Step::digit_follows() const { return digit_at(p + 1) || (next_is(p + 1, '.') && digit_at(p + 2)); }

inline void Step::ascii_digit_run() {
  while (p < len_ && is_ascii_digit(src_[p])) ++p;
}

inline Token Step::scan_money() {
  uint32_t start = p++;
  // No separators or exponent here, and digits may be missing on either side of the dot.
  if (next_is(p, '.')) {
    ++p;
    ascii_digit_run();
  } else {
    ascii_digit_run();
    if (next_is(p, '.')) {
      ++p;
      ascii_digit_run();
    }
  }
  return make_token(TokenKind::Number, start, p);
}

inline Token Step::scan_positional_column() {
  uint32_t start = p++;
  ascii_digit_run();
  return make_token(TokenKind::PositionalColumn, start, p);
}

}  // namespace korvel::scan_detail
