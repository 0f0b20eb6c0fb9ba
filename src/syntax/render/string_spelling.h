// The characters a string literal's text stands for under one dialect's
// string rules, and the text a target dialect reads as the same characters.
// A tree keeps a literal as its source text only, so rendering for another
// dialect and checking what that dialect reads back both go through here.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "syntax/dialect/features.h"
#include "syntax/dialect/scan_features.h"

namespace korvel {

struct StringReading {
  std::string value;         // the characters, escapes and doubled quotes undone
  bool introducer = false;   // a character-set introducer (_utf8'...') leads it
  bool national = false;     // N'...'
  bool unicode = false;      // U&'...'
  bool joined = false;       // two or more adjacent strings
  bool raw = false;          // every part r'...': its backslashes are themselves
  bool bytes = false;        // b'...': the value is bytes, not characters
};

// The run of adjacent strings that `text` (a String literal's whole source
// text) spells, read with `syntax`; nothing when that dialect does not read
// the text as one string literal.
std::optional<StringReading> read_string_literal(std::string_view text, const StringLiteralSyntax& syntax);

// The same reading's flags without its characters, and whether they hold
// a backslash: enough to tell that a text is written as it stands, with no
// copy of a long literal's characters.
struct StringFacts {
  bool introducer = false;
  bool national = false;
  bool unicode = false;
  bool joined = false;
  bool raw = false;
  bool bytes = false;
  bool backslash = false;  // the characters hold a backslash
};
std::optional<StringFacts> read_string_facts(std::string_view text, const StringLiteralSyntax& syntax);

// The body of a text that `syntax` reads as one quoted part holding
// neither a backslash nor its own quote: the characters it stands for, as
// they stand in the text (read_string_literal reads them so, without
// prefixes or flags); nothing for any other text. A long literal is
// compared and written from it without a copy.
std::optional<std::string_view> unescaped_string_body(std::string_view text, const StringLiteralSyntax& syntax);

// One single-quoted token without a backslash that does not begin with
// three quotes: every dialect reads it as the same characters, so it needs
// no reading.
bool is_plain_string(std::string_view text);

// The text of a literal of words and a string (DATE '...', INTERVAL '1'
// DAY) with the comments between its words left out, read with the
// source's string and comment rules: a comment and the blanks around it
// become one blank. Nothing when it holds no comment, or when the text does
// not read as words, strings and comments.
std::optional<std::string> literal_text_without_comments(std::string_view text, const StringLiteralSyntax& syntax,
                                                         const ScanFeatures& scan);

enum class StringWriting { Written, HasNul, HasIntroducer, HasBytes };

// Appends to `out` the text `target` reads as `reading`'s characters: '...'
// with doubled quotes (and doubled backslashes where backslashes escape),
// E'...' for control characters where the target has escape strings, "..."
// where '...' would open a triple-quoted string. A NUL can be written only
// where backslashes escape; an introducer only where the target has
// introducers (the caller keeps the source text then); bytes nowhere.
StringWriting write_string_literal(const StringReading& reading, const StringLiteralSyntax& target, std::string& out);

}  // namespace korvel
