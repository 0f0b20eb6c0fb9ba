// postgres CREATE TABLE: a definition list, PARTITION OF parent, OF type, or
// AS query / AS EXECUTE, the AS form tried first. Names are identifiers only
// (no string name parts), no LIKE-source body, exactly one comma between
// elements, and postgres's own columns, constraints and table options.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/table_elements.h"
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {

using O = ColumnOption;

// The parts of the table that the body's form decides.
struct Tail {
  // Filled only by parse_tail with its flag set, which happens for a definition list; the other
  // body forms leave it empty.
  List<ObjectName> inherits;
  OptBox<PartitionSpec> partition_by;
  std::optional<Ident> access_method;
  List<CreateTableOption> options;
};

// Reads the clauses in one fixed order: inheritance, partitioning, access method, options. A
// clause written out of that order is not picked up by the earlier step and is left for whatever
// reads next.
Result<Tail> parse_tail(Parser& p, bool inherits) {
  Tail tail{};
  if (inherits) tail.inherits = TRY(parse_inherits(p));
  tail.partition_by = TRY(parse_partition_by(p));
  tail.access_method = TRY(parse_access_method(p));
  tail.options = TRY(parse_postgres_table_options(p));
  return tail;
}

Result<TableElement> table_element(Parser& p) {
  // The LIKE and constraint tests must come before the column branch, which would otherwise try to
  // take their first word as a column name.
  if (TRY(p.peek_is_contextual_keyword(KW_LIKE))) return parse_like_element(p);
  if (TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT)) || TRY(peek_postgres_table_constraint_start(p))) {
    TableConstraintDef def = TRY(parse_postgres_table_constraint(p));
    // The element and the constraint inside it share one span, but the element gets a node id of
    // its own. The column branch below does the same.
    Span span = def.meta.span;
    return TableElement{TableElement::Constraint{def, Meta{span, p.next_node_id()}}};
  }
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  ColumnDef column = TRY(parse_postgres_column_def(p, start, name));
  Span span = column.meta.span;
  return TableElement{TableElement::Column{column, Meta{span, p.next_node_id()}}};
}

Result<CreateTableBody> parse_definition(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_TABLE_DEFINITION));
  static constexpr TableElementList POSTGRES_ELEMENTS{false, nullptr};
  List<TableElement> elements = TRY(parse_table_elements(p, POSTGRES_ELEMENTS, table_element));
  return CreateTableBody{CreateTableBody::Definition{elements, p.finish_meta(start)}};
}

// [( columns )] [USING m] [options] AS query | AS EXECUTE ...; none, with
// the cursor back after the name, when the column list fails or AS is missing.
Result<std::optional<CreateTableBody>> parse_as_form(Parser& p, Tail& tail) {
  // An empty head means the text cannot be the AS form, and the caller goes on to the definition
  // list. A head that is present also carries the mark needed to return to the position after the
  // name.
  std::optional<CtasHead> head = TRY(parse_ctas_head(p));
  if (!head) return std::optional<CreateTableBody>();
  tail.access_method = TRY(parse_access_method(p));
  tail.options = TRY(parse_postgres_table_options(p));
  Span as_span = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_AS))) {
    // An access method and options may already have been read, as in a definition followed by
    // USING. The cursor goes back and the tail is emptied, so the definition path reads these
    // clauses afresh and nothing from this attempt remains.
    head->mark.back();
    tail = Tail{};
    return std::optional<CreateTableBody>();
  }
  // For `t (a, b) AS SELECT 1` the body starts at `(`; for `t USING m AS SELECT 1` it starts at
  // AS, leaving USING outside the body's span.
  Span start = head->column_list ? head->start : as_span;
  if (TRY(p.peek_is_contextual_keyword(KW_EXECUTE))) {
    Span execute_start = TRY(p.bump_peeked());
    ExecuteStatement execute = TRY(parse_execute_body(p, execute_start));
    std::optional<bool> with_data = TRY(parse_with_data(p));
    return std::optional(CreateTableBody{CreateTableBody::AsExecute{
        head->columns, execute, with_data, p.finish_meta(start)}});
  }
  Box<Query> query = box<Query>(p.arena(), TRY(parse_query(p)));
  std::optional<bool> with_data = TRY(parse_with_data(p));
  return std::optional(
      CreateTableBody{CreateTableBody::AsQuery{head->columns, query, with_data, p.finish_meta(start)}});
}

// A constraint's option from its first word, which `start` spans; none when none starts here.
Result<std::optional<ColumnOption>> parse_column_option(Parser& p, Span start) {
  // Each branch that consumes a word is bound to its option from then on: NOT without a following
  // NULL is an error, not an empty result.
  if (TRY(p.eat_keyword(KW_NULL))) return std::optional(O{O::Null{p.finish_meta(start)}});
  if (TRY(p.eat_keyword(KW_NOT))) {
    TRY_VOID(p.expect_keyword(KW_NULL));
    return std::optional(O{O::NotNull{p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
    // The default ends before AND, OR and keyword-led operators, which may
    // start the next constraint (NOT NULL, COLLATE, ...).
    FlagScope restrict(p.restrict_and_or, true);
    Box<Expr> expr = box<Expr>(p.arena(), TRY(p.g.expr.parse(p, 0)));
    // The span ends with the expression itself. `DEFAULT 1 NOT NULL` gives an option covering
    // `DEFAULT 1`, and NOT NULL is left for the next constraint.
    Span span = join_spans(start, span_of(*expr));
    return std::optional(O{O::Default{expr, Meta{span, p.next_node_id()}}});
  }
  // Only a peek, so parse_identity_column still finds GENERATED unread.
  if (TRY(p.peek_is_contextual_keyword(KW_GENERATED))) return std::optional(TRY(parse_identity_column(p)));
  // Any other word is left to the key options, looked up through the grammar's column_keys entry;
  // an empty result from there tells the caller that no option starts here.
  return parse_column_key_option(p, start, key_record(p.g.stmt.column_keys));
}

// One option of the loop after the body; none when none starts here.
Result<std::optional<CreateTableOption>> parse_table_option(Parser& p) {
  if (std::optional<CreateTableOption> option = TRY(parse_keyword_table_option(p))) return option;
  Token t = TRY(p.peek());
  // Both words are checked before either is consumed. WITHOUT followed by something other than
  // OIDS, or by the end of input, therefore stays unread for the caller.
  if (!p.token_text_eq_ignore_case(t, KW_WITHOUT)) return std::optional<CreateTableOption>();
  Token next = TRY(p.peek_nth(1));
  if (next.is_end() || !p.token_text_eq_ignore_case(next, KW_OIDS)) return std::optional<CreateTableOption>();
  Span start = TRY(p.bump_peeked());
  TRY(p.bump_peeked());
  // One id serves the option and its kind.
  Meta meta = p.finish_meta(start);
  return std::optional(CreateTableOption{CreateTableOptionKind{CreateTableOptionKind::WithoutOids{meta}}, meta});
}

}  // namespace

Result<Statement> parse_postgres_create_table_with(Parser& p, Span lead, bool or_replace,
                                                   std::optional<TemporarySpelling> temporary, bool unlogged,
                                                   const ConstraintForms& constraints) {
  // After OR REPLACE the words IF NOT EXISTS are not looked for, so the parser goes straight to
  // the table name.
  bool if_not_exists = or_replace ? false : TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_object_name_plain(p));
  Tail tail{};
  std::optional<CreateTableBody> body;
  if (TRY(p.peek_is_contextual_keyword(KW_PARTITION))) {
    body = TRY(parse_partition_of(p, constraints));
    tail = TRY(parse_tail(p, false));
  } else if (TRY(p.peek_is_contextual_keyword(KW_OF))) {
    body = TRY(parse_of_type(p, constraints));
    tail = TRY(parse_tail(p, false));
  } else {
    // Tried before the definition because both forms can open with `(`: `t (a, b) AS SELECT 1, 2`
    // and `t (a int, b int)` differ only further on. On success this call has filled the tail
    // itself, so parse_tail is not run.
    body = TRY(parse_as_form(p, tail));
    if (!body) {
      // The definition is the last choice, so its error is the one reported when neither form
      // fits, for example when no `(` follows the name.
      body = TRY(parse_definition(p));
      tail = TRY(parse_tail(p, true));
    }
  }
  return finish_create_table(p, lead,
                             CreateTable{or_replace, temporary, unlogged, if_not_exists, name, *body, tail.inherits,
                                         tail.partition_by, tail.access_method, tail.options, Meta{}});
}

Result<ColumnDef> parse_postgres_column_def(Parser& p, Span start, Ident name) {
  // The type is read through the grammar table and is required; a column name followed directly by
  // a constraint does not skip this step. The constraints are then read by the routine passed to
  // finish_column_def.
  DataType data_type = TRY(p.g.types.parse(p));
  return finish_column_def(p, start, name, data_type, parse_postgres_column_constraint);
}

// Returns an empty result, with nothing consumed here, when no constraint starts at the cursor.
// Once CONSTRAINT and a name have been read, that outcome is turned into an error instead.
Result<std::optional<ColumnConstraint>> parse_postgres_column_constraint(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<Ident> name;
  if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  // The option gets a fresh span: in `CONSTRAINT c NOT NULL` the option covers `NOT NULL`, while
  // the finished constraint starts at CONSTRAINT.
  std::optional<ColumnOption> option = TRY(parse_column_option(p, TRY(p.current_span())));
  if (!option) {
    if (name) return Fail(p.error_expected(expect::COLUMN_CONSTRAINT));
    return std::optional<ColumnConstraint>();
  }
  // COLLATE is read through the same option path as real constraints but may not carry a name. The
  // check has to wait until the option is parsed, and its error covers everything from CONSTRAINT
  // to the collation.
  if (name && std::holds_alternative<O::Collate>(option->v)) {
    Span so_far = join_spans(start, p.prev_span());
    return Fail(error_at(so_far.start, so_far.end, expect::NO_CONSTRAINT_PREFIX_ON_COLLATE,
                         ErrorText::owned(std::string(p.source_slice(so_far.start, so_far.end)))));
  }
  std::optional<ConstraintCharacteristics> characteristics = TRY(parse_constraint_characteristics(p));
  return std::optional(ColumnConstraint{name, *option, std::nullopt, characteristics, p.finish_meta(start)});
}

Result<bool> peek_postgres_table_constraint_start(Parser& p) {
  // PRIMARY counts only with KEY after it, so `primary int` can still be read as a column. The
  // four words below decide on their own.
  if (TRY(p.peek_is_contextual_keyword(KW_PRIMARY))) return p.peek_nth_is_contextual_keyword(1, KW_KEY);
  for (SpelledWord w : SpelledWords{KW_UNIQUE, KW_CHECK, KW_EXCLUDE, KW_FOREIGN}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  return false;
}

Result<TableConstraintDef> parse_postgres_table_constraint(Parser& p) {
  return parse_table_constraint_with(p, false, parse_key_column_list_plain);
}

Result<List<CreateTableOption>> parse_postgres_table_options(Parser& p) {
  // Reads options until none starts at the cursor, so having no options gives an empty list and
  // not an error.
  ListBuilder<CreateTableOption, 4> options(p.arena());
  while (std::optional<CreateTableOption> option = TRY(parse_table_option(p))) options.push(*option);
  return options.finish();
}

}  // namespace korvel
