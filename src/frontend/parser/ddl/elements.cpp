// The elements of a CREATE TABLE definition list: columns, table
// constraints (PRIMARY KEY, UNIQUE, CHECK, FOREIGN KEY) and LIKE sources.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/ddl_forms.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/ddl/exclude.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "syntax/ast/items.h"

namespace korvel {

namespace {

// parse_like_element walks this table from the top, so a new option word needs a row here to be
// accepted after INCLUDING or EXCLUDING.
constexpr std::pair<SpelledWord, LikeOptionKind> LIKE_OPTION_WORDS[] = {
    {KW_COMMENTS, LikeOptionKind::Comments},       {KW_COMPRESSION, LikeOptionKind::Compression},
    {KW_CONSTRAINTS, LikeOptionKind::Constraints}, {KW_DEFAULTS, LikeOptionKind::Defaults},
    {KW_GENERATED, LikeOptionKind::Generated},     {KW_IDENTITY, LikeOptionKind::Identity},
    {KW_INDEXES, LikeOptionKind::Indexes},         {KW_STATISTICS, LikeOptionKind::Statistics},
    {KW_STORAGE, LikeOptionKind::Storage},         {KW_ALL, LikeOptionKind::All},
};

}  // namespace

// Options are kept in written order, and neither repeats nor contradictions are rejected: LIKE t
// INCLUDING ALL EXCLUDING INDEXES yields two entries. The list ends at the first word that is
// neither INCLUDING nor EXCLUDING, and may be empty.
Result<TableElement> parse_like_element(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_LIKE));
  ObjectName source = TRY(parse_object_name(p));
  ListBuilder<TableLikeOption, 4> options(p.arena());
  for (;;) {
    // Taken before the action word, so that the option's span includes INCLUDING or EXCLUDING.
    Span option_start = TRY(p.current_span());
    LikeOptionAction action;
    if (TRY(p.eat_contextual_keyword(KW_INCLUDING))) action = LikeOptionAction::Including;
    else if (TRY(p.eat_contextual_keyword(KW_EXCLUDING))) action = LikeOptionAction::Excluding;
    else break;
    std::optional<LikeOptionKind> feature;
    for (const auto& [word, kind] : LIKE_OPTION_WORDS) {
      if (TRY(p.eat_contextual_keyword(word))) {
        feature = kind;
        // Stops after one word per action. Without it, INCLUDING COMMENTS STORAGE would consume
        // both words in a single pass and keep only Storage.
        break;
      }
    }
    // The action word is already consumed, so a missing or unknown option is an error and not the
    // end of the list.
    if (!feature) {
      return Fail(p.error_expected(
          expect::LIKE_OPTION_COMMENTS_COMPRESSION_CONSTRAINTS_DEFAULTS));
    }
    options.push(TableLikeOption{action, *feature, p.finish_meta(option_start)});
  }
  return TableElement{TableElement::Like{source, options.finish(), p.finish_meta(start)}};
}

namespace {

// Leaves the grammar to the dialect's routine in forms and wraps the result. The element shares
// the constraint's span but draws its own id after it.
Result<TableElement> constraint_element(Parser& p, const ConstraintForms& forms) {
  TableConstraintDef def = TRY(forms.table_constraint(p));
  Span span = def.meta.span;
  return TableElement{TableElement::Constraint{def, Meta{span, p.next_node_id()}}};
}

// A key column: a name (or a quoted string), [COLLATE name], [ASC | DESC].
Result<IndexColumn> parse_key_column(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<Ident> name = TRY(eat_string_name(p));
  if (!name) name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  // The column expression covers the name alone; COLLATE and the sort direction belong to the
  // nodes built around it.
  Span name_span = name->meta.span;
  Expr column{Expr::Column{ObjectName{NameParts::one(*name)}, Meta{name_span, p.next_node_id()}}};
  if (TRY(p.eat_keyword(KW_COLLATE))) {
    ObjectName collation = TRY(parse_qualified_name(p, refused(p)));
    Span span = join_spans(start, p.prev_span());
    // The plain column is boxed as the operand before the variable is overwritten below, so a
    // COLLATE c becomes a Collate expression around the column a. Both new nodes span from the
    // name to the end of the collation, and the inner one takes its id first.
    Box<CollateExpr> collate =
        box<CollateExpr>(p.arena(), box<Expr>(p.arena(), column), collation, Meta{span, p.next_node_id()});
    column = Expr{Expr::Collate{collate, Meta{span, p.next_node_id()}}};
  }
  // Empty when no direction is written, so an explicit ASC can be told from the default.
  std::optional<bool> asc;
  if (TRY(p.eat_keyword(KW_ASC))) asc = true;
  else if (TRY(p.eat_keyword(KW_DESC))) asc = false;
  return IndexColumn{box<Expr>(p.arena(), column), asc, std::nullopt, p.finish_meta(start)};
}

}  // namespace

// The flags are both input and output: one that is already true stops its marker from being read.
// A repeated marker is left unconsumed for whatever the caller parses next.
Result<void> parse_constraint_markers(Parser& p, const TableConstraint& kind, bool& no_inherit, bool& not_valid) {
  bool is_check = std::holds_alternative<TableConstraint::Check>(kind.v);
  bool is_foreign_key = std::holds_alternative<TableConstraint::ForeignKey>(kind.v);
  bool progress = true;
  // Looping until a pass finds nothing allows either order. For CHECK with NOT VALID NO INHERIT,
  // the first pass takes NOT VALID, the second NO INHERIT, and the third ends the loop.
  while (progress) {
    progress = false;
    if (!no_inherit && TRY(p.peek_is_contextual_keyword(KW_NO)) &&
        TRY(p.peek_nth_is_contextual_keyword(1, KW_INHERIT))) {
      Span start = TRY(p.current_span());
      TRY(p.eat_contextual_keyword(KW_NO));
      TRY(p.eat_contextual_keyword(KW_INHERIT));
      no_inherit = true;
      progress = true;
      // Refused only after both words are consumed, so that the error span covers the whole
      // marker.
      if (!is_check) {
        return Fail(error_at(start.start, p.prev_span().end, expect::NO_INHERIT_MARKER_ONLY_ON_CHECK,
                             ErrorText::of("NO INHERIT")));
      }
    }
    // The second word is checked before NOT is consumed, because NOT may begin something else: NOT
    // DEFERRABLE must stay intact for the characteristics read after the markers.
    if (!not_valid && TRY(p.peek_is_keyword(KW_NOT)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_VALID))) {
      Span start = TRY(p.current_span());
      TRY(p.eat_keyword(KW_NOT));
      TRY(p.eat_contextual_keyword(KW_VALID));
      not_valid = true;
      progress = true;
      if (!is_check && !is_foreign_key) {
        return Fail(error_at(start.start, p.prev_span().end,
                             expect::NOT_VALID_MARKER_ONLY_ON_CHECK,
                             ErrorText::of("NOT VALID")));
      }
    }
  }
  return {};
}

// The true switches on the index clauses, so this form accepts INCLUDE, NULLS DISTINCT and EXCLUDE
// along with the standard CHECK and REFERENCES routines.
Result<TableConstraint> parse_table_constraint_kind(Parser& p, KeyColumnListFn key_columns) {
  return parse_table_constraint_kind_in(p, TableKeyForms{key_columns, true, &parse_check_expression, &parse_references});
}

// The first word selects the constraint and is consumed, after which there is no fallback to
// another kind. The column list, the check and the reference come from forms, so dialects can
// differ there while sharing this dispatch. A CONSTRAINT name must have been read by the caller.
Result<TableConstraint> parse_table_constraint_kind_in(Parser& p, const TableKeyForms& forms) {
  using C = TableConstraint;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_PRIMARY))) {
    TRY_VOID(p.expect_contextual_keyword(KW_KEY));
    List<IndexColumn> columns = TRY(forms.key_columns(p, expect::OPEN_AFTER_PRIMARY_KEY, expect::CLOSE_PRIMARY_KEY));
    List<Ident> include{};
    // With the index clauses off, include stays empty and an INCLUDE word is left unread.
    if (forms.index_clauses) include = TRY(parse_include_columns(p));
    return C{C::PrimaryKey{columns, include, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_UNIQUE))) {
    std::optional<bool> nulls;
    // Read before the column list, as the clause stands between UNIQUE and the parenthesis. The
    // value stays empty when the clauses are off.
    if (forms.index_clauses) nulls = TRY(parse_nulls_distinct(p));
    List<IndexColumn> columns = TRY(forms.key_columns(p, expect::OPEN_AFTER_UNIQUE, expect::CLOSE_UNIQUE));
    List<Ident> include{};
    if (forms.index_clauses) include = TRY(parse_include_columns(p));
    return C{C::Unique{columns, nulls, include, p.finish_meta(start)}};
  }
  // Only peeked, so parse_exclude_constraint begins at EXCLUDE. With the index clauses off, the
  // word falls through to the error at the end.
  if (forms.index_clauses && TRY(p.peek_is_contextual_keyword(KW_EXCLUDE))) return parse_exclude_constraint(p);
  if (TRY(p.eat_contextual_keyword(KW_CHECK))) {
    Expr e = TRY(forms.check(p));
    return C{C::Check{box<Expr>(p.arena(), e), p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_FOREIGN))) {
    TRY_VOID(p.expect_contextual_keyword(KW_KEY));
    List<Ident> columns = TRY(paren_ident_list(p, expect::OPEN_AFTER_FOREIGN_KEY, expect::CLOSE_FOREIGN_KEY));
    ForeignKeyRef reference = TRY(forms.references(p));
    return C{C::ForeignKey{columns, box<ForeignKeyRef>(p.arena(), reference), p.finish_meta(start)}};
  }
  return Fail(p.error_expected(expect::TABLE_CONSTRAINT));
}

// PRIMARY counts only with KEY behind it, so a column may be called primary: primary int is read
// as a column. The other words decide alone, so an element beginning with unique is taken as a
// constraint.
Result<bool> peek_table_constraint_start(Parser& p) {
  if (TRY(p.peek_is_contextual_keyword(KW_PRIMARY))) return p.peek_nth_is_contextual_keyword(1, KW_KEY);
  for (SpelledWord w : SpelledWords{KW_UNIQUE, KW_CHECK, KW_EXCLUDE, KW_FOREIGN}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  return false;
}

Result<bool> peek_constraint_element(Parser& p) {
  return TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT)) || TRY(peek_table_constraint_start(p));
}

// A column is the fallback, so LIKE and the constraint words must be tested first or they would be
// read as column names.
Result<TableElement> parse_table_element(Parser& p) {
  if (TRY(p.peek_is_contextual_keyword(KW_LIKE))) return parse_like_element(p);
  if (TRY(peek_constraint_element(p))) return constraint_element(p, LENIENT_CONSTRAINTS);
  ColumnDef column = TRY(parse_column_definition(p));
  Span span = column.meta.span;
  return TableElement{TableElement::Column{column, Meta{span, p.next_node_id()}}};
}

// Unlike parse_table_element, a column here has a name and constraints but no data type, and the
// dialect's forms decide what counts as a constraint.
Result<TableElement> parse_augmentation_element(Parser& p, const ConstraintForms& forms) {
  if (TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT)) || TRY(forms.table_constraint_start(p))) {
    return constraint_element(p, forms);
  }
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  // WITH is optional, but once written it must be followed by OPTIONS.
  if (TRY(p.eat_keyword(KW_WITH))) TRY_VOID(p.expect_contextual_keyword(KW_OPTIONS));
  ListBuilder<ColumnConstraint, 4> constraints(p.arena());
  while (!TRY(peek_is_element_end(p))) {
    std::optional<ColumnConstraint> c = TRY(forms.column_constraint(p));
    // No constraint before the end of the element is an error; merely continuing would test the
    // same token forever.
    if (!c) return Fail(p.error_expected(expect::COLUMN_CONSTRAINT));
    constraints.push(*c);
  }
  Meta meta = p.finish_meta(start);
  ColumnDef column{name, std::nullopt, std::nullopt, std::nullopt, constraints.finish(), meta};
  return TableElement{TableElement::Column{column, meta}};
}

Result<TableConstraintDef> parse_table_constraint(Parser& p) {
  return parse_table_constraint_with(p, true, parse_key_column_list);
}

// The constraint name is optional. When bare is set, CONSTRAINT c directly followed by the end of
// the element is accepted as a Bare constraint without markers or characteristics; otherwise a
// constraint kind must follow the name.
Result<TableConstraintDef> parse_table_constraint_with(Parser& p, bool bare, KeyColumnListFn key_columns) {
  Span start = TRY(p.current_span());
  std::optional<Ident> name;
  if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) {
    name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
    if (bare && TRY(peek_is_element_end(p))) {
      TableConstraint bare{TableConstraint::Bare{p.finish_meta(start)}};
      return TableConstraintDef{name, bare, false, false, std::nullopt, p.finish_meta(start)};
    }
  }
  TableConstraint kind = TRY(parse_table_constraint_kind(p, key_columns));
  bool no_inherit = false;
  bool not_valid = false;
  // Markers are read before the characteristics, and the parsed kind is passed along because it
  // decides which markers are allowed.
  TRY_VOID(parse_constraint_markers(p, kind, no_inherit, not_valid));
  std::optional<ConstraintCharacteristics> characteristics = TRY(parse_constraint_characteristics(p));
  return TableConstraintDef{name, kind, no_inherit, not_valid, characteristics, p.finish_meta(start)};
}

// The caller supplies the error texts for both parentheses, so a failure names the clause it
// belongs to. At least one column is required: an empty list or a trailing comma fails in
// parse_key_column.
Result<List<IndexColumn>> parse_key_column_list(Parser& p, ExpectedText open, ExpectedText close) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(open));
  ListBuilder<IndexColumn, 4> columns(p.arena());
  do {
    columns.push(TRY(parse_key_column(p)));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(close));
  return columns.finish();
}

// A missing INCLUDE is not an error: the result is an empty list and no token is consumed.
Result<List<Ident>> parse_include_columns(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_INCLUDE))) return List<Ident>{};
  return paren_ident_list(p, expect::OPEN_AFTER_INCLUDE, expect::CLOSE_INCLUDE_COLUMN_LIST);
}

}  // namespace korvel
