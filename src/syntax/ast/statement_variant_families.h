// The statement variants by family (the families of the grammar and the
// renderer), for the comparison split into one unit per family: each variant
// belongs to exactly one family, checked below. (statement_families.h lists
// the boxed payload types by family, for the writer, reader and walks.)
#pragma once
#include <array>
#include <cstdint>
#include <type_traits>

#include "syntax/ast/statement.h"

namespace korvel {

#define KORVEL_STATEMENTS_QUERY(X) X(Query) X(Pivot) X(Unpivot)
#define KORVEL_STATEMENTS_DDL(X)                                                                              \
  X(CreateTable) X(AlterTable) X(Drop) X(CreateSchema) X(CreateView) X(AlterView) X(CreateIndex) X(DropEvent) \
  X(DropDatabase) X(DropIndex) X(CreateDatabase) X(DropTransform) X(Truncate) X(CommentOn) X(CreateSecret)    \
  X(DropSecret) X(CreateType) X(CreateVirtualTable) X(CreateSequence) X(AlterSequence) X(CreateExtension)     \
  X(AlterExtension) X(AlterObjectDepends) X(AlterObjectSchema) X(CreateTablespace) X(AlterTablespace)         \
  X(DropTablespace) X(CreateLogfileGroup) X(AlterLogfileGroup) X(DropLogfileGroup) X(AlterDatabase)          \
  X(AlterDatabaseOptions) X(CreateServer) X(AlterServer) X(DropServer) X(AlterInstance)                       \
  X(CreateSpatialReferenceSystem) X(DropSpatialReferenceSystem) X(CreateResourceGroup) X(AlterResourceGroup)  \
  X(DropResourceGroup)
#define KORVEL_STATEMENTS_DML(X) X(Insert) X(Update) X(Delete) X(Merge)
#define KORVEL_STATEMENTS_ACCESS(X) X(AccessControl) X(CreateUser) X(AlterUser) X(UserRoleList)
#define KORVEL_STATEMENTS_SESSION(X) X(Session) X(AlterSystem)
#define KORVEL_STATEMENTS_TRANSACTION(X) X(Transaction) X(Xa)
#define KORVEL_STATEMENTS_UTILITY(X)                                                                           \
  X(Copy) X(CopyInto) X(Export) X(Import) X(Explain) X(Describe) X(Show) X(ShowRef) X(Kill) X(Handler)        \
  X(Install) X(Uninstall) X(Shutdown) X(Restart) X(Clone) X(ImportTable) X(Help) X(Binlog) X(Pragma)          \
  X(Attach) X(Detach) X(Checkpoint) X(Load) X(LoadData) X(UpdateExtensions) X(Vacuum) X(Reindex) X(Analyze)   \
  X(TableMaintenance) X(CacheIndex) X(LoadIndex) X(Rename) X(Flush) X(Purge) X(Replication) X(Use)            \
  X(Prepare) X(Execute) X(PrepareFrom) X(ExecuteUsing) X(Deallocate) X(Call) X(Do) X(DoExpressions)           \
  X(LockTables) X(UnlockTables) X(InstanceLock)
#define KORVEL_STATEMENTS_ROUTINE(X)                                                                           \
  X(CreateFunction) X(CreateProcedure) X(AlterRoutine) X(DropRoutine) X(CreateMacro) X(CreateEvent)           \
  X(AlterEvent) X(CreateTrigger) X(CreateStoredTrigger)
#define KORVEL_STATEMENTS_PROCEDURAL(X)                                                                        \
  X(Compound) X(If) X(Case) X(Loop) X(While) X(Repeat) X(Leave) X(Iterate) X(Return) X(OpenCursor)            \
  X(FetchCursor) X(CloseCursor) X(Signal) X(Resignal) X(GetDiagnostics)

// F(Family, its variant list).
#define KORVEL_STATEMENT_VARIANT_FAMILIES(F)                                                                  \
  F(Query, KORVEL_STATEMENTS_QUERY) F(Ddl, KORVEL_STATEMENTS_DDL) F(Dml, KORVEL_STATEMENTS_DML)      \
  F(Access, KORVEL_STATEMENTS_ACCESS) F(Session, KORVEL_STATEMENTS_SESSION)                          \
  F(Transaction, KORVEL_STATEMENTS_TRANSACTION) F(Utility, KORVEL_STATEMENTS_UTILITY)               \
  F(Routine, KORVEL_STATEMENTS_ROUTINE) F(Procedural, KORVEL_STATEMENTS_PROCEDURAL)

#define KORVEL_STATEMENT_FAMILY_NAME_(Family, List) Family,
enum class StatementFamily : uint8_t { KORVEL_STATEMENT_VARIANT_FAMILIES(KORVEL_STATEMENT_FAMILY_NAME_) };
#undef KORVEL_STATEMENT_FAMILY_NAME_

// The table is a template over the statement type (always Statement) so
// that it is built, and checked, only in a unit that asks for a statement's
// family: building it costs seconds, and every comparison unit reads the
// lists above.
namespace statement_family_detail {

inline constexpr uint8_t NONE = 0xFF;

template <class S>
consteval std::array<uint8_t, EnumInfo<S>::count> table() {
  std::array<uint8_t, EnumInfo<S>::count> t{};
  for (uint8_t& f : t) f = NONE;
  auto put = [&](std::size_t index, StatementFamily family) {
    if (t[index] != NONE) throw "a statement variant is listed in two families";
    t[index] = static_cast<uint8_t>(family);
  };
#define KORVEL_STATEMENT_FAMILY_PUT_(V) put(variant_index_v<S, typename S::V>, family);
#define KORVEL_STATEMENT_FAMILY_ROWS_(Family, List) \
  {                                                 \
    const StatementFamily family = StatementFamily::Family; \
    List(KORVEL_STATEMENT_FAMILY_PUT_)              \
  }
  KORVEL_STATEMENT_VARIANT_FAMILIES(KORVEL_STATEMENT_FAMILY_ROWS_)
#undef KORVEL_STATEMENT_FAMILY_ROWS_
#undef KORVEL_STATEMENT_FAMILY_PUT_
  // `Other` can never be built; every other variant has its family.
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] == NONE) throw "a statement variant without a family";
  }
  return t;
}

}  // namespace statement_family_detail

// The family of each Statement variant, by variant index (`Other` has none).
template <class S>
inline constexpr std::array<uint8_t, EnumInfo<S>::count> statement_families = statement_family_detail::table<S>();

template <class S>
StatementFamily statement_family(const S& s) {
  static_assert(std::is_same_v<S, Statement>);
  return static_cast<StatementFamily>(statement_families<S>[s.v.index()]);
}

}  // namespace korvel
