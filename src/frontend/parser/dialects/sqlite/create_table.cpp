// sqlite CREATE TABLE: an AS query (with an optional column list) or an
// element list of column definitions and table constraints, then WITHOUT
// ROWID / STRICT / TABLESPACE options. Every column option is a constraint
// of its own, with its own CONSTRAINT name, ON CONFLICT clause and
// characteristics; a CHECK expression holds no subquery.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/table_elements.h"
#include "frontend/parser/ddl/subquery.h"
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/types/types.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {

using O = ColumnOption;
using C = TableConstraint;

// Parses CREATE TABLE from the optional IF NOT EXISTS onward and builds its statement node.
// parse_create_table_sqlite tries the AS form first and falls back to definition, which hands
// table_element to the shared element-list parser as a callback. table_element looks ahead to tell
// a table constraint from a column, and a column in turn gives column_option to the shared
// constraint parser. The lookahead helpers consume nothing, so a caller can still take another
// path. Token position, arena and node ids all live in the Parser, and the key rules come from the
// records in its grammar.
Result<bool> peek_word(Parser& p, uint64_t n, SpelledWord word) {
  Token t = TRY(p.peek_nth(n));
  return (t.kind == TokenKind::Word || t.kind == TokenKind::Keyword) && p.token_text_eq_ignore_case(t, word);
}

// The option of a column constraint; none (nothing consumed) when no
// constraint word is current.
Result<std::optional<ColumnOption>> column_option(Parser& p) {
  Span start = TRY(p.current_span());
  // NULL, NOT and DEFAULT share one routine with the grammar's other users; start is taken before
  // anything is consumed, so the option's span begins at its first word.
  if (TRY(p.peek_is_keyword(KW_NULL)) || TRY(p.peek_is_keyword(KW_NOT)) ||
      TRY(p.peek_is_contextual_keyword(KW_DEFAULT))) {
    return parse_leading_column_option(p, start);
  }
  if (TRY(p.peek_is_contextual_keyword(KW_GENERATED))) return std::optional(TRY(parse_generated_always(p)));
  // AS counts only with a `(` right behind it, so the test needs both tokens before anything is
  // consumed.
  if (TRY(p.peek_is_keyword(KW_AS)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    return std::optional(TRY(parse_generated_shorthand(p)));
  }
  if (TRY(p.eat_contextual_keyword("autoincrement"))) {
    return std::optional(O{O::AutoIncrement{AutoIncrementSpelling::Joined, p.finish_meta(start)}});
  }
  // Reached last: key_record supplies the key forms sqlite allows, and this call also gives the
  // "none" result when no option word matches.
  return parse_column_key_option(p, start, key_record(p.g.stmt.column_keys));
}

Result<bool> peek_constraint_start(Parser& p) {
  if (TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT))) return true;
  // PRIMARY alone does not decide: in `(primary int)` the next word is not KEY, so the element
  // goes on to be read as a column named primary.
  if (TRY(p.peek_is_contextual_keyword(KW_PRIMARY))) return peek_word(p, 1, KW_KEY);
  for (SpelledWord w : SpelledWords{KW_UNIQUE, KW_CHECK, KW_FOREIGN}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  return false;
}

Result<TableConstraint> table_constraint_kind(Parser& p) {
  return parse_table_constraint_kind_in(p, key_record(p.g.stmt.table_keys));
}

Result<TableElement> table_element(Parser& p) {
  // This test must come before the name is read, since the constraint words are contextual and the
  // column path would try to take them as a name.
  if (TRY(peek_constraint_start(p))) {
    TableConstraintDef def = TRY(parse_table_constraint_sqlite(p));
    Span span = def.meta.span;
    // The wrapper shares the constraint's span but gets a node id of its own, drawn after the one
    // inside def.
    return TableElement{TableElement::Constraint{def, Meta{span, p.next_node_id()}}};
  }
  Span start = TRY(p.current_span());
  Ident name = TRY(identifier(p));
  ColumnDef column = TRY(parse_column_def_sqlite(p, start, name));
  Span span = column.meta.span;
  return TableElement{TableElement::Column{column, Meta{span, p.next_node_id()}}};
}

// A bare named constraint may follow a table constraint without a `,`.
Result<bool> peek_bare_constraint_after(Parser& p, const TableElement& last) {
  if (!std::holds_alternative<TableElement::Constraint>(last.v)) return false;
  if (!TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT))) return false;
  // Offset 2 is the token after `CONSTRAINT name`. In `CHECK (a > 0) CONSTRAINT c)` it is the `)`,
  // so c stands bare; in `CONSTRAINT c UNIQUE (a)` it is UNIQUE, and the answer is no.
  Token t = TRY(p.peek_nth(2));
  return t.is_end() || t.is_punctuation(PunctuationKind::Comma) || t.is_punctuation(PunctuationKind::RParen);
}

Result<CreateTableBody> definition(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_TABLE_DEFINITION));
  static constexpr TableElementList SQLITE_ELEMENTS{false, &peek_bare_constraint_after};
  List<TableElement> elements = TRY(parse_table_elements(p, SQLITE_ELEMENTS, table_element));
  return CreateTableBody{CreateTableBody::Definition{elements, p.finish_meta(start)}};
}

// TABLESPACE name | WITHOUT ROWID | STRICT; none otherwise.
Result<std::optional<CreateTableOption>> table_option(Parser& p) {
  Span start = TRY(p.current_span());
  CreateTableOptionKind kind;
  if (TRY(p.eat_contextual_keyword(KW_TABLESPACE))) {
    Ident name = TRY(identifier(p));
    kind = CreateTableOptionKind{CreateTableOptionKind::Tablespace{name, p.finish_meta(start)}};
  } else if (TRY(p.eat_contextual_keyword(KW_WITHOUT))) {
    // Once WITHOUT is consumed there is no way back to "none": any word but ROWID is an error.
    TRY_VOID(p.expect_contextual_keyword("rowid"));
    kind = CreateTableOptionKind{CreateTableOptionKind::WithoutRowid{p.finish_meta(start)}};
  } else if (TRY(p.eat_contextual_keyword(KW_STRICT))) {
    kind = CreateTableOptionKind{CreateTableOptionKind::Strict{p.finish_meta(start)}};
  } else {
    return std::optional<CreateTableOption>();
  }
  return std::optional(CreateTableOption{kind, p.finish_meta(start)});
}

Result<List<CreateTableOption>> table_options(Parser& p) {
  ListBuilder<CreateTableOption, 4> options(p.arena());
  // Options may also follow each other with no comma, as in `STRICT WITHOUT ROWID`, because the
  // loop simply tries the next one. A repeated option is pushed again.
  while (std::optional<CreateTableOption> option = TRY(table_option(p))) {
    options.push(*option);
    // No comma is taken after TABLESPACE; one that follows it ends the list and stays unread.
    if (std::holds_alternative<CreateTableOptionKind::Tablespace>(option->kind.v)) continue;
    // The comma is consumed only when WITHOUT or STRICT comes after it. `WITHOUT ROWID, STRICT`
    // gives two options, while in any other case the comma is left for the caller.
    if (TRY(p.peek_is_punct(PunctuationKind::Comma)) &&
        (TRY(peek_word(p, 1, KW_WITHOUT)) || TRY(peek_word(p, 1, KW_STRICT)))) {
      TRY(p.bump_peeked());
    }
  }
  return options.finish();
}

}  // namespace

Result<ColumnDef> parse_column_def_sqlite(Parser& p, Span start, Ident name) {
  std::optional<DataType> data_type;
  // The type is optional: for `a PRIMARY KEY` data_type stays empty and the loop below starts at
  // PRIMARY.
  if (!TRY(peek_column_type_omitted(p))) data_type = TRY(parse_data_type(p));
  ListBuilder<ColumnConstraint, 4> constraints(p.arena());
  while (!TRY(peek_is_element_end(p))) {
    std::optional<ColumnConstraint> c = TRY(parse_column_constraint_with(p, column_option));
    // Not at the element's end and no constraint either: failing here keeps the loop from turning
    // without progress.
    if (!c) return Fail(p.error_expected(expect::COLUMN_CONSTRAINT));
    constraints.push(*c);
  }
  return ColumnDef{name, data_type, std::nullopt, std::nullopt, constraints.finish(), p.finish_meta(start)};
}

Result<TableConstraintDef> parse_table_constraint_sqlite(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<Ident> name;
  if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) {
    name = TRY(identifier(p));
    // Only a named constraint can be bare; without CONSTRAINT a kind is required below.
    if (TRY(peek_is_element_end(p))) {
      Meta bare = p.finish_meta(start);
      return TableConstraintDef{name, C{C::Bare{bare}}, false, false, std::nullopt, p.finish_meta(start)};
    }
  }
  TableConstraint kind = TRY(table_constraint_kind(p));
  std::optional<ConstraintCharacteristics> characteristics = TRY(parse_constraint_characteristics(p));
  return TableConstraintDef{name, kind, false, false, characteristics, p.finish_meta(start)};
}

Result<Statement> parse_create_table_sqlite(Parser& p, Span lead, bool, std::optional<TemporarySpelling> temporary,
                                            bool) {
  bool if_not_exists = TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  List<CreateTableOption> options;
  std::optional<CreateTableBody> body;
  // In the AS form the options stand before the query, so they are read between the head and
  // finish_ctas; in the definition form they follow the closing `)`.
  if (std::optional<CtasHead> head = TRY(parse_ctas_head(p))) {
    options = TRY(table_options(p));
    body = TRY(finish_ctas(p, *head));
    // No body means the AS form did not hold after all. Its options are dropped, and definition
    // starts over, needing `(` as the current token.
    if (!body) options = List<CreateTableOption>{};
  }
  if (!body) {
    body = TRY(definition(p));
    options = TRY(table_options(p));
  }
  return finish_create_table(p, lead,
                             CreateTable{false, temporary, false, if_not_exists, name, *body, List<ObjectName>{},
                                         nullptr, std::nullopt, options, Meta{}});
}

}  // namespace korvel
