// What the layout of statements and queries shares: the format context,
// the renderer's text of a node, the comment emitters and the list clause.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/format/comments.h"
#include "frontend/format/doc.h"
#include "syntax/meta_of.h"
#include "syntax/render/context.h"
#include "syntax/walk/walk.h"

namespace korvel {

// The comments written so far, by their start offsets: one bit for each
// comment of the table (found by its start, the comments being in source
// order), and a set for a start that is none of theirs. A layout attempt
// that is abandoned gives its comments back: insertions are journaled, so
// going back to a mark costs what the attempt inserted, not the size of the
// set. The journal holds runs of comments written one after the other (a
// long commented list writes one run), a run grown only after the last mark
// taken, which is the latest a rollback can still go back to.
class EmittedSet {
 public:
  explicit EmittedSet(CommentRange comments) : comments_(comments), bits_((comments.size() + 63) / 64) {}
  // The table's comments, its runs too: a run written whole (insert_run)
  // holds one mark for all of its comments.
  explicit EmittedSet(const CommentTable& table) : EmittedSet(table.comments) {
    runs_[0].run = table.head ? &*table.head : nullptr;
    runs_[1].run = table.tail ? &*table.tail : nullptr;
  }
  bool contains(uint32_t start) const {
    const size_t i = index_of(start);
    if (i == NOT_FOUND) [[unlikely]] return others_.contains(start) || in_written_run(start);
    return written(i);
  }
  // Whether the table's comment `i` (of its list) is written.
  bool written(size_t i) const { return (bits_[i / 64] >> (i % 64)) & 1; }
  // Whether no comment of the run is written yet: then it can be written
  // whole.
  bool untouched(const CommentRun& run) const {
    const RunMark* mark = mark_of(run);
    return mark != nullptr && !mark->written && !mark->touched;
  }
  void insert_run(const CommentRun& run) {
    const auto index = uint32_t(mark_of(run) - runs_);
    runs_[index].written = true;
    journal_.push_back({index, RUN});
  }
  void insert(uint32_t start) {
    const size_t i = index_of(start);
    if (i == NOT_FOUND) {
      for (RunMark& mark : runs_)
        if (mark.run != nullptr && mark.run->holds(start)) mark.touched = true;
      if (others_.insert(start).second) journal_.push_back({start, 0});
      return;
    }
    insert_at(i);
  }
  // Marks the table's comment `i` written.
  void insert_at(size_t i) {
    uint64_t& word = bits_[i / 64];
    const uint64_t bit = uint64_t(1) << (i % 64);
    if (word & bit) return;
    word |= bit;
    if (journal_.size() > sealed_ && journal_.back().count != 0 && journal_.back().first + journal_.back().count == i) {
      ++journal_.back().count;
    } else {
      journal_.push_back({uint32_t(i), 1});
    }
  }
  size_t mark() {
    sealed_ = journal_.size();
    return sealed_;
  }
  void rollback(size_t mark) {
    while (journal_.size() > mark) {
      const Written w = journal_.back();
      if (w.count == RUN) {
        runs_[w.first].written = false;
      } else if (w.count == 0) {
        others_.erase(w.first);
      } else {
        for (size_t i = w.first; i < size_t(w.first) + w.count; ++i) bits_[i / 64] &= ~(uint64_t(1) << (i % 64));
      }
      journal_.pop_back();
    }
    sealed_ = mark;
  }

 private:
  static constexpr size_t NOT_FOUND = ~size_t{0};
  size_t index_of(uint32_t start) const {
    // Comments are asked after in source order, each mostly twice (whether
    // it is written, then that it is): the one asked last or the one after
    // it is found without a search over the whole list.
    const size_t last = last_found_, n = comments_.size();
    if (last < n && comments_.start(last) == start) return last;
    if (last + 1 < n && comments_.start(last + 1) == start) return last_found_ = last + 1;
    const size_t i = comments_.first_from(start);
    if (i == n || comments_.start(i) != start) return NOT_FOUND;
    return last_found_ = i;
  }
  // `count` comments from the one at `first`; or, with no count, the start
  // `first` of the set; or, with the count RUN, the run `first` of runs_
  struct Written {
    uint32_t first;
    uint32_t count;
  };
  static constexpr uint32_t RUN = ~uint32_t{0};
  // A run of the table: whether it was written whole, and whether any of
  // its comments was written alone (then it is written comment by comment).
  struct RunMark {
    const CommentRun* run = nullptr;
    bool written = false;
    bool touched = false;
  };
  const RunMark* mark_of(const CommentRun& run) const {
    for (const RunMark& mark : runs_)
      if (mark.run == &run) return &mark;
    return nullptr;
  }
  [[gnu::noinline]] bool in_written_run(uint32_t start) const {
    for (const RunMark& mark : runs_)
      if (mark.run != nullptr && mark.written && mark.run->holds(start)) return true;
    return false;
  }
  RunMark runs_[2];
  CommentRange comments_;
  std::vector<uint64_t> bits_;
  std::unordered_set<uint32_t> others_;
  std::vector<Written> journal_;
  size_t sealed_ = 0;  // the journal's size at the last mark
  mutable size_t last_found_ = 0;  // the comment index_of found last
};

struct FormatContext {
  RenderOptions render_options;
  SymbolResolver resolver;
  std::string_view source;
  const CommentTable& table;
  EmittedSet emitted;
  uint64_t indent_width;
  Dialect dialect;
  // The start offsets, ascending, of the comments written inside a text
  // copied from the source (a typed literal, a text kept as written).
  std::vector<uint32_t> copied{};
  // The keyword letters of the texts printed, when they are not the
  // printer's own words as they are.
  const KeywordLetters* letters = nullptr;

  // The texts of typed literals written without the comments inside them
  // (mark_copied_comments), by the literal's start.
  std::unordered_map<uint32_t, std::string> literal_texts{};

  RenderContext render_context() const {
    return RenderContext{resolver, source, render_options, false, literal_texts.empty() ? nullptr : &literal_texts};
  }
  // The layout's own words (a clause keyword), in the keyword letters.
  std::string words(std::string_view constant) const {
    std::string text(constant);
    if (letters != nullptr && letters->has_other_case(constant)) letters->put_words(text.data(), constant, false);
    return text;
  }
};

// A node the renderer refuses (one nested too deep): the format call
// reports it instead of writing a partial text.
struct RenderRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The renderer's one-line text of a node: `print(node, ctx, out)`.
template <class T, class F>
std::string rendered(const FormatContext& context, const T& node, F print) {
  RenderOut out;
  out.use_letters(context.letters);
  const RenderContext ctx = context.render_context();
  if (!print(node, ctx, out)) {
    auto failure = out.take_failure();
    throw RenderRefused(failure ? failure->message : "render formatter failed");
  }
  return out.take_text();
}

// The span of a node from its Meta.
template <class T>
Span node_span(const T& node) {
  const Meta* meta = meta_of(node);
  return meta ? meta->span : Span{0xFFFFFFFFu, 0};
}

// A node whose source is at least this long has its text written straight
// into the document: a long list or chain written as one text is then held
// once, while the tree is still there, instead of in a string and a copy.
inline constexpr uint32_t LONG_NODE_SOURCE = 4096;

// The renderer's one-line text of a node as a document.
template <class T, class F>
Doc rendered_doc(const FormatContext& context, const T& node, F print) {
  const Span span = node_span(node);
  if (span.end < span.start || span.end - span.start < LONG_NODE_SOURCE) return doc_text(rendered(context, node, print));
  const size_t source = span.end - span.start;
  DocTextStorage storage;
  {
    RenderOut out(source + source / 4 + 64, &storage);
    out.use_letters(context.letters);
    const RenderContext ctx = context.render_context();
    if (!print(node, ctx, out)) {
      auto failure = out.take_failure();
      throw RenderRefused(failure ? failure->message : "render formatter failed");
    }
    out.take_text();
  }
  return storage.take();
}

std::string query_text(const FormatContext& context, const Query& query);

// ---- comments --------------------------------------------------------------
// The comments whose start lies in [start, end), by binary search over the
// comments in source order.
CommentRange comments_starting_in(const FormatContext& context, uint32_t start, uint32_t end);
Doc leading_comments_doc(FormatContext& context, uint32_t start, uint32_t end);
Doc trailing_comments_doc(FormatContext& context, uint32_t start, uint32_t end);
// Whether a span has a run of leading comments long enough to print as it
// is laid out, not written yet.
bool has_long_leading_run(const FormatContext& context, uint32_t start, uint32_t end);
// The leading comments of a span printed as they are laid out: everything
// before them is in the stream.
void stream_leading_comments(FormatContext& context, uint32_t start, uint32_t end, DocStream& stream);
Doc inner_comments_doc(FormatContext& context, uint32_t start, uint32_t end);
// The comments of `span` not yet written that come before the last one its
// copied texts write: each on a line of its own, to go before the node's
// text, so that they keep their order with the copied one.
Doc comments_before_copied(FormatContext& context, Span span);
// The comments of `span` that come before the last one its copied texts
// write (those comments_before_copied writes, written or not).
CommentRange before_copied(const FormatContext& context, Span span);
Doc comment_text_doc(const FormatContext& context, const Comment& comment, bool leading_blank);
// An optimizer hint: a block comment opening with "/*+". Right after the
// keyword it belongs to (SELECT, INSERT, UPDATE, DELETE, REPLACE) an engine
// that reads hints takes it as one; anywhere else it is a plain comment, so
// the layout keeps it where it stands.
bool is_hint_comment(const FormatContext& context, const Comment& comment);
// Whether only blanks stand between a word and the comment in the source
// (a keyword's last letter: a hint right after it).
bool follows_word(const FormatContext& context, const Comment& comment);

// ---- list clauses ------------------------------------------------------------
struct ListItem {
  Doc doc;
  Span span;
};
// From this many items on a list's short items go into Run nodes: below it
// the nodes cost less than a run's buffer.
inline constexpr size_t LIST_RUN_ITEMS = 32;

// The items of a list clause with their comments, laid out as they come:
// each item waits only for the start of the next one (its comma is looked
// for up to there), then goes into the joined list, a short one of a long
// list as a text of a Run node, so that a long commented list holds a few
// bytes an item and no list of them. Whether the items break onto lines of their own is
// known at the end: the breaks between them are kept aside and made hard
// then.
class CommentedList {
 public:
  CommentedList(FormatContext& context, size_t count, const std::vector<Comment>* below);
  void add(ListItem item);
  Doc clause(std::string keyword);

 private:
  void lay_out(ListItem& item, const Span* next);
  FormatContext& context_;
  size_t count_;
  size_t done_ = 0;  // items laid out
  const std::vector<Comment>* below_;
  std::optional<ListItem> waiting_;
  Doc first_;  // the comments before the first item, to go before the keyword
  Doc under_;  // the comments given below the keyword
  Doc tail_;   // the comments after the last item's first line comment
  bool forced_ = false;
  Doc separator_;
  Doc joined_;
  DocRun run_{true};
  std::vector<DocNode*> breaks_;
  // the breaks of a list too short for a run
  DocNode* short_breaks_[LIST_RUN_ITEMS];
  size_t short_count_ = 0;
};

// An item's layout with the comma after it (none after the last) and the
// comments that go before that comma.
Doc with_comma(Doc item, Doc before, bool last);
// The keyword and the joined items below it: one line when they fit, unless
// `forced` (a comment) breaks every item onto its own line.
Doc list_clause_doc(const FormatContext& context, std::string keyword, Doc joined, bool forced);

// The items of a list clause in a text without comments, joined as they are
// made, so that no list of them is held: what CommentedList makes of the
// same items.
class UncommentedList {
 public:
  explicit UncommentedList(size_t count);
  void add(Doc item);
  Doc clause(const FormatContext& context, std::string keyword) {
    run_.close();
    return list_clause_doc(context, std::move(keyword), std::move(joined_), false);
  }
  // The items so far without the keyword, for a list printed as it is laid
  // out (list_clause_doc around them, its two ends apart). `with_break`: and
  // the line break after them, which the next item follows.
  Doc take(bool with_break) {
    run_.close();
    if (with_break) joined_.append_copy(separator_);
    return std::move(joined_);
  }

 private:
  size_t left_;
  bool runs_;  // long enough for a run
  Doc separator_;
  Doc joined_;
  DocRun run_;  // the short items, held as one node
};

// A list clause of `count` items, item i made by `item_of(i)` (a ListItem),
// each laid out as it is made, so that no list of the items is held.
// `below`, when given: comments that follow an optimizer hint on the
// keyword's line (already counted as written), each put on a line of its own
// below the keyword, before the first item; the comments before the first
// item go there too, after them, instead of before the keyword, where they
// would come before the hint. Then the list has one item per line.
template <class ItemOf>
Doc layout_list_clause_of(FormatContext& context, std::string keyword, size_t count, ItemOf item_of,
                          const std::vector<Comment>* below = nullptr) {
  if (!context.table.has_comments()) {
    UncommentedList list(count);
    for (size_t i = 0; i < count; ++i) list.add(item_of(i).doc);
    return list.clause(context, std::move(keyword));
  }
  CommentedList list(context, count, below);
  for (size_t i = 0; i < count; ++i) list.add(item_of(i));
  return list.clause(std::move(keyword));
}

// ---- queries -------------------------------------------------------------------
// Nothing when the layout declines the query. With `stream`, which holds
// everything before the query (see query_prints_as_laid_out), the query's
// lines are printed as they are laid out and what is left comes back.
std::optional<Doc> layout_query(FormatContext& context, const Query& query, DocStream* stream = nullptr);
// Whether the query's layout can be printed as it is built: a long chain of
// set operations, a long WITH list or, in a text without comments, a long
// select list (or a CTE's query or, in a text without comments, a derived
// table or IN subquery that is one), in a query of which the layout
// declines nothing, so that nothing is declined once lines of it are
// printed.
bool query_prints_as_laid_out(const Query& query, bool commented);
// Whether layout_query surely declines the query, whatever nests in it:
// what its own clauses, its CTEs' and its body's form tell at once.
bool query_layout_declines(const Query& query);
// Whether no subquery of an item can be laid out inside its text: the item
// is then its renderer's text as it stands.
inline bool none_laid_out(const std::vector<const Query*>& subqueries) {
  return std::all_of(subqueries.begin(), subqueries.end(), [](const Query* q) { return query_layout_declines(*q); });
}
void collect_subqueries(const Expr& expr, std::vector<const Query*>& out);
// `within`: the span of the item the text is of; `places`: where the text
// holds each subquery (written with its places recorded).
Doc embed_subqueries(FormatContext& context, std::string text, const QueryHoles& places,
                     const std::vector<const Query*>& subqueries, Span within);
// The renderer's one-line text of a node with the queries of `holes` left
// out (or written, without holes.leave_out), their places recorded there.
template <class T, class F>
std::string rendered_leaving_out(const FormatContext& context, const T& node, F print, QueryHoles& holes) {
  holes.at.assign(holes.queries.size(), QueryHoles::NOT_WRITTEN);
  RenderOut out;
  out.use_letters(context.letters);
  out.holes = &holes;
  const RenderContext ctx = context.render_context();
  if (!print(node, ctx, out)) {
    auto failure = out.take_failure();
    throw RenderRefused(failure ? failure->message : "render formatter failed");
  }
  out.holes = nullptr;
  return out.take_text();
}
// The same from `text`, the renderer's text of the item with the
// subqueries of `holes` left out; nothing when a place is missing or out
// of order.
std::optional<Doc> embed_in_holes(FormatContext& context, std::string_view text, const QueryHoles& holes,
                                  const std::vector<const Query*>& subqueries, Span within);
// The renderer's text of a node with its subqueries laid out inside it. A
// long node is written with the subqueries that may be laid out left out,
// each written apart: its text is not held beside theirs.
template <class T, class F>
[[gnu::noinline]] std::optional<Doc> long_node_with_subqueries(FormatContext& context, const T& node, F print,
                                                               const std::vector<const Query*>& subqueries) {
  // (a short node is looked through as it is: what it holds twice is short)
  if (none_laid_out(subqueries)) return rendered_doc(context, node, print);
  QueryHoles holes;
  for (const Query* q : subqueries)
    if (!query_layout_declines(*q)) holes.queries.push_back(q);
  std::sort(holes.queries.begin(), holes.queries.end());
  const std::string text = rendered_leaving_out(context, node, print, holes);
  return embed_in_holes(context, text, holes, subqueries, node_span(node));
}
template <class T, class F>
Doc rendered_with_subqueries(FormatContext& context, const T& node, F print,
                             const std::vector<const Query*>& subqueries) {
  if (subqueries.empty()) return rendered_doc(context, node, print);
  const Span span = node_span(node);
  if (span.end >= span.start && span.end - span.start >= LONG_NODE_SOURCE) [[unlikely]] {
    if (std::optional<Doc> doc = long_node_with_subqueries(context, node, print, subqueries)) return std::move(*doc);
  }
  QueryHoles places;
  places.queries = subqueries;
  places.leave_out = false;
  std::sort(places.queries.begin(), places.queries.end());
  std::string text = rendered_leaving_out(context, node, print, places);
  return embed_subqueries(context, std::move(text), places, subqueries, span);
}
// "(", the content indented on the lines after it, ")" on a line of its own.
Doc parenthesized_block(const FormatContext& context, Doc inner);

// The comments that no document wrote, each on a line of its own after the
// last statement.
Doc closing_comments_doc(FormatContext& context, std::span<const Comment> comments);
// A batch of the statements, joined (each with the comments placed before
// and after it), followed by the separator when another statement follows
// them, appended to `stream`: printed batch after batch, they print as the
// whole list would. A statement whose query prints as it is laid out is
// printed as it is built.
void build_statement_batch_doc(FormatContext& context, std::span<const Statement> statements, bool followed,
                               DocStream& stream);

}  // namespace korvel
