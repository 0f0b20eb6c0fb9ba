// CREATE [OR REPLACE] [TEMP | TEMPORARY] TYPE [IF NOT EXISTS] name AS
// followed by ENUM ( 'label', ... ), ENUM ( query ) or a data type.
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/types/types.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

using D = CreateTypeDefinition;

// After ENUM: `(`, then `)` alone, string labels, or a query, then `)`.
Result<D> parse_enum_definition(Parser& p, Span start) {
  TRY(p.bump_peeked());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_ENUM_LABEL_LIST));
  if (TRY(p.eat_punct(PunctuationKind::RParen))) return D{D::Enum{List<Literal>{}, p.finish_meta(start)}};
  if (TRY(p.peek_is_string())) {
    List<Literal> labels = TRY(comma_list(p, parse_string_literal_value));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ENUM_LABEL_LIST));
    return D{D::Enum{labels, p.finish_meta(start)}};
  }
  Box<Query> query = box<Query>(p.arena(), TRY(parse_query(p)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ENUM_LABEL_QUERY));
  return D{D::EnumFromQuery{query, p.finish_meta(start)}};
}

}  // namespace

Result<Statement> parse_create_type(Parser& p, Span lead, bool or_replace,
                                    std::optional<TemporarySpelling> temporary) {
  bool if_not_exists = or_replace ? false : TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  TRY_VOID(p.expect_keyword(KW_AS));
  Span start = TRY(p.current_span());
  // ENUM counts only before `(`; otherwise the word goes to the type grammar.
  std::optional<D> definition;
  if (TRY(p.peek_is_contextual_keyword(KW_ENUM)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    definition = TRY(parse_enum_definition(p, start));
  } else {
    DataType type = TRY(parse_data_type(p));
    definition = D{D::Alias{type, p.finish_meta(start)}};
  }
  return finish_record_statement<Statement::CreateType>(
      p, lead, CreateType{or_replace, temporary, if_not_exists, name, *definition, Meta{}}, false);
}

}  // namespace korvel
