// Memory kept for the thread's next call: the arena's blocks and the output
// buffer. Reusing them spares the page faults and the zero-filling of fresh
// memory that a large call otherwise pays every time. This is an allocator
// detail, not state: what is handed out is uninitialised storage (or an
// empty string), so nothing observable carries over from one call to the
// next. Each pool is capped; memory above the cap is given back at once.
// What a thread keeps when it ends is left to the process, within the same
// caps, for the next thread whose own pool has none.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace korvel {

// The most arena memory (all blocks together) and the largest output buffer
// a thread keeps between calls.
inline constexpr size_t ARENA_POOL_CAP = size_t(64) << 20;
inline constexpr size_t OUTPUT_POOL_CAP = size_t(64) << 20;

// A new arena block of at least `size` bytes, its real size written back;
// null when there is no memory. From MAPPED_BLOCK_MIN on it is pages mapped
// for it alone that may take huge pages (outside_buffer.h): the C allocator
// would map a block that large afresh anyway, in small pages, and one too
// large for the pool is made again by every call that needs it.
inline constexpr size_t MAPPED_BLOCK_MIN = size_t(32) << 20;
void* allocate_block(size_t& size);

// A block of at least `min_size` bytes from the thread's pool, its real size
// in `size`; null when the pool has none that large.
void* take_pooled_block(size_t min_size, size_t& size);
// Keeps a block for later (or frees it when the pool is full).
void give_back_block(void* block, size_t size);

// The buffers long lists grow in outside the arena, pooled apart from its
// blocks: a list that outgrew the arena is a long one, so it takes the
// largest buffer kept, and seldom has to grow (and be copied) again.
inline constexpr size_t LIST_POOL_CAP = size_t(32) << 20;
void* take_pooled_list_buffer(size_t min_size, size_t& size);
void give_back_list_buffer(void* buffer, size_t size);

// Gives back every block and list buffer the thread keeps: for a call whose
// tree is gone before it writes a large text, which would otherwise stand
// on top of the memory kept for the next call.
void release_pooled_blocks();

// An empty string, with the capacity a previous call left when there is one.
std::string take_output_buffer();
// Keeps `s`'s storage for the thread's next call, unless it is above the cap
// (then it is freed).
void give_back_output_buffer(std::string&& s);

// The working vectors of a call (the token look-ahead, the interner's map and
// texts): a few per element type and thread, each kept up to the cap. Without
// them every large call grows its vectors by doubling into fresh memory, and
// the allocator, seeing that much freed at the top of its heap afterwards,
// hands it back to the system, so the next call faults all of it in again.
inline constexpr size_t VECTOR_POOL_CAP = size_t(32) << 20;

// Leaves everything the calling thread keeps (blocks, list buffers, the
// output buffer, working vectors) to the process, for a thread whose own
// pools have none, as the thread's end does; the thread may go on calling,
// and keeps what its later calls give back. For a thread about to end whose
// own end comes too late (a joined thread, whose caller may start the next
// at once), and for one whose call runs on another thread for a while (a
// call run again on a stack of its own, deep_stack.h).
void leave_thread_pools();

namespace memory_pool_detail {
template <class T>
struct VectorShelf;
template <class T>
void leave_shelf(VectorShelf<T>& shelf);

// The thread's shelves, of every element type, in a list (memory_pool.cpp),
// so that leave_thread_pools reaches them all.
struct ShelfLink {
  void (*leave)(ShelfLink*);
  ShelfLink* next = nullptr;
};
void link_shelf(ShelfLink* shelf);
void unlink_shelf(ShelfLink* shelf);

// What a shelf holds: storage of vectors of T, emptied, the largest last.
template <class T>
struct Shelf {
  static constexpr size_t SLOTS = 4;
  std::vector<T> kept[SLOTS];
  size_t count = 0;
};

template <class T>
struct VectorShelf : ShelfLink, Shelf<T> {
  bool closed = false;  // the thread is ending: keep nothing more
  VectorShelf() : ShelfLink{[](ShelfLink* s) { leave_shelf(*static_cast<VectorShelf*>(s)); }} { link_shelf(this); }
  ~VectorShelf() {
    closed = true;
    leave_shelf(*this);
    unlink_shelf(this);
  }
};
template <class T>
VectorShelf<T>& vector_shelf() {
  thread_local VectorShelf<T> shelf;
  return shelf;
}

// What the threads that ended left on their shelves for T, for a thread
// whose own shelf is empty (as the arena's blocks, memory_pool.cpp). Never
// destroyed: a thread may end while the process exits. One lock serves
// every T's; whether it holds any is read without it first.
template <class T>
struct LeftShelf {
  Shelf<T> shelf;
  bool any = false;  // read and written by __atomic_* alone
};
template <class T>
LeftShelf<T>& left_shelf() {
  static LeftShelf<T>* const left = new LeftShelf<T>;
  return *left;
}
void lock_left_shelves();
void unlock_left_shelves();

// The largest vector on the shelf, if any.
template <class T>
std::vector<T> take_from_shelf(Shelf<T>& shelf) {
  if (shelf.count == 0) return {};
  std::vector<T> v = std::move(shelf.kept[--shelf.count]);
  shelf.kept[shelf.count] = std::vector<T>();
  return v;
}

// Keeps `v`'s storage (emptied) on the shelf, unless it is full of larger
// ones or `v` is above the cap; otherwise `v` keeps it.
template <class T>
void shelve(Shelf<T>& shelf, std::vector<T>&& v) {
  if (v.capacity() > VECTOR_POOL_CAP / sizeof(T)) return;
  v.clear();
  // The shelf stays sorted by capacity, the largest last (taken first).
  size_t i = shelf.count;
  if (i == Shelf<T>::SLOTS) {
    if (v.capacity() <= shelf.kept[0].capacity()) return;
    for (size_t j = 1; j < i; ++j) shelf.kept[j - 1] = std::move(shelf.kept[j]);
    --i;
    --shelf.count;
  }
  while (i > 0 && shelf.kept[i - 1].capacity() > v.capacity()) {
    shelf.kept[i] = std::move(shelf.kept[i - 1]);
    --i;
  }
  shelf.kept[i] = std::move(v);
  ++shelf.count;
}

template <class T>
void leave_shelf(VectorShelf<T>& shelf) {
  if (shelf.count == 0) return;
  LeftShelf<T>& left = left_shelf<T>();
  lock_left_shelves();
  while (shelf.count != 0) shelve(left.shelf, take_from_shelf(shelf));
  __atomic_store_n(&left.any, left.shelf.count != 0, __ATOMIC_RELAXED);
  unlock_left_shelves();
}
}  // namespace memory_pool_detail

// An empty vector with the largest capacity the thread kept for T, if any,
// else the largest one ended threads left.
template <class T>
std::vector<T> take_pooled_vector() {
  auto& shelf = memory_pool_detail::vector_shelf<T>();
  if (shelf.closed) return {};
  if (shelf.count != 0) return memory_pool_detail::take_from_shelf(shelf);
  auto& left = memory_pool_detail::left_shelf<T>();
  if (!__atomic_load_n(&left.any, __ATOMIC_RELAXED)) return {};
  memory_pool_detail::lock_left_shelves();
  std::vector<T> v = memory_pool_detail::take_from_shelf(left.shelf);
  __atomic_store_n(&left.any, left.shelf.count != 0, __ATOMIC_RELAXED);
  memory_pool_detail::unlock_left_shelves();
  return v;
}

// Keeps `v`'s storage (emptied) for a later call, unless the shelf is full
// of larger ones or `v` is above the cap; otherwise `v` keeps it and frees it.
template <class T>
void give_back_vector(std::vector<T>&& v) {
  // a vector that never took storage keeps the thread's shelf untouched
  if (v.capacity() == 0) return;
  auto& shelf = memory_pool_detail::vector_shelf<T>();
  if (shelf.closed) return;
  memory_pool_detail::shelve(shelf, std::move(v));
}

// A vector that starts in the storage the thread's shelf kept for T and
// goes back to it when it dies: a working vector of a call, as a member.
template <class T>
class PooledVector : public std::vector<T> {
 public:
  PooledVector() : std::vector<T>(take_pooled_vector<T>()) {}
  // Empty, without storage: for a member that takes the shelf's storage
  // only once it is needed (take_storage), so that an object made and never
  // filled leaves the shelf to the ones that are.
  struct Later {};
  explicit PooledVector(Later) {}
  void take_storage() {
    if (this->capacity() == 0) *this = PooledVector();
  }
  PooledVector(PooledVector&&) = default;
  // The storage this vector held goes back to the shelf, not to the heap.
  PooledVector& operator=(PooledVector&& o) {
    if (this != &o) {
      give_back_vector(std::move(static_cast<std::vector<T>&>(*this)));
      static_cast<std::vector<T>&>(*this) = std::move(static_cast<std::vector<T>&>(o));
    }
    return *this;
  }
  ~PooledVector() { give_back_vector(std::move(static_cast<std::vector<T>&>(*this))); }
};

}  // namespace korvel
