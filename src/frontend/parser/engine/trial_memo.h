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
// depends on besides the tokens from its position on. The table is open
// addressing in the parse's arena: a lookup allocates nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/parser/engine/error.h"

namespace korvel {

class Arena;
class Parser;

// Every site that remembers an abandoned trial.
enum class TrialKind : uint8_t {
  // query grammar (query/)
  LimitBy,     // LIMIT count [OFFSET o] BY ... tried at LIMIT
  LimitFetch,  // a LIMIT / OFFSET / FETCH clause that failed
  ParenQuery,  // `((` read as a parenthesized query (expr/primary.cpp)
  InParenQuery,          // `IN ((` read as a subquery (postgres expression loop)
  QuantifiedParenQuery,  // `= ANY ((` read as a subquery (expr/operators.cpp)
  // interval grammar (types/interval.cpp, types/literal.cpp): keyed without
  // the depth, skipped only where the recorded reach fits under the limit
  IntervalExprUnit,
  IntervalParenthesizedExprUnit,
  // keyword forms of the expression grammar that reread as a call (expr/)
  Trim,
  Substring,
  Overlay,
  CeilFloor,
  JsonObjectMember,
  JsonKeyPrimary,
  JsonBehaviorEmpty,
  JsonBehaviorError,
};

struct TrialKey {
  uint64_t position;  // token position where the trial starts
  uint64_t depth;     // recursion depth (0 for kinds keyed by reach)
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

// A found record; `error` points into the memo and lives as long as it.
struct TrialHit {
  uint32_t ids;
  uint32_t reach;
  const ParseError* error;
};

// The key of a trial of `kind` starting at `position`, in the parser's
// current state. The one place that decides what a key holds.
TrialKey trial_key(const Parser& p, TrialKind kind, uint64_t position);

class TrialMemo {
 public:
  explicit TrialMemo(Arena& arena) : arena_(&arena) {}
  TrialMemo(const TrialMemo&) = delete;
  TrialMemo& operator=(const TrialMemo&) = delete;

  std::optional<TrialHit> find(const TrialKey& key) const;
  // Records the outcome, replacing one recorded under the same key.
  void record(const TrialKey& key, TrialOutcome outcome);
  // Records the outcome unless one is recorded under the key already.
  void record_first(const TrialKey& key, TrialOutcome outcome);

 private:
  struct Slot {
    TrialKey key;
    uint32_t ids;
    uint32_t reach;
    uint32_t error;  // index in errors_, NO_ERROR when none
    uint8_t used;
  };
  static constexpr uint32_t NO_ERROR = UINT32_MAX;
  Slot* find_slot(const TrialKey& key) const;
  void grow();
  void store(Slot& s, const TrialKey& key, TrialOutcome&& outcome);

  Arena* arena_;
  Slot* slots_ = nullptr;
  uint32_t capacity_ = 0;  // a power of two once slots_ is set
  uint32_t count_ = 0;
  std::vector<ParseError> errors_;
};

}  // namespace korvel
