"""transpile keeps the source engine's meaning where the engines read one text differently and the tree shows it:
floating-point widths, SIGNED and UNSIGNED, sqlite's INT8, divisions of visible integers, the default order of
NULLs, sqlite's unary plus and its missing boolean type, databricks's double quotes, and backslashes in strings
for engines that read them as escapes.

Where duckdb and sqlite run here, the source statement and the transpiled one are run on their engines and give
the same rows; postgres and mysql rows rest on their documentation (named beside each table).
"""

import sqlite3

import pytest

import korvel

try:
    import duckdb
except ImportError:  # the engine checks skip without it
    duckdb = None


def transpiled(sql, source, target):
    return korvel.transpile(sql, source_dialect=source, target_dialect=target)


def refusal(sql, source, target):
    with pytest.raises(korvel.RenderError) as info:
        transpiled(sql, source, target)
    return str(info.value)


def run(dialect, sql):
    """The rows of `sql` on the engine of `dialect` (sqlite or duckdb), booleans as 0 and 1."""
    if dialect == "sqlite":
        rows = sqlite3.connect(":memory:").execute(sql).fetchall()
    else:
        if duckdb is None:
            pytest.skip("duckdb is not installed")
        rows = duckdb.connect().execute(sql).fetchall()
    return [tuple(int(v) if isinstance(v, bool) else v for v in row) for row in rows]


def assert_same_rows(sql, source, target, text):
    if {source, target} <= {"sqlite", "duckdb"}:
        assert run(target, text) == run(source, sql), (sql, text)


# ---- floating-point widths -------------------------------------------------------
# postgres: FLOAT is double precision, FLOAT(p) real for p <= 24, REAL 4 bytes (its
# numeric-types page); mysql: FLOAT 4 bytes, REAL and DOUBLE 8 (REAL_AS_FLOAT off).

FLOAT_ROWS = [
    ("sqlite", "duckdb", "CREATE TABLE t (x FLOAT, y REAL, z DOUBLE PRECISION)",
     "CREATE TABLE t (x DOUBLE PRECISION, y DOUBLE PRECISION, z DOUBLE PRECISION)"),
    ("postgres", "duckdb", "CREATE TABLE t (x FLOAT, y REAL, z FLOAT(10), w FLOAT(40))",
     "CREATE TABLE t (x DOUBLE PRECISION, y REAL, z FLOAT(10), w FLOAT(40))"),
    ("duckdb", "postgres", "CREATE TABLE t (x FLOAT, y REAL, z DOUBLE)",
     "CREATE TABLE t (x REAL, y REAL, z DOUBLE PRECISION)"),
    ("mysql", "postgres", "CREATE TABLE t (x FLOAT, y REAL, z DOUBLE)",
     "CREATE TABLE t (x REAL, y DOUBLE PRECISION, z DOUBLE PRECISION)"),
    ("postgres", "mysql", "CREATE TABLE t (x FLOAT, y REAL)", "CREATE TABLE t (x DOUBLE, y FLOAT)"),
    ("duckdb", "sqlite", "CREATE TABLE t (x FLOAT, y DOUBLE)", "CREATE TABLE t (x FLOAT, y DOUBLE PRECISION)"),
    # same widths: kept
    ("postgres", "sqlite", "CREATE TABLE t (x FLOAT, y DOUBLE PRECISION)",
     "CREATE TABLE t (x FLOAT, y DOUBLE PRECISION)"),
    ("mysql", "duckdb", "CREATE TABLE t (x FLOAT)", "CREATE TABLE t (x FLOAT)"),
]


@pytest.mark.parametrize("source, target, sql, text", FLOAT_ROWS)
def test_float_types_keep_their_width(source, target, sql, text):
    assert transpiled(sql, source, target) == text


@pytest.mark.parametrize("source, target, sql, text", [
    ("sqlite", "duckdb", "SELECT CAST(16777217 AS FLOAT)", "SELECT CAST(16777217 AS DOUBLE PRECISION)"),
    ("sqlite", "duckdb", "SELECT CAST(16777217 AS REAL)", "SELECT CAST(16777217 AS DOUBLE PRECISION)"),
])
def test_a_float_cast_keeps_its_value(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert run(target, text) == run(source, sql) == [(16777217.0,)]


# ---- integer type words -----------------------------------------------------------
# mysql: CAST(x AS SIGNED) "produces a signed 64-bit integer", UNSIGNED an unsigned one;
# postgres has no unsigned integer type.

INTEGER_ROWS = [
    ("sqlite", "duckdb", "CREATE TABLE t (a INT8)", "CREATE TABLE t (a BIGINT)"),
    ("mysql", "duckdb", "SELECT CAST(a AS SIGNED)", "SELECT CAST(a AS BIGINT)"),
    ("mysql", "postgres", "SELECT CAST(a AS SIGNED)", "SELECT CAST(a AS BIGINT)"),
    ("mysql", "sqlite", "SELECT CAST(a AS SIGNED)", "SELECT CAST(a AS BIGINT)"),
    ("mysql", "duckdb", "SELECT CAST(a AS UNSIGNED)", "SELECT CAST(a AS UInt64)"),
]


@pytest.mark.parametrize("source, target, sql, text", INTEGER_ROWS)
def test_integer_words_are_the_engines_integer(source, target, sql, text):
    assert transpiled(sql, source, target) == text


def test_unsigned_has_no_postgres_type():
    assert refusal("SELECT CAST(a AS UNSIGNED)", "mysql", "postgres") == (
        "the target dialect reads the type `UNSIGNED` as a user-defined type at bytes 17..25")


def test_int8_stores_a_64_bit_integer_in_duckdb():
    text = transpiled("CREATE TABLE t (a INT8)", "sqlite", "duckdb")
    con = duckdb.connect() if duckdb else pytest.skip("duckdb is not installed")
    con.execute(text)
    con.execute("INSERT INTO t VALUES (9007199254740993)")
    assert con.execute("SELECT a FROM t").fetchall() == [(9007199254740993,)]


# ---- division of visible integers ---------------------------------------------------
# postgres: integer / integer truncates toward zero (its mathematical-operators table);
# mysql: `/` is exact division, DIV integer division truncating toward zero.

DIVISION_ROWS = [
    ("sqlite", "duckdb", "SELECT 27 / 2 - 59", "SELECT 27 // 2 - 59"),
    ("sqlite", "duckdb", "SELECT -7 / 2, 7 / -2, CAST('7' AS INTEGER) / 2",
     "SELECT -7 // 2, 7 // -2, CAST('7' AS INTEGER) // 2"),
    ("sqlite", "duckdb", "SELECT (10 / 3) / 2, 1 + 10 / 3 * 3", "SELECT 10 // 3 // 2, 1 + 10 // 3 * 3"),
    ("postgres", "duckdb", "SELECT 27 / 2", "SELECT 27 // 2"),
    ("postgres", "mysql", "SELECT 27 / 2", "SELECT 27 DIV 2"),
    ("duckdb", "sqlite", "SELECT 27 / 2 - 59", "SELECT 27 / CAST(2 AS REAL) - 59"),
    ("duckdb", "postgres", "SELECT 27 / 2", "SELECT 27 / CAST(2 AS DOUBLE PRECISION)"),
    ("mysql", "sqlite", "SELECT 27 / 2", "SELECT 27 / CAST(2 AS REAL)"),
    ("mysql", "duckdb", "SELECT 7 DIV 2, -7 DIV 2", "SELECT 7 // 2, -7 // 2"),
    ("mysql", "sqlite", "SELECT -7 DIV 2", "SELECT -7 / 2"),
    ("mysql", "postgres", "SELECT -7 DIV 2", "SELECT -7 / 2"),
    # the same meaning in both: kept
    ("sqlite", "postgres", "SELECT 27 / 2", "SELECT 27 / 2"),
    ("duckdb", "mysql", "SELECT 27 / 2", "SELECT 27 / 2"),
]


@pytest.mark.parametrize("source, target, sql, text", DIVISION_ROWS)
def test_a_division_of_integers_keeps_its_meaning(source, target, sql, text):
    assert transpiled(sql, source, target) == text
    assert_same_rows(sql, source, target, text)


@pytest.mark.parametrize("source, target, sql", [
    # the operands' types do not show in the text: written as they stand (3 in sqlite, 3.5 in duckdb)
    ("sqlite", "duckdb", "SELECT a / b, a / 2 FROM t"),
    ("duckdb", "sqlite", "SELECT a / b, CAST(a AS INTEGER) / b FROM t"),
    # a decimal is no integer
    ("sqlite", "duckdb", "SELECT 7.5 / 2, 7 / 2.0"),
    # nor is a literal too long for 64 bits, which sqlite reads as a real
    ("sqlite", "duckdb", "SELECT 99999999999999999999 / 2"),
])
def test_a_division_of_unseen_types_is_kept(source, target, sql):
    assert transpiled(sql, source, target) == sql


@pytest.mark.parametrize("source, target, sql, message", [
    ("mysql", "duckdb", "SELECT a DIV b FROM t",
     "the target dialect duckdb has no spelling of the integer division `a DIV b` of operands not visibly integer "
     "at bytes 7..14"),
    ("mysql", "postgres", "SELECT 1 + a DIV 2 FROM t",
     "the target dialect postgres has no spelling of the integer division `a DIV 2` of operands not visibly integer "
     "at bytes 11..18"),
    ("mysql", "sqlite", "SELECT 7 DIV 2 DIV b FROM t",
     "the target dialect sqlite has no spelling of the integer division `7 DIV 2 DIV b` of operands not visibly "
     "integer at bytes 7..20"),
    ("mysql", "duckdb", "SELECT (a) DIV 'x'",
     "the target dialect duckdb has no spelling of the integer division `(a) DIV 'x'` of operands not visibly "
     "integer at bytes 7..18"),
    # duckdb's `//` of two non-integers is a fractional division
    ("duckdb", "mysql", "SELECT a // 2 FROM t",
     "the target dialect mysql has no spelling of the integer division `a // 2` of operands not visibly integer "
     "at bytes 7..13"),
    ("duckdb", "postgres", "SELECT a // b FROM t",
     "the target dialect postgres has no spelling of the integer division `a // b` of operands not visibly integer "
     "at bytes 7..13"),
])
def test_an_integer_division_of_unseen_types_is_refused(source, target, sql, message):
    assert refusal(sql, source, target) == message


# The operands are looked into past any fixed depth of nesting: a long sum is an
# integer as a short one is.
@pytest.mark.parametrize("source, target, terms, written", [
    ("postgres", "mysql", 3, "DIV"),
    ("postgres", "mysql", 40, "DIV"),
    ("postgres", "mysql", 500, "DIV"),
    ("postgres", "mysql", 3000, "DIV"),
    ("mysql", "duckdb", 3000, "//"),
])
def test_a_deep_integer_operand_is_seen(source, target, terms, written):
    op = "DIV" if source == "mysql" else "/"
    sum_ = " + ".join(["1"] * terms)
    negated = "- " * min(terms, 100) + "1"
    sql = f"SELECT ({sum_}) {op} 2, ({negated}) {op} 2"
    rendered = korvel.render_sql(sql, dialect=source)
    assert rendered.count(f" {op} 2") == 2
    assert transpiled(sql, source, target) == rendered.replace(f" {op} 2", f" {written} 2")


# Each division of a long chain is judged by the whole chain below it.
@pytest.mark.parametrize("first, links, written", [
    ("7", 3000, "DIV"),
    ("a", 3000, "/"),  # a column at the bottom: no link shows integers
    ("7", 3, "DIV"),
])
def test_every_division_of_a_long_chain_keeps_its_meaning(first, links, written):
    sql = "SELECT " + first + " / 2" * links + " FROM t"
    assert transpiled(sql, "postgres", "mysql") == "SELECT " + first + f" {written} 2" * links + " FROM t"


# ---- the default order of NULLs ----------------------------------------------------
# postgres: "null values sort as if larger than any non-null value"; mysql: NULLs first
# ascending; mysql cannot spell NULLS FIRST/LAST.

NULL_ORDER_ROWS = [
    ("sqlite", "duckdb", "SELECT x FROM t ORDER BY x LIMIT 1", "SELECT x FROM t ORDER BY x NULLS FIRST LIMIT 1"),
    ("sqlite", "duckdb", "SELECT x FROM t ORDER BY x DESC", "SELECT x FROM t ORDER BY x DESC"),
    ("duckdb", "sqlite", "SELECT x FROM t ORDER BY x DESC", "SELECT x FROM t ORDER BY x DESC"),
    ("duckdb", "sqlite", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x NULLS LAST"),
    ("postgres", "duckdb", "SELECT x FROM t ORDER BY x DESC", "SELECT x FROM t ORDER BY x DESC NULLS FIRST"),
    ("mysql", "postgres", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x NULLS FIRST"),
    ("sqlite", "postgres", "SELECT row_number() OVER (ORDER BY x), count(*) FILTER (WHERE x > 1) FROM t",
     "SELECT row_number() OVER (ORDER BY x NULLS FIRST), count(*) FILTER (WHERE x > 1) FROM t"),
    ("sqlite", "duckdb", "SELECT group_concat(x, ',' ORDER BY x) FROM t",
     "SELECT group_concat(x, ',' ORDER BY x NULLS FIRST) FROM t"),
    # written already, or the same default: kept
    ("sqlite", "duckdb", "SELECT x FROM t ORDER BY x NULLS LAST", "SELECT x FROM t ORDER BY x NULLS LAST"),
    ("sqlite", "mysql", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x"),
    # mysql spells no null order: its default stands
    ("postgres", "mysql", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x"),
    # no engine behind ansi and lenient
    ("ansi", "duckdb", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x"),
    ("sqlite", "lenient", "SELECT x FROM t ORDER BY x", "SELECT x FROM t ORDER BY x"),
]


@pytest.mark.parametrize("source, target, sql, text", NULL_ORDER_ROWS)
def test_the_null_order_is_the_sources(source, target, sql, text):
    assert transpiled(sql, source, target) == text


ROWS_WITH_NULL = "(SELECT NULL AS x UNION ALL SELECT 2) AS v"


@pytest.mark.parametrize("source, target", [("sqlite", "duckdb"), ("duckdb", "sqlite")])
@pytest.mark.parametrize("sql", [
    *[f"SELECT x FROM {ROWS_WITH_NULL} ORDER BY {key} LIMIT 1" for key in ("x", "x DESC", "x ASC")],
    f"SELECT x, row_number() OVER (ORDER BY x) AS n FROM {ROWS_WITH_NULL} ORDER BY n",
    f"SELECT x, row_number() OVER (ORDER BY x DESC) AS n FROM {ROWS_WITH_NULL} ORDER BY n",
])
def test_the_target_returns_the_sources_rows_in_order(source, target, sql):
    text = transpiled(sql, source, target)
    assert run(target, text) == run(source, sql)


# ---- sqlite's unary plus and boolean casts ----------------------------------------

@pytest.mark.parametrize("sql, text", [
    ("SELECT +col2 FROM t", "SELECT col2 FROM t"),
    ("SELECT +(a + b) * 2, - +a, - + -a FROM t", "SELECT (a + b) * 2, -a, -(-a) FROM t"),
    ("SELECT + + + 1, a * + + b, 1 - + -2 FROM t", "SELECT 1, a * b, 1 - (-2) FROM t"),
])
def test_sqlite_unary_plus_is_its_operand(sql, text):
    assert transpiled(sql, "sqlite", "duckdb") == text


def test_unary_plus_of_text_runs_in_duckdb():
    sql = "SELECT +'abc'"
    assert run("duckdb", transpiled(sql, "sqlite", "duckdb")) == run("sqlite", sql) == [("abc",)]


@pytest.mark.parametrize("source, sql", [
    ("postgres", "SELECT CAST('true' AS BOOLEAN)"),
    ("duckdb", "SELECT 'true'::BOOLEAN"),
    ("postgres", "SELECT CAST(a AS BOOL) FROM t"),
])
def test_boolean_casts_are_refused_for_sqlite(source, sql):
    assert refusal(sql, source, "sqlite").startswith(
        "the target dialect sqlite has no BOOLEAN type: CAST(... AS BOOLEAN) there is a number conversion at bytes ")


# ---- names and strings --------------------------------------------------------------

@pytest.mark.parametrize("source, target, sql, text", [
    ("postgres", "databricks", 'SELECT "Mixed Case" FROM t', "SELECT `Mixed Case` FROM t"),
    ("sqlite", "databricks", 'SELECT "a""b" FROM "t"', "SELECT `a\"b` FROM `t`"),
    ("postgres", "sqlite", 'SELECT "Mixed Case" FROM "t"', "SELECT `Mixed Case` FROM `t`"),
    ("duckdb", "sqlite", 'SELECT "a`b" FROM t', "SELECT `a``b` FROM t"),
    # the other targets with two name quotes read "..." as a name in any setting
    ("postgres", "clickhouse", 'SELECT "Mixed Case" FROM t', 'SELECT "Mixed Case" FROM t'),
])
def test_names_go_in_the_quote_the_engine_reads_as_a_name(source, target, sql, text):
    assert transpiled(sql, source, target) == text


def test_sqlite_reads_the_backquoted_name_as_the_column():
    # "missing" is a string in sqlite where no such column is in scope; `missing` is an error there
    assert run("sqlite", "SELECT \"missing\"") == [("missing",)]
    text = transpiled('SELECT "x" FROM (SELECT 1 AS x) AS t', "postgres", "sqlite")
    assert text == "SELECT `x` FROM (SELECT 1 AS x) AS t"
    assert run("sqlite", text) == [(1,)]


@pytest.mark.parametrize("target", ["bigquery", "hive", "databricks", "snowflake", "clickhouse"])
@pytest.mark.parametrize("source, sql", [("postgres", "SELECT 'C:\\dir'"), ("postgres", "SELECT 'a\\nb'"),
                                         ("mysql", "SELECT 'C:\\\\dir'")])
def test_a_backslash_is_refused_where_the_engine_escapes_it(source, sql, target):
    message = refusal(sql, source, target)
    assert message.startswith(f"the target dialect {target} reads a backslash in `")
    assert message.endswith("` as an escape at bytes 7..%d" % len(sql))


@pytest.mark.parametrize("source, target, sql", [
    ("postgres", "bigquery", "SELECT 'a''b'"),
    ("mysql", "bigquery", "SELECT 'a\\nb'"),
])
def test_strings_without_a_backslash_pass(source, target, sql):
    transpiled(sql, source, target)


# ---- same-dialect output is untouched -------------------------------------------------

@pytest.mark.parametrize("dialect, sql", [
    ("sqlite", "SELECT +a, 27 / 2, CAST(x AS FLOAT), CAST(y AS BOOLEAN) FROM t ORDER BY a"),
    ("duckdb", "SELECT 27 / 2 FROM t ORDER BY a"),
    ("databricks", 'SELECT "a" FROM t'),
    ("mysql", "SELECT CAST(a AS SIGNED), 7 DIV 2 FROM t ORDER BY a"),
])
def test_the_dialects_own_rendering_is_unchanged(dialect, sql):
    assert transpiled(sql, dialect, dialect) == korvel.render_sql(sql, dialect)


# ---- mysql's hexadecimal literals ------------------------------------------------------
# mysql: "in numeric contexts MySQL treats a hexadecimal literal like a BIGINT UNSIGNED, otherwise
# as a binary string" (its hexadecimal-literals page); mysqldump writes binary columns so.

HEX_ROWS = [
    ("sqlite", "SELECT 0x41", "SELECT X'41'"),
    ("duckdb", "INSERT INTO t VALUES (0x4142)", "INSERT INTO t VALUES (X'4142')"),
    ("sqlite", "SELECT 0x141", "SELECT X'0141'"),
    # taken by arithmetic: the number it spells
    ("sqlite", "SELECT 0x41 + 1, -0x41, 2 * 0x10", "SELECT 65 + 1, -65, 2 * 16"),
    ("postgres", "SELECT 0x41 + 1", "SELECT 65 + 1"),
    ("lenient", "SELECT 0x41, 0x41 = a FROM t", "SELECT 0x41, 0x41 = a FROM t"),
    ("sqlite", "UPDATE t SET h = 0x41 WHERE id = 1", "UPDATE t SET h = X'41' WHERE id = 1"),
]


@pytest.mark.parametrize("target, sql, text", HEX_ROWS)
def test_a_mysql_hex_literal_is_bytes_or_its_number(target, sql, text):
    assert transpiled(sql, "mysql", target) == text


@pytest.mark.parametrize("target, sql, message", [
    ("postgres", "SELECT 0x41", "the target dialect postgres reads `0x41` as a number, not as bytes at bytes 7..11"),
    ("postgres", "SELECT 0x123456789abcdef01 + 1",
     "the target dialect postgres has no number for the hexadecimal literal past 64 bits at bytes 7..26"),
    # compared, it is bytes or a number by the other side's type
    ("sqlite", "SELECT * FROM t WHERE h = 0x4142",
     "the target dialect sqlite cannot tell whether mysql compares the hexadecimal literal as bytes or as a number "
     "at bytes 26..32"),
])
def test_a_mysql_hex_literal_without_a_spelling_is_refused(target, sql, message):
    assert refusal(sql, "mysql", target) == message


def test_hex_bytes_are_the_same_in_sqlite():
    assert run("sqlite", transpiled("SELECT 0x4142, 0x41 + 1", "mysql", "sqlite")) == [(b"AB", 66)]


def test_signed_and_unsigned_hold_64_bits_in_duckdb():
    text = transpiled("SELECT CAST('18446744073709551615' AS UNSIGNED), CAST('-9223372036854775808' AS SIGNED)",
                      "mysql", "duckdb")
    assert text == "SELECT CAST('18446744073709551615' AS UInt64), CAST('-9223372036854775808' AS BIGINT)"
    assert run("duckdb", text) == [(18446744073709551615, -9223372036854775808)]


# ---- meanings inside mysql's own spellings of operators and casts ----------------
# A division, a float width or an integer word keeps its meaning where transpile
# also writes the target's form around it (CONCAT and POWER for mysql, its cast
# targets, VALUES ROW, <=>), and a hexadecimal literal is judged beside <=> as
# beside any comparison.

@pytest.mark.parametrize("source, target, sql, text", [
    ("postgres", "mysql", "SELECT 'a' || 7 / 2", "SELECT CONCAT('a', 7 DIV 2)"),
    ("postgres", "mysql", "SELECT (7 / 2) ^ 2", "SELECT POWER(7 DIV 2, 2)"),
    ("postgres", "mysql", "SELECT a IS NOT DISTINCT FROM 7 / 2", "SELECT a <=> 7 DIV 2"),
    ("postgres", "mysql", "VALUES (7 / 2)", "VALUES ROW(7 DIV 2)"),
    ("postgres", "mysql", "SELECT CAST(a AS INTEGER) / 2 FROM t ORDER BY a",
     "SELECT CAST(a AS SIGNED) DIV 2 FROM t ORDER BY a"),
    ("postgres", "mysql", "SELECT CAST(a AS FLOAT), CAST(a AS REAL), CAST(a AS DOUBLE PRECISION)",
     "SELECT CAST(a AS DOUBLE), CAST(a AS FLOAT), CAST(a AS DOUBLE)"),
    ("sqlite", "mysql", "SELECT CAST(a AS INT8), CAST(a AS FLOAT)", "SELECT CAST(a AS SIGNED), CAST(a AS DOUBLE)"),
    ("mysql", "duckdb", "SELECT a <=> 0x41 + 1", "SELECT a IS NOT DISTINCT FROM 65 + 1"),
    ("mysql", "postgres", "SELECT CAST(0x41 + 1 AS SIGNED)", "SELECT CAST(65 + 1 AS BIGINT)"),
])
def test_meanings_hold_inside_the_targets_own_forms(source, target, sql, text):
    assert transpiled(sql, source, target) == text


@pytest.mark.parametrize("source, target, sql, message", [
    ("mysql", "postgres", "SELECT 0x41 <=> a",
     "the target dialect postgres cannot tell whether mysql compares the hexadecimal literal as bytes or as a number "
     "at bytes 7..11"),
    # mysql's casts name no BOOLEAN
    ("sqlite", "mysql", "SELECT CAST(a AS BOOLEAN)", "the target dialect has no cast to the type `BOOLEAN` at bytes 17..24"),
])
def test_refusals_inside_the_targets_own_forms(source, target, sql, message):
    assert refusal(sql, source, target) == message
