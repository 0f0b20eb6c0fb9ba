// Placeholder until the tokenizer lands.
#include "frontend/api/api.h"

namespace korvel {

Outcome tokenize_document(std::string_view, Dialect, bool) {
  return std::unexpected(pending(ErrorClass::NotAvailable, "tokenize is not available yet"));
}

}  // namespace korvel
