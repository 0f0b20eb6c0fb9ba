// The per-call arena and the vocabulary types of the syntax tree.
//
// Every call owns one Arena; the tree, its lists and decoded strings live in
// it and die with it. Nothing allocated here is ever destroyed one by one, so
// every type placed in the arena must be trivially destructible.
//
// The one exception to "die with the call" is going back: `release_to(pos)`
// hands back everything allocated after `pos` (the parser does this when it
// abandons a trial parse). THE RULE: nothing allocated after a position may be
// used once the arena went back to it; a value that must outlive the
// going-back lives outside the arena or was allocated before the position.
// Under AddressSanitizer the released memory is poisoned until it is handed
// out again, so a use that breaks the rule fails loudly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>

#include "syntax/fault.h"
#include "syntax/vocab/span.h"

#if defined(__SANITIZE_ADDRESS__)
#define KORVEL_ARENA_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEL_ARENA_POISONS 1
#endif
#endif
#if defined(KORVEL_ARENA_POISONS)
#include <sanitizer/asan_interface.h>
#define KORVEL_ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define KORVEL_ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace korvel {

// ---------------------------------------------------------------------------
// Arena: a bump allocator over a chain of malloc'd blocks.
// ---------------------------------------------------------------------------
class Arena {
 public:
  // `first_block` sizes the first block (e.g. from the source length); later
  // blocks double up to a cap, and an oversized request gets its own block.
  explicit Arena(size_t first_block = 4096);
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* allocate(size_t size, size_t align) {
    uintptr_t p = (reinterpret_cast<uintptr_t>(cur_) + (align - 1)) & ~uintptr_t(align - 1);
    if (p + size <= reinterpret_cast<uintptr_t>(end_) && cur_ != nullptr) {
      cur_ = reinterpret_cast<char*>(p + size);
      KORVEL_ARENA_UNPOISON(reinterpret_cast<void*>(p), size);
      return reinterpret_cast<void*>(p);
    }
    return allocate_slow(size, align);
  }

  // Uninitialised storage for n values of T.
  template <class T>
  T* allocate_array(size_t n) {
    static_assert(std::is_trivially_destructible_v<T>, "arena values are never destroyed");
    if (n == 0) return nullptr;
    return static_cast<T*>(allocate(sizeof(T) * n, alignof(T)));
  }

  // Builds one T in the arena.
  template <class T, class... Args>
  T* make(Args&&... args) {
    static_assert(std::is_trivially_destructible_v<T>, "arena values are never destroyed");
    void* p = allocate(sizeof(T), alignof(T));
    return ::new (p) T{static_cast<Args&&>(args)...};
  }

  // Copies text into the arena (no terminating NUL).
  std::string_view copy_text(std::string_view s) {
    if (s.empty()) return {};
    char* p = static_cast<char*>(allocate(s.size(), 1));
    std::memcpy(p, s.data(), s.size());
    return {p, s.size()};
  }

  // Grows the allocation of `size` bytes at `p` to `new_size` bytes where it
  // stands, when it is the last one handed out and its block has room.
  bool extend(void* p, size_t size, size_t new_size) {
    char* c = static_cast<char*>(p);
    if (c + size != cur_ || new_size > static_cast<size_t>(end_ - c)) return false;
    KORVEL_ARENA_UNPOISON(cur_, new_size - size);
    cur_ = c + new_size;
    return true;
  }
  // Shrinks the allocation of `size` bytes at `p` to `new_size` bytes when it
  // is the last one handed out (else keeps it whole).
  void shrink(void* p, size_t size, size_t new_size);

  // Memory outside the blocks for a buffer that grows by reallocation (a long
  // list): a large one is pages of its own, moved by remapping them, so
  // growth neither copies it nor leaves the outgrown ones behind
  // (syntax/outside_buffer.h). The buffer
  // stays the caller's until `adopt` hands it to the arena, which then gives
  // it back with its blocks (or when a `release_to` goes back past the
  // adoption) to the thread's pool, which also serves the next one.
  // `regrow_outside(nullptr, n)` starts one; data is aligned to 16.
  static void* regrow_outside(void* data, size_t new_size);
  static void free_outside(void* data);
  void adopt(void* data);

  // Bytes handed out so far, less those given back (for tests and
  // output-size estimates); buffers adopted from outside are not counted.
  size_t used_bytes() const { return used_ + static_cast<size_t>(cur_ - block_start_); }

  // Where the bump pointer stands; `release_to` goes back to it.
  struct Position {
    const void* block = nullptr;
    const char* cur = nullptr;
    size_t used = 0;
    const void* adopted = nullptr;  // the last buffer adopted before it
  };
  Position position() const { return Position{head_, cur_, used_, adopted_}; }
  // Gives back everything allocated after `pos` (see THE RULE above): the bump
  // pointer goes back, and the blocks taken since are kept for the next
  // allocations, so a loop that allocates and goes back never calls malloc
  // again; buffers adopted since are freed. A position that is not behind the
  // current one (already given back past, or ahead) gives back nothing.
  void release_to(const Position& pos);

 private:
  struct Block {
    Block* prev;
    size_t size;
    size_t used_before;  // `used_` while this block is the current one
  };
  void* allocate_slow(size_t size, size_t align);
  void* take_spare(size_t need);
  void free_adopted_after(const void* last_kept);

  struct Adopted;  // the header before a buffer from outside

  Block* head_ = nullptr;
  Block* spare_ = nullptr;  // blocks given back by `release_to`, linked by `prev`
  char* cur_ = nullptr;
  char* end_ = nullptr;
  char* block_start_ = nullptr;
  size_t next_size_;
  size_t used_ = 0;
  Adopted* adopted_ = nullptr;  // newest first, linked by `prev`
};

// ---------------------------------------------------------------------------
// Box<T>: an owned child held by reference, never null once built.
// OptBox<T>: the same, nullable. Both work with incomplete T.
// ---------------------------------------------------------------------------
template <class T>
struct Box {
  T* ptr = nullptr;

  T& operator*() const { return *ptr; }
  T* operator->() const { return ptr; }
  T* get() const { return ptr; }
};

template <class T>
struct OptBox {
  T* ptr = nullptr;

  OptBox() = default;
  OptBox(std::nullptr_t) {}
  OptBox(std::nullopt_t) {}
  OptBox(Box<T> b) : ptr(b.ptr) {}
  explicit OptBox(T* p) : ptr(p) {}

  explicit operator bool() const { return ptr != nullptr; }
  bool has_value() const { return ptr != nullptr; }
  T& operator*() const { return *ptr; }
  T* operator->() const { return ptr; }
  T* get() const { return ptr; }
};

// FlatBox<R>: a Box<R> of a record R (without a Meta of its own) whose
// members count as members of the record holding the box, in R's order, as
// if they were declared there in its place: the JSON writer and reader and
// schema_dump show them so. It keeps a node small where its members would
// not fit inline. Every other algorithm sees a Box<R>.
template <class R>
struct FlatBox {
  R* ptr = nullptr;

  FlatBox() = default;
  FlatBox(Box<R> b) : ptr(b.ptr) {}

  R& operator*() const { return *ptr; }
  R* operator->() const { return ptr; }
  R* get() const { return ptr; }
};

// Builds a T in the arena and boxes it.
template <class T, class... Args>
Box<T> box(Arena& a, Args&&... args) {
  return Box<T>{a.make<T>(static_cast<Args&&>(args)...)};
}

// A copy of `v` in the arena when it is present; null when it is not.
template <class T>
OptBox<T> opt_box(Arena& a, const std::optional<T>& v) {
  if (!v) return OptBox<T>{};
  return OptBox<T>(box<T>(a, *v));
}

// ---------------------------------------------------------------------------
// List<T>: pointer + length in the arena; an empty list has a null pointer.
// OptList<T>: a list that can also be absent as a whole (absent != []).
// ---------------------------------------------------------------------------
template <class T>
struct List {
  T* ptr = nullptr;
  uint32_t len = 0;

  uint32_t size() const { return len; }
  bool empty() const { return len == 0; }
  T* begin() const { return ptr; }
  T* end() const { return ptr + len; }
  T& operator[](uint32_t i) const { return ptr[i]; }
  T& front() const { return ptr[0]; }
  T& back() const { return ptr[len - 1]; }
};

template <class T>
struct OptList {
  T* ptr = nullptr;
  uint32_t len = 0;
  bool present = false;

  OptList() = default;
  OptList(std::nullptr_t) {}
  OptList(std::nullopt_t) {}
  OptList(List<T> l) : ptr(l.ptr), len(l.len), present(true) {}

  static OptList absent() { return {}; }
  explicit operator bool() const { return present; }
  bool has_value() const { return present; }
  List<T> value() const { return List<T>{ptr, len}; }
  List<T> operator*() const { return List<T>{ptr, len}; }
  uint32_t size() const { return len; }
  T* begin() const { return ptr; }
  T* end() const { return ptr + len; }
};

// Copies n values into the arena as a list.
template <class T>
List<T> copy_list(Arena& a, const T* items, size_t n) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (n == 0) return {};
  if (n > 0xFFFFFFFFu) internal_fault("list longer than u32::MAX items");
  T* p = a.allocate_array<T>(n);
  std::memcpy(static_cast<void*>(p), static_cast<const void*>(items), sizeof(T) * n);
  return List<T>{p, static_cast<uint32_t>(n)};
}

// ---------------------------------------------------------------------------
// ListBuilder<T, N>: collects items in an inline buffer of N; when it
// overflows, it continues in a doubling buffer in the arena, which grows where
// it stands while nothing else was allocated after it. A list that outgrows
// LIST_OUTSIDE_BYTES moves to a buffer outside the arena that grows by
// reallocation, so a long list leaves no outgrown copies in the arena.
// `finish` copies the inline items into the arena once, or hands over the
// buffer (an arena buffer's unused tail is given back when it is the last
// allocation; a buffer from outside is adopted by the arena). No heap
// allocation for short lists. A builder abandoned unfinished frees its buffer
// from outside. Usable on the stack only.
// ---------------------------------------------------------------------------
inline constexpr size_t LIST_OUTSIDE_BYTES = size_t(8) << 10;

template <class T, uint32_t N = 8>
class ListBuilder {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(alignof(T) <= 16, "buffers from outside the arena are aligned to 16");

 public:
  explicit ListBuilder(Arena& a) : arena_(&a) {}
  ListBuilder(const ListBuilder&) = delete;
  ListBuilder& operator=(const ListBuilder&) = delete;
  ~ListBuilder() {
    if (outside_) Arena::free_outside(buf_);
  }

  void push(const T& v) {
    if (len_ == cap_) grow();
    std::memcpy(static_cast<void*>(data() + len_), static_cast<const void*>(&v), sizeof(T));
    ++len_;
  }
  uint32_t size() const { return len_; }
  bool empty() const { return len_ == 0; }
  T& operator[](uint32_t i) { return data()[i]; }
  T& back() { return data()[len_ - 1]; }
  void pop() { --len_; }
  void clear() { len_ = 0; }

  List<T> finish() {
    if (len_ == 0) return {};
    List<T> l;
    if (buf_ == nullptr) {
      l = copy_list(*arena_, inline_ptr(), len_);
    } else {
      l = List<T>{buf_, len_};
      if (outside_) {
        arena_->adopt(buf_);
      } else {
        arena_->shrink(buf_, sizeof(T) * cap_, sizeof(T) * len_);
      }
    }
    buf_ = nullptr;
    outside_ = false;
    len_ = 0;
    cap_ = N;
    return l;
  }

 private:
  T* inline_ptr() { return reinterpret_cast<T*>(inline_); }
  T* data() { return buf_ != nullptr ? buf_ : inline_ptr(); }
  void grow() {
    if (cap_ >= 0x80000000u) internal_fault("list longer than u32::MAX items");
    const uint32_t ncap = cap_ * 2;
    const size_t size = sizeof(T) * cap_;
    const size_t new_size = sizeof(T) * ncap;
    if (outside_) {
      buf_ = static_cast<T*>(Arena::regrow_outside(buf_, new_size));
    } else if (buf_ != nullptr && arena_->extend(buf_, size, new_size)) {
      // grown where it stands
    } else {
      T* n = nullptr;
      if (new_size > LIST_OUTSIDE_BYTES) {
        n = static_cast<T*>(Arena::regrow_outside(nullptr, new_size));
        outside_ = true;
      } else {
        n = arena_->allocate_array<T>(ncap);
      }
      std::memcpy(static_cast<void*>(n), static_cast<const void*>(data()), sizeof(T) * len_);
      if (buf_ != nullptr) arena_->shrink(buf_, size, 0);
      buf_ = n;
    }
    cap_ = ncap;
  }

  Arena* arena_;
  T* buf_ = nullptr;  // null while the items are inline
  uint32_t len_ = 0;
  uint32_t cap_ = N;
  bool outside_ = false;  // `buf_` is outside the arena
  alignas(T) unsigned char inline_[sizeof(T) * N];
};

// ---------------------------------------------------------------------------
// Str: text held in the arena or in the source (not NUL-terminated).
// ---------------------------------------------------------------------------
struct Str {
  const char* ptr = nullptr;
  uint32_t len = 0;

  Str() = default;
  Str(std::string_view s) : ptr(s.data()), len(static_cast<uint32_t>(s.size())) {}
  std::string_view view() const { return {ptr, len}; }
  operator std::string_view() const { return view(); }
  uint32_t size() const { return len; }
  bool empty() const { return len == 0; }
};

inline Str copy_str(Arena& a, std::string_view s) { return Str(a.copy_text(s)); }

// ---------------------------------------------------------------------------
// NodeId: unique within one parse; 0 only before it is set.
// Meta: the span and node id that nearly every node carries last.
// ---------------------------------------------------------------------------
struct NodeId {
  uint32_t value = 0;

  bool is_set() const { return value != 0; }
  friend constexpr bool operator==(NodeId, NodeId) = default;
};

struct Meta {
  Span span;
  NodeId node_id;
};

static_assert(std::is_trivially_destructible_v<Box<int>> && std::is_trivially_copyable_v<List<int>>);
static_assert(std::is_trivially_copyable_v<OptList<int>> && std::is_trivially_copyable_v<Str>);
static_assert(std::is_trivially_copyable_v<Meta>);

}  // namespace korvel
