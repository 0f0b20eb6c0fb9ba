// The statement list: each statement laid out (queries clause by clause,
// everything else as one line of renderer text) with its comments, ";" and
// an empty line between statements, and every comment no step wrote at the
// very end.
#include "frontend/format/layout.h"

#include <algorithm>

#include "syntax/ast/statement.h"
#include "syntax/fault.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

bool is_word_byte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The renderer's one-line text of a statement written from `span`. The
// optimizer hints right after its first word (INSERT /*+ ... */ INTO) stay
// there: after the text, with the other comments, an engine reads them as
// plain comments. The comments that a copied text of it puts before it
// (comments_before_copied) come after those hints: they go right after them.
//
// The block comments right after the first word, up to the last hint among
// them, stay there in their order: a comment before a hint keeps the hint
// on its word (UPDATE /* c */ /*+ NO_ICP(t) */ t).
template <class T, class F>
Doc statement_text_doc(FormatContext& context, const T& node, F print, Span span) {
  const CommentRange inside = comments_starting_in(context, span.start, span.end);
  if (inside.empty()) return rendered_doc(context, node, print);
  size_t word = span.start;
  while (word < inside[0].span.start && is_word_byte(context.source[word])) ++word;
  size_t kept = 0;  // the comments of the run up to its last hint
  for (size_t i = 0, at = word; i < inside.size(); ++i) {
    const Comment c = inside[i];
    if (c.is_line(context.source) ||
        context.source.substr(at, c.span.start - at).find_first_not_of(" \t\r\n") != std::string_view::npos)
      break;
    if (is_hint_comment(context, c)) kept = i + 1;
    at = c.span.end;
  }
  if (kept == 0) return rendered_doc(context, node, print);
  const std::string_view first = context.source.substr(span.start, word - span.start);
  for (size_t i = word; i < inside[0].span.start; ++i)
    if (context.source[i] != ' ' && context.source[i] != '\t' && context.source[i] != '\n' &&
        context.source[i] != '\r')
      return rendered_doc(context, node, print);
  std::string text = rendered(context, node, print);
  if (first.empty() || text.size() <= first.size() || text[first.size()] != ' ' ||
      !ascii_iequals(std::string_view(text).substr(0, first.size()), first))
    return doc_text(std::move(text));
  std::string hints;
  for (size_t i = 0; i < kept; ++i) {
    const Comment c = inside[i];
    context.emitted.insert(c.span.start);
    hints += ' ';
    hints += context.source.substr(c.span.start, c.span.end - c.span.start);
    word = c.span.end;
  }
  Doc after_hints;
  bool line_before = false;  // after a line comment the line starts with the next word
  for (const Comment& c : before_copied(context, span)) {
    if (context.emitted.contains(c.span.start)) continue;
    context.emitted.insert(c.span.start);
    after_hints.append(comment_text_doc(context, c, true));
    line_before = c.is_line(context.source);
  }
  if (after_hints.nil()) {
    text.insert(first.size(), hints);
    return doc_text(std::move(text));
  }
  return doc_concat(doc_text(std::string(first) + hints), std::move(after_hints),
                    doc_text(text.substr(first.size() + (line_before ? 1 : 0))));
}

// `stream`: the query prints as it is laid out (query_prints_as_laid_out),
// all before it is in the stream.
Doc statement_body(FormatContext& context, const Statement& statement, DocStream* stream) {
  if (const auto* q = std::get_if<Statement::Query>(&statement.v)) {
    const size_t mark = context.emitted.mark();
    std::optional<Doc> laid_out = layout_query(context, *q->query, stream);
    if (stream != nullptr && !laid_out) internal_fault("a query printed as it was laid out declined the layout");
    if (laid_out) {
      // what no clause took (a comment in LIMIT, between a set operator's
      // words) stays with its statement, before the ";"
      const Span whole = node_span(statement);
      return doc_concat(std::move(*laid_out), inner_comments_doc(context, whole.start, whole.end));
    }
    context.emitted.rollback(mark);
    const Span span = q->query->meta.span;
    Doc text = statement_text_doc(context, *q->query, render_query, span);  // the hints first
    Doc before = comments_before_copied(context, span);
    Doc inner = inner_comments_doc(context, span.start, span.end);
    return doc_concat(std::move(before), std::move(text), std::move(inner));
  }
  const Span span = node_span(statement);
  Doc text = statement_text_doc(context, statement, render_statement, span);
  Doc before = comments_before_copied(context, span);
  Doc inner = inner_comments_doc(context, span.start, span.end);
  return doc_concat(std::move(before), std::move(text), std::move(inner));
}

}  // namespace

namespace {

// With `stream`, the statement prints as it is laid out: what comes before
// its body goes to the stream first.
Doc build_statement_doc(FormatContext& context, const Statement& statement, DocStream* stream) {
  const Span span = node_span(statement);
  Doc lead = leading_comments_doc(context, span.start, span.end);
  if (stream != nullptr) stream->append(std::move(lead));
  Doc body = statement_body(context, statement, stream);
  Doc trail = trailing_comments_doc(context, span.start, span.end);
  return doc_concat(std::move(lead), std::move(body), std::move(trail));
}

Doc statement_separator_doc() { return doc_concat(doc_text(";"), doc_hard_line(), doc_hard_line()); }

bool prints_as_laid_out(const FormatContext& context, const Statement& statement) {
  const auto* q = std::get_if<Statement::Query>(&statement.v);
  return q != nullptr && query_prints_as_laid_out(*q->query, context.table.has_comments());
}

}  // namespace

void build_statement_batch_doc(FormatContext& context, std::span<const Statement> statements, bool followed,
                               DocStream& stream) {
  // a statement's document that is empty takes no separator
  bool any = false;
  for (const Statement& statement : statements) {
    const bool streamed = prints_as_laid_out(context, statement);
    // a long run of comments before it prints as it is laid out, after the
    // separator it makes needed
    const Span span = node_span(statement);
    if (has_long_leading_run(context, span.start, span.end)) {
      if (any) stream.append(statement_separator_doc());
      stream_leading_comments(context, span.start, span.end, stream);
      stream.append(build_statement_doc(context, statement, streamed ? &stream : nullptr));
      any = true;
      continue;
    }
    Doc doc;
    if (!streamed) {
      doc = build_statement_doc(context, statement, nullptr);
      if (doc.nil()) continue;
    }
    if (any) stream.append(statement_separator_doc());
    stream.append(streamed ? build_statement_doc(context, statement, &stream) : std::move(doc));
    any = true;
  }
  if (followed && any) stream.append(statement_separator_doc());
}

Doc closing_comments_doc(FormatContext& context, std::span<const Comment> comments) {
  Doc pieces;
  for (const Comment& c : comments) {
    if (context.emitted.contains(c.span.start)) continue;
    context.emitted.insert(c.span.start);
    if (pieces.nil()) pieces.append(doc_hard_line());
    pieces.append(doc_concat(doc_hard_line(), comment_text_doc(context, c, false)));
  }
  return pieces;
}

}  // namespace korvel
