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
#include <optional>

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
// need not keep them for it (engine/piece_reader.h). Where the cursor can
// scan the tokens again it holds none of them, so a long call's arguments
// are not kept as they are read (see Parser::call_name_rescan_point).
class CallNameMark {
 public:
  explicit CallNameMark(Parser& p) : p_(&p), position_(p.position()), anchors_(p.anchor_count()) {
    if (const Token* previous = p.call_name_rescan_point()) {
      previous_ = *previous;
    } else {
      held_.emplace(p.mark());
    }
    p.call_name_opened(position_, held_.has_value());
  }
  CallNameMark(const CallNameMark& o)
      : p_(o.p_), held_(o.held_), previous_(o.previous_), position_(o.position_), anchors_(o.anchors_) {
    p_->call_name_opened(position_, held_.has_value());
  }
  CallNameMark& operator=(const CallNameMark&) = delete;
  ~CallNameMark() { p_->call_name_closed(held_.has_value()); }

  // The token position it marks.
  uint64_t position() const { return position_; }

  // Reads the text from the name again another way: `read` gives a
  // Result<std::optional<T>>, and when it gives nothing (after going back
  // to where it began) the reading goes on after the call as before, what
  // was allocated since given back.
  template <class Read>
  auto reread(Read read) const -> decltype(read()) {
    if (held_) {
      LookAhead after(*p_);
      p_->rewind_keeping(*held_);
      auto r = read();
      if (r && !*r) after.back();
      return r;
    }
    Parser::Aside aside = p_->go_back_rescanning(position_, anchors_, previous_);
    auto r = read();
    if (r && !*r) p_->come_back(std::move(aside));
    return r;
  }

 private:
  Parser* p_;
  std::optional<Mark> held_;  // set where the tokens cannot be scanned again
  Token previous_{};          // the token before the name, when they can
  uint64_t position_;
  uint32_t anchors_;
};

}  // namespace korvel
