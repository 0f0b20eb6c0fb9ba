// duckdb's table grammar: the shared CREATE TABLE with duckdb's column
// definitions and table constraints, referential actions limited to NO
// ACTION and RESTRICT, and CHECK expressions without subqueries.
#include <string>

#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/ddl_forms.h"
#include "frontend/parser/ddl/subquery.h"
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/types/types.h"

namespace korvel {

namespace {

// The word consumed, then the refusal at the token after it.
Result<ReferentialAction> refuse_after_word(Parser& p, ExpectedText expected) {
  // Callers have only peeked at CASCADE or SET, so the word is still pending here.
  TRY(p.bump_peeked());
  return Fail(p.error_expected(expected));
}

// The unnamed flag is ignored: the same actions are accepted whichever value the caller passes.
Result<ReferentialAction> parse_referential_action_duckdb(Parser& p, bool) {
  using A = ReferentialAction;
  Span start = TRY(p.current_span());
  if (TRY(p.peek_is_contextual_keyword(KW_CASCADE))) {
    return refuse_after_word(p, expect::RESTRICT_OR_NO_ACTION_NO_CASCADE);
  }
  if (TRY(p.eat_contextual_keyword(KW_RESTRICT))) return A{A::Restrict{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_NO))) {
    // NO is already consumed at this point, so a NO without ACTION is an error rather than a
    // missing action.
    TRY_VOID(p.expect_contextual_keyword(KW_ACTION));
    return A{A::NoAction{p.finish_meta(start)}};
  }
  // Whatever follows SET is refused without being looked at, so SET NULL and SET DEFAULT both fail
  // at their second word.
  if (TRY(p.peek_is_contextual_keyword(KW_SET))) {
    return refuse_after_word(p, expect::RESTRICT_OR_NO_ACTION_SET_NULL);
  }
  return Fail(p.error_expected(expect::REFERENTIAL_ACTION_NO_ACTION_OR_RESTRICT));
}

}  // namespace

Result<ForeignKeyRef> parse_references_duckdb(Parser& p) {
  return parse_references_with(p, parse_referential_action_duckdb);
}

namespace {

// The key record comes from the grammar's table, and that record names parse_references_duckdb;
// this is how a foreign key here gets duckdb's referential actions without a direct call.
Result<TableConstraint> parse_table_constraint_kind_duckdb(Parser& p) {
  return parse_table_constraint_kind_in(p, key_record(p.g.stmt.table_keys));
}

// The option of one column constraint, in duckdb's order; none when no
// option starts here.
Result<std::optional<ColumnOption>> parse_column_option_duckdb(Parser& p) {
  using O = ColumnOption;
  Span start = TRY(p.current_span());
  if (std::optional<O> leading = TRY(parse_leading_column_option(p, start))) return leading;
  // AS counts only with `(` right behind it. This test has to agree with the one in
  // column_type_omitted: in `c AS (a + b)` that one skips the type and leaves AS unread, and this
  // one then picks it up as the first constraint.
  if (TRY(p.peek_is_keyword(KW_AS)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    return std::optional(TRY(parse_generated_shorthand(p)));
  }
  return parse_column_key_option(p, start, key_record(p.g.stmt.column_keys));
}

// The column has no type only before GENERATED or AS (.
Result<bool> column_type_omitted(Parser& p) {
  // Only peeks, so the word stays in place for the constraint loop of parse_column_def_duckdb.
  if (TRY(p.peek_is_contextual_keyword(KW_GENERATED))) return true;
  return TRY(p.peek_is_keyword(KW_AS)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen));
}

}  // namespace

Result<TableConstraintDef> parse_table_constraint_duckdb(Parser& p) {
  // Taken before CONSTRAINT is read, so the finished span covers the optional name too.
  Span start = TRY(p.current_span());
  std::optional<Ident> name;
  if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  TableConstraint kind = TRY(parse_table_constraint_kind_duckdb(p));
  bool no_inherit = false;
  bool not_valid = false;
  // Fills both flags by reference. Markers are read before the characteristics, which fixes their
  // order in the source.
  TRY_VOID(parse_constraint_markers(p, kind, no_inherit, not_valid));
  std::optional<ConstraintCharacteristics> characteristics = TRY(parse_constraint_characteristics(p));
  return TableConstraintDef{name, kind, no_inherit, not_valid, characteristics, p.finish_meta(start)};
}

// The caller has already read the name; `start` is its position, so the definition's span can
// include it.
Result<ColumnDef> parse_column_def_duckdb(Parser& p, Span start, Ident name) {
  std::optional<DataType> data_type;
  if (!TRY(column_type_omitted(p))) data_type = TRY(parse_data_type(p));
  ListBuilder<ColumnConstraint, 4> constraints(p.arena());
  while (!TRY(peek_is_element_end(p))) {
    Span c_start = TRY(p.current_span());
    std::optional<Ident> c_name;
    if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) c_name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
    std::optional<ColumnOption> option = TRY(parse_column_option_duckdb(p));
    // Also reached when CONSTRAINT and a name are followed by no option, so a name can't stand
    // alone.
    if (!option) return Fail(p.error_expected(expect::COLUMN_CONSTRAINT));
    // The option's kind is known only once it is parsed, so the check comes afterwards. The
    // characteristics are still unread, so prev_span ends at the option, and for `CONSTRAINT k
    // COLLATE x` the error quotes that whole text.
    if (c_name && std::holds_alternative<ColumnOption::Collate>(option->v)) {
      Span s = join_spans(c_start, p.prev_span());
      return Fail(error_at(s.start, s.end, expect::NO_CONSTRAINT_PREFIX_ON_COLLATE,
                           ErrorText::owned(std::string(p.source_slice(s.start, s.end)))));
    }
    std::optional<ConstraintCharacteristics> characteristics = TRY(parse_constraint_characteristics(p));
    constraints.push(ColumnConstraint{c_name, *option, std::nullopt, characteristics, p.finish_meta(c_start)});
  }
  return ColumnDef{name, data_type, std::nullopt, std::nullopt, constraints.finish(), p.finish_meta(start)};
}

Result<Statement> parse_create_table_duckdb(Parser& p, Span lead, bool or_replace,
                                            std::optional<TemporarySpelling> temporary, bool unlogged) {
  return parse_create_table_standard_with(p, lead, or_replace, temporary, unlogged, parse_table_constraint_duckdb);
}

Result<AlterTableAction> parse_alter_table_action_duckdb(Parser& p) {
  // Shares its constraint routine with CREATE TABLE, so both statements accept the same table
  // constraints.
  return parse_alter_table_action_with(p, parse_table_constraint_duckdb);
}

}  // namespace korvel
