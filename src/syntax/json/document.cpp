/*
 * Writes members of a parse result's JSON document: statements, symbols, string literal flags,
 * trivia and the resolver. Each member's function opens it on the caller's ObjectWriter and writes
 * the value behind it, so the order of the calls is the order of the members. The flags of each
 * dialect and the resolver are built as text at compile time and copied in at run time. The small
 * field helpers at the end write the parts of nested objects, such as a trivia entry's kind, span
 * and text.
 */
#include "syntax/json/document.h"

#include <array>
#include <cstring>
#include <iterator>

#include "syntax/dialect/feature_records.h"
#include "syntax/dialect/features.h"
#include "syntax/fault.h"
#include "syntax/vocab/keywords.h"
#include "syntax/vocab/token.h"
#include "syntax/vocab/trivia_log.h"

namespace korvel {

// Grows linearly with the source: 100 bytes give 32768 + 4800 = 37568. The test divides the cap
// instead of multiplying the length, so a huge length cannot overflow; past 22368938 bytes the
// result is the cap.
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
// first, so the object is ten plain copies.
struct FlagText {
  std::string_view on;
  std::string_view off;
};
// The order must match the flags array in string_literals_text, where the assertion compares only
// the counts. The first entry has no comma, so it must stay first.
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

// Two bytes for the braces, plus the false text of each flag, which is one byte longer than its
// true text, so every mix of flags fits.
constexpr size_t string_literal_flags_room() {
  size_t n = 2;
  for (const FlagText& f : STRING_LITERAL_FLAGS) n += f.off.size();
  return n;
}

// The object of one set of flags, in a buffer of its own.
struct FlagsObject {
  std::array<char, string_literal_flags_room()> bytes{};
  size_t size = 0;
  constexpr void append(std::string_view text) {
    for (char c : text) bytes[size++] = c;
  }
  constexpr std::string_view text() const { return std::string_view(bytes.data(), size); }
};

// The object of `s`'s flags.
constexpr FlagsObject string_literals_text(const StringLiteralSyntax& s) {
  const bool flags[] = {s.escape_strings,     s.dollar_quoted_strings, s.national_strings,    s.double_quoted_strings,
                        s.backslash_escapes,  s.unicode_strings,       s.bit_string_literals, s.blob_literals,
                        s.charset_introducers, s.same_line_adjacent_concat};
  static_assert(std::size(flags) == std::size(STRING_LITERAL_FLAGS));
  FlagsObject text;
  text.append("{");
  for (size_t i = 0; i < std::size(flags); ++i)
    text.append(flags[i] ? STRING_LITERAL_FLAGS[i].on : STRING_LITERAL_FLAGS[i].off);
  text.append("}");
  return text;
}

// A dialect's flags are fixed: the compiler writes each dialect's object.
constexpr std::array<FlagsObject, DIALECT_COUNT> DIALECT_STRING_LITERALS = [] {
  // Filled by numeric Dialect value, the index the Dialect overload of serialize_string_literals
  // reads it by.
  std::array<FlagsObject, DIALECT_COUNT> t{};
  for (size_t d = 0; d < size_t(DIALECT_COUNT); ++d)
    t[d] = string_literals_text(dialect_records::FEATURES[d].string_literals);
  return t;
}();

}  // namespace

bool serialize_string_literals(ObjectWriter& doc, const StringLiteralSyntax& s) {
  JsonOut& out = doc.member("string_literals");
  // The temporary object lives until the end of this statement, so the view into it stays valid
  // during the put.
  out.put(string_literals_text(s).text());
  return !out.failed();
}

bool serialize_string_literals(ObjectWriter& doc, Dialect dialect) {
  JsonOut& out = doc.member("string_literals");
  out.put(DIALECT_STRING_LITERALS[static_cast<size_t>(dialect)].text());
  return !out.failed();
}

bool serialize_statements(ObjectWriter& doc, const Statement* items, uint32_t count) {
  return write_json_list(doc.member("statements"), items, count);
}

namespace {

void write_trivia(JsonOut& out, const Trivia& t, std::string_view source) {
  // Must come before the substr: with start past end, the length would wrap round to a huge value.
  // The end is exclusive, so a span of 3 to 7 yields the four bytes from offset 3.
  if (t.span.start > t.span.end || t.span.end > source.size()) internal_fault("trivia span outside the source");
  ObjectWriter o(out);
  serialize_field_kind_tag(o, trivia_kind_name(t.kind));
  serialize_field_span(o, t.span);
  serialize_field_str(o, "text", source.substr(t.span.start, t.span.end - t.span.start));
  o.close();
}

}  // namespace

// Keeps two cases apart: no value writes null, while an empty span writes an empty array.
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

// Writes the log's entries and then those of rest as one array. Both loops share the comma flag,
// so the first entry of rest gets a comma only if the log held something.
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

// The resolver is the same in every document (the vocabulary is fixed), and
// at about 26 KB it is most of a short statement's document: the compiler
// writes its text, which every document then copies.

// Writes the resolver's text at `at`, or only counts its bytes where `at`
// is null.
struct ResolverText {
  char* at = nullptr;
  // In the writing pass this is also the position of the next byte, so both passes end with the
  // same total.
  size_t size = 0;
  constexpr void text(std::string_view t) {
    if (at) {
      for (char c : t) at[size++] = c;
    } else {
      size += t.size();
    }
  }
  // Takes digits from the low end and emits them in reverse: 305 is stored as 5, 0, 3. Twenty
  // places hold the largest 64-bit value, and the do loop makes 0 print as one digit.
  constexpr void number(uint64_t v) {
    char digits[20] = {};
    size_t n = 0;
    do {
      digits[n++] = char('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (n != 0) text(std::string_view(&digits[--n], 1));
  }
  // A vocabulary word needs no escape in a JSON string.
  static constexpr bool plain(std::string_view t) {
    // A byte of 0x80 or more fails either way: it is negative where char is signed and above 0x7E
    // where it is not.
    for (char c : t) {
      if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
    }
    return true;
  }
  constexpr void write() {
    text("{\"dynamic_base\":");
    number(DYNAMIC_SYMBOL_BASE);
    text(",\"keyword_symbols\":[");
    for (KeywordId i = 0; i < KEYWORD_COUNT; ++i) {
      // During constant evaluation a throw is a compile error, so such a word stops the build.
      if (!plain(KEYWORD_TEXTS[i])) throw "a vocabulary word the resolver would have to escape";
      text(i == 0 ? "{\"symbol\":" : ",{\"symbol\":");
      number(keyword_symbol(i));
      text(",\"text\":\"");
      text(KEYWORD_TEXTS[i]);
      text("\"}");
    }
    text("]}");
  }
};

// The first of two passes over write(): this one only counts, and its result sizes the array that
// the second one fills exactly.
constexpr size_t resolver_text_size() {
  ResolverText count;
  count.write();
  return count.size;
}

constexpr std::array<char, resolver_text_size()> RESOLVER_TEXT = [] {
  std::array<char, resolver_text_size()> t{};
  ResolverText w{t.data()};
  w.write();
  return t;
}();

// The same text in the code units of a str of 2 and of 4 bytes a
// character, where a document that holds a wider character is made.
template <typename Unit>
constexpr std::array<Unit, RESOLVER_TEXT.size()> widened_resolver() {
  std::array<Unit, RESOLVER_TEXT.size()> t{};
  // The cast through unsigned char rules out sign extension; the text is ASCII, so each byte is
  // already its code point.
  for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<unsigned char>(RESOLVER_TEXT[i]);
  return t;
}
constexpr std::array<uint16_t, RESOLVER_TEXT.size()> RESOLVER_UNITS_2 = widened_resolver<uint16_t>();
constexpr std::array<uint32_t, RESOLVER_TEXT.size()> RESOLVER_UNITS_4 = widened_resolver<uint32_t>();

}  // namespace

std::string_view resolver_value_json() { return std::string_view(RESOLVER_TEXT.data(), RESOLVER_TEXT.size()); }

// The width is in bytes per character. Each array has as many units as resolver_value_json() has
// bytes; a width other than 1, 2 or 4 raises an internal fault.
const void* resolver_value_units(unsigned width) {
  switch (width) {
    case 1: return RESOLVER_TEXT.data();
    case 2: return RESOLVER_UNITS_2.data();
    case 4: return RESOLVER_UNITS_4.data();
    default: internal_fault("a str of no such width");
  }
}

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

// The inner object is closed here, before the caller opens its next member on obj.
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
