// Reading of statements.
#include <span>

#include "syntax/ast/all_types.h"
#include "syntax/json/reader_statements.h"

namespace korvel {

KORVEL_READ_DEFINE_OUT_OF_LINE(Statement)

std::span<const Statement> statement_span(const List<Statement>& statements) {
  // The span borrows the list's elements without copying them, so it must not outlive their
  // storage.
  return {statements.ptr, statements.len};
}

}  // namespace korvel
