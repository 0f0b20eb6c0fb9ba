// The hive grammar: the forms of the ANSI-like families and its own statements after WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar HIVE_GRAMMAR = [] {
  Grammar g = standard_table(Dialect::Hive);
  g.parse_statement_starting_with_with = &unavailable<"parsing of hive statements that begin with WITH">;
  // FROM items
  g.parse_joins = &parse_joins_databricks_form;
  return g;
}();

}  // namespace korvel
