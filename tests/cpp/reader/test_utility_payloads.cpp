// Payloads of table versions, table-maintenance kinds, FLUSH options and COPY
// option values read straight from JSON text: both forms, members of other
// variants skipped, the exact message and position of each refusal, and the
// budget their members share.
#include <gtest/gtest.h>

#include <string>

#include "syntax/arena.h"
#include "syntax/ast/query_types.h"
#include "syntax/ast/table_version.h"
#include "syntax/ast/utility_admin.h"
#include "syntax/ast/utility_copy.h"
#include "syntax/ast/utility_maintenance.h"
#include "syntax/json/reader.h"

namespace korvel {
namespace {

// A std::string, so the rows below can append their position with +. The column counts characters
// consumed when the budget ran out: 0 for "[" with no budget, because the refusal comes before the
// bracket is taken.
const std::string DEPTH = "deserialization exceeded the configured recursion-depth limit";
// 30 characters once expanded, and the columns in the tables count on that: changing its length
// moves each expected position behind an @M. The record is written as an object and its span as an
// array, so both forms of a record are read.
constexpr const char* META = R"({"span": [0, 1], "node_id": 1})";
// 93 characters, with both metas in array form. In {"ForSystemTimeAsOf": [@E]} the payload's
// bracket is column 23, the expression ends at 116 and the closing bracket is the expected 117.
constexpr const char* COLUMN =
    R"({"Column": {"name": [{"sym": 1, "quote": "None", "meta": [[0, 1], 2]}], "meta": [[0, 1], 3]}})";

// Reduces a read to one string, so that success and failure compare the same way. The arena is
// local and the tree is dropped with it; only whether the read succeeded, and the error's text,
// leave the function.
template <class T>
std::string error_of(std::string_view text, DepthBudget budget) {
  Arena arena;
  auto r = read_json_text<T>(text, arena, budget);
  return r ? std::string("ok") : r.error().text();
}

using Reader = std::string (*)(std::string_view, DepthBudget);

// An aggregate filled by position: the rows of all three tables depend on the order of these
// fields.
struct PayloadCase {
  Reader read;
  std::string text;  // @M stands for a meta, @E for an expression
  // Units the read starts with. Small values place the refusal at a chosen member; FULL leaves the
  // budget out of the case.
  DepthBudget budget;
  std::string expected;  // "ok" or the error text
};

// Each search restarts at the front of the text, so the loop ends only because neither replacement
// contains a mark. The 2 is the length of a mark, and a new mark must have that length too.
std::string expand(std::string text) {
  for (auto [mark, with] : {std::pair{"@M", META}, std::pair{"@E", COLUMN}}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, 2, with);
  }
  return text;
}

// Each instantiation has the same signature, so one table row type serves different target types.
// The optional here is what lets a bare null read as "ok", and the List in FLUSH adds an outer
// array that takes a unit of its own.
constexpr Reader VERSION = error_of<std::optional<TableVersion>>;
constexpr Reader MAINTENANCE = error_of<TableMaintenanceKind>;
constexpr Reader FLUSH = error_of<List<FlushOption>>;
constexpr Reader COPY = error_of<CopyOptionValue>;
constexpr DepthBudget FULL = DOCUMENT_DEPTH_BUDGET;

class UtilityPayload : public ::testing::TestWithParam<PayloadCase> {};
TEST_P(UtilityPayload, Reads) {
  const auto& c = GetParam();
  // The expanded text goes into the failure message because the expected columns count over it,
  // not over the row as written.
  EXPECT_EQ(c.read(expand(c.text), c.budget), c.expected) << expand(c.text);
}

// Null is accepted before any unit is charged, hence "ok" with a budget of 0. A missing field is
// reported at the payload's closing brace, when all members have been seen. A second key beside
// the variant fails at column 61, the brace that ends the payload. Skipping is not free: with one
// unit, the value of the unknown "x" is refused at column 27, just before the 1. With two units
// the meta itself opens at column 31, but its span's array is refused at 39.
INSTANTIATE_TEST_SUITE_P(
    TableVersions, UtilityPayload,
    ::testing::Values(
        PayloadCase{VERSION, "null", 0, "ok"},
        PayloadCase{VERSION, "nul", FULL, "EOF while parsing a value at line 1 column 3"},
        PayloadCase{VERSION, "nil", FULL, "expected ident at line 1 column 2"},
        PayloadCase{VERSION, "[", 0, DEPTH + " at line 1 column 0"},
        PayloadCase{VERSION, R"("ForSystemTimeAll")", FULL,
                    "invalid type: unit variant, expected struct variant at line 1 column 18"},
        PayloadCase{VERSION, R"({"AsOf": {}})", FULL,
                    "unknown variant `AsOf`, expected one of `ForSystemTimeAsOf`, `ForSystemTimeFromTo`, "
                    "`ForSystemTimeBetween`, `ForSystemTimeContainedIn`, `ForSystemTimeAll`, `VersionAsOf`, "
                    "`TimestampAsOf` at line 1 column 7"},
        PayloadCase{VERSION, R"({"ForSystemTimeAll": {"meta": @M}})", FULL, "ok"},
        PayloadCase{VERSION, R"({"ForSystemTimeAll": [@M]})", FULL, "ok"},
        PayloadCase{VERSION, R"({"ForSystemTimeAll": []})", FULL,
                    "invalid length 0, expected struct variant TableVersion::ForSystemTimeAll with 1 element at line 1 "
                    "column 23"},
        PayloadCase{VERSION, R"({"ForSystemTimeAsOf": [@E]})", FULL,
                    "invalid length 1, expected struct variant TableVersion::ForSystemTimeAsOf with 2 elements at line "
                    "1 column 117"},
        PayloadCase{VERSION, R"({"ForSystemTimeAsOf": {"meta": @M}})", FULL,
                    "missing field `point` at line 1 column 62"},
        PayloadCase{VERSION, R"({"ForSystemTimeFromTo": {"end": @E, "meta": @M}})", FULL,
                    "missing field `start` at line 1 column 166"},
        // `point` is no member of `VersionAsOf`: skipped, and `version` is missing
        PayloadCase{VERSION, R"({"VersionAsOf": {"point": @E, "meta": @M}})", FULL,
                    "missing field `version` at line 1 column 160"},
        PayloadCase{VERSION, R"({"ForSystemTimeAll": {"meta": @M}, "x": 1})", FULL,
                    "expected value at line 1 column 61"},
        PayloadCase{VERSION, R"({"TimestampAsOf": null})", FULL,
                    "invalid type: null, expected struct variant TableVersion::TimestampAsOf at line 1 column 22"},
        // one unit for the version: its members receive nothing
        PayloadCase{VERSION, R"({"ForSystemTimeAll": {}})", 1, "missing field `meta` at line 1 column 23"},
        PayloadCase{VERSION, R"({"ForSystemTimeAll": {"x": 1}})", 1, DEPTH + " at line 1 column 27"},
        PayloadCase{VERSION, R"({"VersionAsOf": {"version": @E}})", 1, DEPTH + " at line 1 column 28"},
        // two units: the meta stops at its span
        PayloadCase{VERSION, R"({"ForSystemTimeAll": {"meta": @M}})", 2, DEPTH + " at line 1 column 39"}));

// An optional member may be absent from an object, but the array form needs each position filled:
// Analyze reads from its meta alone, yet [null, null] is too short. A null option costs no unit,
// so Checksum with one unit gets as far as the missing meta. With two units the options bracket at
// column 23 opens, and its first element is refused right there. A bare "Logs" ends at column 7
// but is reported at 8, the bracket after it; an unknown name is reported at its own closing
// quote.
INSTANTIATE_TEST_SUITE_P(
    MaintenanceAndFlush, UtilityPayload,
    ::testing::Values(
        PayloadCase{MAINTENANCE, R"({"Analyze": {"meta": @M}})", FULL, "ok"},
        PayloadCase{MAINTENANCE, R"({"Analyze": [null, null, @M]})", FULL, "ok"},
        PayloadCase{MAINTENANCE, R"({"Analyze": [null, null]})", FULL,
                    "invalid length 2, expected struct variant TableMaintenanceKind::Analyze with 3 elements at line 1 "
                    "column 24"},
        PayloadCase{MAINTENANCE, R"({"Check": {"meta": @M}})", FULL, "missing field `options` at line 1 column 50"},
        PayloadCase{MAINTENANCE, R"({"Check": {"options": [], "meta": @M}})", FULL, "ok"},
        PayloadCase{MAINTENANCE, R"({"Check": {"options": ["Fast"], "meta": @M}})", FULL, "ok"},
        PayloadCase{MAINTENANCE,
                    R"({"Repair": {"no_write_to_binlog": "Local", "options": ["Quick", "UseFrm"], "meta": @M}})", FULL,
                    "ok"},
        PayloadCase{MAINTENANCE, R"({"Repair": {"options": ["Fast"], "meta": @M}})", FULL,
                    "unknown variant `Fast`, expected one of `Quick`, `Extended`, `UseFrm` at line 1 column 30"},
        PayloadCase{MAINTENANCE, R"({"Checksum": {"option": null, "meta": @M}})", FULL, "ok"},
        // `histogram` is no member of `Optimize`: skipped
        PayloadCase{MAINTENANCE,
                    R"({"Optimize": {"no_write_to_binlog": "NoWriteToBinlog", "histogram": null, "meta": @M}})", FULL,
                    "ok"},
        PayloadCase{MAINTENANCE, R"({"Check": {"options": [], "meta": @M}})", 2, DEPTH + " at line 1 column 43"},
        PayloadCase{MAINTENANCE, R"({"Check": {"options": ["Fast"]}})", 2, DEPTH + " at line 1 column 23"},
        PayloadCase{MAINTENANCE, R"({"Checksum": {"option": null}})", 1, "missing field `meta` at line 1 column 29"},
        PayloadCase{FLUSH, R"([{"RelayLogs": {"meta": @M}}])", FULL, "ok"},
        PayloadCase{FLUSH, R"([{"RelayLogs": [null]}])", FULL,
                    "invalid length 1, expected struct variant FlushOption::RelayLogs with 2 elements at line 1 column "
                    "21"},
        // `channel` is only a member of `RelayLogs`
        PayloadCase{FLUSH, R"([{"Status": {"channel": {"x": 1}, "meta": @M}}])", FULL, "ok"},
        PayloadCase{FLUSH, R"(["Logs"])", FULL,
                    "invalid type: unit variant, expected struct variant at line 1 column 8"},
        PayloadCase{FLUSH, R"([{"Log": {}}])", FULL,
                    "unknown variant `Log`, expected one of `Privileges`, `Logs`, `BinaryLogs`, `EngineLogs`, "
                    "`ErrorLogs`, `GeneralLogs`, `SlowLogs`, `RelayLogs`, `Status`, `UserResources`, `OptimizerCosts` "
                    "at line 1 column 7"},
        // a list of two units leaves the payload nothing
        PayloadCase{FLUSH, R"([{"Privileges": {}}])", 2, "missing field `meta` at line 1 column 18"},
        PayloadCase{FLUSH, R"([{"RelayLogs": {"channel": null, "x": 1}}])", 2, DEPTH + " at line 1 column 38"}));

// A list member, unlike an optional one, refuses null: the error stands at column 45, the end of
// the word. Opening a list takes a unit even when it is empty, so with a budget of 1 "values" is
// refused at column 20, before its bracket. With 2 the empty list reads, and the meta after it
// fails at column 41, in front of its span. Values nest the same type, so a bare "Star" inside a
// list is refused just as a bare variant name is elsewhere.
INSTANTIATE_TEST_SUITE_P(
    CopyOptionValues, UtilityPayload,
    ::testing::Values(
        PayloadCase{COPY, R"({"Star": {"meta": @M}})", FULL, "ok"},
        PayloadCase{COPY, R"({"Star": [@M]})", FULL, "ok"},
        PayloadCase{COPY, R"({"Star": []})", FULL,
                    "invalid length 0, expected struct variant CopyOptionValue::Star with 1 element at line 1 "
                    "column 11"},
        PayloadCase{COPY, R"({"Word": {"meta": @M}})", FULL, "missing field `word` at line 1 column 49"},
        PayloadCase{COPY, R"({"Number": {"word": {"sym": 1}, "meta": @M}})", FULL,
                    "missing field `value` at line 1 column 71"},
        PayloadCase{COPY, R"({"Force": {"kind": "NotNull", "columns": [], "meta": @M}})", FULL, "ok"},
        PayloadCase{COPY, R"({"Force": {"kind": "NotNull", "columns": null, "meta": @M}})", FULL,
                    "invalid type: null, expected a sequence at line 1 column 45"},
        PayloadCase{COPY, R"({"Force": {"kind": "Nulls", "columns": [], "meta": @M}})", FULL,
                    "unknown variant `Nulls`, expected one of `Quote`, `Null`, `NotNull` at line 1 column 26"},
        PayloadCase{COPY, R"({"List": {"values": [], "meta": @M}})", FULL, "ok"},
        PayloadCase{COPY, R"({"List": {"values": ["Star"], "meta": @M}})", FULL,
                    "invalid type: unit variant, expected struct variant at line 1 column 28"},
        PayloadCase{COPY,
                    R"({"OptionList": {"options": [{"name": {"sym": 1, "quote": "None", "meta": @M}, "meta": @M}], )"
                    R"("meta": @M}})",
                    FULL, "ok"},
        // nothing left for the payload
        PayloadCase{COPY, R"({"Star": {}})", 1, "missing field `meta` at line 1 column 11"},
        PayloadCase{COPY, R"({"OptionList": {"options": []}})", 1, DEPTH + " at line 1 column 27"},
        PayloadCase{COPY, R"({"List": {"values": []}})", 1, DEPTH + " at line 1 column 20"},
        // one unit left: empty lists read, a first element or the meta does not
        PayloadCase{COPY, R"({"List": {"values": [], "meta": @M}})", 2, DEPTH + " at line 1 column 41"},
        PayloadCase{COPY, R"({"List": {"values": [{"Star": [@M]}]}})", 2, DEPTH + " at line 1 column 21"}));

}  // namespace
}  // namespace korvel
