"""Query forms two dialects spell differently for the same rows: transpile writes the one the target reads.

The equivalences (the renderer's table of target query forms):
- `[OFFSET m ROWS] FETCH FIRST n ROWS ONLY` and `LIMIT n [OFFSET m]` (`FETCH FIRST ROW ONLY`: `LIMIT 1`); every
  target reads LIMIT, mysql and sqlite read no FETCH;
- `GROUP BY a, b WITH ROLLUP` and `GROUP BY ROLLUP (a, b)` where the rollup is the one grouping item; mysql reads
  only WITH ROLLUP (ROLLUP (...) is a call there), lenient both, the others only ROLLUP (...);
- a FROM-first query and the same query with SELECT first (a bare `FROM t` is `SELECT *`); duckdb and lenient read
  FROM-first;
- ORDER BY ALL and ORDER BY 1, 2, ..., n over n select items without a wildcard, each key of ORDER BY ALL's
  direction and NULLs order (written out where the target's default differs); duckdb, databricks and lenient read
  ORDER BY ALL. A wildcard (`*`, `t.*`, COLUMNS(...)) leaves the count to the engine: refused.
A form without a counterpart (WITH TIES, PERCENT, a lone OFFSET for mysql and sqlite, ROLLUP (...) beside other
grouping items for mysql) is written as it is and refused by the read-back check.

render_document into a dialect other than the document's own (or into any dialect, for a document that names
none) is checked the same way.
"""

import json
import re

import pytest

import korvel
from helpers import ENGINE_DIALECTS, engine_reads, engine_rows, load_document, transpiled

DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]


# (source, target, sql, transpiled): one row per entry and direction.
EQUIVALENCES = [
    # FETCH FIRST ... ONLY is LIMIT for a target without FETCH
    ("postgres", "mysql", "SELECT a FROM t ORDER BY a OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY",
     "SELECT a FROM t ORDER BY a LIMIT 10 OFFSET 5"),
    # (postgres sorts NULLs last ascending, sqlite first: the order is written out)
    ("postgres", "sqlite", "SELECT a FROM t ORDER BY a OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY",
     "SELECT a FROM t ORDER BY a NULLS LAST LIMIT 10 OFFSET 5"),
    ("postgres", "sqlite", "SELECT a FROM t ORDER BY a FETCH NEXT ROW ONLY",
     "SELECT a FROM t ORDER BY a NULLS LAST LIMIT 1"),
    ("ansi", "mysql", "SELECT * FROM (SELECT a FROM t ORDER BY a FETCH FIRST 3 ROWS ONLY) AS s",
     "SELECT * FROM (SELECT a FROM t ORDER BY a LIMIT 3) AS s"),
    ("duckdb", "mysql", "SELECT a FROM t ORDER BY a FETCH FIRST ? ROWS ONLY", "SELECT a FROM t ORDER BY a LIMIT ?"),
    ("lenient", "sqlite", "SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 FETCH FIRST 2 ROWS ONLY",
     "SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 LIMIT 2"),
    # LIMIT stays LIMIT: every target reads it; FETCH stays FETCH where the target reads it
    ("mysql", "postgres", "SELECT a FROM t ORDER BY a LIMIT 5, 10",
     "SELECT a FROM t ORDER BY a NULLS FIRST LIMIT 10 OFFSET 5"),
    ("sqlite", "duckdb", "SELECT a FROM t LIMIT 10 OFFSET 5", "SELECT a FROM t LIMIT 10 OFFSET 5"),
    ("mysql", "mssql", "SELECT a FROM t ORDER BY a LIMIT 10", "SELECT a FROM t ORDER BY a LIMIT 10"),
    ("postgres", "duckdb", "SELECT a FROM t ORDER BY a OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY",
     "SELECT a FROM t ORDER BY a OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY"),
    # WITH ROLLUP and ROLLUP (...), both ways
    ("mysql", "postgres", "SELECT a, b, count(*) FROM t GROUP BY a, b WITH ROLLUP",
     "SELECT a, b, count(*) FROM t GROUP BY ROLLUP (a, b)"),
    ("mysql", "duckdb", "SELECT a, b, count(*) FROM t GROUP BY a, b WITH ROLLUP HAVING count(*) > 1 ORDER BY a",
     "SELECT a, b, count(*) FROM t GROUP BY ROLLUP (a, b) HAVING count(*) > 1 ORDER BY a NULLS FIRST"),
    ("postgres", "mysql", "SELECT a, b, count(*) FROM t GROUP BY ROLLUP (a, b)",
     "SELECT a, b, count(*) FROM t GROUP BY a, b WITH ROLLUP"),
    ("ansi", "mysql", "SELECT a, count(*) FROM t GROUP BY ROLLUP (a) HAVING count(*) > 1",
     "SELECT a, count(*) FROM t GROUP BY a WITH ROLLUP HAVING count(*) > 1"),
    ("mysql", "lenient", "SELECT a, b FROM t GROUP BY a, b WITH ROLLUP",
     "SELECT a, b FROM t GROUP BY a, b WITH ROLLUP"),
    ("postgres", "lenient", "SELECT a, b FROM t GROUP BY ROLLUP (a, b)", "SELECT a, b FROM t GROUP BY ROLLUP (a, b)"),
    # FROM-first and SELECT first
    ("duckdb", "postgres", "FROM t WHERE a > 1", "SELECT * FROM t WHERE a > 1"),
    ("duckdb", "sqlite", "FROM t SELECT a, b WHERE a > 1 ORDER BY b",
     "SELECT a, b FROM t WHERE a > 1 ORDER BY b NULLS LAST"),
    ("duckdb", "mysql", "FROM t SELECT DISTINCT a", "SELECT DISTINCT a FROM t"),
    ("duckdb", "postgres", "WITH c AS (FROM t) SELECT * FROM (FROM c WHERE a > 1) AS s",
     "WITH c AS (SELECT * FROM t) SELECT * FROM (SELECT * FROM c WHERE a > 1) AS s"),
    ("duckdb", "sqlite", "FROM t UNION ALL FROM u", "SELECT * FROM t UNION ALL SELECT * FROM u"),
    ("lenient", "postgres", "SELECT * FROM t WHERE a IN (FROM u SELECT b)",
     "SELECT * FROM t WHERE a IN (SELECT b FROM u)"),
    ("duckdb", "lenient", "FROM t WHERE a > 1", "FROM t WHERE a > 1"),
    # ORDER BY ALL: the select items' positions, duckdb's NULLs last written where the target's default differs
    ("duckdb", "postgres", "SELECT a, b FROM t ORDER BY ALL", "SELECT a, b FROM t ORDER BY 1, 2"),
    ("duckdb", "sqlite", "SELECT a, b FROM t ORDER BY ALL", "SELECT a, b FROM t ORDER BY 1 NULLS LAST, 2 NULLS LAST"),
    ("duckdb", "postgres", "SELECT DISTINCT a, b + 1 AS c FROM t ORDER BY ALL DESC",
     "SELECT DISTINCT a, b + 1 AS c FROM t ORDER BY 1 DESC NULLS LAST, 2 DESC NULLS LAST"),
    ("duckdb", "sqlite", "SELECT a, b FROM t ORDER BY ALL DESC NULLS FIRST LIMIT 2",
     "SELECT a, b FROM t ORDER BY 1 DESC NULLS FIRST, 2 DESC NULLS FIRST LIMIT 2"),
    ("duckdb", "sqlite", "SELECT a FROM t ORDER BY ALL ASC NULLS LAST", "SELECT a FROM t ORDER BY 1 ASC NULLS LAST"),
    # a set operation's columns are its leftmost select's, whatever the others write
    ("duckdb", "sqlite", "(SELECT a, b FROM t) UNION ALL SELECT * FROM u ORDER BY ALL DESC",
     "SELECT a, b FROM t UNION ALL SELECT * FROM u ORDER BY 1 DESC, 2 DESC"),
    ("duckdb", "postgres", "WITH c AS (SELECT a FROM t ORDER BY ALL) SELECT * FROM (FROM c SELECT a ORDER BY ALL) AS s",
     "WITH c AS (SELECT a FROM t ORDER BY 1) SELECT * FROM (SELECT a FROM c ORDER BY 1) AS s"),
    # mysql spells no null order: its default stands, as for any key
    ("duckdb", "mysql", "SELECT a, b FROM t ORDER BY ALL DESC", "SELECT a, b FROM t ORDER BY 1 DESC, 2 DESC"),
    ("duckdb", "databricks", "SELECT a, b FROM t ORDER BY ALL", "SELECT a, b FROM t ORDER BY ALL"),
    ("postgres", "duckdb", "SELECT * FROM t WHERE a > 1", "SELECT * FROM t WHERE a > 1"),
]


@pytest.mark.parametrize("source, target, sql, transpiled", EQUIVALENCES)
def test_the_target_gets_its_own_form(source, target, sql, transpiled):
    assert korvel.transpile(sql, source_dialect=source, target_dialect=target) == transpiled
    # the target reads its form back as the same statement, and renders it so
    assert korvel.render_sql(transpiled, dialect=target) == transpiled


@pytest.mark.parametrize("source, target, sql, transpiled",
                         [row for row in EQUIVALENCES if row[1] in ENGINE_DIALECTS])
def test_the_engine_reads_the_transpiled_form(source, target, sql, transpiled):
    assert engine_reads(target, transpiled), transpiled


def _group_item_kind(document):
    return next(iter(load_document(document)["statements"][0]["Query"]["query"]["body"]["Select"]["select"]
                     ["group_by"][0]))


# (source, sql, a pattern of the form's text, the grouping item the target
# must build for it, if it matters)
FORMS = [
    ("postgres", "SELECT a FROM t ORDER BY a FETCH FIRST 3 ROWS ONLY", "FETCH FIRST", None),
    ("mysql", "SELECT a, b FROM t GROUP BY a, b WITH ROLLUP", "WITH ROLLUP", None),
    ("postgres", "SELECT a, b FROM t GROUP BY ROLLUP (a, b)", r"ROLLUP \(", "Rollup"),
    ("duckdb", "FROM t WHERE a > 1", "^FROM", None),
    ("duckdb", "SELECT a, b FROM t ORDER BY ALL", "ORDER BY ALL", None),
]


# The table of target forms says what each target's grammar reads: the form
# is kept exactly for the targets that read it as the same node.
@pytest.mark.parametrize("target", DIALECTS)
@pytest.mark.parametrize("source, sql, form, node", FORMS,
                         ids=["fetch_first", "trailing_rollup", "rollup_call", "from_first", "order_by_all"])
def test_a_form_is_kept_exactly_where_the_target_reads_it(source, sql, form, node, target):
    try:
        document = korvel.parse(sql, dialect=target)
        reads = node is None or _group_item_kind(document) == node
    except korvel.SqlParseError:
        reads = False
    try:
        kept = re.search(form, korvel.transpile(sql, source_dialect=source, target_dialect=target)) is not None
    except korvel.RenderError:
        kept = False
    assert kept == reads


# Forms with no counterpart in the target: written as they are, refused at
# the input's bytes.
@pytest.mark.parametrize("source, target, sql, message", [
    ("postgres", "mysql", "SELECT a FROM t ORDER BY a FETCH FIRST 3 ROWS WITH TIES",
     "mysql has no such FETCH FIRST: `FETCH FIRST 3 ROWS WITH TIES` at bytes 27..55"),
    ("postgres", "sqlite", "SELECT a FROM t ORDER BY a OFFSET 5 ROWS",
     "sqlite has no OFFSET without LIMIT: `OFFSET 5 ROWS` at bytes 27..40"),
    ("postgres", "mysql", "SELECT a FROM t ORDER BY a OFFSET 5",
     "mysql has no OFFSET without LIMIT: `OFFSET 5` at bytes 27..35"),
    ("lenient", "postgres", "SELECT a FROM t LIMIT 10 PERCENT",
     "postgres has no LIMIT ... PERCENT: `LIMIT 10 PERCENT` at bytes 16..32"),
    # mysql counts only a literal or a placeholder
    ("postgres", "mysql", "SELECT a FROM t ORDER BY a FETCH FIRST (SELECT 1) ROWS ONLY",
     "mysql has no such FETCH FIRST: `FETCH FIRST (SELECT 1) ROWS ONLY` at bytes 27..59"),
    # WITH ROLLUP rolls up every grouping item
    ("postgres", "mysql", "SELECT a, b FROM t GROUP BY a, ROLLUP (b)",
     "mysql reads the ROLLUP grouping as a grouping expression: `ROLLUP (b)` at bytes 31..41"),
    ("postgres", "sqlite", "SELECT a, b FROM t GROUP BY ROLLUP (a, b)",
     "sqlite reads the ROLLUP grouping as a grouping expression: `ROLLUP (a, b)` at bytes 28..41"),
    ("mysql", "sqlite", "SELECT a, b FROM t GROUP BY a, b WITH ROLLUP",
     "sqlite has no ROLLUP: `a, b WITH ROLLUP` at bytes 28..44"),
    # the star's options are duckdb's
    ("duckdb", "postgres", "FROM t SELECT * EXCLUDE (a)",
     "postgres has no `* EXCLUDE`: `* EXCLUDE (a)` at bytes 14..27"),
    # ORDER BY ALL over a wildcard, whose columns the engine counts, or over no select
    ("duckdb", "postgres", "SELECT * FROM t ORDER BY ALL", "postgres has no ORDER BY ALL: `ALL` at bytes 25..28"),
    ("duckdb", "sqlite", "SELECT a, t.* FROM t ORDER BY ALL DESC",
     "sqlite has no ORDER BY ALL: `ALL DESC` at bytes 30..38"),
    ("duckdb", "sqlite", "SELECT COLUMNS('a') FROM t ORDER BY ALL",
     "sqlite has no ORDER BY ALL: `ALL` at bytes 36..39"),
    ("duckdb", "postgres", "FROM t ORDER BY ALL", "postgres has no ORDER BY ALL: `ALL` at bytes 16..19"),
    ("duckdb", "postgres", "SELECT * FROM t UNION SELECT a FROM u ORDER BY ALL",
     "postgres has no ORDER BY ALL: `ALL` at bytes 47..50"),
    ("duckdb", "sqlite", "VALUES (1), (2) ORDER BY ALL", "sqlite has no ORDER BY ALL: `ALL` at bytes 25..28"),
])
def test_a_form_without_a_counterpart_is_refused(source, target, sql, message):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect=source, target_dialect=target)
    assert str(info.value) == message


# ORDER BY ALL written as positions gives duckdb's rows on sqlite, NULLs and ties among them.
ORDER_BY_ALL_SETUP = ("CREATE TABLE t (a INTEGER, b INTEGER)",
                      "INSERT INTO t VALUES (2, 1), (1, NULL), (NULL, 3), (1, 2), (NULL, NULL)",
                      "CREATE TABLE u (c INTEGER, d INTEGER)", "INSERT INTO u VALUES (5, 5), (0, NULL), (1, 2)")


@pytest.mark.parametrize("sql", [
    "SELECT a, b FROM t ORDER BY ALL",
    "SELECT b, a FROM t ORDER BY ALL DESC",
    "SELECT a, b FROM t ORDER BY ALL NULLS FIRST",
    "SELECT b, a FROM t ORDER BY ALL DESC NULLS LAST",
    "SELECT a + 1 AS x, b AS a FROM t ORDER BY ALL ASC",
    "SELECT DISTINCT a FROM t ORDER BY ALL DESC",
    "SELECT a, count(*) FROM t GROUP BY a ORDER BY ALL",
    "SELECT a, b FROM t UNION SELECT c, d FROM u ORDER BY ALL",
    "SELECT a, b FROM t UNION ALL SELECT * FROM u ORDER BY ALL DESC LIMIT 4",
    "SELECT b FROM (SELECT b FROM t ORDER BY ALL LIMIT 3) AS s ORDER BY ALL DESC",
])
def test_order_by_all_as_positions_gives_duckdbs_rows(sql):
    rows = engine_rows("duckdb", sql, ORDER_BY_ALL_SETUP)
    assert engine_rows("sqlite", transpiled(sql, "duckdb", "sqlite"), ORDER_BY_ALL_SETUP) == rows


# ---------------------------------------------------------------------------
# render_document into another dialect than the document's
# ---------------------------------------------------------------------------

CONCAT = "SELECT 'a' || b FROM t"
NO_COUNT = "SELECT a FROM t ORDER BY a OFFSET 5"


def _without_dialect(document):
    doc = load_document(document)
    del doc["dialect"]
    return json.dumps(doc)


def _dialect_last(document):
    doc = load_document(document)
    doc["dialect"] = doc.pop("dialect")
    return json.dumps(doc)


@pytest.mark.parametrize("mode", ["canonical", "parenthesized", "redacted"])
@pytest.mark.parametrize("shape", [lambda d: d, _without_dialect, _dialect_last], ids=["own", "none", "last"])
def test_a_document_for_another_dialect_is_refused_as_transpile_refuses(shape, mode):
    with pytest.raises(korvel.RenderError) as expected:
        korvel.transpile(NO_COUNT, source_dialect="postgres", target_dialect="mysql")
    document = shape(korvel.parse(NO_COUNT, dialect="postgres"))
    with pytest.raises(korvel.RenderError) as info:
        korvel.render_document(document, dialect="mysql", mode=mode)
    assert str(info.value) == str(expected.value) == (
        "mysql has no OFFSET without LIMIT: `OFFSET 5` at bytes 27..35")


@pytest.mark.parametrize("shape", [lambda d: d, _without_dialect, _dialect_last], ids=["own", "none", "last"])
@pytest.mark.parametrize("mode, rendered", [
    ("canonical", "SELECT a FROM t ORDER BY a LIMIT 10 OFFSET 5"),
    ("parenthesized", "SELECT a FROM t ORDER BY a LIMIT 10 OFFSET 5"),
    ("redacted", "SELECT id FROM id ORDER BY id LIMIT ? OFFSET ?"),
])
def test_a_document_for_another_dialect_is_written_in_the_targets_form(shape, mode, rendered):
    document = shape(korvel.parse("SELECT a FROM t ORDER BY a OFFSET 5 ROWS FETCH FIRST 10 ROWS ONLY", "postgres"))
    assert korvel.render_document(document, dialect="mysql", mode=mode) == rendered


# The document's own dialect renders it as it stands, unchecked (as
# render_sql does); the same tree from another dialect is checked.
def test_only_the_documents_own_dialect_renders_it_unchecked():
    sql = "SELECT a FROM t LIMIT 10 PERCENT"
    document = korvel.parse(sql, dialect="lenient")
    with pytest.raises(korvel.RenderError):
        korvel.render_document(document, dialect="postgres")
    as_postgres = load_document(document)
    as_postgres["dialect"] = "postgres"
    assert korvel.render_document(json.dumps(as_postgres), dialect="postgres") == sql
    assert korvel.render_document(document, dialect="lenient") == sql
    # a document that names no dialect is checked, and passes where the
    # target reads it as the same statements
    assert korvel.render_document(_without_dialect(document), dialect="lenient") == sql
    assert korvel.render_document(_without_dialect(korvel.parse(CONCAT, "postgres")), dialect="postgres") == CONCAT
