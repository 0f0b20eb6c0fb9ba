// The letter case of the keywords of formatted text.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/format/options.h"
#include "frontend/tokenizer/token_cursor.h"
#include "frontend/tokenizer/token_run.h"
#include "syntax/ast/statement.h"
#include "syntax/dialect/registry.h"
#include "syntax/output_text.h"

namespace korvel {

// Counts the keywords of a text by their letter case, a batch of its
// statements at a time as a reading of the text gives them: a word the
// reading takes for a name is no keyword, whatever vocabulary word it
// spells, and a keyword inside another token (the scope word of
// `@@session.x`) is one. The keyword tokens are those the reading scans
// (Parser::record_keywords), each counted as it is scanned; where each
// starts is kept, one bit a byte, until its batch's names are known.
class KeywordCaseCount final : public KeywordTokenSink {
 public:
  explicit KeywordCaseCount(std::string_view text) : text_(text) {}
  void keyword(Span span) override;
  // The next statements read (`last`: the text ends after them), with
  // the text up to the end of the last one; `names`: the names of the
  // statements that may hold a keyword token, and `inner`: the keywords
  // inside other tokens (PrintedStatements::add gives them).
  void add(std::span<const Statement> batch, bool last, const std::vector<Span>& names,
           const std::vector<Span>& inner);
  // Whether all-lower keywords strictly outnumber all-upper ones.
  bool prefers_lower() const { return lower_ > upper_; }

 private:
  void count(Span span, bool in);
  std::string_view text_;
  // Where the keyword tokens not yet known to be outside every name start,
  // from byte `base_` (a multiple of 64) on.
  std::vector<uint64_t> starts_;
  size_t base_ = 0;
  size_t lower_ = 0, upper_ = 0;
};

// Where each statement's text stands in the printed text, and what its tree
// tells of the words there, so that the printed text need not be read
// again. A statement's bare names that spell keywords are counted by
// spelling: where its printed text holds exactly as many keyword tokens of
// each such spelling, those tokens are its names and every other keyword
// token is a keyword. Any other statement's text (a count that differs, a
// name that is no bare word or quoted name, a keyword inside a token) is
// read again.
class PrintedStatements {
 public:
  // The next statement, from the tree the source `text` was read into; its
  // place comes with `mark_batch`. Its names that may hold a keyword token
  // (all but the bare words that spell none) and the keywords inside its
  // other tokens go to `names` and `inner` too where given.
  void add(const Statement& statement, std::string_view text, std::vector<Span>* names = nullptr,
           std::vector<Span>* inner = nullptr);
  // Marks the keywords of the text of the statements added since the last
  // call: `printed` from `batch` on, each statement's at its place in
  // `starts` (with a count of places other than theirs, the batch's text
  // is read again).
  void mark_batch(std::span<const size_t> starts, std::string_view printed, size_t batch, Dialect dialect);

 private:
  friend void apply_keyword_case(OutputText&, KeywordCase, KeywordCaseCount*, const PrintedStatements&);
  void set(size_t from, size_t to, bool on);
  struct Stretch {
    size_t start;
    uint32_t words_begin, words_end;  // its names' spellings in `words_`, sorted
    uint64_t sieve;                   // a bit of each of those spellings (spelling_bit)
    bool reread;
  };
  // A spelling of names that are keywords, and how many names spell it.
  struct Word {
    std::string_view spelling;
    uint32_t count;
  };
  std::vector<Stretch> stretches_;  // of the batch being printed
  std::vector<Word> words_;
  // The bytes of the keywords to rewrite, one bit each: the text is
  // rewritten once it is known to tokenize as a whole (and the statements
  // read again to read).
  std::vector<uint64_t> marked_;
  bool failed_ = false;
  std::vector<Span> names_, inner_;
};

// Upper: the printed text as is. Lower: every keyword of the printed text
// in lower case. Preserve: the case most keywords of the source use
// (`source`: the source's count). A word the text's reading takes for a
// name keeps its letters (`statements` marked the keywords batch by
// batch). The text is rewritten where it was written.
void apply_keyword_case(OutputText& printed, KeywordCase kc, KeywordCaseCount* source,
                        const PrintedStatements& statements);

}  // namespace korvel
