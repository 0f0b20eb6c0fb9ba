#include "frontend/bindings/text.h"
#include "frontend/bindings/kept_result.h"
#include "frontend/bindings/set_aside_pages.h"
#include "frontend/bindings/utf8_decode.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "syntax/fault.h"
#include "syntax/json/document.h"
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
// More than the C allocator rounds a block's end up by: pages set aside
// from a str about to be cut start past this much beyond its final zero,
// so that the block left holds none of them.
constexpr size_t SET_ASIDE_GAP = 64;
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
  // (a short text is mostly this part: eight bytes a step, then the last few)
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, src + i, 8);
    std::memcpy(dst + i, &w, 8);
    seen |= w;
  }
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

// A kept result no larger than this share of a str the heap serves is held
// beside it (new_str); a larger one is made in (str_room).
constexpr size_t KEPT_BESIDE_HEAP_SHARE = 4;

// The room a str of the kind of `maxchar` asks for when it needs `want`
// bytes: from the size large buffers are mapped at on, enough for its block
// to be mapped, unless the heap serves it (a size met before, no larger than
// HEAP_SERVED_MAX). One `growing` in the heap is not made in the kept
// result: it would be copied into a fresh mapping, the kept result let go.
size_t str_room(size_t want, Py_UCS4 maxchar, bool growing = false) {
  if (!OUTSIDE_BUFFERS_MAPPED || want < MAPPED_BUFFER_MIN || want >= ALWAYS_MAPPED_MIN) return want;
  // An estimate near the heap's cap (one cut to it) is made in the result
  // kept mapped, where there is one, rather than let it go for the heap:
  // such an estimate mostly comes of a text far shorter, a result the
  // heap's block would be cut to and, dropped, its pages given back.
  // So is one the kept result is not short of (more than a share of it):
  // that result is the last of a size first met, mapped for it, and let
  // go for the heap its pages would be unmapped and the next str of its
  // size made in heap pages new to the process, faulted in and zeroed
  // again, where the kept result's are resident and written before.
  // (one of another kind cannot be made in: a str mapped afresh instead
  // would be mapped on every call of results of two kinds in turn)
  if (want >= HEAP_SERVED_MAX / 2 && result_kept()) return ALWAYS_MAPPED_MIN;
  // A str growing in the heap stays there where the heap serves its size:
  // it cannot grow into the kept result, and sent past the heap it would be
  // copied into a fresh mapping of 34 MB, cut to its end, on every call of
  // a document of some 300 KB from a short source.
  if (!growing && result_kept(maxchar) && kept_result_bytes() > want / KEPT_BESIDE_HEAP_SHARE) return ALWAYS_MAPPED_MIN;
  return want <= HEAP_SERVED_MAX && met_before(want) ? want : ALWAYS_MAPPED_MIN;
}

// Results the caller keeps. A str the heap serves is warm where the caller
// dropped the last result of its size: its block's pages were written
// before. Where the caller keeps its results, each such str is new pages at
// the heap's top, faulted in 4 KB at a time (about as long as the rest of a
// parse), while a str mapped for itself is faulted in a huge page at a time.
// So once a result was new pages of the heap, a str the heap makes in new
// pages again is given up for a mapped one. Now and then one is kept in the
// heap all the same (every 2nd, 4th, ... up to every 64th such str), to find
// out whether the caller has begun to drop them: the next one is warm then,
// and the heap serves the size again. Only results count: a str korvel
// drops itself (a text decoded into another) is warm in any case.
class KeptResults {
 public:
  // Whether a str made in the heap, in new pages when `fresh`, is better
  // given up for one mapped for itself.
  bool map_instead(bool fresh) {
    if (!fresh || new_in_a_row_.load(std::memory_order_relaxed) == 0) return false;
    const unsigned every = trial_every_.load(std::memory_order_relaxed);
    if (since_trial_.fetch_add(1, std::memory_order_relaxed) + 1 < every) return true;
    since_trial_.store(0, std::memory_order_relaxed);
    trial_every_.store(every < MOST_BETWEEN_TRIALS ? 2 * every : every, std::memory_order_relaxed);
    return false;
  }
  // A str the heap made, handed to the caller: whether it was new pages.
  void note(bool fresh) {
    if (fresh) {
      new_in_a_row_.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    new_in_a_row_.store(0, std::memory_order_relaxed);
    trial_every_.store(2, std::memory_order_relaxed);
    since_trial_.store(0, std::memory_order_relaxed);
  }

 private:
  static constexpr unsigned MOST_BETWEEN_TRIALS = 64;
  std::atomic<unsigned> new_in_a_row_{0};
  std::atomic<unsigned> trial_every_{2};
  std::atomic<unsigned> since_trial_{0};
};

KeptResults kept_results;

// What a str made in the heap for `n` bytes of text at `text` tells of the
// caller's results: whether its pages are new (only a large one is looked
// at: below HUGE_MAPPING_MIN a mapped str asks for no huge pages).
HeapPages heap_pages(const void* text, size_t n) {
  if (!OUTSIDE_BUFFERS_MAPPED || n < HUGE_MAPPING_MIN) return HeapPages::Unknown;
  return pages_fresh(text, n) ? HeapPages::Fresh : HeapPages::Warm;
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

// Where the text of a compact str that is not ASCII starts, from the str's
// address (0 when unknown): the str a decoder makes keeps it right after
// its fields, which the limited API does not show. Found when the module
// loads, and trusted only once a str filled there reads back as made.
size_t compact_data_offset = 0;

// Where the text of a compact ASCII str starts, from the str's address
// (0 until the module has made one).
size_t ascii_data_offset = 0;

// The text bytes a str from ALWAYS_MAPPED_MIN on is made with when it needs
// `want` (a whole number of `width`-byte characters) and takes `overhead`
// bytes more (its fields and final zero): as many more as make its block,
// with the C allocator's few bytes before it, a whole number of huge pages.
// The system places such a mapping on a huge page's boundary, so every page
// of it can be a huge one.
size_t huge_fitted(size_t want, size_t overhead, unsigned width) {
  constexpr size_t ALLOCATOR_ROOM = 64;  // the allocator's header and rounding, with room to spare
  if (want > SIZE_MAX / 2) return want;
  const size_t block = (overhead + want + ALLOCATOR_ROOM + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
  return (block - ALLOCATOR_ROOM - overhead) / width * width;
}

// Whether a text of `bytes` bytes at `text`, in a fresh mapping, ends
// within the huge page after the one it starts in: a text this small takes
// small pages, as many as it writes, where a huge page faulted in at once
// for it would be 2 MB resident, most of it for nothing.
bool small_text(const void* text, size_t bytes) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(text);
  return bytes <= SIZE_MAX - at && at + bytes <= (at / HUGE_PAGE + 2) * HUGE_PAGE;
}

// Before a large str the heap serves is made or grown to `bytes`: the kept
// result is let go first, not held beside it, unless it is short beside it:
// the next call of that result's size would map it afresh (a short text of
// a long estimate between longer ones), and holding it raises the call's
// peak little.
void let_go_kept_beside(size_t bytes, Py_UCS4 maxchar) {
  if (bytes >= MAPPED_BUFFER_MIN && kept_result_bytes() > bytes / KEPT_BESIDE_HEAP_SHARE)
    Py_XDECREF(take_kept_result(maxchar));
}

// The length new_str makes the kept result at when it is to keep its own.
constexpr size_t OWN_LENGTH = SIZE_MAX;

// A new str of `units` characters of the kind of `maxchar`, its text unset,
// or null with the error set. One of `bytes` bytes from ALWAYS_MAPPED_MIN on
// is made in the kept result where there is one to take, at `kept_units`
// characters (OWN_LENGTH: at its own, `units` then set to it): `written` is
// then how many bytes of its text may hold something (else 0). A kept result
// taken at its own length is not remapped at all: grown to an estimate and
// cut to its text again it cost two remappings a call, most often to end at
// the length it had.
PyObject* new_str(size_t& units, Py_UCS4 maxchar, size_t bytes, size_t& written, size_t kept_units) {
  written = 0;
  if (always_mapped(bytes)) {
    if (PyObject* str = take_kept_result(maxchar)) {
      const size_t width = maxchar <= 0xFF ? 1 : maxchar <= 0xFFFF ? 2 : 4;
      const size_t length = static_cast<size_t>(PyUnicode_GetLength(str));
      if (kept_units == OWN_LENGTH) kept_units = std::max<size_t>(length, 1);
      if (kept_units == length || PyUnicode_Resize(&str, static_cast<Py_ssize_t>(kept_units)) == 0) {
        written = length * width;
        units = kept_units;
        return str;
      }
      PyErr_Clear();
      Py_DECREF(str);
      note_kept_result_taken(nullptr);  // (its pages set aside, if any, are not for a str mapped afresh)
    }
  } else {
    let_go_kept_beside(bytes, maxchar);
  }
  return PyUnicode_New(static_cast<Py_ssize_t>(units), maxchar);
}

// A new str of UTF-8 text that is not ASCII: its length and width counted
// first, then decoded once straight into the str, which is served from the
// heap's warm pages where its size was met before (as a document's str is).
// Text the decoder does not take is decoded the interpreter's way.
PyObject* str_from_utf8(const char* data, size_t n) {
  const auto* s = reinterpret_cast<const unsigned char*>(data);
  if (compact_data_offset == 0 || n > static_cast<size_t>(PY_SSIZE_T_MAX) / 4) {
    return PyUnicode_DecodeUTF8(data, static_cast<Py_ssize_t>(n), nullptr);
  }
  const Utf8Shape shape = utf8_shape(s, n);
  if (shape.ascii) return PyUnicode_DecodeUTF8(data, static_cast<Py_ssize_t>(n), nullptr);
  const Py_UCS4 maxchar = shape.width == 1 ? 0xFF : shape.width == 2 ? 0xFFFF : 0x10FFFF;
  const size_t overhead = compact_data_offset + shape.width;  // fields and final zero
  const size_t bytes = shape.length * shape.width + overhead;
  size_t room = str_room(bytes, maxchar);
  if (room == bytes) let_heap_serve(bytes);
  // A str the heap does not serve, short of the size the allocator always
  // maps, is made that large and cut to its text once decoded: made at its
  // own size it would be served from fresh heap pages that ask for no huge
  // ones (in a thread's arena, a heap of its own, mapped and unmapped with it).
  size_t units = room != bytes ? huge_fitted(room, overhead, shape.width) / shape.width : shape.length;
  size_t written = 0;  // (a str made in the kept result is overwritten whole, or cleared)
  // (one made in the kept result is made at the text's length at once)
  PyObject* str = new_str(units, maxchar, room, written, shape.length);
  if (str == nullptr) return nullptr;
  char* out = reinterpret_cast<char*>(str) + compact_data_offset;
  // (only a str the heap serves tells of the caller's results: one mapped
  // for itself is new pages, or the kept result's, whatever the caller does)
  const HeapPages pages =
      room == bytes && !always_mapped(room) ? heap_pages(out, units * shape.width) : HeapPages::Unknown;
  const bool map_instead = kept_results.map_instead(pages == HeapPages::Fresh);
  if (pages != HeapPages::Unknown) kept_results.note(pages == HeapPages::Fresh);
  if (map_instead) {
    // (what the heap's block held cleared first, as a str must be freed)
    zero_written_pages(out, units * shape.width);
    Py_DECREF(str);
    room = ALWAYS_MAPPED_MIN;
    units = huge_fitted(room, overhead, shape.width) / shape.width;
    str = new_str(units, maxchar, room, written, shape.length);
    if (str == nullptr) return nullptr;
    out = reinterpret_cast<char*>(str) + compact_data_offset;
  }
  // Mapped afresh (unless made in the kept result): faulted in a huge page
  // at a time where that pays, unless the text is small (a huge page would
  // be most of its memory).
  if (always_mapped(room) && written == 0 && !small_text(out, shape.length * shape.width + shape.width))
    advise_huge_range(str, units * shape.width + overhead, compact_data_offset);
  if (decode_utf8_into(s, n, out, shape.length, shape.width)) {
    if (units == shape.length || PyUnicode_Resize(&str, static_cast<Py_ssize_t>(shape.length)) == 0) {
      if (always_mapped(room)) keep_result(str, maxchar, compact_data_offset);
      return str;
    }
    std::memset(out, 0, units * shape.width);
    Py_DECREF(str);
    return nullptr;
  }
  // A str of its kind must hold only code points of its kind when freed.
  std::memset(out, 0, units * shape.width);
  Py_DECREF(str);
  return PyUnicode_DecodeUTF8(data, static_cast<Py_ssize_t>(n), nullptr);
}

// Whether str_from_utf8 makes the str of `bytes` bytes in mapped pages.
bool str_mapped(size_t bytes) { return always_mapped(str_room(bytes, ANY_RESULT_KIND)); }

// Finds where a compact str keeps its text, from a decoded one of each
// width, and keeps it only if a str made by PyUnicode_New and filled there
// equals the decoded one.
void probe_compact_fill() {
  compact_data_offset = 0;
  static constexpr std::string_view SAMPLES[] = {"\xc3\xa9korvel", "\xc4\x80korvel", "\xf0\x9f\x98\x80korvel"};
  static constexpr Py_UCS4 MAXCHARS[] = {0xFF, 0xFFFF, 0x10FFFF};
  static constexpr unsigned WIDTHS[] = {1, 2, 4};
  static constexpr Py_UCS4 FIRST[] = {0xE9, 0x100, 0x1F600};
  constexpr std::string_view REST = "korvel";
  size_t found = 0;
  for (size_t k = 0; k < 3; ++k) {
    PyObject* ref = PyUnicode_DecodeUTF8(SAMPLES[k].data(), static_cast<Py_ssize_t>(SAMPLES[k].size()), nullptr);
    PyObject* made = ref != nullptr ? PyUnicode_New(static_cast<Py_ssize_t>(1 + REST.size()), MAXCHARS[k]) : nullptr;
    bool ok = made != nullptr;
    unsigned char units[7 * 4] = {};
    const unsigned w = WIDTHS[k];
    for (size_t j = 0; ok && j < 1 + REST.size(); ++j) {
      const uint32_t cp = j == 0 ? FIRST[k] : static_cast<unsigned char>(REST[j - 1]);
      std::memcpy(units + j * w, reinterpret_cast<const char*>(&cp), w);  // little-endian code units
    }
    // The fields of a compact str take 40 to 80 bytes in the interpreters
    // this module runs on; the text follows them, 8-byte aligned.
    size_t offset = 0;
    for (size_t at = 40; ok && offset == 0 && at <= 80; at += 8) {
      if (std::memcmp(reinterpret_cast<const char*>(ref) + at, units, 7 * w) == 0) offset = at;
    }
    ok = ok && offset != 0 && (found == 0 || offset == found);
    if (ok) {
      std::memcpy(reinterpret_cast<char*>(made) + offset, units, 7 * w);
      ok = PyUnicode_Compare(made, ref) == 0 && !PyErr_Occurred();
      if (!ok) std::memset(reinterpret_cast<char*>(made) + offset, 0, 7 * w);
    }
    PyErr_Clear();
    Py_XDECREF(made);
    Py_XDECREF(ref);
    if (!ok) return;
    found = offset;
  }
  compact_data_offset = found;
}

}  // namespace

void probe_ascii_fill() {
  probe_compact_fill();
  probe_hash_field();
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
    if (ascii_fill_works) ascii_data_offset = static_cast<size_t>(data - reinterpret_cast<char*>(s));
  }
  PyErr_Clear();
  Py_DECREF(s);
}

bool ascii_fill_available() { return ascii_fill_works; }

size_t new_str_text_offset(Py_UCS4 maxchar) {
  return maxchar <= 127 ? (ascii_fill_works ? ascii_data_offset : 0) : compact_data_offset;
}

const char* units_of_constant(std::string_view text, unsigned width) {
  if (width == 1) return text.data();
  // (the resolver, every parse document's constant, is widened by the compiler)
  if (const std::string_view resolver = resolver_value_json();
      text.data() == resolver.data() && text.size() == resolver.size())
    return static_cast<const char*>(resolver_value_units(width));
  struct Units {
    std::string_view text;
    std::unique_ptr<char[]> units;
  };
  static Units made[2];
  Units& u = made[width == 2 ? 0 : 1];
  if (u.text.data() != text.data() || u.text.size() != text.size()) {
    u.units = std::make_unique<char[]>(text.size() * width);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    if (!decode_utf8_into(s, text.size(), u.units.get(), text.size(), width, false, 0))
      internal_fault("a str's constant is not ASCII");
    u.text = text;
  }
  return u.units.get();
}

Py_UCS4 str_maxchar(std::string_view utf8) {
  // The widest character of well-formed UTF-8 has the greatest lead byte,
  // which is its greatest byte: no count is needed, only that maximum.
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  unsigned char most = 0;
  size_t i = 0;
#if defined(__SSE2__)
  __m128i lanes = _mm_setzero_si128();
  for (; i + 64 <= n; i += 64) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 48));
    lanes = _mm_max_epu8(lanes, _mm_max_epu8(_mm_max_epu8(a, b), _mm_max_epu8(c, d)));
  }
  unsigned char bytes[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), lanes);
  for (unsigned char b : bytes) most = std::max(most, b);
#endif
  for (; i < n; ++i) most = std::max(most, s[i]);
  if (most < 0x80) return 127;
  return most >= 0xF0 ? 0x10FFFF : most >= 0xC4 ? 0xFFFF : 0xFF;
}

StrStorage::StrStorage(Py_UCS4 maxchar) { set_width(maxchar); }

void StrStorage::set_width(Py_UCS4 maxchar) {
  // (a str wider than ASCII is filled only where its text was found)
  if (maxchar <= 127 || compact_data_offset == 0) return;
  maxchar_ = maxchar;
  width_ = maxchar <= 0xFF ? 1 : maxchar <= 0xFFFF ? 2 : 4;
}

StrStorage::~StrStorage() { drop(); }

void StrStorage::drop() {
  if (str_ == nullptr) return;
  // a text never handed out may hold anything: cleared to ASCII first, as
  // far as it was written and the heap's block left it (a large block's
  // pages past the text were never touched and are zero: an error must not
  // fault in the whole estimate of a document)
  if (data_ != nullptr) {
    const size_t dirty = finished_ || abandoned_ ? std::max(used_, dirty_) : capacity_;
    clear_unhanded(std::min(dirty, capacity_));
    // A block mapped for the str alone is kept as a dropped result is: the
    // next call's text is made in its pages, not in pages mapped and
    // faulted in afresh (an error after a long token mapped its estimate
    // on every call where huge pages are not to be had). It is kept at the
    // length that was written: the next str made in it at that length
    // clears no more than that when it too is dropped (a failing call's
    // estimate runs far past the source it wrote).
    const size_t units = std::max<size_t>((std::min(dirty, capacity_) + width_ - 1) / width_, 1);
    if (mapped_ && (units * width_ >= capacity_ || PyUnicode_Resize(&str_, static_cast<Py_ssize_t>(units)) == 0))
      keep_result(str_, maxchar_, new_str_text_offset(maxchar_));
    else if (mapped_)
      PyErr_Clear();  // (the str is as it was, and freed below)
  }
  Py_CLEAR(str_);
  data_ = nullptr;
  capacity_ = offered_ = 0;
}

void StrStorage::clear_unhanded(size_t dirty) {
  // A large block of the heap is taken as a whole at the writer's estimate,
  // and a short text (a rendering of comments, an error) writes little of
  // it: past what was written, only the pages the heap had used before are
  // cleared. Its pages new to the process read as zero already, and
  // writing zeros there faulted in the whole estimate on the call after a
  // first (some 320 pages for an empty rendering of a 1 MB comment).
  const size_t written = finished_ || abandoned_ ? std::min(used_, dirty) : 0;
  if (mapped_ || dirty - written < MAPPED_BUFFER_MIN) {
    std::memset(data_, 0, dirty);
    return;
  }
  std::memset(data_, 0, written);
  zero_written_pages(data_ + written, dirty - written);
}

void StrStorage::note_heap_outgrown(size_t left) {
  // (a block as small as the heap serves to any caller is kept, warm, for
  // the next one: given back, the next call's text faulted its pages in
  // again)
  if (left >= MAPPED_BUFFER_MIN) release_free_heap_pages();
  // (never one short of the size large buffers are mapped at: a text far
  // past a short estimate, as a huge indentation's, would have every short
  // text after it mapped)
  const size_t from = std::max(first_want_, MAPPED_BUFFER_MIN);
  if (from < heap_outgrown_from.load(std::memory_order_relaxed))
    heap_outgrown_from.store(from, std::memory_order_relaxed);
}

size_t StrStorage::mapped_bytes() const {
  return (wide() ? compact_data_offset : ascii_data_offset) + capacity_ + width_;
}

void StrStorage::offer(size_t min_capacity, size_t used) {
  const uintptr_t base = reinterpret_cast<uintptr_t>(data_);
  if (huge_later_ && min_capacity > offered_) ask_huge_pages(used);
  // the huge page of the final zero
  const size_t last = (base + capacity_) / HUGE_PAGE * HUGE_PAGE - base;
  while (huge_ && offered_ < min_capacity && offered_ < last) {
    // (the huge page that holds the first byte not offered)
    const uintptr_t at = (base + offered_) / HUGE_PAGE * HUGE_PAGE;
    if (!fault_in_huge_page(str_, mapped_bytes(), at, huge_saved_)) {
      huge_ = false;
      break;
    }
    offered_ = static_cast<size_t>(at + HUGE_PAGE - base);
  }
  if (offered_ >= min_capacity) return;
  if (huge_ && offered_ < capacity_) collapse_huge_page(base + offered_);
  offered_ = capacity_;
}

void StrStorage::ask_huge_pages(size_t used) {
  // (tried on the huge page past what was offered)
  const uintptr_t base = reinterpret_cast<uintptr_t>(data_);
  huge_later_ = false;
  const size_t fields = wide() ? compact_data_offset : ascii_data_offset;
  huge_saved_ = 0;
  const uintptr_t faulted = advise_huge_range(str_, mapped_bytes(), fields + offered_, &huge_saved_, fields + used);
  huge_ = faulted > base + offered_;
  if (huge_) offered_ = std::min(static_cast<size_t>(faulted - base), capacity_);
}

char* StrStorage::grow(size_t used, size_t min_capacity, size_t& capacity) {
  (void)used;  // the str keeps its whole contents when it is resized
  if (!wide_source_.empty()) {
    set_width(str_maxchar(wide_source_));
    wide_source_ = {};
  }
  if (str_ != nullptr && min_capacity <= capacity_) {
    offer(min_capacity, used);
    capacity = offered_;
    return data_;
  }
  size_t want = capacity_ + capacity_ / 2;
  if (want < min_capacity) want = min_capacity;
  // The kept result, made in at its own length, that the text outgrows is
  // grown at once to what the first block was asked at (its estimate):
  // grown bit by bit from a short result it would be remapped again and
  // again.
  if (str_ != nullptr && at_own_length_ && want < first_room_) want = first_room_;
  // The first block is made at the writer's estimate; a large one is mapped
  // and grows by remapping, so it needs to reserve no more than
  // FIRST_MAPPED_MAX. An estimate runs to about twice its text: up to twice
  // what the heap serves, the text mostly fits the heap's largest block, and
  // starts there (one that outgrows it moves to mapped pages once).
  // A wide str's text is first written as UTF-8, then decoded in place at
  // up to `width_` bytes a character: its first block is made that large.
  if (str_ == nullptr && want <= SIZE_MAX / width_) want *= width_;
  if (str_ == nullptr && want > FIRST_MAPPED_MAX) want = FIRST_MAPPED_MAX;
  if (str_ == nullptr && want > HEAP_SERVED_MAX && want <= 2 * HEAP_SERVED_MAX) want = HEAP_SERVED_MAX;
  size_t room = str_room(want, maxchar_, str_ != nullptr && !mapped_);
  if (str_ == nullptr) {
    first_want_ = want;
    // An estimate as large as one whose text outgrew the heap before starts
    // in mapped pages: the text is written once, not in the heap first and
    // then again in fresh pages.
    if (OUTSIDE_BUFFERS_MAPPED && !always_mapped(room) && want >= heap_outgrown_from.load(std::memory_order_relaxed))
      room = ALWAYS_MAPPED_MIN;
  }
  const bool leaves_heap = str_ != nullptr && !mapped_ && always_mapped(room);
  const bool first = str_ == nullptr;
  const size_t left = capacity_;  // (the heap's block, where the text leaves it)
  if (first) first_room_ = room;
  char* data = first ? start(room, first_want_) : resize(room);
  // A str that outgrew the heap was copied into a mapped block; the block it
  // left is free but still resident, at the size of a large document.
  if (leaves_heap) note_heap_outgrown(left);
  // resize offers a str taking huge pages only up to the huge page it
  // faulted in (a fresh mapping) or what was offered before (a remapped
  // one), which may fall short of what the writer must write now: it is
  // offered that much, unless this is the first block, made at an estimate
  // the writer may be given in part.
  if (!first && offered_ < min_capacity) offer(min_capacity, used);
  capacity = offered_;
  return data;
}

char* StrStorage::start(size_t room, size_t expected, size_t kept_units) {
  expected_ = expected;
  kept_units_ = kept_units;
  char* data = resize(room);
  heap_pages_ = mapped_ ? HeapPages::Unknown : heap_pages(data_, capacity_);
  if (!kept_results.map_instead(heap_pages_ == HeapPages::Fresh)) return data;
  // (what the heap's block held cleared first, as a str must be freed)
  zero_written_pages(data_, capacity_);
  Py_CLEAR(str_);
  data_ = nullptr;
  capacity_ = offered_ = dirty_ = 0;
  return resize(ALWAYS_MAPPED_MIN);
}

char* StrStorage::resize(size_t want) {
  if (want == 0) want = 1;  // PyUnicode_New(0) is the shared empty str
  // fields before the text, and the final zero
  const size_t overhead = (wide() ? compact_data_offset : ascii_data_offset) + width_;
  if (always_mapped(want)) want = huge_fitted(want, overhead, width_);
  if (want > static_cast<size_t>(PY_SSIZE_T_MAX)) throw std::bad_alloc();
  // (a block mapped for the str is the allocator's concern no more)
  if (!mapped_) let_heap_serve(want + STR_HEADER_ROOM);
  size_t units = (want + width_ - 1) / width_;
  // A mapped str whose last huge page, that of its final zero, is not yet
  // one: growing it puts that page inside the text.
  const size_t grown_from = str_ != nullptr && mapped_ && offered_ < capacity_ ? capacity_ : 0;
  const size_t offered_before = offered_;
  // A block mapped afresh asks for huge pages once its text passes what
  // was written in it (the str's fields, or the text it was copied from in
  // the heap: see below); grown by remapping, it keeps what it asked where
  // it takes huge pages, and asks anew where it does not (it never asked,
  // or its pages turned dear), once its text passes the huge page its old
  // end lies in. One made in the kept result has that result's pages, and
  // asks once it is grown by remapping past the length it was first asked
  // at: a page faulted in at once past them could go unused (a text as long
  // as the last fits them), and one made at that result's own length grows
  // to that first length at once, where it was made before.
  bool fresh_mapping = false;
  size_t written_before = overhead - width_;
  const bool made = str_ == nullptr;
  huge_later_ = false;
  size_t text_before = written_before;  // the bytes from the str's address that may hold its text
  if (made) {
    size_t written = 0;
    str_ = new_str(units, maxchar_, want, written, kept_units_);
    if (str_ == nullptr) throw std::bad_alloc();
    dirty_ = std::max(dirty_, written);
    text_before += written;
    fresh_mapping = written == 0;
    at_own_length_ = written != 0;
    huge_ = false;
  } else {
    fresh_mapping = (!mapped_ || !huge_) && !at_own_length_;
    at_own_length_ = false;
    written_before += capacity_;
    text_before = written_before;
    // A text leaving the heap is copied into a block mapped for it: the
    // kept result is let go first, not held beside both; one growing in
    // the heap lets it go as a large str the heap makes does.
    if (!mapped_ && always_mapped(want)) Py_XDECREF(take_kept_result(maxchar_));
    else if (!mapped_) let_go_kept_beside(want, maxchar_);
    if (PyUnicode_Resize(&str_, static_cast<Py_ssize_t>(units)) < 0) {
      throw std::bad_alloc();  // the str and its data are as they were
    }
  }
  // Whether the block is mapped for the str alone, told by how it was made
  // and not by its size: one made past what the heap serves (the kept
  // result among them) stays mapped at any length it is cut or grown to,
  // and one the heap served is mapped once it grows that large.
  mapped_ = mapped_ || always_mapped(want);
  // the str may have moved: its old data is gone
  data_ = wide() ? reinterpret_cast<char*>(str_) + compact_data_offset : ascii_data(str_, units);
  capacity_ = data_ != nullptr ? units * width_ : 0;
  if (data_ == nullptr) throw std::bad_alloc();
  // (the pages its last text set aside, written, where it grew over them)
  if (const size_t back = mapped_ ? put_back_pages(str_, text_before, overhead - width_ + capacity_) : 0) {
    dirty_ = std::max(dirty_, back - (overhead - width_));
    written_before = std::max(written_before, back);
  }
  want = capacity_;
  // A str this large is mapped afresh where the caller keeps its results
  // (or the thread has none to make it in): it is faulted in a huge page at
  // a time where that pays.
  offered_ = capacity_;
  // A new str asks for none until its text passes its first small pages
  // (HUGE_ASKED_AFTER): an estimate may run far past its text (a few bytes
  // rendered from a source of comments), and a trial made at once would
  // make a huge page of memory the text never reaches. One whose text is
  // expected to end within the huge page after the one it starts in asks
  // for none until its text passes that one: a page a trial faulted in at
  // once would be most of its memory, and the text needs one only where it
  // outgrows its estimate. A str grown into a fresh mapping (from the heap,
  // or a mapped one that took small pages) asks for none until its text
  // passes the huge page its written part ends in: it is grown to its whole
  // estimate however little its text outgrew the last block (a document of
  // 120 KB, of a size the heap had not served, went from 100 KB to 34 MB),
  // and a trial made at once faulted in the huge page after that one and
  // made the one it ends in huge, for a text that mostly ends short of
  // either (0.5-4 ms a call whose work took 0.1). Until then each is offered
  // small pages, and asks once its text needs more (offer): a grown one
  // tries the huge page after what was written, which a large text reaches
  // at once.
  const bool small = expected_ <= SIZE_MAX / 2 && small_text(data_, expected_ + width_);
  if (mapped_ && fresh_mapping) {
    huge_later_ = true;
    huge_ = false;
    const uintptr_t base = reinterpret_cast<uintptr_t>(data_), start = reinterpret_cast<uintptr_t>(str_);
    uintptr_t until = (start + written_before) / HUGE_PAGE * HUGE_PAGE + HUGE_PAGE;
    if (made) until = small ? (base / HUGE_PAGE + 2) * HUGE_PAGE : base - written_before + HUGE_ASKED_AFTER;
    offered_ = std::min(static_cast<size_t>(until - base), capacity_);
  }
  if (mapped_ && huge_) {
    // Offered a huge page at a time, each faulted in ahead of the text and
    // timed (offer), and short of the huge page of the final zero.
    const uintptr_t base = reinterpret_cast<uintptr_t>(data_);
    const uintptr_t last = (base + capacity_) / HUGE_PAGE * HUGE_PAGE;
    // (a remapped one, which kept what it asked: a fresh mapping waits)
    if (last > base) offered_ = std::min(offered_before, static_cast<size_t>(last - base));
    // (the page the old final zero kept small would be faulted in 4 KB at
    // a time as the text crosses it)
    const uintptr_t old_last = (reinterpret_cast<uintptr_t>(data_) + grown_from) / HUGE_PAGE * HUGE_PAGE;
    if (grown_from != 0 && grown_from < capacity_ && old_last > reinterpret_cast<uintptr_t>(data_) && old_last < last)
      collapse_huge_page(old_last);
  }
  // A block from the heap may hold anything; a mapped one's new pages are
  // zero, and it holds what it was grown from (and, made in the kept
  // result, that result's text).
  if (!mapped_) dirty_ = want;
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

// The least constant a str takes: a shorter one costs less written.
constexpr size_t CONSTANT_MIN = size_t(4) << 10;

bool StrStorage::takes_constant(size_t at, std::string_view text) {
  // (one a text, in the room the writer was offered)
  if (!wide() || str_ == nullptr || !constant_.empty() || text.size() < CONSTANT_MIN || at > offered_ ||
      text.size() > offered_ - at)
    return false;
  constant_ = text;
  constant_at_ = at;
  return true;
}

std::optional<PyObject*> StrStorage::release_around_constant() {
  const size_t at = constant_at_, n = constant_.size();
  if (ascii_from_ > at || at > n || used_ - at < n) return std::nullopt;
  const auto* s = reinterpret_cast<const unsigned char*>(data_);
  const WideLayout layout = wide_layout(s, at, width_);
  const Utf8Shape& shape = layout.shape;
  if (shape.ascii || shape.width != width_) return std::nullopt;
  const size_t tail = used_ - at - n, w = width_;
  const size_t length = shape.length + n + tail;
  // room for the units, and for the UTF-8 before the constant moved up
  const size_t room = std::max(length * w, layout.backward ? 0 : layout.shift + at);
  if (room > capacity_) return std::nullopt;
  if (room > offered_) offer(room, used_);
  used_ = std::max(used_, room);  // what the str must be cleared of, should the decoding fail
  const char* units = units_of_constant(constant_, width_);
  bool decoded = true;
  if (w == 1) {
    // every part's units at or before its bytes: front to back
    decoded = decode_utf8_into(s, at, data_, shape.length, 1);
    std::memcpy(data_ + shape.length, units, n);
    std::memmove(data_ + shape.length + n, data_ + at + n, tail);
  } else {
    // The part past the constant first: its units lie past its bytes (the
    // constant's units alone, at least twice its bytes, reach past what
    // lies before the constant), then the part before, which its units and
    // its moved UTF-8 keep below them, then the constant over its bytes.
    char* tail_units = data_ + (shape.length + n) * w;
    decode_utf8_into(s + at + n, tail, tail_units, tail, width_, true, 0);
    if (layout.backward) {
      decoded = decode_utf8_into(s, at, data_, shape.length, width_, true);
    } else {
      std::memmove(data_ + layout.shift, data_, at);
      decoded = decode_utf8_into(s + layout.shift, at, data_, shape.length, width_);
    }
    std::memcpy(data_ + shape.length * w, units, n * w);
  }
  if (!decoded) internal_fault("a document is not well-formed UTF-8");
  if (length * w != capacity_ && PyUnicode_Resize(&str_, static_cast<Py_ssize_t>(length)) < 0) return nullptr;
  return hand_out();
}

void StrStorage::note_handed_out() {
  if (heap_pages_ != HeapPages::Unknown) kept_results.note(heap_pages_ == HeapPages::Fresh);
}

PyObject* StrStorage::release() {
  if (!finished_ || str_ == nullptr) internal_fault("a document's storage was released unfinished");
#ifndef NDEBUG
  for (size_t i = 0; ascii_ && i < used_; ++i) {
    if (static_cast<unsigned char>(data_[i]) > 0x7F) internal_fault("a document said to be ASCII is not");
  }
#endif
  if (wide()) return release_wide();
  if (!ascii_) return str_from_utf8(data_, used_);
  if (used_ == 0) return PyUnicode_FromStringAndSize("", 0);
  if (used_ != capacity_) {
    if (PyUnicode_Resize(&str_, static_cast<Py_ssize_t>(used_)) < 0) return nullptr;
  }
  return hand_out();
}

PyObject* StrStorage::hand_out() {
  note_handed_out();
  if (mapped_) keep_result(str_, maxchar_, new_str_text_offset(maxchar_));
  PyObject* out = str_;
  str_ = nullptr;
  return out;
}

PyObject* StrStorage::release_wide() {
  if (!constant_.empty()) {
    if (std::optional<PyObject*> out = release_around_constant()) return *out;
    // (decoded whole: the constant's bytes go into the UTF-8 first)
    std::memcpy(data_ + constant_at_, constant_.data(), constant_.size());
  }
  const WideLayout layout = wide_layout(reinterpret_cast<const unsigned char*>(data_), used_, width_, ascii_from_);
  const Utf8Shape& shape = layout.shape;
  // A text narrower than the str made for it (its widest character was
  // not written) is a str of its own.
  const bool fits = !shape.ascii && shape.width == width_;
  if (used_ == 0 || !fits) return shape.ascii ? PyUnicode_DecodeUTF8(data_, static_cast<Py_ssize_t>(used_), nullptr)
                                              : str_from_utf8(data_, used_);
  // Decoded back to front, the text needs room for its units alone; front
  // to back, for its UTF-8 moved up by the shift first.
  const size_t room = layout.backward ? std::max(used_, shape.length * width_) : used_ + layout.shift;
  // A heap block too small to decode the text in is not grown: the
  // allocator would copy it, into fresh pages it cannot advise first where
  // the text is past what the heap serves. The text is decoded from it
  // straight into a str of its own; when that one is mapped, the next
  // estimate as large starts in mapped pages.
  if (room > capacity_ && !mapped_) {
    PyObject* out = str_from_utf8(data_, used_);
    const size_t left = capacity_;
    drop();
    if (str_mapped(shape.length * width_ + compact_data_offset + width_)) note_heap_outgrown(left);
    return out;
  }
  if (room > capacity_) resize(room);
  if (room > offered_) offer(room, used_);
  const size_t written = used_;
  used_ = room;  // what the str must be cleared of, should the decoding fail
  const size_t from = layout.backward ? 0 : layout.shift;
  if (from != 0) std::memmove(data_ + from, data_, written);
  if (!decode_utf8_into(reinterpret_cast<const unsigned char*>(data_ + from), written, data_, shape.length, width_,
                        layout.backward, ascii_from_)) {
    internal_fault("a document is not well-formed UTF-8");
  }
  // A mapped str cut short of the UTF-8 it held sets those pages aside for
  // the next text made in it (set_aside_pages.h).
  if (mapped_ && shape.length * width_ < written)
    set_aside_pages(str_, compact_data_offset + (shape.length + 1) * width_ + SET_ASIDE_GAP,
                    compact_data_offset + room);
  if (shape.length * width_ != capacity_ && PyUnicode_Resize(&str_, static_cast<Py_ssize_t>(shape.length)) < 0)
    return nullptr;
  return hand_out();
}

PyObject* str_from_text(std::string_view text) {
  if (!ascii_fill_works || text.empty()) {
    return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
  }
  if (text.size() < MAPPED_BUFFER_MIN) {
    // A short text's str is the heap's at its length whatever came before
    // (as a StrStorage would make it): made and filled here.
    PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(text.size()), 127);
    if (str == nullptr) return nullptr;
    char* data = reinterpret_cast<char*>(str) + ascii_data_offset;
    if (copy_ascii(data, text.data(), text.size())) return str;
    std::memset(data, 0, text.size());  // (an ASCII str holds only ASCII when freed)
    Py_DECREF(str);
    return str_from_utf8(text.data(), text.size());
  }
  StrStorage storage;  // made once, at the text's size or mapped, and cut to it
  // (made in the kept result at the text's length)
  char* data = storage.start(str_room(text.size(), 127), text.size(), text.size());
  storage.finish(text.size(), copy_ascii(data, text.data(), text.size()));
  return storage.release();
}

}  // namespace korvel::py
