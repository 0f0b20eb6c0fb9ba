"""The closing clauses: SETTINGS, FORMAT, locking, FOR XML and FOR JSON.

Trees are compared with every node's meta squeezed to "start-end#id", so the
expected fragments pin spans and node ids exactly (see query_trees.py).
"""

import pytest

from query_trees import STANDARD, query, error


def test_settings_ids_in_source_order():
    q = query("SELECT 1 SETTINGS a = 8, b = 'x'")
    a, b = q["settings"]
    assert (a["name"]["meta"], a["value"]["Literal"]["meta"], a["meta"]) == ("18-19#6", "22-23#8", "18-23#9")
    assert (b["name"]["meta"], b["meta"]) == ("25-26#10", "25-32#13")
    assert query("SELECT 1 SETTINGS a = x AND y")["settings"][0]["value"]["BinaryOp"]["op"] == "And"
    assert query("select 1 Settings a = 1 format JSON")["format"]["meta"] == "24-35#11"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT 1 x SETTINGS", ("an identifier", "end of input", 19, 19)),
    ("SELECT 1 SETTINGS a = 1,", ("an identifier", "end of input", 24, 24)),
    ("SELECT 1 x SETTINGS a == 1", ("`=` in a SETTINGS pair", "==", 22, 24)),
    ("SELECT 1 x SETTINGS a 1", ("`=` in a SETTINGS pair", "1", 22, 23)),
    ("SELECT 1 x FORMAT SELECT", ("a format name", "SELECT", 18, 24)),
    ("SELECT 1 FORMAT JSON SETTINGS a = 1", ("`;` or end of input after a statement", "SETTINGS", 21, 29)),
])
def test_settings_format_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("name", ["JSON", "Null", '"a"'])
def test_format_names(name):
    f = query(f"SELECT 1 FORMAT {name}")["format"]
    assert (f["name"]["meta"], f["meta"]) == (f"16-{16 + len(name)}#6", f"9-{16 + len(name)}#7")


@pytest.mark.parametrize("tail, clauses", [
    ("FOR UPDATE", [("Update", 0, None, "Modern")]),
    ("FOR KEY SHARE NOWAIT", [("KeyShare", 0, "NoWait", "Modern")]),
    ("FOR NO KEY UPDATE OF t1, s.t2 SKIP LOCKED", [("NoKeyUpdate", 2, "SkipLocked", "Modern")]),
    ("FOR SHARE FOR UPDATE", [("Share", 0, None, "Modern"), ("Update", 0, None, "Modern")]),
    ("FOR UPDATE FOR XML AUTO", [("Update", 0, None, "Modern")]),
])
def test_locking_clauses(tail, clauses):
    q = query(f"SELECT a FROM t {tail}")
    assert [(c["strength"], len(c["of"]), c["wait"], c["spelling"]) for c in q["locking"]] == clauses


def test_locking_ids_and_spans():
    (c,) = query("SELECT 1 FOR NO KEY UPDATE OF t1, s.t2 SKIP LOCKED")["locking"]
    assert [[p["meta"] for p in n] for n in c["of"]] == [["30-32#6"], ["34-35#7", "36-38#8"]]
    assert c["meta"] == "9-50#9"


@pytest.mark.parametrize("sql, expected", [
    ("SELECT 1 FOR NO UPDATE", ("`KEY`", "UPDATE", 16, 22)),
    ("SELECT 1 FOR KEY UPDATE", ("`SHARE`", "UPDATE", 17, 23)),
    ("SELECT 1 FOR UPDATE SKIP", ("`LOCKED`", "end of input", 24, 24)),
    ("SELECT 1 FOR UPDATE OF", ("an identifier", "end of input", 22, 22)),
    ("SELECT 1 FOR UPDATE NOWAIT SKIP LOCKED", ("`;` or end of input after a statement", "SKIP", 27, 31)),
    ("SELECT 1 FOR READ ONLY", ("`UPDATE`, `SHARE`, `NO KEY UPDATE`, or `KEY SHARE` after `FOR`", "READ", 13, 17)),
    ('SELECT 1 FOR "XML" AUTO', ("`UPDATE`, `SHARE`, `NO KEY UPDATE`, or `KEY SHARE` after `FOR`", '"XML"', 13, 18)),
    ("SELECT 1 FOR XML AUTO FOR UPDATE", ("`;` or end of input after a statement", "FOR", 22, 25)),
])
def test_locking_errors(sql, expected):
    assert error(sql) == expected


def test_lock_in_share_mode():
    (c,) = query("SELECT a FROM t AS x LOCK IN SHARE MODE")["locking"]
    assert (c["strength"], c["of"], c["wait"], c["spelling"], c["meta"].split("#")[0]) == (
        "Share", [], None, "LockInShareMode", "21-39")


def test_for_xml():
    f = query("SELECT 1 FOR XML RAW('row'), ROOT('rows'), TYPE, ELEMENTS XSINIL")["for_clause"]["Xml"]
    assert f["mode"] == {"Raw": {"name": {"kind": "String", "meta": "21-26#6"}, "meta": "17-27#7"}}
    assert f["root"] == {"name": {"kind": "String", "meta": "34-40#8"}, "meta": "29-41#9"}
    assert (f["typed"], f["elements"], f["binary_base64"], f["meta"]) == (True, "XsiNil", False, "9-64#10")
    f = query("select 1 for xml auto")["for_clause"]["Xml"]
    assert (f["mode"], f["elements"], f["root"]) == ({"Auto": {"meta": "17-21#6"}}, None, None)
    assert query("SELECT 1 FOR XML PATH('')")["for_clause"]["Xml"]["mode"]["Path"]["name"]["meta"] == "22-24#6"
    f = query("SELECT 1 FOR XML AUTO, ROOT('a'), ROOT('b'), ELEMENTS, TYPE, TYPE, BINARY BASE64")["for_clause"]["Xml"]
    assert (f["root"]["name"]["meta"], f["elements"], f["binary_base64"]) == ("39-42#9", "Plain", True)


def test_for_json():
    f = query("SELECT 1 FOR JSON PATH, ROOT('r'), INCLUDE_NULL_VALUES, WITHOUT_ARRAY_WRAPPER")["for_clause"]
    assert f == {"Json": {"mode": "Path", "root": {"name": {"kind": "String", "meta": "29-32#6"}, "meta": "24-33#7"},
                          "include_null_values": True, "without_array_wrapper": True, "meta": "9-77#8"}}


@pytest.mark.parametrize("sql, expected", [
    ("SELECT 1 FOR XML RAW()", ("a quoted name inside `( … )`", ")", 21, 22)),
    ("SELECT 1 FOR XML RAW('a'", ("`)` to close the FOR clause name", "end of input", 24, 24)),
    ("SELECT 1 FOR XML", ("`RAW`, `AUTO`, `EXPLICIT`, or `PATH` after `FOR XML`", "end of input", 16, 16)),
    ("SELECT 1 FOR XML AUTO,", ("`BINARY BASE64`, `TYPE`, `ROOT`, or `ELEMENTS` after `,` in a FOR XML clause", "end of input", 22, 22)),
    ("SELECT 1 FOR XML AUTO, BINARY", ("`BASE64`", "end of input", 29, 29)),
    ("SELECT 1 FOR JSON", ("`AUTO` or `PATH` after `FOR JSON`", "end of input", 17, 17)),
    ("SELECT 1 FOR JSON AUTO, TYPE",
     ("`ROOT`, `INCLUDE_NULL_VALUES`, or `WITHOUT_ARRAY_WRAPPER` after `,` in a FOR JSON clause", "TYPE", 24, 28)),
])
def test_for_clause_errors(sql, expected):
    assert error(sql) == expected


@pytest.mark.parametrize("dialect", STANDARD)
@pytest.mark.parametrize("tail, found", [
    ("SETTINGS a = 1", "a"), ("FOR UPDATE", "FOR"), ("FOR XML AUTO", "FOR"),
])
def test_standard_queries_have_no_closing_clauses(dialect, tail, found):
    expected, got, _, _ = error(f"SELECT 1 {tail}", dialect)
    assert (expected, got) == ("`;` or end of input after a statement", found)
