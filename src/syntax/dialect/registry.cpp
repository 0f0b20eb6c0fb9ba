/*
 * Maps dialect names to Dialect values and describes the dialects from one constant table. A row's
 * index is the numeric value of its Dialect, so name resolution returns an index and dialect_name
 * indexes straight back. A compile-time check ties the row order to KORVEL_DIALECTS. Evidence is
 * stored as bare texts by position, to be paired with the keys its kind selects. The data has
 * static storage, so returned views and spans stay valid for the whole run.
 */
#include "syntax/dialect/registry.h"
#include "syntax/dialect/dialect_list.h"
#include "syntax/vocab/ascii.h"

#include <array>

namespace korvel {
namespace {

using sv = std::string_view;

// The catalogue rows keep only spans over these alias arrays, so the arrays need static storage.
constexpr sv ANSI[] = {"ansi", "generic"};
constexpr sv POSTGRES[] = {"postgres", "postgresql", "pg"};
constexpr sv MYSQL[] = {"mysql", "mariadb"};
constexpr sv SQLITE[] = {"sqlite", "sqlite3"};
constexpr sv DUCKDB[] = {"duckdb", "duck"};
constexpr sv BIGQUERY[] = {"bigquery", "bq", "zetasql"};
constexpr sv HIVE[] = {"hive", "hiveql"};
constexpr sv CLICKHOUSE[] = {"clickhouse", "ch"};
constexpr sv DATABRICKS[] = {"databricks", "dbx"};
constexpr sv MSSQL[] = {"mssql", "tsql", "sqlserver"};
constexpr sv SNOWFLAKE[] = {"snowflake", "sf"};
constexpr sv REDSHIFT[] = {"redshift", "amazonredshift"};
constexpr sv LENIENT[] = {"lenient", "permissive"};

// Takes the texts in the order of KEYS_ENGINE: engine, version, method.
constexpr DialectEvidence engine(sv e, sv v, sv m) {
  return DialectEvidence{EvidenceKind::EngineDifferential, {e, v, m}};
}
// Fills the first text only, to match the single key in KEYS_NOTE.
constexpr DialectEvidence note(EvidenceKind k, sv n) { return DialectEvidence{k, {n, {}, {}}}; }

// One row too many does not compile, and a missing one leaves an empty last row that the check
// below rejects.
constexpr std::array<DialectDescriptor, DIALECT_COUNT> CATALOGUE = {{
    {"ansi", ANSI, DialectTier::Stable,
     note(EvidenceKind::StandardReference,
          "ISO/IEC 9075:2016 baseline, held by the structural round-trip property (parse(render(x)) == x), the "
          "sqllogictest accept corpus, and a documented PostgreSQL nearest-engine delta ledger "
          "(oracle-parity-ansi)")},
    {"postgres", POSTGRES, DialectTier::Stable,
     engine("libpg_query", "pg_query 6.1.1 (PostgreSQL 17)",
            "raw-parse-tree differential over the vendored corpus (ParseOnly)")},
    {"mysql", MYSQL, DialectTier::Stable,
     engine("mysql", "8.4.10", "live-server prepare + parse differential (oracle-mysql)")},
    {"sqlite", SQLITE, DialectTier::Stable,
     engine("sqlite", "SQLite 3.50 through an in-process binding, with the SQLite engine compiled into that binding",
            "in-process prepare differential (oracle-engines)")},
    {"duckdb", DUCKDB, DialectTier::Stable,
     engine("libduckdb", "1.5.4", "in-process extract_statements differential (oracle-engines)")},
    {"bigquery", BIGQUERY, DialectTier::Preview,
     DialectEvidence{EvidenceKind::Comparison,
                     {"sqlglot",
                      "ParseOnly cross-check over a modelled BigQuery surface; not authoritative (the ZetaSQL "
                      "reference oracle is blocked \xE2\x80\x94 oracle-parity-bigquery)",
                      {}}}},
    {"hive", HIVE, DialectTier::Experimental,
     note(EvidenceKind::DocumentationDerived,
          "dialect-reference library; engine-oracle acquisition blocked (oracle-parity-hive)")},
    {"clickhouse", CLICKHOUSE, DialectTier::Preview,
     engine("clickhouse-local", "25.5.1",
            "external-process EXPLAIN AST over a partial modelled surface; not yet in the default nightly gate "
            "(oracle-clickhouse, external-blocked)")},
    {"databricks", DATABRICKS, DialectTier::Experimental,
     note(EvidenceKind::DocumentationDerived,
          "dialect-reference library; engine-oracle acquisition blocked (oracle-parity-databricks)")},
    {"mssql", MSSQL, DialectTier::Experimental,
     note(EvidenceKind::DocumentationDerived,
          "dialect-reference library; engine-oracle acquisition blocked (oracle-parity-mssql)")},
    {"snowflake", SNOWFLAKE, DialectTier::Experimental,
     note(EvidenceKind::DocumentationDerived,
          "dialect-reference library; engine-oracle acquisition blocked (oracle-parity-snowflake)")},
    {"redshift", REDSHIFT, DialectTier::Experimental,
     note(EvidenceKind::DocumentationDerived,
          "dialect-reference library; engine-oracle acquisition blocked (oracle-parity-redshift)")},
    {"lenient", LENIENT, DialectTier::Preview,
     note(EvidenceKind::Constructed,
          "permissive parse-anything union of every dialect surface; matches no single engine by design "
          "(oracle-parity-lenient)")},
}};

// The catalogue follows KORVEL_DIALECTS, as the enumeration does: the
// dialect at position i there is catalogue row i, under its canonical name,
// which is also its first alias.
constexpr bool catalogue_follows_the_dialect_list() {
  constexpr sv names[] = {
#define KORVEL_DIALECT_NAME_(name, prefix, text) text,
      KORVEL_DIALECTS(KORVEL_DIALECT_NAME_)
#undef KORVEL_DIALECT_NAME_
  };
  // The name is compared first, so an empty row returns false before front() is called on its
  // empty alias span. With the hive and clickhouse rows swapped, the loop stops at d = 6.
  for (size_t d = 0; d < CATALOGUE.size(); ++d) {
    if (CATALOGUE[d].name != names[d] || CATALOGUE[d].aliases.front() != names[d]) return false;
  }
  return true;
}
static_assert(catalogue_follows_the_dialect_list());

// A key's position is the position of its text in DialectEvidence::texts, so reordering either one
// alone mislabels the texts.
constexpr sv KEYS_ENGINE[] = {"engine", "version", "method"};
constexpr sv KEYS_NOTE[] = {"note"};
constexpr sv KEYS_CONTRACT[] = {"artifact", "note"};
constexpr sv KEYS_COMPARISON[] = {"tool", "note"};

}  // namespace

// Returns the row index of the first alias that matches: "PG" gives 1, the postgres row. A caller
// must rule out NO_DIALECT before casting the result to Dialect, because dialect_name indexes the
// table without a bounds check.
uint8_t resolve_dialect_name(std::string_view name) {
  if (name.empty()) return NO_DIALECT;
  for (size_t d = 0; d < CATALOGUE.size(); ++d)
    for (sv alias : CATALOGUE[d].aliases)
      if (ascii_iequals(name, alias)) return static_cast<uint8_t>(d);
  return NO_DIALECT;
}

std::string_view dialect_name(Dialect d) { return CATALOGUE[static_cast<size_t>(d)].name; }

std::span<const DialectDescriptor> dialect_catalogue() { return CATALOGUE; }

// With no default case, a compiler that warns on unhandled enumerators can point out a new tier.
// The return after the switch serves values outside the enumeration.
std::string_view tier_text(DialectTier t) {
  switch (t) {
    case DialectTier::Experimental: return "experimental";
    case DialectTier::Preview: return "preview";
    case DialectTier::Stable: return "stable";
  }
  return "experimental";
}

std::string_view evidence_kind_text(EvidenceKind k) {
  switch (k) {
    case EvidenceKind::EngineDifferential: return "engine_differential";
    case EvidenceKind::StandardReference: return "standard_reference";
    case EvidenceKind::ContractGate: return "contract_gate";
    case EvidenceKind::Comparison: return "comparison";
    case EvidenceKind::DocumentationDerived: return "documentation_derived";
    case EvidenceKind::Constructed: return "constructed";
  }
  return "constructed";
}

// The number of keys also says how many texts count: bigquery's Comparison row has two, and its
// third text gets no key. The default covers the kinds with a single note, so a new kind with more
// texts needs its own case.
std::span<const std::string_view> evidence_keys(EvidenceKind k) {
  switch (k) {
    case EvidenceKind::EngineDifferential: return KEYS_ENGINE;
    case EvidenceKind::ContractGate: return KEYS_CONTRACT;
    case EvidenceKind::Comparison: return KEYS_COMPARISON;
    default: return KEYS_NOTE;
  }
}

}  // namespace korvel
