// JSON string writing shared by the documents the module returns.
#pragma once
#include <string>
#include <string_view>

namespace korvel {

// Appends `s` as a JSON string literal, quotes included: `"` and `\` get a
// backslash; U+0008, U+0009, U+000A, U+000C, U+000D are written \b \t \n \f
// \r; every other byte below 0x20 as \u00XX with lower-case hex digits;
// everything else (the solidus, DEL, non-ASCII) as it is. Ill-formed UTF-8
// is replaced by U+FFFD, one per maximal ill-formed prefix.
void write_json_string(std::string& out, std::string_view s);

// Appends `s` escaped as above, without the surrounding quotes.
void write_json_string_body(std::string& out, std::string_view s);

}  // namespace korvel
