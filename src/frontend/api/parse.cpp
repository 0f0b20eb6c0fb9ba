// The parse documents of `parse` and `parse_recovering`.
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "frontend/api/api.h"
#include "frontend/api/parse_error.h"
#include "frontend/api/validator.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/json/document.h"
#include "syntax/json/reader_document.h"
#include "syntax/memory_pool.h"
#include "syntax/vocab/token.h"
#include "syntax/vocab/trivia_log.h"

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

PendingError lone_surrogate_error(ErrorClass cls, uint64_t offset, uint32_t code_point) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string found = "lone surrogate U+";
  for (int shift = 12; shift >= 0; shift -= 4) found += hex[(code_point >> shift) & 0xF];
  const bool placed = offset + 3 < 0xFFFFFFFFull;
  const Span span = placed ? Span{static_cast<uint32_t>(offset), static_cast<uint32_t>(offset + 3)} : UNKNOWN_SPAN;
  if (cls == ErrorClass::LexError) {
    std::string message = found;
    message += placed ? " at bytes " + std::to_string(span.start) + ".." + std::to_string(span.end)
                      : std::string(" at an unknown position");
    return pending(ErrorClass::LexError, std::move(message));
  }
  PendingError p = pending(ErrorClass::SqlParseError,
                           render_parse_error_text(PARSE_ERROR_SYNTAX, expect::WELL_FORMED_SQL_TOKEN, found, span));
  if (placed) {
    p.span_start = span.start;
    p.span_end = span.end;
  }
  p.code = "lone_surrogate";
  p.expected = expect::WELL_FORMED_SQL_TOKEN;
  p.found = std::move(found);
  return p;
}

namespace {

// One error of a recovering parse; its message is formed here.
void write_error_record(JsonOut& out, const ErrorLog::Record& e) {
  const uint8_t kind = std::to_underlying(e.kind);
  ObjectWriter rec(out);
  rec.member("message").string(render_parse_error_text(kind, e.expected, e.found, e.span));
  rec.member("kind").string(error_code_text(kind));
  if (is_unknown(e.span)) {
    rec.member("span").null();
  } else {
    serialize_field_span(rec, e.span);
    rec.member("span_start").u64(e.span.start);
    rec.member("span_end").u64(e.span.end);
  }
  rec.member("expected").string(e.expected);
  rec.member("found").string(e.found.value_or("end of input"));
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

// "errors": the failed statements of a recovering parse, in the order met.
void write_error_list(ObjectWriter& doc, const ErrorLog& errors) {
  JsonOut& list = doc.member("errors");
  list.put('[');
  for (size_t i = 0; i < errors.size(); ++i) {
    if (i != 0) list.put(',');
    write_error_record(list, errors[i]);
  }
  list.put(']');
}

// Closes the document, or names why it could not be written.
Outcome finish_document(JsonOut& out, ObjectWriter& doc, bool ok) {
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

// The document of a parse, read a batch of statements at a time
// (StatementStream::read_batch), each batch written and its trees given back
// before the next one is read: the call holds the document and a bounded
// part of the trees. The symbols come before the statements in the
// document but, for a text of several batches, are known only at the end;
// they are written after the statements and moved in front of them then. A
// parse error anywhere comes before a statement that cannot be written, as
// when the whole text is read first; after a writing failure the rest is
// only read. A recovering parse records a failed statement and reads on
// after the next `;`.
// The trees a parse document's batch may take: four times what a rendering
// holds, as the document beside them is many times their size, so that a
// script of a few hundred statements is read in one batch and written
// without moving its statements to make room for the symbols in front of
// them.
constexpr size_t DOCUMENT_BATCH_BYTES = 4 * STATEMENT_BATCH_BYTES;
// A source this long runs to several such batches but in rare texts (its
// trees take several bytes a byte of it): its symbols are moved in front of
// its statements in any case, so its batches take no more than a
// rendering's, and the trees held beside the whole document stay small.
constexpr size_t LONG_SOURCE = size_t(512) << 10;

Outcome write_streamed_document(std::string_view sql, Dialect dialect, const ParseOptions& options,
                                bool recovering, OutputStorage* into) {
  Arena arena(sql.size() < 4096 ? 4096 : sql.size() * 2);
  StatementStream stream(sql, dialect, options, arena, recovering);
  JsonOut out(parse_document_reserve(sql.size()), into);
  ObjectWriter doc(out);
  doc.member("dialect").string(dialect_name(dialect));
  doc.member("source").string(sql);
  const size_t symbols_at = out.size();
  bool write_failed = false;
  bool first = true;
  ErrorLog errors(sql);
  TriviaLog trivia;
  StatementBatch batch;
  // The trivia read so far go into their compact log after each batch that
  // another follows, so that the cursor's records of them take no more than
  // a batch's; those of the last batch are written from the cursor's records.
  auto take_trivia = [&] {
    std::vector<Trivia>& captured = stream.parser().trivia_so_far();
    trivia.append(captured);
    captured.clear();
  };
  const Arena::Position start = arena.position();
  const size_t batch_bytes = sql.size() >= LONG_SOURCE ? STATEMENT_BATCH_BYTES : DOCUMENT_BATCH_BYTES;
  SymbolTable symbols;
  // A text read in one batch, nearly every text, has all its symbols once
  // that batch is read: they are written in their place, before the
  // statements, and nothing is moved.
  bool symbols_in_place = false;
  JsonOut* statements = nullptr;
  for (;;) {
    Result<bool> read = stream.read_batch(batch, batch_bytes);
    if (!read && (!recovering || stream.too_long())) return std::unexpected(pending_parse_error(read.error()));
    if (statements == nullptr) {
      if (read && !*read) {
        symbols_in_place = true;
        symbols = stream.finish_symbols();
        write_failed = !serialize_symbols(doc, symbols) ||
                       !serialize_string_literals(doc, dialect);
      }
      statements = &doc.member("statements");
      statements->put('[');
    }
    JsonOut& list = *statements;
    for (size_t i = 0; i < batch.size() && !write_failed; ++i) {
      if (!first) list.put(',');
      first = false;
      write_failed = !write_json(list, batch[i]) || list.failed();
    }
    batch.clear();
    arena.release_to(start);
    if (read) {
      if (!*read) break;
    } else if (!stream.recover(std::move(read.error()), errors)) {
      break;
    }
    take_trivia();
  }
  statements->put(']');
  if (!symbols_in_place) symbols = stream.finish_symbols();
  bool ok = !write_failed;
  if (ok && !symbols_in_place) {
    // `,"symbols":[...],"string_literals":{...}` at the end, then moved to
    // its place before the statements.
    const size_t statements_end = out.size();
    ObjectWriter middle(out);  // its `{` is dropped with the move
    ok = serialize_symbols(middle, symbols) && serialize_string_literals(middle, dialect);
    if (ok && !out.failed()) {
      const size_t middle_len = out.size() - statements_end - 1;
      std::string moved(out.written().substr(statements_end + 1, middle_len));
      char* end = out.room(0);
      char* begin = end - out.size();
      std::memmove(begin + symbols_at + 1 + middle_len, begin + symbols_at, statements_end - symbols_at);
      begin[symbols_at] = ',';
      std::memcpy(begin + symbols_at + 1, moved.data(), middle_len);
      out.moved_within();
      out.last_span = JsonOut::LastSpan{};
    }
  }
  symbols.give_back();
  const std::vector<Trivia>& last_trivia = stream.parser().trivia_so_far();
  if (ok && (!trivia.empty() || !last_trivia.empty())) ok = serialize_trivia(doc, trivia, last_trivia, sql);
  ok = ok && serialize_resolver(doc);
  if (ok && recovering) write_error_list(doc, errors);
  return finish_document(out, doc, ok);
}

}  // namespace

Outcome parse_document(std::string_view sql, Dialect dialect, const ParseOptions& options, bool recovering,
                       OutputStorage* into) {
  return write_streamed_document(sql, dialect, options, recovering, into);
}

}  // namespace korvel
