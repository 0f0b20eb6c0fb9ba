// CREATE TABLE in the form the ANSI-like dialects share: a definition list
// or an AS query, then WITH / ON COMMIT / TABLESPACE options. Columns take
// the data type and a narrower set of constraints; table constraints have
// no bare form, no INCLUDE, no NULLS [NOT] DISTINCT and no markers.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/ddl_forms.h"
#include "frontend/parser/ddl/table_elements.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/items.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {

// A key column: one identifier, nothing after it.
Result<IndexColumn> parse_key_column_standard(Parser& p) {
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  // The column expression and the key column around it each get their own meta over the same
  // identifier, the inner one first.
  Meta column_meta = p.finish_meta(start);
  Expr column{Expr::Column{ObjectName{NameParts::one(name)}, column_meta}};
  return IndexColumn{box<Expr>(p.arena(), column), std::nullopt, std::nullopt, p.finish_meta(start)};
}

}  // namespace

Result<List<IndexColumn>> parse_key_column_list_plain(Parser& p, ExpectedText open, ExpectedText close) {
  // The expected texts come from the caller, so an error names the list being read, whichever
  // constraint it belongs to.
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(open));
  ListBuilder<IndexColumn, 4> columns(p.arena());
  do {
    columns.push(TRY(parse_key_column_standard(p)));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(close));
  return columns.finish();
}

namespace {

// Settles between constraint and column by peeking, and only then consumes. The constraint reader
// is a parameter, so another dialect can supply its own while sharing the rest of the element
// grammar.
Result<TableElement> parse_table_element_standard(Parser& p, TableConstraintFn constraint) {
  // PRIMARY counts only with KEY after it, so `primary INT` is still read as a column, whereas an
  // element that opens with the bare word CHECK is always taken as a constraint.
  if (TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT)) || TRY(peek_table_constraint_start_standard(p))) {
    TableConstraintDef def = TRY(constraint(p));
    // The element wraps its definition exactly: it reuses the definition's span and takes a fresh
    // node id after it. The column branch below does the same.
    Span span = def.meta.span;
    return TableElement{TableElement::Constraint{def, Meta{span, p.next_node_id()}}};
  }
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  // The rest of the column is read through the parser's grammar table, not by a direct call, so
  // the dialect in use decides what may follow the name.
  ColumnDef column = TRY(p.g.stmt.column_def_body(p, start, name));
  Span span = column.meta.span;
  return TableElement{TableElement::Column{column, Meta{span, p.next_node_id()}}};
}

// The option of a column constraint in this form; none when none starts here.
Result<std::optional<ColumnOption>> parse_column_option_standard(Parser& p) {
  using O = ColumnOption;
  Span start = TRY(p.current_span());
  // NULL, NOT NULL, DEFAULT and GENERATED are tried first, then the key, CHECK and REFERENCES
  // options. The second attempt can reuse `start` because the first consumes nothing when it finds
  // none.
  if (std::optional<O> leading = TRY(parse_leading_column_option(p, start))) return leading;
  return parse_key_check_or_references_option(p, start);
}

}  // namespace

Result<std::optional<ColumnOption>> parse_key_check_or_references_option(Parser& p, Span start) {
  // The record leaves its four flags false, so sort order, index clauses, COLLATE and NO INHERIT
  // are not read as part of the option. In `PRIMARY KEY DESC` the option ends before DESC.
  return parse_column_key_option(p, start, STANDARD_COLUMN_KEYS);
}

namespace {

// WITH ( parameters ), ON COMMIT ..., TABLESPACE name: the lenient readers
// of these three, and nothing else.
Result<List<CreateTableOption>> parse_table_options_standard(Parser& p) {
  // Stops at the first token that starts none of the three options, so an empty list is a normal
  // result and that token is left for the caller.
  ListBuilder<CreateTableOption, 4> options(p.arena());
  while (std::optional<CreateTableOption> option = TRY(parse_keyword_table_option(p))) options.push(*option);
  return options.finish();
}

// [( names )] [options] AS query; none, with the cursor back, without AS.
Result<std::optional<CreateTableBody>> parse_create_table_as_standard(Parser& p, List<CreateTableOption>& options) {
  std::optional<CtasHead> head = TRY(parse_ctas_head(p));
  if (!head) return std::optional<CreateTableBody>();
  // Options are read before it is known whether AS follows, because in this form they stand
  // between the column list and AS.
  options = TRY(parse_table_options_standard(p));
  std::optional<CreateTableBody> body = TRY(finish_ctas(p, *head));
  // finish_ctas has moved the cursor back before these options, so they are cleared to match. For
  // `(a) TABLESPACE s` without AS, the caller reads both parts again.
  if (!body) options = List<CreateTableOption>{};
  return body;
}

Result<CreateTableBody> parse_definition_standard(Parser& p, TableConstraintFn constraint) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_TABLE_DEFINITION));
  // The null callback means there is no test for an element that follows without a comma, unlike
  // the lenient list.
  static constexpr TableElementList STANDARD_ELEMENTS{true, nullptr};
  // The lambda carries the dialect's constraint reader along, since the element reader is handed
  // only the parser.
  List<TableElement> elements = TRY(parse_table_elements(
      p, STANDARD_ELEMENTS, [constraint](Parser& q) { return parse_table_element_standard(q, constraint); }));
  return CreateTableBody{CreateTableBody::Definition{elements, p.finish_meta(start)}};
}

}  // namespace

Result<TableConstraint> parse_table_constraint_kind_standard(Parser& p) {
  // These key forms take plain identifiers as key columns and have index clauses switched off.
  return parse_table_constraint_kind_in(p, STANDARD_TABLE_KEYS);
}

Result<bool> peek_table_constraint_start_standard(Parser& p) {
  // PRIMARY is decided here alone: without KEY after it the answer is false, and the other words
  // need no test.
  if (TRY(p.peek_is_contextual_keyword(KW_PRIMARY))) return p.peek_nth_is_contextual_keyword(1, KW_KEY);
  for (SpelledWord w : SpelledWords{KW_UNIQUE, KW_CHECK, KW_FOREIGN}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  return false;
}

Result<TableConstraintDef> parse_table_constraint_standard(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<Ident> name;
  // A name does not make a constraint by itself: the kind on the next line is still required, so
  // `CONSTRAINT c` with nothing after it fails.
  if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  TableConstraint kind = TRY(parse_table_constraint_kind_standard(p));
  std::optional<ConstraintCharacteristics> characteristics = TRY(parse_constraint_characteristics(p));
  return TableConstraintDef{name, kind, false, false, characteristics, p.finish_meta(start)};
}

Result<ColumnDef> parse_column_def_tail_standard(Parser& p, Span start, Ident name) {
  DataType data_type = TRY(parse_data_type(p));
  ListBuilder<ColumnConstraint, 4> constraints(p.arena());
  // Runs until a comma, a closing parenthesis or the end of input. Each pass either reads an
  // option or returns an error, so the loop cannot stand still on an unknown word.
  while (!TRY(peek_is_element_end(p))) {
    // Taken before CONSTRAINT, so the span of a named constraint includes its name.
    Span c_start = TRY(p.current_span());
    std::optional<Ident> c_name;
    if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) c_name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
    std::optional<ColumnOption> option = TRY(parse_column_option_standard(p));
    // Reached both by an unknown word after the type and by a name with no option behind it, as in
    // `a INT CONSTRAINT c)`.
    if (!option) return Fail(p.error_expected(expect::COLUMN_CONSTRAINT));
    std::optional<ConstraintCharacteristics> characteristics = TRY(parse_constraint_characteristics(p));
    constraints.push(ColumnConstraint{c_name, *option, std::nullopt, characteristics, p.finish_meta(c_start)});
  }
  return ColumnDef{name, data_type, std::nullopt, std::nullopt, constraints.finish(), p.finish_meta(start)};
}

Result<Statement> parse_create_table_standard(Parser& p, Span lead, bool or_replace,
                                              std::optional<TemporarySpelling> temporary, bool unlogged) {
  // The plain standard form is the shared routine below with the standard table constraint filled
  // in.
  return parse_create_table_standard_with(p, lead, or_replace, temporary, unlogged, parse_table_constraint_standard);
}

Result<Statement> parse_create_table_standard_with(Parser& p, Span lead, bool or_replace,
                                                   std::optional<TemporarySpelling> temporary, bool unlogged,
                                                   TableConstraintFn constraint) {
  bool if_not_exists = or_replace ? false : TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_qualified_name(p, refused(p)));
  List<CreateTableOption> options;
  // The AS attempt goes first because a list of bare names could open either form. On none the
  // cursor is back after the table name and `options` is empty.
  std::optional<CreateTableBody> body = TRY(parse_create_table_as_standard(p, options));
  if (!body) {
    body = TRY(parse_definition_standard(p, constraint));
    options = TRY(parse_table_options_standard(p));
  }
  // Parents, partitioning and access method are fixed as absent, since this form reads no clause
  // for them.
  return finish_create_table(p, lead,
                             CreateTable{or_replace, temporary, unlogged, if_not_exists, name, *body,
                                         List<ObjectName>{}, nullptr, std::nullopt, options, Meta{}});
}

}  // namespace korvel
