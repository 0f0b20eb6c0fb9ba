// The renderer's record of what each target reads where the grammar has a
// slot for it agrees with that dialect's grammar table: a target that reads
// `x::type`, `a ISNULL` or `a NOT NULL` has the form in its grammar, and one
// that does not read it lacks it.
#include <gtest/gtest.h>

#include "frontend/parser/grammar/grammar.h"
#include "syntax/dialect/dialect_list.h"
#include "syntax/render/target_forms.h"

namespace korvel {
namespace {

TEST(TargetSpellings, FollowEachGrammar) {
  struct Dialects {
    Dialect dialect;
    const char* name;
  } dialects[] = {
#define KORVEL_TEST_DIALECT_(name, prefix, text) {Dialect::name, text},
      KORVEL_DIALECTS(KORVEL_TEST_DIALECT_)
#undef KORVEL_TEST_DIALECT_
  };
  for (const Dialects& d : dialects) {
    const DialectGrammar& g = grammar_of(d.dialect);
    const TargetSpellings& s = target_spellings(d.dialect);
    EXPECT_EQ(s.double_colon_cast, g.expr.postfix.cast) << d.name;
    EXPECT_EQ(s.postfix_is_null, g.expr.predicates.postfix_null) << d.name;
    EXPECT_EQ(s.postfix_not_null, g.expr.predicates.not_null) << d.name;
  }
}

}  // namespace
}  // namespace korvel
