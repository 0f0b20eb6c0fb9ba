// Byte spans of the source and identifier symbols.
#pragma once
#include <cstdint>

#include "syntax/fault.h"
#include "syntax/vocab/keyword_ids.h"

namespace korvel {

struct Span {
  uint32_t start;
  uint32_t end;
  friend constexpr bool operator==(Span, Span) = default;
};

// {u32::MAX, 0}: no position; the neutral element when spans are joined.
inline constexpr Span UNKNOWN_SPAN{0xFFFFFFFFu, 0};

inline constexpr bool is_unknown(Span s) { return s.start == 0xFFFFFFFFu && s.end == 0; }

inline Span make_span(uint32_t start, uint32_t end) {
  if (start > end) internal_fault("span start must be <= span end");
  return Span{start, end};
}

// Join two spans with the unknown span as the neutral element: a known result
// absorbs a known part; an unknown result is replaced by the part as it is.
inline constexpr Span join_spans(Span acc, Span part) {
  if (is_unknown(acc)) return part;
  if (is_unknown(part)) return acc;
  return Span{acc.start < part.start ? acc.start : part.start, acc.end > part.end ? acc.end : part.end};
}

// The span covering the spans of a dotted name's parts: the unknown span for
// no parts; an unknown first span is replaced by the next known one, and
// unknown spans later on change nothing. `get` reads a part's span.
template <class Range, class GetSpan>
constexpr Span span_of_parts(const Range& parts, GetSpan get) {
  Span acc = UNKNOWN_SPAN;
  for (const auto& part : parts) acc = join_spans(acc, get(part));
  return acc;
}

// 1..KEYWORD_COUNT are the vocabulary words (keyword id + 1); from
// DYNAMIC_SYMBOL_BASE on, the parse's own symbol table in order of first
// appearance. 0 is never a symbol.
// A distinct type, so that generic algorithms can tell a symbol member (which
// the validator checks and the reader refuses as 0) from a plain u32; it
// converts to and from uint32_t implicitly, so arithmetic reads naturally.
struct Symbol {
  uint32_t value = 0;
  constexpr Symbol() = default;
  constexpr Symbol(uint32_t v) : value(v) {}  // NOLINT: implicit by design
  constexpr operator uint32_t() const { return value; }
};
// The first symbol of the parse's own table, right after the vocabulary's, so
// it moves with every word the vocabulary gains or loses; a parse document
// writes it as resolver.dynamic_base.
inline constexpr uint32_t DYNAMIC_SYMBOL_BASE = uint32_t(KEYWORD_COUNT) + 1;

}  // namespace korvel
