#include "frontend/parser/engine/error.h"

namespace korvel {

std::string ParseError::message() const {
  if (is_not_available()) return std::string(expected()) + " is not available yet";
  return render_parse_error_text(std::to_underlying(d_->kind), expected(), found(), d_->span);
}

std::string_view ParseError::code() const {
  if (is_not_available()) return "not_available";
  return error_code_text(std::to_underlying(d_->kind));
}

}  // namespace korvel
