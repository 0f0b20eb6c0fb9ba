// Chains down a left operand read in a loop, and the nesting bound of a
// whole document: the native stack instead of the 127-bracket counter.
#include <gtest/gtest.h>

#include <string>

#include "syntax/arena.h"
#include "syntax/ast/query_types.h"
#include "syntax/json/reader.h"

namespace korvel {
namespace {

const std::string LINK = R"({"BinaryOp":{"left":)";
const std::string META = R"("meta":{"span":{"start":0,"end":1},"node_id":1})";
const std::string LEAF = R"({"Literal":{"literal":{"kind":"Integer",)" + META + "}," + META + "}}";
const std::string REST = R"(,"op":"Plus","right":)" + LEAF + "," + META + "}}";

std::string chain(size_t links) {
  std::string s;
  for (size_t i = 0; i < links; ++i) s += LINK;
  s += LEAF;
  for (size_t i = 0; i < links; ++i) s += REST;
  return s;
}

// Reads `text` as a T the way a whole document is read (or, with `lifted`
// false, the way a value is read on its own); "ok" or the error's text.
template <class T>
std::string read_as(std::string_view text, bool lifted) {
  Arena arena;
  ReadContext cx(text, arena);
  if (lifted) cx.json.lift_bracket_limit();
  T out{};
  auto r = read_into(cx, lifted ? UNBOUNDED_DEPTH_BUDGET : DOCUMENT_DEPTH_BUDGET, out);
  if (!r) {
    cx.json.fix_position(r.error());
    return r.error().text();
  }
  auto end = cx.json.end_document();
  return end ? std::string("ok") : end.error().text();
}

size_t links_of(const Expr& e) {
  size_t n = 0;
  for (const Expr* cur = &e; auto* op = std::get_if<Expr::BinaryOp>(&cur->v); cur = op->left.ptr) ++n;
  return n;
}

TEST(Spines, ChainsSpendBracketsLinkForLink) {
  // on its own a chain keeps the counter: two brackets per link, and five
  // for the leftmost literal (its value, payload, record, meta and span)
  EXPECT_EQ(read_as<Expr>(chain(61), false), "ok");
  const size_t meta = LEAF.find(R"("meta":{)") + 7;
  EXPECT_EQ(read_as<Expr>(chain(62), false),
            "recursion limit exceeded at line 1 column " + std::to_string(62 * LINK.size() + meta + 1));
  // link 64's payload is the 128th bracket
  EXPECT_EQ(read_as<Expr>(chain(64), false),
            "recursion limit exceeded at line 1 column " + std::to_string(63 * LINK.size() + 13));
}

TEST(Spines, ADocumentReadsAChainOfAnyLength) {
  const std::string text = chain(100'000);
  EXPECT_EQ(read_as<Expr>(text, true), "ok");
  Arena arena;
  ReadContext cx(text, arena);
  cx.json.lift_bracket_limit();
  Expr out{};
  ASSERT_TRUE(read_into(cx, UNBOUNDED_DEPTH_BUDGET, out));
  EXPECT_EQ(links_of(out), 100'000u);
}

TEST(Spines, ADocumentNestsAsDeepAsTheStackAllows) {
  const std::string level = R"({"UnaryOp":{"op":"Minus","expr":)";
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += level;
  deep += LEAF;
  for (int i = 0; i < 1000; ++i) deep += "," + META + "}}";
  EXPECT_EQ(read_as<Expr>(deep, true), "ok");
  // past the stack: the same message, at a bracket of the nesting
  std::string endless;
  for (int i = 0; i < 2'000'000; ++i) endless += level;
  const std::string got = read_as<Expr>(endless, true);
  const std::string head = "recursion limit exceeded at line 1 column ";
  ASSERT_EQ(got.rfind(head, 0), 0u) << got;
  const size_t column = std::stoul(got.substr(head.size()));
  EXPECT_GT(column, 1000 * level.size());
  EXPECT_TRUE(column % level.size() == 1 || column % level.size() == 12) << column;
}

}  // namespace
}  // namespace korvel
