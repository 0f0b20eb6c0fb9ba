// Where the target's grammar stops in a transpiled text: the input's place
// of it, found by lining up the two texts' tokens, and the construct of the
// input there.
#include "frontend/api/unread_text.h"

#include <optional>
#include <vector>

#include "frontend/api/excerpt.h"
#include "frontend/api/parse_error.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/meta_of.h"
#include "syntax/render/capability.h"
#include "syntax/render/refusals.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

// A token's text for lining up the output's tokens with the input's: a
// word in lower case, a quoted one without its quotes (the output may quote
// a name or a string otherwise).
std::string token_key(std::string_view t) {
  if (t.size() >= 2 && (t.front() == '"' || t.front() == '`' || t.front() == '[' || t.front() == '\'')) {
    t = t.substr(1, t.size() - 2);
  }
  std::string key;
  key.reserve(t.size());
  for (char c : t) key += ascii_lower(c);
  return key;
}

std::string_view token_text(std::string_view text, Span span) {
  return text.substr(span.start, span.end - span.start);
}

// How far ahead in the input a token of the output is looked for.
constexpr size_t ALIGN_WINDOW = 64;

// The input's span of the output's text under `failed`, where the target's
// grammar stopped: the output's tokens before it are lined up with the
// input's, in order, by their texts, and the failing one is looked for after
// the last one lined up (a token the renderer wrote of its own, a CONCAT or
// a quote, stands at the input token after it). Nothing when either text
// does not tokenize.
std::optional<Span> input_span_of(std::string_view output, Dialect target, const StatementListInput& input,
                                  Span failed) {
  const uint32_t stop = std::min<uint32_t>(failed.start, static_cast<uint32_t>(output.size()));
  auto out_tokens = tokenize_for_dialect(output.substr(0, stop), target);
  auto in_tokens = tokenize_for_dialect(input.source, input.dialect.value_or(Dialect::Lenient));
  if (!out_tokens || !in_tokens) return std::nullopt;
  std::vector<Token>& in = *in_tokens;
  while (!in.empty() && in.back().is_end()) in.pop_back();
  size_t next_in = 0;
  auto find = [&](std::string_view key) {
    for (size_t j = next_in; j < in.size() && j < next_in + ALIGN_WINDOW; ++j)
      if (token_key(token_text(input.source, in[j].span)) == key) return j;
    return in.size();
  };
  for (const Token& token : *out_tokens) {
    if (token.is_end()) break;
    const size_t found = find(token_key(token_text(output, token.span)));
    if (found < in.size()) next_in = found + 1;
  }
  const uint32_t end = static_cast<uint32_t>(input.source.size());
  if (stop >= output.size() || failed.end <= failed.start) {
    // the target wanted more at the end of the text
    return next_in < in.size() ? in[next_in].span : Span{end, end};
  }
  // the failing text's first and last tokens: `(SELECT 1)` where a count
  // was expected
  const uint32_t failed_end = std::min<uint32_t>(failed.end, static_cast<uint32_t>(output.size()));
  auto failing = tokenize_for_dialect(output.substr(stop, failed_end - stop), target);
  std::string_view first = token_text(output, Span{stop, failed_end}), last = first;
  if (failing && !failing->empty() && !failing->front().is_end()) {
    first = token_text(output.substr(stop), failing->front().span);
    size_t n = failing->size();
    while (n > 1 && (*failing)[n - 1].is_end()) --n;
    last = token_text(output.substr(stop), (*failing)[n - 1].span);
  }
  const size_t found = find(token_key(first));
  if (found >= in.size()) return next_in < in.size() ? in[next_in].span : Span{end, end};
  if (last.data() != first.data()) {
    next_in = found;
    const size_t to = find(token_key(last));
    if (to < in.size()) return Span{in[found].span.start, in[to].span.end};
  }
  return in[found].span;
}

// The statement of the input that holds `at`.
const Statement* statement_at(const StatementListInput& input, uint32_t at) {
  for (const Statement& statement : input.statements) {
    const Span span = span_of(statement);
    if (!is_unknown(span) && span.start <= at && at <= span.end) return &statement;
  }
  return nullptr;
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
  for (const Token& token : *tokens) {
    if (token.is_end()) break;
    if (token.kind != TokenKind::Keyword && token.kind != TokenKind::Word) return false;
    if (words == 0) {
      const std::string key = token_key(token_text(head, token.span));
      for (std::string_view word : {"select", "with", "values", "from", "table", "insert", "update", "delete",
                                    "merge", "replace"})
        clause_led = clause_led || key == word;
    }
    ++words;
  }
  // the first word itself: the target has no statement that starts so
  return words == 1 || (!clause_led && words >= 2 && words <= 3);
}

}  // namespace

// The target's grammar stopped in the transpiled text: the input's token at
// that place, quoted and placed by the input's bytes, the statement it is
// in, and what the target expected there. Where the place is not found in
// the input (a document's text), the transpiled text around it is quoted.
std::string unread_text_message(std::string_view text, Dialect target, const StatementListInput& input,
                                const ParseError& error) {
  const std::string expected(error.expected());
  std::optional<Span> at = input_span_of(text, target, input, error.span());
  if (at) {
    *at = balanced_span(input.source, *at);  // `(SELECT count(*))`, not `(SELECT count(*)`
    const Statement* statement = statement_at(input, at->start);
    std::string construct = "the statement";
    if (statement != nullptr) {
      std::string kind = "Statement::";
      kind += EnumInfo<Statement>::names[statement->v.index()];
      construct = construct_words(kind);
    }
    if (statement != nullptr && leads_statement(input, span_of(*statement), *at)) {
      const Span head{span_of(*statement).start, at->end};
      return refusal_text(Refusal::NoStatement, {refused_text(input.source, head)}) + at_bytes(head);
    }
    // the construct of the input the reading stopped inside: the operation
    // `a XOR b`, rather than the query
    if (statement != nullptr) {
      if (std::optional<ConstructAt> inside = construct_at(*statement, *at)) {
        const std::string text = refused_text(input.source, balanced_span(input.source, inside->span));
        if (!text.empty()) construct = construct_words(inside->kind) + " `" + text + "`";
      }
    }
    const std::string quoted = refused_text(input.source, *at);
    if (quoted.empty()) return refusal_text(Refusal::DoesNotReadEnd, {construct, expected}) + at_bytes(*at);
    return refusal_text(Refusal::DoesNotRead, {quoted, construct, expected}) + at_bytes(*at);
  }
  std::string message = "the target dialect does not read the transpiled text `";
  message += quoted_excerpt(text, error.span());
  message += "`: ";
  std::optional<std::string> found;
  if (error.found()) found = quoted_construct(*error.found());
  message += render_parse_error_text(std::to_underlying(error.kind()), error.expected(), found, error.span());
  return message;
}


}  // namespace korvel
