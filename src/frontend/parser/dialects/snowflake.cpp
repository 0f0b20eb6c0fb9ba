// The snowflake grammar: the forms of the ANSI-like families and COPY INTO.
#include "frontend/parser/grammar_base.h"

namespace korvel {

constexpr Grammar SNOWFLAKE_GRAMMAR = [] {
  Grammar g = standard_table(Dialect::Snowflake);
  g.copy_into_statement = true;
  return g;
}();

}  // namespace korvel
