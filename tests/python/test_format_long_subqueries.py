"""format() of subqueries of long lists: a derived table, an IN subquery or a
scalar subquery laid out inside its item prints exactly as the query does
alone, indented inside its parentheses, however long its list (a list long
enough is written apart from the item's text; a WITH list long enough is
printed as it is laid out), and a subquery the layout declines (VALUES)
stays the renderer's text of its item."""

import pytest

import korvel

LENGTHS = (1, 63, 64, 65, 300, 3000)


def numbers(n):
    return ", ".join(str(i) for i in range(n))


def columns(n):
    return ", ".join("column_%d" % i for i in range(n))


INNER = {
    "IN list": lambda n: "select * from t where a in (%s)" % numbers(n),
    "select list": lambda n: "select %s from t" % columns(n),
    "WITH list": lambda n: "with " + ", ".join("c%d as (select a from t%d)" % (i, i) for i in range(n))
    + " select a from c0",
    "nested": lambda n: "select * from (select a from t where a in (%s)) as e where b = 1" % numbers(n),
    "commented": lambda n: "/* lead */ select a /* a */ from t where a in (%s) -- last\n" % numbers(n),
}


def indented(text, levels):
    return "\n".join("  " * levels + line for line in text.split("\n"))


def alone(inner, **options):
    return korvel.format(inner, "postgres", **options)


PLACES = {
    # the statement around the subquery, and its text around the subquery's layout
    "derived table": ("select * from (%s) as d", lambda q, kw: "%s *\n%s\n  (\n%s\n  ) %s d"
                      % (kw("SELECT"), kw("FROM"), indented(q, 2), kw("AS"))),
    "IN subquery": ("select * from u where x in (%s)", lambda q, kw: "%s *\n%s u\n%s x %s (\n%s\n)"
                    % (kw("SELECT"), kw("FROM"), kw("WHERE"), kw("IN"), indented(q, 1))),
    "among FROM items": ("select * from u, (%s) as d, w", lambda q, kw: "%s *\n%s\n  u,\n  (\n%s\n  ) %s d,\n  w"
                         % (kw("SELECT"), kw("FROM"), indented(q, 2), kw("AS"))),
    "IN subquery, then ORDER BY": ("select * from u where u.x in (%s) order by 1",
                                   lambda q, kw: "%s *\n%s u\n%s u.x %s (\n%s\n)\n%s 1"
                                   % (kw("SELECT"), kw("FROM"), kw("WHERE"), kw("IN"), indented(q, 1), kw("ORDER BY"))),
    "scalar subquery": ("select (%s) as m, y from u", lambda q, kw: "%s\n  (\n%s\n  ) %s m,\n  y\n%s u"
                        % (kw("SELECT"), indented(q, 2), kw("AS"), kw("FROM"))),
}


# (a line comment that ends the subquery is written inside the parentheses
# only where the item ends with them)
PLACED = [(place, inner) for place in PLACES for inner in INNER if inner != "commented" or place.startswith("IN")]


@pytest.mark.parametrize("case", ("upper", "lower"))
@pytest.mark.parametrize("n", LENGTHS)
@pytest.mark.parametrize("place, inner", PLACED)
def test_long_subquery_prints_as_it_does_alone(place, inner, n, case):
    options = {"keyword_case": case, "max_line_length": 60}
    statement, around = PLACES[place]
    sql = INNER[inner](n)
    kw = (lambda w: w.lower()) if case == "lower" else (lambda w: w)
    assert korvel.format(statement % sql, "postgres", **options) == around(alone(sql, **options), kw)


@pytest.mark.parametrize("n", LENGTHS)
@pytest.mark.parametrize(
    "statement, head, tail",
    [
        ("SELECT * FROM (VALUES %s) AS v(a, b)", "(", ") AS v(a, b)"),
        ("SELECT * FROM u JOIN (VALUES %s) AS v(a, b) ON true", "u JOIN (", ") AS v(a, b) ON true"),
    ],
    ids=["derived", "joined"],
)
def test_values_subquery_stays_its_items_text(statement, head, tail, n):
    rows = ", ".join("(%d, 'a')" % i for i in range(n))
    item = head + "VALUES " + rows + tail
    # the FROM clause on one line where it fits
    expected = "SELECT *\nFROM " + item if len("FROM " + item) <= 80 else "SELECT *\nFROM\n  " + item
    assert korvel.format(statement % rows, "postgres") == expected


@pytest.mark.parametrize("n", (3, 3000))
def test_subqueries_of_one_long_item_each_in_place(n):
    # a short one that stays on its line, then a long one laid out, in one item
    sql = "select (select 1) + (select max(a) from t where a in (%s)) as s from u" % numbers(n)
    inner = alone("select max(a) from t where a in (%s)" % numbers(n))
    assert korvel.format(sql, "postgres") == "SELECT\n  (SELECT 1) + (\n%s\n  ) AS s\nFROM u" % indented(inner, 2)
