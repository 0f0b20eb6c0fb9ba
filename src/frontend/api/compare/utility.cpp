// Comparison of the utility statements.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/session.h"
#include "syntax/ast/utility.h"
#include "syntax/ast/utility_admin.h"
#include "syntax/ast/utility_copy.h"
#include "syntax/ast/utility_load.h"
#include "syntax/ast/utility_maintenance.h"
#include "syntax/ast/utility_prepared.h"
#include "syntax/ast/utility_replication.h"
#include "syntax/ast/utility_show.h"

namespace korvel::tree_compare {

// The payloads of the family's rows (ast/statement_groups.h), listed here
// so that this unit does not see the rows: one left out is a symbol the
// link names.
#define KORVEL_COMPARED_UTILITY_(X, a) \
  X(a, ExplainStatement) X(a, DescribeStatement) X(a, HandlerStatement) X(a, PragmaStatement) X(a, AttachStatement) \
  X(a, DetachStatement) X(a, RenameStatement) X(a, ShowStatement) X(a, ReplicationStatement) X(a, KillStatement) \
  X(a, InstallStatement) X(a, UninstallStatement) X(a, CloneStatement) X(a, HelpStatement) X(a, BinlogStatement) \
  X(a, FlushStatement) X(a, PurgeStatement) X(a, InstanceLockStatement) X(a, CopyStatement) X(a, CopyIntoStatement) \
  X(a, ExportStatement) X(a, ImportStatement) X(a, ImportTableStatement) X(a, LoadDataStatement) X(a, UseStatement) \
  X(a, PrepareStatement) X(a, ExecuteStatement) X(a, PrepareFromStatement) X(a, ExecuteUsingStatement) \
  X(a, DeallocateStatement) X(a, CallStatement) X(a, DoStatement) X(a, DoExpressionsStatement) \
  X(a, CheckpointStatement) X(a, LoadStatement) X(a, UpdateExtensionsStatement) X(a, VacuumStatement) \
  X(a, ReindexStatement) X(a, AnalyzeStatement) X(a, TableMaintenanceStatement) X(a, CacheIndexStatement) \
  X(a, LoadIndexStatement) X(a, LockTablesStatement) X(a, UnlockTablesStatement)

KORVEL_COMPARE_STATEMENTS_DEFINE(KORVEL_COMPARED_UTILITY_)

}  // namespace korvel::tree_compare
