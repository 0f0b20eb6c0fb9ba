#include "syntax/arena.h"

#include <cstdlib>

#include "syntax/memory_pool.h"

namespace korvel {

namespace {
constexpr size_t MAX_BLOCK = size_t(1) << 20;  // growth stops doubling here
constexpr size_t MIN_BLOCK = 256;
}  // namespace

Arena::Arena(size_t first_block) : next_size_(first_block < MIN_BLOCK ? MIN_BLOCK : first_block) {}

Arena::~Arena() {
  Block* b = head_;
  while (b != nullptr) {
    Block* prev = b->prev;
    give_back_block(b, b->size);
    b = prev;
  }
}

void* Arena::allocate_slow(size_t size, size_t align) {
  size_t need = size + align + sizeof(Block);
  size_t block = next_size_;
  if (block < need) block = need;
  void* raw = take_pooled_block(block, block);
  if (raw == nullptr) raw = std::malloc(block);
  if (raw == nullptr) throw std::bad_alloc();
  if (cur_ != nullptr) used_ += static_cast<size_t>(cur_ - block_start_);
  Block* b = static_cast<Block*>(raw);
  b->prev = head_;
  b->size = block;
  head_ = b;
  block_start_ = reinterpret_cast<char*>(b + 1);
  cur_ = block_start_;
  end_ = static_cast<char*>(raw) + block;
  if (next_size_ < MAX_BLOCK) next_size_ *= 2;
  uintptr_t p = (reinterpret_cast<uintptr_t>(cur_) + (align - 1)) & ~uintptr_t(align - 1);
  cur_ = reinterpret_cast<char*>(p + size);
  return reinterpret_cast<void*>(p);
}

}  // namespace korvel
