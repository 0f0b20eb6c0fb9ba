// An operand the grammar reads after a test for a keyword: where the
// operand's own text begins with that keyword, the test would take it
// (`ROWS BETWEEN CURRENT ROW AND (UNBOUNDED) FOLLOWING` has the column
// unbounded as an offset; written bare it is the keyword bound), so such an
// operand keeps its parentheses.
#include "syntax/render/reads_on.h"

#include "syntax/match.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/nodes.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/target_forms.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/keywords.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/dialect/binding.h"
#include "syntax/dialect/precedence.h"

namespace korvel {

namespace {

bool begins_with_words(std::string_view text, std::span<const std::string_view> phrases, const DialectFeatures& f) {
  for (std::string_view phrase : phrases) {
    if (!ascii_istarts_with(text, phrase)) continue;
    if (text.size() == phrase.size()) return true;
    const auto next = static_cast<unsigned char>(text[phrase.size()]);
    if (next >= 0x80 || (f.scan->byte_classes[next] & BC_IDENT_CONTINUE) == 0) return true;
  }
  return false;
}

constexpr std::string_view IS_WORDS[] = {"NULL", "DISTINCT FROM"};
constexpr std::string_view EVERY_IS_WORD[] = {"NULL", "DISTINCT FROM", "TRUE", "FALSE", "UNKNOWN", "JSON",
                                              "DOCUMENT", "NORMALIZED", "NFC", "NFD", "NFKC", "NFKD"};

}  // namespace

// Written in place and wrapped afterwards: most operands are not led by the
// words, and they cost no copy.
bool render_expr_not_led_by(const Expr& expr, std::span<const std::string_view> phrases, const RenderContext& ctx,
                            RenderOut& out) {
  const size_t at = out.written().size();
  KORVEL_RENDER_TRY(render_expr(expr, ctx, out));
  if (!begins_with_words(out.written().substr(at), phrases, ctx.features())) return true;
  out.insert(at, "(");
  return out.put(')');
}

std::span<const std::string_view> words_tested_after(OperatorCode op, const RenderContext& ctx) {
  const bool spelled_is =
      (op.code == opcode::IsNotDistinctFrom && op.spelling == static_cast<uint8_t>(IsNotDistinctFromSpelling::Is)) ||
      (op.code == opcode::IsDistinctFrom && op.spelling == static_cast<uint8_t>(IsDistinctFromSpelling::Is));
  if (!spelled_is) return {};
  if (is_tests_predicate_words(ctx.options.dialect)) return EVERY_IS_WORD;
  return IS_WORDS;
}

const Expr& operand_written_last(const Expr& e, const RenderContext& ctx) {
  const RenderFeatures& f = ctx.features();
  const Expr* last = &written_operand(f, e);
  while (!ctx.parenthesized()) {
    const Expr* down = nullptr;
    match(
        last->v,
        [&](const Expr::BinaryOp& b) {
          if (operator_call(f, b.op) == OperatorCall::None &&
              !child_needs_parens(f, operator_power(f, b.op), *b.right, false))
            down = b.right.get();
        },
        [&](const Expr::UnaryOp& u) {
          if (!prefix_operand_needs_parens(f, prefix_operand_power(f, u.op), u.op, *u.expr)) down = u.expr.get();
        },
        [&](const Expr::NamedOperator& n) {
          if (!child_needs_parens(f, named_operator_power(f, *n.named_operator, ctx), *n.named_operator->right, false))
            down = n.named_operator->right.get();
        },
        [&](const Expr::PrefixOperator& p) {
          if (!prefix_operand_needs_parens(f, entry(f, prec::OPERATOR_PREFIX).right, std::nullopt, *p.prefix_operator->operand))
            down = p.prefix_operator->operand.get();
        },
        [&](const Expr::Between& b) { down = b.bounds->high.get(); },
        [&](const Expr::InExpr& i) { down = i.rhs.get(); },
        [&](const auto&) {});
    if (down == nullptr) break;
    last = &written_operand(f, *down);
  }
  return *last;
}

bool column_types_string_in_free_words(const Expr& left, std::string_view op, const Expr& right,
                                       const DialectFeatures& f) {
  const auto* literal = std::get_if<Expr::Literal>(&right.v);
  return literal != nullptr && std::holds_alternative<LiteralKind::String>(literal->literal.kind.v) &&
         column_and_word_type_a_string(left, op, f);
}

bool column_and_word_type_a_string(const Expr& left, std::string_view op, const DialectFeatures& f) {
  if (op.empty() || op[0] < 'A' || op[0] > 'Z') return false;
  // only a name and one word before a string are tried as a type, and only
  // where neither the name grammar nor the type grammar refuses the word
  // (AND, OR and IS stay operators)
  if (op.find(' ') != std::string_view::npos) return false;
  const KeywordId word = lookup_keyword(op);
  if (word == NO_KEYWORD || f.reserved_identifiers.contains(word) || f.reserved_parameter_names.contains(word))
    return false;
  const auto* column = std::get_if<Expr::Column>(&left.v);
  // a quoted name types a string as a bare one does (`"a" REGEXP 'x'`)
  return column != nullptr && column->name.parts.back().quote != QuoteStyle::Single;
}

bool name_types_string_after(const Expr& left, std::string_view written, std::string_view op,
                             const RenderContext& ctx) {
  if (!free_words_type_a_string(ctx.options.dialect) || ctx.redacted()) return false;
  if (written.empty() || written.back() == ')') return false;
  return column_and_word_type_a_string(operand_written_last(left, ctx), op, features_of(ctx.options.dialect));
}

bool wrap_string_led(size_t at, RenderOut& out) {
  if (!starts_with_string(out.written().substr(at))) return true;
  out.insert(at, "(");
  return out.put(')');
}

}  // namespace korvel
