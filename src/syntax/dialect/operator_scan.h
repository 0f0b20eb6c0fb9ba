// The scanner's operator table of a dialect (ScanFeatures::operators), drawn
// when features.cpp compiles from the token rows (vocab/token_rows.h), the
// operator rows (vocab/operator_rows.h) and the record's flags; and the
// checks that hold every row to a text the scanner makes. A row the scanner
// could not make, or an operator of a token of its own written as a BINARY
// row, does not build.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "syntax/dialect/features.h"
#include "syntax/dialect/precedence.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/vocab/keyword_texts.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel::operator_scan {

// Where a row says the scanner makes its token.
enum class Scan : uint8_t { No, Yes, WhereBound };

// Not a constant expression: a `scanned_where_bound` row whose entry names
// no precedence row stops the build here.
bool scanned_where_bound_needs_an_entry_of_a_precedence_row();

constexpr bool scanned_here(Scan scan, int bound) {
  if (scan != Scan::WhereBound) return scan == Scan::Yes;
  if (bound < 0) return scanned_where_bound_needs_an_entry_of_a_precedence_row();
  return bound == 1;
}

// A row's text and the token the scanner makes of it.
struct RowText {
  OperatorKind kind;
  std::string_view text;
  bool scanned;  // in the record at hand
};

#define KORVEL_OSCAN_scanned Scan::Yes
#define KORVEL_OSCAN_scanned_if(flag) (f.flag ? Scan::Yes : Scan::No)
#define KORVEL_OSCAN_scanned_where_bound Scan::WhereBound
#define KORVEL_OSCAN_not_scanned Scan::No
// Whether the record binds the row's operator: 1 or 0, or -1 for an entry
// that names no precedence row.
#define KORVEL_OSCAN_BOUND_prec(row) (f.binding_powers[prec::row].assoc != Assoc::Absent ? 1 : 0)
#define KORVEL_OSCAN_BOUND_eq_row -1
#define KORVEL_OSCAN_BOUND_distinct_row -1
#define KORVEL_OSCAN_BOUND_like_row -1
#define KORVEL_OSCAN_BOUND_no_row -1
#define KORVEL_OSCAN_OF_TOKEN_(kind, text, reading, scan) \
  RowText{OperatorKind::kind, text, scanned_here(KORVEL_OSCAN_##scan, -1)},
#define KORVEL_OSCAN_OF_SPELLING_(kind, text, scan) \
  RowText{OperatorKind::kind, text, scanned_here(KORVEL_OSCAN_##scan, -1)},
#define KORVEL_OSCAN_OF_OPERATOR_(kind, variant, entry, text, scan) \
  RowText{operator_token::kind, text, scanned_here(KORVEL_OSCAN_##scan, KORVEL_OSCAN_BOUND_##entry)},

// Every row's text in the record `f` (any record with the flags the rows
// name and the precedence table).
template <class Record>
constexpr auto row_texts(const Record& f) {
  return std::array{KORVEL_TOKEN_ROWS(KORVEL_OSCAN_OF_TOKEN_) KORVEL_TOKEN_SPELLINGS(KORVEL_OSCAN_OF_SPELLING_)
                        KORVEL_OPERATOR_ROWS(KORVEL_OSCAN_OF_OPERATOR_, KORVEL_OPERATOR_ROW_SKIPPED_,
                                             KORVEL_OPERATOR_ROW_SKIPPED_)};
}

#undef KORVEL_OSCAN_OF_TOKEN_
#undef KORVEL_OSCAN_OF_SPELLING_
#undef KORVEL_OSCAN_OF_OPERATOR_
#undef KORVEL_OSCAN_BOUND_prec
#undef KORVEL_OSCAN_BOUND_eq_row
#undef KORVEL_OSCAN_BOUND_distinct_row
#undef KORVEL_OSCAN_BOUND_like_row
#undef KORVEL_OSCAN_BOUND_no_row
#undef KORVEL_OSCAN_scanned
#undef KORVEL_OSCAN_scanned_if
#undef KORVEL_OSCAN_scanned_where_bound
#undef KORVEL_OSCAN_not_scanned

// Not constant expressions: a table past its capacity, or two texts of one
// byte, stop the build here.
bool operator_texts_exceed_the_table_capacity();
bool two_rows_scan_one_text();

// The record's table: each byte's one-byte text, and its longer texts
// longest first, so that the scanner takes the longest text there.
template <class Record>
constexpr OperatorScanTable operator_table(const Record& f) {
  constexpr uint8_t NONE = OperatorScanTable::NONE;
  OperatorScanTable t{};
  t.runs = f.operator_runs;
  for (OperatorScanTable::Start& s : t.starts) s = {0, 0, NONE};
  const auto rows = row_texts(f);
  for (const RowText& r : rows) {
    if (!r.scanned || r.text.empty()) continue;
    const auto kind = static_cast<uint8_t>(r.kind);
    t.scanned[kind >> 6] |= uint64_t(1) << (kind & 63);
    if (r.text.size() != 1) continue;
    OperatorScanTable::Start& s = t.starts[static_cast<uint8_t>(r.text[0]) & 0x7F];
    if (s.single != NONE) two_rows_scan_one_text();
    s.single = kind;
  }
  size_t n = 0;
  for (size_t b = 0; b < t.starts.size(); ++b) {
    t.starts[b].first = static_cast<uint8_t>(n);
    for (size_t length = OperatorScanTable::MAX_LENGTH; length >= 2; --length) {
      for (const RowText& r : rows) {
        if (!r.scanned || r.text.size() != length || static_cast<uint8_t>(r.text[0]) != b) continue;
        if (n == t.texts.size()) operator_texts_exceed_the_table_capacity();
        OperatorScanTable::Text& x = t.texts[n++];
        x.length = static_cast<uint8_t>(length);
        for (size_t i = 1; i < length; ++i) x.rest[i - 1] = static_cast<uint8_t>(r.text[i]);
        x.kind = static_cast<uint8_t>(r.kind);
      }
    }
    t.starts[b].count = static_cast<uint8_t>(n - t.starts[b].first);
  }
  return t;
}

// ---- the rows' own checks ---------------------------------------------------

constexpr bool is_letter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// Every word of `text` (words apart by one space) is a keyword.
constexpr bool keywords_only(std::string_view text) {
  if (text.empty()) return false;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    bool found = false;
    for (std::string_view k : KEYWORD_TEXTS) {
      if (k.size() != word.size()) continue;
      bool same = true;
      for (size_t i = 0; i < k.size() && same; ++i) same = k[i] == char(word[i] | (is_letter(word[i]) ? 0x20 : 0));
      if (same) {
        found = true;
        break;
      }
    }
    if (!found) return false;
    at = end + 1;
  }
  return true;
}

#define KORVEL_OSCAN_TOKEN_TEXT_(kind, text, reading, scan) std::string_view(text),
#define KORVEL_OSCAN_SPELLING_TEXT_(kind, text, scan) std::string_view(text),
#define KORVEL_OSCAN_OPERATOR_TEXT_(kind, variant, entry, text, scan) std::string_view(text),
// The texts of the tokens of vocab/token_rows.h, then of the operator rows'.
inline constexpr std::string_view TOKEN_TEXTS[] = {KORVEL_TOKEN_ROWS(KORVEL_OSCAN_TOKEN_TEXT_)
                                                       KORVEL_TOKEN_SPELLINGS(KORVEL_OSCAN_SPELLING_TEXT_)};
inline constexpr std::string_view OPERATOR_TOKEN_TEXTS[] = {KORVEL_OPERATOR_ROWS(
    KORVEL_OSCAN_OPERATOR_TEXT_, KORVEL_OPERATOR_ROW_SKIPPED_, KORVEL_OPERATOR_ROW_SKIPPED_) std::string_view()};
#undef KORVEL_OSCAN_TOKEN_TEXT_
#undef KORVEL_OSCAN_SPELLING_TEXT_
#undef KORVEL_OSCAN_OPERATOR_TEXT_

constexpr int texts_equal_to(std::string_view text) {
  int n = 0;
  for (std::string_view t : TOKEN_TEXTS) n += t == text;
  for (std::string_view t : OPERATOR_TOKEN_TEXTS) n += t == text;
  return n;
}

// A text the scanner makes whole: operator characters it joins in a run,
// no comment opening inside, and trailing signs only where a run keeps
// them.
constexpr bool scannable_operator_text(std::string_view text) {
  if (text.empty() || text.size() > OperatorScanTable::MAX_LENGTH) return false;
  bool keeps_signs = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (!continues_operator_run(c)) return false;
    if (i + 1 < text.size() && ((c == '-' && text[i + 1] == '-') || (c == '/' && text[i + 1] == '*'))) return false;
    keeps_signs = keeps_signs || keeps_run_signs(c);
  }
  return text.size() == 1 || keeps_signs || (text.back() != '+' && text.back() != '-');
}

// An operator written as a keyword or as the text of a token the grammar
// names: its words are keywords, or its text is a token row's.
constexpr bool written_by_a_token_or_keywords(std::string_view text) {
  for (std::string_view t : TOKEN_TEXTS) {
    if (!t.empty() && t == text) return true;
  }
  return keywords_only(text);
}

#define KORVEL_OSCAN_NEVER_scanned false
#define KORVEL_OSCAN_NEVER_scanned_if(flag) false
#define KORVEL_OSCAN_NEVER_scanned_where_bound false
#define KORVEL_OSCAN_NEVER_not_scanned true
#define KORVEL_OSCAN_CHECK_OPERATOR_(kind, variant, entry, text, scan)                                               \
  static_assert(scannable_operator_text(text), "the operator row " #kind " `" text                                  \
                "` is no text the scanner makes: operator characters only (! # % & * + - / < = > ? @ ^ ` | ~), "    \
                "at most four, no `--` or `/*`, and a trailing sign only beside one of ! # % & ? @ ^ ` | ~");       \
  static_assert(texts_equal_to(text) == 1, "the operator row " #kind " `" text                                      \
                "` has the text of another row: a token row's text is a BINARY or SPELLED row");                    \
  static_assert(!KORVEL_OSCAN_NEVER_##scan, "the operator row " #kind                                                \
                " is not_scanned: its token would be made nowhere; say where it is scanned");
#define KORVEL_OSCAN_CHECK_BINARY_(variant, entry, text)                                                             \
  static_assert(written_by_a_token_or_keywords(text), "the BINARY row " #variant " `" text                          \
                "` is written with no token's text and no keywords: an operator of a token of its own is an "       \
                "OPERATOR row");
#define KORVEL_OSCAN_CHECK_SPELLED_(variant, Spelling, entry, text)                                                  \
  static_assert(written_by_a_token_or_keywords(text), "the SPELLED row " #variant " `" text                         \
                "` is written with no token's text and no keywords");
KORVEL_OPERATOR_ROWS(KORVEL_OSCAN_CHECK_OPERATOR_, KORVEL_OSCAN_CHECK_BINARY_, KORVEL_OSCAN_CHECK_SPELLED_)
#undef KORVEL_OSCAN_CHECK_OPERATOR_
#undef KORVEL_OSCAN_CHECK_BINARY_
#undef KORVEL_OSCAN_CHECK_SPELLED_
#undef KORVEL_OSCAN_NEVER_scanned
#undef KORVEL_OSCAN_NEVER_scanned_if
#undef KORVEL_OSCAN_NEVER_scanned_where_bound
#undef KORVEL_OSCAN_NEVER_not_scanned

}  // namespace korvel::operator_scan
