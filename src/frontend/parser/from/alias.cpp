// Table aliases (`[AS] name [(columns)]`), the aliases of table functions with
// their column definitions (`AS t(a int)`), and column definitions.
#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/query/select.h"
#include "frontend/parser/types/types.h"
#include "syntax/dialect/keyword.h"

namespace korvel {

namespace {

// A String token quoted with ' or ".
Result<bool> peek_is_quoted_string(Parser& p) {
  // The token's text still includes its opening quote, so the first byte tells the spelling.
  // Strings that open in another way are not names, and the empty check guards the read of
  // `text[0]`.
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::String) return false;
  std::string_view text = p.token_text(t);
  return !text.empty() && (text[0] == '\'' || text[0] == '"');
}

// A '...' / "..." string name, else an identifier.
Result<Ident> alias_name_or_string(Parser& p) {
  // The peek keeps strings of other spellings away from `eat_string_name`; they fall through to
  // `parse_identifier`.
  if (TRY(peek_is_quoted_string(p))) {
    std::optional<Ident> s = TRY(eat_string_name(p));
    if (s) return *s;
  }
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

// WINDOW name AS: the query's WINDOW clause follows.
Result<bool> peek_is_window_clause(Parser& p) {
  // All three tokens are needed to decide: `FROM t WINDOW w AS (...)` starts the clause, while in
  // `FROM t window` the word can still be an alias.
  if (!TRY(p.peek_is_keyword(KW_WINDOW))) return false;
  Token next = TRY(p.peek_nth(1));
  if (!is_identifier_token_with(p.features().reserved_identifiers, next.kind, next.keyword)) return false;
  return p.peek_nth_is_keyword(2, KW_AS);
}

// `(` name, ... `)` after an alias name; empty without `(`.
Result<List<Ident>> alias_columns(Parser& p, bool strings) {
  // A missing list is a success with no columns and nothing consumed; after `(` the closing
  // parenthesis is required.
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return List<Ident>{};
  List<Ident> columns;
  if (strings) {
    columns = TRY(comma_list(p, alias_name_or_string));
  } else {
    columns = TRY(comma_list(p, parse_identifier_item));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TABLE_ALIAS_COLUMN_LIST));
  return columns;
}

// Callers fill this by position, so reordering the fields silently changes every dialect. The last
// three flags matter only for an alias without AS.
struct AliasRule {
  bool strings;           // string names after AS and in the column list
  bool clause_lookahead;  // SETTINGS and FORMAT end the factor
  bool hierarchical;      // START WITH and CONNECT BY end the factor
  bool suffixes;          // PIVOT ( / UNPIVOT ( / MATCH_RECOGNIZE ( end the factor
};

// A PIVOT, UNPIVOT or MATCH_RECOGNIZE suffix begins here. These words are
// not reserved in the lenient dialect, so without this test the alias rule
// would read `t PIVOT (...)` as the alias `pivot` with a column list and the
// suffixes could never follow a bare table name.
Result<bool> peek_is_factor_suffix(Parser& p) {
  // Nothing is consumed. PIVOT and MATCH_RECOGNIZE count only before `(`, so `FROM t pivot` can
  // still name the table.
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_PIVOT) || t.is_keyword(KW_MATCH_RECOGNIZE)) {
    return p.peek_nth_is_punct(1, PunctuationKind::LParen);
  }
  // UNPIVOT may have INCLUDE or EXCLUDE before its parenthesis, so those words mark a suffix too.
  if (t.is_keyword(KW_UNPIVOT)) {
    if (TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) return true;
    if (TRY(p.peek_nth_is_keyword(1, KW_INCLUDE))) return true;
    return p.peek_nth_is_keyword(1, KW_EXCLUDE);
  }
  return false;
}

// An empty box is a success meaning no alias, and the current token is then left for whatever
// parses next.
Result<OptBox<TableAlias>> table_alias(Parser& p, AliasRule rule) {
  const KeywordSet& reserved = p.features().reserved_identifiers;
  // AS commits to a name: the lookahead tests in the other branch are skipped, and a missing name
  // is an error instead of an empty result.
  bool as = TRY(p.eat_keyword(KW_AS));
  Span start;
  Ident name;
  if (as) {
    start = TRY(p.current_span());
    name = rule.strings ? TRY(alias_name_or_string(p)) : TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
  } else {
    // These tests must run before the identifier test below, which would take any of these clause
    // words as an alias where the dialect does not reserve it.
    if (TRY(peek_is_window_clause(p))) return OptBox<TableAlias>();
    if (rule.clause_lookahead) {
      if (TRY(peek_is_settings_clause(p))) return OptBox<TableAlias>();
      if (TRY(peek_is_format_clause(p))) return OptBox<TableAlias>();
    }
    if (rule.hierarchical && TRY(peek_is_hierarchical_clause(p))) return OptBox<TableAlias>();
    if (rule.suffixes && TRY(peek_is_factor_suffix(p))) return OptBox<TableAlias>();
    Token t = TRY(p.peek());
    // Strings are not accepted here even when `rule.strings` is set; a string name needs AS before
    // it.
    if (t.is_end() || !is_identifier_token_with(reserved, t.kind, t.keyword)) return OptBox<TableAlias>();
    start = t.span;
    name = TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
  }
  List<Ident> columns = TRY(alias_columns(p, rule.strings));
  // `finish_meta` is called after the column list has been read, with the start of the name and
  // not of AS.
  return OptBox<TableAlias>(box<TableAlias>(p.arena(), name, columns, as ? AliasSpelling::As : AliasSpelling::Bare,
                                            p.finish_meta(start)));
}

// Takes a name that has already been read, because `alias_columns_or_definitions` must read the
// first name before it knows that a type follows.
Result<TableFunctionColumn> finish_table_function_column(Parser& p, Span start, Ident name) {
  DataType ty = TRY(parse_data_type(p));
  return TableFunctionColumn{name, ty, p.finish_meta(start)};
}

// The parenthesised part after an alias name: column names or definitions.
Result<TableFunctionAlias> alias_columns_or_definitions(Parser& p, Span start, Ident name, bool as) {
  const KeywordSet& reserved = p.features().reserved_identifiers;
  AliasSpelling spelling = as ? AliasSpelling::As : AliasSpelling::Bare;
  // Takes the `(` that the caller has just peeked.
  TRY(p.bump_peeked());
  Span first_start = TRY(p.current_span());
  Ident first = TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
  Token t = TRY(p.peek());
  // The token after the first name settles the form of the whole list: `t(a, b)` has a comma and
  // holds names, `t(a int, b text)` has a type there and holds definitions.
  if (t.is_punctuation(PunctuationKind::Comma) || t.is_punctuation(PunctuationKind::RParen)) {
    ListBuilder<Ident, 4> columns(p.arena());
    columns.push(first);
    // The forms cannot be mixed: in `t(a, b int)` the list ends after `b` and `int` fails the
    // check for `)`.
    while (TRY(p.eat_punct(PunctuationKind::Comma)))
      columns.push(TRY(parse_identifier(p, reserved, expect::IDENTIFIER)));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TABLE_ALIAS_COLUMN_LIST));
    List<Ident> list = columns.finish();
    return TableFunctionAlias{box<TableAlias>(p.arena(), name, list, spelling, p.finish_meta(start)), {}};
  }
  ListBuilder<TableFunctionColumn, 4> defs(p.arena());
  // The first definition resumes after its name, with the start saved before it; the later ones
  // are read whole.
  defs.push(TRY(finish_table_function_column(p, first_start, first)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) defs.push(TRY(parse_table_function_column(p)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COLUMN_DEFINITION_LIST));
  List<TableFunctionColumn> list = defs.finish();
  // The alias keeps an empty column list, since the names are carried by the definitions returned
  // beside it.
  return TableFunctionAlias{box<TableAlias>(p.arena(), name, List<Ident>{}, spelling, p.finish_meta(start)), list};
}

}  // namespace

Result<OptBox<TableAlias>> parse_table_alias_lenient(Parser& p) { return table_alias(p, AliasRule{true, true, true, true}); }

// SETTINGS, FORMAT, START WITH, CONNECT BY and the pivot words get no lookahead here, so only the
// reserved set and the WINDOW test keep a word from becoming a bare alias.
Result<OptBox<TableAlias>> parse_table_alias_duckdb_form(Parser& p) {
  return table_alias(p, AliasRule{true, false, false, false});
}

// START WITH and CONNECT BY end the factor, so `FROM t START WITH ...` leaves `t` without an
// alias.
Result<OptBox<TableAlias>> parse_table_alias_snowflake(Parser& p) {
  return table_alias(p, AliasRule{false, false, true, false});
}

Result<OptBox<TableAlias>> parse_table_alias_ansi_like(Parser& p) {
  return table_alias(p, AliasRule{false, false, false, false});
}

// SETTINGS and FORMAT clauses are tested before a bare alias; string names are not accepted.
Result<OptBox<TableAlias>> parse_table_alias_clickhouse(Parser& p) {
  return table_alias(p, AliasRule{false, true, false, false});
}

Result<bool> peek_is_hierarchical_clause(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_START)) return p.peek_nth_is_keyword(1, KW_WITH);
  if (t.is_keyword(KW_CONNECT)) return p.peek_nth_is_keyword(1, KW_BY);
  // The token is not used, but the peek still passes on its lexical error, so each path through
  // this function looks at two tokens.
  TRY(p.peek_nth(1));
  return false;
}

Result<TableFunctionAlias> parse_table_function_alias_lenient(Parser& p) {
  const KeywordSet& reserved = p.features().reserved_identifiers;
  bool as = TRY(p.eat_keyword(KW_AS));
  // Only AS allows definitions without a name, as in `AS (a int)`; the alias is then null and the
  // definitions stand alone.
  if (as && TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    return TableFunctionAlias{nullptr, TRY(parse_column_definition_list(p))};
  }
  // With no AS and no possible name the result is empty in both parts, and nothing is consumed.
  // After AS this test is skipped, so a name is required.
  if (!as && !TRY(p.peek_is_col_id())) return TableFunctionAlias{nullptr, {}};
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
  // A parenthesis hands over the name already read and its start, so the alias's span still begins
  // at the name.
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) return alias_columns_or_definitions(p, start, name, as);
  return TableFunctionAlias{box<TableAlias>(p.arena(), name, List<Ident>{}, as ? AliasSpelling::As : AliasSpelling::Bare,
                                            p.finish_meta(start)),
                            {}};
}

// Unlike the list after an alias name, this one accepts definitions only, so a bare column name
// fails for want of a type.
Result<List<TableFunctionColumn>> parse_column_definition_list(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_COLUMN_DEFINITION_LIST));
  List<TableFunctionColumn> defs = TRY(comma_list(p, parse_table_function_column));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COLUMN_DEFINITION_LIST));
  return defs;
}

Result<TableFunctionColumn> parse_table_function_column(Parser& p) {
  // Saved before the name is read, so that the column's span takes in both the name and the type.
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  return finish_table_function_column(p, start, name);
}

}  // namespace korvel
