// The format pipeline: parse with anchors and comment placement (only when
// the source has comments), layout, printing, keyword case, a batch of
// statements at a time.
#include "frontend/format/format.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "frontend/format/keyword_case.h"
#include "frontend/format/layout.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/memory_pool.h"
#include "syntax/render/literal.h"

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
  options.features.named_operator_rows = features_of(dialect).named_operator_rows;
  // the operators whose row these decide (`a IS b`, `<=>` sit with the comparisons), and what
  // BETWEEN's upper bound takes in
  options.features.is_compares_values = features_of(dialect).is_compares_values;
  options.features.spaceship_operator = features_of(dialect).spaceship_operator;
  options.features.between_bound_nests = features_of(dialect).between_bound_nests;
  options.features.string_literals = features_of(dialect).string_literals;
  // the operators the dialect reads, which no call stands for
  options.features.caret_meaning = features_of(dialect).caret_meaning;
  options.features.hash_operator = features_of(dialect).hash_operator;
  options.dialect = dialect;
  return options;
}

// The anchors of a batch kept while its comments are placed as they come,
// for a batch whose nodes the sweep cannot place: up to this many while the
// sweep goes on (past them the batch is walked again if it fails); once it
// has failed, every anchor of the batch is kept, as the placement of the
// whole list holds them.
constexpr size_t KEPT_ANCHORS = size_t(1) << 16;

// Places the comments of `table` beside the nodes of the batch, as the
// anchor walk meets them; `clauses` are the clause keywords the parser met
// reading it. Returns the literals of the batch's statements; `raw_texts`
// gets the spans of the texts written as they stand in the source.
// Lists the comments of the table's runs with the others, in source order:
// placed comment by comment from there on.
void list_runs(CommentTable& table, PackedComments& listed) {
  PackedComments all;
  if (table.head) table.head->for_each([&](const Comment& c) { all.push_back(c); });
  for (const Comment& c : CommentRange(listed)) all.push_back(c);
  if (table.tail) table.tail->for_each([&](const Comment& c) { all.push_back(c); });
  listed.swap(all);
  table.comments = listed;
  table.head.reset();
  table.tail.reset();
}

// Whether the runs went where the layout of the statements writes them as
// one: the head before the first statement, the tail after the last.
bool runs_at_statements(const CommentTable& table, std::span<const Statement> batch) {
  if (!table.head && !table.tail) return true;
  const Span first = node_span(batch.front()), last = node_span(batch.back());
  return (!table.head || table.head->key == span_key(first.start, first.end)) &&
         (!table.tail || table.tail->key == span_key(last.start, last.end));
}

std::vector<const Literal*> place_batch(CommentTable& table, PackedComments& listed,
                                        std::span<const Statement> batch, const std::vector<Anchor>& clauses,
                                        std::string_view source, std::vector<KeptText>& raw_texts) {
  std::unordered_set<uint64_t> niladic;
  std::vector<const Literal*> literals;
  std::vector<uint32_t> offsets;
  offsets.reserve(clauses.size());
  for (const Anchor& a : clauses) offsets.push_back(a.offset);
  std::sort(offsets.begin(), offsets.end());
  CommentSweep sweep(table, offsets, source, niladic, KEPT_ANCHORS);
  for (const Statement& statement : batch) collect_comment_anchors(sweep, niladic, literals, raw_texts, statement);
  const bool placed = sweep.finish();
  if (placed && runs_at_statements(table, batch)) return literals;
  // spans no sweep places: the placement takes all the anchors at once
  if (placed) table.clear_placements();
  if (table.head || table.tail) list_runs(table, listed);
  AnchorList all;
  std::unordered_set<uint64_t> again;
  std::vector<const Literal*> literals_again;
  std::vector<KeptText> raw_texts_again;
  for (const Statement& statement : batch) collect_comment_anchors(all, again, literals_again, raw_texts_again, statement);
  place_comments(table, std::move(all.anchors), offsets, source, niladic);
  return literals;
}

// Whether a comma outside every parenthesis of the statement that starts
// at `from` stands between `after` and `before`: the source is scanned
// past comments and quoted text.
bool separated_at_top(const FormatContext& context, uint32_t from, uint32_t after, uint32_t before) {
  const CommentRange comments = comments_starting_in(context, from, before);
  size_t next = 0;
  int depth = 0;
  for (uint32_t i = from; i < before; ++i) {
    if (next < comments.size() && comments[next].span.start == i) {
      i = comments[next++].span.end - 1;
      continue;
    }
    const char c = context.source[i];
    if (c == '\'' || c == '"' || c == '`') {
      const size_t close = context.source.find(c, i + 1);
      if (close == std::string_view::npos || close >= before) return false;
      i = uint32_t(close);
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      --depth;
    } else if (c == ',' && depth <= 0 && i > after) {
      return true;
    }
  }
  return false;
}

// A literal whose text the renderer copies from the source (a typed string,
// an interval with its unit words) writes the comments between its words
// with it: they count as emitted from the start, so no step writes them
// again. A literal written from its parts (a run of strings) leaves its
// comments to the layout, and so does one after a comment the layout
// writes that follows a comment copied before it in its statement: the
// layout writes that comment after the text that holds both copies, so the
// literal is written without its comments, which the layout writes after
// that one, in their order (`f(timestamp /* a */ 'x', -- c` then
// `timestamp /* b */ 'y')`: a, c, b).
void mark_copied_comments(FormatContext& context, const std::vector<const Literal*>& literals,
                          const std::vector<KeptText>& raw_texts, std::span<const Statement> statements) {
  // a text kept as written holds its comments
  for (const KeptText& kept : raw_texts) {
    Span span = kept.span;
    if (is_unknown(span) || span.start > span.end || span.end > context.source.size()) continue;
    if (kept.to_paren) {
      // from the operator's first token to its last before the first `)`
      // outside a comment (the dot, and the blanks and comments around the
      // operator, are no part of its text)
      const CommentRange inside = comments_starting_in(context, span.start, span.end);
      size_t next = 0;
      uint32_t i = span.start;
      for (; i < span.end; ++i) {
        if (next < inside.size() && inside[next].span.start == i) {
          i = inside[next++].span.end - 1;
          continue;
        }
        const char b = context.source[i];
        if (b != '.' && b != ' ' && b != '\t' && b != '\n' && b != '\r') break;
      }
      span.start = i;
      uint32_t text_end = i;  // past the last byte of the text before `)` outside a comment
      for (; i < span.end; ++i) {
        if (next < inside.size() && inside[next].span.start == i) {
          i = inside[next++].span.end - 1;
          continue;
        }
        const char b = context.source[i];
        if (b == ')') break;
        if (b != ' ' && b != '\t' && b != '\n' && b != '\r') text_end = i + 1;
      }
      span.end = text_end;
    }
    for (const Comment& c : comments_starting_in(context, span.start, span.end)) {
      context.emitted.insert(c.span.start);
      context.copied.push_back(c.span.start);
    }
  }
  std::sort(context.copied.begin(), context.copied.end());
  std::vector<const Literal*> in_order;
  for (const Literal* literal : literals)
    if (!is_unknown(literal->meta.span)) in_order.push_back(literal);
  std::stable_sort(in_order.begin(), in_order.end(),
                   [](const Literal* a, const Literal* b) { return a->meta.span.start < b->meta.span.start; });
  std::vector<uint32_t> copied_here;  // the literals' copied comments, ascending
  auto blank = [](char b) { return b == ' ' || b == '\t' || b == '\n' || b == '\r'; };
  for (const Literal* literal : in_order) {
    const Span span = literal->meta.span;
    const CommentRange inside = comments_starting_in(context, span.start, span.end);
    if (inside.empty()) continue;
    RenderOut out;
    if (!render_literal(*literal, context.render_context(), out)) continue;
    if (out.written() != context.source.substr(span.start, span.end - span.start)) continue;
    // the last comment copied before it, and the start of its statement
    auto before = [&](const std::vector<uint32_t>& starts) {
      auto at = std::lower_bound(starts.begin(), starts.end(), span.start);
      return at == starts.begin() ? std::optional<uint32_t>() : std::optional<uint32_t>(*std::prev(at));
    };
    std::optional<uint32_t> last = before(copied_here);
    if (std::optional<uint32_t> kept = before(context.copied); kept && (!last || *kept > *last)) last = kept;
    // the statements are in source order
    auto holder = std::partition_point(statements.begin(), statements.end(), [&](const Statement& statement) {
      const Span whole = span_of(statement);
      return is_unknown(whole) || whole.start <= span.start;
    });
    const uint32_t statement_start =
        holder == statements.begin() || is_unknown(span_of(*std::prev(holder))) ? 0 : span_of(*std::prev(holder)).start;
    bool after_written = false;  // a comment the layout writes stands between
    if (last && *last >= statement_start) {
      for (const Comment& c : comments_starting_in(context, *last + 1, span.start)) {
        if (!std::binary_search(copied_here.begin(), copied_here.end(), c.span.start) &&
            !std::binary_search(context.copied.begin(), context.copied.end(), c.span.start)) {
          after_written = true;
          break;
        }
      }
    }
    // ... in one item of the statement's lists: an item is laid out apart
    // from the one before it (a comma outside parentheses between them)
    if (after_written && separated_at_top(context, statement_start, *last, span.start)) after_written = false;
    if (after_written) {
      // one blank stands for each comment and the blanks around it
      std::string text;
      size_t next = 0;
      for (uint32_t i = span.start; i < span.end;) {
        if (next < inside.size() && inside[next].span.start == i) {
          i = inside[next++].span.end;
          while (i < span.end && blank(context.source[i])) ++i;
          while (!text.empty() && blank(text.back())) text.pop_back();
          text += ' ';
          continue;
        }
        text += context.source[i++];
      }
      context.literal_texts.emplace(span.start, std::move(text));
      continue;
    }
    for (const Comment& c : inside) {
      context.emitted.insert(c.span.start);
      copied_here.push_back(c.span.start);
    }
  }
  context.copied.insert(context.copied.end(), copied_here.begin(), copied_here.end());
  std::sort(context.copied.begin(), context.copied.end());
}

constexpr uint64_t OUTPUT_LIMIT = uint64_t(1) << 32;

// From this many comments on, a run of them before a batch's first
// statement or after the text's last one is held apart (CommentRun).
constexpr size_t LONG_COMMENT_RUN = 1024;

// Up to this length a text is looked at for comments before it is read:
// the look costs next to nothing beside the reading of so short a text.
constexpr size_t COMMENTS_LOOKED_FOR_AT_ONCE = size_t(64) << 10;

// Takes the comments that start before `before` from `scan`: into `listed`,
// or, for a long run of them, into `run`, which holds where they start
// instead.
void take_run(CommentScan& scan, std::string_view sql, uint32_t before, PackedComments& listed,
              std::optional<CommentRun>& run) {
  const CommentScan from = scan;
  const size_t at = listed.size();
  for (const Comment* c; (c = scan.peek()) != nullptr && c->span.start < before; scan.take()) {
    if (run) continue;
    listed.push_back(*c);
    if (listed.size() - at < LONG_COMMENT_RUN) continue;
    run.emplace(from, sql, listed[at], before);
    listed.truncate(at);
  }
}

// Takes the comments of a batch from `scan`: up to the end of its last
// statement and then, when more follow, up to the ";" after it, so that a
// comment before that ";" stays with the statement, as it does in a short
// script (passing over blanks and comments); all that are left for the
// last batch. A long run before its first statement, or after the text's
// last statement, goes into the table's runs.
void take_batch_comments(CommentScan& scan, std::string_view sql, const DialectFeatures& features,
                         std::span<const Statement> batch, bool more, PackedComments& listed,
                         CommentTable& table) {
  listed.clear();
  auto take_before = [&](uint64_t end) {
    for (const Comment* c; (c = scan.peek()) != nullptr && c->span.start < end; scan.take()) listed.push_back(*c);
  };
  if (batch.empty()) return take_before(UINT64_MAX);
  const Span first = node_span(batch.front()), last = node_span(batch.back());
  if (!is_unknown(first)) take_run(scan, sql, first.start, listed, table.head);
  // room for those up to the end of the batch's last statement, and those
  // after it that stay listed: up to its ";", or on the line the text's
  // last statement ends
  if (!is_unknown(first) && !is_unknown(last) && first.start < last.end) {
    const size_t end = more ? std::min<size_t>(sql.size(), size_t(last.end) + 256) : sql.size();
    listed.reserve(listed.size() + comments_to_reserve(sql.substr(first.start, end - first.start), features));
  }
  if (!more) {
    if (is_unknown(last)) return take_before(UINT64_MAX);
    take_before(last.end);
    // those on the line the statement ends, blanks alone before each,
    // stay listed: a subquery that the statement ends with writes them
    // inside its parentheses
    uint64_t p = last.end;
    for (const Comment* c; (c = scan.peek()) != nullptr; scan.take()) {
      if (sql.substr(p, c->span.start - p).find_first_not_of(" \t") != std::string_view::npos) break;
      listed.push_back(*c);
      p = c->span.end;
    }
    return take_run(scan, sql, UINT32_MAX, listed, table.tail);
  }
  take_before(last.end);
  uint64_t p = last.end;
  while (p < sql.size()) {
    const Comment* c = scan.peek();
    if (c != nullptr && c->span.start == p) {
      listed.push_back(*c);
      scan.take();
      p = c->span.end;
    } else if (sql[p] == ' ' || sql[p] == '\t' || sql[p] == '\n' || sql[p] == '\r' || sql[p] == '\f') {
      ++p;
    } else {
      break;
    }
  }
}

// The comments of the table that no document wrote, in source order.
void add_unwritten(const FormatContext& context, const CommentTable& table, std::vector<Comment>& unwritten) {
  auto add = [&](const Comment& c) {
    if (!context.emitted.contains(c.span.start)) unwritten.push_back(c);
  };
  if (table.head) table.head->for_each(add);
  for (const Comment& c : table.comments) add(c);
  if (table.tail) table.tail->for_each(add);
}

// The text is laid out and printed a batch of statements at a time
// (StatementStream::read_batch): each batch's trees are given back once its
// document is built, and the document once it is printed, so the call holds
// a bounded part of the trees and documents beside the text. A batch's
// document ends with the separator when another statement follows, so that
// the line breaking of its last line sees the `;` as it would in one
// document of the whole list. A comment goes beside a node of the statement
// that holds it, or, between statements, before the next statement (after
// the last one at the end), so each batch takes the comments up to the end
// of its last statement (the last batch all that are left) and places them
// among its own nodes; what no document wrote comes after the last
// statement, in the order of the text. The failures come as they would
// with the whole text read first, its documents built and then printed: a
// parse error anywhere first, then a node the renderer refuses, then a text
// too large.
//
// The keywords take their letters as they are printed (KeywordCaseLetters). For
// the source's own case (preserve), the source's keywords are counted as it
// is read, and the text is printed in the case its statements read so far
// favour when the first batch is printed: for a text of one batch, the case
// of the whole text. Where the whole text favours the other case, it is
// printed again in that one.
std::expected<std::string, ParseError> format_statements(std::string_view sql, Dialect dialect,
                                                         const FormatOptions& settings, OutputStorage* into) {
  // Only the comments are kept of the trivia, scanned a batch at a time
  // beside the parse: the parse keeps no whitespace, and a text without
  // comments collects no anchors either.
  //
  // Whether the text holds a comment at all is a look at the whole of it.
  // A long text is looked at only once its first batch is read, which the
  // answer changes nothing in but the anchors it collects (they are
  // collected meanwhile, and dropped where there is no comment): a parse
  // error in the first statements then costs what it costs in a short
  // script.
  std::optional<CommentScan> comments;  // from the text's start, once looked at
  std::optional<bool> commented;
  auto look_for_comments = [&] {
    comments.emplace(sql, features_of(dialect));
    commented = comments->peek() != nullptr;
  };
  if (sql.size() <= COMMENTS_LOOKED_FOR_AT_ONCE) look_for_comments();
  DocStore store;
  const Arena::Position store_start = store.position();
  const RenderOptions render_options = format_render_options(dialect);
  OutputText out(sql.size() + sql.size() / 2 + 64, into);
  const KeywordCaseLetters lower_keywords(dialect, false), upper_keywords(dialect, true);
  bool released = false;  // the memory kept for the next call, given back for a large text
  ParseOptions options;
  options.collect_anchors = commented.value_or(true);
  // Prints the whole text, keywords in lower case where `lower`; with
  // `source_case`, counts the source's keywords and sets `lower` from the
  // count of the first batch.
  auto print = [&](bool& lower, KeywordCaseCount* source_case) -> std::optional<ParseError> {
    std::optional<std::string> refused;
    bool too_large = false;
    uint64_t total = 0;
    std::optional<CommentScan> scan = comments;  // the comments no batch took yet
    PackedComments listed;           // the batch's, but for its runs
    std::vector<Comment> unwritten;  // the comments taken that no document wrote
    bool first_batch = true;
    auto arena = std::make_unique<Arena>(batch_arena_first_block(sql));
    StatementStream stream(sql, dialect, options, *arena);
    if (source_case != nullptr) stream.parser().record_keywords(source_case);
    Arena::Position start = arena->position();
    std::vector<Statement> batch;
    for (bool more = true; more;) {
      Result<bool> read = stream.read_batch(batch, STATEMENT_BATCH_BYTES);
      if (!read) return std::move(read.error());
      more = *read;
      if (!commented) {
        look_for_comments();
        scan = comments;
        options.collect_anchors = *commented;
        if (!*commented) {
          stream.parser().collect_anchors = false;
          (void)stream.parser().take_anchors();
        }
      }
      CommentTable table;
      std::vector<const Literal*> literals;
      std::vector<KeptText> raw_texts;
      if (*commented) {
        take_batch_comments(*scan, sql, features_of(dialect), batch, more, listed, table);
        table.comments = listed;
        const std::vector<Anchor> clauses = stream.parser().take_anchors();
        if (!refused && table.has_comments()) literals = place_batch(table, listed, batch, clauses, sql, raw_texts);
      }
      if (!refused) {
        try {
          FormatContext context{render_options, SymbolResolver(stream.symbols()), sql, table, EmittedSet(table),
                                settings.indent_width, dialect};
          mark_copied_comments(context, literals, raw_texts, batch);
          if (source_case != nullptr && !too_large) {
            source_case->add(batch, !more);
            if (first_batch) lower = source_case->prefers_lower();
          }
          first_batch = false;
          // the source's case writes every keyword in its letters; upper
          // case alone is the printer's own words as they are
          if (lower) {
            context.letters = &lower_keywords;
          } else if (settings.keyword_case == KeywordCase::Preserve) {
            context.letters = &upper_keywords;
          }
          DocStream printer(settings.max_line_length, out, total, too_large);
          build_statement_batch_doc(context, batch, more, printer);
          add_unwritten(context, table, unwritten);
          if (!more) printer.append(closing_comments_doc(context, unwritten));
          // The document keeps its own texts: the trees go before it is printed.
          const size_t tree_bytes = arena->used_bytes();
          arena->release_to(start);
          if (!too_large) {
            const uint64_t size = printer.decide();
            total += size;
            if (total > OUTPUT_LIMIT) {
              too_large = true;
            } else {
              // The trees' memory is given back before a large text is
              // written: it would stand beside that text for nothing. Not
              // before a text that is small beside the trees, which adds
              // little to the peak: the next call finds that memory warm,
              // unless the trees outgrow what the pool keeps for it, and
              // that memory goes back at the end of the call anyway.
              if (size >= LARGE_OUTPUT && (size * 4 >= tree_bytes || tree_bytes > ARENA_POOL_CAP)) {
                released = true;
                auto fresh = std::make_unique<Arena>(STATEMENT_BATCH_BYTES);
                stream.use_arena(*fresh);
                arena = std::move(fresh);
                start = arena->position();
                release_pooled_blocks();
              }
              printer.write();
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
      arena->release_to(start);
      stream.forget_symbols();
    }
    if ((refused || too_large) && released) release_pooled_blocks();
    if (refused) throw RenderRefused(*refused);
    if (too_large) throw FormatTooLarge("the formatted text would exceed 4294967296 bytes");
    return std::nullopt;
  };
  bool lower = settings.keyword_case == KeywordCase::Lower;
  std::optional<ParseError> failed;
  if (settings.keyword_case == KeywordCase::Preserve) {
    KeywordCaseCount source_case(sql, dialect, options);
    failed = print(lower, &source_case);
    if (!failed && lower != source_case.prefers_lower()) {
      lower = !lower;
      out.advance_to(const_cast<char*>(out.written().data()));
      failed = print(lower, nullptr);
    }
  } else {
    failed = print(lower, nullptr);
  }
  if (failed) return std::unexpected(std::move(*failed));
  if (released) release_pooled_blocks();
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

}  // namespace

std::expected<std::string, ParseError> format_text(std::string_view sql, Dialect dialect,
                                                   const FormatOptions& settings, OutputStorage* into) {
  return format_statements(sql, dialect, settings, into);
}

}  // namespace korvel
