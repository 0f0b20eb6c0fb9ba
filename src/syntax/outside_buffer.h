// Buffers outside the arena (long lists, long texts). A large one is pages
// mapped for it alone: growing it moves its pages rather than copying them,
// and giving it up returns them to the system at once. The C allocator would
// do the same only below a threshold it raises as the process frees large
// blocks; above it a growing buffer is copied within the heap, and the
// copies it outgrew stay resident, though free, beside the tree.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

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
// Whether a buffer of `size` bytes is pages mapped for it alone (which
// read as zero until written).
bool outside_buffer_mapped(size_t size);
// From this size on a mapped buffer is a whole number of huge pages and may
// ask the system for them (where it lends them on advice): a buffer mapped
// afresh is then faulted in 2 MB at a time, not 4 KB, which is most of what
// its fresh pages cost where huge pages are cheap. Below it the last huge
// page's unwritten part would weigh too much beside the buffer.
inline constexpr size_t HUGE_PAGE = size_t(2) << 20;
inline constexpr size_t HUGE_MAPPING_MIN = 2 * HUGE_PAGE;
// What a fresh mapping's writer may have written in it before it asks for
// huge pages (advise_huge_range) and still have the huge page it starts in
// made one at once, what was written copied in: a writer that offers a
// mapping made at an estimate this much in small pages first asks for none
// where its text ends within them (a short result of a long source).
inline constexpr size_t HUGE_ASKED_AFTER = size_t(64) << 10;
// Asks for the whole pages of [p, p + n), a range of one fresh mapping whose
// first `written` bytes alone were written, to be huge ones where they pay:
// the first huge page past those bytes is faulted in at once and timed, and
// the advice is taken back where it cost more than the small pages of its
// size (a machine that hands out fresh huge pages dearly), unless the
// page after it, tried too in a range of 64 MB more, did not (tried only
// now and then while the last such page was dear too); every mapping
// tries anew, but for a while after a trial that lost, which the
// mappings after it rest from (their small pages' cost a growing multiple
// of what it lost, up to 64 times). What small
// pages cost is measured once by the process, on a few pages of its own.
// Returns the end of the huge pages faulted in, or 0 where the range asks
// for no huge pages; `saved`, where given, is what the last page tried cost
// less than its small pages (ns; less than nothing where it cost more), the
// start of the range's account (fault_in_huge_page). For a range that
// begins and ends inside pages of its own mapping, its first and last pages
// are taken whole, so that the mapping is not split (a split one cannot be
// remapped whole), and the huge page at its start, which may hold bytes
// written before the advice, made huge at once: faulted in afresh, the
// bytes of its first `held` (those of the `written` that hold anything:
// a writer's text so far, short of what it was offered) kept.
uintptr_t advise_huge_range(void* p, size_t n, size_t written, int64_t* saved = nullptr, size_t held = SIZE_MAX);
// Faults in the huge page at `at` (a huge page's boundary, its range within
// one mapping that asks for huge pages) afresh, its bytes up to
// `written_end` kept and the rest zero: those bytes are copied aside and
// back around a mapping of the range anew, as a page written in keeps any
// fault from making it huge. The nanoseconds it took, its first writes
// included; 0 where it was not mapped anew (the page as it was).
uint64_t fault_in_huge_page_afresh(uintptr_t at, uintptr_t written_end);
// Faults in the huge page at `at` (a huge page's boundary, nothing written
// in it yet) of the range [p, p + n) that advise_huge_range advised, adds
// to `saved` what it cost less than its small pages would (ns; less than
// nothing where it cost more), and says whether the range's huge pages
// have cost no more than small ones so far; where they have not, the
// range's advice is taken back (the rest of it takes small pages) and the
// mappings after it rest as after a trial that lost. A writer
// that faults its huge pages in this way a page ahead learns as it goes
// when the system's warm huge pages run out, and loses at most what its
// cheap ones saved.
bool fault_in_huge_page(void* p, size_t n, uintptr_t at, int64_t& saved);
// Asks for the whole huge pages of [low, high), part of a thread's stack
// not yet written (a stack grows down from `high`), to be huge ones where
// they pay: the highest is faulted in now and timed, and the advice taken
// back where it cost more than its small pages. Whether they are.
bool stack_takes_huge_pages(uintptr_t low, uintptr_t high);
// Makes the huge page at `at` (a huge page's boundary) one now, where its
// range asked for huge pages: a page of it written before the advice would
// keep the rest of it in small pages, each faulted in alone.
void collapse_huge_page(uintptr_t at);
// Whether most whole pages of [p, p + n) past the one p lies in are new:
// never written since the system lent them (or since they were given back),
// so that writing them faults each one in and has the system zero it. False
// where the system does not tell.
bool pages_fresh(const void* p, size_t n);
// Sets to zero the pages of [p, p + n) that are not new, leaving the new
// ones unwritten (they read as zero): all of the range reads as zero then.
void zero_written_pages(void* p, size_t n);
// Gives the system back the whole pages below byte `to` of the buffer `p`
// of `size` bytes, where it is mapped, from the page byte `from` lies in
// (those before were given back): they read as zero again.
void give_back_outside_pages(void* p, size_t size, size_t from, size_t to);

// The allocator of a working vector that grows large: its buffers are
// outside buffers, so the ones it outgrows go back to the system at once
// instead of staying resident in the heap beside it.
template <class T>
struct OutsideAllocator {
  using value_type = T;
  OutsideAllocator() = default;
  template <class U>
  OutsideAllocator(const OutsideAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    size_t size = n * sizeof(T);
    void* p = allocate_outside_buffer(size);
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) { free_outside_buffer(p, n * sizeof(T)); }
  friend bool operator==(const OutsideAllocator&, const OutsideAllocator&) { return true; }
};
template <class T>
using OutsideVector = std::vector<T, OutsideAllocator<T>>;

}  // namespace korvel
