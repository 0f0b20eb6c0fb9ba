// Query layout: every clause on a line of its own, list clauses one line or
// one item per line, CTE bodies and parenthesized bodies indented inside
// their parentheses. A query with a clause the layout does not handle is
// declined as a whole and written as the renderer's one-line text.
#include <array>
#include <string_view>

#include "frontend/format/layout.h"
#include "syntax/member_kind.h"
#include "syntax/fault.h"
#include "syntax/render/nodes.h"
#include "syntax/stack_guard.h"

namespace korvel {
namespace {

// Whether a record's lists of members name each of its members exactly once:
// a clause added to the record and to neither list fails to compile instead
// of vanishing from the output.
template <class T, size_t W, size_t D>
consteval bool names_every_member_once(const std::array<std::string_view, W>& written,
                                       const std::array<std::string_view, D>& declining) {
  if (W + D != Reflect<T>::count) return false;
  for (std::string_view key : Reflect<T>::keys) {
    size_t named = 0;
    for (std::string_view w : written) named += w == key;
    for (std::string_view d : declining) named += d == key;
    if (named != 1) return false;
  }
  return true;
}

// Whether a member holds a clause: a set flag, a present value, a list with
// items. A member of another kind (a node, a spelling, the meta) is always
// there and declines nothing.
template <class M>
bool holds_clause(const M& m) {
  if constexpr (std::is_same_v<M, bool>) {
    return m;
  } else if constexpr (is_optional_v<M> || is_opt_box_v<M>) {
    return m.has_value();
  } else if constexpr (is_list_v<M>) {
    return !m.empty();
  } else {
    return false;
  }
}

// Which members of a record are named.
template <const auto& Names, class T>
inline constexpr std::array<bool, Reflect<T>::count> named_members = [] {
  std::array<bool, Reflect<T>::count> out{};
  for (size_t i = 0; i < Reflect<T>::count; ++i)
    for (std::string_view n : Names) out[i] = out[i] || n == Reflect<T>::keys[i];
  return out;
}();

// Whether any of the named members of a record holds a clause.
template <const auto& Names, class T>
bool holds_any_clause(const T& node) {
  size_t i = 0;
  bool held = false;
  Reflect<T>::for_each(node, [&](std::string_view, const auto& member) {
    held = named_members<Names, T>[i++] && holds_clause(member);
    return !held;
  });
  return held;
}

template <class T>
List<T> one(const T& item) {
  return List<T>{const_cast<T*>(&item), 1};
}

Doc condition_clause(FormatContext& context, std::string_view keyword, const Expr& expr) {
  const Span span = node_span(expr);
  Doc lead = leading_comments_doc(context, span.start, span.end);
  lead.append(comments_before_copied(context, span));
  std::vector<const Query*> subqueries;
  collect_subqueries(expr, subqueries);
  Doc body = rendered_with_subqueries(context, expr, render_expr, subqueries);
  Doc inner = inner_comments_doc(context, span.start, span.end);
  Doc trail = trailing_comments_doc(context, span.start, span.end);
  return doc_concat(std::move(lead), doc_text(context.words(keyword)), doc_text(" "), std::move(body),
                     std::move(inner), std::move(trail));
}

bool render_one_order_by(const OrderByExpr& item, const RenderContext& ctx, RenderOut& out) {
  return render_order_by_items(one(item), ctx, out);
}

// laid out item by item as the select list is: no list of the items' documents is held
Doc order_by_clause(FormatContext& context, List<OrderByExpr> order_by) {
  return layout_list_clause_of(context, context.words("ORDER BY"), order_by.size(), [&](size_t i) {
    const OrderByExpr& item = order_by[uint32_t(i)];
    return ListItem{rendered_doc(context, item, render_one_order_by), item.meta.span};
  });
}

void derived_subquery(const TableFactor& factor, std::vector<const Query*>& out) {
  if (const auto* d = std::get_if<TableFactor::Derived>(&factor.v))
    if (d->spelling == ValuesSpelling::Parenthesized) out.push_back(&*d->subquery);
}

ListItem from_list_item(FormatContext& context, const TableWithJoins& item) {
  std::vector<const Query*> subqueries;
  derived_subquery(item.relation, subqueries);
  for (const Join& join : item.joins) derived_subquery(join.relation, subqueries);
  // with no subquery to lay out, a long item (a long ON chain, a long VALUES
  // list) takes the long-text path
  return {rendered_with_subqueries(context, item, render_table_with_joins, subqueries), item.meta.span};
}

// The members of Select the layout writes (spelling: only plain SELECT), and
// those whose clause, when present, declines the layout.
constexpr std::array<std::string_view, 8> SELECT_WRITTEN = {"distinct", "projection", "from",     "selection",
                                                            "group_by", "having",     "spelling", "meta"};
constexpr std::array<std::string_view, 9> SELECT_DECLINING = {
    "straight_join", "into", "lateral_views", "connect_by", "group_by_quantifier", "group_by_all", "windows",
    "qualify",       "sample"};
static_assert(names_every_member_once<Select>(SELECT_WRITTEN, SELECT_DECLINING),
              "every member of Select is written by the layout or declines it");

bool select_declines(const Select& s) {
  return s.spelling != SelectSpelling::Select || holds_any_clause<SELECT_DECLINING>(s);
}

// The words of a SELECT clause before its first item and the comments
// among them. The hints that lead a node of the clause (DISTINCT, the first
// item) or follow DISTINCT stay where they were, right after the words
// before them: the layout would write them before the keyword, where they
// are only comments. A comment written like a hint after anything else (a
// `(`) is no hint, and goes with the other comments. Those go before the
// keyword, as those before the first item do; once a hint stays, those
// after it go below the keyword instead, before the first item, where they
// keep their order with it; a hint after them is only a comment there and
// goes below them too. One written like a hint that would come first below
// the hints is written with them: right after them the text formatted
// again reads it as one, and no other place keeps the comments' order.
struct SelectHead {
  std::string keyword = "SELECT";
  Doc before;                 // the comments before the keyword
  bool hinted = false;        // a hint stays on the keyword's line
  std::vector<Comment> below;  // after a hint: the comments below the keyword
};

void append_hint(FormatContext& context, SelectHead& head, const Comment& c) {
  context.emitted.insert(c.span.start);
  head.keyword += ' ';
  head.keyword += context.source.substr(c.span.start, c.span.end - c.span.start);
  head.hinted = true;
}

void append_hints(FormatContext& context, Span node, SelectHead& head,
                  CommentList CommentSlots::*list = &CommentSlots::leading) {
  if (!head.below.empty()) return;
  const std::optional<CommentSlots> slot = context.table.slot_of_span(node.start, node.end);
  if (!slot) return;
  // the hints, and the block comments of one line with them up to its last
  // hint, stay with it in their order: a comment before a hint keeps the
  // hint on the keyword
  size_t kept = 0, i = 0;
  bool hints_only = true;
  size_t line_end = 0;  // where the line of the comments so far ends
  for (const Comment& c : (*slot).*list) {
    if (context.emitted.contains(c.span.start) || c.is_line(context.source)) break;
    if (i == 0 && !head.hinted && !follows_word(context, c)) break;
    const bool hint = is_hint_comment(context, c);
    hints_only = hints_only && hint;
    if (!hints_only) {
      // from the second comment on, a run of one line
      if (i > 0 && context.source.substr(line_end, c.span.start - line_end).find('\n') != std::string_view::npos)
        break;
    }
    line_end = c.span.end;
    ++i;
    if (hint) kept = i;
  }
  i = 0;
  for (const Comment& c : (*slot).*list) {
    if (i++ == kept) break;
    append_hint(context, head, c);
  }
}

// After the hints, the comments written like hints that the first item's
// copied text puts before it (comments_before_copied), when nothing else
// of its comments comes first.
void append_copied_hints(FormatContext& context, Span item, SelectHead& head) {
  if (!head.hinted || !head.below.empty()) return;
  if (const std::optional<CommentSlots> slot = context.table.slot_of_span(item.start, item.end))
    for (const Comment& c : slot->leading)
      if (!context.emitted.contains(c.span.start)) return;
  for (const Comment& c : before_copied(context, item)) {
    if (context.emitted.contains(c.span.start)) continue;
    if (!is_hint_comment(context, c)) return;
    append_hint(context, head, c);
  }
}

// A comment of the clause's words that no hint keeps, if not written yet.
void head_comment(FormatContext& context, SelectHead& head, const Comment& c) {
  if (context.emitted.contains(c.span.start)) return;
  context.emitted.insert(c.span.start);
  if (head.hinted) {
    head.below.push_back(c);
  } else {
    head.before.append(doc_concat(comment_text_doc(context, c, false), doc_hard_line()));
  }
}

void head_slot_comments(FormatContext& context, SelectHead& head, Span node,
                        CommentList CommentSlots::*list) {
  if (const std::optional<CommentSlots> slot = context.table.slot_of_span(node.start, node.end))
    for (const Comment& c : (*slot).*list) head_comment(context, head, c);
}

// The subquery of a select that prints as it is laid out inside its item,
// in a text without comments: a derived table that is a FROM item alone, or
// the query of `name IN (...)` that is the whole WHERE condition, where that
// query prints as it is laid out. `from_item`: the FROM item's index, or
// IN_WHERE.
struct StreamedSubquery {
  static constexpr size_t IN_WHERE = ~size_t{0};
  const Query* query = nullptr;
  size_t from_item = IN_WHERE;
};
StreamedSubquery streamed_subquery(const Select& s, size_t level, bool commented);

// The text of a node written with the one query `q` left out, and where it
// was left out (between the parentheses at `at - 1` and `at`).
template <class T, class F>
std::string text_around(const FormatContext& context, const T& node, F print, const Query& q, size_t& at) {
  QueryHoles holes;
  holes.queries.push_back(&q);
  std::string text = rendered_leaving_out(context, node, print, holes);
  at = holes.at[0];
  if (holes.written != 0 || at == QueryHoles::NOT_WRITTEN || at == 0 || at >= text.size())
    internal_fault("a subquery printed as it was laid out was not found in its item's text");
  return text;
}

// Streams the text of an item up to the query left out at `at` and the
// query printed as it is laid out in its parentheses (as embed_subqueries
// lays it out); what is left of the item comes back.
Doc streamed_in_parentheses(FormatContext& context, Doc before, std::string_view text, size_t at, const Query& q,
                            DocStream& stream) {
  if (at > 1) before.append(doc_text(text.substr(0, at - 1)));
  before.append(doc_concat(doc_text("("), doc_nest_open(context.indent_width), doc_hard_line()));
  stream.append(std::move(before));
  std::optional<Doc> inner = layout_query(context, q, &stream);
  if (!inner) internal_fault("a query printed as it was laid out declined the layout");
  Doc rest = doc_concat(std::move(*inner), doc_nest_close(), doc_hard_line(), doc_text(")"));
  if (at + 1 < text.size()) rest.append(doc_text(text.substr(at + 1)));
  return rest;
}

// The FROM clause of a text without comments (what layout_list_clause_of
// makes of it) whose item `k` is a derived table printed as it is laid out:
// everything up to its query goes to the stream; the rest comes back.
Doc streamed_from_clause(FormatContext& context, List<TableWithJoins> from, size_t k, const Query& q,
                         DocStream& stream) {
  Doc head = doc_concat(doc_group_open(), doc_text(context.words("FROM")), doc_nest_open(context.indent_width),
                        doc_line());
  for (size_t i = 0; i < k; ++i) {
    head.append(with_comma(from_list_item(context, from[uint32_t(i)]).doc, Doc{}, false));
    head.append(doc_line());
  }
  size_t at = 0;
  const std::string text = text_around(context, from[uint32_t(k)], render_table_with_joins, q, at);
  Doc rest = streamed_in_parentheses(context, std::move(head), text, at, q, stream);
  if (k + 1 < from.size()) rest.append(doc_text(","));
  for (size_t i = k + 1; i < from.size(); ++i) {
    rest.append(doc_line());
    rest.append(with_comma(from_list_item(context, from[uint32_t(i)]).doc, Doc{}, i + 1 == from.size()));
  }
  return doc_concat(std::move(rest), doc_nest_close(), doc_group_close());
}

// The WHERE clause of a text without comments whose condition is `name IN
// (q)`, q printed as it is laid out: as streamed_from_clause.
Doc streamed_where_clause(FormatContext& context, const Expr& condition, const Query& q, DocStream& stream) {
  size_t at = 0;
  const std::string text = text_around(context, condition, render_expr, q, at);
  return streamed_in_parentheses(context, doc_concat(doc_text(context.words("WHERE")), doc_text(" ")), text, at, q,
                                 stream);
}

// A select list printed as it is laid out has its items printed this many
// at a time: the layout holds no more of it at once.
constexpr size_t PRINTED_ITEMS = 1024;

bool select_list_streams(const Select& s, bool commented) {
  return !commented && s.projection.size() >= PRINTED_ITEMS;
}

// The select list of a text without comments (what layout_list_clause_of
// makes of it) printed as it is laid out, everything before it in the
// stream: its items go to it PRINTED_ITEMS at a time, each batch ending on
// the line break after an item's comma, once what the printer counts for
// the list's group passes the line width. The group then breaks, wherever
// it starts, and it is decided within what is printed, as in the whole
// document. What is left of the list comes back. Out of line: the
// select's layout, which every select runs, stays as small as without it.
template <class ItemOf>
[[gnu::noinline]] Doc streamed_list_clause(FormatContext& context, std::string keyword, size_t count, ItemOf item_of,
                         DocStream& stream) {
  UncommentedList list(count);  // made before `since`: its separator serves every batch
  const Arena::Position since = DocStore::current().position();
  Doc head = doc_concat(doc_group_open(), doc_text(std::move(keyword)), doc_nest_open(context.indent_width),
                        doc_line());
  // the line's room left by what the printer counts (at least: the commas
  // left out), until that passes it
  uint64_t room = stream.width();
  bool breaks = false;
  auto count_flat = [&](uint64_t width) {
    breaks = breaks || width > room;
    if (!breaks) room -= width;
  };
  count_flat(doc_flat_width(head));
  stream.append(std::move(head));
  for (size_t i = 0; i < count; ++i) {
    Doc item = item_of(i).doc;
    if (!breaks) {
      count_flat(doc_flat_width(item));
      count_flat(1);  // the Line after it
    }
    list.add(std::move(item));
    if ((i + 1) % PRINTED_ITEMS == 0 && i + 1 < count && breaks) {
      stream.append(list.take(true));
      stream.flush_at_break(since);
    }
  }
  return doc_concat(list.take(false), doc_nest_close(), doc_group_close());
}

std::optional<Doc> layout_select(FormatContext& context, const Select& s, DocStream* stream = nullptr) {
  if (select_declines(s)) return std::nullopt;
  SelectHead head;
  head.keyword = context.words(head.keyword);
  if (s.distinct) {
    const Span span = std::visit([](const auto& d) { return d.meta.span; }, s.distinct->v);
    append_hints(context, span, head);
    // the other comments before DISTINCT, those inside DISTINCT ON (...)
    // and those after the words, in their order: the text formatted again
    // finds them before the first item
    head_slot_comments(context, head, span, &CommentSlots::leading);
    head.keyword += ' ';
    if (const auto* on = std::get_if<SelectDistinct::On>(&s.distinct->v)) {
      head.keyword += context.words("DISTINCT ON (");
      head.keyword += rendered(context, on->exprs, render_expr_list);
      head.keyword += ')';
    } else {
      const auto& q = std::get<SelectDistinct::Quantifier>(s.distinct->v);
      head.keyword += context.words(q.quantifier == SetQuantifier::Distinct ? "DISTINCT" : "ALL");
    }
    for (const Comment& c : comments_starting_in(context, span.start, span.end)) head_comment(context, head, c);
    append_hints(context, span, head, &CommentSlots::trailing);
    head_slot_comments(context, head, span, &CommentSlots::trailing);
  }
  if (!s.projection.empty()) {
    append_hints(context, node_span(s.projection[0]), head);
    append_copied_hints(context, node_span(s.projection[0]), head);
  }
  std::vector<Doc> clauses;
  clauses.reserve(5);  // the list, FROM, WHERE, GROUP BY and HAVING: one allocation
  auto select_item = [&](size_t i) {
    const SelectItem& item = s.projection[uint32_t(i)];
    std::vector<const Query*> subqueries;
    if (const auto* e = std::get_if<SelectItem::Expr>(&item.v)) collect_subqueries(e->expr, subqueries);
    return ListItem{rendered_with_subqueries(context, item, render_select_item, subqueries), node_span(item)};
  };
  clauses.push_back(
      stream != nullptr && select_list_streams(s, context.table.has_comments())
          ? streamed_list_clause(context, std::move(head.keyword), s.projection.size(), select_item, *stream)
          : layout_list_clause_of(context, std::move(head.keyword), s.projection.size(), select_item,
                                  head.hinted ? &head.below : nullptr));
  if (!head.before.nil()) clauses.back() = doc_concat(std::move(head.before), std::move(clauses.back()));
  // With `stream` (everything before the select is in it), a subquery that
  // prints as it is laid out is printed so, the clauses before it first.
  const StreamedSubquery streamed =
      stream != nullptr ? streamed_subquery(s, 0, context.table.has_comments()) : StreamedSubquery{};
  auto stream_clauses = [&] {
    stream->append(doc_join(std::move(clauses), doc_hard_line()));
    stream->append(doc_hard_line());
    clauses.clear();
  };
  if (streamed.query != nullptr && streamed.from_item != StreamedSubquery::IN_WHERE) {
    stream_clauses();
    clauses.push_back(streamed_from_clause(context, s.from, streamed.from_item, *streamed.query, *stream));
  } else if (!s.from.empty()) {
    clauses.push_back(layout_list_clause_of(context, context.words("FROM"), s.from.size(),
                                            [&](size_t i) { return from_list_item(context, s.from[uint32_t(i)]); }));
  }
  if (streamed.query != nullptr && streamed.from_item == StreamedSubquery::IN_WHERE) {
    stream_clauses();
    clauses.push_back(streamed_where_clause(context, *s.selection, *streamed.query, *stream));
  } else if (s.selection) {
    clauses.push_back(condition_clause(context, "WHERE", *s.selection));
  }
  if (!s.group_by.empty()) {
    // laid out item by item as the select list is: no list of the items' documents is held
    clauses.push_back(layout_list_clause_of(context, context.words("GROUP BY"), s.group_by.size(), [&](size_t i) {
      const GroupByItem& item = s.group_by[uint32_t(i)];
      return ListItem{rendered_doc(context, item, render_group_by_item), node_span(item)};
    }));
  }
  if (s.having) clauses.push_back(condition_clause(context, "HAVING", *s.having));
  return doc_join(std::move(clauses), doc_hard_line());
}

std::string set_operator_text(const SetExpr::SetOperation& op) {
  std::string text = op.op == SetOperator::Union ? "UNION" : op.op == SetOperator::Intersect ? "INTERSECT" : "EXCEPT";
  if (op.all) text += " ALL";
  if (op.by_name) text += " BY NAME";
  return text;
}

std::optional<Doc> layout_set_expr(FormatContext& context, const SetExpr& body, DocStream* stream = nullptr);

// An operand of a set operation; one that binds looser than its place
// needs keeps its parentheses.
// The comments before and after an operand (on its line, before the set
// operator's words) are written there; inside the parentheses of an
// operand that has them, where the text formatted again finds them.
// `before`: comments that go first (those before the whole chain, for its
// first operand).
std::optional<Doc> layout_set_operand(FormatContext& context, const SetExpr& operand, SetOperator parent, bool left,
                                      Doc before = Doc{}) {
  const Span span = node_span(operand);
  Doc lead = doc_concat(std::move(before), leading_comments_doc(context, span.start, span.end));
  auto doc = layout_set_expr(context, operand);
  if (!doc) return std::nullopt;
  Doc trail = trailing_comments_doc(context, span.start, span.end);
  Doc whole = doc_concat(std::move(lead), std::move(*doc), std::move(trail));
  const auto* child = std::get_if<SetExpr::SetOperation>(&operand.v);
  if (child && set_operand_wants_parens(parent, child->op, left)) return parenthesized_block(context, std::move(whole));
  return whole;
}

// The link below `op` in a chain's loop: a left operand that needs
// parentheses is laid out as one operand.
const SetExpr::SetOperation* chain_below(const SetExpr::SetOperation& op) {
  const auto* child = std::get_if<SetExpr::SetOperation>(&op.left->v);
  return child && !set_operand_wants_parens(op.op, child->op, true) ? child : nullptr;
}

// A chain printed as it is laid out has its operands printed this many at
// a time: the layout holds no more of it at once.
constexpr size_t PRINTED_OPERANDS = 128;

// A chain of set operations nests to the left: its operands are laid out in
// a loop, so a long chain deepens neither the call stack nor the document.
// With `stream` (everything before the chain is in it), the chain's lines
// go to it PRINTED_OPERANDS operands at a time, each batch of them ending on
// the line break before a set operator: its last line is decided, as in the
// whole document, whatever follows. What is left goes back.
std::optional<Doc> layout_set_operation(FormatContext& context, const SetExpr& body, DocStream* stream) {
  using Link = SetExpr::SetOperation;
  ChainTrail<Link> chain;
  const Link* op = std::get_if<Link>(&body.v);
  for (; chain_below(*op) != nullptr; op = chain_below(*op)) chain.push(op);
  chain.push(op);
  const SetExpr* left = &*op->left;
  Doc joined;
  const Doc separator = doc_hard_line();
  const Arena::Position since = DocStore::current().position();
  const Link* link = chain.pop(chain_below);
  // The comments before the chain go with its first operand: inside its
  // parentheses when it has them, where a comment after the "(" that opens
  // the statement is found again.
  const Span span = node_span(body);
  auto first = layout_set_operand(context, *left, link->op, true, leading_comments_doc(context, span.start, span.end));
  if (!first) return std::nullopt;
  joined.append(std::move(*first));
  for (size_t operands = 1; link != nullptr; link = chain.pop(chain_below), ++operands) {
    joined.append_copy(separator);
    if (stream != nullptr && operands % PRINTED_OPERANDS == 0) {
      stream->append(std::move(joined));
      stream->flush(since);
    }
    joined.append(doc_text(context.words(set_operator_text(*link))));
    joined.append_copy(separator);
    auto right = layout_set_operand(context, *link->right, link->op, false);
    if (!right) return std::nullopt;
    // the comments after a link of the chain (between the next operator's
    // words) end its last operand's line, before that operator
    right->append(trailing_comments_doc(context, link->meta.span.start, link->meta.span.end));
    joined.append(std::move(*right));
  }
  return joined;
}

std::optional<Doc> layout_set_expr(FormatContext& context, const SetExpr& body, DocStream* stream) {
  if (const auto* s = std::get_if<SetExpr::Select>(&body.v)) return layout_select(context, *s->select, stream);
  if (const auto* q = std::get_if<SetExpr::Query>(&body.v)) {
    // the comments right inside the parentheses, before and after the
    // query, stay inside them: the text formatted again finds them there,
    // beside the query that the parentheses hold
    const Span span = q->query->meta.span;
    Doc lead = leading_comments_doc(context, span.start, span.end);
    auto inner = layout_query(context, *q->query);
    if (!inner) return std::nullopt;
    Doc trail = trailing_comments_doc(context, span.start, span.end);
    return parenthesized_block(context, doc_concat(std::move(lead), std::move(*inner), std::move(trail)));
  }
  if (std::holds_alternative<SetExpr::SetOperation>(body.v)) return layout_set_operation(context, body, stream);
  return std::nullopt;  // VALUES, PIVOT, UNPIVOT
}

// A WITH list printed as it is laid out has its CTEs printed this many at a
// time: the layout holds no more of it at once.
constexpr size_t PRINTED_CTES = 64;

// A query is known to be laid out with no part declined only this many
// levels of nesting deep, and with this much stack left above the guard's
// reserve: the layout's own guard then never turns it down.
constexpr size_t SURE_LEVELS = 8;
constexpr size_t SURE_STACK = size_t(1) << 20;

bool cte_streams(const Cte& cte, size_t level, bool commented);
bool query_laid_out(const Query& query, size_t level);

// Whether a query is long enough to be printed as it is laid out: a long
// chain of set operations, a long WITH list, a CTE whose query is, or, in a
// text without comments (`commented` false), a select with a long select
// list or a subquery that is (streamed_subquery).
bool query_streams(const Query& query, size_t level, bool commented) {
  StackGuard guard;
  if (!guard.ok() || level > SURE_LEVELS) return false;
  if (const auto* s = std::get_if<SetExpr::Select>(&query.body.v))
    if (select_list_streams(*s->select, commented) || streamed_subquery(*s->select, level, commented).query != nullptr)
      return true;
  size_t links = 0;
  if (const auto* chain = std::get_if<SetExpr::SetOperation>(&query.body.v))
    for (const SetExpr::SetOperation* link = chain; link != nullptr && links < PRINTED_OPERANDS;
         link = chain_below(*link))
      ++links;
  if (links >= PRINTED_OPERANDS) return true;
  if (!query.with) return false;
  if (query.with->ctes.size() >= PRINTED_CTES) return true;
  for (const Cte& cte : query.with->ctes)
    if (cte_streams(cte, level + 1, commented)) return true;
  return false;
}

bool cte_streams(const Cte& cte, size_t level, bool commented) {
  const auto* body = std::get_if<CteBody::Query>(&cte.body.v);
  return body != nullptr && query_streams(*body->query, level, commented);
}

// Fewer bytes than the shortest WITH list, set-operation chain or select
// list printed as it is laid out can be written in: 64 CTEs, 128 operands,
// each of several bytes, 1024 items.
constexpr uint32_t SHORTEST_STREAMED = 512;

const Query* derived_alone(const TableWithJoins& item) {
  if (!item.joins.empty()) return nullptr;
  const auto* d = std::get_if<TableFactor::Derived>(&item.relation.v);
  return d != nullptr && d->spelling == ValuesSpelling::Parenthesized ? &*d->subquery : nullptr;
}

// Whether a query laid out surely breaks its lines, as a subquery must to be
// laid out inside its item (embed_subqueries): it has more than a select
// list, whose items may all stay on its keyword's line.
bool breaks_lines(const Query& query) {
  if (query.with || !query.order_by.empty() || query.limit) return true;
  const auto* s = std::get_if<SetExpr::Select>(&query.body.v);
  if (s == nullptr) return true;
  const Select& select = *s->select;
  return !select.from.empty() || select.selection || !select.group_by.empty() || select.having;
}

StreamedSubquery streamed_subquery(const Select& s, size_t level, bool commented) {
  if (commented) return {};
  auto streams = [&](const Query& q) {
    // a query shorter than this holds no list or chain long enough
    const Span span = q.meta.span;
    if (span.end >= span.start && span.end - span.start < SHORTEST_STREAMED) return false;
    return query_streams(q, level + 1, false) && breaks_lines(q) && query_laid_out(q, level + 1);
  };
  StreamedSubquery found;
  for (size_t i = 0; i < s.from.size() && found.query == nullptr; ++i)
    if (const Query* q = derived_alone(s.from[uint32_t(i)]); q != nullptr && streams(*q)) found = {q, i};
  if (found.query == nullptr && s.selection) {
    // the tested operand a name: no subquery is written before this one
    const auto* in = std::get_if<Expr::InSubquery>(&s.selection->v);
    if (in != nullptr && std::holds_alternative<Expr::Column>(in->expr->v) && streams(*in->subquery))
      found = {&*in->subquery, StreamedSubquery::IN_WHERE};
  }
  // (the select's own clauses looked at last: most selects have no such subquery)
  return found.query != nullptr && !select_declines(s) ? found : StreamedSubquery{};
}

// With `stream` (everything before the CTE is in it, and its query prints
// as it is laid out: query_streams), the CTE's lines go to it up to where
// its query starts, and its query prints as it is laid out. What is left
// goes back.
std::optional<Doc> layout_cte(FormatContext& context, const Cte& cte, DocStream* stream) {
  if (cte.search || cte.cycle || cte.using_key.ptr) return std::nullopt;
  const auto* body = std::get_if<CteBody::Query>(&cte.body.v);
  if (!body) return std::nullopt;
  // The comments of the header (between the name and the body) and those
  // before the body come first inside the parentheses, in their order:
  // there the text formatted again finds them before the body.
  const Span span = body->query->meta.span;
  Doc lead;
  const uint32_t cte_start = node_span(cte).start;
  if (!is_unknown(span) && cte_start <= span.start) {
    for (const Comment& c : comments_starting_in(context, cte_start, span.start)) {
      if (context.emitted.contains(c.span.start)) continue;
      context.emitted.insert(c.span.start);
      lead.append(doc_concat(comment_text_doc(context, c, false), doc_hard_line()));
    }
  }
  lead.append(leading_comments_doc(context, span.start, span.end));
  std::string header = rendered(context, cte.name, [](const Ident& i, const RenderContext& c, RenderOut& o) { return render_ident(i, c, o); });
  if (!cte.columns.empty()) {
    header += " (";
    header += rendered(context, cte.columns, render_ident_list);
    header += ')';
  }
  header += context.words(" AS ");
  if (cte.materialized) header += context.words(*cte.materialized ? "MATERIALIZED " : "NOT MATERIALIZED ");
  header += '(';
  Doc open = doc_concat(doc_text(std::move(header)), doc_nest_open(context.indent_width), doc_hard_line(),
                        std::move(lead));
  if (stream != nullptr) stream->append(std::move(open));
  auto inner = layout_query(context, *body->query, stream);
  if (!inner) return std::nullopt;
  return doc_concat(std::move(open), std::move(*inner), trailing_comments_doc(context, span.start, span.end),
                    doc_nest_close(), doc_hard_line(), doc_text(")"));
}

// The WITH list, its CTEs laid out one after the other. With `stream`
// (everything before the list is in it), the list's lines go to it
// PRINTED_CTES CTEs at a time, each batch ending on the line break after a
// CTE's comma: its last line is decided, as in the whole document, whatever
// follows. What is left goes back.
std::optional<Doc> layout_with(FormatContext& context, const With& with, DocStream* stream) {
  const Doc separator = doc_concat(doc_text(","), doc_hard_line());
  Doc joined = doc_text(context.words(with.recursive ? "WITH RECURSIVE " : "WITH "));
  const Arena::Position since = DocStore::current().position();
  for (size_t i = 0; i < with.ctes.size(); ++i) {
    if (i > 0) {
      joined.append_copy(separator);
      if (stream != nullptr && i % PRINTED_CTES == 0) {
        stream->append(std::move(joined));
        stream->flush(since);
      }
    }
    // the comments before a CTE (after WITH or the comma) and after it
    const Cte& cte = with.ctes[uint32_t(i)];
    const Span span = node_span(cte);
    Doc lead = leading_comments_doc(context, span.start, span.end);
    DocStream* inner = nullptr;
    if (stream != nullptr && cte_streams(cte, 0, context.table.has_comments())) {
      stream->append(std::move(joined));
      stream->append(std::move(lead));
      inner = stream;
    }
    auto doc = layout_cte(context, cte, inner);
    if (!doc) return std::nullopt;
    Doc trail = trailing_comments_doc(context, span.start, span.end);
    joined.append(doc_concat(std::move(lead), std::move(*doc), std::move(trail)));
  }
  joined.append(trailing_comments_doc(context, with.meta.span.start, with.meta.span.end));
  return joined;
}

// The members of Query the layout writes, and those whose clause, when
// present, declines the layout.
constexpr std::array<std::string_view, 5> QUERY_WRITTEN = {"with", "body", "order_by", "limit", "meta"};
constexpr std::array<std::string_view, 7> QUERY_DECLINING = {"order_by_all", "limit_by",       "settings",  "format",
                                                             "locking",      "pipe_operators", "for_clause"};
static_assert(names_every_member_once<Query>(QUERY_WRITTEN, QUERY_DECLINING),
              "every member of Query is written by the layout or declines it");

bool query_declines(const Query& q) { return holds_any_clause<QUERY_DECLINING>(q); }

bool set_expr_laid_out(const SetExpr& body, size_t level);

// Whether the layout writes the query declining nothing in it: what
// layout_query, layout_cte and layout_set_expr look at before they write.
bool query_laid_out(const Query& query, size_t level) {
  StackGuard guard;
  if (!guard.ok() || level > SURE_LEVELS || query_declines(query)) return false;
  if (query.with) {
    for (const Cte& cte : query.with->ctes) {
      const auto* body = std::get_if<CteBody::Query>(&cte.body.v);
      if (cte.search || cte.cycle || cte.using_key.ptr || body == nullptr || !query_laid_out(*body->query, level + 1))
        return false;
    }
  }
  return set_expr_laid_out(query.body, level + 1);
}

bool set_expr_laid_out(const SetExpr& body, size_t level) {
  StackGuard guard;
  if (!guard.ok() || level > SURE_LEVELS) return false;
  if (const auto* s = std::get_if<SetExpr::Select>(&body.v)) return !select_declines(*s->select);
  if (const auto* q = std::get_if<SetExpr::Query>(&body.v)) return query_laid_out(*q->query, level + 1);
  const auto* chain = std::get_if<SetExpr::SetOperation>(&body.v);
  if (chain == nullptr) return false;
  for (const SetExpr::SetOperation* link = chain; link != nullptr; link = chain_below(*link)) {
    if (!set_expr_laid_out(*link->right, level + 1)) return false;
    if (chain_below(*link) == nullptr && !set_expr_laid_out(*link->left, level + 1)) return false;
  }
  return true;
}

}  // namespace

void collect_subqueries(const Expr& root, std::vector<const Query*>& out) {
  // Operator chains can nest far deeper than the call stack: an explicit
  // stack, left operand first. A chain down the left operands goes on it as
  // one entry, a trail of its links (null on the stack: the innermost trail
  // open), whose right operands are taken bottom-up.
  using Link = Expr::BinaryOp;
  auto below = [](const Link& link) { return left_spine_next<Expr, Link>(link); };
  std::vector<ChainTrail<Link>> trails;
  std::vector<const Expr*> stack;
  // The node to look at next; null: the next one the stack holds.
  const Expr* e = &root;
  for (;;) {
    if (e == nullptr) {
      if (stack.empty()) return;
      if (stack.back() != nullptr) {
        e = stack.back();
        stack.pop_back();
      } else if (const Link* link = trails.back().pop(below)) {
        e = &*link->right;
        continue;
      } else {
        trails.pop_back();
        stack.pop_back();
        continue;
      }
    }
    const Expr& node = *e;
    e = nullptr;
    if (const auto* b = std::get_if<Link>(&node.v)) {
      if (below(*b) != nullptr) {
        e = push_left_spine(node, trails.emplace_back());
        stack.push_back(nullptr);
      } else {
        stack.push_back(&*b->right);
        e = &*b->left;
      }
    } else if (const auto* u = std::get_if<Expr::UnaryOp>(&node.v)) {
      e = &*u->expr;
    } else if (const auto* in = std::get_if<Expr::InSubquery>(&node.v)) {
      // the tested expression's subqueries come before this one
      std::vector<const Query*> inner;
      collect_subqueries(*in->expr, inner);
      out.insert(out.end(), inner.begin(), inner.end());
      out.push_back(&*in->subquery);
    } else if (const auto* q = std::get_if<Expr::QuantifiedComparison>(&node.v)) {
      std::vector<const Query*> inner;
      collect_subqueries(*q->left, inner);
      out.insert(out.end(), inner.begin(), inner.end());
      out.push_back(&*q->subquery);
    } else if (const auto* x = std::get_if<Expr::Exists>(&node.v)) {
      out.push_back(&*x->query);
    } else if (const auto* s = std::get_if<Expr::Subquery>(&node.v)) {
      out.push_back(&*s->query);
    }
  }
}

Doc parenthesized_block(const FormatContext& context, Doc inner) {
  return doc_concat(doc_text("("), doc_nest(context.indent_width, doc_concat(doc_hard_line(), std::move(inner))),
                     doc_hard_line(), doc_text(")"));
}

bool query_layout_declines(const Query& query) {
  if (query_declines(query)) return true;
  if (query.with) {
    for (const Cte& cte : query.with->ctes)
      if (cte.search || cte.cycle || cte.using_key.ptr || !std::holds_alternative<CteBody::Query>(cte.body.v))
        return true;
  }
  if (const auto* s = std::get_if<SetExpr::Select>(&query.body.v)) return select_declines(*s->select);
  return !std::holds_alternative<SetExpr::Query>(query.body.v) &&
         !std::holds_alternative<SetExpr::SetOperation>(query.body.v);
}

bool query_prints_as_laid_out(const Query& query, bool commented) {
  return query_streams(query, 0, commented) && StackGuard().remaining() >= SURE_STACK && query_laid_out(query, 0);
}

std::optional<Doc> layout_query(FormatContext& context, const Query& query, DocStream* stream) {
  if (query_declines(query)) return std::nullopt;
  // A query nested beyond what the native stack holds is written as text.
  StackGuard guard;
  if (!guard.ok()) return std::nullopt;
  std::vector<Doc> parts;
  if (query.with) {
    auto with = layout_with(context, *query.with, stream);
    if (!with) return std::nullopt;
    if (stream == nullptr) {
      parts.push_back(std::move(*with));
    } else {
      // printed from the stream on: what follows is the body's
      stream->append(std::move(*with));
      stream->append(doc_hard_line());
    }
  }
  // the comments before the body (after WITH) and after it on its last
  // line (before ORDER BY or LIMIT)
  const Span body_span = node_span(query.body);
  Doc body_lead;  // a chain of set operations writes those before it itself
  if (!std::holds_alternative<SetExpr::SetOperation>(query.body.v))
    body_lead = leading_comments_doc(context, body_span.start, body_span.end);
  auto body = layout_set_expr(context, query.body, stream);
  if (!body) return std::nullopt;
  Doc body_trail = trailing_comments_doc(context, body_span.start, body_span.end);
  parts.push_back(doc_concat(std::move(body_lead), std::move(*body), std::move(body_trail)));
  if (!query.order_by.empty()) parts.push_back(order_by_clause(context, query.order_by));
  if (query.limit) {
    // the clause is written as one text: the comments between its words
    // end its line, inside the query they belong to
    const Span span = query.limit->meta.span;
    parts.push_back(doc_concat(doc_text(rendered(context, *query.limit, render_limit)),
                               inner_comments_doc(context, span.start, span.end)));
  }
  return doc_join(std::move(parts), doc_hard_line());
}

}  // namespace korvel
