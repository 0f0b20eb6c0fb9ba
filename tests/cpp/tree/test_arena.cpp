// The arena and the list vocabulary.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "syntax/arena.h"
#include "syntax/outside_buffer.h"
#include "syntax/outside_list.h"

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

// A list item as large as the parser's expressions.
struct Item64 {
  uint64_t words[8];
};

Item64 item(uint64_t i) {
  Item64 v{};
  for (uint64_t k = 0; k < 8; ++k) v.words[k] = i * 8 + k;
  return v;
}

template <class T>
T value_of(uint64_t i) {
  if constexpr (std::is_same_v<T, Item64>) {
    return item(i);
  } else {
    return T(i * 3);
  }
}

template <class T>
bool same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Builds a list of n items; `between` allocates in the arena after every
// item (as parsing an item that holds nodes does).
template <class T>
List<T> build(Arena& a, uint64_t n, size_t between) {
  ListBuilder<T, 4> b(a);
  for (uint64_t i = 0; i < n; ++i) {
    if (between != 0) a.allocate(between, 8);
    b.push(value_of<T>(i));
  }
  return b.finish();
}

template <class T>
void expect_items(const List<T>& l, uint64_t n) {
  ASSERT_EQ(l.size(), n);
  for (uint64_t i = 0; i < n; ++i) ASSERT_TRUE(same(l[uint32_t(i)], value_of<T>(i))) << i;
}

// What a list costs the arena on each way of growing: growing where it stands
// leaves neither outgrown copies nor an unused tail; a long list lives
// outside the blocks, whatever its neighbours; growth across blocks keeps
// every item.
TEST(ListBuilder, ArenaCostOfEachWayOfGrowing) {
  struct Case {
    const char* what;
    size_t first_block;
    uint64_t n;
    size_t between;
    bool item64;
    size_t max_extra;  // arena bytes beyond the items and the `between` allocations
  };
  const Case cases[] = {
      {"in place, one block", 1 << 16, 1000, 0, false, 0},
      {"in place, 64-byte items up to the outside size", 1 << 16, LIST_OUTSIDE_BYTES / 64, 0, true, 0},
      {"across blocks, then outside", 256, 5000, 0, false, LIST_OUTSIDE_BYTES},
      {"long list, one block too small", 1 << 12, 100000, 0, true, LIST_OUTSIDE_BYTES},
      {"long list between other allocations", 1 << 12, 20000, 24, false, 2 * LIST_OUTSIDE_BYTES},
      {"medium list between other allocations", 1 << 12, 300, 8, false, 4 * 300 * sizeof(uint32_t)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arena a(c.first_block);
    const size_t items = c.n * (c.item64 ? sizeof(Item64) : sizeof(uint32_t));
    size_t extra = 0;
    if (c.item64) {
      List<Item64> l = build<Item64>(a, c.n, c.between);
      expect_items(l, c.n);
      extra = a.used_bytes() - c.n * c.between - (items > LIST_OUTSIDE_BYTES ? 0 : items);
    } else {
      List<uint32_t> l = build<uint32_t>(a, c.n, c.between);
      expect_items(l, c.n);
      extra = a.used_bytes() - c.n * c.between - (items > LIST_OUTSIDE_BYTES ? 0 : items);
    }
    EXPECT_LE(extra, c.max_extra);
    // The arena goes on allocating after the list.
    EXPECT_EQ(*a.make<uint64_t>(uint64_t{5}), 5u);
  }
}

TEST(ListBuilder, ListGrownInPlaceIsFollowedByTheNextAllocation) {
  Arena a(1 << 16);
  List<uint32_t> l = build<uint32_t>(a, 37, 0);
  uint32_t* next = a.make<uint32_t>(uint32_t{9});
  // The unused tail of the last doubling was given back.
  EXPECT_EQ(static_cast<void*>(next), static_cast<void*>(l.ptr + 37));
  expect_items(l, 37);
}

// Going back over lists: lists finished after the position are given back
// (those held outside the blocks are freed), lists finished before it stay,
// and builders abandoned half-grown in a trial leave nothing behind.
TEST(ListBuilder, GoingBackOverGrowingLists) {
  Arena a(1 << 12);
  List<Item64> before = build<Item64>(a, 3000, 0);  // outside
  List<uint32_t> small_before = build<uint32_t>(a, 100, 0);
  const Arena::Position pos = a.position();
  const size_t used = a.used_bytes();
  for (int round = 0; round < 3; ++round) {
    List<Item64> trial = build<Item64>(a, 5000, 16);
    List<uint32_t> trial_small = build<uint32_t>(a, 200, 0);
    expect_items(trial, 5000);
    expect_items(trial_small, 200);
    {
      // abandoned by an early return: one outside, one in the arena
      ListBuilder<Item64, 4> outside(a);
      for (uint64_t i = 0; i < 1000; ++i) outside.push(item(i));
      ListBuilder<uint32_t, 4> in_arena(a);
      for (uint32_t i = 0; i < 100; ++i) in_arena.push(i);
    }
    const Arena::Position inner = a.position();
    List<Item64> nested = build<Item64>(a, 2000, 0);
    expect_items(nested, 2000);
    a.release_to(pos);
    EXPECT_EQ(a.used_bytes(), used);
    // `inner` lies past the bump pointer now and names a freed list: going
    // back to it gives nothing back and frees nothing twice.
    a.release_to(inner);
    EXPECT_EQ(a.used_bytes(), used);
  }
  expect_items(before, 3000);
  expect_items(small_before, 100);
  // A builder goes on after `finish` as a new one, outside lists included.
  ListBuilder<Item64, 2> reused(a);
  for (int round = 0; round < 2; ++round) {
    for (uint64_t i = 0; i < 700; ++i) reused.push(item(i));
    expect_items(reused.finish(), 700);
  }
}

// A buffer outside the arena keeps its bytes however it grows: within the C
// allocator, from there onto pages of its own, and from pages to more pages;
// a mapped one's size is whole pages and never less than asked.
TEST(OutsideBuffer, GrowthKeepsTheBytesAcrossEveryWay) {
  struct Case {
    const char* way;
    size_t from;
    size_t to;
  };
  const Case cases[] = {
      {"small to small", 64, 4096},
      {"small to mapped", 4096, MAPPED_BUFFER_MIN},
      {"just below to mapped", MAPPED_BUFFER_MIN - 1, MAPPED_BUFFER_MIN + 1},
      {"mapped to mapped", MAPPED_BUFFER_MIN, 8 * MAPPED_BUFFER_MIN + 123},
      {"no growth", 3 * MAPPED_BUFFER_MIN, MAPPED_BUFFER_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    size_t size = c.from;
    auto* p = static_cast<unsigned char*>(allocate_outside_buffer(size));
    ASSERT_NE(p, nullptr);
    EXPECT_GE(size, c.from);
    for (size_t i = 0; i < c.from; ++i) p[i] = static_cast<unsigned char>(i * 7 + 1);
    size_t grown = c.to;
    auto* q = static_cast<unsigned char*>(reallocate_outside_buffer(p, size, grown));
    ASSERT_NE(q, nullptr);
    EXPECT_GE(grown, std::max(c.to, c.from));
    if (OUTSIDE_BUFFERS_MAPPED && grown >= MAPPED_BUFFER_MIN) {
      EXPECT_EQ(grown % 4096, 0u);
    }
    for (size_t i = 0; i < c.from; ++i) ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7 + 1)) << i;
    std::memset(q, 0xAB, grown);  // all of it is the caller's
    free_outside_buffer(q, grown);
  }
}

// Huge pages asked for where they pay (the first round measures small
// pages on pages of its own; each makes the partly written huge page one
// after its trial page): whichever way each trial and each page faulted in ahead
// goes, the bytes written before stay, the rest reads as zero, and the
// mapping still grows whole (the advice, given or taken back, never splits
// it).
TEST(OutsideBuffer, HugePagesAskedForOnlyWherePaidKeepTheBytes) {
  if (!OUTSIDE_BUFFERS_MAPPED) GTEST_SKIP() << "buffers are the C allocator's";
  constexpr size_t WRITTEN = 3 * 4096 + 17;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    size_t size = 8 * HUGE_PAGE;
    auto* p = static_cast<unsigned char*>(allocate_outside_buffer(size));
    ASSERT_NE(p, nullptr);
    for (size_t i = 0; i < WRITTEN; ++i) p[i] = static_cast<unsigned char>(i * 5 + 3);
    const uintptr_t end = advise_huge_range(p, size, WRITTEN);
    if (end != 0) {
      EXPECT_EQ(end % HUGE_PAGE, 0u);
      EXPECT_GT(end, reinterpret_cast<uintptr_t>(p) + WRITTEN);
      EXPECT_LE(end, reinterpret_cast<uintptr_t>(p) + size);
      int64_t saved = 0;
      for (uintptr_t at = end; at + HUGE_PAGE <= reinterpret_cast<uintptr_t>(p) + size; at += HUGE_PAGE)
        if (!fault_in_huge_page(p, size, at, saved)) break;
    }
    for (size_t i = 0; i < WRITTEN; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(i * 5 + 3)) << i;
    for (size_t i = WRITTEN; i < size; i += 4093) ASSERT_EQ(p[i], 0u) << i;
    size_t grown = 3 * size;
    auto* q = static_cast<unsigned char*>(reallocate_outside_buffer(p, size, grown));
    ASSERT_NE(q, nullptr);
    for (size_t i = 0; i < WRITTEN; ++i) ASSERT_EQ(q[i], static_cast<unsigned char>(i * 5 + 3)) << i;
    std::memset(q, 0xAB, grown);
    free_outside_buffer(q, grown);
  }
}

// A huge page faulted in afresh keeps the bytes written before its end
// mark, reads as zero past them, and leaves its mapping one that grows
// whole (the range mapped anew joins the rest); whether the system lent a
// huge page or small ones, and where the page starts in the mapping.
TEST(OutsideBuffer, HugePageFaultedInAfreshKeepsWhatWasWritten) {
  if (!OUTSIDE_BUFFERS_MAPPED) GTEST_SKIP() << "buffers are the C allocator's";
  struct Case {
    size_t page;     // which huge page of the mapping
    size_t written;  // bytes written from its start
  };
  for (const Case c : {Case{0, 5 * 4096 + 123}, Case{0, 17}, Case{1, 0}, Case{2, HUGE_ASKED_AFTER}}) {
    SCOPED_TRACE(c.page);
    SCOPED_TRACE(c.written);
    const size_t size = 4 * HUGE_PAGE;
    // (mapped a huge page more, to start on a huge page's boundary)
    void* m = mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    const uintptr_t base = (reinterpret_cast<uintptr_t>(m) + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    auto* p = reinterpret_cast<unsigned char*>(base);
    madvise(p, size, MADV_HUGEPAGE);
    const size_t at = c.page * HUGE_PAGE;
    for (size_t i = 0; i < at + c.written; ++i) p[i] = static_cast<unsigned char>(i * 3 + 1);
    EXPECT_NE(fault_in_huge_page_afresh(base + at, base + at + c.written), 0u);
    for (size_t i = 0; i < at + c.written; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(i * 3 + 1)) << i;
    for (size_t i = at + c.written; i < size; i += 4093) ASSERT_EQ(p[i], 0u) << i;
    void* q = mremap(p, size, 2 * size, MREMAP_MAYMOVE);
    ASSERT_NE(q, MAP_FAILED) << "the mapping no longer grows whole";
    auto* r = static_cast<unsigned char*>(q);
    for (size_t i = 0; i < at + c.written; ++i) ASSERT_EQ(r[i], static_cast<unsigned char>(i * 3 + 1)) << i;
    munmap(q, 2 * size);
    munmap(m, size + HUGE_PAGE);  // (what is left of the first mapping)
  }
}

// A list grown far past the mapped size through the builder reads back in
// order, and a second one after it takes the buffer the first gave back.
TEST(OutsideBuffer, LongListsGrowOntoPagesAndBack) {
  for (int round = 0; round < 2; ++round) {
    Arena a(4096);
    ListBuilder<uint64_t, 4> b(a);
    const uint64_t n = 3 * MAPPED_BUFFER_MIN / sizeof(uint64_t) + 5;
    for (uint64_t i = 0; i < n; ++i) b.push(i * 3);
    List<uint64_t> l = b.finish();
    ASSERT_EQ(l.len, n);
    for (uint64_t i = 0; i < n; ++i) ASSERT_EQ(l.ptr[i], i * 3) << i;
  }
}

// A call's working list grown far past the mapped size reads back in
// order, as does what a shrink kept and a move took; the buffer it gave back
// is the one the next list as long grows into (the thread's list buffers).
TEST(OutsideList, GrowsOntoPagesKeepsItsValuesAndGivesItsBufferToTheNext) {
  struct Entry {
    uint64_t a;
    uint32_t b, c;
  };
  const size_t n = 3 * MAPPED_BUFFER_MIN / sizeof(Entry) + 5;
  const Entry* first_buffer = nullptr;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    OutsideList<Entry> l;
    EXPECT_TRUE(l.empty());
    for (size_t i = 0; i < n; ++i) l.push_back(Entry{i * 3, uint32_t(i), uint32_t(i + 1)});
    ASSERT_EQ(l.size(), n);
    for (size_t i = 0; i < n; i += 97) ASSERT_EQ(l[i].a, i * 3) << i;
    if (round == 0) first_buffer = &l[0];
    if (round == 1 && OUTSIDE_BUFFERS_MAPPED) {
      EXPECT_EQ(&l[0], first_buffer);
    }
    l.shrink_to(n / 2);
    l.push_back(Entry{7, 8, 9});
    ASSERT_EQ(l.size(), n / 2 + 1);
    EXPECT_EQ(l[n / 2].a, 7u);
    EXPECT_EQ(l[n / 2 - 1].b, uint32_t(n / 2 - 1));
    OutsideList<Entry> moved = std::move(l);
    EXPECT_TRUE(l.empty());
    ASSERT_EQ(moved.size(), n / 2 + 1);
    EXPECT_EQ(moved[1].c, 2u);
  }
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
