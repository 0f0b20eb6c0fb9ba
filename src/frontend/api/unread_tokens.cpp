// The texts' tokens as the units of the unread-text message read them: a
// token's text and its key for lining up the output with the input, the
// leading words of a statement, and the blanks before a place.
#include <string>
#include <string_view>

#include "frontend/api/unread_parts.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/vocab/ascii.h"

namespace korvel::unread {

// A token's text without its quotes: the output may quote a name or a
// string otherwise.
std::string_view unquoted_text(std::string_view t) {
  if (t.size() >= 2 && (t.front() == '"' || t.front() == '`' || t.front() == '[' || t.front() == '\'')) {
    return t.substr(1, t.size() - 2);
  }
  return t;
}

// A token's text for lining up the output's tokens with the input's: a
// word in lower case, a quoted one without its quotes.
std::string token_key(std::string_view t) {
  t = unquoted_text(t);
  std::string key;
  key.reserve(t.size());
  for (char c : t) key += ascii_lower(c);
  return key;
}

// Whether `t`'s key (token_key) is `key`, without building it.
bool has_token_key(std::string_view t, std::string_view key) {
  t = unquoted_text(t);
  if (t.size() != key.size()) return false;
  for (size_t i = 0; i < t.size(); ++i)
    if (ascii_lower(t[i]) != key[i]) return false;
  return true;
}

std::string_view token_text(std::string_view text, Span span) {
  return text.substr(span.start, span.end - span.start);
}

// Whether `at` is one of the leading words of a statement (COPY, DROP
// TRIGGER, CREATE VIRTUAL TABLE): the target has no such statement. A
// query's words and those of INSERT, UPDATE, DELETE and MERGE, which go on
// with clauses of their own, are never such a head.
bool leads_statement(const StatementListInput& input, Span statement, Span at) {
  if (at.start < statement.start || at.end > input.source.size()) return false;
  const std::string_view head = input.source.substr(statement.start, at.end - statement.start);
  auto tokens = tokenize_for_dialect(head, input.dialect.value_or(Dialect::Lenient));
  if (!tokens) return false;
  size_t words = 0;
  bool clause_led = false;
  // a name the target wanted more after (`DROP INDEX idx` without its ON) is
  // no word of the statement's head
  const bool ends_statement = at.start >= statement.end;
  for (const Token& token : *tokens) {
    if (token.is_end()) break;
    if (token.kind != TokenKind::Keyword && token.kind != TokenKind::Word) return false;
    if (ends_statement && token.kind == TokenKind::Word && token.span.end + statement.start >= at.end) return false;
    if (words == 0) {
      const std::string key = token_key(token_text(head, token.span));
      for (std::string_view word : {"select", "with", "values", "from", "table", "insert", "update", "delete",
                                    "merge", "replace"})
        clause_led = clause_led || key == word;
    }
    ++words;
  }
  // the first word itself: the target has no statement that starts so; but
  // a query's word with nothing after it (`SELECT` where a select list is
  // optional) is a statement the target has, left unfinished
  if (words == 1) return !(clause_led && at.end >= statement.end);
  return !clause_led && words >= 2 && words <= 3;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the blanks right before `at` start.
uint32_t blanks_start(SourceText source, uint32_t at) {
  while (at > 0 && at <= source.size() && is_blank(source[at - 1])) --at;
  return at;
}

}  // namespace korvel::unread
