// The parse drivers: one SQL text to the list of its statements under one
// dialect's grammar, stopping at the first error or recording every failed
// statement and going on after the next `;`.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/engine/options.h"
#include "syntax/ast/statement.h"
#include "syntax/dialect/features.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

// What a parse hands back. The statements live in the caller's arena; the
// source is the caller's text, which must outlive the output.
struct ParseOutput {
  std::vector<Statement> statements;
  std::vector<Trivia> trivia;    // empty unless trivia were captured
  std::vector<Anchor> anchors;   // empty unless trivia were captured or anchors collected
  std::string_view source;
  SymbolTable symbols;
  StringLiteralSyntax string_literals;
};

struct RecoveringParseOutput : ParseOutput {
  std::vector<ParseError> errors;  // in the order met
};

Result<ParseOutput> parse_driver(std::string_view source, Dialect dialect, const ParseOptions& options,
                                 Arena& arena);
// Where a text the renderer or the printer wrote nests past `recursion_limit`
// when read back in `dialect`: the span of the recursion error, or none. A
// rendering can nest deeper than the input it came from (a form the dialect
// reads only in parentheses); only a text whose parentheses nest deep enough
// to reach the limit is read back to know.
std::optional<Span> reread_nests_past(std::string_view text, Dialect dialect, uint64_t recursion_limit);
// Fails only for a source of 2^32 bytes or more.
Result<RecoveringParseOutput> parse_recovering_driver(std::string_view source, Dialect dialect,
                                                      const ParseOptions& options, Arena& arena);

// One statement of the input: skips stray `;`, stops (none) at the end of
// input, parses a statement and requires `;` or the end after it.
Result<std::optional<Statement>> parse_statement_root(Parser& p);
// A whole statement under one level of the recursion guard; also the entry
// for statements nested in other statements (EXPLAIN, PREPARE, bodies ...).
Result<Statement> parse_statement(Parser& p);

}  // namespace korvel
