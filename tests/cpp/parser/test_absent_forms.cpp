// The dialect tables: each is its dialect's, and an entry for a form a
// dialect does not have fails with that form's own error.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/pivot.h"
#include "syntax/ast/statement.h"
#include "syntax/dialect/dialect_list.h"

namespace korvel {
namespace {

constexpr Dialect ALL_DIALECTS[] = {
#define KORVEL_DIALECT_VALUE_(name, prefix, text) Dialect::name,
    KORVEL_DIALECTS(KORVEL_DIALECT_VALUE_)
#undef KORVEL_DIALECT_VALUE_
};

TEST(DialectTables, EachIsItsDialects) {
  for (Dialect d : ALL_DIALECTS) EXPECT_EQ(grammar_of(d).dialect, d);
}

// absent_in_dialect fails with the form's expected phrase at the current
// token.
TEST(AbsentForms, AbsentFormRefusesAtTheCurrentToken) {
  Arena arena;
  Parser p("x y", Dialect::Ansi, grammar_of(Dialect::Ansi), arena, 128, false, false, false);
  ASSERT_TRUE(p.peek().has_value());
  Result<Expr> absent = absent_in_dialect<expect::ALIAS, Result<Expr>>(p);
  ASSERT_FALSE(absent.has_value());
  EXPECT_EQ(absent.error().expected(), "an alias");
  EXPECT_EQ(absent.error().span().start, 0u);
}

// The entries that name a form a dialect lacks give the grammar's own error
// there: a PIVOT operand where a query operand is expected, a PIVOT
// statement where a statement is.
TEST(AbsentForms, AbsentEntriesGiveTheGrammarsError) {
  for (Dialect d : {Dialect::Ansi, Dialect::Postgres, Dialect::Mysql, Dialect::Sqlite}) {
    Arena arena;
    const DialectGrammar& g = grammar_of(d);
    Parser p("PIVOT t", d, g, arena, 128, false, false, false);
    Span at = p.current_span().value();
    Result<Pivot> pivot = g.from.pivot_query(p, at, std::nullopt);
    ASSERT_FALSE(pivot.has_value());
    EXPECT_EQ(pivot.error().expected(), "`SELECT`, `TABLE`, `VALUES`, or `(`");
  }
  for (Dialect d : {Dialect::Ansi, Dialect::Mysql}) {
    Arena arena;
    const DialectGrammar& g = grammar_of(d);
    Parser p("PIVOT t", d, g, arena, 128, false, false, false);
    Span at = p.current_span().value();
    Result<Statement> pivot = g.stmt.pivot_statement(p, at, std::nullopt);
    ASSERT_FALSE(pivot.has_value());
    EXPECT_EQ(pivot.error().expected(), "a statement");
  }
}

}  // namespace
}  // namespace korvel
