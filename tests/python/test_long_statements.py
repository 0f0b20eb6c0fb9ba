"""Statements of many thousand tokens read as short ones do.

While no trial is under way the parser lets go of the tokens it has read;
a trial keeps every token from its start until it is decided. These cases
cross that boundary: trials that go back over thousands of tokens, trials
that begin after thousands, spans, node ids and errors far into the text.
"""

import json

import pytest

import korvel

N = 6000


def items(n, fmt="a{i}"):
    return ", ".join(fmt.format(i=i) for i in range(n))


def ones(n):
    return " + ".join(["1"] * n)


CALLS = ", ".join("f(a%d%s)" % (i, ", %d" % i * (i % 5)) for i in range(N))


@pytest.mark.parametrize(
    "dialect, sql, expected",
    [
        # the LIMIT BY attempt reads the whole count, meets no BY and goes back
        ("clickhouse", "SELECT 1 LIMIT " + "+".join(["1"] * N), "SELECT 1 LIMIT " + ones(N)),
        ("clickhouse", "SELECT a FROM t LIMIT " + "+".join(["1"] * N) + " BY a",
         "SELECT a FROM t LIMIT " + ones(N) + " BY a"),
        # a parenthesized query tried after thousands of items
        ("postgres", "SELECT " + items(N) + ", ((SELECT 1) + 1) FROM t",
         "SELECT " + items(N) + ", (SELECT 1) + 1 FROM t"),
        ("postgres", "SELECT " + items(N, "a{i}+{i}") + " FROM t WHERE b IN (" + items(N, "{i}") + ")",
         "SELECT " + items(N, "a{i} + {i}") + " FROM t WHERE b IN (" + items(N, "{i}") + ")"),
        ("duckdb", "SELECT " + items(N) + " FROM t LIMIT (SELECT 1 LIMIT 2 %) %",
         "SELECT " + items(N) + " FROM t LIMIT (SELECT 1 LIMIT 2%)%"),
        # calls of one to five arguments, one after another
        ("postgres", "SELECT " + CALLS + " FROM t", "SELECT " + CALLS + " FROM t"),
    ],
    ids=["limit-by-abandoned", "limit-by", "subquery-late", "list-and-in", "limit-percent-late", "calls"],
)
def test_long_statement_renders_as_written(dialect, sql, expected):
    assert korvel.render_sql(sql, dialect) == expected
    assert korvel.render_document(korvel.parse(sql, dialect), dialect) == expected


def test_spans_and_ids_far_into_a_statement():
    sql = "SELECT " + items(N) + " FROM t"
    doc = json.loads(korvel.parse(sql, "postgres"))
    projection = doc["statements"][0]["Query"]["query"]["body"]["Select"]["select"]["projection"]
    last = projection[-1]["Expr"]
    start = sql.index("a%d " % (N - 1))
    assert last["meta"]["span"] == {"start": start, "end": start + len("a%d" % (N - 1))}
    assert last["meta"]["node_id"] == 3 * N  # the ident, the column, the item


@pytest.mark.parametrize(
    "sql, offset_of",
    [
        ("SELECT " + items(N) + ", FROM t", "FROM"),
        ("SELECT " + items(N) + " FROM t WHERE a IN (" + items(N, "{i}") + ",)", ",)"),
    ],
    ids=["trailing-comma", "trailing-comma-in-list"],
)
def test_error_far_into_a_statement(sql, offset_of):
    with pytest.raises(korvel.SqlParseError) as e:
        korvel.parse(sql, "postgres")
    at = sql.rindex(offset_of) + (1 if offset_of == ",)" else 0)
    assert e.value.span_start == at
