// The type entries: the core type words every dialect shares, the lenient
// entry with its free-word retry, array suffixes, the INTERVAL type, the
// time-zone suffix and the accounting of `>` owed by a split `>>`.
#include <type_traits>
#include <variant>

#include <array>

#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/types.h"
#include "frontend/parser/statement/rules.h"
#include "frontend/parser/types/types.h"
#include "syntax/dialect/keyword.h"

namespace korvel {

namespace {

// The routine of a core word, entered with the word consumed; `start` spans it.
using CoreWordFn = Result<DataType> (*)(Parser&, Span start, const CoreWordForms&);

Result<std::optional<uint32_t>> display_width(Parser& p, const CoreWordForms& forms) {
  if (!forms.widths_and_charsets) return std::optional<uint32_t>();
  return parse_length_modifier(p);
}

Result<std::optional<CharsetAnnotation>> charset(Parser& p, const CoreWordForms& forms) {
  if (!forms.widths_and_charsets) return std::optional<CharsetAnnotation>();
  return parse_charset_annotation(p);
}

// A word that is the whole type.
template <class Node>
Result<DataType> bare_type(Parser& p, Span start, const CoreWordForms&) {
  return DataType{Node{p.finish_meta(start)}};
}

template <BooleanSpelling S>
Result<DataType> boolean(Parser& p, Span start, const CoreWordForms&) {
  return DataType{DataType::Boolean{S, p.finish_meta(start)}};
}

// SMALLINT and BIGINT, with the display width where the record has one.
template <class Node>
Result<DataType> sized_integer(Parser& p, Span start, const CoreWordForms& forms) {
  std::optional<uint32_t> w = TRY(display_width(p, forms));
  return DataType{Node{w, p.finish_meta(start)}};
}

template <IntegerSpelling S>
Result<DataType> integer(Parser& p, Span start, const CoreWordForms& forms) {
  std::optional<uint32_t> w = TRY(display_width(p, forms));
  return DataType{DataType::Integer{S, w, p.finish_meta(start)}};
}

template <DecimalSpelling S>
Result<DataType> decimal(Parser& p, Span start, const CoreWordForms&) {
  PrecisionScale ps = TRY(p.g.types.precision_scale_modifier(p));
  return DataType{DataType::Decimal{S, ps.precision, ps.scale, p.finish_meta(start)}};
}

Result<DataType> float_type(Parser& p, Span start, const CoreWordForms&) {
  std::optional<uint32_t> precision = TRY(parse_length_modifier(p));
  return DataType{DataType::Float{precision, p.finish_meta(start)}};
}

// DOUBLE PRECISION; the rule's guard has seen PRECISION.
Result<DataType> double_precision(Parser& p, Span start, const CoreWordForms&) {
  TRY(p.bump_peeked());
  return DataType{DataType::Double{DoubleSpelling::DoublePrecision, p.finish_meta(start)}};
}

Result<DataType> text_type(Parser& p, Span start, const CoreWordForms& forms) {
  std::optional<CharsetAnnotation> cs = TRY(charset(p, forms));
  return DataType{DataType::Text{TextSpelling::Text, cs, p.finish_meta(start)}};
}

// CHAR, CHARACTER and VARCHAR; the first two may be followed by VARYING.
template <CharacterSpelling S>
Result<DataType> character(Parser& p, Span start, const CoreWordForms& forms) {
  CharacterSpelling s = S;
  if (s != CharacterSpelling::Varchar && TRY(p.eat_contextual_keyword(KW_VARYING))) {
    s = s == CharacterSpelling::Char ? CharacterSpelling::CharVarying : CharacterSpelling::CharacterVarying;
  }
  std::optional<uint32_t> size = TRY(parse_length_modifier(p));
  std::optional<CharsetAnnotation> cs = TRY(charset(p, forms));
  return DataType{DataType::Character{s, size, cs, p.finish_meta(start)}};
}

// BINARY [VARYING] and VARBINARY.
template <BinarySpelling S>
Result<DataType> binary(Parser& p, Span start, const CoreWordForms&) {
  BinarySpelling s = S;
  if (s == BinarySpelling::Binary && TRY(p.eat_contextual_keyword(KW_VARYING))) s = BinarySpelling::BinaryVarying;
  std::optional<uint32_t> size = TRY(parse_length_modifier(p));
  return DataType{DataType::Binary{s, size, p.finish_meta(start)}};
}

Result<DataType> bytea(Parser& p, Span start, const CoreWordForms&) {
  return DataType{DataType::Binary{BinarySpelling::Bytea, std::nullopt, p.finish_meta(start)}};
}

Result<DataType> bit(Parser& p, Span start, const CoreWordForms&) {
  bool varying = TRY(p.eat_contextual_keyword(KW_VARYING));
  std::optional<uint32_t> size = TRY(parse_length_modifier(p));
  return DataType{DataType::Bit{varying, size, p.finish_meta(start)}};
}

// NCHAR [VARYING] and NATIONAL CHAR[ACTER] [VARYING]: no character set.
Result<DataType> nchar(Parser& p, Span start, const CoreWordForms&) {
  CharacterSpelling s =
      TRY(p.eat_contextual_keyword(KW_VARYING)) ? CharacterSpelling::NcharVarying : CharacterSpelling::Nchar;
  std::optional<uint32_t> size = TRY(parse_length_modifier(p));
  return DataType{DataType::Character{s, size, std::nullopt, p.finish_meta(start)}};
}

Result<DataType> national(Parser& p, Span start, const CoreWordForms&) {
  CharacterSpelling s = TRY(parse_national_character_type(p));
  std::optional<uint32_t> size = TRY(parse_length_modifier(p));
  return DataType{DataType::Character{s, size, std::nullopt, p.finish_meta(start)}};
}

// TIME and TIMESTAMP [(p)] [WITH | WITHOUT TIME ZONE]; TIMETZ and
// TIMESTAMPTZ [(p)], with time zone by their spelling.
template <bool Time, bool Tz>
Result<DataType> time_type(Parser& p, Span start, const CoreWordForms&) {
  std::optional<uint32_t> precision = TRY(parse_length_modifier(p));
  TimeZoneSpec tz = TimeZoneSpec::WithTimeZone;
  if constexpr (!Tz) tz = TRY(parse_time_zone_spec(p));
  if constexpr (Time) {
    const TimeSpelling s = Tz ? TimeSpelling::Timetz : TimeSpelling::Time;
    return DataType{DataType::Time{s, precision, tz, p.finish_meta(start)}};
  }
  const TimestampSpelling s = Tz ? TimestampSpelling::Timestamptz : TimestampSpelling::Timestamp;
  return DataType{DataType::Timestamp{s, precision, tz, p.finish_meta(start)}};
}

Result<DataType> interval(Parser& p, Span start, const CoreWordForms&) { return parse_interval_type(p, start); }

// DOUBLE alone is an extended name (or a user-defined one).
Result<bool> precision_next(Parser& p) { return p.peek_nth_is_contextual_keyword(1, KW_PRECISION); }

// The core words, each eaten before its routine runs; BOOL, BYTEA, UUID,
// TIMETZ and TIMESTAMPTZ are no vocabulary words and are told by their text.
constexpr auto CORE_WORDS = rule_table(std::to_array<WordRule<CoreWordFn>>({
    {KW_BOOLEAN, nullptr, &boolean<BooleanSpelling::Boolean>, EATS_WORD},
    {KW_SMALLINT, nullptr, &sized_integer<DataType::SmallInt>, EATS_WORD},
    {KW_INT, nullptr, &integer<IntegerSpelling::Int>, EATS_WORD},
    {KW_INTEGER, nullptr, &integer<IntegerSpelling::Integer>, EATS_WORD},
    {KW_BIGINT, nullptr, &sized_integer<DataType::BigInt>, EATS_WORD},
    {KW_DECIMAL, nullptr, &decimal<DecimalSpelling::Decimal>, EATS_WORD},
    {KW_DEC, nullptr, &decimal<DecimalSpelling::Dec>, EATS_WORD},
    {KW_NUMERIC, nullptr, &decimal<DecimalSpelling::Numeric>, EATS_WORD},
    {KW_FLOAT, nullptr, &float_type, EATS_WORD},
    {KW_REAL, nullptr, &bare_type<DataType::Real>, EATS_WORD},
    {KW_DOUBLE, &precision_next, &double_precision, EATS_WORD},
    {KW_TEXT, nullptr, &text_type, EATS_WORD},
    {KW_CHAR, nullptr, &character<CharacterSpelling::Char>, EATS_WORD},
    {KW_CHARACTER, nullptr, &character<CharacterSpelling::Character>, EATS_WORD},
    {KW_VARCHAR, nullptr, &character<CharacterSpelling::Varchar>, EATS_WORD},
    {KW_BINARY, nullptr, &binary<BinarySpelling::Binary>, EATS_WORD},
    {KW_VARBINARY, nullptr, &binary<BinarySpelling::Varbinary>, EATS_WORD},
    {KW_BIT, nullptr, &bit, EATS_WORD},
    {KW_JSON, nullptr, &bare_type<DataType::Json>, EATS_WORD},
    {KW_NCHAR, nullptr, &nchar, EATS_WORD},
    {KW_NATIONAL, nullptr, &national, EATS_WORD},
    {KW_DATE, nullptr, &bare_type<DataType::Date>, EATS_WORD},
    {KW_TIME, nullptr, &time_type<true, false>, EATS_WORD},
    {KW_TIMESTAMP, nullptr, &time_type<false, false>, EATS_WORD},
    {KW_INTERVAL, nullptr, &interval, EATS_WORD},
    {"bool", nullptr, &boolean<BooleanSpelling::Bool>, EATS_WORD},
    {"bytea", nullptr, &bytea, EATS_WORD},
    {"uuid", nullptr, &bare_type<DataType::Uuid>, EATS_WORD},
    {"timetz", nullptr, &time_type<true, true>, EATS_WORD},
    {"timestamptz", nullptr, &time_type<false, true>, EATS_WORD},
}));
constinit const RuleList<CoreWordFn> CORE_WORD_RULES = CORE_WORDS.list();

}  // namespace

// The record adds the display widths of the integer words and the
// character-set annotations of the character words. None, with nothing
// consumed, when no word matches.
Result<std::optional<DataType>> parse_core_word(Parser& p, Span start, const CoreWordForms& forms) {
  const WordRule<CoreWordFn>* rule = TRY(take_rule(p, CORE_WORD_RULES));
  if (!rule) return std::optional<DataType>();
  return std::optional<DataType>(TRY(rule->routine(p, start, forms)));
}

namespace {

bool is_numeric_base(const DataType& ty) {
  return std::visit(
      [](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        return std::is_same_v<V, DataType::TinyInt> || std::is_same_v<V, DataType::SmallInt> ||
               std::is_same_v<V, DataType::MediumInt> || std::is_same_v<V, DataType::Integer> ||
               std::is_same_v<V, DataType::BigInt> || std::is_same_v<V, DataType::Decimal> ||
               std::is_same_v<V, DataType::Float> || std::is_same_v<V, DataType::Real> ||
               std::is_same_v<V, DataType::Double>;
      },
      ty.v);
}

}  // namespace

// [UNSIGNED | SIGNED] [ZEROFILL] after a numeric type (lenient).
Result<DataType> parse_numeric_attributes(Parser& p, DataType base) {
  if (!is_numeric_base(base)) return base;
  Signedness s = TRY(parse_signedness(p));
  bool zerofill = TRY(p.eat_contextual_keyword(KW_ZEROFILL));
  if (s == Signedness::Unspecified && !zerofill) return base;
  Span span = join_spans(span_of(base), p.prev_span());
  Box<DataType> element = box<DataType>(p.arena(), base);
  return DataType{DataType::NumericModifier{element, s, zerofill, Meta{span, p.next_node_id()}}};
}

namespace {

// The text a spare `>` is refused with: the closing text of the angle-bracket
// type whose `>>` it is.
ExpectedText spare_angle_expected(const DataType& ty) {
  if (const auto* a = std::get_if<DataType::Array>(&ty.v); a && a->spelling == ArraySpelling::AngleBracket) {
    return expect::GT_TO_CLOSE_ARRAY_ELEMENT_TYPE;
  }
  if (const auto* s = std::get_if<DataType::Struct>(&ty.v); s && s->spelling == StructSpelling::AngleBracket) {
    return expect::GT_TO_CLOSE_STRUCT_FIELDS;
  }
  return expect::SINGLE_GT_TO_CLOSE_TYPE;
}

}  // namespace

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------

Result<DataType> parse_data_type(Parser& p) {
  Result<DataType> r = p.g.types.parse(p);
  if (!r) {
    p.owed_closing_angles = 0;
    return r;
  }
  if (closing_angle_owed(p)) {
    // `>>` closed the outermost angle-bracket list: its second `>` closes
    // nothing. Refused here so that it never closes a later type.
    p.owed_closing_angles = 0;
    Span at = p.prev_span();
    return Fail(error_at(at.start, at.end, spare_angle_expected(*r),
                         ErrorText::owned(std::string(p.source_slice(at.start, at.end)))));
  }
  return r;
}

Result<DataType> parse_nested_data_type(Parser& p) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  return p.g.types.parse(p);
}

namespace {

// Back to the end of a strict type parse, keeping its type.
Result<DataType> keep_strict_type(Parser& p, const LookAhead& strict_end, uint32_t owed, Result<DataType> strict) {
  strict_end.back();
  p.owed_closing_angles = owed;
  return strict;
}

}  // namespace

Result<DataType> parse_data_type_lenient(Parser& p) {
  Span start = TRY(p.current_span());
  LookAhead m(p);
  // An owed `>` stands for a token position: going back before it cancels it.
  const uint32_t owed = p.owed_closing_angles;
  Result<DataType> strict = parse_type_core(p);
  if (strict) {
    if (!TRY(peek_is_type_name_word(p))) return strict;
  } else if (ends_trial_parse(strict.error())) {
    return strict;
  }
  const LookAhead strict_end(p);
  const uint32_t owed_after_strict = p.owed_closing_angles;
  m.back_keeping();  // the strict type may still be the answer
  p.owed_closing_angles = owed;
  // A type led by a reserved type word (INT, VARCHAR, ...) has no free-word
  // reading: the strict type stands and the caller goes on after it
  // (`INT AUTO_INCREMENT`, `INT STORAGE PLAIN`).
  if (strict && !TRY(peek_is_type_name_word(p))) {
    return keep_strict_type(p, strict_end, owed_after_strict, std::move(strict));
  }

  TypeNameWords words = TRY(parse_type_name_words(p));
  // Read no further than the strict type (`foo(2)` before a word that stays
  // unread): it is that type, as the same text reads alone.
  if (strict && p.position() <= strict_end.position())
    return keep_strict_type(p, strict_end, owed_after_strict, std::move(strict));
  if (!strict) TRY_VOID(keep_outread_strict_error(p, std::move(strict).error()));
  return DataType{DataType::Liberal{words.words, words.modifiers, p.finish_meta(start)}};
}

Result<void> keep_outread_strict_error(Parser& p, ParseError strict_error) {
  const uint32_t stop = TRY(p.current_span()).start;
  if (strict_error.kind() == ParseErrorKind::Syntax && strict_error.span().start > stop)
    p.outread = Parser::OutreadError{std::move(strict_error), stop};
  return {};
}

Result<TypeNameWords> parse_type_name_words(Parser& p) {
  const KeywordSet& refused = p.features().reserved_parameter_names;
  ListBuilder<Ident, 4> words(p.arena());
  while (TRY(peek_is_type_name_word(p))) words.push(TRY(parse_identifier(p, refused, expect::TYPE_NAME_WORD)));
  if (words.empty()) return Fail(p.error_expected(expect::DATA_TYPE));
  ListBuilder<uint32_t, 2> args(p.arena());
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    args.push(TRY(parse_unsigned_type_modifier(p)));
    if (TRY(p.eat_punct(PunctuationKind::Comma))) args.push(TRY(parse_unsigned_type_modifier(p)));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TYPE_MODIFIER));
  }
  return TypeNameWords{words.finish(), args.finish()};
}

Result<DataType> parse_type_core(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<DataType> base = TRY(parse_core_word(p, start, CORE_WORDS_WITH_WIDTHS));
  if (!base) base = TRY(parse_extended_type_name(p, start));
  if (!base) base = TRY(parse_user_defined_type(p, start));
  DataType ty = TRY(parse_numeric_attributes(p, *base));
  return parse_array_suffixes(p, ty);
}

Result<DataType> parse_data_type_standard(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<DataType> base = TRY(parse_core_word(p, start, CORE_WORDS_PLAIN));
  if (!base) {
    TRY_VOID(check_token_after_type_word(p));
    base = TRY(parse_user_defined_type(p, start));
  }
  return parse_array_suffixes(p, *base);
}

Result<DataType> parse_data_type_shared(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<DataType> base = TRY(parse_core_word(p, start, CORE_WORDS_PLAIN));
  if (!base) base = TRY(p.g.types.dialect_type_name(p, start));
  if (!base) base = TRY(parse_user_defined_type(p, start));
  return parse_array_suffixes(p, *base);
}

Result<bool> peek_is_type_name_word(Parser& p) {
  // An owed `>` is the current token, and `>` is no word.
  if (closing_angle_owed(p)) return false;
  Token t = TRY(p.peek());
  if (p.token_text_eq_ignore_case(t, KW_GENERATED)) return false;
  return is_identifier_token_with(p.features().reserved_parameter_names, t.kind, t.keyword);
}

Result<void> check_token_after_type_word(Parser& p) {
  TRY(p.peek_nth(1));
  return {};
}

// ---------------------------------------------------------------------------
// Suffixes, INTERVAL, time zones
// ---------------------------------------------------------------------------

DataType finish_type_node(Parser& p, DataType element, std::optional<uint32_t> size, ArraySpelling spelling) {
  Span span = join_spans(span_of(element), p.prev_span());
  Box<DataType> boxed = box<DataType>(p.arena(), element);
  return DataType{DataType::Array{boxed, size, spelling, Meta{span, p.next_node_id()}}};
}

Result<DataType> parse_array_suffixes(Parser& p, DataType ty) {
  for (;;) {
    // Nothing after an owed `>` belongs to this type: the `>` comes first.
    if (closing_angle_owed(p)) return ty;
    if (TRY(p.eat_contextual_keyword(KW_ARRAY))) {
      std::optional<uint32_t> size;
      if (TRY(p.peek_is_punct(PunctuationKind::LBracket)) && !TRY(p.peek_nth_is_punct(1, PunctuationKind::RBracket))) {
        TRY(p.bump_peeked());
        size = TRY(parse_unsigned_type_modifier(p));
        TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_ARRAY_SIZE));
      }
      ty = finish_type_node(p, ty, size, ArraySpelling::Keyword);
    } else if (TRY(p.eat_punct(PunctuationKind::LBracket))) {
      std::optional<uint32_t> size;
      if (!TRY(p.peek_is_punct(PunctuationKind::RBracket))) size = TRY(parse_unsigned_type_modifier(p));
      TRY_VOID(p.expect_punct(PunctuationKind::RBracket, expect::RBRACKET_TO_CLOSE_ARRAY_SUFFIX));
      ty = finish_type_node(p, ty, size, ArraySpelling::Bracket);
    } else {
      return ty;
    }
  }
}

namespace {

Result<DataType> interval_type(Parser& p, Span start,
                               Result<std::optional<IntervalQualifier>> (*qualifier)(Parser&)) {
  std::optional<uint32_t> leading = TRY(parse_length_modifier(p));
  std::optional<IntervalQualifier> q = TRY(qualifier(p));
  IntervalShape shape = TRY(interval_shape(p, leading, q));
  return DataType{DataType::Interval{shape.fields, shape.precision, p.finish_meta(start)}};
}

}  // namespace

Result<DataType> parse_interval_type(Parser& p, Span start) {
  return interval_type(p, start, p.g.types.interval_qualifier);
}

Result<DataType> parse_standard_interval_type(Parser& p, Span start) {
  return interval_type(p, start, &parse_standard_interval_qualifier);
}

Result<TimeZoneSpec> parse_time_zone_spec(Parser& p) {
  TimeZoneSpec zone;
  if (TRY(p.eat_keyword(KW_WITH))) {
    zone = TimeZoneSpec::WithTimeZone;
  } else if (TRY(p.eat_contextual_keyword(KW_WITHOUT))) {
    zone = TimeZoneSpec::WithoutTimeZone;
  } else {
    return TimeZoneSpec::Unspecified;
  }
  TRY_VOID(p.expect_contextual_keyword(KW_TIME));
  TRY_VOID(p.expect_contextual_keyword(KW_ZONE));
  return zone;
}

// ---------------------------------------------------------------------------
// Owed `>`
// ---------------------------------------------------------------------------

Result<void> expect_closing_angle(Parser& p, ExpectedText expected) {
  if (p.owed_closing_angles > 0) {
    --p.owed_closing_angles;
    return {};
  }
  if (TRY(p.eat_op(OperatorKind::Gt))) return {};
  if (TRY(p.eat_op(OperatorKind::ShiftRight))) {
    // The second `>` of the token closes the enclosing list, which takes it
    // before reading anything else.
    p.owed_closing_angles = 1;
    return {};
  }
  return Fail(p.error_expected(expected));
}

Result<void> refuse_owed_angle(Parser& p, ExpectedText expected) {
  if (!closing_angle_owed(p)) return {};
  p.owed_closing_angles = 0;
  Span at = p.prev_span();
  return Fail(error_at(at.start, at.end, expected, ErrorText::owned(std::string(p.source_slice(at.start, at.end)))));
}

}  // namespace korvel
