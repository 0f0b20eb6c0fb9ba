// The SQLSTATE form of a condition value, shared by DECLARE ... CONDITION
// and by SIGNAL / RESIGNAL, which differ only in what else they accept.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/procedural.h"

namespace korvel {

// SQLSTATE [VALUE] 'xxxxx' at the current token (the condition spanning
// from `start`); nothing is consumed and none returned without SQLSTATE.
Result<std::optional<ConditionValue>> parse_sqlstate_condition(Parser& p, Span start);

}  // namespace korvel
