"""format() of an item that holds the same subquery text more than once (in
CASE arms, both operands, a call's arguments, nested in another subquery):
each laid-out subquery goes where it stands in the item, with its own
comments, however many copies of its text come before it, and however long
the item."""

import pytest

import korvel

S = "(SELECT 1 FROM t)"
C = "(SELECT 1 /* c */ FROM t)"

# the statement (PAD is a string the item holds), and its formatted text
CASES = {
    "CASE arm, then a commented operand": (
        f"SELECT CASE WHEN {S} = 1 THEN 'PAD' END + {C} AS x FROM u",
        "SELECT\n  CASE WHEN (SELECT 1 FROM t) = 1 THEN 'PAD' END + (\n    SELECT 1 /* c */\n    FROM t\n  ) AS x\n"
        "FROM u",
    ),
    "operands, the second commented": (
        f"SELECT {S} + {C} || 'PAD' AS x FROM u",
        "SELECT\n  (\n    SELECT 1\n    FROM t\n  ) + (\n    SELECT 1 /* c */\n    FROM t\n  ) || 'PAD' AS x\nFROM u",
    ),
    "operands, both commented": (
        "SELECT (SELECT 1 /* a */ FROM t) + (SELECT 1 /* b */ FROM t) || 'PAD' AS x FROM u",
        "SELECT\n  (\n    SELECT 1 /* a */\n    FROM t\n  ) + (\n    SELECT 1 /* b */\n    FROM t\n  ) || 'PAD' AS x\n"
        "FROM u",
    ),
    "operands, none commented": (
        f"SELECT {S} + {S} || 'PAD' AS x FROM u",
        "SELECT\n  (\n    SELECT 1\n    FROM t\n  ) + (\n    SELECT 1\n    FROM t\n  ) || 'PAD' AS x\nFROM u",
    ),
    "a call's argument, then a commented operand": (
        f"SELECT coalesce({S}, 'PAD') + {C} AS x FROM u",
        "SELECT\n  coalesce((SELECT 1 FROM t), 'PAD') + (\n    SELECT 1 /* c */\n    FROM t\n  ) AS x\nFROM u",
    ),
    "nested in a CASE arm's subquery": (
        f"SELECT CASE WHEN x THEN (SELECT {S} FROM v) ELSE 'PAD' END + {C} AS x FROM u",
        "SELECT\n  CASE WHEN x THEN (SELECT (SELECT 1 FROM t) FROM v) ELSE 'PAD' END + (\n    SELECT 1 /* c */\n"
        "    FROM t\n  ) AS x\nFROM u",
    ),
    "two CASE arms, two operands": (
        f"SELECT CASE WHEN {S} = 1 THEN {S} ELSE 'PAD' END + {S} + {C} AS x FROM u",
        "SELECT\n  CASE WHEN (SELECT 1 FROM t) = 1 THEN (SELECT 1 FROM t) ELSE 'PAD' END + (\n    SELECT 1\n"
        "    FROM t\n  ) + (\n    SELECT 1 /* c */\n    FROM t\n  ) AS x\nFROM u",
    ),
    "commented first, then a CASE arm": (
        f"SELECT {C} + CASE WHEN {S} = 1 THEN 'PAD' END + {S} AS x FROM u",
        "SELECT\n  (\n    SELECT 1 /* c */\n    FROM t\n  ) + CASE WHEN (SELECT 1 FROM t) = 1 THEN 'PAD' END + (\n"
        "    SELECT 1\n    FROM t\n  ) AS x\nFROM u",
    ),
    "IN subquery after a copy": (
        f"SELECT * FROM u WHERE {S} || 'PAD' IN {C}",
        "SELECT *\nFROM u\nWHERE (\n  SELECT 1\n  FROM t\n) || 'PAD' IN (\n  SELECT 1 /* c */\n  FROM t\n)",
    ),
    "EXISTS after one in a CASE arm": (
        f"SELECT * FROM u WHERE CASE WHEN EXISTS {S} THEN 'PAD' END = 1 AND EXISTS {C}",
        "SELECT *\nFROM u\nWHERE CASE WHEN EXISTS (SELECT 1 FROM t) THEN 'PAD' END = 1 AND EXISTS (\n  SELECT 1 /* c */\n"
        "  FROM t\n)",
    ),
}


# a pad long enough makes the item one written apart from its subqueries
@pytest.mark.parametrize("pad", [1, 5000])
@pytest.mark.parametrize("width", [30, 80, 200])
@pytest.mark.parametrize("name", list(CASES))
def test_each_subquery_is_laid_out_where_it_stands(name, width, pad):
    sql, expected = (text.replace("PAD", "p" * pad) for text in CASES[name])
    out = korvel.format(sql, max_line_length=width)
    assert out == expected
    assert korvel.format(out, max_line_length=width) == out
