// The printer's parts of the statement form rows (facts/meanings.h), declared
// from the list: whether a row applies to a node of its type, and the node
// written by it. Each is defined beside the printer of the node's type (a
// query's nodes', render/query_meanings.cpp). The rows of a node type are
// asked by its dispatch, generated from the list of dispatches below, or,
// for the few rows listed as asked in place, where the node's printer
// writes the one place the row is of.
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

// ---- each node type's dispatch ----------------------------------------------
// The printer that every writer of a node of a row's type calls, `X(Node,
// dispatch)`: the statement dispatch's printer of a statement group's node,
// the one printer of any other. Its definition is generated from this list
// (render/statement_meanings.cpp): the node's refusal where it has one
// (StatementNodeRefusal), then the rows of its type (write_statement_meaning),
// then the node in its own words, `StatementNodeWords::dispatch`, defined
// beside the node's printer. So a row is asked wherever its node is written,
// on every path of its printer; a dispatch without its words fails the link,
// and a row of a node type with no dispatch here fails the compile (below).
#define KORVEL_STATEMENT_MEANING_DISPATCHES(X)   \
  X(Values, render_values)                      \
  X(SessionStatement, render_session)           \
  X(TransactionStatement, render_transaction)   \
  X(OrderByExpr, render_order_by_item)          \
  X(Join, render_pipe_join)                     \
  X(Limit, render_limit)                        \
  X(RoutineSignature, render_routine_signature) \
  X(ExplainStatement, render_explain)           \
  X(Update, render_update)

// The rows asked in place, `X(Name)`: a row that applies to its node at one
// place of the node's printer alone (a set operation as the right operand
// of another, sqlite's chain of set operations as a whole, a query's ORDER
// BY ALL, an index key beside its constraint's COLLATE), which asks it there
// and says so beside the ask, KORVEL_STATEMENT_MEANING_ASKED_HERE(Name). The
// dispatches' unit refers to the place of every row listed: a row listed
// with no place that asks it fails the link.
#define KORVEL_STATEMENT_MEANINGS_IN_PLACE(X) \
  X(IndexKeyNullOrderLeftOut)                 \
  X(SetsLeftToRight)                          \
  X(SetOperandAsSubquery)                     \
  X(OrderByAllPositions)

struct StatementMeaningAskedHere {
#define KORVEL_STATEMENT_MEANING_ASKED_HERE_DECLARE_(name) static bool name();
  KORVEL_STATEMENT_MEANINGS_IN_PLACE(KORVEL_STATEMENT_MEANING_ASKED_HERE_DECLARE_)
#undef KORVEL_STATEMENT_MEANING_ASKED_HERE_DECLARE_
};
#define KORVEL_STATEMENT_MEANING_ASKED_HERE(name) \
  bool StatementMeaningAskedHere::name() { return true; }

#define KORVEL_STATEMENT_MEANING_DISPATCH_DECLARE_(node, dispatch) \
  bool dispatch(const node& n, const RenderContext& ctx, RenderOut& out);
KORVEL_STATEMENT_MEANING_DISPATCHES(KORVEL_STATEMENT_MEANING_DISPATCH_DECLARE_)
#undef KORVEL_STATEMENT_MEANING_DISPATCH_DECLARE_

// Each node type's own words, asked by its dispatch where no row applies.
struct StatementNodeWords {
#define KORVEL_STATEMENT_NODE_WORDS_(node, dispatch) \
  static bool dispatch(const node& n, const RenderContext& ctx, RenderOut& out);
  KORVEL_STATEMENT_MEANING_DISPATCHES(KORVEL_STATEMENT_NODE_WORDS_)
#undef KORVEL_STATEMENT_NODE_WORDS_
};

// The refusals a dispatch asks before the rows, of the node types that have
// one: a form the target lacks, refused before any row writes the node.
struct StatementNodeRefusal {
  static std::optional<bool> of(const SessionStatement& n, const RenderContext& ctx, RenderOut& out);
  static std::optional<bool> of(const ExplainStatement& n, const RenderContext& ctx, RenderOut& out);
};

// Whether a node type has a dispatch.
template <class Node>
constexpr bool has_statement_meaning_dispatch() {
#define KORVEL_STATEMENT_MEANING_HAS_DISPATCH_(node, dispatch) \
  if constexpr (std::is_same_v<Node, node>) return true;
  KORVEL_STATEMENT_MEANING_DISPATCHES(KORVEL_STATEMENT_MEANING_HAS_DISPATCH_)
#undef KORVEL_STATEMENT_MEANING_HAS_DISPATCH_
  return false;
}

// Whether a row is asked in place.
constexpr bool statement_meaning_in_place(StatementMeaning row) {
#define KORVEL_STATEMENT_MEANING_IN_PLACE_(name) \
  if (row == StatementMeaning::name) return true;
  KORVEL_STATEMENT_MEANINGS_IN_PLACE(KORVEL_STATEMENT_MEANING_IN_PLACE_)
#undef KORVEL_STATEMENT_MEANING_IN_PLACE_
  return false;
}

// Every row is asked: by its node type's dispatch, or in place.
#define KORVEL_STATEMENT_MEANING_ASKED_(name, node, ...)                                            \
  static_assert(has_statement_meaning_dispatch<node>() || statement_meaning_in_place(StatementMeaning::name), \
                "a statement form row of a node type without a dispatch: " #name);
KORVEL_STATEMENT_MEANINGS(KORVEL_STATEMENT_MEANING_ASKED_)
#undef KORVEL_STATEMENT_MEANING_ASKED_

}  // namespace korvel
