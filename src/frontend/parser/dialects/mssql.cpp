// The mssql grammar: the forms of the ANSI-like families and its own statements after WITH.
#include "frontend/parser/grammar_base.h"

namespace korvel {

constexpr Grammar MSSQL_GRAMMAR = [] {
  Grammar g = standard_table(Dialect::Mssql);
  g.parse_statement_starting_with_with = &unavailable<"parsing of mssql statements that begin with WITH">;
  return g;
}();

}  // namespace korvel
