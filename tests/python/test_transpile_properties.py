"""Random queries built from the grammar the dialects share: each one that a
dialect parses must render back faithfully (the same tree, a fixpoint, the
same text from its document), and every transpile of it must either be
refused with RenderError or give a text that the target reads and renders as
it stands, the same text render_document writes from the document, the
library's read-back check passing both ways alike. The number of examples is
bounded and the run derandomized (conftest.py's profile), so CI stays fast and
a failure replays; tools/property_sweep.py draws many more."""

import json

import pytest

hypothesis = pytest.importorskip("hypothesis")
from hypothesis import given  # noqa: E402
from hypothesis import strategies as st  # noqa: E402

import korvel  # noqa: E402
from tree_compare import parse_or_none, round_trip_fault, transpile_fault  # noqa: E402

DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]

NAMES = st.sampled_from(["a", "b", "c", "t.a", "x1", '"Mixed"'])
LITERALS = st.sampled_from(["1", "42", "2.5", "'s'", "'it''s'", "NULL", "TRUE", "FALSE"])
TYPES = st.sampled_from([
    "INTEGER", "INT", "BIGINT", "VARCHAR(10)", "CHAR(3)", "DECIMAL(10, 2)", "NUMERIC", "REAL", "DATE",
    "TIMESTAMP", "TIMESTAMP WITH TIME ZONE", "TIME", "BOOLEAN", "TEXT", "INTERVAL", "INTERVAL YEAR(2) TO MONTH",
    "INTERVAL DAY(3) TO HOUR", "INTERVAL HOUR(4) TO MINUTE", "INTERVAL DAY TO SECOND(3)",
    "CHARACTER(4)", "CHARACTER VARYING(5)", "CHAR", "NCHAR(2)", "NVARCHAR(3)", "NATIONAL CHARACTER(2)", "STRING",
    "SMALLINT", "TINYINT", "DOUBLE PRECISION", "DOUBLE", "FLOAT", "FLOAT(10)", "DECIMAL", "NUMERIC(5)", "DATETIME",
    "TIMESTAMP(3)", "TIME(2)", "TIMESTAMPTZ", "BYTEA", "BLOB", "VARBINARY(4)", "BINARY(2)", "SIGNED", "UNSIGNED",
    "INT UNSIGNED", "JSON", "UUID", "YEAR", "BOOL",
])
BINARY = st.sampled_from(["+", "-", "*", "/", "=", "<>", "!=", "<", ">=", "AND", "OR", "||"])
FIELDS = st.sampled_from(["YEAR", "MONTH", "DAY", "HOUR"])


# Compound forms, each a template over its operands. The templates wrap every
# compound operand, so the input reads one way in every dialect; the renderer
# then places its own parentheses.
FORMS = [
    "(NOT {0})", "(-{0})", "({0} IS NULL)", "({0} IS NOT NULL)", "({0} BETWEEN {1} AND {2})",
    "({0} IN ({1}, {2}))", "({0} LIKE {1})", "CASE WHEN {0} THEN {1} ELSE {2} END", "COALESCE({0}, {1})",
    "POSITION({0} IN {1})", "SUBSTRING({0} FROM {1} FOR {2})", "TRIM(BOTH {0} FROM {1})",
    "OVERLAY({0} PLACING {1} FROM {2})",
]


def _form(template, children):
    arity = template.count("{")
    return st.tuples(*[children] * arity).map(lambda t: template.format(*t))


def _compound(children):
    return st.one_of(
        st.tuples(children, BINARY, children).map(lambda t: f"({t[0]} {t[1]} {t[2]})"),
        st.tuples(children, TYPES).map(lambda t: f"CAST({t[0]} AS {t[1]})"),
        st.tuples(FIELDS, children).map(lambda t: f"EXTRACT({t[0]} FROM {t[1]})"),
        *[_form(template, children) for template in FORMS],
    )


EXPRESSIONS = st.recursive(st.one_of(NAMES, LITERALS), _compound, max_leaves=6)


@st.composite
def queries(draw):
    items = draw(st.lists(EXPRESSIONS, min_size=1, max_size=3))
    sql = "SELECT " + ", ".join(items) + " FROM t"
    if draw(st.booleans()):
        sql += " WHERE " + draw(EXPRESSIONS)
    if draw(st.booleans()):
        sql += " GROUP BY " + draw(NAMES)
    if draw(st.booleans()):
        sql += " ORDER BY " + draw(EXPRESSIONS) + draw(st.sampled_from(["", " DESC"]))
    if draw(st.booleans()):
        sql += " LIMIT 5"
    return sql


# the count of examples and their drawing are the profile's (conftest.py)
@given(queries())
def test_random_queries_render_and_transpile_faithfully(sql):
    faults = []
    for source in DIALECTS:
        document = parse_or_none(sql, source)
        if document is None:
            continue
        fault = round_trip_fault(sql, document, source)
        if fault:
            faults.append(f"{source}: {fault}")
        for target in DIALECTS:
            fault = transpile_fault(sql, document, source, target)
            if fault:
                faults.append(f"{source} -> {target}: {fault}")
    assert not faults, f"{sql!r}:\n" + "\n".join(faults[:10])
