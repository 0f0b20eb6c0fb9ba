// The routine entries no lenient statement reaches by itself: the
// stored-program CREATE TRIGGER (after a DEFINER clause, or in mysql), ALTER
// FUNCTION / PROCEDURE (mysql) and the CREATE FUNCTION form whose language
// may be a string (duckdb, postgres). Each runs after CREATE or ALTER.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/routine/routine.h"
#include "syntax/ast/statement.h"

namespace korvel {
namespace {

using Entry = Result<Statement> (*)(Parser&, Span);

// On success only statement and at_end are filled, on failure only the error fields, so an empty
// statement is the sign of failure. The texts are owned strings and do not depend on the parser,
// which ends with run.
struct Outcome {
  std::optional<Statement> statement;
  std::string expected;
  std::string found;
  uint32_t start = 0;
  bool at_end = false;  // everything consumed
};

// Runs `entry` on `sql` after its first word, as the dispatcher does.
Outcome run(Arena& arena, std::string_view sql, Entry entry) {
  // The grammar is lenient for each entry, because the caller picks the routine and no dispatch
  // takes place. The arena belongs to the caller, so it is still alive when the returned statement
  // is read.
  Parser p(sql, Dialect::Lenient, grammar_of(Dialect::Lenient), arena, 128, false, false, false);
  // Has to be read before the advance, while the parser still stands on CREATE or ALTER;
  // afterwards it would be the span of the next word.
  Span lead = *p.current_span();
  p.advance();
  Result<Statement> r = entry(p, lead);
  Outcome out;
  if (r) {
    out.statement = *r;
    // An entry may succeed and leave text behind, so success alone does not show that everything
    // was read.
    out.at_end = p.at_end();
  } else {
    out.expected = std::string(r.error().expected());
    out.found = std::string(r.error().found().value_or("end of input"));
    out.start = r.error().span().start;
  }
  return out;
}

// Fits the entry to the common signature. It does not advance, so parsing starts at TRIGGER
// itself, unlike the wrappers further down, which first step over a word.
Result<Statement> stored_trigger(Parser& p, Span lead) { return parse_create_stored_trigger(p, lead, nullptr); }

// BEGIN ... END counts as the one body statement: the INSERT and its semicolon lie inside the
// Compound, and the input ends with END.
TEST(StoredTrigger, ReadsTimingEventOrderingAndOneBodyStatement) {
  Arena arena;
  Outcome o = run(arena, "CREATE TRIGGER IF NOT EXISTS tr AFTER UPDATE ON t FOR EACH ROW FOLLOWS other "
                         "BEGIN INSERT INTO log VALUES (1); END", &stored_trigger);
  ASSERT_TRUE(o.statement) << o.expected;
  EXPECT_TRUE(o.at_end);
  const CreateStoredTrigger& t = *std::get<Statement::CreateStoredTrigger>(o.statement->v).create;
  EXPECT_TRUE(t.if_not_exists);
  EXPECT_EQ(t.timing, TriggerTiming::After);
  const auto& update = std::get<TriggerEvent::Update>(t.event.v);
  // The event node has room for columns, but this entry leaves the list empty; "UPDATE OF a" is
  // refused in the error cases below.
  EXPECT_EQ(update.columns.size(), 0u);
  // Ids: tr 1, the event 2, t 3, the anchor 4, the ordering 5.
  EXPECT_EQ(update.meta.node_id.value, 2u);
  ASSERT_TRUE(t.ordering);
  const auto& follows = std::get<TriggerOrder::Follows>(t.ordering->v);
  // The anchor name is finished before the ordering around it, so it has the lower id.
  EXPECT_EQ(follows.anchor.meta.node_id.value, 4u);
  EXPECT_EQ(follows.meta.node_id.value, 5u);
  EXPECT_TRUE(std::holds_alternative<Statement::Compound>(t.body->v));
}

// Without FOLLOWS or PRECEDES the ordering stays empty, and the word after ROW already begins the
// body.
TEST(StoredTrigger, AnOrdinaryStatementIsTheBody) {
  Arena arena;
  Outcome o =
      run(arena, "CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW INSERT INTO log VALUES (1)", &stored_trigger);
  ASSERT_TRUE(o.statement) << o.expected;
  const CreateStoredTrigger& t = *std::get<Statement::CreateStoredTrigger>(o.statement->v).create;
  EXPECT_FALSE(t.ordering);
  EXPECT_TRUE(std::holds_alternative<Statement::Insert>(t.body->v));
}

// The cases go through the clauses from left to right, each breaking one, and start is the byte
// offset of the word refused. In the first, "CREATE TRIGGER tr " fills bytes 0 to 17, so INSTEAD
// stands at 18. After FOLLOWS a name is required, so SELECT is refused there and not taken as the
// body. The RETURN case shows that the ban also holds inside a BEGIN block.
TEST(StoredTrigger, Errors) {
  struct Case {
    std::string_view sql, expected, found;
    uint32_t start;
  };
  const Case cases[] = {
      {"CREATE TRIGGER tr INSTEAD OF INSERT ON t FOR EACH ROW SELECT 1", "`BEFORE` or `AFTER`", "INSTEAD", 18},
      {"CREATE TRIGGER tr BEFORE TRUNCATE ON t FOR EACH ROW SELECT 1",
       "a trigger event: `INSERT`, `UPDATE`, or `DELETE`", "TRUNCATE", 25},
      {"CREATE TRIGGER tr BEFORE UPDATE OF a ON t FOR EACH ROW SELECT 1", "`ON`", "OF", 32},
      {"CREATE TRIGGER tr BEFORE DELETE ON t BEGIN END", "`FOR`", "BEGIN", 37},
      {"CREATE TRIGGER tr BEFORE DELETE ON t FOR ROW SELECT 1", "`EACH`", "ROW", 41},
      {"CREATE TRIGGER tr BEFORE DELETE ON t FOR EACH ROW FOLLOWS SELECT 1", "an identifier", "SELECT", 58},
      // The anchor is one name: the dot stands where the body begins.
      {"CREATE TRIGGER tr BEFORE DELETE ON t FOR EACH ROW PRECEDES s.other SELECT 1", "a statement", ".", 60},
      {"CREATE TRIGGER tr BEFORE DELETE ON t FOR EACH ROW BEGIN RETURN 1; END",
       "a stored-function body (RETURN is not allowed outside a function)", "RETURN", 56},
  };
  for (const Case& c : cases) {
    Arena arena;
    Outcome o = run(arena, c.sql, &stored_trigger);
    // Expectations that do not stop the loop: an unexpected success is reported here and the
    // remaining cases still run.
    EXPECT_FALSE(o.statement) << c.sql;
    EXPECT_EQ(o.expected, c.expected) << c.sql;
    EXPECT_EQ(o.found, c.found) << c.sql;
    EXPECT_EQ(o.start, c.start) << c.sql;
  }
}

// ALTER, then PROCEDURE or FUNCTION as the dispatcher consumed it.
Result<Statement> alter_procedure(Parser& p, Span lead) {
  // run has already passed ALTER; this skips the routine word without looking at it. The kind
  // comes from the argument below alone, so each text must be paired with the matching wrapper by
  // hand.
  p.advance();
  return parse_alter_routine(p, lead, AlterRoutineKind::Procedure);
}
Result<Statement> alter_function(Parser& p, Span lead) {
  p.advance();
  return parse_alter_routine(p, lead, AlterRoutineKind::Function);
}

// COMMENT 'x' and SQL SECURITY INVOKER are one characteristic each, as are LANGUAGE SQL and NO
// SQL. An empty list is valid. For DETERMINISTIC the entry still succeeds, and only at_end shows
// that the word was left unread.
TEST(AlterRoutine, ReadsCharacteristicsButNotDeterministic) {
  struct Case {
    std::string_view sql;
    Entry entry;
    uint32_t characteristics;
    bool at_end;
  };
  const Case cases[] = {
      {"ALTER PROCEDURE p COMMENT 'x' SQL SECURITY INVOKER", &alter_procedure, 2, true},
      {"ALTER FUNCTION f LANGUAGE SQL NO SQL", &alter_function, 2, true},
      {"ALTER FUNCTION f", &alter_function, 0, true},
      // DETERMINISTIC ends the list; the statement's end is then missing there.
      {"ALTER FUNCTION f DETERMINISTIC", &alter_function, 0, false},
  };
  for (const Case& c : cases) {
    Arena arena;
    Outcome o = run(arena, c.sql, c.entry);
    ASSERT_TRUE(o.statement) << c.sql;
    const AlterRoutine& a = *std::get<Statement::AlterRoutine>(o.statement->v).alter;
    EXPECT_EQ(a.characteristics.size(), c.characteristics) << c.sql;
    EXPECT_EQ(o.at_end, c.at_end) << c.sql;
  }
}

// Steps over FUNCTION, so the entry begins at the routine's name.
Result<Statement> string_language_function(Parser& p, Span lead) {
  p.advance();
  return parse_create_function_string_language(p, lead, false, nullptr);
}

TEST(CreateFunctionStringLanguage, TakesAPlainStringOrAWord) {
  Arena arena;
  Outcome o = run(arena, "CREATE FUNCTION f() LANGUAGE 'sql' RETURN 1", &string_language_function);
  ASSERT_TRUE(o.statement) << o.expected;
  const CreateFunction& f = *std::get<Statement::CreateFunction>(o.statement->v).create;
  // RETURN 1 is kept as the body and does not count as an option, which leaves LANGUAGE as the
  // only one.
  ASSERT_EQ(f.options.size(), 1u);
  const auto& language = std::get<FunctionOption::Language>(f.options[0].v);
  EXPECT_TRUE(std::holds_alternative<LanguageName::String>(language.name.v));
  EXPECT_TRUE(f.body);

  Arena other;
  // A bare word does as the language too, and the statement is accepted although no body follows.
  Outcome word = run(other, "CREATE FUNCTION f() LANGUAGE plpgsql", &string_language_function);
  ASSERT_TRUE(word.statement) << word.expected;

  Arena refused;
  // The prefixed string is refused as one token: the error starts at the N, byte 29, so N is not
  // read as a language word with a string after it.
  Outcome prefixed = run(refused, "CREATE FUNCTION f() LANGUAGE N'sql'", &string_language_function);
  EXPECT_EQ(prefixed.expected, "a routine language name");
  EXPECT_EQ(prefixed.start, 29u);
}

}  // namespace
}  // namespace korvel
