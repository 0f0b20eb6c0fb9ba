"""CREATE TRIGGER with a BEGIN ... END list of data statements, and CREATE /
ALTER EVENT: trees with node ids and spans, error texts and rendering.

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

from ddl_trees import assert_renders, by_id
from query_trees import error, statements
from helpers import own_sym, word_sym


def payload(sql):
    (stmt,) = statements(sql)
    (variant,) = stmt.values()
    return next(iter(variant.values()))


def head(record):
    """The record without its body, which the tests look at apart."""
    return {k: v for k, v in record.items() if k != "body"}


def test_trigger_with_every_clause():
    t = payload("CREATE TEMP TRIGGER IF NOT EXISTS s.tr INSTEAD OF UPDATE OF a, b ON v FOR EACH ROW "
                "WHEN new.a > 0 BEGIN UPDATE t SET a = 1; SELECT 1; END")
    assert head(t) | {"when": next(iter(t["when"]))} == {
        "temporary": "Temp", "if_not_exists": True,
        "name": [{"sym": own_sym(0), "quote": "None", "meta": "34-35#1"}, {"sym": own_sym(1), "quote": "None", "meta": "36-38#2"}],
        "timing": "InsteadOf",
        "event": {"Update": {"columns": [{"sym": word_sym("a"), "quote": "None", "meta": "60-61#3"},
                                         {"sym": own_sym(2), "quote": "None", "meta": "63-64#4"}], "meta": "50-64#5"}},
        "table": [{"sym": own_sym(3), "quote": "None", "meta": "68-69#6"}],
        "for_each_row": True, "when": "BinaryOp", "meta": "0-137#29"}
    assert [next(iter(s)) for s in t["body"]] == ["Update", "Query"]


@pytest.mark.parametrize("sql, timing, event, body", [
    ("CREATE TRIGGER tr AFTER INSERT ON t BEGIN INSERT INTO log VALUES (1); END", "After", {"Insert"}, ["Insert"]),
    ("CREATE TRIGGER tr DELETE ON t BEGIN DELETE FROM u; END", None, {"Delete"}, ["Delete"]),
    ("CREATE TRIGGER tr before update ON t for each row BEGIN WITH x AS (SELECT 1) SELECT 2; (SELECT 3); END",
     "Before", {"Update"}, ["Query", "Query"]),
])
def test_trigger_forms(sql, timing, event, body):
    t = payload(sql)
    assert (t["timing"], set(t["event"]), [next(iter(s)) for s in t["body"]]) == (timing, event, body)
    assert t["when"] is None and t["temporary"] is None


# Node ids rise: name, column names, the event, the table, the body, the record, the statement.
def test_trigger_ids():
    (stmt,) = statements("CREATE TRIGGER tr UPDATE OF c ON t BEGIN DELETE FROM t; END")
    assert by_id(stmt) == [(1, "15-17"), (2, "28-29"), (3, "18-29"), (4, "33-34"), (5, "53-54"), (6, "53-54"),
                           (7, "41-54"), (8, "41-54"), (9, "0-59"), (10, "0-59")]


@pytest.mark.parametrize("sql, expected", [
    ("CREATE TRIGGER tr INSTEAD DELETE ON t BEGIN DELETE FROM t; END", ("`OF`", "DELETE", 26, 32)),
    ("CREATE TRIGGER tr BEFORE TRUNCATE ON t BEGIN DELETE FROM t; END",
     ("a trigger event: `DELETE`, `INSERT`, or `UPDATE`", "TRUNCATE", 25, 33)),
    ("CREATE TRIGGER tr UPDATE OF ON t BEGIN DELETE FROM t; END", ("an identifier", "ON", 28, 30)),
    ("CREATE TRIGGER tr DELETE ON t FOR ROW BEGIN DELETE FROM t; END", ("`EACH`", "ROW", 34, 37)),
    ("CREATE TRIGGER tr DELETE ON t BEGIN END", ("at least one statement in the trigger body", "END", 36, 39)),
    ("CREATE TRIGGER tr DELETE ON t BEGIN DELETE FROM t WHERE a = 1 END",
     ("`;` after a trigger body statement", "END", 62, 65)),
    ("CREATE TRIGGER tr DELETE ON t BEGIN CREATE TABLE x (a INT); END",
     ("an INSERT, UPDATE, DELETE, or SELECT statement in the trigger body", ";", 58, 59)),
    ("CREATE TRIGGER tr DELETE t BEGIN DELETE FROM t; END", ("`ON`", "t", 25, 26)),
    ("CREATE TRIGGER tr DELETE ON t DELETE FROM t", ("`BEGIN`", "DELETE", 30, 36)),
])
def test_trigger_errors(sql, expected):
    assert error(sql) == expected


def test_event_with_every_clause():
    e = payload("CREATE EVENT IF NOT EXISTS e ON SCHEDULE EVERY 1 DAY STARTS CURRENT_TIMESTAMP "
                "ENDS CURRENT_TIMESTAMP + INTERVAL 1 MONTH ON COMPLETION NOT PRESERVE DISABLE ON SLAVE "
                "COMMENT 'nightly' DO SELECT 1")
    every = e["schedule"]["Every"]
    assert (every["unit"], every["meta"], next(iter(every["starts"])), next(iter(every["ends"]))) == (
        "Day", "41-119#10", "SpecialFunction", "BinaryOp")
    assert (e["if_not_exists"], e["on_completion"], e["status"], e["comment"]) == (
        True, "NotPreserve", {"DisableOnReplica": "Slave"}, {"kind": "String", "meta": "172-181#11"})
    assert next(iter(e["body"])) == "Query"


@pytest.mark.parametrize("sql, schedule, status, body", [
    ("CREATE EVENT e ON SCHEDULE AT '2030-01-01 00:00:00' DO DELETE FROM t",
     {"At": {"at": {"Literal": {"literal": {"kind": "String", "meta": "30-51#2"}, "meta": "30-51#3"}},
             "meta": "27-51#4"}}, None, "Delete"),
    ("CREATE EVENT e ON SCHEDULE EVERY '1:30' HOUR_MINUTE ENABLE DO BEGIN SELECT 1; END",
     {"Every": {"value": {"Literal": {"literal": {"kind": "String", "meta": "33-39#2"}, "meta": "33-39#3"}},
                "unit": "HourToMinute", "starts": None, "ends": None, "meta": "27-51#4"}}, "Enable", "Compound"),
    ("CREATE EVENT e ON SCHEDULE AT 1 DISABLE ON REPLICA DO DELETE FROM t",
     {"At": {"at": {"Literal": {"literal": {"kind": "Integer", "meta": "30-31#2"}, "meta": "30-31#3"}},
             "meta": "27-31#4"}}, {"DisableOnReplica": "Replica"}, "Delete"),
])
def test_event_schedules(sql, schedule, status, body):
    e = payload(sql)
    assert (e["schedule"], e["status"], next(iter(e["body"]))) == (schedule, status, body)


@pytest.mark.parametrize("sql, expected", [
    ("ALTER EVENT e ON COMPLETION PRESERVE",
     {"definer": None, "name": [{"sym": own_sym(0), "quote": "None", "meta": "12-13#1"}], "schedule": None,
      "on_completion": "Preserve", "rename_to": None, "status": None, "comment": None, "meta": "0-36#2"}),
    ("ALTER EVENT e ON SCHEDULE EVERY 2 HOUR ON COMPLETION PRESERVE RENAME TO s.e2 ENABLE",
     {"definer": None, "name": [{"sym": own_sym(0), "quote": "None", "meta": "12-13#1"}],
      "schedule": {"Every": {"value": {"Literal": {"literal": {"kind": "Integer", "meta": "32-33#2"},
                                                   "meta": "32-33#3"}},
                             "unit": "Hour", "starts": None, "ends": None, "meta": "26-38#4"}},
      "on_completion": "Preserve",
      "rename_to": [{"sym": own_sym(1), "quote": "None", "meta": "72-73#5"}, {"sym": own_sym(2), "quote": "None", "meta": "74-76#6"}],
      "status": "Enable", "comment": None, "meta": "0-83#7"}),
])
def test_alter_event(sql, expected):
    e = payload(sql)
    assert (head(e), e["body"]) == (expected, None)


def test_alter_event_with_only_a_body():
    assert next(iter(payload("ALTER EVENT e DO SELECT 1")["body"])) == "Query"


@pytest.mark.parametrize("sql, expected", [
    ("CREATE EVENT e ON SCHEDULE EVERY 5 DO SELECT 1",
     ("a MySQL interval unit (DAY, HOUR, MINUTE_SECOND, …)", "DO", 35, 37)),
    ("CREATE EVENT e ON SCHEDULE EVERY 1 HOUR ENDS x STARTS y DO SELECT 1", ("`DO`", "STARTS", 47, 53)),
    ("CREATE EVENT e ON SCHEDULE EVERY 1 HOUR COMMENT 'c' DISABLE DO SELECT 1", ("`DO`", "DISABLE", 52, 59)),
    ("CREATE EVENT e ON SCHEDULE EVERY 1 HOUR DISABLE ON MASTER DO SELECT 1", ("`REPLICA`", "MASTER", 51, 57)),
    ("ALTER EVENT e",
     ("at least one `ALTER EVENT` clause (ON SCHEDULE, ON COMPLETION, RENAME TO, ENABLE/DISABLE, COMMENT, or DO)",
      "end of input", 13, 13)),
    ("ALTER EVENT e ON DISABLE", ("`COMPLETION`", "DISABLE", 17, 24)),
    ("ALTER EVENT e RENAME e2", ("`TO`", "e2", 21, 23)),
    ("CREATE EVENT e DO SELECT 1", ("`ON`", "DO", 15, 17)),
    ("CREATE EVENT e ON x", ("`SCHEDULE`", "x", 18, 19)),
    ("CREATE EVENT e ON SCHEDULE IN 1 DAY DO SELECT 1", ("`EVERY`", "IN", 27, 29)),
    ("CREATE EVENT e ON SCHEDULE AT 1 ON COMPLETION KEEP DO SELECT 1", ("`PRESERVE`", "KEEP", 46, 50)),
    ("CREATE EVENT e ON SCHEDULE AT 1 COMMENT 5 DO SELECT 1", ("an event COMMENT string literal", "5", 40, 41)),
    ("CREATE EVENT e ON SCHEDULE AT 1 SELECT 1", ("`DO`", "SELECT", 32, 38)),
    ("CREATE EVENT e ON SCHEDULE AT 1 DO RETURN 1",
     ("a stored-function body (RETURN is not allowed outside a function)", "RETURN", 35, 41)),
])
def test_event_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("sql, canonical", [
    ("CREATE TRIGGER IF NOT EXISTS tr AFTER UPDATE OF a, b ON t FOR EACH ROW WHEN new.a > 0 "
     "BEGIN UPDATE u SET c = 1; DELETE FROM v; END",
     "CREATE TRIGGER IF NOT EXISTS tr AFTER UPDATE OF a, b ON t FOR EACH ROW WHEN new.a > 0 "
     "BEGIN UPDATE u SET c = 1; DELETE FROM v; END"),
    ("create temporary trigger s.tr instead of insert on v begin select 1; end",
     "CREATE TEMPORARY TRIGGER s.tr INSTEAD OF INSERT ON v BEGIN SELECT 1; END"),
    ("CREATE EVENT e ON SCHEDULE EVERY 1 DAY STARTS '2024-01-01' ON COMPLETION NOT PRESERVE DISABLE ON SLAVE "
     "COMMENT 'c' DO DELETE FROM t",
     "CREATE EVENT e ON SCHEDULE EVERY 1 DAY STARTS '2024-01-01' ON COMPLETION NOT PRESERVE DISABLE ON SLAVE "
     "COMMENT 'c' DO DELETE FROM t"),
    ("CREATE EVENT IF NOT EXISTS e ON SCHEDULE EVERY '1:30' minute_second ENDS 5 DISABLE DO SELECT 1",
     "CREATE EVENT IF NOT EXISTS e ON SCHEDULE EVERY '1:30' MINUTE_SECOND ENDS 5 DISABLE DO SELECT 1"),
    ("ALTER EVENT e RENAME TO e2 ENABLE", "ALTER EVENT e RENAME TO e2 ENABLE"),
    ("ALTER EVENT e ON SCHEDULE AT 1 ON COMPLETION PRESERVE DISABLE ON REPLICA COMMENT 'x' DO BEGIN END",
     "ALTER EVENT e ON SCHEDULE AT 1 ON COMPLETION PRESERVE DISABLE ON REPLICA COMMENT 'x' DO BEGIN END"),
])
def test_renders(sql, canonical):
    assert_renders(sql, canonical)
