// The FIELDS (or COLUMNS) and LINES clauses of LOAD DATA. Sub-clauses come in
// any order; one written twice replaces the earlier value.
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

namespace {

// BY and the string after a sub-clause word already consumed.
Result<Literal> parse_by_string(Parser& p, ExpectedText expected) {
  // The caller has already eaten the sub-clause word and cannot back out, so a missing BY or
  // string is an error, not an empty result. The caller passes the expected text so that the
  // message names its own sub-clause.
  TRY_VOID(p.expect_contextual_keyword(KW_BY));
  std::optional<Literal> value = TRY(p.eat_string_literal());
  if (!value) return Fail(p.error_expected(expected));
  return *value;
}

}  // namespace

Result<LoadDataFields> parse_load_data_fields(Parser& p) {
  Span start = TRY(p.current_span());
  // The Columns default holds only if FIELDS did not match, and in that case COLUMNS is required
  // below, so the recorded spelling agrees with the source.
  FieldsKeyword spelling = FieldsKeyword::Columns;
  if (TRY(p.eat_contextual_keyword("fields"))) {
    spelling = FieldsKeyword::Fields;
  } else {
    TRY_VOID(p.expect_contextual_keyword(KW_COLUMNS));
  }
  LoadDataFields fields{spelling, std::nullopt, std::nullopt, std::nullopt, Meta{}};
  bool any = false;
  // The loop step sets `any` after every `continue`, that is, after each sub-clause read. For
  // `FIELDS TERMINATED BY ','` the first pass matches and sets it; the second finds nothing and
  // breaks. With nothing after FIELDS, the first pass ends in the error instead.
  for (;; any = true) {
    if (TRY(p.eat_contextual_keyword(KW_TERMINATED))) {
      fields.terminated_by = TRY(parse_by_string(p, expect::STRING_AFTER_TERMINATED_BY));
      continue;
    }
    if (TRY(p.peek_is_contextual_keyword(KW_OPTIONALLY)) || TRY(p.peek_is_contextual_keyword(KW_ENCLOSED))) {
      // Taken before either word is eaten, so the span begins at OPTIONALLY if it is present and
      // at ENCLOSED if not. OPTIONALLY alone is an error.
      Span at = TRY(p.current_span());
      bool optionally = TRY(p.eat_contextual_keyword(KW_OPTIONALLY));
      TRY_VOID(p.expect_contextual_keyword(KW_ENCLOSED));
      Literal value = TRY(parse_by_string(p, expect::STRING_AFTER_ENCLOSED_BY));
      // A repeat replaces the flag along with the string, so a plain ENCLOSED BY after an
      // OPTIONALLY ENCLOSED BY ends with the flag false.
      fields.enclosed_by = LoadDataEnclosed{optionally, value, p.finish_meta(at)};
      continue;
    }
    if (TRY(p.eat_contextual_keyword(KW_ESCAPED))) {
      fields.escaped_by = TRY(parse_by_string(p, expect::STRING_AFTER_ESCAPED_BY));
      continue;
    }
    if (!any) {
      return Fail(p.error_expected(
          expect::FIELDS_SUB_CLAUSE));
    }
    break;
  }
  // Meta is filled in only now, because the end of the clause is unknown until the loop stops.
  fields.meta = p.finish_meta(start);
  return fields;
}

// Uses the same loop as the fields parser and likewise needs at least one sub-clause. TERMINATED
// BY exists in both clauses: the fields loop stops at the word LINES, so one written after it is
// read here and belongs to the lines.
Result<LoadDataLines> parse_load_data_lines(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_LINES));
  LoadDataLines lines{std::nullopt, std::nullopt, Meta{}};
  bool any = false;
  for (;; any = true) {
    if (TRY(p.eat_contextual_keyword(KW_STARTING))) {
      lines.starting_by = TRY(parse_by_string(p, expect::STRING_AFTER_STARTING_BY));
      continue;
    }
    if (TRY(p.eat_contextual_keyword(KW_TERMINATED))) {
      lines.terminated_by = TRY(parse_by_string(p, expect::STRING_AFTER_TERMINATED_BY));
      continue;
    }
    if (!any) return Fail(p.error_expected(expect::LINES_SUB_CLAUSE));
    break;
  }
  lines.meta = p.finish_meta(start);
  return lines;
}

}  // namespace korvel
