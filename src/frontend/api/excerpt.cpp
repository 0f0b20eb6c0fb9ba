#include "frontend/api/excerpt.h"

#include <algorithm>

namespace korvel {
namespace {

// A construct longer than this keeps its first and last CONSTRUCT_END bytes.
constexpr size_t CONSTRUCT_LIMIT = 120;
constexpr size_t CONSTRUCT_END = 60;
// Bytes of text kept on each side of the construct.
constexpr size_t CONTEXT = 40;
constexpr std::string_view CUT = "\xE2\x80\xA6";  // …

bool continues_character(std::string_view text, size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// The character boundary at or before `at`, and at or after it.
size_t boundary_down(std::string_view text, size_t at) {
  while (at > 0 && continues_character(text, at)) --at;
  return at;
}
size_t boundary_up(std::string_view text, size_t at) {
  while (continues_character(text, at)) ++at;
  return at;
}

void append_construct(std::string& out, std::string_view construct) {
  if (construct.size() <= CONSTRUCT_LIMIT) {
    out += construct;
    return;
  }
  out += construct.substr(0, boundary_down(construct, CONSTRUCT_END));
  out += CUT;
  out += construct.substr(boundary_up(construct, construct.size() - CONSTRUCT_END));
}

}  // namespace

std::string quoted_construct(std::string_view text) {
  std::string out;
  append_construct(out, text);
  return out;
}

std::string quoted_excerpt(std::string_view text, Span span) {
  if (text.size() <= QUOTE_WHOLE_LIMIT) return std::string(text);
  size_t start = span.start, end = span.end;
  if (is_unknown(span) || start > text.size()) start = end = text.size();
  end = std::clamp(end, start, text.size());
  const size_t before = std::min(start, boundary_up(text, start > CONTEXT ? start - CONTEXT : 0));
  const size_t after = std::max(end, boundary_down(text, std::min(text.size(), end + CONTEXT)));
  std::string out;
  if (before > 0) out += CUT;
  out += text.substr(before, start - before);
  append_construct(out, text.substr(start, end - start));
  out += text.substr(end, after - end);
  if (after < text.size()) out += CUT;
  return out;
}

}  // namespace korvel
