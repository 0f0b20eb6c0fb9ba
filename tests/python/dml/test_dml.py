"""INSERT, REPLACE, UPDATE, DELETE and MERGE: their trees (spans and node ids
pinned by squeezing every meta to "start-end#id"), their error texts in the
lenient and the standard grammars, and their rendering.
"""

import pytest

import korvel
from helpers import error, ident, lit, statement
from tree_compare import assert_reading_kept

# Dialects that share the standard DML grammar and parse statements today.
STANDARD = ["ansi", "redshift"]
# Every dialect of the standard grammar, for statements without FROM items or queries.
ALL_STANDARD = ["ansi", "hive", "mssql", "redshift", "clickhouse", "databricks", "bigquery", "snowflake"]


def payload(sql, dialect="lenient"):
    (variant, body), = statement(sql, dialect).items()
    key = {"Insert": "insert", "Update": "update", "Delete": "delete", "Merge": "merge"}[variant]
    return body[key]


# ---------------------------------------------------------------------------
# Whole trees
# ---------------------------------------------------------------------------

def test_insert_values_tree_and_id_order():
    stmt = statement("INSERT INTO t VALUES (1)")
    assert stmt["Insert"]["meta"] == "0-24#9"
    ins = stmt["Insert"]["insert"]
    t = ins["target"]["name"][0]["sym"]
    assert ins == {
        "verb": "Insert", "or_action": None, "with": None,
        "target": {"name": [ident(t, 12, 13, 1)], "alias": None, "alias_spelling": "As", "columns": [],
                   "meta": "12-13#2"},
        "column_matching": None, "overriding": None,
        "source": {"Values": {"values": {"rows": [[{"Expr": {"expr": lit(22, 23, 3), "meta": "22-23#5"}}]],
                                         "meta": "14-24#6"}, "meta": "14-24#7"}},
        "row_alias": None, "upsert": None, "returning": None, "meta": "0-24#8",
    }


def test_update_tree_and_id_order():
    upd = payload("UPDATE t SET a = 1")
    t, a = upd["target"]["name"][0]["sym"], upd["assignments"][0]["Single"]["target"][0]["sym"]
    assert upd == {
        "with": None, "or_action": None,
        "target": {"name": [ident(t, 7, 8, 1)], "inheritance": "Plain", "alias": None, "alias_spelling": "As",
                   "meta": "7-8#2"},
        "assignments": [{"Single": {"target": [ident(a, 13, 14, 3)],
                                    "value": {"Expr": {"expr": lit(17, 18, 4), "meta": "17-18#6"}},
                                    "meta": "13-18#7"}}],
        "from": [], "selection": None, "order_by": [], "limit": None, "returning": None, "meta": "0-18#8",
    }
    assert statement("UPDATE t SET a = 1")["Update"]["meta"] == "0-18#9"


@pytest.mark.parametrize("dialect", ["lenient"] + STANDARD)
def test_delete_ids_run_name_target_delete_statement(dialect):
    stmt = statement("DELETE FROM t", dialect)
    d = stmt["Delete"]["delete"]
    assert d["target"]["meta"] == "12-13#2"
    assert (d["using"], d["selection"], d["meta"], stmt["Delete"]["meta"]) == ([], None, "0-13#3", "0-13#4")


@pytest.mark.parametrize("dialect", ["lenient"] + STANDARD)
def test_merge_ids_run_target_source_condition_action_clause(dialect):
    m = payload("MERGE INTO t USING s ON t.id = s.id WHEN MATCHED THEN DELETE", dialect)
    assert m["target"]["meta"] == "11-12#2"
    assert m["using"]["meta"] == "19-20#5"
    assert m["on"]["BinaryOp"]["meta"] == "24-35#12"
    assert m["clauses"] == [{"match_kind": "Matched", "condition": None,
                             "action": {"Delete": {"meta": "54-60#13"}}, "meta": "36-60#14"}]
    assert (m["returning"], m["meta"]) == (None, "0-60#15")


@pytest.mark.parametrize("dialect", ALL_STANDARD)
def test_every_standard_dialect_reads_the_standard_grammar(dialect):
    upd = payload("UPDATE t x SET a = 1 WHERE b = 2", dialect)
    assert (upd["target"]["alias_spelling"], upd["selection"]["Where"]["meta"]) == ("Bare", "21-32#14")
    assert payload("INSERT INTO t (a) VALUES (1), (DEFAULT)", dialect)["source"]["Values"]["meta"] == "18-39#10"
    assert error("DELETE FROM t WHERE a RETURNING *", dialect) == (
        "`;` or end of input after a statement", "RETURNING", 22, 31)


def test_update_of_a_table_named_extensions_is_an_update():
    # UPDATE EXTENSIONS is only the bare words (or a list in parentheses)
    upd = payload("update extensions set a = 1")
    assert upd["target"]["meta"] == "7-17#2" and upd["meta"] == "0-27#8"


# ---------------------------------------------------------------------------
# Fragments: (sql, dialect, path into the payload, expected)
# ---------------------------------------------------------------------------

def at(o, path):
    for step in path:
        o = o[step]
    return o


FRAGMENTS = [
    # INSERT statement level
    ("INSERT OR REPLACE INTO t VALUES (1)", "lenient", ["or_action"], "Replace"),
    ("INSERT OR IGNORE INTO t VALUES (1)", "lenient", ["or_action"], "Ignore"),
    ("REPLACE t VALUES (1)", "lenient", ["verb"], "Replace"),
    ("REPLACE INTO t SET a = 1", "lenient", ["source", "Set", "meta"], "15-24#8"),
    ("INSERT INTO t BY NAME SELECT * FROM s", "lenient", ["column_matching"], "ByName"),
    ("INSERT INTO t (a) BY POSITION SELECT 1", "lenient", ["column_matching"], "ByPosition"),
    ("WITH c AS (SELECT 1) INSERT INTO t SELECT * FROM c", "lenient", ["meta"], "0-50#21"),
    ("WITH c AS (SELECT 1) INSERT INTO t SELECT * FROM c", "ansi", ["with", "meta"], "0-20#10"),
    # targets, OVERRIDING and sources
    ("INSERT INTO s.t AS x (a) VALUES (1)", "lenient", ["target", "meta"], "12-24#5"),
    ("INSERT INTO t (SELECT 1)", "lenient", ["target", "columns"], []),
    ("INSERT INTO t OVERRIDING SYSTEM VALUE VALUES (1)", "lenient", ["overriding"], "SystemValue"),
    ("INSERT INTO t OVERRIDING USER VALUE VALUES (1)", "ansi", ["overriding"], "UserValue"),
    ("INSERT INTO t DEFAULT VALUES", "lenient", ["source"],
     {"DefaultValues": {"default": {"meta": "14-21#3"}, "meta": "14-28#4"}}),
    ("INSERT INTO t VALUES (1, DEFAULT)", "lenient", ["source", "Values", "values", "rows", 0, 1],
     {"Default": {"default": {"meta": "25-32#6"}, "meta": "25-32#7"}}),
    ("INSERT INTO t VALUES (1, 2,)", "lenient", ["source", "Values", "values", "meta"], "14-28#9"),
    ("INSERT INTO t VALUES (1), (2),", "lenient", ["source", "Values", "meta"], "14-30#10"),
    ("INSERT INTO t VALUES (1), (1, 2)", "ansi", ["source", "Values", "values", "rows", 1, 1, "Expr", "meta"],
     "30-31#11"),
    ("INSERT INTO t SELECT 1", "ansi", ["source", "Query", "meta"], "14-22#9"),
    ("INSERT INTO t VALUES (1) AS new (a)", "lenient", ["row_alias", "meta"], "25-35#10"),
    ("INSERT INTO t VALUES (1) AS new", "lenient", ["row_alias", "columns"], []),
    # upserts
    ("INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING", "lenient", ["upsert"],
     {"OnConflict": {"conflict": {"target": None, "action": {"Nothing": {"meta": "37-47#8"}}, "meta": "25-47#9"},
                     "meta": "25-47#10"}}),
    ("INSERT INTO t VALUES (1) ON CONFLICT ON CONSTRAINT pk DO NOTHING", "lenient",
     ["upsert", "OnConflict", "conflict", "target", "Constraint", "meta"], "37-53#9"),
    ("INSERT INTO t VALUES (1) ON CONFLICT (a, lower(b)) WHERE c > 0 DO UPDATE SET d = 1 WHERE e", "lenient",
     ["upsert", "OnConflict", "conflict", "target", "Index", "meta"], "37-62#21"),
    ("INSERT INTO t VALUES (1) ON CONFLICT (a, lower(b)) WHERE c > 0 DO UPDATE SET d = 1 WHERE e", "lenient",
     ["upsert", "OnConflict", "conflict", "action", "Update", "meta"], "63-90#29"),
    ("INSERT INTO t VALUES (1) on duplicate key update a = a + 1, b = 2", "lenient",
     ["upsert", "OnDuplicateKeyUpdate", "meta"], "25-65#21"),
    # RETURNING
    ("DELETE FROM t RETURNING *", "lenient", ["returning"],
     {"items": [{"Wildcard": {"options": None, "alias": None, "alias_spelling": "As", "meta": "24-25#3"}}],
      "meta": "14-25#4"}),
    ("DELETE FROM t RETURNING *, a AS b", "lenient", ["returning", "items", 1, "Expr", "meta"], "27-33#7"),
    ("DELETE FROM t RETURNING t.*", "lenient", ["returning", "items", 0, "QualifiedWildcard", "meta"], "24-27#5"),
    # UPDATE and the shared targets
    ("UPDATE t AS x SET a = 1", "lenient", ["target", "alias_spelling"], "As"),
    ("UPDATE t x SET a = 1", "ansi", ["target", "alias", "meta"], "9-10#2"),
    ("UPDATE t x SET a = 1", "ansi", ["target", "alias_spelling"], "Bare"),
    ("UPDATE t set a = 1", "lenient", ["target", "alias"], None),
    ('UPDATE t "set" SET a = 1', "lenient", ["target", "alias", "quote"], "Double"),
    ("UPDATE ONLY t SET a = 1", "lenient", ["target", "inheritance"], {"Only": "Bare"}),
    ("UPDATE ONLY (t) SET a = 1", "lenient", ["target", "inheritance"], {"Only": "Parenthesized"}),
    ("UPDATE t * SET a = 1", "lenient", ["target", "inheritance"], "Descendants"),
    ("UPDATE t SET a = DEFAULT", "lenient", ["assignments", 0, "Single", "value"],
     {"Default": {"default": {"meta": "17-24#4"}, "meta": "17-24#5"}}),
    ("UPDATE t SET a = default", "ansi", ["assignments", 0, "Single", "value", "Default", "meta"], "17-24#5"),
    ('UPDATE t SET a = "DEFAULT"', "lenient", ["assignments", 0, "Single", "value", "Expr", "meta"], "17-26#6"),
    ("UPDATE t SET (a, b) = (1, DEFAULT)", "lenient", ["assignments", 0, "Tuple", "source", "Row", "explicit"],
     False),
    ("UPDATE t SET (a, b) = (1, DEFAULT)", "lenient", ["assignments", 0, "Tuple", "meta"], "13-34#11"),
    ("UPDATE t SET (a, b) = ROW(1, 2)", "lenient", ["assignments", 0, "Tuple", "source", "Row", "meta"],
     "22-31#11"),
    ("UPDATE t SET (a, b) = (SELECT x, y FROM s)", "lenient",
     ["assignments", 0, "Tuple", "source", "Subquery", "meta"], "22-42#17"),
    ("UPDATE t SET (a, b) = DEFAULT", "lenient", ["assignments", 0, "Tuple", "source"],
     {"Default": {"default": {"meta": "22-29#5"}, "meta": "22-29#6"}}),
    ("UPDATE t SET a = 1 FROM s, u WHERE t.id = s.id", "ansi", ["selection", "Where", "meta"], "29-46#21"),
    ("UPDATE t SET a = 1 FROM s, u WHERE t.id = s.id", "lenient", ["from", 1, "meta"], "27-28#13"),
    ("UPDATE t SET a = 1 WHERE CURRENT OF c", "lenient", ["selection", "CurrentOf", "meta"], "19-37#9"),
    ("UPDATE OR IGNORE t SET a = 1", "lenient", ["or_action"], "Ignore"),
    ("UPDATE t SET a = 1 ORDER BY b LIMIT 2", "lenient", ["limit"],
     {"limit": lit(36, 37, 11), "offset": None, "syntax": "LimitOffset", "with_ties": None, "percent": None,
      "fetch_spelling": "FirstRows", "meta": "30-37#13"}),
    ("WITH c AS (SELECT 1) UPDATE t SET a = 1", "lenient", ["meta"], "0-39#18"),
    # DELETE
    ("DELETE FROM t USING u, v WHERE t.id = u.id", "ansi", ["using", 1, "meta"], "23-24#8"),
    ("DELETE FROM t x WHERE x.a = 1", "ansi", ["target", "alias_spelling"], "Bare"),
    ("DELETE FROM t WHERE CURRENT OF c", "lenient", ["selection", "CurrentOf", "cursor", "meta"], "31-32#3"),
    ("DELETE FROM t WHERE CURRENT = 1", "lenient", ["selection", "Where", "meta"], "14-31#8"),
    ("DELETE FROM t WHERE a = 1 ORDER BY b DESC LIMIT 10", "lenient", ["order_by", 0, "meta"], "35-41#11"),
    ("DELETE FROM t WHERE a = 1 ORDER BY b DESC LIMIT 10", "lenient", ["limit", "meta"], "42-50#14"),
    ("DELETE FROM ONLY t", "lenient", ["target", "inheritance"], {"Only": "Bare"}),
    ("WITH d AS (SELECT 1) DELETE FROM t", "lenient", ["meta"], "0-34#13"),
    # MERGE
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED THEN INSERT (a, b) VALUES (1, 2)", "ansi",
     ["clauses", 0, "action", "Insert", "meta"], "48-75#16"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED THEN INSERT VALUES (1, DEFAULT)", "lenient",
     ["clauses", 0, "action", "Insert", "values", 1], {"Default": {"default": {"meta": "66-73#11"},
                                                                    "meta": "66-73#12"}}),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED BY SOURCE THEN UPDATE SET a = 1", "lenient",
     ["clauses", 0, "match_kind"], "NotMatchedBySource"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED BY TARGET THEN INSERT *", "lenient",
     ["clauses", 0, "action"], {"InsertStar": {"meta": "58-66#8"}}),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN UPDATE SET *", "lenient",
     ["clauses", 0, "action"], {"UpdateStar": {"meta": "44-56#8"}}),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN ERROR", "lenient", ["clauses", 0, "action"],
     {"Error": {"meta": "44-49#8"}}),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED THEN INSERT BY NAME *", "lenient", ["clauses", 0, "action"],
     {"InsertByName": {"star": True, "meta": "48-64#8"}}),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED THEN INSERT DEFAULT VALUES", "lenient", ["clauses", 0, "action"],
     {"InsertDefault": {"default": {"meta": "55-62#8"}, "meta": "48-69#9"}}),
    ("MERGE INTO t USING s ON c WHEN MATCHED AND s.flag THEN DO NOTHING", "ansi", ["clauses", 0, "action"],
     {"DoNothing": {"meta": "55-65#11"}}),
    ("MERGE INTO t AS tgt USING s ON c WHEN MATCHED THEN DELETE", "lenient", ["target", "alias", "meta"],
     "16-19#2"),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN DELETE WHEN NOT MATCHED THEN DO NOTHING", "lenient",
     ["clauses", 1, "meta"], "51-83#11"),
    ("WITH x AS (SELECT 1) MERGE INTO t USING s ON c WHEN MATCHED THEN DELETE", "lenient", ["meta"], "0-71#20"),
]


@pytest.mark.parametrize("sql, dialect, path, expected", FRAGMENTS)
def test_fragment(sql, dialect, path, expected):
    assert at(payload(sql, dialect), path) == expected


@pytest.mark.parametrize("sql", ["INSERT INTO t VALUES (1)", "UPDATE t SET a = 1", "DELETE FROM t WHERE a",
                                 "MERGE INTO t USING s ON c WHEN MATCHED THEN DELETE",
                                 "INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING RETURNING *"])
def test_payload_and_statement_share_span_with_consecutive_ids(sql):
    (variant, body), = statement(sql).items()
    inner = next(v for k, v in body.items() if k != "meta")
    span, pid = inner["meta"].split("#")
    assert body["meta"] == f"{span}#{int(pid) + 1}"


# ---------------------------------------------------------------------------
# Errors: (sql, dialect, expected, found, start, end)
# ---------------------------------------------------------------------------

END = "`;` or end of input after a statement"
STD_SOURCE = "`DEFAULT VALUES`, `VALUES`, or a query"
NO_ONLY = "a target table supported by this dialect (without `ONLY`)"

ERRORS = [
    # INSERT and REPLACE
    ("INSERT t VALUES (1)", "`INTO`", "t", 7, 8, "lenient"),
    ("INSERT OR UPSERT INTO t VALUES (1)",
     "`ROLLBACK`, `ABORT`, `FAIL`, `IGNORE`, or `REPLACE` after `OR`", "UPSERT", 10, 16, "lenient"),
    ("INSERT OR IGNORE INTO t VALUES (1)", "`INTO`", "OR", 7, 9, "ansi"),
    ("INSERT IGNORE INTO t VALUES (1)", "`INTO`", "IGNORE", 7, 13, "lenient"),
    ("REPLACE OR IGNORE INTO t VALUES (1)", "an identifier", "OR", 8, 10, "lenient"),
    ("INSERT INTO t (a) BY NAME SELECT 1",
     "INSERT BY NAME without an explicit column list (DuckDB forbids both)", "SELECT", 26, 32, "lenient"),
    ("INSERT INTO t BY ROWID SELECT 1", "`NAME` or `POSITION` after `BY`", "ROWID", 17, 22, "lenient"),
    ("INSERT INTO t (a) DEFAULT VALUES",
     "`VALUES` or a query to populate the column list", "`DEFAULT VALUES`", 18, 32, "lenient"),
    ("INSERT INTO t (a) DEFAULT VALUES",
     "`VALUES` or a query to populate the column list", "`DEFAULT VALUES`", 18, 32, "ansi"),
    ("INSERT INTO t VALUES (1) RETURNING a", END, "RETURNING", 25, 34, "ansi"),
    ("INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING", END, "ON", 25, 27, "ansi"),
    ("INSERT INTO t x VALUES (1)", "`DEFAULT VALUES`, `VALUES`, `SET`, or a query", "x", 14, 15, "lenient"),
    ("INSERT INTO t OVERRIDING ANY VALUE VALUES (1)", "`SYSTEM` or `USER`", "ANY", 25, 28, "lenient"),
    ("INSERT INTO t OVERRIDING USER VALUES (1)", "`VALUE`", "VALUES", 30, 36, "lenient"),
    ("INSERT INTO t DEFAULT SELECT 1", "`VALUES`", "SELECT", 22, 28, "lenient"),
    ("INSERT INTO t VALUES (1), (2),", "`(` to open the INSERT VALUES row", "end of input", 30, 30, "ansi"),
    ("INSERT INTO t VALUES (1", "`)` to close the INSERT VALUES row", "end of input", 23, 23, "lenient"),
    ("INSERT INTO t (a VALUES (1)", "`)` to close the INSERT column list", "VALUES", 17, 23, "lenient"),
    ("INSERT INTO t SET a = 1, b = DEFAULT", STD_SOURCE, "SET", 14, 17, "ansi"),
    ("INSERT INTO t FROM s", STD_SOURCE, "FROM", 14, 18, "ansi"),
    ("INSERT INTO t VALUES (1) $$", "a well-formed SQL token", "stray byte", 25, 26, "ansi"),
    ("DELETE FROM t WHERE CURRENT OF 'x",
     "a well-formed SQL token", "unterminated string literal", 31, 33, "lenient"),
    ("INSERT INTO t VALUES ()", "an expression", ")", 22, 23, "lenient"),
    ("INSERT INTO t VALUES (1, 2,)", "an expression", ")", 27, 28, "ansi"),
    # conflict clauses
    ("INSERT INTO t VALUES (1) ON CONFLICT DO SELECT", "`UPDATE`", "SELECT", 40, 46, "lenient"),
    ("INSERT INTO t VALUES (1) ON CONFLICT (a)", "`DO`", "end of input", 40, 40, "lenient"),
    ("INSERT INTO t VALUES (1) ON CONFLICT (a DO NOTHING",
     "`)` to close the ON CONFLICT target", "DO", 40, 42, "lenient"),
    ("INSERT INTO t VALUES (1) ON CONFLICT ON pk DO NOTHING", "`CONSTRAINT`", "pk", 40, 42, "lenient"),
    ("INSERT INTO t VALUES (1) ON DUPLICATE UPDATE a = 1", "`KEY`", "UPDATE", 38, 44, "lenient"),
    ("INSERT INTO t VALUES (1) ON CONFLICT DO UPDATE a = 1", "`SET`", "a", 47, 48, "lenient"),
    # UPDATE and assignments
    ("UPDATE t SET a = DEFAULT + 1", END, "+", 25, 26, "lenient"),
    ("UPDATE t SET (a, b) = 5", "`(` to open the assigned row", "5", 22, 23, "lenient"),
    ("UPDATE t SET (a, b) = ROW 5", "`(` to open the assigned row", "ROW", 22, 25, "lenient"),
    ("UPDATE t SET (a, b) = (1, 2)", "an identifier", "(", 13, 14, "ansi"),
    ("UPDATE t SET (a, b = (1, 2)", "`)` to close the column list", "=", 19, 20, "lenient"),
    ("UPDATE t SET (a) = ((SELECT 1)", "`)` to close the assigned row", "end of input", 30, 30, "lenient"),
    ("UPDATE t SET (a) = (SELECT 1", "`)` to close the row subquery", "end of input", 28, 28, "lenient"),
    ("UPDATE t SET (a) = ROW(1", "`)` to close the row constructor", "end of input", 24, 24, "lenient"),
    ("UPDATE t SET a == 1", "`=` in an UPDATE assignment", "==", 15, 17, "lenient"),
    ("UPDATE t SET a = 1,", "an identifier", "end of input", 19, 19, "lenient"),
    ("UPDATE t a = 1", "`SET`", "=", 11, 12, "lenient"),
    ("UPDATE OR IGNORE t SET a = 1", "an identifier", "OR", 7, 9, "ansi"),
    ("UPDATE t SET a = 1 ORDER BY b LIMIT 2", END, "ORDER", 19, 24, "ansi"),
    ("UPDATE t SET a = 1 RETURNING *", END, "RETURNING", 19, 28, "ansi"),
    ("UPDATE ONLY (t SET a = 1", "`)` to close the `ONLY` target", "SET", 15, 18, "lenient"),
    ("UPDATE ONLY t SET a = 1", NO_ONLY, "ONLY", 7, 11, "ansi"),
    ("UPDATE t * SET a = 1", "a table relation supported by this dialect", "*", 9, 10, "ansi"),
    # DELETE
    ("DELETE t WHERE a = 1", "`FROM`", "t", 7, 8, "lenient"),
    ("DELETE t WHERE a = 1", "`FROM`", "t", 7, 8, "ansi"),
    ("DELETE FROM t LIMIT 2 OFFSET 3", END, "OFFSET", 22, 28, "lenient"),
    ("DELETE FROM t ORDER BY a LIMIT 1", END, "ORDER", 14, 19, "ansi"),
    ("DELETE FROM t RETURNING *", END, "RETURNING", 14, 23, "ansi"),
    ("DELETE FROM ONLY t", NO_ONLY, "ONLY", 12, 16, "ansi"),
    # MERGE
    ("MERGE INTO t USING s ON c", "`WHEN`", "end of input", 25, 25, "lenient"),
    ("MERGE INTO t USING s, u ON c WHEN MATCHED THEN DELETE", "`ON`", ",", 20, 21, "lenient"),
    ("MERGE t USING s ON c WHEN MATCHED THEN DELETE", "`INTO`", "t", 6, 7, "lenient"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED BY x THEN DO NOTHING",
     "`SOURCE` or `TARGET` after `NOT MATCHED BY`", "x", 46, 47, "lenient"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED THEN ERROR",
     "`INSERT` or `DO NOTHING` after `WHEN NOT MATCHED ... THEN`", "ERROR", 48, 53, "lenient"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED BY SOURCE THEN INSERT VALUES (1)",
     "`UPDATE`, `DELETE`, or `DO NOTHING` after `WHEN NOT MATCHED BY SOURCE ... THEN`", "INSERT", 58, 64, "lenient"),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN INSERT VALUES (1)",
     "`UPDATE`, `DELETE`, or `DO NOTHING` after `WHEN MATCHED ... THEN`", "INSERT", 44, 50, "ansi"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED THEN UPDATE SET a = 1",
     "`INSERT` or `DO NOTHING` after `WHEN NOT MATCHED ... THEN`", "UPDATE", 48, 54, "ansi"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED THEN INSERT BY POSITION", "`NAME`", "POSITION", 58, 66, "lenient"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED THEN INSERT DEFAULT", "`VALUES`", "end of input", 62, 62, "lenient"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED THEN INSERT DEFAULT VALUES", "`VALUES`", "DEFAULT", 55, 62, "ansi"),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN DO SOMETHING", "`NOTHING`", "SOMETHING", 47, 56, "lenient"),
    ("MERGE INTO t USING s ON c WHEN NOT MATCHED BY SOURCE THEN DELETE", "`THEN`", "BY", 43, 45, "ansi"),
    ("WITH x AS (SELECT 1) MERGE INTO t USING s ON c WHEN MATCHED THEN DELETE",
     "no `WITH` clause before `MERGE` (the standard merge statement takes none)", "MERGE", 21, 26, "ansi"),
    ("MERGE INTO ONLY t USING s ON c WHEN MATCHED THEN DELETE", NO_ONLY, "ONLY", 11, 15, "ansi"),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN UPDATE SET *", "an identifier", "*", 55, 56, "ansi"),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN DELETE RETURNING *", END, "RETURNING", 51, 60, "ansi"),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN ERROR",
     "`UPDATE`, `DELETE`, or `DO NOTHING` after `WHEN MATCHED ... THEN`", "ERROR", 44, 49, "ansi"),
]


@pytest.mark.parametrize("sql, expected, found, start, end, dialect", ERRORS)
def test_error(sql, expected, found, start, end, dialect):
    assert error(sql, dialect) == (expected, found, start, end)


# ---------------------------------------------------------------------------
# Rendering
# ---------------------------------------------------------------------------

RENDERED = [
    ("WITH x AS (SELECT 1) INSERT INTO t SELECT * FROM x", None),
    ("WITH RECURSIVE x AS (SELECT 1) DELETE FROM t", None),
    ("REPLACE INTO t VALUES (1)", None),
    ("REPLACE t VALUES (1)", "REPLACE INTO t VALUES (1)"),
    ("INSERT OR IGNORE INTO t VALUES (1)", None),
    ("INSERT INTO t DEFAULT VALUES", None),
    ("INSERT INTO t SET a = 1, b = DEFAULT", None),
    ("INSERT INTO t (a, b) VALUES (1, DEFAULT), (2, 3)", None),
    ("insert into t values (1, 2,), (3, 4),", "INSERT INTO t VALUES (1, 2), (3, 4)"),
    ("INSERT INTO s.t AS x (a) BY POSITION OVERRIDING USER VALUE SELECT 1", None),
    ("INSERT INTO t BY NAME SELECT * FROM s", None),
    ("INSERT INTO t VALUES (1) AS new ON DUPLICATE KEY UPDATE a = new.a", None),
    ("INSERT INTO t VALUES (1) AS new (a, b)", "INSERT INTO t VALUES (1) AS new(a, b)"),
    ("INSERT INTO t VALUES (1) ON CONFLICT (a) WHERE a > 0 DO UPDATE SET b = 2 WHERE b < 3", None),
    ("INSERT INTO t VALUES (1) ON CONFLICT ON CONSTRAINT c DO NOTHING", None),
    ("INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING RETURNING *, a AS b", None),
    ("UPDATE t SET (a, b) = ROW(1, 2)", None),
    ("UPDATE t SET (a, b) = (SELECT 1, 2)", None),
    ("UPDATE t SET (a, b) = (1, DEFAULT), c = DEFAULT", None),
    ("UPDATE t SET (a) = DEFAULT", None),
    ("UPDATE t SET a = 1 WHERE CURRENT OF c", None),
    ("UPDATE OR ROLLBACK t x SET a = 1 FROM s, u WHERE t.id = s.id ORDER BY a DESC LIMIT 2 RETURNING a",
     "UPDATE OR ROLLBACK t AS x SET a = 1 FROM s, u WHERE t.id = s.id ORDER BY a DESC LIMIT 2 RETURNING a"),
    ("UPDATE ONLY (t) SET a = 1", None),
    ("UPDATE t * SET a = 1", None),
    ("DELETE FROM ONLY t USING u WHERE t.id = u.id RETURNING *", None),
    ("DELETE FROM t x WHERE x.a = 1 ORDER BY a LIMIT 1", "DELETE FROM t AS x WHERE x.a = 1 ORDER BY a LIMIT 1"),
    ("MERGE INTO t USING s ON t.id = s.id WHEN NOT MATCHED BY TARGET THEN INSERT VALUES (s.id)",
     "MERGE INTO t USING s ON t.id = s.id WHEN NOT MATCHED THEN INSERT VALUES (s.id)"),
    ("MERGE INTO t AS g USING s JOIN u ON s.a = u.a ON g.id = s.id WHEN MATCHED AND s.x = 1 THEN UPDATE SET * "
     "WHEN NOT MATCHED THEN INSERT BY NAME * WHEN NOT MATCHED BY SOURCE THEN DO NOTHING", None),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN ERROR WHEN NOT MATCHED THEN INSERT DEFAULT VALUES "
     "RETURNING *", None),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN UPDATE SET a = 1, b = DEFAULT WHEN NOT MATCHED THEN "
     "INSERT (a) OVERRIDING SYSTEM VALUE VALUES (1) WHEN NOT MATCHED THEN INSERT BY NAME", None),
    ("WITH u AS (UPDATE t SET a = 1 RETURNING *) SELECT * FROM u", None),
    ("WITH a AS (WITH b AS (SELECT 1) INSERT INTO t SELECT * FROM b RETURNING *) SELECT * FROM a", None),
    ("WITH d AS (DELETE FROM t RETURNING *), i AS (INSERT INTO s SELECT * FROM d RETURNING *), "
     "m AS (MERGE INTO t USING s ON c WHEN MATCHED THEN DELETE) SELECT 1", None),
]


@pytest.mark.parametrize("sql, expected", RENDERED)
def test_render_sql(sql, expected):
    assert korvel.render_sql(sql, dialect="lenient") == (expected or sql)


@pytest.mark.parametrize("sql, expected", [
    ("INSERT INTO t AS x (a) VALUES (1, 'secret')", "INSERT INTO id AS id (id) VALUES (?, ?)"),
    ("UPDATE t x SET a = 5 WHERE b = 'k'", "UPDATE id AS id SET id = ? WHERE id = ?"),
    ("MERGE INTO t USING s ON a = 1 WHEN MATCHED THEN UPDATE SET b = 2",
     "MERGE INTO id USING id ON id = ? WHEN MATCHED THEN UPDATE SET id = ?"),
])
def test_redacted_mode_keeps_every_keyword(sql, expected):
    assert korvel.render_sql(sql, dialect="lenient", mode="redacted") == expected


@pytest.mark.parametrize("sql", ["INSERT INTO t VALUES (1)", "UPDATE t x SET a = 1 WHERE b",
                                 "DELETE FROM t USING u", "MERGE INTO t USING s ON c WHEN MATCHED THEN DELETE"])
@pytest.mark.parametrize("dialect", STANDARD)
def test_standard_dialects_render_what_they_parse(sql, dialect):
    text = korvel.render_sql(sql, dialect=dialect)
    assert korvel.render_sql(text, dialect=dialect) == text


@pytest.mark.parametrize("sql, target, expected", [
    ("INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING", "mysql", "target does not support ON CONFLICT at bytes 25..47"),
    ("INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 2", "postgres",
     "target does not support ON DUPLICATE KEY UPDATE at bytes 25..54"),
    ("DELETE FROM t RETURNING *", "mysql", "target does not support RETURNING at bytes 14..25"),
    ("UPDATE t SET a = 1 RETURNING a", "ansi", "target does not support RETURNING at bytes 19..30"),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN DELETE RETURNING *", "snowflake",
     "target does not support RETURNING at bytes 51..62"),
])
def test_transpile_refuses_clauses_the_target_lacks(sql, target, expected):
    with pytest.raises(korvel.RenderError) as info:
        korvel.transpile(sql, source_dialect="lenient", target_dialect=target)
    assert str(info.value) == expected


@pytest.mark.parametrize("sql, target", [
    ("INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING RETURNING *", "duckdb"),
    ("INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 2", "mysql"),
    ("MERGE INTO t USING s ON c WHEN MATCHED THEN DELETE", "ansi"),
])
def test_transpile_passes_clauses_the_target_has(sql, target):
    assert korvel.transpile(sql, source_dialect="lenient", target_dialect=target) == sql


def test_render_document_matches_render_sql():
    for sql, _ in RENDERED:
        document = korvel.parse(sql, dialect="lenient")
        assert korvel.render_document(document, dialect="lenient") == korvel.render_sql(sql, dialect="lenient")


def test_insert_of_many_rows_parses():
    rows = ", ".join(f"({i}, 'v{i}', NULL)" for i in range(2000))
    ins = payload(f"INSERT INTO t VALUES {rows}")
    assert len(ins["source"]["Values"]["values"]["rows"]) == 2000


# A row alias after a query source would be read as the alias of the
# query's last select item: the query keeps its parentheses.
@pytest.mark.parametrize("dialect, sql, rendered", [
    ("lenient", "INSERT INTO t BY NAME (SELECT 1) AS a", "INSERT INTO t BY NAME (SELECT 1) AS a"),
    ("mysql", "INSERT INTO t (SELECT a FROM u) AS n", "INSERT INTO t (SELECT a FROM u) AS n"),
    ("mysql", "INSERT INTO t (SELECT a FROM u)", "INSERT INTO t SELECT a FROM u"),
])
def test_a_query_source_before_a_row_alias_keeps_its_parentheses(dialect, sql, rendered):
    assert_reading_kept(sql, dialect, rendered)
