// Comparison of the statement enumeration: the one unit of the comparison
// that sees the rows (ast/statement_groups.h). It compares the variants;
// each payload is compared in its group's unit (comparer.h).
#include <string_view>
#include <type_traits>
#include <variant>

#include "frontend/api/compare/comparer.h"
#include "syntax/ast/statement.h"

namespace korvel::tree_compare {

namespace {

// The payloads the rows box, each compared in its family's unit.
template <class P>
struct RowPayload : std::false_type {};
#define KORVEL_ROW_PAYLOAD_(a, P) \
  template <>                     \
  struct RowPayload<P> : std::true_type {};
KORVEL_STATEMENT_GROUPS(KORVEL_ROW_PAYLOAD_, _)
#undef KORVEL_ROW_PAYLOAD_

template <class M>
struct BoxedRowPayload : std::false_type {};
template <class P>
struct BoxedRowPayload<Box<P>> : RowPayload<P> {};

}  // namespace

// As the generic walk compares the variant's record (same_node), a boxed
// payload of the rows compared through its family's unit.
template <class V>
bool Comparer::same_variant(const V& a, const V& b) {
  if (!guard_.ok()) {
    too_deep_ = true;
    return false;
  }
  pending_member_ = {};
  const bool ok = for_each_member_but_spellings<V>([&](std::string_view key, auto member) -> bool {
    using M = std::remove_cvref_t<decltype(a.*member)>;
    const bool named = found_;
    bool same_member;
    if constexpr (BoxedRowPayload<M>::value) {
      same_member = same_statement(*(a.*member), *(b.*member));
    } else {
      same_member = same(a.*member, b.*member);
    }
    if (same_member) return true;
    if (!named && !found_) pending_member_ = key;
    return false;
  });
  return ok || differs(span_of(a), span_of(b), kind_of(a));
}

bool Comparer::same_apart(const Statement& a, const Statement& b) {
  if (!guard_.ok()) {
    too_deep_ = true;
    return false;
  }
  if (a.v.index() != b.v.index()) return variant_differs(a, b);
  bool ok = false;
  switch (a.v.index()) {
#define KORVEL_COMPARE_VARIANT_CASE_(position)                                        \
  case position:                                                                      \
    ok = same_variant(*std::get_if<position>(&a.v), *std::get_if<position>(&b.v)); \
    break;
#define KORVEL_COMPARE_BOXED_ROW_(X, a, Variant, Payload, key, printer, position) KORVEL_COMPARE_VARIANT_CASE_(position)
#define KORVEL_COMPARE_OWN_ROW_(X, a, Variant, position, ...) KORVEL_COMPARE_VARIANT_CASE_(position)
#define KORVEL_COMPARE_ROWS_(Rows) Rows(KORVEL_COMPARE_BOXED_ROW_, KORVEL_COMPARE_OWN_ROW_, _, _)
    KORVEL_STATEMENT_ROW_LISTS(KORVEL_COMPARE_ROWS_)
#undef KORVEL_COMPARE_ROWS_
#undef KORVEL_COMPARE_OWN_ROW_
#undef KORVEL_COMPARE_BOXED_ROW_
#undef KORVEL_COMPARE_VARIANT_CASE_
    default:
      break;  // `Other`, which is never built
  }
  return ok || differs(span_of(a), span_of(b));
}

bool Comparer::same_apart(const List<Statement>& a, const List<Statement>& b) { return same_here(a, b); }
bool Comparer::same_apart(const OptList<Statement>& a, const OptList<Statement>& b) { return same_here(a, b); }

}  // namespace korvel::tree_compare
