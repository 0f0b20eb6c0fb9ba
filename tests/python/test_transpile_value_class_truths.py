"""The value class of a number, a NULL or a text taken as a truth value (a WHERE, NOT, AND, OR, a CASE's WHEN,
HAVING, FILTER, a join's ON): postgres's truth test takes a boolean alone, and the text written for it keeps the
source engine's truth on both engines where they run here (sqlite3, duckdb, and a PostgreSQL server that the
environment names by PGHOST; the postgres rows skip without it).
"""

import pytest

from helpers import transpiled
from value_classes import rows_on


# A number taken as a truth value is true where it is not 0 in sqlite, duckdb and mysql (NULL stays NULL, a fraction
# is true, 0.0 and -0.0 false); postgres's truth test takes a boolean alone: the number's comparison with 0 there,
# and a NULL of any type its boolean's NULL
TRUTH_NUMBERS = ["0", "7", "-3", "3000000000", "9223372036854775807", "0.5", "-0.25", "0.0", "-0.0", "1e-5", "2.5e0",
                 "99999999999999999999", "CAST(NULL AS INTEGER)", "CAST(NULL AS REAL)", "CAST(NULL AS TEXT)",
                 "CAST(NULL AS DATE)", "CASE WHEN 1 > 0 THEN NULL ELSE 'a' END", "CAST('12' AS INTEGER)",
                 "CAST('0.0' AS REAL)", "CAST(0.4 AS DECIMAL(3,1))", "5 & 2",
                 "CASE WHEN 1 > 0 THEN 0.0 ELSE 2 END", "COALESCE(NULL, 0, 3)"]
TRUTH_PLACES = ["SELECT 1 WHERE {}", "SELECT NOT {}", "SELECT {} AND 1", "SELECT 0 OR {}", "SELECT NOT {0} AND {0}",
                "SELECT CASE WHEN {} THEN 1 ELSE 0 END", "SELECT COUNT(*) FROM (SELECT 1) AS q HAVING {}",
                "SELECT COUNT(*) FROM (SELECT 1) AS q HAVING COUNT(*) - 1 OR {}",
                "SELECT COUNT(*) FILTER (WHERE {}) FROM (SELECT 1) AS q",
                "SELECT 1 FROM (SELECT 1) AS a JOIN (SELECT 2) AS b ON {}"]


@pytest.mark.parametrize("source", ["sqlite", "duckdb"])
@pytest.mark.parametrize("number", TRUTH_NUMBERS)
def test_a_number_or_a_null_taken_as_a_truth_value_keeps_its_truth_in_postgres(source, number, postgres_runs):
    for place in TRUTH_PLACES:
        sql = place.format(number)
        text = transpiled(sql, source, "postgres")
        assert rows_on("postgres", text, postgres_runs) == rows_on(source, sql, postgres_runs), (sql, text)


@pytest.mark.parametrize("source, sql, text", [
    ("sqlite", "SELECT 1 WHERE CAST('' AS serial)", "SELECT 1 WHERE CAST(0 AS BIGINT) <> 0"),
    ("sqlite", "SELECT NOT CAST('-7' AS int64), 5 & 2 OR NULL",
     "SELECT NOT CAST('-7' AS BIGINT) <> 0, 5 & 2 <> 0 OR NULL"),
    ("mysql", "SELECT 1 WHERE 0.1", "SELECT 1 WHERE 0.1 <> 0"),
    ("mysql", "SELECT CAST(0.4 AS DECIMAL(3,0)) AND 1e1", "SELECT CAST(0.4 AS NUMERIC(3, 0)) <> 0 AND 1e1 <> 0"),
    ("duckdb", "SELECT NOT CAST(2147483648 AS uhugeint)", "SELECT NOT CAST(2147483648 AS NUMERIC(39, 0)) <> 0"),
    ("sqlite", "SELECT x FROM t JOIN u ON 1 WHERE x AND 1 = 1",
     "SELECT x FROM t JOIN u ON 1 <> 0 WHERE x AND 1 = 1"),
    # a NULL the text shows, of any type but a literal's, is the target's boolean's NULL
    ("mysql", "SELECT CAST(NULL AS TIME) AND -3, NOT CAST(NULL AS JSON)",
     "SELECT CAST(NULL AS BOOLEAN) AND -3 <> 0, NOT CAST(NULL AS BOOLEAN)"),
    ("sqlite", "SELECT 1 WHERE CAST(NULL AS TEXT) OR NULL", "SELECT 1 WHERE CAST(NULL AS BOOLEAN) OR NULL"),
    # a truth value, and a cast the target reads as a boolean, as they stand
    ("sqlite", "SELECT NOT CAST(NULL AS bool), 1 = 1 AND TRUE", "SELECT NOT CAST(NULL AS BOOLEAN), 1 = 1 AND TRUE"),
])
def test_a_number_taken_as_a_truth_value_is_compared_with_0_for_postgres(source, sql, text):
    assert transpiled(sql, source, "postgres") == text


# duckdb's truth test reads text as its boolean words alone (an error of any other string); postgres's takes no
# text, and its cast to BOOLEAN reads each of those words as the same truth
@pytest.mark.parametrize("word", ["true", "t", "yes", "y", "1", "false", "f", "no", "n", "0", "TRUE", "False"])
def test_duckdbs_text_taken_as_a_truth_value_is_postgres_boolean_of_it(word, postgres_runs):
    for place in TRUTH_PLACES[:6]:
        sql = place.format(f"CAST('{word}' AS VARCHAR)")
        text = transpiled(sql, "duckdb", "postgres")
        assert f"CAST(CAST('{word}' AS VARCHAR) AS BOOLEAN)" in text, text
        assert rows_on("postgres", text, postgres_runs) == rows_on("duckdb", sql, postgres_runs), (sql, text)


# ... of every name of duckdb's VARCHAR: its NVARCHAR, STRING and BPCHAR, of a length or none, are postgres's TEXT
@pytest.mark.parametrize("word", ["nvarchar", "nvarchar(3)", "string", "string(3)", "bpchar", "bpchar(3)",
                                  "national char(3)", "char varying"])
def test_each_name_of_duckdbs_text_taken_as_a_truth_value_is_postgres_boolean_of_it(word, postgres_runs):
    for place in TRUTH_PLACES[:6]:
        sql = place.format(f"CAST('yes' AS {word})")
        text = transpiled(sql, "duckdb", "postgres")
        assert "AS BOOLEAN)" in text, text
        assert rows_on("postgres", text, postgres_runs) == rows_on("duckdb", sql, postgres_runs), (sql, text)


# duckdb reads a string of no boolean word beside AND's false or OR's true not at all (its cast of it fails where
# read); postgres reads it as it reads the statement ("invalid input syntax for type boolean"): NULL there
@pytest.mark.parametrize("sql, text", [
    ("SELECT CAST(0 AS dec) AND '7', 0 AND 'abc', 'x' AND FALSE, TRUE OR 'x', FALSE AND 'yes'",
     "SELECT CAST(0 AS NUMERIC(18, 3)) <> 0 AND NULL, 0 <> 0 AND NULL, NULL AND FALSE, TRUE OR NULL, FALSE AND 'yes'"),
])
def test_duckdbs_string_of_no_word_its_and_never_reads_is_null_for_postgres(sql, text, postgres_runs):
    assert transpiled(sql, "duckdb", "postgres") == text
    assert rows_on("postgres", text, postgres_runs) == rows_on("duckdb", sql, postgres_runs)
