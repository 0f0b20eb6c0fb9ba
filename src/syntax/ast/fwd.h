// Forward declarations of the syntax-tree types that refer to one another
// across families, so that a header can hold Box<Query>, List<Statement> and
// the like before the family that completes the type is included.
#pragma once

namespace korvel {

// core and expressions
struct Ident;
class NameParts;
struct ObjectName;
struct Literal;
struct Expr;
struct DataType;
struct FunctionCall;
struct CaseExpr;
struct ExtractExpr;
struct SubscriptExpr;
struct SemiStructuredAccessExpr;
struct CollateExpr;
struct AtTimeZoneExpr;
struct ArrayExpr;
struct StructExpr;
struct StructConstructorExpr;
struct MapExpr;
struct RowExpr;
struct FieldSelectionExpr;
struct NamedOperatorExpr;
struct PrefixOperatorExpr;
struct PostfixOperatorExpr;
struct LambdaExpr;
struct JsonFuncExpr;
struct JsonObjectExpr;
struct JsonArrayExpr;
struct JsonAggregateExpr;
struct JsonConstructorExpr;
struct IsJsonExpr;
struct XmlFunc;
struct StringFunc;

// queries, clauses and statements
struct Query;
struct SetExpr;
struct Select;
struct With;
struct Cte;
struct Values;
struct TableWithJoins;
struct Join;
struct TableFactor;
struct TableAlias;
struct Limit;
struct OrderByExpr;
struct SelectItem;
struct WildcardOptions;
struct WindowSpec;
struct WindowType;
struct WindowFrame;
struct NamedWindowDefinition;
struct Statement;
struct MatchRecognizePattern;
struct AccountName;
struct Definer;

}  // namespace korvel
