/*
 * Turns an error's stored kind into its message or code, and builds two syntax errors that own
 * their found text and one error converted from the lexer.
 */
#include "frontend/parser/engine/error.h"
#include "frontend/parser/expected/texts.h"

namespace korvel {

std::string ParseError::message() const {
  return render_parse_error_text(std::to_underlying(d_->kind), expected(), found(), d_->span);
}

std::string_view ParseError::code() const {
  return error_code_text(std::to_underlying(d_->kind));
}

ParseError error_positional_index(Span span, std::string_view token_text) {
  return error_at(span.start, span.end, expect::POSITIONAL_PARAMETER_INDEX_WITHIN_U32_RANGE,
                  ErrorText::owned(std::string(token_text)));
}

ParseError error_type_modifier_out_of_range(Span span, std::string_view token_text) {
  std::string found = "out-of-range type modifier ";
  found += token_text;
  // Owned, since a view of this local string would dangle after the return.
  return error_at(span.start, span.end, expect::U32_TYPE_MODIFIER, ErrorText::owned(std::move(found)));
}

ParseError parse_error_from_lex(LexError e) {
  // Built directly because error_at would set the kind to Syntax, making passes_through_trials()
  // false.
  return ParseError(ErrorText::of(expect::WELL_FORMED_SQL_TOKEN), ErrorText::of(lex_error_text(e.kind)), e.span,
                    lexical_error_kind(e.kind));
}

}  // namespace korvel
