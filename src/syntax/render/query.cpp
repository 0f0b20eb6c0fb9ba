// The query renderer: WITH and its common table expressions, query bodies
// (SELECT, VALUES, TABLE, set operations), the clauses of a SELECT and the
// clauses that follow a body (ORDER BY, LIMIT, SETTINGS, FORMAT, locking,
// pipe operators, FOR XML / FOR JSON).
#include "syntax/vocab/ascii.h"
#include "syntax/ast/spine.h"
#include "syntax/meta_of.h"
#include "syntax/render/aggregate_calls.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/literal.h"
#include "syntax/render/nodes.h"
#include "syntax/render/query_parts.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/refusals.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/statement_meanings.h"
#include "syntax/render/target_forms.h"
#include "syntax/dialect/precedence.h"

namespace korvel {

// Appends the SQL text of a query to one RenderOut, clause by clause in the order SQL reads them.
// The query entry points meet in render_query_with, which hands over to render_query_parts for
// WITH, the body and the trailing clauses; the body goes through render_set_expr to a SELECT, a
// VALUES, a nested query or a set operation. Each writer returns a bool, and a construct the
// target lacks ends in a refusal with its source span. Some steps look back at text already
// written and insert parentheses into it, so the order of writes matters. RenderOut also carries
// state that nested calls share, which has to be put back after use.
bool render_values_rows(const Values& values, bool row_word, const RenderContext& ctx, RenderOut& out) {
  out.put("VALUES ");
  return render_comma_list(values.rows, ctx, out, [&](const List<ValuesItem>& row) {
    out.put(row_word ? "ROW(" : "(");
    // Taken after the parenthesis is written, so it is the offset of the row's first value: at the
    // start of an empty output, `VALUES (` gives 8 and `VALUES ROW(` gives 11. Each row overwrites
    // the offset of the one before.
    out.row_opened_at = out.written().size();
    KORVEL_RENDER_TRY(render_comma_list(row, ctx, out, [&](const auto& value) {
      return match(
          value.v, [&](const ValuesItem::Expr& e) { return render_expr(e.expr, ctx, out); },
          [&](const ValuesItem::Default& d) {
            // Tested value by value, so the refusal carries the span of the DEFAULT itself and not
            // of the whole row.
            if (target_lacks(ctx, &TargetStatementFacts::lacks_default_in_values)) [[unlikely]]
              return refuse_lacking("DEFAULT in VALUES", d.meta.span, ctx, out);
            return out.put("DEFAULT");
          });
    }));
    return out.put(')');
  });
}

// (the dispatch, render_values, asks the rows of VALUES first)
bool StatementNodeWords::render_values(const Values& values, const RenderContext& ctx, RenderOut& out) {
  // The row word follows the tree here; render_values_rows takes it as a parameter, so another
  // caller can choose it apart from the tree.
  return render_values_rows(values, values.explicit_row, ctx, out);
}

namespace {

// Shared by the SELECT-first and the FROM-first spelling. It stops after the select list, so the
// caller decides what comes next.
bool render_select_head(const Select& s, const RenderContext& ctx, RenderOut& out) {
  out.put("SELECT");
  if (s.distinct) {
    KORVEL_RENDER_TRY(match(
        s.distinct->v,
        [&](const SelectDistinct::Quantifier& q) {
          out.put(' ');
          return render_set_quantifier(q.quantifier, out);
        },
        [&](const SelectDistinct::On& on) {
          out.put(" DISTINCT ON (");
          KORVEL_RENDER_TRY(render_expr_list(on.exprs, ctx, out));
          return out.put(')');
        }));
  }
  if (s.straight_join) out.put(" STRAIGHT_JOIN");
  // An empty list writes no blank either. A select with nothing after its head then ends exactly
  // in `SELECT` or `SELECT ALL`, the endings wrap_bare_select compares with.
  if (!s.projection.empty()) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_select_items(s.projection, ctx, out));
  }
  return true;
}

// The spelling of a ROLLUP the target reads: the tree's own where the target
// reads it, else the other one (target_forms.h). `whole_clause`: the item is
// the GROUP BY clause's only item, so a trailing WITH ROLLUP rolls up the
// same expressions.
bool rollup_written_trailing(const GroupByItem::Rollup& r, bool whole_clause, const RenderContext& ctx) {
  const TargetQueryForms& forms = target_query_forms(ctx.options.dialect);
  // A trailing rollup is turned into a call only where the target has the call and lacks the
  // trailing form. Where it reads neither, the tree's own spelling stays.
  if (r.spelling == RollupSpelling::WithRollup) return forms.with_rollup || !forms.rollup_call;
  // `GROUP BY ROLLUP (a, b)` may become `GROUP BY a, b WITH ROLLUP`, but `GROUP BY x, ROLLUP (a)`
  // may not: the trailing words would roll up x as well. An empty ROLLUP has no expressions to put
  // before the words, so it stays a call.
  return !forms.rollup_call && forms.with_rollup && whole_clause && !r.exprs.empty();
}

// Calls itself for the members of GROUPING SETS. `whole_clause` is true only for the list directly
// under a SELECT's GROUP BY, because only there can the trailing rollup form stand for the call.
bool render_grouping_items(List<GroupByItem> items, bool whole_clause, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(items, ctx, out, [&](const auto& item) {
    return match(
        item.v,
        [&](const GroupByItem::Expr& e) {
          // where ROLLUP ( ... ) is a grouping set, a call of that name keeps its parentheses
          if (!target_query_forms(ctx.options.dialect).rollup_call) return render_expr(e.expr, ctx, out);
          return render_expr_not_led_by(e.expr, {"ROLLUP", "CUBE", "GROUPING SETS"}, ctx, out);
        },
        [&](const GroupByItem::Rollup& r) {
          // The size test matters only for an item spelt as a call; one spelt WITH ROLLUP is
          // decided by the target's forms alone.
          if (rollup_written_trailing(r, whole_clause && items.size() == 1, ctx)) {
            KORVEL_RENDER_TRY(render_expr_list(r.exprs, ctx, out));
            return out.put(" WITH ROLLUP");
          }
          out.put("ROLLUP (");
          KORVEL_RENDER_TRY(render_expr_list(r.exprs, ctx, out));
          return out.put(')');
        },
        [&](const GroupByItem::Cube& c) {
          out.put("CUBE (");
          KORVEL_RENDER_TRY(render_expr_list(c.exprs, ctx, out));
          return out.put(')');
        },
        [&](const GroupByItem::GroupingSets& g) {
          // Grouping sets can hold grouping sets without passing through a query or a set
          // expression, so this recursion enters its own level in the depth count.
          KORVEL_RENDER_TRY(out.deeper());
          out.put("GROUPING SETS (");
          // A member of GROUPING SETS is not the clause, even when it is the only one, so a rollup
          // call inside keeps its call form.
          KORVEL_RENDER_TRY(render_grouping_items(g.sets, false, ctx, out));
          return out.put(')');
        },
        [&](const GroupByItem::Empty&) { return out.put("()"); });
  });
}

// The list comes from render_group_by_item, which knows nothing of the item's neighbours, so it is
// not taken for the whole clause and a ROLLUP call is not respelt as trailing words.
bool render_group_by_items(List<GroupByItem> items, const RenderContext& ctx, RenderOut& out) {
  return render_grouping_items(items, false, ctx, out);
}

// A bound is tested for UNBOUNDED and CURRENT ROW before its offset is read
// as an expression, and the offset's type must not take in the next word.
bool render_frame_offset(const Expr& offset, std::string_view next, const RenderContext& ctx, RenderOut& out) {
  // `next` is the word the caller writes straight after the offset, with its leading blank. If the
  // offset would absorb that word, the expression is written with the word in view; otherwise only
  // its first word needs guarding.
  if (operand_takes_word(offset, next, ctx)) return render_expr_before(offset, next, ctx, out);
  return render_expr_not_led_by(offset, {"UNBOUNDED", "CURRENT"}, ctx, out);
}

bool render_frame_bound(const WindowFrameBound& b, const RenderContext& ctx, RenderOut& out) {
  return match(
      b.v, [&](const WindowFrameBound::CurrentRow&) { return out.put("CURRENT ROW"); },
      [&](const WindowFrameBound::UnboundedPreceding&) { return out.put("UNBOUNDED PRECEDING"); },
      [&](const WindowFrameBound::UnboundedFollowing&) { return out.put("UNBOUNDED FOLLOWING"); },
      [&](const WindowFrameBound::Preceding& p) {
        // The word given to the check and the word written after it have to stay the same, or the
        // check guards against the wrong text. The same holds for FOLLOWING below.
        KORVEL_RENDER_TRY(render_frame_offset(*p.offset, " PRECEDING", ctx, out));
        return out.put(" PRECEDING");
      },
      [&](const WindowFrameBound::Following& f) {
        KORVEL_RENDER_TRY(render_frame_offset(*f.offset, " FOLLOWING", ctx, out));
        return out.put(" FOLLOWING");
      });
}

// Writes whatever follows the FROM list, or the select list when there is no FROM. Each clause
// brings its own leading blank and an absent one writes nothing. ends_with_bare_select tests the
// same members, so a clause added here has to be added there too, or a select that has it would be
// taken for a bare one.
bool render_select_clauses(const Select& s, const RenderContext& ctx, RenderOut& out) {
  for (const LateralView& view : s.lateral_views) {
    out.put(view.outer ? " LATERAL VIEW OUTER " : " LATERAL VIEW ");
    KORVEL_RENDER_TRY(render_table_function_call(view.function, ctx, out));
    out.put(' ');
    KORVEL_RENDER_TRY(render_ident(view.alias, ctx, out));
    if (!view.columns.empty()) {
      out.put(" AS ");
      KORVEL_RENDER_TRY(render_ident_list(view.columns, ctx, out));
    }
  }
  if (s.selection) {
    out.put(" WHERE ");
    // (a condition NULL is false in every engine: a cast's value that
    // reaches it only as NULL is unseen, as in a select item)
    const Expr* const item = out.select_item;
    // Both pointers name the condition while it is written, so the expression writers below can
    // tell that they stand at its top.
    out.select_item = &*s.selection;
    const Expr* const condition = std::exchange(out.condition, &*s.selection);
    // The result is kept and tried only after both pointers are restored. Trying it here would
    // leave them on this condition after a failure. The restore also matters on success: a WHERE
    // inside a subquery of a select item must hand the outer item back to the rest of that item.
    const bool written = render_condition(*s.selection, ctx, out);
    out.select_item = item;
    out.condition = condition;
    KORVEL_RENDER_TRY(written);
  }
  if (s.connect_by) {
    const HierarchicalClause& h = *s.connect_by;
    // The flag counts only when there is a START WITH condition. This keeps the order of the
    // source, since either clause may come first.
    bool start_first = h.start_with_leads && h.start_with;
    if (start_first) {
      out.put(" START WITH ");
      KORVEL_RENDER_TRY(render_expr(*h.start_with, ctx, out));
    }
    out.put(h.nocycle ? " CONNECT BY NOCYCLE " : " CONNECT BY ");
    KORVEL_RENDER_TRY(render_expr(h.connect_by, ctx, out));
    // The test on start_first keeps the condition from being written twice: it goes before CONNECT
    // BY or after it.
    if (!start_first && h.start_with) {
      out.put(" START WITH ");
      KORVEL_RENDER_TRY(render_expr(*h.start_with, ctx, out));
    }
  }
  if (!s.group_by.empty()) {
    out.put(" GROUP BY ");
    if (s.group_by_quantifier) {
      render_set_quantifier(*s.group_by_quantifier, out);
      out.put(' ');
    }
    // The one call that passes true: these items are the entire GROUP BY clause, so a lone ROLLUP
    // may be written with trailing words.
    KORVEL_RENDER_TRY(render_grouping_items(s.group_by, true, ctx, out));
  }
  if (s.group_by_all) {
    // The star is kept only when the source spelling is to be kept; otherwise both spellings come
    // out as GROUP BY ALL.
    bool star = *s.group_by_all == SelectStarSpelling::Star && ctx.keep_source_spelling();
    out.put(star ? " GROUP BY *" : " GROUP BY ALL");
  }
  if (s.having) {
    out.put(" HAVING ");
    // Unlike WHERE above, this leaves out.select_item and out.condition as they were.
    KORVEL_RENDER_TRY(render_condition(*s.having, ctx, out));
  }
  if (!s.windows.empty()) {
    out.put(" WINDOW ");
    KORVEL_RENDER_TRY(render_comma_list(s.windows, ctx, out, [&](const auto& window) {
      KORVEL_RENDER_TRY(render_ident(window.name, ctx, out));
      out.put(" AS (");
      KORVEL_RENDER_TRY(render_window_definition(window.definition, ctx, out));
      out.put(')');
      return true;
    }));
  }
  if (s.qualify) {
    out.put(" QUALIFY ");
    KORVEL_RENDER_TRY(render_expr(*s.qualify, ctx, out));
  }
  if (s.sample) {
    const SampleClause& sample = *s.sample;
    out.put(" USING SAMPLE ");
    // Indexed by the enum's value, so the entries must stand in the enum's order. The first is for
    // a size without a unit. The sign has no leading blank and the words have one, which gives
    // `10%` but `10 PERCENT`.
    static constexpr std::string_view units[] = {"", " ROWS", " PERCENT", "%"};
    std::string_view unit = units[static_cast<size_t>(sample.unit)];
    // With a method the size and its unit go inside the parentheses, as in `USING SAMPLE
    // reservoir(10 ROWS) REPEATABLE (42)`. Without one they follow bare, as in `USING SAMPLE 10%`.
    if (sample.method) {
      KORVEL_RENDER_TRY(render_qualified_name(*sample.method, ctx, out));
      out.put('(');
      KORVEL_RENDER_TRY(render_literal(sample.size, ctx, out));
      out.put_words(unit);
      out.put(')');
      if (sample.seed) {
        out.put(" REPEATABLE (");
        KORVEL_RENDER_TRY(render_literal(*sample.seed, ctx, out));
        out.put(')');
      }
    } else {
      KORVEL_RENDER_TRY(render_literal(sample.size, ctx, out));
      out.put_words(unit);
    }
  }
  return true;
}

// SELECT list [INTO target] [FROM items] clauses.
bool render_select_first(const Select& s, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_select_head(s, ctx, out));
  if (s.into) {
    // The select list is already in the output when this refuses, so a caller must not use the
    // text after a false result.
    if (target_lacks(ctx, &TargetStatementFacts::lacks_select_into)) [[unlikely]]
      return refuse_lacking("SELECT ... INTO", s.into->meta.span, ctx, out);
    out.put(" INTO ");
    // An absent value means a plain INTO; a present one says which of the two words the source
    // used.
    if (s.into->temporary) out.put(*s.into->temporary == TemporarySpelling::Temp ? "TEMP " : "TEMPORARY ");
    KORVEL_RENDER_TRY(render_qualified_name(s.into->name, ctx, out));
  }
  if (!s.from.empty()) {
    out.put(" FROM ");
    KORVEL_RENDER_TRY(render_from_list(s.from, ctx, out));
  }
  return render_select_clauses(s, ctx, out);
}

// The three spellings share the same Select members, which is why the other two can fall back to
// render_select_first when the target lacks them.
bool render_select(const Select& s, const RenderContext& ctx, RenderOut& out) {
  switch (s.spelling) {
    case SelectSpelling::TableCommand:
      // the same query as SELECT * FROM t where the target has no TABLE t
      if (target_lacks(ctx, &TargetStatementFacts::lacks_table_command)) [[unlikely]]
        return render_select_first(s, ctx, out);
      out.put("TABLE ");
      // The command names a single table, so only the relation of the first FROM item is written,
      // and none of the SELECT clauses.
      if (!s.from.empty()) return render_table_factor(s.from[0].relation, ctx, out);
      return true;
    case SelectSpelling::FromFirst: {
      // A target without FROM-first reads the same query with SELECT first.
      if (!target_query_forms(ctx.options.dialect).from_first) return render_select_first(s, ctx, out);
      out.put("FROM ");
      KORVEL_RENDER_TRY(render_from_list(s.from, ctx, out));
      // The SELECT part is left out only for a plain `*`: a star with
      // EXCLUDE / REPLACE / RENAME options or an alias keeps it, or those
      // would be lost.
      const auto* star = s.projection.size() == 1 ? std::get_if<SelectItem::Wildcard>(&s.projection[0].v) : nullptr;
      // `FROM t SELECT *` is shortened to `FROM t`, while `FROM t SELECT DISTINCT *` keeps its
      // SELECT part. With two items, or none, `star` is null and the SELECT part is written too.
      bool bare_star = !s.distinct && star != nullptr && !star->options && !star->alias;
      if (!bare_star) {
        out.put(' ');
        KORVEL_RENDER_TRY(render_select_head(s, ctx, out));
      }
      return render_select_clauses(s, ctx, out);
    }
    case SelectSpelling::Select:
      return render_select_first(s, ctx, out);
  }
  return true;
}

}  // namespace

// The place of nulls is a parameter apart from the item, so a caller can have the key written with
// another one than the tree holds. render_order_by_item passes the item's own.
bool render_sort_key(const OrderByExpr& item, std::optional<bool> nulls_first, const RenderContext& ctx,
                     RenderOut& out) {
  if (item.using_ && target_lacks(ctx, &TargetStatementFacts::lacks_order_by_using)) [[unlikely]]
    return refuse_lacking("ORDER BY ... USING", item.meta.span, ctx, out);
  // The first word that will follow the key, in the order they are written: USING, then the
  // direction, then NULLS. `item.asc` is tested for being present and not for its value, so " ASC"
  // stands for DESC as well.
  const std::string_view next = item.using_ ? " USING" : item.asc ? " ASC" : nulls_first ? " NULLS" : "";
  // Remembers where the key begins, because whether it needs parentheses is seen only from its
  // finished text.
  const size_t at = out.written().size();
  KORVEL_RENDER_TRY(render_expr_before(item.expr, next, ctx, out));
  // where keys take the star, a key whose text begins with `*` (`*COLUMNS(*)`,
  // and an operation on it) would be read as the star: it keeps a pair
  const auto* columns = std::get_if<Expr::Columns>(&item.expr.v);
  // A key that is the plain star itself is exempt: there the reading as a star is the one wanted.
  if (out.written().substr(at).starts_with('*') &&
      !(columns != nullptr && columns->selection->spelling == ColumnsExprKind::Star)) [[unlikely]] {
    // The pair closes before any suffix is written, so `*COLUMNS(*)` sorted downwards becomes
    // `(*COLUMNS(*)) DESC`. The insertion moves the key's text one place on, and `at` then points
    // to the parenthesis.
    out.insert(at, "(");
    out.put(')');
  }
  if (item.using_) {
    out.put(" USING ");
    KORVEL_RENDER_TRY(render_operator_ref(item.using_->schema, item.using_->op, ctx, out));
  }
  return render_sort_suffix(item.asc, nulls_first, out);
}

// (the dispatch, render_order_by_item, asks the rows of a key first)
bool StatementNodeWords::render_order_by_item(const OrderByExpr& item, const RenderContext& ctx, RenderOut& out) {
  return render_sort_key(item, item.nulls_first, ctx, out);
}

namespace {

bool render_locking_clause(const LockingClause& lock, const RenderContext& ctx, RenderOut& out) {
  // This spelling is complete in itself, so strength, OF list and wait policy are not looked at.
  if (lock.spelling == LockingSpelling::LockInShareMode) return out.put("LOCK IN SHARE MODE");
  // Indexed by the value of the lock strength, so the entries have to follow the enum's order.
  static constexpr std::string_view strengths[] = {"FOR UPDATE", "FOR NO KEY UPDATE", "FOR SHARE", "FOR KEY SHARE"};
  out.put_words(strengths[static_cast<size_t>(lock.strength)]);
  if (!lock.of.empty()) {
    out.put(" OF ");
    KORVEL_RENDER_TRY(render_qualified_name_list(lock.of, ctx, out));
  }
  // Without a policy nothing is written, which leaves the engine's default of waiting for the
  // lock.
  if (lock.wait) out.put(*lock.wait == LockWaitPolicy::NoWait ? " NOWAIT" : " SKIP LOCKED");
  return true;
}

// The parentheses come only with a name: `RAW` alone, or `RAW('item')`. Used for RAW, PATH and
// ROOT alike.
bool render_named_literal(std::string_view word, const std::optional<Literal>& name, const RenderContext& ctx,
                          RenderOut& out) {
  out.put_words(word);
  if (name) {
    out.put('(');
    KORVEL_RENDER_TRY(render_literal(*name, ctx, out));
    out.put(')');
  }
  return true;
}

bool render_for_json(const ForClause::Json& json, const RenderContext& ctx, RenderOut& out) {
  // The mode comes first and has no comma, so every option after it can start with one, whichever
  // of them are present.
  out.put(json.mode == ForJsonMode::Auto ? "FOR JSON AUTO" : "FOR JSON PATH");
  // Two things can be absent here: no root writes nothing, a root without a name writes `ROOT`,
  // and one with a name writes `ROOT('data')`.
  if (json.root) {
    out.put(", ");
    KORVEL_RENDER_TRY(render_named_literal("ROOT", json.root->name, ctx, out));
  }
  if (json.include_null_values) out.put(", INCLUDE_NULL_VALUES");
  if (json.without_array_wrapper) out.put(", WITHOUT_ARRAY_WRAPPER");
  return true;
}

bool render_for_xml(const ForClause::Xml& xml, const RenderContext& ctx, RenderOut& out) {
  out.put("FOR XML ");
  KORVEL_RENDER_TRY(match(
      xml.mode.v, [&](const ForXmlMode::Raw& raw) { return render_named_literal("RAW", raw.name, ctx, out); },
      [&](const ForXmlMode::Auto&) { return out.put("AUTO"); },
      [&](const ForXmlMode::Explicit&) { return out.put("EXPLICIT"); },
      [&](const ForXmlMode::Path& path) { return render_named_literal("PATH", path.name, ctx, out); }));
  if (xml.binary_base64) out.put(", BINARY BASE64");
  if (xml.typed) out.put(", TYPE");
  if (xml.root) {
    out.put(", ");
    KORVEL_RENDER_TRY(render_named_literal("ROOT", xml.root->name, ctx, out));
  }
  if (xml.elements) {
    // The comma is part of each entry, as for the other options. The entries follow the order of
    // the enum, plain ELEMENTS first.
    static constexpr std::string_view modes[] = {", ELEMENTS", ", ELEMENTS XSINIL", ", ELEMENTS ABSENT"};
    out.put_words(modes[static_cast<size_t>(*xml.elements)]);
  }
  return true;
}

bool render_for_clause(const ForClause& clause, const RenderContext& ctx, RenderOut& out) {
  return match(
      clause.v, [&](const ForClause::Json& json) { return render_for_json(json, ctx, out); },
      [&](const ForClause::Xml& xml) { return render_for_xml(xml, ctx, out); });
}

// A common table expression may hold a data-changing statement as well as a query. The parentheses
// around the body come from render_cte, so none are written here.
bool render_cte_body(const CteBody& body, const RenderContext& ctx, RenderOut& out) {
  return match(
      body.v, [&](const CteBody::Query& q) { return render_query(*q.query, ctx, out); },
      [&](const CteBody::Insert& s) { return render_insert(*s.insert, ctx, out); },
      [&](const CteBody::Update& s) { return render_update(*s.update, ctx, out); },
      [&](const CteBody::Delete& s) { return render_delete(*s.delete_, ctx, out); },
      [&](const CteBody::Merge& s) { return render_merge(*s.merge, ctx, out); });
}

bool render_update_value(const UpdateValue& value, const RenderContext& ctx, RenderOut& out) {
  return match(
      value.v, [&](const UpdateValue::Expr& e) { return render_expr(e.expr, ctx, out); },
      [&](const UpdateValue::Default& d) {
        // The same fact decides on DEFAULT in a VALUES row, but the refusal here names the SET
        // value, so the message fits the statement.
        if (target_lacks(ctx, &TargetStatementFacts::lacks_default_in_values)) [[unlikely]]
          return refuse_lacking("DEFAULT as a SET value", d.meta.span, ctx, out);
        return out.put("DEFAULT");
      });
}

bool render_update_tuple_source(const UpdateTupleSource& source, const RenderContext& ctx, RenderOut& out) {
  return match(
      source.v,
      [&](const UpdateTupleSource::Row& row) {
        out.put(row.explicit_ ? "ROW(" : "(");
        // Each member goes through render_update_value, so a DEFAULT inside a row, as in `(a, b) =
        // (1, DEFAULT)`, meets the same check as in a single assignment.
        KORVEL_RENDER_TRY(render_comma_list(row.values, ctx, out, render_update_value));
        return out.put(')');
      },
      // a `(` right inside would open a row of values
      [&](const UpdateTupleSource::Subquery& sub) { return render_parenthesized_query_led_by(*sub.query, 0, ctx, out); },
      [&](const UpdateTupleSource::Default&) { return out.put("DEFAULT"); });
}

// Whether the body's text ends with a SELECT that lists nothing and has no
// clause after its list: only the words that end such a list may follow it
// bare (ORDER, LIMIT, UNION, ...), any other would be read as its list.
bool ends_with_bare_select(const SetExpr& body) {
  // Follows the right operands, because the last operand's text is what ends the chain: for
  // `SELECT 1 UNION SELECT` it arrives at the second, bare select.
  const SetExpr* e = &body;
  while (const auto* op = std::get_if<SetExpr::SetOperation>(&e->v)) e = op->right.get();
  const auto* select = std::get_if<SetExpr::Select>(&e->v);
  // Any other kind of body, such as VALUES or a query in parentheses, does not end in an open
  // select list.
  if (select == nullptr) return false;
  const Select& s = *select->select;
  // Each member that would write text after the list has to be empty. The quantifier is not tested
  // here, as wrap_bare_select looks at the written text for it.
  return s.spelling == SelectSpelling::Select && s.projection.empty() && !s.into && s.from.empty() &&
         s.lateral_views.empty() && !s.selection && !s.connect_by && s.group_by.empty() && !s.group_by_all &&
         !s.having && s.windows.empty() && !s.qualify && !s.sample;
}

// The bare SELECT (or SELECT ALL) the text ends with, in parentheses, which
// read back as the same query.
bool wrap_bare_select(const SetExpr& body, RenderOut& out) {
  // The tree is asked first and the text second. Text that ends in neither of the two heads, for
  // instance in a `)`, is left alone.
  if (!ends_with_bare_select(body)) return true;
  const std::string_view written = out.written();
  for (std::string_view head : {std::string_view("SELECT ALL"), std::string_view("SELECT")}) {
    // in the letters the output gives keywords
    if (written.size() >= head.size() && ascii_iequals(written.substr(written.size() - head.size()), head)) {
      // For `SELECT 1 UNION SELECT`, 21 characters long, the parenthesis goes in at 21 - 6 = 15
      // and gives `SELECT 1 UNION (SELECT)`. The view `written` must not be read after the
      // insertion, which changes the text under it.
      out.insert(written.size() - head.size(), "(");
      return out.put(')');
    }
  }
  return true;
}

// Whether the query writes a clause after its body.
bool has_clause_after_body(const Query& q) {
  // Lists the members render_query_parts writes after the body, and a new trailing clause belongs
  // here too. WITH is left out because it stands before the body.
  return !q.order_by.empty() || q.order_by_all || q.limit_by || q.limit || !q.settings.empty() || q.format ||
         !q.locking.empty() || !q.pipe_operators.empty() || q.for_clause;
}

}  // namespace

// To be called right after the query is written, while its text is still the end of the output.
// When a clause follows the body, the body no longer ends the text and render_query_parts has
// already dealt with the clauses that need the pair.
bool close_bare_select(const Query& query, RenderOut& out) {
  return has_clause_after_body(query) ? true : wrap_bare_select(query.body, out);
}

// For a caller that goes on with a word of its own, which an empty select list would otherwise
// take in.
bool render_query_before_word(const Query& query, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_query(query, ctx, out));
  return close_bare_select(query, out);
}

namespace {

// Whether the statement form row that writes ORDER BY ALL's keys by their
// positions applies to the query (facts/meanings.h).
bool order_by_all_as_positions(const Query& query, const RenderContext& ctx) {
  // The row is asked only when there is an ORDER BY ALL and a source is set; the order of the
  // tests keeps it from being asked without them.
  return query.order_by_all && ctx.options.source && StatementMeaningWhen::OrderByAllPositions(query, ctx);
}

// ORDER BY ALL, or the target's words of it (a statement form row, which
// render_query_with records on the whole query)
bool render_order_by_all(const Query& query, const RenderContext& ctx, RenderOut& out) {
  // render_query_with asks the same question before it records the substitution. Both must get the
  // same answer, or these words would be written without the record around them.
  if (order_by_all_as_positions(query, ctx)) [[unlikely]]
    return StatementMeaningPrinter::OrderByAllPositions(query, ctx, out);
  out.put(" ORDER BY ALL");
  return render_sort_suffix(query.order_by_all->asc, query.order_by_all->nulls_first, out);
}

// The VALUES rows the query's body ends with (its last operand's, through
// set operations), where an ORDER BY or a LIMIT follows them.
const SetExpr::Values* values_before_order(const Query& query) {
  // Without an ORDER BY list or a LIMIT there is nothing after the rows that the target could fail
  // to read.
  if (query.order_by.empty() && !query.limit) return nullptr;
  const SetExpr* last = &query.body;
  while (const auto* op = std::get_if<SetExpr::SetOperation>(&last->v)) last = &*op->right;
  // Null unless the last operand is itself VALUES: found for `SELECT 1 UNION VALUES (2) LIMIT 1`,
  // not for `VALUES (2) UNION SELECT 1 LIMIT 1`.
  return std::get_if<SetExpr::Values>(&last->v);
}

// `row`: the query is written by the row that writes ORDER BY ALL's keys by
// their positions, which stands for the whole query: each other member it
// writes the ordinary way is its operand, compared with the target's same
// member
bool render_query_parts(const Query& query, size_t max_parens, bool row, const RenderContext& ctx, RenderOut& out) {
  // Without `row` this just runs the writer. Each writer tests for its absent member inside the
  // lambda, so with `row` set an absent WITH or LIMIT is still handed over as an operand, with
  // empty text.
  auto member = [&](const auto& node, auto&& write) {
    return row ? write_substituted_operand(node, out, write) : write();
  };
  // The refusals come before the query's first word, so none of them leaves a half-written clause
  // of this query behind.
  if (target_lacks(ctx, &TargetStatementFacts::lacks_values_operand_before_order)) [[unlikely]]
    if (const SetExpr::Values* values = values_before_order(query))
      return refuse_lacking("ORDER BY or LIMIT after VALUES rows", values->meta.span, ctx, out);
  if (!query.order_by.empty() && ctx.for_other_dialect()) [[unlikely]]
    if (target_facts(ctx.options.dialect).set_operations_left_to_right && refuses_ordered_sets(query, ctx, out))
      return false;
  KORVEL_RENDER_TRY(member(query.with, [&] {
    if (!query.with) return true;
    KORVEL_RENDER_TRY(render_with(*query.with, ctx, out));
    return out.put(' ');
  }));
  KORVEL_RENDER_TRY(member(query.body, [&] {
    // A query that opens with WITH cannot begin with a parenthesis, and ANY_PARENS sets no limit,
    // so both skip the check. With a limit of 0 a left-leaning chain takes this path without being
    // measured; with a limit of 1 it takes it only if its text would open with two or more
    // parentheses.
    if (max_parens != ANY_PARENS && !query.with && is_left_spine<SetExpr, SetExpr::SetOperation>(query.body) &&
        (max_parens == 0 || leading_parens(query.body, ctx) > max_parens)) [[unlikely]] {
      // This path goes round render_set_expr, which would have counted the level, so it is counted
      // here.
      KORVEL_RENDER_TRY(out.deeper());
      return render_set_spine(query.body, ctx, out, true);
    }
    return render_set_expr(query.body, ctx, out);
  }));
  // the clauses whose words would be read as an empty select list before them
  if (query.order_by.empty() && !query.order_by_all && !query.limit_by && !query.limit && has_clause_after_body(query))
    KORVEL_RENDER_TRY(wrap_bare_select(query.body, out));
  if (!query.order_by.empty()) {
    out.put(" ORDER BY ");
    KORVEL_RENDER_TRY(render_order_by_items(query.order_by, ctx, out));
  }
  // Not passed through `member`: this is the part the row writes in its own words, while the
  // others are its operands.
  if (query.order_by_all) KORVEL_RENDER_TRY(render_order_by_all(query, ctx, out));
  // Written before the plain LIMIT, since a query can have both: `LIMIT 2 OFFSET 1 BY a LIMIT 10`
  // keeps two rows for each a and then ten in all.
  KORVEL_RENDER_TRY(member(query.limit_by, [&] {
    if (!query.limit_by) return true;
    out.put(" LIMIT ");
    KORVEL_RENDER_TRY(render_expr(query.limit_by->limit, ctx, out));
    if (query.limit_by->offset) {
      out.put(" OFFSET ");
      KORVEL_RENDER_TRY(render_expr(*query.limit_by->offset, ctx, out));
    }
    out.put(" BY ");
    return render_expr_list(query.limit_by->by, ctx, out);
  }));
  KORVEL_RENDER_TRY(member(query.limit, [&] {
    if (!query.limit) return true;
    // render_limit starts with its keyword and writes no blank before it, so the blank comes from
    // here.
    out.put(' ');
    return render_limit(*query.limit, ctx, out);
  }));
  KORVEL_RENDER_TRY(member(query.settings, [&] {
    if (query.settings.empty()) return true;
    out.put(" SETTINGS ");
    return render_comma_list(query.settings, ctx, out, [&](const auto& setting) {
      KORVEL_RENDER_TRY(render_ident(setting.name, ctx, out));
      out.put(" = ");
      return render_expr(setting.value, ctx, out);
    });
  }));
  KORVEL_RENDER_TRY(member(query.format, [&] {
    if (!query.format) return true;
    out.put(" FORMAT ");
    return render_ident(query.format->name, ctx, out);
  }));
  KORVEL_RENDER_TRY(member(query.locking, [&] {
    // Several locking clauses follow one another with blanks and no commas, as in `FOR UPDATE OF a
    // FOR SHARE OF b`.
    for (const LockingClause& lock : query.locking) {
      out.put(' ');
      KORVEL_RENDER_TRY(render_locking_clause(lock, ctx, out));
    }
    return true;
  }));
  KORVEL_RENDER_TRY(member(query.pipe_operators, [&] {
    for (const PipeOperator& op : query.pipe_operators) {
      out.put(' ');
      KORVEL_RENDER_TRY(render_pipe_operator(op, ctx, out));
    }
    return true;
  }));
  return member(query.for_clause, [&] {
    if (!query.for_clause) return true;
    out.put(' ');
    return render_for_clause(*query.for_clause, ctx, out);
  });
}

// Every query in this code is written through here, so the depth is counted once for each nested
// query. When ORDER BY ALL goes out as positions, the substitution is recorded on the whole query
// and render_query_parts is told so through its `row` argument.
bool render_query_with(const Query& query, size_t max_parens, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(out.deeper());
  if (order_by_all_as_positions(query, ctx)) [[unlikely]]
    return write_substitution(&query, MeaningFamily::Statement, StatementMeaning::OrderByAllPositions, out,
                              [&] { return render_query_parts(query, max_parens, true, ctx, out); });
  return render_query_parts(query, max_parens, false, ctx, out);
}

}  // namespace

// (render_query_with asks the row of ORDER BY ALL, which writes a part of
// the query it is recorded on)
KORVEL_STATEMENT_MEANING_ASKED_HERE(OrderByAllPositions)

bool render_query(const Query& query, const RenderContext& ctx, RenderOut& out) {
  return render_query_with(query, ANY_PARENS, ctx, out);
}

// A limit of 0, for places where a `(` right at the start would be read as something else than a
// query.
bool render_query_not_led_by_paren(const Query& query, const RenderContext& ctx, RenderOut& out) {
  return render_query_with(query, 0, ctx, out);
}

bool render_query_led_by_at_most(const Query& query, size_t max_parens, const RenderContext& ctx, RenderOut& out) {
  return render_query_with(query, max_parens, ctx, out);
}

bool render_parenthesized_query(const Query& query, const RenderContext& ctx, RenderOut& out) {
  return render_parenthesized_query_led_by(query, ANY_PARENS, ctx, out);
}

// The limit counts the parentheses the query's own text may open with; the one written here is not
// part of it.
bool render_parenthesized_query_led_by(const Query& query, size_t max_parens, const RenderContext& ctx,
                                       RenderOut& out) {
  out.put('(');
  // A query that has a slot gets its offset noted just past the `(`, and with leave_out its text
  // is skipped, so only `()` remains. A query without a slot raises the counter and is written in
  // full.
  if (out.holes != nullptr) [[unlikely]] {
    const size_t i = out.holes->index_of(query);
    if (i == QueryHoles::NOT_WRITTEN) {
      ++out.holes->written;
    } else {
      out.holes->at[i] = out.written().size();
      if (out.holes->leave_out) return out.put(')');
    }
  }
  KORVEL_RENDER_TRY(render_query_with(query, max_parens, ctx, out));
  return out.put(')');
}

bool render_with(const With& with, const RenderContext& ctx, RenderOut& out) {
  out.put(with.recursive ? "WITH RECURSIVE" : "WITH");
  // No blank is left at the end, because render_query_parts writes the one between WITH and the
  // body.
  if (!with.ctes.empty()) out.put(' ');
  return render_comma_list(with.ctes, ctx, out, render_cte);
}

bool render_cte(const Cte& cte, const RenderContext& ctx, RenderOut& out) {
  // Asked before the name is written; the span is that of the construct found in the recursive
  // term, not of the whole expression.
  if (target_lacks(ctx, &TargetStatementFacts::lacks_recursive_aggregates)) [[unlikely]]
    if (std::optional<Span> at = recursive_term_aggregate(cte, ctx))
      return refuse_lacking("aggregate, GROUP BY or window function in a recursive WITH query's recursive term", *at,
                            ctx, out);
  KORVEL_RENDER_TRY(render_ident(cte.name, ctx, out));
  if (!cte.columns.empty()) {
    out.put('(');
    KORVEL_RENDER_TRY(render_ident_list(cte.columns, ctx, out));
    out.put(')');
  }
  if (cte.using_key.size() != 0) {
    out.put(" USING KEY (");
    KORVEL_RENDER_TRY(render_ident_list(*cte.using_key, ctx, out));
    out.put(')');
  }
  out.put(" AS");
  // Three states: absent writes nothing and leaves the choice to the engine, true writes
  // MATERIALIZED, false writes NOT MATERIALIZED.
  if (cte.materialized) out.put(*cte.materialized ? " MATERIALIZED" : " NOT MATERIALIZED");
  out.put(" (");
  KORVEL_RENDER_TRY(render_cte_body(cte.body, ctx, out));
  out.put(')');
  // SEARCH goes before CYCLE when both are present, as in `SEARCH DEPTH FIRST BY id SET ord CYCLE
  // id SET seen USING path`.
  if (cte.search) {
    out.put(cte.search->breadth_first ? " SEARCH BREADTH FIRST BY " : " SEARCH DEPTH FIRST BY ");
    KORVEL_RENDER_TRY(render_ident_list(cte.search->columns, ctx, out));
    out.put(" SET ");
    KORVEL_RENDER_TRY(render_ident(cte.search->set_column, ctx, out));
  }
  if (cte.cycle) {
    const CteCycleClause& c = *cte.cycle;
    out.put(" CYCLE ");
    KORVEL_RENDER_TRY(render_ident_list(c.columns, ctx, out));
    out.put(" SET ");
    KORVEL_RENDER_TRY(render_ident(c.mark_column, ctx, out));
    // The mark holds its value and its default together, so TO is not written without DEFAULT.
    // Without a mark the clause goes straight from SET to USING.
    if (c.mark) {
      out.put(" TO ");
      KORVEL_RENDER_TRY(render_expr(*c.mark->value, ctx, out));
      out.put(" DEFAULT ");
      KORVEL_RENDER_TRY(render_expr(*c.mark->default_, ctx, out));
    }
    out.put(" USING ");
    KORVEL_RENDER_TRY(render_ident(c.path_column, ctx, out));
  }
  return true;
}

bool render_set_expr(const SetExpr& body, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(out.deeper());
  // Asked before the choice of writer below, so that a chain is judged as a whole and not operand
  // by operand. It matters only when the target is another dialect than the source.
  if (ctx.for_other_dialect() && StatementMeaningWhen::SetsLeftToRight(body, ctx)) [[unlikely]]
    return write_substitution(&body, MeaningFamily::Statement, StatementMeaning::SetsLeftToRight, out,
                              [&] { return StatementMeaningPrinter::SetsLeftToRight(body, ctx, out); });
  // A left-leaning chain is handed over in one piece. The SetOperation case below is left for
  // operations that do not form such a chain.
  if (is_left_spine<SetExpr, SetExpr::SetOperation>(body)) return render_set_spine(body, ctx, out, false);
  return match(
      body.v, [&](const SetExpr::Select& s) { return render_select(*s.select, ctx, out); },
      [&](const SetExpr::Values& v) { return render_values(*v.values, ctx, out); },
      [&](const SetExpr::Query& q) { return render_parenthesized_query(*q.query, ctx, out); },
      [&](const SetExpr::SetOperation& op) { return render_set_operation(op, ctx, out); },
      [&](const SetExpr::Pivot& p) { return render_pivot(*p.pivot, ctx, out); },
      [&](const SetExpr::Unpivot& u) { return render_unpivot(*u.unpivot, ctx, out); });
}
// (render_set_expr and render_set_spine ask the row of sqlite's order of
// set operations, of a chain as a whole)
KORVEL_STATEMENT_MEANING_ASKED_HERE(SetsLeftToRight)

bool render_window_definition(const WindowDefinition& def, const RenderContext& ctx, RenderOut& out) {
  // The parts are all optional, so the blank is written before each part except the first: `w
  // ORDER BY a` for a window built on w, and nothing at all for an empty definition.
  bool wrote = false;
  auto blank = [&] {
    if (wrote) out.put(' ');
    wrote = true;
  };
  if (def.existing) {
    blank();
    KORVEL_RENDER_TRY(render_ident(*def.existing, ctx, out));
  }
  if (!def.partition_by.empty()) {
    blank();
    out.put("PARTITION BY ");
    KORVEL_RENDER_TRY(render_expr_list(def.partition_by, ctx, out));
  }
  if (!def.order_by.empty()) {
    blank();
    out.put("ORDER BY ");
    KORVEL_RENDER_TRY(render_order_by_items(def.order_by, ctx, out));
  }
  if (def.frame) {
    blank();
    static constexpr std::string_view units[] = {"ROWS ", "RANGE ", "GROUPS "};
    out.put_words(units[static_cast<size_t>(def.frame->units)]);
    // A frame with an end needs BETWEEN; one with only a start is written as that single bound, as
    // in `ROWS 2 PRECEDING`.
    if (def.frame->end) {
      out.put("BETWEEN ");
      KORVEL_RENDER_TRY(render_frame_bound(def.frame->start, ctx, out));
      out.put(" AND ");
      KORVEL_RENDER_TRY(render_frame_bound(*def.frame->end, ctx, out));
    } else {
      KORVEL_RENDER_TRY(render_frame_bound(def.frame->start, ctx, out));
    }
    if (def.frame->exclusion) {
      // Each entry has its leading blank, where the units above have a trailing one, so the bound
      // between them needs none.
      static constexpr std::string_view exclusions[] = {" EXCLUDE CURRENT ROW", " EXCLUDE GROUP", " EXCLUDE TIES",
                                                        " EXCLUDE NO OTHERS"};
      out.put_words(exclusions[static_cast<size_t>(*def.frame->exclusion)]);
    }
  }
  return true;
}

bool render_group_by_item(const GroupByItem& item, const RenderContext& ctx, RenderOut& out) {
  // Wraps the one item in a list of length 1 without copying it. The cast is needed because the
  // list holds a non-const pointer; the grouping writers only read through it.
  return render_group_by_items(List<GroupByItem>{const_cast<GroupByItem*>(&item), 1}, ctx, out);
}

bool render_order_by_items(List<OrderByExpr> items, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(items, ctx, out, render_order_by_item);
}

// Both values have three states, and an absent one writes nothing, so the engine's default stays
// in force. For example, asc false with nulls_first true gives ` DESC NULLS FIRST`, and two absent
// values give an empty suffix.
bool render_sort_suffix(std::optional<bool> asc, std::optional<bool> nulls_first, RenderOut& out) {
  if (asc) out.put(*asc ? " ASC" : " DESC");
  if (nulls_first) out.put(*nulls_first ? " NULLS FIRST" : " NULLS LAST");
  return true;
}

namespace {

// A count or offset of the FETCH form is read as a literal, a parameter or a
// name; any other expression only inside parentheses (a subquery brings its
// own). The count is read after a test for ROW and ROWS (FETCH FIRST ROW
// ONLY has none): a name spelt so keeps its parentheses.
bool render_fetch_value(const Expr& value, bool count, const RenderContext& ctx, RenderOut& out) {
  const bool bare = match(
      value.v, [](const Expr::Literal&) { return true; }, [](const Expr::Parameter&) { return true; },
      [](const Expr::Column&) { return true; }, [](const Expr::Subquery&) { return true; },
      [](const auto&) { return false; });
  // Only the count stands where ROW or ROWS may come instead of a value, so a bare offset goes
  // through plain render_expr below.
  if (bare && count) return render_expr_not_led_by(value, {"ROW", "ROWS"}, ctx, out);
  // `OFFSET 3 ROWS` needs no pair, while a sum becomes `OFFSET (1 + 2) ROWS`.
  if (!bare) out.put('(');
  KORVEL_RENDER_TRY(render_expr(value, ctx, out));
  return bare ? true : out.put(')');
}

}  // namespace

// (the dispatch, render_limit, asks the rows of a LIMIT first, of every syntax)
bool StatementNodeWords::render_limit(const Limit& limit, const RenderContext& ctx, RenderOut& out) {
  const RenderFeatures& f = ctx.features();
  // Used for the LIMIT ... OFFSET syntax and for the comma syntax when the source spelling is not
  // kept.
  auto limit_offset = [&]() -> bool {
    bool wrote = false;
    if (limit.limit) {
      out.put("LIMIT ");
      // The percent mark behaves like an operator of multiplicative strength after the value. A
      // weaker expression would lose its last operand to it, so `1 + 2` is written as `LIMIT (1 +
      // 2)%`. Where the context already puts operations in parentheses, no second pair is added.
      bool wrap = limit.percent && !ctx.parenthesized() && child_needs_parens(f, f.binding_powers[prec::MULTIPLICATIVE], *limit.limit, true);
      if (wrap) out.put('(');
      KORVEL_RENDER_TRY(render_expr(*limit.limit, ctx, out));
      if (wrap) out.put(')');
      if (limit.percent) out.put(*limit.percent == LimitSpelling::Keyword ? " PERCENT" : "%");
      wrote = true;
    }
    if (limit.offset) {
      if (wrote) out.put(' ');
      out.put("OFFSET ");
      KORVEL_RENDER_TRY(render_expr(*limit.offset, ctx, out));
    }
    return true;
  };
  switch (limit.syntax) {
    case LimitSyntax::LimitOffset:
      return limit_offset();
    case LimitSyntax::CommaOffset:
      // The comma form puts the offset first: a limit of 10 with an offset of 5 is `LIMIT 5, 10`,
      // and otherwise `LIMIT 10 OFFSET 5`.
      if (!ctx.keep_source_spelling()) return limit_offset();
      out.put("LIMIT ");
      if (limit.offset) KORVEL_RENDER_TRY(render_expr(*limit.offset, ctx, out));
      out.put(", ");
      if (limit.limit) KORVEL_RENDER_TRY(render_expr(*limit.limit, ctx, out));
      return true;
    case LimitSyntax::FetchFirst: {
      bool wrote = false;
      if (limit.offset) {
        out.put("OFFSET ");
        KORVEL_RENDER_TRY(render_fetch_value(*limit.offset, false, ctx, out));
        out.put(" ROWS");
        wrote = true;
      }
      // `with_ties` also tells whether there is a FETCH part at all: absent means OFFSET alone,
      // and its value then picks WITH TIES or ONLY.
      if (!limit.with_ties) return true;
      if (wrote) out.put(' ');
      // FIRST and ROWS are the words used by default; the tree's NEXT or ROW comes back only when
      // the source spelling is kept.
      std::string_view pair = "FETCH FIRST", rows = " ROWS ";
      if (ctx.keep_source_spelling()) {
        switch (limit.fetch_spelling) {
          case FetchSpelling::FirstRows: break;
          case FetchSpelling::FirstRow: rows = " ROW "; break;
          case FetchSpelling::NextRows: pair = "FETCH NEXT"; break;
          case FetchSpelling::NextRow: pair = "FETCH NEXT", rows = " ROW "; break;
        }
      }
      out.put_words(pair);
      if (limit.limit) {
        out.put(' ');
        KORVEL_RENDER_TRY(render_fetch_value(*limit.limit, true, ctx, out));
      }
      // `rows` has a blank on both sides, so the text is right with a count, `FETCH FIRST 5 ROWS
      // ONLY`, and without one, `FETCH FIRST ROWS ONLY`.
      out.put_words(rows);
      return out.put(*limit.with_ties ? "WITH TIES" : "ONLY");
    }
  }
  return true;
}

// For a tail that does not hang on a Query. A null pointer or an empty list means the clause is
// absent, and each clause present starts with its own blank, so the tail can follow any text
// directly.
bool render_order_limit_tail(List<OrderByExpr> order_by, const OrderByAll* order_by_all, const Limit* limit,
                             const RenderContext& ctx, RenderOut& out) {
  if (!order_by.empty()) {
    out.put(" ORDER BY ");
    KORVEL_RENDER_TRY(render_order_by_items(order_by, ctx, out));
  }
  if (order_by_all != nullptr) {
    out.put(" ORDER BY ALL");
    render_sort_suffix(order_by_all->asc, order_by_all->nulls_first, out);
  }
  if (limit != nullptr) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_limit(*limit, ctx, out));
  }
  return true;
}

bool render_update_assignments(List<UpdateAssignment> items, const RenderContext& ctx, RenderOut& out,
                               const DmlTarget* unqualified_of) {
  auto write = [&](const UpdateAssignment& item) {
    return match(
        item.v,
        [&](const UpdateAssignment::Single& single) {
          KORVEL_RENDER_TRY(render_qualified_name(single.target, ctx, out));
          out.put(" = ");
          return render_update_value(single.value, ctx, out);
        },
        [&](const UpdateAssignment::Tuple& tuple) {
          // The targets keep their parentheses even when there is only one, since the source after
          // the sign is written as a row, a subquery or DEFAULT.
          out.put('(');
          KORVEL_RENDER_TRY(render_qualified_name_list(tuple.targets, ctx, out));
          out.put(") = ");
          return render_update_tuple_source(tuple.source, ctx, out);
        });
  };
  // A null table means ordinary writing, with each target name as the tree has it.
  if (unqualified_of == nullptr) [[likely]]
    return render_comma_list(items, ctx, out, write);
  // written by the row that leaves out the qualifier naming the updated
  // table (facts/meanings.h, SetColumnUnqualified): of a column written
  // without it, its last name and the value are the row's operands; any
  // other assignment, written as it stands, is one whole
  return render_comma_list(items, ctx, out, [&](const UpdateAssignment& item) {
    const auto* single = std::get_if<UpdateAssignment::Single>(&item.v);
    // A tuple, or a target of a single name, has no qualifier to drop here. It is written as
    // usual, but still handed over as an operand so the row's record covers it.
    if (single == nullptr || single->target.size() <= 1)
      return write_substituted_operand(item, out, [&] { return write(item); });
    // The last part of the name is the column: for `t.a` the operand is recorded on `a`, and the
    // target's full name goes along to the writer.
    const Ident& column = single->target.begin()[single->target.size() - 1];
    KORVEL_RENDER_TRY(write_substituted_operand(column, out, [&] {
      return render_unqualified_set_column(single->target, single->meta.span, *unqualified_of, ctx, out);
    }));
    // The sign stands outside both operands, as it is the row's own text.
    out.put(" = ");
    return write_substituted_operand(single->value, out,
                                     [&] { return render_update_value(single->value, ctx, out); });
  });
}

// Writes the bare word without blanks; the callers in the select head and in GROUP BY add the ones
// they need.
bool render_set_quantifier(SetQuantifier quantifier, RenderOut& out) {
  return out.put(quantifier == SetQuantifier::Distinct ? "DISTINCT" : "ALL");
}

bool render_null_treatment(NullTreatment treatment, RenderOut& out) {
  return out.put(treatment == NullTreatment::IgnoreNulls ? "IGNORE NULLS" : "RESPECT NULLS");
}

}  // namespace korvel
