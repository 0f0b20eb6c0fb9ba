"""sqlite's unary plus, which keeps its operand as it is (text too), is dropped for every other target, its
operand taking the parentheses the target's own rendering gives it there; sqlite's values are kept where duckdb
runs here.
"""

import json

import pytest

import korvel
from helpers import assert_written_as, engine_rows, transpiled

try:
    import duckdb
except ImportError:  # the engine checks skip without it
    duckdb = None


# ---- sqlite's unary plus ------------------------------------------------------------

UNARY_PLUS_ROWS = [
    ("sqlite", "duckdb", "SELECT +col2 FROM t", "SELECT col2 FROM t"),
    # a minus in the plus's place is written as the target writes its own
    # signs: no pair left behind
    ("sqlite", "duckdb", "SELECT +(a + b) * 2, - +a, - + -a FROM t", "SELECT (a + b) * 2, -a, - -a FROM t"),
    ("sqlite", "duckdb", "SELECT + + + 1, a * + + b, 1 - + -2 FROM t", "SELECT 1, a * b, 1 - -2 FROM t"),
    ("sqlite", "postgres", "SELECT + - 1, 2 * + - x, f(+-1), ~ + -1", "SELECT -1, 2 * -x, f(-1), ~ -1"),
    ("sqlite", "mysql", "SELECT + - 1, - + - + - 1", "SELECT -1, - - -1"),
]


@pytest.mark.parametrize("source, target, sql, text", UNARY_PLUS_ROWS)
def test_transpile_writes_the_sources_meaning_in_the_targets_spelling(source, target, sql, text):
    assert_written_as(sql, source, target, text)


# sqlite's unary plus dropped for every target: the text is the target's own
# rendering of it, a sign in the plus's place left without a pair
@pytest.mark.parametrize("target", [d["name"] for d in json.loads(korvel.supported_dialects()) if d["name"] != "sqlite"])
@pytest.mark.parametrize("sql", ["SELECT + - 1", "SELECT 2 * + - x, - + - 1, f(+-1) FROM t", "SELECT + -1 IS NULL"])
def test_a_dropped_unary_plus_leaves_the_targets_own_text(target, sql):
    text = korvel.transpile(sql, "sqlite", target)
    assert korvel.render_sql(text, dialect=target) == text


# A run of sqlite's unary pluses before a compound operand, in every operand
# context: the plus is dropped and the operand takes the parentheses the
# target's own rendering gives it there, no pair left behind; sqlite's
# values are kept (duckdb's rows are sqlite's, where both engines run it).
PLUS_OPERANDS = ["(1 + 2)", "(2 * 3)", "(1 = 1)", "(0 OR 1)", "~1", "-1", "- -1", "NOT 0", "abs(-2)", "(3)",
                 "CASE WHEN 1 THEN 2 END", "CAST(2 AS INT)", "(1 + 2) * 3"]
PLUS_CONTEXTS = ["SELECT {}", "SELECT {} AS c", "SELECT {} + 1", "SELECT 1 + {}", "SELECT {} * 2", "SELECT 2 * {}",
                 "SELECT 1 - {}", "SELECT 7 / {}", "SELECT {} = 1", "SELECT 1 = {}", "SELECT {} < 2", "SELECT {} AND 1",
                 "SELECT 1 OR {}", "SELECT {} & 3", "SELECT 1 | {}", "SELECT {} || 'a'", "SELECT 'a' || {}",
                 "SELECT -{}", "SELECT ~{}", "SELECT NOT {}", "SELECT {} IS NULL", "SELECT {} BETWEEN 0 AND 9",
                 "SELECT {} IN (1, 3)", "SELECT abs({})", "SELECT coalesce(NULL, {})", "SELECT CAST({} AS INT)",
                 "SELECT 1 WHERE {}", "SELECT 1 ORDER BY {}", "SELECT CASE WHEN {} THEN 1 END"]
PLUS_TEXTS = [(context.format(plus + operand), context.format(f"({operand})")) for context in PLUS_CONTEXTS
              for operand in PLUS_OPERANDS for plus in ("+", "+ +")]


def _rows(dialect, sql):
    try:
        return engine_rows(dialect, sql)
    except Exception:  # where the engine refuses it
        return None


@pytest.mark.parametrize("target", [d["name"] for d in json.loads(korvel.supported_dialects()) if d["name"] != "sqlite"])
def test_a_dropped_unary_plus_before_a_compound_operand_leaves_the_targets_own_text(target):
    faults = []
    for sql, plain in PLUS_TEXTS:
        assert korvel.render_sql(sql, dialect="sqlite").count("+") >= sql.count("+")  # kept for sqlite itself
        try:
            text = korvel.transpile(sql, "sqlite", target)
        except korvel.RenderError:  # a form the target has not (`~`, `&` ...)
            continue
        if korvel.render_sql(text, dialect=target) != text:
            faults.append(f"{sql!r} -> {text!r} -> {korvel.render_sql(text, dialect=target)!r}")
        elif target == "duckdb" and duckdb is not None:
            # (where the text without the plus keeps sqlite's value too: a
            # division or a truth value written as text differs apart from it)
            expected, got = _rows("sqlite", sql), _rows("duckdb", text)
            if None not in (expected, got) and got != expected and \
                    _rows("duckdb", korvel.transpile(plain, "sqlite", "duckdb")) == _rows("sqlite", plain):
                faults.append(f"{sql!r} -> {text!r}: {got} in duckdb, {expected} in sqlite")
    assert not faults, "\n".join(faults[:30])


@pytest.mark.parametrize("target, sql, text", [
    ("postgres", "SELECT +(1+2), + ~1, ~ + ~1, - + -1, + NOT 1, 1 + + NOT 1",
     "SELECT 1 + 2, ~1, ~ ~1, - -1, NOT 1 <> 0, 1 + CAST(NOT 1 <> 0 AS INTEGER)"),
    ("mysql", "SELECT ~ + ~1, +(1+2)*3, 2 * + + (1 + 2), +(1*2)+3", "SELECT ~~1, (1 + 2) * 3, 2 * (1 + 2), 1 * 2 + 3"),
    ("duckdb", "SELECT abs(+(1+2)), CAST(+(1+2) AS INT), +CASE WHEN 1 THEN 2 END",
     "SELECT abs(1 + 2), CAST(1 + 2 AS BIGINT), CASE WHEN 1 THEN 2 END"),
    ("ansi", "SELECT a FROM t WHERE +(a = 1) ORDER BY +(a + 1)", "SELECT a FROM t WHERE a = 1 ORDER BY a + 1"),
])
def test_a_dropped_unary_plus_writes_its_operand_as_the_target_would(target, sql, text):
    assert transpiled(sql, "sqlite", target) == text


# a fragment of a sqlite document keeps its plus for sqlite, and drops it
# for another target as transpile does
def test_a_fragments_unary_plus_is_dropped_only_for_another_target():
    document = korvel.parse("SELECT +(1 + 2)", dialect="sqlite")

    def fragments(dialect):
        out = {}
        for node in range(12):
            try:
                out[node] = korvel.render_fragment(document, node, dialect=dialect)
            except (korvel.KorvelError, ValueError):
                pass
        return out

    kept, dropped = fragments("sqlite"), fragments("postgres")
    plus = next(node for node, text in kept.items() if text == "+(1 + 2)")
    assert dropped[plus] == "1 + 2"
