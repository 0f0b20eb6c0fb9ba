// A growing list of plain values for a call's long working lists.
#pragma once
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "syntax/memory_pool.h"
#include "syntax/outside_buffer.h"

namespace korvel {

// A list of plain values in one buffer, grown geometrically; an empty one
// allocates nothing. A long one lives in a buffer outside the heap
// (outside_buffer.h): grown by remapping its pages, it never copies itself
// nor holds the list it outgrew beside it. That buffer is taken from and
// given back to the thread's list buffers (memory_pool.h), so that the next
// call writes its list into pages written before, not into pages mapped,
// faulted in and zeroed afresh (a vector of the outside allocator, each
// buffer it outgrew copied and unmapped), nor into heap pages the allocator
// gave back to the system once the last call freed them.
template <class T>
class OutsideList {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  OutsideList() = default;
  OutsideList(OutsideList&& o) noexcept
      : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)), bytes_(std::exchange(o.bytes_, 0)) {}
  OutsideList& operator=(OutsideList&& o) noexcept {
    if (this != &o) {
      release();
      data_ = std::exchange(o.data_, nullptr);
      size_ = std::exchange(o.size_, 0);
      bytes_ = std::exchange(o.bytes_, 0);
    }
    return *this;
  }
  OutsideList(const OutsideList&) = delete;
  OutsideList& operator=(const OutsideList&) = delete;
  ~OutsideList() { release(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  void push_back(const T& value) {
    if ((size_ + 1) * sizeof(T) > bytes_) grow();
    data_[size_++] = value;
  }
  // Keeps the first `n` (no more than it holds).
  void shrink_to(size_t n) { size_ = n < size_ ? n : size_; }
  void clear() { size_ = 0; }

 private:
  void grow() {
    size_t want = bytes_ == 0 ? 8 * sizeof(T) : 2 * bytes_;
    if (outside_buffer_mapped(want) && !outside_buffer_mapped(bytes_)) {
      size_t kept = 0;
      if (void* buffer = take_pooled_list_buffer(want, kept)) {
        if (size_ != 0) std::memcpy(buffer, data_, size_ * sizeof(T));
        free_outside_buffer(data_, bytes_);
        data_ = static_cast<T*>(buffer);
        bytes_ = kept;
        return;
      }
    }
    void* grown = data_ == nullptr ? allocate_outside_buffer(want) : reallocate_outside_buffer(data_, bytes_, want);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    bytes_ = want;
  }
  void release() {
    if (data_ == nullptr) return;
    if (outside_buffer_mapped(bytes_)) {
      give_back_list_buffer(data_, bytes_);
    } else {
      free_outside_buffer(data_, bytes_);
    }
    data_ = nullptr;
    size_ = bytes_ = 0;
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t bytes_ = 0;  // the buffer's size, as its allocator gave it
};

}  // namespace korvel
