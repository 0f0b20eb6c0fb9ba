"""Long chains of binary operators, set operations and joins, end to end.

Generated SQL holds chains of hundreds of thousands of links (`a = 0 OR a = 1
OR ...`, `SELECT 1 UNION ALL SELECT 2 UNION ALL ...`, long join lists). The
tree of an operator or set-operation chain nests one level per link down its
left side; writing, reading back, rendering, transpiling and checking it loop
over that spine, so a long chain costs no native stack. Short chains keep
their exact output, and a chain of any length reads back from its document.
"""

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


# family -> (builder, marker counted in the document, its count for n links)
FAMILIES = {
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


@pytest.mark.parametrize("family", sorted(FAMILIES))
def test_short_chains_round_trip(family):
    build, _, _ = FAMILIES[family]
    sql = build(20)
    rendered = korvel.render_sql(sql, "ansi")
    assert rendered == sql
    assert korvel.render_document(korvel.parse(sql, "ansi")) == rendered
    assert korvel.transpile(sql, "ansi", "postgres") == rendered


@pytest.fixture(scope="module", params=sorted(FAMILIES))
def big_chain(request):
    build, marker, count = FAMILIES[request.param]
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
