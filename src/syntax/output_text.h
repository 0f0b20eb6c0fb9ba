// The text a call produces (a JSON document, rendered SQL), written through a
// raw cursor into one growing buffer: the thread's pooled buffer, a string of
// its own, or storage the caller lends (the module lends a new str, so that
// the text is written once, in place).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korvel {

// Storage a caller lends a writer instead of the thread's pooled buffer.
// The writer writes into the block it is given and asks for a larger one
// when it runs out; a failure to grow throws std::bad_alloc.
class OutputStorage {
 public:
  // A block of at least `min_capacity` bytes whose first `used` bytes are
  // those written so far; its size in `capacity`. The first call (nothing
  // written yet) asks for the writer's estimate, which may be given in part:
  // the writer asks again when it runs out.
  virtual char* grow(size_t used, size_t min_capacity, size_t& capacity) = 0;
  // The text is complete: the first `used` bytes of the block; `ascii` when
  // none of them is above 0x7F.
  virtual void finish(size_t used, bool ascii) = 0;
  // Told before `finish` of a text that is not ASCII where the writer knows
  // that every byte from `at` on is (a document's tail of its own text).
  virtual void ascii_from(size_t at) { (void)at; }
  // Offered a long ASCII text that lives as long as the program (a
  // document's resolver), to be written at `at`: true where the storage
  // puts it there itself when the text is finished (a str wider than ASCII
  // copies it in its own width), and the writer then leaves those bytes
  // unwritten.
  virtual bool takes_constant(size_t at, std::string_view text) {
    (void)at;
    (void)text;
    return false;
  }
  // The writer gave up before the text was complete (an error): the first
  // `used` bytes of the block are all it wrote.
  virtual void abandon(size_t used) { (void)used; }

 protected:
  ~OutputStorage() = default;
};

// True when none of the n bytes at p is above 0x7F.
bool is_ascii_text(const char* p, size_t n);

// One growing text. Every write checks the room left once and then stores
// without further checks; the buffer is reserved from the caller's estimate
// and grown geometrically.
class OutputText {
 public:
  enum class Backing { Pooled, Own };
  // `storage` when given, else the thread's pooled buffer (Pooled: for the
  // one text of a call) or a string of its own (Own: for the many short
  // texts of one call).
  explicit OutputText(size_t reserve = 0, OutputStorage* storage = nullptr, Backing backing = Backing::Pooled);
  ~OutputText();
  OutputText(const OutputText&) = delete;
  OutputText& operator=(const OutputText&) = delete;

  // Makes room for n more bytes.
  [[gnu::always_inline]] void ensure(size_t n) {
    if (static_cast<size_t>(end_ - cur_) < n) grow(n);
  }
  // The writes go through a local pointer and store `cur_` once: a store
  // through a char pointer may alias `cur_` itself, which would make the
  // compiler reload it after every byte.
  [[gnu::always_inline]] void put(char c) {
    ensure(1);
    char* p = cur_;
    *p = c;
    cur_ = p + 1;
  }
  [[gnu::always_inline]] void put(std::string_view s) {
    ensure(s.size());
    char* p = cur_;
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    cur_ = p + s.size();
  }
  // Writes a long ASCII text that lives as long as the program; a caller's
  // storage may take it (OutputStorage::takes_constant), and the text so far
  // is then not to be read back.
  void put_constant(std::string_view text);
  // Whether n more bytes fit without growing.
  [[gnu::always_inline]] bool fits(size_t n) const { return static_cast<size_t>(end_ - cur_) >= n; }
  // Room for n bytes written directly; `advance_to` then marks their end.
  // Never null, though n be 0: before a caller's storage is asked for (at
  // the first write) the cursor points at a block of no room.
  [[gnu::always_inline]] char* room(size_t n) {
    ensure(n);
    return cur_;
  }
  [[gnu::always_inline]] void advance_to(char* p) { cur_ = p; }
  // Overwrites the byte written at offset `at`.
  void patch(size_t at, char c) { begin_[at] = c; }

  size_t size() const { return static_cast<size_t>(cur_ - begin_); }
  // The text written so far (valid until the next write).
  std::string_view written() const { return {begin_, size()}; }
  // Whether the text goes into a caller's storage.
  bool lent() const { return storage_ != nullptr; }

  // The text, handed over; the buffer is empty afterwards. With a caller's
  // storage the text stays there (the storage is told its length and
  // whether it is ASCII) and the string returned is empty.
  // `ascii_from`: where, in a text that is not ASCII, the bytes that all
  // are begin, as far as the writer knows (the storage is told).
  std::string take(bool ascii, size_t ascii_from = SIZE_MAX);

 protected:
  void grow(size_t n);
  // take's end of a text written into a caller's storage.
  void finish_in_storage(bool ascii, size_t ascii_from);

  // Without a storage, buf_.size() is always its capacity; the text is
  // [begin_, cur_). With one, the three point at a static block of no room
  // until the storage is first asked (a copy of nothing to a null pointer is
  // undefined, and a null cursor would cost every room check a second test).
  std::string buf_;
  OutputStorage* storage_;
  size_t reserve_ = 0;  // what a storage is first asked for
  char* begin_;
  char* cur_;
  char* end_;
  bool pooled_;
};

}  // namespace korvel
