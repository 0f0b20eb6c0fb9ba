// The check made before a statement is rendered for a target dialect: a walk
// that refuses the statement at the first construct the target cannot
// express (a parameter or variable style, a FROM construct, a USING alias,
// RETURNING, ON CONFLICT, ON DUPLICATE KEY UPDATE), naming it with the span
// of the node that carries it. The tree is never changed.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "syntax/arena.h"
#include "syntax/ast/fwd.h"
#include "syntax/dialect/features.h"
#include "syntax/render/facts/capabilities.h"
#include "syntax/render/failure.h"

namespace korvel {

// Nothing when the target can express every construct of the statement,
// else the first refusal in walk order (kind RENDER_FAILURE_UNSUPPORTED).
std::optional<RenderFailure> check_target_capabilities(const DialectFeatures& target,
                                                      const TargetCapabilities& capabilities,
                                                      const Statement& statement);

// The nodes of the statement around the place `at` where a reading stopped:
// each node whose span starts at or before `at` and holds it or ends at
// `before` (the end of the text before `at`), in walk order, by its kind
// (`Expr::BinaryOp`, `TableOption::...`), span and id.
struct ConstructAt {
  enum class Category : uint8_t { Expr, Type, Query, Other };
  std::string kind;
  Span span;
  NodeId id{};
  Category category = Category::Other;
  const void* node = nullptr;  // the Expr, DataType, Query or SetExpr itself
};
std::vector<ConstructAt> constructs_around(const Statement& statement, Span at, uint32_t before);

}  // namespace korvel
