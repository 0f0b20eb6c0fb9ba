"""format() of long select, FROM, GROUP BY and ORDER BY lists with comments: a long list
keeps its items' texts in runs (a text that stands in the source as a place in it, a place
right after the item before as a few bytes) and the comments' slots in a
compact table (a slot near its comment as a few bytes, one far from it in
full), so each line of a long list must be exactly that item's line in a
list of three, whatever the items, their comments and the gaps between
them, at every length around the runs' and the table's limits."""

import pytest

import korvel

# Items with their comments, each as it stands in the source; every one is
# printed as one text.
ITEMS = {
    "trailing block": lambda i: "c%d /* k */" % i,
    "inside": lambda i: "a%d + /* in */ 1" % i,
    "between comma": lambda i: "b%d /* before */ /* two */" % i,
    "alias": lambda i: "x%d AS y%d /* a */" % (i, i),
    "call": lambda i: "f(a%d, /* arg */ b) /* after */" % i,
    "typed literal": lambda i: "DATE /* d */ '2020-01-01' /* t */",
    "short": lambda i: "c /**/",
    # a node longer than a slot's length beside its comment, and a comment
    # far from its node
    "long node": lambda i: "c%d + %s /* k */" % (i, " + ".join("column_%d" % j for j in range(30))),
    "wide gap": lambda i: "c%d%s/* k */" % (i, " " * (60 + i % 10)),
    "line comment": lambda i: "c%d -- k\n" % i,
    "uncommented": lambda i: "c%d" % i,
    # GROUP BY items; one whose text is long enough to be written straight
    # into the output
    "rollup": lambda i: "ROLLUP (a%d, b) /* r */" % i,
    "cube": lambda i: "CUBE (a%d, (b, c))" % i,
    "grouping sets": lambda i: "GROUPING SETS ((a%d), ()) /* g */" % i,
    "very long node": lambda i: "c%d + %s" % (i, " + ".join("column_%d" % j for j in range(500))),
    # ORDER BY items
    "desc": lambda i: "c%d DESC" % i,
    "nulls": lambda i: "a%d + 1 ASC NULLS FIRST /* n */" % i,
    "comment inside": lambda i: "f(c%d) DESC /* in */ NULLS LAST" % i,
    "position": lambda i: "%d" % (i % 9 + 1),
    # FROM items; a derived table is laid out on lines of its own
    "join": lambda i: "t%d JOIN u ON t%d.a = u.a /* j */" % (i, i),
    "derived": lambda i: "(SELECT a /* in */ FROM u%d) AS d" % i,
}
# A list's clause: the text before its items, the one after them, its
# keyword's line and the start of the line after the list.
CLAUSES = {
    "select": ("SELECT ", " FROM t", "select", "from"),
    "group by": ("SELECT count(*) FROM t GROUP BY ", " HAVING count(*) > 1", "group by", "having"),
    "order by": ("SELECT a FROM t ORDER BY ", " LIMIT 10", "order by", "limit"),
    "from": ("SELECT * FROM ", " WHERE x = 1", "from", "where"),
}
# Between two items: the bytes after the comma before the next item (the
# run holds a text right after the one before it in a few bytes, up to 7).
SEPARATORS = {"space": " ", "line": "\n  ", "none": "", "wide": " " * 8, "wider": " " * 40}

LENGTHS = (1, 2, 3, 31, 32, 33, 64, 127, 128, 129, 256, 257, 300, 600)


def items_of(kinds, n):
    """n items, their kinds taken in turn."""
    return [ITEMS[kinds[i % len(kinds)]](i) for i in range(n)]


def select(items, separator, clause="select"):
    head, tail = CLAUSES[clause][:2]
    return head + ("," + separator).join(items) + tail


def three(item, last, clause="select", **options):
    """The lines up to the list's keyword, the lines of the item in a list
    of three (the last one when it ends the list), printed one item a line,
    and the lines after the list."""
    head, tail, keyword, after = CLAUSES[clause]
    sql = head + "x, " + item + (tail if last else ", y" + tail)
    lines = korvel.format(sql, "postgres", max_line_length=1, **options).split("\n")
    at = next(i for i, line in enumerate(lines) if line.lower() == keyword)
    assert lines[at + 1].strip() == "x,"
    end = next(i for i, line in enumerate(lines) if i > at and line.lower().startswith(after))
    return lines[: at + 1], lines[at + 2 : end] if last else lines[at + 2 : end - 1], lines[end:]


def expected(items, clause="select", **options):
    lines = []
    for i, item in enumerate(items):
        before, mine, tail = three(item, i + 1 == len(items), clause, **options)
        lines += mine
    return "\n".join(before + lines + tail)


@pytest.mark.parametrize("n", LENGTHS)
@pytest.mark.parametrize(
    "kinds",
    [
        ("trailing block",),
        ("short",),
        ("inside", "between comma", "alias", "call", "typed literal"),
        ("long node",),
        ("wide gap",),
        ("trailing block", "long node", "uncommented", "wide gap", "trailing block", "trailing block"),
        ("line comment", "trailing block"),
        ("uncommented", "uncommented", "uncommented", "trailing block"),
    ],
    ids=lambda kinds: "+".join(kinds),
)
def test_long_commented_list_prints_each_item_as_a_short_list_does(kinds, n):
    items = items_of(kinds, n)
    if n < 3:
        # a list this short may stay on one line: the long list's layout is
        # the three-item one, each item on its line, only from three on
        items = items + [ITEMS["trailing block"](n + i) for i in range(3 - n)]
    assert korvel.format(select(items, " "), "postgres", max_line_length=1) == expected(items)


# The kinds of items of each clause's long lists, taken in turn.
CLAUSE_KINDS = [
    ("group by", ("uncommented",)),
    ("group by", ("trailing block",)),
    ("group by", ("rollup", "cube", "grouping sets", "inside", "typed literal")),
    ("group by", ("line comment", "uncommented", "long node")),
    ("group by", ("very long node", "uncommented", "trailing block")),
    ("order by", ("uncommented",)),
    ("order by", ("desc", "nulls", "position")),
    ("order by", ("comment inside", "trailing block", "uncommented")),
    ("order by", ("line comment", "desc", "call")),
    ("order by", ("very long node", "nulls", "desc")),
    ("from", ("uncommented",)),
    ("from", ("alias", "trailing block", "join")),
    ("from", ("derived", "uncommented", "line comment")),
    ("from", ("short", "derived", "join", "alias")),
]


@pytest.mark.parametrize("n", (3, 31, 32, 33, 129, 300))
@pytest.mark.parametrize("clause,kinds", CLAUSE_KINDS, ids=[c + ":" + "+".join(k) for c, k in CLAUSE_KINDS])
def test_long_clause_list_prints_each_item_as_a_short_list_does(clause, kinds, n):
    items = items_of(kinds, n)
    sql = select(items, " ", clause)
    assert korvel.format(sql, "postgres", max_line_length=1) == expected(items, clause)


CASED_KINDS = [
    ("group by", ("uncommented",)),
    ("group by", ("rollup", "short", "call")),
    ("order by", ("desc",)),
    ("order by", ("nulls", "short", "uncommented")),
]


@pytest.mark.parametrize("options", [{"keyword_case": "lower"}, {"keyword_case": "preserve", "indent_width": 4}])
@pytest.mark.parametrize("clause,kinds", CASED_KINDS, ids=[c + ":" + "+".join(k) for c, k in CASED_KINDS])
def test_long_clause_list_in_each_keyword_case_and_indent(clause, kinds, options):
    items = items_of(kinds, 257)
    sql = select(items, "\n  ", clause)
    assert korvel.format(sql, "postgres", max_line_length=1, **options) == expected(items, clause, **options)


@pytest.mark.parametrize("comment", ["", " /* c%d */"])
@pytest.mark.parametrize("n", (10, 120, 167, 168, 400))
def test_long_join_on_chain_prints_as_its_one_line_text(n, comment):
    # from 168 terms (from about 120 with the comments) the FROM item is
    # long enough for its text to be written straight into the output
    terms = ["t.a = %d AND u.b = %d" % (i, i % 10) for i in range(n)]
    source = " OR ".join(t + (comment % i if comment else "") for i, t in enumerate(terms))
    sql = "SELECT * FROM t JOIN u ON " + source + " LEFT JOIN v USING (a), w WHERE x = 1"
    comments = "".join(comment % i for i in range(n)) if comment else ""
    assert korvel.format(sql, "postgres", max_line_length=1) == (
        "SELECT\n  *\nFROM\n  t JOIN u ON " + " OR ".join(terms) + " LEFT JOIN v USING (a)" + comments
        + ",\n  w\nWHERE x = 1"
    )


@pytest.mark.parametrize("separator", SEPARATORS)
@pytest.mark.parametrize("n", (33, 129, 300))
def test_gaps_between_items_in_the_source(separator, n):
    items = items_of(("trailing block", "short", "trailing block", "uncommented"), n)
    assert korvel.format(select(items, SEPARATORS[separator]), "postgres", max_line_length=1) == expected(items)


@pytest.mark.parametrize("case", ("upper", "lower"))
@pytest.mark.parametrize("indent", (2, 4))
def test_long_list_in_each_keyword_case_and_indent(case, indent):
    items = items_of(("trailing block", "alias", "typed literal"), 257)
    options = {"keyword_case": case, "indent_width": indent}
    assert korvel.format(select(items, " "), "postgres", max_line_length=1, **options) == expected(items, **options)


@pytest.mark.parametrize("width", (1, 80, 10_000, 1_000_000))
def test_long_list_at_any_width_reads_back(width):
    # wide enough, the list stays on the keyword's line
    sql = select(items_of(("trailing block", "uncommented", "long node"), 300), " ")
    out = korvel.format(sql, "postgres", max_line_length=width)
    assert (out.count("\n") == 1) == (width >= 1_000_000)
    assert korvel.format(out, "postgres", max_line_length=width) == out
    assert korvel.render_sql(out, "postgres") == korvel.render_sql(sql, "postgres")


@pytest.mark.parametrize("dialect,comment", [("mysql", "# k\n"), ("sqlite", "-- k\n"), ("duckdb", "/* k */")])
def test_long_list_in_other_dialects(dialect, comment):
    sql = "SELECT " + ", ".join("c%d %s" % (i, comment) for i in range(300)) + " FROM t"
    out = korvel.format(sql, dialect)
    assert out.count(comment.strip()) == 300
    assert korvel.format(out, dialect) == out
    assert korvel.render_sql(out, dialect) == korvel.render_sql(sql, dialect)


@pytest.mark.parametrize("n", (40, 300))
def test_long_lists_of_several_statements(n):
    # each statement's comments stay with it; the one after a ";" leads
    # the next statement
    first = select(items_of(("trailing block",), n), " ")
    second = select(items_of(("wide gap", "short"), n), "\n  ")
    sql = first + "; /* between */\n" + second + "; -- end\n"
    out = korvel.format(sql, "postgres", max_line_length=1)
    assert out == (
        korvel.format(first, "postgres", max_line_length=1)
        + ";\n\n/* between */\n"
        + korvel.format(second + "; -- end\n", "postgres", max_line_length=1)
    )


def test_long_list_before_a_parse_error_is_refused_as_the_error():
    sql = select(items_of(("trailing block",), 300), " ") + "; SELECT 2 FROM"
    with pytest.raises(korvel.SqlParseError) as e:
        korvel.format(sql, "postgres")
    assert e.value.span_start == len(sql)


@pytest.mark.parametrize("before", ["", "SELECT 1; "])
def test_long_list_past_the_limit_is_refused(before):
    sql = before + select(items_of(("trailing block", "wide gap"), 300), " ") + "; SELECT 2"
    with pytest.raises(korvel.FormatError) as e:
        korvel.format(sql, "postgres", 2**32, 0)
    assert str(e.value) == "the formatted text would exceed 4294967296 bytes"
