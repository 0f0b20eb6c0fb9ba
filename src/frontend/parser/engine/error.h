// Parse errors: what the grammar expected, what it found, where, and which
// kind of failure it was. Errors travel up by return value (`Result<T>`);
// the first one to reach a driver ends the statement or the parse.
#pragma once
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "syntax/vocab/lex_error.h"
#include "syntax/vocab/span.h"
#include "frontend/parser/expected/text.h"

namespace korvel {

// A text of an error: a static phrase (referenced) or a text built at run
// time (owned). Equality compares content.
class ErrorText {
 public:
  ErrorText() = default;
  static ErrorText of(std::string_view static_text) { return ErrorText(static_text); }
  static ErrorText owned(std::string text) { return ErrorText(std::move(text)); }

  std::string_view view() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return std::get<std::string_view>(v_);
  }
  bool is_owned() const { return std::holds_alternative<std::string>(v_); }
  friend bool operator==(const ErrorText& a, const ErrorText& b) { return a.view() == b.view(); }

 private:
  explicit ErrorText(std::string_view s) : v_(s) {}
  explicit ErrorText(std::string s) : v_(std::move(s)) {}
  std::variant<std::string_view, std::string> v_;
};

// The kind of a parse error. The values are those of the error codes
// (lex_error.h): 0..12 the lexical kinds (a LexErrorKind carried over as
// is), 13 syntax, 14 the recursion limit.
enum class ParseErrorKind : uint8_t {
  Syntax = PARSE_ERROR_SYNTAX,
  RecursionLimit = PARSE_ERROR_RECURSION_LIMIT,
};
// The kind of a parse error that is a lexical error.
constexpr ParseErrorKind lexical_error_kind(LexErrorKind k) { return static_cast<ParseErrorKind>(k); }

// The record is kept out of line so that a `Result<T>` on the success path
// stays about as small as `T`; errors are built only on failure paths.
class ParseError {
 public:
  struct Detail {
    ErrorText expected;
    std::optional<ErrorText> found;  // absent at end of input
    Span span;
    ParseErrorKind kind;
  };

  ParseError(ErrorText expected, std::optional<ErrorText> found, Span span, ParseErrorKind kind)
      : d_(std::make_unique<Detail>(Detail{std::move(expected), std::move(found), span, kind})) {}
  ParseError(const ParseError& o) : d_(std::make_unique<Detail>(*o.d_)) {}
  ParseError(ParseError&&) noexcept = default;
  ParseError& operator=(const ParseError& o) {
    if (this != &o) d_ = std::make_unique<Detail>(*o.d_);
    return *this;
  }
  ParseError& operator=(ParseError&&) noexcept = default;

  std::string_view expected() const { return d_->expected.view(); }
  // The found text, or nothing at end of input.
  std::optional<std::string_view> found() const {
    if (!d_->found) return std::nullopt;
    return d_->found->view();
  }
  Span span() const { return d_->span; }
  ParseErrorKind kind() const { return d_->kind; }
  const Detail& detail() const { return *d_; }

  bool is_lexical() const { return std::to_underlying(d_->kind) < PARSE_ERROR_SYNTAX; }
  // An error that no other reading can avoid: bad text (the cursor keeps
  // giving the same lexical error at that token). Trial parses pass it on.
  bool passes_through_trials() const { return is_lexical(); }
  // "expected X, found Y at bytes S..E" (or the recursion-limit text).
  std::string message() const;
  // "syntax", "recursion_limit_exceeded", or a lexical code.
  std::string_view code() const;

  // Equal spans, kinds and expected texts, and found parts both absent or
  // both present with equal text.
  friend bool operator==(const ParseError& a, const ParseError& b) {
    return a.d_->span == b.d_->span && a.d_->kind == b.d_->kind && a.d_->expected == b.d_->expected &&
           a.d_->found == b.d_->found;
  }

 private:
  std::unique_ptr<Detail> d_;
};

template <class T>
using Result = std::expected<T, ParseError>;
using Fail = std::unexpected<ParseError>;

// ---------------------------------------------------------------------------
// Span-only constructors (those that look at the current token are members of
// the Parser).
// ---------------------------------------------------------------------------

// {expected, found, span, Syntax} exactly as given.
inline ParseError make_parse_error(uint32_t start, uint32_t end, ErrorText expected,
                                   std::optional<ErrorText> found) {
  return ParseError(std::move(expected), std::move(found), make_span(start, end), ParseErrorKind::Syntax);
}
inline ParseError error_at(uint32_t start, uint32_t end, ExpectedText expected, std::optional<ErrorText> found) {
  return make_parse_error(start, end, ErrorText::of(expected), std::move(found));
}
inline ParseError error_at_texts(uint32_t start, uint32_t end, ExpectedText expected, std::string_view found) {
  return make_parse_error(start, end, ErrorText::of(expected), ErrorText::of(found));
}
// The three builders below are defined in error.cpp, so that the texts they
// raise are no dependency of this header, which most of the front end includes.
// A `$` parameter whose digits overflow u32.
ParseError error_positional_index(Span span, std::string_view token_text);
// A type modifier above u32: found is "out-of-range type modifier " and the digits.
ParseError error_type_modifier_out_of_range(Span span, std::string_view token_text);
// A lexical error met while parsing: "a well-formed SQL token", the lexical
// message as found, the error's span and kind (so its code is the lexical code).
ParseError parse_error_from_lex(LexError e);

}  // namespace korvel

// Propagation of errors. `TRY(expr)` evaluates a Result and yields its value,
// or returns the error from the enclosing function; `TRY_VOID(expr)` does the
// same for a Result<void>.
#define KORVEL_CAT2(a, b) a##b
#define KORVEL_CAT(a, b) KORVEL_CAT2(a, b)
#define TRY(...)                                                                      \
  ({                                                                                  \
    auto&& KORVEL_CAT(_try_r, __LINE__) = (__VA_ARGS__);                              \
    if (!KORVEL_CAT(_try_r, __LINE__)) [[unlikely]]                                   \
      return ::korvel::Fail(std::move(KORVEL_CAT(_try_r, __LINE__)).error());          \
    std::move(*KORVEL_CAT(_try_r, __LINE__));                                         \
  })
#define TRY_VOID(...)                                                                 \
  do {                                                                                \
    auto&& KORVEL_CAT(_try_r, __LINE__) = (__VA_ARGS__);                              \
    if (!KORVEL_CAT(_try_r, __LINE__)) [[unlikely]]                                   \
      return ::korvel::Fail(std::move(KORVEL_CAT(_try_r, __LINE__)).error());          \
  } while (0)
