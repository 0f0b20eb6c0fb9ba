// The printers of table definitions that CREATE TABLE and ALTER TABLE share.
#pragma once
#include <optional>

#include "syntax/ast/fwd.h"
#include "syntax/render/context.h"

namespace korvel {

// the types of the family these printers take, declared
struct AlterSequence; struct AlterTable; struct ColumnDef; struct ConstraintCharacteristics; struct CreateSequence;
struct CreateTable; struct ForeignKeyRef; struct IdentityOption; struct PartitionBound; struct TableConstraintDef;

bool render_alter_table(const AlterTable& s, const RenderContext& ctx, RenderOut& out);
bool render_create_sequence(const CreateSequence& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_sequence(const AlterSequence& s, const RenderContext& ctx, RenderOut& out);
bool render_create_table(const CreateTable& s, const RenderContext& ctx, RenderOut& out);
// A column definition after its name: type, STORAGE, COMPRESSION, constraints.
bool render_column_def_tail(const ColumnDef& column, const RenderContext& ctx, RenderOut& out);
bool render_table_constraint(const TableConstraintDef& def, const RenderContext& ctx, RenderOut& out);
bool render_foreign_key_ref(const ForeignKeyRef& ref, const RenderContext& ctx, RenderOut& out);
bool render_constraint_characteristics(const std::optional<ConstraintCharacteristics>& c, const RenderContext& ctx,
                                       RenderOut& out);
// One identity or sequence option.
bool render_sequence_option(const IdentityOption& option, const RenderContext& ctx, RenderOut& out);
bool render_partition_bound(const PartitionBound& bound, const RenderContext& ctx, RenderOut& out);
// The columns of an index or of a key, each with its sort order; a COLLATE
// over a name is written bare when `bare_collate` is set.
bool render_index_columns(List<IndexColumn> columns, bool bare_collate, const RenderContext& ctx, RenderOut& out);
bool render_nulls_distinct(const std::optional<bool>& nulls_not_distinct, RenderOut& out);

}  // namespace korvel
