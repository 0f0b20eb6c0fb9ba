// Prints every reflected syntax-tree type as JSON: its kind, its members in
// order with their JSON keys and C++ types, its variants and their kinds.
// The types are those reachable from the roots listed in all_types.h.
//
//   schema_dump                 the whole schema, one type per line inside an array
//   schema_dump Expr ...        only the named types
//   schema_dump --expectations  the reader's messages for inputs of the wrong
//                               shape, one probe per line (expectations.h)
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "dumper.h"
#include "syntax/ast/all_types.h"
#include "syntax/ast/type_units.h"
#include "syntax/json/reader_statements.h"

namespace korvel {

// the dump starts at every root of the tree
KORVEL_TYPE_UNITS(KORVEL_DUMP_DECLARE_ROOT, _)
KORVEL_TYPE_UNIT_STATEMENT(KORVEL_DUMP_DEFINE_ROOT, _)

namespace {

template <class... T>
void dump_roots(Dumper& d, TypeList<T...>) {
  (d.type<T>(), ...);
}

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
  std::set<std::string> only;
  bool probes = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--expectations") {
      probes = true;
    } else {
      only.insert(argv[i]);
    }
  }
  korvel::Dumper d(only, probes);
  korvel::dump_roots(d, korvel::TreeRoots{});
  std::string out = "[\n";
  for (size_t i = 0; i < d.entries().size(); ++i) {
    out += d.entries()[i];
    out += i + 1 < d.entries().size() ? ",\n" : "\n";
  }
  out += "]\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
