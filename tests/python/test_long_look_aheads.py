"""Long lists and calls read under a short look-ahead: a reading that looks ahead over a long call or list (whether
a string after it makes it a typed string, whether a keyword-spelled name starts one) reads, renders, transpiles and
formats as it does over a short one, and a reading that fails after it fails as it would.
"""

import pytest

import korvel
from test_long_transpiled_pieces import LONG_STATEMENTS, assert_refused_as_tinyint


# A call of more tokens than the look-ahead keeps between statements (its


# A long select list of keyword-spelled names, each read under a short
# look-ahead (whether it starts a typed string), whose tokens the reading
# lets go as it reads on: a piece anywhere after them reads, renders and
# transpiles as in a short list.
@pytest.mark.parametrize("dialect", ["mysql", "postgres", "duckdb", "sqlite", "lenient"])
@pytest.mark.parametrize("piece", ["DATE '2020-01-01'", "(SELECT a FROM u)", "CAST(a AS CHAR)", "f(a) AS x"])
def test_a_long_list_of_keyword_names_reads_on_past_its_look_aheads(dialect, piece):
    names = "a, " * 10_000
    sql, short = "SELECT " + names + piece + ", a FROM t", "SELECT " + piece + ", a FROM t"
    for answer in (lambda text: korvel.render_sql(text, dialect), lambda text: korvel.transpile(text, dialect, "mysql")):
        assert answer(sql) == answer(short).replace("SELECT ", "SELECT " + names, 1)
    assert korvel.render_document(korvel.parse(sql, dialect), dialect) == korvel.render_sql(sql, dialect)


# A call of more tokens than the look-ahead keeps, a string after it: the
# text from its name is read again as a typed string (a postgres type's
# modifiers) or, where it is none, the call stays (a mysql call and its
# alias) and the reading goes on after it as after a short call; a "/*!"
# comment before, around or after it changes nothing.
@pytest.mark.parametrize("dialect, sql", [
    ("postgres", "SELECT f({0}) 'x', g(1) 'y' FROM t; SELECT f({0}) 'z'"),
    ("mysql", "SELECT f({0}) 'x', g(1) 'y' FROM t; SELECT f({0}) 'z'"),
    ("mysql", "SELECT f({0}) /*!50000 'x' */, g(1) 'y' FROM t; SELECT f({0}) 'z'"),
    ("mysql", "SELECT /*!50000 f({0}) */ 'x' FROM t; SELECT f({0}) 'z'"),
    ("mysql", "/*!50000 SELECT 1 */; SELECT f({0}) 'x'; SELECT f({0}) 'z'"),
    ("lenient", "SELECT f(g({0})) 'x', g(1) 'y' FROM t; SELECT x.f({0}) 'z'"),
])
def test_a_long_call_before_a_string_reads_as_a_short_one(dialect, sql):
    def arguments(n):
        return ", ".join(str(i) for i in range(n))

    long, short = sql.format(arguments(6_000)), sql.format(arguments(3))
    expected = korvel.render_sql(short, dialect).replace(arguments(3), arguments(6_000))
    assert korvel.render_sql(long, dialect) == expected
    assert korvel.transpile(long, dialect, dialect) == expected
    assert korvel.render_document(korvel.parse(long, dialect), dialect) == expected
    # format lays the long list out over lines: compared without the blanks
    formatted, short_formatted = ("".join(korvel.format(text, dialect).split()) for text in (long, short))
    assert formatted == short_formatted.replace("0,1,2", ",".join(arguments(6_000).split(", ")))


# The keywords of a long call's arguments, read again from its name when a
# string follows it, are counted once: the case most of the source's
# keywords use is that of the longer list, however near the counts are.
@pytest.mark.parametrize("dialect", ["mysql", "lenient"])
@pytest.mark.parametrize("upper_items, case", [(6_004, "upper"), (5_996, "lower")])
def test_the_keywords_of_a_long_call_read_again_are_counted_once(dialect, upper_items, case):
    lower = ", ".join(f"case when {i} = 1 then 1 end" for i in range(6_000))
    upper = ", ".join(f"CASE WHEN {i} = 1 THEN 1 END" for i in range(upper_items))
    sql = f"select f({lower}) 'x', g({upper}) AS y"
    assert korvel.format(sql, dialect, keyword_case="preserve") == korvel.format(sql, dialect, keyword_case=case)


# A call before a string inside a reading that may still go back over it (a
# keyword form read again as a call, a parenthesised query or join, a
# query's set operation, an IN list's query): short or long, it reads as
# there alone, and a reading that fails after it fails as it would.
@pytest.mark.parametrize("dialect, sql, expected", [
    ("postgres", "SELECT TRIM(f({0}) 'x')", None),
    ("duckdb", "SELECT TRIM(f({0}) 'x')", None),
    ("snowflake", "SELECT TRIM(f({0}) 'x')", None),
    ("bigquery", "SELECT TRIM(f({0}) 'x')", None),
    ("lenient", "SELECT CEIL(f({0}) 'x')", None),
    ("postgres", "SELECT SUBSTRING(f({0}) 'x', 1)", None),
    ("postgres", "SELECT COALESCE(TRIM(f({0}) 'x'), 1)", None),
    ("postgres", "SELECT * FROM ((SELECT f({0}) 'x') AS a JOIN b ON true)", None),
    ("postgres", "SELECT ((SELECT f({0}) 'x') UNION (SELECT 1))", "SELECT (SELECT f({0}) 'x' UNION SELECT 1)"),
])
@pytest.mark.parametrize("n", [1, 6_000])
def test_a_call_before_a_string_inside_a_reading_that_may_go_back(dialect, sql, expected, n):
    arguments = ", ".join(str(i) for i in range(n))
    text, written = sql.format(arguments), (expected or sql).format(arguments)
    assert korvel.render_sql(text, dialect) == written
    assert korvel.transpile(text, dialect, dialect) == written
    assert korvel.render_document(korvel.parse(text, dialect), dialect) == written
    assert "".join(korvel.format(text, dialect).split()) == "".join(written.split())


@pytest.mark.parametrize("n", [1, 6_000])
def test_a_failing_reading_after_a_call_inside_a_query_in_parentheses_fails_as_it_would(n):
    text = "SELECT x IN ((SELECT f(" + ", ".join(str(i) for i in range(n)) + ") 'x' 'y'))"
    at = text.index("'y'")
    message = f"expected a newline between adjacent string literals, found 'y' at bytes {at}..{at + 3}"
    for call in (korvel.render_sql, korvel.parse, korvel.format):
        with pytest.raises(korvel.SqlParseError) as info:
            call(text, "postgres")
        assert str(info.value) == message
