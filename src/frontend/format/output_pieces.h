// Long texts written straight into the output of a format call, ahead of
// the text printed so far: the renderer's text of a long node (a VALUES list,
// an AND/OR chain) is then held once, where it is printed, instead of in the
// layout document and again in the output. The printer reaches such a text
// as a Text node of its own (DocNode::IN_OUTPUT); once it has decided a
// piece of the document, it moves the texts of that piece to where they are
// printed (each as far on as the text before it needs) and writes the rest
// of the piece around them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "syntax/output_text.h"

namespace korvel {

class OutputPieces {
 public:
  // A text shorter than this goes into the document: its place in the
  // output would save little.
  static constexpr size_t LEAST = 4096;

  explicit OutputPieces(OutputText& out) : out_(out), printed_(out.size()) {}
  // What is not printed goes: the output ends with what was printed.
  ~OutputPieces();
  OutputPieces(const OutputPieces&) = delete;
  OutputPieces& operator=(const OutputPieces&) = delete;

  // A text written at the end of the output, as an OutputStorage is asked:
  // a block of at least `min_capacity` bytes whose first `used` are kept.
  char* grow(size_t used, size_t min_capacity, size_t& capacity);
  // The text written is complete, `used` bytes: its index.
  uint32_t finish(size_t used);
  // The text written is given up: the output ends where it began.
  void abandon();
  // The last text finished goes: the output ends where it began.
  void drop(uint32_t index);

  // The bytes of a text, where they are until the printer moves them.
  std::string_view text(uint32_t index) const;

  // Where the deciding pass puts a text of `whole` bytes: `strip` leading
  // blanks dropped, the next `length` bytes written at `at` (the pass's
  // count of the text so far); the rest are blanks that wait as the pass's
  // pending ones.
  struct Placement {
    uint32_t index;
    size_t whole;
    size_t strip;
    size_t length;
    uint64_t at;
  };
  Placement& record(uint32_t index);
  // Before a piece of `size` bytes is written that the deciding pass counted
  // from `from`: each of its texts is moved to its place, or copied aside
  // where the texts do not come in the order they were written. `last`: the
  // document's last piece, after which no text not in it is printed.
  void place(uint64_t from, uint64_t size, bool last);
  // The placement of the next text the writing pass meets, or null when the
  // text is a copy, to be written as a text of the document is.
  const Placement* next(uint32_t index);
  // The piece is written.
  void done();

 private:
  struct Piece {
    size_t offset;  // in the output, while it is there
    size_t size;
    char* copy = nullptr;  // aside, where it is a copy
    bool gone = false;     // printed, or never to be
  };
  void copy_aside(Piece& piece);
  OutputText& out_;
  size_t printed_;  // the bytes of the output printed
  std::vector<Piece> pieces_;
  size_t open_ = 0;  // the pieces before it are printed, copied or gone
  std::vector<Placement> placements_;
  size_t next_ = 0;  // of placements_, for the writing pass
  size_t piece_end_ = 0;  // where the piece being written ends
  // the text being written: where it starts and the room given to it
  bool writing_ = false;
  size_t start_ = 0;
  size_t capacity_ = 0;
};

}  // namespace korvel
