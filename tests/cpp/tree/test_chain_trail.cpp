// The trail of a chain's links: given back bottom-up exactly as pushed, at
// any length around its runs, with one more step per link at most.
#include <gtest/gtest.h>

#include <vector>

#include "syntax/ast/spine.h"

namespace korvel {
namespace {

struct Link {
  const Link* below;
};

class ChainTrailLengths : public ::testing::TestWithParam<size_t> {};

TEST_P(ChainTrailLengths, GivesTheLinksBackBottomUp) {
  constexpr size_t K = 8;
  const size_t n = GetParam();
  std::vector<Link> links(n);
  for (size_t i = 0; i < n; ++i) links[i].below = i + 1 < n ? &links[i + 1] : nullptr;
  ChainTrail<Link, K> trail;
  for (size_t i = 0; i < n; ++i) trail.push(&links[i]);
  EXPECT_EQ(trail.count(), n);
  size_t steps = 0;
  auto below = [&](const Link& l) {
    ++steps;
    return l.below;
  };
  for (size_t i = n; i-- > 0;) {
    ASSERT_EQ(trail.pop(below), &links[i]) << "link " << i << " of " << n;
    EXPECT_EQ(trail.count(), i);
  }
  EXPECT_EQ(trail.pop(below), nullptr);
  EXPECT_EQ(trail.pop(below), nullptr);
  EXPECT_LE(steps, n);
}

INSTANTIATE_TEST_SUITE_P(AroundRuns, ChainTrailLengths,
                         ::testing::Values(0, 1, 7, 8, 9, 15, 16, 17, 64, 65, 1000));

}  // namespace
}  // namespace korvel
