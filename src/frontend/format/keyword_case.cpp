// Keyword case: read the printed text again and rewrite the letters of the
// keyword tokens that its parse reads as keywords, and of the keywords it
// reads inside other tokens (the scope word of `@@session.x`); everything
// else (names, quoted or not, whatever vocabulary word they spell, strings,
// comments) keeps its bytes. The text and the source are read a batch of
// statements at a time, so no list of all their names or tokens is held.
#include "frontend/format/keyword_case.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "frontend/format/comments.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/arena.h"
#include "syntax/meta_of.h"

namespace korvel {
namespace {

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

// The names and the keywords inside other tokens of a batch, the names in
// text order.
void batch_words(std::span<const Statement> batch, std::string_view text, std::vector<Span>& names,
                 std::vector<Span>& inner) {
  names.clear();
  for (const Statement& statement : batch) collect_name_spans(names, inner, text, statement);
  std::sort(names.begin(), names.end(), [](Span a, Span b) { return a.start < b.start; });
}

// Where a batch's stretch of the text ends: at the end of its last
// statement, or past the end of the text for the last batch.
uint64_t stretch_end(std::span<const Statement> batch, bool last) {
  uint64_t end = 0;
  for (const Statement& statement : batch) {
    const Span span = span_of(statement);
    if (!is_unknown(span)) end = std::max<uint64_t>(end, span.end);
  }
  return last ? UINT64_MAX : end;
}

// Calls `f` with each keyword token of the batch's stretch of the text
// (the tokens from `next` on that start before `until`) that no name of the
// batch holds.
template <class F>
void batch_keywords(TokenRun& tokens, size_t& next, uint64_t until, const std::vector<Span>& names, F f) {
  NameCursor in_name{names};
  for (; tokens.has(next) && tokens[next].span.start < until; ++next) {
    tokens.forget_before(next);
    const Token& t = tokens[next];
    if (t.kind == TokenKind::Keyword && !in_name.holds(t.span)) f(t.span);
  }
}

// Reads `text` a batch at a time, calling `f(batch, last)` with each;
// false when it does not parse.
template <class F>
bool for_each_batch(std::string_view text, Dialect dialect, F f) {
  if (text.size() >= 0xFFFFFFFFu) return false;  // beyond what spans can address
  Arena arena(4096);
  StatementStream stream(text, dialect, ParseOptions{}, arena);
  const Arena::Position start = arena.position();
  std::vector<Statement> batch;
  for (bool more = true; more;) {
    Result<bool> read = stream.read_batch(batch, STATEMENT_BATCH_BYTES);
    if (!read) return false;
    more = *read;
    f(std::span<const Statement>(batch), !more);
    batch.clear();
    arena.release_to(start);
    stream.forget_symbols();
  }
  return true;
}

}  // namespace

void KeywordCaseCount::count(Span span) {
  bool has_upper = false, has_lower = false;
  for (char c : text_.substr(span.start, span.end - span.start)) {
    has_upper |= c >= 'A' && c <= 'Z';
    has_lower |= c >= 'a' && c <= 'z';
  }
  if (has_lower && !has_upper) ++lower_;
  if (has_upper && !has_lower) ++upper_;
}

void KeywordCaseCount::add(std::span<const Statement> batch, bool last) {
  inner_.clear();
  batch_words(batch, text_, names_, inner_);
  batch_keywords(tokens_, next_, stretch_end(batch, last), names_, [&](Span span) { count(span); });
  for (const Span span : inner_) count(span);
}

bool KeywordCaseCount::prefers_lower() { return tokens_.scans_to_end() && lower_ > upper_; }

void apply_keyword_case(OutputText& printed, Dialect dialect, KeywordCase kc, KeywordCaseCount* source) {
  if (kc == KeywordCase::Upper) return;
  const bool lower = kc == KeywordCase::Lower || (source != nullptr && source->prefers_lower());
  const std::string_view text = printed.written();
  // The bytes of the keywords to rewrite, one bit each: the text is
  // rewritten once it is known to read and tokenize as a whole.
  std::vector<uint64_t> marked((text.size() + 63) / 64, 0);
  auto mark = [&](Span span) {
    for (size_t i = span.start; i < span.end && i < text.size(); ++i) marked[i / 64] |= uint64_t(1) << (i % 64);
  };
  std::vector<Span> names, inner;
  TokenRun tokens(text, dialect);
  size_t next = 0;
  const bool read = for_each_batch(text, dialect, [&](std::span<const Statement> batch, bool last) {
    inner.clear();
    batch_words(batch, text, names, inner);
    batch_keywords(tokens, next, stretch_end(batch, last), names, mark);
    for (const Span span : inner) mark(span);
  });
  if (!read || !tokens.scans_to_end()) return;
  for (size_t w = 0; w < marked.size(); ++w) {
    for (uint64_t bits = marked[w]; bits != 0; bits &= bits - 1) {
      const size_t i = w * 64 + size_t(std::countr_zero(bits));
      const char c = text[i];
      if (lower && c >= 'A' && c <= 'Z') printed.patch(i, char(c - 'A' + 'a'));
      if (!lower && c >= 'a' && c <= 'z') printed.patch(i, char(c - 'a' + 'A'));
    }
  }
}

}  // namespace korvel
