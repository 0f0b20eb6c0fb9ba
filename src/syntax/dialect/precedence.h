// The rows of the precedence table and the lookups by row: included by the
// units that name a row (the feature records, the scanner's operator steps,
// the parser's and the renderer's operator units), so that a new row
// recompiles only them.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "syntax/dialect/features.h"

namespace korvel {

// The rows of the precedence table (`DialectFeatures::binding_powers`), one
// per operator class: the feature records, binding_power_entry (through the
// operator rows, vocab/operator_rows.h), the scanner and the renderer name a
// row by these. Every record gives every row a power or ABSENT (features.cpp checks
// it, row by row). X(row, ...) for each, the extra arguments passed on.
// clang-format off
#define KORVEL_PRECEDENCE_ROWS(X, ...)                                                         \
  X(OR, __VA_ARGS__)              /* Or */                                                     \
  X(XOR, __VA_ARGS__)             /* Xor */                                                    \
  X(AND, __VA_ARGS__)             /* And */                                                    \
  X(COMPARE, __VA_ARGS__)         /* Eq written =, NotEq, the keyword comparisons and IS */    \
  X(DOUBLE_EQUALS, __VA_ARGS__)   /* Eq written == */                                          \
  X(ADDITIVE, __VA_ARGS__)        /* Plus, Minus */                                            \
  X(MULTIPLICATIVE, __VA_ARGS__)  /* Multiply, Divide, Modulo, IntegerDivide */                \
  X(EXPONENT, __VA_ARGS__)        /* Exponent */                                               \
  X(CONCAT, __VA_ARGS__)          /* StringConcat */                                           \
  X(SYMBOLIC, __VA_ARGS__)        /* containment and JSON operators: the symbolic level's row */ \
  X(JSON_GET, __VA_ARGS__)        /* JsonGet */                                                \
  X(BITWISE_OR, __VA_ARGS__)      /* BitwiseOr */                                              \
  X(BITWISE_AND, __VA_ARGS__)     /* BitwiseAnd */                                             \
  X(SHIFT, __VA_ARGS__)           /* BitwiseShiftLeft, BitwiseShiftRight */                    \
  X(BITWISE_XOR, __VA_ARGS__)     /* BitwiseXor */                                             \
  X(AT_TIME_ZONE, __VA_ARGS__)    /* AT TIME ZONE */                                           \
  X(COLLATE, __VA_ARGS__)         /* COLLATE and semi-structured access */                     \
  X(SUBSCRIPT, __VA_ARGS__)       /* subscripts */                                             \
  X(CAST, __VA_ARGS__)            /* postfix :: */                                             \
  X(FIELD, __VA_ARGS__)           /* `.member`: the parser goes on at power::FIELD_LEFT; the */ \
                                  /* renderer reads the row, binding.h's sweep holds them equal */ \
  X(RANGE, __VA_ARGS__)           /* BETWEEN, LIKE, IN; absent where they sit with the comparisons */ \
  X(IS, __VA_ARGS__)              /* IS predicates; absent where they sit with the comparisons */ \
  X(PREFIX, __VA_ARGS__)          /* sign operators (left), `~` (right); NOT is power::PREFIX_NOT */ \
  X(OPERATOR_PREFIX, __VA_ARGS__) /* prefix operators of operator characters (`@`, `|/`): */    \
                                  /* their operand is read at the right power */                \
  X(POSTFIX, __VA_ARGS__)         /* postfix operators of operator characters (`5 !`) */        \
  X(ORDERING, __VA_ARGS__)        /* Lt, LtEq, Gt, GtEq: with the comparisons but in sqlite, */ \
                                  /* whose engine binds them tighter than = and IS */
// clang-format on
namespace prec {
#define KORVEL_PRECEDENCE_ROW_(row, ...) row,
enum Row : uint8_t { KORVEL_PRECEDENCE_ROWS(KORVEL_PRECEDENCE_ROW_, _) COUNT };
#undef KORVEL_PRECEDENCE_ROW_
}  // namespace prec
inline constexpr int BINDING_POWER_COUNT = prec::COUNT;
static_assert(BINDING_POWER_COUNT <= PRECEDENCE_ROW_CAPACITY, "raise PRECEDENCE_ROW_CAPACITY (features.h)");

// A predicate row (prec::RANGE, prec::IS), or the comparisons' row where the
// dialect has none of its own.
inline BindingPower row_or_compare(const DialectFeatures& f, prec::Row row) {
  return f.binding_powers[row].assoc != Assoc::Absent ? f.binding_powers[row] : f.binding_powers[prec::COMPARE];
}

// Whether an arrow (`->`, `->>`) ends an operand read at `min_bp` rather
// than read on: at the top of an arrow's right side, where the record binds
// `->` looser on the right than on the left (duckdb: `a -> b OR c` is
// a -> (b OR c), but `a -> b ->> c` is (a -> b) ->> c). Elsewhere the arrows'
// own levels already end that side before another arrow.
inline bool arrow_ends_arrow_side(const DialectFeatures& f, uint8_t min_bp) {
  const BindingPower arrow = f.binding_powers[prec::JSON_GET];
  return arrow.right < arrow.left && min_bp == arrow.right;
}

// The binding a named operator row gives: a predicate row as
// row_or_compare reads it, any other as the table holds it.
inline BindingPower named_operator_row_binding(const DialectFeatures& f, const NamedOperatorRow& r) {
  return r.row == prec::RANGE || r.row == prec::IS ? row_or_compare(f, r.row) : f.binding_powers[r.row];
}

// The binding of the bare named operator `text`, where the record gives it
// a row of its own (a predicate row as row_or_compare reads it), else none.
inline std::optional<BindingPower> named_operator_binding(const DialectFeatures& f, std::string_view text) {
  for (const NamedOperatorRow& r : f.named_operator_rows)
    if (r.text == text) return named_operator_row_binding(f, r);
  return std::nullopt;
}

}  // namespace korvel
