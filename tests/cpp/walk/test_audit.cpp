// The walk of every reflected tree type, compared with its members.
//
// For each record, and each variant of each enumeration, reachable from the
// tree's roots, the test builds a value with every optional present and every
// list holding one element, gives each identifier symbol, bare symbol and
// literal a distinct id, then walks it. A plain visitor must reach exactly the
// leaves that are not under a member declared as left out, in declaration
// order; a visitor that asks for left-out members must reach every leaf. So a
// member the walk skips without a declaration fails here.
#include <gtest/gtest.h>

#include "audit.h"
#include "syntax/ast/all_types.h"
#include "syntax/ast/type_units.h"

namespace korvel::audit {
// the registration starts at every root of the tree
KORVEL_TYPE_UNITS(KORVEL_AUDIT_DECLARE_ROOT, _)
}  // namespace korvel::audit

namespace korvel {
// the statement families' walks, instantiated in their own units
KORVEL_WALK_SPLIT_STATEMENTS(audit::Recorder)
// the recording visitor's walk of a statement and of lists of them
KORVEL_WALK_STATEMENT_VALUES(KORVEL_WALK_DEFINE_VALUE, audit::Recorder)
}  // namespace korvel

namespace korvel::audit {
namespace {

// Registers every type reachable from the roots.
template <class... T>
void register_roots(Registry& reg, TypeList<T...>) {
  (register_type<T>(reg), ...);
}

const Registry& registry() {
  static const Registry reg = [] {
    Registry r;
    register_roots(r, TreeRoots{});
    return r;
  }();
  return reg;
}

TEST(WalkAudit, EveryMemberOfEveryTypeIsWalkedUnlessDeclared) {
  const Registry& reg = registry();
  EXPECT_GT(reg.checks.size(), 500u);
  for (const auto& c : reg.checks) c.run(c.label, c.variant);
}

}  // namespace

}  // namespace korvel::audit
