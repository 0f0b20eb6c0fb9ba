// The duckdb grammar: its own statement dispatcher.
#include "frontend/parser/grammar_base.h"

namespace korvel {

constexpr Grammar DUCKDB_GRAMMAR = [] {
  Grammar g = lenient_table();
  g.dialect = Dialect::Duckdb;
  g.dispatch_statement = &unavailable_dispatcher<"parsing of duckdb statements">;
  g.from_first_queries = true;
  g.parse_object_name = &parse_object_name_plain;
  return g;
}();

}  // namespace korvel
