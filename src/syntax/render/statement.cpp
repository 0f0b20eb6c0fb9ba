// The statement dispatcher: the printer of each statement variant, and the
// few statement forms written here (DROP of routines, TRUNCATE, COMMENT ON,
// SHUTDOWN, RESTART, user and role lists). A variant whose printer is not
// built yet is refused by name instead of being written half.
#include "syntax/render/nodes.h"

namespace korvel {
namespace {

std::string_view routine_kind_keyword(RoutineKind kind) {
  switch (kind) {
    case RoutineKind::Function: return "FUNCTION";
    case RoutineKind::Procedure: return "PROCEDURE";
    case RoutineKind::Routine: return "ROUTINE";
  }
  return "";
}

bool render_drop_routine(const Statement::DropRoutine& s, const RenderContext& ctx, RenderOut& out) {
  out.put("DROP ");
  out.put(routine_kind_keyword(s.kind));
  if (s.if_exists) out.put(" IF EXISTS");
  out.put(' ');
  for (uint32_t i = 0; i < s.routines.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_routine_signature(s.routines[i], ctx, out));
  }
  return render_drop_behavior(s.behavior, out);
}

bool render_truncate(const Statement::Truncate& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.table_keyword || !ctx.keep_source_spelling() ? "TRUNCATE TABLE " : "TRUNCATE ");
  KORVEL_RENDER_TRY(render_qualified_name_list(s.tables, ctx, out));
  if (s.restart_identity) out.put(*s.restart_identity ? " RESTART IDENTITY" : " CONTINUE IDENTITY");
  return render_drop_behavior(s.behavior, out);
}

bool render_comment_on(const CommentOnStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("COMMENT ON ");
  static constexpr std::string_view targets[] = {"TABLE ", "COLUMN ", "DATABASE ", "PROCEDURE "};
  out.put(targets[s.target.v.index()]);
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  if (const auto* proc = std::get_if<CommentTarget::Procedure>(&s.target.v)) {
    if (proc->arg_types) {
      out.put('(');
      KORVEL_RENDER_TRY(render_data_type_list(*proc->arg_types, ctx, out));
      out.put(')');
    }
  }
  out.put(" IS ");
  if (s.comment) return render_literal(*s.comment, ctx, out);
  return out.put("NULL");
}

}  // namespace

bool render_drop_behavior(const std::optional<DropBehavior>& behavior, RenderOut& out) {
  if (!behavior) return true;
  return out.put(*behavior == DropBehavior::Cascade ? " CASCADE" : " RESTRICT");
}

bool render_routine_signature(const RoutineSignature& signature, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_qualified_name(signature.name, ctx, out));
  if (signature.arg_types) {
    out.put('(');
    KORVEL_RENDER_TRY(render_data_type_list(*signature.arg_types, ctx, out));
    out.put(')');
  }
  return true;
}

bool render_account_name(const AccountName& name, const RenderContext& ctx, RenderOut& out) {
  if (const auto* account = std::get_if<AccountName::Account>(&name.v)) {
    KORVEL_RENDER_TRY(render_ident(account->user, ctx, out));
    if (account->host) {
      out.put('@');
      KORVEL_RENDER_TRY(render_ident(*account->host, ctx, out));
    }
    return true;
  }
  out.put("CURRENT_USER");
  if (std::get<AccountName::CurrentUser>(name.v).parens) out.put("()");
  return true;
}

bool render_user_role_list(const UserRoleList& list, const RenderContext& ctx, RenderOut& out) {
  switch (list.kind) {
    case UserRoleListKind::DropUser:
      out.put(list.if_guard ? "DROP USER IF EXISTS " : "DROP USER ");
      break;
    case UserRoleListKind::CreateRole:
      out.put(list.if_guard ? "CREATE ROLE IF NOT EXISTS " : "CREATE ROLE ");
      break;
    case UserRoleListKind::DropRole:
      out.put(list.if_guard ? "DROP ROLE IF EXISTS " : "DROP ROLE ");
      break;
  }
  for (uint32_t i = 0; i < list.names.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_account_name(list.names[i], ctx, out));
  }
  return true;
}

bool render_statement(const Statement& statement, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(out.deeper());
  if (const auto* s = std::get_if<Statement::Query>(&statement.v)) return render_query(*s->query, ctx, out);
  if (const auto* s = std::get_if<Statement::DropRoutine>(&statement.v)) return render_drop_routine(*s, ctx, out);
  if (const auto* s = std::get_if<Statement::Truncate>(&statement.v)) return render_truncate(*s, ctx, out);
  if (const auto* s = std::get_if<Statement::CommentOn>(&statement.v)) return render_comment_on(*s->comment, ctx, out);
  if (std::holds_alternative<Statement::Shutdown>(statement.v)) return out.put("SHUTDOWN");
  if (std::holds_alternative<Statement::Restart>(statement.v)) return out.put("RESTART");
  if (const auto* s = std::get_if<Statement::UserRoleList>(&statement.v)) return render_user_role_list(*s->statement, ctx, out);
  if (const auto* s = std::get_if<Statement::Insert>(&statement.v)) return render_insert(*s->insert, ctx, out);
  if (const auto* s = std::get_if<Statement::Update>(&statement.v)) return render_update(*s->update, ctx, out);
  if (const auto* s = std::get_if<Statement::Delete>(&statement.v)) return render_delete(*s->delete_, ctx, out);
  if (const auto* s = std::get_if<Statement::Merge>(&statement.v)) return render_merge(*s->merge, ctx, out);
  if (const auto* s = std::get_if<Statement::Pivot>(&statement.v)) return render_pivot(*s->pivot, ctx, out);
  if (const auto* s = std::get_if<Statement::Unpivot>(&statement.v)) return render_unpivot(*s->unpivot, ctx, out);
  if (const auto* s = std::get_if<Statement::ShowRef>(&statement.v)) return render_show_ref(*s->show, ctx, out);
  return out.unavailable(EnumInfo<Statement>::names[statement.v.index()]);
}

}  // namespace korvel
