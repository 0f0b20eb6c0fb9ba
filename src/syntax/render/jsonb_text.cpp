// postgres's text of a JSONB document (jsonb_text.h).
#include "syntax/render/jsonb_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace korvel {
namespace {

// The deepest nesting read: the reader recurses once a level, so the bound
// is its stack's too.
constexpr int MAX_DEPTH = 64;
// postgres's NUMERIC takes no exponent past this (numeric_in)
constexpr int MAX_EXPONENT = 1000;

// A plain range test, so it doesn't depend on the locale and takes negative char values, which
// std::isdigit does not.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Appends one code point as UTF-8: 0xE9 falls in the two-byte range and gives 0xC3 0xA9.
// Surrogates and values past 0x10FFFF aren't tested for here; string() passes none, as it refuses
// lone surrogates and a pair reaches 0x10FFFF at most.
void put_utf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The escapes of one letter, the letter and the character it stands for,
// read so and written so by postgres (\/ is read as / and written as it)
constexpr std::pair<char, char> ESCAPES[] = {
    {'"', '"'}, {'\\', '\\'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
};

// postgres's escape of a string's characters in its JSON text: a letter's
// escape, else \u00XX of a byte below 0x20, else the byte
void put_string(std::string_view s, std::string& out) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
  for (char c : s) {
    // Looked up by the character itself, the reverse of string(), which looks up by the letter.
    // The slash isn't in the table, so it is written bare.
    const auto* escape = std::find_if(std::begin(ESCAPES), std::end(ESCAPES), [c](const auto& e) { return e.second == c; });
    if (escape != std::end(ESCAPES)) {
      out += '\\';
      out += escape->first;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\u00";
      out += HEX[(c >> 4) & 0xF];
      out += HEX[c & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

// A recursive descent reader with one cursor, `at`, which never passes the end of `text`. A method
// that returns false may leave the cursor moved and `out` half written, so a failure has to end
// the whole reading. The text is only viewed and must outlive the reader.
struct Reader {
  std::string_view text;
  size_t at = 0;

  void blanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  }
  bool take(char c) {
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // Matches a prefix, not a whole word: in `truex` it takes `true`, and the x is then refused by
  // whoever expects a comma, a bracket or the end.
  bool word(std::string_view w) {
    if (text.substr(at, w.size()) != w) return false;
    at += w.size();
    return true;
  }

  std::optional<uint32_t> hex4() {
    if (at + 4 > text.size()) return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) {
      const char c = text[at + i];
      // 16 marks a character that is no hex digit. The cursor moves only once all four have been
      // read.
      const uint32_t d = is_digit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 16;
      if (d == 16) return std::nullopt;
      v = v * 16 + d;
    }
    at += 4;
    return v;
  }

  // the characters of a string, its escapes read
  bool string(std::string& out) {
    if (!take('"')) return false;
    while (at < text.size()) {
      const char c = text[at++];
      if (c == '"') return true;
      // A raw control byte isn't allowed inside a JSON string; it has to come as an escape. The
      // cast keeps UTF-8 bytes, negative where char is signed, from being caught as well.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= text.size()) return false;
      const char letter = text[at++];
      if (letter == '/') {
        out += '/';
        continue;
      }
      if (letter != 'u') {
        const auto* escape = std::find_if(std::begin(ESCAPES), std::end(ESCAPES),
                                          [letter](const auto& e) { return e.first == letter; });
        if (escape == std::end(ESCAPES)) return false;
        out += escape->second;
        continue;
      }
      std::optional<uint32_t> cp = hex4();
      // (postgres refuses \u0000 and a surrogate not in a pair)
      if (!cp || *cp == 0 || (*cp >= 0xDC00 && *cp <= 0xDFFF)) return false;
      if (*cp >= 0xD800 && *cp <= 0xDBFF) {
        if (!word("\\u")) return false;
        const std::optional<uint32_t> low = hex4();
        if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
        cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
      }
      put_utf8(*cp, out);
    }
    return false;
  }

  // a number as postgres's NUMERIC writes it: its digits, with as many
  // decimals as written less the exponent
  bool number(std::string& out) {
    const bool negative = take('-');
    std::string digits;
    // Nothing more is read after a leading zero, so in `012` the rest is left over and the caller
    // refuses it.
    if (take('0')) {
      digits += '0';
    } else {
      if (at >= text.size() || !is_digit(text[at])) return false;
      while (at < text.size() && is_digit(text[at])) digits += text[at++];
    }
    int decimals = 0;
    if (take('.')) {
      if (at >= text.size() || !is_digit(text[at])) return false;
      while (at < text.size() && is_digit(text[at])) {
        digits += text[at++];
        ++decimals;
      }
    }
    int exponent = 0;
    if (take('e') || take('E')) {
      const bool minus = take('-');
      if (!minus) take('+');
      if (at >= text.size() || !is_digit(text[at])) return false;
      while (at < text.size() && is_digit(text[at])) {
        exponent = exponent * 10 + (text[at++] - '0');
        // Tested at each digit, so the int can't overflow however long the exponent is, and the
        // zeros appended below stay few.
        if (exponent > MAX_EXPONENT) return false;
      }
      if (minus) exponent = -exponent;
    }
    // The point is placed by count, with no arithmetic on the value. `1.5e3` has scale 0 and gains
    // two zeros: 1500. `1.5e-2` has scale 3, and 15 is padded to 0015: 0.015. `1.50` keeps its
    // last zero.
    const int scale = std::max(0, decimals - exponent);
    digits.append(static_cast<size_t>(exponent - decimals + scale), '0');
    // For all zeros the search gives npos, which min turns into the size, so everything is erased
    // and the number is known to be zero. `-0.0` then comes out as 0.0, without its sign.
    const size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, first);
    const bool zero = digits.empty();
    if (digits.size() < static_cast<size_t>(scale) + 1) digits.insert(0, scale + 1 - digits.size(), '0');
    if (negative && !zero) out += '-';
    out.append(digits, 0, digits.size() - scale);
    if (scale > 0) {
      out += '.';
      out.append(digits, digits.size() - scale, scale);
    }
    return true;
  }

  bool value(int depth, std::string& out) {
    // The outermost value has depth 0, so a value inside 64 containers is still read and one
    // inside 65 is refused.
    if (depth > MAX_DEPTH) return false;
    blanks();
    if (at >= text.size()) return false;
    const char c = text[at];
    if (c == '{') return object(depth, out);
    if (c == '[') return array(depth, out);
    if (c == '"') {
      std::string s;
      if (!string(s)) return false;
      put_string(s, out);
      return true;
    }
    if (c == '-' || is_digit(c)) return number(out);
    for (std::string_view w : {"true", "false", "null"}) {
      if (word(w)) {
        out += w;
        return true;
      }
    }
    return false;
  }

  bool array(int depth, std::string& out) {
    // value() has already seen the bracket; this only steps over it.
    take('[');
    out += '[';
    blanks();
    if (take(']')) return out += ']', true;
    for (bool first = true;; first = false) {
      if (!first) out += ", ";
      // A value must follow each comma, so `[1,]` fails here at the closing bracket.
      if (!value(depth + 1, out)) return false;
      blanks();
      if (take(']')) return out += ']', true;
      if (!take(',')) return false;
    }
  }

  bool object(int depth, std::string& out) {
    take('{');
    // Members are held back, each value already rendered, because the order they are written in is
    // known only after the last one is read.
    std::vector<std::pair<std::string, std::string>> members;
    blanks();
    if (!take('}')) {
      for (;;) {
        blanks();
        std::pair<std::string, std::string> m;
        if (!string(m.first)) return false;
        blanks();
        if (!take(':') || !value(depth + 1, m.second)) return false;
        members.push_back(std::move(m));
        blanks();
        if (take('}')) break;
        if (!take(',')) return false;
      }
    }
    // shorter keys first, then by their bytes; of a key twice, the last
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
      // The length is in bytes of the decoded key, so "b" comes before "aa".
      return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
    });
    out += '{';
    bool first = true;
    for (size_t i = 0; i < members.size(); ++i) {
      // Equal keys are neighbours after the sort and, as it is stable, still in the order read.
      // Skipping all but the last of a run turns {"a":1,"a":2} into {"a": 2}.
      if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
      if (!first) out += ", ";
      first = false;
      put_string(members[i].first, out);
      out += ": ";
      out += members[i].second;
    }
    out += '}';
    return true;
  }
};

}  // namespace

// Gives nullopt when the text isn't one whole document or goes past the limits above; what was
// written up to then is dropped.
std::optional<std::string> jsonb_text(std::string_view document) {
  Reader r{document};
  std::string out;
  if (!r.value(0, out)) return std::nullopt;
  r.blanks();
  // Blanks may follow the value, but anything else, such as a second value, refuses the document.
  if (r.at != document.size()) return std::nullopt;
  return out;
}

}  // namespace korvel
