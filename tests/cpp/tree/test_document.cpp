// The document members that describe the parse as a whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/dialect/features.h"
#include "syntax/json/document.h"
#include "syntax/vocab/keywords.h"
#include "syntax/vocab/token.h"

namespace korvel {
namespace {

// The members come out in the order of the calls, so the expected text fixes both the sequence and
// the form of each one.
TEST(Document, SymbolsStringLiteralsStatementsAndTrivia) {
  JsonOut out;
  ObjectWriter doc(out);
  SymbolTable symbols{"Foo", "say \"hi\"\n"};
  // Value-initialised, so flags not set below are written as false. The two set here are the
  // second and the last of the ten members, which would show a shifted order.
  StringLiteralSyntax s{};
  s.dollar_quoted_strings = true;
  s.same_line_adjacent_concat = true;
  std::string source = "SELECT 1 -- c\n";
  // Spans are half-open byte ranges into source: 9 to 14 takes in the newline at 13, so the text
  // is "-- c\n". The blank at 8 is in no entry and is not written; the list is taken as given.
  std::vector<Trivia> trivia{{Span{6, 7}, TriviaKind::Whitespace}, {Span{9, 14}, TriviaKind::LineComment}};
  EXPECT_TRUE(serialize_symbols(doc, symbols));
  EXPECT_TRUE(serialize_string_literals(doc, s));
  EXPECT_TRUE(serialize_statements(doc, List<Statement>{}));
  EXPECT_TRUE(serialize_trivia(doc, std::span<const Trivia>(trivia), source));
  doc.close();
  EXPECT_EQ(out.take(),
            R"({"symbols":["Foo","say \"hi\"\n"],)"
            R"("string_literals":{"escape_strings":false,"dollar_quoted_strings":true,"national_strings":false,)"
            R"("double_quoted_strings":false,"backslash_escapes":false,"unicode_strings":false,)"
            R"("bit_string_literals":false,"blob_literals":false,"charset_introducers":false,)"
            R"("same_line_adjacent_concat":true},"statements":[],)"
            R"("trivia":[{"kind":"Whitespace","span":{"start":6,"end":7},"text":" "},)"
            R"({"kind":"LineComment","span":{"start":9,"end":14},"text":"-- c\n"}]})");
}

TEST(Document, EmptyAndAbsentLists) {
  JsonOut out;
  ObjectWriter doc(out);
  EXPECT_TRUE(serialize_symbols(doc, SymbolTexts{}));
  // No list at all writes null, an empty one writes []. The key appears twice because members are
  // appended without a check for repeats.
  EXPECT_TRUE(serialize_trivia(doc, std::nullopt, ""));
  EXPECT_TRUE(serialize_trivia(doc, std::span<const Trivia>{}, ""));
  doc.close();
  EXPECT_EQ(out.take(), R"({"symbols":[],"trivia":null,"trivia":[]})");
}

TEST(Document, Resolver) {
  JsonOut out;
  ObjectWriter doc(out);
  EXPECT_TRUE(serialize_resolver(doc));
  doc.close();
  std::string s = out.take();
  // Every vocabulary word, first to last, and the parse's own symbols after them.
  const std::string head = R"({"resolver":{"dynamic_base":)" + std::to_string(DYNAMIC_SYMBOL_BASE) +
                           R"(,"keyword_symbols":[{"symbol":1,"text":")" + std::string(keyword_text(0)) + R"("},)";
  // Symbols count from 1 while keyword_text counts from 0, so the last word, at KEYWORD_COUNT - 1,
  // has symbol KEYWORD_COUNT.
  const std::string tail = R"({"symbol":)" + std::to_string(KEYWORD_COUNT) + R"(,"text":")" +
                           std::string(keyword_text(KEYWORD_COUNT - 1)) + R"("}]}})";
  EXPECT_EQ(s.substr(0, head.size()), head);
  // Without this the unsigned subtraction below could wrap and substr would throw.
  ASSERT_GE(s.size(), tail.size());
  EXPECT_EQ(s.substr(s.size() - tail.size()), tail);
  // Head and tail leave the middle unchecked; the count shows that no entry is missing or doubled
  // there. The closing quote in the needle keeps "keyword_symbols" from matching.
  size_t entries = 0;
  for (size_t p = s.find("\"symbol\":"); p != std::string::npos; p = s.find("\"symbol\":", p + 1)) ++entries;
  EXPECT_EQ(entries, size_t(KEYWORD_COUNT));
}

TEST(Document, SerializationErrorMessage) {
  EXPECT_EQ(serialization_error_message(WriteError{WRITE_TOO_DEEP}),
            "failed to serialize the parse result to JSON: the syntax tree is nested too deeply to write");
}

TEST(Document, ReserveCoversTheResolver) {
  EXPECT_GE(parse_document_reserve(0), size_t(22000));
  // Strictly greater, so a constant estimate would fail.
  EXPECT_GT(parse_document_reserve(1000), parse_document_reserve(10));
}

}  // namespace
}  // namespace korvel
