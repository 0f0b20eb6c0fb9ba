// JSON string writing shared by the documents the module returns.
#pragma once
#include <cstddef>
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

// The pieces of the escaping above for writers with a raw buffer.
//
// The length of the run at the start of [p, end) that is copied as it is
// (printable ASCII other than `"` and `\`).
size_t json_plain_run(const unsigned char* p, const unsigned char* end);
// The longest output of one json_escape_unit.
inline constexpr size_t JSON_ESCAPE_UNIT_MAX = 6;
// Writes the escaped form of the one character (or ill-formed sequence) at p,
// which is not plain, at dst (room for JSON_ESCAPE_UNIT_MAX bytes); advances
// both past what was read and written.
void json_escape_unit(const unsigned char*& p, const unsigned char* end, char*& dst);

}  // namespace korvel
