// Look-aheads: the position a grammar routine comes back to, outside a Trial.
//
// A routine that reads a bounded stretch ahead to decide (a few tokens, or a
// reading no enclosing reread meets again) holds a `LookAhead` made where the
// stretch starts, and comes back to it:
//
//     LookAhead at_keyword(p);
//     ... not the shape: at_keyword.back(); return none;
//
// A reading that an enclosing reread can meet again is a `Trial` of a kind of
// its own (engine/trial.h): its look-ahead is made beside the trial, which
// remembers how it ended. Only engine/ calls `Parser::rewind` directly
// (tools/parser_lint.py keeps it so).
//
// A look-ahead holds the tokens back to its position while it lives (see
// `Mark`); copies hold them too. `back()` gives back the arena memory taken
// since, so nothing built after the position may be used afterwards;
// `back_keeping()` keeps it (a value read ahead that stays the answer). A
// look-ahead made after another one and kept comes back forward to its own
// position the same way.
#pragma once
#include <cstdint>

#include "frontend/parser/engine/engine.h"

namespace korvel {

class LookAhead {
 public:
  explicit LookAhead(Parser& p) : p_(&p), mark_(p.mark()) {}

  // To the position, giving back what was allocated since.
  void back() const { p_->rewind(mark_); }
  // To the position, keeping the values built since.
  void back_keeping() const { p_->rewind_keeping(mark_); }
  // The token position it holds (how far a reading went past it).
  uint64_t position() const { return mark_.position; }

 private:
  Parser* p_;
  Mark mark_;
};

// A look-ahead at a call's name, which the name-or-call routine comes back
// to only to try the call it read as a typed string `name(args) 'text'`,
// reading no argument of the call again: a reader of the arguments' pieces
// need not keep them for it (engine/piece_reader.h).
class CallNameMark : public LookAhead {
 public:
  explicit CallNameMark(Parser& p) : LookAhead(p), p_(&p) { ++p.call_name_marks; }
  CallNameMark(const CallNameMark&) = delete;
  CallNameMark& operator=(const CallNameMark&) = delete;
  ~CallNameMark() { --p_->call_name_marks; }

 private:
  Parser* p_;
};

}  // namespace korvel
