// Leading-word rules: how a dispatcher picks the routine for the word in
// front of it (the first word of a statement, or the word after CREATE or
// ALTER) with one lookup instead of a chain of tests.
//
// A rule is (leading word, optional guard look-ahead, routine). A list is
// written in the order its dispatcher tries the rules; several rules on one
// word are tried in that order, a guard that fails passes the word on to the
// next rule for it, and a word no rule takes goes to the dispatcher's own
// fallback. Rules on different words never compete, so only the order among
// rules on the same word matters.
//
// The scanner makes every vocabulary word (syntax/vocab/keywords.txt) a
// Keyword token, in every dialect and spelling; any other word is a Word
// token. A list is therefore indexed by keyword id at compile time, and the
// few rules on words outside the vocabulary are compared by spelling.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

#include "frontend/parser/engine/engine.h"
#include "syntax/vocab/keyword_texts.h"

namespace korvel {

using RuleGuard = Result<bool> (*)(Parser&);  // on the leading word, nothing consumed

struct DialectGrammar;
struct StatementForms;
// What a rule's guard or routine reaches in the dialect's grammar table. A
// constant walk over a dialect's lists calls it on the table when the table
// is compiled (statement/rule_check.h): a rule that reaches a slot the table
// leaves empty does not build, and each slot it reaches is cleared in
// `unreached`, a copy of the table's statement forms, so that a slot the
// table fills and no rule reaches does not build either. A routine that
// reads no slot of the table reaches nothing.
using RuleReach = void (*)(const DialectGrammar&, StatementForms& unreached);
constexpr void reaches_nothing(const DialectGrammar&, StatementForms&) {}

// A guard or routine with what it reaches.
template <class Fn>
struct Reaching {
  Fn fn{};
  RuleReach reach = &reaches_nothing;
  constexpr Reaching() = default;
  template <class F>
    requires std::is_convertible_v<F, Fn>
  constexpr Reaching(F f) : fn(f) {}  // NOLINT: a plain routine reaches nothing
  constexpr Reaching(Fn f, RuleReach r) : fn(f), reach(r) {}
  explicit operator bool() const { return fn != nullptr; }
  template <class... Args>
  decltype(auto) operator()(Args&&... args) const {
    return fn(std::forward<Args>(args)...);
  }
};

template <class Routine>
struct WordRule {
  SpelledWord word;           // a vocabulary word by its id (KW_X), any other by its text
  Reaching<RuleGuard> guard;  // nullptr: the word alone decides
  Reaching<Routine> routine;
  bool eat = false;  // the dispatcher consumes the word before the routine runs
};
inline constexpr bool EATS_WORD = true;  // the last member of a rule that consumes its word

// A built list: the rules on vocabulary words grouped by keyword id (each
// group in list order), then the rules on other words in list order.
template <class Routine>
struct RuleList {
  const WordRule<Routine>* rules;
  const uint8_t* keyword_begin;  // KEYWORD_COUNT + 1 entries: keyword k's group is [begin[k], begin[k + 1])
  uint8_t word_begin;
  uint8_t count;
  // Bit n set: a rule's word outside the vocabulary is n bytes long (63 for
  // 63 and more), so that a word of no such length is passed at once.
  uint64_t word_lengths;
};

// The storage of a built list; `list()` is what a dispatcher reads.
template <class Routine, size_t N>
struct RuleTable {
  std::array<WordRule<Routine>, N> rules{};
  std::array<uint8_t, KEYWORD_COUNT + 1> keyword_begin{};
  uint8_t word_begin = 0;
  uint64_t word_lengths = 0;

  constexpr RuleList<Routine> list() const {
    return RuleList<Routine>{rules.data(), keyword_begin.data(), word_begin, uint8_t(N), word_lengths};
  }
};

// Builds the table of rules given in dispatch order, in parts that are
// concatenated (so parts can be shared between lists).
template <class Routine, size_t... Ns>
consteval auto rule_table(const std::array<WordRule<Routine>, Ns>&... parts) {
  constexpr size_t N = (Ns + ...);
  static_assert(N < 255, "a rule index is one byte");
  std::array<WordRule<Routine>, N> in{};
  size_t at = 0;
  // (By hand, not std::copy: its calls looked up by their arguments would
  // complete the routines' statement type.)
  ((void)[&] {
     for (const auto& rule : parts) in[at++] = rule;
   }(),
   ...);

  RuleTable<Routine, N> t;
  std::array<KeywordId, N> ids{};
  std::array<size_t, KEYWORD_COUNT + 1> counts{};
  for (size_t i = 0; i < N; ++i) {
    for (char c : in[i].word.text()) {
      if (c >= 'A' && c <= 'Z') throw "a rule's word is written in lower case";
    }
    // (A null routine is not tested here: under -fsanitize=undefined GCC
    // cannot compare a function's address with null in a constant expression.)
    if (in[i].word.empty()) throw "a rule has a word";
    ids[i] = in[i].word.keyword();
    if (ids[i] != NO_KEYWORD) ++counts[ids[i]];
  }
  // Counting sort by keyword id, stable, so each group keeps list order.
  size_t next = 0;
  for (size_t k = 0; k < KEYWORD_COUNT; ++k) {
    t.keyword_begin[k] = uint8_t(next);
    next += counts[k];
  }
  t.keyword_begin[KEYWORD_COUNT] = uint8_t(next);
  t.word_begin = uint8_t(next);
  std::array<size_t, KEYWORD_COUNT> fill{};
  size_t word_fill = next;
  for (size_t i = 0; i < N; ++i) {
    if (ids[i] == NO_KEYWORD) {
      t.word_lengths |= uint64_t(1) << std::min<size_t>(in[i].word.size(), 63);
      t.rules[word_fill++] = in[i];
    } else {
      t.rules[t.keyword_begin[ids[i]] + fill[ids[i]]++] = in[i];
    }
  }
  return t;
}

// The rules that may be on token `t`: its keyword's group, or the rules on
// other words when a word of its length has one (their spellings are still
// to be compared); none for any other token.
template <class Routine>
std::pair<const WordRule<Routine>*, const WordRule<Routine>*> rules_on(const RuleList<Routine>& list,
                                                                     const Token& t) {
  if (t.kind == TokenKind::Keyword) {
    return {list.rules + list.keyword_begin[t.keyword], list.rules + list.keyword_begin[t.keyword + 1]};
  }
  if (t.kind == TokenKind::Word && (list.word_lengths >> std::min<uint32_t>(t.span.end - t.span.start, 63) & 1)) {
    return {list.rules + list.word_begin, list.rules + list.count};
  }
  return {nullptr, nullptr};
}

// The first rule on the current token whose guard holds, nullptr when none
// does; the word is consumed when the rule says so. Allocates nothing.
template <class Routine>
Result<const WordRule<Routine>*> take_rule(Parser& p, const RuleList<Routine>& list) {
  Token t = TRY(p.peek());
  auto [r, end] = rules_on(list, t);
  for (; r != end; ++r) {
    if (t.kind == TokenKind::Word && !p.token_text_eq_ignore_case(t, r->word)) continue;
    if (r->guard && !TRY(r->guard(p))) continue;
    if (r->eat) TRY(p.bump_peeked());
    return r;
  }
  return nullptr;
}

}  // namespace korvel
