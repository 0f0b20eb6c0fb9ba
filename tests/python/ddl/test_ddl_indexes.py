"""CREATE INDEX in the lenient grammar and the narrower form the ANSI-like
dialects share: flags, index columns, node ids, error texts and rendering.
"""

import pytest

from object_trees import assert_renders, by_id, error, names, payload, statements
from helpers import own_sym, word_sym


def test_every_clause():
    variant, index = payload("CREATE UNIQUE INDEX CONCURRENTLY IF NOT EXISTS i ON s.t USING btree "
                             "(a DESC NULLS LAST, lower(b)) WHERE a > 0 AND b IS NOT NULL")
    assert variant == "CreateIndex"
    assert (index["unique"], index["concurrently"], index["if_not_exists"]) == (True, True, True)
    assert (index["name"]["meta"], names([index["table"]]), index["using"]["meta"]) == (
        "47-48#1", [[own_sym(1), word_sym("t")]], "62-67#4")
    assert [(c["asc"], c["nulls_first"]) for c in index["columns"]] == [(False, False), (None, None)]
    assert next(iter(index["predicate"])) == "BinaryOp"


def test_unnamed_index_ids():
    (stmt,) = statements("CREATE INDEX ON t (a ASC NULLS FIRST)")
    index = stmt["CreateIndex"]["index"]
    assert (index["name"], index["columns"][0]["asc"], index["columns"][0]["nulls_first"]) == (None, True, True)
    assert by_id(stmt) == [(1, "16-17"), (2, "19-20"), (3, "19-20"), (4, "19-36"), (5, "0-37"), (6, "0-37")]


@pytest.mark.parametrize("sql, expected", [
    ("CREATE INDEX IF NOT EXISTS ON t (a)", ("an identifier", "ON", 27, 29)),
    ("CREATE INDEX i ON t ()", ("an expression", ")", 21, 22)),
    ("CREATE INDEX i ON t (a,)", ("an expression", ")", 23, 24)),
    ("CREATE INDEX i ON t a", ("`(` to open the index column list", "a", 20, 21)),
    ("CREATE INDEX i ON t (a b)", ("`)` to close the index column list", "b", 23, 24)),
    ("CREATE INDEX i ON t (a NULLS)", ("`FIRST` or `LAST`", ")", 28, 29)),
    ("CREATE INDEX i t (a)", ("`ON`", "t", 15, 16)),
    ("CREATE UNIQUE i ON t (a)", ("`INDEX`", "i", 14, 15)),
])
def test_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("create unique index concurrently if not exists i on t using btree (a desc nulls last, (b + 1)) where a > 0",
     "CREATE UNIQUE INDEX CONCURRENTLY IF NOT EXISTS i ON t USING btree (a DESC NULLS LAST, (b + 1)) WHERE a > 0"),
    ("create index on t (a)", "CREATE INDEX ON t (a)"),
])
def test_render(sql, canonical):
    assert_renders(sql, canonical)


def test_shared_form():
    variant, index = payload("CREATE UNIQUE INDEX i ON s.t (a)", "ansi")
    assert (variant, index["unique"], index["concurrently"], index["using"], index["predicate"]) == (
        "CreateIndex", True, False, None, None)


@pytest.mark.parametrize("dialect, sql, expected", [
    ("ansi", "CREATE INDEX i ON t USING btree (a)", ("`(` to open the index column list", "USING", 20, 25)),
    # CONCURRENTLY is no flag here: it is read as the index name, and refused.
    ("hive", "CREATE INDEX CONCURRENTLY ON t (a)", ("an identifier", "CONCURRENTLY", 13, 25)),
    ("mssql", "CREATE INDEX i ON t (a) WHERE a > 0", ("`;` or end of input after a statement", "WHERE", 24, 29)),
])
def test_shared_form_errors(dialect, sql, expected):
    assert error(sql, dialect) == expected


def test_postgres_uses_the_lenient_form():
    index = payload("CREATE INDEX CONCURRENTLY i ON t USING gin (a) WHERE b", "postgres")[1]
    assert (index["concurrently"], index["using"]["meta"], next(iter(index["predicate"]))) == (True, "39-42#3",
                                                                                                 "Column")
