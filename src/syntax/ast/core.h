// Core nodes: identifiers, qualified names and literals, with the small
// enumerations literals share with data types.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/ast/fwd.h"
#include "syntax/packed_optional.h"
#include "syntax/reflect.h"
#include "syntax/vocab/span.h"

namespace korvel {

// How an identifier was quoted in the source.
enum class QuoteStyle : uint8_t { None, Single, Double, UnicodeDouble, Backtick, Bracket };
KORVEL_UNIT_ENUM(QuoteStyle, None, Single, Double, UnicodeDouble, Backtick, Bracket)

// One identifier: its text lives in the symbol table, not in the node.
struct Ident {
  Symbol sym;
  QuoteStyle quote;
  Meta meta;
};
KORVEL_RECORD(Ident, sym, quote, meta)

// The parts of a qualified name. One part, by far the most common name (a
// column, a table), is held in place, so that it takes no allocation and no
// room beside its node; more parts (or none) are a list in the arena. Its
// items are reached through begin()/size() (never a stored pointer), and a
// pointer to a part held in place lives as long as this value stays where it
// is.
//
// The 20 bytes are an Ident's. A list is told from a part held in place by
// the byte of the Ident's `quote`, which is LIST_MARK, a value no QuoteStyle
// has; the list's pointer and length then take the bytes of the Ident's meta.
// Only the bytes of the Ident's members carry the form: assigning to the part
// held in place need not keep its padding.
class NameParts {
 public:
  NameParts() = default;  // no parts: a null list
  // Takes an arena list; a list of one part is copied in place.
  NameParts(List<Ident> list) {
    if (list.len == 1) {
      std::memcpy(store_, list.ptr, sizeof(Ident));
    } else {
      set_list(list.ptr, list.len);
    }
  }
  static NameParts one(const Ident& part) {
    NameParts n;
    std::memcpy(n.store_, &part, sizeof(Ident));
    return n;
  }
  // The parts collected so far (the builder is left empty): one part takes
  // nothing from the arena.
  template <uint32_t N>
  static NameParts from(ListBuilder<Ident, N>& parts) {
    if (parts.size() != 1) return NameParts(parts.finish());
    NameParts n = one(parts[0]);
    parts.clear();
    return n;
  }

  uint32_t size() const {
    if (!is_list()) return 1;
    uint32_t len;
    std::memcpy(&len, store_ + LEN_AT, sizeof len);
    return len;
  }
  bool empty() const { return size() == 0; }
  Ident* begin() const {
    if (!is_list()) return const_cast<Ident*>(reinterpret_cast<const Ident*>(store_));
    Ident* p;
    std::memcpy(&p, store_ + PTR_AT, sizeof p);
    return p;
  }
  Ident* end() const { return begin() + size(); }
  Ident& operator[](uint32_t i) const { return begin()[i]; }
  Ident& front() const { return *begin(); }
  Ident& back() const { return begin()[size() - 1]; }
  // The parts as an arena list: a part held in place is copied out.
  List<Ident> to_list(Arena& a) const {
    return is_list() ? List<Ident>{begin(), size()} : copy_list(a, begin(), 1);
  }

 private:
  static constexpr unsigned char LIST_MARK = 0xFF;
  static constexpr size_t QUOTE_AT = 4;  // offsetof(Ident, quote), checked below
  static constexpr size_t PTR_AT = 8;    // the Ident's meta: span, then node id
  static constexpr size_t LEN_AT = 16;

  bool is_list() const { return store_[QUOTE_AT] == LIST_MARK; }
  void set_list(Ident* ptr, uint32_t len) {
    store_[QUOTE_AT] = LIST_MARK;
    std::memcpy(store_ + PTR_AT, &ptr, sizeof ptr);
    std::memcpy(store_ + LEN_AT, &len, sizeof len);
  }

  static_assert(sizeof(Ident) == 20 && alignof(Ident) == 4 && offsetof(Ident, quote) == QUOTE_AT &&
                offsetof(Ident, meta) == PTR_AT && sizeof(Meta) == 12);
  static_assert(UnitInfo<QuoteStyle>::count <= LIST_MARK, "a quote style would take the list's mark");

  // The part held in place, else the list's mark, pointer and length. The
  // default is a constant (the mark, zeros), so that a record holding a name
  // is still built in place rather than through a copy.
  alignas(Ident) unsigned char store_[sizeof(Ident)] = {0, 0, 0, 0, LIST_MARK};
  static_assert(QUOTE_AT == 4, "the default above puts the mark at byte 4");
};
static_assert(sizeof(NameParts) == 20 && alignof(NameParts) == 4 && std::is_trivially_copyable_v<NameParts>);

// A qualified name: its parts in order, no meta of its own; written as the
// array of its parts, the same form as any list of identifiers.
struct ObjectName {
  NameParts parts;

  uint32_t size() const { return parts.size(); }
  Ident* begin() const { return parts.begin(); }
  Ident* end() const { return parts.end(); }
};
KORVEL_NEWTYPE(ObjectName, parts)

enum class BitStringRadix : uint8_t { Binary, Hex };
KORVEL_UNIT_ENUM(BitStringRadix, Binary, Hex)

enum class TimeZoneSpec : uint8_t { Unspecified, WithTimeZone, WithoutTimeZone };
KORVEL_UNIT_ENUM(TimeZoneSpec, Unspecified, WithTimeZone, WithoutTimeZone)

// Date and time units and unit ranges (X To Y is the range X TO Y).
enum class DateTimeField : uint8_t {
  Year,
  Month,
  Day,
  Hour,
  Minute,
  Second,
  YearToMonth,
  DayToHour,
  DayToMinute,
  DayToSecond,
  HourToMinute,
  HourToSecond,
  MinuteToSecond,
  Week,
  Quarter,
  Decade,
  Century,
  Millennium,
  Millisecond,
  Microsecond,
  DayToMicrosecond,
  HourToMicrosecond,
  MinuteToMicrosecond,
  SecondToMicrosecond,
};
KORVEL_UNIT_ENUM(DateTimeField, Year, Month, Day, Hour, Minute, Second, YearToMonth, DayToHour, DayToMinute,
                 DayToSecond, HourToMinute, HourToSecond, MinuteToSecond, Week, Quarter, Decade, Century,
                 Millennium, Millisecond, Microsecond, DayToMicrosecond, HourToMicrosecond, MinuteToMicrosecond,
                 SecondToMicrosecond)

// The kind of a literal. The struct variants carry no meta: the enclosing
// Literal's covers them.
struct LiteralKind {
  struct Integer {};
  struct Float {};
  struct Decimal {};
  struct String {};
  struct Boolean {
    bool value;
  };
  struct Null {};
  struct Date {};
  struct Time {
    TimeZoneSpec time_zone;
  };
  struct Timestamp {
    TimeZoneSpec time_zone;
  };
  struct Interval {
    std::optional<DateTimeField> fields;
    // Packed, so that LiteralKind takes 8 bytes and an Expr::Literal fits
    // 32 (ast/expr.h).
    PackedOptional<uint32_t> precision;
  };
  struct BitString {
    BitStringRadix radix;
  };
  struct Money {};
  std::variant<Integer, Float, Decimal, String, Boolean, Null, Date, Time, Timestamp, Interval, BitString, Money> v;
};
KORVEL_UNIT(LiteralKind::Integer)
KORVEL_UNIT(LiteralKind::Float)
KORVEL_UNIT(LiteralKind::Decimal)
KORVEL_UNIT(LiteralKind::String)
KORVEL_NEWTYPE(LiteralKind::Boolean, value)
KORVEL_UNIT(LiteralKind::Null)
KORVEL_UNIT(LiteralKind::Date)
KORVEL_RECORD(LiteralKind::Time, time_zone)
KORVEL_RECORD(LiteralKind::Timestamp, time_zone)
KORVEL_RECORD(LiteralKind::Interval, fields, precision)
KORVEL_RECORD(LiteralKind::BitString, radix)
KORVEL_UNIT(LiteralKind::Money)
KORVEL_VARIANTS(LiteralKind, Integer, Float, Decimal, String, Boolean, Null, Date, Time, Timestamp, Interval,
                BitString, Money)

// One literal: no text and no value of its own; its text is the source
// slice under meta.span.
struct Literal {
  LiteralKind kind;
  Meta meta;
};
KORVEL_RECORD(Literal, kind, meta)
static_assert(sizeof(LiteralKind) <= 8 && sizeof(Literal) == 20);

}  // namespace korvel
