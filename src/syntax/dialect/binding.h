// The powers at which the prefix and postfix forms read, shared by the
// parser and the renderer, the renderer's decisions for them by the one
// binding rule (binds_into, features.h), and the sweep that holds every
// record's rows against both: no operand the renderer writes bare reads back
// as another tree.
#pragma once
#include <cstdint>

#include "syntax/ast/operators.h"
#include "syntax/dialect/features.h"
#include "syntax/dialect/precedence.h"

namespace korvel {

// The minimum at which a prefix form reads its operand: NOT at its own
// power, `~` at the prefix row's right power, the signs and PRIOR at its
// left power.
constexpr uint8_t prefix_operand_power(const DialectFeatures& f, UnaryOperator op) {
  switch (op) {
    case UnaryOperator::Not: return power::PREFIX_NOT;
    case UnaryOperator::BitwiseNot: return f.binding_powers[prec::PREFIX].right;
    default: return f.binding_powers[prec::PREFIX].left;
  }
}

// The left power at which a postfix operator (`5 !`) goes on after an
// operand.
constexpr uint8_t postfix_operator_power(const DialectFeatures& f) { return f.binding_powers[prec::POSTFIX].left; }

// A prefix form of operand power `u` as the operand of `parent`: it holds
// every operator from `u` up, and its operand is read at `u`.
constexpr bool prefix_form_wrapped(BindingPower parent, uint8_t u, bool left) {
  return operand_wrapped(parent, u, u, left);
}

// A prefix operator of operator characters as the operand of `parent`: its
// row's pair (on the right, wrapped from its row's left power up).
constexpr bool prefix_operator_wrapped(const DialectFeatures& f, BindingPower parent, bool left) {
  const BindingPower row = f.binding_powers[prec::OPERATOR_PREFIX];
  return operand_wrapped(parent, row.left, row.right, left);
}

// A postfix operator as the operand of `parent`: nothing follows it to take
// in; on the right it is wrapped where the parent's right operand would end
// before it.
constexpr bool postfix_operator_wrapped(const DialectFeatures& f, BindingPower parent, bool left) {
  const uint8_t q = postfix_operator_power(f);
  return !left && operand_wrapped(parent, q, q, false);
}

// A child as the operand of a prefix form of operand power `u`, the loosest
// operator it holds at `loosest`: wrapped where that operator would not be
// read into the prefix form's operand.
constexpr bool wrapped_under_prefix(uint8_t u, uint8_t loosest) { return !binds_into(u, loosest); }

// A binary operation of the pair `pair` as the operand of a prefix form of
// operand power `u`: wrapped as above, and where its right operand is read
// looser than `u` (duckdb's `->`): it would take in what follows the form.
constexpr bool pair_wrapped_under_prefix(uint8_t u, BindingPower pair) {
  return wrapped_under_prefix(u, pair.left) || pair.right < u;
}

namespace binding_sweep {

// The postfix forms the parser continues at a constant of its own
// (parser/expr/postfix.cpp), with the row the renderer reads for them.
struct PostfixFormPower {
  prec::Row row;
  uint8_t parser_left;
};
inline constexpr PostfixFormPower POSTFIX_FORMS[] = {
    {prec::CAST, power::CAST_LEFT},       {prec::SUBSCRIPT, power::SUBSCRIPT_LEFT},
    {prec::COLLATE, power::COLLATE_LEFT}, {prec::AT_TIME_ZONE, power::AT_TIME_ZONE_LEFT},
    {prec::FIELD, power::FIELD_LEFT},
};

// Whether `row` is one the parser reads after a complete operand (every row
// but the prefix forms' own).
constexpr bool follows_operand(prec::Row row) { return row != prec::PREFIX && row != prec::OPERATOR_PREFIX; }

// A prefix form as the sweep meets it: the power the parser reads its
// operand at, and the renderer's decisions for it as an operand.
struct PrefixForm {
  uint8_t operand_power;
  bool prefix_operator;  // of operator characters (else a UnaryOperator)
};

constexpr bool wrapped(const DialectFeatures& f, const PrefixForm& p, BindingPower parent, bool left) {
  return p.prefix_operator ? prefix_operator_wrapped(f, parent, left)
                           : prefix_form_wrapped(parent, p.operand_power, left);
}

// Every written form of a prefix form `p` or a postfix operator beside an
// operator of the powers `r` (or under one, or over one) reads back as the
// tree the renderer wrote it from, for every following operator `s`.
constexpr bool reads_back(const DialectFeatures& f, const PrefixForm& p, BindingPower r, BindingPower s) {
  const uint8_t u = p.operand_power;
  const uint8_t q = postfix_operator_power(f);
  // r(P x, y) written `P x r y`: P's operand, read at u, must end before r.
  if (!wrapped(f, p, r, true) && binds_into(u, r.left)) return false;
  // s(r(y, P x), z) written `y r P x s z`: P's operand must end before s.
  if (!pair_needs_parens(s, r, true) && !wrapped(f, p, r, false) && binds_into(u, s.left)) return false;
  // P(r(x, y)) written `P x r y`: P's operand must take r in.
  if (!pair_wrapped_under_prefix(u, r) && !binds_into(u, r.left)) return false;
  // s(P(r(x, y)), z) written `P x r y s z`: neither P's operand nor r's
  // right operand may take s in.
  if (!wrapped(f, p, s, true) && !pair_wrapped_under_prefix(u, r) &&
      (binds_into(u, s.left) || binds_into(r.right, s.left)))
    return false;
  // r(x, Q y) written `x r y Q`: r's right operand must take Q in.
  if (!postfix_operator_wrapped(f, r, false) && !binds_into(r.right, q)) return false;
  // Q(r(x, y)) written `x r y Q`: r's right operand must end before Q.
  const BindingPower postfix{Assoc::Left, q, f.binding_powers[prec::POSTFIX].right};
  if (!pair_needs_parens(postfix, r, true) && binds_into(r.right, q)) return false;
  // P(Q x) written `P x Q`: P's operand must take Q in; Q(P x) must not.
  if (!wrapped_under_prefix(u, q) && !binds_into(u, q)) return false;
  if (!wrapped(f, p, postfix, true) && binds_into(u, q)) return false;
  return true;
}

// Every pair of rows the record binds, against each prefix form of the
// record and its postfix operators; and the postfix forms' rows against the
// parser's own constants for them.
constexpr bool parser_reads_renderer_forms(const DialectFeatures& f) {
  for (const PostfixFormPower& form : POSTFIX_FORMS) {
    const BindingPower row = f.binding_powers[form.row];
    if (row.assoc != Assoc::Absent && row.left != form.parser_left) return false;
  }
  constexpr UnaryOperator UNARY[] = {UnaryOperator::Not, UnaryOperator::Minus, UnaryOperator::Plus,
                                     UnaryOperator::BitwiseNot, UnaryOperator::Prior};
  PrefixForm forms[std::size(UNARY) + 1]{};
  for (size_t i = 0; i < std::size(UNARY); ++i) forms[i] = PrefixForm{prefix_operand_power(f, UNARY[i]), false};
  forms[std::size(UNARY)] = PrefixForm{f.binding_powers[prec::OPERATOR_PREFIX].right, true};
  for (int i = 0; i < prec::COUNT; ++i) {
    const BindingPower r = f.binding_powers[i];
    if (!follows_operand(prec::Row(i)) || r.assoc == Assoc::Absent) continue;
    for (const PrefixForm& p : forms) {
      // under another prefix form: r(P1(P2 x), y) written `P1 P2 x r y`
      for (const PrefixForm& inner : forms)
        if (!wrapped(f, p, r, true) && !wrapped_under_prefix(p.operand_power, inner.operand_power) &&
            binds_into(inner.operand_power, r.left))
          return false;
      for (int j = 0; j < prec::COUNT; ++j) {
        const BindingPower s = f.binding_powers[j];
        if (!follows_operand(prec::Row(j)) || s.assoc == Assoc::Absent) continue;
        if (!reads_back(f, p, r, s)) return false;
      }
    }
  }
  return true;
}

}  // namespace binding_sweep

}  // namespace korvel
