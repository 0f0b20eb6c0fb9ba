// The letter case of the keywords of formatted text.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/format/comments.h"
#include "frontend/format/options.h"
#include "frontend/parser/engine/options.h"
#include "frontend/tokenizer/scan.h"
#include "frontend/tokenizer/token_cursor.h"
#include "syntax/ast/statement.h"
#include "syntax/dialect/registry.h"
#include "syntax/output_text.h"
#include "syntax/render/context.h"

namespace korvel {

// Counts the keywords of a text by their letter case, a batch of its
// statements at a time as a reading of the text gives them: a word the
// reading takes for a name is no keyword, whatever vocabulary word it
// spells, and a keyword inside another token (the scope word of
// `@@session.x`) is one. The keyword tokens are those the reading scans
// (Parser::record_keywords), each counted as it is scanned; a name's own
// are found by scanning its text again, when its batch's names are looked
// at.
//
// A batch's names are looked for (collect_name_spans) only where they may
// change which case wins: the reading tells each keyword token it takes for
// a name (Parser::keyword_named), and each such token and each scope word
// can move the count by one at most (a text kept as a name, by any amount).
// A batch whose names cannot decide it adds those bounds instead; when the
// bounds of such batches leave the end open, the text is counted again,
// every batch's names looked at.
class KeywordCaseCount final : public KeywordTokenSink, public NameSpanSink {
 public:
  // `options`: those the text is read with, and read again with where the
  // count reads it again.
  KeywordCaseCount(std::string_view text, Dialect dialect, const ParseOptions& options);
  KeywordCaseCount(const KeywordCaseCount&) = delete;
  KeywordCaseCount& operator=(const KeywordCaseCount&) = delete;
  ~KeywordCaseCount();
  void scanned(std::span<const Token> tokens) override;
  void keyword_named(Span keyword) override;
  void text_named(Span text) override;
  // The next statements read (`last`: the text ends after them): their
  // names and the keywords inside other tokens go to the count as
  // collect_name_spans finds them, or their bounds where they cannot decide
  // it, then the batch ends.
  void add(std::span<const Statement> batch, bool last);
  // Whether all-lower keywords strictly outnumber all-upper ones in what was
  // added; may read the text again (only after its last batch).
  bool prefers_lower();

 private:
  void name(Span name) override;
  void inner_keyword(Span span) override { count(span, true); }
  // The keyword at `span` counted in (or out, `in` false) by its letters' case.
  void count(Span span, bool in);
  // What the names of batches may change: keyword tokens they may hold and
  // scope words they may count in, by the letter case of the word.
  struct Bounds {
    int64_t named_lower = 0, named_upper = 0, scope_lower = 0, scope_upper = 0;
    bool open = false;  // a text kept as a name: no bound
    // the bound the word at `start` of `text` adds to (a scope word's or a
    // name's), or none
    int64_t* of(std::string_view text, size_t start, bool scope);
  };
  // The least and the most that all-lower keywords may outnumber all-upper
  // ones by, with the batches' bounds `extra` beside those added.
  int64_t least_lead(const Bounds& extra) const;
  int64_t most_lead(const Bounds& extra) const;
  bool decided(const Bounds& extra) const { return least_lead(extra) > 0 || most_lead(extra) <= 0; }
  std::string_view text_;
  Dialect dialect_;
  ParseOptions options_;
  // Counts out the keyword tokens of the batch's names: in one pass while
  // the names come in the text's order, each clear of those before (as a
  // tree's walk mostly gives them), else again, marking each token counted.
  void look_at_names(std::span<const Statement> batch);
  // The keyword token at [at, end) counted out, unless it was (out of order).
  void count_out(size_t at, size_t end);
  bool in_order_ = false, out_of_order_ = false;
  size_t names_end_ = 0;  // where the last name of the pass ends
  // Where the keyword tokens counted out as parts of names out of order
  // start, one bit a byte of the text, from byte `base_` on: the bytes
  // before it are of batches done with. An outside buffer, whole, from the
  // first such name on (a text that has none, or fails first, makes none):
  // only the pages where such names lie are ever resident, those of the
  // batches done with are given back, and it never grows.
  uint64_t* counted_out();
  uint64_t* counted_out_ = nullptr;
  size_t counted_out_size_ = 0;  // in bytes
  size_t base_ = 0;
  size_t given_back_ = 0;  // the bytes of `counted_out_` before it are given back
  // what a name's tokens are scanned again with
  const ScanTables* tables_;
  std::unique_ptr<ScanTables> own_tables_;
  std::vector<Token> tokens_;
  size_t lower_ = 0, upper_ = 0;
  // told while the batch being read is read: a name of a batch is made
  // while it is read
  Bounds reading_;
  // where the scope words scanned and not yet in a batch start: a token is
  // scanned once, maybe while the batch before its own is read
  std::vector<uint32_t> scope_words_;
  // of the batches added whose names were not looked at
  Bounds unseen_;
  bool every_name_ = false;  // look at every batch's names
};

// Keywords in upper or lower case as the printer writes them: its own words
// by their spelling, and a text it copies from the source by the target's
// scanner.
class KeywordCaseLetters final : public KeywordLetters {
 public:
  KeywordCaseLetters(Dialect dialect, bool upper);
  void put_source(OutputText& out, std::string_view text) const override;

 private:
  bool recased_plainly(char* to, std::string_view text) const;
  const DialectFeatures& features_;
  const ScanTables* tables_;
  mutable std::vector<Token> tokens_;  // of the text being copied
};

}  // namespace korvel
