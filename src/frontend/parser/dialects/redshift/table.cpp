// The redshift grammar: the forms of the ANSI-like families.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar REDSHIFT_GRAMMAR = [] {
  return standard_table(Dialect::Redshift);
}();

}  // namespace korvel
