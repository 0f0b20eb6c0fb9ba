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

void place_all(CommentTable& table, const ParseOutput& parsed) {
  std::vector<CommentAnchor> anchors;
  std::unordered_set<uint64_t> niladic;
  for (const Statement& statement : parsed.statements) collect_comment_anchors(anchors, niladic, statement);
  std::vector<uint32_t> clauses;
  clauses.reserve(parsed.anchors.size());
  for (const Anchor& a : parsed.anchors) clauses.push_back(a.offset);
  std::sort(clauses.begin(), clauses.end());
  place_comments(table, std::move(anchors), clauses, parsed.source, niladic);
}

constexpr uint64_t OUTPUT_LIMIT = uint64_t(1) << 32;

// A text without comments, laid out and printed a batch of statements at a
// time (StatementStream::read_batch): each batch's trees are given back
// once its document is built, and the document once it is printed, so the
// call holds a bounded part of the trees and documents beside the text. A
// batch's document ends with the separator when another statement follows,
// so that the line breaking of its last line sees the `;` as it does in the
// document of the whole list. The failures come as they come when the
// whole text is read first, its documents built and then printed: a parse
// error anywhere first, then a node the renderer refuses, then a text too
// large.
std::expected<std::string, ParseError> format_statements(std::string_view sql, Dialect dialect,
                                                         const FormatOptions& settings, OutputStorage* into) {
  const CommentTable table;
  DocStore store;
  const Arena::Position store_start = store.position();
  const RenderOptions render_options = format_render_options(dialect);
  OutputText out(sql.size() + sql.size() / 2 + 64, into);
  std::optional<std::string> refused;
  bool too_large = false;
  uint64_t total = 0;
  {
    Arena arena(sql.size() < 4096 ? 4096 : sql.size() * 2);
    StatementStream stream(sql, dialect, ParseOptions{}, arena);
    const Arena::Position start = arena.position();
    std::vector<Statement> batch;
    for (bool more = true; more;) {
      Result<bool> read = stream.read_batch(batch, STATEMENT_BATCH_BYTES);
      if (!read) return std::unexpected(std::move(read.error()));
      more = *read;
      if (!refused) {
        try {
          FormatContext context{render_options, SymbolResolver(stream.symbols()), sql, table, {},
                                settings.indent_width, dialect};
          const Doc doc = build_statement_batch_doc(context, batch, more);
          if (!too_large) {
            DocPrinter printer(doc, settings.max_line_length);
            total += printer.size();
            if (total > OUTPUT_LIMIT) {
              too_large = true;
            } else {
              printer.write(out);
            }
          }
        } catch (const RenderRefused& e) {
          refused = e.what();
        } catch (const FormatTooLarge&) {
          too_large = true;
        }
        store.release_to(store_start);
      }
      batch.clear();
      arena.release_to(start);
    }
  }
  // The trees' memory, kept for the next call, is given back after a large
  // text: it would stay resident beside that text for nothing.
  if (total >= LARGE_OUTPUT) release_pooled_blocks();
  if (refused) throw RenderRefused(*refused);
  if (too_large) throw FormatTooLarge("the formatted text would exceed 4294967296 bytes");
  apply_keyword_case(out, sql, dialect, settings.keyword_case);
  const std::string_view text = out.written();
  return out.take(out.lent() && is_ascii_text(text.data(), text.size()));
}

}  // namespace

std::expected<std::string, ParseError> format_text(std::string_view sql, Dialect dialect,
                                                   const FormatOptions& settings, OutputStorage* into) {
  // Only the comments are kept of the trivia, found before the parse: the
  // parse keeps no whitespace, and a text without comments collects no
  // anchors either.
  CommentTable table;
  table.comments = scan_comments(sql, features_of(dialect));
  if (table.comments.empty()) return format_statements(sql, dialect, settings, into);
  // The document keeps its own texts: the tree, its arena and the comment
  // table go before the document is printed.
  DocStore store;
  Doc doc;
  {
    ParseOptions options;
    options.collect_anchors = !table.comments.empty();
    Arena arena(sql.size() < 4096 ? 4096 : sql.size() * 2);
    Result<ParseOutput> parsed = parse_driver(sql, dialect, options, arena);
    if (!parsed) return std::unexpected(std::move(parsed.error()));
    if (!table.comments.empty()) place_all(table, *parsed);
    FormatContext context{format_render_options(dialect), SymbolResolver(parsed->symbols), parsed->source, table, {},
                          settings.indent_width, dialect};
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
  return out.take(out.lent() && is_ascii_text(text.data(), text.size()));
}

}  // namespace korvel
