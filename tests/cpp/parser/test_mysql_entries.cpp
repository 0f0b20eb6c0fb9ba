// mysql routines that run after CREATE or ALTER: CREATE USER and ALTER USER,
// which read as in the lenient grammar with mysql's keyword sets, and
// stored-program bodies, whose conditions take the mysql expression loop and
// whose statements the mysql dispatcher reads.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frontend/parser/access/access.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/procedural/procedural.h"
#include "symbol_texts.h"
#include "syntax/ast/statement.h"
#include "syntax/json/writer_statements.h"

namespace korvel {
namespace {

template <class T>
std::string to_json(const T& value) {
  JsonOut out;
  if (!write_value(out, value)) return "write error";
  return out.take();
}

// The routine's JSON with its symbols by text, or "error: <expected> |
// <found> @<start>"; " rest@N" when tokens are left over.
template <class Routine>
std::string run(Dialect dialect, std::string_view sql, Routine routine, size_t skip_words = 0) {
  Arena arena;
  Parser p(sql, dialect, grammar_of(dialect), arena, 128, false, false, false);
  Span lead = *p.current_span();
  for (size_t i = 0; i < skip_words; ++i) p.advance();
  auto r = routine(p, lead);
  if (!r) {
    return "error: " + std::string(r.error().expected()) + " | " +
           std::string(r.error().found().value_or("end of input")) + " @" + std::to_string(r.error().span().start);
  }
  std::string text = test::symbol_texts(to_json(*r), p.interner().resolver());
  Result<Token> next = p.peek();
  if (next && !next->is_end()) text += " rest@" + std::to_string(next->span.start);
  return text;
}

// CREATE USER and ALTER USER, run after their two leading words.
Result<Statement> create_user(Parser& p, Span lead) { return parse_create_user(p, lead); }
Result<Statement> alter_user(Parser& p, Span lead) { return parse_alter_user(p, lead); }

class MysqlAccountStatements : public testing::TestWithParam<std::string_view> {};

TEST_P(MysqlAccountStatements, ReadAsInTheLenientGrammar) {
  std::string_view sql = GetParam();
  auto routine = sql.starts_with("CREATE") ? &create_user : &alter_user;
  std::string mysql = run(Dialect::Mysql, sql, routine, 2);
  EXPECT_FALSE(mysql.starts_with("error")) << mysql;
  EXPECT_EQ(mysql, run(Dialect::Lenient, sql, routine, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, MysqlAccountStatements,
    testing::Values("CREATE USER IF NOT EXISTS 'u' IDENTIFIED BY 'secret', v IDENTIFIED WITH plugin AS 'hash' "
                    "DEFAULT ROLE r1, r2 REQUIRE SSL WITH MAX_QUERIES_PER_HOUR 10 PASSWORD EXPIRE NEVER "
                    "ACCOUNT LOCK COMMENT 'c'",
                    "CREATE USER u IDENTIFIED BY RANDOM PASSWORD FAILED_LOGIN_ATTEMPTS 3",
                    "ALTER USER u DEFAULT ROLE ALL", "ALTER USER IF EXISTS u DEFAULT ROLE NONE",
                    "ALTER USER u DEFAULT ROLE r1, 'r2'",
                    "ALTER USER u IDENTIFIED BY 'x' REPLACE 'y' RETAIN CURRENT PASSWORD, v ACCOUNT UNLOCK"));

TEST(MysqlAccountStatements, AccountsTakeAHost) {
  // The lenient tokenizer has no `@` before a quoted host, so this form is
  // mysql's alone.
  std::string text = run(Dialect::Mysql, "CREATE USER 'u'@'%' IDENTIFIED BY 'x'", create_user, 2);
  EXPECT_NE(text.find(R"("host":{"sym":"%","quote":"Single")"), std::string::npos) << text;
  EXPECT_EQ(run(Dialect::Mysql, "ALTER USER u@localhost DEFAULT ROLE r@'%'", alter_user, 2).find("error"),
            std::string::npos);
}

TEST(MysqlAccountStatements, ReservedWordsAreNoRoleNames) {
  EXPECT_EQ(run(Dialect::Mysql, "ALTER USER u DEFAULT ROLE select", alter_user, 2),
            "error: an identifier | select @26");
  EXPECT_EQ(run(Dialect::Mysql, "CREATE USER u", create_user, 2).find("error"), std::string::npos);
}

// A stored-program body: the statement after CREATE PROCEDURE p() in mysql.
Result<Statement> body(Parser& p, Span) { return parse_routine_body(p); }

TEST(MysqlStoredPrograms, IfBranchesAndElse) {
  std::string text = run(Dialect::Mysql,
                         "IF a > 1 THEN SET x = 1; ELSEIF a < 0 THEN SET x = 2; ELSE SET x = 3; END IF", body);
  ASSERT_TRUE(text.starts_with(R"({"If":{"if_statement":{"branches":[)")) << text;
  // Two branches, each one SET list, and an else body of one statement.
  size_t branches = 0;
  for (size_t at = text.find(R"("SetVariables")"); at != std::string::npos;
       at = text.find(R"("SetVariables")", at + 1)) {
    ++branches;
  }
  EXPECT_EQ(branches, 3u) << text;
  EXPECT_NE(text.find(R"("else_body":[{"Session")"), std::string::npos) << text;
}

TEST(MysqlStoredPrograms, ConditionsTakeTheMysqlExpressionLoop) {
  // XOR and DIV are mysql operators; the condition ends at THEN.
  std::string text = run(Dialect::Mysql, "IF a XOR b DIV 2 THEN DO 1; END IF", body);
  EXPECT_NE(text.find(R"("op":"Xor")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("op":{"IntegerDivide":"Div"})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("DoExpressions")"), std::string::npos) << text;
}

TEST(MysqlStoredPrograms, CaseBranches) {
  std::string text = run(Dialect::Mysql, "CASE WHEN a THEN SET @x = 1; WHEN b THEN SET @x = 2; END CASE", body);
  EXPECT_TRUE(text.starts_with(R"({"Case":{"case_statement":{"operand":null,"when_branches":[)")) << text;
  EXPECT_NE(text.find(R"("else_body":null)"), std::string::npos) << text;
}

TEST(MysqlStoredPrograms, Errors) {
  EXPECT_EQ(run(Dialect::Mysql, "IF a THEN SET x = 1 END IF", body),
            "error: `;` to terminate a compound-body statement | END @20");
  EXPECT_EQ(run(Dialect::Mysql, "IF a SET x = 1; END IF", body), "error: `THEN` | SET @5");
}

}  // namespace
}  // namespace korvel
