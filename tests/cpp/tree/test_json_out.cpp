// The writer's output buffer: integers, string escaping across buffer growth,
// and reuse of the thread's pooled memory without anything carrying over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "syntax/arena.h"
#include "syntax/json/writer.h"
#include "syntax/memory_pool.h"
#include "syntax/outside_buffer.h"
#include "syntax/vocab/json_escape.h"
#include "vector_storage.h"

namespace korvel {
namespace {

struct U64Case {
  uint64_t value;
  const char* want;
};

class JsonOutU64 : public ::testing::TestWithParam<U64Case> {};

TEST_P(JsonOutU64, WritesDecimal) {
  JsonOut out;
  out.u64(GetParam().value);
  EXPECT_EQ(out.take(), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, JsonOutU64,
                         ::testing::Values(U64Case{0, "0"}, U64Case{9, "9"}, U64Case{10, "10"}, U64Case{99, "99"},
                                           U64Case{100, "100"}, U64Case{9999, "9999"}, U64Case{10000, "10000"},
                                           U64Case{4294967295u, "4294967295"},
                                           U64Case{18446744073709551615u, "18446744073709551615"}));

// Every digit count, at its edges, in both widths: the formatter works in
// groups of four digits, so each group boundary is a case of its own.
TEST(JsonOut, IntegersAtEveryDigitCount) {
  std::vector<uint64_t> values = {0, UINT32_MAX, uint64_t(UINT32_MAX) + 1, UINT64_MAX, 4000000000u, 10000000001u};
  for (uint64_t p = 1; p <= UINT64_MAX / 10; p *= 10) {
    for (uint64_t v : {p - 1, p, p + 1, 2 * p - 1, 9 * p + (p - 1)}) values.push_back(v);
  }
  char buf[24];
  for (uint64_t v : values) {
    EXPECT_EQ(std::string(buf, JsonOut::format_u64(buf, v)), std::to_string(v));
    if (v <= UINT32_MAX) {
      EXPECT_EQ(std::string(buf, JsonOut::format_u32(buf, static_cast<uint32_t>(v))), std::to_string(v));
    }
  }
}

// Strings are scanned eight bytes first, then sixty-four at a time (with
// AVX2, where 256 or more are left), thirty-two, sixteen and eight: every
// byte that needs a closer look, at every position within and across those
// blocks, and at the end of strings of every length up to 70 and around the
// wide blocks' edges, must come out as the reference escaper writes it.
TEST(JsonOut, StringsEscapeAtEveryPosition) {
  const std::string specials[] = {"\"", "\\", "\n", std::string(1, '\0'), "\x1f", "\x7f", "\xc3\xa9",
                                  "\xe2\x98\x83", "\xf0\x9f\x98\x80", "\xff", "\xc3", " ", "~", "\x80", "\x20\x1f"};
  std::vector<size_t> lengths;
  for (size_t len = 0; len <= 70; ++len) lengths.push_back(len);
  for (size_t len : {263, 264, 265, 327, 328, 329, 520}) lengths.push_back(len);
  for (const std::string& special : specials) {
    for (size_t len : lengths) {
      for (size_t at = 0; at <= len; ++at) {
        std::string text = std::string(at, 'a') + special + std::string(len - at, 'b');
        std::string want;
        write_json_string(want, text);
        JsonOut out;
        out.string(text);
        EXPECT_EQ(out.take(), want) << "special at " << at << " of " << len;
      }
    }
  }
}

TEST(JsonOut, NegativeIntegers) {
  JsonOut out;
  out.i64(-1);
  out.put(',');
  out.i64(INT64_MIN);
  EXPECT_EQ(out.take(), "-1,-9223372036854775808");
}

// The same text whatever the first reservation: growth keeps what was
// written, including strings whose escaping grows them past the room left.
TEST(JsonOut, GrowthKeepsTheText) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += (i % 7 == 0) ? "\"\x01\xff\\" : "abc\xc3\xa9";
  std::string want;
  for (int i = 0; i < 50; ++i) {
    want += std::to_string(i * 1000003);
    write_json_string(want, text);
  }
  for (size_t reserve : {size_t(0), size_t(1), size_t(300), size_t(1) << 24}) {
    JsonOut out(reserve);
    for (int i = 0; i < 50; ++i) {
      out.u64(uint64_t(i) * 1000003);
      out.string(text);
    }
    EXPECT_EQ(out.take(), want) << "reserve " << reserve;
  }
}

TEST(JsonOut, CallersStorageKeepsTheTextAcrossGrowth) {
  for (bool non_ascii : {false, true}) {
    const std::string piece = non_ascii ? "caf\xc3\xa9\"" : "cafe\"";
    std::string want;
    for (int i = 0; i < 2000; ++i) {
      want += std::to_string(i);
      write_json_string(want, piece);
    }
    test::VectorStorage storage;
    std::string handed;
    {
      JsonOut out(16, &storage);
      for (int i = 0; i < 2000; ++i) {
        out.u64(uint64_t(i));
        out.string(piece);
      }
      handed = out.take();
    }
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(storage.text, want);
    EXPECT_EQ(storage.finished_ascii, !non_ascii);
    EXPECT_GT(storage.grows, 1);
  }
}

// A first block given in part, short of the first write itself (a long
// text written before anything else): the writer asks again at once rather
// than write past the block's end.
TEST(OutputText, FirstBlockGivenShortOfTheFirstWrite) {
  for (size_t first_part : {1, 16, 99, 100, 101}) {
    const std::string text(100, 'x');
    test::VectorStorage storage;
    storage.first_part = first_part;
    OutputText out(1 << 20, &storage);
    out.put(text);
    out.put('!');
    (void)out.take(true, 0);
    EXPECT_EQ(storage.text, text + "!") << first_part;
  }
}

// A node's meta repeats the text of the span written before it when the
// spans are equal: through the growth of a storage that moves every time,
// for a first span of zeros, for long numbers and after take().
TEST(JsonOut, NodeMetasRepeatingTheLastSpan) {
  const Span spans[] = {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {7, 9}, {7, 9}, {7, 9}, {123456, 4000000000u},
                        {123456, 4000000000u}, {7, 9}, {0, 0}};
  auto meta_text = [](Span s, uint32_t id) {
    return "{\"span\":{\"start\":" + std::to_string(s.start) + ",\"end\":" + std::to_string(s.end) +
           "},\"node_id\":" + std::to_string(id) + "}";
  };
  std::string want;
  for (int round = 0; round < 40; ++round) {
    for (uint32_t i = 0; i < std::size(spans); ++i) want += meta_text(spans[i], i * 997u) + ",";
  }
  test::VectorStorage storage;
  JsonOut out(1, &storage);
  for (int round = 0; round < 40; ++round) {
    for (uint32_t i = 0; i < std::size(spans); ++i) {
      ASSERT_TRUE(write_value(out, Meta{spans[i], NodeId{i * 997u}}));
      out.put(',');
    }
  }
  (void)out.take();
  EXPECT_EQ(storage.text, want);
  EXPECT_GT(storage.grows, 10);
  // A writer used again after take() does not copy from its earlier text.
  JsonOut again;
  ASSERT_TRUE(write_value(again, Meta{Span{7, 9}, NodeId{5}}));
  std::string first = again.take();
  ASSERT_TRUE(write_value(again, Meta{Span{7, 9}, NodeId{6}}));
  EXPECT_EQ(first, meta_text(Span{7, 9}, 5));
  EXPECT_EQ(again.take(), meta_text(Span{7, 9}, 6));
}

// Every length around the word and block sizes, with no high byte and with
// one at each position.
TEST(OutputText, AsciiCheckSeesEveryByte) {
  for (size_t n = 0; n <= 70; ++n) {
    std::string text(n, 'a');
    EXPECT_TRUE(is_ascii_text(text.data(), n)) << n;
    for (size_t i = 0; i < n; ++i) {
      text[i] = '\x80';
      EXPECT_FALSE(is_ascii_text(text.data(), n)) << n << " " << i;
      EXPECT_TRUE(is_ascii_text(text.data(), i)) << n << " " << i;
      text[i] = '\x7f';
    }
  }
}

// A buffer handed back and taken again starts empty; a writer after a large
// one writes only its own text.
TEST(JsonOut, NothingCarriesOverBetweenWriters) {
  {
    JsonOut big(size_t(1) << 20);
    for (int i = 0; i < 100000; ++i) big.put(std::string_view("xyz"));
    give_back_output_buffer(big.take());
  }
  std::string again = take_output_buffer();
  EXPECT_TRUE(again.empty());
  EXPECT_GE(again.capacity(), size_t(300000));
  give_back_output_buffer(std::move(again));
  JsonOut small;
  small.put('1');
  EXPECT_EQ(small.take(), "1");
}

TEST(OutputPool, BuffersAboveTheCapAreNotKept) {
  std::string huge;
  huge.reserve(OUTPUT_POOL_CAP + 1);
  give_back_output_buffer(std::move(huge));
  EXPECT_LE(take_output_buffer().capacity(), OUTPUT_POOL_CAP);
}

// Arena blocks go back to the thread's pool and serve the next arena; a
// block above the cap is given back to the system. Run on a thread of its
// own, whose pool starts empty.
TEST(ArenaPool, BlocksAreReusedAndCapped) {
  void* first = nullptr;
  void* second = nullptr;
  void* above_cap = &first;
  std::thread([&] {
    {
      Arena a(size_t(1) << 16);
      first = a.allocate(64, 8);
    }
    {
      Arena b(size_t(1) << 16);
      second = b.allocate(64, 8);
    }
    {
      Arena huge(4096);
      huge.allocate(ARENA_POOL_CAP + 1, 8);
    }
    size_t got = 0;
    above_cap = take_pooled_block(ARENA_POOL_CAP + 1, got);
  }).join();
  EXPECT_EQ(second, first);
  EXPECT_EQ(above_cap, nullptr);
}

// A long list's buffer from outside the arena goes back to the thread's
// pool with the arena and serves the next long list whole, so that list
// does not grow (and move) again. Run on a thread of its own.
TEST(ArenaPool, LongListBuffersServeTheNextLongList) {
  const uint64_t* first = nullptr;
  const uint64_t* second = nullptr;
  uint32_t second_len = 0;
  std::thread([&] {
    {
      Arena a(4096);
      ListBuilder<uint64_t> b(a);
      for (uint64_t i = 0; i < 100000; ++i) b.push(i);
      first = b.finish().ptr;
    }
    {
      Arena a(4096);
      ListBuilder<uint64_t> b(a);
      for (uint64_t i = 0; i < 50000; ++i) b.push(i);
      List<uint64_t> l = b.finish();
      second = l.ptr;
      second_len = l.len;
      for (uint32_t i = 0; i < l.len; ++i) {
        if (l[i] != i) second_len = 0;
      }
    }
  }).join();
  EXPECT_EQ(second, first);
  EXPECT_EQ(second_len, 50000u);
}

// An element type of the tests' own, whose shelves no other code fills.
struct Word {
  uint64_t value;
};

// Working vectors go back to the thread's shelf: the largest is handed out
// first, emptied; a full shelf keeps the largest ones; one above the cap is
// freed. Run on a thread of its own, whose shelf starts empty.
TEST(VectorPool, LargestIsHandedOutFirstAndTheCapHolds) {
  std::vector<size_t> taken;
  bool emptied = true;
  size_t above_cap = 1;
  std::thread([&] {
    for (size_t n : {100, 5000, 10, 700, 30, 2000}) {
      std::vector<Word> v(n, Word{7});
      give_back_vector(std::move(v));
    }
    for (int i = 0; i < 5; ++i) {
      std::vector<Word> v = take_pooled_vector<Word>();
      emptied = emptied && v.empty();
      taken.push_back(v.capacity());
    }
    std::vector<Word> huge;
    huge.reserve(VECTOR_POOL_CAP / sizeof(Word) + 1);
    give_back_vector(std::move(huge));
    above_cap = take_pooled_vector<Word>().capacity();
  }).join();
  EXPECT_TRUE(emptied);
  EXPECT_EQ(taken, (std::vector<size_t>{5000, 2000, 700, 100, 0}));
  EXPECT_EQ(above_cap, 0u);
}

// What a thread kept when it ended (its arena blocks, list buffers, output
// buffer and working vectors) serves the next thread that has none, once:
// a caller that runs each call on a thread of its own does not fault in a
// large call's memory afresh every time.
struct Probe {
  uint64_t value[2];
};

TEST(MemoryPool, AnEndedThreadsMemoryServesTheNextThread) {
  constexpr size_t BLOCK = size_t(4) << 20;
  void* block = nullptr;
  void* list = nullptr;
  const Probe* vector = nullptr;
  std::thread([&] {
    size_t size = BLOCK;
    block = allocate_block(size);
    give_back_block(block, size);
    size = BLOCK;
    list = allocate_outside_buffer(size);
    give_back_list_buffer(list, size);
    std::string out;
    out.reserve(BLOCK);
    give_back_output_buffer(std::move(out));
    std::vector<Probe> v(5000);
    vector = v.data();
    give_back_vector(std::move(v));
  }).join();
  bool block_again = false, list_again = false;
  size_t out_capacity = 0;
  const Probe* vector_again = nullptr;
  bool taken_once = false;
  std::thread([&] {
    // (blocks other threads of this process left may come first: the
    // smallest that fits, or the largest list buffer)
    std::vector<std::pair<void*, size_t>> blocks, lists;
    for (size_t size = 0; void* b = take_pooled_block(BLOCK, size);) blocks.emplace_back(b, size);
    for (size_t size = 0; void* b = take_pooled_list_buffer(BLOCK, size);) lists.emplace_back(b, size);
    for (auto [b, size] : blocks) block_again = block_again || b == block;
    for (auto [b, size] : lists) list_again = list_again || b == list;
    out_capacity = take_output_buffer().capacity();
    std::vector<Probe> v = take_pooled_vector<Probe>();
    vector_again = v.data();
    // the next thread finds none of it: each was taken, not copied
    std::thread([&] { taken_once = take_pooled_vector<Probe>().capacity() == 0; }).join();
    give_back_vector(std::move(v));
    for (auto [b, size] : blocks) give_back_block(b, size);
    for (auto [b, size] : lists) give_back_list_buffer(b, size);
  }).join();
  EXPECT_TRUE(block_again);
  EXPECT_TRUE(list_again);
  EXPECT_GE(out_capacity, BLOCK);
  EXPECT_EQ(vector_again, vector);
  EXPECT_TRUE(taken_once);
}

}  // namespace
}  // namespace korvel
