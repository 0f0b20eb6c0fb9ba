// The data-type grammar: type names with their modifiers, composite and
// dialect-specific types, interval qualifiers and typed temporal literals.
//
// Entry points for the rest of the parser:
//   parse_data_type(p)        every grammar that needs a type (CAST targets,
//                             column definitions, routine parameters, ...)
//                             calls this; it runs the dialect's form and
//                             guarantees that no `>` owed by a split `>>`
//                             outlives the type.
//   parse_nested_data_type(p) a type inside a type (element, field, key,
//                             value, wrapped type): holds one recursion level
//                             and may leave an owed `>` for the enclosing
//                             angle-bracket list. Dialect type-name routines
//                             read their nested types with it.
//
// Owed `>`: `ARRAY<ARRAY<INT>>` closes two angle-bracket lists with one `>>`
// token. The inner list consumes the token and leaves one `>` owed
// (`Parser::owed_closing_angles`), which stands as the current token until
// the enclosing list's `expect_closing_angle` takes it: nothing else may be
// read while a `>` is owed (array suffixes stop, a struct field list ends, a
// parenthesised context refuses it with `refuse_owed_angle`). A `>>` that
// closes the outermost list leaves a spare `>`, which `parse_data_type`
// refuses; an error or an abandoned attempt clears the debt, so it can never
// reach a later type.
//
// Dialect forms are called through the dialect's type sub-table (`p.g.types`).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/meta_of.h"
#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/types.h"

namespace korvel {

// ---- entries -------------------------------------------------------------------
Result<DataType> parse_data_type(Parser& p);
Result<DataType> parse_nested_data_type(Parser& p);

// The dialect forms of the entry.
// lenient: strict grammar first, then free type-name words (Liberal).
Result<DataType> parse_data_type_lenient(Parser& p);
// databricks, ansi, hive, mssql, postgres, redshift, snowflake.
Result<DataType> parse_data_type_standard(Parser& p);
// clickhouse, bigquery, duckdb.
Result<DataType> parse_data_type_shared(Parser& p);

// The lenient strict grammar alone.
Result<DataType> parse_type_core(Parser& p);
// What the core type words (BOOLEAN ... INTERVAL) read after the word.
struct CoreWordForms {
  // the display width of the integer words, the character-set annotations
  // of the character words
  bool widths_and_charsets;
};
inline constexpr CoreWordForms CORE_WORDS_WITH_WIDTHS{.widths_and_charsets = true};
inline constexpr CoreWordForms CORE_WORDS_PLAIN{.widths_and_charsets = false};
// A core word; none, with nothing consumed, when no word matches.
Result<std::optional<DataType>> parse_core_word(Parser& p, Span start, const CoreWordForms& forms);
// [UNSIGNED | SIGNED] [ZEROFILL] after a numeric type.
Result<DataType> parse_numeric_attributes(Parser& p, DataType base);
// Whether the current token may be a free type-name word; consumes nothing.
Result<bool> peek_is_type_name_word(Parser& p);
// Free type-name words and up to two unsigned modifiers in `( )`: the parts
// of a Liberal type ("a data type" when no word is there).
struct TypeNameWords {
  List<Ident> words;
  List<uint32_t> modifiers;
};
Result<TypeNameWords> parse_type_name_words(Parser& p);
// The free-word reading just taken in place of a strict reading that failed:
// the strict reading's error is kept when it failed past where the words
// stopped (`app.money()` stops at the `.`), so that a statement failing right
// there reports it, as the strict-only dialects do.
Result<void> keep_outread_strict_error(Parser& p, ParseError strict_error);
// INTERVAL consumed (its span is `start`): [ (p) ] [qualifier] with the
// dialect's qualifier.
Result<DataType> parse_interval_type(Parser& p, Span start);
// INTERVAL consumed: the same with the standard qualifier (mysql, sqlite).
Result<DataType> parse_standard_interval_type(Parser& p, Span start);
// [WITH TIME ZONE | WITHOUT TIME ZONE]
Result<TimeZoneSpec> parse_time_zone_spec(Parser& p);
// ARRAY [ [n] ] and [ [n] ] suffixes, repeated.
Result<DataType> parse_array_suffixes(Parser& p, DataType ty);
// Array {element, size, spelling}: id after the element's, span from the
// element to the last consumed token.
DataType finish_type_node(Parser& p, DataType element, std::optional<uint32_t> size, ArraySpelling spelling);
// In a grammar without extended type names, where they would be tried: the
// token after the current one is read, as those readers read it, so that a
// lexical error there is reported at the same point; nothing is consumed.
Result<void> check_token_after_type_word(Parser& p);

// Errors a trial parse passes on instead of trying another reading: the
// nesting limit (a retry would only fail again, one level further out) and
// bad text (every reading meets it again).
inline bool ends_trial_parse(const ParseError& e) {
  return e.kind() == ParseErrorKind::RecursionLimit || e.passes_through_trials();
}

// ---- owed `>` ------------------------------------------------------------------
// One closing angle bracket: an owed one, `>`, or `>>` (which leaves one owed).
Result<void> expect_closing_angle(Parser& p, ExpectedText expected);
inline bool closing_angle_owed(const Parser& p) { return p.owed_closing_angles > 0; }
// Where something other than `>` must follow a nested type: an owed `>` there
// is a stray half of `>>`; fails with `expected` at that token.
Result<void> refuse_owed_angle(Parser& p, ExpectedText expected);

// ---- modifiers -------------------------------------------------------------------
Result<uint32_t> parse_unsigned_type_modifier(Parser& p);
Result<std::optional<uint32_t>> parse_length_modifier(Parser& p);
Result<int32_t> parse_i32_type_modifier_signed(Parser& p);
Result<int32_t> parse_i32_type_modifier_unsigned(Parser& p);
// The four forms: with or without the empty list `()`, signed or unsigned values.
Result<PrecisionScale> parse_precision_scale_empty_signed(Parser& p);    // lenient
Result<PrecisionScale> parse_precision_scale_empty_unsigned(Parser& p);  // duckdb
Result<PrecisionScale> parse_precision_scale_signed(Parser& p);          // postgres
Result<PrecisionScale> parse_precision_scale_unsigned(Parser& p);        // the others
// After NATIONAL.
Result<CharacterSpelling> parse_national_character_type(Parser& p);
Result<Signedness> parse_signedness(Parser& p);
Result<IntervalQualifier> combine_interval_precisions(Parser& p, DateTimeField field,
                                                      std::optional<uint32_t> leading,
                                                      std::optional<uint32_t> trailing);
// The fields and precision of an interval from its leading `(p)` and its
// qualifier, of which at most one gives a precision.
struct IntervalShape {
  std::optional<DateTimeField> fields;
  std::optional<uint32_t> precision;
};
Result<IntervalShape> interval_shape(Parser& p, std::optional<uint32_t> leading,
                                     const std::optional<IntervalQualifier>& qualifier);
// An Integer literal (the number is validated as u32, not stored).
Result<Literal> parse_user_type_modifier(Parser& p);
// A String literal of an ENUM or SET list.
Result<Literal> parse_string_literal_value(Parser& p);

// ---- user-defined types and character sets ---------------------------------------
Result<DataType> parse_user_defined_type(Parser& p, Span start);
Result<std::optional<CharsetAnnotation>> parse_charset_annotation(Parser& p);
Result<std::optional<Ident>> parse_charset_name_clause(Parser& p);

// ---- extended type names (lenient) ------------------------------------------------
Result<std::optional<DataType>> parse_extended_type_name(Parser& p, Span start);
// STRUCT < fields > and ARRAY < type > (bigquery's own type names); none,
// nothing consumed, for any other name.
Result<std::optional<DataType>> parse_angle_bracket_type_name(Parser& p, Span start);
// clickhouse's share of them: Int8 ... UInt256, FixedString(n),
// DateTime64(p [, 'zone']), Nested(...), Nullable(...) and LowCardinality(...).
Result<std::optional<DataType>> parse_clickhouse_type_name(Parser& p, Span start);
// The names the lenient and mysql grammars share, each none with nothing
// consumed at any other word: TINYINT, MEDIUMINT, DOUBLE, DATETIME and the
// TEXT and BLOB sizes; ENUM and SET lists; SIGNED or UNSIGNED alone.
Result<std::optional<DataType>> parse_type_name_mysql_like(Parser& p, Span start);
Result<std::optional<DataType>> parse_enum_or_set_type(Parser& p, Span start);
Result<std::optional<DataType>> parse_signedness_type(Parser& p, Span start);
Result<std::optional<TextSpelling>> parse_text_size_spelling(Parser& p);
Result<std::optional<BlobSpelling>> parse_blob_spelling(Parser& p);
Result<List<Literal>> parse_enum_value_list(Parser& p);
Result<List<StructTypeField>> parse_composite_field_list(Parser& p);
Result<StructTypeField> parse_struct_type_field(Parser& p);
// MAP consumed.
Result<DataType> parse_map_type(Parser& p, Span start);
Result<std::optional<DataType>> parse_wrapper_type(Parser& p, Span start);
// The wrapper word consumed.
Result<DataType> parse_wrapped_inner_type(Parser& p, Span start, TypeWrapperKind kind);

// ---- interval qualifiers and units -------------------------------------------------
// With the plural and extra unit words (lenient, duckdb).
Result<std::optional<IntervalQualifier>> parse_interval_qualifier(Parser& p);
// Without them (the other dialects).
Result<std::optional<IntervalQualifier>> parse_standard_interval_qualifier(Parser& p);
// parse_interval_qualifier; "an interval unit" when none follows.
Result<IntervalQualifier> expect_interval_qualifier(Parser& p);
// YEAR_MONTH, DAY_HOUR, ..., DAY, MICROSECOND; none with nothing consumed.
Result<std::optional<DateTimeField>> parse_mysql_interval_unit(Parser& p);
// INTERVAL current: `INTERVAL expr unit` as Expr::Interval, or none with the
// cursor back at INTERVAL (lenient).
Result<std::optional<Expr>> try_parse_mysql_interval(Parser& p);


// ---- typed temporal literals (lenient) ---------------------------------------------
// DATE, TIME, TIMESTAMP or INTERVAL current: the literal's kind, or none with
// the cursor back at the keyword.
Result<std::optional<LiteralKind>> try_parse_temporal_literal(Parser& p, KeywordId keyword);
// The ANSI-like dialects' form: INTERVAL takes only [(p)] 'string' [qualifier].
Result<std::optional<LiteralKind>> try_parse_temporal_literal_standard(Parser& p, KeywordId keyword);
// INTERVAL consumed: [( precision )] 'string' [qualifier], or none with the
// position back at `at_keyword` when no string follows.
Result<std::optional<LiteralKind>> parse_string_interval_literal(
    Parser& p, const LookAhead& at_keyword, Result<std::optional<IntervalQualifier>> (*qualifier)(Parser&));
// A plain String token current: consumes it and the strings that continue it.
Result<void> consume_string_run(Parser& p);

}  // namespace korvel
