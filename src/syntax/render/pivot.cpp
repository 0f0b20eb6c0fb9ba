// PIVOT and UNPIVOT in both placements (a suffix of a table factor and a
// statement-like query body), and the pipe operators after a query.
#include "syntax/render/nodes.h"
#include "syntax/dialect/precedence.h"

namespace korvel {
namespace {

// Shared by the aggregates of both PIVOT placements, the values of an IN list and the pipe PIVOT:
// an item is its expression, then its alias in the spelling it was recorded with.
bool render_pivot_exprs(List<PivotExpr> items, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(items, ctx, out, [&](const auto& item) {
    KORVEL_RENDER_TRY(render_expr(item.expr, ctx, out));
    return render_alias(item.alias, item.alias_spelling, ctx, out);
  });
}

// The column of a value list is written before IN: it takes parentheses
// when it binds looser than IN (its range predicates' row, else the comparisons').
bool render_pivot_column_expr(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  const RenderFeatures& f = ctx.features();
  BindingPower in = row_or_compare(f, prec::RANGE);
  // Settled before anything is put, so that the opening and closing parentheses follow one answer.
  // A column `a OR b` becomes `(a OR b) IN (...)`; bare, it would read as `a OR (b IN (...))`. A
  // context that reports itself parenthesized gets no second pair.
  bool wrap = !ctx.parenthesized() && child_needs_parens(f, in, e, true);
  if (wrap) out.put('(');
  KORVEL_RENDER_TRY(render_expr(e, ctx, out));
  if (wrap) out.put(')');
  return true;
}

// The forms are tried in order: the named source, then a subquery or ANY, then the listed values;
// the first one set is written and the later ones are not looked at.
bool render_pivot_column(const PivotColumn& c, const RenderContext& ctx, RenderOut& out) {
  if (c.enum_source) {
    KORVEL_RENDER_TRY(render_expr(c.expr, ctx, out));
    out.put(" IN ");
    // The name stands bare after IN, without the parentheses the other forms put around their
    // values.
    return render_ident(*c.enum_source, ctx, out);
  }
  if (c.value_source) {
    KORVEL_RENDER_TRY(render_pivot_column_expr(c.expr, ctx, out));
    out.put(" IN (");
    // Both branches write inside the parenthesis opened above and closed below, so neither adds
    // its own: `IN (ANY ORDER BY x)`.
    KORVEL_RENDER_TRY(match(
        c.value_source->v, [&](const PivotValueSource::Subquery& sub) { return render_query(*sub.query, ctx, out); },
        [&](const PivotValueSource::Any& any) {
          out.put("ANY");
          if (!any.order_by.empty()) {
            out.put(" ORDER BY ");
            KORVEL_RENDER_TRY(render_order_by_items(any.order_by, ctx, out));
          }
          return true;
        }));
    return out.put(')');
  }
  // With no values the column is its expression alone. Leaving here keeps an empty `IN ()` from
  // being written, and without IN there is no binding to guard with parentheses.
  if (c.values.empty()) return render_expr(c.expr, ctx, out);
  KORVEL_RENDER_TRY(render_pivot_column_expr(c.expr, ctx, out));
  out.put(" IN (");
  KORVEL_RENDER_TRY(render_pivot_exprs(c.values, ctx, out));
  return out.put(')');
}

bool render_unpivot_column(const UnpivotColumn& c, const RenderContext& ctx, RenderOut& out) {
  // One column goes bare, a group in parentheses before its alias: `a AS x`, but `(a, b) AS x`.
  if (c.columns.size() == 1) {
    KORVEL_RENDER_TRY(render_expr(c.columns[0], ctx, out));
  } else {
    out.put('(');
    KORVEL_RENDER_TRY(render_expr_list(c.columns, ctx, out));
    out.put(')');
  }
  return render_alias(c.alias, c.alias_spelling, ctx, out);
}

bool render_unpivot_columns(List<UnpivotColumn> columns, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(columns, ctx, out, render_unpivot_column);
}

// One name alone, or a parenthesized list ("()" when empty).
bool render_name_group(List<Ident> names, const RenderContext& ctx, RenderOut& out) {
  if (names.size() == 1) return render_ident(names[0], ctx, out);
  out.put('(');
  KORVEL_RENDER_TRY(render_ident_list(names, ctx, out));
  return out.put(')');
}

// Writes `(v FOR n IN (a, b))` for the table suffix and the pipe operator, which both put the
// UNPIVOT keyword themselves. The value names come before FOR and the name columns after it;
// swapping the two arguments would still compile, as both are lists of identifiers.
bool render_unpivot_core(List<Ident> value, List<Ident> name, List<UnpivotColumn> columns, const RenderContext& ctx,
                         RenderOut& out) {
  out.put('(');
  KORVEL_RENDER_TRY(render_name_group(value, ctx, out));
  out.put(" FOR ");
  KORVEL_RENDER_TRY(render_name_group(name, ctx, out));
  out.put(" IN (");
  KORVEL_RENDER_TRY(render_unpivot_columns(columns, ctx, out));
  return out.put("))");
}

// Writes nothing and succeeds without a WITH, so callers need no test. The space after the clause
// is put here because the callers' `PIVOT ` and `UNPIVOT ` start without one.
bool render_statement_with(const std::optional<With>& with, const RenderContext& ctx, RenderOut& out) {
  if (!with) return true;
  KORVEL_RENDER_TRY(render_with(*with, ctx, out));
  return out.put(' ');
}

// Takes the aggregates and the GROUP BY keys of the pipe AGGREGATE alike. The alias comes before
// the sort suffix, as in `SUM(x) AS s DESC`.
bool render_pipe_aggregates(List<PipeAggregateExpr> items, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(items, ctx, out, [&](const auto& item) {
    KORVEL_RENDER_TRY(render_expr(item.expr, ctx, out));
    if (item.alias) {
      out.put(" AS ");
      KORVEL_RENDER_TRY(render_ident(*item.alias, ctx, out));
    }
    render_sort_suffix(item.asc, item.nulls_first, out);
    return true;
  });
}

// Puts no AS of its own: both callers have written it. The column list appears only when it has
// names, so `t` does not become `t()`.
bool render_pipe_alias(const TableAlias& alias, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_ident(alias.name, ctx, out));
  if (!alias.columns.empty()) {
    out.put('(');
    KORVEL_RENDER_TRY(render_ident_list(alias.columns, ctx, out));
    out.put(')');
  }
  return true;
}

}  // namespace

// The spelling picks the branch, and a branch writes only the fields it names: WITH, ORDER BY and
// LIMIT belong to the statement, DEFAULT ON NULL to the table suffix. A new field has to be added
// to each branch whose syntax has it.
bool render_pivot(const Pivot& p, const RenderContext& ctx, RenderOut& out) {
  if (p.spelling == PivotPlacement::TableFactor) {
    KORVEL_RENDER_TRY(render_table_factor(*p.source, ctx, out));
    out.put(" PIVOT (");
    KORVEL_RENDER_TRY(render_pivot_exprs(p.aggregates, ctx, out));
    if (!p.pivot_on.empty()) {
      out.put(" FOR ");
      // One FOR serves all the columns, which a space separates: `FOR a IN (1, 2) b IN (3)`. The
      // statement form below separates the same columns with commas.
      KORVEL_RENDER_TRY(render_separated(p.pivot_on, " ", ctx, out, render_pivot_column));
    }
    if (!p.group_by.empty()) {
      out.put(" GROUP BY ");
      KORVEL_RENDER_TRY(render_expr_list(p.group_by, ctx, out));
    }
    if (p.default_on_null) {
      out.put(" DEFAULT ON NULL (");
      KORVEL_RENDER_TRY(render_expr(*p.default_on_null, ctx, out));
      out.put(')');
    }
    // Closes the parenthesis opened after PIVOT, so GROUP BY and DEFAULT ON NULL stay inside it.
    return out.put(')');
  }
  KORVEL_RENDER_TRY(render_statement_with(p.with, ctx, out));
  out.put("PIVOT ");
  KORVEL_RENDER_TRY(render_table_factor(*p.source, ctx, out));
  if (!p.pivot_on.empty()) {
    out.put(" ON ");
    KORVEL_RENDER_TRY(render_comma_list(p.pivot_on, ctx, out, render_pivot_column));
  }
  if (!p.aggregates.empty()) {
    out.put(" USING ");
    KORVEL_RENDER_TRY(render_pivot_exprs(p.aggregates, ctx, out));
  }
  if (!p.group_by.empty()) {
    out.put(" GROUP BY ");
    KORVEL_RENDER_TRY(render_expr_list(p.group_by, ctx, out));
  }
  return render_order_limit_tail(p.order_by, p.order_by_all.get(), p.limit.get(), ctx, out);
}

bool render_unpivot(const Unpivot& u, const RenderContext& ctx, RenderOut& out) {
  if (u.spelling == UnpivotPlacement::TableFactor) {
    KORVEL_RENDER_TRY(render_table_factor(*u.source, ctx, out));
    out.put(" UNPIVOT ");
    // Unset, neither phrase is written and the engine's own default applies. Each phrase ends in a
    // space because the core starts with its parenthesis.
    if (u.null_inclusion)
      out.put(*u.null_inclusion == UnpivotNulls::IncludeNulls ? "INCLUDE NULLS " : "EXCLUDE NULLS ");
    return render_unpivot_core(u.value, u.name, u.columns, ctx, out);
  }
  KORVEL_RENDER_TRY(render_statement_with(u.with, ctx, out));
  out.put("UNPIVOT ");
  KORVEL_RENDER_TRY(render_table_factor(*u.source, ctx, out));
  out.put(" ON ");
  KORVEL_RENDER_TRY(render_unpivot_columns(u.columns, ctx, out));
  // Dropped when both lists are empty. Here the name precedes the value, the reverse of
  // render_unpivot_core, and both lists go without parentheses.
  if (!u.name.empty() || !u.value.empty()) {
    out.put(" INTO NAME ");
    KORVEL_RENDER_TRY(render_ident_list(u.name, ctx, out));
    out.put(" VALUE ");
    KORVEL_RENDER_TRY(render_ident_list(u.value, ctx, out));
  }
  return render_order_limit_tail(u.order_by, u.order_by_all.get(), u.limit.get(), ctx, out);
}

// Each branch writes its own `|>` but nothing before it, so whatever separates one operator from
// the previous one is the caller's to put.
bool render_pipe_operator(const PipeOperator& op, const RenderContext& ctx, RenderOut& out) {
  return match(
      op.v,
      [&](const PipeOperator::Where& o) {
        out.put("|> WHERE ");
        return render_expr(o.predicate, ctx, out);
      },
      [&](const PipeOperator::Select& o) {
        out.put("|> SELECT ");
        return render_select_items(o.items, ctx, out);
      },
      [&](const PipeOperator::Extend& o) {
        out.put("|> EXTEND ");
        return render_select_items(o.items, ctx, out);
      },
      [&](const PipeOperator::As& o) {
        out.put("|> AS ");
        return render_pipe_alias(o.alias, ctx, out);
      },
      [&](const PipeOperator::OrderBy& o) {
        out.put("|> ORDER BY ");
        return render_order_by_items(o.keys, ctx, out);
      },
      [&](const PipeOperator::Limit& o) {
        out.put("|> LIMIT ");
        KORVEL_RENDER_TRY(render_expr(o.count, ctx, out));
        if (o.offset) {
          out.put(" OFFSET ");
          KORVEL_RENDER_TRY(render_expr(*o.offset, ctx, out));
        }
        return true;
      },
      [&](const PipeOperator::Join& o) {
        out.put("|> ");
        return render_pipe_join(o.join, ctx, out);
      },
      [&](const PipeOperator::SetOperation& o) {
        out.put("|> ");
        render_set_operator(o.op, out);
        // The quantifier brings its own leading space, and the one before the queries is put
        // either way: `UNION ALL (...)` or `UNION (...)`, with a single space between words.
        if (o.quantifier) {
          out.put(' ');
          render_set_quantifier(*o.quantifier, out);
        }
        out.put(' ');
        return render_comma_list(o.queries, ctx, out, render_parenthesized_query);
      },
      [&](const PipeOperator::Set& o) {
        out.put("|> SET ");
        return render_update_assignments(o.assignments, ctx, out);
      },
      [&](const PipeOperator::Call& o) {
        out.put("|> CALL ");
        KORVEL_RENDER_TRY(render_table_function_call(o.call, ctx, out));
        if (o.alias) {
          out.put(" AS ");
          KORVEL_RENDER_TRY(render_pipe_alias(*o.alias, ctx, out));
        }
        return true;
      },
      [&](const PipeOperator::Aggregate& o) {
        // No space follows the keyword, since either list may be empty; each puts its own before
        // it. With keys alone the result is `|> AGGREGATE GROUP BY k`.
        out.put("|> AGGREGATE");
        if (!o.aggregates.empty()) {
          out.put(' ');
          KORVEL_RENDER_TRY(render_pipe_aggregates(o.aggregates, ctx, out));
        }
        if (!o.group_by.empty()) {
          out.put(" GROUP BY ");
          KORVEL_RENDER_TRY(render_pipe_aggregates(o.group_by, ctx, out));
        }
        return true;
      },
      [&](const PipeOperator::Drop& o) {
        out.put("|> DROP ");
        return render_ident_list(o.columns, ctx, out);
      },
      [&](const PipeOperator::Rename& o) {
        out.put("|> RENAME ");
        return render_comma_list(o.renames, ctx, out, [&](const auto& rename) {
          KORVEL_RENDER_TRY(render_ident(rename.old, ctx, out));
          out.put(" AS ");
          return render_ident(rename.new_, ctx, out);
        });
      },
      [&](const PipeOperator::Pivot& o) {
        // The piped input is the source, so no table is written, and a single column follows FOR.
        out.put("|> PIVOT (");
        KORVEL_RENDER_TRY(render_pivot_exprs(o.aggregates, ctx, out));
        out.put(" FOR ");
        KORVEL_RENDER_TRY(render_pivot_column(o.column, ctx, out));
        return out.put(')');
      },
      [&](const PipeOperator::Unpivot& o) {
        out.put("|> UNPIVOT ");
        return render_unpivot_core(o.value, o.name, o.columns, ctx, out);
      },
      [&](const PipeOperator::TableSample& o) {
        // Unlike the other operators this puts no space after `|>`, leaving the separator to
        // render_tablesample.
        out.put("|>");
        return render_tablesample(o.sample, ctx, out);
      });
}

}  // namespace korvel
