// The mysql grammar: its own statement dispatcher.
#include "frontend/parser/grammar_base.h"

namespace korvel {

constexpr Grammar MYSQL_GRAMMAR = [] {
  Grammar g = lenient_table();
  g.dialect = Dialect::Mysql;
  g.dispatch_statement = &unavailable_dispatcher<"parsing of mysql statements">;
  g.from_first_queries = false;
  g.parse_object_name = &unavailable<"parsing of mysql object names">;
  return g;
}();

}  // namespace korvel
