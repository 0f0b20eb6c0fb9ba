// The hive grammar: the forms of the ANSI-like families and its own statements after WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar HIVE_GRAMMAR = [] {
  DialectGrammar g = standard_table(Dialect::Hive);
  g.stmt.starting_with_with = &not_built<"parsing of hive statements that begin with WITH">;
  // FROM items
  g.from.joins = &parse_joins_databricks_form;
  return g;
}();

}  // namespace korvel
