// What the walk of each node type does beyond "every member, in declaration
// order": the members the walk leaves out and the walks written by hand.
// Everything not named here is walked generically; the walk tests compare the
// walk of every reflected type with its members, so a member skipped without
// a line here shows up there.
#pragma once

#include "syntax/walk/walker.h"

namespace korvel {

// ---------------------------------------------------------------------------
// Members the walk leaves out. A visitor that sets reaches_unwalked_members
// (the document validator) still reaches their symbols and literals, so no
// symbol or literal of a document escapes checking because of a line here.
// ---------------------------------------------------------------------------

// The module arguments of CREATE VIRTUAL TABLE are raw text turned into
// symbols; the walk visits the table name and the module only.
KORVEL_UNWALKED(CreateVirtualTable, "args")

// ---------------------------------------------------------------------------
// Walks written by hand.
// ---------------------------------------------------------------------------

// The operator's name comes before its operands: op, left, schema, right.
// A chain of them (`a ^@ b ^@ c`) is walked in the chains' loop, which walks
// each link's name on the way down and the rest on the way up.
template <>
struct CustomWalk<NamedOperatorExpr> {
  static constexpr bool declared = true;
  static constexpr bool around_operand = true;
  template <class V>
  static void before_operand(V& v, const NamedOperatorExpr& node) {
    walk::member(v, node.op);
  }
  template <class V>
  static void after_operand(V& v, const NamedOperatorExpr& node) {
    walk::member(v, node.schema);
    walk::member(v, node.right);
  }
  template <class V>
  static void walk(V& v, const NamedOperatorExpr& node) {
    before_operand(v, node);
    walk::member(v, node.left);
    after_operand(v, node);
  }
};

}  // namespace korvel
