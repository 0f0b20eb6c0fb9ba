// The printer's parts of the statement form rows (facts/meanings.h), declared
// from the list: whether a row applies to a node of its type, and the node
// written by it. Each is defined beside the printer of the node's type (a
// query's nodes', render/query_meanings.cpp), which asks the rows of its
// type (write_statement_meaning) where it writes one.
#pragma once
#include <optional>
#include <type_traits>

#include "syntax/render/context.h"
#include "syntax/render/facts/meanings.h"

namespace korvel {

struct Values;
struct SessionStatement;
struct TransactionStatement;
struct IndexColumn;
struct OrderByExpr;
struct Join;
struct Limit;
struct RoutineSignature;
struct ExplainStatement;
struct Update;
struct SetExpr;
struct Query;
struct RenderContext;
class RenderOut;

struct StatementMeaningWhen {
#define KORVEL_STATEMENT_MEANING_WHEN_(name, node, ...) static bool name(const node& n, const RenderContext& ctx);
  KORVEL_STATEMENT_MEANINGS(KORVEL_STATEMENT_MEANING_WHEN_)
#undef KORVEL_STATEMENT_MEANING_WHEN_
};
struct StatementMeaningPrinter {
#define KORVEL_STATEMENT_MEANING_PRINTER_(name, node, ...) \
  static bool name(const node& n, const RenderContext& ctx, RenderOut& out);
  KORVEL_STATEMENT_MEANINGS(KORVEL_STATEMENT_MEANING_PRINTER_)
#undef KORVEL_STATEMENT_MEANING_PRINTER_
};

// Whether a row of the node's type applies to it.
template <class Node>
bool applies_statement_meaning(const Node& n, const RenderContext& ctx) {
#define KORVEL_STATEMENT_MEANING_APPLIES_(name, node, ...)              \
  if constexpr (std::is_same_v<Node, node>) {                           \
    if (StatementMeaningWhen::name(n, ctx)) return true;                \
  }
  KORVEL_STATEMENT_MEANINGS(KORVEL_STATEMENT_MEANING_APPLIES_)
#undef KORVEL_STATEMENT_MEANING_APPLIES_
  return false;
}

// The node written by the first row of its type that applies to it,
// recorded as the row's (render/substitutions.h); nothing where none does.
template <class Node>
std::optional<bool> write_statement_meaning(const Node& n, const RenderContext& ctx, RenderOut& out) {
#define KORVEL_STATEMENT_MEANING_WRITE_(name, node, ...)                                           \
  if constexpr (std::is_same_v<Node, node>) {                                                     \
    if (StatementMeaningWhen::name(n, ctx)) {                                                     \
      if constexpr (statement_meaning_compared(StatementMeaning::name))                           \
        return StatementMeaningPrinter::name(n, ctx, out);                                        \
      return write_substitution(&n, MeaningFamily::Statement, StatementMeaning::name, out,        \
                                [&] { return StatementMeaningPrinter::name(n, ctx, out); });      \
    }                                                                                             \
  }
  KORVEL_STATEMENT_MEANINGS(KORVEL_STATEMENT_MEANING_WRITE_)
#undef KORVEL_STATEMENT_MEANING_WRITE_
  return std::nullopt;
}

}  // namespace korvel
