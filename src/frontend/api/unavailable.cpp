// Operations whose machinery is not built yet: they refuse clearly instead of
// returning anything that could be mistaken for a result.
#include "frontend/api/api.h"

namespace korvel {
namespace {

std::unexpected<PendingError> not_available(const char* function) {
  return std::unexpected(pending(ErrorClass::NotAvailable, std::string(function) + " is not available yet"));
}

}  // namespace

Outcome format_sql(std::string_view, Dialect, const FormatOptions&) { return not_available("format"); }

}  // namespace korvel
