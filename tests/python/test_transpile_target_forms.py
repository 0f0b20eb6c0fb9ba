"""transpile writes the target's own form of a construct the target's grammar lacks, where the target's engine
gives the source's value for it: `=` for `==`, SMALLINT for TINYINT, POWER(a, b) for `^`, duckdb's xor(a, b) for
postgres's `#`, ... Each row runs where the engines run here: sqlite3 and duckdb by value (the source engine's value
of the input and the target engine's of the output), pglast for postgres's output (it must parse; the value is the
one postgres's documentation gives, cited beside the row).
"""

import sqlite3

import korvel
import pytest

from helpers import ENGINE_DIALECTS, assert_refused_as_lacking, engine_connection, engine_reads, engine_rows, transpile_refusal, transpiled

RUNNING = ("sqlite", "duckdb")


def values(dialect, sql):
    return engine_rows(dialect, sql)


# (source, target, input, output, the source's value where its engine does not run here)
ROWS = [
    # `==`, a comparison in sqlite and duckdb, is `=` where the target has no `==`
    ("sqlite", "postgres", "SELECT 1 == 1", "SELECT 1 = 1", None),
    ("duckdb", "postgres", "SELECT a == 2 FROM t", "SELECT a = 2 FROM t", None),
    ("sqlite", "mysql", "SELECT 2 == 2", "SELECT 2 = 2", None),
    ("sqlite", "duckdb", "SELECT 2 == 3", "SELECT 2 == 3", None),
    # sqlite's `x IS TRUE` tests the truth of x, as the other engines' does
    ("duckdb", "sqlite", "SELECT 2 IS TRUE, 0 IS NOT FALSE, NULL IS TRUE, NULL IS NOT FALSE",
     "SELECT 2 IS TRUE, 0 IS NOT FALSE, NULL IS TRUE, NULL IS NOT FALSE", None),
    ("duckdb", "sqlite", "SELECT 0 IS FALSE AND 1 IS NOT FALSE", "SELECT 0 IS FALSE AND 1 IS NOT FALSE", None),
    # postgres: "boolean_expression IS TRUE" is true for true, false for false and null
    ("postgres", "sqlite", "SELECT (1 < 2) IS TRUE, (1 > 2) IS NOT TRUE", "SELECT 1 < 2 IS TRUE, 1 > 2 IS NOT TRUE",
     [(1, 1)]),
    # TINYINT, no type of postgres's: SMALLINT holds each of its values
    ("mysql", "postgres", "CREATE TABLE t (a TINYINT)", "CREATE TABLE t (a SMALLINT)", None),
    ("duckdb", "postgres", "SELECT CAST(100 AS TINYINT)", "SELECT CAST(100 AS SMALLINT)", None),
    ("duckdb", "postgres", "SELECT 100::TINYINT", "SELECT 100::SMALLINT", None),
    ("lenient", "postgres", "SELECT CAST(a AS TINYINT) FROM t", "SELECT CAST(a AS SMALLINT) FROM t", None),
    # MEDIUMINT, mysql's three-byte integer (-8388608 to 8388607, 0 to 16777215 unsigned; its manual's
    # "Integer Types"), no type of postgres's or duckdb's: INTEGER holds each of its values
    ("mysql", "postgres", "CREATE TABLE t (a MEDIUMINT, b MEDIUMINT NOT NULL)",
     "CREATE TABLE t (a INTEGER, b INTEGER NOT NULL)", None),
    ("mysql", "duckdb", "CREATE TABLE t (a MEDIUMINT)", "CREATE TABLE t (a INTEGER)", None),
    ("lenient", "duckdb", "SELECT CAST(8388607 AS MEDIUMINT), CAST(-8388608 AS MEDIUMINT)",
     "SELECT CAST(8388607 AS INTEGER), CAST(-8388608 AS INTEGER)", [(8388607, -8388608)]),
    ("mysql", "sqlite", "CREATE TABLE t (a MEDIUMINT)", "CREATE TABLE t (a MEDIUMINT)", None),
    # `^`, power in postgres and duckdb, is sqlite's POWER (its math functions)
    ("duckdb", "sqlite", "SELECT 2 ^ 10", "SELECT POWER(2, 10)", None),
    ("duckdb", "sqlite", "SELECT 1 + 2.5 ^ 2 * 2", "SELECT 1 + POWER(2.5, 2) * 2", None),
    ("duckdb", "sqlite", "SELECT 2 ^ 0.5", "SELECT POWER(2, 0.5)", None),
    # postgres: "2 ^ 3 → 8"; `^` is left-associative, (2 ^ 3) ^ 2 = 64
    ("postgres", "sqlite", "SELECT 2 ^ 3", "SELECT POWER(2, 3)", [(8.0,)]),
    ("postgres", "sqlite", "SELECT 2 ^ 3 ^ 2", "SELECT POWER(POWER(2, 3), 2)", [(64.0,)]),
    # postgres's `#`, the bitwise xor of signed integers, is duckdb's xor(a, b)
    # postgres: "5 # 3 → 6"; `#` binds looser than `*`
    ("postgres", "duckdb", "SELECT 5 # 3", "SELECT xor(5, 3)", [(6,)]),
    ("postgres", "duckdb", "SELECT 5 # 3 * 2, -1 # 0", "SELECT xor(5, 3 * 2), xor(-1, 0)", [(3, -1)]),
    # ILIKE is sqlite's LIKE, which ignores the case of ASCII letters, where no other letter's case enters
    ("duckdb", "sqlite", "SELECT 'aBc' ILIKE 'AbC', 'abc' NOT ILIKE 'A_C', 'x' ILIKE 'y'",
     "SELECT 'aBc' LIKE 'AbC', 'abc' NOT LIKE 'A_C', 'x' LIKE 'y'", None),
    ("duckdb", "sqlite", "SELECT a ILIKE '1_%' FROM t", "SELECT a LIKE '1_%' FROM t", None),
    ("duckdb", "sqlite", "SELECT 'A_c' ILIKE 'a!_C' ESCAPE '!'", "SELECT 'A_c' LIKE 'a!_C' ESCAPE '!'", None),
    ("duckdb", "sqlite", "SELECT 'ab' ILIKE 'A%' IS NULL", "SELECT 'ab' LIKE 'A%' IS NULL", None),
    # postgres: "ILIKE ... case-insensitive"; its default escape, the backslash, written out
    ("postgres", "sqlite", "SELECT 'A_C' ILIKE 'a\\_c'", "SELECT 'A_C' LIKE 'a\\_c' ESCAPE '\\'", [(1,)]),
    # characters past ASCII without case (CJK, digits, symbols) match only themselves under either
    ("duckdb", "sqlite", "SELECT '中文' ILIKE '中%', 'Ab中' ILIKE 'aB_', '٣€' ILIKE '٣€', '中' ILIKE '文'",
     "SELECT '中文' LIKE '中%', 'Ab中' LIKE 'aB_', '٣€' LIKE '٣€', '中' LIKE '文'", None),
    ("duckdb", "sqlite", "SELECT a ILIKE '中_%' FROM t", "SELECT a LIKE '中_%' FROM t", None),
    # postgres: "ILIKE ... case-insensitive"; its escapes give the characters
    ("postgres", "sqlite", "SELECT E'\\u4e2dA' ILIKE '中a'", "SELECT '中A' LIKE '中a'", [(1,)]),
    # sqlite's unary plus is its operand, however deep it stands
    ("sqlite", "postgres", "SELECT CAST(COALESCE(+ - 50, 1) AS INTEGER) * 2",
     "SELECT CAST(COALESCE(-50, 1) AS BIGINT) * 2", None),
    ("sqlite", "duckdb", "SELECT CAST(COALESCE(+ - 50, 1) AS INTEGER) * 2",
     "SELECT CAST(COALESCE(-50, 1) AS BIGINT) * 2", None),
    ("sqlite", "duckdb", "SELECT abs(+ + - 3) * 2", "SELECT abs(-3) * 2", None),
]


@pytest.mark.parametrize("source, target, sql, text, documented", ROWS)
def test_the_target_form_gives_the_sources_value(source, target, sql, text, documented):
    assert transpiled(sql, source, target) == text
    if target in ENGINE_DIALECTS:
        assert engine_reads(target, text)
    if target not in RUNNING or not text.startswith("SELECT") or " FROM " in text:
        return
    expected = values(source, sql) if source in RUNNING else documented
    assert values(target, text) == expected


# Where the tree read in the target's own dialect meets the same text, nothing changes.
@pytest.mark.parametrize("dialect, sql", [
    ("sqlite", "SELECT 1 == 1"),
    ("duckdb", "SELECT a == 2 FROM t"),
    ("postgres", "SELECT 2 ^ 3, 5 # 3"),
    ("duckdb", "SELECT 2 ^ 3"),
    ("mysql", "CREATE TABLE t (a TINYINT)"),
    ("mysql", "CREATE TABLE t (a MEDIUMINT)"),
    ("sqlite", "SELECT 2 IS TRUE"),
])
def test_the_same_dialect_keeps_its_text(dialect, sql):
    assert transpiled(sql, dialect, dialect) == sql


def test_postgres_reads_tinyint_as_no_type_of_its_own():
    # pglast names a built-in type by its catalog name (SMALLINT is pg_catalog.int2); TINYINT is a bare name
    pglast = pytest.importorskip("pglast")

    def type_name(sql):
        cast = pglast.parser.parse_sql(sql)[0].stmt.targetList[0].val
        return [n.sval for n in cast.typeName.names]

    assert type_name("SELECT CAST(1 AS SMALLINT)") == ["pg_catalog", "int2"]
    assert type_name("SELECT CAST(1 AS TINYINT)") == ["tinyint"]
    assert type_name("SELECT CAST(1 AS INTEGER)") == ["pg_catalog", "int4"]
    assert type_name("SELECT CAST(1 AS MEDIUMINT)") == ["mediumint"]


def test_duckdb_has_no_mediumint_and_its_integer_holds_the_range():
    db, error = engine_connection("duckdb")
    with pytest.raises(error, match="(?i)mediumint"):
        db.execute("SELECT CAST(NULL AS MEDIUMINT)")
    assert values("duckdb", "SELECT CAST(16777215 AS INTEGER), CAST(-8388608 AS INTEGER)") == [(16777215, -8388608)]


def test_duckdb_and_sqlite_give_the_functions_written():
    # sqlite's math functions and duckdb's xor, asked of the engines here
    assert values("sqlite", "SELECT POWER(2, 10), POWER(2, 0.5)") == [(1024.0, 2 ** 0.5)]
    assert values("duckdb", "SELECT xor(5, 3), xor(-1, 0)") == [(6, -1)]
    # sqlite's `2 IS TRUE` is a truth test, not the comparison `2 IS 1`
    assert values("sqlite", "SELECT 2 IS TRUE, 2 IS 1") == [(1, 0)]


# A DATE, TIME or TIMESTAMP literal is sqlite's text of it, where sqlite's date and time functions give that text
TEMPORAL_ROWS = [
    ("SELECT DATE '2024-01-02'", "SELECT '2024-01-02'", "date"),
    ("SELECT TIME '12:34:56'", "SELECT '12:34:56'", "time"),
    ("SELECT TIMESTAMP '2024-02-29 23:59:59'", "SELECT '2024-02-29 23:59:59'", "datetime"),
]


@pytest.mark.parametrize("sql, text, function", TEMPORAL_ROWS)
def test_a_typed_literal_is_sqlites_text_of_it(sql, text, function):
    assert transpiled(sql, "duckdb", "sqlite") == text
    (value,), = values("sqlite", text)
    assert str(values("duckdb", sql)[0][0]) == value
    assert values("sqlite", "SELECT %s(%s)" % (function, text[len("SELECT "):])) == [(value,)]


@pytest.mark.parametrize("source, sql, text", [
    ("duckdb", "SELECT DATE '2024-01-02' < DATE '2024-01-10', DATE '2024-01-02' BETWEEN DATE '2024-01-01' AND "
     "DATE '2024-12-31'", "SELECT '2024-01-02' < '2024-01-10', '2024-01-02' BETWEEN '2024-01-01' AND '2024-12-31'"),
    ("postgres", "SELECT * FROM t WHERE d >= DATE '1998-12-01'", "SELECT * FROM t WHERE d >= '1998-12-01'"),
])
def test_typed_literals_compare_as_sqlites_text(source, sql, text):
    assert transpiled(sql, source, "sqlite") == text
    if source == "duckdb":
        assert values("sqlite", text) == values(source, sql)


@pytest.mark.parametrize("sql, span", [
    # sqlite's date() moves it to March 1, its time() drops the fraction
    ("SELECT DATE '2024-02-30'", "7..24"),
    ("SELECT TIMESTAMP '2024-01-02 12:34:56.5'", "7..40"),
    # under arithmetic the text is a number: '2024-01-02' + 1 is 2025
    ("SELECT DATE '2024-01-02' + 1", "7..24"),
    ("SELECT 1 + 2 + DATE '2024-01-02' + 1", "15..32"),
])
def test_a_typed_literal_sqlite_would_read_otherwise_is_refused(sql, span):
    message = transpile_refusal(sql, "postgres", "sqlite")
    assert sql[int(span.split("..")[0]):int(span.split("..")[1])] in message and message.endswith(" at bytes " + span)


def test_ilike_and_sqlites_like_differ_past_ascii():
    # duckdb's ILIKE folds every letter, even into ASCII (the Kelvin sign is k); sqlite's LIKE only ASCII ones
    assert values("duckdb", "SELECT 'É' ILIKE 'é', '\u212a' ILIKE 'k'") == [(1, 1)]
    assert values("sqlite", "SELECT 'É' LIKE 'é', '\u212a' LIKE 'k', 'A' LIKE 'a'") == [(0, 0, 1)]


# (value, pattern, whether the ILIKE of the two is sqlite's LIKE): where the characters of both with case are
# ASCII, duckdb's ILIKE and sqlite's LIKE agree; a character with case past ASCII, or one another character's case
# gives (KELVIN SIGN lowercases to k, 'İ' to i), is refused
ILIKE_CLASS = [
    ("中文字", "中_字", True),       # CJK
    ("١٢٣", "%٢%", True),           # Arabic-Indic digits
    ("€ → ©", "€%©", True),         # symbols
    ("ABC 中", "abc _", True),
    ("aé", "A%", False),             # the value's letters count too (the Kelvin sign matches a pattern's k)
    ("É", "é", False),              # accented letters
    ("café", "CAFÉ", False),
    ("Σ", "σ", False),              # Greek
    ("ДА", "да", False),            # Cyrillic
    ("\u212a", "k", False),        # KELVIN SIGN
    ("k", "\u212a", False),
    ("İ", "i", False),              # dotted I
    ("i", "İ", False),
    ("ß", "ẞ", False),              # sharp s
    ("ß", "ss", False),
    ("中", "É", False),
]


@pytest.mark.parametrize("value, pattern, like", ILIKE_CLASS)
def test_ilike_of_characters_without_case_is_sqlites_like(value, pattern, like):
    sql = "SELECT '%s' ILIKE '%s', '%s' NOT ILIKE '%s'" % (value, pattern, value, pattern)
    if like:
        text = transpiled(sql, "duckdb", "sqlite")
        assert text == sql.replace(" ILIKE ", " LIKE ")
        assert values("sqlite", text) == values("duckdb", sql)
    else:
        message = transpile_refusal(sql, "duckdb", "sqlite")
        assert message.startswith("sqlite has no ILIKE of text not ASCII: `'%s' ILIKE '%s'`" % (value, pattern))


def test_a_column_takes_only_a_pattern_without_case():
    # each value against a pattern of no character with case: the same rows in both engines
    rows = "WITH t(a) AS (VALUES ('中文'), ('\u212a中'), ('İ中x'), ('ß'), ('中'), (NULL)) "
    sql = rows + "SELECT a, a ILIKE '中_', a ILIKE '%中%' FROM t"
    text = transpiled(sql, "duckdb", "sqlite")
    assert text == sql.replace(" ILIKE ", " LIKE ")
    assert values("sqlite", text) == values("duckdb", sql)
    # a pattern with case needs the value's characters: a column's are not known
    for pattern, words in [("中k%", "not known to be ASCII"), ("k", "not known to be ASCII"), ("é%", "not ASCII")]:
        message = transpile_refusal(rows + "SELECT a ILIKE '%s' FROM t" % pattern, "duckdb", "sqlite")
        assert message.startswith("sqlite has no ILIKE of text %s: `a ILIKE '%s'`" % (words, pattern))


def test_every_character_duckdb_changes_the_case_of_is_refused():
    # the characters duckdb's lower() and upper() change or give past ASCII: none is written as sqlite's LIKE
    chars = values("duckdb", "SELECT DISTINCT unnest(string_split(chr(i::INTEGER) || lower(chr(i::INTEGER)) || "
                             "upper(chr(i::INTEGER)), '')) FROM range(128, 1114112) t(i) "
                             "WHERE (i < 55296 OR i > 57343) AND (lower(chr(i::INTEGER)) <> chr(i::INTEGER) "
                             "OR upper(chr(i::INTEGER)) <> chr(i::INTEGER))")
    written = []
    for (c,) in chars:
        if ord(c) < 0x80:
            continue
        try:
            written.append(transpiled("SELECT '%s' ILIKE '%s'" % (c, c), "duckdb", "sqlite"))
        except korvel.RenderError:
            pass
    assert ("\u212a",) in chars and ("ẞ",) in chars and written == []


@pytest.mark.parametrize("source, target, sql, construct, span", [
    # a value or pattern whose letters the text does not show to be ASCII
    ("duckdb", "sqlite", "SELECT a ILIKE 'x%' FROM t", "`a ILIKE 'x%'`", "7..19"),
    ("duckdb", "sqlite", "SELECT 'É' ILIKE 'é'", "`'É' ILIKE 'é'`", "7..22"),
    # mssql's POWER gives the type of its first argument (POWER(2, -1) is 0)
    ("postgres", "mssql", "SELECT 2 ^ -1", "`2 ^ -1`", "7..13"),
    # engines without a xor of signed integers
    ("postgres", "sqlite", "SELECT 5 # 3", "`5 # 3`", "7..12"),
    ("postgres", "mysql", "SELECT 5 # 3", "`5 # 3`", "7..12"),
])
def test_where_the_target_has_no_call_of_the_meaning_it_still_refuses(source, target, sql, construct, span):
    message = transpile_refusal(sql, source, target)
    assert construct in message and message.endswith(" at bytes " + span)


# ---- a join without a condition ----------------------------------------------------------
# snowflake: "a JOIN without an ON clause ... is a cross join"; bigquery's `LEFT JOIN UNNEST(...)` keeps every row
# of the left side; sqlite's engine runs here. postgres and duckdb refuse the text, though their grammars here read
# it: the target's CROSS JOIN, or ON TRUE after an outer join.
JOIN_ROWS = [
    ("snowflake", "postgres", "SELECT * FROM a JOIN b WHERE a.x = b.x", "SELECT * FROM a CROSS JOIN b WHERE a.x = b.x"),
    ("snowflake", "duckdb", "SELECT * FROM a JOIN b WHERE a.x = b.x", "SELECT * FROM a CROSS JOIN b WHERE a.x = b.x"),
    ("bigquery", "duckdb", "SELECT * FROM a JOIN b WHERE a.x = b.x", "SELECT * FROM a CROSS JOIN b WHERE a.x = b.x"),
    ("bigquery", "duckdb", "SELECT * FROM t LEFT JOIN UNNEST(t.arr) AS v WHERE v > 1",
     "SELECT * FROM t LEFT JOIN UNNEST(t.arr) AS v ON TRUE WHERE v > 1"),
    # the joins after the relation nest into it: its condition closes it, in parentheses
    ("snowflake", "postgres", "SELECT * FROM a JOIN b JOIN c ON c.x = b.x",
     "SELECT * FROM a CROSS JOIN (b JOIN c ON c.x = b.x)"),
    ("snowflake", "postgres", "SELECT * FROM a LEFT JOIN b JOIN c ON c.x = b.x",
     "SELECT * FROM a LEFT JOIN (b JOIN c ON c.x = b.x) ON TRUE"),
    ("sqlite", "duckdb", "SELECT a.x, b.y FROM a JOIN b", "SELECT a.x, b.y FROM a CROSS JOIN b"),
    # a target whose engine takes it keeps it
    ("snowflake", "mysql", "SELECT * FROM a JOIN b", "SELECT * FROM a JOIN b"),
    ("snowflake", "snowflake", "SELECT * FROM a JOIN b", "SELECT * FROM a JOIN b"),
]


@pytest.mark.parametrize("source, target, sql, text", JOIN_ROWS)
def test_a_join_without_a_condition_is_the_targets_cross_join(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    if target in ENGINE_DIALECTS:
        assert engine_reads(target, text)
        assert not engine_reads(target, sql) or target == source


def test_sqlites_join_without_a_condition_gives_duckdbs_cross_join_rows():
    setup = ["CREATE TABLE a (x INTEGER)", "CREATE TABLE b (y INTEGER)", "INSERT INTO a VALUES (1), (2)",
             "INSERT INTO b VALUES (3), (4)"]
    sql = "SELECT a.x, b.y FROM a JOIN b ORDER BY a.x, b.y"
    assert engine_rows("duckdb", transpiled(sql, "sqlite", "duckdb"), setup) == engine_rows("sqlite", sql, setup)


def test_a_left_join_of_unnest_on_true_keeps_every_row():
    setup = ["CREATE TABLE t (k INTEGER, arr INTEGER[])", "INSERT INTO t VALUES (1, [1, 2]), (2, [])"]
    text = transpiled("SELECT k, v FROM t LEFT JOIN UNNEST(t.arr) AS u(v) ORDER BY k, v", "bigquery", "duckdb")
    assert engine_rows("duckdb", text, setup) == [(1, 1), (1, 2), (2, None)]


# ---- DROP of several objects -------------------------------------------------------------

@pytest.mark.parametrize("target", ["duckdb", "sqlite"])
@pytest.mark.parametrize("sql, span", [
    ("DROP TABLE t1, t2", "0..17"),
    ("DROP TABLE IF EXISTS t1, t2, t3 CASCADE", "0..39"),
    ("SELECT 1; DROP VIEW v1, v2", "10..26"),
])
def test_duckdb_and_sqlite_drop_one_object_at_a_time(sql, span, target):
    message = transpile_refusal(sql, "mysql", target)
    start, end = map(int, span.split(".."))
    assert message.startswith(target + " drops one object at a time")
    assert "`%s`" % sql[start:end] in message and message.endswith(" at bytes " + span)


def test_sqlites_engine_refuses_a_drop_of_two():
    assert not engine_reads("sqlite", "DROP TABLE IF EXISTS t1, t2")
    assert not engine_reads("sqlite", "DROP VIEW v1, v2")
    assert transpiled("DROP TABLE IF EXISTS t1", "postgres", "sqlite") == "DROP TABLE IF EXISTS t1"


def test_duckdbs_engine_refuses_a_drop_of_two():
    duckdb = pytest.importorskip("duckdb")
    db = duckdb.connect()
    db.execute("CREATE TABLE t1 (a INTEGER)")
    db.execute("CREATE TABLE t2 (a INTEGER)")
    with pytest.raises(duckdb.Error, match="one object at a time"):
        db.execute("DROP TABLE t1, t2")
    assert transpiled("DROP TABLE t1", "mysql", "duckdb") == "DROP TABLE t1"


# ---- snowflake's semi-structured paths ---------------------------------------------------
# snowflake: `v:a.b[0]::string` is the string of the path's value (a JSON string's characters, another value's
# JSON text, NULL for a JSON null), its element names case-sensitive; duckdb's json_extract_string gives the same.
# A path whose value is compared or computed with is a VARIANT in snowflake and JSON in duckdb (duckdb's `v->'a'`
# compares the JSON text '"x"' with 'x'): those stay refused.
PATH_ROWS = [
    ("SELECT v:a::string FROM t", "SELECT json_extract_string(v, '$.a')::string FROM t"),
    ("SELECT v:a.B[0]::varchar FROM t", "SELECT json_extract_string(v, '$.a.B[0]')::VARCHAR FROM t"),
    ("SELECT CAST(v:\"a b\"[1] AS TEXT) FROM t", "SELECT CAST(json_extract_string(v, '$.\"a b\"[1]') AS TEXT) FROM t"),
]


@pytest.mark.parametrize("sql, text", PATH_ROWS)
def test_a_path_cast_to_a_string_is_duckdbs_json_string(sql, text):
    assert transpiled(sql, "snowflake", "duckdb") == text
    setup = ["CREATE TABLE t (v JSON)",
             """INSERT INTO t VALUES ('{"a": "x", "a b": [1, {"c": 2}]}'), ('{"a": {"B": [true, 2]}}'), """
             """('{"a": null}'), ('{"A": 1}')"""]
    rows = engine_rows("duckdb", text, setup)
    expected = {"$.a": ["x", '{"B":[true,2]}', None, None], "$.a.B[0]": [None, "true", None, None],
                '$."a b"[1]': ['{"c":2}', None, None, None]}
    assert [r[0] for r in rows] == expected[text.split("'")[1]]


@pytest.mark.parametrize("sql, span", [
    ("SELECT v:a FROM t", "7..10"),
    ("SELECT v:a = 'x' FROM t", "7..10"),
    ("SELECT v:a[i]::string FROM t", "7..13"),
    ("SELECT v:a::varchar(3) FROM t", "7..10"),
])
def test_a_path_whose_value_the_engines_read_otherwise_is_refused(sql, span):
    message = transpile_refusal(sql, "snowflake", "duckdb")
    assert message.endswith(" at bytes " + span)


# ---- statements the target's engine refuses though korvel's grammar of it reads them ---------------------------
# Each is the target's own form where it has one, else a refusal naming the construct; the engine is asked of the
# input's form and of what is written.

STATEMENT_FORM_ROWS = [
    # sqlite: "BEGIN [DEFERRED | IMMEDIATE | EXCLUSIVE] [TRANSACTION]", no START
    ("postgres", "sqlite", "START TRANSACTION", "BEGIN TRANSACTION"),
    ("mysql", "sqlite", "START TRANSACTION; COMMIT", "BEGIN TRANSACTION; COMMIT"),
    # duckdb: DROP FUNCTION takes a name, no argument list, and drops the function (a macro) of that name
    ("postgres", "duckdb", "DROP FUNCTION f()", "DROP FUNCTION f"),
    ("postgres", "duckdb", "DROP FUNCTION IF EXISTS s.f(INTEGER, TEXT) CASCADE", "DROP FUNCTION IF EXISTS s.f CASCADE"),
    ("postgres", "duckdb", "EXPLAIN VERBOSE SELECT 1", "EXPLAIN SELECT 1"),
]


@pytest.mark.parametrize("source, target, sql, text", STATEMENT_FORM_ROWS)
def test_the_target_engines_form_of_the_statement(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    for statement in text.split("; "):
        assert engine_reads(target, statement), statement
    assert not engine_reads(target, sql.split("; ")[0])


# Forms duckdb's parser reads and its engine refuses when it runs them: the input fails there, the text runs, with
# the rows of the statement explained.
STATEMENT_FORM_RUN_ROWS = [
    # duckdb's EXPLAIN has ANALYZE and FORMAT ("Unimplemented explain type: costs"); the others change what the
    # plan shows, and duckdb runs the statement for ANALYZE OFF too
    ("EXPLAIN (COSTS OFF) SELECT 1", "EXPLAIN SELECT 1"),
    ("EXPLAIN (ANALYZE, COSTS OFF, FORMAT JSON) SELECT 1", "EXPLAIN (ANALYZE, FORMAT JSON) SELECT 1"),
    ("EXPLAIN (ANALYZE OFF, VERBOSE) SELECT 1", "EXPLAIN SELECT 1"),
    # "Type TIME does not allow any modifiers"; duckdb's TIME, TIMETZ and TIMESTAMPTZ hold microseconds
    ("SELECT CAST('12:34:56.789123' AS TIME(6))", "SELECT CAST('12:34:56.789123' AS TIME)"),
    ("SELECT CAST('2024-01-02 12:34:56.789123+00' AS TIMESTAMP(6) WITH TIME ZONE)",
     "SELECT CAST('2024-01-02 12:34:56.789123+00' AS TIMESTAMPTZ)"),
]


@pytest.mark.parametrize("sql, text", STATEMENT_FORM_RUN_ROWS)
def test_the_form_duckdb_runs_of_a_statement_it_refuses_to_run(sql, text):
    assert transpiled(sql, "postgres", "duckdb") == text
    db, error = engine_connection("duckdb")
    with pytest.raises(error):
        db.execute(sql)
    assert db.execute(text).fetchall()


def test_postgres_comment_leaves_sqlite_a_select_without_a_list():
    # postgres reads `--7 / 2` as a comment: a SELECT of no items, which sqlite does not read
    assert not engine_reads("sqlite", "SELECT")
    assert transpile_refusal("SELECT --7 / 2", "postgres", "sqlite") == (
        "sqlite has no SELECT without a select list: `SELECT` at bytes 0..6")


def test_the_same_dialect_keeps_start_transaction():
    assert transpiled("START TRANSACTION", "sqlite", "sqlite") == "START TRANSACTION"


# (source, target, input, the construct's text, its span, the engine's message where it runs)
STATEMENT_REFUSAL_ROWS = [
    ("postgres", "duckdb", "CREATE INDEX ON t (a)", "CREATE INDEX without a name", "0..21",
     "Please provide an index name"),
    ("postgres", "duckdb", "CREATE INDEX i ON t (a) WHERE a > 1", "partial index", "30..35",
     "partial indexes is not supported"),
    ("postgres", "duckdb", "CREATE TABLE t1 (a INTEGER) TABLESPACE ts1", "TABLESPACE", "28..42", "syntax error"),
    ("postgres", "duckdb", "CREATE TABLE t1 (a INTEGER, b INTEGER GENERATED ALWAYS AS (a + 1) STORED)",
     "STORED generated column", "38..72", "STORED generated column"),
    ("postgres", "duckdb", "DROP PROCEDURE p()", "DROP PROCEDURE", "0..18", "syntax error"),
    ("postgres", "duckdb", "EXPLAIN (FORMAT XML) SELECT 1", "EXPLAIN (FORMAT XML)", "9..19", "not a valid FORMAT"),
    ("postgres", "duckdb", "CREATE TABLE t1 (a TIME(3))", "time type of 3 fractional digits, only of 6", "19..26",
     "does not allow any modifiers"),
    ("postgres", "duckdb", "SELECT CAST(NULL AS TIMESTAMPTZ(3))", "time type of 3 fractional digits, only of 6",
     "20..34", "does not take any type parameters"),
    # a SET column of another table than the one updated
    ("snowflake", "duckdb", "UPDATE o SET t.d = 1 FROM t", "qualified column name in SET", "13..20",
     "Qualified column names in UPDATE"),
    ("snowflake", "duckdb", "UPDATE o AS x SET o.d = 1 FROM t", "qualified column name in SET", "18..25",
     "Qualified column names in UPDATE"),
    # postgres: a schema's name is one identifier (CREATE SCHEMA schema_name); pglast stops at the `.`
    ("snowflake", "postgres", "CREATE SCHEMA db1.s1", "database part in a schema's name", "14..17", "syntax error"),
]


@pytest.mark.parametrize("source, target, sql, construct, span, engine_says", STATEMENT_REFUSAL_ROWS)
def test_a_statement_the_targets_engine_refuses_is_refused_naming_it(source, target, sql, construct, span,
                                                                     engine_says):
    assert_refused_as_lacking(sql, source, target, construct, span, engine_says)


@pytest.mark.parametrize("source, target, sql", [
    ("postgres", "duckdb", "CREATE INDEX i ON t (a)"),
    ("mysql", "duckdb", "CREATE TABLE t1 (a INTEGER, b INTEGER GENERATED ALWAYS AS (a + 1) VIRTUAL)"),
    ("snowflake", "postgres", "CREATE SCHEMA s1"),
])
def test_the_statements_neighbours_the_engine_reads_are_kept(source, target, sql):
    assert transpiled(sql, source, target) == sql
    assert engine_reads(target, sql)


# The statements and clauses a target's engine lacks though korvel's grammar of it reads them: (source, target,
# input, what the target has none of, its span, the text the engine is given where it is not the input, the
# engine's message, or None where the engine here cannot settle it). duckdb and sqlite run the text on a database
# holding t (a INTEGER); pglast parses postgres's.
LACKING_ROWS = [
    ("postgres", "duckdb", "SET SESSION AUTHORIZATION r", "SET SESSION AUTHORIZATION statement", "0..27", None,
     'at or near "AUTHORIZATION"'),
    ("postgres", "duckdb", "CREATE FUNCTION f() RETURNS int AS $$ BEGIN RETURN 1; END $$ LANGUAGE plpgsql",
     "CREATE FUNCTION ... RETURNS statement", "0..77", None, 'at or near "RETURNS"'),
    ("postgres", "duckdb", "SET LOCAL threads TO 1", "SET LOCAL", "0..22", None, "SET LOCAL is not implemented"),
    ("mysql", "duckdb", "SET SESSION enable_progress_bar = ON", "ON as a setting's value", "34..36", None,
     'at or near "ON"'),
    ("postgres", "duckdb", "GRANT SELECT ON t TO r", "GRANT statement", "0..22", None, 'at or near "GRANT"'),
    ("bigquery", "duckdb", "GRANT SELECT TO u", "GRANT statement", "0..17", None, 'at or near "GRANT"'),
    ("postgres", "duckdb", "REVOKE SELECT ON t FROM r", "REVOKE statement", "0..25", None, 'at or near "REVOKE"'),
    ("postgres", "duckdb", "SAVEPOINT s", "SAVEPOINT statement", "0..11", None, 'at or near "SAVEPOINT"'),
    ("postgres", "duckdb", "RELEASE SAVEPOINT s", "RELEASE SAVEPOINT statement", "0..19", None,
     'at or near "RELEASE"'),
    ("postgres", "duckdb", "ROLLBACK TO SAVEPOINT s", "ROLLBACK TO SAVEPOINT statement", "0..23", None,
     'at or near "TO"'),
    ("postgres", "duckdb", "ALTER TABLE t DROP CONSTRAINT c", "DROP CONSTRAINT", "14..31", None,
     "No support for that ALTER TABLE option"),
    ("postgres", "duckdb", "ALTER TABLE t ADD CONSTRAINT c CHECK (a > 0) NOT VALID", "NOT VALID constraint",
     "18..54", None, 'at or near "NOT"'),
    ("postgres", "duckdb", "CREATE MATERIALIZED VIEW v AS SELECT 1", "CREATE MATERIALIZED VIEW statement", "0..38",
     None, 'at or near "MATERIALIZED"'),
    ("postgres", "duckdb", "CREATE VIEW v AS SELECT a FROM t WITH CHECK OPTION", "WITH CHECK OPTION", "0..50", None,
     'at or near "WITH"'),
    ("postgres", "duckdb", "DELETE FROM ONLY t", "ONLY before the table", "12..18", None, 'at or near "ONLY"'),
    ("postgres", "duckdb", "DELETE FROM t WHERE CURRENT OF c", "WHERE CURRENT OF", "14..32", None,
     'at or near "OF"'),
    ("postgres", "duckdb", "SELECT a FROM t ORDER BY a USING <", "ORDER BY ... USING", "25..34", None,
     'at or near "USING"'),
    ("postgres", "duckdb", "SELECT concat(VARIADIC ARRAY['a', 'b'])", "VARIADIC argument", "14..38", None,
     'at or near "VARIADIC"'),
    ("postgres", "duckdb", "TRUNCATE t CASCADE", "TRUNCATE ... CASCADE", "0..18", None,
     "CASCADE is not implemented"),
    ("postgres", "duckdb", "CREATE TEMP TABLE t2 (a INTEGER) ON COMMIT DELETE ROWS", "ON COMMIT DELETE ROWS",
     "33..54", None, "Only ON COMMIT PRESERVE ROWS"),
    ("postgres", "duckdb", "SELECT * INTO t4 FROM t", "SELECT ... INTO", "9..16", None, 'at or near "INTO"'),
    ("postgres", "sqlite", "EXPLAIN ANALYZE SELECT 1", "EXPLAIN ANALYZE", "8..15", None, 'near "SELECT"'),
    ("postgres", "sqlite", "EXPLAIN (COSTS OFF, FORMAT JSON) SELECT 1", "EXPLAIN FORMAT", "20..31", None,
     'near "\\("'),
    ("postgres", "sqlite", "TRUNCATE t", "TRUNCATE statement", "0..10", None, 'near "TRUNCATE"'),
    ("postgres", "sqlite", "ALTER TABLE t DROP CONSTRAINT c", "DROP CONSTRAINT", "14..31", None,
     'near "CONSTRAINT"'),
    ("postgres", "sqlite", "CREATE UNIQUE INDEX ON t (a)", "CREATE INDEX without a name", "0..28", None,
     'near "ON"'),
    ("postgres", "sqlite", "INSERT INTO t VALUES (DEFAULT)", "DEFAULT in VALUES", "22..29", None, 'near "DEFAULT"'),
    ("postgres", "sqlite", "SELECT * FROM f(5) AS (a INT, b TEXT)", "column definition list after a call in FROM",
     "22..37", None, 'near "\\("'),
    # sqlite reads ORDER BY in an aggregate's parentheses from 3.44 on
    ("duckdb", "sqlite", "SELECT first(a ORDER BY a) FROM t", "ORDER BY in an aggregate's arguments", "7..26", None,
     'near "ORDER"' if sqlite3.sqlite_version_info < (3, 44) else None),
    ("mysql", "sqlite", "SELECT group_concat(a ORDER BY a) FROM t", "ORDER BY in an aggregate's arguments",
     "7..33", "SELECT group_concat(a ORDER BY a) FROM t",
     'near "ORDER"' if sqlite3.sqlite_version_info < (3, 44) else None),
    # sqlite reads ON after FROM items as a join's condition ("the SELECT statement should always include a WHERE
    # clause" before an upsert)
    ("duckdb", "sqlite", "INSERT INTO t SELECT * FROM t ON CONFLICT DO UPDATE SET a = 2",
     "ON CONFLICT right after a FROM clause", "30..61", None, 'near "DO"'),
    ("duckdb", "sqlite", "CREATE TABLE q AS SELECT 1 AS a UNION ALL VALUES (3) ORDER BY 1",
     "ORDER BY or LIMIT after VALUES rows", "42..52", None, 'near "ORDER"'),
    ("postgres", "sqlite", "CREATE VIEW v AS SELECT a FROM t WITH CHECK OPTION", "WITH CHECK OPTION", "0..50", None,
     "syntax error"),
    ("mysql", "postgres", "SET NAMES utf8mb4 COLLATE utf8mb4_unicode_520_ci", "COLLATE in SET NAMES", "0..48",
     None, "syntax error"),
    ("duckdb", "postgres", "COPY (SELECT 1) TO 'f' WITH (FORMAT json)", "such COPY option", "29..40", None,
     "syntax error"),
    # postgres's COPY: "option per_thread_output not recognized" (parsed, refused when it runs)
    ("duckdb", "postgres", "COPY t TO 'f' (PER_THREAD_OUTPUT)", "such COPY option", "15..32",
     "COPY t TO 'f' WITH (PER_THREAD_OUTPUT)", None),
    ("duckdb", "postgres", "SELECT [[1], NULL]", "multidimensional array of unequal rows", "7..18",
     "SELECT ARRAY[[1], NULL]", "syntax error"),
    # postgres: "Multidimensional arrays must have array expressions with matching dimensions" (parsed, refused when
    # it runs)
    ("duckdb", "postgres", "SELECT ARRAY[[], [42, NULL]]", "multidimensional array of unequal rows", "7..28",
     None, None),
]


@pytest.mark.parametrize("source, target, sql, construct, span, engine_text, engine_says", LACKING_ROWS)
def test_a_construct_the_targets_engine_lacks_is_refused_naming_it(source, target, sql, construct, span,
                                                                  engine_text, engine_says):
    start, end = map(int, span.split(".."))
    assert transpile_refusal(sql, source, target) == "%s has no %s: `%s` at bytes %s" % (
        target, construct, sql[start:end], span)
    if engine_says is None:
        return
    text = engine_text or sql
    if target == "postgres":
        assert not engine_reads("postgres", text)
        return
    db, error = engine_connection(target)
    db.execute("CREATE TABLE t (a INTEGER)")
    with pytest.raises(error, match=engine_says):
        db.execute(text)


# duckdb has no table inheritance: ONLY and the descendant marker `*` are refused wherever a table is named.
@pytest.mark.parametrize("sql, construct, span", [
    ("SELECT * FROM ONLY t", "ONLY before the table", "14..20"),
    ("SELECT * FROM t*", "`*` after the table", "14..16"),
    ("UPDATE ONLY t SET a = 1", "ONLY before the table", "7..13"),
])
def test_duckdb_has_no_table_inheritance(sql, construct, span):
    start, end = map(int, span.split(".."))
    assert transpile_refusal(sql, "postgres", "duckdb") == "duckdb has no %s: `%s` at bytes %s" % (
        construct, sql[start:end], span)
    db, error = engine_connection("duckdb")
    db.execute("CREATE TABLE t (a INTEGER)")
    with pytest.raises(error, match="syntax error"):
        db.execute(sql)
    if sql.startswith("SELECT"):
        # duckdb's own text keeps them: its grammar reads them in FROM
        assert transpiled(sql, "duckdb", "duckdb") == sql.replace("t*", "t *")


# Where the target's engine has the construct's neighbour, it is kept.
@pytest.mark.parametrize("source, target, sql", [
    ("postgres", "duckdb", "SET threads TO 1"),
    ("postgres", "duckdb", "SET enable_progress_bar TO false"),
    ("postgres", "duckdb", "TRUNCATE TABLE t"),
    ("postgres", "duckdb", "CREATE TEMP TABLE t2 (a INTEGER) ON COMMIT PRESERVE ROWS"),
    ("postgres", "duckdb", "CREATE VIEW v AS SELECT a FROM t"),
    ("duckdb", "sqlite", "INSERT INTO t SELECT * FROM t WHERE true ON CONFLICT DO UPDATE SET a = 2"),
    ("duckdb", "sqlite", "SELECT 1 AS a UNION ALL VALUES (3)"),
    ("postgres", "sqlite", "VALUES (1) UNION ALL SELECT 3 LIMIT 1"),
])
def test_the_constructs_neighbours_the_engine_runs_are_kept(source, target, sql):
    assert transpiled(sql, source, target) == sql
    db, _ = engine_connection(target)
    db.execute("CREATE TABLE t (a INTEGER PRIMARY KEY)")
    db.execute(sql)


def test_postgres_keeps_copy_options_and_arrays_of_equal_rows():
    for sql, text in [("COPY t TO 'f' (FORMAT csv, HEADER)", "COPY t TO 'f' WITH (FORMAT csv, HEADER)"),
                      ("SELECT [[1, 2], [3, NULL]]", "SELECT ARRAY[[1, 2], [3, NULL]]"),
                      ("SELECT [[], []]", "SELECT ARRAY[[], []]")]:
        assert transpiled(sql, "duckdb", "postgres") == text
        assert engine_reads("postgres", text)


# postgres's on and off of a boolean setting are duckdb's TRUE and FALSE: duckdb reserves ON and reads off as a
# string no boolean setting takes.
@pytest.mark.parametrize("sql, text, value", [
    ("SET enable_progress_bar TO on", "SET enable_progress_bar TO TRUE", True),
    ("SET enable_progress_bar = OFF", "SET enable_progress_bar TO FALSE", False),
])
def test_a_settings_on_and_off_are_duckdbs_booleans(sql, text, value):
    assert transpiled(sql, "postgres", "duckdb") == text
    db, error = engine_connection("duckdb")
    with pytest.raises(error):
        db.execute(sql)
    db.execute(text)
    assert db.execute("SELECT current_setting('enable_progress_bar')").fetchall() == [(value,)]


# sqlite's EXPLAIN takes no options: the ones that change only what the plan shows are left out.
@pytest.mark.parametrize("sql", [
    "EXPLAIN (COSTS OFF) SELECT 1",
    "EXPLAIN (ANALYZE OFF, VERBOSE, FORMAT TEXT) SELECT 1",
    "EXPLAIN VERBOSE SELECT 1",
])
def test_sqlites_explain_leaves_the_plans_options_out(sql):
    assert transpiled(sql, "postgres", "sqlite") == "EXPLAIN SELECT 1"
    assert not engine_reads("sqlite", sql)
    assert engine_reads("sqlite", "EXPLAIN SELECT 1")


# ---- mssql's built-in types -------------------------------------------------------------------------------------
# Each type mssql's engine reads as built-in (mssql's documentation of its data types; mssql does not run here) is
# the target's type of the same values, in columns and casts alike, or refused naming it.

MSSQL_TYPE_ROWS = [
    # money: 19 digits, 4 of them decimals; smallmoney: 10 and 4
    ("money", "NUMERIC(19, 4)", "DECIMAL(19,4)"),
    ("smallmoney", "NUMERIC(10, 4)", "DECIMAL(10,4)"),
    ("image", "BYTEA", "BLOB"),
    ("uniqueidentifier", "UUID", "UUID"),
    # tinyint: 0 to 255
    ("tinyint", "SMALLINT", "SMALLINT"),
    # datetime2: 7 digits of a second's fractions by default, finer than either engine's microseconds
    ("datetime2", "TIMESTAMP", "TIMESTAMP"),
    ("datetime2(3)", "TIMESTAMP(3)", "TIMESTAMP_MS"),
    ("datetime", "TIMESTAMP(3)", "TIMESTAMP_MS"),
    ("smalldatetime", "TIMESTAMP(0)", "TIMESTAMP_S"),
    ("nvarchar(5)", "VARCHAR(5)", "VARCHAR"),
    ("ntext", "TEXT", "VARCHAR"),
    # sysname: nvarchar(128)
    ("sysname", "VARCHAR(128)", "VARCHAR"),
    # float is float(53), 8 bytes; duckdb's FLOAT is 4
    ("float", None, "DOUBLE"),
]


@pytest.mark.parametrize("mssql, written, duckdb_type", MSSQL_TYPE_ROWS)
def test_an_mssql_type_is_the_targets_type_of_its_values(mssql, written, duckdb_type):
    sql = "CREATE TABLE t (c %s)" % mssql
    for target in ("postgres", "duckdb"):
        text = transpiled(sql, "mssql", target)
        if written is not None:
            assert text == "CREATE TABLE t (c %s)" % written
        assert engine_reads(target, text), text
        cast = transpiled("SELECT CAST(x AS %s) FROM t" % mssql, "mssql", target)
        assert engine_reads(target, cast), cast
        if target == "duckdb":
            db, _ = engine_connection("duckdb")
            db.execute(text)
            assert db.execute("SELECT typeof(c) FROM t").fetchall() in ([], [(duckdb_type,)])
            db.execute("INSERT INTO t VALUES (NULL)")
            assert db.execute("SELECT typeof(c) FROM t").fetchall() == [(duckdb_type,)]


# mssql finds a type by its name, quoted or not: a quoted name of a built-in type is that type.
QUOTED_MSSQL_TYPE_ROWS = [
    ("[int]", "INTEGER", "INTEGER"),
    ('"int"', "INTEGER", "INTEGER"),
    ("[bigint]", "BIGINT", "BIGINT"),
    ("[nvarchar](25)", "VARCHAR(25)", "VARCHAR"),
    ("[varchar](5)", "VARCHAR(5)", "VARCHAR"),
    ("[datetime]", "TIMESTAMP(3)", "TIMESTAMP_MS"),
    ("[decimal](10, 2)", "NUMERIC(10, 2)", "DECIMAL(10,2)"),
    # mssql's DECIMAL is DECIMAL(18, 0)
    ("[numeric]", "NUMERIC(18, 0)", "DECIMAL(18,0)"),
    # mssql's float is float(53), 8 bytes
    ("[float]", "DOUBLE PRECISION", "DOUBLE"),
    ("[money]", "NUMERIC(19, 4)", "DECIMAL(19,4)"),
]


@pytest.mark.parametrize("mssql, written, duckdb_type", QUOTED_MSSQL_TYPE_ROWS)
def test_a_quoted_mssql_type_name_is_the_type(mssql, written, duckdb_type):
    sql = "CREATE TABLE t (c %s)" % mssql
    for target in ("postgres", "duckdb"):
        text = transpiled(sql, "mssql", target)
        assert text == "CREATE TABLE t (c %s)" % written
        assert engine_reads(target, text), text
    db, _ = engine_connection("duckdb")
    db.execute(text)
    db.execute("INSERT INTO t VALUES (NULL)")
    assert db.execute("SELECT typeof(c) FROM t").fetchall() == [(duckdb_type,)]


@pytest.mark.parametrize("target", ["postgres", "duckdb"])
def test_a_quoted_mssql_type_the_target_has_no_type_of_is_refused(target):
    sql = "CREATE TABLE t (a [int], g [bit])"
    assert transpile_refusal(sql, "mssql", target) == (
        "%s has no type of the values of mssql's built-in type: `[bit]` at bytes 27..32" % target)


@pytest.mark.parametrize("target", ["postgres", "duckdb"])
@pytest.mark.parametrize("sql, span", [
    ("CREATE TABLE t (d bit)", "18..21"),
    ("CREATE TABLE t (a INT, o datetimeoffset)", "25..39"),
    ("CREATE TABLE t (v sql_variant)", "18..29"),
    ("SELECT CAST(x AS hierarchyid) FROM t", "17..28"),
    ("CREATE TABLE t (g geography, r rowversion)", "18..27"),
])
def test_an_mssql_type_the_target_has_no_type_of_is_refused(sql, span, target):
    message = transpile_refusal(sql, "mssql", target)
    start, end = map(int, span.split(".."))
    assert message.startswith(target + " ") and message.endswith("`%s` at bytes %s" % (sql[start:end], span))


def test_postgres_keeps_mssqls_xml_and_duckdb_has_none():
    assert transpiled("CREATE TABLE t (x xml)", "mssql", "postgres") == "CREATE TABLE t (x xml)"
    assert engine_reads("postgres", "CREATE TABLE t (x xml)")
    assert transpile_refusal("CREATE TABLE t (x xml)", "mssql", "duckdb").endswith("`xml` at bytes 18..21")


def test_the_engines_have_no_mssql_type_names():
    db, error = engine_connection("duckdb")
    for name in ("money", "image", "uniqueidentifier", "datetime2", "smalldatetime", "sql_variant"):
        with pytest.raises(error, match="does not exist"):
            db.execute("CREATE TABLE t (c %s)" % name)
    # duckdb's own TINYINT is signed: mssql's 200 is out of its range
    with pytest.raises(error, match="out of range"):
        db.execute("SELECT CAST(200 AS TINYINT)")
    assert db.execute("SELECT CAST(200 AS SMALLINT)").fetchall() == [(200,)]
    # pglast reads any name as a type; a built-in type is pg_catalog's
    pglast = pytest.importorskip("pglast")
    column = pglast.parser.parse_sql("CREATE TABLE t (c image)")[0].stmt.tableElts[0]
    assert [n.sval for n in column.typeName.names] == ["image"]
    assert transpiled("CREATE TABLE t (c bit)", "mssql", "mssql") == "CREATE TABLE t (c BIT)"


# ---- mysql's built-in types that its grammar reads as names -----------------------------------------------------
# mysql's documentation of its data types: YEAR holds 1901 to 2155 and 0000, shown in four digits, two digits read
# as 1970 to 2069 (no SMALLINT does that); SERIAL is BIGINT UNSIGNED NOT NULL AUTO_INCREMENT UNIQUE (postgres's is a
# 4-byte integer); the spatial types hold geometries of a reference system (postgres's POINT and POLYGON are pairs
# of floats); VECTOR(n) is n floats in a binary string. Postgres and duckdb have no type of their values but
# duckdb's GEOMETRY; sqlite takes any name as the affinity of its values, as it does every other type.

@pytest.mark.parametrize("target", ["postgres", "duckdb"])
@pytest.mark.parametrize("sql, span", [
    ("CREATE TABLE t (y YEAR)", "18..22"),
    ("CREATE TABLE t (a INT, y year(4) NOT NULL)", "25..32"),
    ("SELECT CAST(x AS YEAR) FROM t", "17..21"),
    ("CREATE TABLE t (id SERIAL PRIMARY KEY)", "19..25"),
    ("CREATE TABLE t (p POINT, l LINESTRING)", "18..23"),
    ("CREATE TABLE t (g POLYGON)", "18..25"),
    ("CREATE TABLE t (g MULTIPOLYGON)", "18..30"),
    ("CREATE TABLE t (g GEOMETRYCOLLECTION)", "18..36"),
    ("CREATE TABLE t (v VECTOR(3))", "18..27"),
])
def test_a_mysql_type_the_target_has_no_type_of_is_refused(sql, span, target):
    start, end = map(int, span.split(".."))
    assert transpile_refusal(sql, "mysql", target) == (
        "%s has no type of the values of mysql's built-in type: `%s` at bytes %s" % (target, sql[start:end], span))


@pytest.mark.parametrize("target, sql", [
    ("duckdb", "CREATE TABLE t (g GEOMETRY)"),
    ("sqlite", "CREATE TABLE t (y YEAR, p POINT, g GEOMETRY)"),
])
def test_a_mysql_type_the_target_holds_is_kept(target, sql):
    assert transpiled(sql, "mysql", target) == sql
    assert engine_reads(target, sql)


def test_the_engines_have_no_types_of_mysqls_names():
    db, error = engine_connection("duckdb")
    for name in ("YEAR", "SERIAL", "POINT", "LINESTRING", "POLYGON", "MULTIPOINT", "GEOMETRYCOLLECTION", "VECTOR(3)"):
        with pytest.raises(error, match="does not exist"):
            db.execute("CREATE TABLE t (c %s)" % name)
    db.execute("CREATE TABLE g (c GEOMETRY)")
    db.execute("INSERT INTO g VALUES ('POINT(1 2)'::GEOMETRY)")
    assert db.execute("SELECT typeof(c) FROM g").fetchall() == [("GEOMETRY",)]
    # pglast reads any name as a type; postgres's SERIAL, POINT and POLYGON are its own
    pglast = pytest.importorskip("pglast")
    column = pglast.parser.parse_sql("CREATE TABLE t (c year)")[0].stmt.tableElts[0]
    assert [n.sval for n in column.typeName.names] == ["year"]
    # sqlite: the affinity of a name, NUMERIC for YEAR, keeps a year's number
    assert engine_rows("sqlite", "SELECT y, typeof(y) FROM t", ("CREATE TABLE t (y YEAR)", "INSERT INTO t VALUES ('2024')")) == [
        (2024, "integer")]


# ---- UPDATE's SET column qualified by the updated table ---------------------------------------------------------
# snowflake, mssql and mysql read `SET o.d = 1` as the column d of the table o; postgres reads the field d of a
# column o (pglast: an indirection on the target `o`), duckdb refuses it. The column alone is the same there.
SET_COLUMN_ROWS = [
    ("snowflake", "UPDATE o SET o.d = 1 FROM t WHERE o.id = t.id", "UPDATE o SET d = 1 FROM t WHERE o.id = t.id"),
    ("mssql", "UPDATE o SET o.d = 1 FROM t WHERE o.id = t.id", "UPDATE o SET d = 1 FROM t WHERE o.id = t.id"),
    ("snowflake", "UPDATE o AS x SET x.d = 1 FROM t WHERE x.id = t.id", "UPDATE o AS x SET d = 1 FROM t WHERE x.id = t.id"),
    ("mysql", "UPDATE main.o SET main.o.d = 1, O.id = id", "UPDATE main.o SET d = 1, id = id"),
]


@pytest.mark.parametrize("source, sql, text", SET_COLUMN_ROWS)
def test_a_set_column_qualified_by_the_updated_table_is_the_column_alone(source, sql, text):
    setup = ["CREATE TABLE o (id INTEGER, d INTEGER)", "CREATE TABLE t (id INTEGER)",
             "INSERT INTO o VALUES (1, 0), (2, 0)", "INSERT INTO t VALUES (2)"]
    for target in ("postgres", "duckdb"):
        assert transpiled(sql, source, target) == text
    db, _ = engine_connection("duckdb")
    for statement in setup:
        db.execute(statement)
    db.execute(text)
    expected = [(1, 1), (2, 1)] if "WHERE" not in text else [(1, 0), (2, 1)]
    assert db.execute("SELECT * FROM o ORDER BY id").fetchall() == expected
    pglast = pytest.importorskip("pglast")
    (stmt,) = pglast.parse_sql(text)
    assert [(r.name, r.indirection) for r in stmt.stmt.targetList][0] == ("d", None)
    (source_stmt,) = pglast.parse_sql(sql.replace("main.o.d", "o.d").replace("main.", ""))
    assert source_stmt.stmt.targetList[0].indirection  # postgres reads the source's o.d as a field of o


# ---- an interval of an expression ------------------------------------------------------------------------------
# mysql's INTERVAL (a + 1) DAY is (a + 1) * INTERVAL '1' DAY where the target's interval literal takes a constant
# only; duckdb, which reads both, gives the same values of each (of an integer); the other targets refuse it.
@pytest.mark.parametrize("unit", ["YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"])
@pytest.mark.parametrize("value", ["(a + 1)", "(-a)", "a", "(a * 2 - 7)"])
def test_an_interval_of_an_expression_is_the_number_times_the_interval(value, unit):
    sql = "SELECT DATE '2024-01-31' + INTERVAL %s %s FROM t" % (value, unit)
    own = "SELECT DATE '2024-01-31' + INTERVAL (%s) %s FROM t" % (value, unit)  # duckdb's own reading of it
    setup = ["CREATE TABLE t (a INTEGER)", "INSERT INTO t VALUES (0), (1), (5), (-3), (NULL)"]
    text = transpiled(sql, "mysql", "duckdb")
    assert "* INTERVAL '1' %s" % unit in text
    assert engine_rows("duckdb", text, setup) == engine_rows("duckdb", own, setup)
    written = transpiled(sql, "mysql", "postgres")
    assert written == text
    assert engine_reads("postgres", written)


@pytest.mark.parametrize("target", ["sqlite", "snowflake", "bigquery", "mssql"])
def test_an_interval_of_an_expression_is_refused_where_the_target_has_no_product(target):
    assert transpile_refusal("SELECT INTERVAL (a + 1) DAY FROM t", "mysql", target).endswith(
        ": `INTERVAL (a + 1) DAY` at bytes 7..27")
