/*
 * Ties the name test to a dialect's record, so keyword.h need not include features.h.
 */
#include "syntax/dialect/keyword.h"

#include "syntax/dialect/features.h"

namespace korvel {

bool is_identifier_token(Dialect dialect, TokenKind kind, KeywordId keyword) {
  return is_identifier_token_with(features_of(dialect).reserved_identifiers, kind, keyword);
}

}  // namespace korvel
