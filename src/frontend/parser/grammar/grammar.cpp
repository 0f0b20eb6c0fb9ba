/*
 * Maps each dialect to its constant grammar table through a switch generated from the dialect
 * list, and supplies the lenient dialect's reserved identifiers for the word atoms.
 */
#include "frontend/parser/grammar/grammar.h"

#include "syntax/dialect/dialect_list.h"
#include "syntax/dialect/features.h"

namespace korvel {

const DialectGrammar& grammar_of(Dialect dialect) {
  switch (dialect) {
#define KORVEL_GRAMMAR_CASE_(name, prefix, text) \
  case Dialect::name: return prefix##_GRAMMAR;
    KORVEL_DIALECTS(KORVEL_GRAMMAR_CASE_)
#undef KORVEL_GRAMMAR_CASE_
  }
  internal_fault("grammar of an unknown dialect");
}

const KeywordSet& word_atom_reserved_names() { return features_of(Dialect::Lenient).reserved_identifiers; }

}  // namespace korvel
