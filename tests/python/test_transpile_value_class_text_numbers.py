"""mysql's text where a number is taken, transpiled for postgres: a CASE, COALESCE, IFNULL or NULLIF of a string
and a number (text in mysql, read as its leading double), a cast to text of digits under a bit operator, and a
truth value in a quotient of exact numbers; each row's value is mysql's by its documented rule (tools/mysql_rule.py),
on a PostgreSQL server that the environment names by PGHOST (the rows skip without it).
"""

import pytest

from helpers import transpile_refusal, transpiled
from value_classes import mysql_rule, tool


# mysql's CASE, COALESCE or IFNULL of a string and a number is text (its text of the number, '1' of TRUE), which a
# comparison with a number or arithmetic reads as the double its leading number spells (mysql's documented rule,
# tools/mysql_rule.py); postgres's common type of the branches reads the string as the number's type or matches none
# with it: each branch as its double there, a string the text shows as its number, a truth value as its INTEGER. Made
# text, the form's truth value is the TEXT of its INTEGER. So is a NULLIF of such text beside a number, which mysql
# compares as doubles, as postgres compares its double with the number. A row's value is mysql's by the rule of its
# node, or the rows given where the condition is no shown one (1 + 1 > 2 is false).
def _lit(kind, text):
    return ("lit", kind, text)


_NULL = _lit("null", "NULL")


# Each table's row: `sql` of mysql is written `text` for postgres, whose rows there are mysql's value of `node` by
# its rule (or the rows `node` lists)
def written_with_mysqls_value(sql, node, text, postgres_runs):
    assert transpiled(sql, "mysql", "postgres") == text
    if not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    (rows,) = tool.postgres_batch([text])
    assert [tuple(row) for row in rows] == (node if isinstance(node, list) else mysql_rule.evaluate(node))


@pytest.mark.parametrize("sql, node, text", [
    ("SELECT CASE WHEN 1 > 0 THEN 2.5 ELSE 'abc' END = 7",
     ("bin", "=", ("case", _lit("dec", "2.5"), _lit("str", "abc")), _lit("int", "7")),
     "SELECT CASE WHEN 1 > 0 THEN 2.5 ELSE CAST(0 AS DOUBLE PRECISION) END = 7"),
    ("SELECT CASE WHEN 1 > 0 THEN 'abc' ELSE 2.5 END < 7",
     ("bin", "<", ("case", _lit("str", "abc"), _lit("dec", "2.5")), _lit("int", "7")),
     "SELECT CASE WHEN 1 > 0 THEN CAST(0 AS DOUBLE PRECISION) ELSE 2.5 END < 7"),
    ("SELECT COALESCE(NULL, ' 7 ', 3000000000) = 7",
     ("bin", "=", ("coalesce", _NULL, _lit("str", " 7 "), _lit("int", "3000000000")), _lit("int", "7")),
     "SELECT COALESCE(NULL, CAST(7 AS DOUBLE PRECISION), 3000000000) = 7"),
    ("SELECT COALESCE(NULL, '.5', 3000000000) / 2",
     ("bin", "/", ("coalesce", _NULL, _lit("str", ".5"), _lit("int", "3000000000")), _lit("int", "2")),
     "SELECT COALESCE(NULL, CAST(0.5 AS DOUBLE PRECISION), 3000000000) / CAST(2 AS DOUBLE PRECISION)"),
    ("SELECT CASE WHEN 1 > 0 THEN '1e3' ELSE TRUE END = 1000",
     ("bin", "=", ("case", _lit("str", "1e3"), _lit("bool", "TRUE")), _lit("int", "1000")),
     "SELECT CASE WHEN 1 > 0 THEN CAST(1000 AS DOUBLE PRECISION) ELSE CAST(TRUE AS INTEGER) END = 1000"),
    ("SELECT COALESCE(NULL, '123.4', TRUE) / 2",
     ("bin", "/", ("coalesce", _NULL, _lit("str", "123.4"), _lit("bool", "TRUE")), _lit("int", "2")),
     "SELECT COALESCE(NULL, CAST(123.4 AS DOUBLE PRECISION), CAST(TRUE AS INTEGER)) / CAST(2 AS DOUBLE PRECISION)"),
    ("SELECT CASE WHEN 1 + 1 > 2 THEN 'abc' ELSE 1 < 2 END + 1", [(2.0,)],
     "SELECT CASE WHEN 1 + 1 > 2 THEN CAST(0 AS DOUBLE PRECISION) ELSE CAST(1 < 2 AS INTEGER) END + 1"),
    ("SELECT CASE WHEN 1 + 1 > 2 THEN 2.5 ELSE ' 7 ' END = 7", [(1,)],
     "SELECT CASE WHEN 1 + 1 > 2 THEN 2.5 ELSE CAST(7 AS DOUBLE PRECISION) END = 7"),
    ("SELECT NULLIF(CAST(65535 AS CHAR(3)), 7) / 2",
     ("bin", "/", ("nullif", ("cast", _lit("int", "65535"), "CHAR(3)"), _lit("int", "7")), _lit("int", "2")),
     "SELECT CAST(655 AS DOUBLE PRECISION) / CAST(2 AS DOUBLE PRECISION)"),
    ("SELECT NULLIF(' 7 ', 7) / 2", ("bin", "/", ("nullif", _lit("str", " 7 "), _lit("int", "7")), _lit("int", "2")),
     "SELECT NULLIF(CAST(7 AS DOUBLE PRECISION), 7) / CAST(2 AS DOUBLE PRECISION)"),
    ("SELECT NULLIF('inf', TRUE) / 2",
     ("bin", "/", ("nullif", _lit("str", "inf"), _lit("bool", "TRUE")), _lit("int", "2")),
     "SELECT NULLIF(CAST(0 AS DOUBLE PRECISION), CAST(TRUE AS INTEGER)) / CAST(2 AS DOUBLE PRECISION)"),
    ("SELECT CONCAT(COALESCE(NULL, CAST(7 AS CHAR), TRUE), '')",
     ("text", ("coalesce", _NULL, ("cast", _lit("int", "7"), "CHAR"), _lit("bool", "TRUE"))),
     "SELECT CONCAT(COALESCE(NULL, CAST(7 AS VARCHAR), CAST(CAST(TRUE AS INTEGER) AS TEXT)), '')"),
    ("SELECT COALESCE(NULL, 'A', TRUE)", ("coalesce", _NULL, _lit("str", "A"), _lit("bool", "TRUE")),
     "SELECT COALESCE(NULL, 'A', CAST(CAST(TRUE AS INTEGER) AS TEXT))"),
    ("SELECT CASE WHEN 1 > 0 THEN TRUE ELSE 'x' END", ("case", _lit("bool", "TRUE"), _lit("str", "x")),
     "SELECT CASE WHEN 1 > 0 THEN CAST(CAST(TRUE AS INTEGER) AS TEXT) ELSE 'x' END"),
])
def test_mysqls_form_of_a_string_and_a_number_is_read_as_its_text(sql, node, text, postgres_runs):
    written_with_mysqls_value(sql, node, text, postgres_runs)


# mysql's bit operators take a string of digits alone as its integer, and so a cast to text whose digits the text
# shows (cut to CHAR(n): CAST(65535 AS CHAR(3)) is '655'), as a shifted number, a shift's count or an operand of & and
# |: its integer, postgres's BIGINT of a shifted one; a result past 2^63 - 1 stays refused as of the number itself
# (mysql's is unsigned)
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT CAST(65535 AS CHAR(3)) << 2",
     ("bin", "<<", ("cast", _lit("int", "65535"), "CHAR(3)"), _lit("int", "2")), "SELECT CAST(655 AS BIGINT) << 2"),
    ("SELECT CAST(128 AS CHAR) >> 1", ("bin", ">>", ("cast", _lit("int", "128"), "CHAR"), _lit("int", "1")),
     "SELECT CAST(128 AS BIGINT) >> 1"),
    ("SELECT CAST(FALSE AS CHAR(3)) << 2",
     ("bin", "<<", ("cast", _lit("bool", "FALSE"), "CHAR(3)"), _lit("int", "2")), "SELECT CAST(0 AS BIGINT) << 2"),
    ("SELECT 7 << CAST(2 AS CHAR)", ("bin", "<<", _lit("int", "7"), ("cast", _lit("int", "2"), "CHAR")),
     "SELECT CAST(7 AS BIGINT) << 2"),
    ("SELECT CAST(131 AS CHAR) & 3", ("bin", "&", ("cast", _lit("int", "131"), "CHAR"), _lit("int", "3")),
     "SELECT 131 & 3"),
    ("SELECT 7 | CAST(3000000000 AS CHAR)",
     ("bin", "|", _lit("int", "7"), ("cast", _lit("int", "3000000000"), "CHAR")), "SELECT 7 | 3000000000"),
])
def test_mysqls_cast_text_of_digits_under_a_bit_operator_is_its_integer(sql, node, text, postgres_runs):
    written_with_mysqls_value(sql, node, text, postgres_runs)


@pytest.mark.parametrize("sql", ["SELECT CAST(65535 AS CHAR(3)) << 62", "SELECT CAST(128 AS CHAR(3)) | -3"])
def test_mysqls_cast_text_of_digits_past_a_signed_result_is_refused(sql):
    assert "unsigned" in transpile_refusal(sql, "mysql", "postgres")


# mysql's quotient of exact numbers beside a truth value, its integer 1 or 0 (NULL of a division by FALSE): postgres's
# INTEGER of it, as its NUMERIC division binds no boolean, a divisor but TRUE as its NULLIF of 0
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT CAST(7.5 AS DECIMAL(5,2)) / TRUE",
     ("bin", "/", ("cast", _lit("dec", "7.5"), "DECIMAL(5,2)"), _lit("bool", "TRUE")),
     "SELECT ROUND(CAST(CAST(7.5 AS NUMERIC(5, 2)) AS NUMERIC(1000, 6)) / CAST(TRUE AS INTEGER), 6)"),
    ("SELECT TRUE / CAST(2 AS DECIMAL(5,2))",
     ("bin", "/", _lit("bool", "TRUE"), ("cast", _lit("int", "2"), "DECIMAL(5,2)")),
     "SELECT ROUND(CAST(CAST(TRUE AS INTEGER) AS NUMERIC(1000, 4)) / CAST(2 AS NUMERIC(5, 2)), 4)"),
    ("SELECT 7 / FALSE", ("bin", "/", _lit("int", "7"), _lit("bool", "FALSE")),
     "SELECT ROUND(CAST(7 AS NUMERIC(1000, 4)) / NULLIF(CAST(FALSE AS INTEGER), 0), 4)"),
])
def test_mysqls_quotient_beside_a_truth_value_divides_its_integer(sql, node, text, postgres_runs):
    written_with_mysqls_value(sql, node, text, postgres_runs)


# mysql's remainder of text is the remainder of its double, of which postgres has none; of a whole double below 2^53
# beside an integer, a truth value, NULL or such text, the remainder of the integers, which the double's is (the
# dividend's sign; NULL by 0)
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT '1e3' % 7", ("bin", "%", _lit("str", "1e3"), _lit("int", "7")), "SELECT 1000 % 7"),
    ("SELECT CAST(7 AS CHAR) % 'abc'", ("bin", "%", ("cast", _lit("int", "7"), "CHAR"), _lit("str", "abc")),
     "SELECT 7 % NULLIF(0, 0)"),
    ("SELECT CAST(127 AS CHAR(3)) % -3", ("bin", "%", ("cast", _lit("int", "127"), "CHAR(3)"), _lit("int", "-3")),
     "SELECT 127 % -3"),
    ("SELECT CAST(-7 AS CHAR) % 3", ("bin", "%", ("cast", _lit("int", "-7"), "CHAR"), _lit("int", "3")),
     "SELECT -7 % 3"),
    ("SELECT 3000000000 % '0x10'", ("bin", "%", _lit("int", "3000000000"), _lit("str", "0x10")),
     "SELECT 3000000000 % NULLIF(0, 0)"),
])
def test_mysqls_remainder_of_text_of_a_whole_double_is_the_integers(sql, node, text, postgres_runs):
    written_with_mysqls_value(sql, node, text, postgres_runs)


# mysql's bit operators take a whole double as its integer (1e1 is the DOUBLE 10 there); postgres reads the literal as
# a numeric, which its bit operators take none of: its BIGINT, the same integer
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT CAST(65535 AS SIGNED INTEGER) | 1e1",
     ("bin", "|", ("cast", _lit("int", "65535"), "SIGNED INTEGER"), _lit("dbl", "1e1")),
     "SELECT CAST(65535 AS BIGINT) | CAST(1e1 AS BIGINT)"),
    ("SELECT 1e1 & 7", ("bin", "&", _lit("dbl", "1e1"), _lit("int", "7")), "SELECT CAST(1e1 AS BIGINT) & 7"),
    ("SELECT 4294967296 | 2.5e1", ("bin", "|", _lit("int", "4294967296"), _lit("dbl", "2.5e1")),
     "SELECT 4294967296 | CAST(2.5e1 AS BIGINT)"),
])
def test_mysqls_whole_double_literal_under_a_bit_operator_is_its_integer(sql, node, text, postgres_runs):
    written_with_mysqls_value(sql, node, text, postgres_runs)


# mysql's text beside a truth value in arithmetic is its double beside the truth's integer 1 or 0: postgres's double
# of the text and INTEGER of the truth value
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT CAST(65536 AS CHAR(3)) * TRUE",
     ("bin", "*", ("cast", _lit("int", "65536"), "CHAR(3)"), _lit("bool", "TRUE")),
     "SELECT CAST(655 AS DOUBLE PRECISION) * CAST(TRUE AS INTEGER)"),
    ("SELECT CAST('A' AS CHAR(3)) - FALSE", ("bin", "-", ("cast", _lit("str", "A"), "CHAR(3)"), _lit("bool", "FALSE")),
     "SELECT CAST(0 AS DOUBLE PRECISION) - CAST(FALSE AS INTEGER)"),
    ("SELECT TRUE - '.5'", ("bin", "-", _lit("bool", "TRUE"), _lit("str", ".5")),
     "SELECT CAST(TRUE AS INTEGER) - CAST(0.5 AS DOUBLE PRECISION)"),
])
def test_mysqls_text_beside_a_truth_value_in_arithmetic_is_its_double(sql, node, text, postgres_runs):
    written_with_mysqls_value(sql, node, text, postgres_runs)


# ... beside a string of an integer's digits, that integer there, which postgres reads of the literal too
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT CAST(16777217 AS CHAR) | '7'", ("bin", "|", ("cast", _lit("int", "16777217"), "CHAR"), _lit("str", "7")),
     "SELECT 16777217 | '7'"),
    ("SELECT '6' & CAST(12 AS CHAR(3))", ("bin", "&", _lit("str", "6"), ("cast", _lit("int", "12"), "CHAR(3)")),
     "SELECT '6' & 12"),
])
def test_mysqls_cast_text_of_digits_beside_a_string_of_digits_is_its_integer(sql, node, text, postgres_runs):
    written_with_mysqls_value(sql, node, text, postgres_runs)


# Each row: `sql` of mysql is written `text` for `target` (duckdb or postgres), whose rows there are mysql's value of
# `node` by its rule, judged as the sweeps judge values (the row skips without the engine)
def written_for_with_mysqls_value(target, sql, node, text, postgres_runs):
    assert transpiled(sql, "mysql", target) == text
    if target == "postgres":
        if not postgres_runs:
            pytest.skip("no PostgreSQL server (PGHOST)")
        (rows,) = tool.postgres_batch([text])
    else:
        pytest.importorskip("duckdb")
        rows = tool.duckdb_rows(text)
    assert tool.same_rows(rows, mysql_rule.evaluate(node))


# mysql reads a string no number leads as 0 beside a number: its remainder is 0 and by it NULL, whatever the other
# number (not a float, whose remainder postgres has none of); NULLIF compares it with the number as doubles, which
# the number's 0 is equal to where the number is 0 in every engine. The target reads the string as the number's type
# and fails on it: the 0 is written
@pytest.mark.parametrize("target, sql, node, text", [
    ("postgres", "SELECT CAST('2.5' AS DECIMAL) % 'abc'",
     ("bin", "%", ("cast", _lit("str", "2.5"), "DECIMAL"), _lit("str", "abc")),
     "SELECT CAST('2.5' AS NUMERIC(10, 0)) % NULLIF(0, 0)"),
    ("postgres", "SELECT 'abc' % CAST(7 AS DECIMAL(5,2))",
     ("bin", "%", _lit("str", "abc"), ("cast", _lit("int", "7"), "DECIMAL(5,2)")),
     "SELECT 0 % CAST(7 AS NUMERIC(5, 2))"),
    ("postgres", "SELECT CAST(7 AS DECIMAL(5,2)) % ''",
     ("bin", "%", ("cast", _lit("int", "7"), "DECIMAL(5,2)"), _lit("str", "")),
     "SELECT CAST(7 AS NUMERIC(5, 2)) % NULLIF(0, 0)"),
    ("postgres", "SELECT NULLIF(CAST('' AS DECIMAL(3,0)), 'abc')",
     ("nullif", ("cast", _lit("str", ""), "DECIMAL(3,0)"), _lit("str", "abc")),
     "SELECT NULLIF(CAST(0 AS NUMERIC(3, 0)), 0)"),
    ("duckdb", "SELECT NULLIF(CAST('' AS DECIMAL(3,0)), 'abc')",
     ("nullif", ("cast", _lit("str", ""), "DECIMAL(3,0)"), _lit("str", "abc")),
     "SELECT NULLIF(CAST(0 AS NUMERIC(3, 0)), 0)"),
    ("postgres", "SELECT NULLIF(CAST(0.5 AS FLOAT), '')",
     ("nullif", ("cast", _lit("dec", "0.5"), "FLOAT"), _lit("str", "")), "SELECT NULLIF(CAST(0.5 AS REAL), 0)"),
    ("duckdb", "SELECT NULLIF(CAST('yes' AS SIGNED), 'abc') / 2",
     ("bin", "/", ("nullif", ("cast", _lit("str", "yes"), "SIGNED"), _lit("str", "abc")), _lit("int", "2")),
     "SELECT NULLIF(CAST(0 AS BIGINT), 0) / 2"),
])
def test_mysqls_string_of_no_number_beside_a_number_is_its_zero(target, sql, node, text, postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# mysql's arithmetic takes a value of any type as a number (a time's digits, bytes' and JSON's text as their leading
# double), so NULL cast to a type of no number's class is NULL there, where the target binds no arithmetic of the
# type: the target's NULL of an integer, beside text the tree shows written as its number
@pytest.mark.parametrize("target, sql, node, text", [
    ("duckdb", "SELECT 7 / CAST(NULL AS DATE)", ("bin", "/", _lit("int", "7"), ("cast", _NULL, "DATE")),
     "SELECT 7 / CAST(NULL AS INTEGER)"),
    ("postgres", "SELECT CAST(NULL AS JSON) + -3", ("bin", "+", ("cast", _NULL, "JSON"), _lit("int", "-3")),
     "SELECT CAST(NULL AS INTEGER) + -3"),
    ("postgres", "SELECT CAST(NULL AS BINARY) * 3000000000",
     ("bin", "*", ("cast", _NULL, "BINARY"), _lit("int", "3000000000")), "SELECT CAST(NULL AS INTEGER) * 3000000000"),
    ("duckdb", "SELECT CAST(NULL AS TIME) << 2", ("bin", "<<", ("cast", _NULL, "TIME"), _lit("int", "2")),
     "SELECT CAST(NULL AS BIGINT) << 2"),
    ("postgres", "SELECT CAST(NULL AS DATE) - 'abc'", ("bin", "-", ("cast", _NULL, "DATE"), _lit("str", "abc")),
     "SELECT CAST(NULL AS INTEGER) - CAST(0 AS DOUBLE PRECISION)"),
    ("duckdb", "SELECT 7 / SUM(CAST(NULL AS JSON))",
     ("bin", "/", _lit("int", "7"), ("agg", "SUM", ("cast", _NULL, "JSON"))),
     "SELECT 7 / SUM(CAST(NULL AS INTEGER))"),
    ("postgres", "SELECT AVG(CAST(NULL AS DATETIME))", ("agg", "AVG", ("cast", _NULL, "DATETIME")),
     "SELECT AVG(CAST(NULL AS INTEGER))"),
])
def test_mysqls_null_of_a_type_of_no_number_in_arithmetic_is_a_null_number(target, sql, node, text, postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# mysql's arithmetic of a FLOAT is of doubles (CAST(2147483647 AS FLOAT) - TRUE is 2147483647), duckdb's of a FLOAT
# beside a BIGINT of 4 bytes (2147483648): its DOUBLE of the truth value, beside which it takes the float's double; a
# bit operation takes the float's integer, beside the BIGINT of the truth value
@pytest.mark.parametrize("target, sql, node, text", [
    ("duckdb", "SELECT CAST(2147483647 AS FLOAT) - TRUE",
     ("bin", "-", ("cast", _lit("int", "2147483647"), "FLOAT"), _lit("bool", "TRUE")),
     "SELECT CAST(2147483647 AS FLOAT) - CAST(TRUE AS DOUBLE PRECISION)"),
    ("duckdb", "SELECT TRUE + CAST(65535 AS FLOAT)",
     ("bin", "+", _lit("bool", "TRUE"), ("cast", _lit("int", "65535"), "FLOAT")),
     "SELECT CAST(TRUE AS DOUBLE PRECISION) + CAST(65535 AS FLOAT)"),
    ("duckdb", "SELECT CAST('2.5' AS FLOAT) % TRUE",
     ("bin", "%", ("cast", _lit("str", "2.5"), "FLOAT"), _lit("bool", "TRUE")),
     "SELECT CAST('2.5' AS FLOAT) % CAST(TRUE AS DOUBLE PRECISION)"),
    ("duckdb", "SELECT CAST(256 AS FLOAT) | TRUE",
     ("bin", "|", ("cast", _lit("int", "256"), "FLOAT"), _lit("bool", "TRUE")),
     "SELECT CAST(CAST(256 AS FLOAT) AS BIGINT) | CAST(TRUE AS BIGINT)"),
])
def test_mysqls_float_beside_a_truth_value_is_a_double(target, sql, node, text, postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# mysql's truth values are its integers 1 and 0, which its sign and AVG take (-(1 < 2) is -1, AVG(FALSE) 0.0000);
# the targets' take no boolean: their integer of it
@pytest.mark.parametrize("target, sql, node, text", [
    ("postgres", "SELECT -(1 < 2)", ("neg", ("bin", "<", _lit("int", "1"), _lit("int", "2"))),
     "SELECT -CAST(1 < 2 AS INTEGER)"),
    ("duckdb", "SELECT -FALSE", ("neg", _lit("bool", "FALSE")), "SELECT -CAST(FALSE AS BIGINT)"),
    ("postgres", "SELECT AVG(FALSE)", ("agg", "AVG", _lit("bool", "FALSE")), "SELECT AVG(CAST(FALSE AS INTEGER))"),
    ("duckdb", "SELECT AVG(1 < 2)", ("agg", "AVG", ("bin", "<", _lit("int", "1"), _lit("int", "2"))),
     "SELECT AVG(CAST(1 < 2 AS INTEGER))"),
])
def test_mysqls_truth_value_under_a_sign_or_avg_is_its_integer(target, sql, node, text, postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# mysql's bit operation beside NULL is NULL whatever its text operand's number; the targets bind no text there: the
# text as their NULL of a BIGINT, a shift's count of an INTEGER (postgres has no `unknown >> bigint`)
@pytest.mark.parametrize("target, sql, node, text", [
    ("postgres", "SELECT CAST('2.5' AS CHAR) & NULL", ("bin", "&", ("cast", _lit("str", "2.5"), "CHAR"), _NULL),
     "SELECT CAST(NULL AS BIGINT) & NULL"),
    ("duckdb", "SELECT 'abc' | NULL", ("bin", "|", _lit("str", "abc"), _NULL), "SELECT CAST(NULL AS BIGINT) | NULL"),
    ("postgres", "SELECT NULL >> 'abc'", ("bin", ">>", _NULL, _lit("str", "abc")),
     "SELECT NULL >> CAST(NULL AS INTEGER)"),
    ("postgres", "SELECT CAST(NULL AS DECIMAL(5,2)) & 'abc'",
     ("bin", "&", ("cast", _NULL, "DECIMAL(5,2)"), _lit("str", "abc")),
     "SELECT CAST(CAST(NULL AS NUMERIC(5, 2)) AS BIGINT) & CAST(NULL AS BIGINT)"),
])
def test_mysqls_text_beside_null_in_a_bit_operation_is_null(target, sql, node, text, postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# ... and compared with a number, or as NULLIF's first argument beside one, NULL too, where the targets' binders
# compare no time, bytes or JSON with a number ("operator does not exist: timestamp without time zone = integer")
@pytest.mark.parametrize("target, sql, node, text", [
    ("postgres", "SELECT CAST(NULL AS DATETIME) = 0", ("bin", "=", ("cast", _NULL, "DATETIME"), _lit("int", "0")),
     "SELECT CAST(NULL AS INTEGER) = 0"),
    ("duckdb", "SELECT CAST(NULL AS DATETIME) < 1e1", ("bin", "<", ("cast", _NULL, "DATETIME"), _lit("dbl", "1e1")),
     "SELECT CAST(NULL AS INTEGER) < 1e1"),
    ("postgres", "SELECT 2 = CAST(NULL AS JSON)", ("bin", "=", _lit("int", "2"), ("cast", _NULL, "JSON")),
     "SELECT 2 = CAST(NULL AS INTEGER)"),
    ("postgres", "SELECT CAST(NULL AS BINARY) IN (2.5, 7)",
     ("in", ("cast", _NULL, "BINARY"), _lit("dec", "2.5"), _lit("int", "7")),
     "SELECT CAST(NULL AS INTEGER) IN (2.5, 7)"),
    ("postgres", "SELECT NULLIF(CAST(NULL AS TIME), 1e1) / 2",
     ("bin", "/", ("nullif", ("cast", _NULL, "TIME"), _lit("dbl", "1e1")), _lit("int", "2")),
     "SELECT NULLIF(CAST(NULL AS INTEGER), 1e1) / CAST(2 AS DOUBLE PRECISION)"),
    ("duckdb", "SELECT NULLIF(CAST(NULL AS DATETIME), 2)", ("nullif", ("cast", _NULL, "DATETIME"), _lit("int", "2")),
     "SELECT NULLIF(CAST(NULL AS INTEGER), 2)"),
])
def test_mysqls_null_of_a_type_of_no_number_compared_with_a_number_is_null(target, sql, node, text, postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# mysql's CASE or COALESCE of a FLOAT and a string is text, the float's text read back as its double where arithmetic
# or a comparison takes it; of a whole float below 10^6 (its text within the six digits a float's keeps) the float's
# widening, which the target's common type of it and the string's double is
@pytest.mark.parametrize("target, sql, node, text", [
    ("postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(65536 AS FLOAT) ELSE 'abc' END / 2",
     ("bin", "/", ("case", ("cast", _lit("int", "65536"), "FLOAT"), _lit("str", "abc")), _lit("int", "2")),
     "SELECT CASE WHEN 1 > 0 THEN CAST(65536 AS REAL) ELSE CAST(0 AS DOUBLE PRECISION) END / 2"),
    ("duckdb", "SELECT COALESCE(NULL, CAST('1e3' AS FLOAT), 'abc') = 7",
     ("bin", "=", ("coalesce", _NULL, ("cast", _lit("str", "1e3"), "FLOAT"), _lit("str", "abc")), _lit("int", "7")),
     "SELECT COALESCE(NULL, CAST('1e3' AS FLOAT), 0e0) = 7"),
])
def test_mysqls_form_of_a_whole_float_and_a_string_is_read_as_its_double(target, sql, node, text, postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# ... and as a branch of a CASE or an argument of a COALESCE beside numbers (and truth values, its integers), no value
# of its type: the form's value is the numbers' (mysql's COALESCE(NULL, CAST(NULL AS DATETIME), TRUE) is 1); the
# targets' binders take no time, bytes or JSON beside them: their NULL of no type, and their INTEGER of a truth value
@pytest.mark.parametrize("target, sql, node, text", [
    ("postgres", "SELECT COALESCE(NULL, CAST(NULL AS DATETIME), TRUE) = 7",
     ("bin", "=", ("coalesce", _NULL, ("cast", _NULL, "DATETIME"), _lit("bool", "TRUE")), _lit("int", "7")),
     "SELECT COALESCE(NULL, NULL, CAST(TRUE AS INTEGER)) = 7"),
    ("duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS TIME) ELSE 3000000000 END = 7",
     ("bin", "=", ("case", ("cast", _NULL, "TIME"), _lit("int", "3000000000")), _lit("int", "7")),
     "SELECT CASE WHEN 1 > 0 THEN NULL ELSE 3000000000 END = 7"),
    ("postgres", "SELECT COALESCE(NULL, CAST(NULL AS BINARY), 0) / 2",
     ("bin", "/", ("coalesce", _NULL, ("cast", _NULL, "BINARY"), _lit("int", "0")), _lit("int", "2")),
     "SELECT COALESCE(NULL, NULL, 0) / CAST(2 AS DOUBLE PRECISION)"),
    ("duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS DATE) ELSE TRUE END = 7",
     ("bin", "=", ("case", ("cast", _NULL, "DATE"), _lit("bool", "TRUE")), _lit("int", "7")),
     "SELECT CASE WHEN 1 > 0 THEN NULL ELSE CAST(TRUE AS INTEGER) END = 7"),
])
def test_mysqls_null_of_a_type_of_no_number_beside_a_value_in_a_form_is_no_value(target, sql, node, text,
                                                                                  postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# mysql's cast of a string to SIGNED takes its leading integer ('.5' is 0), so dividing by it is dividing by 0, NULL
# there; the target's division by its 0 raises: the 0 as NULLIF of it
@pytest.mark.parametrize("target, sql, node, text", [
    ("postgres", "SELECT 7 / CAST('.5' AS SIGNED)",
     ("bin", "/", _lit("int", "7"), ("cast", _lit("str", ".5"), "SIGNED")),
     "SELECT ROUND(CAST(7 / CAST(NULLIF(CAST(0 AS BIGINT), 0) AS DOUBLE PRECISION) AS NUMERIC), 4)"),
    ("postgres", "SELECT 7 % CAST('0.5' AS SIGNED)",
     ("bin", "%", _lit("int", "7"), ("cast", _lit("str", "0.5"), "SIGNED")), "SELECT 7 % NULLIF(CAST(0 AS BIGINT), 0)"),
])
def test_mysqls_division_by_a_string_cast_to_zero_is_null(target, sql, node, text, postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# mysql's NULLIF of two strings it finds apart is the first, which arithmetic reads as its leading double; postgres's
# NULLIF of two string literals is text, which its arithmetic takes none of: the first's double
@pytest.mark.parametrize("target, sql, node, text", [
    ("postgres", "SELECT NULLIF('123.4', '7') / 2",
     ("bin", "/", ("nullif", _lit("str", "123.4"), _lit("str", "7")), _lit("int", "2")),
     "SELECT CAST(123.4 AS DOUBLE PRECISION) / CAST(2 AS DOUBLE PRECISION)"),
])
def test_mysqls_nullif_of_two_strings_apart_in_arithmetic_is_the_firsts_double(target, sql, node, text,
                                                                               postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)


# mysql compares text with its truth value (its integer) as doubles: CAST(1 AS CHAR) = TRUE is 1; postgres compares no
# text with a boolean, duckdb reads the text as a boolean: the text's double beside the truth's INTEGER
@pytest.mark.parametrize("target, sql, node, text", [
    ("postgres", "SELECT CAST(1 AS CHAR) = TRUE",
     ("bin", "=", ("cast", _lit("int", "1"), "CHAR"), _lit("bool", "TRUE")),
     "SELECT CAST(CAST(1 AS VARCHAR) AS DOUBLE PRECISION) = CAST(TRUE AS INTEGER)"),
    ("duckdb", "SELECT CAST(0 AS CHAR) <> TRUE",
     ("bin", "<>", ("cast", _lit("int", "0"), "CHAR"), _lit("bool", "TRUE")),
     "SELECT CAST(CAST(0 AS CHAR) AS DOUBLE PRECISION) <> CAST(TRUE AS INTEGER)"),
])
def test_mysqls_text_compared_with_a_truth_value_is_compared_as_doubles(target, sql, node, text, postgres_runs):
    written_for_with_mysqls_value(target, sql, node, text, postgres_runs)
