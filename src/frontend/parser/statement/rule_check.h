// The check that a dialect's grammar table and its rule lists agree: each
// table.cpp asserts it over the lists the table dispatches by (its statement
// list, its CREATE list, and the ALTER list its ALTER dispatcher looks words
// up in). A rule that reaches a slot the table leaves empty, and a slot only
// rules reach (below) that the table fills and none of its rules reaches,
// are build errors naming the slot, not a fault when an input reaches it or
// a form no input can.
#pragma once
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/rules.h"

namespace korvel {

// The slots no routine calls but through a rule row: the statements whose
// form differs by dialect (a statement with one form in every dialect is a
// row naming its routine, and has no slot).
#define KORVEL_ROW_ONLY_SLOTS(X)                                                                                  \
  X(starting_with_with) X(replace) X(alter) X(drop) X(transaction_statement) X(session_statement) X(grant_revoke) \
  X(show_functions) X(copy) X(pragma) X(detach) X(checkpoint) X(load_extension) X(vacuum) X(analyze) X(use)       \
  X(prepare) X(execute) X(deallocate) X(call) X(do_statement) X(explain) X(create_schema) X(create_database)

// The slots routines call: the dispatchers, the readers of INSERT, UPDATE,
// DELETE, MERGE and PIVOT, and the parts the shared CREATE and ALTER readers
// hand on to. With the row-only slots above they are every slot, each once,
// so a new slot is held to the rows or is declared called, not forgotten.
#define KORVEL_CALLED_SLOTS(X)                                                                                    \
  X(dispatch) X(rules) X(create) X(object_name) X(insert) X(update) X(delete_statement) X(merge)                  \
  X(pivot_statement) X(unpivot_statement) X(create_view) X(create_index) X(create_procedure)                      \
  X(create_stored_trigger) X(create_event) X(create_function) X(create_table) X(create_macro) X(create_type)      \
  X(create_trigger) X(create_secret) X(create_sequence) X(definer_clause) X(view_options) X(sql_security)         \
  X(peek_macro_style_function) X(alter_extension) X(depends_object) X(alter_object_depends) X(alter_system)       \
  X(alter_event) X(alter_view) X(alter_sequence) X(set_schema) X(attach_detach_partition) X(alter_table_action)   \
  X(column_def_body) X(column_keys) X(table_keys)

// Every slot is a pointer, so the lists name every slot when their length
// is the record's; each name must be a slot to compile.
#define KORVEL_COUNT_SLOT_(slot) +1
#define KORVEL_NAME_SLOT_(slot) (void)&StatementForms::slot;
consteval bool every_listed_slot_is_a_slot() {
  KORVEL_CALLED_SLOTS(KORVEL_NAME_SLOT_)
  KORVEL_ROW_ONLY_SLOTS(KORVEL_NAME_SLOT_)
  return true;
}
static_assert(every_listed_slot_is_a_slot());
static_assert(sizeof(StatementForms) ==
                  (0 KORVEL_ROW_ONLY_SLOTS(KORVEL_COUNT_SLOT_) KORVEL_CALLED_SLOTS(KORVEL_COUNT_SLOT_)) * sizeof(void*),
              "a slot of StatementForms is listed in neither KORVEL_ROW_ONLY_SLOTS (a slot only rule rows reach: the "
              "table compile holds it to them) nor KORVEL_CALLED_SLOTS (a slot routines call), or in both "
              "(statement/rule_check.h)");
#undef KORVEL_NAME_SLOT_
#undef KORVEL_COUNT_SLOT_

// Not constant: a table that fills `Slot` and whose rules never reach it
// stops the build here, and the message names the slot.
template <auto Slot>
void the_table_fills_a_slot_none_of_its_rules_reaches() {}
// (As for an empty slot, rule_rows.h: only a slot GCC folds as filled is
// stopped on, which under -fsanitize=undefined it does not do.)
template <auto Slot>
constexpr void check_reached(const StatementForms& unreached) {
  if (__builtin_constant_p(!(unreached.*Slot)) && !!(unreached.*Slot)) {
    the_table_fills_a_slot_none_of_its_rules_reaches<Slot>();
  }
}

template <class... Tables>
consteval bool rules_reach_filled_slots(const DialectGrammar& g, const Tables&... tables) {
  StatementForms unreached = g.stmt;
  auto walk = [&g, &unreached](const auto& table) {
    for (const auto& rule : table.rules) {
      rule.guard.reach(g, unreached);
      rule.routine.reach(g, unreached);
    }
  };
  (walk(tables), ...);
#define KORVEL_CHECK_REACHED_(slot) check_reached<&StatementForms::slot>(unreached);
  KORVEL_ROW_ONLY_SLOTS(KORVEL_CHECK_REACHED_)
#undef KORVEL_CHECK_REACHED_
  return true;
}

}  // namespace korvel
