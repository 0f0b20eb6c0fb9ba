// The fragment finder's printer in test_fragment_finder.cpp. The finder's
// walk of statements, queries and expressions is instantiated there, its
// walk of the statement groups in fragment_finder_statements.cpp.
#pragma once
#include <string>
#include <type_traits>

#include "syntax/ast/all_types.h"
#include "syntax/meta_of.h"
#include "syntax/walk/fragment_finder.h"

namespace korvel::test {

// One printer for every test, so the finder's walk is instantiated once: it
// names what it was handed, or, with `refuse_expressions`, refuses every
// expression as a printer that hits its depth limit does.
struct NamingPrinter {
  bool refuse_expressions = false;
  mutable int calls = 0;
  template <class T>
  bool print(const T& node, std::string& out) const {
    ++calls;
    if (refuse_expressions && std::is_same_v<T, Expr>) return false;
    const char* kind = std::is_same_v<T, Statement> ? "statement"
                       : std::is_same_v<T, Query>   ? "query"
                       : std::is_same_v<T, Expr>    ? "expr"
                                                    : "data_type";
    out = std::string(kind) + "#" + std::to_string(meta_of(node)->node_id.value);
    return true;
  }
};

using NamingFinder = FragmentFinder<NamingPrinter>;

}  // namespace korvel::test

namespace korvel {
KORVEL_WALK_SPLIT(test::NamingFinder)
}  // namespace korvel
