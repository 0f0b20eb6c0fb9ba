"""A fixed sample of the product sweep (tools/value_class_product.py: type words x values x forms x directions),
judged again on the engines here: sqlite3, duckdb and the PostgreSQL server the environment names by PGHOST (the
directions through an engine that is not here skip). mysql sources are judged by tools/mysql_rule.py.

value_class_sweep.tsv holds each item with the outcome it had when the sample was drawn (a seeded sample of a
sweep's TSV, about 34 items of each direction) and, for an item whose target gave another value or an error then,
the reason. An item that was right stays right, and no item gives another value or an error but those listed.
"""

import decimal

import pytest

from helpers import ROOT, load_tool

product = load_tool("value_class_product")
run = load_tool("value_class_run")

SAMPLE = product.read_tsv(str(ROOT / "tests/python/value_class_sweep.tsv"))
DIRECTIONS = sorted({(r["source"], r["target"]) for r in SAMPLE})
LISTED = ("different", "target error")


def test_the_listed_items_give_their_reasons():
    listed = [r for r in SAMPLE if r["outcome"] in LISTED]
    assert listed and all(r["reason"] for r in listed)
    assert all(not r["reason"] for r in SAMPLE if r["outcome"] not in LISTED)


@pytest.mark.parametrize("source, target", DIRECTIONS, ids=[f"{s}-{t}" for s, t in DIRECTIONS])
def test_the_sample_keeps_its_values(source, target, postgres_runs):
    engines = {source, target} - {"mysql"}
    if "duckdb" in engines:
        pytest.importorskip("duckdb")
    if "postgres" in engines and not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    rows = [r for r in SAMPLE if (r["source"], r["target"]) == (source, target)]
    before = {r["sql"]: r for r in rows}
    judged = {it["sql"]: it for it in product.judge_items(rows, tuple(engines))}
    assert judged.keys() == before.keys()
    lost = sorted(sql for sql, r in before.items() if r["outcome"] == "same" and judged[sql]["outcome"] != "same")
    assert lost == [], [(sql, judged[sql]["outcome"], judged[sql]["written"], judged[sql]["detail"]) for sql in lost]
    unlisted = sorted(sql for sql, it in judged.items()
                      if it["outcome"] in LISTED and before[sql]["outcome"] not in LISTED)
    assert unlisted == [], [(sql, judged[sql]["outcome"], judged[sql]["written"], judged[sql]["detail"])
                            for sql in unlisted]


# README's division by zero, as the sweep finds it: a divisor the source's cast to a DECIMAL rounds to 0 (duckdb's
# DECIMAL of its default scale 3, not postgres's unbounded NUMERIC), under SUM too; not one it keeps
@pytest.mark.parametrize("node, source, zero", [
    (("bin", "/", ("lit", "int", "7"), ("cast", ("lit", "dec", "0.1"), "dec(3,0)")), "duckdb", True),
    (("bin", "/", ("lit", "int", "7"), ("agg", "SUM", ("cast", ("lit", "dbl", "1.5e-7"), "numeric(3)"))), "duckdb",
     True),
    (("bin", "/", ("lit", "int", "7"), ("cast", ("lit", "dbl", "1.5e-7"), "numeric")), "duckdb", True),
    (("bin", "/", ("lit", "int", "7"), ("cast", ("lit", "dbl", "1.5e-7"), "numeric")), "postgres", False),
    (("bin", "/", ("lit", "int", "7"), ("cast", ("lit", "dec", "0.5"), "decimal(3,0)")), "duckdb", False),
    (("bin", "/", ("lit", "int", "7"), ("cast", ("lit", "dec", "0.0004"), "DECIMAL")), "duckdb", True),
])
def test_a_divisor_the_cast_rounds_to_zero_divides_by_zero(node, source, zero):
    item = {"node": node, "sql": "", "family": "arithmetic", "form": "7 / x", "word": "", "word_type": "",
            "kind": "fraction", "partner": "integer"}
    assert (product.documented(item, source, "sqlite") == "division by zero") == zero


# README's classes as the sweep finds them past a comparison: sqlite's arithmetic of a decimal literal is of its
# binary float (1.005 - 1, 0.004999999999999893, postgres's 0.005), but not a number apart by more than its
# rounding; postgres's and duckdb's remainder by a literal with an exponent of a number past 2^53, of any literal
@pytest.mark.parametrize("item, source, target, rows, name", [
    ({"node": ("bin", "-", ("cast", ("lit", "dec", "1.005"), "money"), ("lit", "bool", "TRUE")),
      "family": "arithmetic", "form": "x - y", "kind": "fraction", "partner": "boolean"}, "sqlite", "postgres",
     ([(0.004999999999999893,)], [(decimal.Decimal("0.005"),)]), "a decimal literal is a binary float in sqlite"),
    ({"node": ("bin", "-", ("cast", ("lit", "dec", "1.005"), "money"), ("lit", "bool", "TRUE")),
      "family": "arithmetic", "form": "x - y", "kind": "fraction", "partner": "boolean"}, "sqlite", "postgres",
     ([(0.004999999999999893,)], [(decimal.Decimal("1.005"),)]), ""),
    ({"node": ("bin", "%", ("cast", ("lit", "dbl", "1e20"), "decimal(38,10)"), ("lit", "dbl", "1e1")),
      "family": "arithmetic", "form": "x % y", "kind": "float", "partner": "float"}, "duckdb", "postgres",
     ([(0.0,)], [(decimal.Decimal("8.4624838656"),)]),
     "postgres's literal with an exponent is an exact numeric, duckdb's a double: a remainder past 2^53"),
    ({"node": ("bin", "%", ("cast", ("lit", "dbl", "1e2"), "decimal(38,10)"), ("lit", "dbl", "1e1")),
      "family": "arithmetic", "form": "x % y", "kind": "float", "partner": "float"}, "duckdb", "postgres",
     ([(0.0,)], [(decimal.Decimal("1"),)]), ""),
])
def test_a_difference_of_a_documented_class_is_documented(item, source, target, rows, name):
    item = dict(item, sql="", word="", word_type="", source_rows=rows[0], target_rows=rows[1])
    assert product.documented(item, source, target) == name


# a json or jsonb column is read as the text postgres gives for it (json_agg alone embeds it as a JSON value:
# '1e3' the number 1000), every other column as before: a real by its 4-byte float, a boolean as True
def test_postgres_reads_a_json_column_as_its_text(postgres_runs):
    if not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    rows = run.postgres_batch(["SELECT CAST('1e3' AS json), CAST(2.8 AS real), CAST('true' AS jsonb), TRUE",
                               "SELECT CAST('{\"b\": 1, \"a\": 2}' AS jsonb)", "SELECT 7"])
    assert rows == [[("1e3", run.float32(2.8), "true", True)], [('{"a": 2, "b": 1}',)], [(7,)]]


# the judge holds each value as its engine does: integers and decimals exactly, a 4-byte float at a 4-byte float's
# precision beside another (postgres's JSON gives a real's shortest digits, read back as the float), and beside a
# double as the number it is; a double within the engines' own roundings (a sum's ulps, a NUMERIC quotient's 16
# digits, a double past 2^53 beside the integer it rounds), not beside mysql's quotient of 4 more decimals
@pytest.mark.parametrize("a, b, same", [
    (3000000001, 3000000000, False),
    (123456789012, 123456789012, True),
    (run.Float4(0.07000000029802322), 0.07, False),
    (run.float32(2.8), run.Float4(2.799999952316284), True),
    (run.float32(2.8), 2.8, False),
    (1.0049999952316284, 1.005, False),
    (run.Float4(16777216.0), 16777217, False),
    (run.Float4(16777216.0), 16777216, True),
    (decimal.Decimal("2.3333333333333333"), 2.3333333333333335, True),
    (decimal.Decimal("2.3333"), 2.3333333333333335, False),
    (2.5000001500000053, decimal.Decimal("2.50000015"), True),
    (3074457345.6182585, decimal.Decimal("3074457345.6183"), False),
    (decimal.Decimal("3.5000"), decimal.Decimal("3.5"), True),
    (decimal.Decimal("3.5000000000000001"), decimal.Decimal("3.5"), False),
    (9223372036854775807, 9.223372036854776e18, True),
    (1073741823, 1073741823.5, False),
    (True, 1, True),
    ("7", 7, False),
    ("Infinity", float("inf"), True),
    (float("nan"), "NaN", True),
    (None, None, True),
    (None, 0, False),
])
def test_the_judge_compares_values_as_the_engines_hold_them(a, b, same):
    assert run.same_value(a, b) is same
    assert run.same_value(b, a) is same


@pytest.mark.parametrize("got, want, same", [
    ([(1,), (2,)], [(2,), (1,)], True),
    ([(1,), (1,)], [(1,), (2,)], False),
    ([(1,)], [(1,), (1,)], False),
    ([], [], True),
])
def test_the_judge_compares_rows_as_a_multiset(got, want, same):
    assert run.same_rows(got, want) is same


# each engine's 4-byte float reaches the judge marked as one: duckdb's FLOAT by its result's description, postgres's
# real by its column's type, mysql's FLOAT by the model's type; a double does not
def test_the_engines_mark_their_four_byte_floats(postgres_runs):
    pytest.importorskip("duckdb")
    duck = run.duckdb_rows("SELECT CAST(7 AS FLOAT) / 3, CAST(0.07 AS DOUBLE)")
    assert [type(v) for v in duck[0]] == [run.Float4, float]
    mysql = load_tool("mysql_rule").evaluate(("cast", ("lit", "dec", "2.8"), "FLOAT"))
    assert mysql == [(run.float32(2.8),)] and type(mysql[0][0]) is run.Float4
    if not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    pg = run.postgres_batch(["SELECT CAST(7 AS real) / CAST(3 AS real), CAST(0.07 AS double precision)"])[0]
    assert [type(v) for v in pg[0]] == [run.Float4, float]
    assert run.same_rows(pg, duck)
