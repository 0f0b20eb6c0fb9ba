// Looking inside literal text: radix prefixes, escape strings, Unicode
// strings and identifiers, UESCAPE arguments, doubled quotes, NUL bytes.
// Pure functions of their text; failure is "invalid" (an empty optional or
// false) and the caller chooses the error. Decoders hand back a view of the
// input itself when there is nothing to decode, and otherwise a view of
// `scratch`, which they fill (its storage reserved once at the input size).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

struct RadixSplit {
  uint32_t radix;  // 16, 8, 2 or 10
  std::string_view digits;
};

// "0x"/"0X" 16, "0o"/"0O" 8, "0b"/"0B" 2 (prefix removed, "0x" alone gives
// empty digits); any other text radix 10 and unchanged.
RadixSplit split_radix_prefix(std::string_view text);

bool has_nul_byte(std::string_view bytes);

// The body with doubled quotes undone; a single quote inside is invalid.
std::optional<std::string_view> unescape_quoted(std::string_view body, char quote, std::string& scratch);

// The bytes one escape of an E'...' string stands for.
struct EscapedBytes {
  char bytes[4];
  uint8_t size;
};
// The escape of an E'...' body from its backslash at `at` (a character
// follows it): \b \f \n \r \t, \x with one or two hex digits (a lone \x
// is an x), \u and \U with four and eight, one to three octal digits, and
// any other character for itself (a multi-byte character's continuation
// bytes follow as plain bytes). Sets `out` and returns the index after the
// escape, or 0 when it stands for nothing a string holds: a NUL, a code
// point that is no Unicode scalar, a \u or \U short of digits. The one
// decoder of these escapes: the scanner's check and the renderer's reading
// of a string both go through it.
size_t decode_standard_escape(std::string_view body, size_t at, EscapedBytes& out);

// Whether an escape string's whole text (E'...') is acceptable: its escapes
// decoded are well-formed UTF-8 without NUL. A text without the E'...' shape
// is accepted.
bool escape_string_valid(std::string_view text);

struct UnicodeLiteralParts {
  std::string_view body;  // between the quotes, doubled quotes still doubled
  uint32_t escape;        // the escape character: backslash or the UESCAPE one
};

// Splits a U&'...' (quote '\'') or U&"..." (quote '"') text with its
// optional trailing UESCAPE clause.
std::optional<UnicodeLiteralParts> split_unicode_literal(std::string_view text, char quote);

// The escape character a quoted UESCAPE argument names ('!'), or nothing.
std::optional<uint32_t> uescape_char(std::string_view text);
inline bool uescape_valid(std::string_view text) { return uescape_char(text).has_value(); }

// Decodes the escapes of a Unicode literal body.
std::optional<std::string_view> decode_unicode_escapes(std::string_view body, uint32_t escape, char quote,
                                                       std::string& scratch);

// The name of a U&"..." identifier (the whole token text, with an optional
// UESCAPE clause).
std::optional<std::string_view> decode_unicode_identifier(std::string_view text, std::string& scratch);

// Whether a U&'...' literal with its optional UESCAPE clause is acceptable.
// A text the split refuses counts as acceptable: the caller checks the
// UESCAPE argument on its own.
bool unicode_escapes_valid(std::string_view text);

}  // namespace korvel
