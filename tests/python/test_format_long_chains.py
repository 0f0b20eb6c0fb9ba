"""format() of long chains of set operations: a chain long enough is printed
operand by operand as it is laid out, so its text must be exactly what the
layout of each operand alone gives, joined by the set operators, wherever
the chain is cut into pieces for printing (cases around every cut, comments
and line breaks at the cut, statements before and after it, every keyword
case)."""

import pytest

import korvel
from helpers import formatted_among_statements


def operand(i, kind):
    """The i-th operand of a chain of `kind`."""
    if kind == "plain":
        return "select a, b from t%d" % i
    if kind == "wide":
        # a list that breaks at a narrow width, one that fits, by turns
        return "select %s from t%d" % (", ".join("column_%d_%d" % (i, j) for j in range(1 + i % 7)), i)
    if kind == "line comments":
        return "select a from t%d%s" % (i, " -- after %d\n" % i if i % 64 in (0, 63) else "")
    if kind == "block comments":
        return "select a /* in %d */ from t%d%s" % (i, i, " /* after %d */" % i if i % 32 == 0 else "")
    if kind == "clauses":
        return "select x, count(*) from t%d where y = %d group by x having count(*) > 1" % (i, i)
    raise ValueError(kind)


def chain(n, kind, op="union all"):
    return (" %s " % op).join(operand(i, kind) for i in range(n))


def joined(n, kind, op="UNION ALL", **options):
    """The layout of each operand alone, joined by the set operator."""
    return ("\n%s\n" % op).join(korvel.format(operand(i, kind), "postgres", **options) for i in range(n))


LENGTHS = (2, 127, 128, 129, 256, 257, 300)
KINDS = ("plain", "wide", "line comments", "block comments", "clauses")


@pytest.mark.parametrize("n", LENGTHS)
@pytest.mark.parametrize("kind", KINDS)
def test_long_chain_prints_as_its_operands(n, kind):
    assert korvel.format(chain(n, kind), "postgres", max_line_length=40) == joined(n, kind, max_line_length=40)


@pytest.mark.parametrize("op", ("union", "except", "intersect all"))
def test_long_chain_of_other_operators(op):
    n = 260
    assert korvel.format(chain(n, "plain", op), "postgres") == joined(n, "plain", op.upper())


@pytest.mark.parametrize("case", ("upper", "lower", "preserve"))
@pytest.mark.parametrize("n", (128, 129, 400))
def test_long_chain_among_statements(case, n):
    # the statements before and after keep their place and their keywords'
    # case, as does every keyword of the chain, printed before the chain ends
    options = {"keyword_case": case, "max_line_length": 40}
    sql, expected = formatted_among_statements(
        chain(n, "wide"), joined(n, "wide", "union all" if case == "lower" else "UNION ALL", **options), **options
    )
    assert korvel.format(sql, "postgres", **options) == expected


@pytest.mark.parametrize(
    "sql",
    [
        # an operand the layout declines (VALUES) or a nested chain in
        # parentheses: the chain is laid out whole, as a short one is
        chain(200, "plain") + " union all values (1, 2)",
        chain(200, "plain") + " union all (select 1 union select 2)",
        "with w as (select 1) " + chain(200, "plain"),
        "insert into t " + chain(200, "plain"),
    ],
    ids=["values operand", "nested chain", "with", "insert"],
)
def test_long_chain_not_printed_as_laid_out_reads_back(sql):
    out = korvel.format(sql, "postgres")
    assert korvel.format(out, "postgres") == out
    assert korvel.render_sql(out, "postgres") == korvel.render_sql(sql, "postgres")


@pytest.mark.parametrize("before", ["", "select 1; "])
@pytest.mark.parametrize("indent", [2**32, 2**63])
def test_long_chain_past_the_limit_is_refused(before, indent):
    # its lines would pass the limit before its first piece is printed
    with pytest.raises(korvel.FormatError) as e:
        korvel.format(before + chain(300, "plain") + "; select 2", "postgres", indent, 0)
    assert str(e.value) == "the formatted text would exceed 4294967296 bytes"


def test_long_chain_before_a_parse_error_is_refused_as_the_error():
    with pytest.raises(korvel.SqlParseError) as e:
        korvel.format(chain(300, "plain") + "; select 2 from", "postgres")
    assert e.value.span_start == len(chain(300, "plain")) + len("; select 2 from")
