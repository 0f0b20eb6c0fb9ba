// The FROM family's former names of catalogue texts, kept for the routines
// not yet naming them from expected/texts.h.
#pragma once
#include "frontend/parser/expected/texts.h"

namespace korvel {

inline constexpr auto& TABLE_EXPRESSION_EXPECTED = expect::TABLE_EXPRESSION;
inline constexpr auto& TABLE_RELATION_EXPECTED = expect::TABLE_RELATION;
inline constexpr auto& TWO_PART_RELATION_EXPECTED = expect::TWO_PART_RELATION;
inline constexpr auto& LATERAL_FUNCTION_EXPECTED = expect::LATERAL_FUNCTION;
inline constexpr auto& LATERAL_QUERY_EXPECTED = expect::LATERAL_QUERY;
inline constexpr auto& SAMPLE_SIZE_EXPECTED = expect::SAMPLE_SIZE;
inline constexpr auto& CLOSE_ALIAS_COLUMN_LIST = expect::CLOSE_TABLE_ALIAS_COLUMN_LIST;
inline constexpr auto& CLOSE_PARTITION_LIST = expect::CLOSE_PARTITION_LIST;

}  // namespace korvel
