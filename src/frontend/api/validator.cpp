/*
 * Checks a document's statements one by one and turns the first failed check into a message. A
 * single slot, error_, ties the checks together: once it is set, the later checks return at once,
 * so the earliest message survives. The entry functions at the end differ only in which
 * constructor they use and which notes they switch on before the walk; validate_with then drives
 * them all. Free-text identifiers are noted by address when their holder is entered and struck off
 * when check_name meets them.
 */
#include "frontend/api/validator.h"

#include <algorithm>
#include <string>
#include <initializer_list>
#include <string_view>

#include "frontend/api/reread_check.h"
#include "frontend/api/validator_ops.h"
#include "syntax/ast/all_types.h"
#include "syntax/match.h"

namespace korvel {

KORVEL_WALK_SPLIT_STATEMENTS(DocumentValidator)

namespace {

constexpr Symbol VOCABULARY_LAST = DYNAMIC_SYMBOL_BASE - 1;  // the vocabulary's symbols need no table entry

std::string decimal(uint64_t n) { return std::to_string(n); }

// "node <label>" and the words about it, as one message.
std::string node_says(std::string_view label, std::initializer_list<std::string_view> words) {
  // The 5 is the length of "node ", so a 13-character label starts the count at 18 and the appends
  // below need no regrowth.
  size_t size = 5 + label.size();
  for (std::string_view w : words) size += w.size();
  std::string m;
  m.reserve(size);
  m.append("node ").append(label);
  // The words may view temporaries such as decimal(...), which live only until the caller's full
  // expression ends, so they are copied here.
  for (std::string_view w : words) m.append(w);
  return m;
}

}  // namespace

// Leaves check_rereads_ false and symbols_ empty, so check_name and check_literal_text refuse
// nothing.
DocumentValidator::DocumentValidator(size_t symbol_count, SourceText source)
    : symbol_count_(symbol_count), source_(source) {}

DocumentValidator::DocumentValidator(SymbolTexts symbols, SourceText source)
    : symbol_count_(symbols.size()),
      source_(source),
      check_rereads_(true),
      symbols_(symbols),
      name_checked_(symbols.size(), 0) {}

void DocumentValidator::check_name(std::string_view label, const Ident& ident) {
  if (error_ || ident.quote != QuoteStyle::None) return;
  if (!free_text_.empty()) {
    // Adds the size of the whole bucket the lookup may scan. bucket() needs a table with at least
    // one bucket, which the emptiness test above ensures.
    free_text_compared_ += free_text_.bucket_size(free_text_.bucket(&ident));
    auto held = free_text_.find(&ident);
    if (held != free_text_.end()) {
      // Erasing through the iterator removes one entry, so each noting exempts one visit.
      free_text_.erase(held);
      return;
    }
  }
  // vocabulary words are names; a symbol outside the table is refused by
  // the symbol check that follows
  if (ident.sym < DYNAMIC_SYMBOL_BASE || size_t(ident.sym - DYNAMIC_SYMBOL_BASE) >= symbols_.size()) return;
  // The lower bound was tested first, so this subtraction cannot wrap.
  const size_t entry = ident.sym - DYNAMIC_SYMBOL_BASE;
  // The verdict is kept per table entry: a symbol used a thousand times is read back once.
  if (name_checked_[entry] == 0) name_checked_[entry] = rereads_as_one_word(symbols_[entry]) ? 1 : 2;
  if (name_checked_[entry] == 1) return;
  error_ = node_says(label, {" carries the unquoted name of symbol ", decimal(ident.sym),
                             ", whose text would not read back as one name (quote it, or give it a quote style)"});
}

void DocumentValidator::check_literal_text(std::string_view label, const Literal& literal) {
  if (error_ || !check_rereads_) return;
  const Span span = literal.meta.span;
  // An unreadable slice passes silently here because check_literal reports it with a message of
  // its own.
  if (source_slice_error(source_, span) || rereads_as_one_literal(source_, span, literal.kind)) return;
  error_ = node_says(label, {" carries span ", decimal(span.start), "..", decimal(span.end),
                             ", whose source text would not read back as one literal of its kind"});
}

// Stores the address of the identifier inside the tree, so the tree must stay in place until the
// walk has visited it.
void DocumentValidator::note_free_text(const AccountName& node) {
  if (auto* a = std::get_if<AccountName::Account>(&node.v); a && a->host) free_text_.insert(&*a->host);
}
void DocumentValidator::note_free_text(const Definer& node) {
  if (auto* a = std::get_if<Definer::Account>(&node.v); a && a->host) free_text_.insert(&*a->host);
}
void DocumentValidator::note_free_text(const CopyIntoTarget& node) {
  if (auto* s = std::get_if<CopyIntoTarget::Stage>(&node.v)) free_text_.insert(&s->reference);
}
void DocumentValidator::note_free_text(const CopyIntoSource& node) {
  if (auto* s = std::get_if<CopyIntoSource::Stage>(&node.v)) free_text_.insert(&s->reference);
}
void DocumentValidator::note_free_text(const PrepareSource& node) {
  if (auto* v = std::get_if<PrepareSource::Variable>(&node.v)) free_text_.insert(&v->name);
}
void DocumentValidator::note_free_text(const ExecuteUsingStatement& node) {
  for (const Ident& variable : node.using_) free_text_.insert(&variable);
}

void DocumentValidator::check_span(std::string_view label, Span span) {
  if (error_) return;
  if (is_unknown(span)) return;  // made without a source position
  // In a 10-byte source 3..10 and the empty 10..10 pass, while 3..11 and 5..4 fail.
  if (span.start <= span.end && span.end <= source_.size()) return;
  error_ = node_says(label, {" carries span ", decimal(span.start), "..", decimal(span.end), ", out of bounds for the ",
                             decimal(source_.size()), "-byte source (requires start <= end <= source length)"});
}

void DocumentValidator::check_symbol(Symbol symbol) {
  if (error_) return;
  if (symbol <= VOCABULARY_LAST) return;
  // With a count of 3, offsets 0 to 2 from DYNAMIC_SYMBOL_BASE pass and 3 fails; a count of 0
  // refuses every symbol past the vocabulary.
  if (size_t(symbol - DYNAMIC_SYMBOL_BASE) < symbol_count_) return;
  error_ = "symbol " + decimal(symbol) + " is absent from the deserialized symbol table (would panic on canonical render)";
}

void DocumentValidator::check_literal(std::string_view label, const Literal& literal) {
  // check_span lets an unknown position through, since nodes may lack one; a literal may not, and
  // is refused for it below.
  check_span(label, literal.meta.span);
  if (error_) return;
  const std::optional<SourceSliceError> unreadable = source_slice_error(source_, literal.meta.span);
  if (!unreadable) return check_literal_text(label, literal);
  const Span span = literal.meta.span;
  if (*unreadable == SourceSliceError::NoPosition) {
    error_ = node_says(label, {" carries span 4294967295..0 (no source position), but a literal's text is the source "
                               "under its span"});
  } else {
    error_ = node_says(label, {" carries span ", decimal(span.start), "..", decimal(span.end),
                               ", which splits a UTF-8 character of the ", decimal(source_.size()), "-byte source"});
  }
}

void DocumentValidator::visit_unwalked_literal(const Literal& literal) { check_literal("visit_literal", literal); }

KORVEL_VISIT_OPERATIONS_CORE(KORVEL_VALIDATOR_OP)
KORVEL_WALK_DEFINE_ROOT(DocumentValidator, Statement)
KORVEL_WALK_STATEMENT_VALUES(KORVEL_WALK_DEFINE_VALUE, DocumentValidator)

namespace {

// An empty span of statements is valid. The validator keeps its state between statements, so ids
// and name verdicts build up over the whole document. When a statement leaves both an error and an
// exhausted stack, the error is the one returned.
std::expected<void, std::string> validate_with(DocumentValidator& validator, std::span<const Statement> statements) {
  for (const Statement& statement : statements) {
    validator.visit_statement(statement);
    if (validator.error()) return std::unexpected(*validator.error());
    if (validator.stack_exhausted()) return std::unexpected(std::string(VALIDATION_TOO_DEEP));
  }
  return {};
}

}  // namespace

std::expected<void, std::string> validate_document(std::span<const Statement> statements, size_t symbol_count,
                                                   SourceText source) {
  DocumentValidator validator(symbol_count, source);
  return validate_with(validator, statements);
}

std::expected<void, std::string> validate_document(std::span<const Statement> statements,
                                                   SymbolTexts symbols, SourceText source) {
  DocumentValidator validator(symbols, source);
  return validate_with(validator, statements);
}

std::expected<void, std::string> validate_document_noting_ids(std::span<const Statement> statements,
                                                              SymbolTexts symbols, SourceText source, void* notes) {
  // `notes` must point to a live DocumentNotes, since the cast checks nothing.
  DocumentNotes& noted = *static_cast<DocumentNotes*>(notes);
  DocumentValidator validator(symbols, source);
  // Has to precede the walk: node_entered records ids only while this flag is set.
  validator.note_ids();
  std::expected<void, std::string> valid = validate_with(validator, statements);
  // Ids 1, 2, 4 give three distinct against a highest of 4, hence false. After a failure the
  // answer covers only the nodes met before the walk stopped.
  noted.ids_unbroken = validator.ids_unbroken();
  return valid;
}

std::vector<EmptyList> empty_lists_of(std::span<const Statement> statements, size_t symbol_count, SourceText source,
                                      std::vector<MemberCount>* counts) {
  std::vector<EmptyList> lists;
  DocumentValidator validator(symbol_count, source);
  // The validator keeps a pointer to `lists`, which therefore has to outlive the walk.
  validator.note_empty_lists_into(lists);
  if (counts != nullptr) validator.note_member_counts_into(*counts);
  (void)validate_with(validator, statements);
  // The outcome of the check is dropped, but a failed span or symbol check still ends the walk,
  // and the lists noted up to then are returned.
  return lists;
}

}  // namespace korvel
