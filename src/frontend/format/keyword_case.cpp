// Keyword case: read the printed text again and rewrite the letters of the
// keyword tokens that its parse reads as keywords, and of the keywords it
// reads inside other tokens (the scope word of `@@session.x`); everything
// else (names, quoted or not, whatever vocabulary word they spell, strings,
// comments) keeps its bytes. The text and the source are read a batch of
// statements at a time, so no list of all their names or tokens is held.
#include "frontend/format/keyword_case.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "frontend/format/comments.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/arena.h"
#include "syntax/meta_of.h"
#include "syntax/vocab/keyword_lookup.h"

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

// An ASCII letter, digit or `_`.
bool word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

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

void KeywordCaseCount::count(Span span, bool in) {
  bool has_upper = false, has_lower = false;
  for (char c : text_.substr(span.start, span.end - span.start)) {
    has_upper |= c >= 'A' && c <= 'Z';
    has_lower |= c >= 'a' && c <= 'z';
  }
  size_t& of_case = has_lower ? lower_ : upper_;
  if (has_lower != has_upper) of_case = in ? of_case + 1 : of_case - 1;
}

void KeywordCaseCount::keyword(Span span) {
  count(span, true);
  // before `base_` lie the tokens of batches done with, which no name holds
  if (span.start < base_) return;
  const size_t at = span.start - base_;
  if (at / 64 >= starts_.size()) starts_.resize(at / 64 + 1, 0);
  starts_[at / 64] |= uint64_t(1) << (at % 64);
}

void KeywordCaseCount::add(std::span<const Statement> batch, bool last, const std::vector<Span>& names,
                           const std::vector<Span>& inner) {
  // a keyword token inside a name is no keyword: it is counted out once
  for (const Span name : names) {
    if (is_unknown(name) || name.end > text_.size() || name.start < base_) continue;
    for (size_t at = name.start; at < name.end && (at - base_) / 64 < starts_.size();) {
      uint64_t& word = starts_[(at - base_) / 64];
      const uint64_t bits = word >> ((at - base_) % 64);
      if (bits == 0) {
        at += 64 - (at - base_) % 64;
        continue;
      }
      at += size_t(std::countr_zero(bits));
      if (at >= name.end) break;
      // a keyword token is a vocabulary word: it ends where the word does
      size_t end = at;
      while (end < text_.size() && word_char(text_[end])) ++end;
      if (end <= name.end) {
        word &= ~(uint64_t(1) << ((at - base_) % 64));
        count({uint32_t(at), uint32_t(end)}, false);
      }
      ++at;
    }
  }
  for (const Span span : inner) count(span, true);
  // the tokens scanned past the batch wait for the next one
  if (last) {
    starts_.clear();
    return;
  }
  const size_t until = stretch_end(batch, false);
  if (until <= base_) return;
  const size_t drop = std::min(starts_.size(), (until - base_) / 64);
  starts_.erase(starts_.begin(), starts_.begin() + std::ptrdiff_t(drop));
  base_ += drop * 64;
  // the batch's own tokens are done with: no later name holds them
  if (!starts_.empty() && until - base_ < 64) starts_[0] &= ~((uint64_t(1) << (until - base_)) - 1);
}

namespace {

// A bare word of the source that the printed text holds as it stands: a
// letter or `_` (or a byte of a non-ASCII character) first, then word bytes.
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

// Marks the keywords of `text` as its reading gives them (the names it
// reads keep their letters), each span moved by `at`; false when the text
// does not read or tokenize as a whole.
template <class F>
bool mark_read_keywords(std::string_view text, Dialect dialect, size_t at, F mark) {
  std::vector<Span> names, inner;
  TokenRun tokens(text, dialect);
  size_t next = 0;
  auto moved = [&](Span span) { mark(at + span.start, at + span.end); };
  const bool read = for_each_batch(text, dialect, [&](std::span<const Statement> batch, bool last) {
    inner.clear();
    batch_words(batch, text, names, inner);
    batch_keywords(tokens, next, stretch_end(batch, last), names, moved);
    for (const Span span : inner) moved(span);
  });
  return read && tokens.scans_to_end();
}

// A bit of a spelling's length and its first and last bytes: a word whose
// bit a statement's names lack is none of their spellings.
uint64_t spelling_bit(std::string_view word) {
  const auto first = static_cast<unsigned char>(word.front()), last = static_cast<unsigned char>(word.back());
  return uint64_t(1) << ((first * 7 + last * 3 + word.size()) % 64);
}

}  // namespace

void PrintedStatements::add(const Statement& statement, std::string_view text, std::vector<Span>* names,
                            std::vector<Span>* inner) {
  names_.clear();
  std::vector<Span>& all_inner = inner != nullptr ? *inner : inner_;
  if (inner == nullptr) inner_.clear();
  const size_t first_inner = all_inner.size();
  collect_name_spans(names_, all_inner, text, statement);
  const auto begin = uint32_t(words_.size());
  bool reread = all_inner.size() != first_inner;
  for (const Span span : names_) {
    if (is_unknown(span) || span.end > text.size() || span.start >= span.end) {
      reread = true;
      if (names != nullptr) names->push_back(span);
      continue;
    }
    const std::string_view name = text.substr(span.start, span.end - span.start);
    const bool bare = bare_word(name);
    const bool keyword = bare && keyword_in(text, span) != NO_KEYWORD;
    // an ASCII word that spells no keyword is no keyword token, nor holds one
    if (names != nullptr && (keyword || !ascii_word(name))) names->push_back(span);
    if (reread) continue;
    // a quoted name is one token of its own
    if (name[0] == '"' || name[0] == '`' || name[0] == '[') continue;
    if (!bare) {
      reread = true;
    } else if (keyword) {
      auto at = std::lower_bound(words_.begin() + begin, words_.end(), name,
                                 [](const Word& w, std::string_view n) { return w.spelling < n; });
      if (at != words_.end() && at->spelling == name) {
        ++at->count;
      } else {
        words_.insert(at, Word{name, 1});
      }
    }
  }
  if (reread) words_.resize(begin);
  uint64_t sieve = 0;
  for (size_t i = begin; i < words_.size(); ++i) sieve |= spelling_bit(words_[i].spelling);
  stretches_.push_back({0, begin, uint32_t(words_.size()), sieve, reread});
}

void PrintedStatements::set(size_t from, size_t to, bool on) {
  while (from < to) {
    const size_t bit = from % 64, n = std::min<size_t>(64 - bit, to - from);
    const uint64_t mask = (n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1) << bit;
    uint64_t& word = marked_[from / 64];
    word = on ? word | mask : word & ~mask;
    from += n;
  }
}

void PrintedStatements::mark_batch(std::span<const size_t> starts, std::string_view printed, size_t batch,
                                   Dialect dialect) {
  if (starts.size() != stretches_.size() && !stretches_.empty()) {
    // no place for each statement: the batch's text is read again
    stretches_.assign(1, Stretch{batch, 0, 0, 0, true});
    words_.clear();
  } else {
    for (size_t i = 0; i < stretches_.size(); ++i) stretches_[i].start = starts[i];
  }
  if (failed_ || printed.size() >= 0xFFFFFFFFu) {  // beyond what spans can address
    failed_ = true;
    return;
  }
  marked_.resize((printed.size() + 63) / 64, 0);
  const std::string_view text = printed.substr(batch);
  auto mark = [&](size_t from, size_t to) { set(from, to, true); };
  TokenRun tokens(text, dialect);
  size_t next = 0;
  std::vector<uint32_t> met;  // how many keyword tokens of each name's spelling a statement's text holds
  // The keyword tokens that start before `to`: each marked but for those
  // spelled as `words`; false when those are not exactly as many as the names.
  auto by_tokens = [&](size_t to, std::span<const Word> words, uint64_t sieve) {
    met.assign(words.size(), 0);
    for (std::span<const Token> run; !(run = tokens.scanned_from(next)).empty();) {
      for (const Token& t : run) {
        if (batch + t.span.start >= to) goto counted;
        ++next;
        if (t.kind != TokenKind::Keyword) continue;
        const std::string_view word = text.substr(t.span.start, t.span.end - t.span.start);
        if ((sieve & spelling_bit(word)) != 0) {
          auto at = std::lower_bound(words.begin(), words.end(), word,
                                     [](const Word& w, std::string_view n) { return w.spelling < n; });
          if (at != words.end() && at->spelling == word) {
            ++met[size_t(at - words.begin())];
            continue;
          }
        }
        mark(batch + t.span.start, batch + t.span.end);
      }
    }
  counted:
    for (size_t i = 0; i < words.size(); ++i) {
      if (met[i] != words[i].count) return false;
    }
    return true;
  };
  auto skip = [&](size_t to) {
    for (std::span<const Token> run; !(run = tokens.scanned_from(next)).empty();) {
      for (const Token& t : run) {
        if (batch + t.span.start >= to) return;
        ++next;
      }
    }
  };
  // what comes before the first statement holds no name
  by_tokens(stretches_.empty() ? SIZE_MAX : stretches_[0].start, {}, 0);
  for (size_t s = 0; s < stretches_.size() && !failed_; ++s) {
    const Stretch& stretch = stretches_[s];
    const size_t from = std::min(stretch.start, printed.size());
    const size_t to = s + 1 < stretches_.size() ? std::min(stretches_[s + 1].start, printed.size()) : printed.size();
    bool reread = stretch.reread;
    if (!reread) {
      const std::span<const Word> words(words_.data() + stretch.words_begin, stretch.words_end - stretch.words_begin);
      if (!by_tokens(s + 1 < stretches_.size() ? to : SIZE_MAX, words, stretch.sieve)) {
        set(from, to, false);
        reread = true;
      }
    } else {
      skip(s + 1 < stretches_.size() ? to : SIZE_MAX);
    }
    if (reread && !mark_read_keywords(printed.substr(from, to - from), dialect, from, mark)) failed_ = true;
  }
  if (!tokens.scans_to_end()) failed_ = true;
  stretches_.clear();
  words_.clear();
}

void apply_keyword_case(OutputText& printed, KeywordCase kc, KeywordCaseCount* source,
                        const PrintedStatements& statements) {
  if (kc == KeywordCase::Upper || statements.failed_) return;
  const bool lower = kc == KeywordCase::Lower || (source != nullptr && source->prefers_lower());
  const std::string_view text = printed.written();
  const std::vector<uint64_t>& marked = statements.marked_;
  const unsigned from = lower ? 'A' : 'a';
  for (size_t w = 0; w < marked.size(); ++w) {
    for (uint64_t bits = marked[w]; bits != 0; bits &= bits - 1) {
      const size_t i = w * 64 + size_t(std::countr_zero(bits));
      // a letter of the other case has its case bit flipped, any other byte stays
      const auto c = static_cast<unsigned char>(text[i]);
      const bool flips = unsigned(c - from) < 26u;
      printed.patch(i, char(c ^ (unsigned(flips) << 5)));
    }
  }
}

}  // namespace korvel
