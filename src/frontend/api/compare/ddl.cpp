// Comparison of the schema statements.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/ddl_alter.h"
#include "syntax/ast/ddl_databases.h"
#include "syntax/ast/ddl_extensions.h"
#include "syntax/ast/ddl_objects.h"
#include "syntax/ast/ddl_sequence.h"
#include "syntax/ast/ddl_storage.h"
#include "syntax/ast/ddl_table.h"

namespace korvel::tree_compare {

// The payloads of the family's rows (ast/statement_groups.h), listed here
// so that this unit does not see the rows: one left out is a symbol the
// link names.
#define KORVEL_COMPARED_DDL_(X, a) \
  X(a, CreateTable) X(a, AlterTable) X(a, DropStatement) X(a, CreateView) X(a, AlterView) X(a, CreateIndex) \
  X(a, DropEvent) X(a, DropIndexOnTable) X(a, DropTransform) X(a, CreateType) X(a, AlterObjectSchema) \
  X(a, CreateSchema) X(a, DropDatabase) X(a, CreateDatabase) X(a, CommentOnStatement) X(a, CreateSecret) \
  X(a, DropSecretStmt) X(a, CreateVirtualTable) X(a, AlterDatabase) X(a, AlterDatabaseOptions) \
  X(a, CreateExtension) X(a, AlterExtension) X(a, AlterObjectDepends) X(a, CreateSequence) X(a, AlterSequence) \
  X(a, CreateTablespace) X(a, AlterTablespace) X(a, DropTablespace) X(a, CreateLogfileGroup) \
  X(a, AlterLogfileGroup) X(a, DropLogfileGroup) X(a, CreateServer) X(a, AlterServer) X(a, DropServer) \
  X(a, AlterInstance) X(a, CreateSpatialReferenceSystem) X(a, DropSpatialReferenceSystem) X(a, CreateResourceGroup) \
  X(a, AlterResourceGroup) X(a, DropResourceGroup)

KORVEL_COMPARE_STATEMENTS_DEFINE(KORVEL_COMPARED_DDL_)

}  // namespace korvel::tree_compare
