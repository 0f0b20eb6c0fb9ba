// DESCRIBE, ATTACH/DETACH, EXPORT/IMPORT, PRAGMA, VACUUM, ANALYZE, REINDEX, CHECKPOINT,
// IMPORT TABLE, UPDATE EXTENSIONS and LOAD.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/utility_copy.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

struct SetParameterValue;

struct DescribeColumn {
  struct Name { Ident name; Meta meta; };
  struct Wild { Literal pattern; Meta meta; };
  std::variant<Name, Wild> v;
};
KORVEL_RECORD(DescribeColumn::Name, name, meta)
KORVEL_RECORD(DescribeColumn::Wild, pattern, meta)
KORVEL_VARIANTS(DescribeColumn, Name, Wild)

struct DescribeStatement {
  ExplainKeyword keyword;
  ObjectName table;
  std::optional<DescribeColumn> column;
  Meta meta;
};
KORVEL_RECORD(DescribeStatement, keyword, table, column, meta)

struct AttachStatement {
  bool database_keyword;
  Expr target;
  Ident schema;
  Meta meta;
};
KORVEL_RECORD(AttachStatement, database_keyword, target, schema, meta)

struct DetachStatement {
  bool database_keyword;
  bool if_exists;
  Ident schema;
  Meta meta;
};
KORVEL_RECORD(DetachStatement, database_keyword, if_exists, schema, meta)

struct ExportStatement {
  std::optional<Ident> database;
  Literal path;
  bool parenthesized;
  List<CopyOption> options;
  Meta meta;
};
KORVEL_RECORD(ExportStatement, database, path, parenthesized, options, meta)

struct ImportStatement {
  Literal path;
  Meta meta;
};
KORVEL_RECORD(ImportStatement, path, meta)

struct PragmaStatement {
  ObjectName name;
  OptBox<SetParameterValue> value;
  bool parenthesized;  // name(value) rather than name = value
  Meta meta;
};
KORVEL_RECORD(PragmaStatement, name, value, parenthesized, meta)

enum class VacuumOptionSyntax : uint8_t { Keyword, Parenthesized };
KORVEL_UNIT_ENUM(VacuumOptionSyntax, Keyword, Parenthesized)

struct VacuumStatement {
  std::optional<Ident> schema;
  std::optional<Expr> into;
  std::optional<VacuumOptionSyntax> analyze;
  std::optional<ObjectName> table;
  OptList<Ident> columns;
  Meta meta;
};
KORVEL_RECORD(VacuumStatement, schema, into, analyze, table, columns, meta)

struct AnalyzeStatement {
  std::optional<ObjectName> target;
  OptList<Ident> columns;
  Meta meta;
};
KORVEL_RECORD(AnalyzeStatement, target, columns, meta)

struct ReindexStatement {
  std::optional<ObjectName> target;
  Meta meta;
};
KORVEL_RECORD(ReindexStatement, target, meta)

struct CheckpointStatement {
  bool force;
  std::optional<Ident> database;
  Meta meta;
};
KORVEL_RECORD(CheckpointStatement, force, database, meta)

struct ImportTableStatement {
  List<Literal> files;
  Meta meta;
};
KORVEL_RECORD(ImportTableStatement, files, meta)

struct UpdateExtensionsStatement {
  List<Ident> extensions;
  Meta meta;
};
KORVEL_RECORD(UpdateExtensionsStatement, extensions, meta)

struct LoadTarget {
  struct Name { Ident name; Meta meta; };
  struct Path { Literal path; Meta meta; };
  std::variant<Name, Path> v;
};
KORVEL_RECORD(LoadTarget::Name, name, meta)
KORVEL_RECORD(LoadTarget::Path, path, meta)
KORVEL_VARIANTS(LoadTarget, Name, Path)

struct LoadStatement {
  LoadTarget target;
  Meta meta;
};
KORVEL_RECORD(LoadStatement, target, meta)

}  // namespace korvel
