// Divisions of visibly integer operands for another dialect (division.h).
#include "syntax/render/division.h"
#include "syntax/match.h"

namespace korvel {
namespace {

bool is_integer_type(const DataType& t) {
  return match(
      t.v, [](const DataType::TinyInt&) { return true; }, [](const DataType::SmallInt&) { return true; },
      [](const DataType::MediumInt&) { return true; }, [](const DataType::Integer&) { return true; },
      [](const DataType::BigInt&) { return true; },
      [](const DataType::FixedWidthInt& f) { return f.signed_; },
      [](const DataType::NumericModifier& m) {
        return m.element.get() == nullptr && m.signedness == Signedness::Signed && !m.zerofill;
      },
      [](const auto&) { return false; });
}

// Decimal digits that every engine reads as a 64-bit integer (a longer run
// is a real number in sqlite, and 0x41 is a binary string in mysql).
bool small_integer_text(std::string_view text) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Operands deeper than this are not looked into: the answer is "not shown".
constexpr int MAX_DEPTH = 32;

bool integer_at(Dialect dialect, const Expr& e, std::string_view source, int depth) {
  if (depth > MAX_DEPTH) return false;
  return match(
      e.v,
      [&](const Expr::Literal& l) {
        const Span s = l.literal.meta.span;
        return std::holds_alternative<LiteralKind::Integer>(l.literal.kind.v) && !is_unknown(s) &&
               s.end <= source.size() && s.start < s.end && small_integer_text(source.substr(s.start, s.end - s.start));
      },
      [&](const Expr::Cast& c) { return !c.try_cast && is_integer_type(*c.data_type); },
      [&](const Expr::UnaryOp& u) {
        return (u.op == UnaryOperator::Minus || u.op == UnaryOperator::Plus) &&
               integer_at(dialect, *u.expr, source, depth + 1);
      },
      [&](const Expr::BinaryOp& b) {
        const bool integer_op = match(
            b.op.v, [](const BinaryOperator::Plus&) { return true; }, [](const BinaryOperator::Minus&) { return true; },
            [](const BinaryOperator::Multiply&) { return true; }, [](const BinaryOperator::Modulo&) { return true; },
            [&](const auto&) { return integer_quotient(dialect, b.op) == Quotient::Truncated; });
        return integer_op && integer_at(dialect, *b.left, source, depth + 1) &&
               integer_at(dialect, *b.right, source, depth + 1);
      },
      [](const auto&) { return false; });
}

}  // namespace

Quotient integer_quotient(Dialect dialect, const BinaryOperator& op) {
  const bool divide = std::holds_alternative<BinaryOperator::Divide>(op.v);
  const bool integer_divide = std::holds_alternative<BinaryOperator::IntegerDivide>(op.v);
  if (!divide && !integer_divide) return Quotient::Unknown;
  switch (dialect) {
    case Dialect::Ansi:
    case Dialect::Lenient: return Quotient::Unknown;
    case Dialect::Sqlite:
    case Dialect::Postgres:
    case Dialect::Mssql:
    case Dialect::Redshift: return Quotient::Truncated;
    default: return integer_divide ? Quotient::Truncated : Quotient::Fractional;
  }
}

bool visibly_integer(Dialect dialect, const Expr& e, std::string_view source) {
  return integer_at(dialect, e, source, 0);
}

namespace {

// The types a fractional quotient's right operand is cast to.
const DataType REAL_TYPE{DataType::Real{Meta{}}};
const DataType DOUBLE_PRECISION_TYPE{DataType::Double{DoubleSpelling::DoublePrecision, Meta{}}};

}  // namespace

std::optional<DivisionForm> division_form(Dialect target, Quotient meant) {
  const BinaryOperator slash{BinaryOperator::Divide{}};
  switch (target) {
    case Dialect::Sqlite:
    case Dialect::Postgres:
      if (meant == Quotient::Truncated) return DivisionForm{slash, nullptr};
      if (meant == Quotient::Fractional)
        return DivisionForm{slash, target == Dialect::Sqlite ? &REAL_TYPE : &DOUBLE_PRECISION_TYPE};
      return std::nullopt;
    case Dialect::Duckdb:
      if (meant == Quotient::Truncated)
        return DivisionForm{BinaryOperator{BinaryOperator::IntegerDivide{IntegerDivideSpelling::SlashSlash}}, nullptr};
      if (meant == Quotient::Fractional) return DivisionForm{slash, nullptr};
      return std::nullopt;
    case Dialect::Mysql:
      if (meant == Quotient::Truncated)
        return DivisionForm{BinaryOperator{BinaryOperator::IntegerDivide{IntegerDivideSpelling::Div}}, nullptr};
      if (meant == Quotient::Fractional) return DivisionForm{slash, nullptr};
      return std::nullopt;
    case Dialect::Mssql:
    case Dialect::Redshift:
      // both engines' `/` of two integers truncates; DOUBLE PRECISION is
      // their 8-byte float
      if (meant == Quotient::Truncated) return DivisionForm{slash, nullptr};
      if (meant == Quotient::Fractional) return DivisionForm{slash, &DOUBLE_PRECISION_TYPE};
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<DivisionForm> division_for_target(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                                std::string_view source_text) {
  const Quotient meant = integer_quotient(source, e.op);
  if (meant == Quotient::Unknown || source == target) return std::nullopt;
  std::optional<DivisionForm> form = division_form(target, meant);
  if (!form) return std::nullopt;
  // the target's reading of the source's operator, where it is the same
  // spelling, already means the same
  if (form->op.v.index() == e.op.v.index() && !form->cast_right) {
    const auto* written = std::get_if<BinaryOperator::IntegerDivide>(&form->op.v);
    const auto* read = std::get_if<BinaryOperator::IntegerDivide>(&e.op.v);
    if (written == nullptr || written->spelling == read->spelling) return std::nullopt;
  }
  if (!visibly_integer(source, *e.left, source_text) || !visibly_integer(source, *e.right, source_text))
    return std::nullopt;
  return form;
}

}  // namespace korvel
