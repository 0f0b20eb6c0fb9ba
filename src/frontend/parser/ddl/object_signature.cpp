// The argument types of a routine named as an object: `( type, ... )`,
// `()`, or nothing.
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/grammar/grammar.h"

namespace korvel {

Result<OptList<DataType>> parse_routine_arg_types(Parser& p) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return OptList<DataType>();
  ListBuilder<DataType, 4> types(p.arena());
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
    do {
      types.push(TRY(p.g.types.parse(p)));
    } while (TRY(p.eat_punct(PunctuationKind::Comma)));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PROCEDURE_ARGUMENT_LIST));
  }
  return OptList<DataType>(types.finish());
}

}  // namespace korvel
