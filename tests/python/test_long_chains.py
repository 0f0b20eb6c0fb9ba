"""Long chains of binary operators, set operations and joins, end to end.

Generated SQL holds chains of hundreds of thousands of links (`a = 0 OR a = 1
OR ...`, `SELECT 1 UNION ALL SELECT 2 UNION ALL ...`, long join lists). The
tree of an operator or set-operation chain nests one level per link down its
left side; writing, reading back, rendering, transpiling and checking it loop
over that spine, so a long chain costs no native stack. Short chains keep
their exact output, and a chain of any length reads back from its document.
"""

import re

import pytest

import korvel

BIG = 100_000


def or_chain(n):
    return "SELECT " + " OR ".join(f"a = {i}" for i in range(n))


def plus_chain(n):
    return "SELECT " + " + ".join(f"c{i}" for i in range(n))


def union_chain(n):
    return " UNION ALL ".join(f"SELECT {i}" for i in range(n))


def join_chain(n):
    return "SELECT * FROM t0" + "".join(f" JOIN t{i} ON t{i}.k = t{i - 1}.k" for i in range(1, n))


# chain -> (builder, marker counted in the document, its count for n links)
CHAINS = {
    "or": (or_chain, '{"BinaryOp":', lambda n: 2 * n - 1),
    "plus": (plus_chain, '{"BinaryOp":', lambda n: n - 1),
    "union": (union_chain, '{"SetOperation":', lambda n: n - 1),
    "join": (join_chain, '{"Inner":', lambda n: n - 1),
}


@pytest.mark.parametrize(
    ("sql", "dialect", "expected"),
    [
        ("SELECT a = 0 OR a = 1 OR a = 2", "ansi", "SELECT a = 0 OR a = 1 OR a = 2"),
        ("SELECT a - b - c - d", "ansi", "SELECT a - b - c - d"),
        ("SELECT a - (b - c) - d", "ansi", "SELECT a - (b - c) - d"),
        ("SELECT (a OR b) AND c AND d", "ansi", "SELECT (a OR b) AND c AND d"),
        ("SELECT a * b + c * d + e", "ansi", "SELECT a * b + c * d + e"),
        ("SELECT (a + b) * c * d", "ansi", "SELECT (a + b) * c * d"),
        ("SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3", "ansi", "SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3"),
        (
            "SELECT 1 UNION ALL SELECT 2 UNION SELECT 3 INTERSECT SELECT 4 EXCEPT SELECT 5",
            "ansi",
            "SELECT 1 UNION ALL SELECT 2 UNION SELECT 3 INTERSECT SELECT 4 EXCEPT SELECT 5",
        ),
        (
            "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 3 INTERSECT SELECT 4",
            "ansi",
            "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 3 INTERSECT SELECT 4",
        ),
        (
            "SELECT 1 UNION BY NAME SELECT 2 UNION ALL BY NAME SELECT 3",
            "lenient",
            "SELECT 1 UNION BY NAME SELECT 2 UNION ALL BY NAME SELECT 3",
        ),
        (
            "SELECT * FROM a JOIN b ON a.k = b.k LEFT JOIN c USING (k) CROSS JOIN d",
            "ansi",
            "SELECT * FROM a JOIN b ON a.k = b.k LEFT JOIN c USING (k) CROSS JOIN d",
        ),
        # a join waiting for its constraint takes the joins after its
        # relation: the nested join they make is written as flat as it was read
        ("SELECT * FROM a JOIN b JOIN c", "ansi", "SELECT * FROM a JOIN b JOIN c"),
        ("SELECT * FROM a JOIN b JOIN c ON x ON y JOIN d", "ansi", "SELECT * FROM a JOIN b JOIN c ON x ON y JOIN d"),
        ("SELECT * FROM a LEFT JOIN (b JOIN c ON x) ON y", "postgres", "SELECT * FROM a LEFT JOIN b JOIN c ON x ON y"),
        ("SELECT * FROM a JOIN (b JOIN (c JOIN d) ON x) ON y", "ansi",
         "SELECT * FROM a JOIN b JOIN (c JOIN d) ON x ON y"),
        # parentheses stay where a flat text would read otherwise
        ("SELECT * FROM a JOIN (b JOIN c ON x) JOIN d ON z", "ansi",
         "SELECT * FROM a JOIN (b JOIN c ON x) JOIN d ON z"),
        ("SELECT * FROM a JOIN (b JOIN c) ON x", "ansi", "SELECT * FROM a JOIN (b JOIN c) ON x"),
        ("SELECT * FROM a JOIN (b JOIN c) AS q", "ansi", "SELECT * FROM a JOIN (b JOIN c) AS q"),
        ("SELECT * FROM a CROSS JOIN (b JOIN c)", "ansi", "SELECT * FROM a CROSS JOIN (b JOIN c)"),
        ("SELECT * FROM a JOIN (b JOIN c)", "sqlite", "SELECT * FROM a JOIN (b JOIN c)"),
        # two signs take a blank, not parentheses
        ("SELECT - - 1, + - a, - + a, -(-(-b))", "ansi", "SELECT - -1, +-a, -+a, - - -b"),
        # a method call on a call stays a method call where the dialect has them
        ("SELECT x.upper().lower(1, 2)", "postgres", "SELECT x.upper().lower(1, 2)"),
        ("SELECT f(x).g().h()", "duckdb", "SELECT f(x).g().h()"),
        ("SELECT (a + b).upper().lower()", "lenient", "SELECT upper(a + b).lower()"),
        ("SELECT lower(f(x))", "duckdb", "SELECT lower(f(x))"),
        # a field of a field takes no second pair of parentheses
        ("SELECT (((a).f).g).h, (a).f[1].g", "postgres", "SELECT (a).f.g.h, ((a).f[1]).g"),
    ],
)
def test_short_chains_render_exactly(sql, dialect, expected):
    assert korvel.render_sql(sql, dialect) == expected
    assert korvel.render_document(korvel.parse(sql, dialect), dialect) == expected


@pytest.mark.parametrize(
    ("sql", "expected"),
    [
        ("SELECT a OR b OR c", "SELECT ((a OR b) OR c)"),
        ("SELECT a - b - c - d", "SELECT (((a - b) - c) - d)"),
        ("SELECT a - (b - c) AND d", "SELECT ((a - (b - c)) AND d)"),
        ("SELECT 1 UNION SELECT 2 UNION SELECT 3", "(SELECT 1 UNION SELECT 2) UNION SELECT 3"),
        (
            "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3 EXCEPT SELECT 4",
            "(SELECT 1 UNION (SELECT 2 INTERSECT SELECT 3)) EXCEPT SELECT 4",
        ),
    ],
)
def test_short_chains_in_parenthesized_mode(sql, expected):
    assert korvel.render_sql(sql, "ansi", mode="parenthesized") == expected


@pytest.mark.parametrize("chain", sorted(CHAINS))
def test_short_chains_round_trip(chain):
    build, _, _ = CHAINS[chain]
    sql = build(20)
    rendered = korvel.render_sql(sql, "ansi")
    assert rendered == sql
    assert korvel.render_document(korvel.parse(sql, "ansi")) == rendered
    assert korvel.transpile(sql, "ansi", "postgres") == rendered


@pytest.fixture(scope="module", params=sorted(CHAINS))
def big_chain(request):
    build, marker, count = CHAINS[request.param]
    return build(BIG), marker, count(BIG)


def test_big_chains_parse_write_render_and_transpile(big_chain):
    sql, marker, count = big_chain
    document = korvel.parse(sql, "ansi")
    assert document.count(marker) == count
    assert korvel.render_sql(sql, "ansi") == sql
    assert korvel.transpile(sql, "ansi", "postgres") == sql


def test_big_chain_documents_read_back(big_chain):
    sql, _, _ = big_chain
    assert korvel.render_document(korvel.parse(sql, "ansi")) == sql


# A rendering reads back as flat as its input: the deepest sign run, method
# chain and join chain the parser reads under a limit render (and format) to
# a text that reads back under that limit as the same tree.
DEEPEST_SHAPES = [
    ("signs", "ansi", lambda n: "SELECT " + "- " * n + "1"),
    ("mixed_signs", "postgres", lambda n: "SELECT " + "+ -" * (n // 2) + " a"),
    ("method_calls", "postgres", lambda n: "SELECT x" + ".upper()" * n),
    ("method_calls", "duckdb", lambda n: "SELECT x" + ".upper()" * n),
    ("method_calls_with_arguments", "lenient", lambda n: "SELECT f(x)" + ".g(1, y)" * n),
    ("fields", "postgres", lambda n: "SELECT (a)" + ".f" * n),
    ("joins", "ansi", lambda n: "SELECT * FROM a" + " JOIN b" * n),
    ("constrained_joins", "postgres", lambda n: "SELECT * FROM a" + " JOIN b" * n + " ON x" * n),
]


def deepest(build, dialect, limit, most=150):
    """The largest n up to `most` whose text parses under the limit (a
    method chain is read by a loop, at any length)."""
    def parses(n):
        try:
            korvel.parse(build(n), dialect, limit)
            return True
        except korvel.SqlParseError as e:
            assert e.code == "recursion_limit_exceeded", e
            return False
    low, high = 1, 2
    while parses(high):
        if high >= most:
            return most
        low, high = high, min(high * 2, most)
    while high - low > 1:
        mid = (low + high) // 2
        low, high = (mid, high) if parses(mid) else (low, mid)
    return low


@pytest.mark.parametrize("limit", [None, 40])
@pytest.mark.parametrize("name, dialect, build", DEEPEST_SHAPES, ids=[s[0] + "-" + s[1] for s in DEEPEST_SHAPES])
def test_the_deepest_input_renders_to_a_text_read_under_its_limit(name, dialect, build, limit):
    sql = build(deepest(build, dialect, limit))
    tree = positionless(korvel.parse(sql, dialect, limit))
    rendered = korvel.render_sql(sql, dialect, recursion_limit=limit)
    assert positionless(korvel.parse(rendered, dialect, limit)) == tree
    if limit is None:
        assert positionless(korvel.parse(korvel.format(sql, dialect), dialect)) == tree


def positionless(document):
    """A parse document without its source, spans and node ids (compared as
    text: the trees are deeper than Python's recursion goes)."""
    document = re.sub(r'"meta":\{"span":\{"start":\d+,"end":\d+\},"node_id":\d+\}', "", document)
    return re.sub(r'"source":"(?:[^"\\]|\\.)*"', "", document)


# Where the target has no flat form of a chain (sqlite reads no `::`), the
# nested form it takes is refused when it nests past the caller's limit,
# quoting the input's chain at its bytes.
@pytest.mark.parametrize("links, limit, expected", [
    (10, None, "SELECT " + "CAST(" * 10 + "x" + " AS INT)" * 10),
    (126, None, "the transpiled text nests past the recursion limit of 128 in sqlite: `x::int::int::int"),
    (126, 300, "SELECT " + "CAST(" * 126 + "x" + " AS INT)" * 126),
    (37, 40, "SELECT " + "CAST(" * 37 + "x" + " AS INT)" * 37),
    (38, 40, "the transpiled text nests past the recursion limit of 40 in sqlite: `x::int::int::int"),
])
def test_a_cast_chain_for_a_target_without_double_colons(links, limit, expected):
    sql = "SELECT x" + "::int" * links
    if expected.startswith("SELECT"):
        assert korvel.transpile(sql, "postgres", "sqlite", limit) == expected
        return
    with pytest.raises(korvel.RenderError) as raised:
        korvel.transpile(sql, "postgres", "sqlite", limit)
    assert str(raised.value).startswith(expected)
    # placed in the input, at the chain
    assert str(raised.value).endswith(f"::int` at bytes 7..{len(sql)}")
    assert korvel.transpile(sql, "postgres", "duckdb", limit) == "SELECT x" + "::INTEGER" * links


# A document rendered for another dialect has no caller's limit: a chain the
# target spells nested (duckdb's `^` as mysql's POWER calls, `::` as sqlite's
# CASTs) renders up to the build's nesting and is refused past it as too
# deep, not as a form the target reads otherwise.
@pytest.mark.parametrize("source, target, link, nested", [
    ("duckdb", "mysql", " ^ c", "POWER("),
    ("postgres", "sqlite", "::int", "CAST("),
])
@pytest.mark.parametrize("links", [4000, 4100])
def test_a_nested_rendering_of_a_document_past_the_build_nesting(source, target, link, nested, links):
    sql = "SELECT c" + link * links
    document = korvel.parse(sql, source)
    if links < 4096:
        assert korvel.render_document(document, target).startswith("SELECT " + nested * links)
        return
    with pytest.raises(korvel.RenderError) as raised:
        korvel.render_document(document, target)
    assert str(raised.value).startswith(
        f"the transpiled text nests past the 4096 levels of nesting this build allows in {target}: `c{link}")
    assert str(raised.value).endswith(f" at bytes 7..{len(sql)}")
