// A result of a short source as a str made at once at its length and width:
// written into the thread's pooled buffer, the writer's constant (a
// document's resolver, most of a short statement's document) left out of
// it, then copied into the str in three parts: the text before the
// constant, the constant (ASCII, its code units in the str's width made
// once), the text after it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/bindings/py.h"
#include "syntax/output_text.h"

namespace korvel::py {

// The strs of the last few short texts with a constant the module handed
// out (parse documents of short statements), kept with one reference of
// the module's own (in the module's state). Once the caller has dropped
// one, unhashed, a later such text is written into it: one of its length,
// with the constant at the same place, only the text around the constant,
// which is still in place, so the constant is neither copied again nor a
// new block asked for (what a short statement's call spent most of its time
// on); where none is as long and every place is taken, the one handed out
// last that the caller has dropped, resized, the constant moved within it.
// A caller that goes through a few statements in turn finds each one's str
// kept.
class KeptShortText {
 public:
  // The str of `head`, `constant` and `tail` (as str_of_parts makes it),
  // made in a kept one where it can be, else made anew and kept; nullptr
  // with the error set.
  // `ascii_from`: where, counted in the whole text, the bytes that all are
  // ASCII begin (as the writer told; SIZE_MAX: not known).
  PyObject* str_of(std::string_view head, std::string_view constant, std::string_view tail, bool ascii,
                   size_t ascii_from = SIZE_MAX);
  // Drops the module's references.
  void clear() {
    for (Kept& k : kept_) Py_CLEAR(k.str);
  }

 private:
  struct Kept {
    PyObject* str = nullptr;
    Py_UCS4 maxchar = 127;  // its kind
    size_t length = 0;  // in characters
    size_t constant_at = 0;  // in bytes from the start of its text
    std::string_view constant;
    uint64_t made = 0;  // when it was last handed out (a count of calls)
  };
  static constexpr size_t PLACES = 4;
  Kept kept_[PLACES];
  uint64_t calls_ = 0;
};

// The thread's pooled buffer lent to a writer whose text is short but for
// its constant. Cheaper than a str made at the writer's estimate and cut to
// its text (StrStorage), which asks the C allocator twice for a block larger
// than it keeps at hand; the text before and after the constant is copied
// twice, but it is short.
class BufferStorage final : public OutputStorage {
 public:
  BufferStorage();
  BufferStorage(const BufferStorage&) = delete;
  BufferStorage& operator=(const BufferStorage&) = delete;
  ~BufferStorage();

  char* grow(size_t used, size_t min_capacity, size_t& capacity) override;
  void finish(size_t used, bool ascii) override;
  bool takes_constant(size_t at, std::string_view text) override;
  void ascii_from(size_t at) override { ascii_from_ = at; }
  // The finished text as a new reference, or nullptr with the error set;
  // made in `kept` where it can be (see there).
  PyObject* release(KeptShortText* kept = nullptr);
  // Gives the buffer back to the thread before the call runs again
  // elsewhere (which takes it).
  void let_go();

 private:
  std::string buf_;
  size_t used_ = 0;
  bool ascii_ = false;
  bool finished_ = false;
  // Where the bytes that all are ASCII begin in a text that is not (a short
  // statement's document has its names in its first lines): they are
  // counted and widened, not read.
  size_t ascii_from_ = SIZE_MAX;
  std::string_view constant_;
  size_t constant_at_ = 0;
};

// A new str of the UTF-8 text `head`, then the ASCII `constant`, then the
// UTF-8 text `tail`, made at its length in the width of its widest
// character; `ascii` when no byte of head or tail is above 0x7F; every byte
// from `ascii_from` on (counted in the whole text) ASCII. nullptr with the
// error set.
PyObject* str_of_parts(std::string_view head, std::string_view constant, std::string_view tail, bool ascii,
                       size_t ascii_from = SIZE_MAX);

}  // namespace korvel::py
