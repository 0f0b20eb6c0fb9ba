// Whether a comparison of bytes with a string has one truth in each engine
// (compared_values.h): by the bytes the literals show.
#include <cstdlib>
#include <optional>
#include <string>

#include "syntax/ast/expr_payloads.h"
#include "syntax/meta_of.h"
#include "syntax/render/compared_values.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {
using namespace value_row_parts;

namespace {

// The characters of the string literal `e` (under a cast to bytes where
// `bytes`) that both engines read as those bytes: no quote, backslash or
// character past ASCII among them; of bytes, a hex literal's too (X'4142'
// is 'AB'), under a cast to bytes or not; nothing otherwise.
std::optional<std::string> plain_string_bytes(const Expr& e, bool bytes, SourceText source_text) {
  const Expr* at = &e;
  if (bytes) {
    const auto* cast = std::get_if<Expr::Cast>(&e.v);
    if (cast != nullptr) at = cast->expr.get();
    const auto* l = std::get_if<Expr::Literal>(&at->v);
    const auto* bits = l != nullptr ? std::get_if<LiteralKind::BitString>(&l->literal.kind.v) : nullptr;
    if (bits != nullptr && bits->radix == BitStringRadix::Hex) {
      const std::string_view text = span_text(l->literal.meta.span, source_text);
      const size_t open = text.find('\'');
      if (open == std::string_view::npos || text.size() < open + 2 || text.back() != '\'') return std::nullopt;
      const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
      if (digits.size() % 2 != 0) return std::nullopt;
      std::string out;
      for (size_t i = 0; i < digits.size(); i += 2) {
        char pair[3] = {digits[i], digits[i + 1], '\0'};
        char* end = nullptr;
        const unsigned long v = std::strtoul(pair, &end, 16);
        if (end != pair + 2 || v >= 0x80) return std::nullopt;
        out.push_back(static_cast<char>(v));
      }
      return out;
    }
    if (cast == nullptr) return std::nullopt;
  }
  const Literal* l = string_literal(*at);
  const std::string_view text = l != nullptr ? span_text(l->meta.span, source_text) : std::string_view{};
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
  const std::string_view body = text.substr(1, text.size() - 2);
  for (char c : body)
    if (c == '\'' || c == '\\' || static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
  return std::string(body);
}

}  // namespace

namespace {

// The truth of the comparison `op` of the bytes with the string where the
// bytes are compared as bytes, and where a blob is after every text (or
// NULL of a NULL cast to bytes), where the literals show them.
BytesTruths bytes_truths(OperatorCode op, bool bytes_left, const Expr& bytes, const Expr& text,
                         SourceText source_text) {
  BytesTruths t;
  if (const auto* cast = std::get_if<Expr::Cast>(&bytes.v); cast != nullptr && null_literal(*cast->expr)) {
    t.null = true;
    return t;
  }
  const std::optional<std::string> a = plain_string_bytes(bytes, true, source_text);
  const std::optional<std::string> b = a ? plain_string_bytes(text, false, source_text) : std::nullopt;
  if (!b) return t;
  // the source's order of the bytes, and the target's of a blob after the text
  const int order = bytes_left ? a->compare(*b) : b->compare(*a);
  const int apart = bytes_left ? 1 : -1;
  const auto holds = [&](int o) {
    switch (op.code) {
      case opcode::Eq: return o == 0;
      case opcode::NotEq: return o != 0;
      case opcode::Lt: return o < 0;
      case opcode::LtEq: return o <= 0;
      case opcode::Gt: return o > 0;
      case opcode::GtEq: return o >= 0;
      default: return false;
    }
  };
  t.shown = true;
  t.as_bytes = holds(order);
  t.apart = holds(apart);
  return t;
}

}  // namespace

bool bytes_compared_alike(OperatorCode op, bool bytes_left, const Expr& bytes, const Expr& text,
                          SourceText source_text) {
  // (a NULL cast to bytes is NULL beside any text in both)
  const BytesTruths t = bytes_truths(op, bytes_left, bytes, text, source_text);
  return t.null || (t.shown && t.as_bytes == t.apart);
}

std::optional<Refusal> bytes_compared_refusal(Dialect source, Dialect target, OperatorCode op, const Expr& left,
                                              const Expr& right, SourceText source_text, BytesTruths* truths) {
  const bool apart = target_arithmetic_facts(target).bytes_never_equal_text;
  if (!engines_differ(source, target) || target_arithmetic_facts(source).bytes_never_equal_text == apart)
    return std::nullopt;
  const Refusal refusal = apart ? Refusal::BytesBesideStringApart : Refusal::BytesBesideString;
  for (const bool bytes_left : {true, false}) {
    const Expr& bytes = bytes_left ? left : right;
    const Expr& text = bytes_left ? right : left;
    if (!value_class(source, bytes, source_text).is(ValueKind::Bytes)) continue;
    // (a string literal, or in a target that finds bytes never equal to
    // text, any text but a string a source reads as the bytes' type, which
    // is written as its cast to bytes: postgres's)
    const bool string = string_literal(text) != nullptr;
    const bool compared =
        apart ? (string ? !target_arithmetic_facts(source).strings_take_operand_type
                        : value_class(source, text, source_text).is(ValueKind::Text))
              : string;
    if (!compared) continue;
    const BytesTruths t = bytes_truths(op, bytes_left, bytes, text, source_text);
    if (t.null) continue;
    if (!t.shown) return refusal;
    // (the caller weighs the truths together)
    if (truths != nullptr) *truths = t;
    else if (t.as_bytes != t.apart) return refusal;
  }
  return std::nullopt;
}

std::optional<Refusal> bytes_bounds_refusal(Dialect source, Dialect target, const Expr& value, const Expr& low,
                                            const Expr& high, SourceText source_text) {
  BytesTruths at_low, at_high;
  if (std::optional<Refusal> r =
          bytes_compared_refusal(source, target, OperatorCode{opcode::GtEq}, value, low, source_text, &at_low))
    return r;
  if (std::optional<Refusal> r =
          bytes_compared_refusal(source, target, OperatorCode{opcode::LtEq}, value, high, source_text, &at_high))
    return r;
  // a bound of no bytes beside text has one truth in both (or another
  // row's refusal), which the other's alike leaves alike
  const bool alike = at_low.shown && at_high.shown
                         ? (at_low.as_bytes && at_high.as_bytes) == (at_low.apart && at_high.apart)
                         : (!at_low.shown || at_low.as_bytes == at_low.apart) &&
                               (!at_high.shown || at_high.as_bytes == at_high.apart);
  if (alike) return std::nullopt;
  return target_arithmetic_facts(target).bytes_never_equal_text ? Refusal::BytesBesideStringApart
                                                                 : Refusal::BytesBesideString;
}

bool strings_beside_bytes(Dialect source, Dialect target, std::span<const Expr* const> branches,
                          SourceText source_text) {
  if (target_arithmetic_facts(source).branches_keep_their_class ||
      !target_arithmetic_facts(target).branches_keep_their_class)
    return false;
  bool strings = false, bytes = false;
  for (const Expr* b : branches) {
    if (value_row_parts::null_literal(*b)) continue;
    if (const Literal* l = value_row_parts::string_literal(*b)) {
      const std::string_view quoted = value_row_parts::span_text(l->meta.span, source_text);
      if (!quoted.starts_with('\'') || quoted.find('\\') != std::string_view::npos) return false;
      strings = true;
    } else if (value_class(source, *b, source_text).is(ValueKind::Bytes)) {
      bytes = true;
    } else {
      return false;
    }
  }
  return strings && bytes;
}

std::optional<Refusal> bytes_beside_number_refusal(Dialect source, Dialect target, const Expr::BinaryOp& e,
                                                   SourceText source_text) {
  if (!is_comparison(e.op)) return std::nullopt;
  return bytes_beside_number_refusal(source, target, *e.left, *e.right, source_text);
}

std::optional<Refusal> bytes_beside_number_refusal(Dialect source, Dialect target, const Expr& left,
                                                   const Expr& right, SourceText source_text) {
  if (!target_arithmetic_facts(source).text_never_equals_number ||
      !target_type_facts(target).casts_no_number_to_bytes || !engines_differ(source, target))
    return std::nullopt;
  for (const bool bytes_left : {true, false}) {
    const Expr& bytes = bytes_left ? left : right;
    const Expr& other = bytes_left ? right : left;
    // (not a string, nor a CASE of one, which sqlite's arithmetic alone
    // reads as a number: its text is before the blob)
    // (nor a NULL of bytes, NULL beside a number in both)
    const auto null_branch = [](const Expr& b) {
      const auto* c = std::get_if<Expr::Cast>(&b.v);
      return null_literal(b) || (c != nullptr && null_literal(*c->expr));
    };
    if (!value_class(source, bytes, source_text).is(ValueKind::Bytes) || shown_null(bytes, source_text) ||
        (branching_form(bytes, source_text) && every_branch(bytes, null_branch)) ||
        string_literal(other) != nullptr || branching_form(other, source_text))
      continue;
    const ValueClass c = value_class(source, other, source_text);
    if (c.number() || c.is(ValueKind::Boolean)) return Refusal::BytesBesideNumber;
  }
  return std::nullopt;
}

}  // namespace korvel
