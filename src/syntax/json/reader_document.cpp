#include "syntax/json/reader_document.h"

#include <cstdint>
#include <vector>

#include "syntax/vocab/interner.h"
#include "syntax/json/reader.h"

namespace korvel {

// The statements read, as the check takes them (reader_statement.cpp, where
// a statement is complete: this unit sees no statement family).
std::span<const Statement> statement_span(const List<Statement>& statements);

namespace {

// The members of the root as read, before the symbol table is rebuilt.
struct ParsedData {
  SourceText source;  // in the document's text, read through `escaped` where it holds escapes
  std::unique_ptr<const EscapedSource> escaped;
  SymbolTable symbols;
  StringLiteralSyntax string_literals{};
  List<Statement> statements;
};

uint32_t offset_in(const void* obj, const void* member) {
  return static_cast<uint32_t>(static_cast<const char*>(member) - static_cast<const char*>(obj));
}

// The source stays where it is in the document's text: a decoded copy of it
// would stand beside the tree for nothing. Where it holds escapes, they are
// checked here, as any string's, and decoded only where a span is read.
ReadResult<void> read_source_member(ReadContext& cx, DepthBudget, void* p) {
  PullReader& j = cx.json;
  if (j.peek_ws() != '"') return std::unexpected(j.invalid_type("a string"));
  j.eat();
  auto s = j.scan_string();
  if (!s) return std::unexpected(std::move(s.error()));
  ParsedData& raw = *static_cast<ParsedData*>(p);
  raw.escaped.reset();
  raw.source = s->raw;
  if (s->escaped) {
    raw.escaped = std::make_unique<const EscapedSource>(s->raw, std::move(s->places));
    raw.source = SourceText(*raw.escaped);
  }
  raw.source.mark_document_source();
  return {};
}

// A list of strings: one unit for the list, none for the strings.
ReadResult<void> read_string_list_member(ReadContext& cx, DepthBudget b, void* p) {
  PullReader& j = cx.json;
  if (b == 0) return std::unexpected(depth_limit_error());
  int c = j.peek_ws();
  if (c < 0) return std::unexpected(j.peek_error(json_msg::EOF_VALUE));
  if (c != '[') return std::unexpected(j.invalid_type("a sequence"));
  auto& out = *static_cast<SymbolTable*>(p);
  return read_elements(j, [&]() -> ReadResult<void> {
    auto s = read_string_view(j);
    if (!s) return std::unexpected(std::move(s.error()));
    out.emplace_back(*s);
    return {};
  });
}

ReadResult<void> read_string_literals_member(ReadContext& cx, DepthBudget b, void* p) {
  return read_string_literal_syntax(cx, b, *static_cast<StringLiteralSyntax*>(p));
}

ReadResult<void> read_statements_member(ReadContext& cx, DepthBudget b, void* p) {
  return read_into(cx, b, *static_cast<List<Statement>*>(p));
}

}  // namespace

ReadResult<void> read_string_literal_syntax(ReadContext& cx, DepthBudget b, StringLiteralSyntax& out) {
  using reader_detail::read_erased;
  const MemberDesc members[] = {
      {"escape_strings", &read_erased<bool>, offset_in(&out, &out.escape_strings), false},
      {"dollar_quoted_strings", &read_erased<bool>, offset_in(&out, &out.dollar_quoted_strings), false},
      {"national_strings", &read_erased<bool>, offset_in(&out, &out.national_strings), false},
      {"double_quoted_strings", &read_erased<bool>, offset_in(&out, &out.double_quoted_strings), false},
      {"backslash_escapes", &read_erased<bool>, offset_in(&out, &out.backslash_escapes), false},
      {"unicode_strings", &read_erased<bool>, offset_in(&out, &out.unicode_strings), false},
      {"bit_string_literals", &read_erased<bool>, offset_in(&out, &out.bit_string_literals), false},
      {"blob_literals", &read_erased<bool>, offset_in(&out, &out.blob_literals), false},
      {"charset_introducers", &read_erased<bool>, offset_in(&out, &out.charset_introducers), false},
      {"same_line_adjacent_concat", &read_erased<bool>, offset_in(&out, &out.same_line_adjacent_concat), false},
  };
  if (b == 0) return std::unexpected(depth_limit_error());
  return read_record_body(cx, b - 1, &out, RecordDesc{members, 10},
                          TypeText{TypeText::Kind::Record, "StringLiteralSyntax", {}, 10});
}

ReadResult<LoadedDocument> read_parsed_data(std::string_view document_json, Arena& arena, DocumentCheck check) {
  if (check == nullptr) return read_parsed_data(document_json, arena, DocumentCheckWith{nullptr}, nullptr);
  auto forward = [](std::span<const Statement> statements, SymbolTexts symbols, SourceText source,
                    void* context) { return (*static_cast<DocumentCheck*>(context))(statements, symbols, source); };
  return read_parsed_data(document_json, arena, +forward, &check);
}

ReadResult<LoadedDocument> read_parsed_data(std::string_view document_json, Arena& arena, DocumentCheckWith check,
                                            void* context) {
  ReadContext cx(document_json, arena);
  ParsedData raw;
  const MemberDesc members[] = {
      // the whole record: the source sets `source` and `escaped`
      {"source", &read_source_member, offset_in(&raw, &raw), false},
      {"symbols", &read_string_list_member, offset_in(&raw, &raw.symbols), false},
      {"string_literals", &read_string_literals_member, offset_in(&raw, &raw.string_literals), false},
      {"statements", &read_statements_member, offset_in(&raw, &raw.statements), false},
  };
  // A document nests as deep as its writer nested it: only the native stack
  // bounds the reading ("recursion limit exceeded" at the bracket where it
  // would run short), never a fixed count of brackets or levels, so every
  // document the writer wrote reads back. Chains down a left operand are
  // read in a loop and cost no stack at all.
  cx.json.lift_bracket_limit();
  auto r = read_record_body(cx, UNBOUNDED_DEPTH_BUDGET - 1, &raw, RecordDesc{members, 4},
                            TypeText{TypeText::Kind::Record, "ParsedData", {}, 4});
  if (!r) {
    cx.json.fix_position(r.error());
    return std::unexpected(std::move(r.error()));
  }

  const size_t declared = raw.symbols.size();
  Interner interner;
  for (std::string_view s : SymbolTexts(raw.symbols)) interner.intern(s);
  SymbolTable symbols = std::move(interner).finish_interner();
  if (symbols.size() != declared) {
    return read_fail("symbol table carries duplicate entries: " + std::to_string(declared) + " declared, " +
                     std::to_string(symbols.size()) +
                     " distinct after interning (duplicates would silently misresolve symbols)");
  }
  if (raw.source.size() > 0xFFFFFFFFu) return read_fail("source length exceeds the u32 span range");
  if (check != nullptr) {
    auto valid = check(statement_span(raw.statements), symbols, raw.source, context);
    if (!valid) return read_fail(std::move(valid.error()));
  }

  LoadedDocument doc{raw.statements, raw.source, std::move(raw.escaped), std::move(symbols), raw.string_literals};
  if (auto e = cx.json.end_document(); !e) return std::unexpected(std::move(e.error()));
  return doc;
}

}  // namespace korvel
