// The validator's operations, for the units that define them: each checks
// its node under its own name, then walks on. Each statement group's
// operations and walk are defined in that group's unit, written when the
// build is configured (cmake/generated_units.cmake).
#pragma once
#include <string_view>
#include <type_traits>

#include "frontend/api/validator.h"

namespace korvel {

template <class T>
bool DocumentValidator::check_node(std::string_view label, const T& node) {
  if (error_) return false;
  if constexpr (std::is_same_v<T, Literal>) {
    check_literal(label, node);
  } else if (const Meta* meta = meta_of(node)) {
    check_span(label, meta->span);
  }
  if constexpr (std::is_same_v<T, Ident>) {
    if (check_rereads_) check_name(label, node);
  }
  return !error_;
}

#define KORVEL_VALIDATOR_OP(T, op)                                  \
  void DocumentValidator::op(const T& node) {                       \
    if (check_node(#op, node)) Visitor<DocumentValidator>::op(node); \
  }

}  // namespace korvel
