// The check that a dialect's grammar table fills every slot its rule lists
// reach: each table.cpp asserts it over the lists the table dispatches by
// (its statement list, its CREATE list, and the ALTER list its ALTER
// dispatcher looks words up in), so a rule that reaches an empty slot is a
// build error naming the slot, not a fault when an input reaches it.
#pragma once
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/rules.h"

namespace korvel {

template <class... Tables>
consteval bool rules_reach_filled_slots(const DialectGrammar& g, const Tables&... tables) {
  auto walk = [&g](const auto& table) {
    for (const auto& rule : table.rules) {
      rule.guard.reach(g);
      rule.routine.reach(g);
    }
  };
  (walk(tables), ...);
  return true;
}

}  // namespace korvel
