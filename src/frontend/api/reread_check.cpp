#include "frontend/api/reread_check.h"

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "frontend/tokenizer/stream.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/byte_words.h"

namespace korvel {

namespace {

struct Tokens {
  std::string_view text;
  std::span<const Token> tokens;

  std::string_view at(size_t i) const { return text.substr(tokens[i].span.start, tokens[i].span.end - tokens[i].span.start); }
  bool is_word(size_t i) const {
    return tokens[i].kind == TokenKind::Word || tokens[i].kind == TokenKind::Keyword;
  }
  bool is(size_t i, TokenKind kind) const { return tokens[i].kind == kind; }
  bool word_is(size_t i, std::string_view w) const { return is_word(i) && ascii_iequals(at(i), w); }
};

// Runs `accepts` on the tokens of `text` in every dialect until one accepts.
template <class F>
bool some_dialect_accepts(std::string_view text, F accepts) {
  for (int d = DIALECT_COUNT - 1; d >= 0; --d) {  // lenient first
    auto tokens = tokenize_for_dialect(text, static_cast<Dialect>(d));
    if (!tokens || tokens->empty()) continue;
    if (tokens->front().span.start != 0 || tokens->back().span.end != text.size()) continue;
    if (accepts(Tokens{text, *tokens})) return true;
  }
  return false;
}

bool is_sign(const Tokens& t, size_t i) { return t.is(i, TokenKind::Operator) && (t.at(i) == "-" || t.at(i) == "+"); }

// A number, with the sign a SET value's literal carries: -1, +1.5.
bool signed_number(const Tokens& t) {
  const size_t n = t.tokens.size();
  return (n == 1 && t.is(0, TokenKind::Number)) || (n == 2 && is_sign(t, 0) && t.is(1, TokenKind::Number));
}

// Steps over a precision `(n)` at token `i`, if there is one there.
size_t after_precision(const Tokens& t, size_t i) {
  const size_t n = t.tokens.size();
  if (i + 2 < n && t.at(i) == "(" && t.is(i + 1, TokenKind::Number) && t.at(i + 2) == ")") return i + 3;
  return i;
}

// [introducer] string... [UESCAPE string], from token `i` to the end.
bool strings_from(const Tokens& t, size_t i) {
  const size_t n = t.tokens.size();
  if (i < n && t.is_word(i) && t.at(i).starts_with('_')) ++i;  // _utf8'...'
  size_t strings = 0;
  while (i < n && t.is(i, TokenKind::String)) {
    ++i;
    ++strings;
  }
  if (strings == 0) return false;
  if (i + 2 == n && t.word_is(i, "uescape") && t.is(i + 1, TokenKind::String)) return true;
  return i == n;
}

// Words that name a date, time or timestamp type or its time-zone clause.
bool is_datetime_word(std::string_view w) {
  std::string lower;
  for (char c : w) lower.push_back(ascii_lower(c));
  return lower.find("date") != std::string::npos || lower.find("time") != std::string::npos || lower == "with" ||
         lower == "without" || lower == "local" || lower == "zone";
}

// TIMESTAMP(3) WITHOUT TIME ZONE '...'
bool datetime_phrase(const Tokens& t) {
  size_t i = 0;
  while (i < t.tokens.size() && t.is_word(i) && is_datetime_word(t.at(i))) i = after_precision(t, i + 1);
  return i > 0 && strings_from(t, i);
}

// The words of interval units: DAY, HOURS, DAY_HOUR, YEAR_MONTH, TO, ...
bool is_unit_word(std::string_view w) {
  static constexpr std::string_view UNITS[] = {
      "year",  "month",  "week",   "day",     "hour",       "minute",   "second",     "quarter", "decade",
      "century", "centuries", "millennium", "millennia", "millisecond", "microsecond", "nanosecond", "to",
      "years", "months", "weeks",  "days",    "hours",      "minutes",  "seconds",    "quarters", "decades",
      "milliseconds", "microseconds", "nanoseconds"};
  size_t start = 0;
  while (start <= w.size()) {
    size_t end = w.find('_', start);
    if (end == std::string_view::npos) end = w.size();
    std::string_view part = w.substr(start, end - start);
    bool known = false;
    for (std::string_view u : UNITS) known = known || ascii_iequals(part, u);
    if (!known) return false;
    start = end + 1;
  }
  return true;
}

// The value and unit words of an interval, from token `i` to the end.
bool interval_value_from(const Tokens& t, size_t i) {
  const size_t n = t.tokens.size();
  if (i < n && is_sign(t, i)) ++i;
  if (i < n && t.is(i, TokenKind::Number)) {
    ++i;
  } else if (i < n && t.at(i) == "(") {
    // INTERVAL (expr) unit: the parser keeps the whole phrase as the
    // literal, so the value is any balanced group within one statement
    size_t depth = 0;
    do {
      if (t.at(i) == "(") ++depth;
      if (t.at(i) == ")") --depth;
      if (t.at(i) == ";") return false;
      ++i;
    } while (i < n && depth > 0);
    if (depth != 0) return false;
  } else {
    size_t strings = 0;
    while (i < n && t.is(i, TokenKind::String)) {
      ++i;
      ++strings;
    }
    if (strings == 0) return false;
  }
  // unit words, each with an optional precision: DAY(2) TO SECOND(3)
  while (i < n) {
    if (!t.is_word(i) || !is_unit_word(t.at(i))) return false;
    i = after_precision(t, i + 1);
  }
  return true;
}

// [INTERVAL [(precision)]] value [unit words]; `INTERVAL (2) DAY` reads the
// group as the value, `INTERVAL (3) '1'` as a precision.
bool interval_phrase(const Tokens& t) {
  if (t.tokens.empty() || !t.word_is(0, "interval")) return interval_value_from(t, 0);
  const size_t after = after_precision(t, 1);
  return (after != 1 && interval_value_from(t, after)) || interval_value_from(t, 1);
}

struct LiteralShape {
  const Tokens& t;
  bool operator()(const LiteralKind::Integer&) const { return signed_number(t); }
  bool operator()(const LiteralKind::Float&) const { return signed_number(t); }
  bool operator()(const LiteralKind::Decimal&) const { return signed_number(t); }
  bool operator()(const LiteralKind::String&) const { return strings_from(t, 0); }
  bool operator()(const LiteralKind::Boolean&) const {
    return t.tokens.size() == 1 && (t.word_is(0, "true") || t.word_is(0, "false"));
  }
  bool operator()(const LiteralKind::Null&) const { return t.tokens.size() == 1 && t.word_is(0, "null"); }
  bool operator()(const LiteralKind::Date&) const { return datetime_phrase(t); }
  bool operator()(const LiteralKind::Time&) const { return datetime_phrase(t); }
  bool operator()(const LiteralKind::Timestamp&) const { return datetime_phrase(t); }
  bool operator()(const LiteralKind::Interval&) const { return interval_phrase(t); }
  // The bit-string token, and the plain strings the parser joins to it
  // (`X'FF' 'AB'`: a run may start with a prefixed string).
  bool operator()(const LiteralKind::BitString&) const {
    const size_t n = t.tokens.size();
    if (n == 0 || !(t.is(0, TokenKind::String) || t.is(0, TokenKind::Number))) return false;
    for (size_t i = 1; i < n; ++i) {
      if (!t.is(i, TokenKind::String) || !(t.at(i).starts_with('\'') || t.at(i).starts_with('"'))) return false;
    }
    return true;
  }
  bool operator()(const LiteralKind::Money&) const {
    return t.tokens.size() == 1 && !t.is(0, TokenKind::Punctuation) && !t.is(0, TokenKind::Operator);
  }
};

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The common shapes, which every dialect reads as one token, are told
// without a tokenizer: a plain word, a plain run of digits, a plain
// single-quoted string.
bool plain_word(std::string_view s) {
  if (s.empty() || !(is_ascii_letter(s[0]) || s[0] == '_')) return false;
  for (char c : s)
    if (!(is_ascii_letter(c) || is_ascii_digit(c) || c == '_')) return false;
  return true;
}

bool plain_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!is_ascii_digit(c)) return false;
  return true;
}

// A string in single or double quotes whose quotes inside are doubled, and
// that holds no backslash and no NUL byte (which no dialect lets into a
// string): mysql reads either as one string. Its inside is read a piece at
// a time, so that a long string of a document's escaped source is not
// copied to be looked at.
bool plain_string(SourceText source, Span span) {
  if (span.end - span.start < 2) return false;
  const char quote = source[span.start];
  if ((quote != '\'' && quote != '"') || source[span.end - 1] != quote) return false;
  bool plain = true;
  bool odd = false;  // an odd run of quotes just met
  source.for_each_piece(span.start + 1, span.end - span.start - 2, [&](std::string_view piece) {
    for (size_t k = 0; plain && k < piece.size(); ++k) {
      // eight bytes at a time past those that need no look
      while (!odd && piece.size() - k >= 8) {
        const uint64_t w = byte_word(piece.data() + k);
        if ((byte_flags(w, quote) | byte_flags(w, '\\') | byte_flags(w, 0)) != 0) break;
        k += 8;
      }
      if (k == piece.size()) break;
      const char c = piece[k];
      if (c == quote) {
        odd = !odd;
      } else {
        plain = !odd && c != '\\' && c != '\0';
      }
    }
  });
  return plain && !odd;
}

}  // namespace

bool rereads_as_one_word(std::string_view text) {
  if (plain_word(text)) return true;
  return some_dialect_accepts(text, [](const Tokens& t) { return t.tokens.size() == 1 && t.is_word(0); });
}

bool rereads_as_one_literal(std::string_view slice, const LiteralKind& kind) {
  return rereads_as_one_literal(slice, Span{0, static_cast<uint32_t>(slice.size())}, kind);
}

bool rereads_as_one_literal(SourceText source, Span span, const LiteralKind& kind) {
  if (std::holds_alternative<LiteralKind::String>(kind.v) && plain_string(source, span)) return true;
  const std::string_view slice = source.substr(span.start, span.end - span.start);
  if (std::holds_alternative<LiteralKind::Integer>(kind.v) && plain_digits(slice)) return true;
  return some_dialect_accepts(slice, [&kind](const Tokens& t) { return std::visit(LiteralShape{t}, kind.v); });
}

}  // namespace korvel
