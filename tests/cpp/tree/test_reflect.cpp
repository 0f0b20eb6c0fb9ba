// Reflection: keys, names, shapes and the compile-time checks.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "syntax/ast/all_types.h"
#include "syntax/member_kind.h"
#include "syntax/meta_of.h"
#include "syntax/reflect.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {

// A record whose messages use another name.
struct Renamed {
  uint32_t x;
};
// The registration alone sets `Reflect<Renamed>::name` to "Renamed"; the override after it changes
// only what `reflected_name` returns.
KORVEL_RECORD(Renamed, x)
KORVEL_NAME(Renamed, "Definer")

namespace {

// Walks the type, not a value: no `T` is built, so this also works for payloads that are awkward
// to construct. The second argument of the callback is ignored, since only the key text and its
// order matter here.
template <class T>
std::vector<std::string> keys_of() {
  std::vector<std::string> keys;
  Reflect<T>::for_each_member([&](std::string_view k, auto) {
    keys.emplace_back(k);
    // True is returned for each member, and the tests below rely on the walk reaching the last
    // key.
    return true;
  });
  return keys;
}

TEST(Reflect, KeysDropOneTrailingUnderscore) {
  // `explicit`, `case`, `struct` and `signed` are C++ keywords, so no member can bear those names
  // as they stand; the member ends in an underscore and the key loses it. Keys without one, such
  // as "fields", come through unchanged. The parentheses around the vector keep the macro from
  // splitting its braces at the commas.
  EXPECT_EQ(keys_of<RowExpr>(), (std::vector<std::string>{"fields", "explicit", "meta"}));
  EXPECT_EQ(keys_of<Expr::Case>(), (std::vector<std::string>{"case", "meta"}));
  EXPECT_EQ(keys_of<Expr::Struct>(), (std::vector<std::string>{"struct", "meta"}));
  EXPECT_EQ(keys_of<DataType::FixedWidthInt>(), (std::vector<std::string>{"signed", "width", "meta"}));
  // One underscore goes, not all of them: "a__" becomes "a_", not "a".
  EXPECT_EQ(json_key("a__"), "a_");
}

TEST(Reflect, MembersInDeclarationOrder) {
  // The JSON test for `FunctionCall` expects its keys in this same order, so moving an entry
  // changes the written form too.
  EXPECT_EQ(keys_of<FunctionCall>(),
            (std::vector<std::string>{"name", "quantifier", "args", "wildcard", "order_by", "within_group", "separator",
                                      "filter", "filter_where", "over", "null_treatment", "window_tail", "meta"}));
  EXPECT_EQ(keys_of<Meta>(), (std::vector<std::string>{"span", "node_id"}));
  EXPECT_EQ(keys_of<Span>(), (std::vector<std::string>{"start", "end"}));
}

// The counts and names follow the declarations: each enumeration's line names
// every alternative of its variant, in order, and a payload's reflected name is
// the variant's name qualified by its enumeration.
template <class E, std::size_t... I>
void expect_names_follow_the_variant(std::index_sequence<I...>) {
  using V = decltype(E::v);
  // Fails the build when an alternative is added to the variant but not to the enumeration's line,
  // or the other way round.
  static_assert(EnumInfo<E>::count == std::variant_size_v<V>);
  (
      [] {
        using P = std::variant_alternative_t<I, V>;
        // Place to type and type back to place must agree. A type listed twice in the variant
        // could not pass, as its one index cannot equal both places.
        static_assert(variant_index_v<E, P> == I);
        // Payloads with no record line have no reflected name to compare. A type shared by several
        // enumerations is left out as well, because its one name cannot be qualified by each of
        // them.
        if constexpr (Reflect<P>::declared && !std::is_same_v<P, NoExtensionVariant>) {
          const std::string qualified = std::string(EnumInfo<E>::name) + "::" + std::string(EnumInfo<E>::names[I]);
          // Both sides go through `json_key`, so a trailing underscore on just one of them, as in
          // `E::Name_` against `E::Name`, does not count as a difference.
          EXPECT_EQ(json_key(Reflect<P>::name), json_key(qualified)) << EnumInfo<E>::name << " variant " << I;
        }
      }(),
      ...);
}
template <class E>
void expect_names_follow_the_variant() {
  // The indices come from the variant's size and not from `EnumInfo<E>::count`, so the count is
  // checked against a number it did not supply.
  expect_names_follow_the_variant<E>(std::make_index_sequence<std::variant_size_v<decltype(E::v)>>{});
}

TEST(Reflect, NamesAndCounts) {
  EXPECT_EQ(Reflect<Span>::name, "Span");
  EXPECT_EQ(Reflect<Expr::BinaryOp>::name, "Expr::BinaryOp");
  EXPECT_EQ(Reflect<Expr::BinaryOp>::count, Reflect<Expr::BinaryOp>::keys.size());
  EXPECT_EQ(Reflect<Expr::BinaryOp>::keys.back(), "meta");
  expect_names_follow_the_variant<Expr>();
  expect_names_follow_the_variant<DataType>();
  expect_names_follow_the_variant<BinaryOperator>();
  expect_names_follow_the_variant<Statement>();
  expect_names_follow_the_variant<LiteralKind>();
  // The extra parentheses are needed: square and angle brackets do not shield a comma from the
  // preprocessor, which would otherwise hand `EXPECT_EQ` three arguments.
  EXPECT_EQ((EnumInfo<Expr>::names[variant_index_v<Expr, Expr::Column>]), "Column");
  EXPECT_EQ((EnumInfo<Expr>::names[variant_index_v<Expr, Expr::Other>]), "Other");
  EXPECT_EQ((EnumInfo<DataType>::names[variant_index_v<DataType, DataType::Other>]), "Other");
  EXPECT_EQ(UnitInfo<DateTimeField>::name_of(DateTimeField::SecondToMicrosecond), "SecondToMicrosecond");
  EXPECT_EQ(UnitInfo<DateTimeField>::names.size(), UnitInfo<DateTimeField>::count);
  EXPECT_EQ(reflected_name<QuoteStyle>(), "QuoteStyle");
  EXPECT_EQ(reflected_name<LiteralKind>(), "LiteralKind");
}

// An operator's code is its variant's place, whatever the list holds today.
template <std::size_t... I>
void expect_codes_are_places(std::index_sequence<I...>) {
  using V = decltype(BinaryOperator::v);
  (
      [] {
        using P = std::variant_alternative_t<I, V>;
        // `P{}` would not compile for a payload without a default constructor, so `if constexpr`
        // drops the body there and that place goes unchecked.
        if constexpr (std::is_default_constructible_v<P>) {
          // A payload with a spelling is value-initialised here; the code must depend on the
          // alternative held and not on the spelling inside it.
          EXPECT_EQ(BinaryOperator{P{}}.code(), I) << EnumInfo<BinaryOperator>::names[I];
        }
      }(),
      ...);
}

TEST(Reflect, OperatorCodesFollowDeclarationOrder) {
  expect_codes_are_places(std::make_index_sequence<std::variant_size_v<decltype(BinaryOperator::v)>>{});
  EXPECT_EQ((EnumInfo<BinaryOperator>::names[variant_index_v<BinaryOperator, BinaryOperator::IsNotDistinctFrom>]),
            "IsNotDistinctFrom");
}

// The shape decides the JSON form that the writer tests pin: a unit is a bare string ("Integer"),
// a newtype wraps one value ({"Boolean":true}), a struct wraps an object and a tuple wraps an
// array ({"Range":[2,5]}).
TEST(Reflect, PayloadShapes) {
  static_assert(payload_shape<LiteralKind::Integer>() == Shape::Unit);
  static_assert(payload_shape<LiteralKind::Boolean>() == Shape::Newtype);
  static_assert(payload_shape<LiteralKind::Interval>() == Shape::Struct);
  static_assert(payload_shape<BinaryOperator::Plus>() == Shape::Unit);  // empty payload without a line
  static_assert(payload_shape<RepetitionQuantifier::Range>() == Shape::Tuple);
  static_assert(payload_shape<Expr::Other>() == Shape::Uninhabited);
  static_assert(payload_shape<DataType::Real>() == Shape::Struct);  // meta only: still a struct variant
  // A newtype outside any variant is written as its content alone, which is why an object name is
  // a plain array.
  static_assert(Reflect<ObjectName>::shape == Shape::Newtype);
}

TEST(Reflect, OtherVariantsCannotBeBuilt) {
  static_assert(!std::is_default_constructible_v<Expr::Other>);
  static_assert(!std::is_constructible_v<NoExtension>);
  // Being one type, what the first assertion says of `Expr::Other` holds for `DataType::Other`
  // too.
  static_assert(std::is_same_v<Expr::Other, DataType::Other>);
}

// A member with a real destructor, such as a `std::string`, held by value anywhere inside these
// types breaks the build here. What a `Box` points to is not covered, since only the handle is
// part of the node.
TEST(Reflect, TreeTypesAreTriviallyDestructible) {
  static_assert(std::is_trivially_destructible_v<Expr>);
  static_assert(std::is_trivially_destructible_v<DataType>);
  static_assert(std::is_trivially_destructible_v<Statement>);
  static_assert(std::is_trivially_destructible_v<Query>);
}

TEST(Reflect, NameOverride) {
  EXPECT_EQ(reflected_name<Renamed>(), "Definer");
  EXPECT_EQ(Reflect<Renamed>::name, "Renamed");
}

TEST(Reflect, MetaAndSpanOfAnyNode) {
  const Meta meta{Span{3, 9}, NodeId{4}};
  const Ident ident{Symbol{}, QuoteStyle::None, meta};
  // Addresses are compared, not values: the pointer leads into the node itself, so it is good only
  // as long as the node lives.
  EXPECT_EQ(meta_of(ident), &ident.meta);
  EXPECT_EQ(span_of(ident), (Span{3, 9}));
  const DataType real{DataType::Real{meta}};  // the Meta of the payload held
  EXPECT_EQ(span_of(real), (Span{3, 9}));
  const BinaryOperator plus{BinaryOperator::Plus{}};  // a unit variant has none
  // Callers of `meta_of` must be ready for null, while `span_of` turns the same case into
  // `UNKNOWN_SPAN`.
  EXPECT_EQ(meta_of(plus), nullptr);
  EXPECT_EQ(span_of(plus), UNKNOWN_SPAN);
}

TEST(Reflect, VariantIndicesAndMemberChecks) {
  static_assert(variant_index_v<Statement, Statement::Query> == 0);
  using Operators = decltype(BinaryOperator::v);
  // Computed from the variant, so appending an operator needs no change here; with n alternatives
  // the last place is n - 1.
  constexpr std::size_t last = std::variant_size_v<Operators> - 1;
  static_assert(variant_index_v<BinaryOperator, std::variant_alternative_t<last, Operators>> == last);
  // `Ident` has `sym`, `quote` and `meta`. The check must hold for three and refuse both two and
  // four, or a member missing from a record line could go unnoticed.
  static_assert(reflect_detail::has_member_count<Ident, 3>());
  static_assert(!reflect_detail::has_member_count<Ident, 2>());  // a line without `meta` would fail
  static_assert(!reflect_detail::has_member_count<Ident, 4>());
}

TEST(Reflect, MemberKinds) {
  // The optional forms are kinds of their own: code that handles `Box` or `List` does not catch
  // `OptBox` or `OptList` by accident.
  static_assert(is_box_v<Box<Expr>> && !is_box_v<OptBox<Expr>> && is_opt_box_v<OptBox<Expr>>);
  static_assert(is_list_v<List<Expr>> && is_opt_list_v<OptList<Expr>> && !is_list_v<OptList<Expr>>);
  static_assert(is_nullable_v<std::optional<uint32_t>> && is_nullable_v<OptList<Ident>> && !is_nullable_v<Box<Expr>>);
  // `wrapped_t` gives the element type of a wrapper and `void` for a type that wraps nothing.
  static_assert(std::is_same_v<wrapped_t<List<Ident>>, Ident> && std::is_void_v<wrapped_t<Ident>>);
  static_assert(is_symbol_v<Symbol> && !is_plain_value_v<Symbol> && is_plain_value_v<Meta>);
  static_assert(is_record_v<Ident> && !is_record_v<ObjectName> && is_newtype_v<ObjectName>);
  EXPECT_EQ(MemberKindOf<OptBox<Expr>>::name, "OptBox");
  EXPECT_EQ(MemberKindOf<std::optional<bool>>::name, "optional");
}

// A spelling declaration marks exactly the members it names; a member of the
// same name on another type stays a member that carries meaning.
TEST(Reflect, SpellingMembersAreDeclaredPerType) {
  // Bit i, counted from the low end, stands for member i: `inner` is member 1, so the mask is
  // 0b0010. Reordering the members of a record moves the bits.
  static_assert(spelling_mask<JoinOperator::Inner> == 0b0010);        // straight, inner, constraint, meta
  static_assert(spelling_mask<DataType::Wrapped> == 0);               // kind, inner, meta
  static_assert(spelling_mask<DataType::Character> == 0b0001);        // spelling only, not charset
  static_assert(spelling_mask<TransactionStatement::Rollback> == 0b0011);
  static_assert(spelling_mask<StringFunc::ConvertUsing> == 0);
  static_assert(spelling_mask<SetNamesValue::Charset> == 0);
  static_assert(spelling_mask<LateralView> == 0);
  // The written key is "spelling" all the same, yet the bit stays clear because the operators
  // match differently.
  static_assert(spelling_mask<Expr::Like> == 0);                      // LIKE, ILIKE, SIMILAR TO
  static_assert(spelling_mask<BinaryOperator::NotEq> == 0b1);         // <> or !=
  static_assert(spelling_mask<EventStatus::DisableOnReplica> == 0b1);  // ON SLAVE or ON REPLICA
  static_assert(spelling_mask<Ident> == 0);
}

TEST(Reflect, VisitCallsTheHeldVariant) {
  LiteralKind k{LiteralKind::Interval{DateTimeField::Day, 3u}};
  std::string seen;
  // The callback is generic because the payload's type differs with the variant held. `seen`
  // starts empty, so a visit that never calls back fails the comparison.
  EnumInfo<LiteralKind>::visit(k, [&](std::string_view name, const auto&) {
    seen = name;
    return true;
  });
  EXPECT_EQ(seen, "Interval");
}

}  // namespace
}  // namespace korvel
