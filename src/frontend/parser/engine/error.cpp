#include "frontend/parser/engine/error.h"

namespace korvel {

std::string ParseError::message() const {
  return render_parse_error_text(std::to_underlying(d_->kind), expected(), found(), d_->span);
}

std::string_view ParseError::code() const {
  return error_code_text(std::to_underlying(d_->kind));
}

}  // namespace korvel
