// The texts and operands of the operator forms (expr_operator_forms.h).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <type_traits>
#include "syntax/ast/spine.h"
#include "syntax/meta_of.h"
#include "syntax/render/boolean_numbers.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/unsigned_beside.h"
#include "syntax/render/cast_operands.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/chain.h"
#include "syntax/render/decimal_beside_string.h"
#include "syntax/render/division.h"
#include "syntax/render/double_held.h"
#include "syntax/render/expr_operator_forms.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/expr_access.h"
#include "syntax/render/literal.h"
#include "syntax/render/nodes.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/shift_rows.h"
#include "syntax/render/refusals.h"
#include "syntax/render/written_parens.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/render/within_bigint.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/scans_apart.h"
#include "syntax/walk/literal_text.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/render/text_arithmetic.h"
#include "syntax/render/text_number_rows.h"

namespace korvel::operator_forms {

std::string_view unary_text(UnaryOperator op) {
  switch (op) {
    case UnaryOperator::Not: return "NOT";
    case UnaryOperator::Minus: return "-";
    case UnaryOperator::Plus: return "+";
    case UnaryOperator::BitwiseNot: return "~";
    case UnaryOperator::Prior: return "PRIOR";
  }
  return "";
}

// A postfix operator's power as its operand's parent: its row's, or the
// infix operator's of the same text where that binds tighter, since an
// operand's right side read above the postfix row takes it as infix
// (duckdb: `(! 1) &`, not `! 1 &`).
BindingPower postfix_power(const DialectFeatures& f, std::string_view text) {
  BindingPower p = entry(f, prec::POSTFIX);
  std::optional<prec::Row> row;
  if (text == "|") row = prec::BITWISE_OR;
  if (text == "&") row = prec::BITWISE_AND;
  if (text == "<<" || text == ">>") row = prec::SHIFT;
  if (row) p.left = std::max(p.left, entry(f, *row).left);
  return p;
}

std::string_view in_text(bool negated) { return negated ? " NOT IN" : " IN"; }

std::string_view quantifier_text(ComparisonQuantifier q) {
  switch (q) {
    case ComparisonQuantifier::Any: return "ANY";
    case ComparisonQuantifier::All: return "ALL";
    case ComparisonQuantifier::Some: return "SOME";
  }
  return "";
}

std::string_view like_text(LikeOperator op, bool negated) {
  switch (op) {
    case LikeOperator::Like: return negated ? " NOT LIKE " : " LIKE ";
    case LikeOperator::ILike: return negated ? " NOT ILIKE " : " ILIKE ";
    case LikeOperator::SimilarTo: return negated ? " NOT SIMILAR TO " : " SIMILAR TO ";
  }
  return "";
}

bool render_named_operator_text(const NamedOperatorExpr& e, const RenderContext& ctx, RenderOut& out) {
  if (e.spelling == OperatorSpelling::Bare) {
    out.put(' ');
    out.put_words(resolve_symbol_text(ctx, e.op));
    return out.put(' ');
  }
  out.put(" OPERATOR(");
  for (const Ident& part : e.schema) {
    KORVEL_RENDER_TRY(render_ident(part, ctx, out));
    out.put('.');
  }
  // the operator as written, comments inside it included: no words of the
  // printer's (a keyword case must not reach a comment's text)
  out.put(std::string_view(resolve_symbol_text(ctx, e.op)));
  return out.put(") ");
}

LinkOperator link_operator(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return link_operator(written_operator(e, ctx), ctx);
}

bool concatenates(const WrittenOperator& w) { return w.op.code == opcode::StringConcat; }

// The printer's parts of each operand meaning row (facts/meanings.h):
// whether the row applies to its operand of `e`, written with the operator
// `w`, and the writing of it.
struct OperandMeaningWhen {
#define KORVEL_OPERAND_MEANING_WHEN_(name, ...) \
  static bool name(const Expr::BinaryOp& e, const WrittenOperator& w, const RenderContext& ctx);
  KORVEL_OPERAND_MEANINGS(KORVEL_OPERAND_MEANING_WHEN_)
#undef KORVEL_OPERAND_MEANING_WHEN_
};
struct OperandMeaningPrinter {
#define KORVEL_OPERAND_MEANING_PRINTER_(name, ...) \
  static bool name(const Expr::BinaryOp& e, const WrittenOperator& w, const RenderContext& ctx, RenderOut& out);
  KORVEL_OPERAND_MEANINGS(KORVEL_OPERAND_MEANING_PRINTER_)
#undef KORVEL_OPERAND_MEANING_PRINTER_
};

// a zero divisor, read where it gives NULL (division.h)
// text the source's arithmetic reads as a number, for a target whose
// arithmetic binds no text (text_arithmetic.h)
namespace {
// Whether `other`, beside text written as its whole double in a remainder
// (whole_text_double), is a whole number too where the target has no
// remainder of a double: an integer, a truth value, NULL, or such text; not
// a fraction, which mysql's remainder takes as a double (7 % 0.1 there is
// 0.09999999999999962), but one whose double is the number written (1e1,
// 2.5), whose remainder beside an exact fraction is exact too; or text of
// the number 0, beside any number but a float (remainder_of_zero_text)
bool remainder_beside_whole(const Expr& text, const Expr& other, const RenderContext& ctx) {
  return remainder_beside_exact(*ctx.options.source, ctx.options.dialect, other, ctx.source) ||
         remainder_of_zero_text(*ctx.options.source, text, other, ctx.source);
}
// Whether the operand of `side` is text written as its number beside a
// number (of a bit operator too, a shift's of a count both take alike).
// Out of line: the rows' test of every operation is flattened, and this one
// is asked only of a source whose arithmetic reads text.
template <OperandSide side>
[[gnu::noinline]] bool text_as_number_applies(const Expr::BinaryOp& e, const RenderContext& ctx) {
  const bool right = side == OperandSide::Right;
  const std::optional<TextNumberPlace> place = operand_or_bits_place(e.op, right);
  if (!place) return false;
  const bool shift = e.op.code == opcode::BitwiseShiftLeft || e.op.code == opcode::BitwiseShiftRight;
  if (!null_beside_text_bits(*ctx.options.source, e, right, ctx.source).empty()) return true;
  return (!shift || count_within_width(*ctx.options.source, *e.right, ctx.source)) &&
         text_written_as_number(right ? *e.right : *e.left, *place, ctx) &&
         beside_number(*ctx.options.source, right ? *e.left : *e.right, *operand_or_bits_place(e.op, !right),
                       ctx.source) &&
         (e.op.code != opcode::Modulo ||
          remainder_beside_whole(right ? *e.right : *e.left, right ? *e.left : *e.right, ctx)) &&
         // (an integer past 64 bits is the source's REAL, written by that row)
         (right || !OperandMeaningWhen::OverflowAsFloat(e, WrittenOperator{}, ctx));
}
}  // namespace

bool OperandMeaningWhen::LeftTextAsNumber(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  // (a source whose arithmetic reads text: most are none)
  return ctx.options.source_text_numbers && text_as_number_applies<OperandSide::Left>(e, ctx);
}
bool OperandMeaningPrinter::LeftTextAsNumber(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx,
                                             RenderOut& out) {
  const std::string_view null = null_beside_text_bits(*ctx.options.source, e, false, ctx.source);
  if (!null.empty()) return out.put(null);
  return write_text_number(*e.left, *operand_or_bits_place(e.op, false), ctx, out);
}
bool OperandMeaningWhen::RightTextAsNumber(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return ctx.options.source_text_numbers && text_as_number_applies<OperandSide::Right>(e, ctx);
}
bool OperandMeaningPrinter::RightTextAsNumber(const Expr::BinaryOp& e, const WrittenOperator&,
                                              const RenderContext& ctx, RenderOut& out) {
  const std::string_view null = null_beside_text_bits(*ctx.options.source, e, true, ctx.source);
  if (!null.empty()) return out.put(null);
  return write_text_number(*e.right, *operand_or_bits_place(e.op, true), ctx, out);
}

bool OperandMeaningWhen::ZeroDivisorAsNullif(const Expr::BinaryOp& e, const WrittenOperator& w,
                                             const RenderContext& ctx) {
  return zero_divisor_written_null(*ctx.options.source, ctx.options.dialect, w.op, *e.right, ctx.source);
}
// NULLIF(0, 0)
bool OperandMeaningPrinter::ZeroDivisorAsNullif(const Expr::BinaryOp& e, const WrittenOperator&,
                                                const RenderContext& ctx, RenderOut& out) {
  out.put("NULLIF(");
  KORVEL_RENDER_TRY(render_substituted_operand(*e.right, ctx, out));
  return out.put(", 0)");
}

namespace {
// Whether the `side` operand of the arithmetic or bit operation `e` is a
// boolean the tree shows, of a source whose booleans are its integers 1 and
// 0 (sqlite, mysql: TRUE + 1 is 2), for a target whose arithmetic takes no
// boolean (postgres: "operator does not exist: bigint + boolean"; duckdb:
// "No function matches ... '+(BIGINT, BOOLEAN)'"). Asked of
// a source whose arithmetic reads text alone (operand_meaning_applies):
// sqlite's and mysql's, whose booleans are those integers.
// A divisor of a target whose quotient by 0 is a number (duckdb's 2.5 / 0 is
// an infinity, where the source's is NULL) only where it is TRUE: a
// comparison may be false.
template <OperandSide side>
bool boolean_operand_as_integer(const Expr::BinaryOp& e, const RenderContext& ctx) {
  // (the target's fact first: most targets take the operand as it stands)
  const TargetArithmeticFacts& t = target_arithmetic_facts(ctx.options.dialect);
  if (!t.arithmetic_of_no_boolean) [[likely]] return false;
  const Expr& operand = written_operand(ctx.features(), side == OperandSide::Left ? *e.left : *e.right);
  if (!is_arithmetic(e.op) || target_arithmetic_facts(*ctx.options.source).boolean_text != BooleanText::Number ||
      !shows_boolean(operand))
    return false;
  if (t.compares_no_boolean_beside_number) return true;
  if (side == OperandSide::Right && divides(e.op) && !value_row_parts::literal_truth(operand, true, ctx.source))
    return false;
  // (nor beside a float the target takes otherwise: a 4-byte one, whose
  // arithmetic with the BIGINT is of 4 bytes there (duckdb's
  // CAST(2147483647 AS FLOAT) - 1 2147483648), of doubles in mysql; the
  // remainder of a cast the source keeps a float and the target makes a
  // decimal, sqlite's CAST(2.5 AS DECIMAL(5,2)) % TRUE, which the source
  // takes of the integers (0.0) and the target of the decimal (0.5); a bit
  // operation takes the float's integer, which its rows write. The target
  // binds no decimal beside a boolean, and the BIGINT of its other
  // arithmetic is the integer the source takes, as a literal 1 is there)
  if (bit_operation(e.op)) return true;
  const Expr& other = side == OperandSide::Left ? *e.right : *e.left;
  const ValueClass c = value_class(*ctx.options.source, other, ctx.source);
  return !c.is(ValueKind::Float) ||
         boolean_beside_float4_as_double(*ctx.options.source, ctx.options.dialect, other, ctx.source) ||
         (c.width != 4 && (e.op.code != opcode::Modulo || !std::holds_alternative<Expr::Cast>(under_signs(other).v) ||
                           value_class(ctx.options.dialect, other, ctx.source).is(ValueKind::Float)));
}
// CAST(operand AS INTEGER), the operand recorded as the row's; BIGINT where
// the target casts a boolean to it (duckdb), the source's 64-bit integer:
// sqlite's 2147483647 + TRUE is 2147483648, TRUE << 62 4611686018427387904;
// beside a 4-byte float `other` of a source whose arithmetic of it is of
// doubles, the target's DOUBLE (boolean_beside_float4_as_double)
// (of arithmetic, not a bit operation, which takes the float's integer)
bool operand_as_integer(const Expr& operand, const Expr& other, const Expr::BinaryOp& e, const RenderContext& ctx,
                        RenderOut& out) {
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  if (target_type_facts(ctx.options.dialect).boolean_casts_to_integer_only) return out.put(" AS INTEGER)");
  const bool as_double = !bit_operation(e.op) &&
                         boolean_beside_float4_as_double(*ctx.options.source, ctx.options.dialect, other, ctx.source);
  return out.put(as_double ? " AS DOUBLE PRECISION)" : " AS BIGINT)");
}
}  // namespace
bool OperandMeaningWhen::LeftBooleanAsInteger(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return boolean_operand_as_integer<OperandSide::Left>(e, ctx);
}
bool OperandMeaningPrinter::LeftBooleanAsInteger(const Expr::BinaryOp& e, const WrittenOperator&,
                                                 const RenderContext& ctx, RenderOut& out) {
  return operand_as_integer(*e.left, *e.right, e, ctx, out);
}
bool OperandMeaningWhen::RightBooleanAsInteger(const Expr::BinaryOp& e, const WrittenOperator&,
                                               const RenderContext& ctx) {
  return boolean_operand_as_integer<OperandSide::Right>(e, ctx);
}
bool OperandMeaningPrinter::RightBooleanAsInteger(const Expr::BinaryOp& e, const WrittenOperator&,
                                                  const RenderContext& ctx, RenderOut& out) {
  return operand_as_integer(*e.right, *e.left, e, ctx, out);
}

// sqlite's integer literal shifted, for a target whose literal is 4 bytes
// (target_forms.h)
bool OperandMeaningWhen::ShiftedAsBigint(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  // (the operator's code and the operand's form first: most operations are
  // no shift of a literal)
  // (one past 63 bits is wider than a BIGINT already: duckdb's HUGEINT)
  if ((e.op.code != opcode::BitwiseShiftLeft && e.op.code != opcode::BitwiseShiftRight) ||
      !ctx.options.literals_widened)
    return false;
  if (const Literal* l = shifted_integer_literal(e)) {
    const std::string_view digits = literal_span_text(*l, ctx.source);
    return digits.size() < 19 || (digits.size() == 19 && digits < "9223372036854775808");
  }
  // (a string of decimal digits, a plus and blanks around them, is the same
  // 64-bit integer to the source's bit operators, mysql's ' 7' << 40, and
  // to the target's cast of it)
  const Literal* s = value_row_parts::string_literal(*e.left);
  if (s == nullptr) return false;
  std::string_view text = literal_span_text(*s, ctx.source);
  if (text.size() < 3 || text.front() != '\'' || text.back() != '\'') return false;
  text = text.substr(1, text.size() - 2);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first + (text[first] == '+' ? 1 : 0));
  const size_t end = std::min(text.find_first_not_of("0123456789"), text.size());
  return end != 0 && end <= 18 && text.find_first_not_of(' ', end) == std::string_view::npos;
}
namespace {
// CAST(operand AS BIGINT), the operand recorded as the row's
bool operand_as_bigint(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  return out.put(" AS BIGINT)");
}
}  // namespace
bool OperandMeaningPrinter::ShiftedAsBigint(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx,
                                            RenderOut& out) {
  return operand_as_bigint(*e.left, ctx, out);
}

// an operation of two integer literals whose value is past the target's
// 4-byte integers and within the source's 64 bits (target_forms.h)
bool OperandMeaningWhen::WidenedAsBigint(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return (e.op.code == opcode::Plus || e.op.code == opcode::Minus || e.op.code == opcode::Multiply) &&
         ctx.options.literals_widened &&
         literal_operation_past_32_bits(e, ctx.source);
}
bool OperandMeaningPrinter::WidenedAsBigint(const Expr::BinaryOp& e, const WrittenOperator& w, const RenderContext& ctx,
                                            RenderOut& out) {
  return ShiftedAsBigint(e, w, ctx, out);
}

namespace {
// The integer `e` is in `dialect`'s engine where the text shows it: an
// integer literal of up to 19 digits under signs, or one under casts the
// engine makes an integer of (sqlite's CAST(9223372036854775807 AS
// DECIMAL)); nothing for another form or past 64 bits.
std::optional<__int128> shown_integer(Dialect dialect, const Expr& e, SourceText source, bool truth) {
  // (TRUE and FALSE, the integers 1 and 0 of an engine whose overflow is a
  // float (sqlite), where the other operand is left of them: the double
  // written is of the left one)
  if (truth && std::holds_alternative<Expr::Literal>(e.v) && shows_boolean(e))
    return value_row_parts::literal_truth(e, true, source) ? 1 : 0;
  // (a number literal past the 64-bit integers under a cast to an integer
  // type of an engine whose cast saturates: sqlite's CAST(1e20 AS INT) is
  // 9223372036854775807)
  if (const auto* c = std::get_if<Expr::Cast>(&e.v); c != nullptr && !c->try_cast)
    if (const std::optional<std::string_view> bound = saturated_integer(dialect, *c->expr, source, false);
        bound && type_word_class(dialect, *c->data_type, source).kind == WordClass::Integer)
      return bound->starts_with('-') ? __int128{INT64_MIN} : __int128{INT64_MAX};
  // (and a string whose integer the engine's arithmetic reads: sqlite's
  // 9223372036854775807 + '7')
  if (const auto* string = std::get_if<Expr::Literal>(&e.v);
      string != nullptr && std::holds_alternative<LiteralKind::String>(string->literal.kind.v)) {
    const std::optional<StringNumber> n =
        string_number(dialect, string->literal, literal_span_text(string->literal, source));
    if (!n || n->fraction) return std::nullopt;
    __int128 v = 0;
    for (const char c : n->digits) v = v * 10 + (c - '0');
    return n->negative ? -v : v;
  }
  // (and a cast to text of an integer's digits alone, which the engine's
  // arithmetic reads as that integer: sqlite's CAST(-9223372036854775808 AS
  // TEXT), whose cast to a double the target reads too)
  if (const auto* c = std::get_if<Expr::Cast>(&e.v); c != nullptr && text_rule(dialect) == TextRule::LeadingNumber &&
                                                      type_word_class(dialect, *c->data_type, source).kind ==
                                                          WordClass::Text) {
    const std::optional<TextNumber> n = shown_text_number(dialect, e, source, TextNumberPlace::Operand);
    if (!n || !n->integer || !n->plain) return std::nullopt;
    return n->whole;
  }
  const Expr& inner = under_casts_and_signs(e);
  const auto* l = std::get_if<Expr::Literal>(&inner.v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return std::nullopt;
  // (the signs' parity above the literal, each cast there one to an integer)
  bool negative = false;
  bool minus_above = false;  // (a minus right above the literal)
  for (const Expr* at = &e; at != &inner;) {
    const auto* u = std::get_if<Expr::UnaryOp>(&at->v);
    if (u == nullptr && !value_class(dialect, *at, source).is(ValueKind::Integer)) return std::nullopt;
    negative ^= u != nullptr && u->op == UnaryOperator::Minus;
    minus_above = u != nullptr && u->op == UnaryOperator::Minus;
    at = u != nullptr ? u->expr.get() : std::get<Expr::Cast>(at->v).expr.get();
  }
  const Span s = l->literal.meta.span;
  if (is_unknown(s) || s.end > source.size() || s.end - s.start > 19) return std::nullopt;
  __int128 v = 0;
  for (const char c : source.substr(s.start, s.end - s.start)) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  // (9223372036854775808 under its minus alone, the engine's smallest
  // integer: sqlite's -9223372036854775808)
  const bool least = negative && minus_above && v == __int128{INT64_MAX} + 1;
  if (v > INT64_MAX && !least) return std::nullopt;
  return negative ? -v : v;
}
}  // namespace

// +, - or * of two integers the text shows whose exact value is past 64
// bits, from a source whose engine makes it the operation of their doubles
// (arithmetic_facts.h)
bool OperandMeaningWhen::OverflowAsFloat(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  const Dialect source = *ctx.options.source;
  if ((e.op.code != opcode::Plus && e.op.code != opcode::Minus && e.op.code != opcode::Multiply) ||
      !target_arithmetic_facts(source).integer_overflow_is_float ||
      target_arithmetic_facts(ctx.options.dialect).integer_overflow_is_float)
    return false;
  const std::optional<__int128> a = shown_integer(source, *e.left, ctx.source, false);
  const std::optional<__int128> b = a ? shown_integer(source, *e.right, ctx.source, true) : std::nullopt;
  if (!b) return false;
  // (of two operands within 64 bits the product is within 127)
  const __int128 v = e.op.code == opcode::Plus ? *a + *b : e.op.code == opcode::Minus ? *a - *b : *a * *b;
  return v > INT64_MAX || v < INT64_MIN;
}
bool OperandMeaningPrinter::OverflowAsFloat(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx,
                                            RenderOut& out) {
  static const DataType DOUBLE_TYPE{DataType::Double{DoubleSpelling::DoublePrecision, Meta{}}};
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(*e.left, ctx, out));
  out.put(" AS ");
  KORVEL_RENDER_TRY(render_data_type(DOUBLE_TYPE, ctx, out));
  return out.put(')');
}

namespace {
// (out of line: the rows' tests are flattened into every operation's)
[[gnu::noinline]] bool shows_fraction(const Expr& operand, const RenderContext& ctx) {
  const TargetArithmeticFacts& s = target_arithmetic_facts(*ctx.options.source);
  if (!target_arithmetic_facts(ctx.options.dialect).bits_of_integers_only) return false;
  // (a DECIMAL's rounded integer, where the source's bit operators take it
  // so: the target's cast of it to BIGINT rounds alike; and a double's
  // nearest integer, half to even, as the target's cast of a double gives
  // it, where the target reads the text as a float too: postgres's 2.5e0 is
  // a numeric, whose cast rounds half away from zero)
  if (s.bits_of_unsigned_64) {
    const ValueClass c = value_class(*ctx.options.source, operand, ctx.source);
    if (c.is(ValueKind::Decimal)) return true;
    if (!c.is(ValueKind::Float)) return false;
    if (value_class(ctx.options.dialect, operand, ctx.source).is(ValueKind::Float)) return true;
    // (a float literal the target reads as a numeric, of a whole double,
    // which both casts keep: 1e1 is 10)
    const auto* l = std::get_if<Expr::Literal>(&under_signs(operand).v);
    if (l == nullptr || !std::holds_alternative<LiteralKind::Float>(l->literal.kind.v)) return false;
    const std::optional<double> d = value_row_parts::literal_double(l->literal, literal_span_text(l->literal, ctx.source), false);
    return d && std::fabs(*d) < 9007199254740992.0 && *d == std::trunc(*d);
  }
  return s.integer_cast_truncates && !s.bits_of_integers_only &&
         value_class(*ctx.options.source, operand, ctx.source).fraction();
}
// a float the text shows, an operand of a bit operator where the source's
// take its integer toward zero and the target's take no float (a shift's
// count is left as it stands: the shift rows' own, target_forms.h)
static_assert(opcode::BitwiseAnd == opcode::BitwiseOr + 1 && opcode::BitwiseShiftLeft == opcode::BitwiseOr + 2 &&
              opcode::BitwiseShiftRight == opcode::BitwiseOr + 3);
// Whether `operand` is a cast to an integer type past the target's 64 bits
// (duckdb's HUGEINT, UBIGINT), which the target writes as its NUMERIC, whose
// bit operators take none, of a value the tree shows within a signed 64-bit
// integer: the source's operation of the value is its BIGINT's (where a left
// shift, by a count the tree shows, keeps it within 64 bits).
bool wide_integer_cast(const Expr& operand, const RenderContext& ctx) {
  const auto* c = std::get_if<Expr::Cast>(&operand.v);
  if (c == nullptr || c->try_cast || !target_arithmetic_facts(ctx.options.dialect).bits_of_integers_only) return false;
  // (the source's name of the type, duckdb's HUGEINT, its meaning)
  const auto* named = std::get_if<DataType::UserDefined>(&c->data_type->v);
  const std::optional<DataType> meant =
      named != nullptr ? builtin_meaning(*ctx.options.source, *named, ctx.resolver) : std::nullopt;
  const auto* fixed = std::get_if<DataType::FixedWidthInt>(meant ? &meant->v : &c->data_type->v);
  if (fixed == nullptr) return false;
  const std::optional<DataType> held = integer_type_holding(ctx.options.dialect, *fixed);
  return held && std::holds_alternative<DataType::Decimal>(held->v) && shown_within_bigint(*c->expr, false, ctx.source);
}
[[gnu::noinline]] bool wide_integer_of_bits(const Expr::BinaryOp& e, const Expr& operand, const RenderContext& ctx) {
  if (!wide_integer_cast(operand, ctx)) return false;
  if (e.op.code != opcode::BitwiseShiftLeft) return true;
  const auto& c = std::get<Expr::Cast>(operand.v);
  const std::optional<int64_t> value = small_integer_value(*c.expr, ctx.source);
  const std::optional<int64_t> count = small_integer_value(*e.right, ctx.source);
  if (!value || !count || *count < 0 || *count > 62) return false;
  return *value >= 0 ? *value <= (INT64_MAX >> *count) : *value >= (INT64_MIN >> *count);
}
template <OperandSide side>
bool float_of_bits(const Expr::BinaryOp& e, const RenderContext& ctx) {
  // (|, & and the shifts by one test of their consecutive codes)
  const unsigned from_or = unsigned(e.op.code) - unsigned(opcode::BitwiseOr);
  if (from_or > (side == OperandSide::Left ? 3u : 1u)) [[likely]] return false;
  const Expr& operand = side == OperandSide::Left ? *e.left : *e.right;
  if (shows_fraction(operand, ctx) || wide_integer_of_bits(e, operand, ctx)) return true;
  // (and sqlite's DECIMAL of -9223372036854775808, its integer, written as
  // the target's DECIMAL, which has no bit operators: its BIGINT of it)
  const auto* cast = std::get_if<Expr::Cast>(&operand.v);
  return cast != nullptr && target_arithmetic_facts(ctx.options.dialect).bits_of_integers_only &&
         least_bigint_kept_decimal(*ctx.options.source, ctx.options.dialect, *cast, ctx.source);
}
// The operand truncated toward zero in the target's spelling, recorded as
// the row's
bool truncated(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  static constexpr std::string_view OPEN[] = {"TRUNC(", "TRUNCATE(", "ROUND(", "CAST("};
  static constexpr std::string_view CLOSE[] = {")", ", 0)", ", 0, 1)", " AS BIGINT)"};
  const auto spelling = size_t(target_arithmetic_facts(ctx.options.dialect).truncation);
  out.put(OPEN[spelling]);
  KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  return out.put(CLOSE[spelling]);
}
// CAST(TRUNC(operand) AS BIGINT), the operand recorded as the row's
bool truncated_as_bigint(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  out.put("CAST(");
  KORVEL_RENDER_TRY(truncated(operand, ctx, out));
  return out.put(" AS BIGINT)");
}
// ... of a bit operator's operand: CAST(operand AS BIGINT) of a DECIMAL the
// source rounds (shows_fraction). Out of line: the rows' printers are
// flattened into every operation's
[[gnu::noinline]] bool bits_operand_as_bigint(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  // (a cast to an integer type of more than 64 bits, whose value is an
  // integer: wide_integer_of_bits)
  if (!target_arithmetic_facts(*ctx.options.source).bits_of_unsigned_64 && !wide_integer_cast(operand, ctx)) {
    // (a float past the 64-bit integers the nearest of them, as sqlite's bit
    // operators take it: 1e20 >> 1 is 4611686018427387903, where the
    // target's cast of the float fails)
    if (const std::optional<std::string_view> bound = saturated_integer(*ctx.options.source, operand, ctx.source, true)) {
      out.put("CAST(");
      out.put(*bound);
      return out.put(" AS BIGINT)");
    }
    return truncated_as_bigint(operand, ctx, out);
  }
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  return out.put(" AS BIGINT)");
}
// TRUNC(operand), the operand recorded as the row's: of a float for a
// target whose % takes none, its NUMERIC of the TRUNC
bool truncated_remainder_operand(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  // (a cast the source means as a float is the target's float: sqlite's
  // DOUBLE, a name postgres reads otherwise)
  const auto* cast = std::get_if<Expr::Cast>(&under_signs(operand).v);
  const bool numeric = target_arithmetic_facts(ctx.options.dialect).remainder_of_no_float &&
                       (value_class(ctx.options.dialect, operand, ctx.source).may_be(ValueKind::Float) ||
                        (cast != nullptr &&
                         (type_word_class(*ctx.options.source, *cast->data_type, ctx.source).kind == WordClass::Float ||
                          decimal_cast_as_double(*ctx.options.source, ctx.options.dialect, *cast, ctx.source))));
  if (numeric) out.put("CAST(");
  KORVEL_RENDER_TRY(truncated(operand, ctx, out));
  return numeric ? out.put(" AS NUMERIC)") : true;
}
}  // namespace

bool bits_operand_as_bigint_written(const Expr::BinaryOp& e, bool left, const RenderContext& ctx) {
  return left ? float_of_bits<OperandSide::Left>(e, ctx) : float_of_bits<OperandSide::Right>(e, ctx);
}

bool OperandMeaningWhen::LeftRemainderOfFraction(const Expr::BinaryOp& e, const WrittenOperator&,
                                                 const RenderContext& ctx) {
  return e.op.code == opcode::Modulo && target_arithmetic_facts(*ctx.options.source).remainder_of_integers &&
         remainder_operand_truncated(*ctx.options.source, ctx.options.dialect, e, false, ctx.source);
}
bool OperandMeaningPrinter::LeftRemainderOfFraction(const Expr::BinaryOp& e, const WrittenOperator&,
                                                    const RenderContext& ctx, RenderOut& out) {
  return truncated_remainder_operand(*e.left, ctx, out);
}
bool OperandMeaningWhen::RightRemainderOfFraction(const Expr::BinaryOp& e, const WrittenOperator&,
                                                  const RenderContext& ctx) {
  return e.op.code == opcode::Modulo && target_arithmetic_facts(*ctx.options.source).remainder_of_integers &&
         remainder_operand_truncated(*ctx.options.source, ctx.options.dialect, e, true, ctx.source);
}
bool OperandMeaningPrinter::RightRemainderOfFraction(const Expr::BinaryOp& e, const WrittenOperator&,
                                                     const RenderContext& ctx, RenderOut& out) {
  return truncated_remainder_operand(*e.right, ctx, out);
}

// an operand of a remainder of doubles, as the exact number of its double
// (double_held.h)
namespace {
// Whether the `right` operand of the remainder `e` is written so: out of
// line, as the flattened rows' test of every operation asks it
[[gnu::noinline]] bool remainder_of_doubles(const Expr::BinaryOp& e, bool right, const RenderContext& ctx) {
  return remainder_double_digits(*ctx.options.source, ctx.options.dialect, e, right, ctx.source).has_value();
}
}  // namespace
// (the operator and the target's fact first, inline: most operations are
// no remainder)
bool OperandMeaningWhen::LeftRemainderOfDoubles(const Expr::BinaryOp& e, const WrittenOperator&,
                                                const RenderContext& ctx) {
  return e.op.code == opcode::Modulo && target_arithmetic_facts(ctx.options.dialect).remainder_of_no_float &&
         remainder_of_doubles(e, false, ctx);
}
bool OperandMeaningPrinter::LeftRemainderOfDoubles(const Expr::BinaryOp& e, const WrittenOperator&,
                                                   const RenderContext& ctx, RenderOut& out) {
  return out.put(*remainder_double_digits(*ctx.options.source, ctx.options.dialect, e, false, ctx.source));
}
bool OperandMeaningWhen::RightRemainderOfDoubles(const Expr::BinaryOp& e, const WrittenOperator&,
                                                 const RenderContext& ctx) {
  return e.op.code == opcode::Modulo && target_arithmetic_facts(ctx.options.dialect).remainder_of_no_float &&
         remainder_of_doubles(e, true, ctx);
}
bool OperandMeaningPrinter::RightRemainderOfDoubles(const Expr::BinaryOp& e, const WrittenOperator&,
                                                    const RenderContext& ctx, RenderOut& out) {
  return out.put(*remainder_double_digits(*ctx.options.source, ctx.options.dialect, e, true, ctx.source));
}

namespace {
// the operand of a DECIMAL beside a string (decimal_beside_string.h): the
// target's double of the decimal, or the exact number of the operand's
// double, the operand recorded as the row's
bool decimal_beside_string_operand(const Expr::BinaryOp& e, bool right, const RenderContext& ctx, RenderOut& out) {
  const Expr& operand = right ? *e.right : *e.left;
  if (std::optional<std::string> digits = double_digits_operand(*ctx.options.source, e, right, ctx.source);
      digits && e.op.code == opcode::Modulo)
    return out.put(*digits);
  static const DataType DOUBLE_TYPE{DataType::Double{DoubleSpelling::DoublePrecision, Meta{}}};
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  out.put(" AS ");
  KORVEL_RENDER_TRY(render_data_type(DOUBLE_TYPE, ctx, out));
  return out.put(')');
}
}  // namespace

namespace {
// (the operator and the source asked first, inline: the rows' tests are
// asked of every operation for another dialect)
bool decimal_beside_string_source(Dialect source, const Expr::BinaryOp& e) {
  return (e.op.code == opcode::Plus || e.op.code == opcode::Minus || e.op.code == opcode::Modulo) &&
         target_arithmetic_facts(source).decimal_beside_string_is_double;
}
}  // namespace

bool OperandMeaningWhen::LeftDecimalBesideString(const Expr::BinaryOp& e, const WrittenOperator&,
                                                 const RenderContext& ctx) {
  return decimal_beside_string_source(*ctx.options.source, e) && decimal_beside_string(*ctx.options.source, ctx.options.dialect, e, false, ctx.source) !=
         DecimalBesideString::AsWritten;
}
bool OperandMeaningPrinter::LeftDecimalBesideString(const Expr::BinaryOp& e, const WrittenOperator&,
                                                    const RenderContext& ctx, RenderOut& out) {
  return decimal_beside_string_operand(e, false, ctx, out);
}
bool OperandMeaningWhen::RightDecimalBesideString(const Expr::BinaryOp& e, const WrittenOperator&,
                                                  const RenderContext& ctx) {
  return decimal_beside_string_source(*ctx.options.source, e) && decimal_beside_string(*ctx.options.source, ctx.options.dialect, e, true, ctx.source) !=
         DecimalBesideString::AsWritten;
}
bool OperandMeaningPrinter::RightDecimalBesideString(const Expr::BinaryOp& e, const WrittenOperator&,
                                                     const RenderContext& ctx, RenderOut& out) {
  return decimal_beside_string_operand(e, true, ctx, out);
}

bool OperandMeaningWhen::LeftBitsOfFloat(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return float_of_bits<OperandSide::Left>(e, ctx);
}
bool OperandMeaningPrinter::LeftBitsOfFloat(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx,
                                        RenderOut& out) {
  // (the bound of a float past the 64-bit integers shifted left, which the
  // source's shift wraps and a target's checked shift refuses: duckdb's
  // 9223372036854775807 << 2 is an overflow, sqlite's 1e20 << 2 -4; by a
  // count of 0 the upper bound itself in both, the lower one refused there)
  const auto zero_count = [&] {
    return std::holds_alternative<Expr::Literal>(e.right->v) &&
           value_row_parts::literal_truth(*e.right, false, ctx.source) && !shows_boolean(*e.right);
  };
  const std::optional<std::string_view> bound =
      e.op.code == opcode::BitwiseShiftLeft &&
              target_arithmetic_facts(ctx.options.dialect).shift_count == ShiftCount::Checked
          ? saturated_integer(*ctx.options.source, *e.left, ctx.source, true)
          : std::nullopt;
  if (bound && (bound->starts_with('-') || !zero_count())) [[unlikely]] {
    const Span span = written_span(ctx.source, e);
    return out.fail(RenderFailure{refusal_text(Refusal::ShiftOtherwise,
                                               {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}),
                                  span, RENDER_FAILURE_UNSUPPORTED});
  }
  return bits_operand_as_bigint(*e.left, ctx, out);
}
bool OperandMeaningWhen::RightBitsOfFloat(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return float_of_bits<OperandSide::Right>(e, ctx);
}
bool OperandMeaningPrinter::RightBitsOfFloat(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx,
                                             RenderOut& out) {
  return bits_operand_as_bigint(*e.right, ctx, out);
}

namespace {

// `operand` cast to `type`, the operand written by the row (nodes.h)
bool write_operand_cast(const Expr& operand, const DataType& type, const RenderContext& ctx, RenderOut& out) {
  out.put("CAST(");
  KORVEL_RENDER_TRY(render_substituted_operand(operand, ctx, out));
  out.put(" AS ");
  KORVEL_RENDER_TRY(render_data_type(type, ctx, out));
  return out.put(')');
}

}  // namespace

// the dividend of a division whose target divides two 4-byte floats as the
// source divides a 4-byte float by another number (division.h)
bool OperandMeaningWhen::DividendAsReal(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return may_cast_float_operand(e) &&
         float_division_left_cast(*ctx.options.source, ctx.options.dialect, e, ctx.source) != nullptr;
}
bool OperandMeaningPrinter::DividendAsReal(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx,
                                           RenderOut& out) {
  return write_operand_cast(
      *e.left, *float_division_left_cast(*ctx.options.source, ctx.options.dialect, e, ctx.source), ctx, out);
}

// the other operand of a float's sum, product or comparison, cast to the
// source's width (division.h)
bool OperandMeaningWhen::OperandAsFloat(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return e.op.code != opcode::Divide && may_cast_float_operand(e) &&
         float_operation_right_cast(*ctx.options.source, ctx.options.dialect, e, ctx.source) != nullptr;
}
bool OperandMeaningPrinter::OperandAsFloat(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx,
                                           RenderOut& out) {
  return write_operand_cast(
      *e.right, *float_operation_right_cast(*ctx.options.source, ctx.options.dialect, e, ctx.source), ctx, out);
}

// an integer the target's aggregate of makes a numeric, as the source's
// integer (division.h)
// (the operator first, here: most operations are no division)
bool OperandMeaningWhen::DividendAsBigint(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return e.op.code == opcode::Divide &&
         integer_operand_cast(*ctx.options.source, ctx.options.dialect, e, *e.left, ctx.source);
}
bool OperandMeaningPrinter::DividendAsBigint(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx,
                                             RenderOut& out) {
  return operand_as_bigint(*e.left, ctx, out);
}
bool OperandMeaningWhen::DivisorAsBigint(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return e.op.code == opcode::Divide &&
         integer_operand_cast(*ctx.options.source, ctx.options.dialect, e, *e.right, ctx.source);
}
bool OperandMeaningPrinter::DivisorAsBigint(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx,
                                            RenderOut& out) {
  return operand_as_bigint(*e.right, ctx, out);
}

namespace {
// The cast of `operand` compared with `other` by `e` (value_rows.h): None
// but for a comparison the source's engine makes otherwise than the
// target's (asked first).
ComparandCast comparand_cast_of(const Expr::BinaryOp& e, const Expr& operand, const Expr& other,
                                const RenderContext& ctx) {
  // (between engines that compare strings with numbers alike, a CHAR's
  // trailing blanks alone: ComparandCast::Trimmed, of a cast)
  if (!is_comparison(e.op) ||
      (!operation_kinds_refused(ctx.options.refused_operations, e.op) &&
       !std::holds_alternative<Expr::Cast>(operand.v) && !std::holds_alternative<Expr::Cast>(other.v)))
    return ComparandCast::None;
  const bool ordered = e.op.code != opcode::Eq && e.op.code != opcode::NotEq;
  return comparand_cast(*ctx.options.source, ctx.options.dialect, operand, other, ordered, ctx.source);
}
template <OperandSide side>
ComparandCast side_cast(const Expr::BinaryOp& e, const RenderContext& ctx) {
  return side == OperandSide::Left ? comparand_cast_of(e, *e.left, *e.right, ctx)
                                   : comparand_cast_of(e, *e.right, *e.left, ctx);
}
}  // namespace

// a string the source reads as a number, or a number sqlite reads as text,
// beside the other operand of a comparison (value_rows.h)
bool OperandMeaningWhen::LeftComparedAsSource(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return side_cast<OperandSide::Left>(e, ctx) != ComparandCast::None;
}
bool OperandMeaningPrinter::LeftComparedAsSource(const Expr::BinaryOp& e, const WrittenOperator&,
                                                 const RenderContext& ctx, RenderOut& out) {
  return render_comparand(*e.left, side_cast<OperandSide::Left>(e, ctx), ctx, out, e.right.get());
}
bool OperandMeaningWhen::RightComparedAsSource(const Expr::BinaryOp& e, const WrittenOperator&, const RenderContext& ctx) {
  return side_cast<OperandSide::Right>(e, ctx) != ComparandCast::None;
}
bool OperandMeaningPrinter::RightComparedAsSource(const Expr::BinaryOp& e, const WrittenOperator&,
                                                  const RenderContext& ctx, RenderOut& out) {
  return render_comparand(*e.right, side_cast<OperandSide::Right>(e, ctx), ctx, out, e.left.get());
}

// Whether the operand rows are asked of `e`, written with `w`: not of AND
// or OR, whose operands the truth meaning rows write (facts/meanings.h), and
// which no operand row is of (asked inline: about a third of the operations
// of a query are those).
namespace {
bool operand_rows_asked(const Expr::BinaryOp& e, const WrittenOperator& w) {
  return !logical(e.op) || !logical(w.op);
}
}  // namespace

// Whether a row of a source of loose operands applies to the `side` operand
// of `e` (operand_meaning_applies): out of line, as the rows before it.
template <OperandSide side>
[[gnu::noinline]] bool loose_operand_applies(const Expr::BinaryOp& e, const WrittenOperator& w, const RenderContext& ctx) {
  if constexpr (side == OperandSide::Left)
    return OperandMeaningWhen::LeftBooleanAsInteger(e, w, ctx) || text_as_number_applies<OperandSide::Left>(e, ctx);
  return OperandMeaningWhen::RightBooleanAsInteger(e, w, ctx) || text_as_number_applies<OperandSide::Right>(e, ctx);
}

// Whether a row of `side` applies to its operand of `e`; the first that
// applies writes it (asked of an operand a row applies to). Flattened: it is
// asked of every operation for another dialect, and its rows' tests are
// mostly of the operation's form, which need no call.
template <OperandSide side>
[[gnu::flatten]] bool operand_meaning_applies(const Expr::BinaryOp& e, const WrittenOperator& w, const RenderContext& ctx) {
  // (the rows of a source of loose operands last, whatever their place in
  // the list, which orders the writing: their source's arithmetic reads
  // text as a number, and its booleans are its integers (sqlite, mysql);
  // asked first they cost every operation a test of the source, asked
  // last one test of it spares them all)
  constexpr auto last = [](OperandMeaning m) {
    return m == OperandMeaning::LeftTextAsNumber || m == OperandMeaning::RightTextAsNumber ||
           m == OperandMeaning::LeftBooleanAsInteger || m == OperandMeaning::RightBooleanAsInteger;
  };
#define KORVEL_OPERAND_MEANING_APPLIES_(name, row_side, ...)              \
  if constexpr (OperandSide::row_side == side && !last(OperandMeaning::name)) { \
    if (OperandMeaningWhen::name(e, w, ctx)) return true;                 \
  }
  KORVEL_OPERAND_MEANINGS(KORVEL_OPERAND_MEANING_APPLIES_)
#undef KORVEL_OPERAND_MEANING_APPLIES_
  return ctx.options.source_text_numbers && loose_operand_applies<side>(e, w, ctx);
}
// Each row written is recorded for the read-back (substitutions.h), of the
// operand it stands for; the cast the written division gives its right
// operand is the division's, written around the row's text.
template <OperandSide side>
bool write_operand_meaning(const Expr::BinaryOp& e, const WrittenOperator& w, const RenderContext& ctx,
                           RenderOut& out, bool recorded = false) {
  const Expr& operand = side == OperandSide::Left ? *e.left : *e.right;
  const auto write = [&]() -> bool {
#define KORVEL_OPERAND_MEANING_WRITE_(name, row_side, ...)                                      \
  if constexpr (OperandSide::row_side == side) {                                                \
    if (OperandMeaningWhen::name(e, w, ctx))                                                    \
      return write_substitution(&operand, MeaningFamily::Operand, OperandMeaning::name, out,    \
                                [&] { return OperandMeaningPrinter::name(e, w, ctx, out); });   \
  }
    KORVEL_OPERAND_MEANINGS(KORVEL_OPERAND_MEANING_WRITE_)
#undef KORVEL_OPERAND_MEANING_WRITE_
    return true;  // not asked where no row applies
  };
  if (side == OperandSide::Left || !w.cast_right) return write();
  out.put("CAST(");
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(write());
  if (recorded && out.substitutions != nullptr) [[unlikely]]
    out.substitutions->operand(&operand, start, out.written().size());
  out.put(" AS ");
  KORVEL_RENDER_TRY(render_data_type(*w.cast_right, ctx, out));
  return out.put(')');
}

bool left_operand_by_row(const Expr::BinaryOp& e, const WrittenOperator& w, const RenderContext& ctx) {
  return ctx.for_other_dialect() && operand_rows_asked(e, w) && operand_meaning_applies<OperandSide::Left>(e, w, ctx);
}

namespace {
// Whether the left operand, a literal, is a string shifted that the row of
// text as a number writes (the operator's code first: most are no shift).
bool shifted_text_by_row(const Expr::BinaryOp& e, const WrittenOperator& w, const Expr& literal,
                         const RenderContext& ctx) {
  return (w.op.code == opcode::BitwiseShiftLeft || w.op.code == opcode::BitwiseShiftRight) &&
         value_row_parts::string_literal(literal) != nullptr && OperandMeaningWhen::LeftTextAsNumber(e, w, ctx);
}
}  // namespace

// The left operand of a binary operation written with the operator `lo`.
bool render_left_operand(const Expr::BinaryOp& e, const LinkOperator& lo, const RenderContext& ctx,
                         RenderOut& out) {
  if (ctx.for_other_dialect()) [[unlikely]] {
    if (is_arithmetic(lo.w.op)) {
      if (std::optional<bool> refused = refuse_wide_operand(written_operand(ctx.features(), *e.left), ctx, out))
        return *refused;
      const size_t start = out.written().size();
      const Expr& in_place = written_operand(ctx.features(), *e.left);
      // (a literal's rows alone: most operands are none; but a string
      // shifted is the source's 64-bit integer, which the row of text as a
      // number writes as the target's BIGINT where the literal's own row
      // writes a 4-byte literal: sqlite's '7' << 40 is 7696581394432)
      if (std::holds_alternative<Expr::Literal>(in_place.v) && !shifted_text_by_row(e, lo.w, in_place, ctx)) {
        if (std::optional<bool> written = render_operand_literal_meaning(in_place, takes_fractions(lo.w.op), ctx, out,
                                                                          bit_operation(lo.w.op))) {
          record_in_place(*e.left, in_place, start, ctx.features(), out);
          return *written;
        }
      }
    } else if (is_comparison(lo.w.op) && std::holds_alternative<Expr::Literal>(e.left->v) && shows_boolean(*e.right)) {
      if (std::optional<bool> written = render_comparand_literal_meaning(*e.left, ctx, out)) return *written;
    } else if (logical(lo.w.op) && std::holds_alternative<Expr::Literal>(e.left->v)) {
      if (std::optional<bool> written = render_truth_literal_meaning(*e.left, ctx, out)) return *written;
    } else if (logical(lo.w.op) ||
               (equality(lo.w.op) && std::holds_alternative<Expr::Cast>(e.left->v) && shows_boolean(*e.right))) {
      KORVEL_RENDER_TRY(keep_boolean_text_truth(*e.left, ctx, out));
    }
    if (logical(lo.w.op))
      if (std::optional<bool> written = render_truth_meaning(*e.left, ctx, out)) return *written;
  }
  if (ctx.for_other_dialect() && is_comparison(lo.w.op) && shows_wrapped_unsigned(*e.right, ctx)) [[unlikely]]
    if (std::optional<bool> written = render_beside_wrapped_unsigned(*e.left, ctx, out)) return *written;
  if (source_hex_is_bytes(ctx)) [[unlikely]] {
    bool written = false;
    KORVEL_RENDER_TRY(put_hex_number(*e.left, lo.w.op, ctx, out, written));
    if (written) return true;
  }
  if (concatenates(lo.w)) [[unlikely]] {
    if (std::optional<bool> refused = refuse_text_operand(*e.left, ctx, out)) return *refused;
    if (std::optional<TextOperandMeaning> row = text_operand_meaning(*e.left, ctx))
      return render_text_operand(*row, *e.left, ctx, out);
  }
  if (ctx.for_other_dialect() && operand_rows_asked(e, lo.w) && operand_meaning_applies<OperandSide::Left>(e, lo.w, ctx))
      [[unlikely]]
    return write_operand_meaning<OperandSide::Left>(e, lo.w, ctx, out);
  if (column_types_string(*e.left, lo.text, *e.right, ctx)) [[unlikely]] {
    out.put('(');  // in parenthesized mode too: a name has no pair of its own there
    KORVEL_RENDER_TRY(render_expr(*e.left, ctx, out));
    return out.put(')');
  }
  return render_operand_before(*e.left, lo.power, lo.text, ctx, out);
}

// The right operand: cast where the written division asks for it, kept
// from starting with a word the grammar tests for after the operator
// (reads_on.h), and from starting with a string where `after_name`, the
// left operand ending with a name that would type it.
bool render_right_operand(const Expr::BinaryOp& e, const LinkOperator& lo, size_t left_end, const RenderContext& ctx,
                          RenderOut& out, bool recorded, bool ends_run) {
  const Expr& right = *e.right;
  const WrittenOperator& w = lo.w;
  if (recorded && out.substitutions != nullptr && !w.cast_right) [[unlikely]] {
    // the operand's whole text (the cast a division gives it: its operand's)
    const size_t start = out.written().size();
    KORVEL_RENDER_TRY(render_right_operand(e, lo, left_end, ctx, out, false, ends_run));
    out.substitutions->operand(&right, start, out.written().size());
    return true;
  }
  // (the comparand rows are a literal's: its form before the other operand's)
  if (ctx.for_other_dialect() && is_comparison(w.op) && std::holds_alternative<Expr::Literal>(right.v) &&
      shows_boolean(*e.left)) [[unlikely]] {
    if (std::optional<bool> written = render_comparand_literal_meaning(right, ctx, out)) return *written;
  }
  if (ctx.for_other_dialect() && is_comparison(w.op) && shows_wrapped_unsigned(*e.left, ctx)) [[unlikely]]
    if (std::optional<bool> written = render_beside_wrapped_unsigned(right, ctx, out)) return *written;
  if (ctx.for_other_dialect() && logical(w.op) && std::holds_alternative<Expr::Literal>(right.v)) [[unlikely]] {
    if (std::optional<bool> written = render_truth_literal_meaning(right, ctx, out)) return *written;
  } else if (ctx.for_other_dialect() && (logical(w.op) || (equality(w.op) && std::holds_alternative<Expr::Cast>(right.v) &&
                                                            shows_boolean(*e.left)))) [[unlikely]] {
    KORVEL_RENDER_TRY(keep_boolean_text_truth(right, ctx, out));
  }
  if (ctx.for_other_dialect() && logical(w.op)) [[unlikely]] {
    if (std::optional<bool> written = render_truth_meaning(right, ctx, out)) return *written;
  }
  if (ctx.for_other_dialect() && operand_rows_asked(e, w) && operand_meaning_applies<OperandSide::Right>(e, w, ctx))
      [[unlikely]]
    return write_operand_meaning<OperandSide::Right>(e, w, ctx, out, recorded);
  if (source_hex_is_bytes(ctx) && !w.cast_right) [[unlikely]] {
    bool written = false;
    KORVEL_RENDER_TRY(put_hex_number(right, w.op, ctx, out, written));
    if (written) return true;
  }
  if (ctx.for_other_dialect() && is_arithmetic(w.op)) [[unlikely]] {
    if (std::optional<bool> refused = refuse_wide_operand(written_operand(ctx.features(), right), ctx, out))
      return *refused;
    const size_t start = out.written().size();
    const Expr& in_place = written_operand(ctx.features(), right);
    if (!w.cast_right && std::holds_alternative<Expr::Literal>(in_place.v)) {
      if (std::optional<bool> written = render_operand_literal_meaning(in_place, takes_fractions(w.op), ctx, out,
                                                                        bit_operation(w.op))) {
        record_in_place(right, in_place, start, ctx.features(), out);
        return *written;
      }
    }
  }
  if (w.cast_right) [[unlikely]] {
    out.put("CAST(");
    const size_t start = out.written().size();
    bool written = false;
    if (source_hex_is_bytes(ctx)) KORVEL_RENDER_TRY(put_hex_number(right, w.op, ctx, out, written));
    if (!written) KORVEL_RENDER_TRY(render_expr(right, ctx, out));
    if (recorded && out.substitutions != nullptr) [[unlikely]]
      out.substitutions->operand(&right, start, out.written().size());
    out.put(" AS ");
    KORVEL_RENDER_TRY(render_data_type(*w.cast_right, ctx, out));
    return out.put(')');
  }
  if (concatenates(w)) [[unlikely]] {
    if (std::optional<bool> refused = refuse_text_operand(right, ctx, out)) return *refused;
    if (std::optional<TextOperandMeaning> row = text_operand_meaning(right, ctx))
      return render_text_operand(*row, right, ctx, out);
  }
  const BindingPower power = lo.power;
  const std::span<const std::string_view> words = words_tested_after(w.op, ctx);
  const size_t at = out.written().size();
  if (words.empty() || (!ctx.parenthesized() && child_needs_parens(ctx.features(), power, right, false))) {
    KORVEL_RENDER_TRY(ends_run ? render_last_operand(right, power, ctx, out)
                               : render_operand(right, power, false, ctx, out));
  } else {
    KORVEL_RENDER_TRY(render_expr_not_led_by(right, words, ctx, out));
  }
  // Asked only of an operand that starts with a string: whether the left
  // operand, as written up to `left_end`, ends with a name that would type it.
  if (!starts_with_string(out.written().substr(at)) ||
      !name_types_string_after(*e.left, out.written().substr(0, left_end), lo.text, ctx))
    return true;
  return wrap_string_led(at, out);
}

// Whether the text written for an operand begins (`at_end`: ends) with a
// parenthesis that its source, at the operand's span, does not: one the
// printer gave it. A prefix or postfix operator the formatter keeps flush
// takes a blank before it, as it takes one where the source writes the
// parentheses (`@(NOT t)` is read with `NOT t` apart from `@`): so the
// text formatted again is laid out as it was. (The source's byte at the
// span's edge, inside it: a parenthesis of the operand's own syntax, which
// no count of those written around it tells.)
bool parenthesis_added(std::string_view written, Span span, bool at_end, const RenderContext& ctx) {
  if (written.empty() || (at_end ? written.back() != ')' : written.front() != '(')) return false;
  if (!span_is_copyable(ctx.source, span) || span.start == span.end) return true;
  return ctx.source[at_end ? span.end - 1 : span.start] != (at_end ? ')' : '(');
}

}  // namespace korvel::operator_forms
