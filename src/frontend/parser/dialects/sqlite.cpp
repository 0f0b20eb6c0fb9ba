// The sqlite grammar: its own statement dispatcher.
#include "frontend/parser/grammar_base.h"

namespace korvel {

constexpr Grammar SQLITE_GRAMMAR = [] {
  Grammar g = lenient_table();
  g.dialect = Dialect::Sqlite;
  g.dispatch_statement = &unavailable_dispatcher<"parsing of sqlite statements">;
  g.from_first_queries = false;
  g.parse_object_name = &unavailable<"parsing of sqlite object names">;
  return g;
}();

}  // namespace korvel
