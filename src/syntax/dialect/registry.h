// The thirteen dialects, their accepted names and the catalogue that
// describes them to users.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "syntax/dialect/dialect_list.h"

namespace korvel {

enum class Dialect : uint8_t {
#define KORVEL_DIALECT_ENUMERATOR_(name, prefix, text) name,
  KORVEL_DIALECTS(KORVEL_DIALECT_ENUMERATOR_)
#undef KORVEL_DIALECT_ENUMERATOR_
};
inline constexpr int DIALECT_COUNT = 0
#define KORVEL_DIALECT_ONE_(name, prefix, text) +1
    KORVEL_DIALECTS(KORVEL_DIALECT_ONE_)
#undef KORVEL_DIALECT_ONE_
    ;
// What resolving an unknown name gives.
inline constexpr uint8_t NO_DIALECT = 255;

enum class DialectTier : uint8_t { Experimental = 0, Preview = 1, Stable = 2 };

enum class EvidenceKind : uint8_t {
  EngineDifferential = 0,
  StandardReference = 1,
  ContractGate = 2,
  Comparison = 3,
  DocumentationDerived = 4,
  Constructed = 5,
};

struct DialectEvidence {
  EvidenceKind kind;
  // Up to three texts, in the order the kind names them (see evidence_keys).
  std::string_view texts[3];
};

struct DialectDescriptor {
  std::string_view name;
  std::span<const std::string_view> aliases;  // canonical name first
  DialectTier tier;
  DialectEvidence evidence;
};

// 255 (NO_DIALECT) when the name is not one of the 29 accepted names.
// Only ASCII A-Z are folded; no trimming.
uint8_t resolve_dialect_name(std::string_view name);
std::string_view dialect_name(Dialect d);
std::span<const DialectDescriptor> dialect_catalogue();
std::string_view tier_text(DialectTier t);
std::string_view evidence_kind_text(EvidenceKind k);
// The JSON keys of the kind's texts, in order (1 to 3 of them).
std::span<const std::string_view> evidence_keys(EvidenceKind k);

}  // namespace korvel
