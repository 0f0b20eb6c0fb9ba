// The memory a thread keeps between calls, left to the next thread.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "syntax/deep_stack.h"
#include "syntax/memory_pool.h"

namespace korvel {
namespace {

// An element type no other test keeps vectors of.
struct PoolMarker {
  char bytes[24];
};

// (a size no other test's blocks have: the smallest block that large is it)
constexpr size_t BLOCK = (size_t(3) << 20) + 3 * 4096 + 8;

// What this thread and the process keep, from the tests before, set aside
// while a test runs: the blocks a test keeps are then the ones it finds.
class BlocksAside {
 public:
  BlocksAside() {
    for (size_t size = 0; void* b = take_pooled_block(1, size);) aside_.emplace_back(b, size);
  }
  ~BlocksAside() {
    for (auto [b, size] : aside_) give_back_block(b, size);
  }

 private:
  std::vector<std::pair<void*, size_t>> aside_;
};

TEST(MemoryPool, PoolsLeftServeAnotherThreadWhileTheirsGoesOn) {
  BlocksAside aside;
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

// A call run again on a stack of its own takes the blocks its caller kept,
// and its caller has them back after it.
TEST(MemoryPool, CallOnItsOwnStackTakesTheCallersBlocks) {
  constexpr size_t SIZE = BLOCK + 4096;
  BlocksAside aside;
  size_t size = SIZE;
  void* block = allocate_block(size);
  ASSERT_NE(block, nullptr);
  give_back_block(block, size);
  struct Job {
    void* taken = nullptr;
    size_t size = 0;
  } job;
  run_on_own_stack(KEPT_THREAD_STACK, [](void* p) {
    Job& j = *static_cast<Job*>(p);
    j.taken = take_pooled_block(SIZE, j.size);
    if (j.taken != nullptr) give_back_block(j.taken, j.size);
  }, &job);
  EXPECT_EQ(job.taken, block);
  size_t back = 0;
  void* again = take_pooled_block(SIZE, back);
  EXPECT_EQ(again, block);
  EXPECT_EQ(back, SIZE);
  if (again != nullptr) give_back_block(again, back);
}

}  // namespace
}  // namespace korvel
