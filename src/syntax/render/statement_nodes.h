// The printers of the statements: the SQL text of every statement, written
// on one line for one target dialect, beside the query, expression and data
// type printers of nodes.h. Only the units that print statements include
// this header, so a statement group's change leaves the others alone.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "syntax/ast/fwd.h"
#include "syntax/render/nodes.h"

namespace korvel {

// The statement families' types these printers take, declared: a unit that
// prints one family includes that family's header alone.
struct AccessControlStatement; struct AlterDatabase; struct AlterDatabaseOptions; struct AlterExtension;
struct AlterObjectDepends; struct AlterObjectSchema; struct AlterSystem; struct AlterUser; struct AlterView;
struct CommentOnStatement; struct CreateDatabase; struct CreateExtension; struct CreateIndex; struct CreateSchema;
struct CreateSecret; struct CreateType; struct CreateTypeDefinition; struct CreateUser; struct CreateView;
struct CreateVirtualTable; struct DropDatabase; struct DropEvent; struct DropIndexOnTable; struct DropSecretStmt;
struct DropStatement; struct DropTransform; struct ExecuteStatement; struct ObjectReference; struct RoutineSignature;
struct SessionStatement; struct SetParameterValue; struct SetValue; struct SpecialSetValue; struct TransactionMode;
struct TransactionStatement; struct UserRoleList; struct XaStatement;
enum class RoutineKind : uint8_t;
enum class SetScope : uint8_t;
enum class TransactionKeyword : uint8_t;

bool render_statement(const Statement& statement, const RenderContext& ctx, RenderOut& out);
// Each statement of a list, between `before` and `after`.
bool render_statements(List<Statement> statements, std::string_view before, std::string_view after,
                       const RenderContext& ctx, RenderOut& out);
// The query a statement is, when it is one.
const Query* query_of(const Statement& statement);
bool render_user_role_list(const UserRoleList& list, const RenderContext& ctx, RenderOut& out);
bool render_account_name(const AccountName& name, const RenderContext& ctx, RenderOut& out);
bool render_account_name_list(List<AccountName> names, const RenderContext& ctx, RenderOut& out);
bool render_create_user(const CreateUser& create, const RenderContext& ctx, RenderOut& out);
bool render_alter_user(const AlterUser& alter, const RenderContext& ctx, RenderOut& out);
bool render_routine_signature(const RoutineSignature& signature, const RenderContext& ctx, RenderOut& out);
std::string_view routine_kind_keyword(RoutineKind kind);
bool render_drop_behavior(const std::optional<DropBehavior>& behavior, RenderOut& out);
bool render_comment_on(const CommentOnStatement& s, const RenderContext& ctx, RenderOut& out);
// views, indexes, types, DROP and ALTER ... SET SCHEMA (ddl_objects.cpp)
bool render_create_view(const CreateView& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_view(const AlterView& s, const RenderContext& ctx, RenderOut& out);
bool render_create_index(const CreateIndex& s, const RenderContext& ctx, RenderOut& out);
bool render_create_type(const CreateType& s, const RenderContext& ctx, RenderOut& out);
bool render_type_definition(const CreateTypeDefinition& definition, const RenderContext& ctx, RenderOut& out);
bool render_drop(const DropStatement& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_event(const DropEvent& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_transform(const DropTransform& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_index(const DropIndexOnTable& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_object_schema(const AlterObjectSchema& s, const RenderContext& ctx, RenderOut& out);
// extensions and object references (ddl_extensions.cpp)
bool render_object_reference(const ObjectReference& ref, const RenderContext& ctx, RenderOut& out);
bool render_create_extension(const CreateExtension& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_extension(const AlterExtension& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_object_depends(const AlterObjectDepends& s, const RenderContext& ctx, RenderOut& out);
// schemas, databases, secrets and virtual tables (ddl_databases.cpp)
bool render_create_schema(const CreateSchema& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_database(const DropDatabase& s, const RenderContext& ctx, RenderOut& out);
bool render_create_database(const CreateDatabase& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_database(const AlterDatabase& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_database_options(const AlterDatabaseOptions& s, const RenderContext& ctx, RenderOut& out);
bool render_create_secret(const CreateSecret& s, const RenderContext& ctx, RenderOut& out);
bool render_create_virtual_table(const CreateVirtualTable& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_secret(const DropSecretStmt& s, const RenderContext& ctx, RenderOut& out);
// transactions (transaction.cpp)
bool render_transaction(const TransactionStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_xa(const XaStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_transaction_modes(List<TransactionMode> modes, RenderOut& out);
bool render_transaction_keyword(const std::optional<TransactionKeyword>& keyword, RenderOut& out);
// EXECUTE, which CREATE TABLE ... AS EXECUTE also writes (utility_prepared.cpp)
bool render_execute(const ExecuteStatement& stmt, const RenderContext& ctx, RenderOut& out);
// GRANT and REVOKE (access.cpp)
bool render_access_control(const AccessControlStatement& stmt, const RenderContext& ctx, RenderOut& out);
// session statements and SET pieces (session.cpp)
bool render_session(const SessionStatement& stmt, const RenderContext& ctx, RenderOut& out);
bool render_alter_system(const AlterSystem& stmt, const RenderContext& ctx, RenderOut& out);
bool render_assignment_operator(AssignmentSpelling assignment, const RenderContext& ctx, RenderOut& out);
bool render_set_scope(const std::optional<SetScope>& scope, RenderOut& out);
bool render_setting_value(const SetParameterValue& value, const RenderContext& ctx, RenderOut& out);
bool render_set_value(const SetValue& value, const RenderContext& ctx, RenderOut& out);
bool render_special_set_value(const SpecialSetValue& value, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
