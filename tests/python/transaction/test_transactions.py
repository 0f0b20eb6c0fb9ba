"""Transaction control (BEGIN, START TRANSACTION, COMMIT, ROLLBACK, SAVEPOINT,
RELEASE, SET TRANSACTION), the transaction modes and the XA statements: their
trees with exact spans and node ids, their error texts, and their rendering.
"""

import pytest

import korvel
from helpers import literal
from statement_trees import END, STANDARD, error, ident, statement


def transaction(sql, dialect="lenient"):
    stmt = statement(sql, dialect)["Transaction"]
    return stmt["transaction"], stmt["meta"]


# ---------------------------------------------------------------------------
# Trees
# ---------------------------------------------------------------------------

TREES = [
    ("BEGIN", {"Begin": {"syntax": "Begin", "mode": None, "block": None, "modes": [], "meta": "0-5#1"}}, "0-5#2"),
    ("START TRANSACTION",
     {"Begin": {"syntax": "Start", "mode": None, "block": None, "modes": [], "meta": "0-17#1"}}, "0-17#2"),
    ("BEGIN READ ONLY",
     {"Begin": {"syntax": "Begin", "mode": None, "block": None,
                "modes": [{"AccessMode": {"access": "ReadOnly", "meta": "6-15#1"}}], "meta": "0-15#2"}}, "0-15#3"),
    ("BEGIN IMMEDIATE TRANSACTION",
     {"Begin": {"syntax": "Begin", "mode": "Immediate", "block": "Transaction", "modes": [], "meta": "0-27#1"}},
     "0-27#2"),
    ("begin work isolation level serializable",
     {"Begin": {"syntax": "Begin", "mode": None, "block": "Work",
                "modes": [{"IsolationLevel": {"level": "Serializable", "meta": "11-39#1"}}], "meta": "0-39#2"}},
     "0-39#3"),
    ("Commit", {"Commit": {"block": None, "meta": "0-6#1"}}, "0-6#2"),
    ("COMMIT WORK", {"Commit": {"block": "Work", "meta": "0-11#1"}}, "0-11#2"),
    ("ROLLBACK WORK TO SAVEPOINT sp1",
     {"Rollback": {"block": "Work", "savepoint_keyword": True, "to_savepoint": ident("sp1", "27-30#1"),
                   "meta": "0-30#2"}}, "0-30#3"),
    ("ROLLBACK TO sp1",
     {"Rollback": {"block": None, "savepoint_keyword": False, "to_savepoint": ident("sp1", "12-15#1"),
                   "meta": "0-15#2"}}, "0-15#3"),
    ("ROLLBACK", {"Rollback": {"block": None, "savepoint_keyword": False, "to_savepoint": None, "meta": "0-8#1"}},
     "0-8#2"),
    ("SAVEPOINT sp1", {"Savepoint": {"name": ident("sp1", "10-13#1"), "meta": "0-13#2"}}, "0-13#3"),
    ("RELEASE sp1", {"Release": {"savepoint_keyword": False, "savepoint": ident("sp1", "8-11#1"), "meta": "0-11#2"}},
     "0-11#3"),
    ("RELEASE SAVEPOINT sp1",
     {"Release": {"savepoint_keyword": True, "savepoint": ident("sp1", "18-21#1"), "meta": "0-21#2"}}, "0-21#3"),
    ("SET TRANSACTION READ ONLY",
     {"SetCharacteristics": {"modes": [{"AccessMode": {"access": "ReadOnly", "meta": "16-25#1"}}],
                             "meta": "0-25#2"}}, "0-25#3"),
]


@pytest.mark.parametrize("sql,payload,meta", TREES)
def test_transaction_trees(sql, payload, meta):
    assert transaction(sql) == (payload, meta)


@pytest.mark.parametrize("dialect", STANDARD)
def test_standard_dialects_parse_transaction_statements(dialect):
    assert transaction("ROLLBACK TO SAVEPOINT sp1", dialect) == transaction("ROLLBACK TO SAVEPOINT sp1")
    assert transaction("START TRANSACTION READ WRITE", dialect) == transaction("START TRANSACTION READ WRITE")


MODES = [
    ("ISOLATION LEVEL SERIALIZABLE, READ ONLY",
     [{"IsolationLevel": {"level": "Serializable", "meta": "6-34#1"}},
      {"AccessMode": {"access": "ReadOnly", "meta": "36-45#2"}}]),
    ("ISOLATION LEVEL REPEATABLE READ", [{"IsolationLevel": {"level": "RepeatableRead", "meta": "6-37#1"}}]),
    ("ISOLATION LEVEL READ UNCOMMITTED READ WRITE",
     [{"IsolationLevel": {"level": "ReadUncommitted", "meta": "6-38#1"}},
      {"AccessMode": {"access": "ReadWrite", "meta": "39-49#2"}}]),
    ("ISOLATION LEVEL READ COMMITTED", [{"IsolationLevel": {"level": "ReadCommitted", "meta": "6-36#1"}}]),
    ("NOT DEFERRABLE DEFERRABLE",
     [{"Deferrable": {"deferrable": False, "meta": "6-20#1"}}, {"Deferrable": {"deferrable": True, "meta": "21-31#2"}}]),
]


@pytest.mark.parametrize("modes,expected", MODES)
def test_transaction_mode_lists(modes, expected):
    begin = transaction("BEGIN " + modes)[0]["Begin"]
    assert begin["modes"] == expected


def test_a_comma_after_the_last_mode_is_consumed():
    assert transaction("BEGIN READ ONLY,") == (
        {"Begin": {"syntax": "Begin", "mode": None, "block": None,
                   "modes": [{"AccessMode": {"access": "ReadOnly", "meta": "6-15#1"}}], "meta": "0-16#2"}},
        "0-16#3")


ERRORS = [
    ("BEGIN IMMEDIATE", "ansi", (END, "IMMEDIATE", 6, 15)),
    ("BEGIN EXCLUSIVE", "redshift", (END, "EXCLUSIVE", 6, 15)),
    ("BEGIN TRANSACTION WORK", "lenient", (END, "WORK", 18, 22)),
    ("START WORK", "lenient", ("`TRANSACTION`", "WORK", 6, 10)),
    ("START TRANSACTION WITH CONSISTENT SNAPSHOT", "lenient", (END, "WITH", 18, 22)),
    ("COMMIT AND CHAIN", "lenient", (END, "AND", 7, 10)),
    ("ROLLBACK TO SAVEPOINT", "lenient", ("an identifier", "end of input", 21, 21)),
    ("SET TRANSACTION", "lenient", ("a transaction mode after `SET TRANSACTION`", "end of input", 15, 15)),
    ("SET TRANSACTION", "ansi", ("a transaction mode after `SET TRANSACTION`", "end of input", 15, 15)),
    ("BEGIN , READ ONLY", "lenient", (END, ",", 6, 7)),
    ("BEGIN ISOLATION LEVEL READ ONLY", "lenient", ("`UNCOMMITTED` or `COMMITTED` after `READ`", "ONLY", 27, 31)),
    ("BEGIN ISOLATION SERIALIZABLE", "lenient", ("`LEVEL`", "SERIALIZABLE", 16, 28)),
    ("BEGIN ISOLATION LEVEL REPEATABLE", "lenient", ("`READ`", "end of input", 32, 32)),
    ("BEGIN ISOLATION LEVEL x", "lenient", ("an isolation level", "x", 22, 23)),
    ("BEGIN READ x", "lenient", ("`ONLY` or `WRITE` after `READ`", "x", 11, 12)),
    ("BEGIN NOT x", "lenient", ("`DEFERRABLE`", "x", 10, 11)),
]


@pytest.mark.parametrize("sql,dialect,expected", ERRORS)
def test_transaction_errors(sql, dialect, expected):
    assert error(sql, dialect) == expected


# ---------------------------------------------------------------------------
# XA
# ---------------------------------------------------------------------------

def xa(sql, dialect="lenient"):
    stmt = statement(sql, dialect)["Xa"]
    return stmt["xa"], stmt["meta"]


XA_TREES = [
    # A string part takes one more id, for an expression node the id does not keep.
    ("XA START 'tx1'",
     {"Start": {"keyword": "Start", "xid": {"gtrid": literal("String", "9-14#1"), "bqual": None, "format_id": None,
                                            "meta": "9-14#3"}, "association": None, "meta": "0-14#4"}}, "0-14#5"),
    ("XA BEGIN 'tx1' JOIN",
     {"Start": {"keyword": "Begin", "xid": {"gtrid": literal("String", "9-14#1"), "bqual": None, "format_id": None,
                                            "meta": "9-14#3"}, "association": "Join", "meta": "0-19#4"}}, "0-19#5"),
    ("XA START 0x6162, 'b'",
     {"Start": {"keyword": "Start", "xid": {"gtrid": literal("Integer", "9-15#1"), "bqual": literal("String", "17-20#2"),
                                            "format_id": None, "meta": "9-20#4"},
                "association": None, "meta": "0-20#5"}}, "0-20#6"),
    ("XA START 'a', 'b', 7",
     {"Start": {"keyword": "Start", "xid": {"gtrid": literal("String", "9-12#1"), "bqual": literal("String", "14-17#3"),
                                            "format_id": literal("Integer", "19-20#5"), "meta": "9-20#6"},
                "association": None, "meta": "0-20#7"}}, "0-20#8"),
    ("XA END 'tx1' SUSPEND FOR MIGRATE",
     {"End": {"xid": {"gtrid": literal("String", "7-12#1"), "bqual": None, "format_id": None, "meta": "7-12#3"},
              "suspend": "SuspendForMigrate", "meta": "0-32#4"}}, "0-32#5"),
    ("XA COMMIT 'tx1' ONE PHASE",
     {"Commit": {"xid": {"gtrid": literal("String", "10-15#1"), "bqual": None, "format_id": None, "meta": "10-15#3"},
                 "one_phase": True, "meta": "0-25#4"}}, "0-25#5"),
    ("XA RECOVER", {"Recover": {"convert_xid": False, "meta": "0-10#1"}}, "0-10#2"),
    ("XA RECOVER CONVERT XID", {"Recover": {"convert_xid": True, "meta": "0-22#1"}}, "0-22#2"),
]


@pytest.mark.parametrize("sql,payload,meta", XA_TREES)
def test_xa_trees(sql, payload, meta):
    assert xa(sql) == (payload, meta)


def test_xa_start_takes_an_octal_gtrid_in_lenient():
    assert xa("XA START 0o17")[0]["Start"]["xid"]["gtrid"] == literal("Integer", "9-13#1")


XA_ERRORS = [
    ("XA START 12", ("an XID `gtrid` string or hex/binary literal", "12", 9, 11)),
    ("XA START 'a', 7", ("an XID `bqual` string or hex/binary literal after `,`", "7", 14, 15)),
    ("XA START 'a', 'b', -1", ("a numeric `formatID` after the branch qualifier", "-", 19, 20)),
    ("XA START 'a', 'b', 'c'", ("a numeric `formatID` after the branch qualifier", "'c'", 19, 22)),
    ("XA STOP 'a'", ("an XA verb (`START`/`BEGIN`/`END`/`PREPARE`/`COMMIT`/`ROLLBACK`/`RECOVER`)", "STOP", 3, 7)),
    ("XA END 'tx1' SUSPEND FOR", ("`MIGRATE`", "end of input", 24, 24)),
    ("XA COMMIT 'tx1' ONE", ("`PHASE`", "end of input", 19, 19)),
    ("XA RECOVER CONVERT", ("`XID`", "end of input", 18, 18)),
]


@pytest.mark.parametrize("sql,expected", XA_ERRORS)
def test_xa_errors(sql, expected):
    assert error(sql) == expected


# ---------------------------------------------------------------------------
# Rendering
# ---------------------------------------------------------------------------

RENDERED = [
    ("BEGIN DEFERRED TRANSACTION", "BEGIN DEFERRED"),
    ("BEGIN TRANSACTION", "BEGIN"),
    ("start transaction read write", "START TRANSACTION READ WRITE"),
    ("COMMIT WORK", "COMMIT"),
    ("ROLLBACK WORK TO sp", "ROLLBACK TO SAVEPOINT sp"),
    ("RELEASE sp", "RELEASE SAVEPOINT sp"),
    ("SAVEPOINT sp", "SAVEPOINT sp"),
    ("SET TRANSACTION ISOLATION LEVEL READ COMMITTED READ ONLY",
     "SET TRANSACTION ISOLATION LEVEL READ COMMITTED, READ ONLY"),
    ("BEGIN NOT DEFERRABLE, ISOLATION LEVEL REPEATABLE READ",
     "BEGIN NOT DEFERRABLE, ISOLATION LEVEL REPEATABLE READ"),
    ("XA START 'a', 'b', 1 JOIN", "XA START 'a', 'b', 1 JOIN"),
    ("xa begin 'a' resume", "XA BEGIN 'a' RESUME"),
    ("XA END 'a' SUSPEND FOR MIGRATE", "XA END 'a' SUSPEND FOR MIGRATE"),
    ("XA END 'a' SUSPEND", "XA END 'a' SUSPEND"),
    ("XA PREPARE 'a'", "XA PREPARE 'a'"),
    ("XA COMMIT 'a' ONE PHASE", "XA COMMIT 'a' ONE PHASE"),
    ("XA ROLLBACK X'61'", "XA ROLLBACK X'61'"),
    ("XA RECOVER CONVERT XID", "XA RECOVER CONVERT XID"),
]


@pytest.mark.parametrize("sql,expected", RENDERED)
def test_transaction_rendering(sql, expected):
    assert korvel.render_sql(sql, dialect="lenient") == expected


def test_redacted_rendering_hides_the_xid_and_savepoint_names():
    assert korvel.render_sql("XA START 'a', 'b', 1", dialect="lenient", mode="redacted") == "XA START ?, ?, ?"
    assert korvel.render_sql("ROLLBACK TO sp", dialect="lenient", mode="redacted") == "ROLLBACK TO SAVEPOINT id"
