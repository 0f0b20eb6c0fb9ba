// Where the target's grammar stops in a transpiled text: the input's place
// of it, found by lining up the two texts' tokens, and the construct of the
// input there.
#include "frontend/api/unread_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "frontend/api/excerpt.h"
#include "frontend/api/parse_error.h"
#include "frontend/api/unread_parts.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/meta_of.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/capability.h"
#include "frontend/tokenizer/token_run.h"
#include "syntax/render/refusals.h"
#include "syntax/render/written_parens.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace unread {

// How far ahead in the input a token of the output is looked for where
// the alignment gives it no counterpart (a failing text the target does not
// scan): a name, a literal or a number far; a keyword, an operator or a
// punctuation mark, which the renderer may have written of its own (the AS
// of a CAST for `::`), only near.
constexpr size_t ALIGN_WINDOW = 64;
constexpr size_t ALIGN_WORD_WINDOW = 4;
constexpr size_t NOT_FOUND = ~size_t{0};
// The alignment's windows: the output's tokens lined up at a time, the
// input's tokens more than those looked at with them, and the output's
// tokens after the stop that line up the place of the stop.
constexpr size_t ALIGN_CHUNK = 32;
constexpr size_t ALIGN_SLACK = 32;
constexpr size_t ALIGN_AFTER = 8;

// A token as the alignment sees it: its key (token_key), its place, and
// whether it is a name, a literal or a number (written by the renderer
// only from the input's), a quoted one or a mark.
struct KeyedToken {
  std::string_view key;  // the text without its quotes: compared caseless
  Span span;
  bool named = false;
  bool quoted = false;
  bool mark = false;
};

KeyedToken keyed(std::string_view text, const Token& token, uint32_t shift = 0) {
  const TokenKind kind = token.kind;
  return KeyedToken{unquoted_text(token_text(text.substr(shift), token.span)), Span{token.span.start + shift, token.span.end + shift},
                    kind == TokenKind::Word || kind == TokenKind::QuotedIdent || kind == TokenKind::String ||
                        kind == TokenKind::Number,
                    kind == TokenKind::String || kind == TokenKind::QuotedIdent,
                    kind == TokenKind::Punctuation || kind == TokenKind::Operator};
}

// Whether an output token may stand for an input one: the same key, and a
// string or a quoted name never for a mark (`','` and `,`).
bool lines_up(const KeyedToken& out, const KeyedToken& in) {
  return ascii_iequals(out.key, in.key) && !(out.quoted && in.mark) && !(in.quoted && out.mark);
}

// A name, a literal or a number lined up weighs more than a keyword or a
// mark, which the renderer may have written of its own: `CAST('x' AS
// variant) AS SIGNED` lines up `variant` with the input's, not its AS with
// the input's `as` of `'x'::variant as int`. An input token passed over
// between two lined up costs a little: a mark is not lined up with one
// far on (the `(` of a CAST with a later call's), nor a row of a list with
// the next row of the same shape.
int32_t align_weight(const KeyedToken& out) { return out.named ? 6 : 2; }
constexpr int32_t ALIGN_PASSED_COST = 1;

// The best-scoring common subsequence of two token windows (the weights
// lined up, less the input tokens passed over before the last one), as
// (output, input) index pairs in order; of several, the one that lines up
// each token earliest. The work is the product of the windows' sizes, both
// bounded by the caller.
std::vector<std::pair<size_t, size_t>> common_tokens(std::span<const KeyedToken> out,
                                                     std::span<const KeyedToken> in) {
  const size_t n = out.size(), m = in.size();
  // best[a][b]: the score of out[a..] and in[b..]; an output token passed
  // over costs nothing (the renderer's own), nor the input's after the last
  // one lined up
  std::vector<int32_t> best((n + 1) * (m + 1), 0);
  auto at = [&](size_t a, size_t b) -> int32_t& { return best[a * (m + 1) + b]; };
  for (size_t a = n; a-- > 0;)
    for (size_t b = m; b-- > 0;) {
      int32_t v = std::max(at(a + 1, b), at(a, b + 1) - ALIGN_PASSED_COST);
      if (lines_up(out[a], in[b])) v = std::max(v, at(a + 1, b + 1) + align_weight(out[a]));
      at(a, b) = v;
    }
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t a = 0, b = 0; a < n && b < m && at(a, b) > 0;) {
    if (lines_up(out[a], in[b]) && at(a, b) == at(a + 1, b + 1) + align_weight(out[a])) {
      pairs.emplace_back(a++, b++);
    } else if (at(a + 1, b) == at(a, b)) {
      ++a;
    } else {
      ++b;
    }
  }
  return pairs;
}

// The output's first tokens from the stop on; where the target does not
// scan the failing text (`[]` for mssql), those after it: the failing
// text's own tokens, up to a window's, and ALIGN_AFTER more.
std::vector<KeyedToken> tokens_from_stop(std::string_view output, Dialect target, uint32_t stop, uint32_t failed_end) {
  std::vector<KeyedToken> after;
  for (const uint32_t from_at : {stop, failed_end}) {
    TokenRun from(output.substr(from_at), target);
    for (size_t k = 0, more = 0; more < ALIGN_AFTER && from.has(k); ++k) {
      after.push_back(keyed(output, from[k], from_at));
      if (after.back().span.start >= failed_end || k >= ALIGN_CHUNK) ++more;
    }
    if (!after.empty() || failed_end == stop) break;
  }
  return after;
}

// What lining up the output's tokens with the input's found: the input's
// token after the last output token before the stop lined up, that token's
// place in both texts, the counterparts of the tokens from the stop on, and
// the last output token before the stop that is a bracket the target read
// as a quoted name's up to a bracket inside, cutting the brackets short
// (sqlite's name `[[y]` of `[[y] for y in range(5)]`; not `INT[]`, a type's
// name there), with the input's bracket there.
struct Alignment {
  size_t next_in = 0;
  std::optional<Span> last_aligned;
  uint32_t last_aligned_end = 0;  // in the output
  std::vector<size_t> after_in;
  size_t before_count = NOT_FOUND;  // the output's tokens before the stop
  size_t bracket_out = NOT_FOUND;
  std::optional<Span> bracket_in;
};

// Lines up the output's tokens before the stop (`before`), then `after`,
// with the input's (`in`, of `source`): a window at a time, equal tokens at
// its front as they come (a heaviest subsequence lines them up so too), and
// of a window that does not reach the stop, only its first half kept.
Alignment align_tokens(std::string_view output, TokenRun& before, const std::vector<KeyedToken>& after,
                       std::string_view source, TokenRun& in) {
  Alignment a;
  a.after_in.assign(after.size(), NOT_FOUND);
  auto out_has = [&](size_t k) {
    if (a.before_count == NOT_FOUND && !before.has(k)) {
      size_t n = k;
      while (n > 0 && !before.has(n - 1)) --n;
      a.before_count = n;
    }
    return a.before_count == NOT_FOUND || k < a.before_count + after.size();
  };
  auto out_at = [&](size_t k) {
    return a.before_count == NOT_FOUND || k < a.before_count ? keyed(output, before[k]) : after[k - a.before_count];
  };
  size_t passed = 0;
  auto pass_unaligned = [&](size_t to) {
    for (; passed < to; ++passed) {
      const Token& token = before[passed];
      if (token.kind != TokenKind::QuotedIdent || output[token.span.start] != '[' ||
          token_text(output, token.span).substr(1).find('[') == std::string_view::npos)
        continue;
      for (size_t i = a.next_in; i < a.next_in + ALIGN_WORD_WINDOW && in.has(i); ++i)
        if (in[i].is_punctuation(PunctuationKind::LBracket)) {
          a.bracket_out = passed;
          a.bracket_in = in[i].span;
          break;
        }
    }
  };
  auto line_up = [&](size_t k, size_t j, const KeyedToken& token) {
    if (a.before_count == NOT_FOUND || k < a.before_count) {
      pass_unaligned(k);
      passed = k + 1;
      a.last_aligned = in[j].span;
      a.last_aligned_end = token.span.end;
      a.next_in = j + 1;
      before.forget_before(k + 1);
      in.forget_before(a.next_in);
    } else {
      a.after_in[k - a.before_count] = j;
    }
  };
  size_t k = 0, j = 0;  // the first output and input tokens not passed
  std::vector<KeyedToken> out_window, in_window;
  while (out_has(k)) {
    KeyedToken token = out_at(k);
    if (in.has(j)) {
      KeyedToken counterpart = keyed(source, in[j]);
      if (lines_up(token, counterpart)) {
        line_up(k++, j++, token);
        continue;
      }
    }
    out_window.clear();
    in_window.clear();
    out_window.push_back(std::move(token));
    while (out_window.size() < ALIGN_CHUNK + ALIGN_AFTER && out_has(k + out_window.size()))
      out_window.push_back(out_at(k + out_window.size()));
    const bool last = !out_has(k + out_window.size());
    while (in_window.size() < out_window.size() + ALIGN_SLACK && in.has(j + in_window.size()))
      in_window.push_back(keyed(source, in[j + in_window.size()]));
    const size_t kept = last ? out_window.size() : ALIGN_CHUNK / 2;
    size_t next_k = k + kept, next_j = j;
    for (const auto& [oa, ib] : common_tokens(out_window, in_window)) {
      if (oa >= kept) break;
      line_up(k + oa, j + ib, out_window[oa]);
      next_k = std::max(next_k, k + oa + 1);
      next_j = j + ib + 1;
    }
    k = next_k;
    j = next_j;
  }
  pass_unaligned(a.before_count);
  return a;
}

// The first input token from `from` on, within `window`, whose key
// (token_key) is `key`.
size_t find_key(TokenRun& in, std::string_view source, size_t from, std::string_view key,
                size_t window = ALIGN_WINDOW) {
  for (size_t i = from; i < from + window && in.has(i); ++i)
    if (has_token_key(token_text(source, in[i].span), key)) return i;
  return NOT_FOUND;
}

// The failing text's first and last tokens (`(SELECT 1)` where a count was
// expected), whether the first is a name, a literal or a number, its token
// count and how many of its tokens lead `after` (lined up as the output's
// own).
struct FailingText {
  std::string_view first, last;
  bool first_named = true;
  size_t failing_after = 0, count = 0;
};

FailingText failing_text(std::string_view output, Dialect target, uint32_t stop, uint32_t failed_end,
                         const std::vector<KeyedToken>& after) {
  FailingText f;
  f.first = f.last = token_text(output, Span{stop, failed_end});
  auto failing = tokenize_for_dialect(output.substr(stop, failed_end - stop), target);
  if (!failing || failing->empty() || failing->front().is_end()) return f;
  f.first = token_text(output.substr(stop), failing->front().span);
  const TokenKind kind = failing->front().kind;
  f.first_named = kind == TokenKind::Word || kind == TokenKind::QuotedIdent || kind == TokenKind::String ||
                  kind == TokenKind::Number;
  size_t n = failing->size();
  while (n > 1 && (*failing)[n - 1].is_end()) --n;
  f.last = token_text(output.substr(stop), (*failing)[n - 1].span);
  f.count = n;
  while (f.failing_after < n && f.failing_after < after.size() &&
         after[f.failing_after].span.start == stop + (*failing)[f.failing_after].span.start &&
         after[f.failing_after].span.end == stop + (*failing)[f.failing_after].span.end)
    ++f.failing_after;
  return f;
}

// The input's place of the failing text, from the alignment: its tokens'
// counterparts where it is the output's own tokens, else the text looked
// for in the input after the last token lined up.
Span place_of_failing_text(const FailingText& failing, Alignment& a, uint32_t stop, std::string_view source,
                           TokenRun& in, uint32_t end) {
  const std::string_view first = failing.first, last = failing.last;
  // a bracket the target reads as a quoted name's (`['a', 'b']` for
  // mssql) or does not scan (`[]`): the input's bracket
  auto at_bracket = [&]() -> Span {
    if (first.size() > 1 && first.front() == '[') {
      const size_t bracket = find_key(in, source, a.next_in, "[", ALIGN_WORD_WINDOW);
      if (bracket != NOT_FOUND) return in[bracket].span;
    }
    return in.has(a.next_in) ? in[a.next_in].span : Span{end, end};
  };
  if (failing.failing_after > 0) {
    // the failing text is the output's own tokens: the counterparts the
    // alignment gave them
    if (a.after_in[0] == NOT_FOUND) {
      // a mark the renderer wrote of its own right after the token lined
      // up last: the place is the input's token it follows (`.` of
      // `(v).*` for `(v.*)`), not a mark of a later clause; unless the
      // input's next token starts with it (`!!`, which the target scans
      // as `!` and `!`)
      if (!failing.first_named && a.last_aligned && a.last_aligned_end == stop &&
          !(in.has(a.next_in) && token_text(source, in[a.next_in].span).starts_with(first)))
        return *a.last_aligned;
      return at_bracket();
    }
    const Span from = in[a.after_in[0]].span;
    if (failing.failing_after < failing.count) {
      // a failing text longer than the window: its last token looked for
      const size_t to = find_key(in, source, a.after_in[0], token_key(last));
      if (to != NOT_FOUND) return Span{from.start, in[to].span.end};
    }
    for (size_t f = failing.failing_after; f-- > 1;)
      if (a.after_in[f] != NOT_FOUND) return Span{from.start, in[a.after_in[f]].span.end};
    return from;
  }
  // a failing text the target does not scan: looked for, a mark only near
  const size_t found =
      find_key(in, source, a.next_in, token_key(first), failing.first_named ? ALIGN_WINDOW : ALIGN_WORD_WINDOW);
  if (found == NOT_FOUND) return at_bracket();
  if (last.data() != first.data()) {
    const size_t to = find_key(in, source, found, token_key(last));
    if (to != NOT_FOUND) return Span{in[found].span.start, in[to].span.end};
  }
  return in[found].span;
}

// The input's span of the output's text under `failed`, where the target's
// grammar stopped: the output's tokens before it and a few after it are
// lined up with the input's as a heaviest common subsequence of their keys
// (a token the renderer wrote of its own, the AS of a CAST or a
// parenthesis, left without a counterpart), and the failing one stands at
// its counterpart. One without (a CONCAT or a quote the renderer wrote)
// stands at the input token after the last one lined up before it. Where
// either text stops scanning (a document's source that is not its tree's
// text), the tokens before the stop are lined up.
Span input_span_of(std::string_view output, Dialect target, const StatementListInput& input, Span failed) {
  const uint32_t stop = std::min<uint32_t>(failed.start, static_cast<uint32_t>(output.size()));
  // both texts are read a chunk at a time: a long script is not held as
  // two token lists
  TokenRun before(output.substr(0, stop), target);
  const uint32_t failed_end = std::clamp<uint32_t>(failed.end, stop, static_cast<uint32_t>(output.size()));
  const std::vector<KeyedToken> after = tokens_from_stop(output, target, stop, failed_end);
  // (a refusal's message reads the whole input: a document's source with
  // escapes is decoded for it)
  const std::string_view source = input.source.substr(0);
  TokenRun in(source, input.dialect.value_or(Dialect::Lenient));
  Alignment a = align_tokens(output, before, after, source, in);
  const uint32_t end = static_cast<uint32_t>(input.source.size());
  if (stop >= output.size() || failed.end <= failed.start) {
    // the target wanted more at the end of the text
    return in.has(a.next_in) ? in[a.next_in].span : Span{end, end};
  }
  // the target stopped right after such a bracket: it went astray there
  if (a.bracket_in && a.before_count - a.bracket_out <= ALIGN_WORD_WINDOW) return *a.bracket_in;
  return place_of_failing_text(failing_text(output, target, stop, failed_end, after), a, stop, source, in, end);
}

// The statement of the input that holds `at`.
const Statement* statement_at(const StatementListInput& input, uint32_t at) {
  for (const Statement& statement : input.statements) {
    const Span span = span_of(statement);
    if (!is_unknown(span) && span.start <= at && at <= span.end) return &statement;
  }
  return nullptr;
}

// The statement the target wanted more after: the last one ending before
// `at` with only blanks, comments and `;` between (the end of the input
// after `SELECT`, read where a select list is optional; a statement whose
// comment runs to the end of the input). Only the last statement ending
// before `at` can be so: any earlier one has its tokens between.
const Statement* statement_before(const StatementListInput& input, uint32_t at) {
  const Statement* before = nullptr;
  for (const Statement& statement : input.statements) {
    const Span span = span_of(statement);
    if (!is_unknown(span) && span.end <= at && (before == nullptr || span.end >= span_of(*before).end))
      before = &statement;
  }
  if (before == nullptr) return nullptr;
  const uint32_t from = span_of(*before).end;
  if (at > input.source.size()) return nullptr;
  // read from the start of the input: a versioned comment opened before
  // the statement closes after it
  TokenRun tokens(input.source.substr(0, at), input.dialect.value_or(Dialect::Lenient));
  for (size_t k = 0; tokens.has(k); ++k) {
    tokens.forget_before(k);
    const Token& token = tokens[k];
    if (token.span.start >= from && !token.is_punctuation(PunctuationKind::Semicolon)) return nullptr;
  }
  return tokens.scans_to_end() ? before : nullptr;
}

}  // namespace unread

namespace {

// The construct's text as written: an expression's with the parentheses of
// the operands at its edges (those around it are none of its text), another
// construct's balanced by the source.
Span construct_text_span(SourceText source, const ConstructAt& c) {
  if (c.category == ConstructAt::Category::Expr && c.node != nullptr)
    return written_span(source, *static_cast<const Expr*>(c.node));
  return balanced_span(source, c.span);
}

}  // namespace

// The target's grammar stopped in the transpiled text: the input's construct
// there that the target could not read, named by what the target has none
// of, quoted and placed by the input's bytes.
Span unread_input_span(std::string_view text, Dialect target, const StatementListInput& input,
                       const ParseError& error) {
  // `(SELECT count(*))`, not `(SELECT count(*)`; the source is read, since
  // the place is where the target stopped, no node whose count is known
  return balanced_span(input.source, unread::input_span_of(text, target, input, error.span()));
}

std::string unread_text_message(Dialect target, const StatementListInput& input, const ParseError& error,
                                Span place) {
  using namespace unread;
  Span at = place;
  const std::string_view name = dialect_name(target);
  const Statement* statement = statement_at(input, at.start);
  if (statement == nullptr) {
    statement = statement_before(input, at.start);
    if (statement != nullptr) at = Span{span_of(*statement).end, span_of(*statement).end};
  }
  if (statement != nullptr) {
    const Span whole = span_of(*statement);
    // the constructs around the place, walked once for every question below
    std::vector<ConstructAt> around = constructs_around(*statement, at, blanks_start(input.source, at.start));
    auto part_message = [&](const std::pair<std::string, Span>& part) {
      return refusal_text(Refusal::HasNo, {name, part.first, refused_text(input.source, part.second)}) +
             at_bytes(part.second);
    };
    // the place at a `(` that the construct inside it starts after
    if (std::optional<Span> inside = inside_parenthesis(*statement, input, whole, at, around)) {
      if (std::optional<std::pair<std::string, Span>> part = part_at(*statement, input, target, at, around))
        return part_message(*part);
      at = *inside;
      around = constructs_around(*statement, at, blanks_start(input.source, at.start));
    }
    if (std::optional<Span> select = empty_select_list_at(input, at, around)) {
      return refusal_text(Refusal::HasNo, {name, lacking_words("Select.projection"),
                                           refused_text(input.source, *select)}) +
             at_bytes(*select);
    }
    if (leads_statement(input, whole, at)) {
      const Span head{whole.start, at.end};
      return refusal_text(Refusal::NoStatement, {name, upper(refused_text(input.source, head)),
                                                 refused_text(input.source, whole)}) +
             at_bytes(whole);
    }
    // clause words right before a place that starts no construct of the
    // input (`GROUP BY ALL` before a WITH query's `)` or before ORDER BY) are
    // the clause the target stopped after, not the construct holding them
    bool stop_heads_clause = false;
    const std::optional<Span> clause = clause_words(*statement, input, at, stop_heads_clause);
    if (clause && clause->end <= at.start && (stop_heads_clause || !construct_starts_at(*statement, at))) {
      const std::string words = refused_text(input.source, *clause);
      return refusal_text(Refusal::HasNo, {name, upper(words), words}) + at_bytes(*clause);
    }
    if (std::optional<Span> long_name = name_of_parts_at(input, target, at)) {
      const std::string parts = std::to_string(name_parts(refused_text(input.source, *long_name)));
      return refusal_text(Refusal::HasNo, {name, "names of " + parts + " parts here",
                                           refused_text(input.source, *long_name)}) +
             at_bytes(*long_name);
    }
    if (std::optional<std::pair<std::string, Span>> operand = set_operand_at(input, target, at, around))
      return refusal_text(Refusal::HasNo, {name, operand->first, refused_text(input.source, operand->second)}) +
             at_bytes(operand->second);
    if (std::optional<Span> join = join_words_before(input, target, at, around)) {
      const std::string words = refused_text(input.source, *join);
      return refusal_text(Refusal::HasNo, {name, upper(words), words}) + at_bytes(*join);
    }
    auto clause_message = [&](Span words_span) {
      const std::string words = refused_text(input.source, words_span);
      return refusal_text(Refusal::HasNo, {name, upper(words), words}) + at_bytes(words_span);
    };
    // the construct's refusal; where it has no words of its own ("such"),
    // the cause inside it, down to one that has
    auto unread_message = [&](Unread unread) -> std::string {
      const Unread named = unread;
      for (size_t depth = 0;; ++depth) {
        const Span span = construct_text_span(input.source, unread.construct);
        const std::string words =
            unread_words(unread.construct, input.source, input.dialect.value_or(Dialect::Lenient),
                         input.source.substr(whole.start, std::max(whole.start, span.start) - whole.start), target);
        // (a construct the target reads as another is named as it is)
        const bool such = words.starts_with("such ") && unread.read_as.empty();
        if (such) {
          if (std::optional<Span> nested = nested_statement_at(*statement, input, target, at, around)) {
            const Span head{nested->start, at.end};
            return refusal_text(Refusal::NoStatement, {name, upper(refused_text(input.source, head)),
                                                       refused_text(input.source, *nested)}) +
                   at_bytes(*nested);
          }
        }
        if (such && depth < MAX_CAUSE_DEPTH) {
          if (std::optional<InnerCause> inner = inner_cause(span, *statement, input, target, at, clause, around)) {
            if (inner->clause) return clause_message(*inner->clause);
            unread = std::move(*inner->unread);
            continue;
          }
          // no cause inside with words of its own: the construct first named
          if (depth > 0) {
            unread = named;
            depth = MAX_CAUSE_DEPTH;
            continue;
          }
        }
        if (!unread.read_as.empty()) {
          // a typed literal the target reads as another construct: it has none
          // (read so, it has none of the kind at all)
          const std::string_view kind = std::string_view(words).substr(words.starts_with("such ") ? 5 : 0);
          if (kind.ends_with(" literal") && kind != "literal" && kind != "list literal" && kind != "struct literal")
            return refusal_text(Refusal::NoLiteral, {name, kind, unread.read_as, refused_text(input.source, span)}) +
                   at_bytes(span);
          return refusal_text(Refusal::ReadsAs, {name, the(words), unread.read_as, refused_text(input.source, span)}) +
                 at_bytes(span);
        }
        return refusal_text(Refusal::HasNo, {name, words, refused_text(input.source, span)}) + at_bytes(span);
      }
    };
    if (std::optional<Span> word = word_not_a_name_at(input, target, at, around))
      return refusal_text(Refusal::WordNotName, {name, refused_text(input.source, *word)}) + at_bytes(*word);
    if (std::optional<std::pair<std::string, Span>> part = part_at(*statement, input, target, at, around))
      return part_message(*part);
    if (std::optional<Unread> unread = unread_construct(*statement, input, target, at, around))
      return unread_message(std::move(*unread));
    if (clause) return clause_message(*clause);
    if (std::optional<std::pair<std::string, Span>> nested = nested_statement_form(*statement, input, target, around))
      return part_message(*nested);
    const std::string_view statement_kind = EnumInfo<Statement>::names[statement->v.index()];
    if (std::optional<std::string> words =
            statement_words(statement_kind, input.source.substr(whole.start, whole.end - whole.start), target))
      return refusal_text(Refusal::HasNo, {name, *words, refused_text(input.source, whole)}) + at_bytes(whole);
    if (std::optional<InnerCause> inner = inner_cause(whole, *statement, input, target, at, clause, around)) {
      if (inner->clause) return clause_message(*inner->clause);
      const ConstructAt& c = inner->unread->construct;
      const std::string words =
          unread_words(c, input.source, input.dialect.value_or(Dialect::Lenient),
                       input.source.substr(whole.start, std::max(whole.start, c.span.start) - whole.start), target);
      if (!words.starts_with("such ") || !inner->unread->read_as.empty()) return unread_message(std::move(*inner->unread));
    }
    std::string kind = "Statement::";
    kind += statement_kind;
    std::string words = construct_words(kind);
    if (words.starts_with("the ")) words.erase(0, 4);
    return refusal_text(Refusal::HasNo, {name, "such " + words, refused_text(input.source, whole)}) +
           at_bytes(whole);
  }
  // no statement of the input holds the place (a document's source that
  // is not its tree's text): the input's text there, and what the target
  // expected in the transpiled text
  std::string message = refusal_text(Refusal::StopsReading, {name, refused_text(input.source, place)}) +
                        at_bytes(place) + " (expected ";
  message += error.expected();
  message += ", found ";
  message += error.found() ? quoted_construct(*error.found()) : std::string("end of input");
  return message + ")";
}

}  // namespace korvel
