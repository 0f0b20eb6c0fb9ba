// The comment-anchor walk: one anchor per node that carries a Meta (one for
// a run of nodes of one span), in pre-order, with the names of
// table-function columns and struct-type fields left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/format/comments.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/ast/statement.h"

namespace korvel {
namespace {

// The source text under each anchor, in walk order.
std::vector<std::string> anchor_texts(std::string_view sql) {
  Arena arena(4096);
  Result<ParseOutput> out = parse_driver(sql, Dialect::Lenient, ParseOptions{128, true, false}, arena);
  EXPECT_TRUE(out.has_value());
  AnchorList anchors;
  std::unordered_set<uint64_t> niladic;
  std::vector<const Literal*> literals;
  std::vector<KeptText> raw_texts;
  for (const Statement& s : out->statements) collect_comment_anchors(anchors, niladic, literals, raw_texts, s);
  std::vector<std::string> texts;
  for (const CommentAnchor& a : anchors.anchors) texts.emplace_back(sql.substr(a.start, a.end - a.start));
  return texts;
}

struct Case {
  const char* sql;
  std::vector<std::string> texts;
};

// A node with the span of the node before it (its holder) adds no anchor.
TEST(CommentAnchors, PreOrderOverEveryNodeWithAMetaOncePerSpanRun) {
  const Case cases[] = {
      {"SELECT 1", {"SELECT 1", "1"}},
      {"SELECT a.b FROM t", {"SELECT a.b FROM t", "a.b", "a", "b", "t"}},
      {"SELECT 1 + 2", {"SELECT 1 + 2", "1 + 2", "1", "2"}},
      {"SELECT f(x) AS y", {"SELECT f(x) AS y", "f(x) AS y", "f(x)", "f", "x", "y"}},
  };
  for (const Case& c : cases) EXPECT_EQ(anchor_texts(c.sql), c.texts) << c.sql;
}

TEST(CommentAnchors, StructTypeFieldNamesGetNone) {
  std::vector<std::string> texts = anchor_texts("SELECT CAST(x AS STRUCT(f INT))");
  for (const std::string& t : texts) EXPECT_NE(t, "f");
}

TEST(CommentAnchors, CallsWithoutArgumentsAreCollected) {
  Arena arena(4096);
  std::string_view sql = "SELECT now(), f(x)";
  Result<ParseOutput> out = parse_driver(sql, Dialect::Lenient, ParseOptions{128, true, false}, arena);
  ASSERT_TRUE(out.has_value());
  AnchorList anchors;
  std::unordered_set<uint64_t> niladic;
  std::vector<const Literal*> literals;
  std::vector<KeptText> raw_texts;
  collect_comment_anchors(anchors, niladic, literals, raw_texts, out->statements[0]);
  ASSERT_EQ(niladic.size(), 1u);
  EXPECT_TRUE(niladic.contains(span_key(7, 12)));  // now()
}

}  // namespace
}  // namespace korvel
