// The sqlite type grammar: the strict core words (integer display widths,
// no character sets, no SIGNED / UNSIGNED / ZEROFILL) or a user-defined
// name, with array suffixes; when that fails, or a type-name word still
// follows it, the type is read again as free type-name words, so that
// `UNSIGNED BIG INT` or `INT UNSIGNED` reads whole.
#include "frontend/parser/dialects/sqlite/sqlite.h"
#include "frontend/parser/types/types.h"

namespace korvel {

namespace {

// SMALLINT, INT, INTEGER, BIGINT with an optional display width; none, with
// nothing consumed, at any other word.
Result<std::optional<DataType>> parse_integer_word(Parser& p, Span start) {
  using R = std::optional<DataType>;
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Keyword) return R();
  switch (t.keyword) {
    case KW_SMALLINT:
    case KW_INT:
    case KW_INTEGER:
    case KW_BIGINT: break;
    default: return R();
  }
  TRY(p.bump_peeked());
  std::optional<uint32_t> width = TRY(parse_length_modifier(p));
  if (t.keyword == KW_SMALLINT) return R(DataType{DataType::SmallInt{width, p.finish_meta(start)}});
  if (t.keyword == KW_BIGINT) return R(DataType{DataType::BigInt{width, p.finish_meta(start)}});
  IntegerSpelling s = t.keyword == KW_INT ? IntegerSpelling::Int : IntegerSpelling::Integer;
  return R(DataType{DataType::Integer{s, width, p.finish_meta(start)}});
}

Result<DataType> parse_strict_type(Parser& p, Span start) {
  std::optional<DataType> base = TRY(parse_integer_word(p, start));
  if (!base) base = TRY(parse_core_word(p, start, CORE_WORDS_PLAIN));
  if (!base) {
    TRY_VOID(check_token_after_type_word(p));
    base = TRY(parse_user_defined_type(p, start));
  }
  return parse_array_suffixes(p, *base);
}

}  // namespace

Result<DataType> parse_data_type_sqlite(Parser& p) {
  Token first = TRY(p.peek());
  Span start = first.is_end() ? Span{p.source_len(), p.source_len()} : first.span;
  LookAhead m(p);
  Result<DataType> strict = parse_strict_type(p, start);
  if (strict) {
    if (!TRY(peek_is_type_name_word(p))) return strict;
  } else if (ends_trial_parse(strict.error())) {
    return strict;
  }
  m.back();
  TypeNameWords words = TRY(parse_type_name_words(p));
  if (!strict) TRY_VOID(keep_outread_strict_error(p, std::move(strict).error()));
  return DataType{DataType::Liberal{words.words, words.modifiers, p.finish_meta(start)}};
}

}  // namespace korvel
