// The format pipeline: parse with trivia, anchors and comment placement
// (only when the source has comments), layout, printing, keyword case.
#include "frontend/format/format.h"

#include <algorithm>

#include "frontend/format/keyword_case.h"
#include "frontend/format/layout.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/memory_pool.h"

namespace korvel {
namespace {

constexpr uint64_t LARGE_OUTPUT = uint64_t(1) << 20;

// The renderer's options for every piece of text: source spellings kept,
// and the call dialect's binding powers and string rules, so that the
// parentheses and the escapes of names written as strings are those of the
// dialect the text is re-read in. That dialect is the target too: its
// tokenizer decides where two operators need a blank between them, and the
// tests of what it reads on into (a free-form type taking the next word, a
// MySQL key part) are made for it.
RenderOptions format_render_options(Dialect dialect) {
  RenderOptions options = make_render_options(Dialect::Ansi, RenderMode::Canonical, false);
  options.features.binding_powers = features_of(dialect).binding_powers;
  options.features.string_literals = features_of(dialect).string_literals;
  options.dialect = dialect;
  return options;
}

// Places the comments; returns the literals of the statements.
std::vector<const Literal*> place_all(CommentTable& table, const ParseOutput& parsed) {
  std::vector<CommentAnchor> anchors;
  std::unordered_set<uint64_t> niladic;
  std::vector<const Literal*> literals;
  for (const Statement& statement : parsed.statements) collect_comment_anchors(anchors, niladic, literals, statement);
  std::vector<uint32_t> clauses;
  clauses.reserve(parsed.anchors.size());
  for (const Anchor& a : parsed.anchors) clauses.push_back(a.offset);
  std::sort(clauses.begin(), clauses.end());
  place_comments(table, std::move(anchors), clauses, parsed.source, niladic);
  return literals;
}

// A literal whose text the renderer copies from the source (a typed string,
// an interval with its unit words) writes the comments between its words
// with it: they count as emitted from the start, so no step writes them
// again. A literal written from its parts (a run of strings) leaves its
// comments to the layout.
void mark_copied_comments(FormatContext& context, const std::vector<const Literal*>& literals) {
  for (const Literal* literal : literals) {
    const Span span = literal->meta.span;
    if (is_unknown(span)) continue;
    std::span<const Trivia> inside = comments_starting_in(context, span.start, span.end);
    if (inside.empty()) continue;
    RenderOut out;
    if (!render_literal(*literal, context.render_context(), out)) continue;
    if (out.written() != context.source.substr(span.start, span.end - span.start)) continue;
    for (const Trivia& c : inside) context.emitted.insert(c.span.start);
  }
}

}  // namespace

std::expected<std::string, ParseError> format_text(std::string_view sql, Dialect dialect,
                                                   const FormatOptions& settings, OutputStorage* into) {
  // The document keeps its own texts: the tree, its arena and the comment
  // table go before the document is printed.
  DocStore store;
  Doc doc;
  {
    // Only the comments are kept of the trivia, found before the parse:
    // the parse keeps no whitespace, and a text without comments collects
    // no anchors either.
    CommentTable table;
    table.comments = scan_comments(sql, features_of(dialect));
    ParseOptions options;
    options.collect_anchors = !table.comments.empty();
    Arena arena(sql.size() < 4096 ? 4096 : sql.size() * 2);
    Result<ParseOutput> parsed = parse_driver(sql, dialect, options, arena);
    if (!parsed) return std::unexpected(std::move(parsed.error()));
    std::vector<const Literal*> literals;
    if (!table.comments.empty()) literals = place_all(table, *parsed);
    FormatContext context{format_render_options(dialect), SymbolResolver(parsed->symbols), parsed->source, table, {},
                          settings.indent_width, dialect};
    mark_copied_comments(context, literals);
    doc = build_statements_doc(context, parsed->statements);
  }
  DocPrinter printer(doc, settings.max_line_length);
  // The tree's memory, kept for the next call, is given back before a large
  // text is written: it would stand beside that text for nothing.
  if (printer.size() >= LARGE_OUTPUT) release_pooled_blocks();
  OutputText out(static_cast<size_t>(printer.size()), into);
  printer.write(out);
  apply_keyword_case(out, sql, dialect, settings.keyword_case);
  const std::string_view text = out.written();
  // The text goes out only when it reads back under the limit its input was
  // read under.
  if (std::optional<Span> at = reread_nests_past(text, dialect, ParseOptions{}.recursion_limit)) {
    throw RenderRefused("the formatted text nests past the recursion limit of " +
                        std::to_string(ParseOptions{}.recursion_limit) + " at bytes " + std::to_string(at->start) +
                        ".." + std::to_string(at->end));
  }
  return out.take(out.lent() && is_ascii_text(text.data(), text.size()));
}

}  // namespace korvel
