// The query sub-table of a dialect's grammar: the query core, set
// operations, SELECT clauses, WITH, ORDER BY, and the query clauses that
// calls and special forms read (OVER, ORDER BY inside a call, wildcard options).
#pragma once
#include <cstdint>
#include <optional>
#include <utility>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/query_types.h"

namespace korvel {

// The clauses after FROM that a SELECT-clause routine returns to the SELECT
// core: these members of `Select`, named once here; their types are Select's.
#define KORVEL_SELECT_CLAUSES(X) \
  X(lateral_views) X(selection) X(connect_by) X(group_by) X(group_by_quantifier) X(group_by_all) X(having) \
  X(windows) X(qualify) X(sample)

struct SelectClauses {
#define KORVEL_SELECT_CLAUSE_MEMBER_(m) decltype(Select::m) m;
  KORVEL_SELECT_CLAUSES(KORVEL_SELECT_CLAUSE_MEMBER_)
#undef KORVEL_SELECT_CLAUSE_MEMBER_

  // Moves the clauses into the SELECT they belong to.
  void move_into(Select& s) && {
#define KORVEL_SELECT_CLAUSE_MOVE_(m) s.m = std::move(m);
    KORVEL_SELECT_CLAUSES(KORVEL_SELECT_CLAUSE_MOVE_)
#undef KORVEL_SELECT_CLAUSE_MOVE_
  }
};

// The query forms of a dialect.
struct QueryForms {
  // A whole query (WITH, body, closing clauses).
  Result<Query> (*parse)(Parser&);
  // FROM opens a query (FROM-first SELECT).
  bool from_first_queries;
  // The dialect's sort-list readers take ORDER BY ALL, which a call's ORDER
  // BY has no member to keep: a call refuses it rather than dropping it.
  bool sort_lists_take_order_by_all;

  // ---- clauses of the query grammar that calls and special forms read ------
  // OVER name | OVER ( ... ), none (nothing consumed) without OVER;
  Result<OptBox<WindowSpec>> (*over)(Parser&);
  // ORDER BY items inside a call's parentheses, [] (nothing consumed) without ORDER BY;
  Result<List<OrderByExpr>> (*order_by_clause)(Parser&);
  // EXCLUDE / REPLACE / RENAME after a `*` whose span is given, none when absent.
  Result<OptBox<WildcardOptions>> (*wildcard_options)(Parser&, Span star);

  // ---- query core and SELECT clauses (query/) -------------------------------
  // The body and closing clauses after an optional WITH; `first` starts the span.
  Result<Query> (*core)(Parser&, Span first, std::optional<With> with);
  Result<SetExpr> (*set_operation_chain)(Parser&, uint8_t min_bp);
  Result<SetExpr> (*select_operand)(Parser&);
  Result<SetExpr> (*parenthesized_set_operand)(Parser&);  // on `(`
  Result<Values> (*values)(Parser&);                      // on VALUES
  Result<OrderByExpr> (*order_by_expr)(Parser&, bool star_keys);
  Result<std::optional<With>> (*with_clause)(Parser&);
  Result<Cte> (*cte)(Parser&);
  // The select list after the quantifier just read (absent when none).
  Result<List<SelectItem>> (*select_list)(Parser&, const std::optional<SelectDistinct>& quantifier);
  Result<SelectItem> (*select_item)(Parser&);
  Result<SelectClauses> (*select_clauses)(Parser&, bool has_from);
  Result<GroupByItem> (*group_by_item)(Parser&);
};

}  // namespace korvel
