#include "syntax/render/target_forms.h"

namespace korvel {

bool subscript_needs_primary_base(Dialect target) { return target == Dialect::Postgres; }

bool call_key_part_is_prefix_length(Dialect target) { return target == Dialect::Mysql; }

}  // namespace korvel
