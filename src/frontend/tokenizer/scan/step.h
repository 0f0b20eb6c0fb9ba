// The scanner's step, shared by the files of the scanner: token builders,
// and the Step class whose members the files define by concern (words,
// numbers, quoted text, comments, operators, sigils, the driver). The members
// on the hot path are defined inline in headers so that the driver's loops
// keep them inlined.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "frontend/tokenizer/scan.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/vocab/byte_words.h"

namespace korvel::scan_detail {

using u8 = unsigned char;

inline bool is_ascii_digit(u8 b) { return b >= '0' && b <= '9'; }
inline bool is_hex_digit(u8 b) { return is_ascii_digit(b) || ((b | 0x20) >= 'a' && (b | 0x20) <= 'f'); }

// Built as two machine words so that GCC keeps the token in registers
// instead of assembling it byte by byte on the stack.
inline Token make_token(TokenKind kind, uint32_t start, uint32_t end, uint8_t detail = 0, KeywordId kw = 0) {
  static_assert(sizeof(Token) == 12 && offsetof(Token, span) == 4);
  if constexpr (std::endian::native != std::endian::little) return Token{kind, detail, kw, Span{start, end}};
  uint64_t head = uint64_t(kind) | (uint64_t(detail) << 8) | (uint64_t(kw) << 16) | (uint64_t(start) << 32);
  Token t;
  std::memcpy(&t, &head, 8);
  t.span.end = end;
  return t;
}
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

// One scanning step over the scanner's source. `p` is the working position;
// the caller writes it back into the Scanner.
// A member on the hot path that its callers take in. In one file with the
// class in an anonymous namespace GCC took these in by itself; defined
// inline in headers they are shared, which its heuristics take as a reason
// to call them instead.
#define HOT_PART [[gnu::always_inline]]

class Step {
 public:
  Step(Scanner& scanner, const DialectFeatures& f, VersionedCommentState& versioned)
      : p(scanner.position),
        src_(reinterpret_cast<const u8*>(scanner.source.data())),
        len_(static_cast<uint32_t>(scanner.source.size())),
        f_(f),
        s_(*f.scan),
        cls_(f.scan->byte_classes.data()),
        versioned_(versioned),
        sign_tail_(scanner.sign_tail) {}

  template <bool Collect>
  Token run(std::vector<Trivia>* trivia);
  // Passes the whitespace runs and comments from p; with Collect appends
  // each to `trivia`, stopping once it holds `limit` items. `marked`: the
  // first marked whitespace byte passed, if none was yet. False at a
  // lexical error, left in `error`.
  template <bool Collect>
  HOT_PART bool pass_trivia(std::vector<Trivia>* trivia, size_t limit, uint32_t& marked);

  // Appends tokens until `tokens` holds `limit`, the end, or the first
  // error (left in `error`); no trivia.
  BatchStop run_batch(const ScanTables& tables, std::vector<Token>& tokens, size_t limit);

  LexError error{};

  uint32_t p;

 private:
  const u8* src_;
  uint32_t len_;
  const DialectFeatures& f_;
  const ScanFeatures& s_;
  const uint8_t* cls_;
  VersionedCommentState& versioned_;
  SignTail& sign_tail_;

  u8 at(uint32_t i) const { return src_[i]; }
  bool next_is(uint32_t i, u8 c) const { return i < len_ && src_[i] == c; }
  bool digit_at(uint32_t i) const { return i < len_ && is_ascii_digit(src_[i]); }
  // The "--" at i opens a line comment: always, or under
  // dash_comment_needs_space only before a space, a control byte or the end.
  // Where the line comment at `at` ends, when a line break (a line feed, or
  // a carriage return where that ends one too) comes within its first 64
  // bytes and no NUL byte before it; else nothing (the caller's search
  // finds the end, and the NUL byte).
  std::optional<uint32_t> short_line_comment_end(uint32_t at) const {
    for (uint32_t w = at; w < at + 64 && len_ - w >= 8; w += 8) {
      const uint64_t word = byte_word(src_ + w);
      uint64_t flags = byte_flags(word, '\n') | byte_flags(word, 0);
      if (s_.line_comment_ends_at_cr) flags |= byte_flags(word, '\r');
      if (flags == 0) continue;
      const uint32_t end = w + first_flagged(flags);
      if (src_[end] == 0) return std::nullopt;
      return end;
    }
    return std::nullopt;
  }
  bool dash_comment_at(uint32_t i) const {
    if (!next_is(i + 1, '-')) return false;
    return !s_.dash_comment_needs_space || i + 2 >= len_ || src_[i + 2] <= 0x20 || src_[i + 2] == 0x7F;
  }
  Token fail(LexErrorKind kind, uint32_t start, uint32_t end) {
    error = LexError{Span{start, end}, kind};
    return Token{FAILED, 0, 0, Span{start, end}};
  }

  // --- identifiers and words (words.h) ---------------------------------------
  bool ident_starts_at(uint32_t off) const;
  void scan_identifier_tail();
  Token scan_word();
  HOT_PART Token scan_word_general();

  // --- numbers (numbers.h) ---------------------------------------------------
  void decimal_run();
  static bool radix_digit(u8 b, int radix);
  void exponent();
  HOT_PART Token finish_number(uint32_t start);
  Token scan_number();
  bool digit_follows() const;
  void ascii_digit_run();
  Token scan_money();
  Token scan_positional_column();

  // --- quoted text (strings.cpp, quoted.h) -----------------------------------
  Token scan_quoted(uint32_t start, uint32_t quote_at, u8 closing, TokenKind kind, bool backslash,
                    bool refuse_empty);
  Token scan_string(uint32_t start, uint32_t quote_at, u8 closing, bool backslash);
  Token scan_delimited(uint32_t start, uint32_t quote_at, u8 closing);
  // Under raw_and_bytes_prefixes, the offset of the quote after an r, b,
  // rb or br prefix at `at` (any case); 0 when none follows.
  uint32_t prefixed_quote_at(uint32_t at) const;
  // Three quote characters at `at`, under triple_quoted_strings.
  bool triple_quote_at(uint32_t at) const {
    return f_.string_literals.triple_quoted_strings && next_is(at + 1, src_[at]) && next_is(at + 2, src_[at]);
  }
  // A string of the prefixed and triple-quoted forms from its quote: a
  // backslash takes the next byte with it (raw ones too, as their engine
  // scans them), and a triple-quoted one ends at three closing quotes.
  Token scan_string_form(uint32_t start, uint32_t quote_at);
  Token scan_hex_blob();
  uint32_t peek_string_prefix(u8& quote) const;
  Token scan_dollar_quoted();
  Token check_nul(Token r);
  uint32_t fast_quoted_end(uint32_t j, u8 close, bool backslash) const;
  uint32_t next_quote_stop(uint32_t j, u8 close, bool backslash) const;

  // --- comments (comments.cpp) -----------------------------------------------
  std::optional<LexError> scan_block_comment(bool nested, bool unterminated_ok);
  std::optional<LexError> scan_versioned_comment(uint32_t configured);

  // --- operators and punctuation (operators.h) -------------------------------
  // The bytes after s are the rest of the table's text (which fits).
  bool rest_at(const OperatorScanTable::Text& text, uint32_t s) const {
    uint32_t k = 1;
    while (k < text.length && src_[s + k] == text.rest[k - 1]) ++k;
    return k == text.length;
  }
  // The kind of the longest text of the dialect's operator table at s, its
  // length in n (1 when none: OperatorScanTable::NONE).
  uint8_t operator_text_at(uint32_t s, uint32_t& n) const;
  // An operator token starts at s: a text of the table, or where runs are
  // scanned a byte that starts one.
  bool operator_starts_at(uint32_t s) const;
  Token scan_operator();
  HOT_PART Token scan_operator_run();
  HOT_PART Token scan_punctuation();

  // --- parameters, variables, stage references (sigils.cpp) ------------------
  Token scan_parameter();
  Token scan_variable();
  Token scan_stage_reference();

  // --- the general dispatch (driver.cpp) ------------------------------------
  Token scan_after_trivia();
};

}  // namespace korvel::scan_detail

#undef HOT_PART
