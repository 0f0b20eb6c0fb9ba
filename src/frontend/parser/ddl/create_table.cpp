// The lenient CREATE TABLE: IF NOT EXISTS, the name, one of the bodies (a
// definition list, OF type, LIKE source, AS query) and the clauses after it
// (INHERITS, USING, table options).
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/table_elements.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

namespace {

// An AS body with the access method and options read before AS.
struct AsBody {
  CreateTableBody body;
  // These two travel beside the body because parse_create_table stores them in the CreateTable
  // record, not in the body.
  std::optional<Ident> access_method;
  List<CreateTableOption> options;
};

}  // namespace

Result<std::optional<Ident>> parse_access_method(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_USING))) return std::optional<Ident>();
  return std::optional(TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER)));
}

Result<List<ObjectName>> parse_inherits(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_INHERITS))) return List<ObjectName>{};
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_INHERITS_PARENT_LIST));
  ListBuilder<ObjectName, 2> parents(p.arena());
  // A name is read before any comma is looked for, so the parentheses need at least one parent and
  // every comma must be followed by another.
  do {
    parents.push(TRY(parse_object_name(p)));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_INHERITS_PARENT_LIST));
  return parents.finish();
}

Result<List<TableElement>> parse_partition_elements(Parser& p, const ConstraintForms& forms) {
  // Without a parenthesis the list is empty and nothing is consumed, which lets the callers go
  // straight on to what follows the parent or type name.
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return List<TableElement>{};
  ListBuilder<TableElement, 4> elements(p.arena());
  do {
    elements.push(TRY(parse_augmentation_element(p, forms)));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PARTITION_AUGMENTATION_LIST));
  return elements.finish();
}

namespace {

// CONSTRAINT name followed by the end of the element: the next element may
// follow without a comma.
Result<bool> peek_is_bare_constraint(Parser& p) {
  if (!TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT))) return false;
  // Counting from the current token, 0 is CONSTRAINT, 1 the name and 2 whatever follows it.
  // `CONSTRAINT c )` gives true; `CONSTRAINT c CHECK (...)` gives false, since CHECK sits at 2.
  Token t = TRY(p.peek_nth(2));
  return t.is_end() || t.is_punctuation(PunctuationKind::Comma) || t.is_punctuation(PunctuationKind::RParen);
}

// After a table constraint, a bare CONSTRAINT name may follow without a comma.
Result<bool> bare_constraint_follows(Parser& p, const TableElement& last) {
  // The element kind is tested first, so after a column or any other element the answer is false
  // without looking at the tokens.
  return std::holds_alternative<TableElement::Constraint>(last.v) && TRY(peek_is_bare_constraint(p));
}

constexpr TableElementList LENIENT_ELEMENTS{true, &bare_constraint_follows};

Result<CreateTableBody> parse_definition(Parser& p) {
  // Taken before the parenthesis is consumed, so the definition's span begins at the parenthesis
  // and not at the first element.
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_TABLE_DEFINITION));
  List<TableElement> elements = TRY(parse_table_elements(p, LENIENT_ELEMENTS, parse_table_element));
  return CreateTableBody{CreateTableBody::Definition{elements, p.finish_meta(start)}};
}

}  // namespace

Result<CreateTableBody> parse_partition_of(Parser& p, const ConstraintForms& forms) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_PARTITION));
  TRY_VOID(p.expect_contextual_keyword(KW_OF));
  ObjectName parent = TRY(parse_object_name(p));
  List<TableElement> elements = TRY(parse_partition_elements(p, forms));
  // The bound is required even when the element list is absent, and it is read only after that
  // list.
  PartitionBound bound = TRY(parse_partition_bound(p));
  return CreateTableBody{CreateTableBody::PartitionOf{parent, elements, bound, p.finish_meta(start)}};
}

Result<CreateTableBody> parse_of_type(Parser& p, const ConstraintForms& forms) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_OF));
  ObjectName type_name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  List<TableElement> elements = TRY(parse_partition_elements(p, forms));
  return CreateTableBody{CreateTableBody::OfType{type_name, elements, p.finish_meta(start)}};
}

namespace {

Result<CreateTableBody> parse_like_source(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_LIKE));
  ObjectName source = TRY(parse_object_name(p));
  return CreateTableBody{CreateTableBody::LikeSource{source, false, p.finish_meta(start)}};
}

// AS EXECUTE name [( args )] [WITH [NO] DATA], on AS.
Result<CreateTableBody> finish_ctas_execute(Parser& p, const CtasHead& head) {
  // Both words are consumed unchecked: the caller must already have seen AS EXECUTE at the cursor,
  // or two unrelated tokens would be swallowed. The span of EXECUTE is kept as the start of the
  // nested statement.
  Span as_span = TRY(p.bump_peeked());
  Span execute_span = TRY(p.bump_peeked());
  ExecuteStatement execute = TRY(parse_execute_body(p, execute_span));
  std::optional<bool> with_data = TRY(parse_with_data(p));
  // With a column list the body starts at its parenthesis, otherwise at AS. So `USING m AS EXECUTE
  // q` starts at AS, leaving the access method outside the body's span.
  Span start = head.column_list ? head.start : as_span;
  return CreateTableBody{CreateTableBody::AsExecute{
      head.columns, execute, with_data, p.finish_meta(start)}};
}

// [( names )] [USING m] [options] AS query | AS EXECUTE ...; none, with the
// cursor where it was, when no AS follows.
Result<std::optional<AsBody>> parse_create_table_as(Parser& p) {
  TRY(p.peek());
  std::optional<CtasHead> head = TRY(parse_ctas_head(p));
  // parse_ctas_head has already moved the cursor back here, so the caller can try a definition
  // list from the same token.
  if (!head) return std::optional<AsBody>();
  std::optional<Ident> access_method = TRY(parse_access_method(p));
  // options that do not read after a column list are the definition's
  // (`(a) PARTITION BY HASH ((a + 1))`: a typeless column, then its
  // partitioning), read from the list again
  Result<List<CreateTableOption>> read_options = parse_table_options(p);
  // The result is kept unopened because a failure means two things. After a column list it only
  // ends the attempt, and the cursor returns to the list; without one there is no definition to
  // fall back on, and the next line returns the error.
  if (!read_options && head->column_list) {
    head->mark.back();
    return std::optional<AsBody>();
  }
  List<CreateTableOption> options = TRY(std::move(read_options));
  std::optional<CreateTableBody> body;
  // Only the two words together select the EXECUTE form. Every other case goes to finish_ctas,
  // including a missing AS, which it answers with none.
  if (TRY(p.peek_is_keyword(KW_AS)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_EXECUTE))) {
    body = TRY(finish_ctas_execute(p, *head));
  } else {
    body = TRY(finish_ctas(p, *head));
  }
  // finish_ctas has rewound past everything read since the head, so the access method and options
  // are dropped here. For `(a) USING m` with no AS, parse_create_table reads `(a)` again as a
  // definition and then USING as a trailing clause.
  if (!body) return std::optional<AsBody>();
  return std::optional(AsBody{*body, access_method, options});
}

}  // namespace

// Picks the body from the next word, and tries the AS form before the definition list because both
// can open with a parenthesis. Only the AS attempt can give the cursor back; once PARTITION, OF or
// LIKE is seen, a failure in that body is final.
Result<Statement> parse_create_table(Parser& p, Span lead, bool or_replace,
                                     std::optional<TemporarySpelling> temporary, bool unlogged) {
  // After OR REPLACE the clause is not looked for at all, so the two never appear together in a
  // record.
  bool if_not_exists = or_replace ? false : TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  List<ObjectName> inherits;
  OptBox<PartitionSpec> partition_by;
  std::optional<Ident> access_method;
  List<CreateTableOption> options;
  std::optional<CreateTableBody> body;
  // Stays true for the bodies whose following clauses are still unread. LIKE takes none here, and
  // the AS form has read its own before AS.
  bool trailing_clauses = true;
  if (TRY(p.peek_is_contextual_keyword(KW_PARTITION))) {
    body = TRY(parse_partition_of(p, LENIENT_CONSTRAINTS));
  } else if (TRY(p.peek_is_contextual_keyword(KW_OF))) {
    body = TRY(parse_of_type(p, LENIENT_CONSTRAINTS));
  } else if (TRY(p.peek_is_contextual_keyword(KW_LIKE))) {
    body = TRY(parse_like_source(p));
    trailing_clauses = false;
  } else if (std::optional<AsBody> as = TRY(parse_create_table_as(p))) {
    body = as->body;
    access_method = as->access_method;
    options = as->options;
    trailing_clauses = false;
  } else {
    body = TRY(parse_definition(p));
    // INHERITS is tried only after a definition list; for the other bodies the list stays empty.
    inherits = TRY(parse_inherits(p));
  }
  if (trailing_clauses) {
    // The three clauses are each optional but read in this fixed order: partitioning, access
    // method, options.
    partition_by = TRY(parse_partition_by(p));
    access_method = TRY(parse_access_method(p));
    options = TRY(parse_table_options(p));
  }
  // Each branch above has set the body or returned an error, so it can be dereferenced. The empty
  // Meta is a placeholder that finish_create_table fills in.
  return finish_create_table(p, lead,
                             CreateTable{or_replace, temporary, unlogged, if_not_exists, name, *body, inherits,
                                         partition_by, access_method, options, Meta{}});
}

Statement finish_create_table(Parser& p, Span lead, CreateTable record) {
  // The span ends at the last consumed token, so this must be called after the final clause is
  // read and before anything else is consumed.
  Span span = join_spans(lead, p.prev_span());
  // The record's id is drawn in a statement of its own, ahead of the one below, which fixes the
  // order of the two ids. It must also be set before the record is put in the arena.
  record.meta = Meta{span, p.next_node_id()};
  Box<CreateTable> payload = box<CreateTable>(p.arena(), record);
  return Statement{Statement::CreateTable{payload, Meta{span, p.next_node_id()}}};
}

Result<std::optional<CtasHead>> parse_ctas_head(Parser& p) {
  // The mark is taken before anything is consumed and travels in the head, so later steps can undo
  // the column list along with whatever came after it.
  CtasHead head{LookAhead(p), TRY(p.current_span()), List<Ident>{}, false};
  // A missing parenthesis is no failure: the head comes back with column_list false, and AS may
  // follow directly.
  if (!TRY(p.peek_is_punct(PunctuationKind::LParen))) return std::optional(head);
  Result<List<Ident>> names =
      paren_ident_list(p, expect::OPEN_CTAS_COLUMN_LIST, expect::CLOSE_CTAS_COLUMN_LIST);
  // The error is dropped on purpose, since `(a INT)` is no list of bare names but may well be a
  // definition. The definition reader then reports any real mistake.
  if (!names) {
    head.mark.back();
    return std::optional<CtasHead>();
  }
  head.columns = *names;
  head.column_list = true;
  return std::optional(head);
}

Result<std::optional<CreateTableBody>> finish_ctas(Parser& p, const CtasHead& head) {
  Span as_span = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_AS))) {
    // This also undoes clauses the caller read after the head, so a caller that gets none must
    // discard them.
    head.mark.back();
    return std::optional<CreateTableBody>();
  }
  Span start = head.column_list ? head.start : as_span;
  Box<Query> query = box<Query>(p.arena(), TRY(parse_query(p)));
  std::optional<bool> with_data = TRY(parse_with_data(p));
  return std::optional(CreateTableBody{CreateTableBody::AsQuery{head.columns, query, with_data, p.finish_meta(start)}});
}

}  // namespace korvel
