// The token document of `tokenize`: the source, the dialect's canonical
// name, every token and, on request, every trivia item, as compact JSON.
#include <cstring>
#include <span>

#include "frontend/api/api.h"
#include "frontend/tokenizer/stream.h"
#include "frontend/tokenizer/token_run.h"
#include "syntax/fault.h"
#include "syntax/json/writer.h"
#include "syntax/vocab/keywords.h"

namespace korvel {
namespace {

// The fixed part of a record (kind, its name, span) is written straight into
// the output through one room check; the text goes through the writer's
// string escaping.
class RecordWriter {
 public:
  // Every name written into a record is far shorter than this.
  static constexpr size_t NAME_LIMIT = 48;

  explicit RecordWriter(JsonOut& out) : out_(out), w_(out.room(ROOM)) {}
  void put(std::string_view s) {
    std::memcpy(w_, s.data(), s.size());
    w_ += s.size();
  }
  void put(char c) { *w_++ = c; }
  void put_name(std::string_view name) {
    if (name.size() > NAME_LIMIT) internal_fault("token document name longer than a record allows");
    put(name);
  }
  // `,"span":{...},"text":` and the text, closing the record.
  void span_and_text(Span span, std::string_view source) {
    if (span.start > span.end || span.end > source.size()) internal_fault("token span lies outside the source");
    put(",\"span\":{\"start\":");
    w_ = JsonOut::format_u32(w_, span.start);
    put(",\"end\":");
    w_ = JsonOut::format_u32(w_, span.end);
    put("},\"text\":");
    out_.advance_to(w_);
    out_.string(source.substr(span.start, span.end - span.start));
    out_.put('}');
  }

 private:
  // The fixed part at its longest: two names, two numbers and the keys
  // around them.
  static constexpr size_t ROOM = 2 * NAME_LIMIT + 96;

  JsonOut& out_;
  char* w_;
};

void write_token(JsonOut& out, const Token& t, std::string_view source) {
  RecordWriter rw(out);
  rw.put("{\"kind\":\"");
  rw.put_name(token_kind_name(t.kind));
  rw.put('"');
  switch (t.kind) {
    case TokenKind::Keyword:
      rw.put(",\"keyword\":\"");
      rw.put_name(keyword_text(t.keyword));
      rw.put('"');
      break;
    case TokenKind::Operator:
      rw.put(",\"operator\":\"");
      rw.put_name(operator_kind_name(t.operator_kind()));
      rw.put('"');
      break;
    case TokenKind::Punctuation:
      rw.put(",\"punctuation\":\"");
      rw.put_name(punctuation_kind_name(t.punctuation_kind()));
      rw.put('"');
      break;
    default:
      break;
  }
  rw.span_and_text(t.span, source);
}

void write_trivia(JsonOut& out, const Trivia& t, std::string_view source) {
  RecordWriter rw(out);
  rw.put("{\"kind\":\"");
  rw.put_name(trivia_kind_name(t.kind));
  rw.put('"');
  rw.span_and_text(t.span, source);
}

// The document's head: the source, the dialect and the opening of the tokens.
void write_head(JsonOut& out, std::string_view sql, Dialect dialect) {
  out.put(std::string_view("{\"source\":"));
  out.string(sql);
  out.put(std::string_view(",\"dialect\":\""));
  out.put(dialect_name(dialect));
  out.put(std::string_view("\",\"tokens\":["));
}

// The records of `tokens`, which follow `written` records of the list.
void write_tokens(JsonOut& out, std::span<const Token> tokens, std::string_view source, size_t written) {
  for (const Token& t : tokens) {
    if (written++ != 0) out.put(',');
    write_token(out, t, source);
  }
}

// Without trivia the tokens are written a chunk at a time as they are
// scanned: a text of a token in every byte holds no list of all of them.
Outcome tokens_streamed(std::string_view sql, Dialect dialect, OutputStorage* into) {
  if (source_too_long(sql))
    return std::unexpected(pending(ErrorClass::LexError, lex_error_message(source_too_long_error())));
  // A token record carries about eighty to a hundred bytes beside its
  // text, at about one token in four bytes; a text denser in tokens grows
  // its output by remapping.
  JsonOut out(128 + sql.size() * 2 + (sql.size() / 4 + 8) * 104, into);
  write_head(out, sql, dialect);
  TokenRun run(sql, dialect);
  size_t written = 0;
  for (std::span<const Token> chunk; !(chunk = run.scanned_from(written)).empty(); written += chunk.size())
    write_tokens(out, chunk, sql, written);
  if (const LexError* error = run.error())
    return std::unexpected(pending(ErrorClass::LexError, lex_error_message(*error)));
  out.put(std::string_view("]}"));
  return out.take();
}

}  // namespace

Outcome tokenize_document(std::string_view sql, Dialect dialect, bool include_trivia, OutputStorage* into) {
  if (!include_trivia) return tokens_streamed(sql, dialect, into);
  auto r = tokenize_all_with_trivia(sql, features_of(dialect));
  if (!r) return std::unexpected(pending(ErrorClass::LexError, lex_error_message(r.error())));
  std::vector<Token> tokens = std::move(r->tokens);
  std::vector<Trivia> trivia = std::move(r->trivia);

  // A token record carries about eighty to a hundred bytes beside its
  // text; reserving enough spares copying the document as it grows.
  JsonOut out(128 + sql.size() * 2 + (tokens.size() + trivia.size()) * 104, into);
  write_head(out, sql, dialect);
  write_tokens(out, tokens, sql, 0);
  out.put(']');
  out.put(std::string_view(",\"trivia\":["));
  for (size_t i = 0; i < trivia.size(); ++i) {
    if (i != 0) out.put(',');
    write_trivia(out, trivia[i], sql);
  }
  out.put(std::string_view("]}"));
  return out.take();
}

}  // namespace korvel
