// The record of abandoned trial parses.
//
// A routine that reads ahead and, on the wrong shape, goes back and rereads
// the text another way (LIMIT ... BY read as LIMIT, `((` read as a query and
// then as an expression, TRIM(s) read as a call, a given-up INTERVAL unit)
// records what the abandoned reading came to: the node ids it took, the
// error it ended with if the site wants it, and how many recursion levels it
// went down. A later reread of the same text (an enclosing trial that gave up
// too) finds the record and skips the trial, taking the same ids, so nested
// input costs one reading per nesting level while the ids come out exactly
// as if every trial had been made again.
//
// The key (TrialKey, built only by `trial_key`) holds what a trial's outcome
// depends on besides the tokens from its position on. The recursion depth is
// one of those only through the depth limit: a trial that met no refused
// level is recorded without the depth, with the levels it went down (its
// reach), and is reused at any depth where those levels still fit under the
// limit, so the same text nested at another depth costs nothing more. A trial
// that met a refused level is recorded under its depth. A `Trial`
// (engine/trial.h) looks its record up and makes it, through `trial_key`. The table is open
// addressing on the heap, not in the parse's arena: records are made while
// trials run and must outlive the rewinds that give the trials' arena memory
// back. A lookup allocates nothing.
//
// A record can be met again only by a reread, which starts from a held mark:
// once no rewind can reach a trial's position any more (the parser's
// `lowest_reachable_position`), its record is dead. The table holds only the
// records that can still be met: before it grows it first forgets the dead
// ones, and between statements it forgets all the statement made. So a long
// text of small parenthesized items keeps a table of a few slots that stays
// in cache, instead of one record per `(` of the whole text.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/parser/engine/error.h"

namespace korvel {

class Parser;

// Every kind of trial, in the table of kinds (trial_kinds.def).
enum class TrialKind : uint8_t {
#define KORVEL_TRIAL_KIND(kind, reads, nestings) kind,
#include "frontend/parser/engine/trial_kinds.def"
#undef KORVEL_TRIAL_KIND
};

struct TrialKey {
  uint64_t position;  // token position where the trial starts
  uint64_t depth;     // 0, or 1 + the recursion depth for a trial that met a refused level
  TrialKind kind;
  uint8_t flags;      // the context flags the kind's reading depends on
  friend bool operator==(const TrialKey&, const TrialKey&) = default;
};

// What a trial came to.
struct TrialOutcome {
  explicit TrialOutcome(uint32_t ids, uint32_t reach = 0, std::optional<ParseError> error = std::nullopt)
      : ids(ids), reach(reach), error(std::move(error)) {}
  uint32_t ids;                     // node ids it took
  uint32_t reach;                   // recursion levels it went down below its start
  std::optional<ParseError> error;  // the error it ended with, when the site keeps it
};

// A found record; `error` points into the memo and lives until the next
// record is made.
struct TrialHit {
  uint32_t ids;
  uint32_t reach;
  const ParseError* error;
};

// The key of a trial in the parser's current state is made by `trial_key`
// (engine/trial.h), the one place that decides what a key holds.

class TrialMemo {
 public:
  TrialMemo() = default;
  TrialMemo(const TrialMemo&) = delete;
  TrialMemo& operator=(const TrialMemo&) = delete;

  std::optional<TrialHit> find(const TrialKey& key) const;
  // Records the outcome, replacing one recorded under the same key. `floor`
  // is the lowest position a lookup can still be made at: the records below
  // it may be forgotten to make room, and one below it is not made.
  void record(const TrialKey& key, TrialOutcome outcome, uint64_t floor = 0);
  // Forgets the records below `floor` and sizes the table for what the
  // statement just read needed, giving the rest back (the parser calls it
  // between statements). Costs O(1) when every record is below `floor` and
  // the size stays.
  void forget_before(uint64_t floor);
  // The records held (dead ones not forgotten yet included), and the slots.
  uint32_t size() const { return count_; }
  size_t capacity() const { return slots_.size(); }

 private:
  struct Slot {
    TrialKey key;
    uint32_t ids;
    uint32_t reach;
    uint32_t error;       // index in errors_, NO_ERROR when none
    uint32_t generation;  // used while it is the table's generation
  };
  static constexpr uint32_t NO_ERROR = UINT32_MAX;
  static constexpr size_t FIRST_SLOTS = 64;
  // The index of the key's slot, or of the free slot where it would go.
  size_t find_slot(const TrialKey& key) const;
  // Room for one more record: the table rebuilt without the records below
  // `floor` where it is full.
  void make_room(uint64_t floor);
  // The table rebuilt with only the records at or above `floor`, at
  // `at_least` slots or the fewest that leave it at most a quarter full,
  // its errors packed.
  void rebuild(uint64_t floor, size_t at_least);
  void store(Slot& s, const TrialKey& key, TrialOutcome&& outcome);

  std::vector<Slot> slots_;  // empty, or a power of two of them
  // Moving it on frees every slot at once; a fresh slot holds 0.
  uint32_t generation_ = 1;
  uint32_t count_ = 0;
  uint32_t peak_ = 0;  // the most records held since the last statement began
  // The highest position recorded since the last rebuild: no record lies
  // past it.
  uint64_t top_ = 0;
  // The errors of the records, and of records replaced since the last
  // rebuild.
  std::vector<ParseError> errors_;
  std::vector<Slot> scratch_;  // the live records while rebuilding
};

}  // namespace korvel
