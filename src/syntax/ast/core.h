// Core nodes: identifiers, qualified names and literals, with the small
// enumerations literals share with data types.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/ast/fwd.h"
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

// A qualified name: its parts in order, no meta of its own; written as the
// array of its parts, the same form as any list of identifiers.
struct ObjectName {
  List<Ident> parts;

  uint32_t size() const { return parts.len; }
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
    std::optional<uint32_t> precision;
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

}  // namespace korvel
