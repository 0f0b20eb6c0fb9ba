#include "syntax/memory_pool.h"

#include <cstdlib>
#include <utility>

namespace korvel {
namespace {

// The arena blocks one thread keeps: a small unordered set, searched best-fit.
struct BlockPool {
  static constexpr size_t SLOTS = 128;
  void* blocks[SLOTS];
  size_t sizes[SLOTS];
  size_t count = 0;
  size_t bytes = 0;

  bool closed = false;  // the thread is ending: keep nothing more

  ~BlockPool() {
    for (size_t i = 0; i < count; ++i) std::free(blocks[i]);
    count = 0;
    closed = true;
  }
};

// The output buffer one thread keeps.
struct OutputSlot {
  std::string buffer;
  bool closed = false;

  ~OutputSlot() {
    std::string().swap(buffer);
    closed = true;
  }
};

thread_local BlockPool block_pool;
thread_local BlockPool list_pool;
thread_local OutputSlot output_slot;

// The pool's block at least `min_size` large, the smallest such one or the
// largest of all; null when none is that large.
void* take_from(BlockPool& p, size_t min_size, size_t& size, bool largest) {
  size_t best = p.count;
  for (size_t i = 0; i < p.count; ++i) {
    if (p.sizes[i] < min_size) continue;
    if (best == p.count || (largest ? p.sizes[i] > p.sizes[best] : p.sizes[i] < p.sizes[best])) best = i;
  }
  if (best == p.count) return nullptr;
  void* b = p.blocks[best];
  size = p.sizes[best];
  --p.count;
  p.blocks[best] = p.blocks[p.count];
  p.sizes[best] = p.sizes[p.count];
  p.bytes -= size;
  return b;
}

void give_back_to(BlockPool& p, void* block, size_t size, size_t cap) {
  if (p.closed || p.count == BlockPool::SLOTS || p.bytes + size > cap) {
    std::free(block);
    return;
  }
  p.blocks[p.count] = block;
  p.sizes[p.count] = size;
  ++p.count;
  p.bytes += size;
}

}  // namespace

void* take_pooled_block(size_t min_size, size_t& size) { return take_from(block_pool, min_size, size, false); }

void give_back_block(void* block, size_t size) { give_back_to(block_pool, block, size, ARENA_POOL_CAP); }

void* take_pooled_list_buffer(size_t min_size, size_t& size) { return take_from(list_pool, min_size, size, true); }

void give_back_list_buffer(void* buffer, size_t size) { give_back_to(list_pool, buffer, size, LIST_POOL_CAP); }

std::string take_output_buffer() {
  if (output_slot.closed) return std::string();
  std::string s = std::move(output_slot.buffer);
  output_slot.buffer = std::string();
  s.clear();
  return s;
}

void give_back_output_buffer(std::string&& s) {
  if (output_slot.closed || s.capacity() > OUTPUT_POOL_CAP) {
    std::string().swap(s);
    return;
  }
  if (s.capacity() > output_slot.buffer.capacity()) output_slot.buffer = std::move(s);
}

}  // namespace korvel
