// Operators (the longest text of the dialect's table, or runs where the
// dialect scans runs) and punctuation.
#pragma once

#include "frontend/tokenizer/scan/step.h"
#include "syntax/fault.h"

namespace korvel::scan_detail {

// The operator texts of the dialect's table (ScanFeatures::operators, drawn
// from the token and operator rows) are the only ones matched here.

inline uint8_t Step::operator_text_at(uint32_t s, uint32_t& n) const {
  const OperatorScanTable& table = s_.operators;
  const OperatorScanTable::Start start = table.starts[src_[s] & 0x7F];
  for (uint32_t i = start.first, e = start.first + start.count; i < e; ++i) {
    const OperatorScanTable::Text& text = table.texts[i];
    if (text.length <= len_ - s && rest_at(text, s)) {
      n = text.length;
      return text.kind;
    }
  }
  n = 1;
  return start.single;
}

inline bool Step::operator_starts_at(uint32_t s) const {
  const OperatorScanTable::Start start = s_.operators.starts[src_[s] & 0x7F];
  if (start.single != OperatorScanTable::NONE) return true;
  if (s_.operators.runs) return start.count != 0;
  uint32_t n;
  return operator_text_at(s, n) != OperatorScanTable::NONE;
}

inline Token Step::scan_operator() {
  if (s_.operators.runs) return scan_operator_run();
  const uint32_t s = p;
  uint32_t n;
  const uint8_t kind = operator_text_at(s, n);
  if (kind == OperatorScanTable::NONE) internal_fault("dispatch routes only the start of an operator text to scan_operator");
  p = s + n;
  return op_token(static_cast<OperatorKind>(kind), s, p);
}

inline Token Step::scan_operator_run() {
  uint32_t s = p;
  // Inside the signs a trimmed run left behind, every sign is a token of its
  // own (the run from it holds only signs up to the same end): no rescan, so
  // a long run of signs is scanned in linear time.
  if (s >= sign_tail_.start && s < sign_tail_.end) {
    p = s + 1;
    return op_token(src_[s] == '+' ? OperatorKind::Plus : OperatorKind::Minus, s, p);
  }
  uint32_t j = s + 1;
  bool keep_signs = keeps_run_signs(src_[s]);
  while (j < len_) {
    u8 c = src_[j];
    if (!continues_operator_run(c)) break;
    if (c == '#' && f_.hash_positional_columns) break;
    if (c == '?' && f_.anonymous_question_parameters) break;
    if ((c == '-' && next_is(j + 1, '-')) || (c == '/' && next_is(j + 1, '*'))) break;
    keep_signs = keep_signs || keeps_run_signs(c);
    ++j;
  }
  if (!keep_signs) {
    const uint32_t run_end = j;
    while (j - s > 1 && (src_[j - 1] == '+' || src_[j - 1] == '-')) --j;
    if (j < run_end) sign_tail_ = SignTail{j, run_end};
  }
  const uint32_t n = j - s;
  p = j;
  // The run is one text of the table, or an operator the table does not name.
  const OperatorScanTable& table = s_.operators;
  const OperatorScanTable::Start start = table.starts[src_[s] & 0x7F];
  uint8_t kind = OperatorScanTable::NONE;
  if (n == 1) {
    kind = start.single;
  } else if (n <= OperatorScanTable::MAX_LENGTH) {
    for (uint32_t i = start.first, e = start.first + start.count; i < e; ++i) {
      const OperatorScanTable::Text& text = table.texts[i];
      if (text.length == n && rest_at(text, s)) {
        kind = text.kind;
        break;
      }
    }
  }
  return op_token(kind == OperatorScanTable::NONE ? OperatorKind::Custom : static_cast<OperatorKind>(kind), s, j);
}

inline Token Step::scan_punctuation() {
  uint32_t s = p++;
  switch (src_[s]) {
    case '(': return punct_token(PunctuationKind::LParen, s, p);
    case ')': return punct_token(PunctuationKind::RParen, s, p);
    case ',': return punct_token(PunctuationKind::Comma, s, p);
    case ';': return punct_token(PunctuationKind::Semicolon, s, p);
    case '.': return punct_token(PunctuationKind::Dot, s, p);
    case '[': return punct_token(PunctuationKind::LBracket, s, p);
    case ']': return punct_token(PunctuationKind::RBracket, s, p);
    case '{': return punct_token(PunctuationKind::LBrace, s, p);
    case '}': return punct_token(PunctuationKind::RBrace, s, p);
    case ':':
      if (next_is(p, ':')) {
        ++p;
        return punct_token(PunctuationKind::DoubleColon, s, p);
      }
      {
        uint32_t n;
        const uint8_t kind = operator_text_at(s, n);
        if (kind != OperatorScanTable::NONE) {
          p = s + n;
          return op_token(static_cast<OperatorKind>(kind), s, p);
        }
      }
      return punct_token(PunctuationKind::Colon, s, p);
    default: internal_fault("dispatch routes only punctuation-class bytes to scan_punctuation");
  }
}

}  // namespace korvel::scan_detail
