"""mysql's truth value made text (CAST(1 < 2 AS CHAR) is '1', '0' or NULL) and its other text the tree shows, taken
where a number or a truth value is: its arithmetic, SUM and AVG, bit operators and truth test read the text as the
double its leading number spells (tools/mysql_rule.py); postgres and duckdb bind no text there, postgres's truth test
takes no text at all. Each row's value is mysql's by its documented rule, on duckdb and on a PostgreSQL server that
the environment names by PGHOST (the rows skip without them).
"""

import pytest

from helpers import transpile_refusal, transpiled
from value_classes import mysql_rule, tool


def _lit(kind, text):
    return ("lit", kind, text)


def _truth_text(size=None):
    return ("cast", ("bin", "<", _lit("int", "1"), _lit("int", "2")), "CHAR" if size is None else f"CHAR({size})")


def _false_text():
    return ("cast", ("bin", ">", _lit("int", "1"), _lit("int", "2")), "CHAR")


_NULL = _lit("null", "NULL")


def target_rows(target, text, postgres_runs):
    if target == "postgres":
        if not postgres_runs:
            pytest.skip("no PostgreSQL server (PGHOST)")
        (rows,) = tool.postgres_batch([text])
        if isinstance(rows, Exception):
            raise rows
        return rows
    pytest.importorskip("duckdb")
    return tool.duckdb_rows(text)


def judged(sql, node, texts, postgres_runs):
    texts = {target: text for target, text in texts.items() if text is not None}
    for target, text in texts.items():
        assert transpiled(sql, "mysql", target) == text
    for target, text in texts.items():
        rows = target_rows(target, text, postgres_runs)
        assert tool.same_rows([tuple(r) for r in rows], mysql_rule.evaluate(node)), (target, rows)


# A truth value made text is its integer's digits: the target's INTEGER of the truth is the number mysql reads, a
# double where mysql's arithmetic of it computes as one (a quotient, a sum past 32 bits), a divisor under NULLIF of 0
# (mysql's quotient by 0 is NULL), a shifted one as a BIGINT; SUM and AVG of it its double too (mysql's AVG of text
# is a double, '1' made text); its sign, a remainder and a bit operand its integer
@pytest.mark.parametrize("sql, node, postgres, duckdb", [
    ("SELECT CAST(1 < 2 AS CHAR) / 2", ("bin", "/", _truth_text(), _lit("int", "2")),
     "SELECT CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION) / CAST(2 AS DOUBLE PRECISION)",
     "SELECT CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION) / 2"),
    ("SELECT 7 / CAST(1 > 2 AS CHAR)", ("bin", "/", _lit("int", "7"), _false_text()),
     "SELECT 7 / CAST(NULLIF(CAST(CAST(1 > 2 AS INTEGER) AS DOUBLE PRECISION), 0) AS DOUBLE PRECISION)",
     "SELECT 7 / NULLIF(CAST(CAST(1 > 2 AS INTEGER) AS DOUBLE PRECISION), 0)"),
    ("SELECT CAST(1 < 2 AS CHAR(3)) + 2147483647", ("bin", "+", _truth_text(3), _lit("int", "2147483647")),
     "SELECT CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION) + 2147483647",
     "SELECT CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION) + 2147483647"),
    ("SELECT CAST(1 < 2 AS CHAR) - CAST(1 > 2 AS CHAR)", ("bin", "-", _truth_text(), _false_text()),
     "SELECT CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION) - CAST(CAST(1 > 2 AS INTEGER) AS DOUBLE PRECISION)",
     "SELECT CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION) - CAST(CAST(1 > 2 AS INTEGER) AS DOUBLE PRECISION)"),
    ("SELECT CONCAT(AVG(CAST(1 < 2 AS CHAR)), '')", ("text", ("agg", "AVG", _truth_text())),
     "SELECT CONCAT(AVG(CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION)), '')", None),
    ("SELECT -CAST(1 < 2 AS CHAR)", ("neg", _truth_text()), "SELECT -CAST(1 < 2 AS INTEGER)",
     "SELECT -CAST(1 < 2 AS INTEGER)"),
    ("SELECT AVG(CAST(1 < 2 AS CHAR))", ("agg", "AVG", _truth_text()),
     "SELECT AVG(CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION))",
     "SELECT AVG(CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION))"),
    ("SELECT SUM(CAST(1 < 2 AS CHAR(3))) / 2", ("bin", "/", ("agg", "SUM", _truth_text(3)), _lit("int", "2")),
     "SELECT SUM(CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION)) / CAST(2 AS DOUBLE PRECISION)",
     "SELECT SUM(CAST(CAST(1 < 2 AS INTEGER) AS DOUBLE PRECISION)) / 2"),
    ("SELECT CAST(1 < 2 AS CHAR) << 2", ("bin", "<<", _truth_text(), _lit("int", "2")),
     "SELECT CAST(CAST(1 < 2 AS INTEGER) AS BIGINT) << 2", "SELECT CAST(CAST(1 < 2 AS INTEGER) AS BIGINT) << 2"),
    ("SELECT CAST(1 < 2 AS CHAR(3)) | 2", ("bin", "|", _truth_text(3), _lit("int", "2")),
     "SELECT CAST(1 < 2 AS INTEGER) | 2", "SELECT CAST(1 < 2 AS INTEGER) | 2"),
    ("SELECT CAST(1 < 2 AS CHAR) % -3", ("bin", "%", _truth_text(), _lit("int", "-3")),
     "SELECT CAST(1 < 2 AS INTEGER) % -3", "SELECT CAST(1 < 2 AS INTEGER) % -3"),
    ("SELECT CAST(1 < 2 AS CHAR) % 2.5", ("bin", "%", _truth_text(), _lit("dec", "2.5")),
     "SELECT CAST(1 < 2 AS INTEGER) % 2.5", "SELECT CAST(1 < 2 AS INTEGER) % 2.5"),
])
def test_mysqls_truth_value_made_text_is_read_as_its_integer(sql, node, postgres, duckdb, postgres_runs):
    judged(sql, node, {"postgres": postgres, "duckdb": duckdb}, postgres_runs)


# mysql compares its truth value made text with a truth value as their doubles ('1' = TRUE is 1, '1' < TRUE 0):
# postgres and duckdb compare no text with a boolean, so the text's double beside the truth's integer
_TRUE, _FALSE = _lit("bool", "TRUE"), _lit("bool", "FALSE")


@pytest.mark.parametrize("sql, node, postgres, duckdb", [
    ("SELECT CAST(1 < 2 AS CHAR) = TRUE", ("bin", "=", _truth_text(), _TRUE),
     "SELECT CAST(CAST(CAST(1 < 2 AS INTEGER) AS VARCHAR) AS DOUBLE PRECISION) = CAST(TRUE AS INTEGER)",
     "SELECT CAST(CAST(CAST(1 < 2 AS INTEGER) AS CHAR) AS DOUBLE PRECISION) = CAST(TRUE AS INTEGER)"),
    ("SELECT 1 WHERE CAST(1 < 2 AS CHAR) = TRUE", ("where", ("bin", "=", _truth_text(), _TRUE)),
     "SELECT 1 WHERE CAST(CAST(CAST(1 < 2 AS INTEGER) AS VARCHAR) AS DOUBLE PRECISION) = CAST(TRUE AS INTEGER)",
     "SELECT 1 WHERE CAST(CAST(CAST(1 < 2 AS INTEGER) AS CHAR) AS DOUBLE PRECISION) = CAST(TRUE AS INTEGER)"),
    ("SELECT TRUE = CAST(1 > 2 AS CHAR)", ("bin", "=", _TRUE, _false_text()),
     "SELECT CAST(TRUE AS INTEGER) = CAST(CAST(CAST(1 > 2 AS INTEGER) AS VARCHAR) AS DOUBLE PRECISION)",
     "SELECT CAST(TRUE AS INTEGER) = CAST(CAST(CAST(1 > 2 AS INTEGER) AS CHAR) AS DOUBLE PRECISION)"),
    ("SELECT CAST(1 < 2 AS CHAR(3)) < TRUE", ("bin", "<", _truth_text(3), _TRUE),
     "SELECT CAST(CAST(CAST(1 < 2 AS INTEGER) AS VARCHAR(3)) AS DOUBLE PRECISION) < CAST(TRUE AS INTEGER)",
     "SELECT CAST(substr(CAST(CAST(1 < 2 AS INTEGER) AS CHAR(3)), 1, 3) AS DOUBLE PRECISION) < CAST(TRUE AS INTEGER)"),
    ("SELECT CAST(1 > 2 AS CHAR) <> FALSE", ("bin", "<>", _false_text(), _FALSE),
     "SELECT CAST(CAST(CAST(1 > 2 AS INTEGER) AS VARCHAR) AS DOUBLE PRECISION) <> CAST(FALSE AS INTEGER)",
     "SELECT CAST(CAST(CAST(1 > 2 AS INTEGER) AS CHAR) AS DOUBLE PRECISION) <> CAST(FALSE AS INTEGER)"),
])
def test_mysqls_truth_value_made_text_beside_a_truth_value_is_compared_as_numbers(sql, node, postgres, duckdb,
                                                                                 postgres_runs):
    judged(sql, node, {"postgres": postgres, "duckdb": duckdb}, postgres_runs)


# mysql's truth test of text is of its leading double (' 7 ' true, '0' and 'abc' false, '.5' true): postgres's takes
# no text (its WHERE of a VARCHAR is an error), duckdb's reads a boolean word of it ('7' none): the number's comparison
# with 0, of text the tree shows the number of; a truth value made text, its INTEGER's
@pytest.mark.parametrize("sql, node, postgres, duckdb", [
    ("SELECT 1 WHERE CAST(0 AS CHAR(3))", ("where", ("cast", _lit("int", "0"), "CHAR(3)")),
     "SELECT 1 WHERE CAST(0 AS DOUBLE PRECISION) <> 0", "SELECT 1 WHERE substr(CAST(0 AS CHAR(3)), 1, 3)"),
    ("SELECT 1 WHERE CAST(7 AS CHAR)", ("where", ("cast", _lit("int", "7"), "CHAR")),
     "SELECT 1 WHERE CAST(7 AS DOUBLE PRECISION) <> 0", "SELECT 1 WHERE 7e0 <> 0"),
    ("SELECT NOT CAST('.5' AS CHAR)", ("not", ("cast", _lit("str", ".5"), "CHAR")),
     "SELECT NOT CAST(0.5 AS DOUBLE PRECISION) <> 0", "SELECT NOT 0.5e0 <> 0"),
    ("SELECT CAST('abc' AS CHAR(3)) OR 0", ("bin", "OR", ("cast", _lit("str", "abc"), "CHAR(3)"), _lit("int", "0")),
     "SELECT CAST(0 AS DOUBLE PRECISION) <> 0 OR 0 <> 0", "SELECT 0e0 <> 0 OR 0"),
    ("SELECT 1 WHERE CAST('true' AS CHAR)", ("where", ("cast", _lit("str", "true"), "CHAR")),
     "SELECT 1 WHERE CAST(0 AS DOUBLE PRECISION) <> 0", "SELECT 1 WHERE 0e0 <> 0"),
    ("SELECT 1 WHERE CAST('t' AS CHAR(3))", ("where", ("cast", _lit("str", "t"), "CHAR(3)")),
     "SELECT 1 WHERE CAST(0 AS DOUBLE PRECISION) <> 0", "SELECT 1 WHERE 0e0 <> 0"),
    ("SELECT CAST('yes' AS CHAR) AND 1", ("bin", "AND", ("cast", _lit("str", "yes"), "CHAR"), _lit("int", "1")),
     "SELECT CAST(0 AS DOUBLE PRECISION) <> 0 AND 1 <> 0", "SELECT 0e0 <> 0 AND 1"),
    ("SELECT 1 WHERE CAST(1 < 2 AS CHAR)", ("where", _truth_text()), "SELECT 1 WHERE CAST(1 < 2 AS INTEGER) <> 0",
     "SELECT 1 WHERE CAST(CAST(1 < 2 AS INTEGER) AS CHAR)"),
    ("SELECT NOT CAST(1 > 2 AS CHAR)", ("not", _false_text()), "SELECT NOT CAST(1 > 2 AS INTEGER) <> 0",
     "SELECT NOT CAST(CAST(1 > 2 AS INTEGER) AS CHAR)"),
    ("SELECT CAST(TRUE AS CHAR(3)) AND 2", ("bin", "AND", ("cast", _lit("bool", "TRUE"), "CHAR(3)"), _lit("int", "2")),
     "SELECT CAST(1 AS DOUBLE PRECISION) <> 0 AND 2 <> 0", "SELECT substr(CAST(CAST(TRUE AS INTEGER) AS CHAR(3)), 1, 3) AND 2"),
])
def test_mysqls_text_taken_as_a_truth_value_is_its_numbers(sql, node, postgres, duckdb, postgres_runs):
    judged(sql, node, {"postgres": postgres, "duckdb": duckdb}, postgres_runs)


# mysql reads a string of any digits as their nearest double (2^64, 1e20 past 64 bits), whose shortest digits the
# target reads back as it; NULL made text is NULL under a bit operator and a remainder too
@pytest.mark.parametrize("sql, node, postgres, duckdb", [
    ("SELECT CAST(99999999999999999999 AS CHAR) * 2",
     ("bin", "*", ("cast", _lit("int", "99999999999999999999"), "CHAR"), _lit("int", "2")),
     "SELECT CAST(1e+20 AS DOUBLE PRECISION) * 2", "SELECT 1e+20 * 2"),
    ("SELECT AVG(CAST(18446744073709551616 AS CHAR))",
     ("agg", "AVG", ("cast", _lit("int", "18446744073709551616"), "CHAR")),
     "SELECT AVG(CAST(1.8446744073709552e+19 AS DOUBLE PRECISION))", "SELECT AVG(1.8446744073709552e+19)"),
    ("SELECT CAST(NULL AS CHAR(3)) << 2", ("bin", "<<", ("cast", _NULL, "CHAR(3)"), _lit("int", "2")),
     "SELECT CAST(NULL AS BIGINT) << 2", "SELECT CAST(NULL AS BIGINT) << 2"),
    ("SELECT CAST(NULL AS CHAR) % 2", ("bin", "%", ("cast", _NULL, "CHAR"), _lit("int", "2")),
     "SELECT CAST(NULL AS INTEGER) % 2", "SELECT CAST(NULL AS INTEGER) % 2"),
])
def test_mysqls_text_of_digits_past_64_bits_and_of_null_is_read_as_mysql_reads_it(sql, node, postgres, duckdb,
                                                                                   postgres_runs):
    judged(sql, node, {"postgres": postgres, "duckdb": duckdb}, postgres_runs)


# mysql's remainder of text is the remainder of its double (fmod's, exact), of which postgres has none: of a fraction
# beside an exact number (an integer, a truth value, 1e1, 2.5 whose double is the number written), postgres's NUMERIC
# remainder of the fraction's exact digits (of a whole double past 2^53 too), the same number; duckdb's remainder of
# the double
@pytest.mark.parametrize("sql, node, postgres, duckdb", [
    ("SELECT CAST(2.345 AS CHAR(3)) % 2", ("bin", "%", ("cast", _lit("dec", "2.345"), "CHAR(3)"), _lit("int", "2")),
     "SELECT 2.29999999999999982236431605997495353221893310546875 % 2", "SELECT 2.3e0 % 2"),
    ("SELECT CAST(-7.5 AS CHAR) % 2", ("bin", "%", ("cast", _lit("dec", "-7.5"), "CHAR"), _lit("int", "2")),
     "SELECT -7.5 % 2", "SELECT -7.5e0 % 2"),
    ("SELECT CAST(1.005 AS CHAR) % 2.5", ("bin", "%", ("cast", _lit("dec", "1.005"), "CHAR"), _lit("dec", "2.5")),
     "SELECT 1.00499999999999989341858963598497211933135986328125 % 2.5", "SELECT 1.005e0 % 2.5"),
    ("SELECT 7 % CAST(2.5 AS CHAR)", ("bin", "%", _lit("int", "7"), ("cast", _lit("dec", "2.5"), "CHAR")),
     "SELECT 7 % 2.5", "SELECT 7 % 2.5e0"),
    ("SELECT CAST(123.4 AS CHAR) % TRUE", ("bin", "%", ("cast", _lit("dec", "123.4"), "CHAR"), _lit("bool", "TRUE")),
     "SELECT 123.400000000000005684341886080801486968994140625 % CAST(TRUE AS INTEGER)",
     "SELECT 123.4e0 % CAST(TRUE AS BIGINT)"),
    ("SELECT CAST(18446744073709551616 AS CHAR) % 7",
     ("bin", "%", ("cast", _lit("int", "18446744073709551616"), "CHAR"), _lit("int", "7")),
     "SELECT 18446744073709551616 % 7", "SELECT 1.8446744073709552e+19 % 7"),
    ("SELECT CAST('007' AS CHAR(3)) % 1e1", ("bin", "%", ("cast", _lit("str", "007"), "CHAR(3)"), _lit("dbl", "1e1")),
     "SELECT 7 % 1e1", None),
])
def test_mysqls_remainder_of_a_fraction_of_text_is_the_exact_remainder(sql, node, postgres, duckdb, postgres_runs):
    judged(sql, node, {"postgres": postgres, "duckdb": duckdb}, postgres_runs)


# mysql's bit operators take a string of digits under a sign as that integer, its two's complement where negative: a
# cast to text whose signed digits the tree shows (cut to CHAR(n): CAST(-2147483649 AS CHAR(3)) is '-21') is that
# integer in the target, where the result is one of 63 bits (else refused: mysql's is unsigned)
@pytest.mark.parametrize("sql, node, postgres, duckdb", [
    ("SELECT CAST(-2147483649 AS CHAR(3)) & 3000000000",
     ("bin", "&", ("cast", _lit("int", "-2147483649"), "CHAR(3)"), _lit("int", "3000000000")),
     "SELECT -21 & 3000000000", "SELECT -21 & 3000000000"),
    ("SELECT CAST('-7' AS CHAR(3)) & TRUE", ("bin", "&", ("cast", _lit("str", "-7"), "CHAR(3)"), _lit("bool", "TRUE")),
     "SELECT -7 & CAST(TRUE AS INTEGER)", "SELECT -7 & CAST(TRUE AS BIGINT)"),
    ("SELECT CAST(-128 AS CHAR(3)) & '7'", ("bin", "&", ("cast", _lit("int", "-128"), "CHAR(3)"), _lit("str", "7")),
     "SELECT -12 & '7'", "SELECT -12 & '7'"),
    ("SELECT CAST(-32769 AS CHAR(3)) | NULL", ("bin", "|", ("cast", _lit("int", "-32769"), "CHAR(3)"), _NULL),
     "SELECT -32 | NULL", "SELECT -32 | NULL"),
])
def test_mysqls_cast_text_of_signed_digits_under_a_bit_operator_is_its_integer(sql, node, postgres, duckdb,
                                                                              postgres_runs):
    judged(sql, node, {"postgres": postgres, "duckdb": duckdb}, postgres_runs)


@pytest.mark.parametrize("sql", ["SELECT CAST(-7 AS CHAR(3)) << 2", "SELECT CAST(-1 AS CHAR(3)) | 1"])
def test_mysqls_cast_text_of_negative_digits_past_a_signed_result_is_refused(sql):
    for target in ("postgres", "duckdb"):
        assert "unsigned" in transpile_refusal(sql, "mysql", target)


# where no number of the text is shown (a cast of a column to CHAR), the target binds no text in arithmetic, SUM or
# AVG and has no reading of mysql's leading double: refused, as a remainder of text beside a number whose double
# postgres's exact remainder is not (0.1: mysql's fmod(7, 0.1) is 0.09999999999999962)
NO_NUMBER = "reads no number of the string, which the source engine's arithmetic takes as one"
NO_FLOAT_REMAINDER = "has no remainder of a float"


@pytest.mark.parametrize("target, sql, words, where", [
    ("postgres", "SELECT CAST(a AS CHAR) + 1", NO_NUMBER, "`CAST(a AS CHAR) + 1` at bytes 7..26"),
    ("duckdb", "SELECT 2 * CAST(a AS CHAR(3))", NO_NUMBER, "`2 * CAST(a AS CHAR(3))` at bytes 7..29"),
    ("postgres", "SELECT CAST(a AS CHAR) & 1", NO_NUMBER, "`CAST(a AS CHAR) & 1` at bytes 7..26"),
    ("duckdb", "SELECT -CAST(a AS CHAR)", NO_NUMBER, "`-CAST(a AS CHAR)` at bytes 7..23"),
    ("postgres", "SELECT SUM(CAST(a AS CHAR))", NO_NUMBER, "`SUM(CAST(a AS CHAR))` at bytes 7..27"),
    ("duckdb", "SELECT AVG(CAST(a AS CHAR(3)))", NO_NUMBER, "`AVG(CAST(a AS CHAR(3)))` at bytes 7..30"),
    ("postgres", "SELECT CAST(7 AS CHAR) % 0.1", NO_FLOAT_REMAINDER, "`CAST(7 AS CHAR) % 0.1` at bytes 7..28"),
    ("postgres", "SELECT CAST(2.3 AS CHAR) % 0.1", NO_FLOAT_REMAINDER, "`CAST(2.3 AS CHAR) % 0.1` at bytes 7..30"),
    ("postgres", "SELECT CAST(1 < 2 AS CHAR) % 0.1", NO_FLOAT_REMAINDER, "`CAST(1 < 2 AS CHAR) % 0.1` at bytes 7..32"),
])
def test_mysqls_text_taken_as_a_number_the_tree_shows_no_number_of_is_refused(target, sql, words, where):
    assert transpile_refusal(sql, "mysql", target) == f"{target} {words}: {where}"
