"""GRANT and REVOKE of privileges and roles in the shared grammar: trees with
exact spans and node ids (including the ids of privilege words and items the
tree does not keep), error texts, and rendering.
"""

import pytest

import korvel
from statement_trees import END, STANDARD, error, ident, statement


def access(sql, dialect="lenient"):
    stmt = statement(sql, dialect)["AccessControl"]
    return stmt["access"], stmt["meta"]


def name_grantee(sym, ident_meta, role_meta, meta, group=False):
    return {"group": group, "spec": {"Name": {"name": ident(sym, ident_meta), "meta": role_meta}}, "meta": meta}


TREES = [
    # The word SELECT takes id 1 and is not kept: no node of the tree has it.
    ("GRANT SELECT ON t TO u",
     {"Grant": {"privileges": {"List": {"privileges": [{"Known": {"kind": "Select", "columns": [],
                                                                  "meta": "6-12#2"}}], "meta": "6-12#3"}},
                "object": {"Table": {"explicit": False, "names": [[ident("t", "16-17#4")]], "meta": "16-17#5"}},
                "grantees": [name_grantee("u", "21-22#6", "21-22#7", "21-22#8")],
                "with_grant_option": False, "granted_by": None, "meta": "0-22#9"}}, "0-22#10"),
    ("GRANT ALL PRIVILEGES ON t TO u",
     {"Grant": {"privileges": {"All": {"privileges_keyword": True, "meta": "6-20#1"}},
                "object": {"Table": {"explicit": False, "names": [[ident("t", "24-25#2")]], "meta": "24-25#3"}},
                "grantees": [name_grantee("u", "29-30#4", "29-30#5", "29-30#6")],
                "with_grant_option": False, "granted_by": None, "meta": "0-30#7"}}, "0-30#8"),
    # The items turned into role names leave their ids (2 and 4) unused.
    ("GRANT r1, r2 TO u WITH ADMIN OPTION",
     {"GrantRole": {"roles": [ident("r1", "6-8#1"), ident("r2", "10-12#3")],
                    "grantees": [name_grantee("u", "16-17#5", "16-17#6", "16-17#7")],
                    "with_admin_option": True, "granted_by": None, "meta": "0-35#8"}}, "0-35#9"),
    ("REVOKE GRANT OPTION FOR SELECT ON t FROM u CASCADE",
     {"Revoke": {"grant_option_for": True,
                 "privileges": {"List": {"privileges": [{"Known": {"kind": "Select", "columns": [],
                                                                   "meta": "24-30#2"}}], "meta": "24-30#3"}},
                 "object": {"Table": {"explicit": False, "names": [[ident("t", "34-35#4")]], "meta": "34-35#5"}},
                 "grantees": [name_grantee("u", "41-42#6", "41-42#7", "41-42#8")],
                 "granted_by": None, "behavior": "Cascade", "meta": "0-50#9"}}, "0-50#10"),
    ("REVOKE ADMIN OPTION FOR r FROM u RESTRICT",
     {"RevokeRole": {"admin_option_for": True, "roles": [ident("r", "24-25#1")],
                     "grantees": [name_grantee("u", "31-32#3", "31-32#4", "31-32#5")],
                     "granted_by": None, "behavior": "Restrict", "meta": "0-41#6"}}, "0-41#7"),
    # REVOKE ALL [PRIVILEGES] is read as GRANT reads it.
    ("REVOKE ALL ON t FROM u",
     {"Revoke": {"grant_option_for": False, "privileges": {"All": {"privileges_keyword": False, "meta": "7-10#1"}},
                 "object": {"Table": {"explicit": False, "names": [[ident("t", "14-15#2")]], "meta": "14-15#3"}},
                 "grantees": [name_grantee("u", "21-22#4", "21-22#5", "21-22#6")],
                 "granted_by": None, "behavior": None, "meta": "0-22#7"}}, "0-22#8"),
]


@pytest.mark.parametrize("sql,payload,meta", TREES)
def test_access_trees(sql, payload, meta):
    assert access(sql) == (payload, meta)


@pytest.mark.parametrize("dialect", STANDARD)
def test_standard_dialects_parse_grant_and_revoke(dialect):
    for sql in ("GRANT SELECT ON t TO u", "REVOKE r FROM u", "GRANT ALL ON TABLE t TO PUBLIC"):
        assert access(sql, dialect) == access(sql)


def test_privileges_with_column_lists():
    privileges = access("GRANT SELECT (a, b), INSERT, UPDATE (c) ON t TO u")[0]["Grant"]["privileges"]
    assert privileges == {"List": {"privileges": [
        {"Known": {"kind": "Select", "columns": [ident("a", "14-15#2"), ident("b", "17-18#3")], "meta": "6-19#4"}},
        {"Known": {"kind": "Insert", "columns": [], "meta": "21-27#6"}},
        {"Known": {"kind": "Update", "columns": [ident("c", "37-38#8")], "meta": "29-39#9"}},
    ], "meta": "6-39#10"}}


def test_other_and_temporary_privileges():
    privileges = access("GRANT TEMP, TEMPORARY, frobnicate ON DATABASE d TO u")[0]["Grant"]["privileges"]
    assert [next(iter(p.values())).get("kind") for p in privileges["List"]["privileges"]] == [
        "Temp", "Temporary", None]
    assert privileges["List"]["privileges"][2] == {
        "Other": {"name": ident("frobnicate", "23-33#5"), "columns": [], "meta": "23-33#6"}}


OBJECTS = [
    # GRANT USAGE ON ...: USAGE takes id 1, the privilege 2, the list 3.
    ("ON TABLE t1, s.t2", {"Table": {"explicit": True, "names": [[ident("t1", "21-23#4")],
                                                                  [ident("s", "25-26#5"), ident("t2", "27-29#6")]],
                                     "meta": "15-29#7"}}),
    ("ON ALL TABLES IN SCHEMA s1, s2",
     {"AllInSchema": {"kind": "Tables", "schemas": [[ident("s1", "36-38#4")], [ident("s2", "40-42#5")]],
                      "meta": "15-42#6"}}),
    ("ON FOREIGN DATA WRAPPER w",
     {"Named": {"kind": "ForeignDataWrapper", "names": [[ident("w", "36-37#4")]], "meta": "15-37#5"}}),
    ("ON FOREIGN SERVER s", {"Named": {"kind": "ForeignServer", "names": [[ident("s", "30-31#4")]],
                                       "meta": "15-31#5"}}),
    ("ON SEQUENCE q", {"Named": {"kind": "Sequence", "names": [[ident("q", "24-25#4")]], "meta": "15-25#5"}}),
    ("ON FUNCTION f",
     {"Routines": {"kind": "Function", "routines": [{"name": [ident("f", "24-25#4")], "arg_types": None,
                                                     "meta": "24-25#5"}], "meta": "15-25#6"}}),
    ("ON FUNCTION f()",
     {"Routines": {"kind": "Function", "routines": [{"name": [ident("f", "24-25#4")], "arg_types": [],
                                                     "meta": "24-27#5"}], "meta": "15-27#6"}}),
]


@pytest.mark.parametrize("on,expected", OBJECTS)
def test_grant_objects(on, expected):
    assert access(f"GRANT USAGE {on} TO u")[0]["Grant"]["object"] == expected


def test_routine_signatures_read_data_types():
    obj = access("GRANT EXECUTE ON PROCEDURE p(INT, TEXT), q TO r")[0]["Grant"]["object"]["Routines"]
    assert [len(r["arg_types"] or []) for r in obj["routines"]] == [2, 0]
    assert obj["routines"][1]["arg_types"] is None


def test_grantees_and_granted_by():
    grant = access("GRANT SELECT ON t TO GROUP staff, PUBLIC, CURRENT_USER GRANTED BY CURRENT_ROLE")[0]["Grant"]
    assert grant["grantees"] == [
        name_grantee("staff", "27-32#6", "27-32#7", "21-32#8", group=True),
        {"group": False, "spec": {"Public": {"meta": "34-40#9"}}, "meta": "34-40#10"},
        {"group": False, "spec": {"CurrentUser": {"meta": "42-54#11"}}, "meta": "42-54#12"},
    ]
    assert grant["granted_by"] == {"CurrentRole": {"meta": "66-78#13"}}


def test_privilege_words_become_role_names():
    assert access("GRANT select TO u")[0]["GrantRole"]["roles"] == [ident("select", "6-12#1")]
    assert access("REVOKE admin FROM u")[0]["RevokeRole"]["roles"] == [ident("admin", "7-12#1")]


ERRORS = [
    ("GRANT ALL TO u", ("`ON`", "TO", 10, 12)),
    ("GRANT SELECT ON t TO u WITH ADMIN OPTION", ("`GRANT`", "ADMIN", 28, 33)),
    ("GRANT r1 TO u WITH GRANT OPTION", ("`ADMIN`", "GRANT", 19, 24)),
    ("GRANT SELECT (a) TO u", ("a role name without a column list", "u", 20, 21)),
    ("GRANT SELECT ON t TO u GRANTED", ("`BY`", "end of input", 30, 30)),
    ("GRANT SELECT ON t TO u CASCADE", (END, "CASCADE", 23, 30)),
    ("GRANT SELECT ON t", ("`TO`", "end of input", 17, 17)),
    ("GRANT SELECT x", ("`ON` or `TO`", "x", 13, 14)),
    ("GRANT TO u", ("an identifier", "TO", 6, 8)),
    ("GRANT SELECT ( ) ON t TO u", ("an identifier", ")", 15, 16)),
    ("GRANT SELECT (a ON t TO u", ("`)` to close the privilege column list", "ON", 16, 18)),
    ("GRANT SELECT ON ALL VIEWS IN SCHEMA s TO u",
     ("`TABLES`, `SEQUENCES`, `FUNCTIONS`, `PROCEDURES`, or `ROUTINES`", "VIEWS", 20, 25)),
    ("GRANT SELECT ON ALL TABLES SCHEMA s TO u", ("`IN`", "SCHEMA", 27, 33)),
    ("GRANT USAGE ON FOREIGN TABLE t TO u", ("`SERVER`", "TABLE", 23, 28)),
    ("GRANT USAGE ON FOREIGN DATA w TO u", ("`WRAPPER`", "w", 28, 29)),
    ("GRANT EXECUTE ON FUNCTION f(INT TO u", ("`)` to close the routine argument list", "TO", 32, 34)),
    ("REVOKE GRANT OPTION FOR r FROM u", ("`ON`", "FROM", 26, 30)),
    ("REVOKE GRANT OPTION SELECT ON t FROM u", ("`FOR`", "SELECT", 20, 26)),
    ("REVOKE ADMIN OPTION FOR SELECT ON t FROM u", ("`FROM`", "ON", 31, 33)),
    ("REVOKE r TO u", ("`ON` or `FROM`", "TO", 9, 11)),
    ("REVOKE SELECT ON t TO u", ("`FROM`", "TO", 19, 21)),
]


@pytest.mark.parametrize("sql,expected", ERRORS)
def test_access_errors(sql, expected):
    assert error(sql) == expected


RENDERED = [
    ("GRANT ALL ON t TO u", "GRANT ALL PRIVILEGES ON t TO u"),
    ("GRANT SELECT (a, b), INSERT ON TABLE t1, t2 TO GROUP g, PUBLIC WITH GRANT OPTION GRANTED BY CURRENT_USER",
     "GRANT SELECT (a, b), INSERT ON TABLE t1, t2 TO GROUP g, PUBLIC WITH GRANT OPTION GRANTED BY CURRENT_USER"),
    ("GRANT EXECUTE ON FUNCTION f() TO r", "GRANT EXECUTE ON FUNCTION f() TO r"),
    ("GRANT EXECUTE ON FUNCTION f TO r", "GRANT EXECUTE ON FUNCTION f TO r"),
    ("grant usage on foreign server s to session_user", "GRANT USAGE ON FOREIGN SERVER s TO SESSION_USER"),
    ("GRANT SELECT ON ALL TABLES IN SCHEMA s1, s2 TO r", "GRANT SELECT ON ALL TABLES IN SCHEMA s1, s2 TO r"),
    ("GRANT TEMP, frobnicate ON DATABASE d TO r", "GRANT TEMP, frobnicate ON DATABASE d TO r"),
    ("GRANT r1, r2 TO u WITH ADMIN OPTION", "GRANT r1, r2 TO u WITH ADMIN OPTION"),
    ("REVOKE GRANT OPTION FOR SELECT ON t FROM u CASCADE", "REVOKE GRANT OPTION FOR SELECT ON t FROM u CASCADE"),
    ("REVOKE ADMIN OPTION FOR r FROM u GRANTED BY CURRENT_ROLE RESTRICT",
     "REVOKE ADMIN OPTION FOR r FROM u GRANTED BY CURRENT_ROLE RESTRICT"),
    ("REVOKE ALL ON t FROM u", "REVOKE ALL PRIVILEGES ON t FROM u"),
]


@pytest.mark.parametrize("sql,expected", RENDERED)
def test_access_rendering(sql, expected):
    assert korvel.render_sql(sql, dialect="lenient") == expected


def test_redacted_rendering_hides_names():
    assert korvel.render_sql("GRANT ALL ON t TO u", dialect="ansi", mode="redacted") == (
        "GRANT ALL PRIVILEGES ON id TO id")


# ---------------------------------------------------------------------------
# Accounts: CREATE USER, ALTER USER, CREATE ROLE (lenient)
# ---------------------------------------------------------------------------

def account(sym, ident_meta, meta, host=None):
    return {"Account": {"user": ident(sym, ident_meta), "host": host, "meta": meta}}


def test_create_role_shares_one_id_between_payload_and_statement():
    assert statement("CREATE ROLE r") == {"UserRoleList": {
        "statement": {"kind": "CreateRole", "if_guard": False, "names": [account("r", "12-13#1", "12-13#2")],
                      "meta": "0-13#3"},
        "meta": "0-13#3"}}
    stmt = statement("CREATE ROLE IF NOT EXISTS r1, r2")["UserRoleList"]["statement"]
    assert (stmt["if_guard"], len(stmt["names"])) == (True, 2)


def test_create_user_tree():
    # A user written as a string is an identifier with its quote style. (In
    # lenient `@h` is a parameter token, so hosts are mysql's.)
    stmt = statement("CREATE USER IF NOT EXISTS 'u' IDENTIFIED BY 'pw', u2")["CreateUser"]
    assert stmt == {"create": {
        "if_not_exists": True,
        "users": [
            {"account": {"Account": {"user": ident("u", "26-29#1", quote="Single"), "host": None,
                                     "meta": "26-29#2"}},
             "auth": {"Password": {"password": {"kind": "String", "meta": "44-48#3"}, "meta": "30-48#4"}},
             "meta": "26-48#5"},
            {"account": account("u2", "50-52#6", "50-52#7"), "auth": None, "meta": "50-52#8"},
        ],
        "default_roles": [], "require": None, "resource_options": [], "password_lock_options": [],
        "attribute": None, "meta": "0-52#9"}, "meta": "0-52#9"}


def test_create_user_default_roles_and_options():
    create = statement("CREATE USER u DEFAULT ROLE r1, r2 ACCOUNT LOCK")["CreateUser"]["create"]
    assert [r["Account"]["user"]["sym"] for r in create["default_roles"]] == ["r1", "r2"]
    assert create["password_lock_options"] == [{"AccountLock": {"meta": "34-46#8"}}]
    tls = statement("CREATE USER u REQUIRE SUBJECT 'a' AND ISSUER 'b' CIPHER 'c'")["CreateUser"]["create"]["require"]
    assert [next(iter(o)) for o in tls["Options"]["options"]] == ["Subject", "Issuer", "Cipher"]


def test_alter_user_forms():
    alter = statement("ALTER USER IF EXISTS u DEFAULT ROLE NONE")["AlterUser"]
    assert alter == {"alter": {"DefaultRole": {"if_exists": True, "user": account("u", "21-22#1", "21-22#2"),
                                               "roles": {"None": {"meta": "36-40#3"}}, "meta": "0-40#4"}},
                     "meta": "0-40#4"}
    modify = statement("ALTER USER u IDENTIFIED BY 'x' RETAIN CURRENT PASSWORD, v ACCOUNT UNLOCK")["AlterUser"]
    users = modify["alter"]["Modify"]["users"]
    assert [(u["retain_current_password"], u["auth"] is not None) for u in users] == [(True, True), (False, False)]
    assert users[0]["meta"] == "11-54#5"
    assert modify["alter"]["Modify"]["password_lock_options"] == [{"AccountUnlock": {"meta": "58-72#9"}}]


def test_current_user_accounts():
    roles = statement("ALTER USER u DEFAULT ROLE r1, CURRENT_USER()")["AlterUser"]["alter"]["DefaultRole"]["roles"]
    assert roles["Roles"]["roles"][1] == {"CurrentUser": {"parens": True, "meta": "30-44#5"}}


ACCOUNT_ERRORS = [
    ("CREATE ROLE IF EXISTS r", ("`NOT`", "EXISTS", 15, 21)),
    ("CREATE USER u DEFAULT ROLE ALL", ("an identifier", "ALL", 27, 30)),
    ("ALTER USER CURRENT_USER( x", ("`)` to close `CURRENT_USER()`", "x", 25, 26)),
    ("ALTER USER u DEFAULT r", ("`ROLE`", "r", 21, 22)),
    ("CREATE USER u IDENTIFIED BY x", ("a password string after IDENTIFIED BY", "x", 28, 29)),
    ("CREATE USER u IDENTIFIED BY RANDOM", ("`PASSWORD`", "end of input", 34, 34)),
    ("CREATE USER u IDENTIFIED", ("`WITH`", "end of input", 24, 24)),
    ("CREATE USER u IDENTIFIED WITH p AS", ("an authentication string after IDENTIFIED WITH … AS", "end of input", 34, 34)),
    ("CREATE USER u IDENTIFIED WITH p BY x", ("a password string after IDENTIFIED WITH … BY", "x", 35, 36)),
    ("ALTER USER u REPLACE x", ("the current password string after REPLACE", "x", 21, 22)),
    ("ALTER USER u DISCARD PASSWORD", ("`OLD`", "PASSWORD", 21, 29)),
    ("CREATE USER u REQUIRE SUBJECT 'a' AND", ("a TLS option (SUBJECT / ISSUER / CIPHER) after AND", "end of input", 37, 37)),
    ("CREATE USER u REQUIRE TLS", ("`CIPHER`", "TLS", 22, 25)),
    ("CREATE USER u REQUIRE SUBJECT x", ("a subject string after SUBJECT", "x", 30, 31)),
    ("CREATE USER u WITH", ("a resource limit (MAX_QUERIES_PER_HOUR, …) after WITH", "end of input", 18, 18)),
    ("CREATE USER u WITH MAX_QUERIES_PER_HOUR 1.5",
     ("an integer literal after `a MAX_QUERIES_PER_HOUR value`", "1.5", 40, 43)),
    ("CREATE USER u PASSWORD EXPIRE INTERVAL 90", ("`DAY`", "end of input", 41, 41)),
    ("CREATE USER u PASSWORD REUSE 5", ("`INTERVAL`", "5", 29, 30)),
    ("CREATE USER u PASSWORD LOCK", ("`REQUIRE`", "LOCK", 23, 27)),
    ("CREATE USER u ACCOUNT x", ("`UNLOCK`", "x", 22, 23)),
    ("CREATE USER u FAILED_LOGIN_ATTEMPTS x",
     ("an integer literal after `a FAILED_LOGIN_ATTEMPTS value`", "x", 36, 37)),
    ("CREATE USER u COMMENT c", ("a comment string after COMMENT", "c", 22, 23)),
]


@pytest.mark.parametrize("sql,expected", ACCOUNT_ERRORS)
def test_account_errors(sql, expected):
    assert error(sql) == expected


ACCOUNT_RENDERED = [
    ("CREATE USER IF NOT EXISTS u IDENTIFIED WITH p BY RANDOM PASSWORD DEFAULT ROLE r REQUIRE SUBJECT 's' AND "
     "ISSUER 'i' WITH MAX_QUERIES_PER_HOUR 10 PASSWORD EXPIRE INTERVAL 90 DAY ACCOUNT LOCK COMMENT 'c'",
     "CREATE USER IF NOT EXISTS u IDENTIFIED WITH p BY RANDOM PASSWORD DEFAULT ROLE r REQUIRE SUBJECT 's' AND "
     "ISSUER 'i' WITH MAX_QUERIES_PER_HOUR 10 PASSWORD EXPIRE INTERVAL 90 DAY ACCOUNT LOCK COMMENT 'c'"),
    ("CREATE USER u REQUIRE SSL WITH MAX_QUERIES_PER_HOUR 10 MAX_USER_CONNECTIONS 2 PASSWORD HISTORY DEFAULT "
     "PASSWORD_LOCK_TIME UNBOUNDED ATTRIBUTE '{}'",
     "CREATE USER u REQUIRE SSL WITH MAX_QUERIES_PER_HOUR 10 MAX_USER_CONNECTIONS 2 PASSWORD HISTORY DEFAULT "
     "PASSWORD_LOCK_TIME UNBOUNDED ATTRIBUTE '{}'"),
    ("alter user u default role all", "ALTER USER u DEFAULT ROLE ALL"),
    ("ALTER USER u IDENTIFIED WITH p AS 'h' REPLACE 'old' RETAIN CURRENT PASSWORD DISCARD OLD PASSWORD",
     "ALTER USER u IDENTIFIED WITH p AS 'h' REPLACE 'old' RETAIN CURRENT PASSWORD DISCARD OLD PASSWORD"),
    ("CREATE ROLE IF NOT EXISTS r1, r2", "CREATE ROLE IF NOT EXISTS r1, r2"),
]


@pytest.mark.parametrize("sql,expected", ACCOUNT_RENDERED)
def test_account_rendering(sql, expected):
    assert korvel.render_sql(sql, dialect="lenient") == expected


def test_passwords_never_reach_redacted_output():
    assert korvel.render_sql("CREATE USER 'u' IDENTIFIED BY 'secret'", dialect="lenient", mode="redacted") == (
        "CREATE USER id IDENTIFIED BY ?")
    assert korvel.render_sql("ALTER USER u IDENTIFIED BY 'new' REPLACE 'old'", dialect="lenient",
                             mode="redacted") == "ALTER USER id IDENTIFIED BY ? REPLACE ?"
