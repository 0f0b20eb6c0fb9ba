#include "frontend/bindings/nesting_estimate.h"

namespace korvel::py {

namespace {

bool word_byte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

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
  for (++i; i < s.size(); ++i) {
    if (s[i] == q) {
      if (i + 1 < s.size() && s[i + 1] == q) {
        ++i;
        continue;
      }
      return i + 1;
    }
  }
  return s.size();
}

}  // namespace

uint64_t nesting_estimate(std::string_view s) {
  uint64_t brackets = 0, cases = 0, prefix_run = 0, deepest = 0;
  auto note = [&] {
    const uint64_t here = brackets + cases + prefix_run;
    if (here > deepest) deepest = here;
  };
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case ' ': case '\t': case '\n': case '\r':
        ++i;
        continue;
      case '\'': case '"': case '`':
        i = skip_quoted(s, i, static_cast<char>(c));
        prefix_run = 0;
        continue;
      case '(': case '[':
        ++brackets;
        ++i;
        prefix_run = 0;
        note();
        continue;
      case ')': case ']':
        if (brackets > 0) --brackets;
        ++i;
        prefix_run = 0;
        continue;
      case '-':
        if (i + 1 < s.size() && s[i + 1] == '-') {
          while (i < s.size() && s[i] != '\n') ++i;
          continue;
        }
        [[fallthrough]];
      case '+': case '~': case '!':
        ++prefix_run;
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
          if (word_is(w, "NOT")) {
            ++prefix_run;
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
    ++i;
  }
  return deepest;
}

uint64_t document_nesting_estimate(std::string_view s) {
  // a level of the parse holds a node's object, its member's array or
  // object, and the node below: about five of them
  constexpr uint64_t JSON_LEVELS_A_LEVEL = 5;
  uint64_t depth = 0, deepest = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    switch (s[i]) {
      case '"':
        for (++i; i < s.size() && s[i] != '"'; ++i)
          if (s[i] == '\\') ++i;
        break;
      case '{': case '[':
        if (++depth > deepest) deepest = depth;
        break;
      case '}': case ']':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest / JSON_LEVELS_A_LEVEL;
}

}  // namespace korvel::py
