// The statement groups whose payloads the tree below the statements holds
// too: the query group (FROM clauses hold pivots and SHOW references) and
// the DML group (a common table expression's body may be an INSERT,
// UPDATE, DELETE or MERGE), with the row form of every group
// (statement_groups.h holds the other groups and says what a row is). The
// query-level parts of the generic algorithms (the JSON writer and reader
// of queries and expressions) take these groups' payloads as roots, as
// incomplete types, and see no statement family.
#pragma once

#define KORVEL_STATEMENT_PAYLOAD_ROW_(X, a, Variant, Payload, key, printer, position) X(a, Payload)
#define KORVEL_STATEMENT_NO_PAYLOAD_ROW_(X, a, Variant, position, ...)
// The payload types of some rows, as X(a, Type).
#define KORVEL_STATEMENT_PAYLOADS(Rows, X, a) Rows(KORVEL_STATEMENT_PAYLOAD_ROW_, KORVEL_STATEMENT_NO_PAYLOAD_ROW_, X, a)

// the statements of the query group; their payloads besides Query itself
// (out of line on its own) are held by FROM clauses too
#define KORVEL_STATEMENT_ROWS_QUERY(S, V, X, a)          \
  V(X, a, Query, 0, Query, query, render_query)          \
  S(X, a, Pivot, Pivot, pivot, render_pivot, 98)         \
  S(X, a, Unpivot, Unpivot, unpivot, render_unpivot, 99) \
  S(X, a, ShowRef, ShowRef, show, render_show_ref, 100)

#define KORVEL_STATEMENT_ROWS_DML(S, V, X, a)         \
  S(X, a, Insert, Insert, insert, render_insert, 21)  \
  S(X, a, Update, Update, update, render_update, 22)  \
  S(X, a, Delete, Delete, delete_, render_delete, 23) \
  S(X, a, Merge, Merge, merge, render_merge, 24)

// The two groups' payload types.
#define KORVEL_STATEMENT_GROUP_QUERY(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_QUERY, X, a)
#define KORVEL_STATEMENT_GROUP_DML(X, a) KORVEL_STATEMENT_PAYLOADS(KORVEL_STATEMENT_ROWS_DML, X, a)
#define KORVEL_QUERY_LEVEL_GROUPS(X, a) KORVEL_STATEMENT_GROUP_QUERY(X, a) KORVEL_STATEMENT_GROUP_DML(X, a)

namespace korvel {
#define KORVEL_QUERY_GROUP_DECLARE_(a, T) struct T;
KORVEL_QUERY_LEVEL_GROUPS(KORVEL_QUERY_GROUP_DECLARE_, _)
#undef KORVEL_QUERY_GROUP_DECLARE_
}  // namespace korvel
