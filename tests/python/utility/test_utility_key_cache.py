"""CACHE INDEX and LOAD INDEX INTO CACHE in lenient and mysql: table lists,
partition selections, index lists, IGNORE LEAVES, node ids (the Statement
before its payload) and error texts."""

import pytest

from statement_trees import END, error, ident, statement

BOTH = ["lenient", "mysql"]


def test_cache_index_ids():
    assert statement("CACHE INDEX t1 INDEX (i1), t2 IN kc") == {"CacheIndex": {
        "cache_index": {
            "targets": {"Tables": {"tables": [
                {"table": [ident("t1", "12-14#1")],
                 "keys": {"keyword": "Index", "keys": [ident("i1", "22-24#2")], "meta": "15-25#3"},
                 "meta": "12-25#4"},
                {"table": [ident("t2", "27-29#5")], "keys": None, "meta": "27-29#6"}],
                "meta": "12-29#7"}},
            "cache": {"Named": {"name": ident("kc", "33-35#8"), "meta": "33-35#9"}},
            "meta": "0-35#11"},
        "meta": "0-35#10"}}


def test_cache_index_partition_and_default_cache():
    c = statement("CACHE INDEX t PARTITION (ALL) KEY (PRIMARY) IN DEFAULT")["CacheIndex"]["cache_index"]
    assert c["targets"] == {"Partition": {
        "table": [ident("t", "12-13#1")], "partition": {"All": {"meta": "14-29#2"}},
        "keys": {"keyword": "Key", "keys": [ident("PRIMARY", "35-42#3")], "meta": "30-43#4"}, "meta": "12-43#5"}}
    assert c["cache"] == {"Default": {"meta": "47-54#6"}}


@pytest.mark.parametrize("dialect", BOTH)
def test_load_index(dialect):
    assert statement("LOAD INDEX INTO CACHE t1 IGNORE LEAVES, t2 INDEX ()", dialect) == {"LoadIndex": {
        "load_index": {"targets": {"Tables": {"tables": [
            {"table": [ident("t1", "22-24#1")], "keys": None, "ignore_leaves": True, "meta": "22-38#2"},
            {"table": [ident("t2", "40-42#3")], "keys": {"keyword": "Index", "keys": [], "meta": "43-51#4"},
             "ignore_leaves": False, "meta": "40-51#5"}],
            "meta": "22-51#6"}}, "meta": "0-51#8"},
        "meta": "0-51#7"}}


def test_load_index_partition_names():
    t = statement("LOAD INDEX INTO CACHE t PARTITION (p0, p1) IGNORE LEAVES")["LoadIndex"]["load_index"]["targets"]
    assert t == {"Partition": {
        "table": [ident("t", "22-23#1")],
        "partition": {"Names": {"names": [ident("p0", "35-37#2"), ident("p1", "39-41#3")], "meta": "24-42#4"}},
        "keys": None, "ignore_leaves": True, "meta": "22-56#5"}}


ERRORS = [
    ("CACHE INDEX t", ("`IN`", "end of input", 13, 13)),
    ("CACHE INDEX t INDEX i IN c", ("`(` to open the key-cache index list", "i", 20, 21)),
    ("CACHE INDEX t INDEX (i IN c", ("`)` to close the key-cache index list", "IN", 23, 25)),
    ("CACHE INDEX t PARTITION p IN c", ("`(` to open the partition list", "p", 24, 25)),
    ("CACHE INDEX t PARTITION (p IN c", ("`)` to close the partition list", "IN", 27, 29)),
    ("CACHE INDEX t PARTITION (p), u IN c", ("`IN`", ",", 27, 28)),
    ("LOAD INDEX INTO t", ("`CACHE`", "t", 16, 17)),
    ("LOAD INDEX INTO CACHE t IGNORE", (END, "IGNORE", 24, 30)),
]


@pytest.mark.parametrize("dialect", BOTH)
@pytest.mark.parametrize("sql,expected", ERRORS)
def test_key_cache_errors(sql, expected, dialect):
    assert error(sql, dialect) == expected
