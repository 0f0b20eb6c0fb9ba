// Operations whose machinery is not built yet: they refuse clearly instead of
// returning anything that could be mistaken for a result.
#include "frontend/api/api.h"

namespace korvel {
namespace {

std::unexpected<PendingError> not_available(const char* function) {
  return std::unexpected(pending(ErrorClass::NotAvailable, std::string(function) + " is not available yet"));
}

}  // namespace

Outcome render_fragment(std::string_view, uint32_t, Dialect, std::string_view) {
  return not_available("render_fragment");
}

}  // namespace korvel
