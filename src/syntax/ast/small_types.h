// Small enumerations of spellings and options that many records carry, and
// the two small records that go with them (JSON FORMAT, CACHE INDEX keys).
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/reflect.h"

namespace korvel {

enum class DropBehavior : uint8_t { Cascade, Restrict };
KORVEL_UNIT_ENUM(DropBehavior, Cascade, Restrict)

enum class OverridingKind : uint8_t { SystemValue, UserValue };
KORVEL_UNIT_ENUM(OverridingKind, SystemValue, UserValue)

enum class JsonNullClause : uint8_t { AbsentOnNull, NullOnNull };
KORVEL_UNIT_ENUM(JsonNullClause, AbsentOnNull, NullOnNull)

enum class XmlPassingMechanism : uint8_t { ByRef, ByValue };
KORVEL_UNIT_ENUM(XmlPassingMechanism, ByRef, ByValue)

enum class BinlogSuppression : uint8_t { NoWriteToBinlog, Local };
KORVEL_UNIT_ENUM(BinlogSuppression, NoWriteToBinlog, Local)

enum class SetQuantifier : uint8_t { All, Distinct };
KORVEL_UNIT_ENUM(SetQuantifier, All, Distinct)

// The assignment written in SET-like clauses: TO, =, :=.
enum class AssignmentSpelling : uint8_t { To, Equals, ColonEquals };
KORVEL_UNIT_ENUM(AssignmentSpelling, To, Equals, ColonEquals)

enum class JsonQuotesBehavior : uint8_t { Unspecified, Keep, Omit };
KORVEL_UNIT_ENUM(JsonQuotesBehavior, Unspecified, Keep, Omit)

enum class JsonWrapperBehavior : uint8_t { Unspecified, Without, Unconditional, Conditional };
KORVEL_UNIT_ENUM(JsonWrapperBehavior, Unspecified, Without, Unconditional, Conditional)

enum class TableKeyword : uint8_t { Table, Tables };
KORVEL_UNIT_ENUM(TableKeyword, Table, Tables)

// How an alias was attached: bare, AS, or a prefix `name:`.
enum class AliasSpelling : uint8_t { Bare, As, PrefixColon };
KORVEL_UNIT_ENUM(AliasSpelling, Bare, As, PrefixColon)

enum class JsonEncoding : uint8_t { Utf8, Utf16, Utf32 };
KORVEL_UNIT_ENUM(JsonEncoding, Utf8, Utf16, Utf32)

enum class IndexKeyword : uint8_t { Index, Key };
KORVEL_UNIT_ENUM(IndexKeyword, Index, Key)

// ONLY name, or ONLY ( name ).
enum class OnlySpelling : uint8_t { Bare, Parenthesized };
KORVEL_UNIT_ENUM(OnlySpelling, Bare, Parenthesized)

// How a table reference asks for inheritance children: nothing, a `*` after
// the name, or ONLY.
struct InheritanceSpelling {
  struct Plain {};
  struct Descendants {};
  struct Only {
    OnlySpelling spelling;
  };
  std::variant<Plain, Descendants, Only> v;
};
KORVEL_NEWTYPE(InheritanceSpelling::Only, spelling)
KORVEL_SPELLING(InheritanceSpelling::Only, "spelling")
KORVEL_VARIANTS(InheritanceSpelling, Plain, Descendants, Only)

// FORMAT JSON [ENCODING ...]; not a node, so no meta.
struct JsonFormat {
  std::optional<JsonEncoding> encoding;
};
KORVEL_RECORD(JsonFormat, encoding)

// The INDEX (...) or KEY (...) list of one table in CACHE INDEX and LOAD INDEX.
struct CacheIndexKeyList {
  IndexKeyword keyword;
  List<Ident> keys;
  Meta meta;
};
KORVEL_RECORD(CacheIndexKeyList, keyword, keys, meta)

}  // namespace korvel
