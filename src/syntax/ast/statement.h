// The statement enumeration: the root of the syntax tree. Every variant is a
// struct variant ending with the statement's own meta; payload variants hold
// their payload boxed under the payload key (keys repeat across variants: the
// variant name, never the key, tells the payload type).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/query.h"
#include "syntax/ast/pipe.h"
#include "syntax/ast/from.h"
#include "syntax/ast/pivot.h"
#include "syntax/ast/match_recognize.h"
#include "syntax/ast/dml.h"
#include "syntax/ast/utility_show.h"
#include "syntax/ast/utility_replication.h"
#include "syntax/ast/procedural.h"
#include "syntax/ast/session.h"
#include "syntax/ast/transaction.h"
#include "syntax/ast/access.h"
#include "syntax/ast/access_accounts.h"
#include "syntax/ast/utility_admin.h"
#include "syntax/ast/ddl_alter.h"
#include "syntax/ast/ddl_columns.h"
#include "syntax/ast/utility_copy.h"
#include "syntax/ast/ddl_table.h"
#include "syntax/ast/routine_events.h"
#include "syntax/ast/utility_load.h"
#include "syntax/ast/utility_maintenance.h"
#include "syntax/ast/ddl_extensions.h"
#include "syntax/ast/ddl_objects.h"
#include "syntax/ast/ddl_sequence.h"
#include "syntax/ast/utility_prepared.h"
#include "syntax/ast/routine.h"
#include "syntax/ast/ddl_databases.h"
#include "syntax/ast/statement_shared.h"
#include "syntax/ast/ddl_storage.h"
#include "syntax/ast/utility.h"
#include "syntax/ast/statement_groups.h"

namespace korvel {

// The variants are drawn from the rows of ast/statement_groups.h: those
// that box one payload are declared from their rows; those whose members
// are their own are written out below.
struct Statement {
  // The row is `V(X, a, DropRoutine, 17)` with nothing after the position, so the macros below
  // generate no struct for it and the members stand here. It has to be declared ahead of the `At`
  // specializations, which name it without qualification.
  struct DropRoutine {
    RoutineKind kind;
    bool if_exists;
    List<RoutineSignature> routines;
    // Empty is a state apart from any `DropBehavior` value, so code reading the field must test
    // for presence first.
    std::optional<DropBehavior> behavior;
    Meta meta;
  };
  // Adding or renaming a member here also means editing the hand-written `KORVEL_RECORD` line
  // after the struct, since no row generates it.
  struct Truncate {
    List<ObjectName> tables;
    // Unlike the other members, this one is listed in `KORVEL_SPELLING` as well as in
    // `KORVEL_RECORD`, by its name as a string, so a rename has to reach both lines.
    bool table_keyword;
    // Three states: empty, true and false. Testing only `has_value()` or only the value merges two
    // of them.
    std::optional<bool> restart_identity;
    std::optional<DropBehavior> behavior;
    Meta meta;
  };
  // Carries nothing but meta, yet needs a type of its own because the row at position 40 names it
  // as the alternative there.
  struct Shutdown {
    Meta meta;
  };
  struct Restart {
    Meta meta;
  };
// The payload is qualified with `korvel::` because variant and payload often share a name. Row
// `CreateTable` gives `struct CreateTable { Box<korvel::CreateTable> create; Meta meta; }`;
// unqualified, the name inside the struct would mean the struct itself and the box would refer to
// its own variant.
#define KORVEL_STATEMENT_BOXED_(Variant, Payload, key, printer) \
  struct Variant {                                              \
    Box<korvel::Payload> key;                                   \
    Meta meta;                                                  \
  };
#define KORVEL_STATEMENT_STRUCT_S_(X, a, Variant, Payload, key, printer, position) \
  KORVEL_STATEMENT_BOXED_(Variant, Payload, key, printer)
// `__VA_OPT__` separates the two V forms. `Resignal, 125, SignalStatement, resignal,
// render_resignal` leaves three arguments after the position and yields a boxed struct; `Truncate,
// 19` leaves none and yields nothing, which avoids a second definition of the struct written
// above.
#define KORVEL_STATEMENT_STRUCT_V_(X, a, Variant, position, ...) \
  __VA_OPT__(KORVEL_STATEMENT_BOXED_(Variant, __VA_ARGS__))
// A row list is called with the two adapters as S and V. The rows' pass-through arguments X and a
// are not needed here, so `_` fills them.
#define KORVEL_STATEMENT_STRUCTS_(Rows) Rows(KORVEL_STATEMENT_STRUCT_S_, KORVEL_STATEMENT_STRUCT_V_, _, _)
  KORVEL_STATEMENT_ROW_LISTS(KORVEL_STATEMENT_STRUCTS_)
#undef KORVEL_STATEMENT_STRUCTS_
#undef KORVEL_STATEMENT_STRUCT_V_
#undef KORVEL_STATEMENT_STRUCT_S_
#undef KORVEL_STATEMENT_BOXED_
  using Other = NoExtensionVariant;

  // The variant at each position, from the rows' position column.
  template <std::size_t I, class = void>
  struct At;
// The unused parameter D keeps this a partial specialization, which may stand in class scope on
// compilers that reject a full one there. `Truncate, 19` gives `At<19, D>::type = Truncate`. The
// primary template has no definition, so a gap in the positions fails on an incomplete type, and a
// repeated position fails as a redefinition.
#define KORVEL_STATEMENT_AT_(Variant, position) \
  template <class D>                            \
  struct At<position, D> {                      \
    using type = Variant;                       \
  };
#define KORVEL_STATEMENT_AT_S_(X, a, Variant, Payload, key, printer, position) KORVEL_STATEMENT_AT_(Variant, position)
// Here the position comes fourth instead of last as in an S row, and the tail is ignored, so V
// rows with and without a payload are placed alike.
#define KORVEL_STATEMENT_AT_V_(X, a, Variant, position, ...) KORVEL_STATEMENT_AT_(Variant, position)
#define KORVEL_STATEMENT_ATS_(Rows) Rows(KORVEL_STATEMENT_AT_S_, KORVEL_STATEMENT_AT_V_, _, _)
  // The order of the rows does not matter: `CreateSchema` is listed after `AlterObjectSchema`, yet
  // lands at 4 and the other at 97.
  KORVEL_STATEMENT_ROW_LISTS(KORVEL_STATEMENT_ATS_)
#undef KORVEL_STATEMENT_ATS_
#undef KORVEL_STATEMENT_AT_V_
#undef KORVEL_STATEMENT_AT_S_
#undef KORVEL_STATEMENT_AT_
#define KORVEL_STATEMENT_COUNT_(Rows) Rows(KORVEL_STATEMENT_ONE_, KORVEL_STATEMENT_ONE_, _, _)
#define KORVEL_STATEMENT_ONE_(...) +1
  // The number of rows: every variant but `Other`, which comes last.
  static constexpr std::size_t row_count = 0 KORVEL_STATEMENT_ROW_LISTS(KORVEL_STATEMENT_COUNT_);
#undef KORVEL_STATEMENT_ONE_
#undef KORVEL_STATEMENT_COUNT_
  // Exists only so that the specialization below can deduce the indices as a pack from an
  // `index_sequence`.
  template <class Positions>
  struct Alternatives;
  template <std::size_t... I>
  struct Alternatives<std::index_sequence<I...>> {
    using type = std::variant<typename At<I>::type..., Other>;
  };
  // The trivially destructible assertion at the end of the file reaches through this member to
  // every alternative: a member that needs a destructor, such as a `std::string`, in any variant
  // stops the build.
  typename Alternatives<std::make_index_sequence<row_count>>::type v;
};
// The same `key` column names the struct member and the reflected field, so the two cannot drift
// apart: `CreateView` gives `KORVEL_RECORD(Statement::CreateView, view, meta)`.
#define KORVEL_STATEMENT_RECORD_S_(X, a, Variant, Payload, key, printer, position) \
  KORVEL_RECORD(Statement::Variant, key, meta)
// Moves the position from before the payload to the end, turning a V row into the argument order
// of an S row; `Resignal` thus becomes `KORVEL_RECORD(Statement::Resignal, resignal, meta)`. A row
// without a payload expands to nothing.
#define KORVEL_STATEMENT_RECORD_V_(X, a, Variant, position, ...) \
  __VA_OPT__(KORVEL_STATEMENT_RECORD_S_(X, a, Variant, __VA_ARGS__, position))
#define KORVEL_STATEMENT_RECORDS_(Rows) Rows(KORVEL_STATEMENT_RECORD_S_, KORVEL_STATEMENT_RECORD_V_, _, _)
// Covers the boxed variants only. The four structs written out by hand get their record lines by
// hand just below, and a new one of that kind needs its own line there.
KORVEL_STATEMENT_ROW_LISTS(KORVEL_STATEMENT_RECORDS_)
#undef KORVEL_STATEMENT_RECORDS_
#undef KORVEL_STATEMENT_RECORD_V_
#undef KORVEL_STATEMENT_RECORD_S_
KORVEL_RECORD(Statement::DropRoutine, kind, if_exists, routines, behavior, meta)
KORVEL_RECORD(Statement::Truncate, tables, table_keyword, restart_identity, behavior, meta)
KORVEL_SPELLING(Statement::Truncate, "table_keyword")
KORVEL_RECORD(Statement::Shutdown, meta)
KORVEL_RECORD(Statement::Restart, meta)

// The enumeration's reflection line, with the names at the rows' positions.
#define KORVEL_VARIANTS_FROM_ROWS(E, ROW_LISTS)                                                    \
  template <>                                                                                     \
  struct EnumInfo<E> {                                                                            \
    using type = E;                                                                               \
    static constexpr bool declared = true;                                                        \
    static constexpr std::string_view name = #E;                                                  \
    static constexpr uint32_t count = E::row_count + 1;                                           \
    static constexpr std::array<std::string_view, count> names = [] {                             \
      std::array<std::string_view, count> n{};                                                    \
      ROW_LISTS(KORVEL_STATEMENT_NAMES_)                                                          \
      n[count - 1] = "Other";                                                                     \
      for (std::string_view got : n)                                                              \
        if (got.empty()) throw "a position without a variant";                                    \
      return n;                                                                                   \
    }();                                                                                          \
    /* Calls f(variant_name, payload) for the variant held. */                                    \
    template <class V, class F>                                                                   \
    static decltype(auto) visit(V& e, F&& f) {                                                    \
      switch (e.v.index()) {                                                                      \
        ROW_LISTS(KORVEL_STATEMENT_CASES_)                                                        \
        KORVEL_V_CASE_(_, E::row_count, Other)                                                    \
        default:                                                                                  \
          ::korvel::internal_fault("enumeration without a variant");                              \
      }                                                                                           \
    }                                                                                             \
  };                                                                                              \
  static_assert(std::is_trivially_destructible_v<E>, #E " must be trivially destructible");
#define KORVEL_STATEMENT_NAME_S_(X, a, Variant, Payload, key, printer, position) n[position] = #Variant;
#define KORVEL_STATEMENT_NAME_V_(X, a, Variant, position, ...) n[position] = #Variant;
#define KORVEL_STATEMENT_NAMES_(Rows) Rows(KORVEL_STATEMENT_NAME_S_, KORVEL_STATEMENT_NAME_V_, _, _)
#define KORVEL_STATEMENT_CASE_S_(X, a, Variant, Payload, key, printer, position) KORVEL_V_CASE_(_, position, Variant)
#define KORVEL_STATEMENT_CASE_V_(X, a, Variant, position, ...) KORVEL_V_CASE_(_, position, Variant)
#define KORVEL_STATEMENT_CASES_(Rows) Rows(KORVEL_STATEMENT_CASE_S_, KORVEL_STATEMENT_CASE_V_, _, _)
KORVEL_VARIANTS_FROM_ROWS(Statement, KORVEL_STATEMENT_ROW_LISTS)
#undef KORVEL_STATEMENT_CASES_
#undef KORVEL_STATEMENT_CASE_V_
#undef KORVEL_STATEMENT_CASE_S_
#undef KORVEL_STATEMENT_NAMES_
#undef KORVEL_STATEMENT_NAME_V_
#undef KORVEL_STATEMENT_NAME_S_
#undef KORVEL_VARIANTS_FROM_ROWS

}  // namespace korvel
