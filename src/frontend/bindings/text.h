// Result text to Python str: one copy straight into a new compact str when
// the text is ASCII (every document of ASCII source is), one UTF-8 decode
// otherwise.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "frontend/bindings/py.h"
#include "syntax/json/writer.h"

namespace korvel::py {

// Checks once, when the module loads, that a str made for ASCII can be
// filled in place; without that every text is decoded.
void probe_ascii_fill();
// What the check found.
bool ascii_fill_available();
// Where the text of a str that PyUnicode_New made for `maxchar` starts,
// from the str's address, to be written there; 0 where the module found
// no such place.
size_t new_str_text_offset(Py_UCS4 maxchar);

// The code units, `width` bytes each, of the ASCII `text`: the resolver's
// written by the compiler, any other's made once per text and width (a
// str's constant, the same every call), and only where the module holds the
// interpreter, as every storage of a str does.
const char* units_of_constant(std::string_view text, unsigned width);

// A new str lent to a document writer as its storage, so that the document
// is written once, in place: made at the writer's estimate, grown and at
// last cut to the text's length by PyUnicode_Resize. A large one is mapped
// pages of its own, as large buffers outside the arena are, so that growing
// and cutting it remaps its pages rather than copying them. A text that
// turns out not to be ASCII is decoded into a str of its own instead,
// unless the storage was made for text as wide as it is: then the str is of
// that width from the start, the writer's UTF-8 is kept in its data and
// decoded there, in place, so that the text exists once.
// What the pages of a str's block made in the C allocator's heap were:
// new (never written, the heap grown for it), written before (warm), or not
// looked at (a small str, or one mapped for itself).
enum class HeapPages : uint8_t { Unknown, Fresh, Warm };

class StrStorage final : public OutputStorage {
 public:
  StrStorage() = default;
  // For a text whose widest character is `maxchar` (the source's, where the
  // text holds the source), as str_maxchar gives it.
  explicit StrStorage(Py_UCS4 maxchar);
  // For a text whose widest character is that of the UTF-8 `wide_source`
  // (none: ASCII), found when the str is first made.
  explicit StrStorage(std::string_view wide_source) : wide_source_(wide_source) {}
  StrStorage(const StrStorage&) = delete;
  StrStorage& operator=(const StrStorage&) = delete;
  ~StrStorage();

  char* grow(size_t used, size_t min_capacity, size_t& capacity) override;
  // Whether grow(used, min_capacity, ...) would touch no Python object: the
  // str is made and holds that much already.
  bool grows_within(size_t min_capacity) const { return str_ != nullptr && min_capacity <= capacity_; }
  // Makes the str with room for `room` bytes of text (see resize), for a
  // text expected to take `expected` bytes; one the heap serves in new pages
  // where the caller keeps its results is mapped for itself instead. Made in
  // the kept result, it is `kept_units` characters long (SIZE_MAX: the
  // result's own length, which may be less than `room`).
  char* start(size_t room, size_t expected, size_t kept_units = SIZE_MAX);
  // Makes the str's text exactly n bytes long (at least 1), keeping those
  // written; returns where it starts.
  char* resize(size_t n);
  void finish(size_t used, bool ascii) override;
  void ascii_from(size_t at) override { ascii_from_ = at; }
  bool takes_constant(size_t at, std::string_view text) override;
  void abandon(size_t used) override;
  // The finished text as a new reference, or nullptr with the error set.
  PyObject* release();

 private:
  bool wide() const { return maxchar_ > 127; }
  // release() of a text made for a width wider than ASCII.
  PyObject* release_wide();
  // The same of a text whose constant the str took, where the text around
  // it allows (every byte past it ASCII, no more before it than its own
  // length, the str as wide as the text and large enough): its UTF-8 before
  // the constant is decoded in place, the rest is widened, and the constant
  // copied in the str's width; nothing where the text does not allow.
  std::optional<PyObject*> release_around_constant();
  // Offers the writer at least `min_capacity` bytes (at most the str's
  // capacity): of a str that asks for huge pages, a huge page more at a
  // time, each faulted in first and timed, which stops asking for them when
  // one costs more than its small pages would; the huge page of the final
  // zero made one when the text reaches it. The first `used` bytes are the
  // text written so far: what lies past them holds nothing.
  void offer(size_t min_capacity, size_t used);
  // A str that waited to ask for huge pages (huge_later_) asks, its text
  // (its first `used` bytes) needing more than it was offered.
  void ask_huge_pages(size_t used);
  // The bytes of the str's own range, from its fields to its final zero.
  size_t mapped_bytes() const;
  // Gives up the str, cleared as far as it may hold anything.
  void drop();
  // Clears the first `dirty` bytes of a str never handed out.
  void clear_unhanded(size_t dirty);
  // The str goes to the caller: what its heap pages were tells whether the
  // caller keeps its results.
  void note_handed_out();
  // Hands the finished str to the caller (one made in a block mapped for it
  // kept besides, for a later call to be made in once the caller drops it).
  PyObject* hand_out();
  // After the text left a block of the heap of `left` bytes for mapped
  // pages: the heap's free pages go back (where that block was a large
  // one), and an estimate as large starts mapped from now on.
  void note_heap_outgrown(size_t left);

  PyObject* str_ = nullptr;
  char* data_ = nullptr;
  size_t capacity_ = 0;
  // What the writer is told it has: short of the last huge page of a mapped
  // str until the text reaches it (the str's final zero, written when it was
  // made, left that page in small pages, made huge when it is needed).
  size_t offered_ = 0;
  size_t used_ = 0;
  size_t first_want_ = 0;  // the estimate the first block was made at
  size_t dirty_ = 0;  // the leading bytes that may hold something other than zero
  bool abandoned_ = false;  // given up unfinished, `used_` bytes written
  bool finished_ = false;
  bool ascii_ = false;
  // Where the bytes that all are ASCII begin in a text that is not, as far
  // as its writer knew: they are decoded without a look.
  size_t ascii_from_ = SIZE_MAX;
  // The constant the str took (takes_constant) and where the writer left
  // its bytes unwritten.
  std::string_view constant_;
  size_t constant_at_ = 0;
  HeapPages heap_pages_ = HeapPages::Unknown;  // of the first block
  size_t expected_ = 0;  // the bytes the text was expected to take when the str was made
  bool huge_ = false;  // its block is mapped for it and asks for huge pages
  // Its block is mapped for it alone: made past what the heap serves, or in
  // the kept result, or grown past it. Known from how the block was made,
  // not from its size, which a mapped block cut to its text may be below.
  bool mapped_ = false;
  // Made in the kept result at that result's own length, not yet grown:
  // a text that outgrows it grows to `first_room_` at once.
  bool at_own_length_ = false;
  size_t first_room_ = 0;  // the room the first block was asked for
  size_t kept_units_ = SIZE_MAX;  // the length the kept result is made at (start)
  // Mapped afresh for a text expected to be small: it asks for huge pages
  // only once the text outgrows what it was first offered, in small pages.
  bool huge_later_ = false;
  int64_t huge_saved_ = 0;  // what its huge pages cost less than small ones (ns)
  // Takes the str's kind from `maxchar` (as str_maxchar gives it).
  void set_width(Py_UCS4 maxchar);

  std::string_view wide_source_;  // the text whose width the str takes, until it is made
  Py_UCS4 maxchar_ = 127;  // the str's kind
  unsigned width_ = 1;  // the bytes of one of its characters
};

// The maxchar of a str that holds this UTF-8 text: 127, 0xFF, 0xFFFF or
// 0x10FFFF.
Py_UCS4 str_maxchar(std::string_view utf8);

// A result text as a new str (copied once into a StrStorage, its ASCII
// checked while copying), or nullptr with the Python error set.
PyObject* str_from_text(std::string_view text);

}  // namespace korvel::py
