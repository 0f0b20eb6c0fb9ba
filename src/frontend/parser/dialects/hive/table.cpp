// The hive grammar: the forms of the ANSI-like families, its own SELECT
// clauses and statements after WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar HIVE_GRAMMAR = [] {
  DialectGrammar g = standard_table();
  g.dialect = Dialect::Hive;
  g.stmt.starting_with_with = &not_built<"parsing of hive statements that begin with WITH">;
  // SELECT clauses
  g.query.select_clauses = &not_built<"parsing of this dialect's SELECT clauses">;
  // FROM items
  g.from.joins = &parse_joins_databricks_form;
  return g;
}();

}  // namespace korvel
