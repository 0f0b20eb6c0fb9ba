// The truth of a comparison of text with a number in each engine, by the
// values the tree shows (compared_values.h).
#include "syntax/render/compared_values.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "syntax/ast/call.h"
#include "syntax/ast/expr_payloads.h"
#include "syntax/meta_of.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/cast_text_numbers.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/shown_values.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
using namespace value_row_parts;
using namespace shown_values;
namespace {

// What an engine finds of the text against the number: its order, only
// that they differ (texts compared), an error, or what the tree does not show.
enum class Order : uint8_t { Less, Equal, Greater, Unequal, Error, Unknown };

Order order_of(double a, double b) { return a < b ? Order::Less : a > b ? Order::Greater : Order::Equal; }


// How the engine takes a branch of a CASE or COALESCE it compares: as it
// is (a text of no affinity in sqlite), cast to the branches' type of a
// number, as the text of the branches' text type, or as a boolean beside
// strings (duckdb's CASE WHEN c THEN 1 < 2 ELSE '7' END).
enum class Branch : uint8_t { None, AsItIs, AsNumber, AsText, AsBoolean };

// The order the engine reading strings as the number's type (duckdb, or
// postgres: `strict`) finds of the number `x` against `n`: the readings of
// a cast that rounds to an integer's or the literal's scale all agree, else
// Unknown; past the literal's type (an INTEGER's 2^31, a DECIMAL(2, 1)'s
// 10) the cast refuses it (not of a branch, whose type is the branches').
Order number_order(double x, int decimals, const ShownNumber& n, bool branch, bool strict, bool of_target) {
  const Order o = order_of(x, n.value);
  const auto agree = [&](double r) { return order_of(r, n.value) == o; };
  // (a cast to an integer rounds half away from zero; the branches' type
  // may be an integer's or not)
  if (x != std::floor(x) && ((n.scale == 0 && !agree(std::round(x))) ||
                             (branch && (!agree(std::floor(x)) || !agree(std::ceil(x))))))
    return Order::Unknown;
  if (n.scale > 0 && (decimals < 0 || decimals > n.scale)) {
    const double unit = std::pow(10.0, n.scale);
    if (!agree(std::floor(x * unit) / unit) || !agree(std::ceil(x * unit) / unit)) return Order::Unknown;
  }
  // (the source's cast of it fails there, or the IN list's wider type than
  // the item's keeps it: the source's truth, where it gives one, is the
  // order)
  const Order past = of_target ? Order::Error : o;
  if (!branch && n.scale == 0 &&
      std::fabs(x) >= (std::fabs(n.value) < 2147483648.0 && !n.wide ? 2147483648.0 : 9.2e18))
    return past;
  if (!branch && !strict && n.scale > 0 && std::fabs(x) >= std::pow(10.0, n.digits - n.scale)) return past;
  return o;
}

Order text_order(Dialect engine, const ShownText& shown, const ShownNumber& n, bool ordered, Branch branch,
                 bool of_target, SourceText source_text) {
  const TargetArithmeticFacts& f = target_arithmetic_facts(engine);
  // (the target's text of an unresolved literal is its cast to text; the
  // source's is the literal in an order, where its text cast has no
  // operator beside a number)
  std::optional<ShownText> cast;
  if (shown.unresolved && (of_target || !ordered)) [[unlikely]] {
    cast = shown;
    cast->literal = false;
    cast->text_affinity = true;
  }
  const ShownText& t = cast ? *cast : shown;
  if (branch == Branch::AsBoolean) return Order::Unknown;  // (a string read as a boolean word)
  // NULL of a text type: NULL, but where the engine's binder takes no text
  // beside a number (duckdb's order of them, postgres's every comparison)
  if (t.null) {
    const bool binds = t.literal || branch == Branch::AsNumber || branch == Branch::AsItIs;
    if (!binds && ((f.integer_text_cast == IntegerTextCast::AnyNumber && ordered) ||
                   f.integer_text_cast == IntegerTextCast::DigitsOnly))
      return Order::Error;
    return Order::Equal;
  }
  if (f.text_never_equals_number) {
    // a text of no affinity is greater than every number; a cast's TEXT
    // affinity makes the number text, whose characters differ where the
    // numbers do
    if (t.literal || branch == Branch::AsItIs) return Order::Greater;
    // (the characters against the number's text, by bytes)
    const std::optional<std::string> number_text =
        t.characters && t.text_affinity ? sqlite_number_text(n, source_text) : std::nullopt;
    if (number_text) {
      const int c = t.characters->compare(*number_text);
      return c < 0 ? Order::Less : c > 0 ? Order::Greater : Order::Equal;
    }
    if (ordered || (t.number && *t.number == n.value)) return Order::Unknown;
    return Order::Unequal;
  }
  if (f.compares_text_with_number_as_doubles) {
    if (t.number) return order_of(*t.number, n.value);
    // (the leading number of 'abc', '0x10' and 'inf' is 0)
    return t.no_number || t.word || t.hex ? order_of(0, n.value) : Order::Unknown;
  }
  if (f.integer_text_cast == IntegerTextCast::AnyNumber) {
    if (t.no_number) return Order::Error;
    // a text but a literal beside a number literal: cast to its type for
    // `=`, refused by the binder for an order
    const bool as_literal = t.literal || branch == Branch::AsNumber;
    if (!as_literal && ordered) return Order::Error;
    if (t.hex && n.scale == 0) return number_order(*t.hex, 0, n, branch == Branch::AsNumber, false, of_target);
    // infinity of a float's type, no integer's or DECIMAL's (an error, or
    // of the IN list's float type unequal)
    if (t.infinity) {
      if (branch == Branch::None && n.scale < 0) return Order::Greater;
      return of_target ? Order::Error : ordered ? Order::Unknown : Order::Unequal;
    }
    if (!t.number) return Order::Unknown;
    return number_order(*t.number, t.decimals, n, branch == Branch::AsNumber, false, of_target);
  }
  if (f.integer_text_cast == IntegerTextCast::DigitsOnly) {
    // postgres: a literal of unknown type takes the number's (its integer
    // input reads digits alone); text beside a number has no operator
    if (!t.literal || branch == Branch::AsText || t.no_number || t.hex) return Order::Error;
    // (a branch beside numbers, read as their type: an infinity's word or a
    // fraction is its numeric's or float's, or fails of an integer's, where
    // the source gives no value to keep; the target's type is not shown)
    if (branch == Branch::AsNumber && !of_target && (t.infinity || (t.number && !t.integral)))
      return t.infinity ? Order::Greater : number_order(*t.number, t.decimals, n, true, true, false);
    if (!t.number) return Order::Unknown;
    if (!t.integral && (n.scale == 0 || branch == Branch::AsNumber))
      return branch == Branch::AsNumber ? Order::Unknown : Order::Error;
    return number_order(*t.number, t.decimals, n, branch == Branch::AsNumber, true, of_target);
  }
  return Order::Unknown;
}

// How `engine` takes the branches of `form` it compares. Where it unifies
// them, by the source's classes of the branches, as the text written for
// the target gives each (a cast of the target's type of the source's
// class): a string literal takes the others' type.
Branch branch_reading(Dialect source, Dialect engine, const Expr& form, SourceText text) {
  if (target_arithmetic_facts(engine).branches_keep_their_class) return Branch::AsItIs;
  if (engine == source) {
    const ValueClass c = value_class(engine, form, text);
    return c.number() ? Branch::AsNumber : c.is(ValueKind::Text) ? Branch::AsText
           : c.is(ValueKind::Boolean) ? Branch::AsBoolean : Branch::None;
  }
  bool numbers = false, texts = false, truths = false;
  every_branch(form, [&](const Expr& b) {
    if (null_literal(b) || string_literal(b) != nullptr) return true;
    const ValueClass c = value_class(source, b, text);
    if (c.number()) numbers = true;
    else if (c.is(ValueKind::Text)) texts = true;
    else if (shows_boolean(b)) truths = true;
    else numbers = texts = true;
    return true;
  });
  if (truths) return numbers || texts ? Branch::None : Branch::AsBoolean;
  return numbers && texts ? Branch::None : numbers ? Branch::AsNumber : Branch::AsText;
}

// Whether the branches of `form` but strings and NULLs are number literals
// of a fraction's type (2.5, 1e1), which postgres reads a string beside as.
bool fraction_branches(const Expr& form, SourceText text) {
  return every_branch(form, [&](const Expr& x) {
    const std::optional<ShownNumber> f = shown_number(x, text);
    return null_literal(x) || string_literal(x) != nullptr || (f && f->scale != 0);
  });
}

// Whether the branch `b` (of `form`, or `b` itself where `form` is null)
// compares with `n` alike in both engines.
bool branch_alike(Dialect source, Dialect target, const Expr& b, const Expr* form, const ShownNumber& n,
                  bool ordered, SourceText text) {
  const Branch in_source = form != nullptr ? branch_reading(source, source, *form, text) : Branch::None;
  const Branch in_target = form != nullptr ? branch_reading(source, target, *form, text) : Branch::None;
  if (form != nullptr && (in_source == Branch::None || in_target == Branch::None)) return false;
  // a number taken as it is, or as the branches' number, compares as one
  // in each engine
  if (form != nullptr && string_literal(b) == nullptr && value_class(source, b, text).number())
    return in_source != Branch::AsText && in_target != Branch::AsText;
  // (so is a truth value beside an integer by `=` or `<>`, in an engine
  // whose booleans are integers or whose binder compares one with an
  // integer as its number: duckdb's CASE WHEN c THEN 1 < 2 ELSE '7' END = 7
  // is its BOOLEAN's 1 against 7, and fails beside a fraction; its BETWEEN
  // 'abc' AND 7 reads 'abc' as the integer)
  const auto integer_truths = [&](Dialect engine) {
    const TargetArithmeticFacts& f = target_arithmetic_facts(engine);
    return f.boolean_text == BooleanText::Number || f.predicate_booleans_beside_integers_numbers;
  };
  if (form != nullptr && !ordered && n.scale == 0 && shows_boolean(b) && integer_truths(source) && integer_truths(target))
    return in_source != Branch::AsText && in_target != Branch::AsText;
  const std::optional<ShownText> t = shown_text(source, b, text);
  if (!t) return false;
  const Order s = text_order(source, *t, n, ordered, in_source, false, text);
  Order g = text_order(target, *t, n, ordered, in_target, true, text);
  // (postgres reads an infinity's word beside branches of fraction literals
  // as their numeric's infinity, after every number: COALESCE(NULL, 'inf',
  // 2.5); beside an integer's it fails)
  if (t->infinity && in_target == Branch::AsNumber && form != nullptr &&
      target_arithmetic_facts(target).integer_text_cast == IntegerTextCast::DigitsOnly && fraction_branches(*form, text))
    g = Order::Greater;
  if (s == Order::Error) return true;  // the source gives no value to keep
  if (s == Order::Unknown || g == Order::Unknown || g == Order::Error) return false;
  if (ordered) return s == g && s != Order::Unequal;
  return (s == Order::Equal) == (g == Order::Equal);
}

// Whether the target's binder reads every string literal branch of `form`
// as the branches' type, taken or not: postgres's reads a literal of
// unknown type as it binds the CASE (an error of 'abc' beside an integer
// branch), duckdb's as it runs it.
bool branches_bind(Dialect target, const Expr& form, SourceText text) {
  if (target_arithmetic_facts(target).integer_text_cast != IntegerTextCast::DigitsOnly) return true;
  const auto binds = [&](const Expr& b) {
    const Literal* l = string_literal(b);
    if (l == nullptr) return true;
    ShownText t;
    const std::string_view quoted = span_text(l->meta.span, text);
    if (quoted.size() < 2) return false;
    read_characters(quoted.substr(1, quoted.size() - 2), t);
    // (an infinity's word or a fraction beside fractions: their numeric's)
    return (t.number && t.integral) || ((t.infinity || t.number) && fraction_branches(form, text));
  };
  return every_branch(form, binds);
}

// ---- IN and BETWEEN: the truth of their comparisons together

// The truth an engine gives of a comparison, or of IN's or BETWEEN's.
enum class Truth : uint8_t { False, True, Null, Error, Unknown };

// A value, item or bound of IN or BETWEEN as the tree shows it: a number
// (a literal; TRUE or FALSE, 1 or 0 where the engine reads it so; an
// integer literal or a string of its digits cast to a type of an integer's
// class or of sqlite's NUMERIC affinity, whose value every engine's cast
// keeps), a text (shown_text) or NULL.
struct Comparand {
  std::optional<ShownNumber> number;
  std::optional<ShownText> text;
  bool null = false;
  bool boolean = false;
  bool affinity = false;  // the cast's: sqlite applies it to a text beside it
  // a cast of a literal (but NULL) to a type of a number's class, whose
  // number the tree does not show (CAST('0x10' AS INTEGER): 16 in duckdb,
  // 0 in sqlite), but that it is one
  bool some_number = false;
  // ... and of a string's cast of a source of types by affinity, the
  // number the source's cast gives and the one the target's text written
  // for it gives, where the characters show them
  std::optional<ShownNumber> source_number, target_number;
};

// The number of the string `l` cast to a type of the class `kind` in a
// source of types by affinity, and the target's of the text written for
// it, which keeps it (its cast of the number where the target reads the
// string otherwise: CAST('1e3' AS INTEGER) is CAST(1 AS BIGINT)): of a
// BIGINT of an integer's class and a whole number's NUMERIC, a DOUBLE of a
// float's, into `c`.
void cast_numbers(Comparand& c, WordClass kind, const Literal& l, SourceText text) {
  const std::string_view quoted = span_text(l.meta.span, text);
  if (quoted.size() < 2 || quoted.front() != '\'' ||
      quoted.substr(1, quoted.size() - 2).find('\'') != std::string_view::npos)
    return;
  const std::string_view characters = quoted.substr(1, quoted.size() - 2);
  const auto number = [&](std::optional<double> v, bool integer) -> std::optional<ShownNumber> {
    if (!v) return std::nullopt;
    ShownNumber n{*v, integer || *v == std::floor(*v) ? 0 : -1, 15, quoted.size(), l.meta.span, false};
    n.wide = n.scale == 0;
    return n;
  };
  c.source_number = number(affinity_cast_number(kind, characters), kind == WordClass::Integer);
  if (c.source_number && kind == WordClass::Float) c.source_number->scale = -1;
  if (c.source_number && (kind != WordClass::Integer || std::fabs(c.source_number->value) < 9.2e18) &&
      (kind == WordClass::Float || c.source_number->scale == 0))
    c.target_number = c.source_number;
}

Comparand comparand(Dialect source, const Expr& e, SourceText text) {
  Comparand c;
  if (null_literal(e)) {
    c.null = true;
    return c;
  }
  if (const auto* l = std::get_if<Expr::Literal>(&e.v)) {
    if (const auto* b = std::get_if<LiteralKind::Boolean>(&l->literal.kind.v)) {
      c.number = ShownNumber{b->value ? 1.0 : 0.0, 0, 1, 1, l->literal.meta.span, false};
      c.boolean = true;
      return c;
    }
  }
  if ((c.number = shown_number(e, text))) return c;
  // (an integer literal of more digits whose double is its value exactly,
  // 2^64: that number in every engine, of a type no narrower than BIGINT)
  if (const auto* l = std::get_if<Expr::Literal>(&under_signs(e).v);
      l != nullptr && std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) {
    char exact[48];
    if ((c.number = double_of_literal(e, text)) &&
        std::snprintf(exact, sizeof exact, "%.0f", std::fabs(c.number->value)) > 0 &&
        span_text(l->literal.meta.span, text) == exact) {
      c.number->scale = 0;
      c.number->wide = true;
      return c;
    }
    c.number.reset();
  }
  if (const auto* cast = std::get_if<Expr::Cast>(&e.v); cast != nullptr && !cast->try_cast) {
    const WordClass kind = type_word_class(source, *cast->data_type, text).kind;
    // (a DECIMAL's too, which keeps a whole number within its precision,
    // or fails in the source: CAST('007' AS NUMERIC(5,2)) is 7)
    if (kind == WordClass::Integer || kind == WordClass::Numeric || kind == WordClass::Decimal) {
      std::optional<ShownNumber> n = shown_number(*cast->expr, text);
      const Literal* digits = n ? nullptr : string_literal(*cast->expr);
      const std::string_view d = digits != nullptr ? span_text(digits->meta.span, text) : std::string_view{};
      // (without the blanks around the digits, which every engine's cast
      // skips: ' 7 ')
      std::string_view body = d.size() >= 2 ? d.substr(1, d.size() - 2) : std::string_view{};
      while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
      while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
      std::string number(body.size() + 2, '\'');
      body.copy(number.data() + 1, body.size());
      if (digits != nullptr && digits_only_string(number) && number.size() <= 17) {
        number = number.substr(1, number.size() - 2);
        n = ShownNumber{std::strtod(number.c_str(), nullptr), 0, 15, number.size(), digits->meta.span, false};
      }
      // (a float literal of a whole number, which every engine's cast to
      // an integer keeps: CAST(1e2 AS INTEGER) is 100; a decimal's of a
      // fraction below one half, which truncated and rounded are one
      // integer: CAST(123.4 AS INTEGER) is 123)
      if (n && n->scale < 0 && n->value == std::floor(n->value) && std::fabs(n->value) < 1e15) n->scale = 0;
      if (n && kind == WordClass::Integer && n->scale > 0 && std::fabs(n->value - std::trunc(n->value)) < 0.5 &&
          std::fabs(n->value) < 1e15) {
        n->value = std::trunc(n->value);
        n->scale = 0;
        n->spelled = false;
      }
      if (n && n->scale == 0) {
        c.number = n;
        c.affinity = true;
        return c;
      }
    }
    // a cast to a float of a number a 4-byte float holds, which a float of
    // every width keeps (CAST(128 AS DOUBLE), CAST(2.5 AS REAL)): compared
    // as a float's, of REAL affinity in sqlite
    std::optional<ShownNumber> n = kind == WordClass::Float ? shown_number(*cast->expr, text) : std::nullopt;
    // (sqlite's every float is its 8-byte one, whose double of any number
    // literal the target's DOUBLE is too: CAST(99999999999999999999 AS REAL))
    if (!n && kind == WordClass::Float && types_by_affinity(source)) n = double_of_literal(*cast->expr, text);
    if (n && (static_cast<double>(static_cast<float>(n->value)) == n->value || types_by_affinity(source))) {
      n->scale = -1;
      c.number = n;
      c.affinity = true;
      return c;
    }
    if ((kind == WordClass::Integer || kind == WordClass::Numeric || kind == WordClass::Decimal ||
         kind == WordClass::Float) &&
        std::holds_alternative<Expr::Literal>(under_signs(*cast->expr).v) && !null_literal(under_signs(*cast->expr))) {
      c.some_number = c.affinity = true;
      if (const Literal* l = string_literal(*cast->expr); l != nullptr && types_by_affinity(source))
        cast_numbers(c, kind, *l, text);
      return c;
    }
  }
  c.text = shown_text(source, e, text);
  return c;
}

bool compares_values(OperatorCode op) {
  switch (op.code) {
    case opcode::Eq: case opcode::NotEq: case opcode::Lt: case opcode::LtEq: case opcode::Gt: case opcode::GtEq:
      return true;
    default: return false;
  }
}

Order reversed(Order o) { return o == Order::Less ? Order::Greater : o == Order::Greater ? Order::Less : o; }

// The order `engine` finds of the predicate's value `a` against its item
// or bound `b`: of two numbers by their values, of a text and a number by
// the engine's rule (text_order); Unknown of another pair. `in_item`: b is
// an IN item, of no affinity in sqlite (its IN compares x with +y).
Order comparand_order(Dialect engine, const Comparand& a, Comparand b, bool ordered, bool in_item,
                      bool booleans_as_numbers, uint8_t numbers_among, bool of_target, SourceText text) {
  const TargetArithmeticFacts& f = target_arithmetic_facts(engine);
  if ((a.boolean || b.boolean) && f.boolean_text != BooleanText::Number && !booleans_as_numbers)
    return Order::Unknown;
  if (in_item) {
    b.affinity = false;
    if (b.text) b.text->text_affinity = false;
  }
  if (a.number && b.number) return order_of(a.number->value, b.number->value);
  if (a.some_number || b.some_number) {
    // a number the tree does not show beside a text that spells none: after
    // every number in sqlite (the cast's numeric affinity makes no number of
    // 'abc', '0x10' or 'inf'), a failing cast in duckdb and postgres
    const Comparand& t = a.some_number ? b : a;
    if (!t.text || t.text->null ||
        !(t.text->no_number || (f.text_never_equals_number && (t.text->hex || t.text->word))))
      return Order::Unknown;
    if (f.compares_text_with_number_as_doubles) return Order::Unknown;
    const Order o = f.text_never_equals_number ? Order::Greater : Order::Error;
    return a.some_number ? reversed(o) : o;
  }
  // two texts, one led by a digit and the other by a letter, in the order
  // of their first characters, by bytes and in every collation (digits
  // before letters), where the engine compares two texts as text (not
  // duckdb's beside a number): '7' < 'abc'
  if (a.text && b.text && ordered && f.integer_text_cast != IntegerTextCast::AnyNumber) {
    const auto lead = [](const ShownText& x) {
      const char c = x.null || !x.characters || x.characters->empty() ? ' ' : x.characters->front();
      return c >= '0' && c <= '9' ? 1 : (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? 2 : 0;
    };
    const int l = lead(*a.text), r = lead(*b.text);
    if (l != 0 && r != 0 && l != r) return l < r ? Order::Less : Order::Greater;
  }
  // two texts of characters no collation or padding tells apart (digits,
  // a sign, a point) are equal where their characters are, in an engine
  // that compares them as text though a number is among the items (sqlite,
  // mysql; duckdb's and postgres's '07' IN ('7', 1) compare integers)
  if (a.text && b.text && !ordered && (f.text_never_equals_number || f.compares_text_with_number_as_doubles)) {
    const auto plain = [](const ShownText& x) {
      return !x.null && x.characters && !x.characters->empty() &&
             x.characters->find_first_not_of("0123456789+-.") == std::string::npos;
    };
    if (plain(*a.text) && plain(*b.text))
      return *a.text->characters == *b.text->characters ? Order::Equal : Order::Unequal;
    // (texts spelling two numbers are two texts, '10' and '10.' beside '7';
    // so are a plain one and one of a letter no collation makes a digit)
    const auto spelled = [](const ShownText& x) { return x.null ? std::nullopt : x.number; };
    const auto letter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
    const auto lettered = [&](const ShownText& x) {
      return !x.null && x.characters && std::ranges::any_of(*x.characters, letter);
    };
    if ((plain(*a.text) && lettered(*b.text)) || (plain(*b.text) && lettered(*a.text))) return Order::Unequal;
    return spelled(*a.text) && spelled(*b.text) && *spelled(*a.text) != *spelled(*b.text) ? Order::Unequal
                                                                                       : Order::Unknown;
  }
  // two texts beside a number among the items, which an engine casting
  // text to the number's type reads as the items' one type (duckdb's '2.5'
  // IN ('3', 7) is true, both 3): unequal where the numbers differ rounded
  // or not, equal where they are one (`numbers_among` 2: integers alone,
  // whose type reads '0x10' as 16)
  if (a.text && b.text && !ordered && numbers_among != 0 && f.integer_text_cast == IntegerTextCast::AnyNumber) {
    if (a.text->null || b.text->null) return Order::Unknown;
    if (a.text->no_number || b.text->no_number) return Order::Error;
    const auto read = [&](const ShownText& t) { return t.hex && numbers_among == 2 ? t.hex : t.number; };
    if (!read(*a.text) || !read(*b.text)) return Order::Unknown;
    const double x = *read(*a.text), y = *read(*b.text);
    return x == y ? Order::Equal : std::round(x) != std::round(y) ? Order::Unequal : Order::Unknown;
  }
  const bool flip = b.text.has_value();
  const Comparand& t = flip ? b : a;
  const Comparand& n = flip ? a : b;
  if (!t.text || !n.number) return Order::Unknown;
  const ShownText& x = *t.text;
  Order o = Order::Unknown;
  if (f.text_never_equals_number && n.affinity) {
    // sqlite applies the cast's numeric affinity to the text: the number
    // it spells (' 7 ', '7.0'), or a text greater than every number
    if (!x.null && x.number) o = order_of(*x.number, n.number->value);
    else if (!x.null && (x.no_number || x.hex)) o = Order::Greater;
  } else {
    o = text_order(engine, x, *n.number, ordered, Branch::None, of_target, text);
    // (a NULL of a text type: NULL, where the binder takes it)
    if (x.null && o != Order::Error) return Order::Equal;
  }
  return flip ? reversed(o) : o;
}

// What the order of the value against an item makes of IN's `=` (`low`
// and `high` false) or of BETWEEN's value >= low or value <= high.
Truth truth_of(Order o, bool low, bool high) {
  switch (o) {
    case Order::Less: return high ? Truth::True : Truth::False;
    case Order::Greater: return low ? Truth::True : Truth::False;
    case Order::Equal: return Truth::True;
    case Order::Unequal: return low || high ? Truth::Unknown : Truth::False;
    case Order::Error: return Truth::Error;
    case Order::Unknown: break;
  }
  return Truth::Unknown;
}

constexpr size_t MOST_ITEMS = 16;


// The truths an engine may give of IN or BETWEEN, a bit each: of
// comparisons the tree does not decide, each it may give.
namespace may {
inline constexpr uint8_t FALSE_ = 1, TRUE_ = 2, NULL_ = 4, ERROR = 8;
}
// ... and of one comparison, a bit each: an error raised whatever decides
// the predicate (BLOCKED), or one a comparison that decides it passes.
namespace comparison {
inline constexpr uint8_t FALSE_ = 1, TRUE_ = 2, NULL_ = 4, BLOCKED = 8, PASSED = 16;
}

// The predicate's one type of numbers where the engine gives its value and
// items one (duckdb: '1e3' IN (2.5, 7) casts '1e3' to DECIMAL(11,1), where
// '1e3' = 2.5 fails of DECIMAL(2,1); '2' IN (1.5, 3e0) to DOUBLE): each
// number literal's scale and digits made those of the type, the widest of
// them (a float's a DOUBLE, a decimal's DECIMAL of the most whole digits,
// an INTEGER's 10, a BIGINT's 19, and the most decimals). Nothing where a
// number is no literal (a cast's type is not shown).
void predicate_type(Comparand& value, Comparand* items, size_t count) {
  bool floats = false, wide = false;
  int scale = 0, whole = 0;
  const auto each = [&](auto f) {
    f(value);
    for (size_t i = 0; i < count; ++i) f(items[i]);
  };
  bool shown = true;
  each([&](const Comparand& c) {
    if (!c.number) return;
    const ShownNumber& n = *c.number;
    shown = shown && n.spelled && !c.boolean;
    if (n.scale < 0) floats = true;
    const bool past_integer = n.scale == 0 && std::fabs(n.value) >= 2147483648.0;
    wide = wide || past_integer;
    scale = std::max(scale, std::max(n.scale, 0));
    whole = std::max(whole, n.scale > 0 ? n.digits - n.scale : past_integer ? 19 : 10);
  });
  if (!shown || (!floats && scale > 0 && whole + scale > 38)) return;
  each([&](Comparand& c) {
    if (!c.number) return;
    ShownNumber& n = *c.number;
    if (floats) {
      n.scale = -1;
    } else if (scale > 0) {
      n.scale = scale;
      n.digits = whole + scale;
    } else {
      n.wide = wide;
    }
  });
}

// The truths `engine` may give of IN (any item equal) or of BETWEEN (both
// bounds holding) over the comparands the tree shows: decided by one
// comparison where the others' failures are not raised (`once[i]`: the
// failure of item i's comparison is of texts written once); of a
// comparison the tree does not decide, each truth it may have (and its
// failure, but in an engine whose comparisons never fail: sqlite's).
uint8_t predicate_truths(Dialect engine, Comparand value, const Comparand* shown, const bool* once, size_t count,
                         bool between, bool of_target, SourceText text) {
  // (the caller passes no more comparands than the arrays below hold)
  if (count > MOST_ITEMS) return may::FALSE_ | may::TRUE_ | may::NULL_ | may::ERROR;
  const TargetArithmeticFacts& f = target_arithmetic_facts(engine);
  Comparand items[MOST_ITEMS];
  for (size_t i = 0; i < count; ++i) items[i] = shown[i];
  // (a cast's number the engine's reading of the string shows: the
  // source's own, or the target's of the text written for a source of
  // types by affinity, where it reads any number spelled as an integer)
  const auto read = [&](Comparand& c) {
    std::optional<ShownNumber>& n = of_target ? c.target_number : c.source_number;
    if (!c.some_number || !n || (of_target && f.integer_text_cast != IntegerTextCast::AnyNumber)) return;
    c.number = n;
    c.some_number = false;
  };
  read(value);
  for (size_t i = 0; i < count; ++i) read(items[i]);
  if (f.predicate_booleans_beside_integers_numbers) predicate_type(value, items, count);
  bool integers = value.number && !value.boolean && value.number->scale == 0;
  for (size_t i = 0; i < count; ++i)
    integers = integers || (items[i].number && !items[i].boolean && items[i].number->scale == 0);
  const bool booleans_as_numbers = f.predicate_booleans_beside_integers_numbers && integers;
  uint8_t numbers = 0;  // (0: no number among them, 1: numbers, 2: integers alone)
  for (size_t i = 0; i <= count; ++i)
    if (const Comparand& c = i < count ? items[i] : value; c.number && !c.boolean)
      numbers = c.number->scale == 0 && numbers != 1 ? 2 : 1;
  namespace c = comparison;
  uint8_t each[MOST_ITEMS];
  size_t combinations = 1;
  // (bounded twice over, as the compiler otherwise takes the stores below
  // for a run past the array)
  for (size_t i = 0; i < count && i < MOST_ITEMS; ++i) {
    Truth t = Truth::Null;
    if (!value.null && !items[i].null) {
      const Order o =
          comparand_order(engine, value, items[i], between, !between, booleans_as_numbers, numbers, of_target, text);
      const bool null_text = (value.text && value.text->null) || (items[i].text && items[i].text->null);
      t = null_text && o != Order::Error && o != Order::Unknown ? Truth::Null
                                                                  : truth_of(o, between && i == 0, between && i == 1);
    }
    const bool passes = f.decided_predicate_passes_failing_casts;
    switch (t) {
      case Truth::False: each[i] = c::FALSE_; break;
      case Truth::True: each[i] = c::TRUE_; break;
      case Truth::Null: each[i] = c::NULL_; break;
      // (a text written twice is computed ahead, and may fail so)
      case Truth::Error: each[i] = !passes ? c::BLOCKED : once[i] ? c::PASSED : c::PASSED | c::BLOCKED; break;
      case Truth::Unknown:
        each[i] = c::FALSE_ | c::TRUE_ | (f.text_never_equals_number ? 0 : c::BLOCKED);
        break;
    }
    combinations *= static_cast<size_t>(std::popcount(each[i]));
    if (combinations > 4096) return may::FALSE_ | may::TRUE_ | may::NULL_ | may::ERROR;
  }
  const uint8_t decides = between ? c::FALSE_ : c::TRUE_;
  uint8_t truths = 0;
  for (size_t k = 0; k < combinations; ++k) {
    bool decided = false, blocked = false, failed = false, null = false;
    size_t rest = k;
    for (size_t i = 0; i < count; ++i) {
      // (the combination's choice among the truths comparison i may give)
      const size_t n = static_cast<size_t>(std::popcount(each[i]));
      size_t pick = rest % n;
      rest /= n;
      uint8_t t = each[i];
      while (pick-- > 0) t = static_cast<uint8_t>(t & (t - 1));
      t = static_cast<uint8_t>(t & -t);
      decided = decided || t == decides;
      blocked = blocked || t == c::BLOCKED;
      failed = failed || t == c::BLOCKED || t == c::PASSED;
      null = null || t == c::NULL_;
    }
    if (decided && !blocked) truths |= between ? may::FALSE_ : may::TRUE_;
    else if (failed) truths |= may::ERROR;
    else if (null) truths |= may::NULL_;
    else truths |= between ? may::TRUE_ : may::FALSE_;
  }
  return truths;
}

// Whether the IN or BETWEEN of `value` over `items` has the same truth in
// both engines, or none in the source: every truth the source may give
// but its failure is the one truth the target gives.
bool predicate_alike(Dialect source, Dialect target, const Expr& value, const Expr* const* items, size_t count,
                     bool between, SourceText text) {
  // (mysql converts a BETWEEN's arguments by one rule where they are of
  // several types: a string beside a number is its double beside both
  // bounds; its IN compares each item as `=` does)
  if (count > MOST_ITEMS || (between && (target_arithmetic_facts(source).compares_text_with_number_as_doubles ||
                                         target_arithmetic_facts(target).compares_text_with_number_as_doubles)))
    return false;
  const Comparand v = comparand(source, value, text);
  const bool value_once = v.number || written_once(value, text);
  Comparand shown[MOST_ITEMS];
  bool once[MOST_ITEMS];
  for (size_t i = 0; i < count; ++i) {
    shown[i] = comparand(source, *items[i], text);
    once[i] = value_once && (shown[i].number || written_once(*items[i], text));
  }
  const uint8_t s = predicate_truths(source, v, shown, once, count, between, false, text) & ~may::ERROR;
  if (s == 0) return true;  // the source gives no value to keep
  return std::popcount(s) == 1 && predicate_truths(target, v, shown, once, count, between, true, text) == s;
}

}  // namespace

bool text_alike_in_engines(Dialect source, const Expr& e, SourceText source_text) {
  const std::optional<ShownText> t = shown_text(source, e, source_text);
  return !t || !t->engines_differ;
}

bool text_read_as_double(Dialect source, const Expr& e, SourceText source_text) {
  if (const std::optional<ShownText> t = shown_text(source, e, source_text)) return t->null || t->number;
  // (a number made text whole: the target's text of it reads back as it)
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  if (c == nullptr || c->try_cast || type_word_class(source, *c->data_type, source_text).kind != WordClass::Text ||
      (!target_reading_facts(source).character_casts_keep_string && text_length(*c->data_type, source_text) != 0))
    return false;
  const ValueClass v = value_class(source, *c->expr, source_text);
  return v.number() && !v.may_be(ValueKind::Text);
}

bool compared_alike(Dialect source, Dialect target, const Expr& one, const Expr& other, bool ordered,
                    SourceText source_text) {
  const std::optional<ShownNumber> n = shown_number(other, source_text);
  if (!n) return false;
  if (!branching_form(one, source_text) || nullif_form(one, source_text))
    return branch_alike(source, target, one, nullptr, *n, ordered, source_text);
  if (!branches_bind(target, one, source_text)) return false;
  const auto alike = [&](const Expr& b) { return branch_alike(source, target, b, &one, *n, ordered, source_text); };
  if (const auto* c = std::get_if<Expr::Case>(&one.v)) {
    if (c->case_->operand) {
      for (const WhenClause& w : c->case_->when_clauses)
        if (!alike(*w.result)) return false;
    } else {
      // the branches the conditions shown leave: none after one shown true
      for (const WhenClause& w : c->case_->when_clauses) {
        const std::optional<bool> taken = shown_condition(*w.condition, source_text);
        if (taken == false) continue;
        if (!alike(*w.result)) return false;
        if (taken == true) return true;
      }
    }
    return !c->case_->else_result.has_value() || alike(*c->case_->else_result);
  }
  // a COALESCE's arguments up to one never NULL (or a comparison of two
  // such, its truth: CAST(1 < 2 AS INTEGER))
  const auto never_null = [&](const Expr& e) {
    if (never_null_literal(e)) return true;
    const auto* b = std::get_if<Expr::BinaryOp>(&under_casts_and_signs(e).v);
    return b != nullptr && compares_values(b->op) && never_null_literal(*b->left) && never_null_literal(*b->right);
  };
  for (const FunctionArg& arg : std::get<Expr::Function>(one.v).call->args) {
    if (null_literal(arg.value)) continue;
    if (!alike(arg.value)) return false;
    if (never_null(arg.value)) return true;
  }
  return true;
}

bool written_once(const Expr& e, SourceText text) {
  // (a document's escaped source is not searched)
  const std::string_view written = span_text(span_of(e), text);
  if (written.empty() || text.escaped()) return false;
  const std::string_view all = text.plain();
  const size_t first = all.find(written);
  return first != std::string_view::npos && all.find(written, first + 1) == std::string_view::npos;
}

bool in_list_alike(Dialect source, Dialect target, const Expr& value, const List<Expr>& items, SourceText source_text) {
  if (items.size() > MOST_ITEMS) return false;
  const Expr* shown[MOST_ITEMS];
  size_t count = 0;
  for (const Expr& item : items) shown[count++] = &item;
  return predicate_alike(source, target, value, shown, count, false, source_text);
}

bool between_alike(Dialect source, Dialect target, const Expr& value, const Expr& low, const Expr& high,
                   SourceText source_text) {
  const Expr* bounds[] = {&low, &high};
  return predicate_alike(source, target, value, bounds, 2, true, source_text);
}

namespace {
// Whether `b` is a cast to a 4-byte float of a literal whose float is a
// whole number below 10^6, whose text (the integer's digits, within the six
// a float's text keeps) reads back as the float's widening: CAST(65536 AS
// FLOAT), CAST('1e3' AS FLOAT), not CAST(0.1 AS FLOAT) ('0.1') nor
// CAST(2147483648 AS FLOAT) ('2147480000' in mysql).
bool whole_float_shown(Dialect source, const Expr& b, SourceText source_text) {
  const auto* c = std::get_if<Expr::Cast>(&b.v);
  const auto* l = c != nullptr && !c->try_cast ? std::get_if<Expr::Literal>(&c->expr->v) : nullptr;
  if (l == nullptr) return false;
  std::optional<double> x;
  if (string_literal(*c->expr) != nullptr) {
    if (const std::optional<TextNumber> n = shown_text_number(source, *c->expr, source_text, TextNumberPlace::Operand))
      x = n->integer ? static_cast<double>(n->whole) : n->value;
  } else {
    x = literal_double(l->literal, span_text(l->literal.meta.span, source_text), false);
  }
  if (!x) return false;
  const double f = static_cast<float>(*x);
  return std::fabs(f) < 1e6 && f == std::trunc(f);
}
}  // namespace

BranchDouble branch_double(Dialect source, const Expr& b, SourceText source_text) {
  if (value_row_parts::null_literal(b)) return BranchDouble::AsItStands;
  if (shows_boolean(b)) return BranchDouble::Truth;
  const ValueClass own = value_class(source, b, source_text);
  // (a 4-byte float's text is its own shortest digits, which read back as
  // another double than its widening, but of a whole number it shows)
  if (own.number())
    return own.is(ValueKind::Float) && own.width == 4 && !whole_float_shown(source, b, source_text)
               ? BranchDouble::None
               : BranchDouble::AsItStands;
  if (!own.is(ValueKind::Text)) return BranchDouble::None;
  if (shown_text_number(source, b, source_text, TextNumberPlace::Operand)) return BranchDouble::Shown;
  return text_read_as_double(source, b, source_text) ? BranchDouble::Cast : BranchDouble::None;
}


bool branches_read_as_doubles(Dialect source, const Expr& e, SourceText source_text) {
  if (text_rule(source) != TextRule::LeadingDouble || !branching_form(e, source_text)) return false;
  const auto* call = std::get_if<Expr::Function>(&e.v);
  if (nullif_form(e, source_text)) {
    // (its value is the first argument's, compared with a number as doubles,
    // as the target compares its double with the number)
    if (call == nullptr || call->call->args.size() != 2) return false;
    const BranchDouble first = branch_double(source, call->call->args.begin()[0].value, source_text);
    const Expr& second = call->call->args.begin()[1].value;
    const BranchDouble other = branch_double(source, second, source_text);
    return (first == BranchDouble::Shown || first == BranchDouble::Cast) &&
           (other == BranchDouble::Truth ||
            (other == BranchDouble::AsItStands && value_row_parts::string_literal(second) == nullptr));
  }
  if (call != nullptr && !plain_coalesce(*call->call, source_text)) return false;
  // (its CASE of a string and a number is text, which the classes of its
  // branches do not unify to)
  if (!target_arithmetic_facts(source).string_branch_makes_text) return false;
  bool text = false;
  return value_row_parts::every_branch(e, [&](const Expr& b) {
           const BranchDouble how = branch_double(source, b, source_text);
           text = text || how == BranchDouble::Shown || how == BranchDouble::Cast;
           return how != BranchDouble::None;
         }) &&
         text;
}

namespace {
// Whether `target`'s = or <> of `one`, a NULL the text shows, on its left is
// NULL beside any operand (null_in_any_items): a typed NULL, or a CASE or
// COALESCE whose other branches its binder takes beside the NULL's type,
// string literals and NULLs (a typed text beside a number fails there:
// "Cannot mix values of type INTEGER_LITERAL and VARCHAR").
bool null_bound_beside_any(Dialect target, const Expr& one, SourceText source_text) {
  if (!target_arithmetic_facts(target).null_in_any_items) return false;
  if (is_null_literal(under_casts_and_signs(one))) return true;
  const Expr* taken = taken_branch(one, source_text);
  return taken != nullptr && branching_form(one, source_text) && every_branch(one, [&](const Expr& b) {
           return &b == taken || null_literal(b) || string_literal(b) != nullptr;
         });
}
}  // namespace

bool null_operand(Dialect source, Dialect target, const Expr& one, const Expr& other, bool compared,
                  SourceText source_text, bool equality_left) {
  if (null_literal(one)) return true;
  if (!shown_null(one, source_text)) return false;
  // (a typed NULL is of its type to a target's binder, which fails on text
  // beside a number, and on a string beside a number but in a comparison
  // that reads the string as the number's type: duckdb's CAST(NULL AS
  // TEXT) < 2.5 and CAST(NULL AS BIGINT) * 'abc'; sqlite's binds nothing)
  if (types_by_affinity(target) || (equality_left && null_bound_beside_any(target, one, source_text))) return true;
  if (!value_class(source, one, source_text).number()) return false;
  if (string_literal(other) != nullptr) return compared && !target_arithmetic_facts(target).strings_take_operand_type;
  return value_class(source, other, source_text).number();
}

}  // namespace korvel
