// Comment anchors of queries: which clause keywords push them, at which
// offsets, and which node becomes their owner. Also the trial memo of the
// LIMIT ... BY attempt, which must leave ids exactly as a second reading would.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "frontend/parser/statement/driver.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/statement.h"

namespace korvel {
namespace {

struct Parsed {
  std::vector<Anchor> anchors;
  uint32_t select_id = 0;
  uint32_t query_id = 0;
};

// The anchors of one query statement, with the ids of its Select and Query.
Parsed parse_anchors(std::string_view sql, bool capture = true) {
  Arena arena(1024);
  ParseOptions o;
  o.capture_trivia = capture;
  Result<ParseOutput> out = parse_driver(sql, Dialect::Lenient, o, arena);
  EXPECT_TRUE(out.has_value()) << (out ? "" : out.error().message());
  Parsed r;
  if (!out) return r;
  r.anchors = out->anchors;
  const auto& q = std::get<Statement::Query>(out->statements.at(0).v);
  r.query_id = q.query->meta.node_id.value;
  if (const auto* s = std::get_if<SetExpr::Select>(&q.query->body.v)) r.select_id = s->select->meta.node_id.value;
  return r;
}

struct Expected {
  uint8_t kind;
  std::string_view word;  // the clause keyword the anchor points at
  bool owned_by_query;    // else by the Select
};

struct AnchorCase {
  std::string_view sql;
  std::vector<Expected> anchors;
};

class QueryAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(QueryAnchors, KindsOffsetsAndOwners) {
  const AnchorCase& c = GetParam();
  Parsed p = parse_anchors(c.sql);
  ASSERT_EQ(p.anchors.size(), c.anchors.size());
  for (size_t i = 0; i < c.anchors.size(); ++i) {
    const Anchor& a = p.anchors[i];
    const Expected& e = c.anchors[i];
    EXPECT_EQ(a.kind, e.kind) << i;
    EXPECT_EQ(c.sql.substr(a.offset, e.word.size()), e.word) << i;
    EXPECT_EQ(a.owner, e.owned_by_query ? p.query_id : p.select_id) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryAnchors,
    ::testing::Values(
        AnchorCase{"SELECT a FROM t WHERE b GROUP BY c HAVING d",
                   {{0, "FROM", false}, {1, "WHERE", false}, {4, "GROUP", false}, {5, "HAVING", false}}},
        AnchorCase{"SELECT a FROM t WHERE b ORDER BY a LIMIT 1",
                   {{0, "FROM", false}, {1, "WHERE", false}, {9, "ORDER", true}, {10, "LIMIT", true}}},
        AnchorCase{"SELECT a FROM t OFFSET 2", {{0, "FROM", false}, {11, "OFFSET", true}}},
        AnchorCase{"FROM t WHERE b", {{0, "FROM", false}, {1, "WHERE", false}}},
        AnchorCase{"SELECT a FROM t START WITH x = 1 CONNECT BY y = 2 WINDOW w AS () QUALIFY z",
                   {{0, "FROM", false}, {3, "START", false}, {2, "CONNECT", false}, {6, "WINDOW", false},
                    {7, "QUALIFY", false}}}));

TEST(QueryAnchors, NoneWithoutTrivia) {
  EXPECT_TRUE(parse_anchors("SELECT a FROM t WHERE b ORDER BY a LIMIT 1", false).anchors.empty());
}

TEST(QueryAnchors, SubqueryClausesBelongToTheSubquery) {
  // The inner query's FROM and WHERE anchors are owned by the inner Select,
  // not by the outer one, whose own FROM follows them.
  Parsed p = parse_anchors("SELECT (SELECT x FROM u WHERE y) FROM t");
  ASSERT_EQ(p.anchors.size(), 3u);
  EXPECT_EQ(p.anchors[0].kind, 0);
  EXPECT_EQ(p.anchors[1].kind, 1);
  EXPECT_EQ(p.anchors[0].owner, p.anchors[1].owner);
  EXPECT_NE(p.anchors[0].owner, p.select_id);
  EXPECT_EQ(p.anchors[2].owner, p.select_id);
}

TEST(QueryAnchors, AbandonedLimitByAttemptLeavesOneLimitAnchor) {
  // LIMIT (SELECT ... FROM u) is read twice; the anchors of the abandoned
  // reading are dropped with it.
  Parsed p = parse_anchors("SELECT a FROM t LIMIT (SELECT 1 FROM u)");
  std::vector<uint8_t> kinds;
  for (const Anchor& a : p.anchors) kinds.push_back(a.kind);
  EXPECT_EQ(kinds, (std::vector<uint8_t>{0, 10, 0}));
}

}  // namespace
}  // namespace korvel
