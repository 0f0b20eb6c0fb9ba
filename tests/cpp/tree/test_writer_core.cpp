// The JSON form of core nodes: identifiers, names, literals, escaping,
// optional members and the enumeration forms.
#include <gtest/gtest.h>

#include <string>

#include "tree_fixtures.h"

namespace korvel {

// A record with every optional form, to pin null versus [] and the numbers.
struct Probe {
  // Kept as the first member: the escape test looks for its value right after `{"text":`.
  Str text;
  std::optional<uint32_t> opt_u32;
  std::optional<int32_t> opt_i32;
  std::optional<bool> opt_bool;
  // `items` has no absent state and is at least `[]`, while `maybe_items` can also be null.
  List<uint32_t> items;
  OptList<uint32_t> maybe_items;
  OptBox<Ident> maybe_ident;
  // Holds values above 2^53, which a detour through a double would round.
  uint64_t big;
};
KORVEL_RECORD(Probe, text, opt_u32, opt_i32, opt_bool, items, maybe_items, maybe_ident, big)

namespace {

using test::ident;
using test::json;
using test::meta;
using test::mj;

TEST(WriteCore, Ident) {
  // The meta is spelled out in full once, which pins the form that `mj` stands for in the other
  // expectations. The arguments are symbol, start, end, node id and quote style.
  EXPECT_EQ(json(ident(895, 7, 12, 3, QuoteStyle::Double)),
            R"({"sym":895,"quote":"Double","meta":{"span":{"start":7,"end":12},"node_id":3}})");
  EXPECT_EQ(json(ident(12, 0, 1, 1)), R"({"sym":12,"quote":"None","meta":)" + mj(0, 1, 1) + "}");
}

TEST(WriteCore, SpanOfAnEmptyRange) { EXPECT_EQ(json(Span{7, 7}), R"({"start":7,"end":7})"); }

TEST(WriteCore, ObjectNameIsTheArrayOfItsParts) {
  Arena a;
  ObjectName n{test::list(a, {ident(895, 0, 1, 1), ident(896, 2, 3, 2), ident(897, 4, 5, 3)})};
  std::string want = "[" + json(ident(895, 0, 1, 1)) + "," + json(ident(896, 2, 3, 2)) + "," +
                     json(ident(897, 4, 5, 3)) + "]";
  EXPECT_EQ(json(n), want);
  // A name without parts is an empty array, not null.
  EXPECT_EQ(json(ObjectName{}), "[]");
}

struct LiteralCase {
  LiteralKind kind;
  const char* want;
};

TEST(WriteCore, LiteralKinds) {
  const LiteralCase cases[] = {
      {{LiteralKind::Integer{}}, R"("Integer")"},
      {{LiteralKind::Float{}}, R"("Float")"},
      {{LiteralKind::Decimal{}}, R"("Decimal")"},
      {{LiteralKind::Money{}}, R"("Money")"},
      {{LiteralKind::Boolean{true}}, R"({"Boolean":true})"},
      {{LiteralKind::Boolean{false}}, R"({"Boolean":false})"},
      {{LiteralKind::Null{}}, R"("Null")"},
      {{LiteralKind::Time{TimeZoneSpec::Unspecified}}, R"({"Time":{"time_zone":"Unspecified"}})"},
      {{LiteralKind::Timestamp{TimeZoneSpec::WithTimeZone}}, R"({"Timestamp":{"time_zone":"WithTimeZone"}})"},
      {{LiteralKind::Interval{std::nullopt, std::nullopt}}, R"({"Interval":{"fields":null,"precision":null}})"},
      {{LiteralKind::Interval{DateTimeField::DayToSecond, 3u}},
       R"({"Interval":{"fields":"DayToSecond","precision":3}})"},
      {{LiteralKind::BitString{BitStringRadix::Binary}}, R"({"BitString":{"radix":"Binary"}})"},
      {{LiteralKind::BitString{BitStringRadix::Hex}}, R"({"BitString":{"radix":"Hex"}})"},
  };
  for (const LiteralCase& c : cases) {
    // The kind sits in a `Literal` with span 1 to 4 and node id 9, so each case also checks that
    // the wrapper keeps its own meta after the kind.
    Literal lit{c.kind, meta(1, 4, 9)};
    EXPECT_EQ(json(lit), std::string(R"({"kind":)") + c.want + R"(,"meta":)" + mj(1, 4, 9) + "}");
  }
}

TEST(WriteCore, AbsentOptionalsAreNullAndEmptyListsAreArrays) {
  // Value-initialised, so each optional is empty and the numbers are zero.
  Probe p{};
  EXPECT_EQ(json(p),
            R"({"text":"","opt_u32":null,"opt_i32":null,"opt_bool":null,"items":[],"maybe_items":null,)"
            R"("maybe_ident":null,"big":0})");
  Arena a;
  // `q` refers to this identifier through its box, so it must be a named variable that lives as
  // long as `q`.
  Ident id = ident(5, 0, 1, 2);
  // Present zero values must not be mistaken for absent ones: `0u` and `false` are written as
  // such. The smallest 32-bit integer is built by subtraction because 2147483648 does not fit an
  // `int` before the minus applies. The last number is the largest `uint64_t`.
  Probe q{Str("x"), 0u, -2147483647 - 1, false, test::list(a, {1u, 20u}), OptList<uint32_t>(List<uint32_t>{}),
          OptBox<Ident>(&id), 18446744073709551615ull};
  EXPECT_EQ(json(q), R"({"text":"x","opt_u32":0,"opt_i32":-2147483648,"opt_bool":false,"items":[1,20],)"
                     R"("maybe_items":[],"maybe_ident":)" +
                         json(id) + R"(,"big":18446744073709551615})");
}

TEST(WriteCore, StringEscapes) {
  struct Case {
    std::string in;
    std::string want;
  };
  const Case cases[] = {
      {"a\tb", R"("a\tb")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {std::string("\x01", 1), R"("\u0001")"},
      {std::string("\x1f", 1), R"("\u001f")"},
      {"back\\slash/", R"("back\\slash/")"},
      {"\b\f\n\r", R"("\b\f\n\r")"},
      {"\x7f", "\"\x7f\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
  };
  for (const Case& c : cases) {
    Probe p{};
    p.text = Str(c.in);
    std::string out = json(p);
    std::string prefix = R"({"text":)";
    // An assertion and not an expectation, because the `substr` after it throws if the output is
    // shorter than the prefix.
    ASSERT_EQ(out.substr(0, prefix.size()), prefix);
    // Just as many characters as `want` has are compared; its closing quote makes trailing extra
    // text in the value a mismatch.
    EXPECT_EQ(out.substr(prefix.size(), c.want.size()), c.want) << c.in;
  }
}

TEST(WriteCore, NewtypeAndTupleVariants) {
  using RQ = RepetitionQuantifier;
  // Two unnamed members become an array, a single one stands without brackets, and a variant with
  // no content is only its name.
  EXPECT_EQ(json(RQ{RQ::Range{2, 5}}), R"({"Range":[2,5]})");
  EXPECT_EQ(json(RQ{RQ::Exactly{3}}), R"({"Exactly":3})");
  EXPECT_EQ(json(RQ{RQ::ZeroOrMore{}}), R"("ZeroOrMore")");
  EXPECT_EQ(json(InheritanceSpelling{InheritanceSpelling::Only{OnlySpelling::Parenthesized}}),
            R"({"Only":"Parenthesized"})");
  EXPECT_EQ(json(InheritanceSpelling{InheritanceSpelling::Plain{}}), R"("Plain")");
}

TEST(WriteCore, SmallRecords) {
  // This record has no meta of its own, so no "meta" key is written.
  EXPECT_EQ(json(JsonFormat{}), R"({"encoding":null})");
  EXPECT_EQ(json(JsonFormat{JsonEncoding::Utf16}), R"({"encoding":"Utf16"})");
  Arena a;
  CacheIndexKeyList k{IndexKeyword::Key, test::list(a, {ident(900, 3, 4, 1)}), meta(0, 5, 2)};
  EXPECT_EQ(json(k), R"({"keyword":"Key","keys":[)" + json(ident(900, 3, 4, 1)) + R"(],"meta":)" + mj(0, 5, 2) + "}");
}

}  // namespace
}  // namespace korvel
