// Quoted text: strings and their prefixes, delimited identifiers, blob and
// dollar-quoted literals, and the NUL-byte check of quoted tokens.
#include "frontend/tokenizer/scan/step.h"

#include <string_view>

#include "syntax/vocab/literal_text.h"

namespace korvel::scan_detail {

// Leaves p just past the closing character on success, or at len_ when the text runs out. The
// token's span runs from start, so it takes in a prefix before quote_at as well as both quotes;
// escapes are only stepped over, not decoded.
Token Step::scan_quoted(uint32_t start, uint32_t quote_at, u8 closing, TokenKind kind, bool backslash,
                       bool refuse_empty) {
  p = quote_at + 1;
  for (;;) {
    // With backslash on, two different bytes can stop the run, so it goes byte by byte; otherwise
    // one memchr finds the closing character.
    if (backslash) {
      while (p < len_ && src_[p] != closing && src_[p] != '\\') ++p;
    } else if (p < len_) {
      const void* hit = std::memchr(src_ + p, closing, len_ - p);
      p = hit ? uint32_t(static_cast<const u8*>(hit) - src_) : len_;
    }
    if (p >= len_) {
      p = len_;
      auto failure = kind == TokenKind::String ? LexErrorKind::UnterminatedString
                                               : LexErrorKind::UnterminatedQuotedIdentifier;
      return fail(failure, start, len_);
    }
    if (src_[p] == '\\') {
      // The escaped byte is skipped unseen, so \' does not close the text. A backslash as the last
      // byte puts p at len_, and the next round reports the text as unterminated.
      p = p + 2 <= len_ ? p + 2 : len_;
      continue;
    }
    // the closing character
    if (p + 1 < len_ && src_[p + 1] == closing) {
      // A doubled closing character stands for itself: in 'it''s' both middle quotes are passed
      // and the scan goes on.
      p += 2;
      continue;
    }
    ++p;
    break;
  }
  // With quote_at 5, "" ends at p = 7 and is refused, while """" ends at 9 and is kept.
  if (refuse_empty && p == quote_at + 2) {
    return fail(LexErrorKind::ZeroLengthDelimitedIdentifier, start, p);
  }
  return make_token(kind, start, p);
}

Token Step::scan_string(uint32_t start, uint32_t quote_at, u8 closing, bool backslash) {
  return scan_quoted(start, quote_at, closing, TokenKind::String, backslash, false);
}

Token Step::scan_delimited(uint32_t start, uint32_t quote_at, u8 closing) {
  return scan_quoted(start, quote_at, closing, TokenKind::QuotedIdent, false, !s_.empty_quoted_identifiers);
}

// Returns 0 for no quote, which cannot be mistaken for a position because a quote found is at
// least at + 1. OR-ing 0x20 folds letter case, so rb, bR and the like all match.
uint32_t Step::prefixed_quote_at(uint32_t at) const {
  auto quote = [&](uint32_t i) {
    return next_is(i, '\'') || (next_is(i, '"') && f_.string_literals.double_quoted_strings);
  };
  const u8 first = src_[at] | 0x20;
  if (quote(at + 1)) return at + 1;
  if (at + 1 < len_) {
    const u8 second = src_[at + 1] | 0x20;
    if (((first == 'r' && second == 'b') || (first == 'b' && second == 'r')) && quote(at + 2)) return at + 2;
  }
  return 0;
}

Token Step::scan_string_form(uint32_t start, uint32_t quote_at) {
  const u8 closing = src_[quote_at];
  if (!triple_quote_at(quote_at)) return scan_string(start, quote_at, closing, true);
  p = quote_at + 3;
  for (;;) {
    while (p < len_ && src_[p] != closing && src_[p] != '\\') ++p;
    if (p >= len_) {
      p = len_;
      return fail(LexErrorKind::UnterminatedString, start, len_);
    }
    if (src_[p] == '\\') {
      p = p + 2 <= len_ ? p + 2 : len_;
      continue;
    }
    // One or two closing characters inside a triple-quoted text are content; only three in a row
    // end it.
    if (next_is(p + 1, closing) && next_is(p + 2, closing)) {
      p += 3;
      return make_token(TokenKind::String, start, p);
    }
    ++p;
  }
}

Token Step::scan_hex_blob() {
  uint32_t start = p;
  p += 2;
  uint32_t digits_start = p;
  while (p < len_ && is_hex_digit(src_[p])) ++p;
  // For x'4F' at 0, the digits run from 2 to 4 and the token ends at 5. An odd count or a non-hex
  // byte falls through to the error paths.
  if (((p - digits_start) % 2) == 0 && next_is(p, '\'')) {
    ++p;
    return make_token(TokenKind::String, start, p);
  }
  const void* hit = p < len_ ? std::memchr(src_ + p, '\'', len_ - p) : nullptr;
  // The error covers the text through the next quote, so x'4' is reported as 0..4.
  if (hit) {
    p = uint32_t(static_cast<const u8*>(hit) - src_) + 1;
    return fail(LexErrorKind::MalformedBlobLiteral, start, p);
  }
  p = len_;
  return fail(LexErrorKind::UnterminatedString, start, len_);
}

// A charset introducer at "_": its length and quote, or 0.
uint32_t Step::peek_string_prefix(u8& quote) const {
  uint32_t j = p + 1;
  while (j < len_ && src_[j] < 0x80 && (cls_[src_[j]] & BC_IDENT_CONTINUE)) ++j;
  // A lone underscore is no introducer, and the quote must follow the name directly: _utf8'a'
  // gives 5. The quote argument is written only on success, and p never moves.
  if (j == p + 1 || j >= len_) return 0;
  u8 b = src_[j];
  if (b == '\'' || (b == '"' && f_.string_literals.double_quoted_strings)) {
    quote = b;
    return j - p;
  }
  return 0;
}

Token Step::scan_dollar_quoted() {
  uint32_t start = p;
  uint32_t j = p + 1;
  if (j < len_ && ((cls_[src_[j]] & BC_IDENT_START) || src_[j] >= 0x80)) {
    ++j;
    while (j < len_ && (cls_[src_[j]] & BC_IDENT_CONTINUE)) ++j;
  }
  if (j >= len_ || src_[j] != '$') return fail(LexErrorKind::StrayByte, start, start + 1);
  std::string_view source(reinterpret_cast<const char*>(src_), len_);
  // The tag includes both dollar signs, so $$ works as an empty tag. The closing one must match
  // byte for byte: in $a$x$a$ the search starts at 3, finds 4 and ends the token at 7.
  std::string_view tag = source.substr(start, j + 1 - start);
  size_t close = source.find(tag, j + 1);
  if (close == std::string_view::npos) {
    p = len_;
    return fail(LexErrorKind::UnterminatedDollarQuote, start, len_);
  }
  p = uint32_t(close + tag.size());
  return make_token(TokenKind::String, start, p);
}

// Tokens of other kinds pass through unchanged; an error keeps the whole token's span.
Token Step::check_nul(Token r) {
  if (r.kind == TokenKind::String || r.kind == TokenKind::QuotedIdent) {
    std::string_view text(reinterpret_cast<const char*>(src_ + r.span.start), r.span.end - r.span.start);
    if (has_nul_byte(text)) {
      return fail(r.kind == TokenKind::String ? LexErrorKind::NulByteInString : LexErrorKind::NulByteInIdentifier,
                  r.span.start, r.span.end);
    }
  }
  return r;
}

}  // namespace korvel::scan_detail
