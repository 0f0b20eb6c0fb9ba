/*
 * Reads JSON out of a text in memory through one cursor, pos_, which the methods move forward as
 * they accept bytes; a failure comes back as a ReadError in place of the value. Containers are
 * walked by their caller: has_next_element or has_next_key says whether another item follows,
 * parse_key and parse_colon pass a member's name, and end_seq or end_map takes the closing
 * bracket. Strings, numbers and literals each have a reader that builds the value, and skip_value
 * checks the form of a whole value without building it. Decoded strings share scratch_, so a view
 * of one lasts until the next string read that uses the buffer. Line and column are worked out
 * from the byte offset when an error needs them, not while reading.
 */
#include "syntax/json/pull_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "syntax/vocab/debug_quote.h"

namespace korvel {

namespace {

// Takes an int so that the -1 which peek() gives at the end of the text can be passed straight in
// and counts as no digit.
bool is_digit(int c) { return c >= '0' && c <= '9'; }

int hex_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects a code point that is no surrogate and not above U+10FFFF, which parse_unicode_escape has
// made sure of. The top bits go into the lead byte and six bits into each byte after it: U+20AC
// becomes E2 82 AC.
void push_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Where well-formed UTF-8 (no overlongs, no surrogates, nothing above
// U+10FFFF) ends in `s`: the offset of the first ill-formed byte, or npos.
size_t first_ill_formed(std::string_view s) {
  const auto* begin = reinterpret_cast<const unsigned char*>(s.data());
  const auto* p = begin;
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int len;
    // The bounds of the second byte alone; later bytes may be anything from 80 to BF. E0 and F0
    // raise the lower bound to shut out overlong forms, ED lowers the upper one to shut out
    // surrogates (ED A0 80 would be U+D800), and F4 lowers it to stop at U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return static_cast<size_t>(p - begin);
    }
    // The length is tested first, so p[1] is read only when it exists. A sequence cut short or
    // broken in a later byte is reported at its lead byte.
    if (end - p < len || p[1] < lo || p[1] > hi) return static_cast<size_t>(p - begin);
    for (int k = 2; k < len; ++k)
      if (p[k] < 0x80 || p[k] > 0xBF) return static_cast<size_t>(p - begin);
    p += len;
  }
  return std::string_view::npos;
}

bool valid_utf8(std::string_view s) { return first_ill_formed(s) == std::string_view::npos; }

}  // namespace

// ---------------------------------------------------------------------------
// Errors and positions
// ---------------------------------------------------------------------------

std::string ReadError::text() const {
  if (!has_position()) return message;
  std::string out = message;
  out += " at line ";
  out += std::to_string(line);
  out += " column ";
  out += std::to_string(column);
  return out;
}

namespace {
// One count per thread, raised by the whole offset each time a line is searched for, so it shows
// how much text error positions have cost.
thread_local uint64_t line_scan_bytes = 0;
}  // namespace

uint64_t bytes_scanned_for_lines() { return line_scan_bytes; }

void PullReader::fix_position(ReadError& e) const {
  mark_position(e);
  // A line other than 0 means the position is already known, so a second call does not scan the
  // text again.
  if (e.line != 0 || e.offset == ReadError::NO_OFFSET) return;
  const size_t offset = e.offset < text_.size() ? e.offset : text_.size();
  line_scan_bytes += offset;
  size_t line_start = 0;
  size_t line = 1;
  const char* base = text_.data();
  for (const char* p = base; p < base + offset;) {
    const void* nl = std::memchr(p, '\n', static_cast<size_t>(base + offset - p));
    if (nl == nullptr) break;
    p = static_cast<const char*>(nl) + 1;
    line_start = static_cast<size_t>(p - base);
    ++line;
  }
  e.line = line;
  e.column = offset - line_start;
}

// brackets_ holds the levels still allowed and is lowered before the test, so a value of 1 on
// entry is already refused. A refusal puts the level back and leaves the bracket unread, so the
// cursor still stands on it when the error is made.
ReadResult<void> PullReader::enter_bracket() {
  if (--brackets_ == 0 || !guard_.ok()) {
    ++brackets_;
    return std::unexpected(peek_error(json_msg::RECURSION_LIMIT));
  }
  eat();
  return {};
}

// ---------------------------------------------------------------------------
// Literals and strings
// ---------------------------------------------------------------------------

ReadResult<void> PullReader::parse_ident(std::string_view rest) {
  // The first letter has been eaten by the caller, so rest is "ull" for null. A wrong byte is
  // consumed before the error is made, while a text that ends early gives the end-of-value error.
  // What follows the word is not looked at: in nullx the x is left for the next read.
  for (char expected : rest) {
    if (at_end()) return std::unexpected(error(json_msg::EOF_VALUE));
    char c = text_[pos_++];
    if (c != expected) return std::unexpected(error(json_msg::EXPECTED_IDENT));
  }
  return {};
}

// The scan runs on locals: a store to pos_ per byte could alias the text,
// so the compiler would reload and store it at every byte.
namespace {

#if defined(__SSE2__)
// The bits of the sixteen bytes at p that end a string's run: `"`, `\` and
// the control characters below 0x20 (a byte past ASCII is part of a run).
[[gnu::always_inline]] inline unsigned run_stops(__m128i v) {
  // SSE2 has no unsigned byte comparison, and a signed one would take bytes from 0x80 on as
  // negative and so as control characters. The smaller of the byte and 0x1F equals the byte
  // exactly when it is 0x1F or less.
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);
  const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
  const __m128i backslash = _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'));
  return unsigned(_mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(quote, backslash))));
}
#endif

// Past the run of plain bytes at p, sixteen bytes a step where sixteen are
// left (most keys end in the first); the run's bytes past ASCII or-ed
// into `seen` as 0x80.
[[gnu::always_inline]] inline const unsigned char* run_end(const unsigned char* p, const unsigned char* end,
                                                          unsigned& seen) {
#if defined(__SSE2__)
  // Loads happen only with sixteen bytes left, so nothing past the end of the text is read; the
  // byte loop below finishes the tail.
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned high = unsigned(_mm_movemask_epi8(v));
    if (const unsigned stops = run_stops(v); stops != 0) {
      const unsigned first = stops & (0u - stops);  // the first stop's bit
      // Bytes after the stop are not part of this run and must not mark it. With stops at bits 3
      // and 5, first is 8 and first - 1 is 7, which keeps the bits of the three bytes before the
      // stop.
      if ((high & (first - 1)) != 0) seen |= 0x80;
      return p + __builtin_ctz(stops);
    }
    if (high != 0) seen |= 0x80;
    p += 16;
  }
#endif
  // Whole bytes are or-ed here, so seen may pick up low bits as well. ASCII bytes can never set
  // 0x80 between them, which is why callers compare with 0x80 and not with 0.
  unsigned bytes = 0;
  for (; p < end && *p != '"' && *p != '\\' && *p >= 0x20; ++p) bytes |= *p;
  seen |= bytes;
  return p;
}

}  // namespace

// For skipped strings, whose bytes past ASCII are not checked, so what was seen is dropped.
size_t PullReader::string_run_end() const {
  const auto* base = reinterpret_cast<const unsigned char*>(text_.data());
  unsigned seen = 0;
  return static_cast<size_t>(run_end(base + pos_, base + text_.size(), seen) - base);
}

// The same, with the bytes of the run or-ed into `seen`: a string none of
// whose runs has a byte past ASCII is well-formed UTF-8 without a look at
// its characters (its escapes decode to whole characters).
size_t PullReader::string_run_end(unsigned& seen) const {
  const auto* base = reinterpret_cast<const unsigned char*>(text_.data());
  return static_cast<size_t>(run_end(base + pos_, base + text_.size(), seen) - base);
}

// Where the string holding `from` closes (or the end of the text), its
// escapes stepped over unread.
size_t PullReader::escaped_end(size_t from) const {
  const size_t n = text_.size();
  while (from < n && text_[from] != '"') from += text_[from] == '\\' ? 2 : 1;
  // A backslash as the last byte makes the step of two land one past the end, so the result is cut
  // back to the text's size.
  return from < n ? from : n;
}

// Starts just after the opening quote and ends just after the closing one. Without an escape the
// result is a view into the text itself; with one it is a view of scratch_, which the next call
// clears, so a caller that keeps the string must copy it first.
ReadResult<std::string_view> PullReader::parse_string() {
  const size_t opening = pos_;
  // The first byte not yet copied to scratch_. For ab\ncd the run ab is copied, the escape adds a
  // line feed, start moves to c, and cd is added at the closing quote.
  size_t start = pos_;
  bool copied = false;
  scratch_.clear();
  const size_t n = text_.size();
  unsigned seen = 0;
  for (;;) {
    pos_ = string_run_end(seen);
    // The end is tested before the byte at pos_ is read, since a run may stop there for want of
    // text.
    if (pos_ == n) return std::unexpected(error(json_msg::EOF_STRING));
    char c = text_[pos_];
    if (c == '"') {
      std::string_view out;
      if (copied) {
        scratch_.append(text_.data() + start, pos_ - start);
        out = scratch_;
      } else {
        out = text_.substr(start, pos_ - start);
      }
      ++pos_;
      // The check runs on the decoded string, but the place is looked up in the escaped text,
      // because each escape shifts the offsets between the two. By now pos_ is past the closing
      // quote, hence the 1 taken off the length.
      if (seen >= 0x80 && !valid_utf8(out)) [[unlikely]] {
        // placed at the ill-formed byte of the text (an escape writes only
        // well-formed ones), as an error at a byte just read is
        const size_t at = first_ill_formed(text_.substr(opening, pos_ - 1 - opening));
        return std::unexpected(at == std::string_view::npos ? error(json_msg::INVALID_CODE_POINT)
                                                            : positioned(json_msg::INVALID_CODE_POINT, opening + at + 1));
      }
      return out;
    }
    if (c == '\\') {
      // The decoded string is never longer than its escaped text: room for
      // all of it at the first escape, so a long string is not copied at
      // every doubling of its buffer.
      if (!copied) scratch_.reserve(escaped_end(pos_) - start);
      scratch_.append(text_.data() + start, pos_ - start);
      copied = true;
      ++pos_;
      if (auto r = parse_escape(scratch_); !r) return std::unexpected(std::move(r.error()));
      start = pos_;
      continue;
    }
    // The control character is stepped over first, so that the error is placed as one at a byte
    // just read.
    ++pos_;
    return std::unexpected(error(json_msg::CONTROL_CHARACTER));
  }
}

// Entered after the backslash. Appends the decoded character to out and leaves the cursor after
// the escape; out is not cleared, so parse_string can build up its result in one buffer.
ReadResult<void> PullReader::parse_escape(std::string& out) {
  if (at_end()) return std::unexpected(error(json_msg::EOF_STRING));
  char c = text_[pos_++];
  switch (c) {
    case '"': out.push_back('"'); break;
    case '\\': out.push_back('\\'); break;
    case '/': out.push_back('/'); break;
    case 'b': out.push_back('\b'); break;
    case 'f': out.push_back('\f'); break;
    case 'n': out.push_back('\n'); break;
    case 'r': out.push_back('\r'); break;
    case 't': out.push_back('\t'); break;
    case 'u': return parse_unicode_escape(out);
    default: return std::unexpected(error(json_msg::INVALID_ESCAPE));
  }
  return {};
}

ReadResult<uint16_t> PullReader::decode_hex_escape() {
  if (text_.size() - pos_ < 4) {
    pos_ = text_.size();
    return std::unexpected(error(json_msg::EOF_STRING));
  }
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) {
    int h = hex_value(static_cast<unsigned char>(text_[pos_++]));
    if (h < 0) return std::unexpected(error(json_msg::INVALID_ESCAPE));
    // Each digit adds four bits, so 00e9 gives 0xE9, and four digits always fit the 16-bit result.
    v = (v << 4) | static_cast<uint32_t>(h);
  }
  return static_cast<uint16_t>(v);
}

// A `\u` escape after its `u`. A character outside the basic plane is written
// as a surrogate pair; a half of a pair on its own is refused.
ReadResult<void> PullReader::parse_unicode_escape(std::string& out) {
  auto first = decode_hex_escape();
  if (!first) return std::unexpected(std::move(first.error()));
  uint32_t n1 = *first;
  // The second half of a pair cannot come first.
  if (n1 >= 0xDC00 && n1 <= 0xDFFF) return std::unexpected(error(json_msg::LONE_LEADING_SURROGATE));
  // Outside the leading halves D800 to DBFF the unit is a whole character and needs no partner.
  if (n1 < 0xD800 || n1 > 0xDBFF) {
    push_utf8(out, n1);
    return {};
  }
  for (char want : {'\\', 'u'}) {
    if (at_end()) return std::unexpected(error(json_msg::EOF_STRING));
    char c = text_[pos_++];
    if (c != want) return std::unexpected(error(json_msg::UNEXPECTED_END_OF_HEX_ESCAPE));
  }
  auto second = decode_hex_escape();
  if (!second) return std::unexpected(std::move(second.error()));
  uint32_t n2 = *second;
  if (n2 < 0xDC00 || n2 > 0xDFFF) return std::unexpected(error(json_msg::LONE_LEADING_SURROGATE));
  // Each half carries ten bits of the code point less 0x10000. For D83D DE00 these are 0x3D and
  // 0x200, which join to 0xF600 and give U+1F600.
  push_utf8(out, (((n1 - 0xD800) << 10) | (n2 - 0xDC00)) + 0x10000);
  return {};
}

// Passes a string whose opening quote is already eaten, without touching scratch_. Bytes past
// ASCII are accepted unchecked, so a string skipped here may still be refused by parse_string.
ReadResult<void> PullReader::ignore_string() {
  const size_t n = text_.size();
  for (;;) {
    pos_ = string_run_end();
    if (pos_ == n) return std::unexpected(error(json_msg::EOF_STRING));
    char c = text_[pos_++];
    if (c == '"') return {};
    if (c != '\\') return std::unexpected(error(json_msg::CONTROL_CHARACTER));
    if (auto r = ignore_escape(); !r) return r;
  }
}

// Skipping checks an escape's form only: which characters a `\u` names does
// not matter for a value nobody reads.
ReadResult<void> PullReader::ignore_escape() {
  if (at_end()) return std::unexpected(error(json_msg::EOF_STRING));
  char c = text_[pos_++];
  switch (c) {
    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': return {};
    case 'u': {
      auto h = decode_hex_escape();
      if (!h) return std::unexpected(std::move(h.error()));
      return {};
    }
    default: return std::unexpected(error(json_msg::INVALID_ESCAPE));
  }
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

ReadResult<JsonNumber> PullReader::parse_number() {
  // Kept in front of the minus sign, because finish_float converts the number again from its text.
  const size_t start = pos_;
  bool negative = false;
  if (peek() == '-') {
    negative = true;
    eat();
  }
  if (at_end()) return std::unexpected(error(json_msg::EOF_VALUE));
  char c = text_[pos_++];
  uint64_t significand = 0;
  bool nonzero = false;   // some digit of the significand is not 0
  bool is_float = false;  // a fraction, an exponent, or beyond 64 bits
  if (c == '0') {
    // A leading zero must stand alone: 0.5 goes on below, 01 is refused.
    if (is_digit(peek())) return std::unexpected(peek_error(json_msg::INVALID_NUMBER));
  } else if (c >= '1' && c <= '9') {
    significand = static_cast<uint64_t>(c - '0');
    nonzero = true;
    while (is_digit(peek())) {
      uint64_t digit = static_cast<uint64_t>(peek() - '0');
      // Tests whether another digit fits before multiplying, so nothing wraps. At
      // 1844674407370955161 a next digit of 5 gives the largest 64-bit value and passes, while a 6
      // makes the number a float. Further digits are still eaten, since the conversion reads them
      // from the text.
      if (!is_float && significand > (UINT64_MAX - digit) / 10) is_float = true;
      if (!is_float) significand = significand * 10 + digit;
      eat();
    }
  } else {
    return std::unexpected(error(json_msg::INVALID_NUMBER));
  }
  if (peek() == '.') {
    is_float = true;
    eat();
    bool any = false;
    while (is_digit(peek())) {
      // Needed for huge exponents: 0.00e99999999999 is zero and not out of range, but
      // 0.01e99999999999 is an error.
      if (peek() != '0') nonzero = true;
      eat();
      any = true;
    }
    if (!any) {
      if (at_end()) return std::unexpected(peek_error(json_msg::EOF_VALUE));
      return std::unexpected(peek_error(json_msg::INVALID_NUMBER));
    }
  }
  if (peek() == 'e' || peek() == 'E') {
    is_float = true;
    eat();
    bool positive_exp = true;
    if (peek() == '+') {
      eat();
    } else if (peek() == '-') {
      positive_exp = false;
      eat();
    }
    if (at_end()) return std::unexpected(error(json_msg::EOF_VALUE));
    char d = text_[pos_++];
    if (!is_digit(d)) return std::unexpected(error(json_msg::INVALID_NUMBER));
    int64_t exp = d - '0';
    while (is_digit(peek())) {
      int64_t digit = peek() - '0';
      // The same test before multiplying as for the significand, here against 32 bits. It also
      // bounds the exponent that finish_float later adds up without a check.
      if (exp > (INT32_MAX - digit) / 10) {
        // An exponent beyond 32 bits: too large unless it makes the value 0.
        if (nonzero && positive_exp) return std::unexpected(error(json_msg::NUMBER_OUT_OF_RANGE));
        while (is_digit(peek())) eat();
        // The remaining digits have been eaten so that the cursor ends after the number. The
        // result is zero with its sign kept, as for 1e-99999999999.
        JsonNumber z;
        z.kind = JsonNumber::Kind::Float;
        z.f = negative ? -0.0 : 0.0;
        return z;
      }
      exp = exp * 10 + digit;
      eat();
    }
  }
  JsonNumber out;
  if (is_float) {
    auto f = finish_float(negative, start);
    if (!f) return std::unexpected(std::move(f.error()));
    out.kind = JsonNumber::Kind::Float;
    out.f = *f;
  } else if (!negative) {
    out.kind = JsonNumber::Kind::Unsigned;
    out.u = significand;
  } else if (significand == 0 || significand > (uint64_t{1} << 63)) {
    // -0 and integers below i64::MIN are read as doubles
    out.kind = JsonNumber::Kind::Float;
    // The negation is done on the double, which turns 0 into -0.0; an integer could not hold that
    // sign.
    out.f = -static_cast<double>(significand);
  } else {
    out.kind = JsonNumber::Kind::Negative;
    // The subtraction wraps in unsigned arithmetic, so even 2 to the power 63, whose positive
    // value has no int64_t, comes out as the smallest one.
    out.i = static_cast<int64_t>(0 - significand);
  }
  return out;
}

// Converts the text from start to the cursor, whose form parse_number has already checked.
// from_chars reports too large and too small with the same code and leaves v alone, so the rest of
// the method tells the two apart.
ReadResult<double> PullReader::finish_float(bool negative, size_t start) {
  const char* first = text_.data() + start;
  const char* last = text_.data() + pos_;
  double v = 0;
  auto res = std::from_chars(first, last, v);
  if (res.ec == std::errc{}) return v;
  // Out of range: decide between overflow (an error) and underflow (zero)
  // by the position of the first significant digit and the exponent.
  const char* p = first + (negative ? 1 : 0);
  // For 123.4e400 three digits before the point and the exponent make 403, which is an overflow.
  // For 0.001e-400 the two zeros after the point give -2 and the sum is -402, which becomes zero.
  int64_t magnitude = 0;  // decimal exponent of the first significant digit, + 1
  bool seen_point = false, seen_digit = false;
  int64_t lead = 0;
  for (; p < last && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      seen_point = true;
      continue;
    }
    // Zeros ahead of the first significant digit do not count as digits; after the point each one
    // moves the value down a decimal place.
    if (!seen_digit && *p == '0') {
      if (seen_point) --lead;
      continue;
    }
    if (!seen_digit) seen_digit = true;
    if (!seen_point) ++magnitude;
  }
  magnitude += lead;
  if (p < last) {
    ++p;
    bool neg_exp = false;
    if (*p == '+' || *p == '-') neg_exp = *p++ == '-';
    int64_t e = 0;
    for (; p < last; ++p) e = e * 10 + (*p - '0');
    magnitude += neg_exp ? -e : e;
  }
  // A value that does not fit a double is far from 1 on either side, so the sign of the magnitude
  // is enough to decide.
  if (magnitude > 0) return std::unexpected(error(json_msg::NUMBER_OUT_OF_RANGE));
  return negative ? -0.0 : 0.0;
}

// Follows the grammar of parse_number but computes nothing, so a number too large for a double,
// such as 1e999, is skipped without an error.
ReadResult<void> PullReader::ignore_number() {
  if (peek() == '-') eat();
  // The end of the text is turned into 0, which is neither a digit nor a sign and so falls to the
  // invalid-number error.
  int c = at_end() ? 0 : static_cast<unsigned char>(text_[pos_++]);
  if (c == '0') {
    if (is_digit(peek())) return std::unexpected(peek_error(json_msg::INVALID_NUMBER));
  } else if (c >= '1' && c <= '9') {
    while (is_digit(peek())) eat();
  } else {
    return std::unexpected(error(json_msg::INVALID_NUMBER));
  }
  if (peek() == '.') {
    eat();
    bool any = false;
    while (is_digit(peek())) {
      eat();
      any = true;
    }
    if (!any) return std::unexpected(peek_error(json_msg::INVALID_NUMBER));
  }
  if (peek() == 'e' || peek() == 'E') {
    eat();
    if (peek() == '+' || peek() == '-') eat();
    int d = at_end() ? 0 : static_cast<unsigned char>(text_[pos_++]);
    if (!is_digit(d)) return std::unexpected(error(json_msg::INVALID_NUMBER));
    while (is_digit(peek())) eat();
  }
  return {};
}

// Writes the fewest digits that read back as the same double, always with a point or an exponent
// so that it cannot be taken for an integer. The value must be finite, because the text is split
// at its exponent letter.
std::string shortest_float_text(double v) {
  // Negative zero equals 0 too, so its sign has to be asked for separately.
  if (v == 0) return std::signbit(v) ? "-0.0" : "0.0";
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
  std::string out;
  if (s.front() == '-') {
    out.push_back('-');
    s.remove_prefix(1);
  }
  size_t e = s.find('e');
  std::string digits;
  for (char c : s.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exp10 = 0;
  // from_chars does not accept a plus sign, so it is stepped over; a minus is left for it to read.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  const int length = static_cast<int>(digits.size());
  const int kk = exp10 + 1;  // 10^(kk-1) <= |v| < 10^kk
  const int k = kk - length;
  // All digits lie before the point: 1500 has digits 15 and kk 4, so two zeros and .0 are added.
  // The limit of 16 makes 1e15 print in full and 1e16 with an exponent.
  if (k >= 0 && kk <= 16) {
    out += digits;
    out.append(static_cast<size_t>(kk - length), '0');
    out += ".0";
  } else if (kk > 0 && kk <= 16) {
    // The point falls among the digits: 12345 with kk 2 gives 12.345.
    out.append(digits, 0, static_cast<size_t>(kk));
    out.push_back('.');
    out.append(digits, static_cast<size_t>(kk));
  } else if (kk > -5 && kk <= 0) {
    // The value is below 1: digits 12 with kk -3 give 0.00012. From kk -5 down the exponent form
    // takes over, so 0.0000012 is written 1.2e-6.
    out += "0.";
    out.append(static_cast<size_t>(-kk), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (length > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('e');
    out += std::to_string(kk - 1);
  }
  return out;
}

// The wording depends on how the number was read, not on its value: 3 is an integer, 3.0 a
// floating point, and so is -0, which parse_number returns as a double.
std::string found_number_text(const JsonNumber& n) {
  switch (n.kind) {
    case JsonNumber::Kind::Unsigned: return "integer `" + std::to_string(n.u) + "`";
    case JsonNumber::Kind::Negative: return "integer `" + std::to_string(n.i) + "`";
    case JsonNumber::Kind::Float: break;
  }
  return "floating point `" + shortest_float_text(n.f) + "`";
}

// ---------------------------------------------------------------------------
// Skipping a whole value
// ---------------------------------------------------------------------------

// The open arrays and objects are kept on a byte stack in the heap, so a
// value nested millions deep is skipped without recursion.
ReadResult<void> PullReader::skip_value() {
  // An earlier skip that ended in an error may have left frames behind.
  skip_stack_.clear();
  for (;;) {
    // Each turn of the outer loop reads one value; the code after the switch brings the cursor to
    // where the next one must start.
    int c = peek_ws();
    if (c < 0) return std::unexpected(peek_error(json_msg::EOF_VALUE));
    bool opened = false;
    switch (c) {
      case 'n':
        eat();
        if (auto r = parse_ident("ull"); !r) return r;
        break;
      case 't':
        eat();
        if (auto r = parse_ident("rue"); !r) return r;
        break;
      case 'f':
        eat();
        if (auto r = parse_ident("alse"); !r) return r;
        break;
      case '"':
        eat();
        if (auto r = ignore_string(); !r) return r;
        break;
      case '[':
      case '{':
        eat();
        skip_stack_.push_back(static_cast<uint8_t>(c));
        opened = true;
        break;
      default:
        if (c == '-' || is_digit(c)) {
          if (auto r = ignore_number(); !r) return r;
          break;
        }
        return std::unexpected(peek_error(json_msg::EXPECTED_VALUE));
    }
    if (skip_stack_.empty()) return {};
    // After a value (or just after an opening bracket): close every frame
    // that ends here, then expect the next element or member.
    bool accept_comma = !opened;
    // A comma is taken only after a value. Right after an opening bracket it falls out of this
    // loop, so [, fails as a missing value and {, as a missing key. After a comma the loop is left
    // at once, so [1,] fails because ] starts no value.
    for (;;) {
      uint8_t frame = skip_stack_.back();
      int d = peek_ws();
      if (d < 0) {
        return std::unexpected(
            peek_error(frame == '[' ? json_msg::EOF_LIST : json_msg::EOF_OBJECT));
      }
      if (d == ',' && accept_comma) {
        eat();
        break;
      }
      if ((d == ']' && frame == '[') || (d == '}' && frame == '{')) {
        eat();
        skip_stack_.pop_back();
        if (skip_stack_.empty()) return {};
        // The container just closed is itself a value of the one around it, so a comma may follow
        // it there.
        accept_comma = true;
        continue;
      }
      if (accept_comma) {
        return std::unexpected(peek_error(frame == '[' ? json_msg::EXPECTED_LIST_COMMA_OR_END
                                                        : json_msg::EXPECTED_OBJECT_COMMA_OR_END));
      }
      break;
    }
    // In an object the key and its colon are passed here, so the next turn finds the member's
    // value, just as it finds an element in an array. The stack cannot be empty at this point, as
    // both places that empty it return.
    if (skip_stack_.back() == '{') {
      int d = peek_ws();
      if (d < 0) return std::unexpected(peek_error(json_msg::EOF_OBJECT));
      if (d != '"') return std::unexpected(peek_error(json_msg::KEY_MUST_BE_STRING));
      eat();
      if (auto r = ignore_string(); !r) return r;
      d = peek_ws();
      if (d < 0) return std::unexpected(peek_error(json_msg::EOF_OBJECT));
      if (d != ':') return std::unexpected(peek_error(json_msg::EXPECTED_COLON));
      eat();
    }
  }
}

// ---------------------------------------------------------------------------
// Wrong-kind messages
// ---------------------------------------------------------------------------

ReadError PullReader::invalid_type(std::string_view expected) {
  // Builds the message for a value of the wrong kind by reading that value, so the cursor moves
  // past a scalar. If the scalar is itself malformed, its own error is returned instead. For 12
  // where a string was expected, the text names the integer 12 and then the expected kind.
  std::string found;
  int c = peek();
  switch (c) {
    case -1: return peek_error(json_msg::EOF_VALUE);
    case 'n':
      eat();
      if (auto r = parse_ident("ull"); !r) return std::move(r.error());
      found = "null";
      break;
    case 't':
      eat();
      if (auto r = parse_ident("rue"); !r) return std::move(r.error());
      found = "boolean `true`";
      break;
    case 'f':
      eat();
      if (auto r = parse_ident("alse"); !r) return std::move(r.error());
      found = "boolean `false`";
      break;
    case '"': {
      eat();
      auto s = parse_string();
      if (!s) return std::move(s.error());
      found = "string " + debug_quote(*s);
      break;
    }
    // Containers are named without being read, so the cursor stays on the bracket.
    case '[': found = "sequence"; break;
    case '{': found = "map"; break;
    default:
      if (c == '-' || is_digit(c)) {
        auto n = parse_number();
        if (!n) return std::move(n.error());
        found = found_number_text(*n);
        break;
      }
      return peek_error(json_msg::EXPECTED_VALUE);
  }
  std::string message = "invalid type: ";
  message += found;
  message += ", expected ";
  message += expected;
  return error(message);
}

// ---------------------------------------------------------------------------
// Arrays and objects
// ---------------------------------------------------------------------------

ReadResult<bool> PullReader::has_next_element(bool& first) {
  // The caller keeps first, true before the first element, and passes it on every call. True
  // leaves the cursor at the next element; false leaves it on the closing bracket, which is not
  // eaten.
  int c = peek_ws();
  if (c < 0) return std::unexpected(peek_error(json_msg::EOF_LIST));
  if (c == ']') return false;
  if (first) {
    first = false;
    return true;
  }
  if (c != ',') return std::unexpected(peek_error(json_msg::EXPECTED_LIST_COMMA_OR_END));
  eat();
  c = peek_ws();
  // A bracket after a comma is told apart here, so [1,] gets the trailing-comma error and not one
  // about a missing value.
  if (c == ']') return std::unexpected(peek_error(json_msg::TRAILING_COMMA));
  if (c < 0) return std::unexpected(peek_error(json_msg::EOF_VALUE));
  return true;
}

// Works as has_next_element does, but true also promises that the cursor stands on the key's
// opening quote.
ReadResult<bool> PullReader::has_next_key(bool& first) {
  int c = peek_ws();
  if (c < 0) return std::unexpected(peek_error(json_msg::EOF_OBJECT));
  if (c == '}') return false;
  if (first) {
    first = false;
  } else {
    if (c != ',') return std::unexpected(peek_error(json_msg::EXPECTED_OBJECT_COMMA_OR_END));
    eat();
    c = peek_ws();
    if (c < 0) return std::unexpected(peek_error(json_msg::EOF_VALUE));
    if (c == '}') return std::unexpected(peek_error(json_msg::TRAILING_COMMA));
  }
  if (c != '"') return std::unexpected(peek_error(json_msg::KEY_MUST_BE_STRING));
  return true;
}

ReadResult<std::string_view> PullReader::parse_key() {
  // Eats the opening quote without looking, so has_next_key must have returned true just before. A
  // key with escapes is a view of scratch_ and has to be used or copied before the member's value
  // is read as a string.
  eat();
  return parse_string();
}

ReadResult<void> PullReader::parse_colon() {
  int c = peek_ws();
  if (c < 0) return std::unexpected(peek_error(json_msg::EOF_OBJECT));
  if (c != ':') return std::unexpected(peek_error(json_msg::EXPECTED_COLON));
  eat();
  return {};
}

// Closes an array whose reader wants no more elements. A further element is therefore an error: a
// comma followed by the bracket is a trailing comma, and anything else is trailing characters.
ReadResult<void> PullReader::end_seq() {
  int c = peek_ws();
  if (c == ']') {
    eat();
    return {};
  }
  if (c < 0) return std::unexpected(peek_error(json_msg::EOF_LIST));
  if (c == ',') {
    eat();
    if (peek_ws() == ']') return std::unexpected(peek_error(json_msg::TRAILING_COMMA));
  }
  return std::unexpected(peek_error(json_msg::TRAILING_CHARACTERS));
}

ReadResult<void> PullReader::end_map() {
  int c = peek_ws();
  if (c == '}') {
    eat();
    return {};
  }
  if (c < 0) return std::unexpected(peek_error(json_msg::EOF_OBJECT));
  // Unlike in end_seq, what follows the comma is not looked at, and the comma is not eaten.
  if (c == ',') return std::unexpected(peek_error(json_msg::TRAILING_COMMA));
  return std::unexpected(peek_error(json_msg::TRAILING_CHARACTERS));
}

// Moves the cursor exactly as end_seq does in each case but reports nothing; the last peek_ws is
// called for the white space it passes, and its result is dropped.
void PullReader::pass_seq_end() {
  int c = peek_ws();
  if (c == ']') {
    eat();
  } else if (c == ',') {
    eat();
    peek_ws();
  }
}

void PullReader::pass_map_end() {
  // end_map moves past nothing but the closing brace, so this does the same without the errors.
  if (peek_ws() == '}') eat();
}

// White space after the value is allowed; any other byte is an error, whose line and column are
// filled in here before it is returned.
ReadResult<void> PullReader::end_document() {
  if (peek_ws() >= 0) {
    ReadError e = peek_error(json_msg::TRAILING_CHARACTERS);
    fix_position(e);
    return std::unexpected(std::move(e));
  }
  return {};
}

// The string's escapes are read by parse_escape, into the scratch buffer
// one at a time, for their errors and their decoded lengths. The escaped
// text is well-formed UTF-8 exactly when its decoded bytes are (an escape
// decodes to whole characters, none starting with a continuation byte), so
// it is checked in their place.
ReadResult<PullReader::EscapedString> PullReader::scan_string() {
  const size_t opening = pos_;
  EscapedString s{{}, {}, false};
  unsigned seen = 0;
  for (size_t start = pos_;; start = pos_) {
    pos_ = string_run_end(seen);
    if (pos_ == text_.size()) return std::unexpected(error(json_msg::EOF_STRING));
    const char c = text_[pos_];
    // The first backslash always ends the first run, so start still equals opening and the run
    // recorded below begins at offset 0. A string without escapes records no places, and its raw
    // text is already its value.
    if (c == '\\' && !s.escaped) {
      s.escaped = true;
      s.places.reserve(escaped_end(pos_) - opening);
    }
    if (s.escaped) s.places.run(start - opening, pos_ - start);
    if (c != '\\') break;
    ++pos_;
    // At the end of the text this branch is passed over, and parse_escape below reports the
    // unfinished string.
    if (!at_end() && text_[pos_] != 'u') {  // one byte, checked as a skipped string's escape is
      if (auto r = ignore_escape(); !r) return std::unexpected(std::move(r.error()));
      s.places.escape(1);
      continue;
    }
    // Cleared for each escape so that its size afterwards is the decoded length of that one alone.
    // This also overwrites what an earlier parse_string may have returned a view of.
    scratch_.clear();
    if (auto r = parse_escape(scratch_); !r) return std::unexpected(std::move(r.error()));
    s.places.escape(scratch_.size());
  }
  ++pos_;
  // The loop ends at a quote or at a control character; both are stepped over first, and the byte
  // just passed tells which it was.
  if (text_[pos_ - 1] != '"') return std::unexpected(error(json_msg::CONTROL_CHARACTER));
  s.raw = text_.substr(opening, pos_ - 1 - opening);
  if (seen >= 0x80) [[unlikely]]
    if (const size_t at = first_ill_formed(s.raw); at != std::string_view::npos)
      return std::unexpected(positioned(json_msg::INVALID_CODE_POINT, opening + at + 1));  // where parse_string places it
  return s;
}

}  // namespace korvel
