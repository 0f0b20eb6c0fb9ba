// The parse documents of `parse` and `parse_recovering`.
#include <span>

#include "frontend/api/api.h"
#include "frontend/api/parse_error.h"
#include "frontend/api/validator.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/json/document.h"
#include "syntax/json/reader_document.h"
#include "syntax/memory_pool.h"
#include "syntax/vocab/token.h"

namespace korvel {

PendingError pending_parse_error(const ParseError& e) {
  PendingError p = pending(ErrorClass::SqlParseError, e.message());
  if (!is_unknown(e.span())) {
    p.span_start = e.span().start;
    p.span_end = e.span().end;
  }
  p.code = std::string(e.code());
  p.expected = std::string(e.expected());
  p.found = std::string(e.found().value_or("end of input"));
  return p;
}

namespace {

void write_error_record(JsonOut& out, const ParseError& e) {
  ObjectWriter rec(out);
  rec.member("message").string(e.message());
  rec.member("kind").string(e.code());
  if (is_unknown(e.span())) {
    rec.member("span").null();
  } else {
    serialize_field_span(rec, e.span());
    rec.member("span_start").u64(e.span().start);
    rec.member("span_end").u64(e.span().end);
  }
  rec.member("expected").string(e.expected());
  rec.member("found").string(e.found().value_or("end of input"));
  rec.close();
}

// The reader of a document (render_document) takes more native stack per
// level than its writer, so a document the writer managed to nest deep into
// the stack might not read back on the same stack. A document whose writing
// went past a small part of the stack left (JsonOut::wrote_deep) is read
// back (and validated) here, with some stack taken away for the frames that
// lead to the reading in render_document, and refused when it does not read.
constexpr size_t READ_BACK_MARGIN = size_t(16) << 10;

[[gnu::noinline]] bool reads_back(std::string_view text, size_t margin) {
  auto* pad = static_cast<volatile char*>(__builtin_alloca(margin));
  pad[0] = 0;
  Arena arena(text.size() < 4096 ? 4096 : text.size() * 2);
  return read_parsed_data(text, arena, &validate_document).has_value();
}

// The token buffer a parse leaves on the thread's shelf for the next call
// holds every token of the statement. Kept while a large document is
// written, it would stay resident beside the tree and the document; freed,
// the next call that large faults it in again, which costs little beside
// writing its document. Smaller buffers stay on the shelf.
constexpr size_t TOKENS_KEPT_BESIDE_DOCUMENT = size_t(4) << 20;

void free_large_token_buffers() {
  for (;;) {
    std::vector<Token> kept = take_pooled_vector<Token>();
    if (kept.capacity() * sizeof(Token) <= TOKENS_KEPT_BESIDE_DOCUMENT) {
      give_back_vector(std::move(kept));
      return;
    }
  }
}

Outcome write_document(Dialect dialect, const ParseOutput& parsed, const std::vector<ParseError>* errors,
                       OutputStorage* into) {
  free_large_token_buffers();
  JsonOut out(parse_document_reserve(parsed.source.size()), into);
  ObjectWriter doc(out);
  doc.member("dialect").string(dialect_name(dialect));
  doc.member("source").string(parsed.source);
  bool ok = serialize_symbols(doc, parsed.symbols) && serialize_string_literals(doc, parsed.string_literals) &&
            serialize_statements(doc, parsed.statements.data(), static_cast<uint32_t>(parsed.statements.size()));
  if (ok && !parsed.trivia.empty()) {
    ok = serialize_trivia(doc, std::span<const Trivia>(parsed.trivia), parsed.source);
  }
  ok = ok && serialize_resolver(doc);
  if (ok && errors != nullptr) {
    JsonOut& list = doc.member("errors");
    list.put('[');
    for (size_t i = 0; i < errors->size(); ++i) {
      if (i != 0) list.put(',');
      write_error_record(list, (*errors)[i]);
    }
    list.put(']');
  }
  if (!ok || out.failed()) {
    WriteError e = out.error().value_or(WriteError{"unknown writer failure"});
    return std::unexpected(pending(ErrorClass::SerializationError, serialization_error_message(e)));
  }
  doc.close();
  if (out.wrote_deep()) {
    const size_t left = out.stack_left();
    const size_t margin = READ_BACK_MARGIN < left / 8 ? READ_BACK_MARGIN : left / 8;
    if (!reads_back(out.written(), margin)) {
      return std::unexpected(
          pending(ErrorClass::SerializationError, serialization_error_message(WriteError{WRITE_TOO_DEEP})));
    }
  }
  return out.take();
}

}  // namespace

Outcome parse_document(std::string_view sql, Dialect dialect, const ParseOptions& options, bool recovering,
                       OutputStorage* into) {
  Arena arena(sql.size() < 4096 ? 4096 : sql.size() * 2);
  if (!recovering) {
    Result<ParseOutput> parsed = parse_driver(sql, dialect, options, arena);
    if (!parsed) return std::unexpected(pending_parse_error(parsed.error()));
    Outcome doc = write_document(dialect, *parsed, nullptr, into);
    give_back_vector(std::move(parsed->symbols));
    return doc;
  }
  Result<RecoveringParseOutput> parsed = parse_recovering_driver(sql, dialect, options, arena);
  if (!parsed) return std::unexpected(pending_parse_error(parsed.error()));
  Outcome doc = write_document(dialect, *parsed, &parsed->errors, into);
  give_back_vector(std::move(parsed->symbols));
  return doc;
}

}  // namespace korvel
