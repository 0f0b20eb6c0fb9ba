// postgres's text of a JSONB document: the document read and written again
// as its engine keeps it (its JSON types documentation, "jsonb does not
// preserve white space, does not preserve the order of object keys, and
// does not keep duplicate object keys"):
//   object keys   ordered by their length in bytes, then by their bytes; of
//                 a key written twice the last value kept
//   blanks        none but one after each `,` and `:` ('{"a": 2, "b": [1, 2]}')
//   numbers       its NUMERIC's text: the digits of the value, as many
//                 decimals as the number shows less its exponent (1e2 is 100,
//                 1.50e1 15.0, -0 0, 1.0 1.0)
//   strings       escapes read (\u00e9 is é, \/ is /) and written again: \"
//                 \\ \b \f \n \r \t, and \u00XX of another byte below 0x20
// Nothing for a text that is no JSON document, or one postgres refuses
// (\u0000, a lone surrogate), nested past 64 levels or of an exponent past
// 1,000: what the caller does then is its own.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

std::optional<std::string> jsonb_text(std::string_view document);

}  // namespace korvel
