// The lenient grammar: the core form of every routine.
#include "frontend/parser/dialects/base/tables.h"

namespace korvel {

constexpr DialectGrammar LENIENT_GRAMMAR = lenient_table();

}  // namespace korvel
