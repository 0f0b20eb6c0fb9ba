/*
 * Builds the wording of refusal messages from tables and a kind's name, and picks the source text
 * they quote. The fixed texts and the table rows are expanded from one .def file, included once
 * per table with a different macro defined. A kind such as `Statement::CreateTable` is looked up
 * by its full name first, and words are derived from the name only where no row matches. The
 * functions keep no state between calls, and the span functions hand back empty text or the span
 * as given where it does not fit the source.
 */
#include "syntax/render/refusals.h"

#include <array>

#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

// Indexed by the value of Refusal, so the entries must stand in the enum's order; the size is the
// sum of one `+1` per entry.
constexpr std::array<std::string_view, 0
#define KORVEL_REFUSAL(name, text) +1
#include "syntax/render/refusals.def"
#undef KORVEL_REFUSAL
                     >
    TEXTS{{
#define KORVEL_REFUSAL(name, text) text,
#include "syntax/render/refusals.def"
#undef KORVEL_REFUSAL
    }};

struct ConstructRow {
  std::string_view kind;
  std::string_view construct;
  std::string_view reading;
};

constexpr ConstructRow CONSTRUCTS[] = {
#define KORVEL_CONSTRUCT(kind, construct, reading) {kind, construct, reading},
#include "syntax/render/refusals.def"
#undef KORVEL_CONSTRUCT
};

struct LackingRow {
  std::string_view kind;
  std::string_view words;
};

constexpr LackingRow LACKING[] = {
#define KORVEL_LACKING(kind, words) {kind, words},
#include "syntax/render/refusals.def"
#undef KORVEL_LACKING
};

const ConstructRow* row_of(std::string_view kind) {
  for (const ConstructRow& row : CONSTRUCTS)
    if (row.kind == kind) return &row;
  return nullptr;
}

// A kind's last name as lower-case words: `Enum::TwoWords` gives "two words".
std::string lower_words(std::string_view kind) {
  const size_t colons = kind.rfind("::");
  if (colons != std::string_view::npos) kind = kind.substr(colons + 2);
  std::string out;
  for (size_t i = 0; i < kind.size(); ++i) {
    const char c = kind[i];
    if (c >= 'A' && c <= 'Z') {
      if (i != 0) out += ' ';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c == '_' ? ' ' : c;
    }
  }
  return out;
}

// A construct longer than this keeps its first and last CONSTRUCT_END bytes.
constexpr size_t CONSTRUCT_LIMIT = 120;
constexpr size_t CONSTRUCT_END = 60;

// A UTF-8 continuation byte has the top bits 10. False at the end of the text, which also stops a
// loop that moves forward.
bool continues_character(std::string_view text, size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

}  // namespace

std::string refusal_text(Refusal refusal, std::initializer_list<std::string_view> pieces) {
  const std::string_view text = TEXTS[static_cast<size_t>(refusal)];
  std::string out;
  const std::string_view* piece = pieces.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    // Placeholders are filled in order. Once the pieces run out, a further `{}` stays as written,
    // and a `{}` inside a piece is copied without being filled.
    if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '}' && piece != pieces.end()) {
      out += *piece++;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string refused_text(SourceText source, Span span) {
  if (is_unknown(span) || span.start > span.end || span.end > source.size()) return {};
  const std::string_view text = source.substr(span.start, span.end - span.start);
  if (text.size() <= CONSTRUCT_LIMIT) return std::string(text);
  // For 200 bytes, head is 60 and tail 140. A cut inside a character moves head back and tail
  // forward, so the character is dropped whole and neither end grows past 60 bytes.
  size_t head = CONSTRUCT_END, tail = text.size() - CONSTRUCT_END;
  while (head > 0 && continues_character(text, head)) --head;
  while (continues_character(text, tail)) ++tail;
  std::string out(text.substr(0, head));
  out += "\xE2\x80\xA6";  // …
  out += text.substr(tail);
  return out;
}

std::string construct_words(std::string_view kind) {
  if (const ConstructRow* row = row_of(kind)) return std::string(row->construct);
  if (kind.starts_with("DataType::")) return "the type";
  if (kind.starts_with("Statement::")) {
    // in its leading words: the CREATE TABLE statement
    std::string words = lower_words(kind);
    for (char& c : words) c = ascii_upper(c);
    return "the " + words + " statement";
  }
  return "the " + lower_words(kind);
}

std::optional<std::string_view> lacking_row(std::string_view kind) {
  for (const LackingRow& row : LACKING)
    if (row.kind == kind) return row.words;
  return std::nullopt;
}

std::string lacking_words(std::string_view kind) {
  if (std::optional<std::string_view> words = lacking_row(kind)) return std::string(*words);
  std::string words = construct_words(kind);
  // The article goes before "such": "the CREATE TABLE statement" gives "such CREATE TABLE
  // statement".
  if (words.starts_with("the ")) words.erase(0, 4);
  return "such " + words;
}

std::string reading_words(std::string_view kind) {
  if (const ConstructRow* row = row_of(kind)) return std::string(row->reading);
  if (kind.starts_with("DataType::")) return {};  // named by its text
  std::string words = lower_words(kind);
  // Tested while the words are still in lower case, since the statement branch below turns them to
  // capitals.
  const bool vowel = !words.empty() && std::string_view("aeiou").find(words[0]) != std::string_view::npos;
  if (kind.starts_with("Statement::")) {
    // in its leading words, as the input's construct: an EXECUTE USING statement
    for (char& c : words) c = ascii_upper(c);
    words += " statement";
  }
  return (vowel ? "an " : "a ") + words;
}

// For `'7') / (' 2'` at 2..14 of `(('7') / (' 2'))`, one parenthesis is left open and one
// unopened; the result is 1..15, `('7') / (' 2')`.
Span balanced_span(SourceText source, Span span) {
  if (is_unknown(span) || span.start > span.end || span.end > source.size()) return span;
  // the parentheses it opens and leaves open, and those it closes that it
  // did not open (`'7') / (' 2'` of `(('7') / (' 2'))` has one of each)
  int open = 0;
  int unopened = 0;
  char quote = 0;
  for (char c : source.substr(span.start, span.end - span.start)) {
    // A doubled quote closes the string and opens it again at once, so it needs no case of its
    // own.
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == '(') {
      ++open;
    } else if (c == ')') {
      if (open > 0) --open;
      else ++unopened;
    }
  }
  // The span ends inside a quoted text, so the quotes after it would be paired the wrong way
  // round.
  if (quote != 0) return span;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  // forward to the parentheses that close it, past strings and names in
  // quotes, within the statement
  for (uint32_t at = span.end; open > 0 && at < source.size(); ++at) {
    const char c = source[at];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == ';') {
      break;
    } else if (c == '(' || c == ')') {
      open += c == '(' ? 1 : -1;
      // The end moves only when the last open parenthesis is closed; stopped earlier by `;` or the
      // end of the source, it stays.
      if (open == 0) span.end = at + 1;
    }
  }
  // Only blanks may stand between the span and the parentheses it takes in. Unlike the end, the
  // start keeps each one found, even when others remain unopened.
  for (uint32_t at = span.start; unopened > 0 && at > 0;) {
    const char c = source[--at];
    if (c == '(') {
      --unopened;
      span.start = at;
    } else if (!blank(c)) {
      break;
    }
  }
  return span;
}

std::string at_bytes(Span span) {
  if (is_unknown(span)) return {};
  return " at bytes " + std::to_string(span.start) + ".." + std::to_string(span.end);
}

}  // namespace korvel
