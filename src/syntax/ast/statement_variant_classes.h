// The statement variants by class (one class per group of statements that the
// grammar and the renderer keep together), drawn from the rows of ast/statement_groups.h, for the
// comparison split into one unit per class: each variant belongs to exactly
// one class, checked below.
#pragma once
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "syntax/ast/statement.h"
#include "syntax/ast/statement_groups.h"

namespace korvel {

#define KORVEL_STATEMENT_VARIANT_ROW_(X, a, Variant, Payload, key, printer, position) X(Variant, position)
#define KORVEL_STATEMENT_VARIANT_ONLY_ROW_(X, a, Variant, position, ...) X(Variant, position)
// The variants of some rows, as X(Variant, position).
#define KORVEL_STATEMENT_VARIANTS_OF(Rows, X) Rows(KORVEL_STATEMENT_VARIANT_ROW_, KORVEL_STATEMENT_VARIANT_ONLY_ROW_, X, _)

#define KORVEL_STATEMENTS_QUERY(X) KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_QUERY, X)
#define KORVEL_STATEMENTS_DDL(X)                             \
  KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_DDL_TABLE, X)  \
  KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_DDL_SCHEMA, X) \
  KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_DDL_STORAGE, X)
#define KORVEL_STATEMENTS_DML(X) KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_DML, X)
#define KORVEL_STATEMENTS_ACCESS(X) KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_ACCESS, X)
#define KORVEL_STATEMENTS_SESSION(X) KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_SESSION, X)
#define KORVEL_STATEMENTS_TRANSACTION(X) KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_TRANSACTION, X)
#define KORVEL_STATEMENTS_UTILITY(X)                                     \
  KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_UTILITY_GENERAL, X)  \
  KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_UTILITY_SHOW, X)     \
  KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_UTILITY_ADMIN, X)    \
  KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_UTILITY_DATA, X)     \
  KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_UTILITY_PREPARED, X) \
  KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_UTILITY_MAINTENANCE, X)
#define KORVEL_STATEMENTS_ROUTINE(X) KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_ROUTINE, X)
#define KORVEL_STATEMENTS_PROCEDURAL(X) KORVEL_STATEMENT_VARIANTS_OF(KORVEL_STATEMENT_ROWS_PROCEDURAL, X)

// F(Class, its variant list).
#define KORVEL_STATEMENT_VARIANT_CLASSES(F)                                                                  \
  F(Query, KORVEL_STATEMENTS_QUERY) F(Ddl, KORVEL_STATEMENTS_DDL) F(Dml, KORVEL_STATEMENTS_DML)      \
  F(Access, KORVEL_STATEMENTS_ACCESS) F(Session, KORVEL_STATEMENTS_SESSION)                          \
  F(Transaction, KORVEL_STATEMENTS_TRANSACTION) F(Utility, KORVEL_STATEMENTS_UTILITY)               \
  F(Routine, KORVEL_STATEMENTS_ROUTINE) F(Procedural, KORVEL_STATEMENTS_PROCEDURAL)

#define KORVEL_STATEMENT_CLASS_NAME_(Class, List) Class,
enum class StatementClass : uint8_t { KORVEL_STATEMENT_VARIANT_CLASSES(KORVEL_STATEMENT_CLASS_NAME_) };
#undef KORVEL_STATEMENT_CLASS_NAME_

// The table is a template over the statement type (always Statement) so
// that it is built, and checked, only in a unit that asks for a statement's
// class. It is filled by the rows' positions, which are the variant
// indices, so it instantiates nothing per variant.
namespace statement_class_detail {

inline constexpr uint8_t NONE = 0xFF;

template <class S>
consteval std::array<uint8_t, EnumInfo<S>::count> table() {
  std::array<uint8_t, EnumInfo<S>::count> t{};
  for (uint8_t& f : t) f = NONE;
  auto put = [&](std::size_t index, StatementClass of_class) {
    if (t[index] != NONE) throw "a statement variant is listed in two classes";
    t[index] = static_cast<uint8_t>(of_class);
  };
#define KORVEL_STATEMENT_CLASS_PUT_(V, position) put(position, of_class);
#define KORVEL_STATEMENT_CLASS_ROWS_(Class, List) \
  {                                                 \
    const StatementClass of_class = StatementClass::Class; \
    List(KORVEL_STATEMENT_CLASS_PUT_)              \
  }
  KORVEL_STATEMENT_VARIANT_CLASSES(KORVEL_STATEMENT_CLASS_ROWS_)
#undef KORVEL_STATEMENT_CLASS_ROWS_
#undef KORVEL_STATEMENT_CLASS_PUT_
  // `Other` can never be built; every other variant has its class.
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] == NONE) throw "a statement variant without a class";
  }
  return t;
}

}  // namespace statement_class_detail

// The class of each Statement variant, by variant index (`Other` has none).
template <class S>
inline constexpr std::array<uint8_t, EnumInfo<S>::count> statement_classes = statement_class_detail::table<S>();

template <class S>
StatementClass statement_class(const S& s) {
  static_assert(std::is_same_v<S, Statement>);
  return static_cast<StatementClass>(statement_classes<S>[s.v.index()]);
}

}  // namespace korvel
