// Whole documents written by the parser, read back and written again.
#pragma once
#include <string>
#include <string_view>

#include "frontend/api/api.h"
#include "frontend/api/validator.h"
#include "syntax/arena.h"
#include "syntax/json/document.h"
#include "syntax/json/reader_document.h"
#include "syntax/json/writer.h"

namespace korvel::test {

inline const std::string DOCUMENT_ERROR = "failed to deserialize parse document: ";

// Reads a whole document as render_document does: "ok" or the message.
inline std::string load_error(std::string_view text) {
  Arena arena;
  auto r = read_parsed_data(text, arena, &validate_document);
  return r ? std::string("ok") : DOCUMENT_ERROR + r.error().text();
}

// Parses `sql`, reads its document back and writes its statements again:
// "ok" when they are the bytes the parser wrote.
inline std::string round_trip(std::string_view sql, Dialect dialect = Dialect::Lenient) {
  auto parsed = parse_document(sql, dialect, ParseOptions{}, false);
  if (!parsed) return "parse failed: " + parsed.error().message;
  Arena arena;
  auto loaded = read_parsed_data(*parsed, arena, &validate_document);
  if (!loaded) return "read failed: " + loaded.error().text();
  JsonOut out;
  ObjectWriter obj(out);
  if (!serialize_statements(obj, loaded->statements)) return "write failed";
  std::string member = out.take().substr(1);  // without the `{`
  if (parsed->find(member) == std::string::npos) return "differs: " + member;
  return "ok";
}

}  // namespace korvel::test
