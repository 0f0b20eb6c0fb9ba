// The mssql grammar: the forms of the ANSI-like families and its own statements after WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar MSSQL_GRAMMAR = [] {
  DialectGrammar g = standard_table(Dialect::Mssql);
  g.stmt.starting_with_with = &not_built<"parsing of mssql statements that begin with WITH">;
  // FROM items
  g.from.joins = &not_built<"parsing of mssql joins">;
  g.from.table_factor_at = &not_built<"parsing of mssql table factors">;
  g.from.named_table_factor = &not_built<"parsing of mssql named tables">;
  g.from.table_version = &parse_table_version_41;
  return g;
}();

}  // namespace korvel
