// The bigquery grammar: the forms of the ANSI-like families.
#include "frontend/parser/grammar_base.h"

namespace korvel {

constexpr Grammar BIGQUERY_GRAMMAR = [] {
  return standard_table(Dialect::Bigquery);
}();

}  // namespace korvel
