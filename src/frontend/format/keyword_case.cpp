// Keyword case: the printer writes the keywords in their letters as it goes
// (KeywordCaseLetters), so the printed text is not read again; for the source's
// own case the source's keywords are counted as the source is read, a batch
// of statements at a time, the names its reading gives left out.
#include "frontend/format/keyword_case.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "frontend/format/comments.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/fault.h"
#include "syntax/meta_of.h"
#include "syntax/outside_buffer.h"
#include "syntax/vocab/keyword_lookup.h"
#include "syntax/vocab/keywords.h"

namespace korvel {
namespace {

// An ASCII letter, digit or `_`.
bool word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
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

// A bare word of the source: a letter or `_` (or a byte of a non-ASCII
// character) first, then word bytes.
bool bare_word(std::string_view word) {
  auto byte = [](char c, bool first) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_' ||
           (!first && ((b >= '0' && b <= '9') || b == '$'));
  };
  if (word.empty() || !byte(word[0], true)) return false;
  return std::all_of(word.begin() + 1, word.end(), [&](char c) { return byte(c, false); });
}

// The vocabulary word the text at `span` spells, or NO_KEYWORD: looked up
// as the scanner does, reading the text past the span a word at a time.
KeywordId keyword_in(std::string_view text, Span span) {
  return keyword_table::lookup(reinterpret_cast<const unsigned char*>(text.data()) + span.start,
                               span.end - span.start, text.size() - span.start);
}

// A bare word of ASCII letters, digits and `_` alone: one word token
// wherever it is one token at all.
bool ascii_word(std::string_view word) { return std::all_of(word.begin(), word.end(), word_char); }

// Whether the `size` bytes at `at` hold an ASCII upper case letter, and a
// lower case one; `room`: the bytes readable from `at`. A word of up to 8
// ASCII bytes (most keywords) is looked at whole.
struct Letters {
  bool upper = false, lower = false;
};
// (inline: it is asked of every keyword token of a text counted)
[[gnu::always_inline]] inline Letters letters_of(const char* at, size_t size, size_t room) {
  Letters letters;
  if (size - 1 < 8 && room >= 8) {
    uint64_t x;
    std::memcpy(&x, at, 8);
    // the bytes past the word shifted out
    if constexpr (std::endian::native == std::endian::little) {
      x <<= 8 * (8 - size);
    } else {
      x >>= 8 * (8 - size);
    }
    constexpr uint64_t ones = 0x0101010101010101ull, highs = ones * 0x80;
    if ((x & highs) == 0) {
      // no byte carries into the next: each is below 0x80
      letters.upper = ((x + ones * (0x80 - 'A')) & ~(x + ones * (0x80 - 'Z' - 1)) & highs) != 0;
      letters.lower = ((x + ones * (0x80 - 'a')) & ~(x + ones * (0x80 - 'z' - 1)) & highs) != 0;
      return letters;
    }
  }
  for (size_t i = 0; i < size; ++i) {
    letters.upper |= at[i] >= 'A' && at[i] <= 'Z';
    letters.lower |= at[i] >= 'a' && at[i] <= 'z';
  }
  return letters;
}

}  // namespace

KeywordCaseCount::KeywordCaseCount(std::string_view text, Dialect dialect, const ParseOptions& options)
    : text_(text), dialect_(dialect), options_(options), tables_(registered_scan_tables(features_of(dialect))) {
  counted_out_size_ = (text.size() / 64 + 1) * sizeof(uint64_t);
}

KeywordCaseCount::~KeywordCaseCount() {
  if (counted_out_ != nullptr) free_outside_buffer(counted_out_, counted_out_size_);
}

uint64_t* KeywordCaseCount::counted_out() {
  if (counted_out_ != nullptr) [[likely]] return counted_out_;
  counted_out_ = static_cast<uint64_t*>(allocate_outside_buffer(counted_out_size_));
  if (counted_out_ == nullptr) throw std::bad_alloc();
  // fresh mapped pages read as zero, untouched
  if (!outside_buffer_mapped(counted_out_size_)) std::memset(counted_out_, 0, counted_out_size_);
  return counted_out_;
}

namespace {

// What the keyword at `span` of `text` counts for: one lower case word or
// one upper case word, or neither for a word of both cases or of neither.
struct WordCase {
  size_t lower, upper;
};
[[gnu::always_inline]] inline WordCase case_of(std::string_view text, Span span) {
  const Letters letters = letters_of(text.data() + span.start, span.end - span.start, text.size() - span.start);
  return {size_t(letters.lower && !letters.upper), size_t(letters.upper && !letters.lower)};
}

}  // namespace

void KeywordCaseCount::count(Span span, bool in) {
  const WordCase word = case_of(text_, span);
  if (in) {
    lower_ += word.lower;
    upper_ += word.upper;
  } else {
    lower_ -= word.lower;
    upper_ -= word.upper;
  }
}

void KeywordCaseCount::scanned(std::span<const Token> tokens) {
  // (every keyword token of the text comes here: counted in inline, the
  // sums kept apart from the members until the end)
  size_t lower = 0, upper = 0;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Keyword) {
      const WordCase word = case_of(text_, t.span);
      lower += word.lower;
      upper += word.upper;
    } else if (t.kind == TokenKind::Variable) [[unlikely]] {
      // a scope word inside the token (`@@session.x`) may count as a keyword
      if (scope_word_size(text_.substr(t.span.start, t.span.end - t.span.start)) != 0)
        scope_words_.push_back(t.span.start + 2);
    }
  }
  lower_ += lower;
  upper_ += upper;
}

// The bound the word at `start` adds to: of its letters' case; none
// for a word of both cases or of neither, which is counted for no case.
int64_t* KeywordCaseCount::Bounds::of(std::string_view text, size_t start, bool scope) {
  size_t end = start;
  while (end < text.size() && word_char(text[end])) ++end;
  const Letters letters = letters_of(text.data() + start, end - start, text.size() - start);
  if (letters.upper == letters.lower) return nullptr;
  if (scope) return letters.lower ? &scope_lower : &scope_upper;
  return letters.lower ? &named_lower : &named_upper;
}

void KeywordCaseCount::keyword_named(Span keyword) {
  if (every_name_ || is_unknown(keyword) || keyword.start >= text_.size()) return;
  if (int64_t* bound = reading_.of(text_, keyword.start, false)) ++*bound;
}

void KeywordCaseCount::text_named(Span) { reading_.open = true; }

int64_t KeywordCaseCount::least_lead(const Bounds& extra) const {
  return (int64_t(lower_) - unseen_.named_lower - extra.named_lower) -
         (int64_t(upper_) + unseen_.scope_upper + extra.scope_upper);
}

int64_t KeywordCaseCount::most_lead(const Bounds& extra) const {
  return (int64_t(lower_) + unseen_.scope_lower + extra.scope_lower) -
         (int64_t(upper_) - unseen_.named_upper - extra.named_upper);
}

bool KeywordCaseCount::prefers_lower() {
  const Bounds none;
  if (least_lead(none) > 0) return true;
  if (most_lead(none) <= 0) return false;
  // the names of the batches not looked at decide it: count again, looking
  // at every batch's names
  KeywordCaseCount exact(text_, dialect_, options_);
  exact.every_name_ = true;
  Arena arena(std::min(text_.size() * 2 + 4096, STATEMENT_BATCH_BYTES));
  // read as the text was: the comment anchors change nothing that is read
  ParseOptions options = options_;
  options.collect_anchors = false;
  StatementStream stream(text_, dialect_, options, arena);
  stream.parser().record_keywords(&exact);
  const Arena::Position start = arena.position();
  std::vector<Statement> batch;
  for (bool more = true; more;) {
    Result<bool> read = stream.read_batch(batch, STATEMENT_BATCH_BYTES);
    // the text was read once already, with no error
    if (!read) internal_fault("a text read once fails when it is read again");
    more = *read;
    exact.add(batch, !more);
    batch.clear();
    arena.release_to(start);
    stream.forget_symbols();
  }
  lower_ = exact.lower_;
  upper_ = exact.upper_;
  unseen_ = Bounds{};
  return lower_ > upper_;
}

void KeywordCaseCount::count_out(size_t at, size_t end) {
  if (!in_order_) {
    uint64_t& word = counted_out()[at / 64];
    const uint64_t bit = uint64_t(1) << (at % 64);
    if ((word & bit) != 0) return;
    word |= bit;
  }
  count({uint32_t(at), uint32_t(end)}, false);
}

void KeywordCaseCount::name(Span name) {
  // a keyword token inside a name is no keyword: it is counted out once
  if (is_unknown(name) || name.end > text_.size() || name.start < base_) return;
  if (in_order_) {
    // each name past the ones before: no keyword token was counted out yet
    if (out_of_order_ || name.start < names_end_) {
      out_of_order_ = true;
      return;
    }
    names_end_ = name.end;
  }
  // a word of ASCII letters, digits and `_` is one token, a keyword token
  // where it spells a vocabulary word
  const std::string_view word = text_.substr(name.start, name.end - name.start);
  if (ascii_word(word)) {
    if (bare_word(word) && keyword_in(text_, name) != NO_KEYWORD) count_out(name.start, name.end);
    return;
  }
  // another name's tokens are scanned again: a name starts where a token
  // does, and its text scans as it did in the statement
  if (tables_ == nullptr) {
    own_tables_ = std::make_unique<ScanTables>();
    tables_ = &scan_tables_for(features_of(dialect_), *own_tables_);
  }
  Scanner scanner{text_, name.start};
  VersionedCommentState versioned{};
  LexError error{};
  tokens_.clear();
  // a few tokens at a time, up to the first past the name (scanned to the
  // end of the text, a token reads what follows as it did)
  while (scan_batch(scanner, features_of(dialect_), *tables_, versioned, tokens_, tokens_.size() + 8, error) ==
             BatchStop::Limit &&
         tokens_.back().span.start < name.end) {
  }
  for (const Token& t : tokens_) {
    if (t.span.start >= name.end) break;
    if (t.kind != TokenKind::Keyword) continue;
    // a keyword token is a vocabulary word: it ends where the word does
    size_t end = t.span.start;
    while (end < text_.size() && word_char(text_[end])) ++end;
    if (end <= name.end) count_out(t.span.start, end);
  }
}

void KeywordCaseCount::look_at_names(std::span<const Statement> batch) {
  const size_t lower = lower_, upper = upper_;
  in_order_ = true;
  out_of_order_ = false;
  names_end_ = 0;
  for (const Statement& statement : batch) collect_name_spans(*this, text_, statement);
  in_order_ = false;
  if (!out_of_order_) return;
  // names out of the text's order may share a token: counted again, each
  // token's place marked as it is counted out
  lower_ = lower;
  upper_ = upper;
  for (const Statement& statement : batch) collect_name_spans(*this, text_, statement);
}

void KeywordCaseCount::add(std::span<const Statement> batch, bool last) {
  const uint64_t until = stretch_end(batch, last);
  Bounds own = reading_;
  reading_ = Bounds{};
  size_t kept = 0;
  for (const uint32_t start : scope_words_) {
    if (start >= until) {
      scope_words_[kept++] = start;
    } else if (int64_t* bound = own.of(text_, start, true)) {
      ++*bound;
    }
  }
  scope_words_.resize(kept);
  if (!every_name_ && !own.open && decided(own)) {
    unseen_.named_lower += own.named_lower;
    unseen_.named_upper += own.named_upper;
    unseen_.scope_lower += own.scope_lower;
    unseen_.scope_upper += own.scope_upper;
  } else {
    look_at_names(batch);
  }
  // the batch's tokens are done with: no later name holds them
  if (last || until <= base_) return;
  base_ = until;
  const size_t done = until / 64 * sizeof(uint64_t);
  if (counted_out_ != nullptr) give_back_outside_pages(counted_out_, counted_out_size_, given_back_, done);
  given_back_ = std::max(given_back_, done);
}

// Recases a text of the few tokens every scanner reads alike: words of
// ASCII letters, digits and `_` that start with a letter or `_`, strings in
// single quotes with no backslash inside, and blanks between them (most
// literals: a string, TRUE, DATE '2020-01-01', INTERVAL '3' DAY). False,
// with nothing changed, for any other text.
bool KeywordCaseLetters::recased_plainly(char* to, std::string_view text) const {
  const auto letter = [](char c) { return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_'; };
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '\'') {
      const size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos || text.substr(i + 1, close - i - 1).find('\\') != std::string_view::npos)
        return false;
      i = close + 1;
    } else if (letter(c)) {
      size_t end = i;
      while (end < text.size() && (letter(text[end]) || (text[end] >= '0' && text[end] <= '9'))) ++end;
      // a word right before a quote or a byte of another kind may be read otherwise
      if (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t' && text[end] != '\r')
        return false;
      i = end;
    } else {
      return false;
    }
  }
  const char from = upper() ? 'a' : 'A';
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\'') {
      i = text.find('\'', i + 1) + 1;
    } else if (letter(text[i])) {
      size_t end = i;
      while (end < text.size() && (letter(text[end]) || (text[end] >= '0' && text[end] <= '9'))) ++end;
      if (lookup_keyword(text.substr(i, end - i)) != NO_KEYWORD) {
        for (size_t k = i; k < end; ++k) {
          if (to[k] >= from && to[k] <= char(from + 25)) to[k] = char(to[k] ^ 0x20);
        }
      }
      i = end;
    } else {
      ++i;
    }
  }
  return true;
}

KeywordCaseLetters::KeywordCaseLetters(Dialect dialect, bool upper)
    : KeywordLetters(upper), features_(features_of(dialect)), tables_(registered_scan_tables(features_)) {}

void KeywordCaseLetters::put_source(OutputText& out, std::string_view text) const {
  char* to = out.room(text.size());
  std::memcpy(to, text.data(), text.size());
  out.advance_to(to + text.size());
  if (recased_plainly(to, text)) return;
  tokens_.clear();
  Scanner scanner{text, 0};
  VersionedCommentState versioned{};
  LexError error{};
  if (scan_batch(scanner, features_, *tables_, versioned, tokens_, SIZE_MAX, error) == BatchStop::Error) return;
  const char from = upper() ? 'a' : 'A';
  for (const Token& t : tokens_) {
    if (t.kind != TokenKind::Keyword) continue;
    // a letter of the other case has its case bit flipped
    for (uint32_t i = t.span.start; i < t.span.end; ++i) {
      if (to[i] >= from && to[i] <= char(from + 25)) to[i] = char(to[i] ^ 0x20);
    }
  }
}

}  // namespace korvel
