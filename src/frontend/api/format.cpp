// format: the pretty-printer's text, its parse error as SqlParseError, and
// output it cannot produce as FormatError.
#include "frontend/api/api.h"
#include "frontend/api/parse_error.h"
#include "frontend/format/doc.h"
#include "frontend/format/format.h"
#include "frontend/format/layout.h"

namespace korvel {

Outcome format_sql(std::string_view sql, Dialect dialect, const FormatOptions& options, OutputStorage* into) {
  try {
    auto text = format_text(sql, dialect, options, into);
    if (!text) return std::unexpected(pending_parse_error(text.error()));
    return std::move(*text);
  } catch (const FormatTooLarge& e) {
    return std::unexpected(pending(ErrorClass::FormatError, e.what()));
  } catch (const RenderRefused& e) {
    return std::unexpected(pending(ErrorClass::FormatError, e.what()));
  }
}

}  // namespace korvel
