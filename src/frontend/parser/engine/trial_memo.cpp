#include "frontend/parser/engine/trial_memo.h"

#include <algorithm>
#include <iterator>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/engine/trial.h"

namespace korvel {

namespace {

// The key of a trial that met a refused level at the current depth.
TrialKey key_at_depth(const Parser& p, TrialKind kind, uint64_t position) {
  TrialKey key = trial_key(p, kind, position);
  key.depth = p.recursion_depth() + 1;
  return key;
}

// The record of a trial of `kind` at `position` that applies in the
// parser's current state: met at a depth where its levels fit, or one that
// met a refused level at this depth. A found record counts toward the
// recursion reach of enclosing trials as the trial would have.
std::optional<TrialHit> find_trial(Parser& p, TrialKind kind, uint64_t position) {
  if (p.owed_closing_angles != 0 || p.trials.size() == 0) return std::nullopt;
  const uint64_t depth = p.recursion_depth();
  std::optional<TrialHit> hit = p.trials.find(trial_key(p, kind, position));
  if (hit && depth + hit->reach <= p.recursion_limit() && p.levels_fit(hit->reach)) {
    // The skipped trial would have gone down `reach` levels from here.
    p.reach_levels(hit->reach);
    return hit;
  }
  hit = p.trials.find(key_at_depth(p, kind, position));
  // That trial met a refused level, and so would this one.
  if (hit) p.exchange_recursion_reach(UINT64_MAX);
  return hit;
}

}  // namespace

bool Trial::look_up(Parser& p, TrialKind kind) {
  std::optional<TrialHit> hit = find_trial(p, kind, key_.position);
  if (!hit) return false;
  met_ = true;
  error_ = hit->error;
  p.skip_node_ids(hit->ids);
  return true;
}

Trial::Trial(Parser& p, TrialKind kind, Kept)
    : p_(p),
      key_(full_context_key(p, kind, p.position())),
      depth_(p.recursion_depth()),
      outer_reach_(p.exchange_recursion_reach(p.recursion_depth())),
      first_id_(p.peek_node_counter()),
      first_anchor_(p.anchor_count()),
      owed_angles_(p.owed_closing_angles),
      remembered_(false) {}

const ParseError& Trial::failure() const {
  if (error_ == nullptr) internal_fault("a trial met before without the error its kind keeps");
  return *error_;
}

void Trial::remember(std::optional<ParseError> error) {
  if (!remembered_ || met_ || owed_angles_ != 0 || p_.owed_closing_angles != 0) return;
  const uint64_t reach = p_.recursion_reach();
  const uint32_t ids = p_.peek_node_counter() - first_id_;
  TrialKey key = key_;
  uint32_t levels = 0;
  if (reach == UINT64_MAX) {
    key.depth = depth_ + 1;
  } else {
    uint64_t down = reach > depth_ ? reach - depth_ : 0;
    if (down > UINT32_MAX) return;
    levels = static_cast<uint32_t>(down);
  }
  p_.trials.record(key, TrialOutcome(ids, levels, std::move(error)), p_.lowest_reachable_position());
}

namespace {

uint64_t hash_key(const TrialKey& k) {
  uint64_t h = k.position * 0x9E3779B97F4A7C15ull;
  h ^= (k.depth + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  h ^= (uint64_t(k.kind) << 8 | k.flags) * 0x165667B19E3779F9ull;
  return h ^ (h >> 29);
}

}  // namespace

size_t TrialMemo::find_slot(const TrialKey& key) const {
  const size_t mask = slots_.size() - 1;
  size_t i = size_t(hash_key(key)) & mask;
  for (;;) {
    const Slot& s = slots_[i];
    if (s.generation != generation_ || s.key == key) return i;
    i = (i + 1) & mask;
  }
}

std::optional<TrialHit> TrialMemo::find(const TrialKey& key) const {
  // The parser reads on far more often than it rereads: a trial met for the
  // first time starts past every record, and is told so without a probe.
  if (count_ == 0 || key.position > top_) return std::nullopt;
  const Slot& s = slots_[find_slot(key)];
  if (s.generation != generation_) return std::nullopt;
  return TrialHit{s.ids, s.reach, s.error == NO_ERROR ? nullptr : &errors_[s.error]};
}

void TrialMemo::rebuild(uint64_t floor, size_t at_least) {
  // The live records aside (none when even the highest one is dead).
  scratch_.clear();
  if (count_ != 0 && top_ >= floor) {
    for (const Slot& s : slots_) {
      if (s.generation == generation_ && s.key.position >= floor) scratch_.push_back(s);
    }
  }
  size_t size = at_least > FIRST_SLOTS ? at_least : FIRST_SLOTS;
  while (size < scratch_.size() * 4) size *= 2;
  const bool shrinks = size < slots_.size();
  if (size != slots_.size()) {
    std::vector<Slot>(size).swap(slots_);  // generation 0: every slot free
    generation_ = 1;
  } else if (++generation_ == 0) {
    // Every slot is freed at once by the generation moving on, but for the
    // one time in 2^32 it comes round.
    std::fill(slots_.begin(), slots_.end(), Slot{});
    generation_ = 1;
  }
  size_t kept_errors = 0;
  for (const Slot& s : scratch_) kept_errors += s.error != NO_ERROR;
  std::vector<ParseError> errors;
  errors.reserve(kept_errors);
  count_ = 0;
  top_ = 0;
  for (Slot s : scratch_) {
    if (s.error != NO_ERROR) {
      const uint32_t error = static_cast<uint32_t>(errors.size());
      errors.push_back(std::move(errors_[s.error]));
      s.error = error;
    }
    s.generation = generation_;
    slots_[find_slot(s.key)] = s;
    ++count_;
    if (s.key.position > top_) top_ = s.key.position;
  }
  if (shrinks || !errors.empty()) {
    errors_.swap(errors);
  } else {
    errors_.clear();  // the room stays for the records to come
  }
  if (shrinks) std::vector<Slot>().swap(scratch_);
}

void TrialMemo::make_room(uint64_t floor) {
  // Full: more than half the slots used, or as many errors kept as there
  // are slots (replaced records leave theirs behind). A rebuild leaves at
  // most a quarter used and packs the errors, so a quarter of the slots are
  // recorded before the next one: the rebuilds cost O(1) per record.
  if ((size_t{count_} + 1) * 2 <= slots_.size() && errors_.size() < slots_.size()) return;
  rebuild(floor, slots_.size());
}

void TrialMemo::forget_before(uint64_t floor) {
  // The size the statement just read needed: the next one likely needs as
  // much, and a table left larger than that gives the rest back.
  size_t need = FIRST_SLOTS;
  while (need < (size_t{peak_} + 1) * 2) need *= 2;
  if (count_ != 0 || slots_.size() > need) rebuild(floor, need);
  peak_ = count_;
}

void TrialMemo::store(Slot& s, const TrialKey& key, TrialOutcome&& outcome) {
  const bool used = s.generation == generation_;
  if (!used && ++count_ > peak_) peak_ = count_;
  if (key.position > top_) top_ = key.position;
  uint32_t error = NO_ERROR;
  if (outcome.error) {
    if (used && s.error != NO_ERROR) {
      // The replaced record's error gives its place.
      error = s.error;
      errors_[error] = std::move(*outcome.error);
    } else {
      error = static_cast<uint32_t>(errors_.size());
      errors_.push_back(std::move(*outcome.error));
    }
  }
  s = Slot{key, outcome.ids, outcome.reach, error, generation_};
}

// A record below the floor is dead as it is made: it is not kept.
void TrialMemo::record(const TrialKey& key, TrialOutcome outcome, uint64_t floor) {
  if (key.position < floor) return;
  make_room(floor);
  store(slots_[find_slot(key)], key, std::move(outcome));
}

}  // namespace korvel
