/*
 * Turns SQL text into tokens, one per call or a whole source at once, guided by a dialect's
 * feature flags and byte classes. The public functions build a Step at the scanner's position, let
 * it skip trivia and dispatch on the first byte of the next token, then write the position back.
 * scan_all loops over the step when trivia are wanted; otherwise it uses run_all, which scans
 * common tokens itself and hands the rest to the step. Inside, a failure travels as a token of
 * kind FAILED with its LexError kept in the Step. The VersionedCommentState belongs to the caller,
 * since a versioned comment opened in one step is closed in a later one.
 */
#include "frontend/tokenizer/scan.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "syntax/fault.h"
#include "syntax/unicode/unicode.h"
#include "syntax/vocab/keyword_lookup.h"
#include "syntax/vocab/literal_text.h"

namespace korvel {
namespace {

using u8 = unsigned char;

inline bool is_ascii_digit(u8 b) { return b >= '0' && b <= '9'; }
// Setting bit 0x20 folds an upper-case letter to lower case, so 'F' (0x46) becomes 'f' (0x66) and
// one range test serves both cases.
inline bool is_hex_digit(u8 b) { return is_ascii_digit(b) || ((b | 0x20) >= 'a' && (b | 0x20) <= 'f'); }

// Built as two machine words so that GCC keeps the token in registers
// instead of assembling it byte by byte on the stack.
inline Token make_token(TokenKind kind, uint32_t start, uint32_t end, uint8_t detail = 0, KeywordId kw = 0) {
  // The memcpy below fills the first eight bytes of the token in one go, so those bytes must be
  // kind, detail, keyword and span.start in that order, with span.end right after them.
  static_assert(sizeof(Token) == 12 && offsetof(Token, span) == 4);
  // The packed word has the members' layout only when the low byte comes first in memory; any
  // other byte order builds the token member by member.
  if constexpr (std::endian::native != std::endian::little) return Token{kind, detail, kw, Span{start, end}};
  uint64_t head = uint64_t(kind) | (uint64_t(detail) << 8) | (uint64_t(kw) << 16) | (uint64_t(start) << 32);
  Token t;
  std::memcpy(&t, &head, 8);
  t.span.end = end;
  return t;
}
// The operator kind is stored in the token's one-byte detail, so its values must fit in eight
// bits.
inline Token op_token(OperatorKind k, uint32_t start, uint32_t end) {
  return make_token(TokenKind::Operator, start, end, static_cast<uint8_t>(k));
}
inline Token punct_token(PunctuationKind k, uint32_t start, uint32_t end) {
  return make_token(TokenKind::Punctuation, start, end, static_cast<uint8_t>(k));
}
// Inside a step a failure is a marker token; the error itself waits in the
// step. Plain tokens return through registers, which keeps the per-token
// path free of store-forwarding stalls.
constexpr TokenKind FAILED = static_cast<TokenKind>(254);

// Letters that begin a word in every dialect whatever follows them: every
// ASCII letter but those that can prefix a string (E, B, X, N, U). No record
// opens a quoted identifier with a letter (checked with the records).
constexpr std::array<bool, 256> make_plain_word_start() {
  std::array<bool, 256> t{};
  // c - 32 is the upper-case twin: 'a' is 97 and 'A' is 65.
  for (int c = 'a'; c <= 'z'; ++c) t[c] = t[c - 32] = true;
  for (char c : {'e', 'b', 'x', 'n', 'u'}) t[u8(c)] = t[u8(c - 32)] = false;
  return t;
}
constexpr std::array<bool, 256> PLAIN_WORD_START = make_plain_word_start();

// The letters left out above: E, B, X, N and U begin a word unless the next
// byte is a quote or '&' (as in E'..', U&'..'), whatever the dialect.
constexpr std::array<bool, 256> make_word_start_unless_quoted() {
  std::array<bool, 256> t{};
  for (char c : {'e', 'b', 'x', 'n', 'u'}) t[u8(c)] = t[u8(c - 32)] = true;
  return t;
}
constexpr std::array<bool, 256> WORD_START_UNLESS_QUOTED = make_word_start_unless_quoted();

// A word the fast path has measured: its length and its keyword key (the
// folded bytes as keyword_table::lookup builds them).
struct ShortWord {
  // Bytes 0 to 7 of the folded word are in a, bytes 8 to 15 in b, with zeros after the word's end.
  // "Select" gives the bytes of "select" and two zeros in a, zero in b, and n = 6.
  uint64_t a;
  uint64_t b;
  uint32_t n;
};

// The fast path for the commonest word: fewer than sixteen bytes of
// [A-Za-z0-9_] at `at`, where at least sixteen bytes are readable. Every
// record gives exactly these ASCII bytes BC_IDENT_CONTINUE; a run that stops
// at '$', at a non-ASCII byte or only after sixteen bytes is left to the
// general path (false). The bytes classified are also the keyword key.
inline bool measure_short_word(const u8* src, uint32_t at, const uint8_t* cls, ShortWord& w) {
#if defined(__SSE2__)
  // The load is unaligned because a word may begin at any offset. It reads src[at] to src[at +
  // 15], hence the sixteen readable bytes asked of the caller.
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
  // Adding 0x80 - lo moves the bytes [lo, lo + k) to the k smallest signed
  // values, so one signed comparison tests the range.
  const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
  // 0x80 - 'a' is 0x1F, so 'a' (0x61) becomes 0x80, which is -128 signed, and 'z' becomes -103.
  // Both are below -102, while '{' lands on -102 and fails.
  const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(char(0x80 - 'a'))), _mm_set1_epi8(-128 + 26));
  const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(char(0x80 - '0'))), _mm_set1_epi8(-128 + 10));
  const __m128i underscore = _mm_cmpeq_epi8(v, _mm_set1_epi8('_'));
  const unsigned in_word = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
  // The inverted mask has ones above bit 15, so the count is defined even when sixteen bytes
  // match, and then gives 16. For "id = 1" bits 0 and 1 are set in in_word and n is 2.
  const unsigned n = unsigned(__builtin_ctz(~in_word));  // 0..16
  // With n = 16 the byte after the run may lie outside the source, so the index wraps to 0; the
  // test below rejects that n anyway.
  const u8 stop = src[at + (n & 15)];
  // The unsigned subtraction rejects both ends at once: n = 0 wraps to a huge value and n = 16
  // gives 15. The class test comes last and catches a stop byte that this dialect still counts as
  // part of a word.
  if (n - 1 >= 15 || stop >= 0x80 || stop == '$' || (cls[stop] & BC_IDENT_CONTINUE)) return false;
  // The key folds A to Z alone. Setting 0x20 in each byte would turn '_' (0x5F) into 0x7F and
  // spoil the key.
  const __m128i upper = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(char(0x80 - 'A'))), _mm_set1_epi8(-128 + 26));
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  // Lanes whose index is below n become all ones. With n = 6 lanes 0 to 5 survive and the text
  // after the word is cleared from the key.
  const __m128i inside = _mm_cmpgt_epi8(_mm_set1_epi8(char(n)), index);
  const __m128i key = _mm_and_si128(_mm_or_si128(v, _mm_and_si128(upper, _mm_set1_epi8(0x20))), inside);
  w.a = uint64_t(_mm_cvtsi128_si64(key));
  // The intrinsic extracts the low half, so the upper eight bytes are moved down first.
  w.b = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(key, key)));
  w.n = n;
  return true;
#else
  (void)src, (void)at, (void)cls, (void)w;
  // Without SSE2 each word takes the general path, and run_all then has nothing to batch.
  return false;
#endif
}

// The kind (Word or Keyword) and keyword id of a measured word, returned
// as the token's first four bytes: kind, detail 0, keyword.
inline uint32_t short_word_head(const ShortWord& w) {
  bool hit;
  const KeywordId id = keyword_table::lookup_folded(w.a, w.b, 0, w.n, hit);
  // Arithmetic rather than a choice, which GCC would turn into a branch
  // that waits for the table reads and is mispredicted.
  static_assert(uint8_t(TokenKind::Word) == 0 && uint8_t(TokenKind::Keyword) == 1);
  // A hit negates 1 to 0xFFFFFFFF and keeps the id; a miss gives mask 0 and clears it. A keyword
  // with id 5 therefore yields 0x00050001, and a plain word yields 0.
  const uint32_t hit_mask = -uint32_t(hit);
  return uint32_t(hit) | ((uint32_t(id) << 16) & hit_mask);
}

// Unpacks the head: the low byte is the token kind and the upper sixteen bits are the keyword id.
inline Token short_word_token(const ShortWord& w, uint32_t at) {
  const uint32_t head = short_word_head(w);
  return make_token(TokenKind(uint8_t(head)), at, at + w.n, 0, KeywordId(head >> 16));
}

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

// One scanning step over the scanner's source. `p` is the working position;
// the caller writes it back into the Scanner.
class Step {
 public:
  // The step keeps references to the source, the features and the comment state, so these must
  // outlive it. The position is copied, and offsets are 32 bits wide.
  Step(Scanner& scanner, const DialectFeatures& f, VersionedCommentState& versioned)
      : p(scanner.position),
        src_(reinterpret_cast<const u8*>(scanner.source.data())),
        len_(static_cast<uint32_t>(scanner.source.size())),
        f_(f),
        cls_(f.byte_classes.data()),
        versioned_(versioned) {}

  // Collect decides at compile time whether trivia are recorded. `trivia` is dereferenced only
  // when it is true, so run<false> may be given nullptr.
  template <bool Collect>
  Token run(std::vector<Trivia>* trivia);

  // Scans to the end (or the first error, which it returns) appending every
  // token; no trivia.
  std::optional<LexError> run_all(std::vector<Token>& tokens);

  // Meaningful only after a FAILED token; it is not reset between steps.
  LexError error{};

  uint32_t p;

 private:
  const u8* src_;
  uint32_t len_;
  const DialectFeatures& f_;
  const uint8_t* cls_;
  VersionedCommentState& versioned_;

  u8 at(uint32_t i) const { return src_[i]; }
  // False past the end, so chains of lookahead need no length test of their own. digit_at below
  // follows the same rule.
  bool next_is(uint32_t i, u8 c) const { return i < len_ && src_[i] == c; }
  bool digit_at(uint32_t i) const { return i < len_ && is_ascii_digit(src_[i]); }

  // --- identifiers -------------------------------------------------------
  bool ident_starts_at(uint32_t off) const {
    if (off >= len_) return false;
    u8 b = src_[off];
    if (b < 0x80) return (cls_[b] & BC_IDENT_START) != 0;
    uint32_t cp;
    // A return of 0 means that the bytes are not well-formed UTF-8, and such bytes begin no
    // identifier.
    if (decode_utf8(src_ + off, src_ + len_, cp) == 0) return false;
    // U+00AA is the first alphabetic character beyond ASCII, so the comparison spares the table
    // lookup for anything lower.
    return cp >= 0xAA && is_alphabetic(cp);
  }

  void scan_identifier_tail() {
    // Alternates between a tight loop over ASCII bytes and the slower cases, '$' and non-ASCII
    // characters. p starts just past the identifier's first character and may not move at all.
    for (;;) {
      while (p < len_) {
        u8 b = src_[p];
        if (b >= 0x80 || !(cls_[b] & BC_IDENT_CONTINUE)) break;
        ++p;
      }
      if (p >= len_) return;
      u8 b = src_[p];
      if (b < 0x80) {
        // With the flag on, "a$b" is one word; with it off, the word ends at "a", unless the class
        // table itself lets '$' continue.
        if (b == '$' && f_.dollar_in_identifiers) {
          ++p;
          continue;
        }
        return;
      }
      uint32_t cp;
      int n = decode_utf8(src_ + p, src_ + len_, cp);
      // Ill-formed bytes end the identifier without an error here; the next step meets them as its
      // first byte and reports them.
      if (n == 0) return;
      // Numeric characters may continue a word but not begin one, so "x²" is a single word. U+00B2
      // is the first numeric character beyond ASCII.
      if ((cp >= 0xAA && is_alphabetic(cp)) || (cp >= 0xB2 && is_numeric_char(cp))) {
        p += uint32_t(n);
        continue;
      }
      return;
    }
  }

  // Expects p at a character that can begin an identifier; neither path checks that fully.
  Token scan_word() {
    ShortWord w;
    // A word within the last fifteen bytes of the source goes to the general path, because the
    // vector load would run past the end.
    if (len_ - p >= 16 && measure_short_word(src_, p, cls_, w)) {
      Token t = short_word_token(w, p);
      p += w.n;
      return t;
    }
    return scan_word_general();
  }

  // run_all calls this directly once measure_short_word has refused a word, so the word is not
  // measured twice.
  Token scan_word_general() {
    uint32_t start = p;
    if (p >= len_) internal_fault("dispatch routes only identifier-start characters to scan_word");
    u8 b = src_[p];
    if (b < 0x80) {
      // The first character is taken without looking at its class, because the dispatch has
      // already done so.
      ++p;
    } else {
      uint32_t cp;
      int n = decode_utf8(src_ + p, src_ + len_, cp);
      if (n == 0) internal_fault("dispatch routes only identifier-start characters to scan_word");
      p += uint32_t(n);
    }
    scan_identifier_tail();
    KeywordId id = keyword_table::lookup(src_ + start, p - start, len_ - start);
    // Chosen without a branch: whether a word is a keyword follows no pattern.
    bool keyword = id != NO_KEYWORD;
    // A miss stores 0 rather than NO_KEYWORD, so a Word token looks the same whether it came from
    // here or from the fast path.
    return make_token(keyword ? TokenKind::Keyword : TokenKind::Word, start, p, 0, keyword ? id : KeywordId(0));
  }

  // --- numbers -----------------------------------------------------------
  void decimal_run() {
    // Starts false, so that with reject_trailing_junk a run cannot open with a separator: in
    // "1._5" the run after the dot stops at once. In either mode a '_' needs a digit after it, so
    // "1__2" stops after the 1.
    bool prev_digit = false;
    while (p < len_) {
      u8 b = src_[p];
      if (is_ascii_digit(b)) {
        ++p;
        prev_digit = true;
      } else if (b == '_' && f_.digit_separators && digit_at(p + 1) && (!f_.reject_trailing_junk || prev_digit)) {
        ++p;
        prev_digit = false;
      } else {
        break;
      }
    }
  }

  // Any radix other than 16 and 8 is treated as binary; the caller passes 16, 8 or 2.
  static bool radix_digit(u8 b, int radix) {
    switch (radix) {
      case 16: return is_hex_digit(b);
      case 8: return b >= '0' && b <= '7';
      default: return b == '0' || b == '1';
    }
  }

  void exponent() {
    if (p < len_ && (src_[p] == 'e' || src_[p] == 'E')) {
      // The lookahead runs on j so that p stays at the 'e' when no digit follows. "1e+" leaves
      // "e+" unread, to be judged by finish_number or the next step.
      uint32_t j = p + 1;
      if (j < len_ && (src_[j] == '+' || src_[j] == '-')) ++j;
      if (digit_at(j)) {
        p = j;
        // The exponent's digits may hold separators under the same rule as the others.
        decimal_run();
      }
    }
  }

  // Every path of scan_number ends here. With reject_trailing_junk, "12abc" fails as a whole;
  // without it the result is 12 and "abc" is left for the next token.
  Token finish_number(uint32_t start) {
    if (f_.reject_trailing_junk && ident_starts_at(p)) {
      // Widens the error span over the rest of the junk word, so "12abc" reports bytes 0 to 5
      // rather than the digits alone.
      scan_identifier_tail();
      return fail(LexErrorKind::TrailingJunkAfterNumber, start, p);
    }
    return make_token(TokenKind::Number, start, p);
  }

  // Expects p at a digit, or at a '.' that the dispatch has seen to be followed by a digit.
  Token scan_number() {
    uint32_t start = p;
    if (src_[p] == '.') {
      ++p;
      decimal_run();
      exponent();
      return finish_number(start);
    }
    if (src_[p] == '0' && p + 1 < len_) {
      u8 n = src_[p + 1];
      // Stays 0 when the letter is no radix prefix or the dialect lacks that form; the number is
      // then read as decimal, beginning with the 0.
      int radix = 0;
      if ((n == 'x' || n == 'X') && f_.hex_integer_literals) radix = 16;
      if ((n == 'o' || n == 'O') && f_.octal_integer_literals) radix = 8;
      if ((n == 'b' || n == 'B') && f_.binary_integer_literals) radix = 2;
      if (radix != 0) {
        uint32_t a = p + 2;
        // The prefix counts only when a digit of its radix follows, directly or after one
        // permitted separator. "0xg" falls through to the decimal path, which stops after the 0.
        bool ok = a < len_ && (radix_digit(src_[a], radix) ||
                               (src_[a] == '_' && f_.digit_separators && f_.separator_after_radix_prefix &&
                                a + 1 < len_ && radix_digit(src_[a + 1], radix)));
        if (ok) {
          // p goes to the first byte after the prefix, not past it, because the loop itself takes
          // the digit or separator just checked.
          p = a;
          while (p < len_) {
            u8 b = src_[p];
            if (radix_digit(b, radix)) {
              ++p;
            } else if (b == '_' && f_.digit_separators && p + 1 < len_ && radix_digit(src_[p + 1], radix)) {
              ++p;
            } else {
              break;
            }
          }
          // Radix numbers have no fraction and no exponent: "0x1.5" ends after "0x1".
          return finish_number(start);
        }
      }
    }
    decimal_run();
    // The dot is taken even when no digit follows, so "1." is one number and "1..2" scans as "1."
    // and ".2".
    if (p < len_ && src_[p] == '.') {
      ++p;
      decimal_run();
    }
    exponent();
    return finish_number(start);
  }

  // Tells whether an amount follows the sigil at p: "$5" and "$.5" qualify, "$." does not.
  bool digit_follows() const { return digit_at(p + 1) || (next_is(p + 1, '.') && digit_at(p + 2)); }

  void ascii_digit_run() {
    while (p < len_ && is_ascii_digit(src_[p])) ++p;
  }

  // The token includes the '$' and has kind Number. Only plain digits are read, with no separators
  // or exponent, so "$1_000" ends after "$1".
  Token scan_money() {
    uint32_t start = p++;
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

  Token scan_positional_column() {
    // Steps over the '#'; the dispatch has already checked that a digit follows.
    uint32_t start = p++;
    ascii_digit_run();
    return make_token(TokenKind::PositionalColumn, start, p);
  }

  // --- quoted text -------------------------------------------------------
  Token scan_quoted(uint32_t start, uint32_t quote_at, u8 closing, TokenKind kind, bool backslash,
                         bool refuse_empty) {
    // `start` may lie before the quote: for N'a' it is 0 and quote_at is 1, so the token covers
    // the prefix as well.
    p = quote_at + 1;
    for (;;) {
      // Backslashes give the scan two bytes to stop at, which one memchr cannot find, so that case
      // goes byte by byte.
      if (backslash) {
        while (p < len_ && src_[p] != closing && src_[p] != '\\') ++p;
      } else if (p < len_) {
        const void* hit = std::memchr(src_ + p, closing, len_ - p);
        p = hit ? uint32_t(static_cast<const u8*>(hit) - src_) : len_;
      }
      if (p >= len_) {
        p = len_;
        // The token kind decides which error names the missing quote; the span runs from the
        // prefix to the end of the source.
        auto failure = kind == TokenKind::String ? LexErrorKind::UnterminatedString
                                                 : LexErrorKind::UnterminatedQuotedIdentifier;
        return fail(failure, start, len_);
      }
      if (src_[p] == '\\') {
        // The escaped byte is skipped unseen, so \' does not close the text. A backslash as the
        // very last byte puts p at len_, and the next turn reports the text as unterminated.
        p = p + 2 <= len_ ? p + 2 : len_;
        continue;
      }
      // the closing character
      if (p + 1 < len_ && src_[p + 1] == closing) {
        // A doubled closing byte stands for itself, so 'it''s' stays one token and the search
        // resumes after the pair.
        p += 2;
        continue;
      }
      ++p;
      break;
    }
    // p two bytes past the opening quote means that the closing quote came at once: for "" at
    // offset 0, p is 2.
    if (refuse_empty && p == quote_at + 2) {
      return fail(LexErrorKind::ZeroLengthDelimitedIdentifier, start, p);
    }
    return make_token(kind, start, p);
  }

  Token scan_string(uint32_t start, uint32_t quote_at, u8 closing, bool backslash) {
    return scan_quoted(start, quote_at, closing, TokenKind::String, backslash, false);
  }

  // Delimited identifiers take no backslash escapes, whatever the dialect does in strings.
  Token scan_delimited(uint32_t start, uint32_t quote_at, u8 closing) {
    return scan_quoted(start, quote_at, closing, TokenKind::QuotedIdent, false, !f_.empty_quoted_identifiers);
  }

  Token scan_hex_blob() {
    uint32_t start = p;
    // Steps over the X and the quote, both seen by the dispatch.
    p += 2;
    uint32_t digits_start = p;
    while (p < len_ && is_hex_digit(src_[p])) ++p;
    // Digits must come in pairs: X'1F' is accepted, while X'1F2' reaches the closing quote with
    // three digits and is malformed.
    if (((p - digits_start) % 2) == 0 && next_is(p, '\'')) {
      ++p;
      return make_token(TokenKind::String, start, p);
    }
    // After a bad digit or an odd count, the next quote marks where the literal was meant to end,
    // so the error covers all of it. With no quote left, the literal is unterminated instead.
    const void* hit = p < len_ ? std::memchr(src_ + p, '\'', len_ - p) : nullptr;
    if (hit) {
      p = uint32_t(static_cast<const u8*>(hit) - src_) + 1;
      return fail(LexErrorKind::MalformedBlobLiteral, start, p);
    }
    p = len_;
    return fail(LexErrorKind::UnterminatedString, start, len_);
  }

  // A charset introducer at "_": its length and quote, or 0.
  uint32_t peek_string_prefix(u8& quote) const {
    // Only looks ahead and leaves p alone. For _utf8'x' it stops at the quote and returns 5, the
    // length of "_utf8".
    uint32_t j = p + 1;
    while (j < len_ && src_[j] < 0x80 && (cls_[src_[j]] & BC_IDENT_CONTINUE)) ++j;
    // A bare "_" or a name that reaches the end of the source cannot be an introducer.
    if (j == p + 1 || j >= len_) return 0;
    u8 b = src_[j];
    if (b == '\'' || (b == '"' && f_.string_literals.double_quoted_strings)) {
      quote = b;
      return j - p;
    }
    return 0;
  }

  Token scan_dollar_quoted() {
    uint32_t start = p;
    // Reads the opening tag, which may be empty: "$$" or "$fn$".
    uint32_t j = p + 1;
    if (j < len_ && ((cls_[src_[j]] & BC_IDENT_START) || src_[j] >= 0x80)) {
      ++j;
      while (j < len_ && (cls_[src_[j]] & BC_IDENT_CONTINUE)) ++j;
    }
    // Without a second '$' there is no tag, and only the '$' itself is reported.
    if (j >= len_ || src_[j] != '$') return fail(LexErrorKind::StrayByte, start, start + 1);
    std::string_view source(reinterpret_cast<const char*>(src_), len_);
    // The tag keeps both dollar signs: for "$fn$" at 0, j is 3 and the length 4. A "$$" in the
    // body therefore does not close the text.
    std::string_view tag = source.substr(start, j + 1 - start);
    // The search begins after the opening tag so that the tag cannot match itself.
    size_t close = source.find(tag, j + 1);
    if (close == std::string_view::npos) {
      p = len_;
      return fail(LexErrorKind::UnterminatedDollarQuote, start, len_);
    }
    p = uint32_t(close + tag.size());
    return make_token(TokenKind::String, start, p);
  }

  // --- comments ----------------------------------------------------------
  // Consumes a block comment whose "/*" is at p.
  std::optional<LexError> scan_block_comment(bool nested, bool unterminated_ok) {
    uint32_t start = p;
    p += 2;
    if (!nested) {
      std::string_view source(reinterpret_cast<const char*>(src_), len_);
      size_t close = source.find("*/", p);
      if (close != std::string_view::npos) {
        p = uint32_t(close + 2);
        return std::nullopt;
      }
    } else {
      uint32_t depth = 1;
      while (p < len_) {
        u8 b = src_[p];
        if (b == '*' && next_is(p + 1, '/')) {
          p += 2;
          if (--depth == 0) return std::nullopt;
        } else if (b == '/' && next_is(p + 1, '*')) {
          p += 2;
          if (depth == 0xFFFFFFFFu) internal_fault("block-comment nesting depth exceeds u32::MAX");
          ++depth;
        } else {
          ++p;
        }
      }
    }
    // Both forms arrive here when the source ends first. Where that is allowed, the rest of the
    // source simply counts as the comment.
    p = len_;
    if (unterminated_ok) return std::nullopt;
    return LexError{Span{start, len_}, LexErrorKind::UnterminatedBlockComment};
  }

  // Consumes the opening of a "/*!" comment (or the whole comment when its
  // version is above the configured one). Returns the item's kind through
  // the trivia span [start, p).
  std::optional<LexError> scan_versioned_comment(uint32_t configured) {
    uint32_t start = p;
    p += 3;
    uint32_t digits = 0;
    while (p + digits < len_ && is_ascii_digit(src_[p + digits]) && digits < 7) ++digits;
    // Fewer than five digits make no version and stay in the text to be scanned; six are all used;
    // with seven or more only the first five count. Counting up to seven is enough to tell these
    // cases apart.
    uint32_t vlen = digits >= 5 ? (digits == 6 ? 6 : 5) : 0;
    uint64_t version = 0;
    for (uint32_t i = 0; i < vlen; ++i) version = version * 10 + uint32_t(src_[p + i] - '0');
    p += vlen;
    if (vlen == 0 || version <= configured) {
      if (!versioned_.active) {
        versioned_.active = 1;
        versioned_.start = start;
      }
      return std::nullopt;
    }
    // Skipped: the whole comment is one item.
    while (p < len_) {
      u8 b = src_[p];
      if (b == '/' && next_is(p + 1, '*')) {
        if (auto err = scan_block_comment(f_.nested_block_comments, false)) return err;
      } else if (b == '*' && next_is(p + 1, '/')) {
        p += 2;
        return std::nullopt;
      } else {
        ++p;
      }
    }
    return LexError{Span{start, len_}, LexErrorKind::UnterminatedBlockComment};
  }

  // --- operators and punctuation ----------------------------------------
  Token scan_operator() {
    // Dialects with operator runs take the longest run of operator bytes and then name it; the
    // others match a fixed set of spellings below.
    if (f_.operator_runs) return scan_operator_run();
    uint32_t s = p;
    u8 b = src_[p];
    auto two = [&](u8 c) { return next_is(s + 1, c); };
    auto three = [&](u8 c1, u8 c2) { return next_is(s + 1, c1) && next_is(s + 2, c2); };
    auto emit = [&](OperatorKind k, uint32_t n) {
      p = s + n;
      return op_token(k, s, p);
    };
    // Where one spelling begins another, the longer must be tested first: "#>>" before "#>", "<=>"
    // before "<=". When a flag is off, the shorter spelling wins and the rest is left for the next
    // step.
    switch (b) {
      case '!': return two('=') ? emit(OperatorKind::NotEq, 2) : emit(OperatorKind::Bang, 1);
      case '#':
        if (f_.jsonb_operators) {
          if (two('-')) return emit(OperatorKind::HashMinus, 2);
          if (three('>', '>')) return emit(OperatorKind::HashGtGt, 3);
          if (two('>')) return emit(OperatorKind::HashGt, 2);
        }
        return emit(OperatorKind::Hash, 1);
      case '%': return emit(OperatorKind::Percent, 1);
      case '&': return two('&') ? emit(OperatorKind::AmpAmp, 2) : emit(OperatorKind::Amp, 1);
      case '*': return emit(OperatorKind::Star, 1);
      case '+': return emit(OperatorKind::Plus, 1);
      case '-':
        if (f_.arrow_operators) {
          if (three('>', '>')) return emit(OperatorKind::MinusGtGt, 3);
          if (two('>')) return emit(OperatorKind::MinusGt, 2);
        }
        return emit(OperatorKind::Minus, 1);
      case '/':
        if (f_.double_slash_operator && two('/')) return emit(OperatorKind::SlashSlash, 2);
        return emit(OperatorKind::Slash, 1);
      case '<':
        if (two('<')) return emit(OperatorKind::ShiftLeft, 2);
        if (f_.spaceship_operator && three('=', '>')) return emit(OperatorKind::LtEqGt, 3);
        if (two('=')) return emit(OperatorKind::LtEq, 2);
        // "<>" and "!=" share one kind; the span still shows which was written.
        if (two('>')) return emit(OperatorKind::NotEq, 2);
        if (f_.containment_operators && two('@')) return emit(OperatorKind::LtAt, 2);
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
        if (two('&')) return emit(OperatorKind::QuestionAmp, 2);
        if (two('|')) return emit(OperatorKind::QuestionPipe, 2);
        return emit(OperatorKind::Question, 1);
      case '@':
        if (two('>')) return emit(OperatorKind::AtGt, 2);
        if (two('?')) return emit(OperatorKind::AtQuestion, 2);
        if (two('@')) return emit(OperatorKind::AtAt, 2);
        // Unlike the other cases, '@' has no one-byte form here; the dispatch turns a lone '@'
        // into punctuation or a stray byte.
        internal_fault("the `@` dispatch arms route only `@>`/`@?`/`@@` to scan_operator");
      case '^':
        if (f_.caret_at_operator && two('@')) return emit(OperatorKind::CaretAt, 2);
        return emit(OperatorKind::Caret, 1);
      case '|':
        if (f_.pipe_arrow_operator && two('>')) return emit(OperatorKind::PipeArrow, 2);
        if (two('|')) return emit(OperatorKind::Concat, 2);
        return emit(OperatorKind::Pipe, 1);
      case '~': return emit(OperatorKind::Tilde, 1);
      default: internal_fault("dispatch routes only operator-class bytes to scan_operator");
    }
  }

  Token scan_operator_run() {
    uint32_t s = p;
    // The first byte is taken unconditionally, so a run is never empty.
    uint32_t j = s + 1;
    bool keep_signs = blocks_trimming(src_[s]);
    while (j < len_) {
      u8 c = src_[j];
      if (!in_run_set(c)) break;
      // A '#' or '?' that begins a column reference or a parameter in this dialect ends the run,
      // so "=?" gives "=" and then the parameter.
      if (c == '#' && f_.hash_positional_columns) break;
      if (c == '?' && f_.anonymous_question_parameters) break;
      // A comment may start right after an operator, so the run stops before it: "+--x" gives "+"
      // and a line comment.
      if ((c == '-' && next_is(j + 1, '-')) || (c == '/' && next_is(j + 1, '*'))) break;
      keep_signs = keep_signs || blocks_trimming(c);
      ++j;
    }
    // Trailing signs belong to the operand that follows: "=-1" gives "=" and "-". A run such as
    // "@-" keeps its sign because of the '@'. The first byte always stays.
    if (!keep_signs) {
      while (j - s > 1 && (src_[j - 1] == '+' || src_[j - 1] == '-')) --j;
    }
    uint32_t n = j - s;
    p = j;
    // t[1] and t[2] are read only under the matching length test, so they stay inside the run.
    const u8* t = src_ + s;
    auto is2 = [&](char a, char b) { return t[0] == u8(a) && t[1] == u8(b); };
    auto is3 = [&](char a, char b, char c) { return t[0] == u8(a) && t[1] == u8(b) && t[2] == u8(c); };
    if (n == 3) {
      if (f_.spaceship_operator && is3('<', '=', '>')) return op_token(OperatorKind::LtEqGt, s, j);
      if (f_.arrow_operators && is3('-', '>', '>')) return op_token(OperatorKind::MinusGtGt, s, j);
      if (f_.jsonb_operators && is3('#', '>', '>')) return op_token(OperatorKind::HashGtGt, s, j);
      // An unknown run, or one whose feature is off, stays a single Custom operator and is not
      // split into shorter ones.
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
        if (is2('#', '-')) return op_token(OperatorKind::HashMinus, s, j);
        if (is2('#', '>')) return op_token(OperatorKind::HashGt, s, j);
        if (is2('?', '&')) return op_token(OperatorKind::QuestionAmp, s, j);
        if (is2('?', '|')) return op_token(OperatorKind::QuestionPipe, s, j);
        if (is2('@', '?')) return op_token(OperatorKind::AtQuestion, s, j);
        if (is2('@', '@')) return op_token(OperatorKind::AtAt, s, j);
      }
      if (f_.arrow_operators && is2('-', '>')) return op_token(OperatorKind::MinusGt, s, j);
      if (f_.double_slash_operator && is2('/', '/')) return op_token(OperatorKind::SlashSlash, s, j);
      if (f_.containment_operators) {
        if (is2('<', '@')) return op_token(OperatorKind::LtAt, s, j);
        if (is2('@', '>')) return op_token(OperatorKind::AtGt, s, j);
      }
      if (f_.double_equals_operator && is2('=', '=')) return op_token(OperatorKind::EqEq, s, j);
      if (is2('=', '>')) {
        if (f_.named_argument_arrows) return op_token(OperatorKind::Arrow, s, j);
        // The exception to that rule: without named arguments "=>" gives "=" alone, and p moves
        // back so that the '>' opens the next token.
        p = s + 1;
        return op_token(OperatorKind::Eq, s, s + 1);
      }
      if (f_.caret_at_operator && is2('^', '@')) return op_token(OperatorKind::CaretAt, s, j);
      if (f_.pipe_arrow_operator && is2('|', '>')) return op_token(OperatorKind::PipeArrow, s, j);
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
        case '?': return op_token(f_.jsonb_operators ? OperatorKind::Question : OperatorKind::Custom, s, j);
        default: return op_token(OperatorKind::Custom, s, j);
      }
    }
    // Runs of four bytes or more have no kind of their own.
    return op_token(OperatorKind::Custom, s, j);
  }

  Token scan_punctuation(bool colon_equals) {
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
        // Tested before ":=", so "::=" gives "::" and then "=".
        if (next_is(p, ':')) {
          ++p;
          return punct_token(PunctuationKind::DoubleColon, s, p);
        }
        // ":=" comes back as an operator although a ':' brought the scan here; without the feature
        // it splits into ":" and "=".
        if (colon_equals && next_is(p, '=')) {
          ++p;
          return op_token(OperatorKind::ColonEquals, s, p);
        }
        return punct_token(PunctuationKind::Colon, s, p);
      default: internal_fault("dispatch routes only punctuation-class bytes to scan_punctuation");
    }
  }

  // --- parameters, variables, stage references ---------------------------
  Token scan_parameter() {
    uint32_t s = p;
    // Steps over the sigil, which stays in the token. What follows depends on it: digits after
    // '$', optional digits after '?', otherwise a name. The dispatch has already settled which
    // forms the dialect accepts.
    u8 b = src_[p++];
    if (b == '$' && digit_at(p)) {
      ascii_digit_run();
    } else if (b == '?') {
      // Without numbered parameters "?1" is a "?" followed by the number 1.
      if (f_.question_numbered_parameters && digit_at(p)) ascii_digit_run();
    } else {
      scan_identifier_tail();
    }
    return make_token(TokenKind::Parameter, s, p);
  }

  Token scan_variable() {
    uint32_t s = p;
    if (next_is(p + 1, '@')) {
      p += 2;
      scan_identifier_tail();
      // Takes one dotted part after "@@name", so "@@a.b" is a single token and "@@a.b.c" ends
      // after "b". A variable with a single '@' takes no dot.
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

  Token scan_stage_reference() {
    uint32_t s = p;
    // Three forms share this token: "@~", "@%" with an optional name, and a name with any number
    // of dotted parts.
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
    // A path runs up to blank space or one of the listed delimiters, so in "@~/in/a.csv)" the
    // token ends before the ')'.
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

  // --- the step ------------------------------------------------------------
  Token fail(LexErrorKind kind, uint32_t start, uint32_t end) {
    // p is left untouched, so each caller decides where scanning stands after the error.
    error = LexError{Span{start, end}, kind};
    return Token{FAILED, 0, 0, Span{start, end}};
  }

  Token check_nul(Token r) {
    // A FAILED token has neither kind and passes through with its first error intact.
    if (r.kind == TokenKind::String || r.kind == TokenKind::QuotedIdent) {
      std::string_view text(reinterpret_cast<const char*>(src_ + r.span.start), r.span.end - r.span.start);
      if (has_nul_byte(text)) {
        return fail(r.kind == TokenKind::String ? LexErrorKind::NulByteInString : LexErrorKind::NulByteInIdentifier,
                    r.span.start, r.span.end);
      }
    }
    return r;
  }

  // Scans one token at p, which must be inside the source and past any trivia.
  Token scan_after_trivia();

  // The end of quoted text whose body starts at j (just past the opening
  // quote), with a doubled closing byte standing for itself and, when
  // `backslash`, a backslash taking the next byte; 0 when the text holds a
  // NUL byte or is not closed.
  uint32_t fast_quoted_end(uint32_t j, u8 close, bool backslash) const {
    for (;;) {
      // Changes no state, so a caller that gets 0 can rescan from the opening quote. For 'a''b'
      // with j = 1 the stops are 2, where the doubled quote moves j to 4, and 5, so the result is
      // 6.
      j = next_quote_stop(j, close, backslash);
      if (j >= len_) return 0;
      const u8 c = src_[j];
      if (backslash && c == '\\') {
        // The next byte is taken as it is, unless it is NUL.
        if (j + 1 >= len_ || src_[j + 1] == 0) return 0;
        j += 2;
        continue;
      }
      if (c == 0) return 0;
      if (j + 1 < len_ && src_[j + 1] == close) {
        j += 2;
        continue;
      }
      return j + 1;
    }
  }

  // The first byte from j on that is `close`, NUL or (when `backslash`) a
  // backslash; len_ when there is none.
  uint32_t next_quote_stop(uint32_t j, u8 close, bool backslash) const {
#if defined(__SSE2__)
    const __m128i want_close = _mm_set1_epi8(char(close));
    // Without backslash escapes this repeats the NUL comparison, which spares a second version of
    // the loop.
    const __m128i want_escape = _mm_set1_epi8(backslash ? '\\' : 0);
    // Only whole blocks of sixteen bytes are read here; the byte loop below finishes the tail and
    // does the whole search where SSE2 is missing.
    while (j < len_ && len_ - j >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src_ + j));
      const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, want_close), _mm_cmpeq_epi8(v, want_escape)),
                                       _mm_cmpeq_epi8(v, _mm_setzero_si128()));
      const unsigned m = unsigned(_mm_movemask_epi8(hit));
      // The lowest set bit is the first matching byte of the block.
      if (m != 0) return j + unsigned(__builtin_ctz(m));
      j += 16;
    }
#endif
    while (j < len_) {
      const u8 c = src_[j];
      if (c == close || c == 0 || (backslash && c == '\\')) return j;
      ++j;
    }
    return len_;
  }
};

// The order of the stages is part of the result, since one byte can have several roles: string
// prefixes and quotes first, then identifier quotes, then sigils, and byte classes last. A case
// that breaks leaves the byte to the later stages.
Token Step::scan_after_trivia() {
  const uint32_t s = p;
  const u8 b = src_[s];
  const StringLiteralSyntax& lit = f_.string_literals;

  // Prefixes and quotes.
  switch (b) {
    case 'E':
    case 'e':
      if (lit.escape_strings && next_is(s + 1, '\'')) {
        // E strings take backslashes whatever the dialect's plain strings do. Their escapes are
        // checked only once the closing quote is known.
        Token r = scan_string(s, s + 1, '\'', true);
        if (r.kind == FAILED) return r;
        std::string_view text(reinterpret_cast<const char*>(src_ + s), p - s);
        if (!escape_string_valid(text)) return fail(LexErrorKind::InvalidEscapeSequence, s, p);
        return check_nul(r);
      }
      break;
    case 'B':
    case 'b':
      if (lit.bit_string_literals && next_is(s + 1, '\'')) return check_nul(scan_string(s, s + 1, '\'', false));
      break;
    case 'X':
    case 'x':
      if (next_is(s + 1, '\'')) {
        // A dialect with both forms reads X'..' as a blob.
        if (lit.blob_literals) return check_nul(scan_hex_blob());
        if (lit.bit_string_literals) return check_nul(scan_string(s, s + 1, '\'', false));
      }
      break;
    case 'N':
    case 'n':
      if (lit.national_strings && next_is(s + 1, '\'')) {
        return check_nul(scan_string(s, s + 1, '\'', lit.backslash_escapes));
      }
      break;
    case 'U':
    case 'u':
      // Needs a quote right after the '&'; otherwise, as in "u&1", the U is a word and the '&' an
      // operator.
      if (lit.unicode_strings && next_is(s + 1, '&')) {
        if (next_is(s + 2, '\'')) return check_nul(scan_string(s, s + 2, '\'', false));
        if (next_is(s + 2, '"')) return check_nul(scan_delimited(s, s + 2, '"'));
      }
      break;
    case '_':
      if (lit.charset_introducers) {
        u8 quote = 0;
        uint32_t n = peek_string_prefix(quote);
        // The introducer and the string after it become one String token starting at the '_'.
        if (n != 0) return check_nul(scan_string(s, s + n, quote, lit.backslash_escapes));
        return scan_word();
      }
      break;
    case '\'':
      return check_nul(scan_string(s, s, '\'', lit.backslash_escapes));
    case '"':
      // Must precede the identifier quotes, so that '"' opens a string wherever the dialect says
      // so.
      if (lit.double_quoted_strings) return check_nul(scan_string(s, s, '"', lit.backslash_escapes));
      break;
    default:
      break;
  }

  // Identifier quotes.
  for (const QuotePair& q : f_.identifier_quotes()) {
    // NO_OPEN_QUOTE marks a pair whose closing character also opens it.
    uint32_t open = q.open == NO_OPEN_QUOTE ? q.close : q.open;
    // Only one byte is compared, so a pair with a non-ASCII character is passed over.
    if (open < 0x80 && q.close < 0x80 && open == b) return check_nul(scan_delimited(s, s, u8(q.close)));
  }

  // Sigils.
  switch (b) {
    case '$':
      // "$5" fits both the money and the positional form, and money wins where the dialect has it.
      // Dollar quotes come last, since they accept a '$' that none of the other forms claimed.
      if (f_.money_literals && digit_follows()) return scan_money();
      if (f_.dollar_positional_parameters && digit_at(s + 1)) return scan_parameter();
      if (f_.dollar_named_parameters && ident_starts_at(s + 1)) return scan_parameter();
      if (lit.dollar_quoted_strings) return check_nul(scan_dollar_quoted());
      return fail(LexErrorKind::StrayByte, s, s + 1);
    case ':':
      // "::", ":=" and a lone ':' fail this test and reach scan_punctuation by their class.
      if (f_.colon_named_parameters && ident_starts_at(s + 1)) return scan_parameter();
      break;
    case '?':
      // As a parameter, '?' wins over the operators that begin with it.
      if (f_.anonymous_question_parameters) return scan_parameter();
      if (f_.question_numbered_parameters && digit_at(s + 1)) return scan_parameter();
      if (f_.jsonb_operators) return scan_operator();
      break;
    case '@':
      // From here the '@' forms go from the more specific to the less: stage references,
      // variables, parameters, operators, and at last a lone '@' as punctuation in dialects with
      // user variables.
      if (f_.stage_references && (next_is(s + 1, '%') || next_is(s + 1, '~') || ident_starts_at(s + 1))) {
        return scan_stage_reference();
      }
      if (f_.system_variables && next_is(s + 1, '@') && ident_starts_at(s + 2)) return scan_variable();
      if (f_.user_variables && ident_starts_at(s + 1)) return scan_variable();
      if (f_.at_named_parameters && ident_starts_at(s + 1)) return scan_parameter();
      if (f_.containment_operators && next_is(s + 1, '>')) return scan_operator();
      if (f_.jsonb_operators && (next_is(s + 1, '?') || next_is(s + 1, '@'))) return scan_operator();
      if (f_.operator_runs) return scan_operator();
      if (f_.user_variables) {
        p = s + 1;
        return punct_token(PunctuationKind::At, s, p);
      }
      break;
    default:
      break;
  }

  // Classes.
  const uint8_t c = cls_[b];
  if (c & BC_IDENT_START) return scan_word();
  if (b >= 0x80) {
    uint32_t cp;
    int n = decode_utf8(src_ + s, src_ + len_, cp);
    // A well-formed character that is no letter is reported over its full length, three bytes for
    // '€'.
    if (n > 0 && cp >= 0xAA && is_alphabetic(cp)) return scan_word();
    // An ill-formed sequence (only possible for non-UTF-8 input) is one stray byte.
    return fail(LexErrorKind::StrayByte, s, s + uint32_t(n > 0 ? n : 1));
  }
  if (c & BC_DIGIT) return scan_number();
  if (b == '#') {
    // "#1" is a column reference before '#' can be an operator.
    if (f_.hash_positional_columns && digit_at(s + 1)) return scan_positional_column();
    if (f_.hash_operator) return scan_operator();
  } else if (b == '.') {
    // ".5" is a number; any other dot goes on to the punctuation class.
    if (s + 1 < len_ && (cls_[src_[s + 1]] & BC_DIGIT)) return scan_number();
  } else if (b == '`') {
    // A dialect that quotes identifiers with '`' has already returned above.
    if (f_.operator_runs) return scan_operator();
  }
  if (c & BC_OPERATOR) return scan_operator();
  if (c & BC_PUNCTUATION) return scan_punctuation(f_.named_argument_arrows || f_.colon_equals_operator);
  return fail(LexErrorKind::StrayByte, s, s + 1);
}

// Skips trivia from p, then scans one token. p must be where the previous token ended or at 0,
// because the marked-whitespace rule looks at the byte before the stretch.
template <bool Collect>
Token Step::run(std::vector<Trivia>* trivia) {
  const uint32_t p0 = p;
  // Offset of the first marked whitespace byte in this stretch of trivia; all ones means none.
  uint32_t marked = 0xFFFFFFFFu;
  while (p < len_) {
    const u8 b = src_[p];
    const uint32_t start = p;
    TriviaKind kind;
    if (cls_[b] & BC_WHITESPACE) {
      ++p;
      while (p < len_ && (cls_[src_[p]] & (BC_WHITESPACE | BC_WHITESPACE_CONTINUE))) ++p;
      if (f_.reject_marked_whitespace && marked == 0xFFFFFFFFu) {
        for (uint32_t i = start; i < p; ++i) {
          if (cls_[src_[i]] & BC_MARKED_WHITESPACE) {
            marked = i;
            break;
          }
        }
      }
      if constexpr (Collect) trivia->push_back(Trivia{Span{start, p}, TriviaKind::Whitespace});
      continue;
    }
    if ((b == '#' && f_.hash_line_comments) || (b == '-' && next_is(p + 1, '-'))) {
      // The comment ends before the line feed, which the next turn takes as whitespace.
      const void* lf = std::memchr(src_ + p, '\n', len_ - p);
      uint32_t end = lf ? uint32_t(static_cast<const u8*>(lf) - src_) : len_;
      if (f_.line_comment_ends_at_cr) {
        // Searches only as far as the line feed, so whichever of the two comes first ends the
        // comment.
        const void* cr = std::memchr(src_ + p, '\r', end - p);
        if (cr) end = uint32_t(static_cast<const u8*>(cr) - src_);
      }
      p = end;
      kind = TriviaKind::LineComment;
    } else if (b == '/' && next_is(p + 1, '*')) {
      if (f_.unterminated_block_comment_ok && p + 2 == len_) break;
      std::optional<LexError> err;
      if (f_.versioned_comment_version && next_is(p + 2, '!')) {
        err = scan_versioned_comment(*f_.versioned_comment_version);
      } else {
        err = scan_block_comment(f_.nested_block_comments, f_.unterminated_block_comment_ok);
      }
      if (err) {
        error = *err;
        return Token{FAILED, 0, 0, err->span};
      }
      kind = TriviaKind::BlockComment;
    } else if (b == '*' && versioned_.active && next_is(p + 1, '/')) {
      p += 2;
      versioned_.active = 0;
      kind = TriviaKind::BlockComment;
    } else {
      break;
    }
    if (std::memchr(src_ + start, 0, p - start) != nullptr) {
      return fail(LexErrorKind::NulByteInComment, start, p);
    }
    if constexpr (Collect) trivia->push_back(Trivia{Span{start, p}, kind});
  }

  if (marked != 0xFFFFFFFFu) {
    // Marked whitespace is accepted at either end of the source and next to a ';'. Between two
    // other tokens it is a stray byte. The tests for 0 and len_ come first and guard the reads of
    // src_.
    bool between_statements = p0 == 0 || src_[p0 - 1] == ';' || p == len_ || src_[p] == ';';
    if (!between_statements) return fail(LexErrorKind::StrayByte, marked, marked + 1);
  }

  if (p >= len_) {
    if (versioned_.active) return fail(LexErrorKind::UnterminatedBlockComment, versioned_.start, len_);
    return end_token(len_);
  }
  // The commonest tokens skip the general dispatch: words that no prefix
  // can begin, numbers, and the punctuation no dialect gives another role.
  const u8 b = src_[p];
  if (PLAIN_WORD_START[b]) return scan_word();
  if (b >= '0' && b <= '9') return scan_number();
  switch (b) {
    case '(': ++p; return punct_token(PunctuationKind::LParen, p - 1, p);
    case ')': ++p; return punct_token(PunctuationKind::RParen, p - 1, p);
    case ',': ++p; return punct_token(PunctuationKind::Comma, p - 1, p);
    case ';': ++p; return punct_token(PunctuationKind::Semicolon, p - 1, p);
    default: break;
  }
  return scan_after_trivia();
}

// The loop of scan_all without trivia. The commonest tokens are scanned
// here with the position in a register, dispatched on their first byte
// through a table built for the dialect; everything else, and the last
// sixteen bytes, go through the step, which then starts where the previous
// token ended (so that it sees the whole stretch of trivia, as the
// marked-whitespace rule needs).
std::optional<LexError> Step::run_all(std::vector<Token>& tokens) {
  // QUOTE must stay last: QUOTE + i stands for entry i of `quotes`.
  enum : uint8_t { GENERAL, SPACE, WORD, PREFIX_LETTER, PUNCT, DOT, COLON, OPERATOR, DIGIT, QUOTE };
  // Quoted text the loop scans itself: the closing byte, the token kind,
  // whether a backslash escapes the next byte, whether "" is refused.
  struct Quote {
    u8 close;
    TokenKind kind;
    bool backslash;
    bool refuse_empty;
  };
  std::array<uint8_t, 256> action;
  std::array<uint8_t, 256> space_continues;
  // Slot 0 goes to the single quote, which leaves four for '"' and the identifier quotes; a
  // dialect needing more has to enlarge the array.
  std::array<Quote, 5> quotes{};
  {
    const StringLiteralSyntax& lit = f_.string_literals;
    for (int i = 0; i < 256; ++i) {
      const u8 b = u8(i);
      const uint8_t c = cls_[b];
      uint8_t a = GENERAL;
      if (c & BC_WHITESPACE) a = SPACE;
      else if (PLAIN_WORD_START[b] || (b == '_' && !lit.charset_introducers)) a = WORD;
      // E, B, X, N and U begin a word unless a quote or '&' follows.
      else if (WORD_START_UNLESS_QUOTED[b]) a = PREFIX_LETTER;
      else if (b == '(' || b == ')' || b == ',' || b == ';') a = PUNCT;
      else if (b == '.' && c == BC_PUNCTUATION) a = DOT;
      else if (b == ':' && c == BC_PUNCTUATION) a = COLON;
      else if (b >= '0' && b <= '9') a = DIGIT;
      else if (c == BC_OPERATOR) a = OPERATOR;
      // Marked whitespace needs the step's view of the whole stretch.
      if (c & BC_MARKED_WHITESPACE) a = GENERAL;
      action[i] = a;
      // Marked whitespace does not continue a run of blanks, so the loop stops at it and its
      // GENERAL action takes over.
      space_continues[i] = (c & (BC_WHITESPACE | BC_WHITESPACE_CONTINUE)) && !(c & BC_MARKED_WHITESPACE);
    }
    // Quoted text, in the step's order: strings, then the identifier quotes.
    uint8_t count = 0;
    auto add = [&](u8 open, Quote q) {
      // The first entry for a byte wins, so '"' stays a string opener even if it is also listed as
      // an identifier quote, as in scan_after_trivia.
      if (action[open] >= QUOTE) return;
      action[open] = uint8_t(QUOTE + count);
      quotes[count++] = q;
    };
    add('\'', Quote{'\'', TokenKind::String, lit.backslash_escapes, false});
    if (lit.double_quoted_strings) add('"', Quote{'"', TokenKind::String, lit.backslash_escapes, false});
    for (const QuotePair& q : f_.identifier_quotes()) {
      const uint32_t open = q.open == NO_OPEN_QUOTE ? q.close : q.open;
      if (open < 0x80 && q.close < 0x80) {
        add(u8(open), Quote{u8(q.close), TokenKind::QuotedIdent, false, !f_.empty_quoted_identifiers});
      }
    }
    // Any other opener the step must see.
    for (const QuotePair& q : f_.identifier_quotes()) {
      const uint32_t open = q.open == NO_OPEN_QUOTE ? q.close : q.open;
      // Sends an opener that got no slot, such as one whose closing character is not ASCII, to the
      // step. The bound keeps larger code points from indexing the table.
      if (open < 256 && action[open] < QUOTE) action[open] = GENERAL;
    }
  }

  // Short words enter the list as words and learn whether they are
  // keywords in batches: the lookups of a batch do not wait for each
  // other, where one per word would hold up the scan for its table reads.
  constexpr uint32_t BATCH = 64;
  struct Pending {
    ShortWord word;
    // An index and not a pointer, because a push_back may move the tokens.
    size_t index;
  };
  Pending pending[BATCH];
  uint32_t pending_count = 0;
  auto resolve = [&] {
    // Fetched afresh for each batch, for the same reason.
    Token* base = tokens.data();
    for (uint32_t i = 0; i < pending_count; ++i) {
      const uint32_t head = short_word_head(pending[i].word);
      Token& t = base[pending[i].index];
      t.kind = TokenKind(uint8_t(head));
      t.keyword = KeywordId(head >> 16);
    }
    pending_count = 0;
  };

  // Kept apart from p, so p must be set before any of the step's scan methods is called, and q
  // taken from it afterwards.
  uint32_t q = p;      // the scanning position
  uint32_t after = p;  // where the previous token ended
  for (;;) {
    // More than sixteen bytes left means that src_[q + 1] and the vector load in
    // measure_short_word need no bounds tests.
    if (len_ - q > 16) {
      const u8 b = src_[q];
      const uint8_t a = action[b];
      Token t;
      switch (a) {
        case SPACE:
          // `after` stays at the previous token's end, so the step can still see these blanks if
          // it has to take over.
          do ++q;
          while (q < len_ && space_continues[src_[q]]);
          continue;
        case PREFIX_LETTER:
          // A plain "n&1" goes this way too and still comes out as a word.
          if (src_[q + 1] == '\'' || src_[q + 1] == '&') goto general;
          [[fallthrough]];
        case WORD: {
          ShortWord w;
          // Long words and those with non-ASCII characters are looked up at once and never enter
          // the batch.
          if (!measure_short_word(src_, q, cls_, w)) {
            p = q;
            t = scan_word_general();
            break;
          }
          t = make_token(TokenKind::Word, q, q + w.n);
          pending[pending_count].word = w;
          // The push_back further down puts the token at this very index.
          pending[pending_count].index = tokens.size();
          p = q + w.n;
          if (++pending_count == BATCH) {
            // The token must be in the list before resolve writes to it, so a full batch pushes it
            // here and skips the common push below.
            tokens.push_back(t);
            resolve();
            q = after = p;
            continue;
          }
          break;
        }
        case PUNCT:
          t = punct_token(b == '(' ? PunctuationKind::LParen
                          : b == ')' ? PunctuationKind::RParen
                          : b == ',' ? PunctuationKind::Comma
                                     : PunctuationKind::Semicolon,
                          q, q + 1);
          p = q + 1;
          break;
        case DOT:
          // A dot before a digit begins a number such as ".5".
          if (cls_[src_[q + 1]] & BC_DIGIT) goto general;
          t = punct_token(PunctuationKind::Dot, q, q + 1);
          p = q + 1;
          break;
        case COLON:
          // "::" is always the cast; a lone ':' may begin a parameter.
          if (src_[q + 1] != ':') goto general;
          t = punct_token(PunctuationKind::DoubleColon, q, q + 2);
          p = q + 2;
          break;
        case DIGIT:
          p = q;
          t = scan_number();
          // p has moved past the junk by now; the step rewinds, scans the number again and reports
          // the error.
          if (t.kind == FAILED) goto general;
          break;
        case OPERATOR:
          // Unless it opens a comment or closes a "/*!" comment.
          if ((b == '-' && src_[q + 1] == '-') || (b == '/' && src_[q + 1] == '*') ||
              (b == '*' && versioned_.active && src_[q + 1] == '/')) {
            goto general;
          }
          p = q;
          // scan_operator never returns a FAILED token, so the result needs no test.
          t = scan_operator();
          break;
        case GENERAL:
          goto general;
        default: {
          // Quoted text; anything unusual (a NUL byte, no closing quote,
          // a refused "") is left to the step, which reports it.
          const Quote& quote = quotes[a - QUOTE];
          // A nonzero end also means that the text holds no NUL byte, so check_nul is not needed.
          const uint32_t end = fast_quoted_end(q + 1, quote.close, quote.backslash);
          if (end == 0 || (quote.refuse_empty && end == q + 2)) goto general;
          t = make_token(quote.kind, q, end);
          p = end;
          break;
        }
      }
      tokens.push_back(t);
      q = after = p;
      continue;
    }
  general:
    // Rewinds to the end of the previous token, so that run sees the trivia from their start and
    // judges marked whitespace by the right neighbour.
    p = after;
    Token t = run<false>(nullptr);
    q = after = p;
    if (t.kind == TokenKind::EndOfInput || t.kind == FAILED) {
      // Both ways out must settle the pending words first, or keywords would stay marked as plain
      // words, also among the tokens kept on an error.
      resolve();
      if (t.kind == FAILED) return error;
      return std::nullopt;
    }
    // Tokens from the step already carry their final keyword id and need no batch.
    tokens.push_back(t);
  }
}

}  // namespace

ScanResult scan_token(Scanner& scanner, const DialectFeatures& features, VersionedCommentState& versioned) {
  Step step(scanner, features, versioned);
  Token t = step.run<false>(nullptr);
  // Written back on failure as well, so the scanner then stands where the failing scan stopped.
  scanner.position = step.p;
  if (t.kind == FAILED) return std::unexpected(step.error);
  return t;
}

// Appends to `trivia` without clearing it; what was collected before an error stays there.
ScanResult scan_token(Scanner& scanner, const DialectFeatures& features, VersionedCommentState& versioned,
                      std::vector<Trivia>& trivia) {
  Step step(scanner, features, versioned);
  Token t = step.run<true>(&trivia);
  scanner.position = step.p;
  if (t.kind == FAILED) return std::unexpected(step.error);
  return t;
}

// Appends tokens up to the end or the first error; those before an error are kept, and the
// end-of-input token is not stored. An empty result means success.
std::optional<LexError> scan_all(Scanner& scanner, const DialectFeatures& features,
                                 VersionedCommentState& versioned, std::vector<Token>& tokens,
                                 std::vector<Trivia>* trivia) {
  Step step(scanner, features, versioned);
  std::optional<LexError> result;
  if (trivia) {
    for (;;) {
      Token t = step.run<true>(trivia);
      if (t.kind == TokenKind::EndOfInput) break;
      if (t.kind == FAILED) {
        result = step.error;
        break;
      }
      tokens.push_back(t);
    }
  } else {
    result = step.run_all(tokens);
  }
  scanner.position = step.p;
  return result;
}

uint32_t utf8_decode_at(const Scanner& scanner, uint32_t k) {
  // Added in 64 bits, since a large k could wrap a 32-bit sum back into the source.
  uint64_t off = uint64_t(scanner.position) + k;
  if (off >= scanner.source.size()) return NO_CHAR;
  const auto* p = reinterpret_cast<const unsigned char*>(scanner.source.data());
  // A byte of the form 10xxxxxx lies inside a character. For "é" (C3 A9) k = 0 gives 0xE9 and k =
  // 1 gives NO_CHAR.
  if ((p[off] & 0xC0) == 0x80) return NO_CHAR;
  uint32_t cp;
  if (decode_utf8(p + off, p + scanner.source.size(), cp) == 0) return NO_CHAR;
  return cp;
}

}  // namespace korvel
