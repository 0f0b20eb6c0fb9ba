"""format() of a long select list in a text without comments, which is printed as it is laid
out, a batch of items at a time once the list surely breaks: each item's lines must be exactly
those it has in a short list, whatever the items (a name, one in deep parentheses, a subquery
laid out on lines of its own, a text long enough to be written straight into the output), at
lengths and widths around the batches, and the list wherever it stands must print as it does
in the same text with a comment, which is laid out whole before it is printed."""

import pytest

import korvel

ITEMS = {
    "name": lambda i: "c%d" % i,
    "deep parentheses": lambda i: "(" * 60 + "c%d" % i + ")" * 60,
    "subquery": lambda i: "c%d IN (SELECT a FROM t WHERE b = %d)" % (i, i % 7),
    "case": lambda i: "CASE WHEN a = %d THEN 1 ELSE 0 END AS k%d" % (i, i),
    "long text": lambda i: "c%d + %s" % (i, " + ".join("column_%d" % j for j in range(400))),
}

# a first item wider than any width below but the widest: the short lists break too
FILLER = "filler_" + "x" * 100


def items_of(kinds, n):
    """n items, their kinds taken in turn."""
    return [ITEMS[kinds[i % len(kinds)]](i) for i in range(n)]


def select(items):
    return "SELECT " + ", ".join(items) + " FROM t"


def short_list(item, last, **options):
    """The lines of a short list that breaks, the filler first: up to the
    item's, the item's, and from the line after the list."""
    lines = korvel.format(select([FILLER, item] + ([] if last else ["y"])), "postgres", **options).split("\n")
    indent = " " * options.get("indent_width", 2)
    assert lines[1] == indent + FILLER + ","
    end = next(i for i, line in enumerate(lines) if line.upper().startswith("FROM"))
    return lines[:2], lines[2:end] if last else lines[2 : end - 1], lines[end:]


def expected(items, **options):
    lines = []
    for i, item in enumerate(items):
        head, mine, tail = short_list(item, i + 1 == len(items), **options)
        lines += mine
    return "\n".join(head + lines + tail)


@pytest.mark.parametrize("n", (1022, 1023, 1024, 2047, 2048, 2049, 3100))
@pytest.mark.parametrize(
    "kinds",
    [("name",), ("deep parentheses",), ("subquery", "name", "case"), ("long text", "name", "deep parentheses")],
    ids=lambda kinds: "+".join(kinds),
)
def test_long_select_list_prints_each_item_as_a_short_list_does(kinds, n):
    items = items_of(kinds, n)
    assert korvel.format(select([FILLER] + items), "postgres", max_line_length=40) == expected(
        items, max_line_length=40
    )


@pytest.mark.parametrize(
    "options",
    [{"keyword_case": "lower"}, {"keyword_case": "preserve", "indent_width": 4}, {"max_line_length": 1}],
    ids=["lower", "preserve, indent 4", "width 1"],
)
def test_long_select_list_in_each_keyword_case_indent_and_width(options):
    items = items_of(("subquery", "deep parentheses", "case"), 2100)
    assert korvel.format(select([FILLER] + items), "postgres", **options) == expected(items, **options)


def commented(sql, **options):
    """The text formatted with a comment before it, which makes it a text laid
    out whole, the comment's line left out."""
    out = korvel.format("/* c */ " + sql, "postgres", **options)
    assert out.startswith("/* c */\n")
    return out[len("/* c */\n"):]


PLACES = {
    "statement": "%s",
    "CTE": "WITH q AS (%s) SELECT * FROM q",
    "derived table": "SELECT * FROM (%s) AS d WHERE d.c0 = 1",
    "IN subquery": "SELECT * FROM u WHERE x IN (%s)",
    "derived table in a CTE": "WITH q AS (SELECT * FROM (%s) AS d) SELECT * FROM q ORDER BY 1",
    "scalar subquery": "SELECT (%s) AS s, y FROM u",
    "set operand": "%s UNION ALL SELECT 1",
    "after a statement": "SELECT 1; %s; SELECT 2",
}


# The widths of a list that breaks at once, one that breaks only after
# several batches (its items are 5 to 7 characters wide), and one that
# stays on the keyword's line.
@pytest.mark.parametrize("width", (40, 20_000, 10_000_000))
@pytest.mark.parametrize("place", PLACES)
def test_long_select_list_prints_as_the_text_laid_out_whole(place, width):
    sql = PLACES[place] % select(items_of(("name",), 4100))
    out = korvel.format(sql, "postgres", max_line_length=width)
    assert out == commented(sql, max_line_length=width)
    if place == "statement":
        assert out.count("\n") == (1 if width == 10_000_000 else 4101)


@pytest.mark.parametrize(
    "statement, expected",
    [
        ("SELECT * FROM u WHERE x IN (%s)", "SELECT *\nFROM u\nWHERE x IN (%s)"),
        ("SELECT * FROM (%s) AS d", "SELECT *\nFROM (%s) AS d"),
    ],
    ids=["IN subquery", "derived table"],
)
def test_long_select_list_of_a_subquery_on_one_line_stays_in_its_item(statement, expected):
    # with no clause after it, the list fits on its keyword's line: the
    # subquery is its item's text
    query = "SELECT " + ", ".join(items_of(("name",), 2000))
    sql = statement % query
    assert korvel.format(sql, "postgres", max_line_length=100_000) == expected % query
    assert korvel.format(sql, "postgres", max_line_length=100_000) == commented(sql, max_line_length=100_000)


def test_long_select_list_before_a_parse_error_is_refused_as_the_error():
    sql = select(items_of(("name",), 3000)) + "; SELECT 2 FROM"
    with pytest.raises(korvel.SqlParseError) as e:
        korvel.format(sql, "postgres")
    assert e.value.span_start == len(sql)


@pytest.mark.parametrize("before", ["", "SELECT 1; "])
def test_long_select_list_past_the_limit_is_refused(before):
    sql = before + select(items_of(("name", "subquery"), 3000)) + "; SELECT 2"
    with pytest.raises(korvel.FormatError) as e:
        korvel.format(sql, "postgres", 2**32, 0)
    assert str(e.value) == "the formatted text would exceed 4294967296 bytes"
