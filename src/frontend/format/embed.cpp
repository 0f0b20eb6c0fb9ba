// Subquery embedding: the subqueries of an item's one-line text are cut out
// at their parentheses and replaced by their own layout, indented inside
// the parentheses; the rest of the text stays as the renderer wrote it.
#include <algorithm>
#include <unordered_set>

#include "frontend/format/layout.h"
#include "frontend/tokenizer/scan.h"
#include "syntax/render/statement_nodes.h"

namespace korvel {

std::string query_text(const FormatContext& context, const Query& query) {
  return rendered(context, query, render_query);
}

namespace {

// The offsets of the "(" tokens of a text, or nothing when it does not
// tokenize in the call's dialect.
std::optional<std::unordered_set<uint32_t>> lparen_offsets(std::string_view text, Dialect dialect) {
  if (text.size() >= 0xFFFFFFFFu) return std::nullopt;
  Scanner scanner{text, 0};
  VersionedCommentState versioned;
  std::vector<Token> tokens;
  if (scan_all(scanner, features_of(dialect), versioned, tokens, nullptr)) return std::nullopt;
  std::unordered_set<uint32_t> offsets;
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Punctuation && t.detail == uint8_t(PunctuationKind::LParen)) offsets.insert(t.span.start);
  return offsets;
}

// The source offset of the `)` that closes a subquery ending at `from`, past
// blanks and comments; nothing when anything else comes first.
std::optional<uint32_t> closing_paren_after(const FormatContext& context, uint32_t from) {
  const std::string_view source = context.source;
  uint64_t p = from;
  for (const Comment& c : comments_starting_in(context, from, uint32_t(std::min<uint64_t>(source.size(), 0xFFFFFFFFu)))) {
    while (p < c.span.start && (source[p] == ' ' || source[p] == '\t' || source[p] == '\n' || source[p] == '\r')) ++p;
    if (p < c.span.start) break;
    p = c.span.end;
  }
  while (p < source.size() && (source[p] == ' ' || source[p] == '\t' || source[p] == '\n' || source[p] == '\r')) ++p;
  if (p < source.size() && source[p] == ')') return uint32_t(p);
  return std::nullopt;
}

}  // namespace

namespace {

// The laid-out subquery `d` of `q` in its parentheses, with its comments:
// those before and after it inside them stay inside them. `source_cursor`:
// where the comments of the item not written yet may start.
Doc embedded_block(FormatContext& context, const Query& q, Doc d, uint32_t& source_cursor, Span within) {
  const Span span = q.meta.span, body = node_span(q.body);
  // the comments between the item's start and the subquery that are
  // still to be written (after an operand, between IN and the
  // parenthesis) come first inside the parentheses: after the item's text
  // they would come after the subquery's own
  Doc lead;
  if (source_cursor <= span.start && !is_unknown(within)) {
    for (const Comment& c : comments_starting_in(context, source_cursor, span.start)) {
      if (context.emitted.contains(c.span.start)) continue;
      context.emitted.insert(c.span.start);
      lead.append(doc_concat(comment_text_doc(context, c, false), doc_hard_line()));
    }
  }
  source_cursor = std::max(source_cursor, span.end);
  lead.append(leading_comments_doc(context, span.start, span.end));
  lead.append(leading_comments_doc(context, body.start, body.end));
  Doc trail = trailing_comments_doc(context, body.start, body.end);
  trail.append(trailing_comments_doc(context, span.start, span.end));
  // and those between the subquery and its `)`, which may be slotted
  // with a node that ends with the subquery (`x = ANY (...)` ends there):
  // they are written inside, where the text formatted again finds them
  if (!is_unknown(span)) {
    if (std::optional<uint32_t> close = closing_paren_after(context, span.end)) {
      for (const Comment& c : comments_starting_in(context, span.end, *close)) {
        if (context.emitted.contains(c.span.start)) continue;
        context.emitted.insert(c.span.start);
        trail.append(comment_text_doc(context, c, true));
      }
      // An item that ends with the query ends before the `)`: the comments
      // right after the `)`, on its line, trail the item, and formatted
      // again after a `)` on a line of its own they would lead what
      // follows. They are written inside as well.
      if (!is_unknown(within) && within.end == span.end) {
        uint32_t at = *close + 1;
        for (const Comment& c : comments_starting_in(context, at, uint32_t(context.source.size()))) {
          const std::string_view gap = context.source.substr(at, c.span.start - at);
          if (gap.find_first_not_of(" \t") != std::string_view::npos) break;
          at = c.span.end;
          if (context.emitted.contains(c.span.start)) continue;
          context.emitted.insert(c.span.start);
          trail.append(comment_text_doc(context, c, true));
        }
      }
    }
  }
  return parenthesized_block(context, doc_concat(std::move(lead), std::move(d), std::move(trail)));
}

// The subquery's layout, when it is one to embed: nothing (its comments
// given back) when the layout declines it or it stays on one line.
std::optional<Doc> embeddable_layout(FormatContext& context, const Query& q) {
  const size_t mark = context.emitted.mark();
  std::optional<Doc> d = layout_query(context, q);
  if (!d || !doc_contains_hard_line(*d)) {
    context.emitted.rollback(mark);
    return std::nullopt;
  }
  return d;
}

}  // namespace

Doc embed_subqueries(FormatContext& context, std::string text, const QueryHoles& places,
                     const std::vector<const Query*>& subqueries, Span within) {
  if (subqueries.empty()) return doc_text(std::move(text));
  auto lparens = lparen_offsets(text, context.dialect);
  if (!lparens) return doc_text(std::move(text));
  std::vector<Doc> pieces;
  size_t cursor = 0;
  uint32_t source_cursor = within.start;  // where the comments not written yet may start
  for (const Query* q : subqueries) {
    std::string needle = "(";
    needle += query_text(context, *q);
    needle += ')';
    // where the renderer wrote it; looked for in the text when that place
    // is not known (the query written into an output of its own)
    size_t p = std::string::npos;
    const size_t i = places.index_of(*q);
    const size_t at = i == QueryHoles::NOT_WRITTEN ? QueryHoles::NOT_WRITTEN : places.at[i];
    if (at != QueryHoles::NOT_WRITTEN && at > cursor && at <= text.size() &&
        text.compare(at - 1, needle.size(), needle) == 0) {
      p = at - 1;
    } else {
      p = text.find(needle, cursor);
      while (p != std::string::npos && !lparens->contains(uint32_t(p))) p = text.find(needle, p + 1);
    }
    if (p == std::string::npos) continue;
    std::optional<Doc> d = embeddable_layout(context, *q);
    if (!d) continue;
    if (p > cursor) pieces.push_back(doc_text(text.substr(cursor, p - cursor)));
    pieces.push_back(embedded_block(context, *q, std::move(*d), source_cursor, within));
    cursor = p + needle.size();
  }
  if (pieces.empty()) return doc_text(std::move(text));
  if (cursor < text.size()) pieces.push_back(doc_text(text.substr(cursor)));
  return doc_concat(std::move(pieces));
}

std::optional<Doc> embed_in_holes(FormatContext& context, std::string_view text, const QueryHoles& holes,
                                  const std::vector<const Query*>& subqueries, Span within) {
  // every query left out has its place, in the order of the subqueries
  size_t last = 0;
  for (const Query* q : subqueries) {
    const size_t i = holes.index_of(*q);
    if (i == QueryHoles::NOT_WRITTEN) continue;
    const size_t at = holes.at[i];
    if (at == QueryHoles::NOT_WRITTEN || at == 0 || at < last || at >= text.size() || text[at - 1] != '(' ||
        text[at] != ')')
      return std::nullopt;
    last = at + 1;
  }
  Doc out;
  size_t cursor = 0;
  uint32_t source_cursor = within.start;
  for (const Query* q : subqueries) {
    const size_t i = holes.index_of(*q);
    if (i == QueryHoles::NOT_WRITTEN) continue;  // written in the text
    const size_t at = holes.at[i];
    std::optional<Doc> d = embeddable_layout(context, *q);
    if (!d) {
      // the query's text where it was left out
      out.append(doc_text(text.substr(cursor, at - cursor)));
      out.append(rendered_doc(context, *q, render_query));
      cursor = at;
      continue;
    }
    if (at - 1 > cursor) out.append(doc_text(text.substr(cursor, at - 1 - cursor)));
    out.append(embedded_block(context, *q, std::move(*d), source_cursor, within));
    cursor = at + 1;
  }
  if (cursor < text.size()) out.append(doc_text(text.substr(cursor)));
  return out;
}

}  // namespace korvel
