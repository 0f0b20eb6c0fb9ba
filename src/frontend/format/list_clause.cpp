// The comment emitters and the list clause: the comments of a slot or of a
// span turned into layout pieces, each recorded as emitted, and a keyword
// with its comma-separated items, one line when it fits, else one item per
// line.
#include <algorithm>

#include "frontend/format/layout.h"

namespace korvel {

Doc comment_text_doc(const FormatContext& context, const Comment& comment, bool leading_blank) {
  const std::string_view written = context.source.substr(comment.span.start, comment.span.end - comment.span.start);
  const bool line = comment.is_line(context.source);
  // A comment alone is read where it stands in the source: a long one is
  // copied neither into a string nor into the store (one past the size the
  // C allocator always maps was mapped afresh and copied twice every call).
  if (!leading_blank) return doc_source_text(written, line);
  std::string text = " ";
  text.append(written);
  return doc_text(std::move(text), line);
}

bool is_hint_comment(const FormatContext& context, const Comment& comment) {
  return context.source.substr(comment.span.start, 3) == "/*+";
}

bool follows_word(const FormatContext& context, const Comment& comment) {
  const std::string_view source = context.source;
  size_t p = comment.span.start;
  while (p > 0 && (source[p - 1] == ' ' || source[p - 1] == '\t' || source[p - 1] == '\n' || source[p - 1] == '\r' ||
                   source[p - 1] == '\f'))
    --p;
  if (p == 0) return false;
  const char b = source[p - 1];
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_';
}

namespace {

// The comments of one side of a slot not written yet, each as `piece`
// makes it. Out of line: most spans have no slot, and the lookup is all
// their callers run.
template <class Piece>
[[gnu::noinline]] Doc side_comments_doc(FormatContext& context, const CommentList& side, Piece piece,
                                        bool each_ends_line) {
  // a run held apart, none of it written yet, goes out as one node after
  // the comments listed before it
  const CommentRun* run = side.run();
  const bool whole_run = run != nullptr && context.emitted.untouched(*run);
  // linked as they come: a long run holds no list of its pieces
  Doc pieces;
  for (const Comment& c : whole_run ? side.listed() : side) {
    if (context.emitted.contains(c.span.start)) continue;
    context.emitted.insert(c.span.start);
    pieces.append(piece(c));
  }
  if (whole_run) {
    context.emitted.insert_run(*run);
    pieces.append(doc_texts(*run, each_ends_line));
  }
  return pieces;
}

template <class Piece>
Doc slot_comments_doc(FormatContext& context, uint32_t start, uint32_t end, CommentList CommentSlots::*list,
                      Piece piece, bool each_ends_line) {
  const std::optional<CommentSlots> slot = context.table.slot_of_span(start, end);
  if (!slot) return Doc{};
  return side_comments_doc(context, (*slot).*list, piece, each_ends_line);
}

}  // namespace

Doc leading_comments_doc(FormatContext& context, uint32_t start, uint32_t end) {
  return slot_comments_doc(
      context, start, end, &CommentSlots::leading,
      [&](const Comment& c) { return doc_concat(comment_text_doc(context, c, false), doc_hard_line()); }, true);
}

// Leading comments between two prints, each ending its line: a long run
// of them is printed as it is laid out, holding no document of the run.
constexpr size_t PRINTED_COMMENTS = 1024;

bool has_long_leading_run(const FormatContext& context, uint32_t start, uint32_t end) {
  const std::optional<CommentSlots> slot = context.table.slot_of_span(start, end);
  // a run held apart is one node of the document
  if (!slot || slot->leading.run() != nullptr || slot->leading.size() < PRINTED_COMMENTS) return false;
  for (const Comment& c : slot->leading)
    if (!context.emitted.contains(c.span.start)) return true;
  return false;
}

void stream_leading_comments(FormatContext& context, uint32_t start, uint32_t end, DocStream& stream) {
  const std::optional<CommentSlots> slot = context.table.slot_of_span(start, end);
  if (!slot) return;
  const Arena::Position since = DocStore::current().position();
  Doc batch;
  size_t count = 0;
  for (const Comment& c : slot->leading) {
    if (context.emitted.contains(c.span.start)) continue;
    context.emitted.insert(c.span.start);
    batch.append(doc_concat(comment_text_doc(context, c, false), doc_hard_line()));
    if (++count % PRINTED_COMMENTS == 0) {
      stream.append(std::move(batch));
      stream.flush(since);
      batch = Doc{};
    }
  }
  stream.append(std::move(batch));
}

Doc trailing_comments_doc(FormatContext& context, uint32_t start, uint32_t end) {
  return slot_comments_doc(
      context, start, end, &CommentSlots::trailing, [&](const Comment& c) { return comment_text_doc(context, c, true); },
      false);
}

CommentRange comments_starting_in(const FormatContext& context, uint32_t start, uint32_t end) {
  const CommentRange all = context.table.comments;
  // searched for from the first one on: none for a span that ends before it starts
  const CommentRange from = all.sub(all.first_from(start), all.size());
  return from.sub(0, from.first_from(end));
}

namespace {

// Comment texts linked one after the other into one document, each after a
// blank: many of them (a comment on each link of a long chain) in Run
// nodes, a few bytes each, as the texts of a long list are.
class CommentTexts {
 public:
  CommentTexts(const FormatContext& context, size_t count) : context_(context) {
    if (count >= LIST_RUN_ITEMS) run_.emplace(true);
  }
  CommentTexts(const CommentTexts&) = delete;
  CommentTexts& operator=(const CommentTexts&) = delete;
  ~CommentTexts() {
    if (run_) run_->close();
  }
  void add(Doc& doc, const Comment& c) {
    Doc piece = comment_text_doc(context_, c, true);
    const uint32_t s = c.span.start;
    if (!run_) return doc.append(std::move(piece));
    // with its blank, the text mostly stands in the source as it is
    if (s > 0) return run_->append_from(doc, Doc{}, std::move(piece), nullptr, context_.source, s - 1);
    run_->append(doc, Doc{}, std::move(piece));
  }
  // Links a node of its own after what was added, as add() would link
  // the texts it prints.
  void add_node(Doc& doc, Doc node) {
    if (run_) run_->close();
    doc.append(std::move(node));
  }

 private:
  const FormatContext& context_;
  std::optional<DocRun> run_;
};

// A stretch of the list's comments printed each after a blank, as
// CommentTexts writes them, read from the list on each pass of the
// printer: a long stretch (a comment on each link of a long chain) holds
// no text of its own beside the tree.
class ListedComments final : public DocTexts {
 public:
  ListedComments(CommentRange comments, std::string_view source) : comments_(comments), source_(source) {}
  void each(Sink& sink) const override {
    for (const Comment& c : comments_)
      if (!sink.text(source_.substr(c.span.start, c.span.end - c.span.start), c.is_line(source_))) return;
  }

 private:
  CommentRange comments_;
  std::string_view source_;
};

// From this many comments on, a stretch of them not written yet is one
// node that reads them from the list.
constexpr size_t LISTED_STRETCH = 256;

}  // namespace

Doc inner_comments_doc(FormatContext& context, uint32_t start, uint32_t end) {
  const CommentRange inside = comments_starting_in(context, start, end);
  Doc out;
  if (inside.empty()) return out;
  CommentTexts texts(context, inside.size());
  // the comments not written yet, a stretch at a time: each written after
  // a blank; a line comment breaks the line before whatever follows it,
  // and nothing when it ends the text: the text formatted again ends the same
  const size_t first = inside.first_index();
  for (size_t from = 0; from < inside.size();) {
    if (context.emitted.written(first + from)) {
      ++from;
      continue;
    }
    size_t to = from + 1;
    while (to < inside.size() && !context.emitted.written(first + to)) ++to;
    for (size_t i = from; i < to; ++i) context.emitted.insert_at(first + i);
    if (to - from >= LISTED_STRETCH) {
      texts.add_node(out, doc_texts(*DocStore::current().make<ListedComments>(inside.sub(from, to), context.source),
                                    false));
    } else {
      for (size_t i = from; i < to; ++i) texts.add(out, inside[i]);
    }
    from = to;
  }
  return out;
}

CommentRange before_copied(const FormatContext& context, Span span) {
  const std::vector<uint32_t>& copied = context.copied;
  auto past = std::lower_bound(copied.begin(), copied.end(), span.end);
  if (past == copied.begin() || *std::prev(past) < span.start) return CommentRange{};
  return comments_starting_in(context, span.start, *std::prev(past));
}

Doc comments_before_copied(FormatContext& context, Span span) {
  Doc pieces;
  for (const Comment& c : before_copied(context, span)) {
    if (context.emitted.contains(c.span.start)) continue;
    context.emitted.insert(c.span.start);
    pieces.append(doc_concat(comment_text_doc(context, c, false), doc_hard_line()));
  }
  return pieces;
}

namespace {

// The source offset of the comma after an item, passing over comments;
// nothing before `limit`.
std::optional<uint32_t> comma_after(const FormatContext& context, uint32_t from, uint32_t next_start) {
  const uint64_t limit = std::min<uint64_t>(context.source.size(), next_start);
  const CommentRange all = context.table.comments;
  uint64_t p = from;
  // the first comment starting after p, found once and moved on with p
  size_t after = all.first_after(from);
  while (p < limit) {
    while (after != all.size() && all[after].span.start <= p) ++after;
    // the last comment starting at or before p is the only one that can
    // hold it: comments never overlap
    if (after != 0 && p < all[after - 1].span.end) {
      p = all[after - 1].span.end;
      continue;
    }
    if (context.source[p] == ',') return uint32_t(p);
    ++p;
  }
  return std::nullopt;
}

// Calls f(c) with each comment that goes with an item, not yet written:
// those inside its span (`inside`), then its trailing ones (which start
// where it ends or after), so in source order. `slot`: the item's slot.
template <class F>
void for_each_item_comment(const FormatContext& context, CommentRange inside,
                           const std::optional<CommentSlots>& slot, F f) {
  for (const Comment& c : inside)
    if (!context.emitted.contains(c.span.start)) f(c);
  if (slot)
    for (const Comment& c : slot->trailing)
      if (!context.emitted.contains(c.span.start)) f(c);
}

}  // namespace

CommentedList::CommentedList(FormatContext& context, size_t count, const std::vector<Comment>* below)
    : context_(context), count_(count), below_(below), separator_(doc_line()) {
  // Below the keyword instead, after the comments given: the text formatted
  // again finds them all before the first item, after the hint (with no
  // item, on the lines after the keyword).
  if (below != nullptr) {
    for (const Comment& c : *below)
      under_.append(count > 0 ? doc_concat(comment_text_doc(context, c, false), doc_hard_line())
                              : doc_concat(doc_hard_line(), comment_text_doc(context, c, false)));
  }
}

void CommentedList::add(ListItem item) {
  if (done_ == 0 && !waiting_) {
    // The comments before the first item go before the keyword, each on a
    // line of its own: the clause is laid out as it reads without them
    // there, as it does when the text is formatted again.
    first_ = leading_comments_doc(context_, item.span.start, item.span.end);
  }
  if (waiting_) lay_out(*waiting_, &item.span);
  waiting_ = std::move(item);
}

// After the last item's first line comment, the comments that follow it go
// on the lines after the clause, at the clause's indentation: there the text
// formatted again keeps them with that item, and a comment that led the
// next clause was written there too.
void CommentedList::lay_out(ListItem& item, const Span* next) {
  FormatContext& context = context_;
  const size_t i = done_++;
  const Span span = item.span;
  Doc lead;
  if (i > 0) {
    lead = leading_comments_doc(context, span.start, span.end);
    lead.append(comments_before_copied(context, span));
    forced_ |= !lead.nil();
  } else {
    first_.append(comments_before_copied(context, span));
    if (below_ != nullptr) {
      lead = doc_concat(std::move(under_), std::move(first_));
      forced_ |= !lead.nil();
    }
  }
  const bool last = i + 1 == count_;
  bool ended_line = false;  // the last item's comments met a line comment
  const CommentRange inside = comments_starting_in(context, span.start, span.end);
  const std::optional<CommentSlots> slot = context.table.slot_of_span(span.start, span.end);
  // at most this many comments go with it (some may be written already)
  const size_t count = inside.size() + (slot ? slot->trailing.size() : 0);
  std::optional<uint32_t> comma;
  if (!last && count != 0 && next != nullptr) comma = comma_after(context, span.end, next->start);
  Doc before, after;
  if (count != 0) {
    CommentTexts before_texts(context, count), after_texts(context, count);
    for_each_item_comment(context, inside, slot, [&](const Comment& c) {
      context.emitted.insert(c.span.start);
      const bool line = c.is_line(context.source);
      // a line comment breaks the list where an item follows it; after the
      // last item it ends the clause's line as it would end the statement's
      forced_ |= line && !last;
      // The line comment before them ends the line, and the printer starts
      // the next one at the clause's indentation: no line break of the
      // document's own, so that a query whose only line breaks are these
      // counts as one line, as it does when the text is formatted again
      // (then they come after it).
      if (ended_line) {
        tail_.append(comment_text_doc(context, c, true));
        return;
      }
      ended_line = line && last;
      // before the comma only while nothing went after it: the comments
      // keep their order
      if (!comma || c.span.start >= *comma || line || !after.nil()) {
        after_texts.add(after, c);
      } else {
        before_texts.add(before, c);
      }
    });
  }
  Doc doc = doc_concat(with_comma(doc_concat(std::move(lead), std::move(item.doc)), std::move(before), last),
                       std::move(after));
  if (doc.nil()) return;
  // the breaks between the items are lone Lines until the end tells
  if (count_ >= LIST_RUN_ITEMS) return run_.append_from(joined_, separator_, std::move(doc), &breaks_, context.source, span.start);
  // an item and its comments on its line held as one text
  doc.join_short_texts();
  if (!joined_.nil()) {
    joined_.append_copy(separator_);
    short_breaks_[short_count_++] = const_cast<DocNode*>(joined_.last());
  }
  joined_.append(std::move(doc));
}

Doc CommentedList::clause(std::string keyword) {
  if (waiting_) lay_out(*waiting_, nullptr);
  waiting_.reset();
  run_.close();
  if (count_ == 0) tail_ = std::move(under_);
  if (forced_) {
    DocRun::harden_breaks(breaks_);
    DocRun::harden_breaks(std::span<DocNode* const>(short_breaks_, short_count_));
  }
  return doc_concat(std::move(first_), list_clause_doc(context_, std::move(keyword), std::move(joined_), forced_),
                    std::move(tail_));
}

Doc with_comma(Doc item, Doc before, bool last) {
  // The comma joins a short item's text where nothing comes between.
  const std::string_view comma_text = last ? "" : ",";
  if (!before.nil() || !item.extend_last_text(comma_text))
    item = doc_concat(std::move(item), std::move(before), doc_text(comma_text));
  return item;
}

Doc list_clause_doc(const FormatContext& context, std::string keyword, Doc joined, bool forced) {
  // no item, no line to break: a comment after the keyword stays on its
  // line, where the text formatted again finds it after that keyword
  if (joined.nil()) return doc_text(std::move(keyword));
  Doc head = doc_concat(doc_text(std::move(keyword)), doc_nest(context.indent_width, doc_concat(doc_line(), std::move(joined))));
  return forced ? std::move(head) : doc_group(std::move(head));
}

UncommentedList::UncommentedList(size_t count)
    : left_(count), runs_(count >= LIST_RUN_ITEMS), separator_(doc_line()) {}

void UncommentedList::add(Doc item) {
  --left_;
  Doc doc = with_comma(std::move(item), Doc{}, left_ == 0);
  if (doc.nil()) return;
  if (runs_) return run_.append(joined_, separator_, std::move(doc));
  if (!joined_.nil()) joined_.append_copy(separator_);
  joined_.append(std::move(doc));
}

}  // namespace korvel
