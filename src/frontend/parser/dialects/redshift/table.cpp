// The redshift grammar: the forms of the ANSI-like families.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar REDSHIFT_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Redshift;
  return g;
}();

}  // namespace korvel
