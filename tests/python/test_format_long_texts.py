"""format() of statements holding one long text (a VALUES list, an AND/OR
chain, an IN list, a call's arguments written on one line): a text that long
is written straight into the output, so its statement must print exactly as
the same statement with a short text in its place, that text then replaced
by the long one; sizes around the length from which a text is written so,
among other statements and comments, in every keyword case; and the errors
of a text holding such statements come as they do for any text."""

import pytest

import korvel

PLACE = "zzplace"


def items(kind, size, compact=False):
    """(source, rendered) of a list or chain of `kind` of about `size` bytes;
    `compact`: written without blanks, so that its text is longer than its
    source."""
    item = {
        "rows": lambda i: "(%d, 'a', 2.5)" % (i % 1000),
        "chain": lambda i: " OR a = %d AND b = %d" % (i % 1000, i % 10) if i else "a = 0",
        "numbers": lambda i: str(i),
        "args": lambda i: "x%d" % i,
    }[kind]
    sep = "" if kind == "chain" else ", "
    parts, length = [], 0
    while length < size:
        parts.append(item(len(parts)))
        length += len(parts[-1]) + (len(sep) if len(parts) > 1 else 0)
    rendered = sep.join(parts)
    if compact:
        return rendered.replace(" = ", "=").replace(", ", ","), rendered
    return rendered, rendered


# statement templates: {} is where the long text goes, and what kind it is
SHAPES = {
    "insert values": ("INSERT INTO t VALUES {}", "rows"),
    "values query": ("VALUES {} ORDER BY 1", "rows"),
    "where chain": ("SELECT * FROM t WHERE {}", "chain"),
    "having chain": ("SELECT a FROM t GROUP BY a HAVING {} ORDER BY a", "chain"),
    "join on": ("SELECT * FROM t JOIN u ON {} WHERE c = 1", "chain"),
    "in list": ("SELECT * FROM t WHERE b = 1 AND a IN ({})", "numbers"),
    "select item": ("SELECT b, coalesce({}) AS c, d FROM t", "args"),
    "update": ("UPDATE t SET a = 1 WHERE {}", "chain"),
}
PLACEHOLDER = {"rows": "(%s)" % PLACE, "chain": PLACE, "numbers": PLACE, "args": PLACE}
AROUND = [("", ""), ("select 1; ", "; select 2"), ("-- lead\n", " -- trail\n"), ("/* a */ ", " /* b */")]


def cased(sql, case):
    return sql.lower() if case != "upper" else sql


def expected(template, kind, rendered, before, after, case, **options):
    """The statement formatted with a short text in the long one's place,
    that text then replaced by the long one."""
    short = korvel.format(cased(before + template.format(PLACEHOLDER[kind]) + after, case), "postgres",
                          keyword_case=case, **options)
    assert short.count(PLACE) == 1
    return short.replace(PLACEHOLDER[kind], cased(rendered, case))


@pytest.mark.parametrize("case", ["upper", "lower", "preserve"])
@pytest.mark.parametrize("width", [10, 10**7])
@pytest.mark.parametrize("around", AROUND, ids=["alone", "among statements", "line comments", "block comments"])
@pytest.mark.parametrize("size", [4000, 4095, 4096, 4097, 20000])
@pytest.mark.parametrize("shape", sorted(SHAPES))
def test_long_text_prints_as_a_short_one_in_its_place(shape, size, around, width, case):
    template, kind = SHAPES[shape]
    source, rendered = items(kind, size)
    before, after = around
    sql = cased(before + template.format(source) + after, case)
    assert korvel.format(sql, "postgres", max_line_length=width, keyword_case=case) == expected(
        template, kind, rendered, before, after, case, max_line_length=width)


@pytest.mark.parametrize("case", ["upper", "lower", "preserve"])
@pytest.mark.parametrize("shape", ["where chain", "select item", "in list"])
def test_long_text_longer_than_its_source(shape, case):
    # its text outgrows the room first made for it in the output
    template, kind = SHAPES[shape]
    source, rendered = items(kind, 30000, compact=True)
    sql = cased("select 1; " + template.format(source), case)
    assert korvel.format(sql, "postgres", max_line_length=10, keyword_case=case) == expected(
        template, kind, rendered, "select 1; ", "", case, max_line_length=10)


@pytest.mark.parametrize("case", ["upper", "lower", "preserve"])
@pytest.mark.parametrize("width", [10, 10**7])
def test_several_long_texts_among_several_statements(case, width):
    # two long texts in one statement, long statements in several batches,
    # short ones between them
    rows = items("rows", 1_200_000)[0]
    chain = items("chain", 5000)[0]
    args = items("args", 5000)[0]
    parts = [("INSERT INTO t VALUES %s", rows, "(%s)"), ("SELECT coalesce(%s) FROM t WHERE b = 1", args, "%s"),
             ("SELECT * FROM t WHERE %s", items("chain", 1_100_000)[0], "%s")]
    sql = "select 1; %s; select coalesce(%s) from t where %s; %s; %s /* end */" % (
        parts[0][0] % rows, args, chain, parts[1][0] % args, parts[2][0] % parts[2][1])
    short = "select 1; %s; select coalesce(%s) from t where %s; %s; %s /* end */" % (
        parts[0][0] % "(zz1)", "zz2", "zz3", parts[1][0] % "zz4", parts[2][0] % "zz5")
    out = korvel.format(cased(short, case), "postgres", max_line_length=width, keyword_case=case)
    for name, text in (("(zz1)", rows), ("zz2", args), ("zz3", chain), ("zz4", args), ("zz5", parts[2][1])):
        assert out.count(name) == 1
        out = out.replace(name, cased(text, case))
    assert korvel.format(cased(sql, case), "postgres", max_line_length=width, keyword_case=case) == out


def raised(call):
    try:
        call()
    except Exception as e:  # noqa: BLE001 - compared by kind and arguments
        return type(e), e.args
    raise AssertionError("no error")


LONG_ITEM = "SELECT b, coalesce(%s) FROM t" % items("args", 8000)[0]
BIG_ROWS = "INSERT INTO t VALUES " + items("rows", 1_200_000)[0]


@pytest.mark.parametrize(
    "sql",
    [
        LONG_ITEM + "; select 2 from",
        BIG_ROWS + "; select (",
        "select 1; " + BIG_ROWS + "; " + LONG_ITEM + "; select 1 from t where",
    ],
    ids=["same batch", "next batch", "batches after"],
)
@pytest.mark.parametrize("indent", [2, 2**40])
def test_parse_error_after_long_texts_comes_first(sql, indent):
    # even where the text before it would be too large
    assert raised(lambda: korvel.format(sql, "postgres", indent, 0)) == raised(
        lambda: korvel.render_sql(sql, "postgres"))


@pytest.mark.parametrize("sql", [LONG_ITEM, "select a, b from t; " + BIG_ROWS, BIG_ROWS + "; " + LONG_ITEM])
def test_too_large_with_long_texts(sql):
    with pytest.raises(korvel.FormatError) as e:
        korvel.format(sql, "postgres", 2**40, 0)
    assert str(e.value) == "the formatted text would exceed 4294967296 bytes"
