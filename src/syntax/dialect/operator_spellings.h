// The operator spellings only the scanner reads: each one a flag that the
// `scanned_if(flag)` column of a token or operator row names
// (vocab/token_rows.h, vocab/operator_rows.h). The records set them in
// features.cpp, which alone includes this file: the scanner reads the table
// drawn from them there (ScanFeatures::operators), so a new flag recompiles
// that unit and the tests that name it. A flag the parser or the renderer
// reads too (`==`, `<=>`, `#`) is a member of DialectFeatures instead.
#pragma once

namespace korvel {

struct OperatorSpellings {
  bool containment_operators;  // @> <@
  bool arrow_operators;        // -> ->>
  bool jsonb_operators;        // #> #>> #- ?| ?& @? @@ and ? @ as operator characters
  bool double_slash_operator;  // //
  bool caret_at_operator;      // ^@
  bool named_argument_arrows;  // =>
  bool colon_equals_operator;  // :=
  bool operator_runs;          // a run of operator characters is one operator
};

}  // namespace korvel
