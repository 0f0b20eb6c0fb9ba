// Where the target's grammar stops in a transpiled text: the input's place
// of it, found by lining up the two texts' tokens, and the construct of the
// input there.
#include "frontend/api/unread_text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "frontend/api/excerpt.h"
#include "frontend/api/parse_error.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/meta_of.h"
#include "syntax/dialect/features.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/capability.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/fragment.h"
#include "frontend/tokenizer/token_run.h"
#include "syntax/render/refusals.h"
#include "syntax/render/target_forms.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/keyword_ids.h"
#include "syntax/dialect/scan_features.h"

namespace korvel {
namespace {

// A token's text for lining up the output's tokens with the input's: a
// word in lower case, a quoted one without its quotes (the output may quote
// a name or a string otherwise).
std::string token_key(std::string_view t) {
  if (t.size() >= 2 && (t.front() == '"' || t.front() == '`' || t.front() == '[' || t.front() == '\'')) {
    t = t.substr(1, t.size() - 2);
  }
  std::string key;
  key.reserve(t.size());
  for (char c : t) key += ascii_lower(c);
  return key;
}

// Whether `t`'s key (token_key) is `key`, without building it.
bool has_token_key(std::string_view t, std::string_view key) {
  if (t.size() >= 2 && (t.front() == '"' || t.front() == '`' || t.front() == '[' || t.front() == '\'')) {
    t = t.substr(1, t.size() - 2);
  }
  if (t.size() != key.size()) return false;
  for (size_t i = 0; i < t.size(); ++i)
    if (ascii_lower(t[i]) != key[i]) return false;
  return true;
}

std::string_view token_text(std::string_view text, Span span) {
  return text.substr(span.start, span.end - span.start);
}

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
constexpr size_t ALIGN_CHUNK = 64;
constexpr size_t ALIGN_SLACK = 64;
constexpr size_t ALIGN_AFTER = 16;

// A token as the alignment sees it: its key (token_key), its place, and
// whether it is a name, a literal or a number (written by the renderer
// only from the input's), a quoted one or a mark.
struct KeyedToken {
  std::string key;
  Span span;
  bool named = false;
  bool quoted = false;
  bool mark = false;
};

KeyedToken keyed(std::string_view text, const Token& token, uint32_t shift = 0) {
  const TokenKind kind = token.kind;
  return KeyedToken{token_key(token_text(text.substr(shift), token.span)), Span{token.span.start + shift, token.span.end + shift},
                    kind == TokenKind::Word || kind == TokenKind::QuotedIdent || kind == TokenKind::String ||
                        kind == TokenKind::Number,
                    kind == TokenKind::String || kind == TokenKind::QuotedIdent,
                    kind == TokenKind::Punctuation || kind == TokenKind::Operator};
}

// Whether an output token may stand for an input one: the same key, and a
// string or a quoted name never for a mark (`','` and `,`).
bool lines_up(const KeyedToken& out, const KeyedToken& in) {
  return out.key == in.key && !(out.quoted && in.mark) && !(in.quoted && out.mark);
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

// The input's span of the output's text under `failed`, where the target's
// grammar stopped: the output's tokens before it and a few after it are
// lined up with the input's as a heaviest common subsequence of their keys
// (a token the renderer wrote of its own, the AS of a CAST or a
// parenthesis, left without a counterpart), and the failing one stands at
// its counterpart. One without (a CONCAT or a quote the renderer wrote)
// stands at the input token after the last one lined up before it. The
// alignment goes a window at a time: equal tokens at its front are lined up
// as they come (a heaviest subsequence lines them up so too), and of a
// window that does not reach the stop, only its first half is kept. Where
// either text stops scanning (a document's source that is not its tree's
// text), the tokens before the stop are lined up.
Span input_span_of(std::string_view output, Dialect target, const StatementListInput& input, Span failed) {
  const uint32_t stop = std::min<uint32_t>(failed.start, static_cast<uint32_t>(output.size()));
  // both texts are read a chunk at a time: a long script is not held as
  // two token lists
  TokenRun before(output.substr(0, stop), target);
  // the output's first tokens from the stop on; where the target does not
  // scan the failing text (`[]` for mssql), those after it
  const uint32_t failed_end = std::clamp<uint32_t>(failed.end, stop, static_cast<uint32_t>(output.size()));
  // (the failing text's own tokens, up to a window's, and ALIGN_AFTER
  // more)
  std::vector<KeyedToken> after;
  for (const uint32_t from_at : {stop, failed_end}) {
    TokenRun from(output.substr(from_at), target);
    for (size_t k = 0, more = 0; more < ALIGN_AFTER && from.has(k); ++k) {
      after.push_back(keyed(output, from[k], from_at));
      if (after.back().span.start >= failed_end || k >= ALIGN_CHUNK) ++more;
    }
    if (!after.empty() || failed_end == stop) break;
  }
  // (a refusal's message reads the whole input: a document's source with
  // escapes is decoded for it)
  const std::string_view source = input.source.substr(0);
  TokenRun in(source, input.dialect.value_or(Dialect::Lenient));
  // the output's tokens: those before the stop, then `after`
  size_t before_count = NOT_FOUND;
  auto out_has = [&](size_t k) {
    if (before_count == NOT_FOUND && !before.has(k)) {
      size_t n = k;
      while (n > 0 && !before.has(n - 1)) --n;
      before_count = n;
    }
    return before_count == NOT_FOUND || k < before_count + after.size();
  };
  auto out_at = [&](size_t k) {
    return before_count == NOT_FOUND || k < before_count ? keyed(output, before[k]) : after[k - before_count];
  };
  // the last output token before the stop lined up, and the counterparts
  // of those after it
  size_t next_in = 0;
  std::optional<Span> last_aligned;
  uint32_t last_aligned_end = 0;  // in the output
  std::vector<size_t> after_in(after.size(), NOT_FOUND);
  // the last output token before the stop that is a bracket the target
  // read as a quoted name's up to a bracket inside, cutting the brackets
  // short (sqlite's name `[[y]` of `[[y] for y in range(5)]`; not `INT[]`,
  // a type's name there), and the input's bracket there
  size_t bracket_out = NOT_FOUND, passed = 0;
  std::optional<Span> bracket_in;
  auto pass_unaligned = [&](size_t to) {
    for (; passed < to; ++passed) {
      const Token& token = before[passed];
      if (token.kind != TokenKind::QuotedIdent || output[token.span.start] != '[' ||
          token_text(output, token.span).substr(1).find('[') == std::string_view::npos)
        continue;
      for (size_t i = next_in; i < next_in + ALIGN_WORD_WINDOW && in.has(i); ++i)
        if (in[i].is_punctuation(PunctuationKind::LBracket)) {
          bracket_out = passed;
          bracket_in = in[i].span;
          break;
        }
    }
  };
  auto line_up = [&](size_t k, size_t j, const KeyedToken& token) {
    if (before_count == NOT_FOUND || k < before_count) {
      pass_unaligned(k);
      passed = k + 1;
      last_aligned = in[j].span;
      last_aligned_end = token.span.end;
      next_in = j + 1;
      before.forget_before(k + 1);
      in.forget_before(next_in);
    } else {
      after_in[k - before_count] = j;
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
    // a window that does not reach the stop keeps its first half
    const size_t kept = last ? out_window.size() : ALIGN_CHUNK / 2;
    size_t next_k = k + kept, next_j = j;
    for (const auto& [a, b] : common_tokens(out_window, in_window)) {
      if (a >= kept) break;
      line_up(k + a, j + b, out_window[a]);
      next_k = std::max(next_k, k + a + 1);
      next_j = j + b + 1;
    }
    k = next_k;
    j = next_j;
  }
  pass_unaligned(before_count);
  // (a string or a quoted name is not lined up with a mark: `','` with `,`)
  auto find = [&](std::string_view key, size_t window = ALIGN_WINDOW, bool quoted = false) {
    for (size_t i = next_in; i < next_in + window && in.has(i); ++i)
      if (has_token_key(token_text(source, in[i].span), key) &&
          !(quoted && (in[i].kind == TokenKind::Punctuation || in[i].kind == TokenKind::Operator)))
        return i;
    return NOT_FOUND;
  };
  return [&]() -> Span {
    const uint32_t end = static_cast<uint32_t>(input.source.size());
    if (stop >= output.size() || failed.end <= failed.start) {
      // the target wanted more at the end of the text
      return in.has(next_in) ? in[next_in].span : Span{end, end};
    }
    // the target stopped right after such a bracket: it went astray there
    if (bracket_in && before_count - bracket_out <= ALIGN_WORD_WINDOW) return *bracket_in;
    // the failing text's first and last tokens: `(SELECT 1)` where a count
    // was expected
    auto failing = tokenize_for_dialect(output.substr(stop, failed_end - stop), target);
    std::string_view first = token_text(output, Span{stop, failed_end}), last = first;
    bool first_named = true;
    // the failing tokens as lined up: their count among `after`
    size_t failing_after = 0, n_failing = 0;
    if (failing && !failing->empty() && !failing->front().is_end()) {
      first = token_text(output.substr(stop), failing->front().span);
      const TokenKind kind = failing->front().kind;
      first_named = kind == TokenKind::Word || kind == TokenKind::QuotedIdent || kind == TokenKind::String ||
                    kind == TokenKind::Number;
      size_t n = failing->size();
      while (n > 1 && (*failing)[n - 1].is_end()) --n;
      last = token_text(output.substr(stop), (*failing)[n - 1].span);
      n_failing = n;
      while (failing_after < n && failing_after < after.size() &&
             after[failing_after].span.start == stop + (*failing)[failing_after].span.start &&
             after[failing_after].span.end == stop + (*failing)[failing_after].span.end)
        ++failing_after;
    }
    // a bracket the target reads as a quoted name's (`['a', 'b']` for
    // mssql) or does not scan (`[]`): the input's bracket
    auto at_bracket = [&]() -> Span {
      if (first.size() > 1 && first.front() == '[') {
        const size_t bracket = find("[", ALIGN_WORD_WINDOW);
        if (bracket != NOT_FOUND) return in[bracket].span;
      }
      return in.has(next_in) ? in[next_in].span : Span{end, end};
    };
    if (failing_after > 0) {
      // the failing text is the output's own tokens: the counterparts the
      // alignment gave them
      if (after_in[0] == NOT_FOUND) {
        // a mark the renderer wrote of its own right after the token lined
        // up last: the place is the input's token it follows (`.` of
        // `(v).*` for `(v.*)`), not a mark of a later clause; unless the
        // input's next token starts with it (`!!`, which the target scans
        // as `!` and `!`)
        if (!first_named && last_aligned && last_aligned_end == stop &&
            !(in.has(next_in) && token_text(source, in[next_in].span).starts_with(first)))
          return *last_aligned;
        return at_bracket();
      }
      const Span from = in[after_in[0]].span;
      if (failing_after < n_failing) {
        // a failing text longer than the window: its last token looked for
        next_in = after_in[0];
        const size_t to = find(token_key(last));
        if (to != NOT_FOUND) return Span{from.start, in[to].span.end};
      }
      for (size_t f = failing_after; f-- > 1;)
        if (after_in[f] != NOT_FOUND) return Span{from.start, in[after_in[f]].span.end};
      return from;
    }
    // a failing text the target does not scan: looked for, a mark only near
    const size_t found = find(token_key(first), first_named ? ALIGN_WINDOW : ALIGN_WORD_WINDOW);
    if (found == NOT_FOUND) return at_bracket();
    if (last.data() != first.data()) {
      next_in = found;
      const size_t to = find(token_key(last));
      if (to != NOT_FOUND) return Span{in[found].span.start, in[to].span.end};
    }
    return in[found].span;
  }();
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

// Whether `at` is one of the leading words of a statement (COPY, DROP
// TRIGGER, CREATE VIRTUAL TABLE): the target has no such statement. A
// query's words and those of INSERT, UPDATE, DELETE and MERGE, which go on
// with clauses of their own, are never such a head.
bool leads_statement(const StatementListInput& input, Span statement, Span at) {
  if (at.start < statement.start || at.end > input.source.size()) return false;
  const std::string_view head = input.source.substr(statement.start, at.end - statement.start);
  auto tokens = tokenize_for_dialect(head, input.dialect.value_or(Dialect::Lenient));
  if (!tokens) return false;
  size_t words = 0;
  bool clause_led = false;
  for (const Token& token : *tokens) {
    if (token.is_end()) break;
    if (token.kind != TokenKind::Keyword && token.kind != TokenKind::Word) return false;
    if (words == 0) {
      const std::string key = token_key(token_text(head, token.span));
      for (std::string_view word : {"select", "with", "values", "from", "table", "insert", "update", "delete",
                                    "merge", "replace"})
        clause_led = clause_led || key == word;
    }
    ++words;
  }
  // the first word itself: the target has no statement that starts so; but
  // a query's word with nothing after it (`SELECT` where a select list is
  // optional) is a statement the target has, left unfinished
  if (words == 1) return !(clause_led && at.end >= statement.end);
  return !clause_led && words >= 2 && words <= 3;
}

}  // namespace

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the blanks right before `at` start.
uint32_t blanks_start(SourceText source, uint32_t at) {
  while (at > 0 && at <= source.size() && is_blank(source[at - 1])) --at;
  return at;
}

// The expression that a text `SELECT e` holds, with its alias; nothing
// for another text.
const SelectItem::Expr* selected_item(const Statement& statement) {
  const auto* query = std::get_if<Statement::Query>(&statement.v);
  if (query == nullptr) return nullptr;
  const auto* select = std::get_if<SetExpr::Select>(&query->query->body.v);
  if (select == nullptr || select->select->projection.size() != 1) return nullptr;
  return std::get_if<SelectItem::Expr>(&select->select->projection[0].v);
}

// How many items a text `SELECT ...` was read as selecting; nothing for
// another statement or query.
std::optional<size_t> select_items(const Statement& statement) {
  const auto* query = std::get_if<Statement::Query>(&statement.v);
  if (query == nullptr) return std::nullopt;
  const auto* select = std::get_if<SetExpr::Select>(&query->query->body.v);
  if (select == nullptr) return std::nullopt;
  return select->select->projection.size();
}

// How the target reads the construct's own text, written alone as in the
// statement: an expression after SELECT, a type in a cast, a query as it
// is. A construct of another kind is not tried.
struct AloneReading {
  bool reads = true;
  std::string as;  // what the target reads an expression as, where it is another construct
};

// Whether a type the target's CAST does not take as the renderer writes it
// alone (mysql's takes SIGNED, CHAR, DECIMAL, ...) reads where the
// statement has it: a cast's type in the words the cast writes for it,
// another type in a column's definition.
bool type_reads_in_place(const ConstructAt& type, std::string_view written, const Statement& statement,
                         const StatementListInput& input, Dialect target) {
  if (!restricted_cast_targets(target) || type.node == nullptr) return false;
  std::string text = "CREATE TABLE t (c " + std::string(written) + ")";
  for (const ConstructAt& c : constructs_around(statement, type.span, type.span.end)) {
    if (c.category != ConstructAt::Category::Expr || c.node == nullptr) continue;
    const auto* cast = std::get_if<Expr::Cast>(&static_cast<const Expr*>(c.node)->v);
    if (cast == nullptr || cast->data_type.get() != type.node) continue;
    const CastTarget spelled = cast_target_for(*cast->data_type, input.dialect.value_or(Dialect::Lenient),
                                               SymbolResolver(input.symbols));
    if (spelled.kind != CastTarget::Kind::Spelled) return false;
    text = "SELECT CAST(NULL AS " + spelled.text + ")";
  }
  Arena arena(1024);
  return static_cast<bool>(parse_driver(text, target, ParseOptions{128, false, false}, arena));
}

AloneReading read_alone(const ConstructAt& construct, const Statement& statement, const StatementListInput& input,
                        Dialect target) {
  if (construct.category == ConstructAt::Category::Other) return {};
  const StatementListInput one{std::span<const Statement>(&statement, 1), input.symbols, input.source,
                               input.dialect};
  auto written = render_fragment_of(one, construct.id, target, RenderMode::Canonical);
  if (!written || !*written) return {};
  std::string text;
  if (construct.category == ConstructAt::Category::Expr) text = "SELECT " + **written;
  if (construct.category == ConstructAt::Category::Type) text = "SELECT CAST(NULL AS " + **written + ")";
  if (construct.category == ConstructAt::Category::Query) text = std::move(**written);
  Arena arena(4096);
  Result<ParseOutput> read = parse_driver(text, target, ParseOptions{128, false, false}, arena);
  if (!read || read->statements.size() != 1) {
    if (construct.category == ConstructAt::Category::Type &&
        type_reads_in_place(construct, **written, statement, input, target))
      return {};
    return {false, {}};
  }
  if (construct.category != ConstructAt::Category::Expr) return {};
  const Expr& expr = *static_cast<const Expr*>(construct.node);
  const SelectItem::Expr* item = selected_item(read->statements[0]);
  // `SELECT #1` read as a SELECT of no item, the text having no token: the
  // target's comment
  if (item == nullptr && select_items(read->statements[0]) == 0u) {
    auto tokens = tokenize_for_dialect(**written, target);
    if (tokens && (tokens->empty() || tokens->front().is_end())) return {false, "a comment"};
  }
  // read as no select item or as several (`lambda x, y: ...` as items of
  // their own): the target reads none of it
  if (item == nullptr && select_items(read->statements[0]).value_or(1) != 1) return {false, {}};
  if (item == nullptr || (!item->alias && item->expr.v.index() == expr.v.index())) return {};
  std::string kind = "Expr::";
  kind += EnumInfo<Expr>::names[item->expr.v.index()];
  std::string as = reading_words(kind);
  if (item->alias) as += " with an alias";
  return {false, std::move(as)};
}

// Kinds of nodes that only name or spell something, never a construct a
// target lacks on its own.
bool names_only(std::string_view kind) { return kind == "Ident" || kind == "ObjectName"; }

bool statement_level(std::string_view kind) {
  return kind.starts_with("Statement::") || kind == "Query" || kind.starts_with("SetExpr::") || kind == "Select";
}

// The constructs whose own text is read again, from the innermost out, and
// the longest of them.
constexpr size_t MAX_TRIALS = 24;
// How many times a refusal looks inside the construct it names for the cause.
constexpr size_t MAX_CAUSE_DEPTH = 4;
constexpr uint32_t MAX_TRIED_BYTES = 64 * 1024;

struct Unread {
  ConstructAt construct;
  std::string read_as;  // what the target reads it as, where it reads it
};

// An operand of an operation that the target does not read alone: the
// cause of the operation's refusal (`(INTERVAL '1 days') * 0.5` where sqlite
// reads no INTERVAL literal), not its operator. One level down: the
// operation itself was read alone before.
std::optional<Unread> unread_operand(const ConstructAt& operation, const Statement& statement,
                                     const StatementListInput& input, Dialect target) {
  if (operation.category != ConstructAt::Category::Expr || operation.node == nullptr) return std::nullopt;
  const auto* binary = std::get_if<Expr::BinaryOp>(&static_cast<const Expr*>(operation.node)->v);
  if (binary == nullptr) return std::nullopt;
  for (const Expr* operand : {binary->left.get(), binary->right.get()}) {
    const Span span = span_of(*operand);
    for (ConstructAt& c : constructs_around(statement, span, span.end)) {
      if (c.node != operand) continue;
      AloneReading alone = read_alone(c, statement, input, target);
      if (!alone.reads) return Unread{std::move(c), std::move(alone.as)};
    }
  }
  return std::nullopt;
}

// The innermost construct around `at` that the target could not read: the
// first expression, type or query, from the innermost out, whose own text
// it does not read; else the innermost construct of another kind that
// holds `at`; nothing when only the statement does.
std::optional<Unread> unread_construct(const Statement& statement, const StatementListInput& input,
                                       Dialect target, Span at, const std::vector<ConstructAt>& around) {
  const Span whole = span_of(statement);
  // innermost first; of the same span, the one met later in the walk (inner)
  std::vector<size_t> order(around.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = around.size() - 1 - i;
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    return around[x].span.end - around[x].span.start < around[y].span.end - around[y].span.start;
  });
  size_t trials = 0;
  for (size_t i : order) {
    const ConstructAt& c = around[i];
    if (c.category == ConstructAt::Category::Other || statement_level(c.kind)) continue;
    // a refusal reads a bounded part of the statement again
    if (++trials > MAX_TRIALS || c.span.end - c.span.start > MAX_TRIED_BYTES) break;
    AloneReading alone = read_alone(c, statement, input, target);
    if (!alone.reads) {
      if (std::optional<Unread> operand = unread_operand(c, statement, input, target)) return operand;
      return Unread{c, std::move(alone.as)};
    }
  }
  // of the same span, the outer one: the table option, not its key and value
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    const uint32_t a = around[x].span.end - around[x].span.start, b = around[y].span.end - around[y].span.start;
    return a < b || (a == b && x < y);
  });
  for (size_t i : order) {
    const ConstructAt& c = around[i];
    // an expression, type or query read alone is no longer in question
    if (c.category != ConstructAt::Category::Other) continue;
    if (names_only(c.kind) || statement_level(c.kind) || c.span.end < at.end) continue;
    if (c.span.start == whole.start && c.span.end == whole.end) continue;  // the statement's payload
    if (c.span.end == c.span.start) continue;
    return Unread{c, {}};
  }
  return std::nullopt;
}

// The select of the innermost query around `at` whose select list is empty
// (postgres's `SELECT` alone, `SELECT FROM t`), where the target stopped
// right after its SELECT (and DISTINCT or ALL): the target has no SELECT
// without a select list. Its span; nothing for any other place.
std::optional<Span> empty_select_list_at(const StatementListInput& input, Span at,
                                         const std::vector<ConstructAt>& around) {
  // the innermost query or query body (a WITH query's, an INSERT's)
  const ConstructAt* innermost = nullptr;
  for (const ConstructAt& c : around) {
    if (c.node == nullptr || (c.category != ConstructAt::Category::Query && !c.kind.starts_with("SetExpr::")))
      continue;
    if (innermost == nullptr || c.span.end - c.span.start <= innermost->span.end - innermost->span.start)
      innermost = &c;
  }
  if (innermost == nullptr) return std::nullopt;
  const SetExpr* e = innermost->category == ConstructAt::Category::Query
                         ? &static_cast<const Query*>(innermost->node)->body
                         : static_cast<const SetExpr*>(innermost->node);
  // down the set operations to the operand the place is in, in a loop
  for (;;) {
    if (const auto* op = std::get_if<SetExpr::SetOperation>(&e->v)) {
      e = span_of(*op->right).start <= at.start ? op->right.get() : op->left.get();
    } else if (const auto* nested = std::get_if<SetExpr::Query>(&e->v)) {
      e = &nested->query->body;
    } else {
      break;
    }
  }
  const auto* select = std::get_if<SetExpr::Select>(&e->v);
  if (select == nullptr || select->select->projection.size() != 0) return std::nullopt;
  const Span span = span_of(*select->select);
  if (is_unknown(span) || span.start > at.start || at.start > input.source.size()) return std::nullopt;
  // the words before the place: SELECT, and DISTINCT or ALL; after the
  // select, only its closing parentheses and comments: `(SELECT) UNION ...`
  if (span.end < at.start) {
    const auto after = tokenize_for_dialect(input.source.substr(span.end, at.start - span.end),
                                            input.dialect.value_or(Dialect::Lenient));
    if (!after) return std::nullopt;
    for (const Token& token : *after)
      if (!token.is_end() && !token.is_punctuation(PunctuationKind::RParen)) return std::nullopt;
  }
  std::string_view head = input.source.substr(span.start, std::min(at.start, span.end) - span.start);
  size_t words = 0;
  for (;;) {
    while (!head.empty() && is_blank(head.front())) head.remove_prefix(1);
    if (head.empty()) break;
    size_t n = 0;
    while (n < head.size() && !is_blank(head[n])) ++n;
    const std::string key = token_key(head.substr(0, n));
    if (words == 0 ? key != "select" : (words > 1 || (key != "distinct" && key != "all"))) return std::nullopt;
    ++words;
    head.remove_prefix(n);
  }
  if (words == 0) return std::nullopt;
  return span;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

bool is_word_text(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ' ')) return false;
  return true;
}

// The input's text between two spans (an operator between its operands),
// without the blanks around it.
std::string_view between(SourceText source, uint32_t from, uint32_t to) {
  if (from > to || to > source.size()) return {};
  std::string_view text = source.substr(from, to - from);
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string operator_words(std::string_view op) {
  if (op.empty()) return "such operator";
  if (is_word_text(op)) return upper(op) + " operator";
  std::string quoted = "`";
  quoted += op;
  quoted += "` operator";
  return quoted;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// The literal's spelling that the target's records say it has none of: digit
// separators, a radix prefix, a money sign, a string prefix; nothing where
// its records have them all.
std::optional<std::string_view> unread_literal_words(std::string_view text, Dialect target) {
  const DialectFeatures& f = features_of(target);
  const StringLiteralSyntax& strings = f.string_literals;
  auto prefixed = [&](std::string_view prefix) {
    return text.size() > prefix.size() && ascii_istarts_with(text, prefix);
  };
  if (!text.empty() && digit(text[0])) {
    if ((prefixed("0x") && !f.scan->hex_integer_literals)) return "hexadecimal integer literals";
    if ((prefixed("0b") && !f.scan->binary_integer_literals)) return "binary integer literals";
    if ((prefixed("0o") && !f.scan->octal_integer_literals)) return "octal integer literals";
    if (!f.scan->digit_separators && text.find('_') != std::string_view::npos) return "digit separators in numbers";
  }
  if (text.size() > 1 && text[0] == '$' && digit(text[1]) && !f.scan->money_literals) return "money literals";
  if (prefixed("e'") && !strings.escape_strings) return "E'...' escape strings";
  if (prefixed("u&'") && !strings.unicode_strings) return "U&'...' Unicode strings";
  if (prefixed("n'") && !strings.national_strings) return "N'...' national strings";
  if (text.starts_with('$') && !strings.dollar_quoted_strings) return "dollar-quoted strings";
  return std::nullopt;
}

bool istarts(std::string_view text, std::string_view prefix) { return ascii_istarts_with(text, prefix); }

bool icontains(std::string_view text, std::string_view word) {
  for (size_t i = 0; i + word.size() <= text.size(); ++i)
    if (ascii_istarts_with(text.substr(i), word)) return true;
  return false;
}

// The text's leading keywords in capitals (PARTITION BY LIST, FOR UPDATE),
// at most `most` of them; empty where it starts with no keyword.
std::string leading_keywords(std::string_view text, Dialect dialect, size_t most = 4) {
  std::string out;
  auto tokens = tokenize_for_dialect(text, dialect);
  if (!tokens) return out;
  size_t n = 0;
  for (const Token& token : *tokens) {
    if (token.is_end() || token.kind != TokenKind::Keyword || n == most) break;
    if (!out.empty()) out += ' ';
    out += upper(token_text(text, token.span));
    ++n;
  }
  return out;
}

// The first word of a call's text, in capitals: JSON_QUERY of
// `JSON_QUERY(js, '$')`.
std::string call_name(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && text[n] != '(' && !is_blank(text[n])) ++n;
  return upper(text.substr(0, n));
}

bool has_non_ascii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Whether the target's grammar reads the text: a probe of a construct in its
// plainest form, where none of it reads the target has none of the kind at
// all (not only none of the input's form of it).
bool target_reads(std::string_view sql, Dialect target) {
  Arena arena(1024);
  return static_cast<bool>(parse_driver(sql, target, ParseOptions{128, false, false}, arena));
}

bool reads_any(std::initializer_list<std::string_view> probes, Dialect target) {
  for (std::string_view probe : probes)
    if (target_reads(probe, target)) return true;
  return false;
}

// The words of a kind of construct: what the target lacks where it reads
// none of the probes, "such" and them where it reads one (it has the kind,
// not the input's form of it).
std::string kind_words(std::string words, std::initializer_list<std::string_view> probes, Dialect target) {
  return reads_any(probes, target) ? "such " + words : words;
}

// The text's words up to its first parenthesis, in capitals with single
// blanks: PARTITION BY LIST of `partition by  list (a)`; nothing where they
// are not all words.
std::string head_words(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, text.find('('))) {
    if (is_blank(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
      out += ascii_upper(c);
    } else {
      return {};
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A spelling of a kind of type, and the texts a target that has it reads.
struct TypeSpelling {
  uint8_t spelling;       // the ArraySpelling or StructSpelling
  std::string_view text;  // how it is written
  std::initializer_list<std::string_view> probes;
  // whether a target that reads it has the kind: the standard's `INTEGER
  // ARRAY` and `ROW(...)` are read by grammars whose engines have none
  bool shows_kind = true;
};

// A struct or array type the target has in another spelling than the
// input's: the spelling it lacks (bigquery's struct is STRUCT<...> alone;
// lenient reads `INTEGER[]`'s `[` as a quoted name's). Nothing where it
// reads the input's spelling, or none.
std::optional<std::string> spelling_words(std::string_view kind, uint8_t own, bool sized,
                                          std::initializer_list<TypeSpelling> spellings, Dialect target) {
  std::string others;
  std::string_view written;
  bool has_kind = false;
  for (const TypeSpelling& s : spellings) {
    if (s.spelling == own) {
      if (reads_any(s.probes, target)) return std::nullopt;
      written = s.text;
    } else if (reads_any(s.probes, target)) {
      has_kind = has_kind || s.shows_kind;
      others += others.empty() ? "" : " or ";
      others += s.text;
    }
  }
  if (!has_kind) return std::nullopt;
  std::string words = std::string(kind) + " written " + std::string(written);
  if (!written.ends_with("[]`")) return words + ", only " + others;
  if (sized) words.insert(words.size() - 2, "n");  // `type[n]`
  // a target that quotes names in brackets reads `[]` as one
  for (const QuotePair& q : features_of(target).identifier_quotes())
    if (q.open == '[') return words + ", where `[` opens a quoted name";
  return words + ", only " + others;
}

std::optional<std::string> type_spelling_words(const ConstructAt& c, Dialect target) {
  if (c.category != ConstructAt::Category::Type || c.node == nullptr) return std::nullopt;
  const DataType& type = *static_cast<const DataType*>(c.node);
  if (const auto* array = std::get_if<DataType::Array>(&type.v)) {
    return spelling_words(
        "array type", static_cast<uint8_t>(array->spelling), array->size.has_value(),
        {{static_cast<uint8_t>(ArraySpelling::Bracket), "`type[]`", {"SELECT CAST(NULL AS INTEGER[])"}},
         {static_cast<uint8_t>(ArraySpelling::AngleBracket), "`ARRAY<type>`", {"SELECT CAST(NULL AS ARRAY<INTEGER>)"}},
         {static_cast<uint8_t>(ArraySpelling::Keyword), "`type ARRAY`", {"SELECT CAST(NULL AS INTEGER ARRAY)"}, false}},
        target);
  }
  if (const auto* st = std::get_if<DataType::Struct>(&type.v)) {
    return spelling_words(
        "struct type", static_cast<uint8_t>(st->spelling), false,
        {{static_cast<uint8_t>(StructSpelling::Struct), "`STRUCT(...)`", {"SELECT CAST(NULL AS STRUCT(a INTEGER))"}},
         {static_cast<uint8_t>(StructSpelling::Row), "`ROW(...)`", {"SELECT CAST(NULL AS ROW(a INTEGER))"}, false},
         {static_cast<uint8_t>(StructSpelling::AngleBracket), "`STRUCT<...>`",
          {"SELECT CAST(NULL AS STRUCT<a INTEGER>)", "SELECT CAST(NULL AS STRUCT<a: INTEGER>)"}}},
        target);
  }
  return std::nullopt;
}

// An INTERVAL literal of a target whose INTERVAL takes a unit keyword after
// the string (mysql's INTERVAL '1' DAY, '1:30' HOUR_MINUTE): the input's
// unit it does not read (DAY TO MINUTE), or none at all (`INTERVAL '1
// days'`, the unit in the string). Nothing where it reads the input's form.
std::optional<std::string> interval_unit_words(std::string_view text, Dialect source_dialect, Dialect target) {
  // the unit: the tokens after the last string (strings side by side are
  // one), without comments, a blank between two where the input has one
  auto tokens = tokenize_for_dialect(text, source_dialect);
  if (!tokens) return std::nullopt;
  std::string unit;
  bool after_string = false;
  uint32_t end = 0;
  for (const Token& token : *tokens) {
    if (token.is_end()) break;
    if (token.kind == TokenKind::String) {
      unit.clear();
      after_string = true;
    } else {
      if (!unit.empty() && token.span.start > end) unit += ' ';
      unit += upper(token_text(text, token.span));
    }
    end = token.span.end;
  }
  if (!after_string) return std::nullopt;
  if (!target_reads("SELECT INTERVAL '1' DAY", target)) return std::nullopt;
  if (target_reads("SELECT INTERVAL '1' " + unit, target)) return std::nullopt;
  if (unit.empty()) return "INTERVAL literal without a unit keyword";
  std::string words = "INTERVAL unit " + unit;
  // the target's unit of the same fields, which the renderer writes where
  // the value fits it: HOUR_MINUTE of a string of each field ('1:30'), DAY of
  // a value of the precision's digits at most
  const size_t open = unit.find('(');
  std::string own = unit.substr(0, open);
  while (!own.empty() && own.back() == ' ') own.pop_back();
  const size_t to = own.find(" TO ");
  if (to != std::string::npos) own.replace(to, 4, "_");
  if (own == unit || !target_reads("SELECT INTERVAL '1' " + own, target)) return words;
  if (to != std::string::npos) return words + ", only " + own + " of a string giving each field";
  const std::string precision = unit.substr(open + 1, unit.find(')', open) - open - 1);
  return words + ", only " + own + " of a value of at most " + precision + " digits";
}

// The collation a COLLATE's text ends with: a quoted name as written (its
// case is the name's), another in capitals.
std::string collation_words(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && !is_blank(text[n - 1])) --n;
  const std::string_view name = text.substr(n);
  const bool quoted = !name.empty() && (name.front() == '"' || name.front() == '`' || name.front() == '[');
  return "collation " + (quoted ? std::string(name) : upper(name));
}

// A column constraint of a name (`CONSTRAINT nn NOT NULL`) where the target
// reads the constraint without it (mysql names a column's CHECK alone): a
// named constraint of the kind, by its leading keywords.
std::optional<std::string> named_constraint_words(std::string_view text, Dialect source_dialect, Dialect target) {
  auto tokens = tokenize_for_dialect(text, source_dialect);
  if (!tokens || tokens->size() < 3 || !(*tokens)[0].is_keyword(KW_CONSTRAINT) || (*tokens)[2].is_end())
    return std::nullopt;
  const std::string_view rest = text.substr((*tokens)[2].span.start);
  const std::string words = leading_keywords(rest, source_dialect, 2);
  if (words.empty()) return std::nullopt;
  // the constraint as it stands, or its leading keywords alone (PRIMARY KEY
  // of `PRIMARY KEY DESC ON CONFLICT REPLACE`)
  for (const std::string& form : {std::string(rest), words}) {
    if (target_reads("CREATE TABLE t (a INT " + form + ")", target))
      return target_reads("CREATE TABLE t (a INT CONSTRAINT c " + form + ")", target)
                 ? std::nullopt
                 : std::optional<std::string>("named " + words + " constraint");
  }
  return std::nullopt;
}

// A type of the input's by what the target lacks of it: an attribute its
// text spells (ZEROFILL, a character set, a display width, a time zone), or
// a kind of type the target has none of (STRUCT, MAP); nothing where the
// kind's words hold.
std::optional<std::string> type_words(std::string_view kind, std::string_view text, Dialect target) {
  const std::string_view name = kind.substr(10);  // after DataType::
  if (icontains(text, "zerofill")) return "ZEROFILL";
  if (name == "NumericModifier") return icontains(text, "unsigned") ? "UNSIGNED type" : "SIGNED type";
  if (icontains(text, "character set") || icontains(text, "charset") || icontains(text, " unicode") ||
      icontains(text, " ascii"))
    return "CHARACTER SET of a column's type";
  if ((name == "Character" || name == "Text") && icontains(text, " binary")) return "BINARY attribute of a string type";
  if ((name == "Integer" || name == "BigInt" || name == "SmallInt" || name == "TinyInt" || name == "MediumInt" ||
       name == "Int") && text.find('(') != std::string_view::npos)
    return "display width of an integer type";
  if ((name == "Timestamp" || name == "Time") &&
      (icontains(text, "with time zone") || text.ends_with("tz") || text.ends_with("TZ")))
    return name == "Time" ? "TIME WITH TIME ZONE type" : "TIMESTAMP WITH TIME ZONE type";
  if (name == "Struct")
    return kind_words("STRUCT type", {"SELECT CAST(NULL AS STRUCT(a INTEGER))", "SELECT CAST(NULL AS STRUCT<a INTEGER>)",
                                      "SELECT CAST(NULL AS STRUCT<a: INTEGER>)"}, target);
  if (name == "Union") return kind_words("UNION type", {"SELECT CAST(NULL AS UNION(a INTEGER))"}, target);
  if (name == "Map")
    return kind_words("MAP type", {"SELECT CAST(NULL AS MAP(INTEGER, INTEGER))",
                                   "SELECT CAST(NULL AS MAP<INTEGER, INTEGER>)"}, target);
  if (name == "Array")
    return kind_words("ARRAY type", {"SELECT CAST(NULL AS INTEGER[])", "SELECT CAST(NULL AS ARRAY<INTEGER>)",
                                     "SELECT CAST(NULL AS ARRAY(INTEGER))"}, target);
  if (name == "Enum") return kind_words("ENUM(...) type", {"SELECT CAST(NULL AS ENUM('a'))"}, target);
  return std::nullopt;
}

// A call by the part of it the target has none of (FILTER, WITHIN GROUP,
// IGNORE NULLS, ORDER BY among its arguments); nothing where it has them all.
std::optional<std::string> call_part_words(const FunctionCall& call, std::string_view text, Dialect target) {
  if (call.filter && !target_reads("SELECT count(*) FILTER (WHERE 1 = 1)", target)) return "FILTER of an aggregate";
  if (call.within_group && !target_reads("SELECT percentile_disc(0.5) WITHIN GROUP (ORDER BY 1)", target))
    return "WITHIN GROUP";
  if (call.null_treatment) {
    const bool ignore = icontains(text, "ignore nulls");
    const std::string_view words = ignore ? "IGNORE NULLS" : "RESPECT NULLS";
    if (ignore ? !reads_any({"SELECT first_value(1 IGNORE NULLS) OVER ()", "SELECT first_value(1) IGNORE NULLS OVER ()"},
                            target)
               : !reads_any({"SELECT first_value(1 RESPECT NULLS) OVER ()",
                             "SELECT first_value(1) RESPECT NULLS OVER ()"}, target))
      return std::string(words);
  }
  if (!call.order_by.empty() && !target_reads("SELECT string_agg(a, ',' ORDER BY a)", target) &&
      !target_reads("SELECT array_agg(a ORDER BY a)", target))
    return "ORDER BY among a call's arguments";
  return std::nullopt;
}

// An ILIKE the target has no form of: where an operand is a string with a
// character of case past ASCII, or another operand's text is not ASCII, or
// not known to be (a column, a parameter), that is what it lacks (sqlite's
// and mysql's LIKE fold other letters than ILIKE does).
std::string ilike_words(const Expr::Like& like, SourceText source, Dialect source_dialect) {
  const Expr* operands[] = {like.expr.get(), like.match->pattern.get()};
  bool known = true;
  for (const Expr* operand : operands) {
    const LetterCase letters = ilike_operand_case(*operand, source_dialect, source);
    const Span span = span_of(*operand);
    if (letters == LetterCase::NotAscii ||
        (letters == LetterCase::Unknown && has_non_ascii(source.substr(span.start, span.end - span.start))))
      return "ILIKE of text not ASCII";
    known = known && std::holds_alternative<Expr::Literal>(operand->v);
  }
  return known ? "ILIKE operator" : "ILIKE of text not known to be ASCII";
}

// `SELECT name(1, ...)` of `count` arguments, with OVER () where `over`: a
// probe of a call of the name whatever its arguments are.
std::string call_probe(std::string_view name, size_t count, bool over) {
  std::string probe = "SELECT " + std::string(name) + "(";
  for (size_t i = 0; i < count; ++i) probe += i == 0 ? "1" : ", 1";
  return probe + (over ? ") OVER ()" : ")");
}

// Whether the target reads a call of the name of none to three arguments.
bool reads_call_of(std::string_view name, bool over, Dialect target) {
  for (size_t count = 0; count <= 3; ++count)
    if (target_reads(call_probe(name, count, over), target)) return true;
  return false;
}

// A call, an argument or a sort key by the form of a call the target has
// none of, where it has the call's other parts: a VARIADIC argument, ORDER
// BY with no argument before it (`cume_dist(ORDER BY k)`), a sort key
// ordered USING an operator, RESPECT or IGNORE NULLS inside the parentheses
// where the target reads them after, OVER on a function the target admits
// none on (mysql's, on its aggregates and window functions only), a name
// it reads no call of (sqlite's INSERT, a keyword there), a count of
// arguments it reads none of the name with (a TRIM of the keyword form
// only); nothing elsewhere.
std::optional<std::string> call_words(const ConstructAt& c, std::string_view text, Dialect target) {
  if (c.kind == "FunctionArg" && istarts(text, "variadic") && !target_reads("SELECT f(VARIADIC a)", target))
    return "VARIADIC argument";
  if (c.kind == "OrderByExpr" && icontains(text, " using ") && !target_reads("SELECT 1 ORDER BY 1 USING <", target))
    return "ORDER BY ... USING an operator";
  if (c.kind != "Expr::Function" || c.node == nullptr) return std::nullopt;
  const FunctionCall& call = *std::get<Expr::Function>(static_cast<const Expr*>(c.node)->v).call;
  if (!call.order_by.empty() && call.args.empty() && !call.wildcard && !target_reads("SELECT f(ORDER BY a)", target))
    return "ORDER BY in a call without arguments";
  if (call.null_treatment) {
    const bool ignore = call.null_treatment == NullTreatment::IgnoreNulls;
    const std::string_view words = ignore ? "IGNORE NULLS" : "RESPECT NULLS";
    std::string inside = "SELECT first_value(1 ", after = "SELECT first_value(1) ";
    inside += words;
    after += words;
    if (!target_reads(inside + ") OVER ()", target) && target_reads(after + " OVER ()", target))
      return std::string(words) + " inside a call's parentheses";
  }
  // the call's own name, bare: not a method's after its receiver, nor one
  // the target may read quoted otherwise
  if (call.name.size() == 0 || call.name.begin()->meta.span.start != c.span.start) return std::nullopt;
  for (const Ident& part : call.name)
    if (part.quote != QuoteStyle::None) return std::nullopt;
  const uint32_t name_end = (call.name.end() - 1)->meta.span.end;
  if (name_end <= c.span.start || name_end - c.span.start > text.size()) return std::nullopt;
  const std::string name = upper(text.substr(0, name_end - c.span.start));
  const bool over_read = reads_call_of(name, true, target);
  if (!over_read && !reads_call_of(name, false, target)) return name + " function";
  if (call.over && !over_read) return name + " window function";
  const size_t count = call.args.size();
  auto of_count = [&](std::string words) {
    return words + " of " + std::to_string(count) + (count == 1 ? " argument" : " arguments");
  };
  const bool plain = !call.wildcard && !call.quantifier && call.order_by.empty();
  if (call.over && plain && !target_reads(call_probe(name, count, true), target))
    return of_count(name + " window function");
  if (call.over) {
    // a window function of the target's whose name is written quoted (a
    // word it reserves) is read as a function of the caller's, which takes
    // no OVER there
    const NameQuote quote = own_name_quote(target);
    std::string quoted(1, quote.open);
    quoted += name;
    quoted += quote.close;
    if (!reads_call_of(quoted, true, target)) return "window function " + name + " called by a quoted name";
  }
  if (!call.over && plain && !target_reads(call_probe(name, count, false), target)) return of_count(name);
  return std::nullopt;
}

std::optional<std::string> form_words(const ConstructAt& c, std::string_view text, std::string_view before,
                                      Dialect target);
std::optional<std::string> statement_form_words(std::string_view kind, std::string_view text, Dialect target);

// The words of a construct that its text tells (a type's name, a TRY_CAST,
// a collation, an INTERVAL of an expression, a qualified SET column);
// nothing where its kind's words hold.
std::optional<std::string> text_words(const ConstructAt& c, std::string_view text, std::string_view before,
                                      Dialect source_dialect, Dialect target) {
  const std::string_view kind = c.kind;
  if (kind == "DataType::UserDefined") return "type " + call_name(text);
  if (c.category == ConstructAt::Category::Type && !lacking_row(kind) && kind.starts_with("DataType::")) {
    if (std::optional<std::string> words = type_spelling_words(c, target)) return words;
    if (std::optional<std::string> words = type_words(kind, text, target)) return words;
    std::string words = "such ";  // DataType::Map: such MAP type
    for (char ch : kind.substr(10)) {
      if (ch >= 'A' && ch <= 'Z' && words.size() > 5) words += ' ';
      words += ascii_upper(ch);
    }
    return words + " type";
  }
  if (kind == "Expr::Cast" && istarts(text, "try_cast")) return "TRY_CAST";
  if (kind == "Expr::Collate") return collation_words(text);
  if (kind == "Expr::Literal") {
    // a typed literal by its type's words: TIME WITH TIME ZONE literal
    std::string_view head = text.substr(0, text.find('\''));
    while (!head.empty() && is_blank(head.back())) head.remove_suffix(1);
    if (head.size() < text.size() && is_word_text(head)) {
      // "such" where the target reads the type's plainest literal
      const std::string words = upper(head) + " literal";
      if (upper(head) == "INTERVAL") {
        if (std::optional<std::string> unit = interval_unit_words(text, source_dialect, target)) return unit;
        return kind_words(words, {"SELECT INTERVAL '1' DAY"}, target);
      }
      return kind_words(words, {"SELECT " + std::string(head) + " '1'"}, target);
    }
    if (istarts(text, "interval")) return "INTERVAL of an expression";
  }
  // mysql's INTERVAL a DAY is duckdb's unquoted INTERVAL in the same words
  if (kind == "Expr::Interval" && istarts(text, "interval")) {
    std::string_view value = text.substr(8);
    while (!value.empty() && is_blank(value.front())) value.remove_prefix(1);
    if (!value.starts_with('\'')) return "INTERVAL of an expression";
  }
  if (kind == "Expr::Extract") {
    if (!target_reads("SELECT EXTRACT(YEAR FROM NULL)", target)) return "EXTRACT";
    const size_t open = text.find('(');
    const std::string field = open == std::string_view::npos ? std::string() : head_words(text.substr(open + 1, text.size()));
    const std::string part = field.substr(0, field.find(" FROM"));
    if (!part.empty() && part.find(' ') == std::string::npos) return "EXTRACT of " + part;
  }
  if (kind == "FunctionArg" && (text.find(":=") != std::string_view::npos || text.find("=>") != std::string_view::npos))
    return kind_words("named arguments in a call", {"SELECT f(a => 1)", "SELECT f(a := 1)"}, target);
  if (kind == "PartitionSpec") {
    // the target that partitions by a list of partitions has none without
    // it; one that has none of the strategy has no such table
    const std::string words = head_words(text);
    if (words.starts_with("PARTITION BY ")) {
      const std::string_view strategy = std::string_view(words).substr(13);
      const bool listed =
          strategy == "LIST"    ? target_reads("CREATE TABLE t (a INT) PARTITION BY LIST (a) (PARTITION p VALUES IN (1))", target)
          : strategy == "RANGE" ? target_reads("CREATE TABLE t (a INT) PARTITION BY RANGE (a) (PARTITION p VALUES LESS THAN (1))", target)
                                : target_reads("CREATE TABLE t (a INT) PARTITION BY HASH (a) PARTITIONS 2", target);
      return words + (listed ? " of a table without its partitions" : " of a table");
    }
  }
  if (kind == "TableConstraintDef" && istarts(before, "alter")) return "constraint added by ALTER TABLE";
  if ((kind == "TableConstraintDef" || kind == "TableElement::Constraint") && istarts(text, "exclude"))
    return "exclusion constraints (EXCLUDE USING)";
  if (kind == "ColumnConstraint") {
    if (std::optional<std::string> named = named_constraint_words(text, source_dialect, target)) return named;
    if (icontains(text, "as identity")) return "identity columns (GENERATED ... AS IDENTITY)";
    if (istarts(text, "collate")) return collation_words(text);
  }
  if ((kind == "ColumnConstraint" || kind.starts_with("TableConstraint")) && icontains(text, "no inherit"))
    return "NO INHERIT";
  if (kind == "TableElement::Column" && icontains(text, " compression ")) return "COMPRESSION of a column";
  if (kind == "TableElement::Column" && icontains(text, " storage ")) return "STORAGE of a column";
  if (kind == "AlterTableAction::AddColumn" && icontains(text, "if not exists") &&
      !target_reads("ALTER TABLE t ADD COLUMN IF NOT EXISTS c INT", target))
    return "ADD COLUMN IF NOT EXISTS";
  if (kind == "MergeWhenClause") {
    if (icontains(text, "by source")) return "WHEN NOT MATCHED BY SOURCE";
    if (icontains(text, "by target")) return "WHEN NOT MATCHED BY TARGET";
  }
  if (kind.starts_with("Expr::Json")) return "SQL/JSON form of " + call_name(text);
  if (kind == "Expr::XmlFunc") return "SQL/XML form of " + call_name(text);
  if (kind == "Expr::StringFunc") return "keyword form of " + call_name(text);
  if (kind == "Expr::Function" && (text.find(":=") != std::string_view::npos || text.find("=>") != std::string_view::npos))
    return "named arguments in a call";
  if (kind == "Expr::StructConstructor" && text.size() > 6 && text[6] == '<') return "typed STRUCT<...>(...) constructor";
  if (kind == "Expr::Array")
    return text.starts_with('[') ? "list literal" : text.find('[') < text.find('(') ? "ARRAY[...] constructor"
                                                                                      : "ARRAY(subquery) constructor";
  if (kind == "UpdateAssignment::Single") {
    const std::string_view column = text.substr(0, text.find('='));
    if (column.find('.') != std::string_view::npos) return "qualified column name in SET";
  }
  if (kind == "SelectItem::Wildcard") {
    for (std::string_view word : {"exclude", "replace", "rename"})
      if (icontains(text, word)) return "`* " + upper(word) + "`";
    if (icontains(text, " as ")) return "alias of `*`";
  }
  if (kind == "Cte" && icontains(text, "using key")) return "USING KEY in a recursive WITH query";
  if (kind == "Limit") {
    if (icontains(text, "percent") || text.ends_with('%')) return "LIMIT ... PERCENT";
    if (istarts(before, "delete")) return "LIMIT in DELETE";
    if (istarts(before, "update")) return "LIMIT in UPDATE";
    if (istarts(text, "offset")) return "OFFSET without LIMIT";
  }
  if ((kind == "TableConstraint::PrimaryKey" || kind == "TableConstraint::Unique") && icontains(text, "include"))
    return "INCLUDE columns of a key";
  if (kind == "CreateTableOption") {
    if (istarts(text, "with")) return "table storage parameters WITH (...)";
    if (istarts(text, "select") || istarts(text, "(")) return "query after a table's columns (CREATE TABLE ... SELECT)";
    size_t n = 0;
    while (n < text.size() && text[n] != '=' && text[n] != '(' && text[n] != '\'') ++n;
    std::string_view option = text.substr(0, n);
    while (!option.empty() && is_blank(option.back())) option.remove_suffix(1);
    // `charset utf8mb4`: the option's words before its value
    while (!is_word_text(option) && option.find(' ') != std::string_view::npos)
      option = option.substr(0, option.rfind(' '));
    if (is_word_text(option)) return upper(option) + " table option";
  }
  if (kind == "ColumnConstraint" && istarts(text, "as")) return "generated column `AS (...)`";
  if ((kind == "TableWithJoins" || kind == "TableFactor::Table") &&
      (icontains(text, " partition(") || icontains(text, " partition (")))
    return "partition selection `PARTITION (...)`";
  if (kind == "AlterTableAction::DropColumn") {
    for (std::string_view word : {" cascade", " restrict"})
      if (text.size() > word.size() && icontains(text.substr(text.size() - word.size()), word))
        return "DROP COLUMN ..." + upper(word);
  }
  if (kind == "AlterTableAction::AddColumn" || kind == "AlterTableAction::DropColumn") {
    if (text.find('.') != std::string_view::npos) return "qualified column name in ALTER TABLE";
  }
  if (kind == "GrantObject::Named") return "GRANT ON " + leading_keywords(text, source_dialect);
  if (kind == "SpecialSetValue::Value") {
    const std::string words = leading_keywords(before, source_dialect);
    if (!words.empty()) return words;
  }
  if (kind == "Join") {
    const std::string words = leading_keywords(text, source_dialect);
    if (!words.empty()) return words;
  }
  if (kind.starts_with("ExplainOption::")) return "EXPLAIN option " + leading_keywords(text, source_dialect, 1);
  if (std::optional<std::string> words = call_words(c, text, target)) return words;
  return form_words(c, text, before, target);
}

// What the target has none of, in SQL words: the XOR operator, a list
// literal, a `:` path, a spelling of a literal its records lack, the words
// of the construct's text; else the kind's row, or "such" and the
// construct's leading keywords or its words. `before`: the statement's text
// before the construct.
std::string unread_words(const ConstructAt& c, SourceText source, Dialect source_dialect, std::string_view before,
                         Dialect target) {
  const std::string_view text = source.substr(c.span.start, c.span.end - c.span.start);
  if (c.category == ConstructAt::Category::Expr && c.node != nullptr) {
    const Expr& e = *static_cast<const Expr*>(c.node);
    if (std::holds_alternative<Expr::Literal>(e.v)) {
      if (std::optional<std::string_view> words = unread_literal_words(text, target)) return std::string(*words);
    }
    if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v))
      return operator_words(between(source, span_of(*b->left).end, span_of(*b->right).start));
    if (const auto* n = std::get_if<Expr::NamedOperator>(&e.v))
      return operator_words(between(source, span_of(*n->named_operator->left).end,
                                    span_of(*n->named_operator->right).start));
    if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v))
      return operator_words(between(source, c.span.start, span_of(*u->expr).start));
    if (const auto* p = std::get_if<Expr::PrefixOperator>(&e.v))
      return operator_words(between(source, c.span.start, span_of(*p->prefix_operator->operand).start));
    if (const auto* p = std::get_if<Expr::PostfixOperator>(&e.v))
      return operator_words(between(source, span_of(*p->postfix_operator->operand).end, c.span.end));
    if (const auto* like = std::get_if<Expr::Like>(&e.v); like && like->match->spelling == LikeOperator::ILike)
      return ilike_words(*like, source, source_dialect);
    if (const auto* like = std::get_if<Expr::Like>(&e.v); like && like->match->spelling == LikeOperator::SimilarTo)
      return "SIMILAR TO";
    if (const auto* f = std::get_if<Expr::Function>(&e.v))
      if (std::optional<std::string> words = call_part_words(*f->call, text, target)) return std::move(*words);
    if (std::holds_alternative<Expr::Struct>(e.v) && text.starts_with('{')) return "struct literal";
    if (std::holds_alternative<Expr::SemiStructuredAccess>(e.v) && text.find(':') != std::string_view::npos)
      return "`:` path";
    if (const auto* v = std::get_if<Expr::SessionVariable>(&e.v))
      return v->kind == SessionVariableKind::User ? "user variables" : "system variables";
  }
  if (c.kind.ends_with("::SystemVariable")) return "system variables";
  if (c.kind.ends_with("::UserVariable")) return "user variables";
  if (std::optional<std::string> words = text_words(c, text, before, source_dialect, target)) return std::move(*words);
  if (c.category == ConstructAt::Category::Other && !lacking_row(c.kind)) {
    // a clause by its own words: two keywords at least (PARTITION BY, DROP
    // COLUMN), or one word that is all of it (AUTO_INCREMENT)
    const std::string words = leading_keywords(text, source_dialect);
    if (words.find(' ') != std::string::npos && !words.starts_with("SELECT ") && !words.starts_with("WITH "))
      return "such " + words;
    if (!text.empty() && is_word_text(text) && text.find(' ') == std::string_view::npos) return upper(text);
  }
  return lacking_words(c.kind);
}

// The construct's words as the input's: "the XOR operator", "the `:` path".
std::string the(std::string_view words) {
  if (words.starts_with("such ")) words.remove_prefix(5);
  if (words == "digit separators in numbers") return "the number";
  if (words.ends_with("variables") || words.ends_with("literals") || words.ends_with("strings"))
    return "the " + std::string(words.substr(0, words.size() - 1));
  return "the " + std::string(words);
}

constexpr size_t MAX_CLAUSE_WORDS = 8;

// Whether an expression or a name of the statement holds `at` (a column
// named `offset`, not the clause).
bool in_expression(const Statement& statement, Span at) {
  for (const ConstructAt& node : constructs_around(statement, at, at.end)) {
    if (node.category == ConstructAt::Category::Expr || names_only(node.kind)) return true;
  }
  return false;
}

// A keyword that opens a clause of a query of its own (and `X` of `X BY`).
bool heads_clause(const Token& token) {
  for (KeywordId id : {KW_HAVING, KW_WINDOW, KW_QUALIFY, KW_LIMIT, KW_OFFSET, KW_FETCH, KW_UNION, KW_EXCEPT,
                       KW_INTERSECT}) {
    if (token.is_keyword(id)) return true;
  }
  return false;
}

// The keywords of the input at `at` and right before it that lie in no
// construct of the statement but its own (GROUP BY ALL, QUALIFY, DROP TABLE
// IF EXISTS): a clause the target has no form of. Nothing where there are
// none. `stop_heads_clause`: the token at `at` opens a clause of its own.
std::optional<Span> clause_words(const Statement& statement, const StatementListInput& input, Span at,
                                 bool& stop_heads_clause) {
  const Span whole = span_of(statement);
  // a keyword of the innermost query around it, in no construct of that
  // query's: the constructs holding the query (a WITH query, a derived
  // table) hold its clauses too
  auto free = [&](Span token) {
    const std::vector<ConstructAt> around = constructs_around(statement, token, token.end);
    Span query = whole;
    for (const ConstructAt& node : around) {
      if (statement_level(node.kind) && node.span.end >= token.end && node.span.start >= query.start &&
          node.span.end <= query.end)
        query = node.span;
    }
    for (const ConstructAt& node : around) {
      if (statement_level(node.kind) || (node.span.start <= query.start && node.span.end >= query.end)) continue;
      if (node.span.end >= token.end) return false;
    }
    return true;
  };
  if (at.end < whole.start || at.end > input.source.size()) return std::nullopt;
  const size_t end = std::max<size_t>(at.end, std::min<size_t>(whole.end, input.source.size()));
  const std::string_view text = input.source.substr(whole.start, end - whole.start);
  auto tokens = tokenize_for_dialect(text, input.dialect.value_or(Dialect::Lenient));
  if (!tokens) return std::nullopt;
  // the tokens up to the one the reading stopped at, and whether that one heads
  // a clause of its own, `ORDER BY` after `GROUP BY ALL`: no word of the clause
  // before it
  size_t count = 0;
  while (count < tokens->size() && !(*tokens)[count].is_end() && (*tokens)[count].span.start + whole.start < at.end)
    ++count;
  stop_heads_clause = count > 0 && (*tokens)[count - 1].span.start + whole.start == at.start &&
                      (heads_clause((*tokens)[count - 1]) ||
                       (count < tokens->size() && (*tokens)[count].is_keyword(KW_BY))) &&
                      !in_expression(statement, at);
  std::optional<Span> run;
  // from the token the reading stopped at, or the last one before it, back
  for (size_t i = count, words = 0; i > 0 && words < MAX_CLAUSE_WORDS; --i, ++words) {
    const Token& token = (*tokens)[i - 1];
    const Span span{token.span.start + whole.start, token.span.end + whole.start};
    if (span.start == at.start && !run && stop_heads_clause) continue;
    if (token.kind != TokenKind::Keyword || !free(span)) {
      if (span.start == at.start && !run) continue;  // the token it stopped at is no clause word
      break;
    }
    run = run ? Span{span.start, run->end} : span;
  }
  if (!run && stop_heads_clause) {  // the clause it stopped at is the one the target lacks
    const Token& stop = (*tokens)[count - 1];
    const Span span{stop.span.start + whole.start, stop.span.end + whole.start};
    if (stop.kind == TokenKind::Keyword && free(span)) run = span;
  }
  // `X BY` takes the word after it that no construct holds: UNION BY NAME
  if (run && upper(input.source.substr(run->start, run->end - run->start)).ends_with(" BY")) {
    for (size_t i = 0; i < tokens->size() && !(*tokens)[i].is_end(); ++i) {
      const Token& token = (*tokens)[i];
      const Span span{token.span.start + whole.start, token.span.end + whole.start};
      if (span.start < run->end) continue;
      if ((token.kind == TokenKind::Word || token.kind == TokenKind::Keyword) && free(span)) run->end = span.end;
      break;
    }
  }
  return run;
}

// The dot-separated parts of a name's text, quoted parts taken whole.
size_t name_parts(std::string_view text) {
  size_t parts = 1;
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      if (c == quote || (quote == '[' && c == ']')) quote = 0;
    } else if (c == '"' || c == '`' || c == '[') {
      quote = c;
    } else if (c == '.') {
      ++parts;
    }
  }
  return parts;
}

// The place, where it is a name of three parts or more whose text the
// target does not read as a name (`db.schema.table` for sqlite): it has no
// such names there.
std::optional<Span> name_of_parts_at(const StatementListInput& input, Dialect target, Span at) {
  if (at.end > input.source.size() || at.start >= at.end) return std::nullopt;
  const std::string_view text = input.source.substr(at.start, at.end - at.start);
  if (name_parts(text) < 3) return std::nullopt;
  auto tokens = tokenize_for_dialect(text, input.dialect.value_or(Dialect::Lenient));
  if (!tokens) return std::nullopt;
  for (const Token& token : *tokens) {
    if (token.is_end()) break;
    const bool part = token.kind == TokenKind::Word || token.kind == TokenKind::QuotedIdent ||
                      token.kind == TokenKind::Keyword;
    if (!part && token_text(text, token.span) != ".") return std::nullopt;
  }
  if (target_reads("SELECT * FROM " + std::string(text), target)) return std::nullopt;
  return at;
}

// Whether a construct of the statement, other than the statement, starts at
// `at`.
bool construct_starts_at(const Statement& statement, Span at) {
  const Span whole = span_of(statement);
  for (const ConstructAt& node : constructs_around(statement, at, at.end)) {
    if (node.span.start == at.start && !(node.span.start == whole.start && node.span.end == whole.end)) return true;
  }
  return false;
}

// Whether the text has a comma outside parentheses and quotes: a list of
// actions (ALTER TABLE t ADD a INT, ADD b INT).
bool has_top_level_comma(std::string_view text) {
  int depth = 0;
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      return true;
    }
  }
  return false;
}

// Whether the statement's first word and a name after it are followed by
// `(`: PREPARE q1 (int) AS ...
bool parenthesis_after_name(std::string_view text) {
  size_t n = 0;
  for (int part = 0; part < 2; ++part) {
    while (n < text.size() && is_blank(text[n])) ++n;
    const size_t from = n;
    while (n < text.size() && (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '_')) ++n;
    if (n == from) return false;
  }
  while (n < text.size() && is_blank(text[n])) ++n;
  return n < text.size() && text[n] == '(';
}

// A statement the target stopped in where no construct of it is the cause,
// by the form of it the target lacks (an ALTER TABLE of several actions,
// EXECUTE's arguments in parentheses); nothing where none is known.
std::optional<std::string> statement_words(std::string_view kind, std::string_view text, Dialect target) {
  // (where the target reads the form's plainest text, the cause is elsewhere)
  auto lacking = [&](std::string_view words, std::string_view probe) -> std::optional<std::string> {
    if (target_reads(probe, target)) return std::nullopt;
    return std::string(words);
  };
  if (kind == "AlterTable" && has_top_level_comma(text))
    return lacking("ALTER TABLE of several actions", "ALTER TABLE t ADD COLUMN a INT, ADD COLUMN b INT");
  if (kind == "Execute" && text.find('(') != std::string_view::npos)
    return lacking("EXECUTE of arguments in parentheses", "EXECUTE p(1)");
  if (kind == "Prepare" && parenthesis_after_name(text))
    return lacking("PREPARE of parameter types", "PREPARE p (INT) AS SELECT 1");
  if (kind == "CreateTable" && icontains(text, "inherits"))
    return lacking("INHERITS", "CREATE TABLE t (a INT) INHERITS (u)");
  if (kind == "Explain" && head_words(text) == "EXPLAIN")
    return lacking("EXPLAIN options in parentheses", "EXPLAIN (COSTS OFF) SELECT 1");
  return statement_form_words(kind, text, target);
}

// The place of a text with the parentheses around it: blanks and a `(`
// before, a `)` after, pair by pair.
Span with_parentheses(SourceText source, Span span) {
  for (;;) {
    uint32_t before = blanks_start(source, span.start);
    uint32_t after = span.end;
    while (after < source.size() && is_blank(source[after])) ++after;
    if (before == 0 || after >= source.size() || source[before - 1] != '(' || source[after] != ')') return span;
    span = Span{before - 1, after + 1};
  }
}

// An operand of a set operation in parentheses, where the target stopped at
// it or right after it and reads no operand in parentheses (the renderer
// takes them off where the operand reads the same without): what the
// operand holds that keeps them, and its place with them. Nothing where no
// such operand is there.
std::optional<std::pair<std::string, Span>> set_operand_at(const StatementListInput& input, Dialect target,
                                                            Span at, const std::vector<ConstructAt>& around) {
  for (const ConstructAt& c : around) {
    if (c.kind != "SetExpr::SetOperation" || c.node == nullptr) continue;
    const auto& op = std::get<SetExpr::SetOperation>(static_cast<const SetExpr*>(c.node)->v);
    for (const SetExpr* operand : {op.left.get(), op.right.get()}) {
      const auto* nested = std::get_if<SetExpr::Query>(&operand->v);
      // a set operation is an operand of its own on the right alone
      const bool set_operation = operand == op.right.get() && std::holds_alternative<SetExpr::SetOperation>(operand->v);
      if (nested == nullptr && !set_operation) continue;
      const Span inner = span_of(*operand);
      if (is_unknown(inner)) continue;
      // the place is the operand, or the set operator after it
      const Span whole = with_parentheses(input.source, inner);
      uint32_t next = whole.end;
      while (next < input.source.size() && is_blank(input.source[next])) ++next;
      if (!(whole.start <= at.start && at.start < whole.end) && next != at.start) continue;
      if (target_reads("SELECT 1 UNION (SELECT 2)", target)) return std::nullopt;
      std::string words;
      if (set_operation || std::holds_alternative<SetExpr::SetOperation>(nested->query->body.v)) {
        words = "set operation in parentheses as an operand of another";
      } else if (!nested->query->order_by.empty() || nested->query->order_by_all) {
        words = "ORDER BY in an operand of a set operation";
      } else if (nested->query->limit) {
        const Span limit = span_of(*nested->query->limit);
        words = istarts(input.source.substr(limit.start, limit.end - limit.start), "offset") ? "OFFSET" : "LIMIT";
        words += " in an operand of a set operation";
      } else if (nested->query->with) {
        words = "WITH in an operand of a set operation";
      } else {
        continue;
      }
      return std::pair{std::move(words), whole};
    }
  }
  return std::nullopt;
}

// A statement inside the statement (a trigger's body) that the target
// stopped at the head of and reads none of alone (mysql's SET in a trigger,
// for sqlite): its span. Nothing elsewhere.
std::optional<Span> nested_statement_at(const Statement& statement, const StatementListInput& input,
                                        Dialect target, Span at, const std::vector<ConstructAt>& around) {
  const Span whole = span_of(statement);
  for (auto c = around.rbegin(); c != around.rend(); ++c) {
    if (!c->kind.starts_with("Statement::") || (c->span.start == whole.start && c->span.end == whole.end)) continue;
    if (c->span.end > input.source.size() || !leads_statement(input, c->span, at)) return std::nullopt;
    if (target_reads(input.source.substr(c->span.start, c->span.end - c->span.start), target)) return std::nullopt;
    return c->span;
  }
  return std::nullopt;
}

// The keywords of a join before its table, where the target stopped at the
// table and reads no join of them (mysql's STRAIGHT_JOIN, which the target
// reads as the left table's alias): the join the target has none of.
// Nothing elsewhere.
std::optional<Span> join_words_before(const StatementListInput& input, Dialect target, Span at,
                                     const std::vector<ConstructAt>& around) {
  for (const ConstructAt& c : around) {
    if (c.kind != "Join" || c.span.start >= at.start) continue;
    for (const ConstructAt& part : around)
      if (part.kind.starts_with("JoinOperator::") && lacking_row(part.kind)) return std::nullopt;
    const std::string_view head = input.source.substr(c.span.start, at.start - c.span.start);
    auto tokens = tokenize_for_dialect(head, input.dialect.value_or(Dialect::Lenient));
    if (!tokens) return std::nullopt;
    std::optional<Span> words;
    for (const Token& token : *tokens) {
      if (token.is_end()) break;
      if (token.kind != TokenKind::Keyword) return std::nullopt;
      const Span span{c.span.start + token.span.start, c.span.start + token.span.end};
      words = words ? Span{words->start, span.end} : span;
    }
    // (a join of the words the target reads stops for another cause)
    if (!words || target_reads("SELECT * FROM a " + refused_text(input.source, *words) + " b ON a.x = b.x", target))
      return std::nullopt;
    return words;
  }
  return std::nullopt;
}

// What a construct the target has no such form of (a call, a subquery, a
// FROM item, a table definition, the statement itself) holds that is the
// cause: a query's clause words inside it (QUALIFY), the innermost construct
// inside it that holds the place, or ends right before it, and has words of
// its own (DISTINCT ON, OFFSET without LIMIT, ON DELETE CASCADE), else the
// first expression or type inside it, outermost first, whose own text the
// target does not read (a list literal argument, a ZEROFILL column's type).
struct InnerCause {
  std::optional<Span> clause;
  std::optional<Unread> unread;
};

std::optional<InnerCause> inner_cause(Span outer, const Statement& statement, const StatementListInput& input,
                                      Dialect target, Span at, const std::optional<Span>& clause,
                                      const std::vector<ConstructAt>& around) {
  auto inside = [&](Span s) {
    return s.start >= outer.start && s.end <= outer.end && s.end > s.start &&
           !(s.start == outer.start && s.end == outer.end);
  };
  // clause words of their own (QUALIFY, GROUP BY ALL), not a query's or a
  // statement's first word
  if (clause && inside(*clause)) {
    const std::string words = upper(refused_text(input.source, *clause));
    if (words.find(' ') != std::string::npos || words == "QUALIFY" || words == "HAVING" || words == "WINDOW" ||
        words == "LIMIT" || words == "OFFSET" || words == "FETCH")
      return InnerCause{clause, std::nullopt};
  }
  const Span whole = span_of(statement);
  const Dialect source_dialect = input.dialect.value_or(Dialect::Lenient);
  auto words_of = [&](const ConstructAt& c) {
    return unread_words(c, input.source, source_dialect,
                        input.source.substr(whole.start, std::max(whole.start, c.span.start) - whole.start), target);
  };
  const uint32_t before = blanks_start(input.source, at.start);
  // a construct the place follows is the cause where the target stopped at
  // the `)` closing it or at the end
  const bool closes = at.start >= whole.end || (at.start < input.source.size() && input.source[at.start] == ')');
  // innermost first; of the same span, the one met later in the walk
  std::vector<size_t> order(around.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = around.size() - 1 - i;
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    return around[x].span.end - around[x].span.start < around[y].span.end - around[y].span.start;
  });
  for (size_t i : order) {
    const ConstructAt& c = around[i];
    if (c.category != ConstructAt::Category::Other || names_only(c.kind) || statement_level(c.kind) ||
        !inside(c.span) || (c.span.end < at.end && !(closes && c.span.end == before)))
      continue;
    // words of the kind's row or of its text, not a name or keywords it starts with
    const std::optional<std::string_view> row = lacking_row(c.kind);
    const std::optional<std::string> told =
        c.kind == "Join" ? std::nullopt
                         : text_words(c, input.source.substr(c.span.start, c.span.end - c.span.start),
                                      input.source.substr(whole.start, std::max(whole.start, c.span.start) - whole.start),
                                      source_dialect, target);
    const bool worded = (told && !told->starts_with("such ")) || (!told && row && !row->starts_with("such "));
    if (worded && !words_of(c).starts_with("such ")) return InnerCause{std::nullopt, Unread{c, {}}};
  }
  // the expressions and types inside, outermost first in the text's order;
  // those inside one the target reads are read too
  std::vector<ConstructAt> held = constructs_around(statement, Span{outer.end, outer.end}, outer.start);
  std::erase_if(held, [&](const ConstructAt& c) {
    return !inside(c.span) || (c.category != ConstructAt::Category::Expr && c.category != ConstructAt::Category::Type);
  });
  std::stable_sort(held.begin(), held.end(), [](const ConstructAt& x, const ConstructAt& y) {
    return x.span.start < y.span.start || (x.span.start == y.span.start && x.span.end > y.span.end);
  });
  size_t trials = 0;
  std::optional<Span> read;
  for (ConstructAt& c : held) {
    if (read && c.span.start >= read->start && c.span.end <= read->end) continue;
    if (++trials > MAX_TRIALS || c.span.end - c.span.start > MAX_TRIED_BYTES) break;
    AloneReading alone = read_alone(c, statement, input, target);
    if (!alone.reads) {
      if (std::optional<Unread> operand = unread_operand(c, statement, input, target))
        return InnerCause{std::nullopt, std::move(operand)};
      return InnerCause{std::nullopt, Unread{std::move(c), std::move(alone.as)}};
    }
    read = c.span;
  }
  return std::nullopt;
}

// What the target lacks of a construct by its form, where its kind's words
// say "such": the parts of a statement, a name or a clause the target's
// grammar has none of (OUT parameters of a function, a LIMIT of an
// expression, `$` in a name); nothing where none is known.
std::optional<std::string> form_words(const ConstructAt& c, std::string_view text, std::string_view before,
                                      Dialect target) {
  const std::string_view kind = c.kind;
  if (kind == "UpdateAssignment::Tuple")
    return kind_words("assignment of a tuple of columns `SET (a, b) = ...`",
                      {"UPDATE t SET (a, b) = (1, 2)", "UPDATE t SET (a, b) = (SELECT 1, 2)"}, target);
  if (kind == "Expr::FieldSelection" && text.ends_with('*')) return "`.*` of a row here";
  if ((kind == "UserSpec" || kind == "AlterUserSpec") && text.find('@') != std::string_view::npos)
    return lacking_words("AccountName::Account");
  if (kind == "Grantee" && istarts(text, "group")) return "GROUP before a grantee";
  if (kind == "FunctionParam") {
    const std::string mode = leading_keywords(text, Dialect::Lenient, 1);
    if (mode == "OUT" || mode == "INOUT" || mode == "IN" || mode == "VARIADIC")
      return mode + (icontains(before, "function") ? " parameters of a function" : " parameters");
  }
  if (kind == "Limit" && istarts(text, "limit") && !target_reads("SELECT 1 LIMIT 1 + 1", target))
    return "LIMIT of an expression";
  if ((kind == "Pivot" || kind == "TableFactor::Pivot") && istarts(text, "pivot")) return "PIVOT ... ON ... USING";
  if (kind == "Expr::InSubquery" && icontains(text, "(values") &&
      !reads_any({"SELECT 1 IN (VALUES (1))", "SELECT 1 IN (VALUES ROW(1))"}, target))
    return "VALUES rows as the list of IN";
  // a name of the input's `$`, which the target's names have none of
  if (text.find('$') != std::string_view::npos && !text.starts_with('$') &&
      (kind == "TableWithJoins" || kind == "TableFactor::Table" || kind == "Expr::Column") &&
      !target_reads("SELECT * FROM " + std::string(text), target) && target_reads("SELECT * FROM t", target))
    return "`$` in a name";
  return std::nullopt;
}

// A statement by a form of it the target has none of, where no construct of
// it is the cause: a DROP of several names, a DROP INDEX without its table.
std::optional<std::string> statement_form_words(std::string_view kind, std::string_view text, Dialect target) {
  if (kind != "Drop") return std::nullopt;
  const std::string head = leading_keywords(text, Dialect::Lenient, 2);
  if (head.find(' ') == std::string::npos) return std::nullopt;
  if (has_top_level_comma(text) && !target_reads(head + " a, b", target)) return head + " of several names";
  if (head == "DROP INDEX" && !icontains(text, " on ") && !target_reads("DROP INDEX i", target) &&
      target_reads("DROP INDEX i ON t", target))
    return "DROP INDEX without ON and its table";
  return std::nullopt;
}

// The keywords of `text` from its token at `from` on, while they are
// keywords (or words, with `words_too`): their span in the input (offset by
// `base`) and their words.
std::optional<std::pair<std::string, Span>> keywords_from(std::string_view text, uint32_t base, uint32_t from,
                                                          Dialect dialect, size_t most, bool words_too = false) {
  auto tokens = tokenize_for_dialect(text, dialect);
  if (!tokens) return std::nullopt;
  std::optional<Span> run;
  std::string words;
  for (const Token& token : *tokens) {
    if (token.is_end() || (run && token.kind != TokenKind::Keyword && !(words_too && token.kind == TokenKind::Word)))
      break;
    if (token.span.start + base < from) continue;
    if (!run && token.span.start + base != from) return std::nullopt;
    if (words.size() > 0 && std::count(words.begin(), words.end(), ' ') + 1 >= static_cast<long>(most)) break;
    if (!words.empty()) words += ' ';
    words += upper(token_text(text, token.span));
    const Span span{token.span.start + base, token.span.end + base};
    run = run ? Span{run->start, span.end} : span;
  }
  if (!run) return std::nullopt;
  return std::pair{std::move(words), *run};
}

// The dotted name of the input around a `.` at `at` (or ending at the
// statement's end where the target wanted more): its span; nothing where
// the place is no such name.
std::optional<Span> dotted_name_at(const StatementListInput& input, Span whole, Span at) {
  const std::string_view text = input.source.substr(whole.start, whole.end - whole.start);
  auto tokens = tokenize_for_dialect(text, input.dialect.value_or(Dialect::Lenient));
  if (!tokens) return std::nullopt;
  const bool at_end = at.start >= whole.end;
  std::optional<Span> name;
  size_t parts = 0;
  bool dot_last = false;
  for (const Token& token : *tokens) {
    if (token.is_end()) break;
    const Span span{token.span.start + whole.start, token.span.end + whole.start};
    const bool part =
        token.kind == TokenKind::Word || token.kind == TokenKind::QuotedIdent || token.kind == TokenKind::Keyword;
    const bool dot = token.is_punctuation(PunctuationKind::Dot);
    if (part && (!name || !dot_last)) {
      if (name && parts > 1 && (at_end ? false : at.start > name->start && at.start < name->end)) break;
      name = span;
      parts = 1;
    } else if (part || (dot && name && !dot_last)) {
      name->end = span.end;
      parts += part ? 1 : 0;
    } else {
      if (name && parts > 1 && at.start > name->start && at.start < name->end) break;
      name.reset();
      parts = 0;
    }
    dot_last = dot;
  }
  if (!name || parts < 2) return std::nullopt;
  const bool holds = at_end ? name->end == whole.end : (at.start > name->start && at.start < name->end &&
                                                        input.source[at.start] == '.');
  return holds ? name : std::nullopt;
}

// The span with the parentheses right around it, comments between them
// and it (`( /* c */ SELECT 1 UNION SELECT 2 )`); nothing where there are none.
std::optional<Span> in_parentheses(const StatementListInput& input, Span whole, Span span) {
  const Dialect dialect = input.dialect.value_or(Dialect::Lenient);
  auto before = tokenize_for_dialect(input.source.substr(whole.start, span.start - whole.start), dialect);
  auto after = tokenize_for_dialect(input.source.substr(span.end, whole.end - span.end), dialect);
  if (!before || !after || after->empty() || !after->front().is_punctuation(PunctuationKind::RParen)) return std::nullopt;
  size_t n = before->size();
  while (n > 0 && (*before)[n - 1].is_end()) --n;
  if (n == 0 || !(*before)[n - 1].is_punctuation(PunctuationKind::LParen)) return std::nullopt;
  return Span{whole.start + (*before)[n - 1].span.start, span.end + after->front().span.end};
}

// The cause the target stopped at, in a part of the statement that no
// construct of its own names: WITH DATA after a table's query, OVERRIDING
// SYSTEM VALUE, a name of several parts where the statement takes one, a
// LIMIT of a recursive WITH query, a query in parentheses where the target
// reads none, a statement in a trigger's body that the target reads alone
// only, a join of words the target has none of in a FROM item. Its words
// and span; nothing elsewhere.
std::optional<std::pair<std::string, Span>> part_at(const Statement& statement, const StatementListInput& input,
                                                    Dialect target, Span at,
                                                    const std::vector<ConstructAt>& around) {
  const Span whole = span_of(statement);
  const Dialect source_dialect = input.dialect.value_or(Dialect::Lenient);
  if (whole.end > input.source.size()) return std::nullopt;
  const std::string_view text = input.source.substr(whole.start, whole.end - whole.start);
  const std::string_view statement_kind = EnumInfo<Statement>::names[statement.v.index()];
  // the words the target stopped at, up to three
  if (at.start < whole.end) {
    if (auto words = keywords_from(text, whole.start, at.start, source_dialect, 3, true)) {
      if (words->first == "OVERRIDING SYSTEM VALUE" || words->first == "OVERRIDING USER VALUE") return words;
    }
  }
  // a query in parentheses as the whole statement
  if (statement_kind == "Query" && at.start == whole.start && input.source[whole.start] == '(' &&
      balanced_span(input.source, Span{whole.start, whole.start + 1}).end == whole.end &&
      !target_reads("(SELECT 1)", target) && target_reads("SELECT 1", target))
    return std::pair{std::string("query in parentheses as a statement"), whole};
  // WITH [NO] DATA closing a CREATE TABLE ... AS
  if (statement_kind == "CreateTable") {
    for (const ConstructAt& c : around) {
      if (c.kind != "CreateTableBody::AsQuery") continue;
      for (std::string_view tail : {"with no data", "with data"}) {
        if (c.span.end - c.span.start < tail.size() || c.span.end > input.source.size()) continue;
        const Span words{c.span.end - static_cast<uint32_t>(tail.size()), c.span.end};
        const std::string_view end_text = input.source.substr(words.start, tail.size());
        if (ascii_istarts_with(end_text, tail) && at.start >= words.start - 1)
          return std::pair{upper(end_text), words};
      }
    }
  }
  // a name of parts where the target's statement takes a name of one
  bool named_alone = true;
  for (const ConstructAt& c : around)
    named_alone = named_alone && (names_only(c.kind) || (c.span.start == whole.start && c.span.end == whole.end));
  if (named_alone && (statement_kind == "Drop" || statement_kind == "Use")) {
    if (std::optional<Span> name = dotted_name_at(input, whole, at)) {
      const std::string parts = std::to_string(name_parts(refused_text(input.source, *name)));
      return std::pair{"names of " + parts + " parts here", *name};
    }
  }
  for (const ConstructAt& c : around) {
    // LIMIT, OFFSET or ORDER BY of a recursive WITH query's own query
    if (c.kind == "CteBody::Query" && icontains(text.substr(0, c.span.start - whole.start), "recursive")) {
      for (const ConstructAt& inner : constructs_around(statement, Span{c.span.end, c.span.end}, c.span.start)) {
        if ((inner.kind != "Limit" && inner.kind != "OrderBy") || inner.span.end != c.span.end) continue;
        if (target_reads("WITH RECURSIVE x(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM x LIMIT 1) SELECT * FROM x",
                         target))
          break;
        const std::string_view clause = input.source.substr(inner.span.start, inner.span.end - inner.span.start);
        const std::string words = istarts(clause, "offset") ? "OFFSET" : istarts(clause, "order") ? "ORDER BY" : "LIMIT";
        return std::pair{words + " in a recursive WITH query", inner.span};
      }
    }
    // the query of an INSERT or a CREATE VIEW in parentheses
    const bool statement_query = c.kind == "InsertSource::Query" ||
                                 (statement_kind == "CreateView" && c.category == ConstructAt::Category::Query);
    if (statement_query && c.span.start == at.start && input.source[c.span.start] == '(') {
      const bool insert = statement_kind == "Insert";
      if (insert ? !target_reads("INSERT INTO t (SELECT 1)", target) && target_reads("INSERT INTO t SELECT 1", target)
                 : !target_reads("CREATE VIEW v AS (SELECT 1)", target) &&
                       target_reads("CREATE VIEW v AS SELECT 1", target))
        return std::pair{std::string(insert ? "INSERT" : "CREATE VIEW") + " of a query in parentheses", c.span};
    }
    // a statement of a trigger's body that the target reads alone, not there
    if (c.kind.starts_with("Statement::") && !(c.span.start == whole.start && c.span.end == whole.end) &&
        (statement_kind == "CreateStoredTrigger" || statement_kind == "CreateTrigger") &&
        c.kind != "Statement::Compound" && c.span.end == blanks_start(input.source, at.start)) {
      const std::string_view nested = input.source.substr(c.span.start, c.span.end - c.span.start);
      if (target_reads(nested, target))
        return std::pair{leading_keywords(nested, source_dialect, 1) + " statement in a trigger's body", c.span};
    }
  }
  // a set operation in parentheses as the left operand of another, which
  // the tree holds as it is, for a target that reads no operand in
  // parentheses
  for (const ConstructAt& c : around) {
    if (c.kind != "SetExpr::SetOperation" || c.node == nullptr) continue;
    const auto& op = std::get<SetExpr::SetOperation>(static_cast<const SetExpr*>(c.node)->v);
    if (!std::holds_alternative<SetExpr::SetOperation>(op.left->v)) continue;
    const Span left = span_of(*op.left);
    if (is_unknown(left) || left.start < whole.start || left.end > whole.end) continue;
    const std::optional<Span> with = in_parentheses(input, whole, left);
    if (!with || at.start < with->start || at.start >= with->end) continue;
    if (target_reads("(SELECT 1 UNION SELECT 2) INTERSECT SELECT 3", target)) break;
    return std::pair{std::string("set operation in parentheses as an operand of another"), *with};
  }
  // a join of keywords the target reads none of, in the FROM item the place
  // is in (mysql's FULL JOIN, which it reads as the alias of what it follows:
  // the probe's table has an alias already)
  for (const ConstructAt& c : around) {
    if (c.kind != "TableWithJoins") continue;
    const std::vector<ConstructAt> held = constructs_around(statement, Span{c.span.end, c.span.end}, c.span.start);
    for (const ConstructAt& join : held) {
      // (the target stopped before it: it read the words as what comes before)
      if (join.kind != "Join" || join.span.start < c.span.start || join.span.end > c.span.end ||
          join.span.start > at.end || join.span.end < at.end || at.start >= join.span.start)
        continue;
      // its words, up to its table
      uint32_t table = join.span.end;
      for (const ConstructAt& factor : held)
        if (factor.kind.starts_with("TableFactor::") && factor.span.start > join.span.start &&
            factor.span.end <= join.span.end)
          table = std::min(table, factor.span.start);
      const std::string_view join_text = input.source.substr(join.span.start, table - join.span.start);
      auto words = keywords_from(join_text, join.span.start, join.span.start, source_dialect, 4);
      if (!words || words->second.end < at.end ||
          target_reads("SELECT * FROM a AS a1 " + refused_text(input.source, words->second) + " b ON a1.x = b.x",
                       target))
        continue;
      return words;
    }
  }
  return std::nullopt;
}

// A statement inside the statement (EXECUTE under EXPLAIN) that holds the
// place, by the form of it the target lacks: its words and span.
std::optional<std::pair<std::string, Span>> nested_statement_form(const Statement& statement,
                                                                  const StatementListInput& input, Dialect target,
                                                                  const std::vector<ConstructAt>& around) {
  const Span whole = span_of(statement);
  for (const ConstructAt& c : around) {
    if (!c.kind.starts_with("Statement::") || (c.span.start == whole.start && c.span.end == whole.end) ||
        c.span.end > input.source.size())
      continue;
    const std::string_view text = input.source.substr(c.span.start, c.span.end - c.span.start);
    if (std::optional<std::string> words = statement_words(std::string_view(c.kind).substr(11), text, target))
      return std::pair{std::move(*words), c.span};
  }
  return std::nullopt;
}

// A place at a `(` of a query that no construct but a query's holds (the construct
// starts inside the parentheses): the place of the token after it.
std::optional<Span> inside_parenthesis(const Statement& statement, const StatementListInput& input, Span whole,
                                       Span at, const std::vector<ConstructAt>& around) {
  if (!std::holds_alternative<Statement::Query>(statement.v)) return std::nullopt;
  if (at.start >= input.source.size() || input.source[at.start] != '(') return std::nullopt;
  for (const ConstructAt& c : around)
    if (!statement_level(c.kind) && !(c.span.start == whole.start && c.span.end == whole.end)) return std::nullopt;
  uint32_t next = at.start + 1;
  while (next < whole.end && is_blank(input.source[next])) ++next;
  if (next >= whole.end) return std::nullopt;
  auto tokens = tokenize_for_dialect(input.source.substr(next, whole.end - next), input.dialect.value_or(Dialect::Lenient));
  if (!tokens || tokens->empty() || tokens->front().is_end()) return std::nullopt;
  return Span{next + tokens->front().span.start, next + tokens->front().span.end};
}

}  // namespace

// The target's grammar stopped in the transpiled text: the input's construct
// there that the target could not read, named by what the target has none
// of, quoted and placed by the input's bytes.
Span unread_input_span(std::string_view text, Dialect target, const StatementListInput& input,
                       const ParseError& error) {
  // `(SELECT count(*))`, not `(SELECT count(*)`
  return balanced_span(input.source, input_span_of(text, target, input, error.span()));
}

std::string unread_text_message(Dialect target, const StatementListInput& input, const ParseError& error,
                                Span place) {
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
        const Span span = balanced_span(input.source, unread.construct.span);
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
