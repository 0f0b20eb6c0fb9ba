/*
 * Looks up replication option words in the table from the header. Two compile-time checks guard
 * the positional links that the table and the value kinds rely on, so a mismatch stops the build.
 */
#include "syntax/ast/utility_replication.h"
#include "syntax/vocab/ascii.h"

#include <iterator>

namespace korvel {

namespace {

// The table is indexed by option: entry i must describe option i.
constexpr bool table_in_option_order() {
  // Also catches a missing row: with 36 rows in the 37-entry array, entry 36 is zero-filled and
  // its name is 0, not 36.
  for (size_t i = 0; i < kReplicationSourceOptions.size(); ++i) {
    if (static_cast<size_t>(kReplicationSourceOptions[i].name) != i) return false;
  }
  // Fails when an enumerator is added without growing the table.
  return kReplicationSourceOptions.size() == UnitInfo<ReplicationSourceOptionName>::count;
}
static_assert(table_in_option_order());

// ReplicationSourceValueKind names the value variants by position.
constexpr bool value_kinds_follow_variants() {
  constexpr std::string_view kinds[] = {"String",    "Number",          "NullableString", "User",
                                        "ServerIds", "PrimaryKeyCheck", "AssignGtids"};
  using Info = EnumInfo<ChangeReplicationSourceOptionValue>;
  // Sizes are compared first so that kinds[i] stays in range below.
  if (Info::count != std::size(kinds)) return false;
  for (size_t i = 0; i < Info::count; ++i) {
    if (Info::names[i] != kinds[i]) return false;
  }
  // AssignGtids is 6 and there are 7 variants, so the last positions agree.
  return static_cast<size_t>(ReplicationSourceValueKind::AssignGtids) == Info::count - 1;
}
static_assert(value_kinds_follow_variants());

}  // namespace

const ReplicationSourceOptionSpec* find_replication_source_option(std::string_view word) {
  for (const ReplicationSourceOptionSpec& option : kReplicationSourceOptions) {
    // Points into the constant table: valid for the whole program and not to be freed.
    if (ascii_iequals(option.word, word)) return &option;
  }
  return nullptr;
}

}  // namespace korvel
