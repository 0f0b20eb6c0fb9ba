// Long texts written in the output ahead of what is printed, and moved to
// their places once a piece of the document around them is decided.
#include "frontend/format/output_pieces.h"

#include <algorithm>
#include <cstring>

#include "syntax/arena.h"
#include "syntax/fault.h"

namespace korvel {

namespace {

char* begin_of(const OutputText& out) { return const_cast<char*>(out.written().data()); }

}  // namespace

OutputPieces::~OutputPieces() {
  out_.advance_to(begin_of(out_) + printed_);
  for (Piece& piece : pieces_) Arena::free_outside(piece.copy);
}

char* OutputPieces::grow(size_t used, size_t min_capacity, size_t& capacity) {
  if (!writing_) {
    writing_ = true;
    start_ = out_.size();
    capacity_ = 0;
  }
  // the first block at the writer's estimate, then doubling
  const size_t want = capacity_ == 0 ? min_capacity : std::max(min_capacity, capacity_ * 2);
  // what is written of the text counts as the output's while it grows
  out_.advance_to(begin_of(out_) + start_ + used);
  char* at = out_.room(want - used);
  capacity_ = capacity = want;
  return at - used;
}

uint32_t OutputPieces::finish(size_t used) {
  out_.advance_to(begin_of(out_) + start_ + used);
  writing_ = false;
  pieces_.push_back(Piece{start_, used});
  return static_cast<uint32_t>(pieces_.size() - 1);
}

void OutputPieces::abandon() {
  if (!writing_) return;
  out_.advance_to(begin_of(out_) + start_);
  writing_ = false;
}

void OutputPieces::drop(uint32_t index) {
  if (index + 1 != pieces_.size() || out_.size() != pieces_.back().offset + pieces_.back().size)
    internal_fault("a text dropped from the output is not its last");
  out_.advance_to(begin_of(out_) + pieces_.back().offset);
  pieces_.pop_back();
}

std::string_view OutputPieces::text(uint32_t index) const {
  const Piece& piece = pieces_[index];
  if (piece.copy != nullptr) return {piece.copy, piece.size};
  if (piece.gone) internal_fault("a text written in the output was read after it was printed");
  return {begin_of(out_) + piece.offset, piece.size};
}

OutputPieces::Placement& OutputPieces::record(uint32_t index) {
  placements_.push_back(Placement{index, 0, 0, 0, 0});
  return placements_.back();
}

void OutputPieces::copy_aside(Piece& piece) {
  char* copy = static_cast<char*>(Arena::regrow_outside(nullptr, piece.size == 0 ? 1 : piece.size));
  if (piece.size != 0) std::memcpy(copy, begin_of(out_) + piece.offset, piece.size);
  piece.copy = copy;
}

void OutputPieces::place(uint64_t from, uint64_t size, bool last) {
  piece_end_ = printed_ + size;
  if (open_ == pieces_.size() && placements_.empty()) return;
  // the texts of the piece in the order printed: those printed once, in the
  // order they were written, stay where they are; one printed twice, or
  // before one written ahead of it that stays, is copied aside
  std::vector<char> met(pieces_.size() - open_, 0);
  for (const Placement& p : placements_) {
    const Piece& piece = pieces_[p.index];
    if (piece.copy != nullptr) continue;
    if (p.index < open_ || piece.gone) internal_fault("a text written in the output was printed twice");
    if (met[p.index - open_] < 2) ++met[p.index - open_];
  }
  size_t previous = 0;  // past the last text that stays
  for (const Placement& p : placements_) {
    Piece& piece = pieces_[p.index];
    if (piece.copy != nullptr) continue;
    if (met[p.index - open_] != 1 || p.index < previous) {
      copy_aside(piece);
    } else {
      previous = p.index + 1;
    }
  }
  for (size_t i = open_; i < pieces_.size(); ++i) {
    Piece& piece = pieces_[i];
    // a text no document printed: the last piece ends them; before it, it
    // may be printed later
    if (piece.copy != nullptr || met[i - open_] != 0) continue;
    if (last) {
      piece.gone = true;
    } else {
      copy_aside(piece);
    }
  }
  // room for the piece where it is written, beside the texts as they are
  const size_t end = out_.size();
  if (printed_ + size > end) out_.room(printed_ + size - end);
  char* base = begin_of(out_);
  auto move = [&](const Placement& p, bool further) {
    const Piece& piece = pieces_[p.index];
    if (piece.copy != nullptr || p.length == 0) return;
    if (p.at < from || p.at - from + p.length > size) internal_fault("a text written in the output lies past its piece");
    const size_t to = printed_ + static_cast<size_t>(p.at - from), at = piece.offset + p.strip;
    if ((to > at) == further) std::memmove(base + to, base + at, p.length);
  };
  // Each text goes no further back than where the one before it ended up
  // and no further on than where the one after it starts: those moved back
  // go first, in order, then those moved on, from the last.
  for (const Placement& p : placements_) move(p, false);
  for (auto p = placements_.rbegin(); p != placements_.rend(); ++p) move(*p, true);
  for (const Placement& p : placements_)
    if (pieces_[p.index].copy == nullptr) pieces_[p.index].gone = true;
  out_.advance_to(base + printed_);
}

const OutputPieces::Placement* OutputPieces::next(uint32_t index) {
  if (next_ >= placements_.size() || placements_[next_].index != index)
    internal_fault("the printer's passes met the texts written in the output apart");
  const Placement& p = placements_[next_++];
  return pieces_[index].copy != nullptr ? nullptr : &p;
}

void OutputPieces::done() {
  if (out_.size() != piece_end_) internal_fault("a piece printed around texts in the output took another size");
  printed_ = out_.size();
  open_ = pieces_.size();
  placements_.clear();
  next_ = 0;
}

}  // namespace korvel
