// The document validator: before a parse document read back from JSON is
// rendered, every span the walk reaches must lie inside the source, every
// symbol must name an entry of the document's symbol table, and every
// literal's text must be readable from the source. Only the first failure,
// in walk order, is reported.
#pragma once
#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "syntax/walk/literal_text.h"
#include "syntax/walk/walk.h"

namespace korvel {

class DocumentValidator : public Visitor<DocumentValidator> {
 public:
  // `symbol_count`: entries of the document's symbol table; `source`: the
  // document's source text (shorter than 2^32 bytes: the reader refused longer).
  DocumentValidator(size_t symbol_count, std::string_view source);

  // Every operation checks its node's span under its own name, then walks on.
#define KORVEL_VALIDATOR_OP_(T, op) void op(const T& node);
  KORVEL_VISIT_OPERATIONS(KORVEL_VALIDATOR_OP_)
#undef KORVEL_VALIDATOR_OP_

  void visit_symbol(Symbol symbol) { check_symbol(symbol); }
  bool is_finished() const { return error_.has_value(); }
  // Every node is checked before its children are walked.
  static constexpr bool loops_over_left_spines = true;

  // Members the walk leaves out still cannot smuggle an unknown symbol or an
  // unreadable literal past the validator.
  static constexpr bool reaches_unwalked_members = true;
  void visit_unwalked_symbol(Symbol symbol) { check_symbol(symbol); }
  void visit_unwalked_literal(const Literal& literal);

  void check_span(std::string_view label, Span span);
  void check_symbol(Symbol symbol);
  // The span check, then: the text of a literal must be readable.
  void check_literal(std::string_view label, const Literal& literal);

  const std::optional<std::string>& error() const { return error_; }

 private:
  template <class T>
  bool check_node(std::string_view label, const T& node);

  std::optional<std::string> error_;
  size_t symbol_count_;
  std::string_view source_;
};

// Validates the statements of a document in order and returns the first
// failure's message. A tree too deep for the native stack fails cleanly with
// its own message.
std::expected<void, std::string> validate_document(std::span<const Statement> statements, size_t symbol_count,
                                                   std::string_view source);
std::expected<void, std::string> validate_document(std::span<const Statement> statements,
                                                   std::span<const std::string> symbols, std::string_view source);

// The message of a walk that ran out of native stack.
inline constexpr std::string_view VALIDATION_TOO_DEEP =
    "parse document nests too deeply to validate (the native stack ran short)";

}  // namespace korvel
