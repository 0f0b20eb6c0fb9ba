// The renderer's record of what each target reads where the grammar has a
// slot for it agrees with that dialect's grammar table: a target that reads
// `x::type`, `a ISNULL` or `a NOT NULL` has the form in its grammar, and one
// that does not read it lacks it. Its record of how a target reads two
// chains agrees with what that dialect's parser builds from them.
#include <gtest/gtest.h>

#include "frontend/api/tree_compare.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/render/context.h"
#include "syntax/dialect/dialect_list.h"
#include "syntax/render/target_forms.h"

namespace korvel {
namespace {

struct Dialects {
  Dialect dialect;
  const char* name;
};
constexpr Dialects DIALECTS[] = {
#define KORVEL_TEST_DIALECT_(name, prefix, text) {Dialect::name, text},
    KORVEL_DIALECTS(KORVEL_TEST_DIALECT_)
#undef KORVEL_TEST_DIALECT_
};

TEST(TargetSpellings, FollowEachGrammar) {
  for (const Dialects& d : DIALECTS) {
    const DialectGrammar& g = grammar_of(d.dialect);
    const TargetSpellings& s = target_spellings(d.dialect);
    EXPECT_EQ(s.double_colon_cast, g.expr.postfix.cast) << d.name;
    EXPECT_EQ(s.postfix_is_null, g.expr.predicates.postfix_null) << d.name;
    EXPECT_EQ(s.postfix_not_null, g.expr.predicates.not_null) << d.name;
  }
}

// Whether `dialect` reads `text` as the tree it reads `as` as.
bool reads_as(std::string_view text, std::string_view as, Dialect dialect) {
  Arena arena_a(4096), arena_b(4096);
  Result<ParseOutput> a = parse_driver(text, dialect, ParseOptions{128, false, false}, arena_a);
  Result<ParseOutput> b = parse_driver(as, dialect, ParseOptions{128, false, false}, arena_b);
  EXPECT_TRUE(b) << as;
  if (!a || !b) return false;
  const RenderOptions options = make_render_options(dialect, RenderMode::Canonical, true);
  return !first_tree_difference(ComparedTrees{a->statements, a->symbols, a->source, dialect},
                                ComparedTrees{b->statements, b->symbols, b->source, dialect}, options);
}

// Each dialect's row, held against its parser: a row in another dialect's
// place reads otherwise in one of them.
TEST(TargetReadings, FollowEachParser) {
  for (const Dialects& d : DIALECTS) {
    const TargetReadings& r = target_readings(d.dialect);
    EXPECT_EQ(r.method_calls, reads_as("SELECT f(x).g(y)", "SELECT g(f(x), y)", d.dialect)) << d.name;
    EXPECT_EQ(r.joins_nest_after_relation,
              reads_as("SELECT * FROM a JOIN b JOIN c ON p ON q", "SELECT * FROM a JOIN (b JOIN c ON p) ON q",
                       d.dialect))
        << d.name;
  }
}

}  // namespace
}  // namespace korvel
