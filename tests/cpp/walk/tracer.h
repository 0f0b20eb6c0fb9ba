// The tracing visitor of test_order.cpp. Its walk of statements, queries and
// expressions is instantiated there, its walk of the statement groups in
// order_statements.cpp.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/walk/walk.h"

namespace korvel::test {

// Records "operation#node_id" for every operation and "$symbol" for every
// bare symbol, in order; stops after `limit` entries when one is set.
class Tracer : public Visitor<Tracer> {
 public:
  std::vector<std::string> trace;
  size_t limit = SIZE_MAX;

#define KORVEL_TRACE_OP_(T, op)                                   \
  void op(const T& node) {                                        \
    record(#op, node);                                            \
    Visitor<Tracer>::op(node);                                    \
  }
  KORVEL_VISIT_OPERATIONS(KORVEL_TRACE_OP_)
#undef KORVEL_TRACE_OP_

  void visit_symbol(Symbol s) { trace.push_back("$" + std::to_string(s)); }
  bool is_finished() const { return trace.size() >= limit; }

  std::string joined() const {
    std::string s;
    for (const auto& t : trace) s += (s.empty() ? "" : " ") + t;
    return s;
  }

 private:
  template <class T>
  void record(std::string_view op, const T& node) {
    const Meta* m = meta_of(node);
    trace.push_back(std::string(op.substr(6)) + "#" + std::to_string(m ? m->node_id.value : 0));
  }
};

}  // namespace korvel::test

namespace korvel {
KORVEL_WALK_SPLIT(test::Tracer)
}  // namespace korvel
