// The SQL text of INSERT (and REPLACE), UPDATE, DELETE and MERGE with their
// pieces: the leading WITH, targets, WHERE, SET assignments, the INSERT
// source, the upsert clause, RETURNING and the MERGE actions. Keywords and
// the source's choices (verb, OR action, BY NAME, OVERRIDING, inheritance)
// are written as stored; nothing here depends on the target dialect.
#include "syntax/ast/dml.h"
#include "syntax/render/nodes.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/meta_of.h"
#include "syntax/render/refusals.h"
#include "syntax/render/statement_meanings.h"
#include "syntax/vocab/ascii.h"
#include "syntax/walk/literal_text.h"

namespace korvel {
namespace {

bool render_with_prefix(const std::optional<With>& with, const RenderContext& ctx, RenderOut& out) {
  if (!with) return true;
  KORVEL_RENDER_TRY(render_with(*with, ctx, out));
  return out.put(' ');
}

std::string_view conflict_resolution_keyword(ConflictResolution r) {
  static constexpr std::string_view words[] = {"ROLLBACK", "ABORT", "FAIL", "IGNORE", "REPLACE"};
  return words[static_cast<size_t>(r)];
}

bool render_or_action(const std::optional<ConflictResolution>& r, RenderOut& out) {
  if (!r) return true;
  out.put(" OR ");
  return out.put_words(conflict_resolution_keyword(*r));
}

std::string_view overriding_text(OverridingKind kind) {
  return kind == OverridingKind::SystemValue ? "OVERRIDING SYSTEM VALUE" : "OVERRIDING USER VALUE";
}

// The bytes of an INSERT's OVERRIDING ... VALUE, which no node of its own
// holds: from the word OVERRIDING after the target to the next VALUE; the
// statement's where the text does not show them.
Span overriding_span(const Insert& insert, const RenderContext& ctx) {
  const Span whole = insert.meta.span;
  const uint32_t from = insert.target.meta.span.end;
  const auto text = source_slice(ctx.source, whole);
  if (!text || from < whole.start || from > whole.end) return whole;
  const std::string_view rest = text->substr(from - whole.start);
  auto word_char = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  auto word_at = [&](std::string_view word, size_t after) -> size_t {
    for (size_t i = after; i + word.size() <= rest.size(); ++i)
      if (ascii_istarts_with(rest.substr(i), word) && (i == 0 || !word_char(rest[i - 1]))) return i;
    return std::string_view::npos;
  };
  const size_t start = word_at("overriding", 0);
  const size_t value = start == std::string_view::npos ? start : word_at("value", start);
  if (value == std::string_view::npos) return whole;
  return Span{static_cast<uint32_t>(from + start), static_cast<uint32_t>(from + value + 5)};
}

bool render_insert_value(const InsertValue& value, const RenderContext& ctx, RenderOut& out) {
  return match(
      value.v, [&](const InsertValue::Expr& e) { return render_expr(e.expr, ctx, out); },
      [&](const InsertValue::Default& d) {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_default_in_values)) [[unlikely]]
          return refuse_lacking("DEFAULT in VALUES", d.meta.span, ctx, out);
        return out.put("DEFAULT");
      });
}

// "(" + values joined by ", " + ")"
bool render_insert_row(List<InsertValue> row, const RenderContext& ctx, RenderOut& out) {
  out.put('(');
  out.row_opened_at = out.written().size();
  KORVEL_RENDER_TRY(render_comma_list(row, ctx, out, render_insert_value));
  return out.put(')');
}

// A query source that starts with VALUES would read back as a VALUES
// source: it keeps its parentheses.
bool starts_with_values(const Query& query) {
  if (query.with) return false;
  const SetExpr* body = &query.body;
  while (const auto* op = std::get_if<SetExpr::SetOperation>(&body->v)) body = &*op->left;
  return std::holds_alternative<SetExpr::Values>(body->v);
}

// `max_parens`: the opening parentheses a query source may begin with
// (render_query_led_by_at_most).
bool render_insert_source(const InsertSource& source, size_t max_parens, const RenderContext& ctx, RenderOut& out) {
  return match(
      source.v, [&](const InsertSource::DefaultValues&) { return out.put("DEFAULT VALUES"); },
      [&](const InsertSource::Values& v) {
        out.put("VALUES ");
        const List<List<InsertValue>>& rows = v.values->rows;
        return render_comma_list(rows, ctx, out, render_insert_row);
      },
      [&](const InsertSource::Query& q) {
        if (!starts_with_values(*q.query)) return render_query_led_by_at_most(*q.query, max_parens, ctx, out);
        out.put('(');
        KORVEL_RENDER_TRY(render_query(*q.query, ctx, out));
        return out.put(')');
      },
      [&](const InsertSource::Set& set) {
        out.put("SET ");
        return render_update_assignments(set.assignments, ctx, out);
      });
}

bool render_optional_where(const std::optional<Expr>& condition, const RenderContext& ctx, RenderOut& out) {
  if (!condition) return true;
  out.put(" WHERE ");
  return render_expr(*condition, ctx, out);
}

bool render_on_conflict(const OnConflict& c, const RenderContext& ctx, RenderOut& out) {
  out.put("ON CONFLICT");
  if (c.target) {
    KORVEL_RENDER_TRY(match(
        c.target->v,
        [&](const ConflictTarget::Index& index) {
          if (target_lacks(ctx, &TargetStatementFacts::conflict_target_of_columns_only)) [[unlikely]] {
            for (const Expr& key : index.columns)
              if (!std::holds_alternative<Expr::Column>(key.v))
                return refuse_lacking("ON CONFLICT of an expression", span_of(key), ctx, out);
          }
          out.put(" (");
          KORVEL_RENDER_TRY(render_expr_list(index.columns, ctx, out));
          out.put(')');
          return render_optional_where(index.predicate, ctx, out);
        },
        [&](const ConflictTarget::Constraint& constraint) {
          if (target_lacks(ctx, &TargetStatementFacts::lacks_conflict_on_constraint)) [[unlikely]]
            return refuse_lacking("ON CONFLICT ON CONSTRAINT", constraint.meta.span, ctx, out);
          out.put(" ON CONSTRAINT ");
          return render_ident(constraint.name, ctx, out);
        }));
  }
  return match(
      c.action.v, [&](const ConflictAction::Nothing&) { return out.put(" DO NOTHING"); },
      [&](const ConflictAction::Update& update) {
        out.put(" DO UPDATE SET ");
        KORVEL_RENDER_TRY(render_update_assignments(update.assignments, ctx, out));
        return render_optional_where(update.selection, ctx, out);
      });
}

bool render_upsert(const Upsert& upsert, const RenderContext& ctx, RenderOut& out) {
  return match(
      upsert.v,
      [&](const Upsert::OnDuplicateKeyUpdate& dup) {
        out.put("ON DUPLICATE KEY UPDATE ");
        return render_update_assignments(dup.assignments, ctx, out);
      },
      [&](const Upsert::OnConflict& conflict) { return render_on_conflict(conflict.conflict, ctx, out); });
}

bool render_returning(const OptBox<Returning>& returning, const RenderContext& ctx, RenderOut& out) {
  if (!returning) return true;
  out.put(" RETURNING ");
  return render_select_items(returning->items, ctx, out);
}

bool render_dml_target(const DmlTarget& target, const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<InheritanceSpelling::Plain>(target.inheritance.v) &&
      target_lacks(ctx, &TargetStatementFacts::lacks_table_inheritance)) [[unlikely]]
    return refuse_inheritance(target.inheritance, target.meta.span, ctx, out);
  KORVEL_RENDER_TRY(render_inherited_name(target.name, target.inheritance, ctx, out));
  return render_alias(target.alias, target.alias_spelling, ctx, out);
}

bool render_dml_selection(const std::optional<DmlSelection>& selection, const RenderContext& ctx, RenderOut& out) {
  if (!selection) return true;
  out.put(" WHERE ");
  return match(
      selection->v, [&](const DmlSelection::Where& w) { return render_expr(w.condition, ctx, out); },
      [&](const DmlSelection::CurrentOf& c) {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_current_of)) [[unlikely]]
          return refuse_lacking("WHERE CURRENT OF", c.meta.span, ctx, out);
        out.put("CURRENT OF ");
        return render_ident(c.cursor, ctx, out);
      });
}

// [ORDER BY ...] [LIMIT ...] [RETURNING ...]: the tail UPDATE and DELETE share.
bool render_dml_tail(List<OrderByExpr> order_by, const std::optional<Limit>& limit,
                     const OptBox<Returning>& returning, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_order_limit_tail(order_by, nullptr, limit ? &*limit : nullptr, ctx, out));
  return render_returning(returning, ctx, out);
}

struct MergeActionPrinter {
  const RenderContext& ctx;
  RenderOut& out;

  bool operator()(const MergeAction::Insert& a) {
    out.put("INSERT");
    if (!a.columns.empty()) {
      out.put(" (");
      KORVEL_RENDER_TRY(render_ident_list(a.columns, ctx, out));
      out.put(')');
    }
    if (a.overriding) {
      out.put(' ');
      out.put_words(overriding_text(*a.overriding));
    }
    out.put(" VALUES ");
    return render_insert_row(a.values, ctx, out);
  }
  bool operator()(const MergeAction::InsertDefault&) { return out.put("INSERT DEFAULT VALUES"); }
  bool operator()(const MergeAction::Update& a) {
    out.put("UPDATE SET ");
    return render_update_assignments(a.assignments, ctx, out);
  }
  bool operator()(const MergeAction::UpdateStar&) { return out.put("UPDATE SET *"); }
  bool operator()(const MergeAction::InsertStar&) { return out.put("INSERT *"); }
  bool operator()(const MergeAction::InsertByName& a) {
    return out.put(a.star ? "INSERT BY NAME *" : "INSERT BY NAME");
  }
  bool operator()(const MergeAction::Error&) { return out.put("ERROR"); }
  bool operator()(const MergeAction::Delete&) { return out.put("DELETE"); }
  bool operator()(const MergeAction::DoNothing&) { return out.put("DO NOTHING"); }
};

std::string_view match_kind_text(MergeMatchKind kind) {
  static constexpr std::string_view texts[] = {"WHEN MATCHED", "WHEN NOT MATCHED", "WHEN NOT MATCHED BY SOURCE"};
  return texts[static_cast<size_t>(kind)];
}

}  // namespace

namespace {

// Whether the query's text ends with the FROM items of a select: no clause
// follows them.
bool ends_with_from(const Query& q) {
  if (!q.order_by.empty() || q.order_by_all || q.limit || q.limit_by || !q.locking.empty()) return false;
  const auto* select = std::get_if<SetExpr::Select>(&q.body.v);
  if (select == nullptr) return false;
  const Select& s = *select->select;
  return !s.from.empty() && !s.selection && s.group_by.empty() && !s.group_by_all && !s.having &&
         s.windows.empty() && !s.qualify;
}

}  // namespace

bool render_insert(const Insert& insert, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_with_prefix(insert.with, ctx, out));
  out.put(insert.verb == InsertVerb::Insert ? "INSERT" : "REPLACE");
  KORVEL_RENDER_TRY(render_or_action(insert.or_action, out));
  out.put(" INTO ");
  const InsertTarget& target = insert.target;
  KORVEL_RENDER_TRY(render_qualified_name(target.name, ctx, out));
  KORVEL_RENDER_TRY(render_alias(target.alias, target.alias_spelling, ctx, out));
  if (!target.columns.empty()) {
    out.put(" (");
    KORVEL_RENDER_TRY(render_ident_list(target.columns, ctx, out));
    out.put(')');
  }
  if (insert.column_matching) {
    out.put(*insert.column_matching == ColumnMatching::ByName ? " BY NAME" : " BY POSITION");
  }
  if (insert.overriding) {
    if (target_lacks(ctx, &TargetStatementFacts::lacks_overriding)) [[unlikely]]
      return refuse_lacking(overriding_text(*insert.overriding), overriding_span(insert, ctx), ctx, out);
    out.put(' ');
    out.put_words(overriding_text(*insert.overriding));
  }
  out.put(' ');
  // a row alias after a bare query would be read as its last item's alias
  const auto* query = std::get_if<InsertSource::Query>(&insert.source.v);
  const bool wrap = insert.row_alias && query != nullptr && !starts_with_values(*query->query);
  if (wrap) out.put('(');
  // without a column list, a `(` after the table's name opens one unless a
  // query starts right after it
  const size_t max_parens = !target.columns.empty() ? ANY_PARENS : wrap ? 0 : 1;
  KORVEL_RENDER_TRY(render_insert_source(insert.source, max_parens, ctx, out));
  if (wrap) out.put(')');
  if (!wrap && query != nullptr && (insert.upsert || insert.returning))
    KORVEL_RENDER_TRY(close_bare_select(*query->query, out));
  if (insert.row_alias) KORVEL_RENDER_TRY(render_table_alias(&*insert.row_alias, ctx, out));
  if (insert.upsert) {
    const auto* conflict = std::get_if<Upsert::OnConflict>(&insert.upsert->v);
    if (conflict != nullptr && query != nullptr && !wrap && ends_with_from(*query->query) &&
        target_lacks(ctx, &TargetStatementFacts::lacks_conflict_after_bare_from)) [[unlikely]]
      return refuse_lacking("ON CONFLICT right after a FROM clause", conflict->meta.span, ctx, out);
    out.put(' ');
    KORVEL_RENDER_TRY(render_upsert(*insert.upsert, ctx, out));
  }
  return render_returning(insert.returning, ctx, out);
}

namespace {

// Whether two names are one: the same text, or letters of one case apart
// where neither is quoted.
bool same_name_text(const Ident& a, const Ident& b, const RenderContext& ctx) {
  const std::string_view ta = resolve_symbol_text(ctx, a.sym);
  const std::string_view tb = resolve_symbol_text(ctx, b.sym);
  if (a.quote == QuoteStyle::None && b.quote == QuoteStyle::None) return ascii_iequals(ta, tb);
  return ta == tb;
}

}  // namespace

// `SET o.d = 1` for a target whose SET column takes no qualifier
// (facts/statement_facts.h): the column alone where the qualifier names the updated
// table (its alias where it has one), else refused naming it.
bool render_unqualified_set_column(const ObjectName& column, Span span, const DmlTarget& updated,
                                   const RenderContext& ctx, RenderOut& out) {
  const uint32_t qualifier = column.size() - 1;
  bool names_table;
  if (updated.alias) {
    names_table = qualifier == 1 && same_name_text(column.begin()[0], *updated.alias, ctx);
  } else {
    // the table's name, or as many of its last parts as the qualifier has
    names_table = qualifier <= updated.name.size();
    const uint32_t skip = updated.name.size() - (names_table ? qualifier : 0);
    for (uint32_t i = 0; names_table && i < qualifier; ++i)
      names_table = same_name_text(column.begin()[i], updated.name.begin()[skip + i], ctx);
  }
  if (!names_table) return refuse_lacking("qualified column name in SET", span, ctx, out);
  return render_ident(column.begin()[qualifier], ctx, out);
}

namespace {

// `unqualified_of`: the updated table, where SET's columns are written
// without the qualifier that names it
bool render_update_words(const Update& update, const DmlTarget* unqualified_of, const RenderContext& ctx,
                         RenderOut& out) {
  // where the row that leaves out SET's qualifier writes the UPDATE, each
  // member it writes the ordinary way is the row's operand, compared with
  // the target's same member
  auto member = [&](const auto& node, auto&& write) {
    return unqualified_of != nullptr ? write_substituted_operand(node, out, write) : write();
  };
  KORVEL_RENDER_TRY(member(update.with, [&] { return render_with_prefix(update.with, ctx, out); }));
  out.put("UPDATE");
  KORVEL_RENDER_TRY(member(update.or_action, [&] { return render_or_action(update.or_action, out); }));
  out.put(' ');
  KORVEL_RENDER_TRY(member(update.target, [&] { return render_dml_target(update.target, ctx, out); }));
  out.put(" SET ");
  KORVEL_RENDER_TRY(render_update_assignments(update.assignments, ctx, out, unqualified_of));
  KORVEL_RENDER_TRY(member(update.from, [&] {
    if (update.from.empty()) return true;
    out.put(" FROM ");
    return render_from_list(update.from, ctx, out);
  }));
  KORVEL_RENDER_TRY(member(update.selection, [&] { return render_dml_selection(update.selection, ctx, out); }));
  return member(update.order_by, [&] {
    return member(update.limit, [&] {
      return member(update.returning,
                    [&] { return render_dml_tail(update.order_by, update.limit, update.returning, ctx, out); });
    });
  });
}

}  // namespace

// (the dispatch, render_update, asks the rows of UPDATE first)
bool StatementNodeWords::render_update(const Update& update, const RenderContext& ctx, RenderOut& out) {
  return render_update_words(update, nullptr, ctx, out);
}

// ---- the printer's part of the statement form row of UPDATE's SET --------

// `SET o.d = 1` as `SET d = 1` for a target whose SET column takes no
// qualifier, from a source that reads o as the table (facts/statement_facts.h)
bool StatementMeaningWhen::SetColumnUnqualified(const Update&, const RenderContext& ctx) {
  return ctx.for_other_dialect() && target_statement_facts(ctx.options.dialect).set_column_unqualified &&
         target_facts(*ctx.options.source).has_engine && !target_statement_facts(*ctx.options.source).set_qualifier_is_field;
}
bool StatementMeaningPrinter::SetColumnUnqualified(const Update& n, const RenderContext& ctx, RenderOut& out) {
  return render_update_words(n, &n.target, ctx, out);
}

bool render_delete(const Delete& del, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_with_prefix(del.with, ctx, out));
  out.put("DELETE FROM ");
  KORVEL_RENDER_TRY(render_dml_target(del.target, ctx, out));
  if (!del.using_.empty()) {
    out.put(" USING ");
    KORVEL_RENDER_TRY(render_from_list(del.using_, ctx, out));
  }
  KORVEL_RENDER_TRY(render_dml_selection(del.selection, ctx, out));
  return render_dml_tail(del.order_by, del.limit, del.returning, ctx, out);
}

bool render_merge(const Merge& merge, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_with_prefix(merge.with, ctx, out));
  out.put("MERGE INTO ");
  KORVEL_RENDER_TRY(render_dml_target(merge.target, ctx, out));
  out.put(" USING ");
  KORVEL_RENDER_TRY(render_table_with_joins(merge.using_, ctx, out));
  out.put(" ON ");
  KORVEL_RENDER_TRY(render_expr(merge.on, ctx, out));
  for (const MergeWhenClause& clause : merge.clauses) {
    out.put(' ');
    out.put_words(match_kind_text(clause.match_kind));
    if (clause.condition) {
      out.put(" AND ");
      KORVEL_RENDER_TRY(render_expr(*clause.condition, ctx, out));
    }
    out.put(" THEN ");
    KORVEL_RENDER_TRY(std::visit(MergeActionPrinter{ctx, out}, clause.action.v));
  }
  return render_returning(merge.returning, ctx, out);
}

}  // namespace korvel
