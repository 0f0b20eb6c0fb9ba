// The non-template half of the generic reader: records and enumerations read
// through their member and variant tables.
#include "syntax/json/reader.h"

namespace korvel {

namespace {


// The members after the record's `[`: exactly one element per member.
ReadResult<void> read_members_array(ReadContext& cx, DepthBudget b, void* obj, const RecordDesc& desc,
                                    const TypeText& tt) {
  bool first = true;
  // Optional members are not exempt here: the array form needs an element for each member in table
  // order, so a missing value has to be written as null. For a table of three members, `[1,2]`
  // fails at i = 2, and the message carries that count of elements read.
  for (uint32_t i = 0; i < desc.count; ++i) {
    auto more = cx.json.has_next_element(first);
    if (!more) return std::unexpected(std::move(more.error()));
    if (!*more) return std::unexpected(invalid_length(i, tt));
    const MemberDesc& m = desc.members[i];
    if (auto r = m.read(cx, b, member_place(cx.arena, obj, m)); !r) return r;
  }
  return {};
}

namespace {

// The index of the member named `key` (desc.count when none is). Documents
// list members in declaration order, so the search starts at the member
// after the last one read and usually succeeds at once.
uint32_t find_member(const RecordDesc& desc, std::string_view key, uint32_t from) {
  // The search runs from `from` to the end and then wraps to the start. With members a, b, c and c
  // read last, `from` is 3: the first loop has nothing to visit and the second finds a at 0. An
  // unknown key costs one pass over the whole table.
  if (from > desc.count) from = desc.count;
  for (uint32_t i = from; i < desc.count; ++i)
    if (desc.members[i].key == key) return i;
  for (uint32_t i = 0; i < from; ++i)
    if (desc.members[i].key == key) return i;
  return desc.count;
}

}  // namespace

// The members after the record's `{`: any order, unknown keys skipped, each
// member at most once, every required member present.
ReadResult<void> read_members_object(ReadContext& cx, DepthBudget b, void* obj, const RecordDesc& desc) {
  PullReader& j = cx.json;
  // One bit per table index, so a table read through this function may have at most 64 members.
  uint64_t seen = 0;
  bool first = true;
  uint32_t expected = 0;
  for (;;) {
    auto more = j.has_next_key(first);
    if (!more) return std::unexpected(std::move(more.error()));
    if (!*more) break;
    auto key = j.parse_key();
    if (!key) return std::unexpected(std::move(key.error()));
    // The key is a view that lasts only until the next string is read, so it is turned into an
    // index at once; later messages take the name from the table.
    uint32_t i = find_member(desc, *key, expected);
    // An unknown key leaves `expected` alone, so the next known key is still looked up where the
    // declaration order left off. Repeated unknown keys are not refused.
    if (i == desc.count) {
      if (auto r = skip_member_value(j, b); !r) return r;
      continue;
    }
    expected = i + 1;
    const MemberDesc& m = desc.members[i];
    // Checked before the colon and the value, so a repeated member never overwrites the value
    // already read.
    if (seen & (uint64_t{1} << i)) return std::unexpected(duplicate_field(m.key));
    seen |= uint64_t{1} << i;
    if (auto r = j.parse_colon(); !r) return r;
    if (auto r = m.read(cx, b, member_place(cx.arena, obj, m)); !r) return r;
  }
  // Walks the table and not the input, so of several absent members the first declared is the one
  // named. An absent optional member keeps the value the object was created with.
  for (uint32_t i = 0; i < desc.count; ++i) {
    if (!desc.members[i].optional && !(seen & (uint64_t{1} << i)))
      return std::unexpected(missing_field(desc.members[i].key));
  }
  open_flat_boxes(cx.arena, obj, desc);
  return {};
}

// The payload of an `Other` variant: members `ext` (a `NoExtension`, which
// has no values) and `meta`, so no input reads.
ReadResult<void> read_uninhabited_payload(ReadContext& cx, DepthBudget b, std::string_view owner,
                                          std::string_view variant) {
  const TypeText tt{TypeText::Kind::StructVariant, owner, variant, 2};
  PullReader& j = cx.json;
  int c = j.peek_ws();
  if (c < 0) return std::unexpected(j.peek_error(json_msg::EOF_VALUE));
  if (c == '[') {
    if (auto r = j.enter_bracket(); !r) return r;
    ReadResult<void> body;
    bool first = true;
    auto more = j.has_next_element(first);
    if (!more) {
      body = std::unexpected(std::move(more.error()));
    } else if (!*more) {
      // An empty array gets a length error; otherwise the first element stands for `ext`, whose
      // reader fails for any input.
      body = std::unexpected(invalid_length(0, tt));
    } else {
      body = read_no_extension(j, b);
    }
    return finish_seq(j, std::move(body));
  }
  if (c != '{') return std::unexpected(j.invalid_type(tt.type_text()));
  if (auto r = j.enter_bracket(); !r) return r;
  // The lambda turns every exit into one result, so that finish_map receives it whichever step
  // failed.
  auto body = [&]() -> ReadResult<void> {
    bool first = true;
    bool seen_meta = false;
    for (;;) {
      auto more = j.has_next_key(first);
      if (!more) return std::unexpected(std::move(more.error()));
      if (!*more) break;
      auto key = j.parse_key();
      if (!key) return std::unexpected(std::move(key.error()));
      if (*key == "ext") {
        if (auto r = j.parse_colon(); !r) return r;
        return read_no_extension(j, b);
      }
      if (*key == "meta") {
        if (seen_meta) return std::unexpected(duplicate_field("meta"));
        seen_meta = true;
        if (auto r = j.parse_colon(); !r) return r;
        // The value is read only so that its own errors come out in document order, then dropped.
        // `{"meta": <valid>}` therefore goes on to fail with the missing `ext`.
        Meta m{};
        if (auto r = read_into(cx, b, m); !r) return r;
        continue;
      }
      if (auto r = skip_member_value(j, b); !r) return r;
    }
    return std::unexpected(missing_field("ext"));
  }();
  return finish_map(j, std::move(body));
}

// `b` is already the members' budget, so no case lowers it again.
ReadResult<void> read_payload(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc, uint32_t index) {
  const VariantDesc& v = desc.variants[index];
  switch (v.shape) {
    case Shape::Unit: {
      auto r = read_unit_payload(cx.json);
      // Set only after the payload has been read, so a failure leaves the enumeration's earlier
      // value in place.
      if (r) v.emplace(e);
      return r;
    }
    case Shape::Uninhabited: return read_uninhabited_payload(cx, b, desc.name, desc.names.names[index]);
    case Shape::Newtype: {
      // Emplacing comes first because the member table is built from a live payload on first use
      // and the reader writes into that storage. After a failure the enumeration holds this
      // variant, perhaps partly filled.
      void* p = v.emplace(e);
      const MemberDesc& m = v.payload(p).members[0];
      return m.read(cx, b, member_place(cx.arena, p, m));
    }
    case Shape::Struct:
    case Shape::Tuple: {
      void* p = v.emplace(e);
      const RecordDesc& rd = v.payload(p);
      const auto kind = v.shape == Shape::Tuple ? TypeText::Kind::TupleVariant : TypeText::Kind::StructVariant;
      return read_record_body(cx, b, p, rd, TypeText{kind, desc.name, desc.names.names[index], rd.count});
    }
  }
  internal_fault("variant of unknown shape");
}

}  // namespace

void open_flat_boxes(Arena& arena, void* obj, const RecordDesc& desc) {
  if (!desc.holds_flat) return;
  for (uint32_t i = 0; i < desc.count; ++i) {
    const MemberDesc& m = desc.members[i];
    // Members of the same flat record share one box; opening it again returns the record already
    // there, so values read earlier survive.
    if (m.open != nullptr) m.open(arena, static_cast<char*>(obj) + m.offset);
  }
}

ReadResult<void> read_record_body(ReadContext& cx, DepthBudget b, void* obj, const RecordDesc& desc,
                                  const TypeText& tt) {
  PullReader& j = cx.json;
  int c = j.peek_ws();
  if (c < 0) return std::unexpected(j.peek_error(json_msg::EOF_VALUE));
  if (c == '[') {
    if (auto r = j.enter_bracket(); !r) return r;
    return finish_seq(j, read_members_array(cx, b, obj, desc, tt));
  }
  // A tuple variant has no object form: its `{` falls through to the wrong-kind error.
  if (c == '{' && tt.kind != TypeText::Kind::TupleVariant) {
    if (auto r = j.enter_bracket(); !r) return r;
    return finish_map(j, read_members_object(cx, b, obj, desc));
  }
  return std::unexpected(j.invalid_type(tt.type_text()));
}

ReadResult<void> read_variant_enum(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc) {
  // Tested before any input is consumed, and it guarantees that the `b - 1` taken after the head
  // starts from at least 1.
  if (b == 0) return std::unexpected(depth_limit_error());
  auto head = read_enum_head(cx.json, desc.names);
  if (!head) return std::unexpected(std::move(head.error()));
  return read_variant_after_head(cx, b, e, desc, *head);
}

ReadResult<void> read_variant_after_head(ReadContext& cx, DepthBudget b, void* e, const EnumDesc& desc,
                                         const EnumHead& head) {
  const VariantDesc& v = desc.variants[head.index];
  if (!head.braced) {
    // a bare name: only a variant without members
    switch (v.shape) {
      case Shape::Unit: v.emplace(e); return {};
      case Shape::Newtype: return std::unexpected(unit_variant_mismatch("newtype variant"));
      case Shape::Tuple: return std::unexpected(unit_variant_mismatch("tuple variant"));
      case Shape::Struct:
      case Shape::Uninhabited: return std::unexpected(unit_variant_mismatch("struct variant"));
    }
  }
  // The enumeration's unit is spent here. With b = 3 the payload's members get 2, and a record
  // among them passes 1 to its own members.
  return finish_enum_object(cx.json, read_payload(cx, b - 1, e, desc, head.index));
}

ReadResult<void> read_no_extension(PullReader& j, DepthBudget b) {
  static constexpr NameTable<0> none{std::array<std::string_view, 0>{}};
  // Same order as in read_variant_enum: an exhausted budget is reported ahead of anything wrong
  // with the name.
  if (b == 0) return std::unexpected(depth_limit_error());
  // every name is unknown, so the head never succeeds
  auto head = read_enum_head(j, none.index());
  if (!head) return std::unexpected(std::move(head.error()));
  internal_fault("a value of an enumeration without variants was read");
}

}  // namespace korvel
