// The members stored more compactly than their document shows: a name's
// parts (one held in place, else a list told apart by the quote byte), the
// packed optional u32, and records declared in another order than their
// reflection line. Each writes and reads exactly as the plain form would.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "syntax/json/reader.h"
#include "tree_fixtures.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {
namespace {

using test::ident;
using test::json;
using test::mj;

constexpr uint32_t U32_MAX = std::numeric_limits<uint32_t>::max();

// `n` parts with distinct symbols, spans, ids and quotes.
std::vector<Ident> parts_of(uint32_t n, QuoteStyle first_quote = QuoteStyle::None) {
  std::vector<Ident> parts;
  for (uint32_t i = 0; i < n; ++i) {
    const auto quote = i == 0 ? first_quote : static_cast<QuoteStyle>(i % UnitInfo<QuoteStyle>::count);
    parts.push_back(ident(Symbol{900 + i}, 10 * i, 10 * i + 3, 1 + i, quote));
  }
  return parts;
}

// The parts of `name`, item by item, as the JSON of one identifier each.
std::vector<std::string> items_of(const NameParts& name) {
  std::vector<std::string> out;
  for (const Ident& part : name) out.push_back(json(part));
  return out;
}

std::vector<std::string> items_of(const std::vector<Ident>& parts) {
  std::vector<std::string> out;
  for (const Ident& part : parts) out.push_back(json(part));
  return out;
}

class NamePartsForms : public ::testing::TestWithParam<uint32_t> {};

// Built from a builder, from an arena list and copied, a name holds its
// parts in order, writes as the list of them and reads back the same; one
// part is held in place, any other count is the arena list itself.
TEST_P(NamePartsForms, HoldWriteAndReadTheirParts) {
  const uint32_t n = GetParam();
  Arena arena;
  const std::vector<Ident> parts = parts_of(n, QuoteStyle::Backtick);
  const List<Ident> list = copy_list(arena, parts.data(), parts.size());
  ListBuilder<Ident, 4> builder(arena);
  for (const Ident& part : parts) builder.push(part);
  const NameParts built = NameParts::from(builder);
  EXPECT_TRUE(builder.empty());
  const NameParts taken(list);
  const NameParts copied = taken;

  std::string plain_json = json(list);  // a list of identifiers, as the document shows any
  for (const NameParts* name : {&built, &taken, &copied}) {
    ASSERT_EQ(name->size(), n);
    EXPECT_EQ(name->empty(), n == 0);
    EXPECT_EQ(name->end() - name->begin(), static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(items_of(*name), items_of(parts));
    EXPECT_EQ(json(ObjectName{*name}), plain_json);
    const bool in_place = name->begin() == reinterpret_cast<const Ident*>(name);
    EXPECT_EQ(in_place, n == 1);
    const List<Ident> out = name->to_list(arena);
    ASSERT_EQ(out.size(), n);
    EXPECT_EQ(json(out), plain_json);
    if (n == 1) {
      EXPECT_NE(out.begin(), name->begin());  // copied out of the value
      EXPECT_EQ(name->front().sym, parts[0].sym);
      EXPECT_EQ(name->back().sym, parts[0].sym);
    } else {
      EXPECT_EQ(out.begin(), name->begin());
    }
  }
  if (n != 1) {
    EXPECT_EQ(taken.begin(), list.begin());
    EXPECT_EQ(copied.begin(), list.begin());  // a copy shares the arena list
  }

  Arena back;
  auto read = read_json_text<ObjectName>(plain_json, back);
  if (n == 0) {  // a name has a part at least: the reader refuses one without
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().text(), "invalid length 0, expected a name of at least one part at line 1 column 2");
    return;
  }
  ASSERT_TRUE(read) << read.error().text();
  EXPECT_EQ(read->size(), n);
  EXPECT_EQ(json(*read), plain_json);
}

INSTANTIATE_TEST_SUITE_P(Counts, NamePartsForms, ::testing::Values(0u, 1u, 2u, 5u));

TEST(NameParts, EmptyByDefault) {
  const NameParts none;
  EXPECT_EQ(none.size(), 0u);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.begin(), nullptr);
  EXPECT_EQ(json(ObjectName{}), "[]");
  static_assert(sizeof(NameParts) == 20 && sizeof(Expr::Column) <= 32);
}

// The part held in place keeps every quote style, its padding bytes carry
// nothing, and assigning to it leaves the name one part.
TEST(NameParts, HeldPartTakesEveryQuoteStyle) {
  for (uint32_t q = 0; q < UnitInfo<QuoteStyle>::count; ++q) {
    const auto quote = static_cast<QuoteStyle>(q);
    const Ident part = ident(Symbol{4000000000u}, 7, U32_MAX, U32_MAX, quote);
    NameParts name = NameParts::one(part);
    ASSERT_EQ(name.size(), 1u) << UnitInfo<QuoteStyle>::name_of(quote);
    EXPECT_EQ(json(name.front()), json(part));

    auto* raw = reinterpret_cast<unsigned char*>(&name.front());
    for (size_t b = offsetof(Ident, quote) + 1; b < offsetof(Ident, meta); ++b) raw[b] = 0xFF;
    EXPECT_EQ(name.size(), 1u);
    EXPECT_EQ(json(name.front()), json(part));

    const Ident other = ident(Symbol{5}, 1, 2, 3, static_cast<QuoteStyle>((q + 1) % UnitInfo<QuoteStyle>::count));
    name.front() = other;
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(json(name.front()), json(other));
  }
}

// Absent, zero, one and the largest u32: the packed optional behaves as
// std::optional<uint32_t> and takes five bytes at any address.
TEST(PackedOptional, HoldsEveryU32) {
  static_assert(sizeof(PackedOptional<uint32_t>) == 5 && alignof(PackedOptional<uint32_t>) == 1);
  static_assert(is_optional_v<PackedOptional<uint32_t>> && is_nullable_v<PackedOptional<uint32_t>>);
  static_assert(std::is_same_v<wrapped_t<PackedOptional<uint32_t>>, uint32_t>);
  static_assert(sizeof(LiteralKind) <= 8 && sizeof(Expr::Literal) <= 32);
  const std::optional<uint32_t> cases[] = {std::nullopt, 0u, 1u, 0x01020304u, U32_MAX};
  for (const std::optional<uint32_t>& plain : cases) {
    const PackedOptional<uint32_t> packed = plain;
    EXPECT_EQ(packed.has_value(), plain.has_value());
    EXPECT_EQ(static_cast<bool>(packed), plain.has_value());
    EXPECT_EQ(static_cast<std::optional<uint32_t>>(packed), plain);
    EXPECT_EQ(packed.value_or(17), plain.value_or(17));
    if (plain) {
      EXPECT_EQ(*packed, *plain);
      EXPECT_EQ(packed.value(), *plain);
    }
    EXPECT_TRUE(packed == PackedOptional<uint32_t>(plain));
    EXPECT_EQ(packed == PackedOptional<uint32_t>(5u), plain == std::optional<uint32_t>(5u));

    unsigned char buffer[16];  // at every offset, aligned or not
    for (size_t at = 0; at + sizeof packed <= sizeof buffer; ++at) {
      std::memcpy(buffer + at, &packed, sizeof packed);
      PackedOptional<uint32_t> moved;
      std::memcpy(&moved, buffer + at, sizeof moved);
      EXPECT_EQ(static_cast<std::optional<uint32_t>>(moved), plain);
    }
    PackedOptional<uint32_t> reset = packed;
    reset.reset();
    EXPECT_FALSE(reset.has_value());
    EXPECT_EQ(reset.emplace(9), 9u);
    EXPECT_EQ(*reset, 9u);
  }
}

// An interval literal's precision writes as an optional u32 and reads back
// over the whole range; a value past it is refused as for any u32.
TEST(PackedOptional, IntervalPrecisionWritesAndReads) {
  struct Case {
    std::optional<uint32_t> precision;
    const char* text;
  };
  const Case cases[] = {
      {std::nullopt, R"({"Interval":{"fields":"Second","precision":null}})"},
      {0u, R"({"Interval":{"fields":"Second","precision":0}})"},
      {U32_MAX, R"({"Interval":{"fields":"Second","precision":4294967295}})"},
  };
  for (const Case& c : cases) {
    const LiteralKind kind{LiteralKind::Interval{DateTimeField::Second, c.precision}};
    EXPECT_EQ(json(kind), c.text);
    Arena arena;
    auto read = read_json_text<LiteralKind>(c.text, arena);
    ASSERT_TRUE(read) << read.error().text();
    const auto* interval = std::get_if<LiteralKind::Interval>(&read->v);
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(static_cast<std::optional<uint32_t>>(interval->precision), c.precision);
    EXPECT_EQ(json(*read), c.text);
  }
  // the same refusal as the optional u32 of a special function
  const auto refusal = [](std::string_view text, auto type_tag) {
    using T = decltype(type_tag);
    Arena arena;
    auto read = read_json_text<T>(text, arena);
    return read ? std::string("read") : read.error().text();
  };
  for (const char* value : {"4294967296", "-1", "1.5", "\"3\""}) {
    const std::string interval = refusal(std::string(R"({"Interval":{"fields":null,"precision":)") + value + "}}",
                                         LiteralKind{});
    const std::string special = refusal(std::string(R"({"SpecialFunction":{"keyword":"CurrentTime","precision":)") +
                                            value + ",\"meta\":" + mj(0, 1, 1) + "}}",
                                        Expr{});
    EXPECT_NE(interval, "read") << value;
    // the messages differ only in where the value stands
    EXPECT_EQ(interval.substr(0, interval.find(" at line")), special.substr(0, special.find(" at line"))) << value;
  }
}

// A record declared in another order than its line is written, and read in
// both forms, in the line's order.
TEST(DeclarationOrder, BinaryOpWritesAndReadsInTheLinesOrder) {
  Arena arena;
  Box<Expr> left = box<Expr>(arena, test::column(arena, 895, 0, 1, 1, 2));
  Box<Expr> right = box<Expr>(arena, test::int_literal(4, 5, 3, 4));
  const Expr e{Expr::BinaryOp{left, right, BinaryOperator{BinaryOperator::Minus{}}, test::meta(0, 5, 5)}};
  const std::string canonical = R"({"BinaryOp":{"left":)" + json(*left) + R"(,"op":"Minus","right":)" +
                                json(*right) + R"(,"meta":)" + mj(0, 5, 5) + "}}";
  EXPECT_EQ(json(e), canonical);
  const std::string as_array =
      R"({"BinaryOp":[)" + json(*left) + R"(,"Minus",)" + json(*right) + R"(,[[0,5],5]]})";
  for (const std::string& text : {canonical, as_array}) {
    Arena back;
    auto read = read_json_text<Expr>(text, back);
    ASSERT_TRUE(read) << read.error().text();
    EXPECT_EQ(json(*read), canonical);
  }
  static_assert(sizeof(Expr::BinaryOp) <= 32 && sizeof(Expr::QuantifiedComparison) <= 32 &&
                sizeof(Expr::QuantifiedList) <= 32);
}

}  // namespace
}  // namespace korvel
