import json

import korvel

BIGQUERY_NOTE = (
    "ParseOnly cross-check over a modelled BigQuery surface; not authoritative "
    "(the ZetaSQL reference oracle is blocked \u2014 oracle-parity-bigquery)"
)


def test_rows_in_dialect_order_with_four_members():
    text = korvel.supported_dialects()
    rows = json.loads(text)
    assert [r["name"] for r in rows] == [
        "ansi", "postgres", "mysql", "sqlite", "duckdb", "bigquery", "hive",
        "clickhouse", "databricks", "mssql", "snowflake", "redshift", "lenient",
    ]  # fmt: skip
    for r in rows:
        assert list(r) == ["name", "aliases", "tier", "evidence"]
        assert r["aliases"][0] == r["name"]
    assert text == korvel.supported_dialects()
    assert text == json.dumps(rows, ensure_ascii=False, separators=(",", ":"))  # compact


def test_tiers():
    tiers = {r["name"]: r["tier"] for r in json.loads(korvel.supported_dialects())}
    assert {n for n, t in tiers.items() if t == "stable"} == {"ansi", "postgres", "mysql", "sqlite", "duckdb"}
    assert {n for n, t in tiers.items() if t == "preview"} == {"bigquery", "clickhouse", "lenient"}
    assert {n for n, t in tiers.items() if t == "experimental"} == {
        "hive", "databricks", "mssql", "snowflake", "redshift"
    }  # fmt: skip


def test_evidence_members_and_texts():
    ev = {r["name"]: r["evidence"] for r in json.loads(korvel.supported_dialects())}
    assert ev["postgres"] == {
        "kind": "engine_differential",
        "engine": "libpg_query",
        "version": "pg_query 6.1.1 (PostgreSQL 17)",
        "method": "raw-parse-tree differential over the vendored corpus (ParseOnly)",
    }
    assert list(ev["ansi"]) == ["kind", "note"] and ev["ansi"]["kind"] == "standard_reference"
    assert ev["bigquery"] == {"kind": "comparison", "tool": "sqlglot", "note": BIGQUERY_NOTE}
    assert ev["lenient"]["kind"] == "constructed"
    assert list(ev["sqlite"]) == ["kind", "engine", "version", "method"]
    for name in ("hive", "databricks", "mssql", "snowflake", "redshift"):
        assert ev[name] == {
            "kind": "documentation_derived",
            "note": f"dialect-reference library; engine-oracle acquisition blocked (oracle-parity-{name})",
        }
    # the em dash is written as it is, not escaped
    assert "\u2014" in korvel.supported_dialects()
