// Names and literals as the two sides' dialects read them: rendering for
// another dialect writes a name's quote and a string's quotes and escapes
// in the target's spelling (syntax/render/target_forms.h), so the read-back
// is compared by what those spellings mean.
#include "frontend/api/compare/comparer.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/target_forms.h"
#include "syntax/vocab/ascii.h"

namespace korvel::tree_compare {

// The comparison's part of each literal meaning row
// (syntax/render/facts/meanings.h): nothing where the row says nothing of
// the two literals, else whether they are one (a difference is recorded).
// Every pair of literals asks each row: each is inlined into the dispatch,
// where the kind and dialect tests they open with are made once. A row of
// Both has a part of two expressions as well, which only it defines.
struct LiteralMeaningComparison {
#define KORVEL_LITERAL_MEANING_COMPARISON_(name, ...)                                                                   \
  [[gnu::always_inline]] static inline std::optional<bool> name(const Literal& a, const Literal& b, Comparer& c); \
  static std::optional<bool> name(const Expr& a, const Expr& b, Comparer& c);
  KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_COMPARISON_)
#undef KORVEL_LITERAL_MEANING_COMPARISON_
};

std::optional<bool> Comparer::same_literal_meaning(const Literal& a, const Literal& b) {
#define KORVEL_LITERAL_MEANING_ASK_(name, ...) \
  if (std::optional<bool> same = LiteralMeaningComparison::name(a, b, *this)) return same;
  KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_ASK_)
#undef KORVEL_LITERAL_MEANING_ASK_
  return std::nullopt;
}

std::optional<bool> Comparer::same_literal_meaning(const Expr& a, const Expr& b) {
  if (!a_.dialect || !b_.dialect || *a_.dialect == *b_.dialect) return std::nullopt;
#define KORVEL_LITERAL_MEANING_ASK_(name, place, compared, ...)                               \
  if constexpr (LiteralCompared::compared == LiteralCompared::Both) {                           \
    if (std::optional<bool> same = LiteralMeaningComparison::name(a, b, *this)) return same;    \
  }
  KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_ASK_)
#undef KORVEL_LITERAL_MEANING_ASK_
  return std::nullopt;
}

// mysql's b'101' and the target's X'05' (one kind, two radixes), X'41' and
// 65 where arithmetic took it (two kinds): the same bytes or number
std::optional<bool> LiteralMeaningComparison::HexBytes(const Literal& a, const Literal& b, Comparer& c) {
  if (!c.same_hex_bytes(a, b)) return std::nullopt;
  return true;
}

// DATE '2024-01-02' and the string a target whose values of time are text
// gets for it
std::optional<bool> LiteralMeaningComparison::TemporalText(const Literal& a, const Literal& b, Comparer& c) {
  if (a.kind.v.index() == b.kind.v.index() || !c.same_temporal_text(a, b)) return std::nullopt;
  return true;
}

// INTERVAL '1-6' YEAR TO MONTH and the target's INTERVAL '1 year 6 months'
std::optional<bool> LiteralMeaningComparison::IntervalInWords(const Literal& a, const Literal& b, Comparer& c) {
  if (!std::holds_alternative<LiteralKind::Interval>(a.kind.v) ||
      !std::holds_alternative<LiteralKind::Interval>(b.kind.v) || !c.same_interval_in_words(a, b))
    return std::nullopt;
  return true;
}

// mysql's INTERVAL '1:30' HOUR_MINUTE, an expression, and the target's
// INTERVAL '1 hour 30 minutes'
std::optional<bool> LiteralMeaningComparison::IntervalInWords(const Expr& a, const Expr& b, Comparer& c) {
  const auto* interval = std::get_if<Expr::Interval>(&a.v);
  const auto* lit = std::get_if<Expr::Literal>(&b.v);
  if (interval == nullptr || lit == nullptr || !c.same_interval_in_words(*interval, lit->literal)) return std::nullopt;
  return true;
}

// duckdb's INTERVAL 1 DAY and the target's INTERVAL '1' DAY
std::optional<bool> LiteralMeaningComparison::IntervalNumberAsString(const Literal& a, const Literal& b, Comparer& c) {
  const auto* ka = std::get_if<LiteralKind::Interval>(&a.kind.v);
  const auto* kb = std::get_if<LiteralKind::Interval>(&b.kind.v);
  if (ka == nullptr || kb == nullptr || !ka->fields || ka->precision || ka->fields != kb->fields || kb->precision ||
      !c.a_.dialect || !c.b_.dialect || !interval_number_as_string(*c.a_.dialect, *c.b_.dialect, *ka->fields))
    return std::nullopt;
  const std::string words = Comparer::literal_words(c.a_, a);
  const std::optional<std::string_view> number = interval_literal_number(words);
  if (!number) return std::nullopt;
  const std::string_view tb = slice(c.b_.source, b.meta.span);
  const size_t open = tb.find('\'');
  if (open != std::string_view::npos && tb.substr(open + 1, number->size()) == *number &&
      tb.substr(open + 1 + number->size(), 1) == "'")
    return true;
  return std::nullopt;
}

// sqlite's 0x41 (postgres's 0o17) and the number it spells
std::optional<bool> LiteralMeaningComparison::HexInteger(const Literal& a, const Literal& b, Comparer& c) {
  if (!c.a_.dialect || !c.b_.dialect || c.a_.dialect == c.b_.dialect ||
      !std::holds_alternative<LiteralKind::Integer>(a.kind.v) || !std::holds_alternative<LiteralKind::Integer>(b.kind.v))
    return std::nullopt;
  const std::string_view ta = slice(c.a_.source, a.meta.span);
  const std::optional<RadixSplit> digits = radix_integer_digits(*c.a_.dialect, *c.b_.dialect, ta);
  if (!digits) return std::nullopt;
  const std::optional<std::string> number = radix_integer_text(*c.a_.dialect, *digits);
  return (number && slice(c.b_.source, b.meta.span) == *number) || c.differs(a.meta.span, b.meta.span, "Expr::Literal");
}

// sqlite's 0xFFFFFFFFFFFFFFFF and the target's -1, -0xFFFFFFFFFFFFFFFF
// and the target's 1: the number under a sign on one side
std::optional<bool> LiteralMeaningComparison::HexInteger(const Expr& a, const Expr& b, Comparer& c) {
  const auto* hex = std::get_if<Expr::Literal>(&a.v);
  const auto* negated = std::get_if<Expr::UnaryOp>(&b.v);
  if (hex && negated && negated->op == UnaryOperator::Minus &&
      std::holds_alternative<LiteralKind::Integer>(hex->literal.kind.v)) {
    const auto* number = std::get_if<Expr::Literal>(&negated->expr->v);
    const std::optional<RadixSplit> digits =
        radix_integer_digits(*c.a_.dialect, *c.b_.dialect, slice(c.a_.source, hex->literal.meta.span));
    if (number && digits && std::holds_alternative<LiteralKind::Integer>(number->literal.kind.v)) {
      const std::optional<std::string> text = radix_integer_text(*c.a_.dialect, *digits);
      return text && text->front() == '-' &&
             std::string_view(*text).substr(1) == slice(c.b_.source, number->literal.meta.span);
    }
  }
  const auto* negation = std::get_if<Expr::UnaryOp>(&a.v);
  const auto* positive = std::get_if<Expr::Literal>(&b.v);
  if (negation && positive && std::holds_alternative<LiteralKind::Integer>(positive->literal.kind.v)) {
    const std::optional<std::string> text =
        negated_hex_integer_text(*c.a_.dialect, *c.b_.dialect, *negation, c.a_.source);
    if (text && !text->empty()) return *text == slice(c.b_.source, positive->literal.meta.span);
  }
  return std::nullopt;
}

// duckdb's 1_000 and the target's 1000: the digits alike
std::optional<bool> LiteralMeaningComparison::DigitSeparators(const Literal& a, const Literal& b, Comparer& c) {
  const bool number = std::holds_alternative<LiteralKind::Integer>(a.kind.v) ||
                      std::holds_alternative<LiteralKind::Decimal>(a.kind.v) ||
                      std::holds_alternative<LiteralKind::Float>(a.kind.v);
  if (!number || !c.a_.dialect || !c.b_.dialect || c.a_.dialect == c.b_.dialect ||
      a.kind.v.index() != b.kind.v.index() || !target_reading_facts(*c.b_.dialect).lacks_digit_separators)
    return std::nullopt;
  const std::string_view ta = slice(c.a_.source, a.meta.span);
  if (ta.find('_') == std::string_view::npos) return std::nullopt;
  std::string digits;
  for (char ch : ta)
    if (ch != '_') digits.push_back(ch);
  return slice(c.b_.source, b.meta.span) == digits || c.differs(a.meta.span, b.meta.span, "Expr::Literal");
}

// an integer past 64 bits for a target that reads a float: the printer
// refuses it, so no read-back holds the two
std::optional<bool> LiteralMeaningComparison::WideInteger(const Literal&, const Literal&, Comparer&) {
  return std::nullopt;
}

// sqlite's string in arithmetic and the target's number of it: 7, 2.5e0
// (a negative one is a sign of it: the part of two expressions)
std::optional<bool> LiteralMeaningComparison::StringAsNumber(const Literal& a, const Literal& b, Comparer& c) {
  if (!c.a_.dialect || !c.b_.dialect || !std::holds_alternative<LiteralKind::String>(a.kind.v) ||
      (!std::holds_alternative<LiteralKind::Integer>(b.kind.v) && !std::holds_alternative<LiteralKind::Float>(b.kind.v)) ||
      !target_arithmetic_facts(*c.b_.dialect).arithmetic_binds_no_strings)
    return std::nullopt;
  const std::optional<StringNumber> number = string_number(*c.a_.dialect, a, slice(c.a_.source, a.meta.span));
  if (!number || number->negative) return std::nullopt;
  return string_number_text(*number) == slice(c.b_.source, b.meta.span) ||
         c.differs(a.meta.span, b.meta.span, "Expr::Literal");
}

// sqlite's negative string in arithmetic, '-7', and the target's -7: the
// number under a minus
std::optional<bool> LiteralMeaningComparison::StringAsNumber(const Expr& a, const Expr& b, Comparer& c) {
  const auto* string = std::get_if<Expr::Literal>(&a.v);
  const auto* sign = std::get_if<Expr::UnaryOp>(&b.v);
  if (string == nullptr || sign == nullptr || sign->op != UnaryOperator::Minus ||
      !target_arithmetic_facts(*c.b_.dialect).arithmetic_binds_no_strings)
    return std::nullopt;
  const auto* number = std::get_if<Expr::Literal>(&sign->expr->v);
  const std::optional<StringNumber> n =
      number ? string_number(*c.a_.dialect, string->literal, slice(c.a_.source, string->literal.meta.span))
             : std::nullopt;
  if (!n || !n->negative) return std::nullopt;
  // the string's number is the minus and the digits the target writes
  const auto text = string_number_text(*n);
  const std::string_view written = text;
  return (written.starts_with('-') && written.substr(1) == slice(c.b_.source, number->literal.meta.span)) ||
         c.differs(string->literal.meta.span, sign->meta.span, "Expr::Literal");
}

// duckdb's and postgres's string compared with a boolean and the target's
// boolean it reads as
std::optional<bool> LiteralMeaningComparison::StringAsBoolean(const Literal& a, const Literal& b, Comparer& c) {
  const auto* boolean = std::get_if<LiteralKind::Boolean>(&b.kind.v);
  if (!c.a_.dialect || !c.b_.dialect || boolean == nullptr || !std::holds_alternative<LiteralKind::String>(a.kind.v) ||
      !boolean_text_written_as_word(*c.a_.dialect, *c.b_.dialect))
    return std::nullopt;
  const std::optional<bool> value = string_read_as_boolean(*c.a_.dialect, slice(c.a_.source, a.meta.span));
  if (!value) return std::nullopt;
  return *value == boolean->value || c.differs(a.meta.span, b.meta.span, "Expr::Literal");
}

bool Comparer::same_literal_text(const Literal& a, const Literal& b) const {
  const std::string_view ta = slice(a_.source, a.meta.span);
  const std::string_view tb = slice(b_.source, b.meta.span);
  if (!a_.dialect || !b_.dialect || a_.dialect == b_.dialect) return ta == tb;
  if (std::holds_alternative<LiteralKind::String>(a.kind.v)) {
    if (ta == tb && is_plain_string(ta)) return true;
    // by the characters each engine reads (a backslash escape in bigquery's
    // strings, though its grammar takes the backslash as itself)
    const StringLiteralSyntax sa = engine_string_literals(*a_.dialect);
    const StringLiteralSyntax sb = engine_string_literals(*b_.dialect);
    if (ta == tb && sa == sb) return true;
    // a long literal without escapes on both sides: its characters as written
    const std::optional<std::string_view> pa = unescaped_string_body(ta, sa);
    const std::optional<std::string_view> pb = pa ? unescaped_string_body(tb, sb) : std::nullopt;
    if (pa && pb) return *pa == *pb;
    std::optional<StringReading> ra = read_string_literal(ta, sa);
    std::optional<StringReading> rb = read_string_literal(tb, sb);
    // A text outside the forms read here is compared as written.
    if (!ra || !rb) return ta == tb;
    return ra->value == rb->value && ra->introducer == rb->introducer && ra->bytes == rb->bytes;
  }
  // a hex or bit literal of bytes (mysql's 0x41 or 0b101) taken by
  // arithmetic, written as the number it spells (hex_binary_digits asks the
  // source's facts, TargetFacts::hex_literals_are_bytes)
  if (std::holds_alternative<LiteralKind::Integer>(a.kind.v)) {
    if (std::optional<std::string> digits = hex_binary_digits(*a_.dialect, ta)) {
      const std::optional<std::string> number = hex_number_text(*digits);
      // a dialect without an engine keeps the text as a value
      const bool kept = ta == tb && !target_facts(*b_.dialect).has_engine;
      return kept || (number && tb == *number);
    }
  }
  // X'...' is bytes in some dialects and a bit string in others.
  if (const auto* bits = std::get_if<LiteralKind::BitString>(&a.kind.v);
      bits && bits->radix == BitStringRadix::Hex &&
      target_reads(Spelling::HexString, *a_.dialect) != target_reads(Spelling::HexString, *b_.dialect))
    return false;
  // a typed literal is written without the comments between its words
  return ta == tb || literal_words(a_, a) == tb;
}

std::string Comparer::literal_words(const Side& side, const Literal& literal) {
  const std::string_view text = slice(side.source, literal.meta.span);
  if (!side.dialect) return std::string(text);
  const DialectFeatures& features = features_of(*side.dialect);
  return literal_text_without_comments(text, features.string_literals, *features.scan).value_or(std::string(text));
}

bool Comparer::same_hex_bytes(const Literal& a, const Literal& b) const {
  // the source's hex and bit literals are bytes (mysql's), the target's not
  if (!a_.dialect || !b_.dialect || !target_facts(*a_.dialect).hex_literals_are_bytes ||
      target_facts(*b_.dialect).hex_literals_are_bytes)
    return false;
  if (!std::holds_alternative<LiteralKind::Integer>(a.kind.v) && !std::holds_alternative<LiteralKind::BitString>(a.kind.v))
    return false;
  const std::optional<std::string> digits = hex_binary_digits(*a_.dialect, slice(a_.source, a.meta.span));
  if (!digits) return false;
  const std::string_view tb = slice(b_.source, b.meta.span);  // X'0141', or 321 where arithmetic took it
  if (std::holds_alternative<LiteralKind::Integer>(b.kind.v)) {
    const std::optional<std::string> number = hex_number_text(*digits);
    return number && tb == *number;
  }
  const auto* bits = std::get_if<LiteralKind::BitString>(&b.kind.v);
  if (bits == nullptr || bits->radix != BitStringRadix::Hex || !target_reads(Spelling::HexString, *b_.dialect))
    return false;
  if (tb.size() < 3 || tb[1] != '\'' || tb.back() != '\'') return false;
  return ascii_iequals(tb.substr(2, tb.size() - 3), *digits);
}

namespace {

// A name written as a string ('x', and "x" where that is a string) names
// what a delimited one does.
bool delimited(QuoteStyle quote) { return quote != QuoteStyle::None; }

}  // namespace

// The same text, and the quote the same as delimited or not: a dialect's
// name quotes all mean one thing, and a bare name is its quoted self
// where the target folds no letter of it.
bool Comparer::same_ident(const Ident& a, const Ident& b) const {
  const std::optional<std::string_view> text = b_.resolver.lookup(b.sym);
  if (a_.resolver.lookup(a.sym) != text) return false;
  if (delimited(a.quote) == delimited(b.quote)) return true;
  return text && quoting_keeps_name(target_.dialect, *text);
}

std::optional<bool> Comparer::same_quoted_path(const ObjectName& a, const ObjectName& b) {
  if (!a_.dialect || !b_.dialect || !target_facts(*a_.dialect).quoted_name_is_path || target_facts(*b_.dialect).quoted_name_is_path)
    return std::nullopt;
  // a path written as its names makes the target's name longer
  if (a.size() == b.size()) return std::nullopt;
  bool any_path = false;
  for (const Ident& part : a) any_path = any_path || part.quote == QuoteStyle::Backtick;
  if (!any_path) return std::nullopt;
  uint32_t at = 0;
  auto next_is = [&](std::string_view text) {
    if (at == b.size()) return false;
    const Ident& written = b.begin()[at++];
    return written.quote != QuoteStyle::None && b_.resolver.lookup(written.sym) == text;
  };
  bool same_names = true;
  for (const Ident& part : a) {
    std::string_view names[8];
    size_t count = 0;
    const std::optional<std::string_view> text = a_.resolver.lookup(part.sym);
    if (part.quote == QuoteStyle::Backtick && text && split_quoted_path(*text, names, count)) {
      for (size_t i = 0; same_names && i < count; ++i) same_names = next_is(names[i]);
    } else {
      same_names = at < b.size() && same(part, b.begin()[at++]);
    }
    if (!same_names) break;
  }
  if (same_names && at == b.size()) return true;
  const Span first = a.size() != 0 ? a.begin()[0].meta.span : UNKNOWN_SPAN;
  const Span written = b.size() != 0 ? b.begin()[0].meta.span : UNKNOWN_SPAN;
  return differs(first, written, "ObjectName");
}

}  // namespace korvel::tree_compare
