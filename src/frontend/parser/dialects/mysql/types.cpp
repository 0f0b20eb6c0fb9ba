// The mysql type grammar: the core words (VARCHAR and VARBINARY with a
// required length), mysql's own names (TINYINT ... SET, SIGNED / UNSIGNED
// alone), a user-defined name otherwise; no zoned temporal type.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/types/types.h"

namespace korvel {

// Shared with the core type entry (types/core.cpp).
Result<std::optional<DataType>> parse_core_word(Parser& p, Span start, bool lenient);
Result<DataType> parse_numeric_attributes(Parser& p, DataType base);

namespace {

constexpr std::string_view EXPLICIT_LENGTH = "an explicit length `(N)` on `VARCHAR`/`VARBINARY`";

// VARCHAR(N) [charset] or VARBINARY(N); none, with nothing consumed, at any
// other word.
Result<std::optional<DataType>> parse_varying_with_length(Parser& p, Span start) {
  using R = std::optional<DataType>;
  const bool varchar = TRY(p.peek_is_contextual_keyword("varchar"));
  if (!varchar && !TRY(p.peek_is_contextual_keyword("varbinary"))) return R();
  TRY(p.bump_peeked());
  std::optional<uint32_t> size = TRY(parse_length_modifier(p));
  if (!size) return Fail(p.error_expected(EXPLICIT_LENGTH));
  if (!varchar) return R(DataType{DataType::Binary{BinarySpelling::Varbinary, size, p.finish_meta(start)}});
  std::optional<CharsetAnnotation> charset = TRY(parse_charset_annotation(p));
  return R(DataType{DataType::Character{CharacterSpelling::Varchar, size, charset, p.finish_meta(start)}});
}

// mysql's names beyond the core words.
Result<std::optional<DataType>> parse_mysql_type_name(Parser& p, Span start) {
  using R = std::optional<DataType>;
  if (TRY(p.eat_contextual_keyword("tinyint"))) {
    std::optional<uint32_t> width = TRY(parse_length_modifier(p));
    return R(DataType{DataType::TinyInt{width, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("mediumint"))) {
    std::optional<uint32_t> width = TRY(parse_length_modifier(p));
    return R(DataType{DataType::MediumInt{width, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("double"))) {
    return R(DataType{DataType::Double{DoubleSpelling::Double, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("datetime"))) {
    std::optional<uint32_t> precision = TRY(parse_length_modifier(p));
    return R(DataType{
        DataType::Timestamp{TimestampSpelling::Datetime, precision, TimeZoneSpec::Unspecified, p.finish_meta(start)}});
  }
  if (std::optional<TextSpelling> text = TRY(parse_text_size_spelling(p))) {
    std::optional<CharsetAnnotation> charset = TRY(parse_charset_annotation(p));
    return R(DataType{DataType::Text{*text, charset, p.finish_meta(start)}});
  }
  if (std::optional<BlobSpelling> blob = TRY(parse_blob_spelling(p))) {
    return R(DataType{DataType::Blob{*blob, p.finish_meta(start)}});
  }
  const bool is_enum = TRY(p.peek_is_contextual_keyword("enum"));
  if (is_enum || TRY(p.peek_is_contextual_keyword("set"))) {
    TRY(p.bump_peeked());
    List<Literal> values = TRY(parse_enum_value_list(p));
    std::optional<CharsetAnnotation> charset = TRY(parse_charset_annotation(p));
    if (is_enum) return R(DataType{DataType::Enum{values, charset, p.finish_meta(start)}});
    return R(DataType{DataType::Set{values, charset, p.finish_meta(start)}});
  }
  Signedness s = TRY(parse_signedness(p));
  if (s != Signedness::Unspecified) {
    if (!TRY(p.eat_contextual_keyword("integer"))) TRY(p.eat_contextual_keyword("int"));
    return R(DataType{DataType::NumericModifier{OptBox<DataType>{}, s, false, p.finish_meta(start)}});
  }
  return R();
}

bool is_zoned(const DataType& ty) {
  if (const auto* t = std::get_if<DataType::Time>(&ty.v)) return t->time_zone != TimeZoneSpec::Unspecified;
  if (const auto* t = std::get_if<DataType::Timestamp>(&ty.v)) return t->time_zone != TimeZoneSpec::Unspecified;
  return false;
}

}  // namespace

Result<DataType> parse_data_type_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<DataType> base = TRY(parse_varying_with_length(p, start));
  if (!base) base = TRY(parse_core_word(p, start, true));
  if (!base) base = TRY(parse_mysql_type_name(p, start));
  if (!base) base = TRY(parse_user_defined_type(p, start));
  if (is_zoned(*base)) {
    uint32_t end = p.prev_span().end;
    return Fail(error_at(start.start, end,
                         "a temporal type without a time-zone qualifier (this dialect has no zoned temporal type)",
                         ErrorText::owned(std::string(p.source_slice(start.start, end)))));
  }
  DataType ty = TRY(parse_numeric_attributes(p, std::move(*base)));
  return parse_array_suffixes(p, ty);
}

}  // namespace korvel
