// One column definition and its column constraints (NOT NULL, DEFAULT,
// PRIMARY KEY, UNIQUE, CHECK, REFERENCES, ...), with the clause readers the
// table constraints share: CHECK ( expression ), NULLS [NOT] DISTINCT and
// the constraint characteristics.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/dml.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {

}  // namespace

Result<std::optional<Ident>> parse_column_storage_clause(Parser& p, SpelledWord word) {
  if (!TRY(p.eat_contextual_keyword(word))) return std::optional<Ident>();
  // DEFAULT is a valid value of these clauses, so it is read against a different set of refused
  // words than the other names. It comes back as an ordinary identifier.
  if (TRY(p.peek_is_contextual_keyword(KW_DEFAULT))) {
    return std::optional(TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::IDENTIFIER)));
  }
  return std::optional(TRY(parse_identifier(p, refused(p), expect::IDENTIFIER)));
}

Result<std::optional<Ident>> parse_index_tablespace(Parser& p) {
  // USING commits to the full `USING INDEX TABLESPACE name`; an empty result means that USING was
  // not there.
  if (!TRY(p.eat_contextual_keyword(KW_USING))) return std::optional<Ident>();
  TRY_VOID(p.expect_contextual_keyword(KW_INDEX));
  TRY_VOID(p.expect_contextual_keyword(KW_TABLESPACE));
  return std::optional(TRY(parse_identifier(p, refused(p), expect::IDENTIFIER)));
}

namespace {

// The two spellings give different values, so the tree keeps the one that was written.
Result<std::optional<AutoIncrementSpelling>> parse_auto_increment(Parser& p) {
  if (TRY(p.eat_contextual_keyword("autoincrement"))) return std::optional(AutoIncrementSpelling::Joined);
  if (TRY(p.eat_contextual_keyword("auto_increment"))) return std::optional(AutoIncrementSpelling::Underscored);
  return std::optional<AutoIncrementSpelling>();
}

// ON CONFLICT resolution, after the options that take one.
Result<std::optional<ConflictResolution>> parse_on_conflict(Parser& p) {
  // ON is consumed at once and CONFLICT must follow. The caller therefore asks only after options
  // that can take this clause.
  if (!TRY(p.eat_keyword(KW_ON))) return std::optional<ConflictResolution>();
  TRY_VOID(p.expect_contextual_keyword(KW_CONFLICT));
  static constexpr std::pair<SpelledWord, ConflictResolution> words[] = {
      {KW_ROLLBACK, ConflictResolution::Rollback},     {KW_ABORT, ConflictResolution::Abort},
      {SpelledWord("fail"), ConflictResolution::Fail}, {KW_IGNORE, ConflictResolution::Ignore},
      {KW_REPLACE, ConflictResolution::Replace}};
  for (const auto& [word, resolution] : words) {
    if (TRY(p.eat_contextual_keyword(word))) return std::optional(resolution);
  }
  return Fail(p.error_expected(expect::CONFLICT_RESOLUTION_ROLLBACK_ABORT_FAIL_IGNORE));
}

// The option of a column constraint; none, nothing consumed, when none starts here.
Result<std::optional<ColumnOption>> parse_column_option(Parser& p) {
  using O = ColumnOption;
  Span start = TRY(p.current_span());
  // The start is taken once and passed on, so the option's span begins at its first word whichever
  // reader accepts it.
  if (std::optional<O> leading = TRY(parse_leading_column_option(p, start))) return leading;
  // AS counts as a generated column only with an opening parenthesis after it. Both tokens are
  // peeked at, so otherwise nothing is lost for the readers below.
  if (TRY(p.peek_is_keyword(KW_AS)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    return std::optional(TRY(parse_generated_shorthand(p)));
  }
  if (std::optional<AutoIncrementSpelling> spelling = TRY(parse_auto_increment(p))) {
    return std::optional(O{O::AutoIncrement{*spelling, p.finish_meta(start)}});
  }
  return parse_column_key_option(p, start, LENIENT_COLUMN_KEYS);
}

// After other options, such as DEFAULT or REFERENCES, parse_column_constraint_with does not look
// for ON CONFLICT and leaves ON unread.
bool takes_conflict_clause(const ColumnOption& option) {
  return std::holds_alternative<ColumnOption::NotNull>(option.v) ||
         std::holds_alternative<ColumnOption::PrimaryKey>(option.v) ||
         std::holds_alternative<ColumnOption::Unique>(option.v) ||
         std::holds_alternative<ColumnOption::Check>(option.v);
}

// The expression after a column's DEFAULT, read whole except that a `NOT
// NULL` after an operand outside parentheses ends it: `INTEGER DEFAULT 0 NOT
// NULL` is a default of 0 and a NOT NULL constraint, as every engine reads it,
// not the default `0 NOT NULL`.
Result<Expr> parse_default_expr(Parser& p) {
  // The two restrictions of a surrounding context are switched off, so they do not cut the default
  // short, and the NOT NULL stop is switched on. The scopes must be declared before the parse call
  // and live through it. With `DEFAULT 0 NOT NULL`, NOT stays unread and the next constraint takes
  // it.
  FlagScope restrict(p.restrict_and_or, false);
  FlagScope select_item(p.in_select_item, false);
  FlagScope not_null(p.not_null_ends_expr, true);
  return p.g.expr.parse(p, 0);
}

}  // namespace

Result<std::optional<ColumnOption>> parse_leading_column_option(Parser& p, Span start) {
  using O = ColumnOption;
  if (TRY(p.eat_keyword(KW_NULL))) return std::optional(O{O::Null{p.finish_meta(start)}});
  // A NOT seen here must begin NOT NULL. This works because parse_constraint_characteristics has
  // already had its chance to take a NOT DEFERRABLE that belongs to the constraint before.
  if (TRY(p.eat_keyword(KW_NOT))) {
    TRY_VOID(p.expect_keyword(KW_NULL));
    return std::optional(O{O::NotNull{p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
    Box<Expr> expr = box<Expr>(p.arena(), TRY(parse_default_expr(p)));
    // The option ends where its expression ends, so the span is joined by hand; the id is taken
    // after the expression has been read.
    Span span = join_spans(start, span_of(*expr));
    return std::optional(O{O::Default{expr, Meta{span, p.next_node_id()}}});
  }
  // Only peeked at, because parse_identity_column reads GENERATED itself.
  if (TRY(p.peek_is_contextual_keyword(KW_GENERATED))) return std::optional(TRY(parse_identity_column(p)));
  return std::optional<O>();
}

// Reads the key, collation, check and reference options for several dialects. Each optional clause
// is guarded by a flag of the form that is tested before any token is consumed, so a form that
// lacks a clause leaves its words in place. An empty result means that nothing was consumed.
Result<std::optional<ColumnOption>> parse_column_key_option(Parser& p, Span start, const ColumnKeyForms& forms) {
  using O = ColumnOption;
  if (TRY(p.eat_contextual_keyword(KW_PRIMARY))) {
    TRY_VOID(p.expect_contextual_keyword(KW_KEY));
    // Has three states: true for ASC, false for DESC, and empty when no order was written or the
    // form does not allow one.
    std::optional<bool> ascending;
    if (forms.key_order) {
      if (TRY(p.eat_keyword(KW_ASC))) ascending = true;
      else if (TRY(p.eat_keyword(KW_DESC))) ascending = false;
    }
    std::optional<Ident> tablespace;
    if (forms.index_clauses) tablespace = TRY(parse_index_tablespace(p));
    return std::optional(O{O::PrimaryKey{ascending, tablespace, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_UNIQUE))) {
    std::optional<bool> nulls;
    std::optional<Ident> tablespace;
    if (forms.index_clauses) {
      // NULLS [NOT] DISTINCT has to come before USING INDEX TABLESPACE; the reverse order is not
      // accepted.
      nulls = TRY(parse_nulls_distinct(p));
      tablespace = TRY(parse_index_tablespace(p));
    }
    return std::optional(O{O::Unique{nulls, tablespace, p.finish_meta(start)}});
  }
  if (forms.collate && TRY(p.eat_contextual_keyword(KW_COLLATE))) {
    ObjectName collation = TRY(parse_qualified_name(p, refused(p)));
    return std::optional(O{O::Collate{collation, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_CHECK))) {
    Expr e = TRY(forms.check(p));
    bool no_inherit = false;
    // NO and INHERIT are consumed only as a pair. A NO followed by something else stays unread,
    // and the check is returned without the flag.
    if (forms.no_inherit && TRY(p.peek_is_contextual_keyword(KW_NO)) &&
        TRY(p.peek_nth_is_contextual_keyword(1, KW_INHERIT))) {
      TRY(p.bump_peeked());
      TRY(p.bump_peeked());
      no_inherit = true;
    }
    return std::optional(O{O::Check{box<Expr>(p.arena(), e), no_inherit, p.finish_meta(start)}});
  }
  if (TRY(p.peek_is_contextual_keyword(KW_REFERENCES))) {
    // The form's reader takes the REFERENCES word itself, which is why it was only peeked at. The
    // option copies the reference's span and gets its own id.
    ForeignKeyRef reference = TRY(forms.references(p));
    Box<ForeignKeyRef> boxed = box<ForeignKeyRef>(p.arena(), reference);
    return std::optional(O{O::References{boxed, Meta{reference.meta.span, p.next_node_id()}}});
  }
  return std::optional<O>();
}

// A data type is left out when a constraint or the element's end follows the name.
Result<bool> peek_column_type_omitted(Parser& p) {
  // These tests consume nothing, so the word that rules out a type is still there for
  // finish_column_def. In `id PRIMARY KEY` the type is left out because PRIMARY follows; in `id
  // int PRIMARY KEY` it is read.
  if (TRY(peek_is_element_end(p))) return true;
  if (TRY(p.peek_is_keyword(KW_NULL)) || TRY(p.peek_is_keyword(KW_NOT)) || TRY(p.peek_is_keyword(KW_AS))) return true;
  for (SpelledWord w : SpelledWords{KW_CONSTRAINT, KW_DEFAULT, KW_GENERATED, KW_PRIMARY, KW_UNIQUE, KW_CHECK,
                                    KW_REFERENCES, KW_COLLATE, "autoincrement"}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  return false;
}

Result<ColumnDef> parse_column_definition(Parser& p) {
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  return parse_column_def(p, start, name);
}

// Starts after the name: a caller that has already read it passes it in together with the position
// where the definition began.
Result<ColumnDef> parse_column_def(Parser& p, Span start, Ident name) {
  std::optional<DataType> data_type;
  if (!TRY(peek_column_type_omitted(p))) data_type = TRY(parse_data_type(p));
  return finish_column_def(p, start, name, data_type, parse_column_constraint);
}

Result<ColumnDef> finish_column_def(Parser& p, Span start, Ident name, std::optional<DataType> data_type,
                                    Result<std::optional<ColumnConstraint>> (*constraint)(Parser&)) {
  // The order is fixed: STORAGE, then COMPRESSION, then the constraints. Either clause may be
  // missing.
  std::optional<Ident> storage = TRY(parse_column_storage_clause(p, KW_STORAGE));
  std::optional<Ident> compression = TRY(parse_column_storage_clause(p, KW_COMPRESSION));
  ListBuilder<ColumnConstraint, 4> constraints(p.arena());
  // The loop stops at a comma, a closing parenthesis, a semicolon or the end of input, without
  // consuming it.
  while (!TRY(peek_is_element_end(p))) {
    std::optional<ColumnConstraint> c = TRY(constraint(p));
    // A reader that finds no constraint has consumed nothing, so going on would loop forever on
    // the same token. Failing here also rejects stray words after the type.
    if (!c) return Fail(p.error_expected(expect::COLUMN_CONSTRAINT));
    constraints.push(*c);
  }
  return ColumnDef{name, data_type, storage, compression, constraints.finish(), p.finish_meta(start)};
}

Result<std::optional<ColumnConstraint>> parse_column_constraint(Parser& p) {
  return parse_column_constraint_with(p, parse_column_option);
}

// Wraps an option in its optional name and trailing clauses. The option reader is a parameter, so
// dialects can share this code while accepting different options.
Result<std::optional<ColumnConstraint>> parse_column_constraint_with(
    Parser& p, Result<std::optional<ColumnOption>> (*option_form)(Parser&)) {
  Span start = TRY(p.current_span());
  std::optional<Ident> name;
  if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  std::optional<ColumnOption> option = TRY(option_form(p));
  if (!option) {
    // With neither a name nor an option, nothing has been consumed and the caller can treat it as
    // no constraint.
    if (!name) return std::optional<ColumnConstraint>();
    // `CONSTRAINT c` with no option after it is kept as a Bare option, so the name is not lost.
    // The option and the constraint get separate metas from the same start.
    Meta bare = p.finish_meta(start);
    ColumnOption o{ColumnOption::Bare{bare}};
    return std::optional(ColumnConstraint{name, o, std::nullopt, std::nullopt, p.finish_meta(start)});
  }
  std::optional<ConflictResolution> conflict;
  // ON CONFLICT is read before the characteristics, so `UNIQUE ON CONFLICT IGNORE DEFERRABLE` is
  // accepted in that order only.
  if (takes_conflict_clause(*option)) conflict = TRY(parse_on_conflict(p));
  std::optional<ConstraintCharacteristics> characteristics = TRY(parse_constraint_characteristics(p));
  return std::optional(ColumnConstraint{name, *option, conflict, characteristics, p.finish_meta(start)});
}

// The parentheses are required but leave no trace in the returned expression.
Result<Expr> parse_check_expression(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_CHECK));
  Expr e = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CHECK));
  return e;
}

// Returns true for `NULLS DISTINCT`, false for `NULLS NOT DISTINCT`, and empty when the clause is
// absent, so a caller can tell the default from an explicit choice.
Result<std::optional<bool>> parse_nulls_distinct(Parser& p) {
  if (!TRY(p.eat_keyword(KW_NULLS))) return std::optional<bool>();
  bool not_distinct = TRY(p.eat_keyword(KW_NOT));
  TRY_VOID(p.expect_contextual_keyword(KW_DISTINCT));
  return std::optional<bool>(!not_distinct);
}

Result<std::optional<ConstraintCharacteristics>> parse_constraint_characteristics(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<bool> deferrable;
  std::optional<bool> initially_deferred;
  bool progress = true;
  // The two parts may come in either order, each at most once. For `INITIALLY DEFERRED NOT
  // DEFERRABLE`, the first pass sets initially_deferred to true, the second sets deferrable to
  // false, and the third finds nothing and ends the loop.
  while (progress) {
    progress = false;
    if (!deferrable) {
      if (TRY(p.eat_contextual_keyword(KW_DEFERRABLE))) {
        deferrable = true;
        progress = true;
      } else if (TRY(p.peek_is_keyword(KW_NOT)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_DEFERRABLE))) {
        // Both words were peeked at first, because a lone NOT may start the next constraint: in
        // `UNIQUE NOT NULL` it must stay unread.
        TRY(p.eat_keyword(KW_NOT));
        TRY(p.eat_contextual_keyword(KW_DEFERRABLE));
        deferrable = false;
        progress = true;
      }
    }
    if (!initially_deferred && TRY(p.eat_contextual_keyword(KW_INITIALLY))) {
      if (TRY(p.eat_contextual_keyword(KW_DEFERRED))) initially_deferred = true;
      else if (TRY(p.eat_contextual_keyword(KW_IMMEDIATE))) initially_deferred = false;
      else return Fail(p.error_expected(expect::DEFERRED_OR_IMMEDIATE_AFTER_INITIALLY));
      progress = true;
    }
  }
  // Tests whether the values are present, not what they are: NOT DEFERRABLE stores false and still
  // yields characteristics.
  if (!deferrable && !initially_deferred) return std::optional<ConstraintCharacteristics>();
  return std::optional(ConstraintCharacteristics{deferrable, initially_deferred, p.finish_meta(start)});
}

}  // namespace korvel
