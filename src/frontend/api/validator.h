// The document validator: before a parse document read back from JSON is
// rendered, every span the walk reaches must lie inside the source, every
// symbol must name an entry of the document's symbol table, and every
// literal's text must be readable from the source. A document read from
// outside is checked further, since the renderer copies such text as it is:
// an unquoted name must read back as that one name, and a literal's source
// text as that one literal (reread_check.h); the nodes whose names hold
// other text by nature (hosts, stage references, variables) are exempt.
// Only the first failure, in walk order, is reported.
#pragma once
#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "syntax/vocab/symbols.h"
#include "syntax/walk/literal_text.h"
#include "syntax/walk/walk.h"

namespace korvel {

// statement families' types whose free text the validator notes
struct CopyIntoTarget; struct CopyIntoSource; struct PrepareSource; struct ExecuteUsingStatement;
// types holding a list the grammar never reads empty
struct JoinConstraint; struct LambdaExpr; struct TableConstraint; struct DataType; struct CaseExpr; struct With;

class DocumentValidator : public Visitor<DocumentValidator> {
 public:
  // `symbol_count`: entries of the document's symbol table; `source`: the
  // document's source text (shorter than 2^32 bytes: the reader refused longer).
  DocumentValidator(size_t symbol_count, SourceText source);
  // The same, and the re-read checks of names and literals, which need the
  // symbols' texts.
  DocumentValidator(SymbolTexts symbols, SourceText source);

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
  // The held free-text names compared with a name so far: the validator's
  // work on names, which grows with their number, not its square.
  size_t names_compared() const { return free_text_compared_; }

  // Notes the identifiers of a node that hold text other than a name.
  template <class T>
  bool node_entered(const T& node) {
    if (check_rereads_) note_free_text(node);
    check_lists(node);
    return true;
  }

 private:
  template <class T>
  bool check_node(std::string_view label, const T& node);
  void check_name(std::string_view label, const Ident& ident);
  void check_literal_text(std::string_view label, const Literal& literal);

  // A list the grammar reads one item of at least, emptied, would be
  // written as a text that reads as nothing (`USING ()`, `() -> x`): it is
  // refused as an emptied name is, naming the member.
  template <class T>
  void check_lists(const T&) {}
  void check_lists(const JoinConstraint& node);
  void check_lists(const LambdaExpr& node);
  void check_lists(const TableConstraint& node);
  void check_lists(const DataType& node);
  void check_lists(const CaseExpr& node);
  void check_lists(const With& node);
  template <class L>
  void check_not_empty(const L& list, std::string_view node, std::string_view member);

  template <class T>
  void note_free_text(const T&) {}
  void note_free_text(const AccountName& node);
  void note_free_text(const Definer& node);
  void note_free_text(const CopyIntoTarget& node);
  void note_free_text(const CopyIntoSource& node);
  void note_free_text(const PrepareSource& node);
  void note_free_text(const ExecuteUsingStatement& node);

  std::optional<std::string> error_;
  size_t symbol_count_;
  SourceText source_;
  bool check_rereads_ = false;
  SymbolTexts symbols_;
  // Per symbol-table entry: 0 not checked yet, 1 reads as one name, 2 not.
  std::vector<uint8_t> name_checked_;
  // Identifiers met inside a node that holds free text, not yet visited: a
  // set, as a node may hold a long list of them (EXECUTE ... USING @a, ...).
  std::unordered_multiset<const Ident*> free_text_;
  size_t free_text_compared_ = 0;
};

// The walk of each statement group is instantiated in its own unit,
// written when the build is configured (cmake/generated_units.cmake).
KORVEL_WALK_SPLIT(DocumentValidator)

// Validates the statements of a document in order and returns the first
// failure's message. A tree too deep for the native stack fails cleanly with
// its own message. Given the symbols' texts, the re-read checks run as well.
std::expected<void, std::string> validate_document(std::span<const Statement> statements, size_t symbol_count,
                                                   SourceText source);
std::expected<void, std::string> validate_document(std::span<const Statement> statements,
                                                   SymbolTexts symbols, SourceText source);

// The message of a walk that ran out of native stack.
inline constexpr std::string_view VALIDATION_TOO_DEEP =
    "parse document nests too deeply to validate (the native stack ran short)";

}  // namespace korvel
