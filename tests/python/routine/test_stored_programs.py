"""Stored-program bodies: BEGIN ... END blocks with labels, declarations and
handlers, IF, CASE, LOOP, WHILE, REPEAT, LEAVE, ITERATE, RETURN and the
cursor statements, read as the body of CREATE PROCEDURE (which forbids
RETURN) or CREATE FUNCTION (which allows it).

Trees are squeezed: every meta reads "start-end#id" (see query_trees.py).
"""

import pytest

import korvel
from ddl_trees import assert_renders
from query_trees import error, statements
from helpers import own_sym

PROC = "CREATE PROCEDURE p() "  # 21 bytes: body spans start there


def body(sql):
    (stmt,) = statements(PROC + sql)
    return stmt["CreateProcedure"]["create"]["body"]


def shape(stmt):
    """A statement as its variant name, with the statements inside bodies as their names too."""
    (variant, payload), = stmt.items()
    inner = next(v for k, v in payload.items() if k != "meta")
    out = {}
    for key, value in inner.items():
        if key in ("body", "else_body") and isinstance(value, list):
            out[key] = [shape(s) for s in value]
        elif key in ("branches", "when_branches"):
            out[key] = [[shape(s) for s in b["body"]] for b in value]
    return {variant: out} if out else variant


def test_empty_block_takes_payload_then_statement_id():
    assert body("BEGIN END") == {"Compound": {"compound": {
        "label": None, "declarations": [], "body": [], "end_label": None, "meta": "21-30#2"}, "meta": "21-30#3"}}


@pytest.mark.parametrize("sql, label, end_label", [
    ("l1: BEGIN SELECT 1; END l1", "21-23#2", "45-47#10"),
    ("l1: BEGIN SELECT 1; END L1", "21-23#2", "45-47#10"),
    ("BEGIN SELECT 1; END l2", None, "41-43#9"),
])
def test_block_labels(sql, label, end_label):
    block = body(sql)["Compound"]["compound"]
    assert ((block["label"] or {}).get("meta"), block["end_label"]["meta"]) == (label, end_label)


def test_declarations():
    block = body("BEGIN DECLARE a, b INT DEFAULT 0; DECLARE e CONDITION FOR SQLSTATE VALUE '45000'; "
                 "DECLARE f CONDITION FOR 1051; DECLARE c CURSOR FOR SELECT 1; "
                 "DECLARE EXIT HANDLER FOR SQLEXCEPTION, NOT FOUND BEGIN END; END")["Compound"]["compound"]
    variable, state, code, cursor, handler = block["declarations"]
    assert variable["Variable"]["meta"] == "27-53#7" and len(variable["Variable"]["names"]) == 2
    assert state["Condition"]["value"] == {"SqlState": {
        "value_keyword": True, "sqlstate": {"kind": "String", "meta": "94-101#9"}, "meta": "79-101#10"}}
    assert code["Condition"]["value"] == {"ErrorCode": {"code": {"kind": "Integer", "meta": "127-131#13"},
                                                        "meta": "127-131#14"}}
    assert cursor["Cursor"]["meta"] == "133-162#23"
    assert handler["Handler"]["conditions"] == [{"SqlException": {"meta": "189-201#24"}},
                                                {"NotFound": {"meta": "203-212#25"}}]
    assert (handler["Handler"]["action"], handler["Handler"]["meta"]) == ("Exit", "164-222#28")


@pytest.mark.parametrize("condition, expected", [
    ("SQLWARNING", "SqlWarning"), ("SQLSTATE '02000'", "SqlState"), ("5", "ErrorCode"), ("c", "ConditionName"),
])
def test_handler_conditions(condition, expected):
    block = body(f"BEGIN DECLARE CONTINUE HANDLER FOR {condition} SELECT 1; END")["Compound"]["compound"]
    (handler,) = block["declarations"]
    assert [next(iter(c)) for c in handler["Handler"]["conditions"]] == [expected]


@pytest.mark.parametrize("sql, expected", [
    ("IF a THEN SELECT 1; ELSEIF b THEN SELECT 2; ELSE SELECT 3; END IF",
     {"If": {"branches": [["Query"], ["Query"]], "else_body": ["Query"]}}),
    ("IF a THEN END IF", {"If": {"branches": [[]]}}),
    ("IF a THEN ELSE END IF", {"If": {"branches": [[]], "else_body": []}}),
    ("CASE WHEN x THEN SELECT 1; WHEN y THEN DELETE FROM t; END CASE",
     {"Case": {"when_branches": [["Query"], ["Delete"]]}}),
    ("loop select 1; end loop", {"Loop": {"body": ["Query"]}}),
    ("l1: WHILE x DO END WHILE L1", {"While": {"body": []}}),
    ("REPEAT SELECT 1; UNTIL x END REPEAT", {"Repeat": {"body": ["Query"]}}),
    ("l1: LOOP LEAVE l1; END LOOP l1", {"Loop": {"body": ["Leave"]}}),
    ("l1: LOOP ITERATE l1; END LOOP", {"Loop": {"body": ["Iterate"]}}),
    ("l1: BEGIN LEAVE l1; END", {"Compound": {"body": ["Leave"]}}),
    ("BEGIN OPEN c; FETCH c INTO a; CLOSE c; END", {"Compound": {"body": ["OpenCursor", "FetchCursor", "CloseCursor"]}}),
    # A handler's body sees the labels around its block.
    ("l1: BEGIN DECLARE EXIT HANDLER FOR SQLWARNING LEAVE l1; END", {"Compound": {"body": []}}),
    # Two sibling blocks may carry the same label.
    ("BEGIN l1: BEGIN END; l1: BEGIN END; END", {"Compound": {"body": [{"Compound": {"body": []}}] * 2}}),
])
def test_control_flow_shapes(sql, expected):
    assert shape(body(sql)) == expected


def test_branch_spans_and_else():
    stmt = body("IF a THEN SELECT 1; ELSEIF b THEN SELECT 2; ELSE SELECT 3; END IF")["If"]
    assert [b["meta"] for b in stmt["if_statement"]["branches"]] == ["24-40#11", "48-64#21"]
    assert (stmt["if_statement"]["meta"], stmt["meta"]) == ("21-86#29", "21-86#30")


@pytest.mark.parametrize("sql, operand", [
    ("CASE y WHEN 1 THEN SELECT 1; END CASE", {"Column": {"name": [{"sym": own_sym(0), "quote": "None", "meta": "26-27#2"}],
                                                          "meta": "26-27#3"}}),
    ("CASE WHEN x THEN SELECT 1; END CASE", None),
])
def test_case_operand(sql, operand):
    assert body(sql)["Case"]["case_statement"]["operand"] == operand


def test_repeat_keeps_body_before_condition():
    stmt = body("l1: REPEAT SELECT 1; UNTIL x END REPEAT l1")["Repeat"]["repeat"]
    assert (stmt["label"]["meta"], stmt["condition"]["Column"]["meta"], stmt["end_label"]["meta"], stmt["meta"]) == (
        "21-23#2", "48-49#11", "61-63#12", "21-63#13")


@pytest.mark.parametrize("sql, flags, targets", [
    ("FETCH c INTO a", (False, False), 1),
    ("FETCH FROM c INTO a, b", (False, True), 2),
    ("FETCH NEXT FROM c INTO a, b", (True, True), 2),
])
def test_fetch(sql, flags, targets):
    fetch = body(sql)["FetchCursor"]["fetch"]
    assert ((fetch["next_keyword"], fetch["from_keyword"]), len(fetch["targets"])) == (flags, targets)


@pytest.mark.parametrize("sql, expected", [
    ("l1: BEGIN END l2", ("an end label matching the opening block label", "l2", 35, 37)),
    ("l1: BEGIN l1: BEGIN END; END", ("a block or loop label not already active in an enclosing scope", "l1", 31, 33)),
    # the enclosing label two levels up, and in another case
    ("l1: BEGIN l2: LOOP L1: LOOP SELECT 1; END LOOP; END LOOP; END",
     ("a block or loop label not already active in an enclosing scope", "L1", 40, 42)),
    ("l1: LOOP l2: BEGIN l3: WHILE a DO ITERATE l2; END WHILE; END; END LOOP",
     ("an ITERATE target naming a loop label active in an enclosing scope", "l2", 63, 65)),
    ("l1: BEGIN l2: BEGIN END; LEAVE l2; END",
     ("a LEAVE target naming a block or loop label active in an enclosing scope", "l2", 52, 54)),
    ("l1: IF x THEN SELECT 1; END IF", ("`BEGIN`, `LOOP`, `WHILE`, or `REPEAT` after a label", "IF", 25, 27)),
    ("l1: SELECT 1", ("`BEGIN`, `LOOP`, `WHILE`, or `REPEAT` after a label", "SELECT", 25, 31)),
    ("BEGIN DECLARE c CURSOR FOR SELECT 1; DECLARE x INT; END",
     ("a variable or condition declaration to precede every cursor and handler declaration", "DECLARE", 58, 65)),
    ("BEGIN DECLARE EXIT HANDLER FOR NOT FOUND BEGIN END; DECLARE c CURSOR FOR SELECT 1; END",
     ("a cursor declaration to precede every handler declaration", "DECLARE", 73, 80)),
    ("BEGIN DECLARE exit INT; END", ("`HANDLER`", "INT", 40, 43)),
    ("BEGIN DECLARE x INT END", ("`;` after a declaration", "END", 41, 44)),
    ("BEGIN DECLARE EXIT HANDLER SQLWARNING BEGIN END; END", ("`FOR`", "SQLWARNING", 48, 58)),
    ("BEGIN DECLARE EXIT HANDLER FOR NOT THERE BEGIN END; END", ("`FOUND`", "THERE", 56, 61)),
    ("BEGIN SELECT 1;", ("`END`", "end of input", 36, 36)),
    ("l1: BEGIN LEAVE l1 END", ("`;` to terminate a compound-body statement", "END", 40, 43)),
    ("CASE x END CASE", ("`WHEN`", "END", 28, 31)),
    ("l1: LOOP IF a THEN ITERATE l1 END IF; END LOOP", ("`;` to terminate a compound-body statement", "END", 51, 54)),
    ("l1: BEGIN ITERATE l1; END",
     ("an ITERATE target naming a loop label active in an enclosing scope", "l1", 39, 41)),
    ("LEAVE l2", ("a LEAVE target naming a block or loop label active in an enclosing scope", "l2", 27, 29)),
    ("l1: REPEAT SELECT 1; UNTIL x END REPEAT l2", ("an end label matching the opening block label", "l2", 61, 63)),
    ("WHILE a SELECT 1; END WHILE", ("`DO`", "SELECT", 29, 35)),
    ("IF a THEN SELECT 1; END WHILE", ("`IF`", "WHILE", 45, 50)),
    ("FETCH NEXT c INTO a", ("`FROM` after `NEXT`", "c", 32, 33)),
    ("FETCH c INTO", ("an identifier", "end of input", 33, 33)),
    ("BEGIN DECLARE e CONDITION FOR SQLSTATE 45000; END", ("a SQLSTATE string literal", "45000", 60, 65)),
    ("BEGIN DECLARE e CONDITION FOR foo; END", ("an integer literal after `a MySQL error code`", "foo", 51, 54)),
    ("l1 BEGIN END", ("a statement", "l1", 21, 23)),
    ("l1: WHILE x DO RETURN 1; END WHILE",
     ("a stored-function body (RETURN is not allowed outside a function)", "RETURN", 36, 42)),
])
def test_errors(sql, expected):
    assert error(PROC + sql) == expected


@pytest.mark.parametrize("sql", [
    # a label ends with its statement: siblings may reuse it
    "l1: BEGIN l2: BEGIN END; l2: BEGIN END; END",
    "l1: BEGIN l2: LOOP LEAVE l2; END LOOP; l2: LOOP LEAVE l1; END LOOP; END",
    # ITERATE reaches a loop label above a block
    "l1: LOOP l2: BEGIN ITERATE l1; END; END LOOP",
])
def test_labels_in_scope(sql):
    assert korvel.render_document(korvel.parse(PROC + sql, "lenient"), "lenient") == korvel.render_sql(PROC + sql, "lenient")


# Every nesting level of blocks and control flow takes a level of the
# recursion guard, so deep nesting fails cleanly instead of exhausting the stack.
@pytest.mark.parametrize("opener, closer, depth", [
    ("BEGIN ", "END", 5000), ("LOOP ", "END LOOP", 5000), ("IF a THEN ", "END IF", 5000),
])
def test_deep_nesting_hits_the_recursion_limit(opener, closer, depth):
    sql = PROC + opener * depth + "SELECT 1; " + (closer + "; ") * (depth - 1) + closer
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect="lenient", recursion_limit=64)
    assert info.value.code == "recursion_limit_exceeded"


@pytest.mark.parametrize("sql", [
    "BEGIN DECLARE x, y INTEGER DEFAULT 0; DECLARE c CURSOR FOR SELECT 1; "
    "DECLARE EXIT HANDLER FOR SQLSTATE 's', NOT FOUND SELECT 2; OPEN c; FETCH NEXT FROM c INTO x, y; CLOSE c; END",
    "b: BEGIN DECLARE e CONDITION FOR SQLSTATE VALUE '45000'; DECLARE f CONDITION FOR 1051; "
    "DECLARE CONTINUE HANDLER FOR e, 1051, SQLWARNING, SQLEXCEPTION BEGIN END; LEAVE b; END b",
    "IF a THEN SELECT 1; ELSEIF c THEN SELECT 2; ELSE SELECT 3; END IF",
    "CASE x WHEN 1 THEN SELECT 1; ELSE END CASE",
    "w: WHILE i < 3 DO SELECT i; END WHILE w",
    "REPEAT SELECT 1; UNTIL i > 3 END REPEAT",
    "l: LOOP ITERATE l; END LOOP",
])
def test_bodies_render_unchanged(sql):
    assert_renders(PROC + sql, PROC + sql)


def test_function_body_renders_return():
    assert_renders("CREATE FUNCTION f() BEGIN DECLARE x INT; RETURN x + 1; END",
                   "CREATE FUNCTION f() BEGIN DECLARE x INTEGER; RETURN x + 1; END")
