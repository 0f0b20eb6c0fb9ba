// The type names the lenient dialect takes from the other dialects' type
// systems: MySQL integer, date-time, text and blob names, fixed-width
// integers, ENUM and SET, composite types in parenthesised and angle-bracket
// form, FixedString, DateTime64, Nullable and LowCardinality.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/types.h"
#include "frontend/parser/statement/rules.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/types/composite.h"

namespace korvel {

namespace {

// One row ties a type word to the sign and bit width its node will carry, so parse_fixed_width_int
// needs no branch per word.
struct FixedWidthName {
  SpelledWord name;
  bool signed_;
  FixedIntWidth width;
};

// The words here must agree with the parse_fixed_width_int rows of EXTENDED_FORMS.
// parse_clickhouse_type_name scans this table directly, but parse_extended_type_name gets here
// only through those rows, so a word added here alone would be read by the first and passed over
// by the second.
constexpr FixedWidthName FIXED_WIDTH_INTS[] = {
    {KW_INT8, true, FixedIntWidth::W8},      {"int16", true, FixedIntWidth::W16},
    {"int32", true, FixedIntWidth::W32},     {"int64", true, FixedIntWidth::W64},
    {"int128", true, FixedIntWidth::W128},   {"int256", true, FixedIntWidth::W256},
    {"uint8", false, FixedIntWidth::W8},     {"uint16", false, FixedIntWidth::W16},
    {"uint32", false, FixedIntWidth::W32},   {"uint64", false, FixedIntWidth::W64},
    {"uint128", false, FixedIntWidth::W128}, {"uint256", false, FixedIntWidth::W256},
};


// One of the twelve fixed-width integer words, taken alone.
Result<std::optional<DataType>> parse_fixed_width_int(Parser& p, Span start) {
  for (const FixedWidthName& row : FIXED_WIDTH_INTS) {
    // A match consumes the word and commits at once, with no look at what follows. For uint16 the
    // row gives signed_ false and W16, and a parenthesis after the word is left in the input.
    if (TRY(p.eat_contextual_keyword(row.name))) {
      return std::optional<DataType>(DataType{DataType::FixedWidthInt{row.signed_, row.width, p.finish_meta(start)}});
    }
  }
  return std::optional<DataType>();
}

// Reads STRUCT<name type, ...> and ARRAY<type>. Both the word and the `<` after it are checked by
// peeking before anything is consumed, so `struct(` or a bare `array` gives none and leaves the
// input untouched for another form.
Result<std::optional<DataType>> parse_angle_bracket_type(Parser& p, Span start) {
  if (TRY(p.peek_is_contextual_keyword("struct")) && TRY(p.peek_nth_is_op(1, OperatorKind::Lt))) {
    TRY(p.bump_peeked());
    if (!TRY(p.eat_op(OperatorKind::Lt))) return Fail(p.error_expected(expect::LT_TO_OPEN_STRUCT_FIELDS));
    ListBuilder<StructTypeField, 4> fields(p.arena());
    for (;;) {
      // The field is read before any test for the end, so the list needs at least one field, and a
      // comma must be followed by another.
      fields.push(TRY(parse_struct_type_field(p)));
      // A field ending in `>>` closed this list too: no `,` can follow it.
      if (closing_angle_owed(p)) break;
      if (!TRY(p.eat_punct(PunctuationKind::Comma))) break;
    }
    // Both exits of the loop come here. In ARRAY<STRUCT<a INT>> the single `>>` token closes the
    // inner list and leaves one angle owed; the outer ARRAY then settles that debt in its own
    // expect_closing_angle call instead of looking for another token.
    TRY_VOID(expect_closing_angle(p, expect::GT_TO_CLOSE_STRUCT_FIELDS));
    List<StructTypeField> list = fields.finish();
    DataType::Struct node{list, StructSpelling::AngleBracket, p.finish_meta(start)};
    return std::optional<DataType>(DataType{node});
  }
  if (TRY(p.peek_is_contextual_keyword(KW_ARRAY)) && TRY(p.peek_nth_is_op(1, OperatorKind::Lt))) {
    TRY(p.bump_peeked());
    if (!TRY(p.eat_op(OperatorKind::Lt))) return Fail(p.error_expected(expect::LT_TO_OPEN_ARRAY_ELEMENT_TYPE));
    // The element type may itself end in `>>` and return with an angle owed, so nothing may be
    // read between this call and expect_closing_angle.
    DataType element = TRY(parse_nested_data_type(p));
    TRY_VOID(expect_closing_angle(p, expect::GT_TO_CLOSE_ARRAY_ELEMENT_TYPE));
    // A DataType can contain another DataType, so the element is held through a Box in the
    // parser's arena rather than inline.
    Box<DataType> boxed = box<DataType>(p.arena(), element);
    return std::optional<DataType>(
        DataType{DataType::Array{boxed, std::nullopt, ArraySpelling::AngleBracket, p.finish_meta(start)}});
  }
  return std::optional<DataType>();
}

// The parenthesis is tested before the word is eaten. A bare `fixedstring` therefore gives none
// with nothing consumed and can still be read as some other name, while `fixedstring(16)` gives
// length 16. Once the word is eaten, a malformed length is an error and not a none.
Result<std::optional<DataType>> parse_fixed_string_type(Parser& p, Span start) {
  if (!TRY(next_is_lparen(p))) return std::optional<DataType>();
  if (!TRY(p.eat_contextual_keyword("fixedstring"))) return std::optional<DataType>();
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_FIXEDSTRING_LENGTH));
  uint32_t length = TRY(parse_unsigned_type_modifier(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_FIXEDSTRING_LENGTH));
  return std::optional<DataType>(DataType{DataType::FixedString{length, p.finish_meta(start)}});
}

// Takes one or two arguments: `datetime64(3)` gives precision 3 and no time zone, and
// `datetime64(3, 'UTC')` also keeps the string literal. The precision cannot be left out, unlike
// that of `datetime` in parse_type_name_mysql_like.
Result<std::optional<DataType>> parse_datetime64_type(Parser& p, Span start) {
  if (!TRY(next_is_lparen(p))) return std::optional<DataType>();
  if (!TRY(p.eat_contextual_keyword("datetime64"))) return std::optional<DataType>();
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_DATETIME64_ARGUMENTS));
  uint32_t precision = TRY(parse_unsigned_type_modifier(p));
  // Stays empty unless a comma follows the precision; after the comma a string literal is
  // required.
  OptBox<Literal> timezone;
  if (TRY(p.eat_punct(PunctuationKind::Comma))) {
    Literal zone = TRY(p.expect_string_literal(expect::DATETIME64_TIMEZONE_STRING));
    timezone = box<Literal>(p.arena(), zone);
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_DATETIME64_ARGUMENTS));
  return std::optional<DataType>(DataType{DataType::DateTime64{precision, timezone, p.finish_meta(start)}});
}

// Shares the field syntax of STRUCT(...) through parse_composite_field_list, but builds its own
// Nested node. Without a `(` after the word it gives none.
Result<std::optional<DataType>> parse_nested_type(Parser& p, Span start) {
  if (!TRY(next_is_lparen(p))) return std::optional<DataType>();
  if (!TRY(p.eat_contextual_keyword(KW_NESTED))) return std::optional<DataType>();
  List<StructTypeField> fields = TRY(parse_composite_field_list(p));
  return std::optional<DataType>(DataType{DataType::Nested{fields, p.finish_meta(start)}});
}

}  // namespace

// One parenthesis check guards all four words, so none of them is consumed when used without `(`.
// This is what lets `struct<a int>` move on to the angle-bracket row, which comes later in
// EXTENDED_FORMS. After a word is eaten, any mismatch is an error.
Result<std::optional<DataType>> parse_parenthesized_composite_type(Parser& p, Span start) {
  if (!TRY(next_is_lparen(p))) return std::optional<DataType>();
  if (TRY(p.eat_contextual_keyword("struct"))) {
    List<StructTypeField> fields = TRY(parse_composite_field_list(p));
    return std::optional<DataType>(DataType{DataType::Struct{fields, StructSpelling::Struct, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_ROW))) {
    List<StructTypeField> fields = TRY(parse_composite_field_list(p));
    // ROW(...) builds the same Struct node as STRUCT(...); only the StructSpelling value tells
    // them apart afterwards.
    return std::optional<DataType>(DataType{DataType::Struct{fields, StructSpelling::Row, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_UNION))) {
    List<StructTypeField> members = TRY(parse_composite_field_list(p));
    return std::optional<DataType>(DataType{DataType::Union{members, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_MAP))) return std::optional<DataType>(TRY(parse_map_type(p, start)));
  return std::optional<DataType>();
}

// Gives the angle-bracket form external linkage: parse_angle_bracket_type sits in the unnamed
// namespace and cannot be called from another source file.
Result<std::optional<DataType>> parse_angle_bracket_type_name(Parser& p, Span start) {
  return parse_angle_bracket_type(p, start);
}

// SIGNED [INT | INTEGER] or UNSIGNED [INT | INTEGER] standing for a type:
// a NumericModifier without an element type.
Result<std::optional<DataType>> parse_signedness_type(Parser& p, Span start) {
  Signedness s = TRY(parse_signedness(p));
  if (s == Signedness::Unspecified) return std::optional<DataType>();
  // The integer word is optional and adds nothing to the node, so the result of the last test is
  // dropped on purpose: UNSIGNED, UNSIGNED INT and UNSIGNED INTEGER all give the same modifier
  // with an empty element type. TRY still passes on a failure.
  if (!TRY(p.eat_contextual_keyword(KW_INTEGER))) TRY(p.eat_contextual_keyword(KW_INT));
  return std::optional<DataType>(
      DataType{DataType::NumericModifier{OptBox<DataType>{}, s, false, p.finish_meta(start)}});
}

// Each branch commits as soon as its word is eaten, and none is returned only when no word
// matched, so the caller can try something else from the same token. A word added here also needs
// a row in EXTENDED_FORMS, or parse_extended_type_name will not call this function for it.
Result<std::optional<DataType>> parse_type_name_mysql_like(Parser& p, Span start) {
  using R = std::optional<DataType>;
  if (TRY(p.eat_contextual_keyword(KW_TINYINT))) {
    // The length is optional: `tinyint(1)` gives width 1, and a bare `tinyint` gives an empty
    // width rather than a default number.
    std::optional<uint32_t> width = TRY(parse_length_modifier(p));
    return R(DataType{DataType::TinyInt{width, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_MEDIUMINT))) {
    std::optional<uint32_t> width = TRY(parse_length_modifier(p));
    return R(DataType{DataType::MediumInt{width, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_DOUBLE))) {
    return R(DataType{DataType::Double{DoubleSpelling::Double, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword("datetime"))) {
    std::optional<uint32_t> precision = TRY(parse_length_modifier(p));
    // DATETIME has no node of its own. `datetime(6)` becomes a Timestamp with the Datetime
    // spelling, precision 6 and an unspecified time zone, so code that handles Timestamp must
    // check the spelling to tell them apart.
    return R(DataType{
        DataType::Timestamp{TimestampSpelling::Datetime, precision, TimeZoneSpec::Unspecified, p.finish_meta(start)}});
  }
  if (std::optional<TextSpelling> text = TRY(parse_text_size_spelling(p))) {
    std::optional<CharsetAnnotation> charset = TRY(parse_charset_annotation(p));
    return R(DataType{DataType::Text{*text, charset, p.finish_meta(start)}});
  }
  // Unlike the text types above, a blob type reads no charset annotation; one written after it
  // stays in the input.
  if (std::optional<BlobSpelling> blob = TRY(parse_blob_spelling(p))) {
    return R(DataType{DataType::Blob{*blob, p.finish_meta(start)}});
  }
  return R();
}

// ENUM and SET share one syntax, a parenthesised list of strings and then an optional charset
// annotation, and differ only in the node built at the end. There is no check for `(` before the
// word is eaten, so either word without a list is an error, not a none.
Result<std::optional<DataType>> parse_enum_or_set_type(Parser& p, Span start) {
  using R = std::optional<DataType>;
  const bool is_enum = TRY(p.eat_contextual_keyword(KW_ENUM));
  // SET is tested only when ENUM did not match, because eating is a side effect: past this line
  // exactly one of the two words has been consumed.
  if (!is_enum && !TRY(p.eat_contextual_keyword(KW_SET))) return R();
  List<Literal> values = TRY(parse_enum_value_list(p));
  std::optional<CharsetAnnotation> charset = TRY(parse_charset_annotation(p));
  if (is_enum) return R(DataType{DataType::Enum{values, charset, p.finish_meta(start)}});
  return R(DataType{DataType::Set{values, charset, p.finish_meta(start)}});
}

namespace {

using ExtendedForm = Result<std::optional<DataType>> (*)(Parser&, Span);

// The words that open an extended type name, each with its form, in the
// order the forms are tried: a word that opens none (a user-defined name)
// is passed with one lookup instead of a test of every form's words.
constexpr auto EXTENDED_FORMS = rule_table(std::to_array<WordRule<ExtendedForm>>({
    {KW_TINYINT, nullptr, &parse_type_name_mysql_like},
    {KW_MEDIUMINT, nullptr, &parse_type_name_mysql_like},
    {KW_DOUBLE, nullptr, &parse_type_name_mysql_like},
    {"datetime", nullptr, &parse_type_name_mysql_like},
    {KW_TINYTEXT, nullptr, &parse_type_name_mysql_like},
    {KW_MEDIUMTEXT, nullptr, &parse_type_name_mysql_like},
    {KW_LONGTEXT, nullptr, &parse_type_name_mysql_like},
    {KW_TINYBLOB, nullptr, &parse_type_name_mysql_like},
    {KW_BLOB, nullptr, &parse_type_name_mysql_like},
    {KW_MEDIUMBLOB, nullptr, &parse_type_name_mysql_like},
    {KW_LONGBLOB, nullptr, &parse_type_name_mysql_like},
    {KW_INT8, nullptr, &parse_fixed_width_int},
    {"int16", nullptr, &parse_fixed_width_int},
    {"int32", nullptr, &parse_fixed_width_int},
    {"int64", nullptr, &parse_fixed_width_int},
    {"int128", nullptr, &parse_fixed_width_int},
    {"int256", nullptr, &parse_fixed_width_int},
    {"uint8", nullptr, &parse_fixed_width_int},
    {"uint16", nullptr, &parse_fixed_width_int},
    {"uint32", nullptr, &parse_fixed_width_int},
    {"uint64", nullptr, &parse_fixed_width_int},
    {"uint128", nullptr, &parse_fixed_width_int},
    {"uint256", nullptr, &parse_fixed_width_int},
    {KW_ENUM, nullptr, &parse_enum_or_set_type},
    {KW_SET, nullptr, &parse_enum_or_set_type},
    {KW_UNSIGNED, nullptr, &parse_signedness_type},
    {"signed", nullptr, &parse_signedness_type},
    {"struct", nullptr, &parse_parenthesized_composite_type},
    {KW_ROW, nullptr, &parse_parenthesized_composite_type},
    {KW_UNION, nullptr, &parse_parenthesized_composite_type},
    {KW_MAP, nullptr, &parse_parenthesized_composite_type},
    {"struct", nullptr, &parse_angle_bracket_type},
    {KW_ARRAY, nullptr, &parse_angle_bracket_type},
    {"fixedstring", nullptr, &parse_fixed_string_type},
    {"datetime64", nullptr, &parse_datetime64_type},
    {KW_NESTED, nullptr, &parse_nested_type},
    {KW_NULLABLE, nullptr, &parse_wrapper_type},
    {"lowcardinality", nullptr, &parse_wrapper_type},
}));
// constinit makes the compiler reject a list that would need start-up code, so the rules are ready
// before any dynamic initialiser could run a parse.
constinit const RuleList<ExtendedForm> EXTENDED_FORM_RULES = EXTENDED_FORMS.list();

}  // namespace

// Each form on the current word is tried in turn; a form reads its word
// again and gives none, with nothing consumed, where the rest is not its.
// The forms on the first words (the MySQL-like words, fixed-width integers, ENUM
// and SET, SIGNED and UNSIGNED) give a type or an error once their word matched.
Result<std::optional<DataType>> parse_extended_type_name(Parser& p, Span start) {
  using R = std::optional<DataType>;
  Token t = TRY(p.peek());
  // The range found may hold rows of other words too, which is why the loop compares the word
  // again.
  auto [rule, end] = rules_on(EXTENDED_FORM_RULES, t);
  for (; rule != end; ++rule) {
    // Only a Word token is compared here, ignoring case. For any other kind of token the row is
    // not skipped, and the form decides for itself. `struct<a int>` matches two rows: the
    // parenthesised form gives none at the `<`, then the angle-bracket form reads it.
    if (t.kind == TokenKind::Word && !p.token_text_eq_ignore_case(t, rule->word)) continue;
    // A failure leaves the function at once through TRY; only a none lets the loop go on to the
    // next row.
    R ty = TRY(rule->routine(p, start));
    if (ty) return ty;
  }
  // The forms past the first ones look at the token after the word before
  // their own: a lexical error there is met here as it was when every form
  // was tried.
  TRY(p.peek_nth(1));
  return R();
}

// Tries its forms one after another without the rule table. The integer words go first and stand
// alone; the other forms give none unless a `(` follows the word. Their words are all different,
// so at most one form can match.
Result<std::optional<DataType>> parse_clickhouse_type_name(Parser& p, Span start) {
  using R = std::optional<DataType>;
  if (R ty = TRY(parse_fixed_width_int(p, start))) return ty;
  using Form = Result<R> (*)(Parser&, Span);
  for (Form form : {&parse_fixed_string_type, &parse_datetime64_type, &parse_nested_type, &parse_wrapper_type}) {
    R ty = TRY(form(p, start));
    if (ty) return ty;
  }
  return R();
}

// Plain TEXT is not among these words and gives none here, whereas parse_blob_spelling does take
// plain BLOB.
Result<std::optional<TextSpelling>> parse_text_size_spelling(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_TINYTEXT))) return std::optional<TextSpelling>(TextSpelling::TinyText);
  if (TRY(p.eat_contextual_keyword(KW_MEDIUMTEXT))) return std::optional<TextSpelling>(TextSpelling::MediumText);
  if (TRY(p.eat_contextual_keyword(KW_LONGTEXT))) return std::optional<TextSpelling>(TextSpelling::LongText);
  return std::optional<TextSpelling>();
}

Result<std::optional<BlobSpelling>> parse_blob_spelling(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_TINYBLOB))) return std::optional<BlobSpelling>(BlobSpelling::TinyBlob);
  if (TRY(p.eat_contextual_keyword(KW_BLOB))) return std::optional<BlobSpelling>(BlobSpelling::Blob);
  if (TRY(p.eat_contextual_keyword(KW_MEDIUMBLOB))) return std::optional<BlobSpelling>(BlobSpelling::MediumBlob);
  if (TRY(p.eat_contextual_keyword(KW_LONGBLOB))) return std::optional<BlobSpelling>(BlobSpelling::LongBlob);
  return std::optional<BlobSpelling>();
}

// Needs at least one string: `()` fails at the first value, and a comma before `)` fails at the
// next. Values are kept in source order, and repeated ones are not looked for.
Result<List<Literal>> parse_enum_value_list(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_VALUE_LIST));
  ListBuilder<Literal, 4> values(p.arena());
  values.push(TRY(parse_string_literal_value(p)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) values.push(TRY(parse_string_literal_value(p)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_VALUE_LIST));
  return values.finish();
}

// Reads the parenthesised list that STRUCT, ROW, UNION and NESTED share. The caller has already
// eaten the word, so the current token must be `(`, and at least one field is required.
Result<List<StructTypeField>> parse_composite_field_list(Parser& p) {
  constexpr ExpectedText close = expect::CLOSE_COMPOSITE_TYPE_FIELDS;
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_COMPOSITE_TYPE_FIELDS));
  ListBuilder<StructTypeField, 4> fields(p.arena());
  do {
    fields.push(TRY(parse_struct_type_field(p)));
    // This list ends in `)`, so a `>>` inside it must not leave an angle over. In ARRAY<STRUCT(a
    // ARRAY<INT>>) the `>>` closes the inner ARRAY and owes one more; without this check that debt
    // would pass the `)` and close the outer ARRAY.
    TRY_VOID(refuse_owed_angle(p, close));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, close));
  return fields.finish();
}

// Reads a name and then a type. The type may end with an angle still owed, and this function does
// not check for it, so each caller must: the STRUCT<...> loop breaks on it, and
// parse_composite_field_list refuses it.
Result<StructTypeField> parse_struct_type_field(Parser& p) {
  // The field takes its own start, so its meta begins at the field name and not at the type that
  // contains it.
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  DataType ty = TRY(parse_nested_data_type(p));
  return StructTypeField{name, ty, p.finish_meta(start)};
}

// Runs after MAP is eaten and requires exactly two types. Each may end in an owed angle, so the
// debt is refused after the key and again after the value, each time with the text of the token
// that should come next.
Result<DataType> parse_map_type(Parser& p, Span start) {
  constexpr ExpectedText between = expect::COMMA_BETWEEN_MAP_KEY_AND_VALUE;
  constexpr ExpectedText close = expect::CLOSE_MAP_TYPE;
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_MAP_KEY_VALUE_TYPES));
  DataType key = TRY(parse_nested_data_type(p));
  TRY_VOID(refuse_owed_angle(p, between));
  TRY_VOID(p.expect_punct(PunctuationKind::Comma, between));
  DataType value = TRY(parse_nested_data_type(p));
  TRY_VOID(refuse_owed_angle(p, close));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, close));
  Box<DataType> k = box<DataType>(p.arena(), key);
  Box<DataType> v = box<DataType>(p.arena(), value);
  return DataType{DataType::Map{k, v, p.finish_meta(start)}};
}

// Gives none with nothing consumed when no `(` follows, so `nullable` alone can still serve as
// another name. It is used both from EXTENDED_FORMS and by parse_clickhouse_type_name.
Result<std::optional<DataType>> parse_wrapper_type(Parser& p, Span start) {
  if (!TRY(next_is_lparen(p))) return std::optional<DataType>();
  if (TRY(p.eat_contextual_keyword(KW_NULLABLE))) {
    return std::optional<DataType>(TRY(parse_wrapped_inner_type(p, start, TypeWrapperKind::Nullable)));
  }
  if (TRY(p.eat_contextual_keyword("lowcardinality"))) {
    return std::optional<DataType>(TRY(parse_wrapped_inner_type(p, start, TypeWrapperKind::LowCardinality)));
  }
  return std::optional<DataType>();
}

// The wrapper word must already be eaten. Exactly one inner type is read, and kind is stored in
// the shared Wrapped node to tell the two wrappers apart.
Result<DataType> parse_wrapped_inner_type(Parser& p, Span start, TypeWrapperKind kind) {
  constexpr ExpectedText close = expect::CLOSE_WRAPPED_TYPE;
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_WRAPPED_INNER_TYPE));
  DataType inner = TRY(parse_nested_data_type(p));
  TRY_VOID(refuse_owed_angle(p, close));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, close));
  Box<DataType> boxed = box<DataType>(p.arena(), inner);
  return DataType{DataType::Wrapped{kind, boxed, p.finish_meta(start)}};
}

}  // namespace korvel
