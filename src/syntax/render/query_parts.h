// The query printer's pieces that its units share: the rows of a VALUES
// query and an ORDER BY key (query.cpp), which the statement form rows'
// parts write too (query_meanings.cpp), and the chain of set operations of
// a query body (query_sets.cpp).
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "syntax/ast/query_types.h"
#include "syntax/render/context.h"

namespace korvel {

// The rows of a VALUES query, each taken with ROW or without.
bool render_values_rows(const Values& values, bool row_word, const RenderContext& ctx, RenderOut& out);
// A sort key with the null order `nulls_first` (nothing: none written).
bool render_sort_key(const OrderByExpr& item, std::optional<bool> nulls_first, const RenderContext& ctx,
                     RenderOut& out);

// One set operation whose left operand is none, its operands and words.
bool render_set_operation(const SetExpr::SetOperation& op, const RenderContext& ctx, RenderOut& out);
// A chain of set operations down the left operand, in a loop. `bare_left`:
// the links wrap their left operands only where the operators ask for it,
// not for parenthesized mode, so the text does not begin with `(`.
bool render_set_spine(const SetExpr& root, const RenderContext& ctx, RenderOut& out, bool bare_left);
// The opening parentheses the text of a chain of set operations begins
// with, written link by link.
size_t leading_parens(const SetExpr& root, const RenderContext& ctx);
// The operands and the operations of a chain of set operations in the order
// of its text (walked in a loop, not by recursion): what an engine that
// applies them from left to right reads, whatever grouping the tree holds;
// `right_nested` where an operation is the right operand of another, the
// grouping such an engine does not apply.
struct SetChainInOrder {
  std::vector<const SetExpr*> operands;
  std::vector<const SetExpr::SetOperation*> links;
  bool right_nested = false;
};
SetChainInOrder set_chain_in_order(const SetExpr& root);
// Whether a set operation of the chain `root` is the right operand of another.
bool holds_right_nested_set(const SetExpr& root);

// Whether the query's ORDER BY over set operations is refused for a target
// that groups them from left to right (with the failure written).
bool refuses_ordered_sets(const Query& query, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
