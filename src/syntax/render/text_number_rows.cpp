// The rows of value_rows.h that read the text or the number the tree shows
// of a literal (text_number_rows.h).
#include "syntax/render/text_number_rows.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "syntax/meta_of.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
using namespace value_row_parts;

std::optional<int64_t> shown_text_digits(Dialect source, const Expr& e, SourceText source_text) {
  if (text_rule(source) != TextRule::LeadingDouble || !std::holds_alternative<Expr::Cast>(e.v)) return std::nullopt;
  const std::optional<std::string> text = shown_text_cast_text(source, e, source_text);
  const size_t sign = text && !text->empty() && (text->front() == '-' || text->front() == '+') ? 1 : 0;
  if (!text || text->size() == sign || text->size() > 18 + sign ||
      text->find_first_not_of("0123456789", sign) != std::string::npos)
    return std::nullopt;
  return std::strtoll(text->c_str(), nullptr, 10);
}

namespace {

// Whether the text shows `e` to be a negative number: a number literal
// under an odd count of minus signs, a string literal that spells one ('-7',
// ' -7.5'), or a cast of such to a number (CAST('-7' AS SIGNED)); of a
// depth the loop bounds, without recursion.
bool shows_negative(const Expr& e, SourceText source) {
  const Expr* at = &e;
  bool negative = false;
  for (int depth = 0; depth < 16; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
      if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return false;
      negative = negative != (u->op == UnaryOperator::Minus);
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
      at = c->expr.get();
    } else if (const Literal* l = string_literal(*at)) {
      const std::string_view text = span_text(l->meta.span, source);
      const size_t sign = text.find_first_not_of(" '");
      return !negative && sign != std::string_view::npos && text[sign] == '-' && sign + 1 < text.size() &&
             ((text[sign + 1] >= '0' && text[sign + 1] <= '9') || text[sign + 1] == '.');
    } else if (const auto* l = std::get_if<Expr::Literal>(&at->v)) {
      const auto& k = l->literal.kind.v;
      return negative && (std::holds_alternative<LiteralKind::Integer>(k) ||
                          std::holds_alternative<LiteralKind::Decimal>(k) || std::holds_alternative<LiteralKind::Float>(k));
    } else {
      return false;
    }
  }
  return false;
}

// The 64 bits of an integer literal under signs and casts to integer and
// DECIMAL types, within -2^63 .. 2^64 - 1 (mysql's CAST(-1 AS UNSIGNED) and
// -1 have the same bits); of a string of an integer's digits, or a cast of
// an integer literal to text of no length, whose digits the bit operators
// take as that integer ('-7', CAST(9223372036854775807 AS CHAR)); nothing
// for another operand.
std::optional<uint64_t> shown_bits(Dialect dialect, const Expr& e, SourceText source) {
  // (a cast to text of a length, whose digits the text shows cut)
  // (a negative one's two's complement, as the bit operators take it)
  if (const std::optional<int64_t> digits = shown_text_digits(dialect, e, source))
    return static_cast<uint64_t>(*digits);
  const Expr* at = &e;
  bool negative = false;
  for (int depth = 0; depth < 16; ++depth) {
    if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v)) {
      if (u->op != UnaryOperator::Minus && u->op != UnaryOperator::Plus) return std::nullopt;
      negative = negative != (u->op == UnaryOperator::Minus);
      at = u->expr.get();
    } else if (const auto* c = std::get_if<Expr::Cast>(&at->v)) {
      // (an UNSIGNED cast is the target's unsigned type, or refused; a
      // DECIMAL's of an integer is that integer, as the bit operators take it)
      const auto* m = std::get_if<DataType::NumericModifier>(&c->data_type->v);
      const WordClass kind = type_word_class(dialect, *c->data_type, source).kind;
      const bool whole_text = kind == WordClass::Text && !negative &&
                              span_text(span_of(*c->data_type), source).find('(') == std::string_view::npos;
      if (c->try_cast || (kind != WordClass::Integer && kind != WordClass::Decimal && !whole_text) ||
          (m != nullptr && m->signedness == Signedness::Unsigned))
        return std::nullopt;
      at = c->expr.get();
    } else {
      break;
    }
  }
  std::string_view text;
  if (const Literal* string = string_literal(*at)) {
    const std::string_view quoted = span_text(string->meta.span, source);
    if (negative || !plain_integer_string(quoted)) return std::nullopt;
    text = *unsigned_string_body(quoted);
    negative = quoted.find('-') != std::string_view::npos;
  } else {
    const auto* l = std::get_if<Expr::Literal>(&at->v);
    // (a truth value of an engine whose booleans are its integers 1 and 0:
    // mysql's CAST(9223372036854775808 AS SIGNED) | TRUE)
    if (const auto* truth = l != nullptr ? std::get_if<LiteralKind::Boolean>(&l->literal.kind.v) : nullptr;
        truth != nullptr && target_arithmetic_facts(dialect).boolean_text == BooleanText::Number)
      return negative && truth->value ? ~uint64_t(0) : uint64_t(truth->value ? 1 : 0);
    if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return std::nullopt;
    text = span_text(l->literal.meta.span, source);
  }
  if (text.empty() || text.size() > 20) return std::nullopt;
  unsigned __int128 n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + unsigned(c - '0');
  }
  if (negative ? n > (unsigned __int128)1 << 63 : n >= (unsigned __int128)1 << 64) return std::nullopt;
  return negative ? uint64_t(0) - uint64_t(n) : uint64_t(n);
}

// Whether a signed engine that shifts so (ShiftCount) gives 0 of the bits
// `v` shifted by the count of bits `count` (a negative count, or one past
// 63): sqlite's shift by a negative count is the other shift, past 63 bits
// 0 (-1 of a negative number shifted right); duckdb's right shift past the
// width 0, its left shift an error; postgres masks the count.
bool zero_of_wide_count(ShiftCount how, uint64_t v, uint64_t count, bool left) {
  const auto n = static_cast<int64_t>(v);
  switch (how) {
    case ShiftCount::Reversing: {
      uint64_t c = count;
      if ((count >> 63) != 0) {
        c = uint64_t(0) - count;
        left = !left;
      }
      if (c >= 64) return left || n >= 0;
      return left ? (v << c) == 0 : (n >> c) == 0;
    }
    case ShiftCount::Checked: return !left;
    case ShiftCount::Masked: case ShiftCount::Unknown: break;
  }
  return false;
}

}  // namespace

// The refusal of the bit operation `e` of unsigned 64 bits where it gives
// another number than the signed one: of numbers the text shows, by the
// result's bits (below); else by the operands the text shows negative: a
// shift of a negative number, `|` or XOR of one, `&` of two (of a number not
// negative it is that one's bits). A count or a column is not looked into.
std::optional<Refusal> unsigned_bits_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText text) {
  // (of a NULL, NULL in both)
  for (const Expr* operand : {e.left.get(), e.right.get()}) {
    while (const auto* c = std::get_if<Expr::Cast>(&operand->v)) operand = c->expr.get();
    const auto* l = std::get_if<Expr::Literal>(&operand->v);
    if (l != nullptr && std::holds_alternative<LiteralKind::Null>(l->literal.kind.v)) return std::nullopt;
  }
  // of two numbers the text shows, the 64 bits of the result are the same
  // in both engines: read as unsigned in one and signed in the other, they
  // differ where the top bit is set (9223372036854775807 << 2 is
  // 18446744073709551612 in mysql, -4 in the others; CAST(-9223372036854775808
  // AS SIGNED) << 2 is 0 in each), and a right shift of a negative number
  // is logical in one and arithmetic in the other; but duckdb's left shift
  // of a negative number is an error
  const bool shift = e.op.code == opcode::BitwiseShiftLeft || e.op.code == opcode::BitwiseShiftRight;
  const std::optional<uint64_t> a = shown_bits(source, *e.left, text);
  const std::optional<uint64_t> b = shown_bits(source, *e.right, text);
  // a shift by a count past 63 bits, or a negative one, is 0 of unsigned
  // 64 bits (mysql: '7' << 100, 7 << -1); the signed engine's by its rule
  // of such counts
  if (shift && a && b && *b >= 64) {
    const Dialect signed_engine = target_arithmetic_facts(source).bits_of_unsigned_64 ? target : source;
    return *a == 0 || zero_of_wide_count(target_arithmetic_facts(signed_engine).shift_count, *a, *b,
                                         e.op.code == opcode::BitwiseShiftLeft)
               ? std::nullopt
               : std::optional<Refusal>(Refusal::ShiftOtherwise);
  }
  if (a && b && (!shift || *b < 64)) {
    // (an integer literal past 2^63 - 1 is that positive number where the
    // target's bit operators take one of 128 bits: 9223372036854775808 >> 1
    // and 9223372036854775808 | 1 are the same there, but a left shift of
    // bits past 64, which the source's drops)
    const auto wide = [&](const Expr& x, uint64_t bits) {
      const auto* l = std::get_if<Expr::Literal>(&x.v);
      return (bits >> 63) != 0 && l != nullptr && std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) &&
             target_reading_facts(target).wide_integer_takes_bits;
    };
    const bool wide_left = wide(*e.left, *a), wide_right = !shift && wide(*e.right, *b);
    const bool negative = ((*a >> 63) != 0 && !wide_left) || (!shift && (*b >> 63) != 0 && !wide_right);
    if (!negative && (wide_left || wide_right))
      return e.op.code == opcode::BitwiseShiftLeft && ((*a << *b) >> *b) != *a
                 ? std::optional<Refusal>(Refusal::UnsignedBitsPastSigned)
                 : std::nullopt;
    uint64_t bits = 0;
    switch (e.op.code) {
      case opcode::BitwiseShiftLeft: bits = *a << *b; break;
      case opcode::BitwiseShiftRight: return negative ? std::optional<Refusal>(Refusal::UnsignedBits) : std::nullopt;
      case opcode::BitwiseAnd: bits = *a & *b; break;
      case opcode::BitwiseOr: bits = *a | *b; break;
      default: bits = *a ^ *b; break;
    }
    if ((bits >> 63) != 0) return negative ? Refusal::UnsignedBits : Refusal::UnsignedBitsPastSigned;
    if (negative && e.op.code == opcode::BitwiseShiftLeft &&
        target_arithmetic_facts(target).shift_count == ShiftCount::Checked)
      return Refusal::UnsignedBits;
    return std::nullopt;
  }
  const SourceText& source_text = text;
  const bool left = shows_negative(*e.left, source_text);
  bool differ = false;
  switch (e.op.code) {
    case opcode::BitwiseShiftLeft: case opcode::BitwiseShiftRight: differ = left; break;
    case opcode::BitwiseAnd: differ = left && shows_negative(*e.right, source_text); break;
    default: differ = left || shows_negative(*e.right, source_text); break;
  }
  return differ ? std::optional<Refusal>(Refusal::UnsignedBits) : std::nullopt;
}


// The double a string's leading number spells, 0 where none leads (mysql's
// reading of text compared with a number: ' 7 ' is 7, '1e3' 1000, '0x10' 0,
// 'inf' 0).
double leading_double(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      i = j;
    }
  }
  const std::string number(text.substr(start, i - start));
  return std::strtod(number.c_str(), nullptr);
}

// Whether a source that compares text with a number as doubles (mysql)
// finds the text `one` the tree shows equal to the number literal `other`
// (under a minus sign, TRUE and FALSE its 1 and 0): nothing where the tree
// shows either otherwise.
std::optional<bool> shown_text_equals_number(Dialect source, const Expr& one, const Expr& other, SourceText text) {
  if (!target_arithmetic_facts(source).compares_text_with_number_as_doubles) return std::nullopt;
  const std::optional<std::string> shown = shown_cast_text(source, one, text);
  const auto* cast = std::get_if<Expr::Cast>(&one.v);
  // (a truth value made text is '1' or '0', or NULL)
  const bool truth_text = !shown && cast != nullptr && !cast->try_cast && shows_boolean(*cast->expr) &&
                          character_meaning(source, *cast->data_type, text).has_value();
  if (!shown && !truth_text) return std::nullopt;
  const Expr* at = &other;
  // (NULL equals nothing: NULLIF(x, NULL) is x in both)
  if (null_literal(*at)) return false;
  // the number a cast of a string reads: an integer's its leading digits,
  // a double's its leading number (mysql's CAST('inf' AS SIGNED) and
  // CAST('0x10' AS REAL) are 0)
  if (const auto* c = std::get_if<Expr::Cast>(&at->v);
      c != nullptr && !c->try_cast && target_arithmetic_facts(source).integer_text_cast == IntegerTextCast::LeadingDigits) {
    const WordClass kind = type_word_class(source, *c->data_type, text).kind;
    const Literal* s = string_literal(*c->expr);
    const std::string_view written = s != nullptr ? span_text(s->meta.span, text) : std::string_view{};
    if (null_literal(*c->expr)) return false;
    const auto* decimal = std::get_if<DataType::Decimal>(&c->data_type->v);
    if ((kind != WordClass::Integer && kind != WordClass::Float && decimal == nullptr) || written.size() < 2)
      return std::nullopt;
    std::string_view body = written.substr(1, written.size() - 2);
    double n = leading_double(body);
    // (a DECIMAL's of a leading number it keeps, within its digits and of
    // no more decimals: CAST('inf' AS DECIMAL(5,2)) is 0.00)
    if (decimal != nullptr) {
      const double unit = std::pow(10.0, decimal->scale.value_or(0));
      if (n * unit != std::trunc(n * unit) ||
          std::fabs(n) >= std::pow(10.0, decimal->precision.value_or(10) - decimal->scale.value_or(0)))
        return std::nullopt;
    }
    if (kind == WordClass::Integer) {
      while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
      size_t end = !body.empty() && (body.front() == '-' || body.front() == '+') ? 1 : 0;
      while (end < body.size() && body[end] >= '0' && body[end] <= '9') ++end;
      const std::string digits(body.substr(0, end));
      n = std::strtod(digits.c_str(), nullptr);
    }
    if (truth_text) return n == 0 || n == 1 ? std::nullopt : std::optional<bool>(false);
    return leading_double(*shown) == n;
  }
  bool negative = false;
  if (const auto* u = std::get_if<Expr::UnaryOp>(&at->v); u != nullptr && u->op == UnaryOperator::Minus) {
    negative = true;
    at = u->expr.get();
  }
  const auto* l = std::get_if<Expr::Literal>(&at->v);
  if (l == nullptr || std::holds_alternative<LiteralKind::String>(l->literal.kind.v) ||
      (negative && std::holds_alternative<LiteralKind::Boolean>(l->literal.kind.v)))
    return std::nullopt;
  const std::optional<double> x = literal_double(l->literal, span_text(l->literal.meta.span, text), false);
  if (!x) return std::nullopt;
  const double n = negative ? -*x : *x;
  if (truth_text) return n == 0 || n == 1 ? std::nullopt : std::optional<bool>(false);
  return leading_double(*shown) == n;
}

// The refusal of text `e` taken as a truth value (a WHERE condition, NOT's
// or AND's operand) from a source whose truth test takes a string as the
// double its leading number spells (mysql: 'true' is 0, so WHERE 'true'
// selects nothing, and ' 7 ' is true), for a target that reads a boolean
// word there ('true' true; postgres's literal, duckdb's text) or refuses the
// text: but where the target reads the text the tree shows as the same
// truth ('f', 'abc' beside 'no'). Nothing otherwise.
std::optional<Refusal> string_truth_refusal(Dialect source, Dialect target, const Expr& e, SourceText text) {
  if (!target_arithmetic_facts(source).reads_strings_as_leading_double ||
      target_arithmetic_facts(target).boolean_strings == BooleanStrings::Unknown)
    return std::nullopt;
  // (a string literal is written as the source's truth, StringAsTruthValue)
  if (const Literal* l = string_literal(e);
      l != nullptr && string_truth_value(source, target, span_text(l->meta.span, text)).has_value())
    return std::nullopt;
  if (const std::optional<std::string> shown = shown_cast_text(source, e, text)) {
    // (a cast whose number the tree shows is written as that number's
    // truth, TextNumberAsTruth, where the target reads no number of text)
    const TargetArithmeticFacts& t = target_arithmetic_facts(target);
    if (string_literal(e) == nullptr && !t.arithmetic_reads_digit_strings && !t.reads_strings_as_leading_double &&
        shown_text_number(source, e, text, TextNumberPlace::Operand))
      return std::nullopt;
    const std::optional<bool> read = string_read_as_boolean(target, "'" + *shown + "'");
    if (read && *read == (leading_double(*shown) != 0)) return std::nullopt;
    return Refusal::StringAsTruth;
  }
  // (a cast of NULL is NULL in both, of a truth value its '1' or '0', which
  // the target reads as the same truth)
  if (const auto* cast = std::get_if<Expr::Cast>(&e.v);
      cast != nullptr && (null_literal(*cast->expr) || shows_boolean(*cast->expr)))
    return std::nullopt;
  if (string_literal(e) != nullptr || value_class(source, e, text).is(ValueKind::Text)) return Refusal::StringAsTruth;
  return std::nullopt;
}

// Whether the remainder `e` is by 0 in a source whose remainder by 0 is
// NULL (sqlite, mysql), which the target's is too or is written so
// (division.h): by the integer 0, or by a string no number leads where both
// read it as 0 (mysql's and sqlite's CAST(0.1 AS FLOAT) % 'abc').
bool remainder_by_zero(Dialect source, Dialect target, const Expr::BinaryOp& e, SourceText text) {
  if (target_arithmetic_facts(source).zero_division != ZeroDivision::Null) return false;
  if (small_integer_value(*e.right, text) == std::optional<int64_t>(0)) return true;
  const Literal* divisor = string_literal(*e.right);
  if (divisor == nullptr || !target_arithmetic_facts(source).reads_strings_as_leading_double ||
      !target_arithmetic_facts(target).arithmetic_reads_digit_strings)
    return false;
  const std::string_view written = span_text(divisor->meta.span, text);
  return written.size() >= 2 && leading_double(written.substr(1, written.size() - 2)) == 0;
}

// The refusal of a comparison of text `a` with a truth value `b` (or `b`
// with `a`) from a source whose boolean is the integer 1 or 0 and which
// compares text with a number as the double its leading number spells
// (mysql: 'yes' = TRUE is 0, 'yes' being 0), for a target that reads the
// string as a boolean word ('yes' true): but where the text the tree shows
// gives the same truth in both ('1' = TRUE, 'no' = FALSE). Nothing
// otherwise.
std::optional<Refusal> string_beside_truth_refusal(Dialect source, Dialect target, const Expr& a, const Expr& b,
                                                   bool ordered, SourceText text) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(source);
  if (!s.reads_strings_as_leading_double || s.boolean_text != BooleanText::Number ||
      target_arithmetic_facts(target).boolean_strings == BooleanStrings::Unknown)
    return std::nullopt;
  for (int side = 0; side < 2; ++side) {
    const Expr& one = side == 0 ? a : b;
    const Expr& other = side == 0 ? b : a;
    if (!shows_boolean(other)) continue;
    const std::optional<std::string> shown = shown_cast_text(source, one, text);
    if (!shown) {
      // (of a truth value made text, '1' or '0', read alike)
      const auto* cast = std::get_if<Expr::Cast>(&one.v);
      if (cast != nullptr && (shows_boolean(*cast->expr) || null_literal(*cast->expr))) continue;
      if (string_literal(one) != nullptr || value_class(source, one, text).is(ValueKind::Text))
        return Refusal::BooleanBesideString;
      continue;
    }
    const std::optional<bool> read = string_read_as_boolean(target, "'" + *shown + "'");
    const double n = leading_double(*shown);
    if (ordered || !read) return Refusal::BooleanBesideString;
    // the source's = against the target's, of the truth the tree shows or
    // of either
    const auto* l = std::get_if<Expr::Literal>(&other.v);
    const auto* v = l != nullptr ? std::get_if<LiteralKind::Boolean>(&l->literal.kind.v) : nullptr;
    for (int truth = 0; truth < 2; ++truth)
      if ((v == nullptr || v->value == (truth == 1)) && (n == truth) != (*read == (truth == 1)))
        return Refusal::BooleanBesideString;
  }
  return std::nullopt;
}

std::optional<bool> string_truth_value(Dialect source, Dialect target, std::string_view quoted) {
  if (!target_arithmetic_facts(source).reads_strings_as_leading_double ||
      target_arithmetic_facts(target).boolean_strings == BooleanStrings::Unknown || quoted.size() < 2 ||
      quoted.front() != '\'' || quoted.back() != '\'' || quoted.find('\\') != std::string_view::npos)
    return std::nullopt;
  return leading_double(quoted.substr(1, quoted.size() - 2)) != 0;
}

bool nullif_of_string_typed_otherwise(Dialect source, Dialect target, const Expr& e, SourceText text) {
  if (target_arithmetic_facts(source).strings_take_operand_type ||
      !target_arithmetic_facts(target).strings_take_operand_type || !nullif_form(e, text))
    return false;
  const FunctionCall& call = *std::get<Expr::Function>(e.v).call;
  const Literal* s = call.args.size() == 2 ? string_literal(call.args[0].value) : nullptr;
  // (a string beside a string is text in every engine: NULLIF('100', '7'))
  if (s == nullptr || string_literal(call.args[1].value) != nullptr ||
      !value_class(source, call.args[1].value, text).number())
    return false;
  // (NULL in both where the source's `=` reads the string as the number's
  // type and its digits are the literal's: duckdb's NULLIF('2.5', 2.5))
  const Expr& number = call.args[1].value;
  const auto* minus = std::get_if<Expr::UnaryOp>(&number.v);
  const Expr& digits = minus != nullptr && minus->op == UnaryOperator::Minus ? *minus->expr : number;
  const auto* l = std::get_if<Expr::Literal>(&digits.v);
  if (l != nullptr && !target_arithmetic_facts(source).text_never_equals_number &&
      (std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) ||
       std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) ||
       std::holds_alternative<LiteralKind::Float>(l->literal.kind.v))) {
    const std::string_view quoted = span_text(s->meta.span, text);
    std::string_view inner = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string_view{};
    if (&digits != &number) {
      if (!inner.starts_with('-')) return true;
      inner.remove_prefix(1);
    }
    return inner != span_text(l->literal.meta.span, text);
  }
  return true;
}

// Whether `operand` is a cast to DECIMAL(p, p), whose text one engine
// writes without the 0 before the point and the other with it.
bool fraction_decimal_text_differs(Dialect source, Dialect target, const Expr& operand) {
  if (target_type_facts(source).fraction_decimal_text_without_zero ==
      target_type_facts(target).fraction_decimal_text_without_zero)
    return false;
  const auto* c = std::get_if<Expr::Cast>(&operand.v);
  const auto* d = c != nullptr ? std::get_if<DataType::Decimal>(&c->data_type->v) : nullptr;
  return d != nullptr && d->precision && d->scale && *d->precision == *d->scale;
}

bool bytes_beside_plain_strings(Dialect source, Dialect target, const Expr& operand, SourceText source_text) {
  if (target_type_facts(source).bytes_text != BytesText::Raw || target_type_facts(target).bytes_text != BytesText::Hex ||
      !branching_form(operand, source_text) || nullif_form(operand, source_text))
    return false;
  bool bytes = false;
  const bool plain = every_branch(operand, [&](const Expr& b) {
    if (null_literal(b)) return true;
    if (const Literal* l = string_literal(b))
      return span_text(l->meta.span, source_text).find('\\') == std::string_view::npos;
    bytes = bytes || value_class(source, b, source_text).is(ValueKind::Bytes);
    return value_class(source, b, source_text).is(ValueKind::Bytes);
  });
  return plain && bytes;
}

bool operation_of_shown_numbers(Dialect source, const Expr::BinaryOp& e, SourceText source_text) {
  for (const bool right : {false, true}) {
    const Expr& operand = right ? *e.right : *e.left;
    const std::optional<TextNumberPlace> place = operand_text_place(e.op, right);
    if (!place) return false;
    if (shown_text_number(source, operand, source_text, *place)) continue;
    // (a string's cast to a number, which the cast's rows write as the
    // source's number or refuse; not a remainder's, whose float the target
    // may have no remainder of)
    if (const auto* cast = std::get_if<Expr::Cast>(&operand.v);
        cast != nullptr && !cast->try_cast && e.op.code != opcode::Modulo &&
        string_literal(*cast->expr) != nullptr && value_class(source, operand, source_text).number())
      continue;
    const auto* l = std::get_if<Expr::Literal>(&under_signs(operand).v);
    const std::string_view digits =
        l != nullptr ? span_text(l->literal.meta.span, source_text) : std::string_view{};
    if (l == nullptr || !((std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) && digits.size() <= 18 &&
                           small_integer_text(digits)) ||
                          std::holds_alternative<LiteralKind::Decimal>(l->literal.kind.v) ||
                          (std::holds_alternative<LiteralKind::Float>(l->literal.kind.v) && digits.size() <= 17) ||
                          std::holds_alternative<LiteralKind::Null>(l->literal.kind.v)))
      return false;
  }
  return true;
}

}  // namespace korvel
