#include "frontend/parser/engine/error.h"

namespace korvel {

std::string ParseError::message() const {
  return render_parse_error_text(std::to_underlying(d_->kind), expected(), found(), d_->span);
}

std::string_view ParseError::code() const {
  return error_code_text(std::to_underlying(d_->kind));
}

ParseError error_positional_index(Span span, std::string_view token_text) {
  return error_at(span.start, span.end, "a positional parameter index within u32 range",
                  ErrorText::owned(std::string(token_text)));
}

ParseError error_type_modifier_out_of_range(Span span, std::string_view token_text) {
  std::string found = "out-of-range type modifier ";
  found += token_text;
  return error_at(span.start, span.end, "a u32 type modifier", ErrorText::owned(std::move(found)));
}

ParseError parse_error_from_lex(LexError e) {
  return ParseError(ErrorText::of("a well-formed SQL token"), ErrorText::of(lex_error_text(e.kind)), e.span,
                    lexical_error_kind(e.kind));
}

}  // namespace korvel
