// SQL/JSON constructors, aggregates and query functions, their shared clause
// records, and the SQL/XML functions.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/types.h"
#include "syntax/reflect.h"

namespace korvel {

// ---- shared SQL/JSON clause records ----------------------------------------

// A value with an optional FORMAT clause.
struct JsonValueExpr {
  Box<Expr> expr;
  std::optional<JsonFormat> format;
  Meta meta;
};
KORVEL_RECORD(JsonValueExpr, expr, format, meta)

// key : value, or [KEY] key VALUE value.
enum class JsonKeyValueSeparator : uint8_t { Colon, Value };
KORVEL_UNIT_ENUM(JsonKeyValueSeparator, Colon, Value)

// One key/value pair of JSON_OBJECT and JSON_OBJECTAGG.
struct JsonKeyValue {
  Box<Expr> key;
  JsonValueExpr value;
  JsonKeyValueSeparator spelling;
  Meta meta;
};
KORVEL_RECORD(JsonKeyValue, key, value, spelling, meta)
KORVEL_SPELLING(JsonKeyValue, "spelling")

// RETURNING type [FORMAT ...].
struct JsonReturning {
  Box<DataType> data_type;
  std::optional<JsonFormat> format;
  Meta meta;
};
KORVEL_RECORD(JsonReturning, data_type, format, meta)

enum class JsonBehaviorKind : uint8_t { Error, Null, True, False, Unknown, Empty, EmptyArray, EmptyObject, Default };
KORVEL_UNIT_ENUM(JsonBehaviorKind, Error, Null, True, False, Unknown, Empty, EmptyArray, EmptyObject, Default)

// One ON EMPTY or ON ERROR behaviour.
struct JsonBehavior {
  JsonBehaviorKind kind;
  OptBox<Expr> default_expr;  // the expression of DEFAULT expr only
  Meta meta;
};
KORVEL_RECORD(JsonBehavior, kind, default_expr, meta)

// ---- JSON_ARRAY and the JSON aggregates ---------------------------------------

struct JsonArrayBody {
  struct Values {
    List<JsonValueExpr> items;
    std::optional<JsonNullClause> null_clause;
    Meta meta;
  };
  struct Query {  // JSON_ARRAY(subquery)
    Box<::korvel::Query> query;
    std::optional<JsonFormat> format;
    Meta meta;
  };
  std::variant<Values, Query> v;
};
KORVEL_RECORD(JsonArrayBody::Values, items, null_clause, meta)
KORVEL_RECORD(JsonArrayBody::Query, query, format, meta)
KORVEL_VARIANTS(JsonArrayBody, Values, Query)

struct JsonArrayExpr {
  JsonArrayBody body;
  std::optional<JsonReturning> returning;
  Meta meta;
};
KORVEL_RECORD(JsonArrayExpr, body, returning, meta)

struct JsonAggregateBody {
  struct Object {  // JSON_OBJECTAGG
    JsonKeyValue entry;
    std::optional<bool> unique_keys;
    Meta meta;
  };
  struct Array {  // JSON_ARRAYAGG
    JsonValueExpr value;
    List<OrderByExpr> order_by;
    Meta meta;
  };
  std::variant<Object, Array> v;
};
KORVEL_RECORD(JsonAggregateBody::Object, entry, unique_keys, meta)
KORVEL_RECORD(JsonAggregateBody::Array, value, order_by, meta)
KORVEL_VARIANTS(JsonAggregateBody, Object, Array)

struct JsonAggregateExpr {
  JsonAggregateBody body;
  std::optional<JsonNullClause> null_clause;
  std::optional<JsonReturning> returning;
  OptBox<Expr> filter;
  OptBox<WindowSpec> over;
  Meta meta;
};
KORVEL_RECORD(JsonAggregateExpr, body, null_clause, returning, filter, over, meta)

// ---- JSON_VALUE / JSON_QUERY / JSON_EXISTS, JSON_OBJECT, JSON(), IS JSON -----

enum class JsonFuncKind : uint8_t { Value, Query, Exists };
KORVEL_UNIT_ENUM(JsonFuncKind, Value, Query, Exists)

enum class JsonConstructorKind : uint8_t { Json, Scalar, Serialize };
KORVEL_UNIT_ENUM(JsonConstructorKind, Json, Scalar, Serialize)

enum class JsonItemType : uint8_t { Any, Value, Array, Object, Scalar };
KORVEL_UNIT_ENUM(JsonItemType, Any, Value, Array, Object, Scalar)

// One `value AS name` of PASSING; the value comes first.
struct JsonPassingArg {
  JsonValueExpr value;
  Ident name;
  Meta meta;
};
KORVEL_RECORD(JsonPassingArg, value, name, meta)

struct JsonFuncExpr {
  JsonFuncKind kind;
  JsonValueExpr context;
  Box<Expr> path;
  List<JsonPassingArg> passing;
  std::optional<JsonReturning> returning;
  JsonWrapperBehavior wrapper;
  JsonQuotesBehavior quotes;
  std::optional<JsonBehavior> on_empty;
  std::optional<JsonBehavior> on_error;
  Meta meta;
};
KORVEL_RECORD(JsonFuncExpr, kind, context, path, passing, returning, wrapper, quotes, on_empty, on_error, meta)

struct JsonObjectExpr {
  List<JsonKeyValue> entries;
  std::optional<JsonNullClause> null_clause;
  std::optional<bool> unique_keys;
  std::optional<JsonReturning> returning;
  Meta meta;
};
KORVEL_RECORD(JsonObjectExpr, entries, null_clause, unique_keys, returning, meta)

struct JsonConstructorExpr {
  JsonConstructorKind kind;
  JsonValueExpr value;
  std::optional<bool> unique_keys;
  std::optional<JsonReturning> returning;
  Meta meta;
};
KORVEL_RECORD(JsonConstructorExpr, kind, value, unique_keys, returning, meta)

// expr IS [NOT] JSON [item type] [WITH UNIQUE KEYS].
struct IsJsonExpr {
  Box<Expr> expr;
  bool negated;
  JsonItemType item_type;
  bool unique_keys;
  Meta meta;
};
KORVEL_RECORD(IsJsonExpr, expr, negated, item_type, unique_keys, meta)

// ---- SQL/XML ---------------------------------------------------------------------

enum class XmlOption : uint8_t { Document, Content };
KORVEL_UNIT_ENUM(XmlOption, Document, Content)

enum class XmlWhitespace : uint8_t { Unspecified, Preserve, Strip };
KORVEL_UNIT_ENUM(XmlWhitespace, Unspecified, Preserve, Strip)

enum class XmlStandalone : uint8_t { Unspecified, Yes, No, NoValue };
KORVEL_UNIT_ENUM(XmlStandalone, Unspecified, Yes, No, NoValue)

enum class XmlIndent : uint8_t { Unspecified, Indent, NoIndent };
KORVEL_UNIT_ENUM(XmlIndent, Unspecified, Indent, NoIndent)

// One attribute of XMLATTRIBUTES or one element of XMLFOREST.
struct XmlAttribute {
  Box<Expr> value;
  std::optional<Ident> name;  // given with AS
  Meta meta;
};
KORVEL_RECORD(XmlAttribute, value, name, meta)

struct XmlFunc {
  struct Element {
    Ident name;
    List<XmlAttribute> attributes;
    List<Expr> content;
    Meta meta;
  };
  struct Forest {
    List<XmlAttribute> elements;
    Meta meta;
  };
  struct Concat {
    List<Expr> args;
    Meta meta;
  };
  struct Parse {
    XmlOption option;
    Box<Expr> arg;
    XmlWhitespace whitespace;
    Meta meta;
  };
  struct Pi {
    Ident name;
    OptBox<Expr> content;
    Meta meta;
  };
  struct Root {
    Box<Expr> arg;
    OptBox<Expr> version;  // null for VERSION NO VALUE
    XmlStandalone standalone;
    Meta meta;
  };
  struct Serialize {
    XmlOption option;
    Box<Expr> arg;
    Box<DataType> data_type;
    XmlIndent indent;
    Meta meta;
  };
  struct Exists {
    Box<Expr> path;
    std::optional<XmlPassingMechanism> mechanism_before;
    Box<Expr> arg;
    std::optional<XmlPassingMechanism> mechanism_after;
    Meta meta;
  };
  std::variant<Element, Forest, Concat, Parse, Pi, Root, Serialize, Exists> v;
};
KORVEL_RECORD(XmlFunc::Element, name, attributes, content, meta)
KORVEL_RECORD(XmlFunc::Forest, elements, meta)
KORVEL_RECORD(XmlFunc::Concat, args, meta)
KORVEL_RECORD(XmlFunc::Parse, option, arg, whitespace, meta)
KORVEL_RECORD(XmlFunc::Pi, name, content, meta)
KORVEL_RECORD(XmlFunc::Root, arg, version, standalone, meta)
KORVEL_RECORD(XmlFunc::Serialize, option, arg, data_type, indent, meta)
KORVEL_RECORD(XmlFunc::Exists, path, mechanism_before, arg, mechanism_after, meta)
KORVEL_VARIANTS(XmlFunc, Element, Forest, Concat, Parse, Pi, Root, Serialize, Exists)

}  // namespace korvel
