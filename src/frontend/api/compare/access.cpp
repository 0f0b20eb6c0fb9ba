// Comparison of access control and accounts.
#include "frontend/api/compare/comparer.h"
#include "syntax/ast/access.h"
#include "syntax/ast/access_accounts.h"

namespace korvel::tree_compare {

// The payloads of the family's rows (ast/statement_groups.h), listed here
// so that this unit does not see the rows: one left out is a symbol the
// link names.
#define KORVEL_COMPARED_ACCESS_(X, a) \
  X(a, AccessControlStatement) X(a, CreateUser) X(a, AlterUser) X(a, UserRoleList)

KORVEL_COMPARE_STATEMENTS_DEFINE(KORVEL_COMPARED_ACCESS_)

}  // namespace korvel::tree_compare
