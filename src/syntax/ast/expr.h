// Expressions: the `Expr` enumeration and the payload records its writer
// writes itself (rows, field selection, operators known by their text,
// parameters, the keyword-argument string functions).
#pragma once
#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/operators.h"
#include "syntax/ast/types.h"
#include "syntax/reflect.h"

namespace korvel {

// The sigil of a named parameter: `:name`, `@name`, `$name`.
enum class ParameterSigil : uint8_t { Colon, At, Dollar };
KORVEL_UNIT_ENUM(ParameterSigil, Colon, At, Dollar)

// A bind parameter; carries no meta of its own.
struct ParameterKind {
  struct Positional {  // $N
    uint32_t index;
  };
  struct Numbered {  // ?N
    uint32_t index;
  };
  struct Anonymous {};  // ?
  struct Named {        // :name, @name, $name
    Symbol name;
    ParameterSigil sigil;
  };
  std::variant<Positional, Numbered, Anonymous, Named> v;
};
KORVEL_NEWTYPE(ParameterKind::Positional, index)
KORVEL_NEWTYPE(ParameterKind::Numbered, index)
KORVEL_UNIT(ParameterKind::Anonymous)
KORVEL_RECORD(ParameterKind::Named, name, sigil)
KORVEL_VARIANTS(ParameterKind, Positional, Numbered, Anonymous, Named)

// The function keywords called without an argument list (CURRENT_DATE and
// the like). Declared here because `Expr::SpecialFunction` holds it inline.
enum class SpecialFunctionKind : uint8_t {
  CurrentCatalog,
  CurrentDate,
  CurrentRole,
  CurrentSchema,
  CurrentTime,
  CurrentTimestamp,
  CurrentUser,
  LocalTime,
  LocalTimestamp,
  SessionUser,
  SystemUser,
  User,
  UtcDate,
  UtcTime,
  UtcTimestamp,
};
KORVEL_UNIT_ENUM(SpecialFunctionKind, CurrentCatalog, CurrentDate, CurrentRole, CurrentSchema, CurrentTime,
                 CurrentTimestamp, CurrentUser, LocalTime, LocalTimestamp, SessionUser, SystemUser, User, UtcDate,
                 UtcTime, UtcTimestamp)

// The parts of Expr::Between, Like, InList and Columns after their operand,
// written as members of those variants (FlatBox).
struct BetweenBounds {
  Box<Expr> low;
  Box<Expr> high;
  bool negated;
  bool symmetric;
};
KORVEL_RECORD(BetweenBounds, low, high, negated, symmetric)

struct LikePattern {
  Box<Expr> pattern;
  OptBox<Expr> escape;
  bool negated;
  LikeOperator spelling;
};
KORVEL_RECORD(LikePattern, pattern, escape, negated, spelling)

struct InListItems {
  List<Expr> list;
  bool negated;
};
KORVEL_RECORD(InListItems, list, negated)

// COLUMNS(pattern), COLUMNS(*), UNPACK(...): what is selected and how.
struct ColumnsSelection {
  OptBox<Expr> pattern;
  OptBox<WildcardOptions> options;
  ColumnsExprKind spelling;
};
KORVEL_RECORD(ColumnsSelection, pattern, options, spelling)

// Every scalar expression. Payload records of other families are held
// boxed, so this header needs only their declarations.
struct Expr {
  struct Column {
    ObjectName name;
    Meta meta;
  };
  struct Literal {
    ::korvel::Literal literal;
    Meta meta;
  };
  // The operator and quantifier are declared after both pointers so that
  // the payload fits 32 bytes; the reflection line keeps the document's order.
  struct BinaryOp {
    Box<Expr> left;
    Box<Expr> right;
    OperatorCode op;
    Meta meta;
  };
  struct UnaryOp {
    UnaryOperator op;
    Box<Expr> expr;
    Meta meta;
  };
  struct Function {
    Box<FunctionCall> call;
    Meta meta;
  };
  struct Case {
    Box<CaseExpr> case_;
    Meta meta;
  };
  struct Extract {
    Box<ExtractExpr> extract;
    Meta meta;
  };
  struct Cast {
    Box<Expr> expr;
    Box<DataType> data_type;
    CastSyntax syntax;
    bool try_cast;
    Meta meta;
  };
  struct IsNull {
    Box<Expr> expr;
    bool negated;
    IsNullSpelling spelling;
    Meta meta;
  };
  struct IsTruth {
    Box<Expr> expr;
    TruthValue value;
    bool negated;
    Meta meta;
  };
  struct IsNormalized {
    Box<Expr> expr;
    std::optional<NormalForm> form;
    bool negated;
    Meta meta;
  };
  // The four predicates below hold their members after the operand behind
  // one box (written in place: FlatBox), which keeps each within 32 bytes
  // and so every Expr at 40. The operand stays first, as a chain link's.
  struct Between {
    Box<Expr> expr;
    FlatBox<BetweenBounds> bounds;
    Meta meta;
  };
  struct Like {
    Box<Expr> expr;
    FlatBox<LikePattern> match;
    Meta meta;
  };
  struct InList {
    Box<Expr> expr;
    FlatBox<InListItems> items;
    Meta meta;
  };
  struct InSubquery {
    Box<Expr> expr;
    Box<Query> subquery;
    bool negated;
    Meta meta;
  };
  struct InExpr {
    Box<Expr> expr;
    Box<Expr> rhs;
    bool negated;
    Meta meta;
  };
  struct Exists {
    Box<Query> query;
    Meta meta;
  };
  struct QuantifiedComparison {
    Box<Expr> left;
    Box<Query> subquery;
    OperatorCode op;
    ComparisonQuantifier quantifier;
    Meta meta;
  };
  struct QuantifiedList {
    Box<Expr> left;
    Box<Expr> array;
    OperatorCode op;
    ComparisonQuantifier quantifier;
    Meta meta;
  };
  struct QuantifiedLike {
    Box<Expr> left;
    Box<Expr> pattern;
    ComparisonQuantifier quantifier;
    bool negated;
    LikeOperator spelling;
    Meta meta;
  };
  struct Subquery {
    Box<Query> query;
    Meta meta;
  };
  struct Parameter {
    ParameterKind kind;
    Meta meta;
  };
  struct PositionalColumn {
    uint32_t index;
    Meta meta;
  };
  struct SessionVariable {
    SessionVariableKind kind;
    Symbol name;
    Meta meta;
  };
  struct Subscript {
    Box<SubscriptExpr> subscript;
    Meta meta;
  };
  struct SemiStructuredAccess {
    Box<SemiStructuredAccessExpr> semi_structured_access;
    Meta meta;
  };
  struct Collate {
    Box<CollateExpr> collate;
    Meta meta;
  };
  struct Interval {
    Box<Expr> value;
    DateTimeField unit;
    Meta meta;
  };
  struct AtTimeZone {
    Box<AtTimeZoneExpr> at_time_zone;
    Meta meta;
  };
  struct Array {
    Box<ArrayExpr> array;
    Meta meta;
  };
  struct Struct {
    Box<StructExpr> struct_;
    Meta meta;
  };
  struct StructConstructor {
    Box<StructConstructorExpr> constructor;
    Meta meta;
  };
  struct Map {
    Box<MapExpr> map;
    Meta meta;
  };
  struct Row {
    Box<RowExpr> row;
    Meta meta;
  };
  struct FieldSelection {
    Box<FieldSelectionExpr> field_selection;
    Meta meta;
  };
  struct NamedOperator {
    Box<NamedOperatorExpr> named_operator;
    Meta meta;
  };
  struct PrefixOperator {
    Box<PrefixOperatorExpr> prefix_operator;
    Meta meta;
  };
  struct PostfixOperator {
    Box<PostfixOperatorExpr> postfix_operator;
    Meta meta;
  };
  struct Lambda {
    Box<LambdaExpr> lambda;
    Meta meta;
  };
  struct Columns {
    // Boxed: held inline it would make every Expr 64 bytes rather than 40.
    OptBox<ObjectName> qualifier;
    FlatBox<ColumnsSelection> selection;
    Meta meta;
  };
  struct SpecialFunction {
    SpecialFunctionKind keyword;
    std::optional<uint32_t> precision;
    Meta meta;
  };
  struct JsonFunc {
    Box<JsonFuncExpr> json_func;
    Meta meta;
  };
  struct JsonObject {
    Box<JsonObjectExpr> json_object;
    Meta meta;
  };
  struct JsonArray {
    Box<JsonArrayExpr> json_array;
    Meta meta;
  };
  struct JsonAggregate {
    Box<JsonAggregateExpr> json_aggregate;
    Meta meta;
  };
  struct JsonConstructor {
    Box<JsonConstructorExpr> json_constructor;
    Meta meta;
  };
  struct IsJson {
    Box<IsJsonExpr> is_json;
    Meta meta;
  };
  struct XmlFunc {
    Box<::korvel::XmlFunc> xml_func;
    Meta meta;
  };
  struct IsDocument {
    Box<Expr> expr;
    bool negated;
    Meta meta;
  };
  struct StringFunc {
    Box<::korvel::StringFunc> string_func;
    Meta meta;
  };
  using Other = NoExtensionVariant;
  [[no_unique_address]] std::variant<Column, Literal, BinaryOp, UnaryOp, Function, Case, Extract, Cast, IsNull, IsTruth, IsNormalized, Between, Like, InList, InSubquery, InExpr, Exists, QuantifiedComparison, QuantifiedList, QuantifiedLike, Subquery, Parameter, PositionalColumn, SessionVariable, Subscript, SemiStructuredAccess, Collate, Interval, AtTimeZone, Array, Struct, StructConstructor, Map, Row, FieldSelection, NamedOperator, PrefixOperator, PostfixOperator, Lambda, Columns, SpecialFunction, JsonFunc, JsonObject, JsonArray, JsonAggregate, JsonConstructor, IsJson, XmlFunc, IsDocument, StringFunc, Other> v;
  // How many pairs of parentheses were written around the expression (2 for
  // `((a))`), which its span leaves out: the parser counts them, a document
  // does not hold them (a tree read from one counts none, SourceText::
  // parens_counted). No reflection line names it, so the document's writer
  // and reader, the walks and the tree comparison never see it; it takes
  // bytes of the variant's padding, after its index.
  uint32_t parens = 0;
};
KORVEL_RECORD(Expr::Column, name, meta)
KORVEL_RECORD(Expr::Literal, literal, meta)
KORVEL_RECORD(Expr::BinaryOp, left, op, right, meta)
KORVEL_RECORD(Expr::UnaryOp, op, expr, meta)
KORVEL_RECORD(Expr::Function, call, meta)
KORVEL_RECORD(Expr::Case, case_, meta)
KORVEL_RECORD(Expr::Extract, extract, meta)
KORVEL_RECORD(Expr::Cast, expr, data_type, syntax, try_cast, meta)
KORVEL_RECORD(Expr::IsNull, expr, negated, spelling, meta)
KORVEL_SPELLING(Expr::IsNull, "spelling")
KORVEL_RECORD(Expr::IsTruth, expr, value, negated, meta)
KORVEL_RECORD(Expr::IsNormalized, expr, form, negated, meta)
KORVEL_RECORD(Expr::Between, expr, bounds, meta)
KORVEL_RECORD(Expr::Like, expr, match, meta)
KORVEL_RECORD(Expr::InList, expr, items, meta)
KORVEL_RECORD(Expr::InSubquery, expr, subquery, negated, meta)
KORVEL_RECORD(Expr::InExpr, expr, rhs, negated, meta)
KORVEL_RECORD(Expr::Exists, query, meta)
KORVEL_RECORD(Expr::QuantifiedComparison, left, op, quantifier, subquery, meta)
KORVEL_RECORD(Expr::QuantifiedList, left, op, quantifier, array, meta)
KORVEL_RECORD(Expr::QuantifiedLike, left, pattern, quantifier, negated, spelling, meta)
KORVEL_RECORD(Expr::Subquery, query, meta)
KORVEL_RECORD(Expr::Parameter, kind, meta)
KORVEL_RECORD(Expr::PositionalColumn, index, meta)
KORVEL_RECORD(Expr::SessionVariable, kind, name, meta)
KORVEL_RECORD(Expr::Subscript, subscript, meta)
KORVEL_RECORD(Expr::SemiStructuredAccess, semi_structured_access, meta)
KORVEL_RECORD(Expr::Collate, collate, meta)
KORVEL_RECORD(Expr::Interval, value, unit, meta)
KORVEL_RECORD(Expr::AtTimeZone, at_time_zone, meta)
KORVEL_RECORD(Expr::Array, array, meta)
KORVEL_RECORD(Expr::Struct, struct_, meta)
KORVEL_RECORD(Expr::StructConstructor, constructor, meta)
KORVEL_RECORD(Expr::Map, map, meta)
KORVEL_RECORD(Expr::Row, row, meta)
KORVEL_RECORD(Expr::FieldSelection, field_selection, meta)
KORVEL_RECORD(Expr::NamedOperator, named_operator, meta)
KORVEL_RECORD(Expr::PrefixOperator, prefix_operator, meta)
KORVEL_RECORD(Expr::PostfixOperator, postfix_operator, meta)
KORVEL_RECORD(Expr::Lambda, lambda, meta)
KORVEL_RECORD(Expr::Columns, qualifier, selection, meta)
KORVEL_RECORD(Expr::SpecialFunction, keyword, precision, meta)
KORVEL_RECORD(Expr::JsonFunc, json_func, meta)
KORVEL_RECORD(Expr::JsonObject, json_object, meta)
KORVEL_RECORD(Expr::JsonArray, json_array, meta)
KORVEL_RECORD(Expr::JsonAggregate, json_aggregate, meta)
KORVEL_RECORD(Expr::JsonConstructor, json_constructor, meta)
KORVEL_RECORD(Expr::IsJson, is_json, meta)
KORVEL_RECORD(Expr::XmlFunc, xml_func, meta)
KORVEL_RECORD(Expr::IsDocument, expr, negated, meta)
KORVEL_RECORD(Expr::StringFunc, string_func, meta)
KORVEL_VARIANTS(Expr, Column, Literal, BinaryOp, UnaryOp, Function, Case, Extract, Cast, IsNull, IsTruth, IsNormalized, Between, Like, InList, InSubquery, InExpr, Exists, QuantifiedComparison, QuantifiedList, QuantifiedLike, Subquery, Parameter, PositionalColumn, SessionVariable, Subscript, SemiStructuredAccess, Collate, Interval, AtTimeZone, Array, Struct, StructConstructor, Map, Row, FieldSelection, NamedOperator, PrefixOperator, PostfixOperator, Lambda, Columns, SpecialFunction, JsonFunc, JsonObject, JsonArray, JsonAggregate, JsonConstructor, IsJson, XmlFunc, IsDocument, StringFunc, Other)
// Every payload fits 32 bytes, so that an Expr takes 40 (std::variant puts
// its index after the largest payload, and the parentheses' count goes in
// the padding after the index): a new member that does not fit fails
// here rather than growing every expression.
namespace expr_layout {
template <class P>
consteval bool payload_fits() {
  static_assert(sizeof(P) <= 32, "an Expr payload larger than 32 bytes");
  return true;
}
template <class... Ps>
consteval bool payloads_fit(const std::variant<Ps...>*) {
  return (payload_fits<Ps>() && ...);
}
static_assert(payloads_fit(static_cast<const decltype(Expr::v)*>(nullptr)));
static_assert(sizeof(Expr) == 40);
}  // namespace expr_layout

// ROW ( ... ) or ( a, b, ... ).
struct RowExpr {
  List<Expr> fields;
  bool explicit_;  // the keyword ROW was written
  Meta meta;
};
KORVEL_RECORD(RowExpr, fields, explicit_, meta)

// A named field, or all fields: (expr).field, (expr).*.
struct FieldSelector {
  struct Field {
    Ident field;
    Meta meta;
  };
  struct Star {
    Meta meta;
  };
  std::variant<Field, Star> v;
};
KORVEL_RECORD(FieldSelector::Field, field, meta)
KORVEL_RECORD(FieldSelector::Star, meta)
KORVEL_VARIANTS(FieldSelector, Field, Star)

struct FieldSelectionExpr {
  Box<Expr> base;
  FieldSelector selector;
  Meta meta;
};
KORVEL_RECORD(FieldSelectionExpr, base, selector, meta)

// left op right with an operator known only by its text.
struct NamedOperatorExpr {
  Box<Expr> left;
  ObjectName schema;  // [] for the bare form
  Symbol op;
  Box<Expr> right;
  OperatorSpelling spelling;
  Meta meta;
};
KORVEL_RECORD(NamedOperatorExpr, left, schema, op, right, spelling, meta)
KORVEL_SPELLING(NamedOperatorExpr, "spelling")

struct PrefixOperatorExpr {
  Symbol op;
  Box<Expr> operand;
  Meta meta;
};
KORVEL_RECORD(PrefixOperatorExpr, op, operand, meta)

struct PostfixOperatorExpr {
  Box<Expr> operand;
  Symbol op;
  Meta meta;
};
KORVEL_RECORD(PostfixOperatorExpr, operand, op, meta)

enum class TrimWhere : uint8_t { Both, Leading, Trailing };
KORVEL_UNIT_ENUM(TrimWhere, Both, Leading, Trailing)

// The string functions with keyword-separated arguments.
struct StringFunc {
  struct Substring {
    Box<Expr> expr;
    OptBox<Expr> start;
    OptBox<Expr> count;
    Meta meta;
  };
  struct SubstringSimilar {
    Box<Expr> expr;
    Box<Expr> pattern;
    Box<Expr> escape;
    Meta meta;
  };
  struct Position {
    Box<Expr> substr;
    Box<Expr> string;
    Meta meta;
  };
  struct Overlay {
    Box<Expr> target;
    Box<Expr> replacement;
    Box<Expr> start;
    OptBox<Expr> count;
    Meta meta;
  };
  struct Trim {
    std::optional<TrimWhere> side;
    OptBox<Expr> trim_chars;
    bool from;
    List<Expr> sources;
    Meta meta;
  };
  struct CollationFor {
    Box<Expr> expr;
    Meta meta;
  };
  struct ConvertUsing {
    Box<Expr> expr;
    Ident charset;
    Meta meta;
  };
  struct MatchAgainst {
    List<Expr> columns;
    Box<Expr> against;
    std::optional<MatchSearchModifier> modifier;
    Meta meta;
  };
  struct CeilTo {
    Box<Expr> expr;
    Ident field;
    CeilSpelling spelling;
    Meta meta;
  };
  struct FloorTo {
    Box<Expr> expr;
    Ident field;
    Meta meta;
  };
  std::variant<Substring, SubstringSimilar, Position, Overlay, Trim, CollationFor, ConvertUsing, MatchAgainst, CeilTo, FloorTo> v;
};
KORVEL_RECORD(StringFunc::Substring, expr, start, count, meta)
KORVEL_RECORD(StringFunc::SubstringSimilar, expr, pattern, escape, meta)
KORVEL_RECORD(StringFunc::Position, substr, string, meta)
KORVEL_RECORD(StringFunc::Overlay, target, replacement, start, count, meta)
KORVEL_RECORD(StringFunc::Trim, side, trim_chars, from, sources, meta)
KORVEL_RECORD(StringFunc::CollationFor, expr, meta)
KORVEL_RECORD(StringFunc::ConvertUsing, expr, charset, meta)
KORVEL_RECORD(StringFunc::MatchAgainst, columns, against, modifier, meta)
KORVEL_RECORD(StringFunc::CeilTo, expr, field, spelling, meta)
KORVEL_SPELLING(StringFunc::CeilTo, "spelling")
KORVEL_RECORD(StringFunc::FloorTo, expr, field, meta)
KORVEL_VARIANTS(StringFunc, Substring, SubstringSimilar, Position, Overlay, Trim, CollationFor, ConvertUsing, MatchAgainst, CeilTo, FloorTo)

}  // namespace korvel
