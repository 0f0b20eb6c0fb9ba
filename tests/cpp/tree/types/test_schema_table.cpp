// The generic writer over every tree type. Each type reachable from the tree's
// roots (as schema_dump reaches them) is built, written, and compared with a
// text derived from its reflection alone:
//
//   record        {"key":value,...}, every member, in declaration order
//   unit enum     "Name", for every value
//   enumeration   every inhabited variant: "Name" without payload,
//                 {"Name":{members}}, {"Name":value} or {"Name":[values]}
//   wrappers      absent optional / OptBox / OptList -> null, List -> [],
//                 Box and present wrappers -> the value itself
//
// Each record and struct payload is written twice: minimal (optionals absent,
// lists empty, flags false, first values) and filled (its own optionals
// present, lists of one, OptLists present, flags true, last unit values).
// Which members are optional and what the keys are is the reader-table
// tests' business (they compare schema_dump with the reader's tables); this
// table checks that the writer turns every declaration into the right text.
#include <gtest/gtest.h>

#include "schema_table.h"
#include "syntax/ast/all_types.h"
#include "syntax/ast/type_units.h"
#include "syntax/json/writer_statements.h"

namespace korvel::schema_table {

// the walk starts at every root of the tree
KORVEL_TYPE_UNITS(KORVEL_SCHEMA_TABLE_DECLARE_ROOT, _)
KORVEL_TYPE_UNIT_STATEMENT(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)

}  // namespace korvel::schema_table

namespace korvel {
namespace {

template <class... T>
size_t walk(TypeList<T...>) {
  schema_table::SchemaTable table;
  (table.type<T>(), ...);
  return table.types_seen();
}

TEST(WriterSchemaTable, EveryTypeIsWrittenAsItsReflectionSays) {
  // the walk reaches the whole tree, not only its roots
  EXPECT_GT(walk(TreeRoots{}), 600u);
}

}  // namespace
}  // namespace korvel
