// The token document of `tokenize`: the source, the dialect's canonical
// name, every token and, on request, every trivia item, as compact JSON.
#include <charconv>

#include "frontend/api/api.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/fault.h"
#include "syntax/vocab/json_escape.h"
#include "syntax/vocab/keywords.h"

namespace korvel {
namespace {

void append_u32(std::string& out, uint32_t v) {
  char buf[10];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, size_t(res.ptr - buf));
}

void append_span_and_text(std::string& out, Span span, std::string_view source) {
  if (span.start > span.end || span.end > source.size()) internal_fault("token span lies outside the source");
  out.append(",\"span\":{\"start\":");
  append_u32(out, span.start);
  out.append(",\"end\":");
  append_u32(out, span.end);
  out.append("},\"text\":");
  write_json_string(out, source.substr(span.start, span.end - span.start));
  out.push_back('}');
}

void write_token(std::string& out, const Token& t, std::string_view source) {
  out.append("{\"kind\":\"");
  out.append(token_kind_name(t.kind));
  out.push_back('"');
  switch (t.kind) {
    case TokenKind::Keyword:
      out.append(",\"keyword\":\"");
      out.append(keyword_text(t.keyword));
      out.push_back('"');
      break;
    case TokenKind::Operator:
      out.append(",\"operator\":\"");
      out.append(operator_kind_name(t.operator_kind()));
      out.push_back('"');
      break;
    case TokenKind::Punctuation:
      out.append(",\"punctuation\":\"");
      out.append(punctuation_kind_name(t.punctuation_kind()));
      out.push_back('"');
      break;
    default:
      break;
  }
  append_span_and_text(out, t.span, source);
}

void write_trivia(std::string& out, const Trivia& t, std::string_view source) {
  out.append("{\"kind\":\"");
  out.append(trivia_kind_name(t.kind));
  out.push_back('"');
  append_span_and_text(out, t.span, source);
}

}  // namespace

Outcome tokenize_document(std::string_view sql, Dialect dialect, bool include_trivia) {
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

  std::string out;
  // Each token record carries about sixty bytes beside its text.
  out.reserve(128 + sql.size() * 2 + (tokens.size() + trivia.size()) * 64);
  out.append("{\"source\":");
  write_json_string(out, sql);
  out.append(",\"dialect\":\"");
  out.append(dialect_name(dialect));
  out.append("\",\"tokens\":[");
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i != 0) out.push_back(',');
    write_token(out, tokens[i], sql);
  }
  out.push_back(']');
  if (include_trivia) {
    out.append(",\"trivia\":[");
    for (size_t i = 0; i < trivia.size(); ++i) {
      if (i != 0) out.push_back(',');
      write_trivia(out, trivia[i], sql);
    }
    out.push_back(']');
  }
  out.push_back('}');
  return out;
}

}  // namespace korvel
