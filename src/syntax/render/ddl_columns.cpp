// Column definitions: the type, STORAGE, COMPRESSION and the column
// constraints, with the foreign-key references, NULLS DISTINCT and the
// DEFERRABLE words they and the table constraints write.
#include "syntax/ast/ddl_columns.h"
#include "syntax/render/ddl_table_nodes.h"

#include <algorithm>

#include "syntax/ast/dml.h"
#include "syntax/render/aggregate_calls.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/nodes.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/refusals.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/facts/statement_facts.h"

namespace korvel {
namespace {

// Only Kinds is spelled out at the call, since Variant is deduced from the argument. The fold
// becomes one holds_alternative test per kind joined with ||, stopping at the first match.
template <class... Kinds, class Variant>
bool holds_any_of(const Variant& v) {
  return (std::holds_alternative<Kinds>(v) || ...);
}

// The action word, then the columns SET NULL and SET DEFAULT may name.
bool render_action_columns(std::string_view word, List<Ident> columns, const RenderContext& ctx, RenderOut& out) {
  out.put_words(word);
  // No columns means no parentheses: `SET NULL` on its own, but `SET NULL (a, b)` when columns are
  // named.
  if (columns.empty()) return true;
  out.put(" (");
  KORVEL_RENDER_TRY(render_ident_list(columns, ctx, out));
  return out.put(')');
}

bool render_referential_action(const ReferentialAction& action, const RenderContext& ctx, RenderOut& out) {
  using A = ReferentialAction;
  return match(
      action.v, [&](const A::NoAction&) { return out.put("NO ACTION"); },
      [&](const A::Restrict&) { return out.put("RESTRICT"); }, [&](const A::Cascade&) { return out.put("CASCADE"); },
      [&](const A::SetNull& set_null) { return render_action_columns("SET NULL", set_null.columns, ctx, out); },
      [&](const A::SetDefault& set_default) {
        return render_action_columns("SET DEFAULT", set_default.columns, ctx, out);
      });
}

// The `on` words carry a space at both ends, so the clause can follow any earlier text directly: `
// ON DELETE ` plus `CASCADE`. An absent action writes nothing and succeeds, which lets
// render_foreign_key_ref call this for both actions without testing them.
bool render_action_clause(std::string_view on, const std::optional<ReferentialAction>& action,
                          const RenderContext& ctx, RenderOut& out) {
  if (!action) return true;
  out.put_words(on);
  return render_referential_action(*action, ctx, out);
}

// Shared by PRIMARY KEY and UNIQUE, where it is the last piece of the option, so its result is the
// result of the whole option.
bool render_index_tablespace(const std::optional<Ident>& tablespace, const RenderContext& ctx, RenderOut& out) {
  if (!tablespace) return true;
  out.put(" USING INDEX TABLESPACE ");
  return render_ident(*tablespace, ctx, out);
}

// A computed default is written in parentheses: mysql reads an operator or a
// function call after DEFAULT only that way, a default ends before a keyword
// predicate (`DEFAULT 0 NOT NULL` is two constraints), postgres reads a bare
// default only without NOT and AT TIME ZONE (facts/readings.h), a default
// ending in a postfix operator would take the next constraint's word as its
// operand, and every dialect reads the parenthesized form as the same
// default.
bool is_computed_default(const Expr& operand, const RenderContext& ctx) {
  // The tests look at what written_operand returns for these features, not at the operand as
  // stored. The caller still renders the original expression, with or without the parentheses.
  const Expr& e = written_operand(ctx.features(), operand);
  // Any one of three grounds is enough: a listed expression kind, a target with a restricted
  // default that this expression reads past, or an expression that could take a following NOT as
  // its own. `1 + 2` is a BinaryOp and becomes `DEFAULT (1 + 2)`, whatever the target. A new
  // expression kind that continues with a keyword or operator has to be covered by one of these
  // tests, or the next constraint may be read as part of the default.
  return holds_any_of<Expr::BinaryOp, Expr::Function, Expr::IsNull, Expr::IsTruth, Expr::IsNormalized, Expr::Between,
                      Expr::Like, Expr::InList, Expr::InSubquery, Expr::InExpr, Expr::QuantifiedComparison,
                      Expr::QuantifiedList, Expr::QuantifiedLike, Expr::IsJson, Expr::IsDocument>(e.v) ||
         (target_readings(ctx.options.dialect).restricted_default && reads_past_restriction(e, ctx.features())) ||
         operand_takes_word(e, " NOT", ctx);
}

// Writes the option alone. render_column_def_tail puts the space and the CONSTRAINT name before
// it, and the ON CONFLICT and DEFERRABLE words after it, so no branch starts with a space.
bool render_column_option(const ColumnOption& option, const RenderContext& ctx, RenderOut& out) {
  using O = ColumnOption;
  return match(
      option.v, [&](const O::Null&) { return out.put("NULL"); },
      [&](const O::NotNull&) { return out.put("NOT NULL"); },
      [&](const O::Default& d) {
        const Expr& e = *d.expr;
        // Decided once and kept, so that the opening and the closing parenthesis agree.
        const bool wrap = is_computed_default(e, ctx);
        out.put(wrap ? "DEFAULT (" : "DEFAULT ");
        KORVEL_RENDER_TRY(render_expr(e, ctx, out));
        return wrap ? out.put(')') : true;
      },
      [&](const O::Generated& generated) {
        const GeneratedColumn& g = *generated.generated;
        // Storage is optional, and an unset value compares unequal to Stored, so a generated
        // column that names no storage is not refused here. The target's fact is consulted only
        // when rendering for another dialect.
        if (g.storage == GeneratedStorage::Stored && ctx.for_other_dialect() &&
            !target_statement_facts(ctx.options.dialect).reads_stored_generated) [[unlikely]]
          return refuse_lacking("STORED generated column", generated.meta.span, ctx, out);
        // The expression is searched only for targets that lack such calls. The refusal points at
        // the span of the call found, not at the whole constraint.
        if (target_lacks(ctx, &TargetStatementFacts::lacks_generated_aggregates)) [[unlikely]]
          if (std::optional<Span> at = aggregate_call_in(*g.expr, ctx))
            return refuse_lacking("aggregate or window function in a generated column", *at, ctx, out);
        out.put(g.spelling == GeneratedSpelling::GeneratedAlways ? "GENERATED ALWAYS AS (" : "AS (");
        KORVEL_RENDER_TRY(render_expr(*g.expr, ctx, out));
        out.put(')');
        // Unset storage is left unwritten instead of being filled in with a default, since whether
        // STORED or VIRTUAL is implied differs between dialects.
        if (g.storage) out.put(*g.storage == GeneratedStorage::Stored ? " STORED" : " VIRTUAL");
        return true;
      },
      [&](const O::Identity& column) {
        const IdentityColumn& identity = *column.identity;
        if (target_lacks(ctx, &TargetStatementFacts::lacks_identity_columns)) [[unlikely]]
          return refuse_lacking("identity columns (GENERATED ... AS IDENTITY)", column.meta.span, ctx, out);
        out.put_words(identity.generation == IdentityGeneration::Always ? "GENERATED ALWAYS AS IDENTITY"
                                                                  : "GENERATED BY DEFAULT AS IDENTITY");
        // Without options the parentheses are dropped altogether. Otherwise the options are
        // separated by spaces, not commas: `GENERATED ALWAYS AS IDENTITY (START WITH 1 INCREMENT
        // BY 2)`.
        if (identity.options.empty()) return true;
        out.put(" (");
        KORVEL_RENDER_TRY(render_separated(identity.options, " ", ctx, out, render_sequence_option));
        return out.put(')');
      },
      [&](const O::PrimaryKey& pk) {
        out.put("PRIMARY KEY");
        // Three states: unset writes no direction, true writes ASC and false writes DESC. An
        // explicit ASC is therefore kept apart from a key that names no order.
        if (pk.ascending) out.put(*pk.ascending ? " ASC" : " DESC");
        return render_index_tablespace(pk.index_tablespace, ctx, out);
      },
      [&](const O::Unique& unique) {
        out.put("UNIQUE");
        render_nulls_distinct(unique.nulls_not_distinct, out);
        return render_index_tablespace(unique.index_tablespace, ctx, out);
      },
      [&](const O::AutoIncrement& a) {
        return out.put(a.spelling == AutoIncrementSpelling::Underscored ? "AUTO_INCREMENT" : "AUTOINCREMENT");
      },
      [&](const O::Collate& collate) {
        out.put("COLLATE ");
        return render_collation_name(collate.collation, ctx, out);
      },
      [&](const O::Check& check) {
        out.put("CHECK (");
        KORVEL_RENDER_TRY(render_expr(*check.expr, ctx, out));
        out.put(')');
        // Unlike the other refusals in this function, this one comes after text has been put: the
        // CHECK and its expression are already in `out` when NO INHERIT is turned down.
        if (check.no_inherit && target_lacks(ctx, &TargetStatementFacts::lacks_table_inheritance)) [[unlikely]]
          return refuse_lacking("NO INHERIT", check.meta.span, ctx, out);
        return check.no_inherit ? out.put(" NO INHERIT") : true;
      },
      [&](const O::References& references) { return render_foreign_key_ref(*references.reference, ctx, out); },
      [&](const O::Bare&) { return true; },  // the name alone
      [&](const O::Other&) { return true; });  // never built
}

}  // namespace

// Passed as the callback for identity options, which are joined by single spaces, so each option
// is written without a space at either end.
bool render_sequence_option(const IdentityOption& option, const RenderContext& ctx, RenderOut& out) {
  using O = IdentityOption;
  return match(
      option.v,
      [&](const O::StartWith& start) {
        out.put("START WITH ");
        return render_expr(*start.expr, ctx, out);
      },
      [&](const O::IncrementBy& increment) {
        out.put("INCREMENT BY ");
        return render_expr(*increment.expr, ctx, out);
      },
      [&](const O::MinValue& min) {
        // An unset value stands for the written words NO MINVALUE, not for a missing option; an
        // option that was never given is simply not in the list. MAXVALUE below works the same
        // way.
        if (!min.value) return out.put("NO MINVALUE");
        out.put("MINVALUE ");
        return render_expr(*min.value, ctx, out);
      },
      [&](const O::MaxValue& max) {
        if (!max.value) return out.put("NO MAXVALUE");
        out.put("MAXVALUE ");
        return render_expr(*max.value, ctx, out);
      },
      [&](const O::Cache& cache) {
        out.put("CACHE ");
        return render_expr(*cache.expr, ctx, out);
      },
      [&](const O::Cycle& cycle) { return out.put(cycle.cycle ? "CYCLE" : "NO CYCLE"); });
}

// Starts without a space, as the caller has put one. With everything present the order is
// `REFERENCES t (a) MATCH FULL ON DELETE CASCADE ON UPDATE RESTRICT`.
bool render_foreign_key_ref(const ForeignKeyRef& ref, const RenderContext& ctx, RenderOut& out) {
  out.put("REFERENCES ");
  KORVEL_RENDER_TRY(render_qualified_name(ref.table, ctx, out));
  if (!ref.columns.empty()) {
    out.put(" (");
    KORVEL_RENDER_TRY(render_ident_list(ref.columns, ctx, out));
    out.put(')');
  }
  if (ref.match_type) {
    // Indexed by the numeric value of match_type, so the strings must stay in the order of its
    // enumerators, and a new enumerator needs an entry here.
    static constexpr std::string_view kinds[] = {" MATCH FULL", " MATCH PARTIAL", " MATCH SIMPLE"};
    out.put_words(kinds[static_cast<size_t>(*ref.match_type)]);
  }
  // ON UPDATE comes first only if the source had it first and its spelling is kept. In all other
  // cases the order is fixed as ON DELETE, then ON UPDATE, so `ON UPDATE CASCADE ON DELETE
  // RESTRICT` is turned round when the spelling is not kept.
  if (ref.update_before_delete && ctx.keep_source_spelling()) {
    KORVEL_RENDER_TRY(render_action_clause(" ON UPDATE ", ref.on_update, ctx, out));
    return render_action_clause(" ON DELETE ", ref.on_delete, ctx, out);
  }
  KORVEL_RENDER_TRY(render_action_clause(" ON DELETE ", ref.on_delete, ctx, out));
  return render_action_clause(" ON UPDATE ", ref.on_update, ctx, out);
}

// Writes what follows the column's name; the name itself must already be in `out`, as ADD COLUMN
// does with either a path or an identifier. Every part brings its own leading space, so a column
// with no type and no constraints adds nothing and leaves no trailing space.
bool render_column_def_tail(const ColumnDef& column, const RenderContext& ctx, RenderOut& out) {
  // Indexed below by the numeric value of a constraint's conflict, so the order here has to follow
  // that enum.
  static constexpr std::string_view resolutions[] = {"ROLLBACK", "ABORT", "FAIL", "IGNORE", "REPLACE"};
  if (column.data_type) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_data_type(*column.data_type, ctx, out));
  }
  if (column.storage) {
    out.put(" STORAGE ");
    KORVEL_RENDER_TRY(render_ident(*column.storage, ctx, out));
  }
  if (column.compression) {
    out.put(" COMPRESSION ");
    KORVEL_RENDER_TRY(render_ident(*column.compression, ctx, out));
  }
  // This check runs over all constraints before any of them is written, because the generated
  // expression may stand after the constraint it rules out, as in `a INT NOT NULL GENERATED ALWAYS
  // AS (b) STORED`.
  if (target_lacks(ctx, &TargetStatementFacts::lacks_generated_column_constraints)) [[unlikely]] {
    // a NOT NULL, key, CHECK or reference of a generated column
    using O = ColumnOption;
    const bool generated = std::any_of(column.constraints.begin(), column.constraints.end(), [](const auto& c) {
      return std::holds_alternative<O::Generated>(c.option.v);
    });
    // The first constraint of a listed kind is the one reported, by its own span. Options outside
    // the list, such as NULL, COLLATE or DEFAULT, pass this check even on a generated column.
    for (const ColumnConstraint& c : column.constraints) {
      const auto& o = c.option.v;
      if (generated && (std::holds_alternative<O::NotNull>(o) || std::holds_alternative<O::PrimaryKey>(o) ||
                        std::holds_alternative<O::Unique>(o) || std::holds_alternative<O::Check>(o) ||
                        std::holds_alternative<O::References>(o)))
        return refuse_lacking("constraint of a generated column", c.meta.span, ctx, out);
    }
  }
  for (const ColumnConstraint& c : column.constraints) {
    out.put(' ');
    if (c.name) {
      out.put("CONSTRAINT ");
      KORVEL_RENDER_TRY(render_ident(*c.name, ctx, out));
      // A Bare option writes nothing after the name, so the space is left out; otherwise
      // `CONSTRAINT c` would be followed by two spaces before the next constraint.
      if (!std::holds_alternative<ColumnOption::Bare>(c.option.v)) out.put(' ');
    }
    KORVEL_RENDER_TRY(render_column_option(c.option, ctx, out));
    // The conflict clause goes between the option and its DEFERRABLE words, giving for example `
    // CONSTRAINT u UNIQUE ON CONFLICT IGNORE`.
    if (c.conflict) {
      out.put(" ON CONFLICT ");
      out.put_words(resolutions[static_cast<size_t>(*c.conflict)]);
    }
    KORVEL_RENDER_TRY(render_constraint_characteristics(c.characteristics, ctx, out));
  }
  return true;
}

bool render_nulls_distinct(const std::optional<bool>& nulls_not_distinct, RenderOut& out) {
  if (!nulls_not_distinct) return true;
  return out.put(*nulls_not_distinct ? " NULLS DISTINCT" : " NULLS NOT DISTINCT");
}

bool render_constraint_characteristics(const std::optional<ConstraintCharacteristics>& c, const RenderContext& ctx,
                                       RenderOut& out) {
  // Tested before the target, so a constraint without these words is accepted by targets that lack
  // them.
  if (!c) return true;
  if (target_lacks(ctx, &TargetStatementFacts::lacks_deferrable_constraints)) [[unlikely]]
    return refuse_lacking("DEFERRABLE or INITIALLY of a constraint", c->meta.span, ctx, out);
  out.put(' ');
  if (c->deferrable) out.put(*c->deferrable ? "DEFERRABLE" : "NOT DEFERRABLE");
  if (c->initially_deferred) {
    // The separating space is needed only when the first half was written: `DEFERRABLE INITIALLY
    // DEFERRED`, but `INITIALLY DEFERRED` alone has just the one space put above.
    if (c->deferrable) out.put(' ');
    out.put(*c->initially_deferred ? "INITIALLY DEFERRED" : "INITIALLY IMMEDIATE");
  }
  return true;
}

}  // namespace korvel
