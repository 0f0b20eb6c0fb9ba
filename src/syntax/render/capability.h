// The check made before a statement is rendered for a target dialect: a walk
// that refuses the statement at the first construct the target cannot
// express (a parameter or variable style, a FROM construct, a USING alias,
// RETURNING, ON CONFLICT, ON DUPLICATE KEY UPDATE), naming it with the span
// of the node that carries it. The tree is never changed.
#pragma once
#include <optional>

#include "syntax/ast/statement.h"
#include "syntax/dialect/features.h"
#include "syntax/render/failure.h"

namespace korvel {

// Nothing when the target can express every construct of the statement,
// else the first refusal in walk order (kind RENDER_FAILURE_UNSUPPORTED).
std::optional<RenderFailure> check_target_capabilities(const DialectFeatures& target, const Statement& statement);

}  // namespace korvel
