#include "syntax/json/reader_spine.h"

#include <vector>

#include "syntax/fault.h"

namespace korvel {

namespace {

// One open value of a link: a link's payload (the bracket of its one-key
// object and the bracket of the payload entered), a record on the way to
// its operand (its bracket entered), or a list on the way (its bracket
// entered, the way going on in its first element).
struct OpenLink {
  enum class Kind : uint8_t { Payload, Record, List };
  void* obj;                  // the record, or the list member
  const RecordDesc* members;  // records: the member table
  TypeText text;              // how the record names itself in messages
  const ChainStep* step;      // where in it the operand, or the way on, sits
  DepthBudget b;              // the members' (a list: the elements') budget
  Kind kind;
  bool array;     // array form (else object form)
  bool first;     // no element or key read yet
  uint32_t next;  // array form: the member to read next; a list: 1 past its first element
  uint64_t seen;  // object form: the members read
  void* element;  // a list: its first element, once read
};

void* member_at(void* obj, const ChainStep& step) { return static_cast<char*>(obj) + step.offset; }

// Whether two open values wait in the same state, their records and budgets
// aside. Their texts are the tables' own names, compared where they stand:
// two states told apart that are the same only cost a state more.
bool same_state(const OpenLink& a, const OpenLink& b) {
  return a.step == b.step && a.members == b.members && a.kind == b.kind && a.array == b.array &&
         a.first == b.first && a.next == b.next && a.seen == b.seen && a.element == b.element &&
         a.text.kind == b.text.kind && a.text.count == b.text.count && a.text.owner.data() == b.text.owner.data() &&
         a.text.owner.size() == b.text.owner.size() && a.text.variant.data() == b.text.variant.data() &&
         a.text.variant.size() == b.text.variant.size();
}

// The stack of open values. Only the topmost one reads on; each one below
// it waits at the operand the one above it is, in the state a value of its
// shape waits in at every level of a chain, and with the budget of the one
// below it less one. So a value below the top keeps the number of its state
// (each state is kept once) and where its record lies from the record
// above it. A chain's levels take turns among a few states at a few fixed
// distances (the tree of one level is built between two records), so the
// levels below the top are kept as runs of the same state at the same
// distance: a chain of a million links that repeats itself takes a run,
// and none takes more than 16 bytes a level, beside the tree it builds.
class OpenLinks {
 public:
  OpenLinks() = default;
  OpenLinks(const OpenLinks&) = delete;
  OpenLinks& operator=(const OpenLinks&) = delete;
  ~OpenLinks() { Arena::free_outside(runs_); }

  bool empty() const { return depth_ == 0; }
  OpenLink& back() { return top_; }

  void push_back(const OpenLink& l) {
    if (depth_ == 0) {
      first_budget_ = l.b;
    } else {
      if (l.b + 1 != top_.b) internal_fault("an open value's budget is not one less than the one below it");
      freeze(l.obj);
    }
    top_ = l;
    ++depth_;
  }

  void pop_back() {
    if (--depth_ == 0) return;
    Run& run = runs_[count_ - 1];
    const uintptr_t above = reinterpret_cast<uintptr_t>(top_.obj);
    top_ = states_[run.state];
    top_.obj = reinterpret_cast<void*>(above + run.distance);
    // a list waits at its first element, the record just closed
    if (top_.kind == OpenLink::Kind::List) top_.element = reinterpret_cast<void*>(above);
    top_.b = first_budget_ - static_cast<DepthBudget>(depth_ - 1);
    if (--run.count == 0) --count_;
  }

 private:
  // Levels in a row below the top that wait in one state, each one's record
  // `distance` bytes on from the record of the level above it.
  struct Run {
    uintptr_t distance;
    uint32_t state;
    uint32_t count;
  };

  // The topmost value goes below the next one, whose record is `above`.
  void freeze(const void* above) {
    // pop_back finds a list's first element as the record above the list
    if (top_.kind == OpenLink::Kind::List && top_.element != above)
      internal_fault("a list below the top waits at another record than its first element");
    const uintptr_t distance = reinterpret_cast<uintptr_t>(top_.obj) - reinterpret_cast<uintptr_t>(above);
    const uint32_t state = state_number(top_);
    if (count_ > 0 && runs_[count_ - 1].distance == distance && runs_[count_ - 1].state == state &&
        runs_[count_ - 1].count != UINT32_MAX) {
      ++runs_[count_ - 1].count;
      return;
    }
    if (count_ == capacity_) {
      // a buffer of the long lists' pool: a large one grows by remapping,
      // so no outgrown copy stays resident
      const size_t want = capacity_ == 0 ? 4096 / sizeof(Run) : capacity_ * 2;
      runs_ = static_cast<Run*>(Arena::regrow_outside(runs_, want * sizeof(Run)));
      capacity_ = want;
    }
    runs_[count_++] = Run{distance, state, 1};
  }

  // The number of `l`'s state, found among the last few states kept (a
  // chain's levels take turns among a few), else kept anew. A list's first
  // element is the record above it, so it is no part of the state.
  uint32_t state_number(const OpenLink& top) {
    OpenLink l = top;
    if (l.kind == OpenLink::Kind::List) l.element = nullptr;
    constexpr size_t RECENT = 8;
    for (size_t k = states_.size(); k > 0 && k + RECENT > states_.size(); --k) {
      if (same_state(states_[k - 1], l)) return static_cast<uint32_t>(k - 1);
    }
    states_.push_back(l);
    return static_cast<uint32_t>(states_.size() - 1);
  }

  OpenLink top_{};
  size_t depth_ = 0;
  DepthBudget first_budget_ = 0;  // the budget of the lowest value
  Run* runs_ = nullptr;           // the values below the top, lowest first
  size_t count_ = 0;
  size_t capacity_ = 0;
  std::vector<OpenLink> states_;
};

class SpineReader {
 public:
  SpineReader(ReadContext& cx, const EnumDesc& desc, const SpineDesc& spine)
      : cx_(cx), j_(cx.json), desc_(desc), spine_(spine) {}

  ReadResult<void> run(void* target, DepthBudget b) {
    for (;;) {
      // One value of the enumeration into `target`: a link stays open, any
      // other value is read whole.
      auto opened = open_value(target, b);
      if (!opened) return std::unexpected(unwind(std::move(opened.error())));
      if (!*opened && links_.empty()) return {};
      // The topmost open value reads on until it reaches its operand (the
      // next value to read) or closes (its parent then reads on).
      for (;;) {
        auto step = resume(target, b);
        if (!step) return std::unexpected(unwind(std::move(step.error())));
        if (*step) break;
        if (links_.empty()) return {};
      }
    }
  }

 private:
  // Reads a value up to its payload when it is a link (true: a link is
  // open), or whole (false).
  ReadResult<bool> open_value(void* target, DepthBudget b) {
    if (b == 0) return std::unexpected(depth_limit_error());
    auto head = read_enum_head(j_, desc_.names);
    if (!head) return std::unexpected(std::move(head.error()));
    const ChainStep* link = spine_.links[head->index];
    if (!head->braced || link == nullptr) {
      auto r = read_variant_after_head(cx_, b, target, desc_, *head);
      if (!r) return std::unexpected(std::move(r.error()));
      return false;
    }
    const VariantDesc& v = desc_.variants[head->index];
    void* payload = v.emplace(target);
    const RecordDesc& rd = v.payload(payload);
    const TypeText text{TypeText::Kind::StructVariant, desc_.name, desc_.names.names[head->index], rd.count};
    auto open = open_bracket(text);
    if (!open) {
      ReadResult<void> failed = std::unexpected(std::move(open.error()));
      return std::unexpected(finish_enum_object(j_, std::move(failed)).error());
    }
    links_.push_back(OpenLink{payload, &rd, text, link, b - 1, OpenLink::Kind::Payload, *open, true, 0, 0, nullptr});
    return true;
  }

  // Enters the bracket of a record body: true for the array form.
  ReadResult<bool> open_bracket(const TypeText& text) {
    int c = j_.peek_ws();
    if (c < 0) return std::unexpected(j_.peek_error(json_msg::EOF_VALUE));
    if (c != '[' && c != '{') return std::unexpected(j_.invalid_type(text.type_text()));
    if (auto r = j_.enter_bracket(); !r) return std::unexpected(std::move(r.error()));
    return c == '[';
  }

  // Opens a record on the way (its unit of budget spent here, as a record
  // read on its own spends it) as the topmost value and reads on.
  ReadResult<bool> open_record(void* record, const ChainStep& step, DepthBudget b, void*& target,
                               DepthBudget& tb) {
    if (b == 0) return std::unexpected(depth_limit_error());
    const RecordDesc& rd = *step.record(record);
    const TypeText text{TypeText::Kind::Record, step.record_name, {}, step.record_count};
    auto open = open_bracket(text);
    if (!open) return std::unexpected(std::move(open.error()));
    links_.push_back(OpenLink{record, &rd, text, step.next, b - 1, OpenLink::Kind::Record, *open, true, 0, 0, nullptr});
    return resume(target, tb);
  }

  // Reads the topmost value on: true when it stopped at an operand (then
  // `target` and `b` name it), false when the value closed.
  ReadResult<bool> resume(void*& target, DepthBudget& b) {
    OpenLink& l = links_.back();
    if (l.kind == OpenLink::Kind::List) return resume_list(target, b);
    const RecordDesc& rd = *l.members;
    const MemberDesc* operand = &rd.members[l.step->index];
    if (l.array) {
      for (; l.next < rd.count; ++l.next) {
        auto more = j_.has_next_element(l.first);
        if (!more) return std::unexpected(std::move(more.error()));
        if (!*more) return std::unexpected(invalid_length(l.next, l.text));
        const MemberDesc& m = rd.members[l.next];
        if (&m == operand) {
          ++l.next;
          return open_operand(target, b);
        }
        if (auto r = m.read(cx_, l.b, member_place(cx_.arena, l.obj, m)); !r) return std::unexpected(std::move(r.error()));
      }
    } else {
      for (;;) {
        auto more = j_.has_next_key(l.first);
        if (!more) return std::unexpected(std::move(more.error()));
        if (!*more) break;
        auto key = j_.parse_key();
        if (!key) return std::unexpected(std::move(key.error()));
        uint32_t i = 0;
        while (i < rd.count && rd.members[i].key != *key) ++i;
        if (i == rd.count) {
          if (auto r = skip_member_value(j_, l.b); !r) return std::unexpected(std::move(r.error()));
          continue;
        }
        const MemberDesc& m = rd.members[i];
        if (l.seen & (uint64_t{1} << i)) return std::unexpected(duplicate_field(m.key));
        l.seen |= uint64_t{1} << i;
        if (auto r = j_.parse_colon(); !r) return std::unexpected(std::move(r.error()));
        if (&m == operand) return open_operand(target, b);
        if (auto r = m.read(cx_, l.b, member_place(cx_.arena, l.obj, m)); !r) return std::unexpected(std::move(r.error()));
      }
      for (uint32_t i = 0; i < rd.count; ++i) {
        if (!rd.members[i].optional && !(l.seen & (uint64_t{1} << i)))
          return std::unexpected(missing_field(rd.members[i].key));
      }
      open_flat_boxes(cx_.arena, l.obj, rd);
    }
    return close_top();
  }

  // A list on the way: its first element opened as the topmost value, or,
  // once that is read, the other elements and the `]`.
  ReadResult<bool> resume_list(void*& target, DepthBudget& b) {
    OpenLink& l = links_.back();
    const ChainStep& step = *l.step;
    if (l.next == 0) {
      auto more = j_.has_next_element(l.first);
      if (!more) return std::unexpected(std::move(more.error()));
      if (*more) {
        l.next = 1;
        l.element = step.new_element(cx_);
        return open_record(l.element, step, l.b, target, b);
      }
    }
    if (auto r = step.read_rest(cx_, l.b, l.obj, l.element); !r) return std::unexpected(std::move(r.error()));
    return close_top();
  }

  // The topmost value is complete: close it, and a link's one-key object.
  ReadResult<bool> close_top() {
    const bool array = links_.back().array;
    const OpenLink::Kind kind = links_.back().kind;
    links_.pop_back();
    ReadResult<void> closed = array ? finish_seq(j_, {}) : finish_map(j_, {});
    if (kind == OpenLink::Kind::Payload) closed = finish_enum_object(j_, std::move(closed));
    if (!closed) return std::unexpected(std::move(closed.error()));
    return false;
  }

  // At the member the topmost record's step names: the operand to read
  // next, or the record or list the way goes on in, opened as the topmost
  // value and read on up to its own operand.
  ReadResult<bool> open_operand(void*& target, DepthBudget& b) {
    OpenLink& l = links_.back();
    const ChainStep& step = *l.step;
    void* member = member_at(l.obj, step);
    const DepthBudget lb = l.b;
    switch (step.kind) {
      case ChainStep::Kind::Operand:
      case ChainStep::Kind::InlineOperand:
        target = step.kind == ChainStep::Kind::Operand ? step.open(cx_.arena, member) : member;
        b = lb;  // a box costs nothing: the operand spends its own unit
        return true;
      case ChainStep::Kind::Record: return open_record(step.open(cx_.arena, member), step, lb, target, b);
      case ChainStep::Kind::List: {
        // The list spends its own unit, as a list read on its own does.
        if (lb == 0) return std::unexpected(depth_limit_error());
        int c = j_.peek_ws();
        if (c < 0) return std::unexpected(j_.peek_error(json_msg::EOF_VALUE));
        if (c != '[') return std::unexpected(j_.invalid_type("a sequence"));
        if (auto r = j_.enter_bracket(); !r) return std::unexpected(std::move(r.error()));
        links_.push_back(OpenLink{member, nullptr, l.text, &step, lb - 1, OpenLink::Kind::List, true, true, 0, 0,
                                  nullptr});
        return resume_list(target, b);
      }
    }
    internal_fault("a chain step of unknown kind");
  }

  // An error inside the open values: each closes as the recursive reader's
  // frames would on their way out, which attaches the position the
  // innermost reader that gave up would attach.
  ReadError unwind(ReadError e) {
    ReadResult<void> r = std::unexpected(std::move(e));
    while (!links_.empty()) {
      const bool array = links_.back().array;
      const OpenLink::Kind kind = links_.back().kind;
      links_.pop_back();
      r = array ? finish_seq(j_, std::move(r)) : finish_map(j_, std::move(r));
      if (kind == OpenLink::Kind::Payload) r = finish_enum_object(j_, std::move(r));
    }
    return std::move(r.error());
  }

  ReadContext& cx_;
  PullReader& j_;
  const EnumDesc& desc_;
  const SpineDesc& spine_;
  OpenLinks links_;
};

}  // namespace

ReadResult<void> read_spine_enum(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc,
                                 const SpineDesc& spine) {
  return SpineReader(cx, desc, spine).run(e, b);
}

}  // namespace korvel
