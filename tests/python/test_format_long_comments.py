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


# (where the run stands, dialect, the statement, one comment of the run)
RUNS = [
    pytest.param("after", "postgres", "SELECT x FROM t WHERE a = ANY (SELECT b FROM u) /* s */\n", "-- c\n",
                 id="after-subquery closing the statement"),
    pytest.param("after", "postgres", "SELECT x FROM t WHERE a = ANY (SELECT b FROM u) -- s\n", "/* c */ ",
                 id="after-block comments on the next line"),
    pytest.param("after", "postgres", "SELECT a FROM t;\nSELECT b FROM u;;\n", "-- c\n",
                 id="after-after empty statements"),
    pytest.param("after", "mysql", "SELECT a FROM t\n", "# c\n", id="after-hash comments"),
    pytest.param("after", "mysql", "SELECT 1 /*!50000 , 2 */\n", "-- c\n", id="after-after an executed comment"),
    pytest.param("after", "postgres", "SELECT a FROM t -- d\n", "/* nested /* x */ y */\n",
                 id="after-nested block comments"),
    pytest.param("after", "lenient", "INSERT INTO t VALUES (1)\n", "-- c\n", id="after-not a query"),
    pytest.param("before", "mysql", "SELECT a FROM t", "# c\n", id="before-hash comments"),
    pytest.param("before", "postgres", "SELECT a FROM t WHERE b IN (SELECT c FROM u)", "/* b */ ",
                 id="before-block comments"),
    pytest.param("before", "lenient", "CREATE TABLE t (a INT)", "-- c\n", id="before-not a query"),
]


@pytest.mark.parametrize("count", [1100, 4000])
@pytest.mark.parametrize("side, dialect, statement, comment", RUNS)
def test_long_run_at_either_end_of_the_text_prints_as_a_short_one(side, dialect, statement, comment, count):
    # a run before the first statement or after the last one: each comment
    # more prints as the third of three does
    def formatted(n):
        return korvel.format(statement + comment * n if side == "after" else comment * n + statement, dialect)

    two, three = formatted(2), formatted(3)
    if side == "after":
        assert three.startswith(two)
        expected = two + three[len(two):] * (count - 2)
    else:
        assert three.endswith(two)
        expected = three[:len(three) - len(two)] * (count - 2) + two
    assert formatted(count) == expected


@pytest.mark.parametrize("case", ["upper", "lower", "preserve"])
def test_long_runs_between_the_batches_of_a_long_script(case):
    # more than a batch of statements on each side of a run, and one at the end
    half = "select 1;\n" * 110_000

    def formatted(count):
        return korvel.format(half + "-- c\n" * count + half + "-- d\n" * count, "postgres", keyword_case=case)

    two, three, long = formatted(2), formatted(3), formatted(3000)
    at = next(i for i, (a, b) in enumerate(zip(two, three)) if a != b)
    middle = three[at:at + len("-- c\n")]
    assert middle == "-- c\n"
    expected = two[:at] + middle * 2998 + two[at:] + "\n-- d" * 2998
    assert long == expected
