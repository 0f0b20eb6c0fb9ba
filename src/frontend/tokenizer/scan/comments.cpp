// Block comments, nested or not, and the versioned "/*!" comments.
#include "frontend/tokenizer/scan/step.h"

#include <string_view>

#include "syntax/fault.h"

namespace korvel::scan_detail {

// Consumes a block comment whose "/*" is at p.
std::optional<LexError> Step::scan_block_comment(bool nested, bool unterminated_ok) {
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
  p = len_;
  if (unterminated_ok) return std::nullopt;
  return LexError{Span{start, len_}, LexErrorKind::UnterminatedBlockComment};
}

// Consumes the opening of a "/*!" comment (or the whole comment when its
// version is above the configured one). Returns the item's kind through
// the trivia span [start, p).
std::optional<LexError> Step::scan_versioned_comment(uint32_t configured) {
  uint32_t start = p;
  p += 3;
  uint32_t digits = 0;
  while (p + digits < len_ && is_ascii_digit(src_[p + digits]) && digits < 7) ++digits;
  uint32_t vlen = digits >= 5 ? (digits == 6 ? 6 : 5) : 0;
  uint64_t version = 0;
  for (uint32_t i = 0; i < vlen; ++i) version = version * 10 + uint32_t(src_[p + i] - '0');
  p += vlen;
  if (vlen == 0 || version <= configured) {
    if (!versioned_.active) {
      versioned_.active = 1;
      versioned_.start = start;
      versioned_.opened = true;
    }
    return std::nullopt;
  }
  // Skipped: the whole comment is one item.
  while (p < len_) {
    u8 b = src_[p];
    if (b == '/' && next_is(p + 1, '*')) {
      if (auto err = scan_block_comment(s_.nested_block_comments, false)) return err;
    } else if (b == '*' && next_is(p + 1, '/')) {
      p += 2;
      return std::nullopt;
    } else {
      ++p;
    }
  }
  return LexError{Span{start, len_}, LexErrorKind::UnterminatedBlockComment};
}

}  // namespace korvel::scan_detail
