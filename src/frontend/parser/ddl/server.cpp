// CREATE SERVER ... FOREIGN DATA WRAPPER ... OPTIONS (...), ALTER SERVER ...
// OPTIONS (...), and CREATE [OR REPLACE] SPATIAL REFERENCE SYSTEM with its
// attributes. The record takes an id, then the statement the next one.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Parses foreign server definitions and spatial reference systems into statement nodes. Server
// options are driven by this table: parse_server_option tries its words in order, and the kind
// beside the matching word decides which literal must follow. CREATE and ALTER SERVER share that
// parenthesised list, while a spatial reference system reads bare attributes until none starts.
// Each statement ends in finish_record_statement, which fills in the record's meta and wraps it,
// so it must be called after the last token has been consumed.
constexpr std::pair<SpelledWord, ServerOptionKind> SERVER_OPTION_WORDS[] = {
    {SpelledWord("host"), ServerOptionKind::Host},     {KW_DATABASE, ServerOptionKind::Database},
    {KW_USER, ServerOptionKind::User},                 {KW_PASSWORD, ServerOptionKind::Password},
    {SpelledWord("socket"), ServerOptionKind::Socket}, {KW_OWNER, ServerOptionKind::Owner},
    {SpelledWord("port"), ServerOptionKind::Port},
};

// Gives none, with nothing consumed, when no attribute word is next, which is how the caller's
// loop ends. Once a word has been eaten its value is mandatory, and a missing one is an error, not
// none.
Result<std::optional<SrsAttribute>> parse_srs_attribute(Parser& p) {
  using A = SrsAttribute;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_NAME))) {
    Literal value = TRY(p.expect_string_literal(expect::STRING_VALUE_FOR_NAME));
    return std::optional(A{A::Name{value, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("definition"))) {
    Literal value = TRY(p.expect_string_literal(expect::STRING_VALUE_FOR_DEFINITION));
    return std::optional(A{A::Definition{value, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("organization"))) {
    Literal organization = TRY(p.expect_string_literal(expect::STRING_VALUE_FOR_ORGANIZATION));
    // IDENTIFIED BY and its integer belong to ORGANIZATION and cannot be left out: `ORGANIZATION
    // 'x' IDENTIFIED BY 7` makes a single attribute holding both literals.
    TRY_VOID(p.expect_contextual_keyword("identified"));
    TRY_VOID(p.expect_keyword(KW_BY));
    Literal identifier = TRY(parse_integer_literal(p, "IDENTIFIED BY"));
    return std::optional(A{A::Organization{organization, identifier, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("description"))) {
    Literal value = TRY(p.expect_string_literal(expect::STRING_VALUE_FOR_DESCRIPTION));
    return std::optional(A{A::Description{value, p.finish_meta(start)}});
  }
  return std::optional<A>();
}

}  // namespace

// Unlike parse_srs_attribute, this fails when no word matches, because it is called where an
// option must stand: after the `(` or a comma.
Result<ServerOption> parse_server_option(Parser& p) {
  Span start = TRY(p.current_span());
  for (auto [word, kind] : SERVER_OPTION_WORDS) {
    // A word that does not match is not consumed, so the next table entry is tried on the same
    // token.
    if (!TRY(p.eat_contextual_keyword(word))) continue;
    // PORT alone takes an integer, as in `PORT 5000`; the other kinds take a quoted string, as in
    // `USER 'x'`.
    Literal value = kind == ServerOptionKind::Port
                        ? TRY(parse_integer_literal(p, "PORT"))
                        : TRY(p.expect_string_literal(expect::STRING_VALUE_FOR_SERVER_OPTION));
    return ServerOption{kind, value, p.finish_meta(start)};
  }
  return Fail(p.error_expected(
      expect::SERVER_OPTION_KEYWORD_HOST_DATABASE_USER));
}

Result<List<ServerOption>> parse_server_options(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_SERVER_OPTIONS_LIST));
  List<ServerOption> options = TRY(comma_list(p, parse_server_option));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SERVER_OPTIONS_LIST));
  return options;
}

// The clauses have a fixed order, and none of them is optional.
Result<Statement> parse_create_server(Parser& p, Span lead) {
  Ident name = TRY(parse_name_or_string(p));
  TRY_VOID(p.expect_contextual_keyword(KW_FOREIGN));
  TRY_VOID(p.expect_contextual_keyword(KW_DATA));
  TRY_VOID(p.expect_contextual_keyword(KW_WRAPPER));
  Ident wrapper = TRY(parse_name_or_string(p));
  TRY_VOID(p.expect_contextual_keyword(KW_OPTIONS));
  List<ServerOption> options = TRY(parse_server_options(p));
  // Meta{} is a placeholder that finish_record_statement overwrites. The false gives record and
  // statement separate, consecutive node ids.
  return finish_record_statement<Statement::CreateServer>(p, lead, CreateServer{name, wrapper, options, Meta{}},
                                                          false);
}

Result<Statement> parse_alter_server(Parser& p, Span lead) {
  Ident name = TRY(parse_name_or_string(p));
  // The option list is the only thing ALTER SERVER can change, so OPTIONS must follow the name
  // directly.
  TRY_VOID(p.expect_contextual_keyword(KW_OPTIONS));
  List<ServerOption> options = TRY(parse_server_options(p));
  return finish_record_statement<Statement::AlterServer>(p, lead, AlterServer{name, options, Meta{}}, false);
}

Result<Statement> parse_create_spatial_reference_system(Parser& p, Span lead, bool or_replace) {
  // OR REPLACE and IF NOT EXISTS exclude each other: after OR REPLACE the IF is not looked for,
  // and the integer id must come next.
  bool if_not_exists = or_replace ? false : TRY(parse_if_not_exists(p));
  Literal srid = TRY(parse_integer_literal(p, "SPATIAL REFERENCE SYSTEM"));
  ListBuilder<SrsAttribute, 4> attributes(p.arena());
  while (std::optional<SrsAttribute> attribute = TRY(parse_srs_attribute(p))) attributes.push(*attribute);
  // Attributes are stored in written order; an empty list is accepted and repeats are not checked
  // here.
  return finish_record_statement<Statement::CreateSpatialReferenceSystem>(
      p, lead, CreateSpatialReferenceSystem{or_replace, if_not_exists, srid, attributes.finish(), Meta{}}, false);
}

}  // namespace korvel
