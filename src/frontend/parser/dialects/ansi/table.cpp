// The ansi grammar: the forms of the ANSI-like dialects.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar ANSI_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Ansi;
  return g;
}();

}  // namespace korvel
