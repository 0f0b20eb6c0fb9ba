// The operations behind the module's functions, free of any Python type.
// Arguments arrive converted and dialect names resolved; each operation does
// the remaining checks in the module's fixed order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontend/api/options.h"
#include "frontend/api/outcome.h"
#include "frontend/parser/engine/options.h"
#include "syntax/dialect/registry.h"
#include "syntax/output_text.h"

namespace korvel {

Outcome supported_dialects_document();
// With `into`, a document is written into the caller's storage (told its
// length when it is complete) and the string of a success is empty.
Outcome tokenize_document(std::string_view sql, Dialect dialect, bool include_trivia, OutputStorage* into = nullptr);
Outcome parse_document(std::string_view sql, Dialect dialect, const ParseOptions& options, bool recovering,
                       OutputStorage* into = nullptr);
// `mode` is resolved after the SQL parses (or the document reads). With
// `into`, the text is written into the caller's storage as above.
Outcome render_sql(std::string_view sql, Dialect dialect, std::string_view mode, uint64_t recursion_limit,
                   OutputStorage* into = nullptr);
Outcome render_document(std::string_view document_json, Dialect dialect, std::string_view mode,
                        OutputStorage* into = nullptr);
Outcome render_fragment(std::string_view document_json, uint32_t node_id, Dialect dialect, std::string_view mode,
                        OutputStorage* into = nullptr);
Outcome transpile(std::string_view sql, Dialect source, Dialect target, uint64_t recursion_limit,
                  OutputStorage* into = nullptr);
Outcome format_sql(std::string_view sql, Dialect dialect, const FormatOptions& options,
                   OutputStorage* into = nullptr);

}  // namespace korvel
