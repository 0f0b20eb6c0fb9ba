// Identifiers and qualified names.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "syntax/ast/expr.h"

namespace korvel {

// One identifier: a Word, a QuotedIdent (unquoted), or a Keyword outside
// `refused`; anything else fails with `expected` at the current token.
Result<Ident> parse_identifier(Parser& p, const KeywordSet& refused, ExpectedText expected);

// The name that a Word or Keyword token `t`, just consumed, is read as, of
// its text's symbol (or of `symbol`): a keyword token is told to the
// keywords' recorder as one read as a name.
Ident keyword_ident(Parser& p, const Token& t);
Ident keyword_ident(Parser& p, const Token& t, Symbol symbol);

// The words the dialect refuses as identifiers; an identifier outside them,
// and whether a token is one.
inline const KeywordSet& refused(Parser& p) { return p.features().reserved_identifiers; }
inline Result<Ident> identifier(Parser& p) { return parse_identifier(p, refused(p), expect::IDENTIFIER); }
inline bool is_identifier_token(const Parser& p, const Token& t) {
  return is_identifier_token_with(p.features().reserved_identifiers, t.kind, t.keyword);
}

// The text of a QuotedIdent token without its delimiters, a doubled closing
// delimiter collapsed to one. `scratch` holds the text when it had to change.
struct Unquoted {
  QuoteStyle quote;
  std::string_view text;
};
Unquoted unquote_identifier(std::string_view token_text, std::string& scratch);

// A dotted name: the first part refused by `refused_first` ("an identifier"),
// later parts by `reserved_table_aliases` ("an alias"). A `.` not followed by
// a name part is left for the caller.
Result<ObjectName> parse_qualified_name(Parser& p, const KeywordSet& refused_first);

// The name of a database object (the dialect's form, through the grammar).
inline Result<ObjectName> parse_object_name(Parser& p) { return p.g.stmt.object_name(p); }
// Forms: parts are identifiers only; or (lenient) parts may be written as
// '...' / "..." strings.
Result<ObjectName> parse_object_name_plain(Parser& p);
Result<ObjectName> parse_object_name_with_strings(Parser& p);

// A name written as a '...' or "..." string: an Ident with quote Single or
// Double; none (nothing consumed) for any other token.
Result<std::optional<Ident>> eat_string_name(Parser& p);
// eat_string_name, else an identifier ("an identifier").
Result<Ident> parse_name_or_string(Parser& p);
// A column named by a dotted name, as Expr::Column.
Result<Expr> parse_column_ref(Parser& p);

// After a U&-prefixed token with span `at`: an optional UESCAPE 'c' clause,
// consumed; returns `at` extended over it.
Result<Span> parse_unicode_string(Parser& p, Span at);

}  // namespace korvel

