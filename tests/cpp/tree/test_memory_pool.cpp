// The memory a thread keeps between calls, left to the next thread.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "syntax/memory_pool.h"

namespace korvel {
namespace {

// An element type no other test keeps vectors of.
struct PoolMarker {
  char bytes[24];
};

// (a size no other test's blocks have: the smallest block that large is it)
constexpr size_t BLOCK = (size_t(3) << 20) + 3 * 4096 + 8;

TEST(MemoryPool, PoolsLeftServeAnotherThreadWhileTheirsGoesOn) {
  void* block = nullptr;
  const PoolMarker* storage = nullptr;
  std::mutex lock;
  std::condition_variable changed;
  bool left = false, taken = false;
  std::thread owner([&] {
    size_t size = BLOCK;
    void* b = allocate_block(size);
    ASSERT_NE(b, nullptr);
    give_back_block(b, size);
    std::vector<PoolMarker> v;
    v.reserve(1000);
    const PoolMarker* data = v.data();
    give_back_vector(std::move(v));
    leave_thread_pools();
    {
      std::lock_guard<std::mutex> hold(lock);
      block = b;
      storage = data;
      left = true;
    }
    changed.notify_all();
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return taken; });
    // the thread keeps what it gives back after leaving its pools
    size = BLOCK;
    void* again = allocate_block(size);
    give_back_block(again, size);
    size_t got = 0;
    EXPECT_EQ(take_pooled_block(BLOCK, got), again);
    EXPECT_EQ(got, BLOCK);
    give_back_block(again, got);
  });
  {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return left; });
  }
  // (the owner still runs, its own end not yet come)
  std::thread([&] {
    size_t size = 0;
    void* b = take_pooled_block(BLOCK, size);
    EXPECT_EQ(b, block);
    EXPECT_EQ(size, BLOCK);
    if (b != nullptr) give_back_block(b, size);
    std::vector<PoolMarker> v = take_pooled_vector<PoolMarker>();
    EXPECT_EQ(v.data(), storage);
    EXPECT_EQ(v.size(), 0u);
    EXPECT_GE(v.capacity(), 1000u);
  }).join();
  {
    std::lock_guard<std::mutex> hold(lock);
    taken = true;
  }
  changed.notify_all();
  owner.join();
}

}  // namespace
}  // namespace korvel
