/*
 * Answers, for a source and a target SQL dialect, how a literal, name, interval, cast or operator
 * has to be written so that it keeps its meaning. The functions look up constant rows of facts for
 * a dialect, look at an AST node or its span of source text, and return a bool, an enum, a pointer
 * or an optional. An empty optional means that the special form does not apply or could not be
 * established, so a caller needs its ordinary path as well. Larger answers build on smaller ones:
 * the ILIKE, radix and wide-integer checks chain through helpers defined here. Views cut from a
 * token or from source text stay valid only as long as that text does.
 */
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/facts/type_words.h"
#include "syntax/render/target_forms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <array>
#include <iterator>

#include "syntax/ast/binary_operator.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/match.h"
#include "syntax/render/string_spelling.h"
#include "syntax/unicode/unicode.h"
#include "syntax/vocab/ascii.h"
#include "syntax/dialect/scan_features.h"

namespace korvel {

// A null pointer in the target's row means that it has no such names. The static empty set then
// gives the returned reference something that outlives the call.
const KeywordSet& method_only_names(Dialect target) {
  static constexpr KeywordSet NO_METHOD_CALLS{};
  const KeywordSet* names = target_reading_facts(target).method_only_names;
  return names != nullptr ? *names : NO_METHOD_CALLS;
}


// Only CONCAT is spelled the same for all targets; the other two names come from the target's row.
// None gives an empty view, so a caller has to test for it before writing a call.
std::string_view operator_call_name(OperatorCall call, Dialect target) {
  switch (call) {
    case OperatorCall::Concat: return "CONCAT";
    // mssql's POWER gives the type of its first argument: POWER(2, -1) is 0
    case OperatorCall::Power: return target_reading_facts(target).operator_calls.power;
    case OperatorCall::Xor: return target_reading_facts(target).operator_calls.xor_;
    case OperatorCall::None: break;
  }
  return {};
}

// Finds the operators that the target would read otherwise or not at all, and names the call that
// replaces them. An operator holds one alternative, so at most one branch can apply and their
// order does not matter. An exponent written with a caret becomes Power for a target whose caret
// means something else.
OperatorCall operator_call_of_three(const DialectFeatures& target, OperatorCode code) {
  const BinaryOperator op = code;
  if (std::holds_alternative<BinaryOperator::StringConcat>(op.v) && target.pipes_as_or) return OperatorCall::Concat;
  if (std::holds_alternative<BinaryOperator::Exponent>(op.v) && target.caret_meaning != CaretMeaning::Exponent)
    return OperatorCall::Power;
  // The spelling counts, not just the operation: an XOR written in another way than with a hash
  // falls through to None.
  if (const auto* x = std::get_if<BinaryOperator::BitwiseXor>(&op.v);
      x && x->spelling == BitwiseXorSpelling::Hash && !target.hash_operator)
    return OperatorCall::Xor;
  return OperatorCall::None;
}

// Looks at the left operand alone: `1 << 40` gives the literal 1, `a << 1` gives null. The pointer
// leads into the expression, so it must not outlive the node.
const Literal* shifted_integer_literal(const Expr::BinaryOp& e) {
  const BinaryOperator op = e.op;
  if (!std::holds_alternative<BinaryOperator::BitwiseShiftLeft>(op.v) &&
      !std::holds_alternative<BinaryOperator::BitwiseShiftRight>(op.v))
    return nullptr;
  const auto* l = std::get_if<Expr::Literal>(&e.left->v);
  return l != nullptr && std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) ? &l->literal : nullptr;
}

namespace {

// Reads exactly `count` digits from `at`. On failure `value` may hold a partial number, so it may
// be used only after a true result. The callers here ask for two or four digits, which an int
// holds easily.
bool digits(std::string_view s, size_t at, size_t count, int& value) {
  if (at + count > s.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// YYYY-MM-DD of a day that is (sqlite's date() moves 2024-02-30 to March)
bool canonical_date(std::string_view s) {
  int y = 0, m = 0, d = 0;
  // The order of these tests matters: the length comes first so that s[4] and s[7] exist, and the
  // month is in 1 to 12 before it indexes the table of days below.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !digits(s, 0, 4, y) || !digits(s, 5, 2, m) ||
      !digits(s, 8, 2, d) || m < 1 || m > 12 || d < 1)
    return false;
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // For 2024-02-30 the limit is 28 + 1 = 29, so the date is refused; 2024-02-29 passes.
  return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// HH:MM:SS (sqlite's time() drops a fraction of a second)
bool canonical_time(std::string_view s) {
  int h = 0, m = 0, sec = 0;
  // The length is tested before the colons are indexed. 24:00:00 and a leap second such as
  // 23:59:60 are refused.
  return s.size() == 8 && s[2] == ':' && s[5] == ':' && digits(s, 0, 2, h) && digits(s, 3, 2, m) &&
         digits(s, 6, 2, sec) && h < 24 && m < 60 && sec < 60;
}

}  // namespace

// Gives the quoted part of a typed literal, quotes included, for a target without typing names:
// DATE '2024-02-29' gives '2024-02-29'. Once the type word is gone nothing normalizes the text, so
// a value that is not in canonical form is refused.
std::optional<std::string_view> temporal_literal_text(const Literal& literal, SourceText source_text,
                                                      Dialect target) {
  if (string_typing_names(target) != StringTypingNames::None) return std::nullopt;
  const Span s = literal.meta.span;
  // An unknown or stale span must not reach substr, which throws when its start lies past the end.
  if (s.start > s.end || s.end > source_text.size()) return std::nullopt;
  const std::string_view text = source_text.substr(s.start, s.end - s.start);
  const size_t open = text.find('\'');
  // The last condition refuses an empty value and a text whose only quote is its last character:
  // in DATE '' the opening quote is at 5 and the size is 7, so 6 >= 6.
  if (open == std::string_view::npos || text.back() != '\'' || open + 1 >= text.size() - 1) return std::nullopt;
  const std::string_view quoted = text.substr(open);
  const std::string_view value = quoted.substr(1, quoted.size() - 2);
  // A kind of literal other than these three counts as not canonical, and so does a time or
  // timestamp with a time zone.
  const bool canonical = match(
      literal.kind.v, [&](const LiteralKind::Date&) { return canonical_date(value); },
      [&](const LiteralKind::Time& t) { return t.time_zone != TimeZoneSpec::WithTimeZone && canonical_time(value); },
      [&](const LiteralKind::Timestamp& t) {
        // 19 is ten characters of date, one space and eight of time, as in 2024-01-02 03:04:05. A
        // T between the two or a fraction of a second fails here.
        return t.time_zone != TimeZoneSpec::WithTimeZone && value.size() == 19 && value[10] == ' ' &&
               canonical_date(value.substr(0, 10)) && canonical_time(value.substr(11));
      },
      [](const auto&) { return false; });
  if (!canonical) return std::nullopt;
  return quoted;
}

// Adds a condition on the cast's type to semi_structured_json_path: the path may stand for the
// whole cast only where the type is a string without limits.
std::optional<std::string> semi_structured_string_path(const SemiStructuredAccessExpr& s, const DataType& cast_type,
                                                       Dialect source, Dialect target, SourceText source_text,
                                                       const SymbolResolver& resolver) {
  if (!target_reading_facts(source).reads_semi_structured_paths || !target_reading_facts(target).has_json_extract_string)
    return std::nullopt;
  // a string type without a length: STRING, TEXT, VARCHAR
  bool string_type = match(
      cast_type.v, [](const DataType::Text& t) { return !t.charset; },
      [](const DataType::Character& c) {
        // VARCHAR(10) could shorten the extracted text, so a size rules the type out; so does a
        // charset.
        return c.spelling == CharacterSpelling::Varchar && !c.size && !c.charset;
      },
      [&](const DataType::UserDefined& u) {
        // STRING arrives as a user-defined type name. It has to be a single unquoted part without
        // modifiers, and the size is tested before the first part is read.
        if (u.name.size() != 1 || !u.modifiers.empty() || u.name.begin()[0].quote != QuoteStyle::None) return false;
        const std::optional<std::string_view> word = resolver.lookup(u.name.begin()[0].sym);
        return word && ascii_iequals(*word, "string");
      },
      [](const auto&) { return false; });
  if (!string_type) return std::nullopt;
  return semi_structured_json_path(s, source, target, source_text, resolver);
}

// Turns the steps of a path into JSON path text: the keys a and "b c" and the index 0 give $.a."b
// c"[0]. One step that cannot be written gives up the whole path, because a shortened path would
// point to another value.
std::optional<std::string> semi_structured_json_path(const SemiStructuredAccessExpr& s, Dialect source,
                                                     Dialect target, SourceText source_text,
                                                     const SymbolResolver& resolver) {
  if (!target_reading_facts(source).reads_semi_structured_paths || !target_reading_facts(target).has_json_extract_string ||
      s.path.empty())
    return std::nullopt;
  std::string path = "$";
  for (const SemiStructuredPathSegment& seg : s.path) {
    const bool ok = match(
        seg.v,
        [&](const SemiStructuredPathSegment::Key& key) {
          std::optional<std::string_view> text;
          // An unquoted key is copied from the source so that its letter case survives; a
          // double-quoted one is looked up by its symbol. Another quote style leaves `text` empty
          // and so refuses the path.
          if (key.key.quote == QuoteStyle::None) {
            const Span k = key.key.meta.span;  // as written: the symbol may be a keyword's lower-case word
            if (k.start < k.end && k.end <= source_text.size()) text = source_text.substr(k.start, k.end - k.start);
          } else if (key.key.quote == QuoteStyle::Double) {
            text = resolver.lookup(key.key.sym);
          }
          if (!text || text->empty()) return false;
          // Tells whether the key can follow the dot bare. A leading digit rules that out, so 1a
          // is written as ."1a".
          bool plain = !((*text)[0] >= '0' && (*text)[0] <= '9');
          for (char c : *text) {
            // These characters would need escaping inside the quoted step, so the path is given up
            // instead. The test runs for plain keys too, as `plain` is not settled before the loop
            // ends.
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
            plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
          }
          path += plain ? "." : ".\"";
          path += *text;
          if (!plain) path += '"';
          return true;
        },
        [&](const SemiStructuredPathSegment::Index& index) {
          // The index becomes fixed text, so it has to be an integer literal in plain decimal
          // digits. A computed index, a negative one or 0x1F refuses the path.
          const auto* lit = std::get_if<Expr::Literal>(&index.index->v);
          if (lit == nullptr || !std::holds_alternative<LiteralKind::Integer>(lit->literal.kind.v)) return false;
          const Span k = lit->literal.meta.span;
          if (k.start >= k.end || k.end > source_text.size()) return false;
          // This local name hides the digits() helper above.
          const std::string_view digits = source_text.substr(k.start, k.end - k.start);
          for (char c : digits)
            if (c < '0' || c > '9') return false;
          path += '[';
          path += digits;
          path += ']';
          return true;
        });
    if (!ok) return std::nullopt;
  }
  return path;
}

// Classifies the letters of a string literal: '10%' is None, 'abc' is Ascii, 'É' is NotAscii. An
// operand that is no string literal, such as a column, is Unknown because its value cannot be seen
// here.
LetterCase ilike_operand_case(const Expr& e, Dialect source, SourceText source_text) {
  const auto* literal = std::get_if<Expr::Literal>(&e.v);
  if (literal == nullptr || !std::holds_alternative<LiteralKind::String>(literal->literal.kind.v))
    return LetterCase::Unknown;
  const Span s = literal->literal.meta.span;
  if (s.start > s.end || s.end > source_text.size()) return LetterCase::Unknown;
  // The literal is read by the rules of the source's engine, so escapes are resolved before
  // letters are looked for: where backslashes escape, the n of '\n' is a line break and no letter.
  const std::optional<StringReading> read =
      read_string_literal(source_text.substr(s.start, s.end - s.start), engine_string_literals(source));
  // A charset introducer can give the bytes another meaning than UTF-8, which the loop below
  // assumes.
  if (!read || read->introducer) return LetterCase::Unknown;
  LetterCase found = LetterCase::None;
  const auto* p = reinterpret_cast<const unsigned char*>(read->value.data());
  const unsigned char* end = p + read->value.size();
  while (p < end) {
    uint32_t cp = 0;
    const int n = decode_utf8(p, end, cp);
    if (n == 0) return LetterCase::Unknown;  // bytes, no characters the engines agree on
    p += n;
    if (has_case(cp)) {
      // One cased character past ASCII settles the answer, so the rest of the string is not
      // decoded. An ASCII letter does not end the loop, since a later character may still change
      // the result.
      if (cp >= 0x80) return LetterCase::NotAscii;
      found = LetterCase::Ascii;
    }
  }
  return found;
}

// ILIKE can become LIKE where the target's LIKE ignores ASCII case and no other case folding can
// affect the match.
bool ilike_written_as_like(const Expr::Like& e, Dialect source, Dialect target, SourceText source_text) {
  const LikePattern& m = *e.match;
  if (m.spelling != LikeOperator::ILike || !target_reading_facts(target).like_ignores_ascii_case) return false;
  // The pattern is asked first. Without cased characters it matches the same way under both
  // operators, whatever the value is, so a column is accepted there.
  switch (ilike_operand_case(*m.pattern, source, source_text)) {
    case LetterCase::None: return true;
    case LetterCase::Ascii: break;
    case LetterCase::NotAscii:
    case LetterCase::Unknown: return false;
  }
  // With ASCII letters in the pattern the value has to be known too, because a character past
  // ASCII may fold to an ASCII one: the Kelvin sign U+212A lower-cases to k. So 'Abc' ILIKE 'a%'
  // qualifies, but a column with the same pattern does not.
  const LetterCase value = ilike_operand_case(*e.expr, source, source_text);
  return value == LetterCase::None || value == LetterCase::Ascii;
}

namespace {

// The separators of a string that gives every field of a unit of two or
// more fields, as mysql writes it and the standard literal of the same
// fields reads it: '1-2' YEAR_MONTH, '1 2:30' DAY_MINUTE, '1:30' HOUR_MINUTE.
std::string_view field_separators(DateTimeField f) {
  // The number of separators is one less than the number of fields. An empty result marks a single
  // unit, which interval_string_gives_every_field then refuses.
  switch (f) {
    case DateTimeField::YearToMonth: return "-";
    case DateTimeField::DayToHour: return " ";
    case DateTimeField::DayToMinute: return " :";
    case DateTimeField::DayToSecond: return " ::";
    case DateTimeField::HourToMinute:
    case DateTimeField::MinuteToSecond: return ":";
    case DateTimeField::HourToSecond: return "::";
    default: return {};
  }
}

}  // namespace

// Checks a quoted string against the shape of the unit. '1 2:30' with DayToMinute reads 1, a
// space, 2, a colon and 30, then ends; '1:30' with the same unit fails at the first separator.
// Signs and doubled spaces fail as well.
bool interval_string_gives_every_field(std::string_view token, DateTimeField f) {
  const std::string_view separators = field_separators(f);
  if (separators.empty() || token.size() < 2 || token.front() != '\'' || token.back() != '\'') return false;
  token = token.substr(1, token.size() - 2);
  size_t at = 0;
  for (size_t part = 0; part <= separators.size(); ++part) {
    const size_t start = at;
    while (at < token.size() && (token[at] >= '0' && token[at] <= '9')) ++at;
    if (at == start) return false;
    // No separator follows the last field. Leaving here also keeps separators[part] below from
    // indexing past its end.
    if (part == separators.size()) break;
    if (at >= token.size() || token[at] != separators[part]) return false;
    ++at;
  }
  // Text left over, such as the fraction in '1:30.5', makes the answer false.
  return at == token.size();
}


namespace {

// The word of a single field that is no standard field of an interval
// literal, as an interval's text reads it ("14 microseconds"); empty for
// another field, or one that text has no word of (a quarter).
std::string_view field_word(DateTimeField f) {
  switch (f) {
    case DateTimeField::Week: return "week";
    case DateTimeField::Quarter: return "month";  // three of them each
    case DateTimeField::Decade: return "decade";
    case DateTimeField::Millisecond: return "millisecond";
    case DateTimeField::Microsecond: return "microsecond";
    default: return {};
  }
}

}  // namespace

// Writes the interval as words in one quoted string, by two ways: a single unit that field_word
// knows, or a composite unit whose string gives all of its fields. Other units, and strings of
// another shape, give nothing.
std::optional<std::string> interval_words(std::string_view token, DateTimeField f) {
  if (const std::string_view word = field_word(f); !word.empty()) {
    // a whole number, or a string of one: 14 or '14' MICROSECOND
    const std::string_view digits =
        token.size() > 2 && token.front() == '\'' && token.back() == '\'' ? token.substr(1, token.size() - 2) : token;
    // At most 15 digits keep the number below 10^15, so neither building it nor tripling it for
    // quarters can overflow 64 bits.
    if (digits.empty() || digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    uint64_t n = 0;
    for (char c : digits) n = n * 10 + static_cast<uint64_t>(c - '0');
    // The plural below is chosen after this step, so one quarter becomes '3 months' and two become
    // '6 months'.
    if (f == DateTimeField::Quarter) n *= 3;
    std::string out = "'";
    out += std::to_string(n);
    out += ' ';
    out += word;
    if (n != 1) out += 's';
    return out += '\'';
  }
  // The loop at the end does not check separators again and relies on this test. '1 2:30' with
  // DayToMinute comes out as '1 day 2 hours 30 minutes'.
  if (!interval_string_gives_every_field(token, f)) return std::nullopt;
  static constexpr std::string_view YEAR_MONTH[] = {"year", "month"};
  static constexpr std::string_view DAY_SECOND[] = {"day", "hour", "minute", "second"};
  // The names must match the fields of the unit in order and be one more than its separators, or
  // numbers would be paired with the wrong words.
  std::span<const std::string_view> names;
  switch (f) {
    case DateTimeField::YearToMonth: names = YEAR_MONTH; break;
    case DateTimeField::DayToHour: names = std::span(DAY_SECOND).subspan(0, 2); break;
    case DateTimeField::DayToMinute: names = std::span(DAY_SECOND).subspan(0, 3); break;
    case DateTimeField::DayToSecond: names = DAY_SECOND; break;
    case DateTimeField::HourToMinute: names = std::span(DAY_SECOND).subspan(1, 2); break;
    case DateTimeField::HourToSecond: names = std::span(DAY_SECOND).subspan(1, 3); break;
    case DateTimeField::MinuteToSecond: names = std::span(DAY_SECOND).subspan(2, 2); break;
    default: return std::nullopt;
  }
  // the digits of each field, between the separators checked above
  std::string out = "'";
  const std::string_view digits = token.substr(1, token.size() - 2);
  size_t at = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t start = at;
    while (at < digits.size() && digits[at] >= '0' && digits[at] <= '9') ++at;
    const std::string_view number = digits.substr(start, at - start);
    // After the last field this steps past the end of the text, which is harmless because `at` is
    // not read again.
    ++at;  // the separator
    if (i != 0) out += ' ';
    out += number;
    out += ' ';
    out += names[i];
    // The digits are compared as text and copied unchanged, so 0 and 01 take the plural.
    if (number != "1") out += 's';
  }
  out += '\'';
  return out;
}

// Counts the digits right after the opening quote, which is the leading field: '100 2:30' needs a
// precision of at least 3. Leading zeros count as digits. A sign in front leaves no digits and
// gives false.
bool interval_value_fits_precision(std::string_view token, uint32_t precision) {
  if (token.size() < 2 || token.front() != '\'' || token.back() != '\'') return false;
  size_t digits = 0;
  while (digits + 1 < token.size() - 1 && token[1 + digits] >= '0' && token[1 + digits] <= '9') ++digits;
  return digits > 0 && digits <= precision;
}

// True for a target that has the expression form of an interval but not the literal form.
bool interval_literal_as_expression(Dialect target) {
  const TargetSpellings& s = target_spellings(target);
  return s.interval_expression && !s.interval_literal;
}

// For INTERVAL 1 DAY, where the source takes a bare number and the target needs INTERVAL '1' DAY.
// A target that takes the number itself, or has the expression form, needs no such change.
bool interval_number_as_string(Dialect source, Dialect target, DateTimeField field) {
  const TargetSpellings& s = target_spellings(target);
  if (!target_spellings(source).interval_number || s.interval_number || s.interval_expression || !s.interval_literal)
    return false;
  return standard_interval_field(field);
}

// Composite units and units such as week or quarter are false here, so callers have to treat those
// separately.
bool standard_interval_field(DateTimeField field) {
  switch (field) {
    case DateTimeField::Year:
    case DateTimeField::Month:
    case DateTimeField::Day:
    case DateTimeField::Hour:
    case DateTimeField::Minute:
    case DateTimeField::Second: return true;
    default: return false;
  }
}

// The comparison ignores ASCII case, so OFF and False match too. Any other value, the empty one
// included, gives false, which means the option is not switched off.
bool explain_value_false(std::string_view value) {
  for (std::string_view no : {"off", "false", "0", "no"})
    if (ascii_iequals(value, no)) return true;
  return false;
}

// A computed value such as n + 1 cannot stand inside a quoted literal, so it has to be multiplied
// with an interval instead. This needs a target that multiplies the two and a unit that its
// literal can name.
bool interval_written_as_product(Dialect target, const Expr::Interval& interval) {
  if (!target_reading_facts(target).interval_times_number || target_spellings(target).interval_expression ||
      !standard_interval_field(interval.unit))
    return false;
  // a literal value, or a signed one, is the literal's own (INTERVAL '-1' DAY)
  const Expr* value = interval.value.get();
  // One unary operator is looked through, so -1 still counts as a literal while -n leads to a
  // product.
  if (const auto* negated = std::get_if<Expr::UnaryOp>(&value->v)) value = negated->expr.get();
  return !std::holds_alternative<Expr::Literal>(value->v);
}

// Cuts the bare number out of an interval's source text: INTERVAL 14 DAY gives 14 and INTERVAL (1)
// DAY gives 1. A quoted value gives nothing, since its quote is no digit.
std::optional<std::string_view> interval_literal_number(std::string_view text) {
  auto ascii_is_alpha = [](char c) { return ascii_lower(c) >= 'a' && ascii_lower(c) <= 'z'; };
  auto ascii_is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t i = 0;
  while (i < text.size() && ascii_is_alpha(text[i])) ++i;  // INTERVAL
  // The text has to begin with a word that is followed by whitespace or a parenthesis. The end is
  // tested before text[i] is read.
  if (i == 0 || i == text.size() || (!ascii_is_space(text[i]) && text[i] != '(')) return std::nullopt;
  while (i < text.size() && ascii_is_space(text[i])) ++i;
  // duckdb's INTERVAL (1) DAY: the number in a pair of parentheses
  const bool parenthesized = i < text.size() && text[i] == '(';
  if (parenthesized) {
    ++i;
    while (i < text.size() && ascii_is_space(text[i])) ++i;
  }
  const size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const size_t end = i;
  if (end == start) return std::nullopt;
  if (parenthesized) {
    while (i < text.size() && ascii_is_space(text[i])) ++i;
    if (i == text.size() || text[i] != ')') return std::nullopt;
    ++i;
    if (i < text.size() && !ascii_is_space(text[i])) return std::nullopt;
    while (i < text.size() && ascii_is_space(text[i])) ++i;
    // A parenthesized number with nothing after it has no unit, so it is refused.
    if (i == text.size()) return std::nullopt;
    return text.substr(start, end - start);
  }
  // Whitespace has to follow the number directly, so 1.5 and 1e3 are refused instead of being cut
  // down to 1.
  if (i == text.size() || !ascii_is_space(text[i])) return std::nullopt;
  return text.substr(start, end - start);
}

// Gives the finest field of a composite unit, the one its string ends with. A single unit gives
// nothing.
std::optional<DateTimeField> last_interval_field(DateTimeField unit) {
  switch (unit) {
    case DateTimeField::YearToMonth: return DateTimeField::Month;
    case DateTimeField::DayToHour: return DateTimeField::Hour;
    case DateTimeField::DayToMinute:
    case DateTimeField::HourToMinute: return DateTimeField::Minute;
    case DateTimeField::DayToSecond:
    case DateTimeField::HourToSecond:
    case DateTimeField::MinuteToSecond: return DateTimeField::Second;
    default: return std::nullopt;
  }
}

namespace {

bool quotes_names_with(Dialect d, char open) {
  for (const QuotePair& q : features_of(d).identifier_quotes()) {
    // A pair marked NO_OPEN_QUOTE records only its closing character, and that character then
    // opens the name as well.
    const uint32_t o = q.open == NO_OPEN_QUOTE ? q.close : q.open;
    if (o == static_cast<unsigned char>(open)) return true;
  }
  return false;
}


const StringLiteralSyntax& strings(Dialect d) { return features_of(d).string_literals; }

}  // namespace

bool reads_hex_as_bytes(Dialect d) { return strings(d).blob_literals || target_reading_facts(d).hex_string_is_bytes; }

namespace {

// Where a target's engine reads less than its grammar (U&'...', a string
// joined to the next line's).
bool engine_reads_unicode_strings(Dialect d) {
  return strings(d).unicode_strings && target_reading_facts(d).engine_reads_unicode_strings;
}
bool engine_joins_strings(Dialect d) { return target_reading_facts(d).engine_joins_strings; }

// Each row holds a spelling, a sample of it, the test whether a dialect reads it, and what is
// written otherwise. target_reads uses the enumerator as an index without a bounds check, so a new
// enumerator needs a row at the same position and a larger array size. ReservedBareName and
// StringName answer false for all dialects.
constexpr std::array<SpellingForm, 17> SPELLING_FORMS{{
    {Spelling::DoubleQuotedName, "\"name\"", [](Dialect d) { return quotes_names_with(d, '"'); },
     "the target's own name quote"},
    {Spelling::BacktickName, "`name`", [](Dialect d) { return quotes_names_with(d, '`'); },
     "the target's own name quote"},
    {Spelling::BracketName, "[name]", [](Dialect d) { return quotes_names_with(d, '['); },
     "the target's own name quote"},
    {Spelling::ReservedBareName, "key", [](Dialect) { return false; },
     "the target's own name quote, where quoting keeps what the bare name names"},
    {Spelling::StringName, "'name'", [](Dialect) { return false; },
     "the target's own name quote, where the target reads no string there"},
    {Spelling::DoubleQuotedString, "\"text\"",
     [](Dialect d) { return strings(d).double_quoted_strings; }, "'text'"},
    {Spelling::BackslashEscapes, "'it\\'s'", [](Dialect d) { return strings(d).scans_backslashes(); },
     "'it''s', or E'a\\nb' for control characters"},
    {Spelling::PlainBackslash, "'C:\\dir'", [](Dialect d) { return !strings(d).scans_backslashes(); },
     "'C:\\\\dir'"},
    {Spelling::DollarQuotedString, "$$it's$$",
     [](Dialect d) { return strings(d).dollar_quoted_strings; }, "'it''s'"},
    {Spelling::EscapeString, "E'a\\nb'", [](Dialect d) { return strings(d).escape_strings; },
     "'a\\nb' where backslashes escape, else the characters themselves"},
    {Spelling::UnicodeString, "U&'d\\0061t'", engine_reads_unicode_strings, "'dat'"},
    {Spelling::NationalString, "N'text'", [](Dialect d) { return strings(d).national_strings; },
     "'text'"},
    {Spelling::SameLineAdjacentStrings, "'a' 'b'",
     [](Dialect d) { return strings(d).same_line_adjacent_concat; }, "'ab'"},
    {Spelling::CharsetIntroducer, "_utf8'text'",
     [](Dialect d) { return strings(d).charset_introducers; }, "refused"},
    {Spelling::NulCharacter, "'\\0'", [](Dialect d) { return strings(d).scans_backslashes(); },
     "refused"},
    {Spelling::HexString, "X'4142'", reads_hex_as_bytes, "refused where the target reads a bit string"},
    {Spelling::JoinedStrings, "'a'\n'b'", engine_joins_strings, "'ab'"},
}};

// Runs at compile time for the assertion below, so a row moved out of order stops the build
// instead of giving answers for the wrong spelling.
constexpr bool rows_in_order() {
  for (size_t i = 0; i < SPELLING_FORMS.size(); ++i)
    if (static_cast<size_t>(SPELLING_FORMS[i].spelling) != i) return false;
  return true;
}
static_assert(rows_in_order(), "a spelling's row sits at its enumerator's index");

}  // namespace

// Only the double quote can be in doubt. own_name_quote uses this to pass over a quote that the
// engine might take for a string's.
bool engine_may_read_as_string(Dialect target, char open) {
  return open == '"' && target_reading_facts(target).double_quoted_name_may_be_string;
}

// Low treats null as the smallest value, so nulls come first ascending and last descending; High
// is the reverse. Last puts them at the end in both directions, and Unknown gives no answer.
std::optional<bool> default_nulls_first(Dialect dialect, bool ascending) {
  switch (target_reading_facts(dialect).null_order) {
    case NullOrder::Low: return ascending;
    case NullOrder::High: return !ascending;
    case NullOrder::Last: return false;
    case NullOrder::Unknown: return std::nullopt;
  }
  return std::nullopt;
}

// Gives the null order to spell out, or nothing where the default already fits. From a Low source
// to a High target, ascending, the defaults are true and false, so the result is true: nulls
// first. From Low to Last, descending, both are false and nothing is written.
std::optional<bool> nulls_first_to_write(Dialect source, Dialect target, bool ascending) {
  if (source == target || !target_reading_facts(target).spells_null_order) return std::nullopt;
  const std::optional<bool> meant = default_nulls_first(source, ascending);
  const std::optional<bool> read = default_nulls_first(target, ascending);
  if (!meant || !read || *meant == *read) return std::nullopt;
  return meant;
}

namespace {

// The bits of `bits` in whole bytes, the first filled with zeros, four to a
// hex digit; nothing where a character is no bit.
std::optional<std::string> bits_in_bytes(std::string_view bits) {
  // Rounds up to whole bytes: the three bits 101 get a width of 8 and a pad of 5, are read as
  // 00000101 and come out as 05. No bits at all give an empty string.
  const size_t width = (bits.size() + 7) / 8 * 8;
  const size_t pad = width - bits.size();
  std::string hex;
  hex.reserve(width / 4);
  unsigned nibble = 0;
  for (size_t i = 0; i < width; ++i) {
    const char bit = i < pad ? '0' : bits[i - pad];
    if (bit != '0' && bit != '1') return std::nullopt;
    nibble = nibble * 2 + static_cast<unsigned>(bit - '0');
    // The width is a multiple of 8, so the last digit is complete when the loop ends and no bits
    // are left over.
    if (i % 4 == 3) {
      hex.push_back("0123456789ABCDEF"[nibble]);
      nibble = 0;
    }
  }
  return hex;
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

// Gives the bytes of a hex or bit literal as bare hex digits: X'41' and 0x41 both give 41, b'101'
// gives 05. The minimum length lets the prefix be indexed; an empty X'' has exactly three
// characters and gives an empty string.
std::optional<std::string> hex_binary_digits(Dialect source, std::string_view text) {
  if (!target_facts(source).hex_literals_are_bytes || text.size() < 3) return std::nullopt;
  if (text[1] == '\'') {
    // X'41', b'101': one quoted run and nothing after it (not `X'41' 'a'`)
    if (text.back() != '\'') return std::nullopt;
    const std::string_view digits = text.substr(2, text.size() - 3);
    if (text[0] == 'b' || text[0] == 'B') return bits_in_bytes(digits);
    // An odd number of digits is refused in the quoted form but padded in the 0x form below.
    if ((text[0] != 'x' && text[0] != 'X') || digits.size() % 2 != 0) return std::nullopt;
    for (char c : digits)
      if (!is_hex_digit(c)) return std::nullopt;
    return std::string(digits);
  }
  if (text[0] != '0') return std::nullopt;
  const std::string_view digits = text.substr(2);
  if (text[1] == 'x' || text[1] == 'X') {
    // The string starts with one zero when the count is odd, so 0xABC becomes 0ABC and the digits
    // pair up into bytes.
    std::string hex(digits.size() % 2, '0');
    return hex.append(digits);
  }
  if (text[1] != 'b' && text[1] != 'B') return std::nullopt;
  return bits_in_bytes(digits);
}

// Past 64 bits alone is no loss, as a double can still hold some of those numbers.
// 18446744073709551616 is 2^64 and survives, so the answer is false; 18446744073709551617 rounds
// to it, so the answer is true.
bool wide_integer_read_as_float(Dialect source, Dialect target, std::string_view text) {
  return wide_integer_past_64_bits(source, target, text) && !float_holds_integer(text);
}

bool wide_integer_past_64_bits(Dialect source, Dialect target, std::string_view text) {
  if (!target_reading_facts(target).wide_integer_is_float || !target_reading_facts(source).wide_integer_is_exact) return false;
  // The last character is kept even if it is a zero, so 000 is reduced to 0 and not to nothing.
  size_t first = 0;
  while (first + 1 < text.size() && text[first] == '0') ++first;
  const std::string_view digits = text.substr(first);
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  // past 9223372036854775807: more digits, or as many and greater
  static constexpr std::string_view LARGEST = "9223372036854775807";
  // For equal lengths without leading zeros, comparing the text is the same as comparing the
  // numbers. 9223372036854775808 is the first one past the limit.
  return digits.size() > LARGEST.size() || (digits.size() == LARGEST.size() && digits > LARGEST);
}

// Converts to a double, prints it back in full and compares the text. 9007199254740993, which is
// 2^53 + 1, comes back ending in 2, so it is not held.
bool float_holds_integer(std::string_view text) {
  size_t first = 0;
  while (first + 1 < text.size() && text[first] == '0') ++first;
  const std::string number(text.substr(first));
  // 300 digits stay below the largest double, about 1.8e308, so the conversion cannot give
  // infinity and the printed number fits the buffer.
  if (number.empty() || number.size() > 300 || number.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const double d = std::strtod(number.c_str(), nullptr);
  char exact[320];
  std::snprintf(exact, sizeof exact, "%.0f", d);
  return number == exact;
}

// Matters only where one dialect reads exponent literals exactly and the other does not. 1e400
// overflows a double and 1e-400 vanishes to 0, so both are true; 1e5 is false.
bool number_past_float(Dialect source, Dialect target, std::string_view text) {
  if (target_arithmetic_facts(source).exponent_literals_exact == target_arithmetic_facts(target).exponent_literals_exact ||
      !target_facts(source).has_engine || !target_facts(target).has_engine ||
      text.find_first_of("eE") == std::string_view::npos || text.size() > 64)
    return false;
  const std::string number(text);
  char* end = nullptr;
  const double d = std::strtod(number.c_str(), &end);
  // strtod stops at the first character it cannot read. Anything left over means that d is not the
  // value of the whole text.
  if (end != number.c_str() + number.size()) return false;
  // past a double's range (inf), or below its least (0 of a number not 0)
  if (std::isinf(d)) return true;
  // Looks for a nonzero digit before the exponent. In 0e5 the first one comes after the e, so the
  // number really is zero and nothing was lost.
  return d == 0 && number.find_first_of("123456789") < number.find_first_of("eE");
}

namespace {

// The engine's 0x41 is the integer 65 (bigquery's and clickhouse's too), and
// the grammar here reads it so: bigquery's and clickhouse's read `0 AS x41`;
// postgres's 0o17 and 0b101 (clickhouse's 0b101) alike.
bool radix_is_integer(Dialect d, uint32_t radix) {
  // Two things have to hold: the engine takes the literal as an integer, and the scanner reads
  // that radix at all. A radix other than 16, 8 or 2 is false.
  const ScanFeatures& scan = *features_of(d).scan;
  return target_reading_facts(d).hex_is_integer && (radix == 16   ? scan.hex_integer_literals
                    : radix == 8  ? scan.octal_integer_literals
                    : radix == 2 && scan.binary_integer_literals);
}

}  // namespace

namespace {

// The value of digits of a radix, digit separators skipped; nothing past 64
// bits or for a non-digit.
std::optional<uint64_t> radix_value(RadixSplit split) {
  // Builds the number digit by digit: ff in radix 16 is 15 * 16 + 15 = 255. No digits at all give
  // 0.
  uint64_t value = 0;
  for (char c : split.digits) {
    if (c == '_') continue;
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    // A digit valid in another radix is refused as well, such as 8 in an octal number.
    if (d < 0 || static_cast<uint32_t>(d) >= split.radix) return std::nullopt;
    // Both builtins return true on overflow, so a number past 64 bits gives nothing instead of a
    // wrapped value.
    if (__builtin_mul_overflow(value, uint64_t{split.radix}, &value) ||
        __builtin_add_overflow(value, static_cast<uint64_t>(d), &value))
      return std::nullopt;
  }
  return value;
}

std::optional<uint64_t> hex_value(std::string_view digits) { return radix_value({16, digits}); }

// Digits whose number a 64-bit two's complement reads otherwise than the
// unsigned one: 2^63 and above, and those past 64 bits.
bool reaches_sign_bit(RadixSplit digits) {
  const std::optional<uint64_t> value = radix_value(digits);
  // No value counts as reaching the sign bit, so a number too wide for 64 bits is also treated as
  // one that the dialects may read differently.
  return !value || *value >> 63;
}

}  // namespace

std::optional<RadixSplit> radix_integer_literal(Dialect source, std::string_view text) {
  // the text first: most integers have no radix prefix, and the dialects' rows cost more
  if (text.size() < 3 || text[0] != '0') return std::nullopt;
  const RadixSplit split = split_radix_prefix(text);
  // Radix 10 stands for a text without a prefix, such as 012 here, which is no radix literal.
  if (split.radix == 10 || !radix_is_integer(source, split.radix)) return std::nullopt;
  return split;
}

// Gives the split only where the literal cannot be copied as it stands.
std::optional<RadixSplit> radix_integer_digits(Dialect source, Dialect target, std::string_view text) {
  const std::optional<RadixSplit> split = radix_integer_literal(source, text);
  if (!split) return std::nullopt;
  // The target may keep the spelling if it reads the radix and gives the same number. A difference
  // in wrapping shows only from 2^63 up: 0x41 stays, while 0xFFFFFFFFFFFFFFFF is -1 to one dialect
  // and 18446744073709551615 to the other.
  if (radix_is_integer(target, split->radix) &&
      (target_reading_facts(source).hex_integer_wraps == target_reading_facts(target).hex_integer_wraps || !reaches_sign_bit(*split)))
    return std::nullopt;
  return split;
}

// The unsigned reading, whatever the dialect: 41 gives 65. More than 64 bits give nothing.
std::optional<std::string> hex_number_text(std::string_view digits) {
  const std::optional<uint64_t> value = hex_value(digits);
  if (!value) return std::nullopt;
  return std::to_string(*value);
}

std::optional<std::string> radix_integer_text(Dialect source, RadixSplit digits) {
  const std::optional<uint64_t> value = radix_value(digits);
  if (!value) return std::nullopt;
  // the 64-bit two's complement reading: its negative value
  if (target_reading_facts(source).hex_integer_wraps && *value >> 63) return std::to_string(static_cast<int64_t>(*value));
  return std::to_string(*value);
}

// Covers a minus in front of a hex literal that is itself negative in the source:
// 0xFFFFFFFFFFFFFFFF is -1 there, so its negation gives 1. The result stands for the minus and its
// operand together.
std::optional<std::string> negated_hex_integer_text(Dialect source, Dialect target, const Expr::UnaryOp& e,
                                                    SourceText text) {
  if (e.op != UnaryOperator::Minus || !target_reading_facts(source).hex_integer_wraps) return std::nullopt;
  // sqlite's unary plus is its operand
  const Expr* operand = e.expr.get();
  bool through_plus = false;
  // Steps through any run of unary pluses down to the operand and remembers that there was one.
  // Another operator in between ends the walk, and the literal test below then fails.
  for (const Expr::UnaryOp* u; (u = std::get_if<Expr::UnaryOp>(&operand->v)) != nullptr && u->op == UnaryOperator::Plus;
       operand = u->expr.get())
    through_plus = true;
  const auto* literal = std::get_if<Expr::Literal>(&operand->v);
  if (literal == nullptr || !std::holds_alternative<LiteralKind::Integer>(literal->literal.kind.v)) return std::nullopt;
  const Span s = literal->literal.meta.span;
  // The span is checked before the cut, as an unknown or reversed one does not mark the literal's
  // text.
  if (is_unknown(s) || s.end > text.size() || s.start >= s.end) return std::nullopt;
  const std::optional<RadixSplit> digits = radix_integer_digits(source, target, text.substr(s.start, s.end - s.start));
  const std::optional<uint64_t> value = digits ? radix_value(*digits) : std::nullopt;
  // Below 2^63 the literal is positive and the minus needs no special care.
  if (!value || !(*value >> 63)) return std::nullopt;
  // 2^63 wraps to the smallest 64-bit integer, whose negation does not fit, so it has to be
  // handled before the line below negates. The empty string returned without a plus is a result of
  // its own, distinct from no value, so a caller must tell the two apart.
  if (*value == uint64_t{1} << 63) return through_plus ? std::to_string(*value) : std::string();
  return std::to_string(-static_cast<int64_t>(*value));
}

// True where the engine resolves backslashes although the dialect's string syntax is not set to do
// so.
bool engine_escapes_backslashes(Dialect target) {
  const StringLiteralSyntax& s = strings(target);
  return s.engine_backslash_escapes && !s.backslash_escapes;
}

bool common_escapes_only(std::string_view text) {
  // Moving on by two skips the escaped character, so two backslashes followed by n are one escape
  // and a plain n. Text without a backslash passes at once.
  for (size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i + 2)) {
    // A backslash at the very end escapes nothing, so the text is refused.
    if (i + 1 >= text.size()) return false;
    const char c = text[i + 1];
    if (c != 'n' && c != 't' && c != 'r' && c != '\\' && c != '\'' && c != '"') return false;
  }
  return true;
}

StringLiteralSyntax engine_string_literals(Dialect dialect) {
  // A copy, so that turning on escapes here does not change the dialect's shared row.
  StringLiteralSyntax syntax = strings(dialect);
  if (engine_escapes_backslashes(dialect)) syntax.backslash_escapes = true;
  return syntax;
}

// N'text' reaches this point as a prefix-typed cast to a type named N. The checks make sure that
// it is just that: one unquoted name without modifiers in front of a string literal. The two
// pointers returned lead into the cast and must not outlive it.
std::optional<NationalPrefixed> national_prefixed_string(const Expr::Cast& cast, Dialect dialect,
                                                         const SymbolResolver& resolver) {
  if (cast.syntax != CastSyntax::PrefixTyped || !target_reading_facts(dialect).n_prefix_is_national_string)
    return std::nullopt;
  const auto* named = std::get_if<DataType::UserDefined>(&cast.data_type->v);
  const auto* value = std::get_if<Expr::Literal>(&cast.expr->v);
  if (named == nullptr || value == nullptr || named->name.size() != 1 || !named->modifiers.empty()) return std::nullopt;
  if (!std::holds_alternative<LiteralKind::String>(value->literal.kind.v)) return std::nullopt;
  // only the N right before the quote: `N 'text'` names a type N there too
  const Ident& word = named->name.begin()[0];
  // The word must end exactly where the literal starts, so a space between them fails.
  if (word.quote != QuoteStyle::None || word.meta.span.end != value->literal.meta.span.start) return std::nullopt;
  const std::optional<std::string_view> text = resolver.lookup(word.sym);
  if (!text || (*text != "N" && *text != "n")) return std::nullopt;
  return NationalPrefixed{&word, &value->literal};
}

// The direct index holds because the assertion on rows_in_order ties a row's position to its
// enumerator.
bool target_reads(Spelling spelling, Dialect target) {
  return SPELLING_FORMS[static_cast<size_t>(spelling)].reads(target);
}

// A unicode-escaped double-quoted name shares the plain double quote. A bare name and a
// single-quoted one have no name quote here.
std::optional<NameQuote> name_quote(QuoteStyle quote) {
  switch (quote) {
    case QuoteStyle::Double:
    case QuoteStyle::UnicodeDouble: return NameQuote{'"', '"', Spelling::DoubleQuotedName};
    case QuoteStyle::Backtick: return NameQuote{'`', '`', Spelling::BacktickName};
    case QuoteStyle::Bracket: return NameQuote{'[', ']', Spelling::BracketName};
    case QuoteStyle::None:
    case QuoteStyle::Single: return std::nullopt;
  }
  return std::nullopt;
}

// Takes the first quote of the target that its engine cannot mistake for a string's. If it lists a
// double quote in doubt and then a backtick, the backtick is chosen. With no quotes listed, or all
// of them passed over, the double quote stays.
NameQuote own_name_quote(Dialect target) {
  const std::span<const QuotePair> quotes = features_of(target).identifier_quotes();
  uint32_t open = '"';
  for (const QuotePair& q : quotes) {
    const uint32_t o = q.open == NO_OPEN_QUOTE ? q.close : q.open;
    // The range check comes first because the cast to char keeps the value only for ASCII.
    if (o <= 0x7f && engine_may_read_as_string(target, static_cast<char>(o))) continue;
    open = o;
    break;
  }
  switch (open) {
    case '`': return NameQuote{'`', '`', Spelling::BacktickName};
    case '[': return NameQuote{'[', ']', Spelling::BracketName};
    default: return NameQuote{'"', '"', Spelling::DoubleQuotedName};
  }
}

// Splits a.b.c into three views of `text`. False for a text without a dot, for an empty part as in
// a..b or a trailing dot, and for a ninth name. `count` and `names` may be partly filled when the
// result is false.
bool split_quoted_path(std::string_view text, std::string_view (&names)[8], size_t& count) {
  count = 0;
  if (text.find('.') == std::string_view::npos) return false;
  for (size_t start = 0;;) {
    const size_t dot = text.find('.', start);
    const std::string_view name = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (name.empty() || count == std::size(names)) return false;
    names[count++] = name;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// A target without a function for this in its row reserves nothing as far as is known here.
bool engine_reserves(Dialect target, std::string_view word) {
  bool (*reserves)(std::string_view) = target_reading_facts(target).reserves_word;
  return reserves != nullptr && reserves(word);
}

namespace {

// Fold is for names leaving a dialect that ignores case for one that folds bare names; KeepApart
// is for the opposite direction. Both ask for an engine on the side that folds. If both conditions
// hold, Fold wins because it is tested first.
NameCaseCrossing crossing_of(Dialect source, Dialect target) {
  const TargetReadingFacts& from = target_reading_facts(source);
  const TargetReadingFacts& to = target_reading_facts(target);
  if (from.names_ignore_case && to.bare_name_case != BareNameCase::Kept && target_facts(target).has_engine)
    return NameCaseCrossing::Fold;
  if (from.bare_name_case != BareNameCase::Kept && target_facts(source).has_engine && to.names_ignore_case)
    return NameCaseCrossing::KeepApart;
  return NameCaseCrossing::None;
}

// Every pair's answer, worked out once: it is asked of every name written.
using CrossingTable = std::array<std::array<NameCaseCrossing, DIALECT_COUNT>, DIALECT_COUNT>;
CrossingTable crossing_table() {
  // Dialect values are used as indexes, so they have to run from 0 to DIALECT_COUNT - 1 without
  // gaps.
  CrossingTable t{};
  for (int s = 0; s < DIALECT_COUNT; ++s)
    for (int d = 0; d < DIALECT_COUNT; ++d) t[s][d] = crossing_of(static_cast<Dialect>(s), static_cast<Dialect>(d));
  return t;
}

}  // namespace

NameCaseCrossing name_case_crossing(Dialect source, Dialect target) {
  // Built on the first call; the language makes that initialization happen once even with several
  // threads. Later calls cost two index steps.
  static const CrossingTable table = crossing_table();
  return table[static_cast<size_t>(source)][static_cast<size_t>(target)];
}

// (the fold asked once for the whole name, not of every letter)
std::string folded_name(Dialect dialect, std::string_view text) {
  // Changes ASCII letters only and leaves bytes past them alone: under Lower, MyÉ becomes myÉ.
  // Kept returns the text unchanged.
  std::string folded(text);
  switch (target_reading_facts(dialect).bare_name_case) {
    case BareNameCase::Lower:
      for (char& c : folded) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
      break;
    case BareNameCase::Upper:
      for (char& c : folded) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
      break;
    case BareNameCase::Kept: break;
  }
  return folded;
}

namespace {

// The bytes a bare word holds (bare_word_holds): letters, digits, `_` and
// bytes past ASCII, by a table (every name written across a fold asks it).
constexpr std::array<bool, 256> bare_word_bytes() {
  std::array<bool, 256> t{};
  for (int u = 0; u < 256; ++u)
    t[u] = u >= 0x80 || u == '_' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
  return t;
}
constexpr std::array<bool, 256> BARE_WORD_BYTES = bare_word_bytes();

}  // namespace

// Judges characters alone: a_1 passes, while 1a, a-b and an empty name fail. Whether the word is
// reserved is a separate question, answered by engine_reserves.
bool bare_word_holds(std::string_view text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  // The cast to unsigned char below matters where char is signed: a byte past ASCII would
  // otherwise give an index far outside the table.
  for (const char c : text)
    if (!BARE_WORD_BYTES[static_cast<unsigned char>(c)]) return false;
  return true;
}

// A quoted name is not folded, so quoting is harmless only if the fold would have changed nothing.
// With Lower, users gives true and Users gives false, because bare Users means users. This agrees
// with comparing the text to folded_name, without building a string.
bool quoting_keeps_name(Dialect dialect, std::string_view text) {
  // (the fold asked once, not of every letter: every name written across a
  // fold asks it)
  const auto holds_from = [&](char first) {
    for (const char c : text)
      if (c >= first && c <= char(first + 25)) return true;
    return false;
  };
  switch (target_reading_facts(dialect).bare_name_case) {
    case BareNameCase::Kept: return true;
    case BareNameCase::Lower: return !holds_from('A');
    case BareNameCase::Upper: return !holds_from('a');
  }
  return true;
}


// The predicates of target_forms.h that read the target facts (out of line, so
// that a fact recompiles only the units that read it).

bool cast_to_char_takes_varchar(Dialect source, Dialect target) {
  // Concerns CHAR without a length: the source keeps the whole string, but the target would keep
  // one character of it.
  return target_reading_facts(source).bare_char_cast_keeps_string && target_reading_facts(target).bare_char_is_one_character;
}

bool cast_keeps_whole_string(Dialect source, Dialect target) {
  return target_reading_facts(source).character_casts_keep_string && target_reading_facts(target).character_casts_cut;
}

// Tells how a source's cast shortens a string where the target's cast would leave it whole, so
// that the cut can be written out. The result holds the length and whether the value is also
// padded to it. A type with a charset is left out.
std::optional<StringCut> string_cast_cut(Dialect source, Dialect target, const DataType::Character& c) {
  if (c.charset || !target_reading_facts(target).character_casts_keep_string) return std::nullopt;
  const bool fixed = c.spelling == CharacterSpelling::Char || c.spelling == CharacterSpelling::Character ||
                     c.spelling == CharacterSpelling::Nchar || c.spelling == CharacterSpelling::NationalChar ||
                     c.spelling == CharacterSpelling::NationalCharacter;
  switch (target_reading_facts(source).character_cast_cut) {
    case CharacterCastCut::CutsAndPads:
      // CHAR without a length counts as one character and gives {1, true}; VARCHAR(10) gives {10,
      // false}. VARCHAR without a length cuts nothing.
      if (c.size || fixed) return StringCut{c.size.value_or(1), fixed};
      break;
    case CharacterCastCut::CutsSizedChar:
      // Here only a fixed type with a length cuts, and it does not pad: CHAR(5) gives {5, false},
      // VARCHAR(5) gives nothing.
      if (c.size && fixed) return StringCut{*c.size, false};
      break;
    case CharacterCastCut::None: break;
  }
  return std::nullopt;
}

// An integer such as 1 in `1 << 40` has room for the result in 64 bits but not in 32.
// shifted_integer_literal finds the literal that this concerns.
bool shifted_literal_widened(Dialect source, Dialect target) {
  return target_reading_facts(source).integer_literals_64_bit && target_reading_facts(target).integer_literals_32_bit;
}

// The source's backslash escapes in a LIKE pattern without being declared, and the target has no
// default escape, so the escape has to be spelled out for a pattern such as 'a\%'.
bool like_escape_written(Dialect source, Dialect target) {
  return target_reading_facts(source).like_escape == LikeEscape::Backslash &&
         target_reading_facts(target).like_escape == LikeEscape::None;
}

// The reverse case: the source's backslash is an ordinary character, and the target would take it
// for an escape.
bool like_no_escape_written(Dialect source, Dialect target) {
  return target_reading_facts(source).like_escape == LikeEscape::None &&
         target_reading_facts(target).like_escape == LikeEscape::Backslash;
}

// For `x IN ()`, which the source evaluates as a plain truth value and the target cannot read.
bool empty_in_list_written_as_truth(Dialect source, Dialect target) {
  return target_reading_facts(source).empty_in_list_is_truth && !target_reading_facts(target).reads_empty_in_list;
}

// False where both dialects use braces, so it marks a change of form and not simply what the
// target can read.
bool struct_written_in_braces(Dialect source, Dialect target) {
  return target_reading_facts(target).structs_in_braces && !target_reading_facts(source).structs_in_braces;
}

}  // namespace korvel
