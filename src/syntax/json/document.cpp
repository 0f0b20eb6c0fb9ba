#include "syntax/json/document.h"

#include <array>
#include <cstring>
#include <iterator>

#include "syntax/dialect/features.h"
#include "syntax/fault.h"
#include "syntax/vocab/keywords.h"
#include "syntax/vocab/token.h"
#include "syntax/vocab/trivia_log.h"

namespace korvel {

size_t parse_document_reserve(size_t source_len) {
  constexpr size_t FIXED = size_t(32) << 10;  // the resolver is about 26 KB
  constexpr size_t PER_BYTE = 48;
  constexpr size_t CAP = size_t(1) << 30;
  return source_len > (CAP - FIXED) / PER_BYTE ? CAP : FIXED + source_len * PER_BYTE;
}

bool serialize_symbols(ObjectWriter& doc, SymbolTexts symbols) {
  JsonOut& out = doc.member("symbols");
  out.put('[');
  bool first = true;
  for (std::string_view s : symbols) {
    if (!first) out.put(',');
    first = false;
    out.string(s);
  }
  out.put(']');
  return !out.failed();
}

namespace {

// `"name":true` and `"name":false` of each flag, comma first but for the
// first, so the object is ten plain copies (made once a dialect).
struct FlagText {
  std::string_view on;
  std::string_view off;
};
constexpr FlagText STRING_LITERAL_FLAGS[] = {
    {"\"escape_strings\":true", "\"escape_strings\":false"},
    {",\"dollar_quoted_strings\":true", ",\"dollar_quoted_strings\":false"},
    {",\"national_strings\":true", ",\"national_strings\":false"},
    {",\"double_quoted_strings\":true", ",\"double_quoted_strings\":false"},
    {",\"backslash_escapes\":true", ",\"backslash_escapes\":false"},
    {",\"unicode_strings\":true", ",\"unicode_strings\":false"},
    {",\"bit_string_literals\":true", ",\"bit_string_literals\":false"},
    {",\"blob_literals\":true", ",\"blob_literals\":false"},
    {",\"charset_introducers\":true", ",\"charset_introducers\":false"},
    {",\"same_line_adjacent_concat\":true", ",\"same_line_adjacent_concat\":false"},
};

constexpr size_t string_literal_flags_room() {
  size_t n = 2;
  for (const FlagText& f : STRING_LITERAL_FLAGS) n += f.off.size();
  return n;
}

// The object of `s`'s flags.
std::string string_literals_text(const StringLiteralSyntax& s) {
  const bool flags[] = {s.escape_strings,     s.dollar_quoted_strings, s.national_strings,    s.double_quoted_strings,
                        s.backslash_escapes,  s.unicode_strings,       s.bit_string_literals, s.blob_literals,
                        s.charset_introducers, s.same_line_adjacent_concat};
  static_assert(std::size(flags) == std::size(STRING_LITERAL_FLAGS));
  std::string text;
  text.reserve(string_literal_flags_room());
  text += '{';
  for (size_t i = 0; i < std::size(flags); ++i)
    text += flags[i] ? STRING_LITERAL_FLAGS[i].on : STRING_LITERAL_FLAGS[i].off;
  text += '}';
  return text;
}

}  // namespace

bool serialize_string_literals(ObjectWriter& doc, const StringLiteralSyntax& s) {
  JsonOut& out = doc.member("string_literals");
  out.put(string_literals_text(s));
  return !out.failed();
}

bool serialize_string_literals(ObjectWriter& doc, Dialect dialect) {
  // (a dialect's flags are fixed: its object is written once, and copied)
  static const std::array<std::string, DIALECT_COUNT> texts = [] {
    std::array<std::string, DIALECT_COUNT> t;
    for (int d = 0; d < DIALECT_COUNT; ++d)
      t[size_t(d)] = string_literals_text(features_of(Dialect(d)).string_literals);
    return t;
  }();
  JsonOut& out = doc.member("string_literals");
  out.put(texts[static_cast<size_t>(dialect)]);
  return !out.failed();
}

bool serialize_statements(ObjectWriter& doc, const Statement* items, uint32_t count) {
  return write_json_list(doc.member("statements"), items, count);
}

namespace {

void write_trivia(JsonOut& out, const Trivia& t, std::string_view source) {
  if (t.span.start > t.span.end || t.span.end > source.size()) internal_fault("trivia span outside the source");
  ObjectWriter o(out);
  serialize_field_kind_tag(o, trivia_kind_name(t.kind));
  serialize_field_span(o, t.span);
  serialize_field_str(o, "text", source.substr(t.span.start, t.span.end - t.span.start));
  o.close();
}

}  // namespace

bool serialize_trivia(ObjectWriter& doc, std::optional<std::span<const Trivia>> trivia, std::string_view source) {
  JsonOut& out = doc.member("trivia");
  if (!trivia) {
    out.null();
    return !out.failed();
  }
  out.put('[');
  bool first = true;
  for (const Trivia& t : *trivia) {
    if (!first) out.put(',');
    first = false;
    write_trivia(out, t, source);
  }
  out.put(']');
  return !out.failed();
}

bool serialize_trivia(ObjectWriter& doc, const TriviaLog& trivia, std::span<const Trivia> rest,
                      std::string_view source) {
  JsonOut& out = doc.member("trivia");
  out.put('[');
  bool first = true;
  for (TriviaLog::Reader r(trivia); !r.done();) {
    if (!first) out.put(',');
    first = false;
    write_trivia(out, r.next(), source);
  }
  for (const Trivia& t : rest) {
    if (!first) out.put(',');
    first = false;
    write_trivia(out, t, source);
  }
  out.put(']');
  return !out.failed();
}

namespace {

// The resolver is the same in every document (the vocabulary is fixed): it is
// written once and copied afterwards, since at about 26 KB it is most of a
// short statement's document.
const std::string& resolver_value_text() {
  static const std::string text = [] {
    JsonOut out;
    ObjectWriter o(out);
    o.member("dynamic_base").u64(keyword_symbol_table().dynamic_base);
    JsonOut& list = o.member("keyword_symbols");
    list.put('[');
    bool first = true;
    for (const KeywordSymbol& k : keyword_symbol_table().keyword_symbols) {
      if (!first) list.put(',');
      first = false;
      ObjectWriter e(list);
      e.member("symbol").u64(k.symbol);
      e.member("text").string(k.text);
      e.close();
    }
    list.put(']');
    o.close();
    std::string t = out.take();
    t.shrink_to_fit();  // the writer's buffer may be a large pooled one
    return t;
  }();
  return text;
}

}  // namespace

std::string_view resolver_value_json() { return resolver_value_text(); }

bool serialize_resolver(ObjectWriter& doc) {
  JsonOut& out = doc.member("resolver");
  // (a document that went deep is read back whole: its resolver is written)
  if (out.wrote_deep()) {
    out.put(resolver_value_json());
  } else {
    out.put_constant(resolver_value_json());
  }
  return !out.failed();
}

void serialize_field_span(ObjectWriter& obj, Span span) {
  ObjectWriter s(obj.member("span"));
  s.member("start").u64(span.start);
  s.member("end").u64(span.end);
  s.close();
}

void serialize_field_str(ObjectWriter& obj, std::string_view key, std::string_view text) {
  obj.member(key).string(text);
}

void serialize_field_kind_tag(ObjectWriter& obj, std::string_view kind) { obj.member("kind").string(kind); }

std::string serialization_error_message(const WriteError& e) {
  std::string m = "failed to serialize the parse result to JSON: ";
  m.append(e.message);
  return m;
}

}  // namespace korvel
