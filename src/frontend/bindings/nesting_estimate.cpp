#include "frontend/bindings/nesting_estimate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "syntax/vocab/keywords.h"

namespace korvel::py {

namespace {

// What a byte is to the scan, by byte (one look-up a byte, its most
// frequent question): a byte of a word (a name, a keyword, a number), a
// blank, one that means nothing to it (`,`, `=`, `.`), or one it reads.
enum ByteKind : uint8_t { READ, WORD, BLANK, PLAIN };
constexpr std::array<ByteKind, 256> BYTE_KINDS = [] {
  std::array<ByteKind, 256> t{};
  for (int c = 0; c < 256; ++c) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    const bool read = c == '\'' || c == '"' || c == '`' || c == '(' || c == '[' || c == ')' || c == ']' || c == '-' ||
                      c == '+' || c == '~' || c == '!' || c == '/';
    t[c] = word ? WORD : blank ? BLANK : read ? READ : PLAIN;
  }
  return t;
}();

bool word_byte(unsigned char c) { return BYTE_KINDS[c] == WORD; }

bool word_is(std::string_view w, std::string_view upper) {
  if (w.size() != upper.size()) return false;
  for (size_t i = 0; i < w.size(); ++i) {
    if ((w[i] & ~0x20) != upper[i]) return false;
  }
  return true;
}

// The index past a quoted run that opened at `i` with `q`, a doubled quote
// kept inside.
size_t skip_quoted(std::string_view s, size_t i, char q) {
  for (++i; i < s.size();) {
    const size_t at = s.find(q, i);
    if (at == std::string_view::npos) break;
    if (at + 1 < s.size() && s[at + 1] == q) {
      i = at + 2;
      continue;
    }
    return at + 1;
  }
  return s.size();
}

// How many bytes from `i` on are `c`, counted in whole steps of eight.
size_t same_bytes_ahead(std::string_view s, size_t i, char c) {
  const uint64_t all = 0x0101010101010101ULL * static_cast<unsigned char>(c);
  size_t n = 0;
  while (i + n + 8 <= s.size()) {
    uint64_t word;
    std::memcpy(&word, s.data() + i + n, 8);
    if (word != all) break;
    n += 8;
  }
  return n;
}

}  // namespace

namespace {

// Levels of nesting in 256ths: a bracket opened right inside another of its
// own form costs the stack a small part of another level. The parser reads
// such runs in a loop: a call nested in the first argument of a call
// (`f(g(h(x)))`, some 6 bytes of stack a level through every call, counted
// as a 256th of a level, 16 bytes in an optimized build) and a parenthesis
// right inside a parenthesis (`((x))`, some 120 bytes, counted as a 16th,
// 256 bytes), where a CASE arm, a subquery or a call in a later argument
// takes 2-4 KB (a whole level, LEVEL_STACK_TYPICAL). Counted as whole
// levels, such a text of 4,000 levels went to the other thread's stack from
// every caller's, though it needs 24 KB of it. A call word that is a keyword
// (CAST, COALESCE, ROW) has a reading of its own, which nests in frames, and
// counts whole. A CASE in an arm of another and a CAST in another take less
// (some 1.4 KB and 1.2 KB a level) but count whole all the same: nested some
// thousands deep they need megabytes of stack, which the main thread's
// stack faults in 4 KB at a time as it grows, where the thread kept for
// deep calls takes huge pages (a first CASE of 4,090 levels faulted 1,983
// pages on the main thread, 649 on that thread, and took twice as long).
constexpr uint64_t WHOLE = 256, LOOPED_PAREN = 16, LOOPED_CALL = 1;

// The brackets open at a point of the scan, as runs of one weight (a run
// of `((((`, or of `f(g(h(`, is one entry), so that each closing takes off
// what its opening added.
class OpenBrackets {
 public:
  void open(uint64_t weight, uint64_t n) {
    if (!runs_.empty() && runs_.back().weight == weight) {
      runs_.back().count += n;
    } else {
      runs_.push_back(Run{weight, n});
    }
    units_ += weight * n;
  }
  // (a closing with none open is passed over)
  void close(uint64_t n) {
    while (n > 0 && !runs_.empty()) {
      Run& r = runs_.back();
      const uint64_t k = std::min(n, r.count);
      r.count -= k;
      n -= k;
      units_ -= k * r.weight;
      if (r.count == 0) runs_.pop_back();
    }
  }
  uint64_t units() const { return units_; }

 private:
  struct Run {
    uint64_t weight, count;
  };
  std::vector<Run> runs_;
  uint64_t units_ = 0;
};

// What the last token the scan read was, for the weight of a bracket right
// after it.
enum class Before : uint8_t {
  OTHER,
  PAREN,      // a `(` that opens no call
  CALL,       // the `(` of a call
  WORD,       // a word: a `(` right after it opens a call
  CALL_WORD,  // a word not a keyword, right inside a call's `(`
};

// The estimate of a text whose line breaks are written `line_break`: a line
// break, or the escape of one in a document's source.
uint64_t nesting_of(std::string_view s, std::string_view line_break) {
  OpenBrackets brackets;
  uint64_t cases = 0, prefix_run = 0, deepest = 0;
  Before before = Before::OTHER;
  size_t word_end = 0;  // where the last word read ends
  auto note = [&] {
    const uint64_t here = brackets.units() + (cases + prefix_run) * WHOLE;
    if (here > deepest) deepest = here;
  };
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const ByteKind kind = BYTE_KINDS[c];
    if (kind == BLANK) {
      ++i;
      continue;
    }
    if (kind == PLAIN) {
      prefix_run = 0;
      before = Before::OTHER;
      ++i;
      continue;
    }
    switch (c) {
      case ' ': case '\t': case '\n': case '\r':
        ++i;
        continue;
      case '\'': case '"': case '`':
        i = skip_quoted(s, i, static_cast<char>(c));
        prefix_run = 0;
        before = Before::OTHER;
        continue;
      case '(': case '[':
        // a run of openings at once, eight at a step where a parenthesis
        // is in parentheses: the deepest point is at its end
        while (i < s.size() && (s[i] == '(' || s[i] == '[')) {
          if (s[i] == '[') {
            brackets.open(WHOLE, 1);
            before = Before::OTHER;
            ++i;
            continue;
          }
          if (before == Before::PAREN) {
            const size_t eights = same_bytes_ahead(s, i, '(');
            if (eights > 0) {
              brackets.open(LOOPED_PAREN, eights);
              i += eights;
              continue;
            }
          }
          const bool call = (before == Before::WORD || before == Before::CALL_WORD) && word_end == i;
          brackets.open(before == Before::PAREN                      ? LOOPED_PAREN
                        : call && before == Before::CALL_WORD ? LOOPED_CALL
                                                              : WHOLE,
                        1);
          before = call ? Before::CALL : Before::PAREN;
          ++i;
        }
        prefix_run = 0;
        note();
        continue;
      case ')': case ']': {
        const size_t eights = same_bytes_ahead(s, i, ')');
        brackets.close(eights);
        i += eights;
        while (i < s.size() && (s[i] == ')' || s[i] == ']')) {
          brackets.close(1);
          ++i;
        }
        prefix_run = 0;
        before = Before::OTHER;
        continue;
      }
      case '-':
        if (i + 1 < s.size() && s[i + 1] == '-') {
          // most are short: passed byte by byte, their end where a line
          // break's first byte starts it
          const char first = line_break[0];
          for (i += 2; i < s.size(); ++i) {
            if (s[i] == first && s.substr(i, line_break.size()) == line_break) break;
          }
          continue;
        }
        [[fallthrough]];
      case '+': case '~': case '!':
        ++prefix_run;
        before = Before::OTHER;
        ++i;
        note();
        continue;
      case '/':
        if (i + 1 < s.size() && s[i + 1] == '*') {
          const size_t end = s.find("*/", i + 2);
          i = end == std::string_view::npos ? s.size() : end + 2;
          continue;
        }
        break;
      default:
        if (word_byte(c)) {
          const size_t start = i;
          while (i < s.size() && word_byte(static_cast<unsigned char>(s[i]))) ++i;
          const std::string_view w = s.substr(start, i - start);
          word_end = i;
          // (a keyword is looked up only right inside a call)
          before = before == Before::CALL && lookup_keyword(w) == NO_KEYWORD ? Before::CALL_WORD : Before::WORD;
          if (word_is(w, "NOT")) {
            ++prefix_run;
            before = Before::OTHER;
            note();
            continue;
          }
          prefix_run = 0;
          if (word_is(w, "CASE")) {
            ++cases;
            note();
          } else if (word_is(w, "END") && cases > 0) {
            --cases;
          }
          continue;
        }
        break;
    }
    prefix_run = 0;
    before = Before::OTHER;
    ++i;
  }
  return (deepest + WHOLE - 1) / WHOLE;
}

}  // namespace

uint64_t nesting_estimate(std::string_view s) { return nesting_of(s, "\n"); }

namespace {

// The deepest point of a JSON text by its objects and arrays, its strings
// skipped, starting `depth` deep.
uint64_t json_depth(std::string_view s, uint64_t depth) {
  uint64_t deepest = depth;
  for (size_t i = 0; i < s.size(); ++i) {
    switch (s[i]) {
      case '{': case '[':
        if (++depth > deepest) deepest = depth;
        break;
      case '}': case ']':
        if (depth > 0) --depth;
        break;
      case '"':
        // past its closing quote: the first one after an even run of
        // backslashes
        for (++i;; ++i) {
          i = s.find('"', i);
          if (i == std::string_view::npos) return deepest;
          size_t backslashes = 0;
          while (s[i - backslashes - 1] == '\\') ++backslashes;
          if (backslashes % 2 == 0) break;
        }
        break;
      default:
        break;
    }
  }
  return deepest;
}

}  // namespace

uint64_t document_nesting_estimate(std::string_view s) {
  // A document as parse writes it names its source among its first members:
  // the source's nesting is the tree's (a chain of operators nests deep in
  // the document's objects, but its readers and writers walk it as a run).
  // Its escapes (`\"`, `\n`) read as the bytes around them do, which moves
  // the count little. A document without it is read here first, as any
  // call is.
  constexpr std::string_view KEY = "\"source\":\"";
  constexpr size_t HEAD = 256;
  const size_t key = s.substr(0, HEAD).find(KEY);
  if (key == std::string_view::npos) return 0;
  const size_t start = key + KEY.size();
  // its closing quote: the first one after an even run of backslashes
  size_t end = start;
  for (;; ++end) {
    end = s.find('"', end);
    if (end == std::string_view::npos) {
      end = s.size();
      break;
    }
    size_t backslashes = 0;
    while (end - backslashes > start && s[end - backslashes - 1] == '\\') ++backslashes;
    if (backslashes % 2 == 0) break;
  }
  // A source longer than the rest of its document (long comments, long
  // strings) holds a small tree: the depth of the rest's objects bounds
  // every level the call nests (each takes one), and is the shorter read.
  // It counts a chain's links, so it may send such a call to the kept stack
  // when it had no need: that costs a thread switch, not a second run.
  const std::string_view rest = end < s.size() ? s.substr(end + 1) : std::string_view{};
  if (end - start > rest.size()) return json_depth(rest, 1);
  return nesting_of(s.substr(start, end - start), "\\n");
}

}  // namespace korvel::py
