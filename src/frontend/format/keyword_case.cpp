// Keyword case: re-tokenize the printed text and rewrite the letters of the
// keyword tokens that its parse reads as keywords, and of the keywords it
// reads inside other tokens (the scope word of `@@session.x`); everything
// else (names, quoted or not, whatever vocabulary word they spell, strings,
// comments) keeps its bytes.
#include "frontend/format/keyword_case.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "frontend/format/comments.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/tokenizer/scan.h"
#include "syntax/arena.h"

namespace korvel {
namespace {

// Calls `f` with every token of `text` in order, scanned a batch at a time
// so that no list of all of them is held; false when the text does not
// tokenize (some tokens may have been seen by then).
template <class F>
bool for_each_token(std::string_view text, Dialect dialect, F f) {
  if (text.size() >= 0xFFFFFFFFu) return false;  // beyond what spans can address
  const DialectFeatures& features = features_of(dialect);
  ScanTables own;
  const ScanTables* tables = registered_scan_tables(features);
  if (tables == nullptr) {
    build_scan_tables(features, own);
    tables = &own;
  }
  Scanner scanner{text, 0};
  VersionedCommentState versioned;
  std::vector<Token> batch;
  LexError error;
  constexpr size_t BATCH = 4096;
  for (;;) {
    batch.clear();
    const BatchStop stop = scan_batch(scanner, features, *tables, versioned, batch, BATCH, error);
    if (stop == BatchStop::Error) return false;
    for (const Token& t : batch) f(t);
    if (stop == BatchStop::End) return true;
  }
}

// Where the names of `text` stand, ascending, as its parse reads them: a
// word of the vocabulary there is a table's, a column's or a function's
// name (in mysql a table name's letter case names another table), not a
// keyword. And where the parse reads a keyword inside a token that is none
// (the scope word of `@@session.x`). Nothing when the text does not parse.
struct WordSpans {
  std::vector<Span> names;
  std::vector<Span> keywords;
};

std::optional<WordSpans> word_spans(std::string_view text, Dialect dialect) {
  if (text.size() >= 0xFFFFFFFFu) return std::nullopt;
  WordSpans spans;
  // a batch of statements at a time, so a long script holds one batch's trees
  Arena arena(4096);
  StatementStream stream(text, dialect, ParseOptions{}, arena);
  const Arena::Position start = arena.position();
  std::vector<Statement> batch;
  for (bool more = true; more;) {
    Result<bool> read = stream.read_batch(batch, STATEMENT_BATCH_BYTES);
    if (!read) return std::nullopt;
    more = *read;
    for (const Statement& statement : batch) collect_name_spans(spans.names, spans.keywords, text, statement);
    batch.clear();
    arena.release_to(start);
  }
  std::sort(spans.names.begin(), spans.names.end(), [](Span a, Span b) { return a.start < b.start; });
  return spans;
}

// Whether a token stands inside a name, the tokens taken in order: `next`
// is the first name that may still hold one.
struct NameCursor {
  const std::vector<Span>& names;
  size_t next = 0;
  bool holds(Span token) {
    while (next < names.size() && names[next].end <= token.start) ++next;
    return next < names.size() && names[next].start <= token.start && token.end <= names[next].end;
  }
};

// Lower when all-lower keywords strictly outnumber all-upper ones; the words
// the source's parse reads as names are no keywords.
bool source_prefers_lower(std::string_view source, Dialect dialect) {
  const std::optional<WordSpans> spans = word_spans(source, dialect);
  if (!spans) return false;
  NameCursor in_name{spans->names};
  size_t lower = 0, upper = 0;
  const auto count = [&](Span span) {
    bool has_upper = false, has_lower = false;
    for (char c : source.substr(span.start, span.end - span.start)) {
      has_upper |= c >= 'A' && c <= 'Z';
      has_lower |= c >= 'a' && c <= 'z';
    }
    if (has_lower && !has_upper) ++lower;
    if (has_upper && !has_lower) ++upper;
  };
  const bool scanned = for_each_token(source, dialect, [&](const Token& t) {
    if (t.kind == TokenKind::Keyword && !in_name.holds(t.span)) count(t.span);
  });
  for (const Span span : spans->keywords) count(span);
  return scanned && lower > upper;
}

}  // namespace

void apply_keyword_case(OutputText& printed, std::string_view source, Dialect dialect, KeywordCase kc) {
  if (kc == KeywordCase::Upper) return;
  const bool lower = kc == KeywordCase::Lower || source_prefers_lower(source, dialect);
  const std::string_view text = printed.written();
  std::optional<WordSpans> spans = word_spans(text, dialect);
  if (!spans) return;
  NameCursor in_name{spans->names};
  // Only the keywords' spans are kept: the text is rewritten once it is
  // known to tokenize as a whole.
  std::vector<Span> keywords = std::move(spans->keywords);
  size_t p = 0;
  const bool scanned = for_each_token(text, dialect, [&](const Token& t) {
    if (t.kind != TokenKind::Keyword || t.span.start < p || t.span.end > text.size()) return;
    if (in_name.holds(t.span)) return;
    keywords.push_back(t.span);
    p = t.span.end;
  });
  if (!scanned) return;
  for (const Span span : keywords) {
    for (size_t i = span.start; i < span.end; ++i) {
      const char c = text[i];
      if (lower && c >= 'A' && c <= 'Z') printed.patch(i, char(c - 'A' + 'a'));
      if (!lower && c >= 'a' && c <= 'z') printed.patch(i, char(c - 'a' + 'A'));
    }
  }
}

}  // namespace korvel
