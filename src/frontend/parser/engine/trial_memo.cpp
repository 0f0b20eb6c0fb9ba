#include "frontend/parser/engine/trial_memo.h"

#include <cstring>

#include "frontend/parser/engine/engine.h"

namespace korvel {

TrialKey trial_key(const Parser& p, TrialKind kind, uint64_t position) {
  switch (kind) {
    case TrialKind::LimitBy:
    case TrialKind::LimitFetch:
    case TrialKind::ParenQuery:
    case TrialKind::InParenQuery:
    case TrialKind::QuantifiedParenQuery:
      // A trial that met the depth limit may succeed where it starts
      // shallower; the two restriction flags change what an expression reads.
      return TrialKey{position, p.recursion_depth(), kind,
                      uint8_t((p.restrict_and_or ? 1u : 0u) | (p.in_select_item ? 2u : 0u))};
    case TrialKind::IntervalExprUnit:
    case TrialKind::IntervalParenthesizedExprUnit:
      // The depth matters only through the limit, which the recorded reach
      // answers for (skip_given_up_interval_attempt).
      return TrialKey{position, 0, kind,
                      uint8_t((p.in_connect_by ? 1u : 0u) | (p.return_allowed ? 2u : 0u) |
                              (p.query_opened_by_paren ? 4u : 0u) | (p.paren_operand_closed ? 8u : 0u))};
    case TrialKind::Trim:
    case TrialKind::Substring:
    case TrialKind::Overlay:
    case TrialKind::CeilFloor:
    case TrialKind::JsonObjectMember:
    case TrialKind::JsonKeyPrimary:
    case TrialKind::JsonBehaviorEmpty:
    case TrialKind::JsonBehaviorError:
      return TrialKey{position, p.recursion_depth(), kind, uint8_t(p.in_connect_by ? 1u : 0u)};
  }
  internal_fault("trial kind out of range");
}

namespace {

uint64_t hash_key(const TrialKey& k) {
  uint64_t h = k.position * 0x9E3779B97F4A7C15ull;
  h ^= (k.depth + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  h ^= (uint64_t(k.kind) << 8 | k.flags) * 0x165667B19E3779F9ull;
  return h ^ (h >> 29);
}

}  // namespace

TrialMemo::Slot* TrialMemo::find_slot(const TrialKey& key) const {
  uint32_t mask = capacity_ - 1;
  uint32_t i = uint32_t(hash_key(key)) & mask;
  for (;;) {
    Slot& s = slots_[i];
    if (!s.used || s.key == key) return &s;
    i = (i + 1) & mask;
  }
}

std::optional<TrialHit> TrialMemo::find(const TrialKey& key) const {
  if (count_ == 0) return std::nullopt;
  const Slot* s = find_slot(key);
  if (!s->used) return std::nullopt;
  return TrialHit{s->ids, s->reach, s->error == NO_ERROR ? nullptr : &errors_[s->error]};
}

void TrialMemo::grow() {
  Slot* old = slots_;
  uint32_t old_capacity = capacity_;
  capacity_ = old == nullptr ? 64 : capacity_ * 2;
  slots_ = arena_->allocate_array<Slot>(capacity_);
  std::memset(static_cast<void*>(slots_), 0, sizeof(Slot) * capacity_);
  for (uint32_t i = 0; i < old_capacity; ++i) {
    if (old[i].used) *find_slot(old[i].key) = old[i];
  }
}

void TrialMemo::store(Slot& s, const TrialKey& key, TrialOutcome&& outcome) {
  if (!s.used) ++count_;
  uint32_t error = NO_ERROR;
  if (outcome.error) {
    error = static_cast<uint32_t>(errors_.size());
    errors_.push_back(std::move(*outcome.error));
  }
  s = Slot{key, outcome.ids, outcome.reach, error, 1};
}

void TrialMemo::record(const TrialKey& key, TrialOutcome outcome) {
  if ((count_ + 1) * 2 > capacity_) grow();
  store(*find_slot(key), key, std::move(outcome));
}

void TrialMemo::record_first(const TrialKey& key, TrialOutcome outcome) {
  if ((count_ + 1) * 2 > capacity_) grow();
  Slot* s = find_slot(key);
  if (!s->used) store(*s, key, std::move(outcome));
}

}  // namespace korvel
