"""The query-level headers reach no statement header. The build compiles the units that see a statement family
apart from the others, on a precompiled header of their own (cmake/statement_units.cmake), so that an edit to a
statement group rebuilds only those units; one stray include in a header every query unit sees (the tree below the
statements, the query printers' declarations, the parser engine or grammar table) would put every unit back among
the statement units. The include graph is read here as the build reads it: a statement header is a header of
src/syntax/ast/ that ast/query_types.h does not reach."""

import collections
import functools
import os
import pathlib
import re

import pytest

from helpers import ROOT

SRC = ROOT / "src"
TESTS = ROOT / "tests" / "cpp"
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


@functools.cache
def includes(path):
    """The files of src/ (and of tests/cpp/, for a header of the C++ tests) that one file includes, as paths from
    src/, looked up as the build looks them up."""
    found = []
    for name in INCLUDE.findall((SRC / path).read_text(encoding="utf-8")):
        for candidate in (SRC / name, TESTS / name, (SRC / path).parent / name):
            if candidate.exists():
                found.append(pathlib.Path(os.path.relpath(candidate.resolve(), SRC.resolve())).as_posix())
                break
    return tuple(found)


def chains_from(path):
    """Every file path reaches, each with the shortest include chain that leads there."""
    chain = {path: [path]}
    queue = collections.deque([path])
    while queue:
        here = queue.popleft()
        for name in includes(here):
            if name not in chain:
                chain[name] = chain[here] + [name]
                queue.append(name)
    return chain


@functools.cache
def statement_headers():
    query_level = set(chains_from("syntax/ast/query_types.h"))
    return {p.relative_to(SRC).as_posix() for p in (SRC / "syntax/ast").glob("*.h")} - query_level


def test_the_statement_families_are_statement_headers():
    # the rule the build and these tests share sorts the statement families out, not nothing
    headers = statement_headers()
    for name in ("statement.h", "statement_groups.h", "all_types.h", "dml.h", "utility_maintenance.h",
                 "ddl_table.h", "routine.h", "session.h"):
        assert f"syntax/ast/{name}" in headers
    for name in ("query_types.h", "query.h", "expr.h", "table_factor.h", "statement_shared.h"):
        assert f"syntax/ast/{name}" not in headers


@pytest.mark.parametrize("header", [
    "syntax/ast/query_types.h",
    "syntax/render/context.h",
    "syntax/render/nodes.h",
    "syntax/render/expr_parens.h",
    "frontend/parser/engine/engine.h",
    "frontend/parser/engine/ident.h",
    "frontend/parser/grammar/grammar.h",
    "frontend/parser/expr/expr.h",
    "frontend/parser/types/types.h",
    "frontend/parser/query/query.h",
    "frontend/parser/from/from.h",
    "syntax/ast/query_groups.h",
    "syntax/json/writer.h",
    "syntax/json/reader.h",
    "syntax/json/writer_spine.h",
    "syntax/json/reader_spine.h",
    "syntax/json/document.h",
])
def test_query_level_header_reaches_no_statement_header(header):
    chain = chains_from(header)
    reached = sorted(set(chain) & statement_headers())
    assert not reached, f"{header} reaches {reached[0]}: " + " -> ".join(chain[reached[0]])


def groups_named(header, macro):
    """The statement groups KORVEL_STATEMENT_GROUP_<NAME> that one list macro of a header names."""
    text = (SRC / header).read_text(encoding="utf-8")
    body = re.search(rf"^#define {macro}\(X, a\)((?:[^\n]*\\\n)*[^\n]*)", text, re.M)
    assert body, f"no {macro} in {header}"
    return re.findall(r"KORVEL_STATEMENT_GROUP_([A-Z0-9_]+)\(", body.group(1))


def test_every_group_is_query_level_or_a_statement_family_once():
    # the JSON writer and reader declare the query-level groups' roots in writer.h/reader.h and the others' in
    # writer_statements.h/reader_statements.h: a group in neither would be written inline wherever it is met
    every = groups_named("syntax/ast/statement_groups.h", "KORVEL_STATEMENT_GROUPS")
    query_level = groups_named("syntax/ast/query_groups.h", "KORVEL_QUERY_LEVEL_GROUPS")
    families = groups_named("syntax/ast/statement_groups.h", "KORVEL_STATEMENT_FAMILY_GROUPS")
    assert "QUERY" in query_level and "DML" in query_level
    assert sorted(query_level + families) == sorted(every)


# The rows of the Statement variant: a unit that reaches them compiles on the whole tree and again on every new
# statement, so the headers a unit of one family includes (its printers' declarations, the walks, the dialect
# grammars' declarations) declare the statement types they name instead of reaching the rows.
ROWS = "syntax/ast/statement_groups.h"


def assert_reaches_no_rows(path):
    chain = chains_from(path)
    assert ROWS not in chain, f"{path} reaches the rows: " + " -> ".join(chain[ROWS])


@pytest.mark.parametrize("header", [
    "syntax/walk/walk.h",
    "syntax/render/statement_nodes.h",
    "syntax/render/utility_nodes.h",
    "syntax/render/utility.h",
    "syntax/render/utility_admin.h",
    "syntax/render/utility_copy.h",
    "syntax/render/utility_load.h",
    "syntax/render/utility_maintenance.h",
    "syntax/render/utility_prepared.h",
    "syntax/render/utility_replication.h",
    "syntax/render/utility_show.h",
    "syntax/render/routine_nodes.h",
    "syntax/render/storage_nodes.h",
    "syntax/render/ddl_table_nodes.h",
    "syntax/render/capability_checker.h",
    "syntax/render/fragment_printer.h",
    "frontend/api/validator_ops.h",
    "frontend/api/compare/comparer.h",
    "frontend/api/compare/equivalences.h",
    "frontend/format/anchor_collector.h",
    "frontend/format/layout.h",
    "frontend/parser/statement/dispatch.h",
    "frontend/parser/dialects/base/ansi_like.h",
    "frontend/parser/dialects/postgres/postgres.h",
    "frontend/parser/dialects/duckdb/duckdb.h",
    "frontend/parser/dialects/databricks/databricks.h",
    "frontend/parser/dialects/clickhouse/clickhouse.h",
    "frontend/parser/statement/driver.h",
    "frontend/parser/access/access.h",
    "frontend/parser/ddl/ddl.h",
    "frontend/parser/ddl/exclude.h",
    "frontend/parser/ddl/objects.h",
    "frontend/parser/ddl/storage.h",
    "frontend/parser/dml/dml.h",
    "frontend/parser/from/pivot_statement.h",
    "frontend/parser/procedural/procedural.h",
    "frontend/parser/routine/routine.h",
    "frontend/parser/routine/routine_parts.h",
    "frontend/parser/session/session.h",
    "frontend/parser/transaction/transaction.h",
    "frontend/parser/utility/utility.h",
])
def test_header_of_one_family_reaches_no_rows(header):
    assert_reaches_no_rows(header)


# A group's JSON writer and reader (written by cmake/generated_units.cmake) include the headers that define the
# group's roots, and compile on the tree below the statements as long as those reach no rows; one include of the rows
# there would rebuild the group's units on every new statement of any group.
@pytest.mark.parametrize("header", sorted(
    f"syntax/ast/{name}.h" for name in (
        "dml", "ddl_table", "ddl_alter", "ddl_objects", "ddl_databases", "ddl_extensions", "ddl_sequence",
        "ddl_storage", "routine", "routine_events", "procedural", "access", "access_accounts", "session",
        "transaction", "utility", "utility_show", "utility_replication", "utility_admin", "utility_copy",
        "utility_load", "utility_prepared", "utility_maintenance")))
def test_header_of_a_group_root_reaches_no_rows(header):
    assert_reaches_no_rows(header)


# The walks over the types themselves (the writer's schema table, the walk audit, the round-trip generator,
# schema_dump) have a unit per type unit, written at configure time with the headers of its types and the roots it
# meets; their shared headers name no statement, so a new statement compiles again only the units that meet its
# family's header, not all of them.
@pytest.mark.parametrize("header", [
    "syntax/ast/type_unit_root.h",
    "../tests/cpp/tree/types/schema_table.h",
    "../tests/cpp/walk/audit.h",
    "../tests/cpp/reader/round_trip.h",
    "../tools/schema_dump/dumper.h",
])
def test_header_of_a_walk_over_the_types_reaches_no_rows(header):
    assert_reaches_no_rows(header)


# The document's reader reads its statements through the Statement reader, out of line: it needs no rows.
@pytest.mark.parametrize("unit", [
    "syntax/json/reader_document.cpp",
    "syntax/json/document.cpp",
    "syntax/json/reader.cpp",
    "syntax/json/reader_query.cpp",
    "syntax/json/writer_query.cpp",
])
def test_tree_unit_of_no_whole_statement_reaches_no_rows(unit):
    assert_reaches_no_rows(unit)


# The rule tables of the ANSI-like dialects name rows and routines only; the routines that return statements are
# out of line (statement/rule_routes.cpp), so a new statement does not compile these tables again.
@pytest.mark.parametrize("unit", [
    f"frontend/parser/dialects/{dialect}/table.cpp" for dialect in ("ansi", "bigquery", "hive", "mssql", "redshift")
])
def test_rule_table_of_shared_rows_reaches_no_rows(unit):
    assert_reaches_no_rows(unit)


@pytest.mark.parametrize("unit, family", [
    ("syntax/render/utility_maintenance.cpp", "syntax/ast/utility_maintenance.h"),
    ("syntax/render/ddl_table.cpp", "syntax/ast/ddl_table.h"),
    ("syntax/render/procedural.cpp", "syntax/ast/procedural.h"),
    ("frontend/parser/ddl/partition.cpp", "syntax/ast/ddl_table.h"),
    ("frontend/parser/utility/show_clauses.cpp", "syntax/ast/utility_show.h"),
    ("frontend/parser/dml/target.cpp", "syntax/ast/dml.h"),
    ("frontend/parser/engine/kept_reading.cpp", "syntax/ast/dml.h"),
])
def test_family_printer_sees_its_family_and_not_the_rows(unit, family):
    assert family in chains_from(unit)
    assert_reaches_no_rows(unit)


# Each utility printer file declares its printers in a header of its own: a statement added to one family edits
# that header, which only its printers and the statement dispatch may include.
@pytest.mark.parametrize("family", [
    "utility", "utility_admin", "utility_copy", "utility_load", "utility_maintenance", "utility_prepared",
    "utility_replication", "utility_show",
])
def test_utility_family_header_reaches_only_its_printers_and_the_dispatch(family):
    header = f"syntax/render/{family}.h"
    units = sorted(p.relative_to(SRC).as_posix() for p in SRC.rglob("*.cpp"))
    users = [unit for unit in units if header in chains_from(unit)]
    assert users == sorted([f"syntax/render/{family}.cpp", "syntax/render/statement.cpp"])


# A split walk's queries and expressions are instantiated apart from its statement root, in a unit that sees no
# statement rows: a new statement compiles the root again, not the walk of the whole tree below the statements.
@pytest.mark.parametrize("unit", [
    "syntax/render/capability_query_walk.cpp",
    "syntax/render/fragment_query_walk.cpp",
    "frontend/format/anchors_query_walk.cpp",
])
def test_query_walk_unit_reaches_no_rows(unit):
    assert_reaches_no_rows(unit)


# The tree comparison walks each family in a unit of its own (those of the statement groups written from the rows
# at configure time, with the headers of their types); the one unit that switches over the statement enumeration
# (compare/statements.cpp) sends each payload there, so a new statement compiles again only its group's comparison
# and that switch.
@pytest.mark.parametrize("unit, family", [
    ("frontend/api/compare/dml.cpp", "syntax/ast/dml.h"),
    ("frontend/api/compare/query.cpp", "syntax/ast/query_types.h"),
    ("frontend/api/compare/expr.cpp", "syntax/ast/query_types.h"),
    ("frontend/api/compare/types.cpp", "syntax/ast/query_types.h"),
    ("frontend/api/compare/names.cpp", "syntax/ast/query_types.h"),
    ("frontend/api/compare/equivalences.cpp", "syntax/ast/session.h"),
])
def test_comparison_unit_sees_its_family_and_not_the_rows(unit, family):
    assert family in chains_from(unit)
    assert_reaches_no_rows(unit)


# The parse document takes each batch's statements out of line through the parser's StatementBatch and writes each
# with the Statement writer: it holds no statement by value and compiles apart from the rows.
@pytest.mark.parametrize("unit", [
    "frontend/api/parse.cpp",
])
def test_api_unit_of_no_whole_statement_reaches_no_rows(unit):
    assert_reaches_no_rows(unit)
