// Whether two statement lists are the same trees apart from what canonical
// rendering is free to change: positions, node ids, symbol numbering, and the
// source spellings it writes one way (the members each type declares with
// KORVEL_SPELLING: AS before aliases, `<>` for `!=`, ...; a data type in the
// target's style; quote style U& as "...").
// `transpile` uses it to check that the target reads its text as the source
// meant it.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "syntax/ast/statement.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/context.h"

namespace korvel {

// One side of the comparison: the statements, the parse's own symbol table
// and the text their spans index.
struct ComparedTrees {
  std::span<const Statement> statements;
  std::span<const std::string> symbols;
  std::string_view source;
  // The dialect the statements were read in, where it is known: a string
  // literal is compared by the characters it stands for there (nothing: by
  // its text), and a type name by the meaning that dialect's engine gives
  // it (compare/equivalences.h).
  std::optional<Dialect> dialect = std::nullopt;
};

// Nothing when `expected` and `found` are the same trees; otherwise a sentence
// naming the first construct of `found` that differs, as the target
// dialect (whose render options are `target`) reads it.
std::optional<std::string> first_tree_difference(const ComparedTrees& expected, const ComparedTrees& found,
                                                 const RenderOptions& target);

}  // namespace korvel
