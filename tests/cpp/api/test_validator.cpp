// The document validator on hand-built trees.
#include "frontend/api/validator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "walk/tree_build.h"

namespace korvel {
namespace {

using namespace korvel::test;

// The exact text the validator must return. The label names the visit step that refused the node,
// which lets the tests below tell which of several bad spans was reported first.
std::string span_message(std::string_view label, uint64_t start, uint64_t end, uint64_t len) {
  return "node " + std::string(label) + " carries span " + std::to_string(start) + ".." + std::to_string(end) +
         ", out of bounds for the " + std::to_string(len) +
         "-byte source (requires start <= end <= source length)";
}

std::string symbol_message(Symbol s) {
  return "symbol " + std::to_string(s) + " is absent from the deserialized symbol table (would panic on canonical render)";
}

// "" when the document passes, else the failure message.
std::string validate(const std::vector<Statement>& statements, size_t symbols, std::string_view source) {
  // Only the number of symbols is passed here, not their texts, so these checks cover a symbol's
  // range but not how its name reads.
  auto r = validate_document(std::span<const Statement>(statements), symbols, source);
  return r ? std::string() : r.error();
}

std::string validate_one(const Statement& s, size_t symbols, std::string_view source) {
  return validate(std::vector<Statement>{s}, symbols, source);
}

// The quoted literal 'abc' covers bytes 7..12, the span many cases use as a valid one. The
// expected messages spell the length out as 20, so changing this text breaks them.
const std::string SRC20 = "select 'abc' from tt";  // 20 bytes

TEST(DocumentValidator, SpanChecksOfExpressionsAndStatements) {
  ASSERT_EQ(SRC20.size(), 20u);
  struct Case {
    Span stmt, expr, ident;
    std::string expected;
  };
  // NOWHERE passes although its start, 4294967295, lies after its end, 0. Only that exact pair
  // means no position: the same start with end 5 is refused. An empty span at the very end,
  // 20..20, is in bounds. In the row with 0..21 and 7..3 both are bad, and the statement is
  // reported because it is visited before its expression.
  const Case cases[] = {
      {NOWHERE, NOWHERE, NOWHERE, ""},
      {{0, 20}, {7, 12}, {7, 12}, ""},
      {{20, 20}, {0, 0}, {5, 5}, ""},
      {NOWHERE, Span{0xFFFFFFFFu, 5}, NOWHERE, span_message("visit_expr", 4294967295u, 5, 20)},
      {NOWHERE, {7, 3}, NOWHERE, span_message("visit_expr", 7, 3, 20)},
      {{0, 21}, {7, 3}, NOWHERE, span_message("visit_statement", 0, 21, 20)},
      {{0, 20}, {0, 20}, {19, 21}, span_message("visit_ident", 19, 21, 20)},
      // the node's own span is checked before its members
      {{0, 20}, {0, 99}, {19, 21}, span_message("visit_expr", 0, 99, 20)},
  };
  for (const Case& c : cases) {
    Arena a;
    // Symbol 1 belongs to the vocabulary, so it is valid with an empty table and only spans can
    // fail here.
    Statement s = return_statement(a, column(a, ident(1, c.ident), c.expr), c.stmt);
    EXPECT_EQ(validate_one(s, 0, SRC20), c.expected) << c.stmt.start << ".." << c.stmt.end;
  }
}

TEST(DocumentValidator, LiteralSpans) {
  struct Case {
    std::string_view source;
    Span span;
    std::string expected;
  };
  // The end may equal the source length but not pass it. With an empty source 0..0 is therefore
  // accepted, while 1..1 is refused even though it covers no bytes.
  const Case cases[] = {
      {SRC20, {0, 20}, ""},
      {SRC20, {7, 12}, ""},
      {SRC20, {0, 21}, span_message("visit_literal", 0, 21, 20)},
      {"", {0, 0}, ""},
      {"", {0, 1}, span_message("visit_literal", 0, 1, 0)},
      {"", {1, 1}, span_message("visit_literal", 1, 1, 0)},
  };
  for (const Case& c : cases) {
    Arena a;
    Statement s = return_statement(a, literal_expr(literal(c.span)), NOWHERE);
    EXPECT_EQ(validate_one(s, 0, c.source), c.expected) << c.span.start << ".." << c.span.end;
  }
}

// A literal's text is read from the source under its span, so a literal
// without a position, or one whose span cuts a UTF-8 character, is refused
// before anything tries to read it.
TEST(DocumentValidator, LiteralTextMustBeReadable) {
  // The first é takes bytes 1..3, so 1..3 cuts it out whole, 0..2 ends in its middle and 2..7
  // starts there.
  const std::string src = "'\xC3\xA9t\xC3\xA9'";  // 'été', 7 bytes
  struct Case {
    Span span;
    std::string expected;
  };
  const Case cases[] = {
      {{0, 7}, ""},
      {{1, 3}, ""},
      {{0, 2}, "node visit_literal carries span 0..2, which splits a UTF-8 character of the 7-byte source"},
      {{2, 7}, "node visit_literal carries span 2..7, which splits a UTF-8 character of the 7-byte source"},
      {NOWHERE,
       "node visit_literal carries span 4294967295..0 (no source position), but a literal's text is the source "
       "under its span"},
  };
  for (const Case& c : cases) {
    Arena a;
    Statement s = return_statement(a, literal_expr(literal(c.span)), NOWHERE);
    EXPECT_EQ(validate_one(s, 0, src), c.expected) << c.span.start << ".." << c.span.end;
  }
  // The same spans on a node that is not a literal are only bounds-checked.
  Arena a;
  Statement s = return_statement(a, column(a, ident(1, {0, 2})), {2, 7});
  EXPECT_EQ(validate_one(s, 0, src), "");
}

// The parse's own symbols start at DYNAMIC_SYMBOL_BASE, right after the vocabulary's.
constexpr Symbol OWN = DYNAMIC_SYMBOL_BASE;

TEST(DocumentValidator, Symbols) {
  struct Case {
    Symbol sym;
    size_t table;
    std::string expected;
  };
  // Symbols below OWN need no table entry. From OWN on, the offset must be less than the table
  // size: with 3 entries OWN + 2 is the last valid symbol and OWN + 3 the first refused.
  const Case cases[] = {
      {1, 0, ""},
      {OWN - 1, 0, ""},  // the last vocabulary word
      {OWN, 0, symbol_message(OWN)},
      {OWN + 2, 3, ""},
      {OWN + 3, 3, symbol_message(OWN + 3)},
      {4294967295u, 3, symbol_message(4294967295u)},
  };
  for (const Case& c : cases) {
    Arena a;
    Statement s = return_statement(a, column(a, ident(c.sym)));
    EXPECT_EQ(validate_one(s, c.table, SRC20), c.expected) << c.sym;
  }
}

TEST(DocumentValidator, IdentifierSpanComesBeforeItsSymbol) {
  Arena a;
  Statement s = return_statement(a, column(a, ident(999, {0, 30})));
  EXPECT_EQ(validate_one(s, 0, SRC20), span_message("visit_ident", 0, 30, 20));
}

TEST(DocumentValidator, BareSymbolOfSessionVariable) {
  Arena a;
  // The symbol sits directly in the expression, with no Ident around it, so no identifier visit
  // would check it. With 3 entries OWN + 5 is out of range; the next statement has a bad span as
  // well, and the span is reported first.
  Statement s = return_statement(a, session_variable(OWN + 5, {0, 5}));
  EXPECT_EQ(validate_one(s, 3, SRC20), symbol_message(OWN + 5));
  Statement bad_span = return_statement(a, session_variable(OWN + 5, {0, 50}));
  EXPECT_EQ(validate_one(bad_span, 3, SRC20), span_message("visit_expr", 0, 50, 20));
  EXPECT_EQ(validate_one(return_statement(a, session_variable(OWN + 2)), 3, SRC20), "");
}

TEST(DocumentValidator, OnlyTheFirstFailingStatementIsReported) {
  Arena a;
  // The second statement has a bad span, the third a bad span and a bad symbol. Each replacement
  // below removes the error reported so far, which uncovers the next one in document order.
  std::vector<Statement> doc{
      return_statement(a, column(a, ident(1)), {0, 5}),
      return_statement(a, column(a, ident(1)), {0, 25}),
      return_statement(a, column(a, ident(2000)), {0, 30}),
  };
  EXPECT_EQ(validate(doc, 0, SRC20), span_message("visit_statement", 0, 25, 20));
  doc[1] = return_statement(a, column(a, ident(1)), {0, 5});
  EXPECT_EQ(validate(doc, 0, SRC20), span_message("visit_statement", 0, 30, 20));
  doc[2] = return_statement(a, column(a, ident(2000)), {0, 5});
  EXPECT_EQ(validate(doc, 0, SRC20), symbol_message(2000));
  EXPECT_EQ(validate({}, 0, ""), "");
}

TEST(DocumentValidator, PayloadMetaOfInlineRecordsIsNotChecked) {
  Arena a;
  auto payload = box<UnlockTablesStatement>(a, UnlockTablesStatement{true, meta({0, 500})});
  // The same payload, with its bad span 0..500, is used in both statements. Only the span held
  // beside the payload in the Statement decides the result.
  Statement inner_bad{Statement::UnlockTables{payload, meta({0, 5})}};
  EXPECT_EQ(validate_one(inner_bad, 0, SRC20), "");
  Statement outer_bad{Statement::UnlockTables{payload, meta({0, 500})}};
  EXPECT_EQ(validate_one(outer_bad, 0, SRC20), span_message("visit_statement", 0, 500, 20));
  Statement shutdown{Statement::Shutdown{meta({3, 2})}};
  EXPECT_EQ(validate_one(shutdown, 0, SRC20), span_message("visit_statement", 3, 2, 20));
}

// The walk leaves the module arguments of CREATE VIRTUAL TABLE out, but the
// renderer prints them by symbol: the validator must still check them.
TEST(DocumentValidator, SymbolsInMembersTheWalkLeavesOut) {
  Arena a;
  // The first argument is OWN in each call, so a table of 2 covers it and OWN + 1 but not OWN + 2.
  auto build = [&](Symbol arg) {
    ModuleArg args[] = {ModuleArg{OWN, meta({0, 1})}, ModuleArg{arg, meta({0, 1})}};
    auto payload = box<CreateVirtualTable>(
        a, CreateVirtualTable{false, name(a, {ident(1)}), ident(2), OptList<ModuleArg>(copy_list(a, args, 2)),
                              meta(NOWHERE)});
    return Statement{Statement::CreateVirtualTable{payload, meta(NOWHERE)}};
  };
  EXPECT_EQ(validate_one(build(OWN + 1), 2, SRC20), "");
  EXPECT_EQ(validate_one(build(OWN + 2), 2, SRC20), symbol_message(OWN + 2));
  // Symbol 3 is a vocabulary word and passes; with an empty table the error comes from the first
  // argument, OWN.
  EXPECT_EQ(validate_one(build(3), 0, SRC20), symbol_message(OWN));
}

// A chain far deeper than the native stack allows ends in a clean error.
TEST(DocumentValidator, VeryDeepTreeFailsCleanly) {
  Arena a(size_t(1) << 20);
  Expr e = column(a, ident(1));
  // Built by a loop, so making the chain does not itself recurse. Each level has the valid span
  // 0..1, leaving depth as the only reason to fail.
  for (int i = 0; i < 500000; ++i) e = unary(a, e, {0, 1});
  std::vector<Statement> doc{return_statement(a, e)};
  EXPECT_EQ(validate(doc, 0, SRC20), VALIDATION_TOO_DEEP);
  // A failing span deep inside is still found when the stack allows it.
  Expr shallow = column(a, ident(1), {0, 90});
  // The 100 wrappers are all valid and the bad span 0..90 is on the innermost column, so the walk
  // must reach the bottom to report it.
  for (int i = 0; i < 100; ++i) shallow = unary(a, shallow, {0, 1});
  EXPECT_EQ(validate({return_statement(a, shallow)}, 0, SRC20), span_message("visit_expr", 0, 90, 20));
}

// EXECUTE s USING with n variables whose name reads back only as free text
// (a name elsewhere would need quotes), and a column of the same name.
struct ExecuteUsingCase {
  std::string error;
  size_t names_compared;
};
// All n variables share the one symbol, OWN, whose text "a b" is accepted unquoted in the USING
// list. The optional column uses the same symbol as an ordinary name, where it must be refused
// even though the list was accepted before it.
ExecuteUsingCase validate_execute_using(size_t n, bool with_column) {
  static const SymbolTable symbols{"a b"};
  Arena a;
  std::vector<Ident> variables(n, ident(OWN));
  auto payload = box<ExecuteUsingStatement>(
      a, ExecuteUsingStatement{ident(1), copy_list(a, variables.data(), variables.size()), meta(NOWHERE, 2)});
  std::vector<Statement> doc{Statement{Statement::ExecuteUsing{payload, meta(NOWHERE, 1)}}};
  if (with_column) doc.push_back(return_statement(a, column(a, ident(OWN))));
  // Driven directly instead of through validate(), because the names_compared() count has to be
  // read from the validator after the walk.
  DocumentValidator v(symbols, SRC20);
  for (const Statement& st : doc) v.visit_statement(st);
  return {v.error().value_or(""), v.names_compared()};
}

TEST(DocumentValidator, FreeTextNamesOfALongListAreCheckedInLinearWork) {
  EXPECT_EQ(validate_execute_using(3, false).error, "");
  EXPECT_EQ(validate_execute_using(3, true).error,
            "node visit_ident carries the unquoted name of symbol " + std::to_string(OWN) +
                ", whose text would not read back as one name (quote it, or give it a quote style)");
  const size_t small = validate_execute_using(2000, false).names_compared;
  const size_t large = validate_execute_using(8000, false).names_compared;
  // Without this lower bound a counter stuck at zero would satisfy the ratio check below.
  EXPECT_GE(small, 2000u);
  // Four times the variables may cost at most 4.5 times the comparisons. Linear work gives about
  // 4, while comparing each name with all the others would give about 16.
  EXPECT_LE(double(large), 4.5 * double(small)) << small << " names compared for 2,000 variables, " << large
                                                 << " for 8,000";
}

TEST(SourceSlice, ReadsOnlyWholeCharactersInsideTheSource) {
  // The é covers bytes 1..3, so 2..3 starts inside it and 0..2 ends inside it. The empty slice
  // 4..4 at the end is readable, but 0..5 passes the end and 3..1 is reversed, and both count as
  // out of bounds.
  const std::string src = "a\xC3\xA9z";  // a é z: 4 bytes
  EXPECT_EQ(source_slice(src, {0, 4}).value(), src);
  EXPECT_EQ(source_slice(src, {1, 3}).value(), "\xC3\xA9");
  EXPECT_EQ(source_slice(src, {4, 4}).value(), "");
  EXPECT_EQ(source_slice(src, {2, 3}).error(), SourceSliceError::SplitsCharacter);
  EXPECT_EQ(source_slice(src, {0, 2}).error(), SourceSliceError::SplitsCharacter);
  EXPECT_EQ(source_slice(src, {0, 5}).error(), SourceSliceError::OutOfBounds);
  EXPECT_EQ(source_slice(src, {3, 1}).error(), SourceSliceError::OutOfBounds);
  EXPECT_EQ(source_slice(src, UNKNOWN_SPAN).error(), SourceSliceError::NoPosition);
}

}  // namespace
}  // namespace korvel
