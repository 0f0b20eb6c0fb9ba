#include "syntax/json/reader_spine.h"

#include <vector>

namespace korvel {

namespace {

// One record whose body is open: a link's payload (the bracket of its
// one-key object and the bracket of the payload are entered) or, for a link
// through a record, that record (its bracket entered).
struct OpenLink {
  void* payload;
  const RecordDesc* members;
  TypeText text;  // how the record names itself in messages
  const SpineLinkDesc* link;
  DepthBudget b;  // the members' budget
  bool array;     // array form (else object form)
  bool first;     // no element or key read yet
  bool inner;     // the record a link goes through (else the link's payload)
  uint32_t next;  // array form: the member to read next
  uint64_t seen;  // object form: the members read
};

void* member_at(void* payload, const MemberDesc& m) { return static_cast<char*>(payload) + m.offset; }
void* member_at(void* payload, const SpineLinkDesc& link) { return static_cast<char*>(payload) + link.operand_offset; }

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
      // The topmost record reads on until it reaches its operand (the next
      // value to read) or closes (its parent then reads on).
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
    const SpineLinkDesc& link = spine_.links[head->index];
    if (!head->braced || !link.is_link) {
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
    links_.push_back(OpenLink{payload, &rd, text, &link, b - 1, *open, true, false, 0, 0});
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

  // The operand of a link's payload, or the first member of the record a
  // link goes through.
  static bool is_operand(const OpenLink& l, const MemberDesc& m) {
    return &m == &l.members->members[l.inner ? 0 : l.link->operand_index];
  }

  // Reads the topmost record's members: true when it stopped at its
  // operand (then `target` and `b` name it), false when the record closed.
  ReadResult<bool> resume(void*& target, DepthBudget& b) {
    OpenLink& l = links_.back();
    const RecordDesc& rd = *l.members;
    if (l.array) {
      for (; l.next < rd.count; ++l.next) {
        auto more = j_.has_next_element(l.first);
        if (!more) return std::unexpected(std::move(more.error()));
        if (!*more) return std::unexpected(invalid_length(l.next, l.text));
        const MemberDesc& m = rd.members[l.next];
        if (is_operand(l, m)) {
          ++l.next;
          return open_operand(target, b);
        }
        if (auto r = m.read(cx_, l.b, member_at(l.payload, m)); !r) return std::unexpected(std::move(r.error()));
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
        if (is_operand(l, m)) return open_operand(target, b);
        if (auto r = m.read(cx_, l.b, member_at(l.payload, m)); !r) return std::unexpected(std::move(r.error()));
      }
      for (uint32_t i = 0; i < rd.count; ++i) {
        if (!rd.members[i].optional && !(l.seen & (uint64_t{1} << i)))
          return std::unexpected(missing_field(rd.members[i].key));
      }
    }
    // The record is complete: close it, and a link's one-key object.
    const bool array = l.array;
    const bool inner = l.inner;
    links_.pop_back();
    ReadResult<void> closed = array ? finish_seq(j_, {}) : finish_map(j_, {});
    if (!inner) closed = finish_enum_object(j_, std::move(closed));
    if (!closed) return std::unexpected(std::move(closed.error()));
    return false;
  }

  // At the operand of the topmost record: the value to read next, or, for a
  // link through a record, that record opened as the topmost one and read
  // on up to its own operand.
  ReadResult<bool> open_operand(void*& target, DepthBudget& b) {
    OpenLink& l = links_.back();
    const SpineLinkDesc& link = *l.link;
    if (!link.through_record || l.inner) {
      target = l.inner ? link.open_operand(cx_.arena, l.payload) : link.open(cx_.arena, member_at(l.payload, link));
      b = l.b;  // a box costs nothing: the operand spends its own unit
      return true;
    }
    // The record spends its own unit, as a boxed record does.
    if (l.b == 0) return std::unexpected(depth_limit_error());
    const DepthBudget members = l.b - 1;
    void* record = link.open(cx_.arena, member_at(l.payload, link));
    const RecordDesc& rd = *link.record(record);
    const TypeText text{TypeText::Kind::Record, link.record_name, {}, link.record_count};
    auto open = open_bracket(text);
    if (!open) return std::unexpected(std::move(open.error()));
    links_.push_back(OpenLink{record, &rd, text, &link, members, *open, true, true, 0, 0});
    return resume(target, b);
  }

  // An error inside the open records: each closes as the recursive reader's
  // frames would on their way out, which attaches the position the
  // innermost reader that gave up would attach.
  ReadError unwind(ReadError e) {
    ReadResult<void> r = std::unexpected(std::move(e));
    while (!links_.empty()) {
      const bool array = links_.back().array;
      const bool inner = links_.back().inner;
      links_.pop_back();
      r = array ? finish_seq(j_, std::move(r)) : finish_map(j_, std::move(r));
      if (!inner) r = finish_enum_object(j_, std::move(r));
    }
    return std::move(r.error());
  }

  ReadContext& cx_;
  PullReader& j_;
  const EnumDesc& desc_;
  const SpineDesc& spine_;
  std::vector<OpenLink> links_;
};

}  // namespace

ReadResult<void> read_spine_enum(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc,
                                 const SpineDesc& spine) {
  return SpineReader(cx, desc, spine).run(e, b);
}

}  // namespace korvel
