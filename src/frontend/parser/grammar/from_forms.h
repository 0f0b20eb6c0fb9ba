// The FROM sub-table of a dialect's grammar: FROM lists, joins, table
// factors, their aliases and versions, and PIVOT / UNPIVOT operands.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/query_types.h"

namespace korvel {

// What follows a table function: its alias and its column definitions.
struct TableFunctionAlias {
  OptBox<TableAlias> alias;
  List<TableFunctionColumn> column_defs;
};

// The FROM forms of a dialect.
struct FromForms {
  Result<List<TableWithJoins>> (*from_list)(Parser&);  // on FROM, which it consumes
  Result<TableWithJoins> (*table_with_joins)(Parser&);
  Result<TableFactor> (*table_factor)(Parser&);
  // PIVOT / UNPIVOT as query operands: on the keyword, `lead` its span.
  Result<Pivot> (*pivot_query)(Parser&, Span lead, std::optional<With> with);
  Result<Unpivot> (*unpivot_query)(Parser&, Span lead, std::optional<With> with);
  // The expression of one UNPIVOT item: with or without the star forms.
  Result<Expr> (*unpivot_item_expr)(Parser&);
  // The relation of a FROM item: a table factor, with the prefix alias
  // `alias: factor` where the dialect has it.
  Result<TableFactor> (*relation)(Parser&);
  // One join after a relation; none, nothing consumed, when no join begins.
  Result<std::optional<Join>> (*joins)(Parser&);
  Result<JoinConstraint> (*join_constraint)(Parser&);
  // A table factor whose first token (LATERAL included) has the span `start`.
  Result<TableFactor> (*table_factor_at)(Parser&, Span start);
  Result<TableFactor> (*parenthesized_table_factor)(Parser&, Span start, bool lateral);  // on `(`
  Result<TableFactor> (*named_table_factor)(Parser&, Span start, bool lateral);
  // After `( query )`: the alias and the Derived factor.
  Result<TableFactor> (*finish_derived_table)(Parser&, Span start, bool lateral, Query query);
  // The optional alias after a table factor; none, nothing consumed, when absent.
  Result<OptBox<TableAlias>> (*table_alias)(Parser&);
  // The alias and column definitions after a table function or UNNEST.
  Result<TableFunctionAlias> (*table_function_alias)(Parser&);
  // FOR SYSTEM_TIME ..., VERSION AS OF, TIMESTAMP AS OF; none when absent.
  Result<OptBox<TableVersion>> (*table_version)(Parser&);
};

}  // namespace korvel
