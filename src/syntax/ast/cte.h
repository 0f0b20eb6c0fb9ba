// WITH clauses: common table expressions, their bodies (a query or one of the
// four data-changing statements) and the SEARCH / CYCLE clauses of recursive CTEs.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"

namespace korvel {

struct Expr;
struct Query;
struct Insert;
struct Update;
struct Delete;
struct Merge;

// The variant's meta is the body's own, distinct from the payload's.
struct CteBody {
  struct Query {
    Box<korvel::Query> query;
    Meta meta;
  };
  struct Insert {
    Box<korvel::Insert> insert;
    Meta meta;
  };
  struct Update {
    Box<korvel::Update> update;
    Meta meta;
  };
  struct Delete {
    Box<korvel::Delete> delete_;
    Meta meta;
  };
  struct Merge {
    Box<korvel::Merge> merge;
    Meta meta;
  };
  std::variant<Query, Insert, Update, Delete, Merge> v;
};
KORVEL_RECORD(CteBody::Query, query, meta)
KORVEL_RECORD(CteBody::Insert, insert, meta)
KORVEL_RECORD(CteBody::Update, update, meta)
KORVEL_RECORD(CteBody::Delete, delete_, meta)
KORVEL_RECORD(CteBody::Merge, merge, meta)
KORVEL_VARIANTS(CteBody, Query, Insert, Update, Delete, Merge)

struct CteSearchClause {
  bool breadth_first;
  List<Ident> columns;
  Ident set_column;
  Meta meta;
};
KORVEL_RECORD(CteSearchClause, breadth_first, columns, set_column, meta)

struct CteCycleMark {
  Box<Expr> value;
  Box<Expr> default_;
  Meta meta;
};
KORVEL_RECORD(CteCycleMark, value, default_, meta)

struct CteCycleClause {
  List<Ident> columns;
  Ident mark_column;
  std::optional<CteCycleMark> mark;
  Ident path_column;
  Meta meta;
};
KORVEL_RECORD(CteCycleClause, columns, mark_column, mark, path_column, meta)

struct Cte {
  Ident name;
  List<Ident> columns;
  OptList<Ident> using_key;
  std::optional<bool> materialized;
  CteBody body;
  OptBox<CteSearchClause> search;
  OptBox<CteCycleClause> cycle;
  Meta meta;
};
KORVEL_RECORD(Cte, name, columns, using_key, materialized, body, search, cycle, meta)

struct With {
  bool recursive;
  List<Cte> ctes;
  Meta meta;
};
KORVEL_RECORD(With, recursive, ctes, meta)

}  // namespace korvel
