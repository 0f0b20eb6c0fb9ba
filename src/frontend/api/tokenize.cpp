// The token document of `tokenize`: the source, the dialect's canonical
// name, every token and, on request, every trivia item, as compact JSON.
#include <cstring>

#include "frontend/api/api.h"
#include "frontend/tokenizer/stream.h"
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

// Without trivia the tokens are written a batch at a time as they are
// scanned: a text of a token in every byte holds no list of all of them.
constexpr size_t TOKEN_BATCH = 4096;

// The document's head: the source, the dialect and the opening of the tokens.
void write_head(JsonOut& out, std::string_view sql, Dialect dialect) {
  out.put(std::string_view("{\"source\":"));
  out.string(sql);
  out.put(std::string_view(",\"dialect\":\""));
  out.put(dialect_name(dialect));
  out.put(std::string_view("\",\"tokens\":["));
}

Outcome tokens_streamed(std::string_view sql, Dialect dialect, const DialectFeatures& features, OutputStorage* into) {
  if (source_too_long(sql))
    return std::unexpected(pending(ErrorClass::LexError, lex_error_message(source_too_long_error())));
  ScanTables own;
  const ScanTables& tables = scan_tables_for(features, own);
  // A token record carries about eighty to a hundred bytes beside its
  // text, at about one token in four bytes; a text denser in tokens grows
  // its output by remapping.
  JsonOut out(128 + sql.size() * 2 + (sql.size() / 4 + 8) * 104, into);
  write_head(out, sql, dialect);
  Scanner scanner{sql, 0};
  VersionedCommentState versioned;
  std::vector<Token> batch;
  batch.reserve(TOKEN_BATCH);
  LexError error{};
  bool first = true;
  for (;;) {
    batch.clear();
    const BatchStop stop = scan_batch(scanner, features, tables, versioned, batch, TOKEN_BATCH, error);
    if (stop == BatchStop::Error) return std::unexpected(pending(ErrorClass::LexError, lex_error_message(error)));
    for (const Token& t : batch) {
      if (!first) out.put(',');
      first = false;
      write_token(out, t, sql);
    }
    if (stop == BatchStop::End) break;
  }
  out.put(std::string_view("]}"));
  return out.take();
}

}  // namespace

Outcome tokenize_document(std::string_view sql, Dialect dialect, bool include_trivia, OutputStorage* into) {
  const DialectFeatures& features = features_of(dialect);
  if (!include_trivia) return tokens_streamed(sql, dialect, features, into);
  auto r = tokenize_all_with_trivia(sql, features);
  if (!r) return std::unexpected(pending(ErrorClass::LexError, lex_error_message(r.error())));
  std::vector<Token> tokens = std::move(r->tokens);
  std::vector<Trivia> trivia = std::move(r->trivia);

  // A token record carries about eighty to a hundred bytes beside its
  // text; reserving enough spares copying the document as it grows.
  JsonOut out(128 + sql.size() * 2 + (tokens.size() + trivia.size()) * 104, into);
  write_head(out, sql, dialect);
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i != 0) out.put(',');
    write_token(out, tokens[i], sql);
  }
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
