"""Tablespaces, undo tablespaces and logfile groups: their storage options,
size values, node ids (record and statement share one), error texts and
rendering.
"""

import pytest

import korvel
from object_trees import assert_renders, by_id, error, payload, statements
from helpers import own_sym

FULL = ("CREATE TABLESPACE ts ADD DATAFILE 'ts.ibd' USE LOGFILE GROUP lg "
        "INITIAL_SIZE = 64M, AUTOEXTEND_SIZE 4M ENGINE e")


def option_summary(options):
    """Each option as (variant, equals or negated, unit or storage)."""
    out = []
    for option in options:
        ((variant, body),) = option.items()
        if variant == "Size":
            out.append((body["kind"], body["equals"], body["size"]["unit"]))
        elif variant == "Engine":
            out.append((variant, body["equals"], body["storage"]))
        elif variant == "Wait":
            out.append((variant, body["negated"]))
        else:
            out.append((variant, body["equals"]))
    return out


def test_create_tablespace_with_every_clause():
    variant, record = payload(FULL)
    assert variant == "CreateTablespace"
    assert (record["undo"], record["datafile"], record["use_logfile_group"]["meta"]) == (
        False, {"kind": "String", "meta": "34-42#2"}, "61-63#3")
    assert option_summary(record["options"]) == [
        ("InitialSize", True, "Mega"), ("AutoextendSize", False, "Mega"), ("Engine", False, False)]


def test_create_tablespace_ids_and_shared_meta():
    (stmt,) = statements(FULL)
    assert by_id(stmt) == [(1, "18-20"), (2, "34-42"), (3, "61-63"), (4, "79-82"), (5, "64-82"), (6, "100-102"),
                           (7, "84-102"), (8, "110-111"), (9, "103-111"), (10, "0-111")]
    assert stmt["CreateTablespace"]["meta"] == stmt["CreateTablespace"]["create"]["meta"] == "0-111#10"


@pytest.mark.parametrize("sql, variant, fields", [
    ("CREATE TABLESPACE ts", "CreateTablespace",
     {"undo": False, "datafile": None, "use_logfile_group": None, "options": []}),
    ("CREATE UNDO TABLESPACE u ADD DATAFILE 'u.ibu' ENGINE = InnoDB", "CreateTablespace",
     {"undo": True, "use_logfile_group": None}),
    ("DROP TABLESPACE ts ENGINE e WAIT", "DropTablespace", {"undo": False}),
    ("DROP UNDO TABLESPACE u", "DropTablespace", {"undo": True, "options": []}),
])
def test_tablespace_statements(sql, variant, fields):
    (stmt,) = statements(sql)
    ((name, body),) = stmt.items()
    ((_, record),) = [(k, v) for k, v in body.items() if k != "meta"]
    assert name == variant
    assert {k: record[k] for k in fields} == fields
    assert body["meta"] == record["meta"]


@pytest.mark.parametrize("sql, options", [
    ("CREATE TABLESPACE t EXTENT_SIZE 1K FILE_BLOCK_SIZE=8k NODEGROUP = 3 NO_WAIT COMMENT 'c' ENCRYPTION = 'Y' "
     "ENGINE_ATTRIBUTE '{}' MAX_SIZE 2G",
     [("ExtentSize", False, "Kilo"), ("FileBlockSize", True, "Kilo"), ("Nodegroup", True), ("Wait", True),
      ("Comment", False), ("Encryption", True), ("EngineAttribute", False), ("MaxSize", False, "Giga")]),
    ("CREATE TABLESPACE t INITIAL_SIZE 10m", [("InitialSize", False, "Mega")]),
    ("CREATE TABLESPACE t INITIAL_SIZE 1024", [("InitialSize", False, None)]),
    ("CREATE TABLESPACE t STORAGE ENGINE = 'e', WAIT, ENGINE e2", [("Engine", True, True), ("Wait", False),
                                                                 ("Engine", False, False)]),
])
def test_tablespace_options(sql, options):
    assert option_summary(payload(sql)[1]["options"]) == options


def test_engine_name_written_as_a_string():
    engine = payload("CREATE TABLESPACE t STORAGE ENGINE = 'e'")[1]["options"][0]["Engine"]
    assert (engine["name"]["quote"], engine["meta"]) == ("Single", "20-40#3")


@pytest.mark.parametrize("sql, action", [
    ("ALTER TABLESPACE ts RENAME TO ts2", {"Rename": {"new_name": {"sym": own_sym(1), "quote": "None", "meta": "30-33#2"},
                                                      "meta": "20-33#3"}}),
    ("ALTER TABLESPACE ts ADD DATAFILE 'f' INITIAL_SIZE 1M",
     {"AddDatafile": {"datafile": {"kind": "String", "meta": "33-36#2"},
                      "options": [{"Size": {"kind": "InitialSize", "equals": False,
                                            "size": {"unit": "Mega", "meta": "50-52#3"}, "meta": "37-52#4"}}],
                      "meta": "20-52#5"}}),
    ("ALTER TABLESPACE ts DROP DATAFILE 'f'",
     {"DropDatafile": {"datafile": {"kind": "String", "meta": "34-37#2"}, "options": [], "meta": "20-37#3"}}),
    ("ALTER TABLESPACE ts NO_WAIT", {"Options": {"options": [{"Wait": {"negated": True, "meta": "20-27#2"}}],
                                                 "meta": "20-27#3"}}),
    ("ALTER UNDO TABLESPACE u SET INACTIVE", {"SetState": {"state": "Inactive", "options": [], "meta": "24-36#2"}}),
    ("ALTER UNDO TABLESPACE u SET ACTIVE ENGINE e",
     {"SetState": {"state": "Active", "options": [{"Engine": {
         "storage": False, "equals": False, "name": {"sym": own_sym(1), "quote": "None", "meta": "42-43#2"},
         "meta": "35-43#3"}}], "meta": "24-43#4"}}),
])
def test_alter_tablespace_actions(sql, action):
    variant, record = payload(sql)
    assert (variant, record["action"]) == ("AlterTablespace", action)


@pytest.mark.parametrize("sql, expected", [
    ("CREATE UNDO TABLESPACE u", ("`ADD DATAFILE` (required by `CREATE UNDO TABLESPACE`)", "end of input", 24, 24)),
    # USE LOGFILE GROUP is not read for undo tablespaces, and INITIAL_SIZE is no undo option.
    ("CREATE UNDO TABLESPACE u ADD DATAFILE 'u.ibu' USE LOGFILE GROUP g",
     ("`;` or end of input after a statement", "USE", 46, 49)),
    ("CREATE UNDO TABLESPACE u ADD DATAFILE 'u.ibu' INITIAL_SIZE 1M",
     ("`;` or end of input after a statement", "INITIAL_SIZE", 46, 58)),
    ("CREATE TABLESPACE t ADD FILE 'x'", ("`DATAFILE`", "FILE", 24, 28)),
    ("CREATE TABLESPACE t ADD DATAFILE x", ("a datafile path string after `ADD DATAFILE`", "x", 33, 34)),
    ("CREATE TABLESPACE t USE LOGFILE g", ("`GROUP`", "g", 32, 33)),
    ("CREATE TABLESPACE t INITIAL_SIZE 10 M", ("`;` or end of input after a statement", "M", 36, 37)),
    ("CREATE TABLESPACE t INITIAL_SIZE 10T", ("`;` or end of input after a statement", "T", 35, 36)),
    ("CREATE TABLESPACE t INITIAL_SIZE 1.5G", ("an integer size literal", "1.5", 33, 36)),
    ("CREATE TABLESPACE t INITIAL_SIZE = x",
     ("a size literal (an integer, optionally with a K/M/G suffix)", "x", 35, 36)),
    ("CREATE TABLESPACE t NODEGROUP 'a'", ("an integer node-group id", "'a'", 30, 33)),
    ("CREATE TABLESPACE t ENGINE = e,", ("a storage option after `,`", "end of input", 31, 31)),
    ("CREATE TABLESPACE t ENGINE", ("an identifier", "end of input", 26, 26)),
    ("CREATE TABLESPACE t COMMENT c", ("a comment string", "c", 28, 29)),
    ("CREATE TABLESPACE t ENCRYPTION Y", ("an encryption flag string ('Y'/'N')", "Y", 31, 32)),
    ("CREATE TABLESPACE t ENGINE_ATTRIBUTE 1", ("a JSON engine-attribute string", "1", 37, 38)),
    ("CREATE TABLESPACE t STORAGE e", ("`;` or end of input after a statement", "STORAGE", 20, 27)),
    ("ALTER TABLESPACE ts", ("`ADD`/`DROP DATAFILE`, `RENAME TO`, or a tablespace option", "end of input", 19, 19)),
    ("ALTER TABLESPACE ts COMMENT 'c'",
     ("`ADD`/`DROP DATAFILE`, `RENAME TO`, or a tablespace option", "COMMENT", 20, 27)),
    ("ALTER TABLESPACE ts DROP DATAFILE", ("a datafile path string after `DROP DATAFILE`", "end of input", 33, 33)),
    ("ALTER TABLESPACE ts RENAME ts2", ("`TO`", "ts2", 27, 30)),
    ("ALTER UNDO TABLESPACE u ACTIVE", ("`SET`", "ACTIVE", 24, 30)),
    ("ALTER UNDO TABLESPACE u SET ON", ("`ACTIVE` or `INACTIVE` after `SET`", "ON", 28, 30)),
    ("ALTER UNDO u", ("`TABLESPACE`", "u", 11, 12)),
    ("DROP UNDO u", ("`TABLESPACE`", "u", 10, 11)),
    ("DROP TABLESPACE ts INITIAL_SIZE 1M", ("`;` or end of input after a statement", "INITIAL_SIZE", 19, 31)),
])
def test_tablespace_errors(sql, expected):
    assert error(sql) == expected


def test_logfile_group_options_and_ids():
    (stmt,) = statements("CREATE LOGFILE GROUP lg ADD UNDOFILE 'undo.dat' INITIAL_SIZE = 16M UNDO_BUFFER_SIZE 8M "
                         "ENGINE e")
    record = stmt["CreateLogfileGroup"]["create"]
    assert option_summary(record["options"]) == [
        ("InitialSize", True, "Mega"), ("UndoBufferSize", False, "Mega"), ("Engine", False, False)]
    assert by_id(stmt) == [(1, "21-23"), (2, "37-47"), (3, "63-66"), (4, "48-66"), (5, "84-86"), (6, "67-86"),
                           (7, "94-95"), (8, "87-95"), (9, "0-95")]
    assert stmt["CreateLogfileGroup"]["meta"] == record["meta"]


@pytest.mark.parametrize("sql, variant, options", [
    ("CREATE LOGFILE GROUP lg ADD UNDOFILE 'u' REDO_BUFFER_SIZE 1G NODEGROUP 2 COMMENT = 'c' NO_WAIT",
     "CreateLogfileGroup", [("RedoBufferSize", False, "Giga"), ("Nodegroup", False), ("Comment", True),
                            ("Wait", True)]),
    ("ALTER LOGFILE GROUP lg ADD UNDOFILE 'u' WAIT", "AlterLogfileGroup", [("Wait", False)]),
    ("ALTER LOGFILE GROUP lg ADD UNDOFILE 'u' INITIAL_SIZE 4M STORAGE ENGINE e", "AlterLogfileGroup",
     [("InitialSize", False, "Mega"), ("Engine", False, True)]),
    ("DROP LOGFILE GROUP lg ENGINE = e", "DropLogfileGroup", [("Engine", True, False)]),
])
def test_logfile_group_statements(sql, variant, options):
    found, record = payload(sql)
    assert (found, option_summary(record["options"])) == (variant, options)


@pytest.mark.parametrize("sql, expected", [
    ("ALTER LOGFILE GROUP lg ADD UNDOFILE 'u' UNDO_BUFFER_SIZE 8M",
     ("`;` or end of input after a statement", "UNDO_BUFFER_SIZE", 40, 56)),
    ("CREATE LOGFILE GROUP lg ENGINE e", ("`ADD`", "ENGINE", 24, 30)),
    ("CREATE LOGFILE GROUP lg ADD DATAFILE 'u'", ("`UNDOFILE`", "DATAFILE", 28, 36)),
    ("CREATE LOGFILE GROUP lg ADD UNDOFILE undo", ("an undofile path string after `ADD UNDOFILE`", "undo", 37, 41)),
    ("CREATE LOGFILE GROUP 'lg' ADD UNDOFILE 'u'", ("an identifier", "'lg'", 21, 25)),
    ("DROP LOGFILE GROUP lg COMMENT 'c'", ("`;` or end of input after a statement", "COMMENT", 22, 29)),
])
def test_logfile_group_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("create tablespace ts add datafile 'ts.ibd' use logfile group lg initial_size = 64M, autoextend_size 4m "
     "engine e",
     "CREATE TABLESPACE ts ADD DATAFILE 'ts.ibd' USE LOGFILE GROUP lg INITIAL_SIZE = 64M AUTOEXTEND_SIZE 4m "
     "ENGINE e"),
    ("create undo tablespace u add datafile 'u' engine e", "CREATE UNDO TABLESPACE u ADD DATAFILE 'u' ENGINE e"),
    ("create tablespace t nodegroup=1 storage engine 'x' no_wait comment 'c' encryption = 'N' engine_attribute '{}'",
     "CREATE TABLESPACE t NODEGROUP = 1 STORAGE ENGINE 'x' NO_WAIT COMMENT 'c' ENCRYPTION = 'N' ENGINE_ATTRIBUTE '{}'"),
    ("alter undo tablespace u set inactive", "ALTER UNDO TABLESPACE u SET INACTIVE"),
    ("alter undo tablespace u set active engine = e", "ALTER UNDO TABLESPACE u SET ACTIVE ENGINE = e"),
    ("alter tablespace t rename to t2", "ALTER TABLESPACE t RENAME TO t2"),
    ("alter tablespace t add datafile 'f' max_size 1G", "ALTER TABLESPACE t ADD DATAFILE 'f' MAX_SIZE 1G"),
    ("alter tablespace t drop datafile 'f' wait", "ALTER TABLESPACE t DROP DATAFILE 'f' WAIT"),
    ("alter tablespace t wait, encryption 'Y'", "ALTER TABLESPACE t WAIT ENCRYPTION 'Y'"),
    ("drop undo tablespace u engine e", "DROP UNDO TABLESPACE u ENGINE e"),
    ("drop tablespace t", "DROP TABLESPACE t"),
    ("create logfile group lg add undofile 'u' undo_buffer_size 8M redo_buffer_size=1k",
     "CREATE LOGFILE GROUP lg ADD UNDOFILE 'u' UNDO_BUFFER_SIZE 8M REDO_BUFFER_SIZE = 1k"),
    ("alter logfile group lg add undofile 'u' initial_size 4M", "ALTER LOGFILE GROUP lg ADD UNDOFILE 'u' INITIAL_SIZE 4M"),
    ("drop logfile group lg wait", "DROP LOGFILE GROUP lg WAIT"),
])
def test_render(sql, canonical):
    assert_renders(sql, canonical)


def test_redacted_hides_paths_and_comments_but_keeps_sizes():
    sql = "CREATE TABLESPACE ts ADD DATAFILE 'secret.ibd' INITIAL_SIZE 64M NODEGROUP 3 COMMENT 'note' ENGINE e"
    assert korvel.render_sql(sql, dialect="lenient", mode="redacted") == (
        "CREATE TABLESPACE id ADD DATAFILE ? INITIAL_SIZE 64M NODEGROUP ? COMMENT ? ENGINE id")
    assert korvel.render_sql("CREATE LOGFILE GROUP lg ADD UNDOFILE 'u.dat'", dialect="lenient", mode="redacted") == (
        "CREATE LOGFILE GROUP id ADD UNDOFILE ?")
