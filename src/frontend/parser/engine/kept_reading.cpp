#include "frontend/parser/engine/kept_reading.h"

#include "frontend/parser/engine/trial.h"

#include <memory>
#include <unordered_map>
#include <string_view>
#include <type_traits>

// a kept reading holds a query or an expression, with the DML a WITH may hold,
// never a statement
#include "syntax/ast/dml.h"
#include "syntax/ast/query_types.h"
#include "syntax/member_kind.h"
#include "syntax/reflect.h"

namespace korvel {

namespace {

// A tree copied into `to` with every node id in [lo, hi) moved by `shift`
// (modulo 2^32, as the counter runs). Text that is not a slice of the source
// is copied too, so the copy holds nothing of the arena it came from. `ok`
// turns false, and the copy stops, where an id lies outside the range (the
// reading holds a node it did not make: not kept) or the native stack runs
// short (a chain deeper than the stack left: read again instead).
struct Relocation {
  Arena& to;
  uint32_t shift;
  uint32_t lo, hi;
  std::string_view source;
  uintptr_t stack_floor;
  bool ok = true;
};

void move_id(NodeId& id, Relocation& r) {
  if (!id.is_set()) return;
  if (id.value - r.lo >= r.hi - r.lo) {
    r.ok = false;
    return;
  }
  id.value += r.shift;
}

template <class T>
void relocate(T& v, Relocation& r);

// The copy of the `n` values at `from`, each relocated, in `to`.
template <class T>
T* relocated_copy(const T* from, uint32_t n, Relocation& r) {
  if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) <= r.stack_floor) {
    r.ok = false;
    return nullptr;
  }
  T* out = r.to.allocate_array<T>(n);
  std::uninitialized_copy_n(from, n, out);
  for (uint32_t i = 0; i < n && r.ok; ++i) relocate(out[i], r);
  return out;
}

template <class T>
void relocate_node(T& v, Relocation& r);

// An operator chain (`a + b + c ...`, built by a loop, as long as the input)
// is copied down its left spine in a loop, not one native frame per link.
void relocate_expr(Expr& v, Relocation& r) {
  Expr* cur = &v;
  while (auto* link = std::get_if<Expr::BinaryOp>(&cur->v)) {
    Reflect<Expr::BinaryOp>::for_each(*link, [&](std::string_view key, auto& member) {
      if (key != "left") relocate(member, r);
      return r.ok;
    });
    if (!r.ok) return;
    Expr* left = r.to.make<Expr>(*link->left.ptr);
    link->left.ptr = left;
    cur = left;
  }
  relocate_node(*cur, r);
}

template <class T>
void relocate(T& v, Relocation& r) {
  if constexpr (std::is_same_v<T, Expr>) {
    relocate_expr(v, r);
  } else {
    relocate_node(v, r);
  }
}

template <class T>
void relocate_node(T& v, Relocation& r) {
  if constexpr (std::is_same_v<T, Meta>) {
    move_id(v.node_id, r);
  } else if constexpr (std::is_same_v<T, NodeId>) {
    move_id(v, r);
  } else if constexpr (std::is_same_v<T, Str>) {
    const char* s = r.source.data();
    if (v.len != 0 && !(v.ptr >= s && v.ptr + v.len <= s + r.source.size())) v = copy_str(r.to, v.view());
  } else if constexpr (is_packed_optional_v<T>) {
    static_assert(std::is_arithmetic_v<typename T::value_type>);  // a number: nothing to move
  } else if constexpr (is_optional_v<T>) {
    if (v) relocate(*v, r);
  } else if constexpr (is_box_v<T> || is_opt_box_v<T>) {
    if (v.ptr != nullptr) v.ptr = relocated_copy(v.ptr, 1, r);
  } else if constexpr (std::is_same_v<T, NameParts>) {
    if (v.size() == 1) {
      relocate(v.front(), r);  // held in place
    } else if (v.size() != 0) {
      v = NameParts(List<Ident>{relocated_copy(v.begin(), v.size(), r), v.size()});
    }
  } else if constexpr (is_list_v<T> || is_opt_list_v<T>) {
    if (v.len != 0) v.ptr = relocated_copy(v.ptr, v.len, r);
  } else if constexpr (is_variant_enum_v<T>) {
    EnumInfo<T>::visit(v, [&](std::string_view, auto& payload) { relocate(payload, r); });
  } else if constexpr (Reflect<T>::declared) {
    Reflect<T>::for_each(v, [&](std::string_view, auto& member) {
      relocate(member, r);
      return r.ok;
    });
  } else {
    static_assert(is_plain_value_v<T> || is_symbol_v<T> || is_unit_enum_v<T> || std::is_empty_v<T> ||
                      std::is_same_v<T, NoExtensionVariant>,
                  "a tree member the relocation does not know");
  }
}

// `e` copied into `r.to` as described above; nothing when `r.ok` turned false.
std::optional<Expr> relocated(const Expr& e, Relocation& r) {
  const Arena::Position before = r.to.position();
  Expr copy = e;
  relocate(copy, r);
  if (r.ok) return copy;
  r.to.release_to(before);
  return std::nullopt;
}

}  // namespace

// The held readings by key: the index in `readings_` of the reading kept
// last under each key. An entry goes with its reading.
struct KeptReadings::Index {
  struct Hash {
    size_t operator()(const TrialKey& k) const {
      uint64_t h = k.position * 0x9E3779B97F4A7C15ull;
      h ^= (uint64_t(k.kind) << 8 | k.flags) * 0x165667B19E3779F9ull;
      return size_t(h ^ (h >> 29));
    }
  };
  std::unordered_map<TrialKey, uint32_t, Hash> reading_of;
};

KeptReadings::KeptReadings() : index_(std::make_unique<Index>()) {}
KeptReadings::~KeptReadings() = default;

const KeptReadings::Reading* KeptReadings::find(const TrialKey& key) const {
  auto it = index_->reading_of.find(key);
  if (it == index_->reading_of.end()) return nullptr;
  if (it->second >= readings_.size()) internal_fault("a kept reading's index past the readings held");
  const Reading& r = readings_[it->second];
  return r.tree == nullptr ? nullptr : &r;
}

void KeptReadings::drop_dead(uint64_t floor) {
  if (readings_.empty()) return;
  size_t n = readings_.size();
  while (n != 0 && (readings_[n - 1].tree == nullptr || readings_[n - 1].key.position < floor)) --n;
  if (n == readings_.size()) return;
  // The readings were copied into the arena in their order: going back to
  // the first one given back gives back all after it.
  for (size_t i = n; i < readings_.size(); ++i) {
    auto it = index_->reading_of.find(readings_[i].key);
    if (it != index_->reading_of.end() && it->second == i) index_->reading_of.erase(it);
  }
  arena_.release_to(readings_[n].start);
  anchors.resize(readings_[n].anchors_begin);
  readings_.resize(n);
}

void KeptReadings::taken(const Reading* reading, uint64_t floor) {
  readings_[size_t(reading - readings_.data())].tree = nullptr;
  drop_dead(floor);
}

void KeptReadings::keep(const TrialKey& key, const Reading& reading) {
  index_->reading_of[key] = static_cast<uint32_t>(readings_.size());
  readings_.push_back(reading);
  readings_.back().key = key;
}

void KeptReadings::forget_before(uint64_t floor) {
  drop_dead(floor);
  // What is left below the floor can no longer be met.
  std::erase_if(index_->reading_of, [&](const auto& entry) { return entry.first.position < floor; });
}

TrialEnd Trial::ended() const {
  return TrialEnd{p_.position(), p_.recursion_reach(), p_.peek_node_counter(), p_.anchor_count(),
                  p_.owed_closing_angles};
}

void Trial::keep(const Expr& read, const TrialEnd& end, uint64_t tag) {
  // A reading that depended on more than the tokens and the flags (an owed
  // `>`, a refused level, ids running out) is not kept.
  if (owed_angles_ != 0 || end.owed_angles != 0 || p_.node_ids_ran_out() || first_id_ == 0) return;
  if (end.reach == UINT64_MAX || end.reach - depth_ > UINT32_MAX) return;
  // No rewind can bring the parser back to where it began: never taken.
  const uint64_t floor = p_.lowest_reachable_position();
  if (key_.position < floor) return;
  const uint32_t last_id = end.id;
  if (last_id == 0 || last_id < first_id_) return;
  const std::vector<Anchor>& anchors = p_.anchors();
  if (end.anchor > anchors.size()) return;
  for (uint32_t i = first_anchor_; i < end.anchor; ++i) {
    const uint32_t owner = anchors[i].owner;
    if (owner != UNRESOLVED_ANCHOR && (owner < first_id_ || owner >= last_id)) return;
  }
  KeptReadings& kept = p_.make_kept_readings();
  kept.drop_dead(floor);
  const Arena::Position start = kept.arena().position();
  Relocation r{kept.arena(), 0, first_id_, last_id, p_.source(), p_.stack_floor()};
  std::optional<Expr> copy = relocated(read, r);
  if (!copy) return;
  const uint32_t anchors_begin = static_cast<uint32_t>(kept.anchors.size());
  kept.anchors.insert(kept.anchors.end(), anchors.begin() + first_anchor_, anchors.begin() + end.anchor);
  const Expr* tree = kept.arena().make<Expr>(*copy);
  kept.keep(key_, KeptReadings::Reading{end.position, first_id_, last_id - first_id_,
                                        static_cast<uint32_t>(end.reach - depth_), anchors_begin,
                                        static_cast<uint32_t>(kept.anchors.size()), tree, tag, start});
}

std::optional<Expr> Trial::take_kept(uint64_t* tag) {
  Parser& p = p_;
  KeptReadings* kept = p.kept_readings();
  if (kept == nullptr || p.owed_closing_angles != 0 || p.refusing_levels()) return std::nullopt;
  const KeptReadings::Reading* reading = kept->find(key_);
  if (reading == nullptr) return std::nullopt;
  const uint64_t depth = p.recursion_depth();
  const uint32_t counter = p.peek_node_counter();
  // Where the levels or the ids would not fit, the reading is made again,
  // and fails where it would.
  if (depth + reading->reach > p.recursion_limit() || !p.levels_fit(reading->reach) || counter == 0 ||
      uint64_t{counter} + reading->ids > (uint64_t{1} << 32)) {
    return std::nullopt;
  }
  Relocation r{p.arena(), counter - reading->first_id, reading->first_id, reading->first_id + reading->ids,
               p.source(), p.stack_floor()};
  std::optional<Expr> copy = relocated(*reading->tree, r);
  if (!copy) return std::nullopt;
  if (!p.skip_reread_tokens(reading->end)) return std::nullopt;
  for (uint32_t i = reading->anchors_begin; i < reading->anchors_end; ++i) {
    Anchor a = kept->anchors[i];
    if (a.owner != UNRESOLVED_ANCHOR) a.owner += r.shift;
    p.push_kept_anchor(a);
  }
  p.skip_node_ids(reading->ids);
  // The reading would have gone down `reach` levels from here.
  const uint64_t reached = p.recursion_reach();
  if (reached != UINT64_MAX && depth + reading->reach > reached) p.exchange_recursion_reach(depth + reading->reach);
  if (tag != nullptr) *tag = reading->tag;
  kept->taken(reading, p.lowest_reachable_position());
  return copy;
}

}  // namespace korvel
