// Leading-word rules: the compile-time index by keyword id, the rules on
// words outside the vocabulary, guards passing a word on, and the shared
// statement lists agreeing with how the scanner classifies their words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/statement/rules.h"
#include "syntax/ast/statement.h"

namespace korvel {
namespace {

struct Fixture {
  Arena arena;
  Parser p;
  explicit Fixture(std::string_view sql, Dialect d = Dialect::Lenient)
      : p(sql, d, grammar_of(d), arena, 128, false, false, false) {}
};

Result<bool> second_is_tables(Parser& p) { return p.peek_nth_is_contextual_keyword(1, KW_TABLES); }
Result<bool> never(Parser&) { return false; }

// The routines are numbers: the tests only look at which rule was taken.
constexpr auto TABLE = rule_table(std::to_array<WordRule<int>>({
    {KW_SHOW, &second_is_tables, 1},
    {"xa", nullptr, 2},                        // outside the vocabulary
    {KW_SHOW, &never, 3},                       // a guard that fails passes the word on
    {"flush", &second_is_tables, 4, EATS_WORD},  // outside the vocabulary, with a guard
    {KW_SHOW, nullptr, 5},
    {KW_ALTER, &never, 6},                      // no rule holds: the dispatcher's fallback
}));
constexpr RuleList<int> LIST = TABLE.list();

static_assert(TABLE.word_begin == 4, "four rules on vocabulary words, then the others");
static_assert(TABLE.rules[0].routine.fn == 6 && TABLE.rules[1].routine.fn == 1 && TABLE.rules[2].routine.fn == 3 &&
                  TABLE.rules[3].routine.fn == 5,
              "grouped by keyword id, list order kept inside a group");
static_assert(TABLE.rules[4].routine.fn == 2 && TABLE.rules[5].routine.fn == 4, "other words keep list order");

struct Case {
  std::string_view sql;
  int routine;        // 0: no rule
  uint64_t position;  // after the lookup
};

TEST(StatementRules, TakeTheFirstRuleWhoseGuardHolds) {
  const Case cases[] = {
      {"show tables", 1, 0},  {"SHOW Tables", 1, 0},   {"show x", 5, 0},   {"show", 5, 0},
      {"xa start", 2, 0},     {"XA", 2, 0},            {"flush tables", 4, 1}, {"Flush Tables", 4, 1},
      {"flush logs", 0, 0},   {"alter table t", 0, 0}, {"\"show\" tables", 0, 0}, {"`xa` x", 0, 0},
      {"xa_ x", 0, 0},        {"showx tables", 0, 0},  {"42", 0, 0},       {"", 0, 0},
      {"( select 1 )", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sql));
    Fixture f(c.sql, Dialect::Mysql);
    Result<const WordRule<int>*> r = take_rule(f.p, LIST);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r ? (*r)->routine.fn : 0, c.routine);
    EXPECT_EQ(f.p.position(), c.position);
  }
}

TEST(StatementRules, AGuardsLexicalErrorIsTheLookupsError) {
  Fixture f("show 'open");
  Result<const WordRule<int>*> r = take_rule(f.p, LIST);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "expected a well-formed SQL token, found unterminated string literal at bytes 5..10");
}

// The index assumes that every vocabulary word is a Keyword token with its
// id and every other word a Word token, in every dialect and spelling.
TEST(StatementRules, SharedListsAgreeWithTheScanner) {
  for (const StatementRules* list : {&LENIENT_STATEMENT_RULES, &STANDARD_STATEMENT_RULES}) {
    for (int dialect = 0; dialect < DIALECT_COUNT; ++dialect) {
      Dialect d = Dialect(dialect);
      for (uint8_t i = 0; i < list->count; ++i) {
        std::string word(list->rules[i].word.text());
        std::string upper = word;
        for (char& c : upper) {
          if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        }
        for (const std::string& spelling : {word, upper}) {
          SCOPED_TRACE(spelling);
          Fixture f(spelling, d);
          Token t = *f.p.peek();
          if (i < list->word_begin) {
            ASSERT_EQ(t.kind, TokenKind::Keyword);
            EXPECT_GE(i, list->keyword_begin[t.keyword]);
            EXPECT_LT(i, list->keyword_begin[t.keyword + 1]);
          } else {
            EXPECT_EQ(t.kind, TokenKind::Word);
          }
        }
      }
    }
  }
}

// A row whose routine the table leaves empty (such a table does not build:
// statement/rule_check.h; a copy emptied at run time is what reaches one)
// stops the call with a fault that says so, and never calls the empty slot;
// so does a routine whose record slot is empty.
TEST(StatementRules, AnEmptySlotIsAClearFaultNeverACall) {
  struct Case {
    std::string_view sql;
    Dialect dialect;
    void (*empty)(DialectGrammar&);
  } cases[] = {
      {"CHECKPOINT", Dialect::Postgres, [](DialectGrammar& g) { g.stmt.checkpoint = nullptr; }},
      {"SHOW FUNCTIONS", Dialect::Databricks, [](DialectGrammar& g) { g.stmt.show_functions = nullptr; }},
      {"CREATE TABLE t (a INT)", Dialect::Postgres, [](DialectGrammar& g) { g.stmt.create = nullptr; }},
      {"CREATE TABLE t (a INT PRIMARY KEY)", Dialect::Sqlite,
       [](DialectGrammar& g) { g.stmt.column_keys = nullptr; }},
      // the words after ALTER, and the routines their rows name
      {"ALTER SYSTEM SET a = 1", Dialect::Lenient, [](DialectGrammar& g) { g.stmt.alter_system = nullptr; }},
      {"ALTER EVENT e ENABLE", Dialect::Mysql, [](DialectGrammar& g) { g.stmt.alter_event = nullptr; }},
      {"ALTER VIEW v AS SELECT 1", Dialect::Mysql, [](DialectGrammar& g) { g.stmt.alter_view = nullptr; }},
      {"ALTER SEQUENCE s RESTART", Dialect::Lenient, [](DialectGrammar& g) { g.stmt.alter_sequence = nullptr; }},
      {"ALTER DEFINER = u VIEW v AS SELECT 1", Dialect::Lenient,
       [](DialectGrammar& g) { g.stmt.definer_clause = nullptr; }},
      {"CREATE SCHEMA s", Dialect::Lenient, [](DialectGrammar& g) { g.stmt.create_schema = nullptr; }},
      {"CREATE DEFINER = u EVENT e ON SCHEDULE EVERY 1 DAY DO SELECT 1", Dialect::Mysql,
       [](DialectGrammar& g) { g.stmt.create_event = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sql));
    DialectGrammar g = grammar_of(c.dialect);
    c.empty(g);
    Arena arena;
    Parser p(c.sql, c.dialect, g, arena, 128, false, false, false);
    try {
      (void)g.stmt.dispatch(p);
      ADD_FAILURE() << "no fault";
    } catch (const InternalFault& fault) {
      EXPECT_NE(fault.message.find("leaves empty"), std::string::npos) << fault.message;
    }
  }
}

}  // namespace
}  // namespace korvel
