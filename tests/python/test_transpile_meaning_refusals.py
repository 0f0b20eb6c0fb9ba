"""transpile refuses, naming the construct at the input's bytes, a meaning the target's engine reads otherwise
and no text of the target spells: the companion of test_transpile_meanings.py, whose rows are written.
"""

import pytest

from helpers import transpile_refusal, transpiled


# ---- refusals ------------------------------------------------------------------------

REFUSAL_ROWS = [
    ("mysql", "postgres", "SELECT CAST(a AS UNSIGNED)",
     "postgres reads the type as a user-defined type: `UNSIGNED` at bytes 17..25"),
    # duckdb's struct has no field without a name, nor one name twice
    ("bigquery", "duckdb", "SELECT STRUCT(1, 2)",
     "duckdb has no struct of a field without a name: `STRUCT(1, 2)` at bytes 7..19"),
    ("bigquery", "duckdb", "SELECT STRUCT<INT64>(1)",
     "duckdb has no struct of a field without a name: `STRUCT<INT64>(1)` at bytes 7..23"),
    ("bigquery", "duckdb", "SELECT STRUCT(1 AS a, 2 AS a)",
     "duckdb has no struct of two fields named a: `STRUCT(1 AS a, 2 AS a)` at bytes 7..29"),
    # past a signed 64-bit range sqlite has no integer: the range is named
    ("duckdb", "sqlite", "CREATE TABLE t (a INTEGER, b UBIGINT)",
     "sqlite has no integer type of the range 0 to 18446744073709551615: `UBIGINT` at bytes 29..36"),
    ("duckdb", "sqlite", "SELECT CAST(a AS HUGEINT) FROM t",
     "sqlite has no integer type of the range -170141183460469231731687303715884105728 to "
     "170141183460469231731687303715884105727: `HUGEINT` at bytes 17..24"),
    ("duckdb", "sqlite", "SELECT CAST(a AS uint128) FROM t",
     "sqlite has no integer type of the range 0 to 340282366920938463463374607431768211455: `uint128` at bytes 17..24"),
    ("duckdb", "sqlite", "CREATE TABLE t (a UHUGEINT, b UINT64)",
     "sqlite has no integer type of the range 0 to 340282366920938463463374607431768211455: `UHUGEINT` at bytes 18..26"),
    # a 4-byte float of such an integer is rounded from its digits in the source, from sqlite's double of it there
    ("duckdb", "sqlite", "SELECT CAST(99999999999999999999 AS REAL)",
     "sqlite reads an integer past 64 bits as a float, not the exact number: `99999999999999999999` at bytes 12..32"),
    # ... of a value past it, or of one an operation takes past it (9223372036854775808 in duckdb, sqlite's float)
    ("duckdb", "sqlite", "SELECT CAST(9223372036854775808 AS hugeint)",
     "sqlite has no integer type of the range -170141183460469231731687303715884105728 to "
     "170141183460469231731687303715884105727: `hugeint` at bytes 35..42"),
    ("duckdb", "sqlite", "SELECT CAST(9223372036854775807 AS hugeint) + 1",
     "sqlite has no integer type of the range -170141183460469231731687303715884105728 to "
     "170141183460469231731687303715884105727: `hugeint` at bytes 35..42"),
    ("duckdb", "sqlite", "SELECT -CAST(-9223372036854775808 AS int128)",
     "sqlite has no integer type of the range -170141183460469231731687303715884105728 to "
     "170141183460469231731687303715884105727: `int128` at bytes 37..43"),
    ("duckdb", "sqlite", "SELECT CAST(9223372036854775807 AS uhugeint) << 2",
     "sqlite has no integer type of the range 0 to 340282366920938463463374607431768211455: `uhugeint` at bytes 35..43"),
    ("mysql", "sqlite", "SELECT CAST(-128 AS UNSIGNED) = 9223372036854775807",
     "sqlite has no unsigned integer type, and CAST(-1 AS UNSIGNED) wraps around to 18446744073709551615 in "
     "mysql: `UNSIGNED` at bytes 20..28"),
    ("mysql", "sqlite", "SELECT CAST(9223372036854775807 AS UNSIGNED) + 1",
     "sqlite has no unsigned integer type, and CAST(-1 AS UNSIGNED) wraps around to 18446744073709551615 in "
     "mysql: `UNSIGNED` at bytes 35..43"),
    # an integer division whose operands the text does not show to be integers
    ("mysql", "duckdb", "SELECT a DIV b FROM t",
     "duckdb has no spelling of an integer division of operands not visibly integer: `a DIV b` at bytes 7..14"),
    ("mysql", "postgres", "SELECT 1 + a DIV 2 FROM t",
     "postgres has no spelling of an integer division of operands not visibly integer: `a DIV 2` at bytes 11..18"),
    ("mysql", "duckdb", "SELECT 7 DIV 2 DIV b FROM t",
     "duckdb has no spelling of an integer division of operands not visibly integer: `7 DIV 2 DIV b` at bytes 7..20"),
    ("mysql", "duckdb", "SELECT (a) DIV 'x'",
     "duckdb has no spelling of an integer division of operands not visibly integer: `(a) DIV 'x'` at bytes 7..18"),
    # duckdb's `//` of two non-integers is a fractional division
    ("duckdb", "mysql", "SELECT a // 2 FROM t",
     "mysql has no spelling of an integer division of operands not visibly integer: `a // 2` at bytes 7..13"),
    ("duckdb", "postgres", "SELECT a // b FROM t",
     "postgres has no spelling of an integer division of operands not visibly integer: `a // b` at bytes 7..13"),
    # a target whose `/` of two integers is a fraction and which has no
    # integer division: the truncated quotient has no spelling there
    *[(source, target, "SELECT 7 / 2", f"{target} reads the operation differently: `7 / 2` at bytes 7..12")
      for source in ("postgres", "sqlite", "mssql")
      for target in ("bigquery", "hive", "clickhouse", "databricks", "snowflake")],
    ("mysql", "bigquery", "SELECT 1 + 7 DIV 2",
     "bigquery has no DIV operator: `7 DIV 2` at bytes 11..18"),
    # 2^63 + 1 is no float of sqlite's, whatever the literal's radix (2^63 is one: written)
    ("postgres", "sqlite", "SELECT 0o1000000000000000000001",
     "sqlite reads an integer past 64 bits as a float, not the exact number: `0o1000000000000000000001` at bytes 7..31"),
    # the span is the whole division, each operand's parentheses with it
    ("mysql", "duckdb", "SELECT 1 + ((a) DIV (b)) FROM t",
     "duckdb has no spelling of an integer division of operands not visibly integer: `(a) DIV (b)` at bytes 12..23"),
    # sqlite's NULLIF is its first argument, an integer, where postgres's is the fraction of both (a NULLIF under a
    # sign is not written as postgres's BIGINT of it: test_transpile_value_class_forms.py writes the others)
    ("sqlite", "postgres", "SELECT 1 + 7 / -NULLIF(7, 2.5)",
     "postgres has no integer division of a NULLIF of an integer and a fraction, which its NULLIF makes a fraction: "
     "`7 / -NULLIF(7, 2.5)` at bytes 11..30"),
    # sqlite's boolean branch beside a fraction, divided or made text where it is not taken: duckdb's CASE of the
    # integer of it is a fraction (0.5, '1.0')
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 < 0 THEN 1.5 ELSE TRUE END / 2",
     "duckdb takes the branches of an integer and a fraction as one fraction, where the source engine divides the "
     "branch taken as it is: `CASE WHEN 1 < 0 THEN 1.5 ELSE TRUE END / 2` at bytes 7..49"),
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 < 0 THEN 1.5 ELSE TRUE END || ''",
     "duckdb writes the text of the number otherwise than the source engine: "
     "`CASE WHEN 1 < 0 THEN 1.5 ELSE TRUE END` at bytes 7..45"),
    # past 64 bits sqlite reads a float (1e20): the exact number of the source has no spelling there
    *[(source, "sqlite", "SELECT 9223372036854775808 + 1",
       "sqlite reads an integer past 64 bits as a float, not the exact number: `9223372036854775808` at bytes 7..26")
      for source in ("duckdb", "postgres", "mysql")],
    # a cast to a type mysql's CAST has no name for is refused, at the type
    ("postgres", "mysql", "SELECT CAST(a AS BOOLEAN)",
     "mysql has no cast to this type: `BOOLEAN` at bytes 17..24"),
    ("postgres", "mysql", "SELECT a::uuid", "mysql has no cast to this type: `uuid` at bytes 10..14"),
    ("postgres", "mysql", "SELECT CAST(a AS TIMESTAMPTZ)",
     "mysql has no cast to this type: `TIMESTAMPTZ` at bytes 17..28"),
    ("postgres", "mysql", "SELECT CAST(a AS INTERVAL)",
     "mysql has no cast to this type: `INTERVAL` at bytes 17..25"),
    # unbounded in postgres, DECIMAL(10, 0) in mysql
    ("postgres", "mysql", "SELECT CAST(a AS NUMERIC)",
     "mysql has no cast to this type: `NUMERIC` at bytes 17..24"),
    ("sqlite", "mysql", "SELECT CAST(a AS BOOLEAN)",
     "mysql has no cast to this type: `BOOLEAN` at bytes 17..24"),
    # mysql has no interval whose value overflows its precision, nor one whose
    # string gives only some of its fields
    ("postgres", "mysql", "SELECT d - INTERVAL '9000' DAY (3)",
     "mysql has no INTERVAL unit DAY (3), only DAY of a value of at most 3 digits: "
     "`INTERVAL '9000' DAY (3)` at bytes 11..34"),
    ("postgres", "mysql", "SELECT d + INTERVAL '2' HOUR TO MINUTE",
     "mysql has no INTERVAL unit HOUR TO MINUTE, only HOUR_MINUTE of a string giving each field: "
     "`INTERVAL '2' HOUR TO MINUTE` at bytes 11..38"),
    # duckdb has no interval of two fields: one whose value does not give
    # every field in digits has no spelling there
    ("mysql", "duckdb", "SELECT d + INTERVAL '-1:30' HOUR_MINUTE",
     "duckdb reads the interval as a literal: `INTERVAL '-1:30' HOUR_MINUTE` at bytes 11..39"),
    # duckdb's grammar reads the literal of a range of fields, its engine does not
    ("postgres", "duckdb", "SELECT d + INTERVAL '1' YEAR TO MONTH",
     "duckdb has no interval literal of a range of fields: `INTERVAL '1' YEAR TO MONTH` at bytes 11..37"),
    ("postgres", "duckdb", "SELECT d + INTERVAL '1-6' YEAR(2) TO MONTH FROM t",
     "duckdb has no interval literal of a range of fields: `INTERVAL '1-6' YEAR(2) TO MONTH` at bytes 11..42"),
    # a mysql hexadecimal literal without a spelling in the target
    ("mysql", "postgres", "SELECT 0x41",
     "postgres reads the literal as a number, not as bytes: `0x41` at bytes 7..11"),
    ("mysql", "postgres", "SELECT 0x123456789abcdef01 + 1",
     "postgres has no number for the hexadecimal literal past 64 bits: `0x123456789abcdef01` at bytes 7..26"),
    # compared, it is bytes or a number by the other side's type, beside <=> as beside any comparison
    ("mysql", "sqlite", "SELECT * FROM t WHERE h = 0x4142",
     "sqlite cannot tell whether mysql compares the hexadecimal literal as bytes or as a number: `0x4142` at bytes "
     "26..32"),
    ("mysql", "postgres", "SELECT 0x41 <=> a",
     "postgres cannot tell whether mysql compares the hexadecimal literal as bytes or as a number: `0x41` at bytes "
     "7..11"),
]


@pytest.mark.parametrize("source, target, sql, message", REFUSAL_ROWS)
def test_a_meaning_the_target_cannot_spell_is_refused(source, target, sql, message):
    assert transpile_refusal(sql, source, target) == message


@pytest.mark.parametrize("source, sql", [
    ("postgres", "SELECT CAST('true' AS BOOLEAN)"),
    ("duckdb", "SELECT 'true'::BOOLEAN"),
    ("postgres", "SELECT CAST(a AS BOOL) FROM t"),
])
def test_boolean_casts_are_refused_for_sqlite(source, sql):
    assert transpile_refusal(sql, source, "sqlite") == (
        f"sqlite has no BOOLEAN type, and a cast to it there is a number conversion: `{sql[7:].removesuffix(' FROM t')}`"
        f" at bytes 7..{len(sql.removesuffix(' FROM t'))}")


@pytest.mark.parametrize("target", ["bigquery", "hive", "databricks", "snowflake", "clickhouse"])
@pytest.mark.parametrize("source, sql", [("postgres", "SELECT 'C:\\dir'"), ("postgres", "SELECT 'a\\nb'"),
                                         ("mysql", "SELECT 'C:\\\\dir'")])
def test_a_backslash_is_refused_where_the_engine_escapes_it(source, sql, target):
    message = transpile_refusal(sql, source, target)
    assert message == f"{target} reads a backslash in a string as an escape: `{sql[7:]}` at bytes 7..{len(sql)}"


@pytest.mark.parametrize("source, target, sql, text", [
    ("postgres", "bigquery", "SELECT 'a''b'", "SELECT 'a''b'"),
    # mysql's escape is its value: a line break, which the target's string holds as written
    ("mysql", "bigquery", "SELECT 'a\\nb'", "SELECT 'a\nb'"),
])
def test_strings_without_a_backslash_pass(source, target, sql, text):
    assert transpiled(sql, source, target) == text
