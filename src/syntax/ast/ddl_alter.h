// ALTER TABLE: actions, column changes and dotted column paths.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/types.h"
#include "syntax/ast/ddl_columns.h"
#include "syntax/ast/ddl_table.h"

namespace korvel {

// A dotted column path, outermost part first; never empty.
struct AlterColumnTarget {
  // The last element is the column itself: a plain a is the list [a], and s.a is [s, a], so code
  // that reads only the first part gets the enclosing name.
  List<Ident> parts;
  Meta meta;
};
KORVEL_RECORD(AlterColumnTarget, parts, meta)

struct AlterColumnAction {
  struct SetDefault { Box<Expr> expr; Meta meta; };
  struct DropDefault { Meta meta; };
  struct SetNotNull { Meta meta; };
  struct DropNotNull { Meta meta; };
  // set_data tells SET DATA TYPE from the bare TYPE form and is marked as spelling below, so both
  // forms mean the same change. using_ is null when no USING expression was written; the
  // underscore avoids the C++ keyword.
  struct SetDataType { bool set_data; DataType data_type; OptBox<Expr> using_; Meta meta; };
  // Holds one change at a time, so two changes to a column take two AlterColumn actions in the
  // statement's list.
  std::variant<SetDefault, DropDefault, SetNotNull, DropNotNull, SetDataType> v;
};
KORVEL_RECORD(AlterColumnAction::SetDefault, expr, meta)
KORVEL_RECORD(AlterColumnAction::DropDefault, meta)
KORVEL_RECORD(AlterColumnAction::SetNotNull, meta)
KORVEL_RECORD(AlterColumnAction::DropNotNull, meta)
KORVEL_RECORD(AlterColumnAction::SetDataType, set_data, data_type, using_, meta)
KORVEL_SPELLING(AlterColumnAction::SetDataType, "set_data")
KORVEL_VARIANTS(AlterColumnAction, SetDefault, DropDefault, SetNotNull, DropNotNull, SetDataType)

enum class DetachMode : uint8_t { Concurrently, Finalize };
KORVEL_UNIT_ENUM(DetachMode, Concurrently, Finalize)

struct AlterTableAction {
  // target: the whole dotted path when the new column was named by two or more parts
  struct AddColumn {
    bool if_not_exists;
    // True when the optional word COLUMN was written. It affects how the statement is spelled, not
    // what it does.
    bool column_keyword;
    // Null for a one-part name: ADD COLUMN a INT leaves it null, while ADD COLUMN s.a INT holds
    // [s, a].
    std::optional<AlterColumnTarget> target;
    ColumnDef column;
    Meta meta;
  };
  struct DropColumn {
    bool if_exists;
    bool column_keyword;
    AlterColumnTarget name;
    // Null when no drop behavior was written, which stays distinct from one spelled out.
    std::optional<DropBehavior> behavior;
    Meta meta;
  };
  // The column is a single Ident here, while DropColumn and RenameColumn take a dotted path.
  struct AlterColumn { bool column_keyword; Ident name; AlterColumnAction change; Meta meta; };
  struct AddConstraint { TableConstraintDef constraint; Meta meta; };
  struct DropConstraint { bool if_exists; Ident name; std::optional<DropBehavior> behavior; Meta meta; };
  // The path finds the column, but new_name is one Ident: a rename replaces a name and cannot
  // express a move under another parent.
  struct RenameColumn { bool column_keyword; AlterColumnTarget name; Ident new_name; Meta meta; };
  struct RenameTable { Ident new_name; Meta meta; };
  struct AttachPartition { ObjectName partition; PartitionBound bound; Meta meta; };
  // A null mode is a plain DETACH PARTITION. CONCURRENTLY and FINALIZE share one enum, so they
  // cannot be combined.
  struct DetachPartition { ObjectName partition; std::optional<DetachMode> mode; Meta meta; };
  std::variant<AddColumn, DropColumn, AlterColumn, AddConstraint, DropConstraint, RenameColumn, RenameTable,
               AttachPartition, DetachPartition>
      v;
};
KORVEL_RECORD(AlterTableAction::AddColumn, if_not_exists, column_keyword, target, column, meta)
KORVEL_SPELLING(AlterTableAction::AddColumn, "column_keyword")
KORVEL_RECORD(AlterTableAction::DropColumn, if_exists, column_keyword, name, behavior, meta)
KORVEL_SPELLING(AlterTableAction::DropColumn, "column_keyword")
KORVEL_RECORD(AlterTableAction::AlterColumn, column_keyword, name, change, meta)
KORVEL_SPELLING(AlterTableAction::AlterColumn, "column_keyword")
KORVEL_RECORD(AlterTableAction::AddConstraint, constraint, meta)
KORVEL_RECORD(AlterTableAction::DropConstraint, if_exists, name, behavior, meta)
KORVEL_RECORD(AlterTableAction::RenameColumn, column_keyword, name, new_name, meta)
KORVEL_SPELLING(AlterTableAction::RenameColumn, "column_keyword")
KORVEL_RECORD(AlterTableAction::RenameTable, new_name, meta)
KORVEL_RECORD(AlterTableAction::AttachPartition, partition, bound, meta)
KORVEL_RECORD(AlterTableAction::DetachPartition, partition, mode, meta)
KORVEL_VARIANTS(AlterTableAction, AddColumn, DropColumn, AlterColumn, AddConstraint, DropConstraint, RenameColumn,
                RenameTable, AttachPartition, DetachPartition)

struct AlterTable {
  bool if_exists;
  ObjectName name;
  // One statement can carry several actions: DROP COLUMN a, DROP COLUMN b gives two entries.
  List<AlterTableAction> actions;
  Meta meta;
};
KORVEL_RECORD(AlterTable, if_exists, name, actions, meta)

}  // namespace korvel
