// The quoted form in which messages echo a caller's text.
#pragma once
#include <string>
#include <string_view>

namespace korvel {

// The text between double quotes: `"` and `\` get a backslash; tab, CR, LF
// and NUL are written \t \r \n \0; characters that are not printable, and
// combining marks (Grapheme_Extend), are written \u{hex} with lower-case
// digits and no leading zeros; everything else, the single quote and
// printable non-ASCII text included, as it is. The three bytes of a
// surrogate code point (a str's lone surrogate, as the Python module passes
// it on) are that code point, \u{d800}; other ill-formed UTF-8 bytes are
// written as U+FFFD.
std::string debug_quote(std::string_view utf8);

}  // namespace korvel
