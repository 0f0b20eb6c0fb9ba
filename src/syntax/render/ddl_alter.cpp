// ALTER TABLE and its actions.
#include "syntax/ast/ddl_alter.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/ddl_table_nodes.h"

#include "syntax/render/statement_nodes.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/refusals.h"

namespace korvel {

namespace {

// COLUMN as written on the pretty-printer's path, always otherwise.
void render_column_keyword(bool column_keyword, const RenderContext& ctx, RenderOut& out) {
  // The one case that writes nothing is a statement without the keyword whose source spelling is
  // kept: `DROP a` stays `DROP a`, otherwise it becomes `DROP COLUMN a`. The space is put in
  // front, so callers write their verb without a trailing one.
  if (column_keyword || !ctx.keep_source_spelling()) out.put(" COLUMN");
}

// The path is wrapped as an ObjectName, so a dotted column such as `a.b` is written by the same
// code as a dotted table name.
bool render_column_path(const AlterColumnTarget& path, const RenderContext& ctx, RenderOut& out) {
  return render_qualified_name(ObjectName{path.parts}, ctx, out);
}

// The caller has already written `ALTER [COLUMN] name` and the space after it, so each branch
// starts directly with its first word.
bool render_alter_column_change(const AlterColumnAction& change, const RenderContext& ctx, RenderOut& out) {
  using C = AlterColumnAction;
  return match(
      change.v,
      [&](const C::SetDefault& set) {
        out.put("SET DEFAULT ");
        return render_expr(*set.expr, ctx, out);
      },
      [&](const C::DropDefault&) { return out.put("DROP DEFAULT"); },
      [&](const C::SetNotNull&) { return out.put("SET NOT NULL"); },
      [&](const C::DropNotNull&) { return out.put("DROP NOT NULL"); },
      [&](const C::SetDataType& type) {
        // The short `TYPE` survives only when the source wrote it that way and its spelling is
        // kept. With set_data false and spelling not kept, the result is `SET DATA TYPE`.
        out.put(type.set_data || !ctx.keep_source_spelling() ? "SET DATA TYPE " : "TYPE ");
        KORVEL_RENDER_TRY(render_data_type(type.data_type, ctx, out));
        if (!type.using_) return true;
        out.put(" USING ");
        return render_expr(*type.using_, ctx, out);
      });
}

// Writes one action with no leading space and no comma, because render_alter_table puts the space
// before the first action and the list helper separates the rest. Branches that may refuse do so
// before they write any word.
bool render_alter_table_action(const AlterTableAction& action, const RenderContext& ctx, RenderOut& out) {
  using A = AlterTableAction;
  return match(
      action.v,
      [&](const A::AddColumn& add) {
        out.put("ADD");
        render_column_keyword(add.column_keyword, ctx, out);
        if (add.if_not_exists) out.put(" IF NOT EXISTS");
        out.put(' ');
        // A target path, when there is one, replaces the column's own name. The rest of the
        // definition still comes from add.column, and the tail brings its own leading spaces, so
        // none is put here.
        KORVEL_RENDER_TRY(add.target ? render_column_path(*add.target, ctx, out)
                                     : render_ident(add.column.name, ctx, out));
        return render_column_def_tail(add.column, ctx, out);
      },
      [&](const A::DropColumn& drop) {
        // The part count is tested first, so a plain `DROP COLUMN a` is never refused here; only a
        // path of two or more parts, such as `a.b`, depends on the target.
        if (drop.name.parts.size() > 1 && target_lacks(ctx, &TargetStatementFacts::drops_columns_only)) [[unlikely]]
          return refuse_lacking("DROP COLUMN of a field", drop.meta.span, ctx, out);
        out.put("DROP");
        render_column_keyword(drop.column_keyword, ctx, out);
        if (drop.if_exists) out.put(" IF EXISTS");
        out.put(' ');
        KORVEL_RENDER_TRY(render_column_path(drop.name, ctx, out));
        return render_drop_behavior(drop.behavior, out);
      },
      [&](const A::AlterColumn& alter) {
        out.put("ALTER");
        render_column_keyword(alter.column_keyword, ctx, out);
        out.put(' ');
        // The altered column is a single identifier, unlike the dropped and renamed ones, which
        // may be paths.
        KORVEL_RENDER_TRY(render_ident(alter.name, ctx, out));
        out.put(' ');
        return render_alter_column_change(alter.change, ctx, out);
      },
      [&](const A::AddConstraint& add) {
        out.put("ADD ");
        return render_table_constraint(add.constraint, ctx, out);
      },
      [&](const A::DropConstraint& drop) {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_drop_constraint)) [[unlikely]]
          return refuse_lacking("DROP CONSTRAINT", drop.meta.span, ctx, out);
        out.put("DROP CONSTRAINT");
        if (drop.if_exists) out.put(" IF EXISTS");
        out.put(' ');
        KORVEL_RENDER_TRY(render_ident(drop.name, ctx, out));
        return render_drop_behavior(drop.behavior, out);
      },
      [&](const A::RenameColumn& rename) {
        out.put("RENAME");
        render_column_keyword(rename.column_keyword, ctx, out);
        out.put(' ');
        // Only the old name may be a path; the new one is a single identifier, as in `RENAME
        // COLUMN a.b TO c`.
        KORVEL_RENDER_TRY(render_column_path(rename.name, ctx, out));
        out.put(" TO ");
        return render_ident(rename.new_name, ctx, out);
      },
      [&](const A::RenameTable& rename) {
        out.put("RENAME TO ");
        return render_ident(rename.new_name, ctx, out);
      },
      [&](const A::AttachPartition& attach) {
        out.put("ATTACH PARTITION ");
        KORVEL_RENDER_TRY(render_qualified_name(attach.partition, ctx, out));
        out.put(' ');
        return render_partition_bound(attach.bound, ctx, out);
      },
      [&](const A::DetachPartition& detach) {
        out.put("DETACH PARTITION ");
        KORVEL_RENDER_TRY(render_qualified_name(detach.partition, ctx, out));
        // An unset mode writes nothing. Every mode other than Concurrently is written as FINALIZE,
        // so a further DetachMode value needs its own case here.
        if (detach.mode) out.put(*detach.mode == DetachMode::Concurrently ? " CONCURRENTLY" : " FINALIZE");
        return true;
      });
}

}  // namespace

bool render_alter_table(const AlterTable& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER TABLE");
  if (s.if_exists) out.put(" IF EXISTS");
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  out.put(' ');
  // Two actions give, for example, `ALTER TABLE IF EXISTS t ADD COLUMN a INT, DROP COLUMN b`.
  return render_comma_list(s.actions, ctx, out, render_alter_table_action);
}

}  // namespace korvel
