// Expected texts of the FROM family that several routines raise, written once.
#pragma once

namespace korvel {

inline constexpr char TABLE_EXPRESSION_EXPECTED[] = "a table expression supported by this dialect";
inline constexpr char TABLE_RELATION_EXPECTED[] = "a table relation supported by this dialect";
inline constexpr char TWO_PART_RELATION_EXPECTED[] = "a relation name of at most two parts (schema.table)";
inline constexpr char LATERAL_FUNCTION_EXPECTED[] = "a table function call after `LATERAL`";
inline constexpr char LATERAL_QUERY_EXPECTED[] = "a query after `LATERAL (`";
inline constexpr char SAMPLE_SIZE_EXPECTED[] = "a numeric sample size";
inline constexpr char CLOSE_ALIAS_COLUMN_LIST[] = "`)` to close the table alias column list";
inline constexpr char CLOSE_PARTITION_LIST[] = "`)` to close the partition list";

}  // namespace korvel
