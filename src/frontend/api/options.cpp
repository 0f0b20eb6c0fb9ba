/*
 * Turns option texts into enum values, or into a pending error that quotes the text and lists
 * valid values. The functions keep no state; they differ in the error class they report:
 * DialectError, RenderError or FormatError.
 */
#include "frontend/api/options.h"
#include "syntax/vocab/ascii.h"

#include <string>

namespace korvel {
namespace {

// Aliases of one dialect are joined by a slash and dialects by a comma: aliases a and b, then c,
// give "a/b, c".
std::string valid_dialect_names() {
  std::string list;
  bool first = true;
  for (const DialectDescriptor& d : dialect_catalogue()) {
    if (!first) list.append(", ");
    first = false;
    for (size_t i = 0; i < d.aliases.size(); ++i) {
      if (i) list.push_back('/');
      list.append(d.aliases[i]);
    }
  }
  return list;
}

}  // namespace

std::expected<Dialect, PendingError> resolve_dialect(std::string_view name) {
  uint8_t d = resolve_dialect_name(name);
  // The sentinel must be ruled out before the cast, as it names no dialect.
  if (d != NO_DIALECT) return static_cast<Dialect>(d);
  return std::unexpected(pending(ErrorClass::DialectError, "unknown SQL dialect " + debug_quote(name) +
                                                               "; valid names are " + valid_dialect_names()));
}

std::expected<RenderMode, PendingError> parse_render_mode(std::string_view text) {
  // The length picks the spellings to compare, so a new spelling needs a case of its own length:
  // "redact" is found under 6, "redacted" under 8. Empty text matches no case and falls through to
  // the error.
  switch (text.size()) {
    case 6:
      if (ascii_iequals(text, "redact")) return RenderMode::Redacted;
      break;
    case 8:
      if (ascii_iequals(text, "redacted")) return RenderMode::Redacted;
      break;
    case 9:
      if (ascii_iequals(text, "canonical")) return RenderMode::Canonical;
      break;
    case 13:
      if (ascii_iequals(text, "parenthesized") || ascii_iequals(text, "parenthesised"))
        return RenderMode::Parenthesized;
      break;
  }
  return std::unexpected(pending(ErrorClass::RenderError, "unknown render mode " + debug_quote(text) +
                                                              "; valid modes are canonical, redacted, parenthesized"));
}

// Letter case is ignored, so "UPPER" gives Upper; empty or blank-padded text is refused.
std::expected<KeywordCase, PendingError> resolve_keyword_case(std::string_view text) {
  if (ascii_iequals(text, "upper")) return KeywordCase::Upper;
  if (ascii_iequals(text, "lower")) return KeywordCase::Lower;
  if (ascii_iequals(text, "preserve")) return KeywordCase::Preserve;
  return std::unexpected(pending(ErrorClass::FormatError, "unknown keyword_case " + debug_quote(text) +
                                                              "; valid values are upper, lower, preserve"));
}

}  // namespace korvel
