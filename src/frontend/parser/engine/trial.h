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
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/engine/kept_reading.h"

namespace korvel {

namespace trial_context {

// The parser's context flags, one bit each; a kind's key keeps the bits its
// reading depends on.
enum FlagBit : uint8_t {
  RESTRICT_AND_OR = 1,
  IN_SELECT_ITEM = 2,
  RETURN_ALLOWED = 4,
  IN_CONNECT_BY = 8,
  QUERY_OPENED_BY_PAREN = 16,
  PAREN_OPERAND_CLOSED = 32,
  NOT_NULL_ENDS_EXPR = 64,
};

inline uint8_t flag_bits(const Parser& p) {
  return uint8_t((p.restrict_and_or ? RESTRICT_AND_OR : 0) | (p.in_select_item ? IN_SELECT_ITEM : 0) |
                 (p.return_allowed ? RETURN_ALLOWED : 0) | (p.in_connect_by ? IN_CONNECT_BY : 0) |
                 (p.query_opened_by_paren ? QUERY_OPENED_BY_PAREN : 0) |
                 (p.paren_operand_closed ? PAREN_OPERAND_CLOSED : 0) |
                 (p.not_null_ends_expr ? NOT_NULL_ENDS_EXPR : 0));
}

// The context a kind's reading depends on (trial_kinds.def).
inline constexpr uint8_t QUERY_CONTEXT = RESTRICT_AND_OR | IN_SELECT_ITEM | RETURN_ALLOWED | NOT_NULL_ENDS_EXPR;
inline constexpr uint8_t INTERVAL_CONTEXT =
    IN_CONNECT_BY | RETURN_ALLOWED | QUERY_OPENED_BY_PAREN | PAREN_OPERAND_CLOSED;
inline constexpr uint8_t KEYWORD_CONTEXT = IN_CONNECT_BY;
inline constexpr uint8_t ANY_CONTEXT = 0xFF;

inline constexpr uint8_t FLAGS_READ_BY[] = {
#define KORVEL_TRIAL_KIND(kind, reads, nestings) reads,
#include "frontend/parser/engine/trial_kinds.def"
#undef KORVEL_TRIAL_KIND
};

inline uint8_t flags_read_by(TrialKind kind) {
  if (size_t(kind) >= std::size(FLAGS_READ_BY)) internal_fault("trial kind out of range");
  return FLAGS_READ_BY[size_t(kind)];
}

}  // namespace trial_context

// The key of a trial of `kind` starting at `position`, in the parser's
// current state, without the depth. The one place that decides what a key
// holds.
inline TrialKey trial_key(const Parser& p, TrialKind kind, uint64_t position) {
  return TrialKey{position, 0, kind, uint8_t(trial_context::flag_bits(p) & trial_context::flags_read_by(kind))};
}
// The same with every context flag in it, for readings kept whole
// (engine/kept_reading.h), whatever part of the context they read.
inline TrialKey full_context_key(const Parser& p, TrialKind kind, uint64_t position) {
  return TrialKey{position, 0, kind, trial_context::flag_bits(p)};
}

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
  // (Made inline: a trial whose record is not looked up, the commonest,
  // costs a few stores; every level of a run of parentheses makes one.)
  Trial(Parser& p, TrialKind kind, bool remembered = true)
      : p_(p),
        key_(trial_key(p, kind, p.position())),
        depth_(p.recursion_depth()),
        outer_reach_(0),
        first_id_(0),
        first_anchor_(0),
        owed_angles_(p.owed_closing_angles),
        remembered_(remembered) {
    if (remembered && p.owed_closing_angles == 0 && p.trials.size() != 0 && look_up(p, kind)) return;
    outer_reach_ = p.exchange_recursion_reach(depth_);
    first_id_ = p.peek_node_counter();
  }
  // A reading of `kind` from the current token, to be kept once it
  // succeeded (or taken, where one was kept here).
  Trial(Parser& p, TrialKind kind, Kept);
  ~Trial() {
    if (met_) return;
    uint64_t reach = p_.exchange_recursion_reach(0);
    p_.exchange_recursion_reach(reach > outer_reach_ ? reach : outer_reach_);
  }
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
  // (Made inline at its site: a nesting of the site then takes one frame a
  // level, not two.)
  template <class T, class Read>
  [[gnu::always_inline]] static Result<T> remember_failure(Parser& p, TrialKind kind, Read&& read) {
    Trial trial(p, kind);
    // One result, returned from every path: it is made in the caller's place.
    Result<T> r = trial.met_before() ? Result<T>(Fail(trial.failure())) : read();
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
  // The record that applies here, if one does: then the trial is met
  // before, its ids taken again.
  bool look_up(Parser& p, TrialKind kind);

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
