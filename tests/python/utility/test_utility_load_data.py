"""LOAD DATA and LOAD XML with their FIELDS/COLUMNS and LINES clauses, and
IMPORT TABLE, in lenient and mysql: trees with exact spans and node ids, a
repeated sub-clause replacing the earlier one, and error texts."""

import pytest

import korvel
from helpers import literal
from statement_trees import END, error, ident, statement
from tree_compare import round_trip_fault

BOTH = ["lenient", "mysql"]
HEAD = "LOAD DATA INFILE 'f' INTO TABLE t "


def load(sql, dialect="mysql"):
    return statement(sql, dialect)["LoadData"]


@pytest.mark.parametrize("dialect", BOTH)
def test_plain_load_data(dialect):
    assert load("LOAD DATA INFILE 'f' INTO TABLE t", dialect) == {
        "load_data": {"format": "Data", "concurrency": None, "local": False, "file": literal("String", "17-20#1"),
                      "on_duplicate": None, "table": [ident("t", "32-33#2")], "partitions": [], "charset": None,
                      "rows_identified_by": None, "fields": None, "lines": None, "ignore_rows": None, "columns": [],
                      "set": [], "meta": "0-33#4"},
        "meta": "0-33#3"}


def test_every_clause_in_order():
    d = load("LOAD DATA LOW_PRIORITY LOCAL INFILE 'f' REPLACE INTO TABLE db.t PARTITION (p, q) CHARACTER SET utf8 "
             "FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '#' ESCAPED BY '!' "
             "LINES STARTING BY 'y' TERMINATED BY 'x' IGNORE 1 LINES (a, @b) SET c = @b")["load_data"]
    assert (d["concurrency"], d["local"], d["on_duplicate"]) == ("LowPriority", True, "Replace")
    assert d["partitions"] == [ident("p", "75-76#4"), ident("q", "78-79#5")]
    assert d["charset"] == ident("utf8", "95-99#6")
    assert d["fields"] == {"spelling": "Fields", "terminated_by": literal("String", "121-124#7"),
                           "enclosed_by": {"optionally": True, "value": literal("String", "148-151#8"),
                                           "meta": "125-151#9"},
                           "escaped_by": literal("String", "163-166#10"), "meta": "100-166#11"}
    assert d["lines"] == {"starting_by": literal("String", "185-188#12"), "terminated_by": literal("String", "203-206#13"),
                          "meta": "167-206#14"}
    assert d["ignore_rows"] == {"count": literal("Integer", "214-215#15"), "unit": "Lines", "meta": "207-221#16"}
    assert d["columns"] == [{"Column": {"name": ident("a", "223-224#17"), "meta": "223-224#18"}},
                            {"Variable": {"name": ident("b", "226-228#19"), "meta": "226-228#20"}}]
    assert list(d["set"][0]) == ["Single"]


@pytest.mark.parametrize("tail,member,value", [
    # Any order, spelling COLUMNS, OPTIONALLY absent.
    ("COLUMNS ENCLOSED BY '#' TERMINATED BY ','", "fields",
     {"spelling": "Columns", "terminated_by": literal("String", "72-75#5"),
      "enclosed_by": {"optionally": False, "value": literal("String", "54-57#3"), "meta": "42-57#4"},
      "escaped_by": None, "meta": "34-75#6"}),
    # A repeated sub-clause replaces the earlier value (whose literal keeps its id).
    ("FIELDS TERMINATED BY ',' TERMINATED BY ';'", "fields",
     {"spelling": "Fields", "terminated_by": literal("String", "73-76#4"), "enclosed_by": None, "escaped_by": None,
      "meta": "34-76#5"}),
    ("lines terminated by 'x' starting by 'y'", "lines",
     {"starting_by": literal("String", "70-73#4"), "terminated_by": literal("String", "54-57#3"), "meta": "34-73#5"}),
    ("CHARSET 'utf8'", "charset", ident("utf8", "42-48#3", "Single")),
    ("IGNORE 2 ROWS", "ignore_rows", {"count": literal("Integer", "41-42#3"), "unit": "Rows", "meta": "34-47#4"}),
    ("()", "columns", []),
])
def test_load_data_clauses(tail, member, value):
    assert load(HEAD + tail)["load_data"][member] == value


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("tail", ["(a, @b)", "(a, @b) SET c = @b"])
def test_column_list_takes_user_variables(dialect, tail):
    sql = HEAD + tail
    d = load(sql, dialect)["load_data"]
    assert d["columns"] == [{"Column": {"name": ident("a", "35-36#3"), "meta": "35-36#4"}},
                            {"Variable": {"name": ident("b", "38-40#5"), "meta": "38-40#6"}}]
    assert korvel.render_sql(sql, dialect=dialect) == sql
    assert round_trip_fault(sql, korvel.parse(sql, dialect=dialect), dialect) is None


@pytest.mark.parametrize("dialect, tail, expected", [
    ("lenient", "(a, @@version)", ("a column name or `@user_variable`", "@@version", 38, 47)),
    ("lenient", "(a, :b)", ("an identifier", ":b", 38, 40)),
    ("lenient", "(a, $1)", ("an identifier", "$1", 38, 40)),
])
def test_column_list_refuses_other_variables_and_parameters(dialect, tail, expected):
    assert error(HEAD + tail, dialect) == expected


def test_load_xml_rows_identified_by():
    d = load("LOAD XML INFILE 'f' INTO TABLE t ROWS IDENTIFIED BY '<row>'")["load_data"]
    assert (d["format"], d["rows_identified_by"]) == ("Xml", literal("String", "52-59#3"))


def test_import_table():
    assert statement("IMPORT TABLE FROM 'a.sdi', 'b.sdi'", "mysql") == {"ImportTable": {
        "import_table": {"files": [literal("String", "18-25#1"), literal("String", "27-34#2")], "meta": "0-34#4"},
        "meta": "0-34#3"}}


FIELDS_SUB = "a `FIELDS`/`COLUMNS` sub-clause (`TERMINATED BY`, `[OPTIONALLY] ENCLOSED BY`, or `ESCAPED BY`)"

ERRORS = [
    (HEAD + "FIELDS LINES", (FIELDS_SUB, "LINES", 41, 46)),
    (HEAD + "FIELDS", (FIELDS_SUB, "end of input", 40, 40)),
    (HEAD + "LINES IGNORE 1 LINES", ("a `LINES` sub-clause (`STARTING BY` or `TERMINATED BY`)", "IGNORE", 40, 46)),
    (HEAD + "LINES STARTING BY 42", ("a string after `STARTING BY`", "42", 52, 54)),
    (HEAD + "LINES TERMINATED BY x", ("a string after `TERMINATED BY`", "x", 54, 55)),
    (HEAD + "FIELDS OPTIONALLY ESCAPED BY 'x'", ("`ENCLOSED`", "ESCAPED", 52, 59)),
    (HEAD + "FIELDS ENCLOSED BY x", ("a string after `ENCLOSED BY`", "x", 53, 54)),
    (HEAD + "FIELDS ESCAPED BY x", ("a string after `ESCAPED BY`", "x", 52, 53)),
    (HEAD + "FIELDS TERMINATED ','", ("`BY`", "','", 52, 55)),
    # LINES before FIELDS: FIELDS is left for the statement end.
    (HEAD + "LINES TERMINATED BY 'x' FIELDS TERMINATED BY ','", (END, "FIELDS", 58, 64)),
    (HEAD + "CHARACTER utf8", (END, "CHARACTER", 34, 43)),
    (HEAD + "IGNORE x LINES", ("a row count after `IGNORE`", "x", 41, 42)),
    (HEAD + "IGNORE 2 x", ("`LINES` or `ROWS` after the `IGNORE <n>` count", "x", 43, 44)),
    (HEAD + "(a, @b, @'c d', @@version)", ("a column name or `@user_variable`", "@@version", 50, 59)),
    (HEAD + "PARTITION p", ("`(` to open the partition list", "p", 44, 45)),
    (HEAD + "PARTITION (p", ("`)` to close the partition list", "end of input", 46, 46)),
    ("LOAD DATA INFILE f INTO TABLE t", ("a file-path string after `INFILE`", "f", 17, 18)),
    ("LOAD DATA 'f' INTO TABLE t", ("`INFILE`", "'f'", 10, 13)),
    ("LOAD XML INFILE 'f' INTO TABLE t ROWS IDENTIFIED BY x", ("a row-tag string after `ROWS IDENTIFIED BY`",
                                                               "x", 52, 53)),
    ("IMPORT TABLE FROM", ("a `.sdi` file path string after `IMPORT TABLE FROM`", "end of input", 17, 17)),
    ("IMPORT TABLE FROM 'a.sdi',", ("a `.sdi` file path string after `IMPORT TABLE FROM`", "end of input", 26, 26)),
]


@pytest.mark.parametrize("sql,expected", ERRORS)
def test_load_data_errors(sql, expected):
    assert error(sql, "mysql") == expected
