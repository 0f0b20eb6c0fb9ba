// The letter case of the keywords of formatted text.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/format/comments.h"
#include "frontend/format/options.h"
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
// (Parser::record_keywords), each counted as it is scanned; where each
// starts is kept, one bit a byte, until its batch's names are known.
class KeywordCaseCount final : public KeywordTokenSink, public NameSpanSink {
 public:
  explicit KeywordCaseCount(std::string_view text) : text_(text) {}
  void keyword(Span span) override;
  // The next statements read (`last`: the text ends after them): their
  // names and the keywords inside other tokens go to the count as
  // collect_name_spans finds them, then the batch ends.
  void add(std::span<const Statement> batch, bool last);
  // Whether all-lower keywords strictly outnumber all-upper ones.
  bool prefers_lower() const { return lower_ > upper_; }

 private:
  void name(Span name) override;
  void inner_keyword(Span span) override { count(span, true); }
  void count(Span span, bool in);
  std::string_view text_;
  // Where the keyword tokens not yet known to be outside every name start,
  // from byte `base_` (a multiple of 64) on.
  std::vector<uint64_t> starts_;
  size_t base_ = 0;
  size_t lower_ = 0, upper_ = 0;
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
