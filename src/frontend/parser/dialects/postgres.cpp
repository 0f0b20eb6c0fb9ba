// The postgres grammar: its own statement dispatcher.
#include "frontend/parser/grammar_base.h"

namespace korvel {

constexpr Grammar POSTGRES_GRAMMAR = [] {
  Grammar g = lenient_table();
  g.dialect = Dialect::Postgres;
  g.dispatch_statement = &unavailable_dispatcher<"parsing of postgres statements">;
  g.from_first_queries = false;
  g.parse_object_name = &parse_object_name_plain;
  return g;
}();

}  // namespace korvel
