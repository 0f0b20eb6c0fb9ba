// The packed comment list against a plain list of spans: every comment read
// back as it was pushed, whatever the gaps between them (blocks held by
// offsets or whole) and their lengths (short, or held apart), after the
// list is cut back and grown again; and the search by start finds what a
// binary search over the plain list finds, over any stretch of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "frontend/format/packed_comments.h"

namespace korvel {
namespace {

void expect_same(const PackedComments& packed, const std::vector<Comment>& plain, int round) {
  ASSERT_EQ(packed.size(), plain.size()) << "round " << round;
  for (size_t i = 0; i < plain.size(); ++i) {
    ASSERT_EQ(packed[i].span.start, plain[i].span.start) << "round " << round << " comment " << i;
    ASSERT_EQ(packed[i].span.end, plain[i].span.end) << "round " << round << " comment " << i;
    ASSERT_EQ(packed.start(i), plain[i].span.start) << "round " << round << " comment " << i;
  }
}

TEST(PackedComments, ReadsBackWhatWasPushed) {
  std::mt19937 rng(20261231);
  auto below = [&](uint32_t n) { return uint32_t(rng() % n); };
  for (int round = 0; round < 300; ++round) {
    // gaps mostly short, by turns past what a block's offsets reach
    const uint32_t wide_gap = round % 3 == 0 ? 40000 : 400;
    std::vector<Comment> plain;
    PackedComments packed;
    uint32_t at = below(100000);
    auto push = [&](size_t count) {
      for (size_t k = 0; k < count; ++k) {
        const uint32_t length = below(8) == 0 ? 255 + below(3000) : 2 + below(40);
        const Comment c{Span{at, at + length}};
        plain.push_back(c);
        packed.push_back(c);
        at += length + (below(16) == 0 ? below(wide_gap) : below(12));
      }
    };
    push(below(700));
    expect_same(packed, plain, round);
    // cut back anywhere, even inside a block, and grown on from there
    const size_t kept = plain.empty() ? 0 : below(uint32_t(plain.size()) + 1);
    plain.resize(kept);
    packed.truncate(kept);
    at = plain.empty() ? at : plain.back().span.end + below(100);
    push(below(300));
    expect_same(packed, plain, round);
    PackedComments swapped;
    swapped.swap(packed);
    expect_same(swapped, plain, round);

    const CommentRange all(swapped);
    for (int ask = 0; ask < 200 && !plain.empty(); ++ask) {
      const size_t lo = below(uint32_t(plain.size()) + 1), hi = lo + below(uint32_t(plain.size() - lo) + 1);
      const uint32_t offset = plain.front().span.start + below(at - plain.front().span.start + 2);
      const auto expected = std::lower_bound(plain.begin() + long(lo), plain.begin() + long(hi), offset,
                                             [](const Comment& c, uint32_t o) { return c.span.start < o; });
      ASSERT_EQ(all.sub(lo, hi).first_from(offset), size_t(expected - plain.begin()) - lo)
          << "round " << round << " offset " << offset;
      const auto after = std::upper_bound(plain.begin() + long(lo), plain.begin() + long(hi), offset,
                                          [](uint32_t o, const Comment& c) { return o < c.span.start; });
      ASSERT_EQ(all.sub(lo, hi).first_after(offset), size_t(after - plain.begin()) - lo)
          << "round " << round << " offset " << offset;
    }
  }
}

// A comment before the first one of its block (a list out of source
// order) is kept whole, with the rest of that block.
TEST(PackedComments, KeepsAListOutOfOrder) {
  std::vector<Comment> plain;
  for (uint32_t i = 0; i < 200; ++i) plain.push_back({{i % 70 == 69 ? 5u : 100 + 10 * i, 100 + 10 * i + 4}});
  const PackedComments packed(plain);
  expect_same(packed, plain, 0);
}

}  // namespace
}  // namespace korvel
