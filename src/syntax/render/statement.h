// Rendering a list of statements for a target dialect: each statement is
// checked against what the target can express, then written; statements are
// joined by "; ". The first failure ends the list and no text is returned.
//
// The mode travels as its number (0 canonical, 1 parenthesized, 2 redacted)
// so that callers need not see the renderer's own declarations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "syntax/ast/statement.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/failure.h"
#include "syntax/render/context.h"
#include "syntax/render/mode.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

struct StatementListInput {
  std::span<const Statement> statements;
  SymbolTexts symbols;  // the parse's own symbol table (symbol DYNAMIC_SYMBOL_BASE + i)
  SourceText source;
  // The dialect the statements were read in, when it is known: rendered for
  // another dialect, their spellings that it does not read are written in
  // its own forms.
  std::optional<Dialect> dialect = std::nullopt;
};

class RenderOut;

// Writes the text into `out`; the failure that ends it, if any. With
// `requote_names`, a bare name that the target reserves and the input's
// dialect does not, and a name written as a string, are written in the
// target's name quote.
std::optional<RenderFailure> render_statement_list(const StatementListInput& input, Dialect target, RenderMode mode,
                                                   RenderOut& out, bool requote_names = false);
// The same list handed over one statement at a time, for callers that read
// a statement, render it and give its tree back before the next one: the
// text and the failures are those of render_statement_list over the whole
// list.
class StatementListRenderer {
 public:
  StatementListRenderer(Dialect target, RenderMode mode, std::optional<Dialect> source = std::nullopt,
                        bool requote_names = false);
  // Writes the separator and the statement; the failure that ends the list, if any. `symbols` and `source`
  // are those of StatementListInput as far as they are known when the statement is given.
  std::optional<RenderFailure> add(const Statement& statement, SymbolTexts symbols,
                                   SourceText source, RenderOut& out);
  // Goes on as if the next statement were added, for a caller that has its
  // text already (as an earlier rendering with the same options wrote it).
  void pass_over() { first_ = false; }

 private:
  // Whether names of the source may be kept apart by their quotes alone:
  // the source known so far holds a quote character at all (each byte
  // asked once a list).
  bool may_keep_names_apart(SourceText source);

  RenderOptions options_;
  bool first_ = true;
  bool quotes_in_source_ = false;
  size_t scanned_for_quotes_ = 0;
  CaseApartNames case_apart_;  // the statement's names, where may_keep_names_apart
};

// The text in a string of the thread's pooled buffer.
std::expected<std::string, RenderFailure> render_statement_list(const StatementListInput& input, Dialect target,
                                                                 RenderMode mode);

// What the text of a list is expected to take: its source's length and a
// little more (canonical text adds keywords and parentheses).
inline size_t render_estimate(const StatementListInput& input) {
  return input.source.size() + input.source.size() / 4 + 64;
}

}  // namespace korvel
