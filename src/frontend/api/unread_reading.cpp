// How the target reads a construct of the input alone: its own text
// rendered for the target and read again, and the innermost construct
// around the place the target's grammar stopped at that it does not read.
#include <algorithm>
#include <span>
#include <variant>

#include "frontend/api/unread_parts.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/meta_of.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/fragment.h"
#include "syntax/render/refusals.h"

namespace korvel::unread {

namespace {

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

}  // namespace

AloneReading read_alone(const ConstructAt& construct, const Statement& statement, const StatementListInput& input,
                        Dialect target) {
  if (construct.category == ConstructAt::Category::Other) return {};
  const StatementListInput one{std::span<const Statement>(&statement, 1), input.symbols, input.source,
                               input.dialect};
  auto written = render_fragment_of(one, construct.id, target, RenderMode::Canonical, nullptr, construct.span);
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

}  // namespace korvel::unread
