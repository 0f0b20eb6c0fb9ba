// Buffers outside the arena (long lists, long texts). A large one is pages
// mapped for it alone: growing it moves its pages rather than copying them,
// and giving it up returns them to the system at once. The C allocator would
// do the same only below a threshold it raises as the process frees large
// blocks; above it a growing buffer is copied within the heap, and the
// copies it outgrew stay resident, though free, beside the tree.
#pragma once
#include <cstddef>

namespace korvel {

// Buffers from this size on are mapped, except under AddressSanitizer,
// whose guard zones around each allocation only the C allocator has.
inline constexpr size_t MAPPED_BUFFER_MIN = size_t(128) << 10;
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool OUTSIDE_BUFFERS_MAPPED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool OUTSIDE_BUFFERS_MAPPED = false;
#else
inline constexpr bool OUTSIDE_BUFFERS_MAPPED = true;
#endif
#else
inline constexpr bool OUTSIDE_BUFFERS_MAPPED = true;
#endif

// A buffer of at least `size` bytes, its real size written back; null when
// there is no memory.
void* allocate_outside_buffer(size_t& size);
// `p` (of `old_size` bytes) grown to at least `size` bytes, its contents
// kept, the real size written back; null (and `p` as it was) when there is
// no memory.
void* reallocate_outside_buffer(void* p, size_t old_size, size_t& size);
// Gives back a buffer of the size these functions gave it.
void free_outside_buffer(void* p, size_t size);

}  // namespace korvel
