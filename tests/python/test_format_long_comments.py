"""format() of statements after long runs of comments: the comments before a
statement print as they are laid out, a batch at a time, so the run prints as
a short one does, whatever its length, wherever its statement stands and
however the statement is laid out."""

import pytest

import korvel

# (text before the run, one comment of the run, the statement, its text
# formatted, the comment as printed, what ends the output)
PLACES = [
    pytest.param("", "-- c\n", "SELECT a FROM t", "SELECT a\nFROM t", "-- c\n", "", id="first statement"),
    pytest.param("SELECT 1;\n", "/* b */ -- c\n", "SELECT a FROM t", "SELECT a\nFROM t", "/* b */\n-- c\n", "",
                 id="after a statement"),
    pytest.param("", "-- c\n", "SELECT a FROM t UNION ALL SELECT b FROM u",
                 "SELECT a\nFROM t\nUNION ALL\nSELECT b\nFROM u", "-- c\n", "", id="set operation"),
    pytest.param("SELECT 1;\n", "-- c\n", "SELECT a FROM t -- d\n-- e\n", "SELECT a\nFROM t -- d\n-- e", "-- c\n", "",
                 id="comments after too"),
    pytest.param("", "/* b */\n", "SELECT a FROM t; SELECT 2", "SELECT a\nFROM t;\n\nSELECT 2", "/* b */\n", "",
                 id="statements after"),
]


@pytest.mark.parametrize("count", [3, 1023, 1024, 1025, 5000])
@pytest.mark.parametrize("before, comment, statement, formatted, printed, end", PLACES)
def test_long_comment_run_prints_as_a_short_one(before, comment, statement, formatted, printed, end, count):
    head = korvel.format(before, "postgres") + ";\n\n" if before else ""
    expected = head + printed * count + formatted + end
    assert korvel.format(before + comment * count + statement, "postgres") == expected


@pytest.mark.parametrize("case", ["lower", "preserve"])
def test_long_comment_run_in_each_keyword_case(case):
    sql = "-- c\n" * 3000 + "select a from t"
    assert korvel.format(sql, "postgres", keyword_case=case) == "-- c\n" * 3000 + "select a\nfrom t"


# (the statement, one comment after it, its text formatted, the first comment
# as printed, each next one as printed)
AFTER = [
    pytest.param("SELECT a FROM t\n", "-- c\n", "SELECT a\nFROM t", " -- c", "\n-- c", id="line comments"),
    pytest.param("SELECT a FROM t;\n", "-- c\n", "SELECT a\nFROM t", " -- c", "\n-- c", id="after the ;"),
]


@pytest.mark.parametrize("count", [3, 1025, 5000])
@pytest.mark.parametrize("statement, comment, formatted, first, each", AFTER)
def test_long_comment_run_after_a_statement(statement, comment, formatted, first, each, count):
    expected = formatted + first + each * (count - 1)
    assert korvel.format(statement + comment * count, "postgres") == expected

