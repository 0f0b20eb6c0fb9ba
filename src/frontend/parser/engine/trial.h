// Trials: the one way a grammar routine reads ahead and may go back.
//
// A routine that reads ahead and, on the wrong shape or a failure, goes back
// and reads the text another way (LIMIT ... BY read as LIMIT, `((` read as a
// query and then as an expression, TRIM(s) read as a call) is a trial. Where
// the text nests, every enclosing reading that goes back meets the trials
// inside it again; made again each time, they would double the work per
// level. A trial is a `Trial` of a kind from trial_kinds.def, made at the
// token where the reading starts, for the whole reading:
//
//     Trial trial(p, TrialKind::Thing);
//     if (trial.met_before()) return ...;    // ended so here before: end so again
//     LookAhead start(p);                    // engine/look_ahead.h
//     ... on the shape that goes back:
//     start.back(); trial.remember();        // or remember(error) where the site ends with it
//
// A reading that fails where it may be met again from an enclosing reread
// is `Trial::remember_failure<T>(p, kind, read)`; a reading that succeeded
// and is read again by a reread is kept with `Trial::keep_success(p, kind,
// read)`, or by a `Trial(p, kind, Trial::kept)` that takes and keeps it
// where the site decides (`take_kept`, `ended`, `keep`).
//
// The rules that keep node ids and the tree exactly as a full reread makes
// them:
// - A trial met before takes again every node id it took (the constructor
//   does so), so later ids are those the reread would give; it makes no
//   nodes, interns nothing new (its texts were interned the first time) and
//   leaves no anchors (its rewind dropped them).
// - A record says how the trial ended and how many recursion levels it went
//   down: it is met only at a depth where those levels fit under the limit.
//   A trial that met a refused level is met at its own depth only; a met
//   trial counts toward the levels of the trials around it.
// - A record depends on the tokens from its position on and on the context
//   its kind's row names (trial_kinds.def): add a flag there when a reading
//   comes to read one. Nothing is remembered, and no kept reading taken,
//   while a `>` is owed (the reading then depends on more than the tokens).
// - Remember only an ending that the same tokens in the same context always
//   come to: a site whose reading a pending one-shot signal changes makes its
//   trial with `remembered` false.
// - A kept reading is copied back with its ids moved by the distance between
//   the id counters, its tokens skipped and its anchors pushed again, so it
//   comes out as the reread would make it; one too deep for the stack left,
//   or whose levels or ids would not fit from here, is read again instead.
// Records and kept readings live outside the parse's arena (they outlive the
// rewinds), and die once no rewind can reach their position.
#pragma once
#include <cstdint>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/engine/kept_reading.h"

namespace korvel {

// Where a kept reading ended, for a site that keeps it only later.
struct TrialEnd {
  uint64_t position;
  uint64_t reach;
  uint32_t id;
  uint32_t anchor;
  uint32_t owed_angles;
};

class Trial {
 public:
  struct Kept {};
  static constexpr Kept kept{};

  // A trial of `kind` from the current token: its record is looked up and,
  // when one applies, the trial is met before (its ids taken again) and
  // nothing is watched; otherwise it is watched until it ends. With
  // `remembered` false nothing is looked up or remembered.
  Trial(Parser& p, TrialKind kind, bool remembered = true);
  // A reading of `kind` from the current token, to be kept once it
  // succeeded (or taken, where one was kept here).
  Trial(Parser& p, TrialKind kind, Kept);
  ~Trial();
  Trial(const Trial&) = delete;
  Trial& operator=(const Trial&) = delete;

  bool met_before() const { return met_; }
  // The error the trial met before ended with, when it kept one.
  const ParseError* error() const { return error_; }
  // That error, for a kind whose every record keeps one.
  const ParseError& failure() const;
  // Remembers how the trial ended: the ids taken since it began, how deep it
  // went, and the error where the site ends with it.
  void remember(std::optional<ParseError> error = std::nullopt);

  // The reading kept for this kind at this token, taken as the rules above
  // say; none, with nothing moved, where none applies.
  std::optional<Expr> take_kept(uint64_t* tag = nullptr);
  // Where the reading ends (for a site that keeps it later).
  TrialEnd ended() const;
  // Keeps the reading that ended here (or at `end`), with `tag` beside it.
  void keep(const Expr& read, uint64_t tag = 0) { keep(read, ended(), tag); }
  void keep(const Expr& read, const TrialEnd& end, uint64_t tag = 0);

  // `read()`, unless its failure here is remembered: then its ids are taken
  // again and it fails the same way at once; a failure is remembered.
  template <class T, class Read>
  static Result<T> remember_failure(Parser& p, TrialKind kind, Read&& read) {
    Trial trial(p, kind);
    if (trial.met_before()) return Fail(trial.failure());
    Result<T> r = read();
    if (!r) trial.remember(r.error());
    return r;
  }
  // The operand loops' one-compare test for a primary a postfix-operator
  // trial kept ahead of them (expr/symbolic.cpp): `expect_kept_operand`
  // says one may be kept for the operand at `position`; `kept_operand_here`
  // whether the current token is that position.
  static void expect_kept_operand(Parser& p, uint64_t position) {
    if (KeptReadings* k = p.kept_readings()) k->operand_position = position;
  }
  static bool kept_operand_here(const Parser& p) {
    const KeptReadings* k = p.kept_readings();
    return k != nullptr && k->operand_position == p.position();
  }

  // `read()`, or the reading kept for `kind` here; a success is kept.
  template <class Read>
  static Result<Expr> keep_success(Parser& p, TrialKind kind, Read&& read) {
    Trial reading(p, kind, kept);
    if (std::optional<Expr> taken = reading.take_kept()) return *std::move(taken);
    Result<Expr> r = read();
    if (r) reading.keep(*r);
    return r;
  }

 private:
  Parser& p_;
  TrialKey key_;  // without the depth; with every flag for a kept reading
  uint64_t depth_;
  uint64_t outer_reach_;
  uint32_t first_id_;
  uint32_t first_anchor_;
  uint32_t owed_angles_;
  bool remembered_;
  bool met_ = false;
  const ParseError* error_ = nullptr;
};

}  // namespace korvel
