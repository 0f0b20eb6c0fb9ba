// The token document of `tokenize`: the source, the dialect's canonical
// name, every token and, on request, every trivia item, as compact JSON.
#include <charconv>
#include <cstring>

#include "frontend/api/api.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/fault.h"
#include "syntax/json/writer.h"
#include "syntax/vocab/keywords.h"

namespace korvel {
namespace {

void append_span_and_text(JsonOut& out, Span span, std::string_view source) {
  if (span.start > span.end || span.end > source.size()) internal_fault("token span lies outside the source");
  out.put(std::string_view(",\"span\":{\"start\":"));
  out.u32(span.start);
  out.put(std::string_view(",\"end\":"));
  out.u32(span.end);
  out.put(std::string_view("},\"text\":"));
  out.string(source.substr(span.start, span.end - span.start));
  out.put('}');
}

// A token record is assembled in a small buffer and written at once; a text
// that is long or needs escaping goes through the writer's string escaping.
class RecordBuffer {
 public:
  void put(std::string_view s) {
    std::memcpy(w_, s.data(), s.size());
    w_ += s.size();
  }
  void put(char c) { *w_++ = c; }
  void put_u32(uint32_t v) { w_ = std::to_chars(w_, w_ + 10, v).ptr; }
  void flush(JsonOut& out) {
    out.put(std::string_view(buf_, size_t(w_ - buf_)));
    w_ = buf_;
  }
  // Every name written into a record is far shorter than this.
  static constexpr size_t NAME_LIMIT = 48;
  static constexpr size_t TEXT_LIMIT = 96;

 private:
  char buf_[384];
  char* w_ = buf_;
};

// Whether every byte of `text` is written as it is in a JSON string.
bool plain_json_text(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

void put_name(RecordBuffer& rb, std::string_view name) {
  if (name.size() > RecordBuffer::NAME_LIMIT) {
    internal_fault("token document name longer than the record buffer allows");
  }
  rb.put(name);
}

void write_token(JsonOut& out, const Token& t, std::string_view source) {
  const Span span = t.span;
  if (span.start > span.end || span.end > source.size()) internal_fault("token span lies outside the source");
  RecordBuffer rb;
  rb.put("{\"kind\":\"");
  put_name(rb, token_kind_name(t.kind));
  rb.put('"');
  switch (t.kind) {
    case TokenKind::Keyword:
      rb.put(",\"keyword\":\"");
      put_name(rb, keyword_text(t.keyword));
      rb.put('"');
      break;
    case TokenKind::Operator:
      rb.put(",\"operator\":\"");
      put_name(rb, operator_kind_name(t.operator_kind()));
      rb.put('"');
      break;
    case TokenKind::Punctuation:
      rb.put(",\"punctuation\":\"");
      put_name(rb, punctuation_kind_name(t.punctuation_kind()));
      rb.put('"');
      break;
    default:
      break;
  }
  rb.put(",\"span\":{\"start\":");
  rb.put_u32(span.start);
  rb.put(",\"end\":");
  rb.put_u32(span.end);
  rb.put("},\"text\":");
  const std::string_view text = source.substr(span.start, span.end - span.start);
  if (text.size() <= RecordBuffer::TEXT_LIMIT && plain_json_text(text)) {
    rb.put('"');
    rb.put(text);
    rb.put("\"}");
    rb.flush(out);
    return;
  }
  rb.flush(out);
  out.string(text);
  out.put('}');
}

void write_trivia(JsonOut& out, const Trivia& t, std::string_view source) {
  out.put(std::string_view("{\"kind\":\""));
  out.put(trivia_kind_name(t.kind));
  out.put('"');
  append_span_and_text(out, t.span, source);
}

}  // namespace

Outcome tokenize_document(std::string_view sql, Dialect dialect, bool include_trivia, OutputStorage* into) {
  const DialectFeatures& features = features_of(dialect);
  std::vector<Token> tokens;
  std::vector<Trivia> trivia;
  if (include_trivia) {
    auto r = tokenize_all_with_trivia(sql, features);
    if (!r) return std::unexpected(pending(ErrorClass::LexError, lex_error_message(r.error())));
    tokens = std::move(r->tokens);
    trivia = std::move(r->trivia);
  } else {
    auto r = tokenize_all(sql, features);
    if (!r) return std::unexpected(pending(ErrorClass::LexError, lex_error_message(r.error())));
    tokens = std::move(*r);
  }

  // A token record carries about eighty to a hundred bytes beside its
  // text; reserving enough spares copying the document as it grows.
  JsonOut out(128 + sql.size() * 2 + (tokens.size() + trivia.size()) * 104, into);
  out.put(std::string_view("{\"source\":"));
  out.string(sql);
  out.put(std::string_view(",\"dialect\":\""));
  out.put(dialect_name(dialect));
  out.put(std::string_view("\",\"tokens\":["));
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i != 0) out.put(',');
    write_token(out, tokens[i], sql);
  }
  out.put(']');
  if (include_trivia) {
    out.put(std::string_view(",\"trivia\":["));
    for (size_t i = 0; i < trivia.size(); ++i) {
      if (i != 0) out.put(',');
      write_trivia(out, trivia[i], sql);
    }
    out.put(']');
  }
  out.put('}');
  return out.take();
}

}  // namespace korvel
