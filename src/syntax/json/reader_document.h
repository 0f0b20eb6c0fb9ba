// The document root reader: a parse document's text back to what rendering
// needs (source, symbol table, string-literal rules, statements).
#pragma once
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "syntax/arena.h"
#include "syntax/ast/fwd.h"
#include "syntax/dialect/features.h"
#include "syntax/json/reader_rules.h"
#include "syntax/vocab/source_text.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

// A document read back: the statements live in the caller's arena.
// `source` lies in the document's text, which must outlive it, read through
// `escaped_source` where the text holds escapes.
struct LoadedDocument {
  List<Statement> statements;
  SourceText source;
  std::unique_ptr<const EscapedSource> escaped_source;
  SymbolTable symbols;  // entry i is Symbol DYNAMIC_SYMBOL_BASE + i
  StringLiteralSyntax string_literals;
};

// The check every statement passes before the document is accepted (spans
// inside the source, symbols inside the table): the first failure's message.
using DocumentCheck = std::expected<void, std::string> (*)(std::span<const Statement> statements,
                                                            SymbolTexts symbols,
                                                            SourceText source);

// Reads the members "source", "symbols", "string_literals" and "statements"
// (object form, any order, other members skipped; or the array of the four),
// rebuilds the symbol table, refuses repeated symbols and a source beyond
// 32-bit positions, runs `check`, and only then requires that nothing but
// whitespace follows. The errors of the last checks carry no position.
ReadResult<LoadedDocument> read_parsed_data(std::string_view document_json, Arena& arena, DocumentCheck check);
// The same, with a check that takes a context of the caller's (what it notes).
using DocumentCheckWith = std::expected<void, std::string> (*)(std::span<const Statement> statements,
                                                                SymbolTexts symbols,
                                                                SourceText source, void* context);
ReadResult<LoadedDocument> read_parsed_data(std::string_view document_json, Arena& arena, DocumentCheckWith check,
                                            void* context);

// The ten flags of a dialect's string-literal rules, as a record.
ReadResult<void> read_string_literal_syntax(ReadContext& cx, DepthBudget b, StringLiteralSyntax& out);

}  // namespace korvel
