// Writers of the parse document's members that describe the parse as a whole:
// "symbols", "string_literals", "statements", "trivia" and "resolver", plus
// the small member writers the token document shares. The document object
// itself ("{", "dialect", "source", ..., "}") is opened and closed by its
// caller through an ObjectWriter; each writer here adds one member.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "syntax/arena.h"
#include "syntax/ast/fwd.h"
#include "syntax/json/writer.h"
#include "syntax/vocab/span.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

struct StringLiteralSyntax;
enum class Dialect : uint8_t;
struct Trivia;
class TriviaLog;

// A first reservation for a parse document of a source of `source_len`
// bytes: the resolver table alone takes about 26 KiB, and the tree's JSON
// runs to 20 to 50 bytes per source byte. The upper end: it costs only
// address space (pages never written are never touched) and spares the copy
// of a late growth, which would hold the old and new buffer at once. A str
// made at this size is cut to its text in place afterwards.
size_t parse_document_reserve(size_t source_len);

// "symbols": the parse's own symbol texts in symbol order (DYNAMIC_SYMBOL_BASE first).
bool serialize_symbols(ObjectWriter& doc, SymbolTexts symbols);

// "string_literals": the ten flags, in their order: of `s`, or of the
// dialect (its object written once, and copied).
bool serialize_string_literals(ObjectWriter& doc, const StringLiteralSyntax& s);
bool serialize_string_literals(ObjectWriter& doc, Dialect dialect);

// "statements": the statements in order, each in its JSON form.
bool serialize_statements(ObjectWriter& doc, const Statement* items, uint32_t count);
inline bool serialize_statements(ObjectWriter& doc, List<Statement> list) {
  return serialize_statements(doc, list.ptr, list.len);
}

// "trivia": [{"kind":...,"span":{...},"text":...},...], the text being the
// source under the span; null when handed no list. A span outside the source
// is an internal fault.
bool serialize_trivia(ObjectWriter& doc, std::optional<std::span<const Trivia>> trivia, std::string_view source);
// The same of the trivia a log holds, followed by `rest`.
bool serialize_trivia(ObjectWriter& doc, const TriviaLog& trivia, std::span<const Trivia> rest,
                      std::string_view source);

// "resolver": {"dynamic_base":895,"keyword_symbols":[{"symbol":1,"text":"a"},...]}.
bool serialize_resolver(ObjectWriter& doc);
// Its value alone, written by the compiler: `{"dynamic_base":...,"keyword_symbols":[...]}`.
std::string_view resolver_value_json();
// The same text in code units of `width` bytes (1, 2 or 4), as a str of
// that width holds it.
const void* resolver_value_units(unsigned width);

// Small member writers.
void serialize_field_span(ObjectWriter& obj, Span span);                         // "span":{"start":S,"end":E}
void serialize_field_str(ObjectWriter& obj, std::string_view key, std::string_view text);
void serialize_field_kind_tag(ObjectWriter& obj, std::string_view kind);         // "kind":"<name>"

// The message the caller gives a failed document write.
std::string serialization_error_message(const WriteError& e);

}  // namespace korvel
