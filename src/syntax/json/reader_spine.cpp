#include "syntax/json/reader_spine.h"

#include <vector>

namespace korvel {

namespace {

// One link whose payload is open: the bracket of its one-key object and the
// bracket of its payload are entered.
struct OpenLink {
  void* payload;
  const RecordDesc* members;
  DepthBudget b;  // the payload members' budget
  bool array;     // array form (else object form)
  bool first;     // no element or key read yet
  uint32_t next;  // array form: the member to read next
  uint64_t seen;  // object form: the members read
};

void* member_at(void* payload, const MemberDesc& m) { return static_cast<char*>(payload) + m.offset; }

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
      // The topmost link reads on until it reaches its left operand (the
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
    if (!head->braced || head->index != spine_.link) {
      auto r = read_variant_after_head(cx_, b, target, desc_, *head);
      if (!r) return std::unexpected(std::move(r.error()));
      return false;
    }
    const VariantDesc& v = desc_.variants[spine_.link];
    void* payload = v.emplace(target);
    const RecordDesc& rd = v.payload(payload);
    int c = j_.peek_ws();
    ReadResult<void> open;
    if (c < 0) {
      open = std::unexpected(j_.peek_error(json_msg::EOF_VALUE));
    } else if (c == '[' || c == '{') {
      open = j_.enter_bracket();
    } else {
      open = std::unexpected(j_.invalid_type(type_text(rd).type_text()));
    }
    if (!open) return std::unexpected(finish_enum_object(j_, std::move(open)).error());
    links_.push_back(OpenLink{payload, &rd, b - 1, c == '[', true, 0, 0});
    return true;
  }

  TypeText type_text(const RecordDesc& rd) const {
    return TypeText{TypeText::Kind::StructVariant, desc_.name, desc_.names.names[spine_.link], rd.count};
  }

  bool is_left(const MemberDesc& m) const { return m.offset == spine_.left_offset; }

  // Reads the topmost link's members: true when it stopped at its left
  // operand (then `target` and `b` name it), false when the link closed.
  ReadResult<bool> resume(void*& target, DepthBudget& b) {
    OpenLink& l = links_.back();
    const RecordDesc& rd = *l.members;
    if (l.array) {
      for (; l.next < rd.count; ++l.next) {
        auto more = j_.has_next_element(l.first);
        if (!more) return std::unexpected(std::move(more.error()));
        if (!*more) return std::unexpected(invalid_length(l.next, type_text(rd)));
        const MemberDesc& m = rd.members[l.next];
        if (is_left(m)) {
          ++l.next;
          return open_left(l, target, b);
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
        if (is_left(m)) return open_left(l, target, b);
        if (auto r = m.read(cx_, l.b, member_at(l.payload, m)); !r) return std::unexpected(std::move(r.error()));
      }
      for (uint32_t i = 0; i < rd.count; ++i) {
        if (!rd.members[i].optional && !(l.seen & (uint64_t{1} << i)))
          return std::unexpected(missing_field(rd.members[i].key));
      }
    }
    // The link's payload is complete: close it and its one-key object.
    const bool array = l.array;
    links_.pop_back();
    ReadResult<void> closed = array ? finish_seq(j_, {}) : finish_map(j_, {});
    closed = finish_enum_object(j_, std::move(closed));
    if (!closed) return std::unexpected(std::move(closed.error()));
    return false;
  }

  ReadResult<bool> open_left(OpenLink& l, void*& target, DepthBudget& b) {
    target = spine_.open_left(cx_.arena, l.payload);
    b = l.b;  // a box costs nothing: the operand spends its own unit
    return true;
  }

  // An error inside the open links: each closes as the recursive reader's
  // frames would on their way out, which attaches the position the
  // innermost reader that gave up would attach.
  ReadError unwind(ReadError e) {
    ReadResult<void> r = std::unexpected(std::move(e));
    while (!links_.empty()) {
      const bool array = links_.back().array;
      links_.pop_back();
      r = array ? finish_seq(j_, std::move(r)) : finish_map(j_, std::move(r));
      r = finish_enum_object(j_, std::move(r));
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
