// Memory kept for the thread's next call: the arena's blocks and the output
// buffer. Reusing them spares the page faults and the zero-filling of fresh
// memory that a large call otherwise pays every time. This is an allocator
// detail, not state: what is handed out is uninitialised storage (or an
// empty string), so nothing observable carries over from one call to the
// next. Each pool is capped; memory above the cap is given back at once.
#pragma once
#include <cstddef>
#include <string>

namespace korvel {

// The most arena memory (all blocks together) and the largest output buffer
// a thread keeps between calls.
inline constexpr size_t ARENA_POOL_CAP = size_t(64) << 20;
inline constexpr size_t OUTPUT_POOL_CAP = size_t(64) << 20;

// A block of at least `min_size` bytes from the thread's pool, its real size
// in `size`; null when the pool has none that large.
void* take_pooled_block(size_t min_size, size_t& size);
// Keeps a block for later (or frees it when the pool is full).
void give_back_block(void* block, size_t size);

// An empty string, with the capacity a previous call left when there is one.
std::string take_output_buffer();
// Keeps `s`'s storage for the thread's next call, unless it is above the cap
// (then it is freed).
void give_back_output_buffer(std::string&& s);

}  // namespace korvel
