// The clickhouse grammar: the forms of the ANSI-like families and its own statements after WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar CLICKHOUSE_GRAMMAR = [] {
  DialectGrammar g = standard_table(Dialect::Clickhouse);
  g.stmt.starting_with_with = &not_built<"parsing of clickhouse statements that begin with WITH">;
  // FROM items
  g.from.table_alias = &not_built<"parsing of clickhouse table aliases">;
  return g;
}();

}  // namespace korvel
