#include "frontend/bindings/set_aside_pages.h"

#include <cstdint>

#include "syntax/fault.h"
#include "syntax/outside_buffer.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace korvel::py {
namespace {

#if defined(__linux__)
// Fewer pages than this are faulted in again sooner than two remappings
// move them.
constexpr size_t LEAST_SET_ASIDE = size_t(64) << 10;

size_t page_size() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// The pages set aside, where they are, and whose they are: the str's
// address stands for it only while the module holds it as the kept result
// (`owner` is never read through).
struct SetAside {
  void* pages = nullptr;
  size_t bytes = 0;
  size_t at = 0;  // their offset from the str's address
  const PyObject* owner = nullptr;
  bool taken = false;  // the owner is being made in again
  ~SetAside() { give_back(); }
  void give_back() {
    if (pages != nullptr) munmap(pages, bytes);
    pages = nullptr;
    bytes = at = 0;
    owner = nullptr;
    taken = false;
  }
};

thread_local SetAside set_aside;
#endif

}  // namespace

void set_aside_pages(PyObject* str, size_t from, size_t to) {
#if defined(__linux__)
  if (!OUTSIDE_BUFFERS_MAPPED) return;
  set_aside.give_back();
  const size_t page = page_size();
  const uintptr_t base = reinterpret_cast<uintptr_t>(str);
  const uintptr_t low = (base + from + page - 1) / page * page, high = (base + to) / page * page;
  if (high <= low || high - low < LEAST_SET_ASIDE) return;
  const size_t bytes = high - low;
  // (moved onto a place of their own, held by a mapping that reserves it)
  void* place = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (place == MAP_FAILED) return;
  void* moved = mremap(reinterpret_cast<void*>(low), bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, place);
  if (moved == MAP_FAILED) {
    munmap(place, bytes);
    return;
  }
  // The str's block is left whole, its range there pages never written, as
  // the allocator mapped it: the cut gives them up, and the block holds no
  // gap should it not.
  if (mmap(reinterpret_cast<void*>(low), bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
           0) == MAP_FAILED) {
    if (mremap(moved, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(low)) == MAP_FAILED)
      internal_fault("pages set aside could not go back");
    return;
  }
  set_aside.pages = moved;
  set_aside.bytes = bytes;
  set_aside.at = low - base;
  set_aside.owner = str;
#else
  (void)str;
  (void)from;
  (void)to;
#endif
}

void note_kept_result_taken(PyObject* str) {
#if defined(__linux__)
  if (set_aside.pages == nullptr) return;
  if (set_aside.owner == str && !set_aside.taken)
    set_aside.taken = true;
  else
    set_aside.give_back();
#else
  (void)str;
#endif
}

size_t put_back_pages(PyObject* str, size_t written_end, size_t block_end) {
#if defined(__linux__)
  if (set_aside.pages == nullptr || !set_aside.taken || set_aside.at < written_end ||
      set_aside.at + set_aside.bytes > block_end)
    return 0;
  // The str grew past them: its block's pages there were never written
  // (the str was cut before them), and are replaced.
  void* place = reinterpret_cast<char*>(str) + set_aside.at;
  void* moved = mremap(set_aside.pages, set_aside.bytes, set_aside.bytes, MREMAP_MAYMOVE | MREMAP_FIXED, place);
  if (moved == MAP_FAILED) {
    set_aside.give_back();
    return 0;
  }
  const size_t end = set_aside.at + set_aside.bytes;
  set_aside.pages = nullptr;
  set_aside.give_back();
  return end;
#else
  (void)str;
  (void)written_end;
  (void)block_end;
  return 0;
#endif
}

void note_result_kept(PyObject* str) {
#if defined(__linux__)
  if (set_aside.pages != nullptr && (set_aside.owner != str || set_aside.taken)) set_aside.give_back();
#else
  (void)str;
#endif
}

}  // namespace korvel::py
