// The grammar of a dialect: for every routine that has several forms, the
// form the dialect uses, in five sub-tables (statements, query, FROM,
// expressions, types). A `Parser` is built on one dialect's table and keeps
// it as `p.g`; every shared routine calls what it needs below it through the
// table (`p.g.from.table_factor(p)`, `p.g.expr.parse(p, 0)`), never a form
// directly and never after testing the dialect, so a dialect's table reads as
// the list of forms it uses.
//
// Each dialect's whole table is `dialects/<dialect>/table.cpp`; the lenient
// table and the table of the ANSI-like dialects it may start from are in
// `dialects/base/tables.h`. A form the dialect does not have is an
// `absent_in_dialect` entry (below).
#pragma once
#include <cstddef>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/grammar/expr_forms.h"
#include "frontend/parser/grammar/from_forms.h"
#include "frontend/parser/grammar/query_forms.h"
#include "frontend/parser/grammar/statement_forms.h"
#include "frontend/parser/grammar/type_forms.h"

namespace korvel {

struct DialectGrammar {
  Dialect dialect;
  StatementForms stmt;
  QueryForms query;
  FromForms from;
  ExprForms expr;
  TypeForms types;
};

// The table of a dialect.
const DialectGrammar& grammar_of(Dialect dialect);

// The words the word atoms LAMBDA and STRUCT, lenient's own forms, refuse as
// a parameter or field name, whatever dialect's table names the atoms: the
// lenient record's reserved identifiers.
const KeywordSet& word_atom_reserved_names();

// A word as a template argument.
template <size_t N>
struct Construct {
  char text[N];
  consteval Construct(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return std::string_view(text, N - 1); }
};

// The entry of a form the dialect does not have: it fails with that form's
// own error, the phrase expected at the current token (an entry of the
// catalogue, expected/texts.def).
template <const ExpectedText& Expected, class R, class... Args>
R absent_in_dialect(Parser& p, Args...) {
  return Fail(p.error_expected(Expected));
}

// The tables, one constant object per dialect.
#define KORVEL_DIALECT_GRAMMAR_(name, prefix, text) extern const DialectGrammar prefix##_GRAMMAR;
KORVEL_DIALECTS(KORVEL_DIALECT_GRAMMAR_)
#undef KORVEL_DIALECT_GRAMMAR_

}  // namespace korvel
