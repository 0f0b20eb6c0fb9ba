#include "syntax/arena.h"

#include <cstdint>
#include <cstdlib>

#include "syntax/memory_pool.h"
#include "syntax/outside_buffer.h"

namespace korvel {

namespace {
constexpr size_t MAX_BLOCK = size_t(1) << 20;  // growth stops doubling here
constexpr size_t MIN_BLOCK = 256;

// Marks memory given back as unusable until it is handed out again (a no-op
// without AddressSanitizer).
void poison(const void* p, size_t n) {
#if defined(KORVEL_ARENA_POISONS)
  ASAN_POISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}
}  // namespace

Arena::Arena(size_t first_block) : next_size_(first_block < MIN_BLOCK ? MIN_BLOCK : first_block) {}

// The header before a buffer from outside; 16 bytes keep the data aligned
// as malloc aligns. `size` counts the header.
struct Arena::Adopted {
  Adopted* prev;
  size_t size;
};

void* Arena::regrow_outside(void* data, size_t new_size) {
  static_assert(sizeof(Adopted) == 16);
  if (new_size > SIZE_MAX - sizeof(Adopted)) throw std::bad_alloc();
  size_t size = sizeof(Adopted) + new_size;
  Adopted* a = data == nullptr ? nullptr : static_cast<Adopted*>(data) - 1;
  if (a != nullptr && a->size >= size) return data;
  void* n = nullptr;
  if (a == nullptr) {
    // A block the thread kept from an earlier call serves as well as a
    // fresh one and is already in memory.
    size_t kept_size = 0;
    if (void* kept = take_pooled_list_buffer(size, kept_size)) {
      a = static_cast<Adopted*>(kept);
      a->size = kept_size;
      return a + 1;
    }
    n = allocate_outside_buffer(size);
  } else {
    n = reallocate_outside_buffer(a, a->size, size);
  }
  if (n == nullptr) throw std::bad_alloc();  // `data` is still valid and still the caller's
  a = static_cast<Adopted*>(n);
  a->size = size;
  return a + 1;
}

void Arena::free_outside(void* data) {
  if (data == nullptr) return;
  Adopted* a = static_cast<Adopted*>(data) - 1;
  give_back_list_buffer(a, a->size);
}

void Arena::adopt(void* data) {
  Adopted* a = static_cast<Adopted*>(data) - 1;
  a->prev = adopted_;
  adopted_ = a;
}

void Arena::free_adopted_after(const void* last_kept) {
  // Only when `last_kept` is still adopted (or the arena's start): a position
  // from before an earlier going-back may name a buffer freed since.
  if (adopted_ == last_kept) return;
  Adopted* a = adopted_;
  while (a != nullptr && a != last_kept) a = a->prev;
  if (a == nullptr && last_kept != nullptr) return;
  while (adopted_ != last_kept) {
    Adopted* prev = adopted_->prev;
    give_back_list_buffer(adopted_, adopted_->size);
    adopted_ = prev;
  }
}

void Arena::shrink(void* p, size_t size, size_t new_size) {
  char* c = static_cast<char*>(p);
  if (c + size != cur_) return;
  cur_ = c + new_size;
  poison(cur_, size - new_size);
}

Arena::~Arena() {
  free_adopted_after(nullptr);
  for (Block* list : {head_, spare_}) {
    Block* b = list;
    while (b != nullptr) {
      Block* prev = b->prev;
      KORVEL_ARENA_UNPOISON(b, b->size);  // the pool hands it out whole
      give_back_block(b, b->size);
      b = prev;
    }
  }
}

void* Arena::take_spare(size_t need) {
  Block** link = &spare_;
  for (Block* b = spare_; b != nullptr; link = &b->prev, b = b->prev) {
    if (b->size >= need) {
      *link = b->prev;
      return b;
    }
  }
  return nullptr;
}

void* Arena::allocate_slow(size_t size, size_t align) {
  size_t need = size + align + sizeof(Block);
  void* raw = take_spare(need);
  size_t block = 0;
  if (raw != nullptr) {
    block = static_cast<Block*>(raw)->size;
  } else {
    block = next_size_ < need ? need : next_size_;
    raw = take_pooled_block(block, block);
    if (raw == nullptr) raw = allocate_block(block);
    if (raw == nullptr) throw std::bad_alloc();
    if (next_size_ < MAX_BLOCK) next_size_ *= 2;
  }
  if (cur_ != nullptr) used_ += static_cast<size_t>(cur_ - block_start_);
  Block* b = static_cast<Block*>(raw);
  b->prev = head_;
  b->size = block;
  b->used_before = used_;
  head_ = b;
  block_start_ = reinterpret_cast<char*>(b + 1);
  cur_ = block_start_;
  end_ = static_cast<char*>(raw) + block;
  uintptr_t p = (reinterpret_cast<uintptr_t>(cur_) + (align - 1)) & ~uintptr_t(align - 1);
  cur_ = reinterpret_cast<char*>(p + size);
  KORVEL_ARENA_UNPOISON(reinterpret_cast<void*>(p), size);
  return reinterpret_cast<void*>(p);
}

void Arena::release_to(const Position& pos) {
  // Find the position's block in the chain of current blocks, and check that
  // the position lies at or behind the bump pointer in it.
  Block* target = head_;
  while (target != nullptr && target != pos.block) target = target->prev;
  if (target == nullptr) {
    if (pos.block != nullptr) return;  // given back past it already
  } else {
    const char* start = reinterpret_cast<const char*>(target + 1);
    const char* limit = target == head_ ? cur_ : reinterpret_cast<const char*>(target) + target->size;
    if (pos.used != target->used_before || pos.cur < start || pos.cur > limit) return;
  }
  free_adopted_after(pos.adopted);
  // The blocks taken after it become spares. Only what was handed out is
  // poisoned (a block's part in use is what the next block's count adds),
  // so going back costs what the attempt allocated, not whole blocks.
  size_t newer_used = used_ + static_cast<size_t>(cur_ - block_start_);
  while (head_ != target) {
    Block* b = head_;
    head_ = b->prev;
    b->prev = spare_;
    spare_ = b;
    poison(b + 1, newer_used - b->used_before);
    newer_used = b->used_before;
  }
  if (target == nullptr) {
    cur_ = end_ = block_start_ = nullptr;
    used_ = 0;
    return;
  }
  block_start_ = reinterpret_cast<char*>(target + 1);
  end_ = reinterpret_cast<char*>(target) + target->size;
  cur_ = const_cast<char*>(pos.cur);
  used_ = pos.used;
  poison(cur_, newer_used - used_ - static_cast<size_t>(cur_ - block_start_));
}

}  // namespace korvel
