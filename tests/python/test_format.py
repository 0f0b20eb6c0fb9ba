"""format(): layout of statements and queries, comments kept, keyword case.

Every output must re-parse to the tree of its input in the same dialect, and
every comment of the input must appear in it exactly once.
"""

import re

import pytest

import korvel
from big_stack import ONE_MB, outcome_on_stack
from test_round_trip import HARVEST, DIALECTS, _comparable, _parse
from tree_compare import writes_nothing

LAYOUTS = [
    ("", ""),
    ("   \n ", ""),
    ("select a, b from t where x = 1", "SELECT a, b\nFROM t\nWHERE x = 1"),
    ("SELECT 1; SELECT 2", "SELECT 1;\n\nSELECT 2"),
    ("SELECT 1;; ; SELECT 2", "SELECT 1;\n\nSELECT 2"),
    ("select 1 union all select 2", "SELECT 1\nUNION ALL\nSELECT 2"),
    ("with c as (select 1) select * from c", "WITH c AS (\n  SELECT 1\n)\nSELECT *\nFROM c"),
    (
        "with c as (select 1), d as (select 2) select * from c",
        "WITH c AS (\n  SELECT 1\n),\nd AS (\n  SELECT 2\n)\nSELECT *\nFROM c",
    ),
    ("with c (x, y) as (select 1, 2) select x from c", "WITH c (x, y) AS (\n  SELECT 1, 2\n)\nSELECT x\nFROM c"),
    ("select distinct on (a) a, b from t", "SELECT DISTINCT ON (a) a, b\nFROM t"),
    ("select all a from t", "SELECT ALL a\nFROM t"),
    ("select a from t order by a desc limit 10", "SELECT a\nFROM t\nORDER BY a DESC\nLIMIT 10"),
    ("select a, count(*) from t group by a having count(*) > 1", "SELECT a, count(*)\nFROM t\nGROUP BY a\nHAVING count(*) > 1"),
    ("(select 1 union select 2) intersect select 3", "(\n  SELECT 1\n  UNION\n  SELECT 2\n)\nINTERSECT\nSELECT 3"),
    ("select 1 union (select 2 union select 3)", "SELECT 1\nUNION\n(\n  SELECT 2\n  UNION\n  SELECT 3\n)"),
    ("select 1 union select 2 except select 3", "SELECT 1\nUNION\nSELECT 2\nEXCEPT\nSELECT 3"),
    (
        "(select a from t limit 1) union select b from u",
        "(\n  SELECT a\n  FROM t\n  LIMIT 1\n)\nUNION\nSELECT b\nFROM u",
    ),
    (
        "select a from t where x in (select y from u)",
        "SELECT a\nFROM t\nWHERE x IN (\n  SELECT y\n  FROM u\n)",
    ),
    ("select a from t where exists (select 1)", "SELECT a\nFROM t\nWHERE EXISTS (SELECT 1)"),
    (
        "select (select max(x) from u) as m from t",
        "SELECT\n  (\n    SELECT max(x)\n    FROM u\n  ) AS m\nFROM t",
    ),
    (
        "select * from (select a from t) as s",
        "SELECT *\nFROM\n  (\n    SELECT a\n    FROM t\n  ) AS s",
    ),
    (
        "select a from t where a in (select b from u) and c in (select d from v)",
        "SELECT a\nFROM t\nWHERE a IN (\n  SELECT b\n  FROM u\n) AND c IN (\n  SELECT d\n  FROM v\n)",
    ),
    (
        "select aaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbb, cccccccccccccccccccccccc, dddddddddddddddddd from t",
        "SELECT\n  aaaaaaaaaaaaaaaaaaaa,\n  bbbbbbbbbbbbbbbbbbbbbbbbb,\n  cccccccccccccccccccccccc,\n  dddddddddddddddddd\nFROM t",
    ),
    # a query the layout declines is one line of renderer text
    ("select a from t window w as (order by a)", "SELECT a FROM t WINDOW w AS (ORDER BY a)"),
    ("values (1), (2)", "VALUES (1), (2)"),
    ("insert into t values (1)", "INSERT INTO t VALUES (1)"),
]


# forms ansi does not have, laid out in a dialect that has them
LAYOUT_DIALECT = {"select distinct on (a) a, b from t": "lenient"}


@pytest.mark.parametrize("sql,expected", LAYOUTS)
def test_layout(sql, expected):
    assert korvel.format(sql, dialect=LAYOUT_DIALECT.get(sql, "ansi")) == expected


COMMENTS = [
    ("select a /* x */, b", "SELECT a /* x */, b"),
    ("select a, /* y */ b", "SELECT a, /* y */ b"),
    ("select a -- z\n, b", "SELECT\n  a, -- z\n  b"),
    ("select a, -- z\nb", "SELECT\n  a, -- z\n  b"),
    # a line comment after the last item ends the clause's line; only one
    # with an item after it breaks the list
    ("select a, b -- z\nfrom t", "SELECT a, b -- z\nFROM t"),
    ("select a, b -- z", "SELECT a, b -- z"),
    ("-- lead\nselect a, b from t", "-- lead\nSELECT a, b\nFROM t"),
    # moved before the keyword, the comment leaves the list as it reads without it
    ("select -- c\na, b from t", "-- c\nSELECT a, b\nFROM t"),
    ("select a from t where /* c */ x = 1", "SELECT a\nFROM t\n/* c */\nWHERE x = 1"),
    ("select 1; -- c\nselect 2", "SELECT 1;\n\n-- c\nSELECT 2"),
    ("select 1 -- c", "SELECT 1 -- c"),
    ("-- only\n/* comments */", "\n\n-- only\n/* comments */"),
    ("insert into t /* c */ values (1); select 2", "INSERT INTO t VALUES (1) /* c */;\n\nSELECT 2"),
    ("insert into t -- c\nvalues (1); select 2", "INSERT INTO t VALUES (1) -- c\n;\n\nSELECT 2"),
    ("select now(/* c */) from t", "SELECT now() /* c */\nFROM t"),
    ("select a from t limit /* c */ 1", "SELECT a\nFROM t\nLIMIT 1 /* c */"),
    # a line comment never swallows the separator or what follows it
    ("SELECT f(a -- c\n); SELECT 2", "SELECT f(a) -- c\n;\n\nSELECT 2"),
]


@pytest.mark.parametrize("sql,expected", COMMENTS)
def test_comments(sql, expected):
    assert korvel.format(sql) == expected


@pytest.mark.parametrize(
    "sql,kwargs,expected",
    [
        ("SELECT value FROM t", {"keyword_case": "upper"}, "SELECT value\nFROM t"),
        ("SELECT VALUE, \"FROM\", 'AND' FROM t -- WHERE", {"keyword_case": "lower"}, "select VALUE, \"FROM\", 'AND'\nfrom t -- WHERE"),
        ("select a from t where x = 1 AND y = 2", {"keyword_case": "preserve"}, "select a\nfrom t\nwhere x = 1 and y = 2"),
        ("select x FROM y", {"keyword_case": "Preserve"}, "SELECT x\nFROM y"),
        ("Select x From y", {"keyword_case": "PRESERVE"}, "SELECT x\nFROM y"),
        ("select x", {"keyword_case": "preserve"}, "select x"),
        ("Select VALUE From y", {"keyword_case": "preserve"}, "SELECT VALUE\nFROM y"),
        ("select 1", {"keyword_case": "LOWER"}, "select 1"),
        ("select aaaa, bbbb from t", {"max_line_length": 10}, "SELECT\n  aaaa,\n  bbbb\nFROM t"),
        ("select aaaa, bbbb from t", {"max_line_length": 10, "indent_width": 4}, "SELECT\n    aaaa,\n    bbbb\nFROM t"),
        ("select aaaa, bbbb from t", {"max_line_length": 10, "indent_width": 0}, "SELECT\naaaa,\nbbbb\nFROM t"),
        ("select a, b from t", {"max_line_length": 0}, "SELECT\n  a,\n  b\nFROM\n  t"),
        ("select a, b from t", {"indent_width": 2**64 - 1}, "SELECT a, b\nFROM t"),
        ("select a, b from t", {"max_line_length": 2**64 - 1}, "SELECT a, b\nFROM t"),
    ],
)
def test_options(sql, kwargs, expected):
    assert korvel.format(sql, **kwargs) == expected


# Every keyword takes the letters of the case where it is written: the
# printer's own words, a word it writes from a table or a symbol, a word it
# copies from the source (a typed literal, a boolean, a size), the layout's
# clause words; names, quoted names, strings and hints keep their letters.
# Upper case writes the printer's words as they are; the source's case in
# upper recases the copied words too.
KEYWORD_LETTER_ROWS = [
    ('clickhouse', 'SELECT CAST(a AS Int8), CAST(b AS UInt64), CAST(c AS Nullable(Int32))', 'lower', 'select cast(a as int8), cast(b as UInt64), cast(c as nullable(Int32))'),
    ('lenient', '(SELECT) SETTINGS A = 1', 'lower', '(select) SETTINGS A = 1'),
    ('postgres', "Select Interval '1' Year, Date '2020-01-01', True, Null", 'preserve', "SELECT INTERVAL '1' YEAR, DATE '2020-01-01', TRUE, NULL"),
    ('postgres', "SELECT Interval '1' Year, Date '2020-01-01', True, Null", 'lower', "select interval '1' year, date '2020-01-01', true, null"),
    ('postgres', "SELECT Interval '1' Year, Date '2020-01-01', True, Null", 'upper', "SELECT Interval '1' Year, Date '2020-01-01', True, Null"),
    ('duckdb', 'SELECT [x * 2 FOR x IN l IF x > 0] FROM t', 'preserve', 'SELECT [x * 2 FOR x IN l IF x > 0]\nFROM t'),
    ('mysql', 'CREATE TABLESPACE t INITIAL_SIZE 10m', 'preserve', 'CREATE TABLESPACE t INITIAL_SIZE 10M'),
    ('lenient', "Select Xmlelement(Name Foo, Xmlattributes(1 As Bar), 'Content')", 'preserve', "SELECT XMLELEMENT(NAME Foo, XMLATTRIBUTES(1 AS Bar), 'Content')"),
    ('lenient', "SELECT XMLELEMENT(NAME Foo, XMLATTRIBUTES(1 AS Bar), 'Content')", 'lower', "select xmlelement(name Foo, xmlattributes(1 as Bar), 'Content')"),
    ('ansi', 'SELECT "Select", \'From\', "Date" FROM t WHERE a IS NOT NULL', 'lower', 'select "Select", \'From\', "Date"\nfrom t\nwhere a is not null'),
    ('postgres', 'WITH RECURSIVE c AS MATERIALIZED (SELECT 1) SELECT * FROM c UNION ALL SELECT DISTINCT 2 ORDER BY 1', 'lower', 'with recursive c as materialized (\n  select 1\n)\nselect *\nfrom c\nunion all\nselect distinct 2\norder by 1'),
    ('postgres', "SELECT JSON_OBJECT(KEY 'a' VALUE 1)", 'lower', "select json_object('a' value 1)"),
    ('mysql', 'SELECT @@SESSION.sql_mode, @@global.x FROM t', 'lower', 'select @@session.sql_mode, @@global.x\nfrom t'),
    ('mysql', 'Select @@Session.sql_mode From t', 'preserve', 'SELECT @@SESSION.sql_mode\nFROM t'),
    ('mysql', 'SELECT /*+ BKA(t) */ a FROM t GROUP BY a HAVING COUNT(*) > 1', 'lower', 'select /*+ BKA(t) */ a\nfrom t\ngroup by a\nhaving COUNT(*) > 1'),
    ('redshift', 'Create Table T (A Longblob, C National Character Varying(2), D Varbinary(4))', 'lower', 'create table T (A Longblob, C national character varying(2), D varbinary(4))'),
    ('lenient', 'Create Or Replace Temp Function S.F(A Int) Returns Null On Null Input Language Sql Return A + 1', 'lower', 'create or replace function S.F(A int) returns null on null input language Sql return A + 1'),
    ('mssql', 'Merge Into T Using S On True When Not Matched Then Insert (A, B) Values (1, Default)', 'lower', 'merge into T using S on true when not matched then insert (A, B) values (1, default)'),
    # the keyword tokens of names count for neither case
    ('postgres', 'SELECT date, name, type FROM t', 'preserve', 'SELECT date, name, type\nFROM t'),
    ('postgres', 'select DATE, NAME, TYPE, VALUE from T', 'preserve', 'select DATE, NAME, TYPE, VALUE\nfrom T'),
    ('postgres', 'select U&"a" UESCAPE \'!\', U&"b" UESCAPE \'!\', U&"c" UESCAPE \'!\' from t', 'preserve', 'select U&"a" UESCAPE \'!\', U&"b" UESCAPE \'!\', U&"c" UESCAPE \'!\'\nfrom t'),
    ('sqlite', 'create virtual table t using fts5(SELECT, FROM, WHERE, ORDER BY, GROUP)', 'preserve', 'create virtual table t using fts5(SELECT, FROM, WHERE, ORDER BY, GROUP)'),
    # names that the walk of the tree meets out of the text's order
    ('mysql', 'analyze table t update histogram on DATE, NAME, TYPE, VALUE, STATUS, YEAR with 16 buckets', 'preserve', 'analyze table t update HISTOGRAM on DATE, NAME, TYPE, VALUE, STATUS, YEAR with 16 BUCKETS'),
    ('duckdb', 'alter table t add DATE.NAME int', 'preserve', 'alter table t add DATE.NAME int'),
    ('duckdb', 'ALTER TABLE T ADD date.name INT', 'preserve', 'ALTER TABLE T ADD date.name INT'),
    ('lenient', 'alter table if exists t add column DATE int, add column if not exists NAME.TYPE text', 'preserve', 'alter table if exists t add column DATE int, add column if not exists NAME.TYPE text'),
]


@pytest.mark.parametrize("dialect, sql, case, expected", KEYWORD_LETTER_ROWS)
def test_keywords_take_the_letters_of_the_case(dialect, sql, case, expected):
    assert korvel.format(sql, dialect=dialect, keyword_case=case) == expected


# A text read in several batches (past a megabyte) whose first batch favours
# one case and the whole text the other: preserve follows the whole text.
@pytest.mark.parametrize(
    "first, rest, case, head",
    [
        ("select a from t", "SELECT A FROM T", "upper", "SELECT a\nFROM t;\n\n"),
        ("SELECT A FROM T", "select a from t", "lower", "select A\nfrom T;\n\n"),
        # names spelled like keywords, in the other case, count for neither
        ("SELECT date, name FROM t", "select DATE, NAME from T", "lower", "select date, name\nfrom t;\n\n"),
    ],
)
def test_preserve_follows_the_whole_text_past_its_first_batch(first, rest, case, head):
    sql = ";\n".join([first] * 70_000 + [rest] * 90_000)
    out = korvel.format(sql, keyword_case="preserve")
    assert out.startswith(head)
    assert out == korvel.format(sql, keyword_case=case)


def test_huge_indent_that_must_be_written_fails_cleanly():
    with pytest.raises((korvel.FormatError, MemoryError)):
        korvel.format("select a, b from t", indent_width=2**63, max_line_length=0)


# Output past 4294967296 bytes is refused before any of it is built; an
# indentation that fits is written in full.
@pytest.mark.parametrize(
    "sql,dialect,indent,width",
    [
        ("SELECT a FROM t", "lenient", 2**31, 0),
        ("select a, b from t", "ansi", 2**63, 0),
        ("select a from t where x in (select y from u)", "ansi", 2**32, 80),
        ("with c as (select 1) select * from c", "ansi", 2**64 - 1, 80),
    ],
)
def test_output_past_the_limit_is_refused(sql, dialect, indent, width):
    with pytest.raises(korvel.FormatError) as e:
        korvel.format(sql, dialect, indent, width)
    assert str(e.value) == "the formatted text would exceed 4294967296 bytes"


@pytest.mark.parametrize(
    "sql,expected",
    [
        ("select a from t where x in (select y from u)", "SELECT a\nFROM t\nWHERE x IN (\n{i}SELECT y\n{i}FROM u\n)"),
        # the indentation of the line the comment's break leaves empty is dropped
        (
            "select a from t where x in (select y from u where z = f(1 -- q\n))",
            "SELECT a\nFROM t\nWHERE x IN (\n{i}SELECT y\n{i}FROM u\n{i}WHERE z = f(1) -- q\n)",
        ),
    ],
)
def test_wide_indentation_is_written(sql, expected):
    assert korvel.format(sql, indent_width=10**6, max_line_length=2**64 - 1) == expected.format(i=" " * 10**6)


# Many comments in one statement: each stays where it was placed, the
# same at 300 comments as at 3.
MANY_COMMENTS = {
    "select list": (
        "ansi",
        lambda n: "SELECT\n" + "".join(f"  c{i}, -- column {i}\n" for i in range(n)) + "  z\nFROM t",
        lambda n: "SELECT\n" + "".join(f"  c{i}, -- column {i}\n" for i in range(n)) + "  z\nFROM t",
    ),
    "where chain": (
        "ansi",
        lambda n: "SELECT a FROM t WHERE\n" + "\n".join(f"  {'AND ' if i else ''}c{i} = {i} -- test {i}" for i in range(n)),
        lambda n: "SELECT a\nFROM t\nWHERE " + " AND ".join(f"c{i} = {i}" for i in range(n)) + " "
        + "\n".join(f"-- test {i}" for i in range(n)),
    ),
    "insert rows": (
        "ansi",
        lambda n: "INSERT INTO t VALUES\n" + "".join(f"  ({i}, 'x'), -- row {i}\n" for i in range(n)) + "  (0, 'z')",
        lambda n: "INSERT INTO t VALUES " + "".join(f"({i}, 'x'), " for i in range(n)) + "(0, 'z') "
        + "\n".join(f"-- row {i}" for i in range(n)),
    ),
    "create table columns": (
        "ansi",
        lambda n: "CREATE TABLE t (\n" + ",\n".join(f"  c{i} INT /* column {i} */" for i in range(n)) + "\n)",
        lambda n: "CREATE TABLE t (" + ", ".join(f"c{i} INT" for i in range(n)) + ") "
        + " ".join(f"/* column {i} */" for i in range(n)),
    ),
    "procedure": (
        "mysql",
        lambda n: "CREATE PROCEDURE p()\nBEGIN\n" + "".join(f"  -- step {i}\n  SET @x = {i};\n" for i in range(n)) + "END",
        lambda n: "CREATE PROCEDURE p() BEGIN " + "".join(f"SET @x = {i}; " for i in range(n)) + "END "
        + "\n".join(f"-- step {i}" for i in range(n)),
    ),
}


@pytest.mark.parametrize("n", [3, 300])
@pytest.mark.parametrize("place", list(MANY_COMMENTS))
def test_many_comments_in_one_statement(place, n):
    dialect, source, expected = MANY_COMMENTS[place]
    assert korvel.format(source(n), dialect) == expected(n)


@pytest.mark.parametrize(
    "dialect,sql,kept",
    [
        ("mysql", "SELECT (a | b) & c", "(a | b) & c"),
        ("mysql", "SELECT a ^ (b + c)", "a ^ (b + c)"),
        ("duckdb", "SELECT (a -> 'k') = c", "(a -> 'k') = c"),
    ],
)
def test_parentheses_follow_the_call_dialect(dialect, sql, kept):
    out = korvel.format(sql, dialect=dialect)
    assert kept in out
    assert _comparable(korvel.parse(out, dialect=dialect)) == _comparable(korvel.parse(sql, dialect=dialect))


# A name written as a string keeps its backslash escapes where the call
# dialect's strings take them.
@pytest.mark.parametrize(
    "dialect,sql",
    [
        ("mysql", "SELECT E AS 'a\\'b'"),
        ("mysql", 'SELECT a AS "x\\"y"'),
        ("lenient", "SELECT a AS 'it\\'s'"),
    ],
)
def test_string_names_follow_the_call_dialect(dialect, sql):
    out = korvel.format(sql, dialect=dialect)
    assert out == sql
    assert _comparable(korvel.parse(out, dialect=dialect)) == _comparable(korvel.parse(sql, dialect=dialect))


@pytest.mark.parametrize("bad", ["up", "upper ", "", 'x"y'])
def test_unknown_keyword_case(bad):
    with pytest.raises(korvel.FormatError) as e:
        korvel.format("select 1", keyword_case=bad)
    assert str(e.value).startswith('unknown keyword_case "')
    assert str(e.value).endswith('"; valid values are upper, lower, preserve')


def test_dialect_is_checked_before_keyword_case():
    with pytest.raises(korvel.DialectError):
        korvel.format("select 1", dialect="nope", keyword_case="bad")


def test_parse_errors_are_sql_parse_errors():
    with pytest.raises(korvel.SqlParseError):
        korvel.format("select from from")
    with pytest.raises(korvel.SqlParseError) as e:
        korvel.format("select " + "(" * 200 + "1" + ")" * 200)
    assert e.value.code == "recursion_limit_exceeded"


_COMMENT = re.compile(r"--[^\n]*|/\*.*?\*/", re.S)


def _format_fault(sql, document, dialect):
    try:
        out = korvel.format(sql, dialect=dialect)
    except korvel.FormatError as e:
        return f"format failed: {e}"
    reparsed = _parse(out, dialect)
    if reparsed is None:
        return f"formatted text does not parse: {out!r}"
    if _comparable(reparsed) != _comparable(document):
        return f"{writes_nothing(document, out)}formatted text parses to another tree: {out!r}"
    again = korvel.format(out, dialect=dialect)
    if again != out:
        return f"formatting is not stable: {out!r} then {again!r}"
    return None


@pytest.mark.parametrize("dialect", DIALECTS)
def test_format_round_trip_over_the_suite(dialect):
    faults, checked = [], 0
    seen = set()
    for text in HARVEST:
        document = _parse(text, dialect)
        if document is None or text in seen:
            continue
        seen.add(text)
        checked += 1
        fault = _format_fault(text, document, dialect)
        if fault:
            faults.append(f"{text!r}: {fault}")
    assert checked, f"no statement of the suite parses under {dialect}"
    assert not faults, f"{len(faults)} of {checked} fail:\n" + "\n".join(faults[:40])


# Keywords are told by their spelling in any ASCII letter case, so the same
# statement written in lower case is the same tree, and so is the text that
# formatting in lower case writes. The names here are all lower case already.
LOWER_CASE_FORMS = [
    ("lenient", "CREATE TABLE t (a INT, PRIMARY KEY (a))"),
    ("lenient", "CREATE TABLE t (a INT, b INT, CONSTRAINT p PRIMARY KEY (a, b DESC), FOREIGN KEY (b) REFERENCES u (id))"),
    ("lenient", "CREATE TABLE t (a, b, PRIMARY KEY (a), UNIQUE (b), CHECK (a > 0))"),
    ("lenient", "ALTER TABLE t ADD PRIMARY KEY (a)"),
    ("lenient", "ALTER TABLE t ADD CONSTRAINT c UNIQUE (a), ADD PRIMARY KEY (a)"),
    ("postgres", "CREATE TABLE t (a INT, PRIMARY KEY (a), EXCLUDE USING gist (a WITH =))"),
    ("ansi", "CREATE TABLE t (a INT, PRIMARY KEY (a), FOREIGN KEY (a) REFERENCES u (b))"),
    ("ansi", "ALTER TABLE t ADD PRIMARY KEY (a)"),
    ("sqlite", "CREATE TABLE t (a INT, PRIMARY KEY (a)) WITHOUT ROWID"),
    ("duckdb", "CREATE TABLE t (a INT, PRIMARY KEY (a))"),
    ("mysql", "CREATE TABLE t (a INT, b DATETIME DEFAULT now(), PRIMARY KEY (a))"),
    ("mysql", "SET GLOBAL a = 1, @@session.b = 2, @@persist_only.c = 3"),
    ("mssql", "SELECT a FROM t WITH (FORCESEEK, INDEX (i))"),
]


@pytest.mark.parametrize("dialect, sql", LOWER_CASE_FORMS)
def test_lower_case_keywords_read_as_the_same_statement(dialect, sql):
    tree = _comparable(korvel.parse(sql, dialect=dialect))
    assert _comparable(korvel.parse(sql.lower(), dialect=dialect)) == tree
    lower = korvel.format(sql, dialect=dialect, keyword_case="lower")
    assert _comparable(korvel.parse(lower, dialect=dialect)) == tree


# Every statement of the suite formatted in lower case still parses (its tree
# may differ where a keyword is kept as a name's text, as in LANGUAGE SQL).
@pytest.mark.parametrize("dialect", DIALECTS)
def test_lower_case_formatting_over_the_suite_parses(dialect):
    faults, seen = [], set()
    for text in HARVEST:
        if text in seen or _parse(text, dialect) is None:
            continue
        seen.add(text)
        try:
            out = korvel.format(text, dialect=dialect, keyword_case="lower")
        except korvel.FormatError:
            continue  # refused in every case; the round trip above covers it
        if _parse(out, dialect) is None:
            faults.append(f"{text!r} -> {out!r}")
    assert not faults, f"{len(faults)} fail:\n" + "\n".join(faults[:40])


COMMENTED = [
    "-- a\nselect a, -- b\n  b /* c */ from t -- d\nwhere x = 1 /* e */; /* f */ select 2 -- g",
    "select (select 1 /* in */ from u) from t where a in (select b -- q\n from u)",
    "with c as (select 1 -- x\n) select * /* y */ from c order by 1 -- z",
    "insert into t -- c\nvalues (1)",
]


@pytest.mark.parametrize("sql", COMMENTED)
def test_every_comment_once(sql):
    out = korvel.format(sql)
    for comment in _COMMENT.findall(sql):
        assert out.count(comment) == 1, (comment, out)
    assert _comparable(korvel.parse(out)) == _comparable(korvel.parse(sql))


# A comment between the words of a literal (a typed string, an interval with
# its unit) is written once: with the literal's text where the renderer
# copies that text, after the item where it writes the literal itself.
LITERAL_COMMENTS = [
    ("lenient", "SELECT DATE /* c */ '2020-01-01'", "SELECT DATE /* c */ '2020-01-01'"),
    ("bigquery", "SELECT DATE /* c */ '2020-01-01'", "SELECT DATE /* c */ '2020-01-01'"),
    ("lenient", "SELECT TIMESTAMP /* c */ WITH TIME ZONE '2020-01-01'",
     "SELECT TIMESTAMP /* c */ WITH TIME ZONE '2020-01-01'"),
    ("postgres", "SELECT TIME (3) /* c */ '10:00'", "SELECT TIME (3) /* c */ '10:00'"),
    ("postgres", "SELECT INTERVAL '1' /* c */ DAY", "SELECT INTERVAL '1' /* c */ DAY"),
    ("postgres", "SELECT INTERVAL /* c */ '1 day'", "SELECT INTERVAL /* c */ '1 day'"),
    ("postgres", "SELECT TIME -- c\n'10:00'", "SELECT TIME -- c\n'10:00'"),
    ("duckdb", "SELECT TIME -- c\n'10:00'", "SELECT TIME -- c\n'10:00'"),
    ("postgres", "SELECT U&'x' /* c */ UESCAPE '!'", "SELECT U&'x' /* c */ UESCAPE '!'"),
    ("mysql", "SELECT _utf8mb4 /* c */ 'x'", "SELECT _utf8mb4 'x' /* c */"),
    ("lenient", "SELECT a, DATE /* c */ '2020-01-01' AS d FROM t WHERE x > TIMESTAMP -- e\n'2020-01-01' AND y = 1",
     "SELECT a, DATE /* c */ '2020-01-01' AS d\nFROM t\nWHERE x > TIMESTAMP -- e\n'2020-01-01' AND y = 1"),
]


@pytest.mark.parametrize("dialect, sql, expected", LITERAL_COMMENTS)
def test_a_comment_inside_a_literal_is_written_once(dialect, sql, expected):
    out = korvel.format(sql, dialect=dialect)
    assert out == expected
    for comment in _COMMENT.findall(sql):
        assert out.count(comment) == 1, (comment, out)
    assert _comparable(korvel.parse(out, dialect=dialect)) == _comparable(korvel.parse(sql, dialect=dialect))


# A list item's comma joins the item's text only where nothing comes between
# them; comments before and after the comma, long and non-ASCII items print
# as before.
@pytest.mark.parametrize(
    "sql,kwargs,expected",
    [
        ("select a /* x */, b from t", {}, "SELECT a /* x */, b\nFROM t"),
        ("select a -- x\n, b from t", {}, "SELECT\n  a, -- x\n  b\nFROM t"),
        ("select a, b -- last\nfrom t", {}, "SELECT a, b -- last\nFROM t"),
        ("select aaaaaaaaaaaaaaaaaaaaaa + 1, b from t", {}, "SELECT aaaaaaaaaaaaaaaaaaaaaa + 1, b\nFROM t"),
        ("select 'héllo wörld', 'ü' || 'ß' from t", {"max_line_length": 12},
         "SELECT\n  'héllo wörld',\n  'ü' || 'ß'\nFROM t"),
        ("select  x  ,  y  from t", {"max_line_length": 3}, "SELECT\n  x,\n  y\nFROM\n  t"),
    ],
)
def test_list_item_layout(sql, kwargs, expected):
    assert korvel.format(sql, **kwargs) == expected


# Short items of a list are held together, longer ones (and the last, which
# has no comma) each alone: every mix prints as one line when it fits to the
# character, else one item per line; non-ASCII items count characters.
@pytest.mark.parametrize(
    "lengths",
    [[1], [11, 11, 11], [12, 12, 12], [1, 13, 2, 20, 11, 12, 3], [(i % 15) + 1 for i in range(300)]],
)
@pytest.mark.parametrize("tail", ["", "é"])
def test_short_items_print_as_one_run(lengths, tail):
    items = ["c" + "x" * (n - 1 - len(tail)) + tail if n > len(tail) else "c" for n in lengths]
    flat = "SELECT " + ", ".join(items)
    broken = "SELECT\n" + ",\n".join("  " + item for item in items)
    sql = "select " + ",".join(items) + " from t"
    width = len(flat)
    assert korvel.format(sql, max_line_length=width) == flat + "\nFROM t"
    assert korvel.format(sql, max_line_length=width - 1) == broken + "\nFROM t"


# Items with a comment on their line, as a long commented list holds them
# (the item and its comments as one text): one line when it fits to the
# character, else one item per line; non-ASCII comments count characters.
@pytest.mark.parametrize("comments", [["/* x */", "/* yy */", "/* é */"], ["/* a comment longer than a node holds */"]])
@pytest.mark.parametrize("n", [2, 40])
def test_commented_items_print_as_one_line_or_one_a_line(comments, n):
    items = ["c%d %s" % (i, comments[i % len(comments)]) for i in range(n)]
    flat = "SELECT " + ", ".join(items)
    broken = "SELECT\n" + ",\n".join("  " + item for item in items)
    sql = "select " + ", ".join(items) + " from t"
    assert korvel.format(sql, max_line_length=len(flat)) == flat + "\nFROM t"
    assert korvel.format(sql, max_line_length=len(flat) - 1) == broken + "\nFROM t"


# Commented lists of every length around the one from which short items are
# held as runs, with what breaks every item onto a line of its own met
# early, late or not at all, and items a run does not hold among them: a
# long one, one with a subquery laid out inside it; and one printed
# otherwise than its source reads among those printed as they read. Each item is
# (source, printed lines); the list breaks where a line comment or a
# comment on a line of its own before an item stands, and else it is one
# group too long for a line.
LIST_ITEMS = {
    "block": lambda i: (f"c{i} /* k */", [f"c{i} /* k */"]),
    "spaced": lambda i: (f"c{i}   /* k */ ", [f"c{i} /* k */"]),
    "line": lambda i: (f"c{i}, -- k\n", [f"c{i}, -- k"]),
    "lead": lambda i: (f"\n/* lead */ c{i}", ["/* lead */", f"c{i}"]),
    "long": lambda i: ("x" * 300 + " /* long */", ["x" * 300 + " /* long */"]),
    "subquery": lambda i: (
        f"(select b{i} /* y */ from u where b{i} in (select 1 union select 2))",
        ["(", f"  SELECT b{i} /* y */", "  FROM u", f"  WHERE b{i} IN (", "    SELECT 1",
         "    UNION", "    SELECT 2", "  )", ")"],
    ),
}


def commented_list(n, odd, at):
    """The list's text and its printed lines, one item per line."""
    where = {"first": 1, "middle": n // 2, "last": n - 1}[at]
    sql, expected = "", []
    for i in range(n):
        src, lines = LIST_ITEMS[odd if i == where else "block"](i)
        last = i == n - 1
        if src.endswith(", -- k\n"):
            # the comma before the line comment, none after the last item
            sql += src.replace(", -- k", " -- k") if last else src
            expected += [lines[0].replace(", -- k", " -- k")] if last else lines
        else:
            sql += src if last else src + ", "
            expected += lines if last else lines[:-1] + [lines[-1] + ","]
    return sql, expected


@pytest.mark.parametrize("n", [31, 32, 40])
@pytest.mark.parametrize("odd", list(LIST_ITEMS))
@pytest.mark.parametrize("at", ["first", "middle", "last"])
def test_long_commented_lists_break_as_short_ones(n, odd, at):
    sql, expected = commented_list(n, odd, at)
    text = korvel.format("select " + sql + " from t")
    assert text == "SELECT\n" + "\n".join("  " + line for line in expected) + "\nFROM t"
    assert korvel.format(text) == text


# A subquery that is only a list is laid out as a block of lines only when a
# comment breaks its list: the breaks of a long list are line breaks then,
# as a short list's are.
@pytest.mark.parametrize("n", [31, 32, 40])
@pytest.mark.parametrize("odd, at", [("line", "first"), ("line", "middle"), ("lead", "middle"), ("lead", "last")])
def test_a_broken_long_list_makes_its_subquery_a_block(n, odd, at):
    sql, expected = commented_list(n, odd, at)
    text = korvel.format("select a from t where a in (select " + sql + ")")
    lines = "\n".join("    " + line for line in expected)
    assert text == "SELECT a\nFROM t\nWHERE a IN (\n  SELECT\n" + lines + "\n)"
    assert korvel.format(text) == text


# A text of over a megabyte is written after the memory kept for the next
# call is given back: it is whole, and the calls after it are unharmed.
def test_large_output_after_the_kept_memory_is_given_back():
    items = ["a%d + %d" % (i % 1000, i % 10) for i in range(120_000)]
    expected = "SELECT\n" + ",\n".join("  " + item for item in items) + "\nFROM t"
    assert len(expected) > 1 << 20
    sql = "select " + ",".join(item.replace(" ", "") for item in items) + " from t"
    for _ in range(2):
        assert korvel.format(sql) == expected
        assert korvel.format("select a,b from t") == "SELECT a, b\nFROM t"


# Keyword case reads the printed text in batches of tokens: a text of many
# thousands of tokens is cased throughout.
@pytest.mark.parametrize("keyword_case", ["lower", "preserve"])
def test_keyword_case_of_a_long_text(keyword_case):
    sql = "select " + ",".join("a%d" % i for i in range(3000)) + " from t where b = 1"
    expected = "select\n" + ",\n".join("  a%d" % i for i in range(3000)) + "\nfrom t\nwhere b = 1"
    assert korvel.format(sql, keyword_case=keyword_case) == expected


# A script's statements in lower case: names spelled as keywords keep their
# letters, whether the same spelling also stands as a keyword in the
# statement (`ROW(1, 2)`, the unit of an interval) or not, and a statement's
# names do not change the words of the statements beside it.
@pytest.mark.parametrize(
    "dialect,sql,expected",
    [
        ("postgres", "select extract(YEAR from d), interval '1' YEAR from t; select count(a) as value from t",
         "select extract(YEAR from d), interval '1' year\nfrom t;\n\nselect count(a) as value\nfrom t"),
        ("postgres", "select COUNT(x) from t where a in (select count(b) from u); select 1",
         "select COUNT(x)\nfrom t\nwhere a in (\n  select count(b)\n  from u\n);\n\nselect 1"),
        ("postgres", "select ROW from t where (a, b) = ROW(1, 2); select ROW from t",
         "select ROW\nfrom t\nwhere (a, b) = row(1, 2);\n\nselect ROW\nfrom t"),
        ("postgres", "SELECT VALUE FROM t WHERE x IN (VALUES (1))", "select VALUE\nfrom t\nwhere x in (values (1))"),
        ("mysql", "SELECT @@SESSION.sql_mode, YEAR FROM t; SELECT 1 FROM t",
         "select @@session.sql_mode, YEAR\nfrom t;\n\nselect 1\nfrom t"),
        ("postgres", "-- c\nSELECT a FROM t; SELECT SUM(a) FROM \"from\" WHERE b BETWEEN 1 AND 2",
         "-- c\nselect a\nfrom t;\n\nselect SUM(a)\nfrom \"from\"\nwhere b between 1 and 2"),
    ],
)
def test_lower_case_script_keeps_names_spelled_as_keywords(dialect, sql, expected):
    assert korvel.format(sql, dialect=dialect, keyword_case="lower") == expected


# The literals' keywords take the case; their numbers, strings and the
# letters of a bit string keep theirs, in lower case and in the source's.
@pytest.mark.parametrize("sql, case, expected", [
    ("SELECT 1, 2.5, 1e5, 'Abc', 'abc', TRUE, DATE '2020-01-01', X'1F', NULL, -3 FROM t", "lower",
     "select 1, 2.5, 1e5, 'Abc', 'abc', true, date '2020-01-01', X'1F', null, -3\nfrom t"),
    ("SELECT true, date '2020-01-01', null, 1, 'x', interval '1' day FROM T WHERE A = B AND C IS NOT NULL", "preserve",
     "SELECT TRUE, DATE '2020-01-01', NULL, 1, 'x', INTERVAL '1' DAY\nFROM T\nWHERE A = B AND C IS NOT NULL"),
])
def test_literals_take_the_keyword_case_in_their_keywords_alone(sql, case, expected):
    assert korvel.format(sql, dialect="postgres", keyword_case=case) == expected


# A script longer than a batch of statements: each batch's keywords are
# cased as it is printed, the names spelled as keywords kept throughout.
def test_keyword_case_of_a_script_of_many_batches():
    sql = "SELECT VALUE, count(a) FROM t WHERE year IN (SELECT 1);\n" * 40_000
    one = "select VALUE, count(a)\nfrom t\nwhere year in (select 1)"
    assert korvel.format(sql, keyword_case="lower") == ";\n\n".join([one] * 40_000)


# Preserve counts the source's keywords by case and not its names spelled
# as keywords (identifiers, argument names, module arguments), in a script
# of one statement or of many batches: the names here outnumber the keywords
# in the other case. A scope word inside a variable token counts as a keyword.
@pytest.mark.parametrize(
    "dialect,statement,times,expected",
    [
        ("postgres", "SELECT value, year, date, row FROM t", 1, "SELECT value, year, date, row\nFROM t"),
        ("postgres", "SELECT value, year, date, row FROM t", 40_000, "SELECT value, year, date, row\nFROM t"),
        ("postgres", "select VALUE, YEAR, DATE, ROW from t", 1, "select VALUE, YEAR, DATE, ROW\nfrom t"),
        ("postgres", "select VALUE, YEAR, DATE, ROW from t", 40_000, "select VALUE, YEAR, DATE, ROW\nfrom t"),
        ("postgres", "select f(VALUE => 1, YEAR => 2, DATE => 3) from t", 1,
         "select f(VALUE => 1, YEAR => 2, DATE => 3)\nfrom t"),
        ("sqlite", "create virtual table t using fts5(VALUE, YEAR, DATE, ROW, KEY)", 1,
         "create virtual table t using fts5(VALUE, YEAR, DATE, ROW, KEY)"),
        ("mysql", "select @@SESSION.a, @@SESSION.b, @@GLOBAL.c from t", 1,
         "SELECT @@SESSION.a, @@SESSION.b, @@GLOBAL.c\nFROM t"),
    ],
)
def test_preserve_counts_no_name_of_a_script(dialect, statement, times, expected):
    sql = ";\n".join([statement] * times)
    assert korvel.format(sql, dialect=dialect, keyword_case="preserve") == ";\n\n".join([expected] * times)


# Texts where the names spelled as keywords decide the source's case by one
# keyword or by a tie (a tie is upper case): counted as keywords, they would
# give the other case. Names of every kind: function names, a unicode name
# with its UESCAPE, DEFAULT before a dot, module arguments, struct keys,
# argument names; and scope words of system variables counted in. Quoted
# names and mixed-case words count for no case.
@pytest.mark.parametrize(
    "dialect,sql,expected",
    [
        ("postgres", "SELECT count(a), sum(b) from t", "SELECT count(a), sum(b)\nFROM t"),
        ("postgres", "SELECT count(a), sum(b) from t where x", "select count(a), sum(b)\nfrom t\nwhere x"),
        ("postgres", "select COUNT(a), SUM(b) FROM t", "SELECT COUNT(a), SUM(b)\nFROM t"),
        ("postgres", "select COUNT(a), SUM(b) FROM t where x", "select COUNT(a), SUM(b)\nfrom t\nwhere x"),
        ("mysql", "SELECT @@session.a from t", "select @@session.a\nfrom t"),
        ("postgres", "SELECT U&\"a\" uescape '!' from t", "SELECT U&\"a\" uescape '!'\nFROM t"),
        ("postgres", "SELECT U&\"a\" uescape '!' from t where x", "select U&\"a\" uescape '!'\nfrom t\nwhere x"),
        ("mysql", "set DEFAULT.a = 1", "set default.a = 1"),
        ("sqlite", "CREATE virtual table t USING fts5(select, from)", "CREATE VIRTUAL TABLE t USING fts5(select, from)"),
        ("duckdb", "SELECT {value: 1, key: 2} from t", "SELECT {value: 1, key: 2}\nFROM t"),
        ("postgres", "SELECT f(value => 1, year => 2) from t", "SELECT f(value => 1, year => 2)\nFROM t"),
        ("postgres", "SELECT \"count\"(a), Sum(b) from t", "SELECT \"count\"(a), Sum(b)\nFROM t"),
    ],
)
def test_preserve_names_spelled_as_keywords_decide_the_case(dialect, sql, expected):
    assert korvel.format(sql, dialect=dialect, keyword_case="preserve") == expected


# The same in a script of several batches: with the names left out the
# whole text is a tie, or one keyword more in lower case, while counting
# them would give lower case by far. The names lie in the first batches
# (which favour upper case whether or not their names count) or in the last
# ones, read after the batches before them are done with.
@pytest.mark.parametrize("names_last", [False, True])
@pytest.mark.parametrize("tail, case", [(40_000, "upper"), (40_001, "lower")])
def test_preserve_names_decide_the_case_of_a_script_of_many_batches(tail, case, names_last):
    named, plain = ["SELECT count(a) FROM t"] * 40_000, ["select a from t"] * tail
    sql = ";\n".join(plain + named if names_last else named + plain)
    head, rest = ("SELECT count(a)\nFROM t", "SELECT a\nFROM t") if case == "upper" else (
        "select count(a)\nfrom t", "select a\nfrom t")
    heads, rests = [head] * 40_000, [rest] * tail
    assert korvel.format(sql, keyword_case="preserve") == ";\n\n".join(rests + heads if names_last else heads + rests)


# One statement of megabytes whose names spelled as keywords, far into it,
# would give lower case if they counted: two keywords in upper case, one in
# lower case.
def test_preserve_leaves_out_the_names_far_into_a_long_statement():
    sql = "SELECT " + ", ".join(["count(a)"] * 300_000) + " FROM t where x"
    out = korvel.format(sql, keyword_case="preserve", max_line_length=10**9)
    assert out == "SELECT " + ", ".join(["count(a)"] * 300_000) + "\nFROM t\nWHERE x"


# Comments about a method chain of any length: the walk that collects where
# nodes begin and end follows the chain by a loop, so it reaches every node
# on a small thread stack (stopping early put `-- end` beside the wrong item).
def _method_chain(links, args=""):
    return "a" + (".f(" + args + ")") * links


METHOD_CHAINS_WITH_COMMENTS = [
    ("postgres", "a /* c */", ".f()", "", " /* c */,\n  b -- end\nFROM t"),
    ("duckdb", "a /* c */", ".f()", "", " /* c */,\n  b -- end\nFROM t"),
    ("lenient", "a", ".f(1)", "1", ",\n  b -- end\nFROM t"),
]


@pytest.mark.parametrize("links", [3, 150_000])
@pytest.mark.parametrize("dialect,first,link,args,tail", METHOD_CHAINS_WITH_COMMENTS)
def test_method_chain_with_comments_on_a_1mb_stack(dialect, first, link, args, tail, links):
    sql = "SELECT " + first + link * links + ", b -- end\nFROM t"
    kind, value = outcome_on_stack(ONE_MB, korvel.format, sql, dialect)
    assert kind == "ok", value
    if links == 3:  # short enough for one line
        assert value == "SELECT " + _method_chain(links, args) + tail.replace(",\n  ", ", ")
    else:
        assert value == "SELECT\n  " + _method_chain(links, args) + tail


# Every comment form the dialects have is found as the parse meets it;
# comment markers inside strings are no comments.
@pytest.mark.parametrize(
    "dialect,sql,expected",
    [
        ("mysql", "SELECT 1 # c", "SELECT 1 # c"),
        ("mysql", "SELECT /*!50000 1 */ + 2 -- x", "/*!50000\nSELECT 1 + 2 */ -- x"),
        ("postgres", "SELECT 1 /* a /* nested */ b */", "SELECT 1 /* a /* nested */ b */"),
        ("ansi", "SELECT '--' || '/*' AS x", "SELECT '--' || '/*' AS x"),
        ("postgres", "SELECT a -- #1\nFROM t", "SELECT a -- #1\nFROM t"),
    ],
)
def test_comment_forms(dialect, sql, expected):
    assert korvel.format(sql, dialect) == expected


def test_lexical_error_after_a_comment_is_the_parse_error():
    sql = "SELECT 1 -- c\n, 'open"
    with pytest.raises(korvel.SqlParseError) as formatted:
        korvel.format(sql, "postgres")
    with pytest.raises(korvel.SqlParseError) as parsed:
        korvel.parse(sql, "postgres")
    assert str(formatted.value) == str(parsed.value)
