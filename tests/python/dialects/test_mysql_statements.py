"""The mysql statements: INSERT and REPLACE, UPDATE and DELETE, the SET
variable list and the other SET / RESET / SHOW forms, GRANT and REVOKE with
privilege levels and accounts, prepared statements, USE and transactions.

Trees are compared with every meta squeezed to "start-end#id" (see
mysql_helpers.py), so the fragments pin spans and node ids exactly, gaps
left by abandoned attempts included.
"""

import pytest

from helpers import ident, own_sym, word_sym
from mysql_helpers import error, render, statement


def int_lit(start, end, node):
    return {"Literal": {"literal": {"kind": "Integer", "meta": f"{start}-{end}#{node}"},
                        "meta": f"{start}-{end}#{node + 1}"}}


def account(sym, start, end, node):
    return {"Account": {"user": ident(sym, start, end, node), "host": None, "meta": f"{start}-{end}#{node + 1}"}}


def table_t(start, node):
    return {"name": [ident(word_sym("t"), start, start + 1, node)], "alias": None, "alias_spelling": "As", "columns": [],
            "meta": f"{start}-{start + 1}#{node + 1}"}


# ---- INSERT and REPLACE ----------------------------------------------------------------


def test_insert_values_row_alias_and_on_duplicate_key_update():
    insert = statement("INSERT INTO t VALUES (1) AS n ON DUPLICATE KEY UPDATE a = n.a")["Insert"]
    assert insert["meta"] == "0-61#18"
    body = insert["insert"]
    assert body["verb"] == "Insert" and body["meta"] == "0-61#17"
    assert body["target"] == table_t(12, 1)
    assert body["source"] == {"Values": {"values": {
        "rows": [[{"Expr": {"expr": int_lit(22, 23, 3), "meta": "22-23#5"}}]], "meta": "14-24#6"},
        "meta": "14-24#7"}}
    assert body["row_alias"] == {"name": ident(own_sym(0), 28, 29, 8), "columns": [], "spelling": "As", "meta": "25-29#9"}
    assert body["upsert"] == {"OnDuplicateKeyUpdate": {"assignments": [{"Single": {
        "target": [ident(word_sym("a"), 54, 55, 10)],
        "value": {"Expr": {"expr": {"Column": {"name": [ident(own_sym(0), 58, 59, 11), ident(word_sym("a"), 60, 61, 12)],
                                               "meta": "58-61#13"}}, "meta": "58-61#14"}},
        "meta": "54-61#15"}}], "meta": "30-61#16"}}
    assert [body[k] for k in ("or_action", "with", "column_matching", "overriding", "returning")] == [None] * 5


@pytest.mark.parametrize("sql, source", [
    ("INSERT INTO t SET a = 1, b = DEFAULT",
     {"Set": {"assignments": [
         {"Single": {"target": [ident(word_sym("a"), 18, 19, 3)],
                     "value": {"Expr": {"expr": int_lit(22, 23, 4), "meta": "22-23#6"}}, "meta": "18-23#7"}},
         {"Single": {"target": [ident(own_sym(0), 25, 26, 8)],
                     "value": {"Default": {"default": {"meta": "29-36#9"}, "meta": "29-36#10"}},
                     "meta": "25-36#11"}}],
         "meta": "14-36#12"}}),
    ("INSERT INTO t DEFAULT VALUES", {"DefaultValues": {"default": {"meta": "14-21#3"}, "meta": "14-28#4"}}),
    ("INSERT INTO t VALUES (DEFAULT, 1)",
     {"Values": {"values": {"rows": [[
         {"Default": {"default": {"meta": "22-29#3"}, "meta": "22-29#4"}},
         {"Expr": {"expr": int_lit(31, 32, 5), "meta": "31-32#7"}}]], "meta": "14-33#8"}, "meta": "14-33#9"}}),
])
def test_insert_sources(sql, source):
    assert statement(sql)["Insert"]["insert"]["source"] == source


def test_replace_takes_no_into():
    replace = statement("REPLACE t VALUES (1)")["Insert"]
    assert replace["meta"] == "0-20#9"
    assert replace["insert"]["verb"] == "Replace"
    assert replace["insert"]["target"] == table_t(8, 1)
    assert replace["insert"]["upsert"] is None and replace["insert"]["row_alias"] is None


@pytest.mark.parametrize("sql, expected", [
    ("WITH c AS (SELECT 1) INSERT INTO t SELECT * FROM c",
     ("no `WITH` clause before `INSERT` (its CTE rides the `INSERT … SELECT` source)", "INSERT", 21, 27)),
    ("WITH c AS (SELECT 1) insert INTO t SELECT * FROM c",
     ("no `WITH` clause before `INSERT` (its CTE rides the `INSERT … SELECT` source)", "insert", 21, 27)),
    ("INSERT t VALUES (1)", ("`INTO`", "t", 7, 8)),
    ("INSERT IGNORE INTO t VALUES (1)", ("`INTO`", "IGNORE", 7, 13)),
    ("INSERT INTO t VALUES (1), (2),", ("`(` to open the INSERT VALUES row", "end of input", 30, 30)),
    ("INSERT INTO t VALUES (1, )", ("an expression", ")", 25, 26)),
    ("INSERT INTO t DEFAULT x", ("`VALUES`", "x", 22, 23)),
    ("INSERT INTO t (a) DEFAULT VALUES",
     ("`VALUES` or a query to populate the column list", "`DEFAULT VALUES`", 18, 32)),
    ("INSERT INTO t SET (a, b) = (1, 2)", ("an identifier", "(", 18, 19)),
    ("INSERT INTO t VALUES (1) ON CONFLICT DO NOTHING", ("`;` or end of input after a statement", "ON", 25, 27)),
    ("INSERT INTO t VALUES (1) RETURNING a",
     ("`;` or end of input after a statement", "RETURNING", 25, 34)),
    ("INSERT INTO t VALUES (1) ON DUPLICATE UPDATE a = 1", ("`KEY`", "UPDATE", 38, 44)),
    ("REPLACE INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = 1",
     ("`;` or end of input after a statement", "ON", 26, 28)),
    ("INSERT INTO t x", ("`DEFAULT VALUES`, `VALUES`, `SET`, or a query", "x", 14, 15)),
    ("INSERT INTO t PARTITION (p1) VALUES (1)",
     ("`DEFAULT VALUES`, `VALUES`, `SET`, or a query", "PARTITION", 14, 23)),
    ("INSERT INTO a.b.c VALUES (1)", ("a relation name of at most two parts (schema.table)", "a.b.c", 12, 17)),
])
def test_insert_errors(sql, expected):
    assert error(sql) == expected


# ---- UPDATE and DELETE -------------------------------------------------------------------


def test_delete_using_joins():
    delete = statement("DELETE FROM t USING t JOIN u ON t.id = u.id WHERE u.k = 1")["Delete"]
    assert delete["meta"] == "0-57#26"
    body = delete["delete"]
    assert body["meta"] == "0-57#25"
    (using,) = body["using"]
    assert using["meta"] == "20-43#17" and len(using["joins"]) == 1
    assert body["selection"]["Where"]["meta"] == "44-57#24"


def test_delete_order_by_and_limit():
    body = statement("DELETE FROM t ORDER BY a LIMIT 10")["Delete"]["delete"]
    assert body["order_by"] == [{"expr": {"Column": {"name": [ident(word_sym("a"), 23, 24, 3)], "meta": "23-24#4"}},
                                 "asc": None, "using": None, "nulls_first": None, "meta": "23-24#5"}]
    assert body["limit"] == {"limit": int_lit(31, 33, 6), "offset": None, "syntax": "LimitOffset",
                             "with_ties": None, "percent": None, "fetch_spelling": "FirstRows", "meta": "25-33#8"}
    assert body["meta"] == "0-33#9"


def test_update_with_alias_default_and_tail():
    body = statement("UPDATE t s SET s.a = DEFAULT, b = b + 1 WHERE c ORDER BY d LIMIT 1")["Update"]["update"]
    assert body["target"] == {"name": [ident(word_sym("t"), 7, 8, 1)], "inheritance": "Plain", "alias": ident(own_sym(0), 9, 10, 2),
                              "alias_spelling": "Bare", "meta": "7-10#3"}
    first, second = body["assignments"]
    assert first == {"Single": {"target": [ident(own_sym(0), 15, 16, 4), ident(word_sym("a"), 17, 18, 5)],
                                "value": {"Default": {"default": {"meta": "21-28#6"}, "meta": "21-28#7"}},
                                "meta": "15-28#8"}}
    assert second["Single"]["meta"] == "30-39#16"
    assert body["selection"]["Where"]["meta"] == "40-47#19"
    assert [len(body["order_by"]), body["limit"]["meta"]] == [1, "59-66#25"]
    assert [body["from"], body["returning"], body["meta"]] == [[], None, "0-66#26"]


def test_with_clause_stays_on_delete():
    body = statement("WITH c AS (SELECT 1) DELETE FROM t WHERE a IN (SELECT * FROM c)")["Delete"]["delete"]
    assert body["with"]["meta"] == "0-20#10"
    assert body["meta"] == "0-63#24"


@pytest.mark.parametrize("sql, expected", [
    ("DELETE FROM t AS x USING t JOIN u ON t.id = u.id WHERE u.k = 1",
     ("no alias on the delete target of a `DELETE … USING` statement",
      "DELETE FROM t AS x USING t JOIN u ON t.id = u.id", 0, 48)),
    ("DELETE t FROM t", ("`FROM`", "t", 7, 8)),
    ("DELETE FROM ONLY t", ("a target table supported by this dialect (without `ONLY`)", "ONLY", 12, 16)),
    ("DELETE IGNORE FROM t", ("`FROM`", "IGNORE", 7, 13)),
    ("DELETE FROM t PARTITION (p1)", ("`;` or end of input after a statement", "PARTITION", 14, 23)),
    ("DELETE FROM t WHERE CURRENT OF c", ("`;` or end of input after a statement", "OF", 28, 30)),
    ("UPDATE t PARTITION (p1) SET a = 1", ("`SET`", "PARTITION", 9, 18)),
    ("UPDATE t SET (a, b) = (1, 2)", ("an identifier", "(", 13, 14)),
    ("UPDATE t SET a = 1 FROM u", ("`;` or end of input after a statement", "FROM", 19, 23)),
    ("UPDATE t SET a = 1 RETURNING a", ("`;` or end of input after a statement", "RETURNING", 19, 28)),
    ("UPDATE t SET a 1", ("`=` in an UPDATE assignment", "1", 15, 16)),
])
def test_update_and_delete_errors(sql, expected):
    assert error(sql) == expected


def test_delete_without_using_takes_a_bare_alias():
    target = statement("DELETE FROM t x WHERE x.a = 1")["Delete"]["delete"]["target"]
    assert [target["alias"], target["alias_spelling"]] == [ident(own_sym(0), 14, 15, 2), "Bare"]


# ---- SET variable assignments -------------------------------------------------------------


def set_variables(sql):
    return statement(sql)["Session"]["session"]["SetVariables"]


def test_set_list_of_user_and_system_variables():
    sv = set_variables("SET @x = 1, @@global.y = 2, z := DEFAULT")
    assert sv["assignments"] == [
        {"UserVariable": {"name": ident(own_sym(0), 4, 6, 1), "assignment": "Equals", "value": int_lit(9, 10, 2),
                          "meta": "4-10#4"}},
        {"SystemVariable": {"scope": {"AtAtScoped": "Global"}, "name": [ident(own_sym(1), 12, 22, 5)],
                            "assignment": "Equals",
                            "value": {"Expr": {"expr": int_lit(25, 26, 6), "meta": "25-26#8"}}, "meta": "12-26#9"}},
        {"SystemVariable": {"scope": "Implicit", "name": [ident(own_sym(2), 28, 29, 10)], "assignment": "ColonEquals",
                            "value": {"Default": {"meta": "33-40#11"}}, "meta": "28-40#12"}},
    ]
    assert sv["meta"] == "0-40#13"


@pytest.mark.parametrize("sql, scope, name, value", [
    ("SET @@GLOBAL.sort_buffer_size = 1", {"AtAtScoped": "Global"}, [ident(own_sym(0), 4, 29, 1)],
     {"Expr": {"expr": int_lit(32, 33, 2), "meta": "32-33#4"}}),
    ("SET @@foo.bar = 1", "AtAt", [ident(own_sym(0), 4, 13, 1), ident(own_sym(1), 4, 13, 2)],
     {"Expr": {"expr": int_lit(16, 17, 3), "meta": "16-17#5"}}),
    ("SET @@global = 1", "AtAt", [ident(word_sym("global"), 4, 12, 1)],
     {"Expr": {"expr": int_lit(15, 16, 2), "meta": "15-16#4"}}),
    ("SET GLOBAL x = ON", {"Keyword": "Global"}, [ident(own_sym(0), 11, 12, 1)],
     {"Keyword": {"keyword": "On", "meta": "15-17#2"}}),
    ("SET PERSIST_ONLY x = ROW", {"Keyword": "PersistOnly"}, [ident(own_sym(0), 17, 18, 1)],
     {"Keyword": {"keyword": "Row", "meta": "21-24#2"}}),
    ("SET LOCAL x = 1", {"Keyword": "Local"}, [ident(own_sym(0), 10, 11, 1)],
     {"Expr": {"expr": int_lit(14, 15, 2), "meta": "14-15#4"}}),
    ("SET DEFAULT.key_buffer_size = 1", "Implicit", [ident(word_sym("default"), 4, 11, 1), ident(own_sym(0), 12, 27, 2)],
     {"Expr": {"expr": int_lit(30, 31, 3), "meta": "30-31#5"}}),
])
def test_system_variable_scopes_names_and_values(sql, scope, name, value):
    (assignment,) = set_variables(sql)["assignments"]
    system = assignment["SystemVariable"]
    assert [system["scope"], system["name"], system["value"]] == [scope, name, value]


@pytest.mark.parametrize("sql, name", [
    ("SET @'my var' = 1", ident(own_sym(0), 5, 13, 1, "Single")),
    ('SET @"v" = 1', ident(own_sym(0), 5, 8, 1, "Double")),
])
def test_quoted_user_variable_names(sql, name):
    (assignment,) = set_variables(sql)["assignments"]
    assert assignment["UserVariable"]["name"] == name
    assert assignment["UserVariable"]["meta"].startswith("4-")


def test_user_variable_value_takes_and():
    (assignment,) = set_variables("SET @x = a AND b")["assignments"]
    assert assignment["UserVariable"]["value"]["BinaryOp"]["op"] == "And"


@pytest.mark.parametrize("sql, expected", [
    ("SET @@session.a.b = 1", ("`=` or `:=` in a MySQL SET assignment", ".", 15, 16)),
    ("SET x = ON + 1", ("`;` or end of input after a statement", "+", 11, 12)),
    ("SET x TO 1", ("`=` or `:=` in a MySQL SET assignment", "TO", 6, 8)),
    ("SET DEFAULT = 1", ("an identifier", "DEFAULT", 4, 11)),
    ("SET global = 1", ("an identifier", "=", 11, 12)),
    ("SET CHARACTER x = 1", ("an identifier", "CHARACTER", 4, 13)),
    ("SET TIME ZONE 'UTC'", ("`=` or `:=` in a MySQL SET assignment", "ZONE", 9, 13)),
    ("SET SESSION AUTHORIZATION u", ("`=` or `:=` in a MySQL SET assignment", "u", 26, 27)),
    ("SET NAMES DEFAULT COLLATE x", ("`;` or end of input after a statement", "COLLATE", 18, 25)),
    ("SHOW x VERBOSE", ("`;` or end of input after a statement", "VERBOSE", 7, 14)),
])
def test_set_errors(sql, expected):
    assert error(sql) == expected


# ---- the other SET forms, RESET and SHOW of a setting ----------------------------------------


@pytest.mark.parametrize("sql, session", [
    ("SET NAMES DEFAULT", {"SetNames": {"value": {"Default": {"meta": "10-17#1"}}, "meta": "0-17#2"}}),
    ("SET NAMES utf8mb4 COLLATE utf8mb4_bin",
     {"SetNames": {"value": {"Charset": {
         "charset": {"Name": {"name": ident(own_sym(0), 10, 17, 1), "meta": "10-17#2"}},
         "collation": ident(own_sym(1), 26, 37, 3), "meta": "10-37#4"}}, "meta": "0-37#5"}}),
    ("SET CHARSET DEFAULT",
     {"SetCharacterSet": {"keyword": "Charset", "value": {"Default": {"meta": "12-19#1"}}, "meta": "0-19#2"}}),
    ("SET CHARACTER SET DEFAULT",
     {"SetCharacterSet": {"keyword": "CharacterSet", "value": {"Default": {"meta": "18-25#1"}},
                          "meta": "0-25#2"}}),
    ("SET CHARSET 'latin1'",
     {"SetCharacterSet": {"keyword": "Charset", "value": {"Charset": {
         "charset": {"Literal": {"literal": {"kind": "String", "meta": "12-20#1"}, "meta": "12-20#2"}},
         "meta": "12-20#3"}}, "meta": "0-20#4"}}),
    ("SET ROLE NONE", {"SetRole": {"scope": None, "role": {"None": {"meta": "9-13#1"}}, "meta": "0-13#2"}}),
    ("SET ROLE DEFAULT",
     {"SetRole": {"scope": None, "role": {"Value": {
         "value": {"Name": {"name": ident(own_sym(0), 9, 16, 1), "meta": "9-16#2"}}, "meta": "9-16#3"}},
         "meta": "0-16#4"}}),
    ("RESET x",
     {"Reset": {"scope": None, "target": {"Named": {"name": [ident(own_sym(0), 6, 7, 1)], "meta": "6-7#2"}},
                "meta": "0-7#3"}}),
    ("SHOW ALL", {"Show": {"target": {"All": {"meta": "5-8#1"}}, "verbose": False, "meta": "0-8#2"}}),
])
def test_session_forms(sql, session):
    stmt = statement(sql)["Session"]
    assert stmt["session"] == session
    assert stmt["meta"].split("#")[0] == session[next(iter(session))]["meta"].split("#")[0]


def test_set_session_is_a_scope_word_unless_characteristics_follows():
    (assignment,) = set_variables("SET SESSION sql_mode = ''")["assignments"]
    assert assignment["SystemVariable"]["scope"] == {"Keyword": "Session"}
    modes = statement("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")["Session"]["session"]
    assert list(modes) == ["SetSessionCharacteristics"]


@pytest.mark.parametrize("sql, ids", [
    ("SET RESOURCE GROUP g FOR 1 2", [("25-26#2"), ("27-28#3")]),
    ("SET RESOURCE GROUP g FOR 1, 2", [("25-26#2"), ("28-29#3")]),
])
def test_resource_group_thread_ids(sql, ids):
    group = statement(sql)["Session"]["session"]["SetResourceGroup"]
    assert [t["meta"] for t in group["thread_ids"]] == ids


def test_install_component_session_is_a_variable_name():
    assert error("INSTALL COMPONENT 'a' SET SESSION x = 1") == ("`=` or `:=` in a MySQL SET assignment", "x", 34, 35)


def test_install_component_set_element():
    (component,) = statement("INSTALL COMPONENT 'c' SET GLOBAL c.x = ON")["Install"]["install"].values()
    (element,) = component["set"]
    assert element == {"scope": "Global", "name": [ident(word_sym("c"), 33, 34, 2), ident(own_sym(0), 35, 36, 3)],
                       "assignment": "Equals", "value": {"On": {"meta": "39-41#4"}}, "meta": "26-41#5"}


# ---- GRANT and REVOKE ---------------------------------------------------------------------------


def access(sql):
    stmt = statement(sql)["AccessControl"]
    (kind,) = stmt["access"]
    return kind, stmt["access"][kind], stmt["meta"]


def test_grant_privileges_with_columns_on_a_database():
    kind, grant, meta = access("GRANT SELECT, INSERT (a, b) ON db.* TO 'u'@'h' WITH GRANT OPTION")
    assert [kind, meta, grant["meta"]] == ["AccountGrantPrivilege", "0-64#13", "0-64#12"]
    assert grant["privileges"] == {"List": {"privileges": [
        {"Known": {"kind": "Select", "columns": [], "meta": "6-12#1"}},
        {"Known": {"kind": "Insert", "columns": [ident(word_sym("a"), 22, 23, 2), ident(own_sym(0), 25, 26, 3)], "meta": "14-27#4"}},
    ], "meta": "6-27#5"}}
    assert grant["object"] == {"object_type": {"Table": {"explicit": False}},
                               "level": {"Database": {"database": ident(own_sym(1), 31, 33, 6), "meta": "31-35#7"}},
                               "meta": "28-35#8"}
    assert grant["grantees"] == [{"Account": {"user": ident(own_sym(2), 39, 42, 9, "Single"),
                                              "host": ident(own_sym(3), 43, 46, 10, "Single"), "meta": "39-46#11"}}]
    assert [grant["with_grant_option"], grant["grant_as"]] == [True, None]


def test_grant_as_user_with_role_all_except():
    _, grant, _ = access("GRANT SELECT ON t TO u AS v WITH ROLE ALL EXCEPT r")
    assert grant["grant_as"] == {"user": account(own_sym(1), 26, 27, 8),
                                 "with_role": {"All": {"except": [account(own_sym(2), 49, 50, 10)], "meta": "38-50#12"}},
                                 "meta": "23-50#13"}


@pytest.mark.parametrize("sql, with_role", [
    ("GRANT SELECT ON t TO u AS v WITH ROLE ALL", {"All": {"except": [], "meta": "38-41#10"}}),
    ("GRANT SELECT ON t TO u AS v WITH ROLE NONE", {"None": {"meta": "38-42#10"}}),
    ("GRANT SELECT ON t TO u AS v WITH ROLE DEFAULT", {"Default": {"meta": "38-45#10"}}),
    ("GRANT SELECT ON t TO u AS v WITH ROLE r", {"Roles": {"roles": [account(own_sym(2), 38, 39, 10)],
                                                            "meta": "38-39#12"}}),
    ("GRANT SELECT ON t TO u AS v", None),
])
def test_grant_as_role_specifications(sql, with_role):
    _, grant, _ = access(sql)
    assert grant["grant_as"]["with_role"] == with_role


@pytest.mark.parametrize("sql, kind, fields", [
    ("GRANT r1, r2 TO u WITH ADMIN OPTION", "AccountGrantRole",
     {"roles": [{"Account": {"user": ident(own_sym(0), 6, 8, 1), "host": None, "meta": "6-8#2"}},
                {"Account": {"user": ident(own_sym(1), 10, 12, 4), "host": None, "meta": "10-12#5"}}],
      "grantees": [account(own_sym(2), 16, 17, 7)], "with_admin_option": True, "meta": "0-35#9"}),
    ("GRANT PROXY ON a TO b, c", "AccountGrantProxy",
     {"proxy": account(word_sym("a"), 15, 16, 1),
      "grantees": [account(own_sym(0), 20, 21, 3), account(word_sym("c"), 23, 24, 5)],
      "with_grant_option": False, "meta": "0-24#7"}),
    ("REVOKE IF EXISTS ALL, GRANT OPTION FROM u IGNORE UNKNOWN USER", "AccountRevokeAll",
     {"if_exists": True, "privileges_keyword": False, "grantees": [account(own_sym(0), 40, 41, 2)],
      "ignore_unknown_user": True, "meta": "0-61#4"}),
    ("REVOKE PROXY ON a FROM b", "AccountRevokeProxy",
     {"if_exists": False, "proxy": account(word_sym("a"), 16, 17, 1), "grantees": [account(own_sym(0), 23, 24, 3)],
      "ignore_unknown_user": False, "meta": "0-24#5"}),
    ("REVOKE r FROM u", "AccountRevokeRole",
     {"if_exists": False, "roles": [account(own_sym(0), 7, 8, 1)], "grantees": [account(own_sym(1), 14, 15, 4)],
      "ignore_unknown_user": False, "meta": "0-15#6"}),
])
def test_grant_and_revoke_of_roles_proxies_and_all(sql, kind, fields):
    got_kind, got, _ = access(sql)
    assert got_kind == kind
    assert {k: got[k] for k in fields} == fields


@pytest.mark.parametrize("sql, privileges, level", [
    ("GRANT ALL PRIVILEGES ON *.* TO u", {"All": {"privileges_keyword": True, "meta": "6-20#1"}},
     {"Global": {"meta": "24-27#2"}}),
    ("GRANT ALL ON * TO u", {"All": {"privileges_keyword": False, "meta": "6-9#1"}},
     {"CurrentDatabase": {"meta": "13-14#2"}}),
    ("GRANT CREATE TEMPORARY TABLES ON db.t TO u",
     {"List": {"privileges": [{"Known": {"kind": "CreateTemporaryTables", "columns": [], "meta": "6-29#1"}}],
               "meta": "6-29#2"}},
     {"Object": {"name": [ident(own_sym(0), 33, 35, 3), ident(word_sym("t"), 36, 37, 4)], "meta": "33-37#5"}}),
    ("GRANT FROBNICATE ON t TO u",
     {"List": {"privileges": [{"Other": {"name": ident(own_sym(0), 6, 16, 1), "columns": [], "meta": "6-16#3"}}],
               "meta": "6-16#4"}},
     {"Object": {"name": [ident(word_sym("t"), 20, 21, 5)], "meta": "20-21#6"}}),
    ("GRANT select ON t TO u",
     {"List": {"privileges": [{"Known": {"kind": "Select", "columns": [], "meta": "6-12#1"}}],
               "meta": "6-12#2"}},
     {"Object": {"name": [ident(word_sym("t"), 16, 17, 3)], "meta": "16-17#4"}}),
])
def test_privilege_lists_and_levels(sql, privileges, level):
    _, grant, _ = access(sql)
    assert [grant["privileges"], grant["object"]["level"]] == [privileges, level]


@pytest.mark.parametrize("sql, object_type", [
    ("GRANT EXECUTE ON FUNCTION db.f TO u", "Function"),
    ("GRANT EXECUTE ON PROCEDURE p TO u", "Procedure"),
    ("GRANT SELECT ON TABLE t TO u", {"Table": {"explicit": True}}),
])
def test_privilege_object_types(sql, object_type):
    _, grant, _ = access(sql)
    assert grant["object"]["object_type"] == object_type


def test_revoke_all_on_a_level_is_a_privilege_revoke():
    kind, revoke, _ = access("REVOKE ALL ON *.* FROM u")
    assert kind == "AccountRevokePrivilege"
    assert revoke["privileges"] == {"All": {"privileges_keyword": False, "meta": "7-10#1"}}


@pytest.mark.parametrize("sql, expected", [
    ("GRANT r1 TO u WITH GRANT OPTION", ("`ADMIN`", "GRANT", 19, 24)),
    ("REVOKE r FROM u IGNORE x", ("`;` or end of input after a statement", "IGNORE", 16, 22)),
    ("GRANT SELECT u ON t TO v", ("`ON` or `TO`", "u", 13, 14)),
    ("GRANT CREATE TEMPORARY ON db.* TO u", ("`ON` or `TO`", "TEMPORARY", 13, 22)),
    ("GRANT DELETE (a) ON t TO u", ("`ON` or `TO`", "(", 13, 14)),
    ("GRANT 'u'@'h' ON t TO v", ("a privilege name", "ON", 14, 16)),
    ("GRANT SELECT TO u", ("a role name, not a privilege keyword", "u", 16, 17)),
    ("GRANT r (c) TO u", ("a role name without a column list", "u", 15, 16)),
    ("GRANT SELECT ON *.t TO u", ("`*` after `*.` in a MySQL priv_level", "t", 18, 19)),
    ("GRANT SELECT (a ON t TO u", ("`)` to close the privilege column list", "ON", 16, 18)),
    ("REVOKE r TO u", ("`ON` or `FROM`", "TO", 9, 11)),
    ("REVOKE SELECT ON t TO u", ("`FROM`", "TO", 19, 21)),
])
def test_grant_and_revoke_errors(sql, expected):
    assert error(sql) == expected


# ---- prepared statements and USE ----------------------------------------------------------------


@pytest.mark.parametrize("sql, stmt", [
    ("PREPARE s FROM 'SELECT 1'",
     {"PrepareFrom": {"prepare_from": {"name": ident(own_sym(0), 8, 9, 1), "source": {"Text": {
         "source": {"kind": "String", "meta": "15-25#2"}, "meta": "15-25#3"}}, "meta": "0-25#5"},
         "meta": "0-25#4"}}),
    ("PREPARE s FROM @q",
     {"PrepareFrom": {"prepare_from": {"name": ident(own_sym(0), 8, 9, 1), "source": {"Variable": {
         "name": ident(own_sym(1), 15, 17, 2), "meta": "15-17#3"}}, "meta": "0-17#5"}, "meta": "0-17#4"}}),
    ("EXECUTE s",
     {"ExecuteUsing": {"execute_using": {"name": ident(own_sym(0), 8, 9, 1), "using": [], "meta": "0-9#3"},
                       "meta": "0-9#2"}}),
    ("EXECUTE s USING @a, @b",
     {"ExecuteUsing": {"execute_using": {"name": ident(own_sym(0), 8, 9, 1),
                                         "using": [ident(word_sym("a"), 16, 18, 2), ident(own_sym(1), 20, 22, 3)],
                                         "meta": "0-22#5"}, "meta": "0-22#4"}}),
    ("DEALLOCATE PREPARE s",
     {"Deallocate": {"deallocate": {"keyword": "Deallocate", "prepare_keyword": True,
                                    "name": ident(own_sym(0), 19, 20, 1), "meta": "0-20#3"}, "meta": "0-20#2"}}),
    ("USE db", {"Use": {"use_statement": {"name": [ident(own_sym(0), 4, 6, 1)], "meta": "0-6#3"}, "meta": "0-6#2"}}),
])
def test_prepared_statements_and_use(sql, stmt):
    assert statement(sql) == stmt


@pytest.mark.parametrize("sql, expected", [
    ("PREPARE s FROM SELECT 1",
     ("a statement-source string or `@variable` after `PREPARE ... FROM`", "SELECT", 15, 21)),
    ("PREPARE s FROM @@q", ("a statement-source string or `@variable` after `PREPARE ... FROM`", "@@q", 15, 18)),
    ("PREPARE s AS SELECT 1", ("`FROM`", "AS", 10, 12)),
    ("EXECUTE s USING 1", ("a user variable reference (`@name`) in the `USING` list", "1", 16, 17)),
    ("EXECUTE s USING @a,", ("a user variable reference (`@name`) in the `USING` list", "end of input", 19, 19)),
    ("DEALLOCATE s", ("`PREPARE`", "s", 11, 12)),
    ("USE cat.db", ("a single unqualified schema name after USE (MySQL rejects a dotted name)",
                    "end of input", 10, 10)),
    ("USE cat.db x", ("a single unqualified schema name after USE (MySQL rejects a dotted name)", "x", 11, 12)),
])
def test_prepared_statement_and_use_errors(sql, expected):
    assert error(sql) == expected


# ---- transactions ---------------------------------------------------------------------------------


@pytest.mark.parametrize("sql, expected", [
    ("BEGIN IMMEDIATE", ("`;` or end of input after a statement", "IMMEDIATE", 6, 15)),
    ("XA START 97", ("an XID `gtrid` string or hex/binary literal", "97", 9, 11)),
])
def test_transaction_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, payload", [
    ("BEGIN", {"Begin": {"syntax": "Begin", "mode": None, "block": None, "modes": [], "meta": "0-5#1"}}),
    ("COMMIT", {"Commit": {"block": None, "meta": "0-6#1"}}),
    ("SAVEPOINT s", {"Savepoint": {"name": ident(own_sym(0), 10, 11, 1), "meta": "0-11#2"}}),
    ("RELEASE SAVEPOINT s",
     {"Release": {"savepoint_keyword": True, "savepoint": ident(own_sym(0), 18, 19, 1), "meta": "0-19#2"}}),
    ("ROLLBACK TO SAVEPOINT s",
     {"Rollback": {"block": None, "savepoint_keyword": True, "to_savepoint": ident(own_sym(0), 22, 23, 1),
                   "meta": "0-23#2"}}),
])
def test_transaction_statements(sql, payload):
    assert statement(sql)["Transaction"]["transaction"] == payload


def test_xa_gtrid_takes_a_hexadecimal_number():
    xid = statement("XA START 0x61, 'b', 1")["Xa"]["xa"]["Start"]["xid"]
    assert [xid["gtrid"], xid["bqual"], xid["meta"]] == [
        {"kind": "Integer", "meta": "9-13#1"}, {"kind": "String", "meta": "15-18#2"}, "9-21#5"]


def test_start_transaction_read_only():
    begin = statement("START TRANSACTION READ ONLY")["Transaction"]["transaction"]["Begin"]
    assert begin["modes"] == [{"AccessMode": {"access": "ReadOnly", "meta": "18-27#1"}}]


# ---- rendering ---------------------------------------------------------------------------------------


@pytest.mark.parametrize("sql, text", [
    ("insert into t values (1) as n on duplicate key update a = n.a",
     "INSERT INTO t VALUES (1) AS n ON DUPLICATE KEY UPDATE a = n.a"),
    ("replace t set a = 1", "REPLACE INTO t SET a = 1"),
    ("delete from t using t join u on t.id = u.id where u.k = 1 order by t.a limit 2",
     "DELETE FROM t USING t JOIN u ON t.id = u.id WHERE u.k = 1 ORDER BY t.a LIMIT 2"),
    ("set @a = 1, @@session.sql_mode := 'x', global y = on",
     "SET @a = 1, @@session.sql_mode = 'x', GLOBAL y = ON"),
    ("set character set utf8mb4", "SET CHARACTER SET utf8mb4"),
    ("grant select (a), usage on db.* to 'u'@'%' with grant option",
     "GRANT SELECT (a), USAGE ON db.* TO 'u'@'%' WITH GRANT OPTION"),
    ("revoke if exists r1, r2 from u ignore unknown user", "REVOKE IF EXISTS r1, r2 FROM u IGNORE UNKNOWN USER"),
    ("prepare s from 'SELECT 1'", "PREPARE s FROM 'SELECT 1'"),
    ("prepare s from @'q r'", "PREPARE s FROM @'q r'"),
    ("execute s using @a, @b", "EXECUTE s USING @a, @b"),
])
def test_canonical_rendering(sql, text):
    assert render(sql) == text
