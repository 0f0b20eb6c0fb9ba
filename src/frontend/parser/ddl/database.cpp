// CREATE DATABASE, ALTER DATABASE (SET ALIAS TO or database options) and
// ALTER SCHEMA (database options).
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

using O = AlterDatabaseOption;

Statement finish_create_database(Parser& p, Span lead, bool if_not_exists, ObjectName name) {
  // The record's meta is finished first and the statement then takes a further id over the same
  // span, both starting at `lead`.
  Meta meta = p.finish_meta(lead);
  Box<CreateDatabase> create = box<CreateDatabase>(p.arena(), CreateDatabase{if_not_exists, name, meta});
  return Statement{Statement::CreateDatabase{create, Meta{meta.span, p.next_node_id()}}};
}

// Looks at one token only, so it says that an option seems to start, not that it is complete.
// CHARACTER without SET gives true here and is then refused by parse_database_option.
Result<bool> peek_is_database_option(Parser& p) {
  if (TRY(p.peek_is_keyword(KW_DEFAULT))) return true;
  for (SpelledWord w : SpelledWords{KW_CHARACTER, "charset", KW_COLLATE, "encryption", KW_READ}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  return false;
}

// BINARY (a reserved word), a quoted name, or an identifier.
Result<Ident> parse_charset_name(Parser& p) {
  Token t = TRY(p.peek());
  // BINARY is matched by its text before the identifier reader gets a chance at it. The token is
  // held in `t`, so the name can still be built after the cursor has moved on.
  if (p.token_text_eq_ignore_case(t, KW_BINARY)) {
    TRY(p.bump_peeked());
    return keyword_ident(p, t);
  }
  if (std::optional<Ident> quoted = TRY(eat_string_name(p))) return *quoted;
  return parse_identifier_item(p);
}

Result<ReadOnlyValue> parse_read_only_value(Parser& p) {
  if (TRY(p.eat_keyword(KW_DEFAULT))) return ReadOnlyValue::Default;
  Token t = TRY(p.peek());
  // The digits are compared as written, so `01` and `1.0` are refused although they equal 1.
  if (t.kind == TokenKind::Number && (p.token_text(t) == "0" || p.token_text(t) == "1")) {
    TRY(p.bump_peeked());
    return p.token_text(t) == "1" ? ReadOnlyValue::On : ReadOnlyValue::Off;
  }
  return Fail(p.error_expected(expect::DEFAULT_0_OR_1_AFTER_READ));
}

Result<AlterDatabaseOption> parse_database_option(Parser& p) {
  Span start = TRY(p.current_span());
  // A leading DEFAULT is consumed before the option is known and kept as a flag, so the tree can
  // tell `DEFAULT COLLATE x` from `COLLATE x`.
  bool default_ = TRY(p.eat_keyword(KW_DEFAULT));
  // The equals sign is optional before every value, and whether it was written is recorded.
  auto equals = [&p]() { return p.eat_op(OperatorKind::Eq); };
  // Both words are checked before either is consumed; CHARACTER alone falls through to the error
  // further down.
  if (TRY(p.peek_is_contextual_keyword(KW_CHARACTER)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_SET))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    bool eq = TRY(equals());
    Ident charset = TRY(parse_charset_name(p));
    return O{O::CharacterSet{default_, DatabaseCharsetSpelling::CharacterSet, eq, charset, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("charset"))) {
    bool eq = TRY(equals());
    Ident charset = TRY(parse_charset_name(p));
    return O{O::CharacterSet{default_, DatabaseCharsetSpelling::Charset, eq, charset, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_COLLATE))) {
    bool eq = TRY(equals());
    // Collations share the charset name reader, so BINARY and quoted names are accepted here too.
    Ident collation = TRY(parse_charset_name(p));
    return O{O::Collate{default_, eq, collation, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("encryption"))) {
    bool eq = TRY(equals());
    Literal value = TRY(p.expect_string_literal(expect::STRING_VALUE_AFTER_ENCRYPTION));
    return O{O::Encryption{default_, eq, value, p.finish_meta(start)}};
  }
  // READ ONLY takes no DEFAULT in front, so `DEFAULT READ ONLY` fails here, as does any word that
  // starts no option.
  if (default_ || !TRY(p.eat_contextual_keyword(KW_READ))) return Fail(p.error_expected(expect::DATABASE_OPTION));
  TRY_VOID(p.expect_contextual_keyword(KW_ONLY));
  bool eq = TRY(equals());
  ReadOnlyValue value = TRY(parse_read_only_value(p));
  return O{O::ReadOnly{eq, value, p.finish_meta(start)}};
}

// One option or more, no separator between them.
Result<Statement> parse_database_options(Parser& p, Span lead, DatabaseKeyword spelling, std::optional<Ident> name) {
  ListBuilder<AlterDatabaseOption, 4> options(p.arena());
  // The first option is read without a test, so a statement with no option at all, such as `ALTER
  // DATABASE d`, ends in an error and never in an empty list.
  do {
    options.push(TRY(parse_database_option(p)));
  } while (TRY(peek_is_database_option(p)));
  Meta meta = p.finish_meta(lead);
  Box<AlterDatabaseOptions> alter =
      box<AlterDatabaseOptions>(p.arena(), AlterDatabaseOptions{spelling, name, options.finish(), meta});
  return Statement{Statement::AlterDatabaseOptions{alter, Meta{meta.span, p.next_node_id()}}};
}

// SET ALIAS TO new_name
Result<Statement> parse_set_alias(Parser& p, Span lead, bool if_exists, Ident name) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_SET));
  TRY_VOID(p.expect_contextual_keyword("alias"));
  TRY_VOID(p.expect_keyword(KW_TO));
  Ident new_name = TRY(parse_identifier_item(p));
  // The action's span starts at SET, while the record and statement below start at `lead`.
  AlterDatabaseAction action{AlterDatabaseAction::SetAlias{new_name, p.finish_meta(start)}};
  Meta meta = p.finish_meta(lead);
  Box<AlterDatabase> alter = box<AlterDatabase>(p.arena(), AlterDatabase{if_exists, name, action, meta});
  return Statement{Statement::AlterDatabase{alter, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace

Result<Statement> parse_create_database(Parser& p, Span lead) {
  bool if_not_exists = TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return finish_create_database(p, lead, if_not_exists, name);
}

Result<Statement> parse_create_database_standard(Parser& p, Span lead) {
  // IF NOT EXISTS is not looked for in this form, so the flag passed on is always false.
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return finish_create_database(p, lead, false, name);
}

Result<Statement> parse_alter_database(Parser& p, Span lead) {
  // IF EXISTS commits to SET ALIAS: database options are not accepted after it.
  if (TRY(p.peek_is_keyword(KW_IF))) {
    bool if_exists = TRY(parse_if_exists(p));
    Ident name = TRY(parse_identifier_item(p));
    return parse_set_alias(p, lead, if_exists, name);
  }
  // Tested before a name is read because the name may be left out. `ALTER DATABASE READ ONLY = 1`
  // is thus an option without a name, not a database called READ.
  if (TRY(peek_is_database_option(p))) return parse_database_options(p, lead, DatabaseKeyword::Database, std::nullopt);
  Ident name = TRY(parse_identifier_item(p));
  // With the name consumed, SET selects the alias form and anything else must be an option.
  if (TRY(p.peek_is_keyword(KW_SET))) return parse_set_alias(p, lead, false, name);
  return parse_database_options(p, lead, DatabaseKeyword::Database, name);
}

Result<Statement> parse_alter_schema(Parser& p, Span lead) {
  return parse_alter_database_options(p, lead, DatabaseKeyword::Schema);
}

Result<Statement> parse_alter_database_options(Parser& p, Span lead, DatabaseKeyword spelling) {
  // The same optional name as in parse_alter_database, but with no SET ALIAS or IF EXISTS branch;
  // `spelling` records which keyword the caller saw.
  if (TRY(peek_is_database_option(p))) return parse_database_options(p, lead, spelling, std::nullopt);
  Ident name = TRY(parse_identifier_item(p));
  return parse_database_options(p, lead, spelling, name);
}

}  // namespace korvel
