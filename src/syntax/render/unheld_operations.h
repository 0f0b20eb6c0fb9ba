// Where the value of a cast to a type the target's engine holds with fewer
// operations than the source's (its JSON of text alone, its bit strings
// beside bit strings alone: TargetTypeFacts) reaches an operation the target
// has none of for it, which its binder rejects whatever the values.
#pragma once

#include <cstdint>
#include <optional>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/context.h"
#include "syntax/vocab/source_text.h"
#include "syntax/vocab/span.h"

namespace korvel {

enum class HeldType : uint8_t {
  // a JSON: no comparison, order, truth or arithmetic of it; `||` and COUNT
  // keep it
  Json,
  // a bit string: no comparison or operation of it beside a number or a
  // boolean, a string beside it read as bits, no MIN or MAX, no truth; the
  // shifts, `||`, COUNT and a comparison beside NULL keep it
  Bits,
  // an integer of a fixed width past the target's 64-bit one, which the
  // target holds in its NUMERIC (duckdb's HUGEINT, UBIGINT for postgres):
  // no bit operation (&, |, #, <<, >>, ~) of it ("operator does not exist:
  // numeric << integer"); every other operation keeps it
  WideInteger,
};

// The construct of the select item `item` (the condition itself where
// `truth`) at which the value of `cast`, of type `held`, reaches such an
// operation: a comparison, IN, BETWEEN, NULLIF, arithmetic or truth of it, a
// MIN or MAX, a CASE or COALESCE of a branch the target cannot take beside
// it. Looked for down the forms that pass the value on (CASE, COALESCE) and
// the operations of it alone; nothing where `item` is null, the cast is
// reached otherwise (a call, a cast), or every use is one the target has.
// (`ctx`, where given, tells the operands the rows of bit operators write
// as the target's BIGINT.)
std::optional<Span> unheld_operation(HeldType held, Dialect source, Dialect target, const Expr* item, bool truth,
                                     const Expr::Cast& cast, SourceText source_text,
                                     const RenderContext* ctx = nullptr);

// The fixed-width integer type `source`'s engine means by `type` (its
// HUGEINT, UINT128 or INT128, UBIGINT), or nothing.
std::optional<DataType::FixedWidthInt> fixed_width_meant(Dialect source, const DataType& type,
                                                         const SymbolResolver& resolver);

// The cast `e` written for another dialect, refused (false, the failure in
// `out`) where its value of a type the target holds with fewer operations
// reaches one of them that the target has not (unheld_operation, asked of
// the select item or the condition written); true otherwise. Of a cast to
// JSON or BIT, or to an integer of a fixed width the target holds in its
// NUMERIC; of NULL only where the type alone is refused (no truth).
bool check_held_operations(const Expr::Cast& e, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
