"""Helpers of the DDL tests: the payload of a CREATE / ALTER TABLE statement
as a squeezed tree, and every node of a tree as (span, id) pairs in id order.
"""

import korvel
from query_trees import metas, statements


def create(sql, dialect="lenient"):
    (stmt,) = statements(sql, dialect)
    return stmt["CreateTable"]["create"]


def alter(sql, dialect="lenient"):
    (stmt,) = statements(sql, dialect)
    return stmt["AlterTable"]["alter"]


def by_id(tree):
    """Every squeezed meta of the tree as (id, "start-end"), sorted by id, each once."""
    pairs = {(int(m.split("#")[1]), m.split("#")[0]) for m in metas(tree)}
    return sorted(pairs)


def columns(sql, dialect="lenient"):
    return [e["Column"]["column"] for e in create(sql, dialect)["body"]["Definition"]["elements"]]


def option_names(constraints):
    return [next(iter(c["option"])) for c in constraints]


def assert_renders(sql, canonical, dialect="lenient"):
    """render_sql gives the canonical text, which is a fixpoint, and so does the parse document."""
    assert korvel.render_sql(sql, dialect=dialect) == canonical
    assert korvel.render_sql(canonical, dialect=dialect) == canonical
    assert korvel.render_document(korvel.parse(sql, dialect=dialect), dialect=dialect) == canonical
