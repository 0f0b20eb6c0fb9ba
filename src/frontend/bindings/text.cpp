#include "frontend/bindings/text.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "syntax/fault.h"
#include "syntax/outside_buffer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Exported by every CPython 3 but declared only outside the limited API:
// a new str of `size` code points no greater than `maxchar`, contents unset.
// For maxchar 127 it is a compact ASCII str whose UTF-8 form is its own
// data, which is what lets the module write the text once, in place.
extern "C" PyObject* PyUnicode_New(Py_ssize_t size, Py_UCS4 maxchar);

namespace korvel::py {
namespace {

bool ascii_fill_works = false;

using Lanes = unsigned long long __attribute__((vector_size(16)));

// A text this long is far larger than the caches: its copy is stored past
// them, which spares reading every destination line in before writing it.
constexpr size_t STREAM_COPY_MIN = size_t(1) << 20;

// A str's block is the C allocator's. Up to this size, and once a str of
// its size was made before, it is served from the allocator's heap: freed,
// its pages stay with the heap, warm, and the next call's str is made in
// them again instead of in fresh pages that are mapped, faulted in and
// zeroed every time (the allocator keeps at most about twice its threshold
// free at the top of the heap, so this bounds what stays resident once a
// result is dropped). Any other large str is mapped pages of its own, as every large buffer outside the arena is (syntax/outside_buffer.h):
// it grows by remapping, which copies nothing and leaves no outgrown block
// resident, its last cut gives the pages past its text back, and freeing it
// gives it all back at once. The size is nearly the largest the allocator
// raises its threshold to: a lower one put a size just past it, met again
// and again, in the heap at first and then copied into fresh mapped pages
// (and the heap's pages given back) on every call, a text written twice.
constexpr size_t HEAP_SERVED_MAX = size_t(31) << 20;
// The allocator maps a block only above a threshold it raises as the
// process frees large ones, but never past this size: a mapped str asks
// for at least this much at once, which costs address space, not memory, as
// a page is resident only once it is written.
constexpr size_t ALWAYS_MAPPED_MIN = size_t(32) << 20;
// More than a str object's own fields before its text.
constexpr size_t STR_HEADER_ROOM = 128;
// The most address space a str's first block reserves.
constexpr size_t FIRST_MAPPED_MAX = size_t(256) << 20;

// Stores 16 bytes at dst; `Stream` stores them past the caches (dst
// aligned to 16).
template <bool Stream>
[[gnu::always_inline]] inline void store_16(char* dst, Lanes v) {
#if defined(__SSE2__)
  if constexpr (Stream) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(dst), __m128i(v));
    return;
  }
#endif
  std::memcpy(dst, &v, 16);
}

// Copies 64 bytes, and gathers their bits into `seen`; `Stream` stores them
// past the caches (dst aligned to 16).
template <bool Stream>
[[gnu::always_inline]] inline void copy_64(char* dst, const char* src, Lanes& seen) {
  Lanes a, b, c, d;
  std::memcpy(&a, src, 16);
  std::memcpy(&b, src + 16, 16);
  std::memcpy(&c, src + 32, 16);
  std::memcpy(&d, src + 48, 16);
  store_16<Stream>(dst, a);
  store_16<Stream>(dst + 16, b);
  store_16<Stream>(dst + 32, c);
  store_16<Stream>(dst + 48, d);
  seen |= (a | b) | (c | d);
}

// Copies n bytes from src to dst and says whether all of them are ASCII.
// Sixty-four bytes a step in vector registers, with no branch on the data:
// non-ASCII text is rare, and the copy is decoded as UTF-8 then.
bool copy_ascii(char* dst, const char* src, size_t n) {
  Lanes seen_lanes = {0, 0};
  size_t i = 0;
  uint64_t seen = 0;
#if defined(__SSE2__)
  if (n >= STREAM_COPY_MIN) {
    // Up to the first 16-byte boundary of the destination one by one.
    for (; (reinterpret_cast<uintptr_t>(dst + i) & 15) != 0; ++i) {
      dst[i] = src[i];
      seen |= static_cast<unsigned char>(src[i]);
    }
    for (; i + 64 <= n; i += 64) copy_64<true>(dst + i, src + i, seen_lanes);
    _mm_sfence();
  }
#endif
  for (; i + 64 <= n; i += 64) copy_64<false>(dst + i, src + i, seen_lanes);
  seen |= seen_lanes[0] | seen_lanes[1];
  for (; i < n; ++i) {
    dst[i] = src[i];
    seen |= static_cast<unsigned char>(src[i]);
  }
  return (seen & 0x8080808080808080ULL) == 0;
}

// The writable data of a new ASCII str of n characters, or nullptr with
// the error set.
char* ascii_data(PyObject* s, size_t n) {
  Py_ssize_t len = 0;
  const char* data = PyUnicode_AsUTF8AndSize(s, &len);
  if (data == nullptr) return nullptr;
  if (static_cast<size_t>(len) != n) {
    PyErr_SetString(PyExc_SystemError, "a new ASCII str has an unexpected length");
    return nullptr;
  }
  return const_cast<char*>(data);
}

// Whether the C allocator maps a str's block of `size` bytes whatever its
// threshold (under AddressSanitizer it serves every block as it likes).
bool always_mapped(size_t size) { return OUTSIDE_BUFFERS_MAPPED && size >= ALWAYS_MAPPED_MIN; }

// Whether a str of about `size` bytes was made before in this process (no
// more than twice the largest one so far), noting its size. Only such a str
// is served from the heap: the heap is worth keeping warm for sizes that
// come again, while a call of a size never met leaves nothing resident
// once its result is dropped.
bool met_before(size_t size) {
  static std::atomic<size_t> largest{0};
  const size_t seen = largest.load(std::memory_order_relaxed);
  if (size > seen) largest.store(size, std::memory_order_relaxed);
  return size / 2 <= seen;
}

// The room a str asks for when it needs `want` bytes: from the size large
// buffers are mapped at on, enough for its block to be mapped, unless the
// heap serves it (a size met before, no larger than HEAP_SERVED_MAX).
size_t str_room(size_t want) {
  if (!OUTSIDE_BUFFERS_MAPPED || want < MAPPED_BUFFER_MIN || want >= ALWAYS_MAPPED_MIN) return want;
  return want <= HEAP_SERVED_MAX && met_before(want) ? want : ALWAYS_MAPPED_MIN;
}

// Lets the C allocator serve a block of n bytes (at most HEAP_SERVED_MAX)
// from its heap. Above its threshold it maps a block afresh instead and
// unmaps it when freed, so such a block's pages would be faulted in anew on
// every call; the threshold rises to the size of the largest mapped block
// freed so far. A str is made at an estimate and cut to its text, so it is
// often larger than the last one freed: once per new largest size, a block
// of that size is mapped and freed, untouched, which raises the threshold
// above it, as freeing a str of that size would have. Nothing is written,
// nothing is kept.
void let_heap_serve(size_t n) {
#if defined(__GLIBC__)
  static std::atomic<size_t> served{MAPPED_BUFFER_MIN};
  if (!OUTSIDE_BUFFERS_MAPPED || n <= served.load(std::memory_order_relaxed) || n > HEAP_SERVED_MAX + STR_HEADER_ROOM) {
    return;
  }
  size_t size = n + n / 4;  // some room, so that each growth does not come here
  if (size > HEAP_SERVED_MAX + STR_HEADER_ROOM) size = HEAP_SERVED_MAX + STR_HEADER_ROOM;
  void* block = std::malloc(size);
  // Kept from being optimised away with its free: the allocator must see both.
  asm volatile("" : : "r"(block) : "memory");
  std::free(block);
  served.store(size, std::memory_order_relaxed);
#else
  (void)n;
#endif
}

// The least first estimate of a str whose text outgrew the heap.
std::atomic<size_t> heap_outgrown_from{~size_t{0}};

// Gives the pages of the C allocator's free blocks back to the system.
void release_free_heap_pages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void probe_ascii_fill() {
  static constexpr std::string_view SAMPLE = "korvel";
  ascii_fill_works = false;
  PyObject* s = PyUnicode_New(static_cast<Py_ssize_t>(SAMPLE.size()), 127);
  if (s == nullptr) {
    PyErr_Clear();
    return;
  }
  if (char* data = ascii_data(s, SAMPLE.size())) {
    std::memcpy(data, SAMPLE.data(), SAMPLE.size());
    ascii_fill_works = PyUnicode_CompareWithASCIIString(s, SAMPLE.data()) == 0;
  }
  PyErr_Clear();
  Py_DECREF(s);
}

bool ascii_fill_available() { return ascii_fill_works; }

StrStorage::~StrStorage() {
  if (str_ != nullptr) {
    // a text never handed out may hold anything: cleared to ASCII first,
    // as far as it was written and the heap's block left it (a large
    // block's pages past the text were never touched and are zero: an
    // error must not fault in the whole estimate of a document)
    if (data_ != nullptr) {
      const size_t dirty = finished_ || abandoned_ ? std::max(used_, dirty_) : capacity_;
      std::memset(data_, 0, std::min(dirty, capacity_));
    }
    Py_DECREF(str_);
  }
}

char* StrStorage::grow(size_t used, size_t min_capacity, size_t& capacity) {
  (void)used;  // the str keeps its whole contents when it is resized
  size_t want = capacity_ + capacity_ / 2;
  if (want < min_capacity) want = min_capacity;
  // The first block is made at the writer's estimate; a large one is mapped
  // and grows by remapping, so it needs to reserve no more than
  // FIRST_MAPPED_MAX. An estimate runs to about twice its text: up to twice
  // what the heap serves, the text mostly fits the heap's largest block, and
  // starts there (one that outgrows it moves to mapped pages once).
  if (str_ == nullptr && want > FIRST_MAPPED_MAX) want = FIRST_MAPPED_MAX;
  if (str_ == nullptr && want > HEAP_SERVED_MAX && want <= 2 * HEAP_SERVED_MAX) want = HEAP_SERVED_MAX;
  size_t room = str_room(want);
  if (str_ == nullptr) {
    first_want_ = want;
    // An estimate as large as one whose text outgrew the heap before starts
    // in mapped pages: the text is written once, not in the heap first and
    // then again in fresh pages.
    if (OUTSIDE_BUFFERS_MAPPED && !always_mapped(room) && want >= heap_outgrown_from.load(std::memory_order_relaxed))
      room = ALWAYS_MAPPED_MIN;
  }
  const bool leaves_heap = str_ != nullptr && !always_mapped(capacity_) && always_mapped(room);
  char* data = resize(room);
  // A str that outgrew the heap was copied into a mapped block; the block it
  // left is free but still resident, at the size of a large document.
  if (leaves_heap) {
    release_free_heap_pages();
    if (first_want_ < heap_outgrown_from.load(std::memory_order_relaxed))
      heap_outgrown_from.store(first_want_, std::memory_order_relaxed);
  }
  capacity = capacity_;
  return data;
}

char* StrStorage::resize(size_t want) {
  if (want == 0) want = 1;  // PyUnicode_New(0) is the shared empty str
  if (want > static_cast<size_t>(PY_SSIZE_T_MAX)) throw std::bad_alloc();
  let_heap_serve(want + STR_HEADER_ROOM);
  if (str_ == nullptr) {
    str_ = PyUnicode_New(static_cast<Py_ssize_t>(want), 127);
    if (str_ == nullptr) throw std::bad_alloc();
  } else if (PyUnicode_Resize(&str_, static_cast<Py_ssize_t>(want)) < 0) {
    throw std::bad_alloc();  // the str and its data are as they were
  }
  // the str may have moved: its old data is gone
  data_ = ascii_data(str_, want);
  capacity_ = data_ != nullptr ? want : 0;
  if (data_ == nullptr) throw std::bad_alloc();
  // A block from the heap may hold anything; a mapped one's new pages are
  // zero, and it holds what it was grown from.
  if (!always_mapped(want)) dirty_ = want;
  return data_;
}

void StrStorage::finish(size_t used, bool ascii) {
  if (used > capacity_) internal_fault("a document is longer than its storage");
  used_ = used;
  ascii_ = ascii;
  finished_ = true;
}

void StrStorage::abandon(size_t used) {
  if (finished_) return;
  used_ = used > capacity_ ? capacity_ : used;
  abandoned_ = true;
}

PyObject* StrStorage::release() {
  if (!finished_ || str_ == nullptr) internal_fault("a document's storage was released unfinished");
#ifndef NDEBUG
  for (size_t i = 0; ascii_ && i < used_; ++i) {
    if (static_cast<unsigned char>(data_[i]) > 0x7F) internal_fault("a document said to be ASCII is not");
  }
#endif
  if (!ascii_) return PyUnicode_DecodeUTF8(data_, static_cast<Py_ssize_t>(used_), nullptr);
  if (used_ == 0) return PyUnicode_FromStringAndSize("", 0);
  if (used_ != capacity_) {
    if (PyUnicode_Resize(&str_, static_cast<Py_ssize_t>(used_)) < 0) return nullptr;
  }
  PyObject* out = str_;
  str_ = nullptr;
  return out;
}

PyObject* str_from_text(std::string_view text) {
  if (!ascii_fill_works || text.empty()) {
    return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
  }
  StrStorage storage;  // made once, at the text's size or mapped, and cut to it
  char* data = storage.resize(str_room(text.size()));
  storage.finish(text.size(), copy_ascii(data, text.data(), text.size()));
  return storage.release();
}

}  // namespace korvel::py
