/*
 * Checks a parsed tree against its source text and symbol count, keeping the first failure as a
 * message. One DocumentValidator takes the statements in order; each generated operation checks
 * its own node and only then runs the default walk, which leads to the children and symbols. All
 * checks share error_: once it is set, later checks return at once and the walk ends.
 */
#include "syntax/walk/validator.h"

#include <string>

namespace korvel {

namespace {

constexpr Symbol VOCABULARY_LAST = DYNAMIC_SYMBOL_BASE - 1;  // symbols 1..894 need no table entry

std::string decimal(uint64_t n) { return std::to_string(n); }

}  // namespace

DocumentValidator::DocumentValidator(size_t symbol_count, std::string_view source)
    : symbol_count_(symbol_count), source_(source) {}

void DocumentValidator::check_span(std::string_view label, Span span) {
  if (error_) return;
  if (is_unknown(span)) return;  // made without a source position
  if (span.start <= span.end && span.end <= source_.size()) return;
  std::string m = "node ";
  m += label;
  m += " carries span " + decimal(span.start) + ".." + decimal(span.end) + ", out of bounds for the " +
       decimal(source_.size()) + "-byte source (requires start <= end <= source length)";
  error_ = std::move(m);
}

void DocumentValidator::check_symbol(Symbol symbol) {
  if (error_) return;
  if (symbol <= VOCABULARY_LAST) return;
  // Smaller symbols have returned above, so the index cannot be negative. With two table entries,
  // 895 and 896 pass, while 897 gives index 2 and fails.
  if (size_t(symbol - DYNAMIC_SYMBOL_BASE) < symbol_count_) return;
  error_ = "symbol " + decimal(symbol) + " is absent from the deserialized symbol table (would panic on canonical render)";
}

void DocumentValidator::check_literal(std::string_view label, const Literal& literal) {
  check_span(label, literal.meta.span);
  if (error_) return;
  auto text = literal_text(source_, literal);
  if (text) return;
  const Span span = literal.meta.span;
  std::string m = "node ";
  m += label;
  // check_span lets an unknown span through but has already refused one out of bounds, so only a
  // missing position or a split character is left here.
  if (text.error() == SourceSliceError::NoPosition) {
    m += " carries span 4294967295..0 (no source position), but a literal's text is the source under its span";
  } else {
    m += " carries span " + decimal(span.start) + ".." + decimal(span.end) + ", which splits a UTF-8 character of the " +
         decimal(source_.size()) + "-byte source";
  }
  error_ = std::move(m);
}

void DocumentValidator::visit_unwalked_literal(const Literal& literal) { check_literal("visit_literal", literal); }

template <class T>
bool DocumentValidator::check_node(std::string_view label, const T& node) {
  if (error_) return false;
  if constexpr (std::is_same_v<T, Literal>) {
    check_literal(label, node);
  } else if (const Meta* meta = meta_of(node)) {
    check_span(label, meta->span);
  }
  return !error_;
}

// The qualified base call must stay last: for a link of a long chain it returns before the
// children are visited.
#define KORVEL_VALIDATOR_OP_(T, op)                              \
  void DocumentValidator::op(const T& node) {                    \
    if (check_node(#op, node)) Visitor<DocumentValidator>::op(node); \
  }
KORVEL_VISIT_OPERATIONS(KORVEL_VALIDATOR_OP_)
#undef KORVEL_VALIDATOR_OP_

std::expected<void, std::string> validate_document(std::span<const Statement> statements, size_t symbol_count,
                                                   std::string_view source) {
  DocumentValidator validator(symbol_count, source);
  for (const Statement& statement : statements) {
    validator.visit_statement(statement);
    if (validator.error()) return std::unexpected(*validator.error());
    // Running short of stack sets no error_, so without this test a partly walked tree would pass.
    if (validator.stack_exhausted()) return std::unexpected(std::string(VALIDATION_TOO_DEEP));
  }
  return {};
}

std::expected<void, std::string> validate_document(std::span<const Statement> statements,
                                                   std::span<const std::string> symbols, std::string_view source) {
  return validate_document(statements, symbols.size(), source);
}

}  // namespace korvel
