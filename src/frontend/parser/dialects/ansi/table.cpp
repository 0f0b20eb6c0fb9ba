// The ansi grammar: the forms of the ANSI-like families.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar ANSI_GRAMMAR = [] {
  return standard_table(Dialect::Ansi);
}();

}  // namespace korvel
