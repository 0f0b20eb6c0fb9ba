#include "syntax/render/target_forms.h"

#include <iterator>

namespace korvel {

bool subscript_needs_primary_base(Dialect target) { return target == Dialect::Postgres; }

bool call_key_part_is_prefix_length(Dialect target) { return target == Dialect::Mysql; }

namespace {

constexpr TargetQueryForms QUERY_FORMS[] = {
#define KORVEL_TARGET_QUERY_FORMS_ROW_(dialect, fetch_first, with_rollup, rollup_call, from_first) \
  {fetch_first, with_rollup, rollup_call, from_first},
    KORVEL_TARGET_QUERY_FORMS(KORVEL_TARGET_QUERY_FORMS_ROW_)
#undef KORVEL_TARGET_QUERY_FORMS_ROW_
};

// The rows are in the order of the dialect list, one per dialect.
#define KORVEL_TARGET_QUERY_FORMS_CHECK_(dialect, ...) static_cast<int>(Dialect::dialect),
constexpr int QUERY_FORM_ROWS[] = {KORVEL_TARGET_QUERY_FORMS(KORVEL_TARGET_QUERY_FORMS_CHECK_)};
#undef KORVEL_TARGET_QUERY_FORMS_CHECK_
constexpr bool rows_in_dialect_order() {
  for (int i = 0; i < DIALECT_COUNT; ++i)
    if (QUERY_FORM_ROWS[i] != i) return false;
  return true;
}
static_assert(std::size(QUERY_FORM_ROWS) == DIALECT_COUNT && rows_in_dialect_order(),
              "one row of query forms per dialect, in the order of the dialect list");

}  // namespace

const TargetQueryForms& target_query_forms(Dialect target) { return QUERY_FORMS[static_cast<int>(target)]; }

}  // namespace korvel
