// The rule that every row of a VALUES list is as wide as the first (duckdb,
// sqlite): checked after all rows are read, the first row of another width
// is reported over the whole list's span.
#pragma once
#include <cstdint>
#include <string>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/expected/texts.h"

namespace korvel {

template <class Row>
Result<void> check_values_row_widths(const List<Row>& rows, Span span) {
  if (rows.empty()) return {};
  const uint32_t width = rows.front().size();
  for (const Row& row : rows) {
    if (row.size() == width) continue;
    return Fail(error_at(span.start, span.end, expect::EVERY_VALUES_ROW_TO_HAVE_SAME,
                         ErrorText::owned("a row with " + std::to_string(row.size()) + " columns after a row with " +
                                          std::to_string(width))));
  }
  return {};
}

}  // namespace korvel
