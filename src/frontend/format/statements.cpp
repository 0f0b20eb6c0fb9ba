// The statement list: each statement laid out (queries clause by clause,
// everything else as one line of renderer text) with its comments, ";" and
// an empty line between statements, and every comment no step wrote at the
// very end.
#include "frontend/format/layout.h"
#include "syntax/render/nodes.h"

namespace korvel {
namespace {

Doc statement_body(FormatContext& context, const Statement& statement) {
  if (const auto* q = std::get_if<Statement::Query>(&statement.v)) {
    const size_t mark = context.emitted.mark();
    if (std::optional<Doc> laid_out = layout_query(context, *q->query)) return std::move(*laid_out);
    context.emitted.rollback(mark);
    const Span span = q->query->meta.span;
    return doc_concat(rendered_doc(context, *q->query, render_query), inner_comments_doc(context, span.start, span.end));
  }
  const Span span = node_span(statement);
  return doc_concat(rendered_doc(context, statement, render_statement),
                    inner_comments_doc(context, span.start, span.end));
}

}  // namespace

namespace {

Doc build_statement_doc(FormatContext& context, const Statement& statement) {
  const Span span = node_span(statement);
  Doc lead = leading_comments_doc(context, span.start, span.end);
  Doc body = statement_body(context, statement);
  Doc trail = trailing_comments_doc(context, span.start, span.end);
  return doc_concat(std::move(lead), std::move(body), std::move(trail));
}

Doc statement_separator_doc() { return doc_concat(doc_text(";"), doc_hard_line(), doc_hard_line()); }

}  // namespace

Doc build_statement_batch_doc(FormatContext& context, std::span<const Statement> statements, bool followed) {
  std::vector<Doc> docs;
  docs.reserve(statements.size());
  for (const Statement& statement : statements) docs.push_back(build_statement_doc(context, statement));
  Doc joined = doc_join(std::move(docs), statement_separator_doc());
  if (followed && !joined.nil()) joined.append(statement_separator_doc());
  return joined;
}

Doc closing_comments_doc(FormatContext& context, std::span<const Trivia> comments) {
  std::vector<Doc> pieces;
  for (const Trivia& c : comments) {
    if (context.emitted.contains(c.span.start)) continue;
    context.emitted.insert(c.span.start);
    pieces.push_back(doc_concat(doc_hard_line(), comment_text_doc(context, c, false)));
  }
  if (pieces.empty()) return Doc{};
  pieces.insert(pieces.begin(), doc_hard_line());
  return doc_concat(std::move(pieces));
}

}  // namespace korvel
