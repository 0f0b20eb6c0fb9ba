// The check made before a statement is rendered for a target dialect: a walk
// that refuses the statement at the first construct the target cannot
// express (a parameter or variable style, a FROM construct, a USING alias,
// RETURNING, ON CONFLICT, ON DUPLICATE KEY UPDATE), naming it with the span
// of the node that carries it. The tree is never changed.
#pragma once
#include <optional>
#include <string>

#include "syntax/ast/statement.h"
#include "syntax/dialect/features.h"
#include "syntax/render/failure.h"

namespace korvel {

// Nothing when the target can express every construct of the statement,
// else the first refusal in walk order (kind RENDER_FAILURE_UNSUPPORTED).
std::optional<RenderFailure> check_target_capabilities(const DialectFeatures& target, const Statement& statement);

// The innermost expression or data type of the statement whose span holds
// `at` and starts before it (the construct a reading stopped inside), by its
// kind (`Expr::BinaryOp`) and span; nothing where none does.
struct ConstructAt {
  std::string kind;
  Span span;
};
std::optional<ConstructAt> construct_at(const Statement& statement, Span at);

}  // namespace korvel
