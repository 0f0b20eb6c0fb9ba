// The arena and the list vocabulary.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "syntax/arena.h"

namespace korvel {
namespace {

TEST(Arena, AllocationsAreAlignedAndDistinct) {
  Arena a(256);
  char* c = static_cast<char*>(a.allocate(1, 1));
  uint64_t* w = a.make<uint64_t>(uint64_t{7});
  EXPECT_EQ(reinterpret_cast<uintptr_t>(w) % alignof(uint64_t), 0u);
  EXPECT_NE(static_cast<void*>(c), static_cast<void*>(w));
  EXPECT_EQ(*w, 7u);
  // far more than one block, and one oversized request
  for (int i = 0; i < 10000; ++i) *a.make<uint32_t>(uint32_t(i)) += 1;
  void* big = a.allocate(size_t(3) << 20, 16);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big) % 16, 0u);
  EXPECT_GE(a.used_bytes(), size_t(3) << 20);
}

// Allocations a trial parse might make: many small values over several
// blocks, text, and one request larger than any block. Returns their addresses.
std::vector<const void*> allocate_a_trial(Arena& a) {
  std::vector<const void*> at;
  for (uint64_t i = 0; i < 3000; ++i) at.push_back(a.make<uint64_t>(i));
  at.push_back(a.copy_text("abc").data());
  at.push_back(a.allocate(size_t(1) << 16, 16));
  for (uint32_t i = 0; i < 100; ++i) at.push_back(a.make<uint32_t>(i));
  return at;
}

TEST(Arena, ReleaseGivesBackWhatFollowsThePositionAndReusesItsBlocks) {
  Arena a(256);
  uint64_t* kept = a.make<uint64_t>(uint64_t{41});
  const Arena::Position pos = a.position();
  const size_t before = a.used_bytes();
  const std::vector<const void*> first = allocate_a_trial(a);
  EXPECT_GT(a.used_bytes(), before + (size_t(1) << 16));
  // Every round hands out exactly the memory of the first: the blocks taken
  // by the first round are reused, none is allocated again.
  for (int round = 0; round < 3; ++round) {
    a.release_to(pos);
    EXPECT_EQ(a.used_bytes(), before);
    EXPECT_EQ(*kept, 41u);
    EXPECT_EQ(allocate_a_trial(a), first);
  }
  a.release_to(pos);
  // What was allocated before the position stays, and allocating goes on.
  EXPECT_EQ(*kept, 41u);
  EXPECT_EQ(*a.make<uint64_t>(uint64_t{7}), 7u);
}

TEST(Arena, PositionsNotBehindTheBumpPointerGiveNothingBack) {
  Arena a(256);
  const Arena::Position empty = a.position();
  a.make<uint64_t>(uint64_t{1});
  const Arena::Position early = a.position();
  allocate_a_trial(a);
  const Arena::Position late = a.position();
  const size_t used_late = a.used_bytes();
  allocate_a_trial(a);

  a.release_to(late);
  EXPECT_EQ(a.used_bytes(), used_late);
  a.release_to(early);
  const size_t used_early = a.used_bytes();
  a.release_to(late);  // ahead of the bump pointer now
  EXPECT_EQ(a.used_bytes(), used_early);

  a.release_to(empty);  // everything, back to no block at all
  EXPECT_EQ(a.used_bytes(), 0u);
  a.make<uint64_t>(uint64_t{2});
  const size_t used_again = a.used_bytes();
  a.release_to(late);  // its block was given back since
  EXPECT_EQ(a.used_bytes(), used_again);
  EXPECT_EQ(*a.make<uint64_t>(uint64_t{3}), 3u);
}

TEST(ListBuilder, StaysInlineThenSpillsIntoTheArena) {
  Arena a;
  for (uint32_t n : {0u, 1u, 3u, 4u, 5u, 100u, 1000u}) {
    ListBuilder<uint32_t, 4> b(a);
    for (uint32_t i = 0; i < n; ++i) b.push(i * 3);
    List<uint32_t> l = b.finish();
    ASSERT_EQ(l.size(), n);
    if (n == 0) {
      EXPECT_EQ(l.ptr, nullptr);  // the empty list holds no storage
    }
    for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(l[i], i * 3);
    EXPECT_TRUE(b.empty());  // a finished builder starts over
  }
}

TEST(ListBuilder, NestedBuildersDoNotDisturbEachOther) {
  Arena a;
  ListBuilder<uint32_t, 2> outer(a);
  List<uint32_t> inner_list;
  for (uint32_t i = 0; i < 50; ++i) {
    outer.push(i);
    if (i == 20) {
      ListBuilder<uint32_t, 2> inner(a);
      for (uint32_t j = 0; j < 30; ++j) inner.push(1000 + j);
      inner_list = inner.finish();
    }
  }
  List<uint32_t> l = outer.finish();
  ASSERT_EQ(l.size(), 50u);
  for (uint32_t i = 0; i < 50; ++i) EXPECT_EQ(l[i], i);
  ASSERT_EQ(inner_list.size(), 30u);
  EXPECT_EQ(inner_list[29], 1029u);
}

TEST(OptList, AbsentDiffersFromEmpty) {
  OptList<uint32_t> absent;
  OptList<uint32_t> empty = List<uint32_t>{};
  EXPECT_FALSE(absent.has_value());
  EXPECT_TRUE(empty.has_value());
  EXPECT_EQ(empty.size(), 0u);
}

TEST(Str, CopiesIntoTheArena) {
  Arena a;
  std::string src = "hello";
  Str s = copy_str(a, src);
  src[0] = 'j';
  EXPECT_EQ(s.view(), "hello");
  EXPECT_TRUE(copy_str(a, "").empty());
}

}  // namespace
}  // namespace korvel
