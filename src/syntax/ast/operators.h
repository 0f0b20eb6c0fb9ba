// Operators of expressions and the enumerations that record which of several
// equivalent source spellings, keywords or forms an expression used.
#pragma once
#include <cstdint>

#include "syntax/reflect.h"
#include "syntax/vocab/operator_code.h"

namespace korvel {

// The spellings of the operators that have more than one.
enum class ModuloSpelling : uint8_t { Percent, Mod };
KORVEL_UNIT_ENUM(ModuloSpelling, Percent, Mod)
enum class IntegerDivideSpelling : uint8_t { Div, SlashSlash };
KORVEL_UNIT_ENUM(IntegerDivideSpelling, Div, SlashSlash)
enum class BitwiseXorSpelling : uint8_t { Hash, Caret };
KORVEL_UNIT_ENUM(BitwiseXorSpelling, Hash, Caret)
enum class EqSpelling : uint8_t { Single, Double };
KORVEL_UNIT_ENUM(EqSpelling, Single, Double)
enum class NotEqSpelling : uint8_t { AngleBracket, Bang };
KORVEL_UNIT_ENUM(NotEqSpelling, AngleBracket, Bang)
enum class IsDistinctFromSpelling : uint8_t { Keyword, Is };
KORVEL_UNIT_ENUM(IsDistinctFromSpelling, Keyword, Is)
enum class IsNotDistinctFromSpelling : uint8_t { Keyword, NullSafeEq, Is };
KORVEL_UNIT_ENUM(IsNotDistinctFromSpelling, Keyword, NullSafeEq, Is)
enum class RegexpSpelling : uint8_t { Rlike, Regexp };
KORVEL_UNIT_ENUM(RegexpSpelling, Rlike, Regexp)
// The infix operators: the tree holds each as its OperatorCode
// (vocab/operator_code.h); BinaryOperator, their enumeration with members,
// is in ast/binary_operator.h.

// The prefix operators.
enum class UnaryOperator : uint8_t { Not, Minus, Plus, BitwiseNot, Prior };
KORVEL_UNIT_ENUM(UnaryOperator, Not, Minus, Plus, BitwiseNot, Prior)

// Forms and spellings of predicates and expression payloads.
enum class CastSyntax : uint8_t { Call, DoubleColon, PrefixTyped, Convert };
KORVEL_UNIT_ENUM(CastSyntax, Call, DoubleColon, PrefixTyped, Convert)
enum class IsNullSpelling : uint8_t { Is, Postfix, PostfixNotNull };
KORVEL_UNIT_ENUM(IsNullSpelling, Is, Postfix, PostfixNotNull)
enum class TruthValue : uint8_t { True, False, Unknown };
KORVEL_UNIT_ENUM(TruthValue, True, False, Unknown)
enum class NormalForm : uint8_t { Nfc, Nfd, Nfkc, Nfkd };
KORVEL_UNIT_ENUM(NormalForm, Nfc, Nfd, Nfkc, Nfkd)
enum class LikeOperator : uint8_t { Like, ILike, SimilarTo };
KORVEL_UNIT_ENUM(LikeOperator, Like, ILike, SimilarTo)
enum class ComparisonQuantifier : uint8_t { Any, All, Some };
KORVEL_UNIT_ENUM(ComparisonQuantifier, Any, All, Some)
enum class SessionVariableKind : uint8_t { User, System, SystemGlobal, SystemSession };
KORVEL_UNIT_ENUM(SessionVariableKind, User, System, SystemGlobal, SystemSession)
enum class ColumnsExprKind : uint8_t { Columns, Unpack, Star };
KORVEL_UNIT_ENUM(ColumnsExprKind, Columns, Unpack, Star)
enum class OperatorSpelling : uint8_t { OperatorKeyword, Bare };
KORVEL_UNIT_ENUM(OperatorSpelling, OperatorKeyword, Bare)
enum class SubscriptKind : uint8_t { Index, Slice, SliceWithStep };
KORVEL_UNIT_ENUM(SubscriptKind, Index, Slice, SliceWithStep)
enum class MatchSearchModifier : uint8_t { NaturalLanguage, NaturalLanguageQueryExpansion, Boolean, QueryExpansion };
KORVEL_UNIT_ENUM(MatchSearchModifier, NaturalLanguage, NaturalLanguageQueryExpansion, Boolean, QueryExpansion)
enum class CeilSpelling : uint8_t { Ceil, Ceiling };
KORVEL_UNIT_ENUM(CeilSpelling, Ceil, Ceiling)

}  // namespace korvel
