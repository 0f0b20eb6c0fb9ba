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

bool render_payload(const Statement::Truncate& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.table_keyword || !ctx.keep_source_spelling() ? "TRUNCATE TABLE " : "TRUNCATE ");
  KORVEL_RENDER_TRY(render_qualified_name_list(s.tables, ctx, out));
  if (s.restart_identity) out.put(*s.restart_identity ? " RESTART IDENTITY" : " CONTINUE IDENTITY");
  return render_drop_behavior(s.behavior, out);
}
bool render_payload(const Statement::Shutdown&, const RenderContext&, RenderOut& out) { return out.put("SHUTDOWN"); }
bool render_payload(const Statement::Restart&, const RenderContext&, RenderOut& out) { return out.put("RESTART"); }
bool render_payload(const Statement::Signal& s, const RenderContext& ctx, RenderOut& out) {
  return render_signal(*s.signal, "SIGNAL", ctx, out);
}
bool render_payload(const Statement::Resignal& s, const RenderContext& ctx, RenderOut& out) {
  return render_signal(*s.resignal, "RESIGNAL", ctx, out);
}

// The variants whose payload is one boxed node and its meta, each with the
// printer of that node, in the variants' order. The binding of two names
// checks the payload's shape.
#define KORVEL_BOXED_STATEMENT_PRINTERS_(X)                                                                      \
  X(Query, render_query) X(CreateTable, render_create_table) X(AlterTable, render_alter_table)                   \
  X(Drop, render_drop) X(CreateSchema, render_create_schema) X(CreateView, render_create_view)                   \
  X(AlterView, render_alter_view) X(CreateIndex, render_create_index) X(CreateFunction, render_create_function)  \
  X(CreateProcedure, render_create_procedure) X(AlterRoutine, render_alter_routine)                              \
  X(CreateEvent, render_create_event) X(AlterEvent, render_alter_event) X(DropEvent, render_drop_event)          \
  X(DropDatabase, render_drop_database) X(DropIndex, render_drop_index)                                          \
  X(CreateDatabase, render_create_database) X(DropTransform, render_drop_transform)                              \
  X(CommentOn, render_comment_on) X(Insert, render_insert) X(Update, render_update) X(Delete, render_delete)     \
  X(Merge, render_merge) X(Transaction, render_transaction) X(Xa, render_xa) X(Session, render_session)          \
  X(AccessControl, render_access_control) X(CreateUser, render_create_user) X(AlterUser, render_alter_user)      \
  X(UserRoleList, render_user_role_list) X(CreateTrigger, render_create_trigger)                                 \
  X(CreateStoredTrigger, render_create_stored_trigger) X(CreateMacro, render_create_macro)                       \
  X(CreateSecret, render_create_secret) X(DropSecret, render_drop_secret) X(CreateType, render_create_type)      \
  X(CreateVirtualTable, render_create_virtual_table) X(CreateSequence, render_create_sequence)                   \
  X(CreateExtension, render_create_extension) X(AlterExtension, render_alter_extension)                          \
  X(CreateTablespace, render_create_tablespace) X(AlterTablespace, render_alter_tablespace)                      \
  X(DropTablespace, render_drop_tablespace) X(CreateLogfileGroup, render_create_logfile_group)                   \
  X(AlterLogfileGroup, render_alter_logfile_group) X(DropLogfileGroup, render_drop_logfile_group)                \
  X(AlterObjectDepends, render_alter_object_depends) X(AlterSystem, render_alter_system)                         \
  X(AlterDatabase, render_alter_database) X(AlterDatabaseOptions, render_alter_database_options)                 \
  X(CreateServer, render_create_server) X(AlterServer, render_alter_server) X(DropServer, render_drop_server)    \
  X(AlterInstance, render_alter_instance) X(CreateSpatialReferenceSystem, render_create_srs)                     \
  X(DropSpatialReferenceSystem, render_drop_srs) X(CreateResourceGroup, render_create_resource_group)            \
  X(AlterResourceGroup, render_alter_resource_group) X(DropResourceGroup, render_drop_resource_group)            \
  X(AlterSequence, render_alter_sequence) X(AlterObjectSchema, render_alter_object_schema)                       \
  X(Pivot, render_pivot) X(Unpivot, render_unpivot) X(ShowRef, render_show_ref) X(Compound, render_compound)     \
  X(If, render_if) X(Case, render_case_statement) X(Loop, render_loop) X(While, render_while)                    \
  X(Repeat, render_repeat) X(Leave, render_leave) X(Iterate, render_iterate) X(Return, render_return)            \
  X(OpenCursor, render_open_cursor) X(FetchCursor, render_fetch_cursor) X(CloseCursor, render_close_cursor)      \
  X(GetDiagnostics, render_get_diagnostics)
#define KORVEL_BOXED_STATEMENT_PAYLOAD_(V, printer)                                     \
  bool render_payload(const Statement::V& s, const RenderContext& ctx, RenderOut& out) { \
    const auto& [node, meta] = s;                                                        \
    return printer(*node, ctx, out);                                                     \
  }
KORVEL_BOXED_STATEMENT_PRINTERS_(KORVEL_BOXED_STATEMENT_PAYLOAD_)
#undef KORVEL_BOXED_STATEMENT_PAYLOAD_
#undef KORVEL_BOXED_STATEMENT_PRINTERS_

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
                                                   RenderOut& out, bool requote_names) {
  RenderOptions options = make_render_options(target, mode, true);
  if (input.dialect && *input.dialect != target) {
    options.source = *input.dialect;
    options.requote_names = requote_names;
  }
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
