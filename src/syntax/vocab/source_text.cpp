#include "syntax/vocab/source_text.h"

#include <array>
#include <bit>
#include <cstring>

#include "syntax/unicode/unicode.h"
#include "syntax/vocab/byte_words.h"

namespace korvel {

namespace {

// The byte a short escape `\c` stands for (the reader let no other letter
// through).
constexpr std::array<char, 256> SHORT_ESCAPES = [] {
  std::array<char, 256> t{};
  t['"'] = '"';
  t['\\'] = '\\';
  t['/'] = '/';
  t['b'] = '\b';
  t['f'] = '\f';
  t['n'] = '\n';
  t['r'] = '\r';
  t['t'] = '\t';
  return t;
}();

char short_escape(char c) { return SHORT_ESCAPES[static_cast<unsigned char>(c)]; }

// The four hex digits of a `\u` escape (checked when the string was read).
uint32_t hex4(const char* p) {
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t c = static_cast<unsigned char>(p[k]);
    v = (v << 4) | (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return v;
}


// How many of the `max` bytes at `p` come before a backslash.
size_t plain_run(const char* p, size_t max) {
  size_t i = 0;
  // the runs between escapes are short: a word at a time first, a longer
  // one in a call
  for (; max - i >= 8 && i < 64; i += 8) {
    if (const uint64_t found = byte_flags(byte_word(p + i), '\\')) return i + first_flagged(found);
  }
  if (max - i >= 8) {
    const void* escape = std::memchr(p + i, '\\', max - i);
    return escape != nullptr ? size_t(static_cast<const char*>(escape) - p) : max;
  }
  while (i < max && p[i] != '\\') ++i;
  return i;
}

}  // namespace

EscapedSource::Unit EscapedSource::decode_unit(const char* escape) {
  Unit u{};
  if (escape[1] != 'u') {
    u.bytes[0] = short_escape(escape[1]);
    u.size = 1;
    u.raw_size = 2;
    return u;
  }
  uint32_t cp = hex4(escape + 2);
  u.raw_size = 6;
  if (cp >= 0xD800 && cp <= 0xDBFF) {  // the reader let only a whole pair through
    cp = (((cp - 0xD800) << 10) | (hex4(escape + 8) - 0xDC00)) + 0x10000;
    u.raw_size = 12;
  }
  u.size = uint8_t(encode_utf8(cp, u.bytes));
  return u;
}

void EscapedSource::Places::note(size_t n, bool in_escape) {
  for (; next_ < decoded_ + n; next_ += PLACE_STRIDE) {
    const size_t into = next_ - decoded_;
    marks_.push_back(in_escape ? (uint64_t(raw_) << 2) | into : uint64_t(raw_ + into) << 2);
  }
}

EscapedSource::EscapedSource(std::string_view raw, Places places)
    : raw_(raw), size_(places.decoded_), marks_(std::move(places.marks_)) {
  recent_.fill(Place{SIZE_MAX, 0});
}

EscapedSource::Place EscapedSource::place_of(size_t pos) const {
  const uint64_t mark = marks_[pos / PLACE_STRIDE];
  Place p{pos / PLACE_STRIDE * PLACE_STRIDE - (mark & 3), size_t(mark >> 2)};
  // the cursor, or the place kept for `pos`'s stretch, when it lies between
  // the mark and `pos`, is nearer
  if (cursor_.decoded <= pos && cursor_.decoded > p.decoded) p = cursor_;
  const Place& recent = recent_[pos / RECENT_STRIDE % RECENT_SLOTS];
  if (recent.decoded <= pos && recent.decoded > p.decoded) p = recent;
  // the stretches a scan enters keep the first character that starts in
  // them: in a run of bytes as they are, the byte at the stretch's start
  auto run_to = [this](Place& p, size_t n) {
    for (size_t at = (p.decoded / RECENT_STRIDE + 1) * RECENT_STRIDE; at <= p.decoded + n; at += RECENT_STRIDE)
      keep_recent(Place{at, p.raw + (at - p.decoded)});
    p.decoded += n;
    p.raw += n;
  };
  for (;;) {
    const size_t want = pos - p.decoded;
    const size_t run = plain_run(raw_.data() + p.raw, want);
    run_to(p, run);
    if (run == want) break;
    // a short escape stands for one byte; only `\u` needs decoding
    const char* escape = raw_.data() + p.raw;
    const Unit u = escape[1] != 'u' ? Unit{{}, 1, 2} : decode_unit(escape);
    if (pos < p.decoded + u.size) break;
    const Place next{p.decoded + u.size, p.raw + u.raw_size};
    // (an escape's four bytes at most cross one stretch's start)
    if (next.decoded / RECENT_STRIDE != p.decoded / RECENT_STRIDE) keep_recent(next);
    p = next;
  }
  cursor_ = p;
  return p;
}

std::string_view EscapedSource::slice(size_t pos, size_t n) const {
  if (pos >= size_) return {};
  if (n > size_ - pos) n = size_ - pos;
  if (n == 0) return {};
  const Place p = place_of(pos);
  if (p.decoded == pos && plain_run(raw_.data() + p.raw, n) == n) return raw_.substr(p.raw, n);
  if (!copies_.empty() && last_copy_at_ == pos && copies_.back().size() == n) return copies_.back();
  last_copy_at_ = pos;
  std::string& copy = copies_.emplace_back();
  copy.reserve(n);
  for_each_piece(pos, n, [&copy](std::string_view piece) { copy.append(piece); });
  return copy;
}

std::string_view EscapedSource::next_piece(Place& p, size_t& skip, size_t end, char* buffer) const {
  const char* r = raw_.data() + p.raw;
  size_t d = p.decoded;
  if (skip == 0 && *r != '\\') {
    const size_t run = plain_run(r, end - d);
    if (run >= LONG_RUN) {
      p = Place{d + run, p.raw + run};
      return std::string_view(r, run);
    }
  }
  char* out = buffer;
  // an escape that `end` cuts in two, or the one `skip` starts inside of,
  // gives part of its bytes
  auto put_unit = [&] {
    const Unit u = decode_unit(r);
    const size_t take = end - d < size_t(u.size) ? end - d : size_t(u.size);
    std::memcpy(out, u.bytes + skip, take - skip);
    out += take - skip;
    skip = 0;
    d += u.size;
    r += u.raw_size;
  };
  if (skip > 0) put_unit();
  // room for a word stored whole and, after the run it keeps (seven bytes
  // at most), an escape's bytes (four at most)
  for (char* const full = buffer + PIECE - 8 - 4; d < end && out <= full;) {
    if (end - d >= 8) {
      // the word is stored whole and the bytes before its first backslash
      // kept: a run of any length up to eight in one step
      const uint64_t w = byte_word(r);
      const uint64_t flags = byte_flags(w, '\\');
      const size_t run = flags != 0 ? first_flagged(flags) : 8;
      std::memcpy(out, &w, 8);
      out += run;
      r += run;
      d += run;
      if (run == 8) continue;
    } else if (*r != '\\') {
      *out++ = *r++;
      ++d;
      continue;
    }
    if (r[1] != 'u') {
      *out++ = short_escape(r[1]);
      r += 2;
      ++d;
    } else {
      put_unit();
    }
  }
  p = Place{d, size_t(r - raw_.data())};
  return std::string_view(buffer, size_t(out - buffer));
}

char EscapedSource::at(size_t pos) const {
  const Place p = place_of(pos);
  if (raw_[p.raw] != '\\') return raw_[p.raw];
  return decode_unit(raw_.data() + p.raw).bytes[pos - p.decoded];
}

}  // namespace korvel
