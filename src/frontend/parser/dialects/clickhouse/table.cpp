// The clickhouse grammar: the forms of the ANSI-like families and its own statements after WITH.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr Grammar CLICKHOUSE_GRAMMAR = [] {
  Grammar g = standard_table(Dialect::Clickhouse);
  g.parse_statement_starting_with_with = &unavailable<"parsing of clickhouse statements that begin with WITH">;
  // FROM items
  g.parse_table_alias = &unavailable<"parsing of clickhouse table aliases">;
  return g;
}();

}  // namespace korvel
