"""format() of long WITH lists: a list long enough is printed CTE by CTE as it
is laid out, so its text must be exactly what the layout of each CTE alone
gives, joined by commas, wherever the list is cut into pieces for printing
(lists around every cut, comments and line breaks at the cut, nested WITH
lists, a long chain after the list, statements before and after it, every
keyword case)."""

import pytest

import korvel
from helpers import formatted_among_statements


def cte(i, kind):
    """The source of the i-th CTE of a list of `kind`."""
    if kind == "plain":
        return "c%d as (select a from t%d)" % (i, i)
    if kind == "wide":
        # a list that breaks at a narrow width, one that fits, by turns
        return "c%d as (select %s from t%d)" % (i, ", ".join("column_%d_%d" % (i, j) for j in range(1 + i % 7)), i)
    if kind == "headers":
        return "c%d (x, y) as %smaterialized (select 1, 2)" % (i, "not " if i % 2 else "")
    if kind == "nested":
        return "c%d as (with d as (select 1 as a) select a from d union all (select 2))" % i
    raise ValueError(kind)


def with_list(n, kind, tail="select * from c0"):
    return "with " + ", ".join(cte(i, kind) for i in range(n)) + " " + tail


def laid_out(i, kind, **options):
    """The layout of the i-th CTE alone, as the only one of a list."""
    text = korvel.format("with " + cte(i, kind) + " select 1", "postgres", **options)
    return text[len("WITH "):-len("\nSELECT 1")]


def joined(n, kind, **options):
    head = "with " if options.get("keyword_case") == "lower" else "WITH "
    return head + ",\n".join(laid_out(i, kind, **options) for i in range(n))


LENGTHS = (1, 63, 64, 65, 128, 129, 1000)
KINDS = ("plain", "wide", "headers", "nested")


@pytest.mark.parametrize("n", LENGTHS)
@pytest.mark.parametrize("kind", KINDS)
def test_long_with_list_prints_as_its_ctes(n, kind):
    out = korvel.format(with_list(n, kind), "postgres", max_line_length=40)
    assert out == joined(n, kind, max_line_length=40) + "\nSELECT *\nFROM c0"


def indented(text, levels):
    return "\n".join("  " * levels + line for line in text.split("\n"))


@pytest.mark.parametrize("case", ("upper", "lower"))
@pytest.mark.parametrize("levels", (1, 2, 3))
@pytest.mark.parametrize(
    "inner",
    [
        with_list(65, "wide"),
        with_list(3, "plain", " union all ".join("select a from c%d" % (i % 3) for i in range(130))),
        "with q as (" + with_list(70, "headers") + ") select * from q",
    ],
    ids=["long list", "long chain", "list in a CTE"],
)
def test_long_query_in_a_cte_prints_as_it_does_alone(inner, levels, case):
    # each level a CTE of a short WITH list, after a CTE laid out whole
    sql = inner
    for level in range(levels):
        sql = "with before%d as (select %d), w%d as (%s) select * from w%d" % (level, level, level, sql, level)
    options = {"keyword_case": case, "max_line_length": 40}
    expected = korvel.format(inner, "postgres", **options)
    for level in range(levels):
        outer = korvel.format("with before%d as (select %d), w%d as (select zz) select * from w%d"
                              % (level, level, level, level), "postgres", **options)
        zz = "\n  %s zz\n" % ("select" if case == "lower" else "SELECT")
        assert zz in outer
        expected = outer.replace(zz, "\n" + indented(expected, 1) + "\n")
    assert korvel.format(sql, "postgres", **options) == expected


@pytest.mark.parametrize(
    "comment",
    [" -- after\n", " /* after */", "\n-- own line\n"],
    ids=["line comment", "block comment", "comment line"],
)
@pytest.mark.parametrize("at", (62, 63, 64, 65))
def test_comment_at_a_cut_keeps_its_place(comment, at):
    # the comment after a CTE, before its comma, wherever the list is cut
    n = 130
    ctes = [cte(i, "plain") for i in range(n)]
    ctes[at] += comment
    sql = "with " + ", ".join(ctes) + " select * from c0"
    short = "with " + ", ".join(ctes[at - 1:at + 2]) + " select * from c0"
    out = korvel.format(sql, "postgres")
    piece = korvel.format(short, "postgres")[len("WITH "):-len("\nSELECT *\nFROM c0")]
    assert piece in out
    assert korvel.format(out, "postgres") == out


@pytest.mark.parametrize("case", ("upper", "lower", "preserve"))
@pytest.mark.parametrize("n", (64, 65, 300))
def test_long_with_list_among_statements(case, n):
    # the statements before and after keep their place and their keywords'
    # case, as does every keyword of the list, printed before the query ends
    chain = " union all ".join("select a from c%d" % i for i in range(200))
    options = {"keyword_case": case, "max_line_length": 40}
    words = "union all" if case == "lower" else "UNION ALL"
    operands = (korvel.format("select a from c%d" % i, "postgres", **options) for i in range(200))
    sql, expected = formatted_among_statements(
        with_list(n, "wide", chain), joined(n, "wide", **options) + "\n" + ("\n%s\n" % words).join(operands), **options
    )
    assert korvel.format(sql, "postgres", **options) == expected


@pytest.mark.parametrize(
    "sql",
    [
        # a CTE the layout declines (a VALUES body), first, at a cut or
        # last: the query is written as the renderer's text, as a short one is
        with_list(100, "plain").replace("c0 as (select a from t0)", "c0 as (values (1))"),
        with_list(100, "plain").replace("c64 as (select a from t64)", "c64 as (values (1))"),
        with_list(100, "plain").replace("c99 as (select a from t99)", "c99 as (values (1))"),
        # a body the layout declines
        with_list(100, "plain", "values (1)"),
        "with recursive " + with_list(100, "plain")[len("with "):],
    ],
    ids=["first declined", "declined at a cut", "last declined", "body declined", "recursive"],
)
def test_long_with_list_reads_back(sql):
    out = korvel.format(sql, "postgres")
    assert korvel.format(out, "postgres") == out
    assert korvel.render_sql(out, "postgres") == korvel.render_sql(sql, "postgres")


def test_long_with_list_past_the_limit_is_refused():
    # its lines would pass the limit before its first piece is printed
    with pytest.raises(korvel.FormatError) as e:
        korvel.format(with_list(200, "plain") + "; select 2", "postgres", 2**63, 0)
    assert str(e.value) == "the formatted text would exceed 4294967296 bytes"


def test_long_with_list_before_a_parse_error_is_refused_as_the_error():
    sql = "with w as (" + with_list(200, "plain") + ") select * from w"
    with pytest.raises(korvel.SqlParseError) as e:
        korvel.format(sql + "; select 2 from", "postgres")
    assert e.value.span_start == len(sql) + len("; select 2 from")
