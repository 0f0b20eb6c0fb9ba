// LOAD DATA / LOAD XML and IMPORT TABLE.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"

namespace korvel {

// Describes bulk loads as plain data, with LOAD DATA and LOAD XML sharing one statement struct
// told apart by its format field. The members of that struct follow the order in which MySQL
// writes the clauses. Clauses with several parts get their own struct, held as an optional that is
// empty when the clause is absent.
struct UpdateAssignment;

enum class LoadFormat : uint8_t { Data, Xml };
KORVEL_UNIT_ENUM(LoadFormat, Data, Xml)

enum class LoadPriority : uint8_t { LowPriority, Concurrent };
KORVEL_UNIT_ENUM(LoadPriority, LowPriority, Concurrent)

enum class DuplicateHandling : uint8_t { Replace, Ignore };
KORVEL_UNIT_ENUM(DuplicateHandling, Replace, Ignore)

enum class FieldsKeyword : uint8_t { Fields, Columns };
KORVEL_UNIT_ENUM(FieldsKeyword, Fields, Columns)

enum class IgnoreRowsUnit : uint8_t { Lines, Rows };
KORVEL_UNIT_ENUM(IgnoreRowsUnit, Lines, Rows)

struct LoadDataEnclosed {
  // True for OPTIONALLY ENCLOSED BY, false for plain ENCLOSED BY.
  bool optionally;
  Literal value;
  Meta meta;
};
KORVEL_RECORD(LoadDataEnclosed, optionally, value, meta)

struct LoadDataFields {
  // FIELDS and COLUMNS introduce the same clause in MySQL, so this records wording and not
  // meaning.
  FieldsKeyword spelling;
  std::optional<Literal> terminated_by;
  std::optional<LoadDataEnclosed> enclosed_by;
  std::optional<Literal> escaped_by;
  Meta meta;
};
KORVEL_RECORD(LoadDataFields, spelling, terminated_by, enclosed_by, escaped_by, meta)
KORVEL_SPELLING(LoadDataFields, "spelling")

struct LoadDataLines {
  std::optional<Literal> starting_by;
  std::optional<Literal> terminated_by;
  Meta meta;
};
KORVEL_RECORD(LoadDataLines, starting_by, terminated_by, meta)

struct LoadDataIgnoreRows {
  // IGNORE 1 LINES gives count 1 and unit Lines.
  Literal count;
  IgnoreRowsUnit unit;
  Meta meta;
};
KORVEL_RECORD(LoadDataIgnoreRows, count, unit, meta)

struct LoadDataFieldOrVar {
  struct Column { Ident name; Meta meta; };
  struct Variable { Ident name; Meta meta; };  // a user variable receiving the field
  std::variant<Column, Variable> v;
};
KORVEL_RECORD(LoadDataFieldOrVar::Column, name, meta)
KORVEL_RECORD(LoadDataFieldOrVar::Variable, name, meta)
KORVEL_VARIANTS(LoadDataFieldOrVar, Column, Variable)

struct LoadDataStatement {
  LoadFormat format;
  std::optional<LoadPriority> concurrency;
  bool local;
  Literal file;
  // The IGNORE written before INTO TABLE lands here; IGNORE n LINES goes to ignore_rows.
  std::optional<DuplicateHandling> on_duplicate;
  ObjectName table;
  List<Ident> partitions;
  std::optional<Ident> charset;
  // A LOAD XML clause in MySQL, though the type does not tie it to format.
  std::optional<Literal> rows_identified_by;
  std::optional<LoadDataFields> fields;
  std::optional<LoadDataLines> lines;
  std::optional<LoadDataIgnoreRows> ignore_rows;
  // Order matters, since input fields are assigned by position: in (a, @x) the first field goes to
  // a Column and the second to a Variable.
  List<LoadDataFieldOrVar> columns;
  List<UpdateAssignment> set;
  Meta meta;
};
KORVEL_RECORD(LoadDataStatement, format, concurrency, local, file, on_duplicate, table, partitions, charset,
              rows_identified_by, fields, lines, ignore_rows, columns, set, meta)

struct ImportTableStatement {
  List<Literal> files;
  Meta meta;
};
KORVEL_RECORD(ImportTableStatement, files, meta)

}  // namespace korvel
