// The reading rules every reader of the parse document shares: the depth
// budget, the texts that name types in messages, the message builders, the
// variant-name matching, the scalar readers and the enumeration's one-key
// object. The generic reader (reader.h) and hand-written readers build on it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "syntax/arena.h"
#include "syntax/json/pull_reader.h"

namespace korvel {

// Levels of records, enumeration values and lists a read may still enter.
using DepthBudget = uint32_t;
// The budget of a value read on its own (read_json_text).
inline constexpr DepthBudget DOCUMENT_DEPTH_BUDGET = 128;
// The budget of a whole parse document: no fixed count, since the document
// must read back however deep the writer nested it; the native-stack guard
// of the JSON reader bounds the nesting instead (pull_reader.h).
inline constexpr DepthBudget UNBOUNDED_DEPTH_BUDGET = 0xFFFFFFFFu;

// The room of records that were read on their own and then copied into a
// list (a chain's way goes on in a list's first element, read before the
// list is known to hold more), handed out again for the next such record of
// the same size: a long select list of calls of two arguments leaves no
// copy behind per call. The room lies in the read's arena.
class SpareRooms {
 public:
  // A room given back of `size` bytes at `align`, or null.
  void* take(size_t size, size_t align) {
    for (Free& f : free_) {
      if (f.head != nullptr && f.size == size && f.align == align) {
        Room* room = f.head;
        f.head = room->next;
        return room;
      }
    }
    return nullptr;
  }
  // Gives a room back; kept for as many sizes as there are places, else
  // left unused, as it was before.
  void give(void* at, size_t size, size_t align) {
    if (size < sizeof(Room) || align < alignof(Room)) return;
    for (Free& f : free_) {
      if (f.head == nullptr || (f.size == size && f.align == align)) {
        Room* room = ::new (at) Room{f.head};
        f = Free{room, size, align};
        return;
      }
    }
  }

 private:
  struct Room {
    Room* next;
  };
  struct Free {
    Room* head = nullptr;
    size_t size = 0;
    size_t align = 0;
  };
  std::array<Free, 4> free_{};
};

// One read of one document: the JSON reader and the arena the tree goes into.
struct ReadContext {
  PullReader json;
  Arena& arena;
  SpareRooms spare;
  ReadContext(std::string_view text, Arena& a) : json(text), arena(a) {}
};

// How a record, a struct variant or the tuple variant names itself in
// messages: "struct Span", "struct variant Expr::BinaryOp with 5 elements".
struct TypeText {
  enum class Kind : uint8_t { Record, StructVariant, TupleVariant };
  Kind kind;
  std::string_view owner;    // the record's or the enumeration's name
  std::string_view variant;  // the variant's name (variants only)
  uint32_t count;            // members, `meta` included

  std::string type_text() const;
  std::string array_text() const;
};

// --- message builders (errors without position; readers attach it) ---------
ReadError depth_limit_error();
ReadError missing_field(std::string_view key);
ReadError duplicate_field(std::string_view key);
ReadError invalid_length(uint32_t present, const TypeText& t);
ReadError invalid_value(std::string_view found, std::string_view expected);
// "invalid length 0, expected a name of at least one part": a name read as [].
ReadError empty_name();
// "invalid type: unit variant, expected {kind}" ("struct variant", ...).
ReadError unit_variant_mismatch(std::string_view kind);
// "`A`", "`A` or `B`", "one of `A`, `B`, `C`".
std::string variant_list_text(std::span<const std::string_view> names);
// "unknown variant `{}`, expected {}", or "..., there are no variants".
ReadError unknown_variant(std::string_view name, std::span<const std::string_view> names);

// --- variant-name matching --------------------------------------------------
// A name is matched by its length first, then byte for byte; nothing is
// folded, trimmed or aliased.
struct NameIndex {
  static constexpr size_t MAX_LEN = 48;
  std::span<const std::string_view> names;  // declaration order
  const uint8_t* by_length;                 // indices of `names`, shortest first
  const uint16_t* length_start;             // MAX_LEN + 2 offsets into by_length

  // The variant's index, or -1.
  int find(std::string_view name) const;
  // The index, or the unknown-variant error (without position).
  ReadResult<uint32_t> match(std::string_view name) const;
};

template <size_t N>
struct NameTable {
  static_assert(N <= 255, "variant indices fit in one byte");
  std::array<std::string_view, N> names{};
  std::array<uint8_t, (N == 0 ? 1 : N)> by_length{};
  std::array<uint16_t, NameIndex::MAX_LEN + 2> length_start{};

  constexpr explicit NameTable(const std::array<std::string_view, N>& list) : names(list) {
    uint16_t k = 0;
    for (size_t len = 0; len <= NameIndex::MAX_LEN; ++len) {
      length_start[len] = k;
      for (size_t i = 0; i < N; ++i)
        if (names[i].size() == len) by_length[k++] = static_cast<uint8_t>(i);
    }
    length_start[NameIndex::MAX_LEN + 1] = k;
    if (k != N) throw "a variant name is longer than the matcher handles";
  }
  constexpr NameIndex index() const { return NameIndex{names, by_length.data(), length_start.data()}; }
};

// --- scalars (they spend no budget) ----------------------------------------
ReadResult<bool> read_bool(PullReader& j);
// An integer in [min, max]: "invalid value: integer `{}`, expected {}" out of
// range, the wrong-kind message for a fraction, an exponent or a non-number.
ReadResult<uint64_t> read_unsigned(PullReader& j, uint64_t min, uint64_t max, std::string_view expected);
ReadResult<int64_t> read_signed(PullReader& j, int64_t min, int64_t max, std::string_view expected);
// A decoded string, valid until the next string is read.
ReadResult<std::string_view> read_string_view(PullReader& j);
// Before an optional value: true when a `null` was consumed.
ReadResult<bool> read_null(PullReader& j);
// The payload of a variant without members in the one-key object: `null`.
ReadResult<void> read_unit_payload(PullReader& j);

// --- enumerations -----------------------------------------------------------
// The head of an enumeration value (after the budget check): a bare name, or
// the one-key object entered up to and including the `:` after its key.
struct EnumHead {
  bool braced;
  uint32_t index;
};
ReadResult<EnumHead> read_enum_head(PullReader& j, const NameIndex& names);
// After the payload of a one-key object: leaves the object and requires its
// `}` ("expected value" otherwise). On a failed payload it looks for the `}`
// and attaches the reading point to an error that has no position yet.
ReadResult<void> finish_enum_object(PullReader& j, ReadResult<void> payload);

// An enumeration whose variants have no members (the unit rule), read to the
// index of the variant. Spends one unit.
ReadResult<uint32_t> read_unit_variant(PullReader& j, DepthBudget b, const NameIndex& names);

// --- records ----------------------------------------------------------------
// The closing step of an array or object a record or list reader entered:
// leaves the bracket, closes it, and on a failed body attaches the reading
// point (after the closing bracket when it came next).
ReadResult<void> finish_seq(PullReader& j, ReadResult<void> body);
ReadResult<void> finish_map(PullReader& j, ReadResult<void> body);
// A sequence whose `[` the caller has seen: enters it, calls `element()` for
// each element until one fails, and closes it with finish_seq.
template <class F>
ReadResult<void> read_elements(PullReader& j, F&& element) {
  if (auto r = j.enter_bracket(); !r) return r;
  ReadResult<void> body;
  bool first = true;
  for (;;) {
    auto more = j.has_next_element(first);
    if (!more) {
      body = std::unexpected(std::move(more.error()));
      break;
    }
    if (!*more) break;
    body = element();
    if (!body) break;
  }
  return finish_seq(j, std::move(body));
}
// An unknown member's value, after its key: `:`, the budget test, the skip.
ReadResult<void> skip_member_value(PullReader& j, DepthBudget b);

}  // namespace korvel
