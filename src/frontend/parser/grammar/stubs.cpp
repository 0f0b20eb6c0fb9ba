/*
 * Keeps one sorted list of construct names, each stored once, which static initializers in other
 * units fill through templates and tests read as a span.
 */
#include "frontend/parser/grammar/stubs.h"

#include <algorithm>
#include <vector>

namespace korvel {

namespace {

std::vector<std::string_view>& registry() {
  // A function-local static is built on first use, so initializers of other units can call in any
  // order.
  static std::vector<std::string_view> names;
  return names;
}

}  // namespace

bool note_not_built(std::string_view what) {
  std::vector<std::string_view>& names = registry();
  // lower_bound finds the name or its insertion point, which keeps the list sorted and free of
  // duplicates.
  auto at = std::lower_bound(names.begin(), names.end(), what);
  if (at == names.end() || *at != what) names.insert(at, what);
  return true;
}

std::span<const std::string_view> not_built_constructs() { return registry(); }

}  // namespace korvel
