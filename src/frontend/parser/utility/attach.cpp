// USE, LOAD, ATTACH, DETACH, EXPORT DATABASE and IMPORT DATABASE as lenient
// and duckdb read them. Each Statement takes its id before its payload.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Reads short database-level statements by recursive descent. Every parser here records the start
// span, consumes its leading words, collects the operands in locals and hands a payload with an
// empty Meta to finish_statement_first. The functions share no state but the Parser, whose
// position each call advances, so the order of the eat and expect calls is the grammar itself.
// Optional parts go through eat calls that report absence, while required parts go through expect
// calls or end in an explicit Fail.
Result<Statement> parse_use(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_USE));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // The whole name is read before its parts are counted, so a and a.b pass while a.b.c is consumed
  // in full and then refused.
  if (name.size() > 2) {
    return Fail(p.error_expected(
        expect::AT_MOST_TWO_PART_CATALOG_DOT));
  }
  return finish_statement_first<Statement::Use>(p, start, UseStatement{name, Meta{}});
}

Result<Statement> parse_load(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_LOAD));
  Span at = TRY(p.current_span());
  LoadTarget target;
  // A string literal selects the path form and anything else must parse as an identifier, so LOAD
  // 'x' gives a Path and LOAD x gives a Name. The span taken in `at` makes the target's Meta start
  // after the LOAD word.
  if (std::optional<Literal> path = TRY(p.eat_string_literal())) {
    target = LoadTarget{LoadTarget::Path{*path, p.finish_meta(at)}};
  } else {
    Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
    target = LoadTarget{LoadTarget::Name{name, p.finish_meta(at)}};
  }
  return finish_statement_first<Statement::Load>(p, start, LoadStatement{target, Meta{}});
}

Result<Statement> parse_attach(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ATTACH));
  bool database_keyword = TRY(p.eat_contextual_keyword(KW_DATABASE));
  // The target may be any expression, not just a string, but the alias is mandatory: without AS
  // and a name the statement fails.
  Expr target = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_keyword(KW_AS));
  Ident schema = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  return finish_statement_first<Statement::Attach>(p, start,
                                                   AttachStatement{database_keyword, target, schema, Meta{}});
}

Result<Statement> parse_detach(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DETACH));
  bool database_keyword = TRY(p.eat_contextual_keyword(KW_DATABASE));
  bool if_exists = false;
  // IF is tried only once DATABASE has been taken; in DETACH IF the word goes on to
  // parse_identifier as a possible name. After IF is eaten there is no way back, so EXISTS must
  // follow.
  if (database_keyword && TRY(p.eat_contextual_keyword(KW_IF))) {
    TRY_VOID(p.expect_keyword(KW_EXISTS));
    if_exists = true;
  }
  Ident schema = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  return finish_statement_first<Statement::Detach>(p, start,
                                                   DetachStatement{database_keyword, if_exists, schema, Meta{}});
}

Result<Statement> parse_export_database(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("export"));
  TRY_VOID(p.expect_contextual_keyword(KW_DATABASE));
  std::optional<Ident> database;
  // EXPORT DATABASE 'dir' leaves `database` empty, while EXPORT DATABASE db TO 'dir' fills it.
  // Both routes leave `path` set or fail, which the dereference in the payload relies on.
  std::optional<Literal> path = TRY(p.eat_string_literal());
  if (!path) {
    database = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
    TRY_VOID(p.expect_contextual_keyword(KW_TO));
    path = TRY(p.expect_string_literal(expect::DESTINATION_PATH_STRING_AFTER_EXPORT_DATABASE));
  }
  // This calls the list parser directly rather than parse_copy_options, so a leading WITH is not
  // consumed here. With no options the result is an empty list and parenthesized is false.
  CopyOptionList options = TRY(parse_copy_option_list(p, expect::CLOSE_EXPORT_OPTION_LIST));
  return finish_statement_first<Statement::Export>(
      p, start, ExportStatement{database, *path, options.parenthesized, options.options, Meta{}});
}

Result<Statement> parse_import_database(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_IMPORT));
  TRY_VOID(p.expect_contextual_keyword(KW_DATABASE));
  std::optional<Literal> path = TRY(p.eat_string_literal());
  if (!path) return Fail(p.error_expected(expect::SOURCE_PATH_STRING_AFTER_IMPORT_DATABASE));
  return finish_statement_first<Statement::Import>(p, start, ImportStatement{*path, Meta{}});
}

}  // namespace korvel
