// The table row shared by the call and special-form tests: which setting a
// case parses under, and whether it compares the written JSON or the sketch.
#pragma once
#include <ostream>
#include <string>

#include "test_expr_harness.h"

namespace korvel::expr_test {

struct CallCase {
  const char* mode;  // "tree": the written JSON; "shape": the sketch
  const char* setting;  // lenient, ansi, databricks, restricted, connect_by, select_item
  const char* sql;
  const char* expected;
};

inline std::string run_call_case(const CallCase& c) {
  Options o;
  const std::string s = c.setting;
  if (s == "ansi") o.dialect = Dialect::Ansi;
  if (s == "databricks") o.dialect = Dialect::Databricks;
  o.restricted = s == "restricted";
  o.connect_by = s == "connect_by";
  o.select_item = s == "select_item";
  return std::string(c.mode) == "shape" ? shape(c.sql, o) : run(c.sql, o);
}

inline void PrintTo(const CallCase& c, std::ostream* os) { *os << c.setting << ": " << c.sql; }

}  // namespace korvel::expr_test
