// Data-changing statements: INSERT (and REPLACE), UPDATE, DELETE and MERGE,
// with their targets, sources, upsert clauses, RETURNING and MERGE actions.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/items.h"
#include "syntax/ast/cte.h"
#include "syntax/ast/from.h"
#include "syntax/ast/query.h"

namespace korvel {

// Models the data-changing statements as plain records, with Insert, Update, Delete and Merge as
// the roots; REPLACE is an Insert with another verb. Each root has an optional With, a target and
// an optional Returning, and differs in what lies between. INSERT ... SET, both upsert forms,
// UPDATE and the MERGE update action all hold their assignments as lists of UpdateAssignment. Some
// nested structs reuse the name of an outer type, which then needs its korvel:: prefix inside that
// scope.
enum class InsertVerb : uint8_t { Insert, Replace };
KORVEL_UNIT_ENUM(InsertVerb, Insert, Replace)

// The word after INSERT OR / UPDATE OR.
enum class ConflictResolution : uint8_t { Rollback, Abort, Fail, Ignore, Replace };
KORVEL_UNIT_ENUM(ConflictResolution, Rollback, Abort, Fail, Ignore, Replace)

enum class ColumnMatching : uint8_t { ByName, ByPosition };
KORVEL_UNIT_ENUM(ColumnMatching, ByName, ByPosition)

enum class MergeMatchKind : uint8_t { Matched, NotMatchedByTarget, NotMatchedBySource };
// NotMatchedByTarget is a source row with no target row, which is also what a plain WHEN NOT
// MATCHED means; NotMatchedBySource is a target row with no source row.
KORVEL_UNIT_ENUM(MergeMatchKind, Matched, NotMatchedByTarget, NotMatchedBySource)

struct InsertTarget {
  ObjectName name;
  std::optional<Ident> alias;
  AliasSpelling alias_spelling;
  List<Ident> columns;
  Meta meta;
};
KORVEL_RECORD(InsertTarget, name, alias, alias_spelling, columns, meta)
KORVEL_SPELLING(InsertTarget, "alias_spelling")

struct InsertValues {
  // The outer list is rows, the inner one values: VALUES (1, 2), (3, 4) gives two lists of two.
  List<List<InsertValue>> rows;
  Meta meta;
};
KORVEL_RECORD(InsertValues, rows, meta)

struct InsertSource {
  struct DefaultValues {
    DefaultValue default_;
    Meta meta;
  };
  struct Values {
    Box<InsertValues> values;
    Meta meta;
  };
  struct Query {
    // Unqualified, Query here would name the enclosing struct, and the box would point back to its
    // own type.
    Box<korvel::Query> query;
    Meta meta;
  };
  struct Set {
    List<UpdateAssignment> assignments;
    Meta meta;
  };
  std::variant<DefaultValues, Values, Query, Set> v;
};
KORVEL_RECORD(InsertSource::DefaultValues, default_, meta)
KORVEL_RECORD(InsertSource::Values, values, meta)
KORVEL_RECORD(InsertSource::Query, query, meta)
KORVEL_RECORD(InsertSource::Set, assignments, meta)
KORVEL_VARIANTS(InsertSource, DefaultValues, Values, Query, Set)

struct ConflictTarget {
  struct Index {
    List<Expr> columns;
    // The WHERE of the conflict target, which picks a partial index. In ON CONFLICT (a) WHERE b >
    // 0 DO UPDATE SET c = 1 WHERE d > 0, the test on b goes here and the test on d goes to
    // ConflictAction::Update::selection.
    std::optional<Expr> predicate;
    Meta meta;
  };
  struct Constraint {
    Ident name;
    Meta meta;
  };
  std::variant<Index, Constraint> v;
};
KORVEL_RECORD(ConflictTarget::Index, columns, predicate, meta)
KORVEL_RECORD(ConflictTarget::Constraint, name, meta)
KORVEL_VARIANTS(ConflictTarget, Index, Constraint)

struct ConflictAction {
  struct Nothing {
    Meta meta;
  };
  struct Update {
    List<UpdateAssignment> assignments;
    std::optional<Expr> selection;
    Meta meta;
  };
  std::variant<Nothing, Update> v;
};
KORVEL_RECORD(ConflictAction::Nothing, meta)
KORVEL_RECORD(ConflictAction::Update, assignments, selection, meta)
KORVEL_VARIANTS(ConflictAction, Nothing, Update)

// ON CONFLICT [target] DO action
struct OnConflict {
  std::optional<ConflictTarget> target;
  ConflictAction action;
  Meta meta;
};
KORVEL_RECORD(OnConflict, target, action, meta)

struct Upsert {
  struct OnConflict {
    korvel::OnConflict conflict;
    Meta meta;
  };
  struct OnDuplicateKeyUpdate {
    List<UpdateAssignment> assignments;
    Meta meta;
  };
  std::variant<OnConflict, OnDuplicateKeyUpdate> v;
};
KORVEL_RECORD(Upsert::OnConflict, conflict, meta)
KORVEL_RECORD(Upsert::OnDuplicateKeyUpdate, assignments, meta)
KORVEL_VARIANTS(Upsert, OnConflict, OnDuplicateKeyUpdate)

struct Returning {
  List<SelectItem> items;
  Meta meta;
};
KORVEL_RECORD(Returning, items, meta)

struct Insert {
  InsertVerb verb;
  // INSERT OR REPLACE puts Replace here and leaves verb at Insert, while the REPLACE statement is
  // told by verb; a check for replacing behaviour has to look at both.
  std::optional<ConflictResolution> or_action;
  std::optional<With> with;
  InsertTarget target;
  std::optional<ColumnMatching> column_matching;
  std::optional<OverridingKind> overriding;
  InsertSource source;
  // Names the incoming row, as in MySQL's VALUES (1, 2) AS new ON DUPLICATE KEY UPDATE a = new.a;
  // target.alias names the table instead.
  std::optional<TableAlias> row_alias;
  OptBox<Upsert> upsert;
  OptBox<Returning> returning;
  Meta meta;
};
KORVEL_RECORD(Insert, verb, or_action, with, target, column_matching, overriding, source, row_alias, upsert,
              returning, meta)

// The target table of UPDATE, DELETE and MERGE.
struct DmlTarget {
  ObjectName name;
  InheritanceSpelling inheritance;
  std::optional<Ident> alias;
  // Not optional, so it holds a value even without an alias and says something only once alias is
  // known to be set.
  AliasSpelling alias_spelling;
  Meta meta;
};
KORVEL_RECORD(DmlTarget, name, inheritance, alias, alias_spelling, meta)
KORVEL_SPELLING(DmlTarget, "alias_spelling")

// WHERE condition | WHERE CURRENT OF cursor
struct DmlSelection {
  struct Where {
    Expr condition;
    Meta meta;
  };
  struct CurrentOf {
    Ident cursor;
    Meta meta;
  };
  std::variant<Where, CurrentOf> v;
};
KORVEL_RECORD(DmlSelection::Where, condition, meta)
KORVEL_RECORD(DmlSelection::CurrentOf, cursor, meta)
KORVEL_VARIANTS(DmlSelection, Where, CurrentOf)

struct Update {
  std::optional<With> with;
  std::optional<ConflictResolution> or_action;
  DmlTarget target;
  List<UpdateAssignment> assignments;
  List<TableWithJoins> from;
  std::optional<DmlSelection> selection;
  // Together with limit, the order decides which rows are changed: ORDER BY a LIMIT 2 updates the
  // two rows lowest in a.
  List<OrderByExpr> order_by;
  std::optional<Limit> limit;
  OptBox<Returning> returning;
  Meta meta;
};
KORVEL_RECORD(Update, with, or_action, target, assignments, from, selection, order_by, limit, returning, meta)

struct Delete {
  std::optional<With> with;
  DmlTarget target;
  List<TableWithJoins> using_;
  std::optional<DmlSelection> selection;
  List<OrderByExpr> order_by;
  std::optional<Limit> limit;
  OptBox<Returning> returning;
  Meta meta;
};
KORVEL_RECORD(Delete, with, target, using_, selection, order_by, limit, returning, meta)

struct MergeAction {
  struct Insert {
    List<Ident> columns;
    std::optional<OverridingKind> overriding;
    // A flat list, unlike the nested one of InsertValues, since the action inserts a single row
    // for a source row.
    List<InsertValue> values;
    Meta meta;
  };
  struct InsertDefault {
    DefaultValue default_;
    Meta meta;
  };
  struct Update {
    List<UpdateAssignment> assignments;
    Meta meta;
  };
  struct UpdateStar {
    Meta meta;
  };
  struct InsertStar {
    Meta meta;
  };
  struct InsertByName {
    // Tells INSERT BY NAME * (true) from INSERT BY NAME (false).
    bool star;
    Meta meta;
  };
  struct Error {
    Meta meta;
  };
  struct Delete {
    Meta meta;
  };
  struct DoNothing {
    Meta meta;
  };
  std::variant<Insert, InsertDefault, Update, UpdateStar, InsertStar, InsertByName, Error, Delete, DoNothing> v;
};
KORVEL_RECORD(MergeAction::Insert, columns, overriding, values, meta)
KORVEL_RECORD(MergeAction::InsertDefault, default_, meta)
KORVEL_RECORD(MergeAction::Update, assignments, meta)
KORVEL_RECORD(MergeAction::UpdateStar, meta)
KORVEL_RECORD(MergeAction::InsertStar, meta)
KORVEL_RECORD(MergeAction::InsertByName, star, meta)
KORVEL_RECORD(MergeAction::Error, meta)
KORVEL_RECORD(MergeAction::Delete, meta)
KORVEL_RECORD(MergeAction::DoNothing, meta)
KORVEL_VARIANTS(MergeAction, Insert, InsertDefault, Update, UpdateStar, InsertStar, InsertByName, Error, Delete,
                DoNothing)

struct MergeWhenClause {
  MergeMatchKind match_kind;
  std::optional<Expr> condition;
  MergeAction action;
  Meta meta;
};
KORVEL_RECORD(MergeWhenClause, match_kind, condition, action, meta)

struct Merge {
  std::optional<With> with;
  DmlTarget target;
  TableWithJoins using_;
  Expr on;
  // Order carries meaning: for a given row, the first clause whose kind fits and whose condition
  // is absent or true acts, and later ones are skipped. Sorting the clauses could change the
  // result.
  List<MergeWhenClause> clauses;
  OptBox<Returning> returning;
  Meta meta;
};
KORVEL_RECORD(Merge, with, target, using_, on, clauses, returning, meta)

}  // namespace korvel
