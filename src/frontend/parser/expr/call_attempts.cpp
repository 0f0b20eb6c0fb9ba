// The record of abandoned trial parses (see forms.h): an open-addressing
// table in the parse's arena, keyed by form, token position, recursion depth
// and the one context flag that can change what an attempt reads.
#include <cstring>

#include "frontend/parser/expr/forms.h"

namespace korvel {

// Lets a trial parse that was given up be skipped when it comes up again under the same key.
// Recording stores how many node ids the attempt used up; skipping advances the parser by that
// number, so later nodes are numbered as if the attempt had run again. The table hangs off the
// parser and is created by the first record.
struct AttemptMemo {
  struct Slot {
    uint64_t position;
    uint64_t depth;
    uint32_t ids;
    uint16_t form;
    uint8_t connect_by;
    uint8_t used;
  };
  Slot* slots;
  uint32_t capacity;  // a power of two
  uint32_t count;
};

namespace {

uint64_t hash_key(uint64_t position, uint64_t depth, uint16_t form, uint8_t connect_by) {
  uint64_t h = position * 0x9E3779B97F4A7C15ull;
  h ^= (depth + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  h ^= (uint64_t(form) << 1 | connect_by) * 0x165667B19E3779F9ull;
  // Folds high bits into the low ones, the only bits the slot mask keeps.
  return h ^ (h >> 29);
}

// Linear probing: returns the matching slot or the first free one, told apart by `used`. Entries
// are never removed, so a free slot proves absence, and the half-full limit guarantees the loop
// ends.
AttemptMemo::Slot* find_slot(AttemptMemo& m, uint64_t position, uint64_t depth, uint16_t form, uint8_t connect_by) {
  uint32_t mask = m.capacity - 1;
  uint32_t i = uint32_t(hash_key(position, depth, form, connect_by)) & mask;
  for (;;) {
    AttemptMemo::Slot& s = m.slots[i];
    if (!s.used) return &s;
    if (s.position == position && s.depth == depth && s.form == form && s.connect_by == connect_by) return &s;
    i = (i + 1) & mask;
  }
}

AttemptMemo::Slot* allocate_slots(Arena& a, uint32_t capacity) {
  AttemptMemo::Slot* s = a.allocate_array<AttemptMemo::Slot>(capacity);
  std::memset(static_cast<void*>(s), 0, sizeof(AttemptMemo::Slot) * capacity);
  return s;
}

}  // namespace

bool skip_abandoned_attempt(Parser& p, AttemptForm form, uint64_t position) {
  AttemptMemo* m = p.attempt_memo;
  if (m == nullptr || m->count == 0) return false;
  AttemptMemo::Slot* s = find_slot(*m, position, p.recursion_depth(), uint16_t(form), p.in_connect_by ? 1 : 0);
  if (!s->used) return false;
  p.skip_node_ids(s->ids);
  return true;
}

// Call at the depth and `in_connect_by` state the later lookup will have; with `first_id` 40 and
// the counter at 47, 7 ids are stored.
void record_abandoned_attempt(Parser& p, AttemptForm form, uint64_t position, uint32_t first_id) {
  AttemptMemo* m = p.attempt_memo;
  if (m == nullptr) {
    m = p.arena().allocate_array<AttemptMemo>(1);
    m->capacity = 64;
    m->count = 0;
    m->slots = allocate_slots(p.arena(), m->capacity);
    p.attempt_memo = m;
  }
  // Growing precedes the lookup, which would otherwise return a slot in the old array. With 64
  // slots, the 33rd entry doubles the table.
  if ((m->count + 1) * 2 > m->capacity) {
    AttemptMemo::Slot* old = m->slots;
    uint32_t old_capacity = m->capacity;
    m->capacity *= 2;
    m->slots = allocate_slots(p.arena(), m->capacity);
    for (uint32_t i = 0; i < old_capacity; ++i) {
      if (!old[i].used) continue;
      *find_slot(*m, old[i].position, old[i].depth, old[i].form, old[i].connect_by) = old[i];
    }
  }
  const uint8_t connect_by = p.in_connect_by ? 1 : 0;
  AttemptMemo::Slot* s = find_slot(*m, position, p.recursion_depth(), uint16_t(form), connect_by);
  // A repeated key keeps its first id count.
  if (s->used) return;
  const uint32_t ids = p.peek_node_counter() - first_id;
  *s = AttemptMemo::Slot{position, p.recursion_depth(), ids, uint16_t(form), connect_by, 1};
  ++m->count;
}

}  // namespace korvel
