// MATCH_RECOGNIZE: the record, its MEASURES / SUBSET / DEFINE items and the
// row-pattern tree with its quantifiers.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/arena.h"
#include "syntax/reflect.h"
#include "syntax/ast/core.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/small_types.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/items.h"

namespace korvel {

struct TableFactor;

struct Measure {
  Expr expr;
  Ident alias;
  Meta meta;
};
KORVEL_RECORD(Measure, expr, alias, meta)

struct SymbolDefinition {
  Ident symbol;
  Expr definition;
  Meta meta;
};
KORVEL_RECORD(SymbolDefinition, symbol, definition, meta)

struct SubsetDefinition {
  Ident name;
  List<Ident> members;
  Meta meta;
};
KORVEL_RECORD(SubsetDefinition, name, members, meta)

enum class EmptyMatchHandling : uint8_t { Show, Omit, WithUnmatched };
KORVEL_UNIT_ENUM(EmptyMatchHandling, Show, Omit, WithUnmatched)

struct RowsPerMatch {
  struct OneRow {};
  struct AllRows {
    std::optional<EmptyMatchHandling> value;
  };
  std::variant<OneRow, AllRows> v;
};
KORVEL_UNIT(RowsPerMatch::OneRow)
KORVEL_NEWTYPE(RowsPerMatch::AllRows, value)
KORVEL_VARIANTS(RowsPerMatch, OneRow, AllRows)

struct AfterMatchSkip {
  struct PastLastRow {
    Meta meta;
  };
  struct ToNextRow {
    Meta meta;
  };
  struct ToFirst {
    Ident symbol;
    Meta meta;
  };
  struct ToLast {
    Ident symbol;
    Meta meta;
  };
  std::variant<PastLastRow, ToNextRow, ToFirst, ToLast> v;
};
KORVEL_RECORD(AfterMatchSkip::PastLastRow, meta)
KORVEL_RECORD(AfterMatchSkip::ToNextRow, meta)
KORVEL_RECORD(AfterMatchSkip::ToFirst, symbol, meta)
KORVEL_RECORD(AfterMatchSkip::ToLast, symbol, meta)
KORVEL_VARIANTS(AfterMatchSkip, PastLastRow, ToNextRow, ToFirst, ToLast)

// The carrying variants hold bare counts and no meta (the enclosing
// Repetition carries it); Range is the one two-value variant.
struct RepetitionQuantifier {
  struct ZeroOrMore {};
  struct OneOrMore {};
  struct AtMostOne {};
  struct Exactly {
    uint32_t n;
  };
  struct AtLeast {
    uint32_t n;
  };
  struct AtMost {
    uint32_t m;
  };
  struct Range {
    uint32_t n;
    uint32_t m;
  };
  std::variant<ZeroOrMore, OneOrMore, AtMostOne, Exactly, AtLeast, AtMost, Range> v;
};
KORVEL_UNIT(RepetitionQuantifier::ZeroOrMore)
KORVEL_UNIT(RepetitionQuantifier::OneOrMore)
KORVEL_UNIT(RepetitionQuantifier::AtMostOne)
KORVEL_NEWTYPE(RepetitionQuantifier::Exactly, n)
KORVEL_NEWTYPE(RepetitionQuantifier::AtLeast, n)
KORVEL_NEWTYPE(RepetitionQuantifier::AtMost, m)
KORVEL_TUPLE(RepetitionQuantifier::Range, n, m)
KORVEL_VARIANTS(RepetitionQuantifier, ZeroOrMore, OneOrMore, AtMostOne, Exactly, AtLeast, AtMost, Range)

struct MatchRecognizePattern {
  struct Symbol {
    Ident symbol;
    Meta meta;
  };
  struct Start {
    Meta meta;
  };
  struct End {
    Meta meta;
  };
  struct Concat {
    List<MatchRecognizePattern> patterns;
    Meta meta;
  };
  struct Alternation {
    List<MatchRecognizePattern> patterns;
    Meta meta;
  };
  struct Group {
    Box<MatchRecognizePattern> pattern;
    Meta meta;
  };
  struct Exclude {
    Box<MatchRecognizePattern> pattern;
    Meta meta;
  };
  struct Permute {
    List<MatchRecognizePattern> patterns;
    Meta meta;
  };
  struct Repetition {
    Box<MatchRecognizePattern> pattern;
    RepetitionQuantifier quantifier;
    Meta meta;
  };
  std::variant<Symbol, Start, End, Concat, Alternation, Group, Exclude, Permute, Repetition> v;
};
KORVEL_RECORD(MatchRecognizePattern::Symbol, symbol, meta)
KORVEL_RECORD(MatchRecognizePattern::Start, meta)
KORVEL_RECORD(MatchRecognizePattern::End, meta)
KORVEL_RECORD(MatchRecognizePattern::Concat, patterns, meta)
KORVEL_RECORD(MatchRecognizePattern::Alternation, patterns, meta)
KORVEL_RECORD(MatchRecognizePattern::Group, pattern, meta)
KORVEL_RECORD(MatchRecognizePattern::Exclude, pattern, meta)
KORVEL_RECORD(MatchRecognizePattern::Permute, patterns, meta)
KORVEL_RECORD(MatchRecognizePattern::Repetition, pattern, quantifier, meta)
KORVEL_VARIANTS(MatchRecognizePattern, Symbol, Start, End, Concat, Alternation, Group, Exclude, Permute, Repetition)

struct MatchRecognize {
  Box<TableFactor> source;
  List<Expr> partition_by;
  List<OrderByExpr> order_by;
  List<Measure> measures;
  std::optional<RowsPerMatch> rows_per_match;
  std::optional<AfterMatchSkip> after_match_skip;
  MatchRecognizePattern pattern;
  List<SubsetDefinition> subsets;
  List<SymbolDefinition> define;
  Meta meta;
};
KORVEL_RECORD(MatchRecognize, source, partition_by, order_by, measures, rows_per_match, after_match_skip, pattern,
              subsets, define, meta)

}  // namespace korvel
