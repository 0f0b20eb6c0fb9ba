// Keyword case: re-tokenize the printed text and rewrite the letters of its
// keyword tokens; everything else (identifiers quoted or not in the
// vocabulary, strings, comments) keeps its bytes.
#include "frontend/format/keyword_case.h"

#include <vector>

#include "frontend/tokenizer/scan.h"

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

// Lower when all-lower keywords strictly outnumber all-upper ones.
bool source_prefers_lower(std::string_view source, Dialect dialect) {
  size_t lower = 0, upper = 0;
  const bool scanned = for_each_token(source, dialect, [&](const Token& t) {
    if (t.kind != TokenKind::Keyword) return;
    bool has_upper = false, has_lower = false;
    for (char c : source.substr(t.span.start, t.span.end - t.span.start)) {
      has_upper |= c >= 'A' && c <= 'Z';
      has_lower |= c >= 'a' && c <= 'z';
    }
    if (has_lower && !has_upper) ++lower;
    if (has_upper && !has_lower) ++upper;
  });
  return scanned && lower > upper;
}

}  // namespace

void apply_keyword_case(OutputText& printed, std::string_view source, Dialect dialect, KeywordCase kc) {
  if (kc == KeywordCase::Upper) return;
  const bool lower = kc == KeywordCase::Lower || source_prefers_lower(source, dialect);
  const std::string_view text = printed.written();
  // Only the keywords' spans are kept: the text is rewritten once it is
  // known to tokenize as a whole.
  std::vector<Span> keywords;
  size_t p = 0;
  const bool scanned = for_each_token(text, dialect, [&](const Token& t) {
    if (t.kind != TokenKind::Keyword || t.span.start < p || t.span.end > text.size()) return;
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
