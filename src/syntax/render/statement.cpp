// The statement family's entry points: the dispatch of a statement to the
// printer of its variant, the few forms of the statement enumeration's own
// payloads (TRUNCATE, SHUTDOWN, RESTART), and the statement-list loop shared
// by render_sql, render_document and transpile.
//
// The dispatch is a match over the statement variant: every variant needs a
// render_payload overload (below or beside its printer), so a new variant
// does not compile until it is either printed or refused by name.
#include "syntax/render/statement.h"

#include "syntax/render/capability.h"
#include "syntax/render/ddl_table.h"
#include "syntax/render/nodes.h"
#include "syntax/render/routine_nodes.h"
#include "syntax/render/utility_nodes.h"
#include "syntax/render/storage_nodes.h"

namespace korvel {

bool render_drop_behavior(const std::optional<DropBehavior>& behavior, RenderOut& out) {
  if (!behavior) return true;
  return out.put(*behavior == DropBehavior::Cascade ? " CASCADE" : " RESTRICT");
}

namespace {

bool render_truncate(const Statement::Truncate& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.table_keyword || !ctx.keep_source_spelling() ? "TRUNCATE TABLE " : "TRUNCATE ");
  KORVEL_RENDER_TRY(render_qualified_name_list(s.tables, ctx, out));
  if (s.restart_identity) out.put(*s.restart_identity ? " RESTART IDENTITY" : " CONTINUE IDENTITY");
  return render_drop_behavior(s.behavior, out);
}

bool render_payload(const Statement::Query& s, const RenderContext& ctx, RenderOut& out) {
  return render_query(*s.query, ctx, out);
}
bool render_payload(const Statement::DropRoutine& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_routine(s, ctx, out);
}
bool render_payload(const Statement::CreateTable& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_table(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterTable& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_table(*s.alter, ctx, out);
}
bool render_payload(const Statement::CreateSequence& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_sequence(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterSequence& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_sequence(*s.alter, ctx, out);
}
bool render_payload(const Statement::AlterObjectSchema& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_object_schema(*s.alter, ctx, out);
}
bool render_payload(const Statement::Truncate& s, const RenderContext& ctx, RenderOut& out) {
  return render_truncate(s, ctx, out);
}
bool render_payload(const Statement::CommentOn& s, const RenderContext& ctx, RenderOut& out) {
  return render_comment_on(*s.comment, ctx, out);
}
bool render_payload(const Statement::DropDatabase& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_database(*s.drop, ctx, out);
}
bool render_payload(const Statement::DropIndex& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_index(*s.drop, ctx, out);
}
bool render_payload(const Statement::Drop& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop(*s.drop, ctx, out);
}
bool render_payload(const Statement::CreateSchema& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_schema(*s.schema, ctx, out);
}
bool render_payload(const Statement::CreateView& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_view(*s.view, ctx, out);
}
bool render_payload(const Statement::AlterView& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_view(*s.alter, ctx, out);
}
bool render_payload(const Statement::CreateIndex& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_index(*s.index, ctx, out);
}
bool render_payload(const Statement::CreateType& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_type(*s.create, ctx, out);
}
bool render_payload(const Statement::CreateExtension& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_extension(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterExtension& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_extension(*s.alter, ctx, out);
}
bool render_payload(const Statement::AlterObjectDepends& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_object_depends(*s.alter, ctx, out);
}
bool render_payload(const Statement::DropEvent& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_event(*s.drop, ctx, out);
}
bool render_payload(const Statement::DropTransform& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_transform(*s.drop, ctx, out);
}
bool render_payload(const Statement::CreateDatabase& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_database(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterDatabase& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_database(*s.alter, ctx, out);
}
bool render_payload(const Statement::AlterDatabaseOptions& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_database_options(*s.alter, ctx, out);
}
bool render_payload(const Statement::CreateSecret& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_secret(*s.create, ctx, out);
}
bool render_payload(const Statement::CreateVirtualTable& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_virtual_table(*s.create, ctx, out);
}
bool render_payload(const Statement::DropSecret& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_secret(*s.drop, ctx, out);
}
bool render_payload(const Statement::DropServer& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_server(*s.drop, ctx, out);
}
bool render_payload(const Statement::DropSpatialReferenceSystem& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_srs(*s.drop, ctx, out);
}
bool render_payload(const Statement::DropResourceGroup& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_resource_group(*s.drop, ctx, out);
}
bool render_payload(const Statement::Shutdown&, const RenderContext&, RenderOut& out) { return out.put("SHUTDOWN"); }
bool render_payload(const Statement::Restart&, const RenderContext&, RenderOut& out) { return out.put("RESTART"); }
bool render_payload(const Statement::UserRoleList& s, const RenderContext& ctx, RenderOut& out) {
  return render_user_role_list(*s.statement, ctx, out);
}
bool render_payload(const Statement::Insert& s, const RenderContext& ctx, RenderOut& out) {
  return render_insert(*s.insert, ctx, out);
}
bool render_payload(const Statement::Update& s, const RenderContext& ctx, RenderOut& out) {
  return render_update(*s.update, ctx, out);
}
bool render_payload(const Statement::Delete& s, const RenderContext& ctx, RenderOut& out) {
  return render_delete(*s.delete_, ctx, out);
}
bool render_payload(const Statement::Merge& s, const RenderContext& ctx, RenderOut& out) {
  return render_merge(*s.merge, ctx, out);
}
bool render_payload(const Statement::Transaction& s, const RenderContext& ctx, RenderOut& out) {
  return render_transaction(*s.transaction, ctx, out);
}
bool render_payload(const Statement::Xa& s, const RenderContext& ctx, RenderOut& out) {
  return render_xa(*s.xa, ctx, out);
}
bool render_payload(const Statement::AccessControl& s, const RenderContext& ctx, RenderOut& out) {
  return render_access_control(*s.access, ctx, out);
}
bool render_payload(const Statement::Session& s, const RenderContext& ctx, RenderOut& out) {
  return render_session(*s.session, ctx, out);
}
bool render_payload(const Statement::CreateUser& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_user(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterUser& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_user(*s.alter, ctx, out);
}
bool render_payload(const Statement::AlterSystem& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_system(*s.alter, ctx, out);
}
bool render_payload(const Statement::Pivot& s, const RenderContext& ctx, RenderOut& out) {
  return render_pivot(*s.pivot, ctx, out);
}
bool render_payload(const Statement::Unpivot& s, const RenderContext& ctx, RenderOut& out) {
  return render_unpivot(*s.unpivot, ctx, out);
}
bool render_payload(const Statement::ShowRef& s, const RenderContext& ctx, RenderOut& out) {
  return render_show_ref(*s.show, ctx, out);
}

// Tablespaces, logfile groups, servers, spatial reference systems, resource
// groups and ALTER INSTANCE (ddl_storage.cpp).
bool render_payload(const Statement::CreateTablespace& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_tablespace(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterTablespace& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_tablespace(*s.alter, ctx, out);
}
bool render_payload(const Statement::DropTablespace& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_tablespace(*s.drop, ctx, out);
}
bool render_payload(const Statement::CreateLogfileGroup& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_logfile_group(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterLogfileGroup& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_logfile_group(*s.alter, ctx, out);
}
bool render_payload(const Statement::DropLogfileGroup& s, const RenderContext& ctx, RenderOut& out) {
  return render_drop_logfile_group(*s.drop, ctx, out);
}
bool render_payload(const Statement::CreateServer& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_server(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterServer& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_server(*s.alter, ctx, out);
}
bool render_payload(const Statement::CreateSpatialReferenceSystem& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_srs(*s.create, ctx, out);
}
bool render_payload(const Statement::CreateResourceGroup& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_resource_group(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterResourceGroup& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_resource_group(*s.alter, ctx, out);
}
bool render_payload(const Statement::AlterInstance& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_instance(*s.alter, ctx, out);
}

// Routines, triggers, events and stored-program statements (routine.cpp,
// routine_events.cpp, procedural.cpp).
bool render_payload(const Statement::CreateFunction& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_function(*s.create, ctx, out);
}
bool render_payload(const Statement::CreateProcedure& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_procedure(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterRoutine& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_routine(*s.alter, ctx, out);
}
bool render_payload(const Statement::CreateMacro& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_macro(*s.create, ctx, out);
}
bool render_payload(const Statement::CreateTrigger& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_trigger(*s.create, ctx, out);
}
bool render_payload(const Statement::CreateStoredTrigger& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_stored_trigger(*s.create, ctx, out);
}
bool render_payload(const Statement::CreateEvent& s, const RenderContext& ctx, RenderOut& out) {
  return render_create_event(*s.create, ctx, out);
}
bool render_payload(const Statement::AlterEvent& s, const RenderContext& ctx, RenderOut& out) {
  return render_alter_event(*s.alter, ctx, out);
}
bool render_payload(const Statement::Compound& s, const RenderContext& ctx, RenderOut& out) {
  return render_compound(*s.compound, ctx, out);
}
bool render_payload(const Statement::If& s, const RenderContext& ctx, RenderOut& out) {
  return render_if(*s.if_statement, ctx, out);
}
bool render_payload(const Statement::Case& s, const RenderContext& ctx, RenderOut& out) {
  return render_case_statement(*s.case_statement, ctx, out);
}
bool render_payload(const Statement::Loop& s, const RenderContext& ctx, RenderOut& out) {
  return render_loop(*s.loop_statement, ctx, out);
}
bool render_payload(const Statement::While& s, const RenderContext& ctx, RenderOut& out) {
  return render_while(*s.while_statement, ctx, out);
}
bool render_payload(const Statement::Repeat& s, const RenderContext& ctx, RenderOut& out) {
  return render_repeat(*s.repeat, ctx, out);
}
bool render_payload(const Statement::Leave& s, const RenderContext& ctx, RenderOut& out) {
  return render_leave(*s.leave, ctx, out);
}
bool render_payload(const Statement::Iterate& s, const RenderContext& ctx, RenderOut& out) {
  return render_iterate(*s.iterate, ctx, out);
}
bool render_payload(const Statement::Return& s, const RenderContext& ctx, RenderOut& out) {
  return render_return(*s.return_statement, ctx, out);
}
bool render_payload(const Statement::OpenCursor& s, const RenderContext& ctx, RenderOut& out) {
  return render_open_cursor(*s.open, ctx, out);
}
bool render_payload(const Statement::CloseCursor& s, const RenderContext& ctx, RenderOut& out) {
  return render_close_cursor(*s.close, ctx, out);
}
bool render_payload(const Statement::FetchCursor& s, const RenderContext& ctx, RenderOut& out) {
  return render_fetch_cursor(*s.fetch, ctx, out);
}
bool render_payload(const Statement::Signal& s, const RenderContext& ctx, RenderOut& out) {
  return render_signal(*s.signal, "SIGNAL", ctx, out);
}
bool render_payload(const Statement::Resignal& s, const RenderContext& ctx, RenderOut& out) {
  return render_signal(*s.resignal, "RESIGNAL", ctx, out);
}
bool render_payload(const Statement::GetDiagnostics& s, const RenderContext& ctx, RenderOut& out) {
  return render_get_diagnostics(*s.get_diagnostics, ctx, out);
}



}  // namespace

bool render_statement(const Statement& statement, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(out.deeper());
  return match(
      statement.v, [&](const auto& payload) { return render_payload(payload, ctx, out); },
      [](const NoExtensionVariant&) -> bool {
        internal_fault("a statement of the variant without values was rendered");
      });
}

std::optional<RenderFailure> render_statement_list(const StatementListInput& input, Dialect target, RenderMode mode,
                                                   RenderOut& out) {
  const RenderOptions options = make_render_options(target, mode, true);
  const SymbolResolver resolver(input.symbols);
  bool first = true;
  for (const Statement& statement : input.statements) {
    if (!first) out.put("; ");
    first = false;
    if (std::optional<RenderFailure> refusal = check_target_capabilities(options.features, statement))
      return refusal;
    const RenderContext ctx{resolver, input.source, options, false};
    if (!render_statement(statement, ctx, out)) {
      std::optional<RenderFailure> failure = out.take_failure();
      return failure ? std::move(*failure) : render_formatter_failed();
    }
  }
  return std::nullopt;
}

std::expected<std::string, RenderFailure> render_statement_list(const StatementListInput& input, Dialect target,
                                                                 RenderMode mode) {
  RenderOut out(render_estimate(input), nullptr);
  if (std::optional<RenderFailure> failure = render_statement_list(input, target, mode, out))
    return std::unexpected(std::move(*failure));
  return out.take_text();
}

}  // namespace korvel
