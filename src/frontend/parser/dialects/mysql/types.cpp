// The mysql type grammar: the core words (VARCHAR and VARBINARY with a
// required length), mysql's own names (TINYINT ... SET, SIGNED / UNSIGNED
// alone), a user-defined name otherwise; no zoned temporal type.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/expected/types.h"
#include "frontend/parser/types/types.h"

namespace korvel {

namespace {

// VARCHAR(N) [charset] or VARBINARY(N); none, with nothing consumed, at any
// other word.
Result<std::optional<DataType>> parse_varying_with_length(Parser& p, Span start) {
  using R = std::optional<DataType>;
  const bool varchar = TRY(p.peek_is_contextual_keyword(KW_VARCHAR));
  if (!varchar && !TRY(p.peek_is_contextual_keyword(KW_VARBINARY))) return R();
  TRY(p.bump_peeked());
  std::optional<uint32_t> size = TRY(parse_length_modifier(p));
  if (!size) return Fail(p.error_expected(expect::EXPLICIT_VARCHAR_LENGTH));
  if (!varchar) return R(DataType{DataType::Binary{BinarySpelling::Varbinary, size, p.finish_meta(start)}});
  std::optional<CharsetAnnotation> charset = TRY(parse_charset_annotation(p));
  return R(DataType{DataType::Character{CharacterSpelling::Varchar, size, charset, p.finish_meta(start)}});
}

// mysql's names beyond the core words.
Result<std::optional<DataType>> parse_mysql_type_name(Parser& p, Span start) {
  using R = std::optional<DataType>;
  if (R ty = TRY(parse_type_name_mysql_like(p, start))) return ty;
  if (R ty = TRY(parse_enum_or_set_type(p, start))) return ty;
  return parse_signedness_type(p, start);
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
  if (!base) base = TRY(parse_core_word(p, start, CORE_WORDS_WITH_WIDTHS));
  if (!base) base = TRY(parse_mysql_type_name(p, start));
  if (!base) base = TRY(parse_user_defined_type(p, start));
  if (is_zoned(*base)) {
    uint32_t end = p.prev_span().end;
    return Fail(error_at(start.start, end,
                         expect::TEMPORAL_TYPE_WITHOUT_TIME_ZONE_QUALIFIER,
                         ErrorText::owned(std::string(p.source_slice(start.start, end)))));
  }
  DataType ty = TRY(parse_numeric_attributes(p, std::move(*base)));
  return parse_array_suffixes(p, ty);
}

}  // namespace korvel
