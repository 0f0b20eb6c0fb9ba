// Comment placement: each comment goes beside the innermost node that
// encloses it, before the child that follows it or after the child that
// precedes it on the same line with no clause keyword in between.
//
// The anchors of a parsed statement (nested spans in pre-order, none of them
// inside a comment) place the comments in one sweep as the anchor walk hands
// them over, holding only the anchors still open (CommentSweep). Any other
// list of anchors is placed whole: every question is answered by position
// over sorted indexes, so a statement with many comments costs n log n
// rather than a scan of all its anchors per comment: the container of every
// comment is found in one sweep over the anchors by start, the children (and
// roots) around a comment by binary search over the container's children
// sorted by end and by start, and clause keywords and line feeds between
// two offsets by binary search. The answers are those of the plain rules:
// any two anchors may overlap or share a span, and the ties are settled as
// the rules say.
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

#include "frontend/format/comments.h"
#include "syntax/fault.h"

namespace korvel {

namespace {

// The side a comment is on, from where it stands: before the span it
// leads, after the one it trails, inside the one it dangles in.
CommentList CommentSlots::*side_of(const Comment& comment, uint32_t start, uint32_t end) {
  if (comment.span.end <= start) return &CommentSlots::leading;
  if (comment.span.start >= end) return &CommentSlots::trailing;
  return &CommentSlots::dangling;
}

}  // namespace

namespace {

// A near entry: the side (leading, trailing, dangling; NEAR_FAR: the span is
// in `far_`), then the gap between the comment and the span's nearer end
// (for a dangling comment, between the span's start and the comment), then
// the span's length.
constexpr uint16_t NEAR_FAR = 3;
constexpr uint32_t NEAR_GAP = 63, NEAR_LENGTH = 255;
// A NEAR_FAR entry with this bit: a span the comment trails, its gap in the
// bits below, its start in the table's runs of starts.
constexpr uint16_t NEAR_LONG = uint16_t(1) << 13;
constexpr uint32_t LONG_GAP = NEAR_LONG - 1;

uint16_t near_entry(const Comment& c, uint32_t start, uint32_t end) {
  const uint32_t cs = c.span.start, ce = c.span.end;
  uint32_t side, gap;
  if (ce <= start) {
    side = 0, gap = start - ce;
  } else if (cs >= end) {
    side = 1, gap = cs - end;
  } else if (start <= cs) {
    side = 2, gap = cs - start;
  } else {
    return NEAR_FAR << 14;
  }
  if (gap > NEAR_GAP || end - start > NEAR_LENGTH) return NEAR_FAR << 14;
  return uint16_t(side << 14 | gap << 8 | (end - start));
}

}  // namespace

PlacedSpan CommentTable::near_span(size_t i) const {
  const uint16_t entry = near_[i];
  const uint32_t side = entry >> 14, gap = (entry >> 8) & NEAR_GAP, length = entry & NEAR_LENGTH;
  if (side == 0) {
    const uint32_t end = comments[i].span.end;
    return PlacedSpan{end + gap, end + gap + length};
  }
  const uint32_t start = comments.start(i);
  if (side == 1) return PlacedSpan{start - gap - length, start - gap};
  if (side == 2) return PlacedSpan{start - gap, start - gap + length};
  if (entry & NEAR_LONG) return PlacedSpan{long_start(i), start - (entry & LONG_GAP)};
  return far_span(i);
}

uint32_t CommentTable::long_start(size_t i) const {
  const auto run = std::upper_bound(long_starts_.begin(), long_starts_.end(), uint32_t(i),
                                    [](uint32_t index, const StartRun& r) { return index < r.first; });
  return std::prev(run)->start;
}

CommentSlots CommentTable::tail_slot() const {
  CommentSlots slots;
  slots.*side_of(comments[tail_.index], tail_.start, tail_.end) = CommentList(comments.list(), &tail_, 0, 1);
  return slots;
}

PlacedSpan CommentTable::far_span(size_t i) const {
  const auto far = std::lower_bound(far_.begin(), far_.end(), uint32_t(i),
                                    [](const FarSpan& f, uint32_t index) { return f.index < index; });
  return far->span;
}

void CommentTable::to_spans() {
  OutsideVector<PlacedSpan> spans;
  spans.reserve(std::max(expected_, near_.size() + 1));
  for (size_t i = 0; i < near_.size(); ++i) spans.push_back(near_span(i));
  spans_.swap(spans);
  OutsideVector<uint16_t>().swap(near_);
  OutsideVector<FarSpan>().swap(far_);
  OutsideVector<StartRun>().swap(long_starts_);
  form_ = Form::Spans;
}

void CommentTable::to_placed() {
  OutsideVector<PlacedComment> placed;
  placed.reserve(std::max(expected_, count() + 1));
  for (size_t i = 0; i < count(); ++i) {
    const PlacedSpan span = span_at(i);
    placed.push_back(PlacedComment{span.start, span.end, uint32_t(i)});
  }
  if (has_tail_) placed.push_back(tail_);
  clear_placements();
  placed_.swap(placed);
  form_ = Form::Placed;
}

void CommentTable::place(uint64_t key, CommentList CommentSlots::*side, size_t at) {
  asked_ = false;
  const auto start = uint32_t(key >> 32), end = uint32_t(key);
  const Comment comment = comments[at];
  if (side_of(comment, start, end) != side) internal_fault("a comment placed on a side of a span it does not stand on");
  const auto index = uint32_t(at);
  if (form_ != Form::Placed) {
    const size_t placed = count();
    const bool in_order = !has_tail_ && index == placed &&
                          (placed == 0 || last_.start < start || (last_.start == start && last_.end <= end));
    if (!in_order && !has_tail_ && index == placed && index + 1 == comments.size() && !find_slot(start, end)) {
      tail_ = PlacedComment{start, end, index};
      has_tail_ = true;
      return;
    }
    // out of the list's order: every entry names its comment from now on
    if (!in_order) to_placed();
  }
  if (form_ == Form::Placed) return placed_.push_back(PlacedComment{start, end, index});
  last_ = PlacedSpan{start, end};
  if (form_ == Form::Spans) return spans_.push_back(last_);
  uint16_t entry = near_entry(comment, start, end);
  if (entry >> 14 == NEAR_FAR && comment.span.start >= end && comment.span.start - end <= LONG_GAP) {
    entry = uint16_t(NEAR_FAR << 14 | NEAR_LONG | (comment.span.start - end));
    if (long_starts_.empty() || long_starts_.back().start != start)
      long_starts_.push_back(StartRun{uint32_t(near_.size()), start});
  }
  near_.push_back(entry);
  if (entry >> 14 != NEAR_FAR || (entry & NEAR_LONG)) return;
  far_.push_back(FarSpan{index, last_});
  if (far_.size() * 3 > near_.size() + 48) to_spans();
}

void CommentTable::clear_placements() {
  asked_ = false;
  if (head) head->key.reset();
  if (tail) tail->key.reset();
  OutsideVector<uint16_t>().swap(near_);
  OutsideVector<FarSpan>().swap(far_);
  OutsideVector<StartRun>().swap(long_starts_);
  OutsideVector<PlacedSpan>().swap(spans_);
  OutsideVector<PlacedComment>().swap(placed_);
  has_tail_ = false;
  form_ = Form::Near;
}

void CommentTable::index_slots() {
  asked_ = false;
  // by span, and within a slot in source order (the order of the list);
  // the compact entries are in that order already
  std::sort(placed_.begin(), placed_.end(), [](const PlacedComment& a, const PlacedComment& b) {
    return a.start != b.start ? a.start < b.start : a.end != b.end ? a.end < b.end : a.index < b.index;
  });
}

CommentSlots CommentTable::slot_lists(size_t first, size_t last) const {
  const PackedComments* all = comments.list();
  const PlacedComment* placed = form_ == Form::Placed ? placed_.data() : nullptr;
  auto comment = [&](size_t i) { return (*all)[placed != nullptr ? placed[i].index : i]; };
  const uint32_t start = span_at(first).start, end = span_at(first).end;
  size_t inside = first;  // past the leading ones
  while (inside != last && comment(inside).span.end <= start) ++inside;
  size_t after = inside;  // past the dangling ones
  while (after != last && comment(after).span.start < end) ++after;
  return CommentSlots{CommentList(all, placed, first, inside), CommentList(all, placed, after, last),
                      CommentList(all, placed, inside, after)};
}

namespace {

// The run of the entries [0, count) whose span is (start, end), by binary
// search; `at(i)` is the i-th entry's span.
template <class At>
std::pair<size_t, size_t> span_run(size_t count, At at, uint32_t start, uint32_t end) {
  size_t first = 0;
  for (size_t n = count; n > 0;) {
    const size_t half = n / 2;
    const PlacedSpan p = at(first + half);
    if (p.start != start ? p.start < start : p.end < end) {
      first += half + 1;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  size_t last = first;
  for (; last != count; ++last) {
    const PlacedSpan p = at(last);
    if (p.start != start || p.end != end) break;
  }
  return {first, last};
}

}  // namespace

std::optional<CommentSlots> CommentTable::placed_slot_of_span(uint32_t start, uint32_t end) const {
  const bool runs = (head && head->key) || (tail && tail->key);
  // the layout asks for a span's slot several times in a row (an item's
  // leading comments, then its trailing ones)
  const uint64_t key = span_key(start, end);
  if (asked_ && key == asked_key_) return asked_slot_;
  asked_slot_ = runs ? with_runs(key, find_slot(start, end)) : find_slot(start, end);
  asked_key_ = key;
  asked_ = true;
  return asked_slot_;
}

std::optional<CommentSlots> CommentTable::find_slot(uint32_t start, uint32_t end) const {
  if (has_tail_ && tail_.start == start && tail_.end == end) return tail_slot();
  // a compact form's spans ascend: past the last one, nothing
  if (form_ != Form::Placed && (last_.start < start || (last_.start == start && last_.end < end))) return std::nullopt;
  std::pair<size_t, size_t> run;
  if (form_ == Form::Near) {
    run = span_run(near_.size(), [&](size_t i) { return near_span(i); }, start, end);
  } else if (form_ == Form::Spans) {
    run = span_run(spans_.size(), [&](size_t i) { return spans_[i]; }, start, end);
  } else {
    run = span_run(placed_.size(), [&](size_t i) { return PlacedSpan{placed_[i].start, placed_[i].end}; }, start, end);
  }
  if (run.first == run.second) return std::nullopt;
  return slot_lists(run.first, run.second);
}

std::optional<CommentSlots> CommentTable::with_runs(uint64_t key, std::optional<CommentSlots> slot) const {
  if (head && head->key == key) {
    if (!slot) slot.emplace();
    if (!slot->leading.empty()) internal_fault("a run of comments placed at a slot that has others on its side");
    slot->leading = slot->leading.followed_by(*head);
  }
  if (tail && tail->key == key) {
    if (!slot) slot.emplace();
    slot->trailing = slot->trailing.followed_by(*tail);
  }
  return slot;
}

void CommentList::iterator::open_run() {
  run_->cursor() = run_->from();
  in_run_ = true;
}

Comment CommentList::iterator::run_comment() const { return *run_->cursor().peek(); }

void CommentList::iterator::next_in_run() { run_->cursor().take(); }

bool CommentList::iterator::ended() const {
  if (!in_run_) return run_ == nullptr || at_ >= last_;
  const Comment* c = run_->cursor().peek();
  return c == nullptr || c->span.start >= run_->before();
}

namespace {

constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();

bool encloses(const CommentAnchor& a, uint32_t start, uint32_t end) { return a.start <= start && end <= a.end; }

// The anchor tree: for each anchor its children in list order, and the roots
// in list order, as one run of positions per group. Group g < n holds the
// children of anchor g, group n the roots.
struct AnchorTree {
  OutsideVector<uint32_t> first;    // group -> start of its run in `members`; n + 2 entries
  OutsideVector<uint32_t> members;  // positions, ascending within each run

  std::span<const uint32_t> group(uint32_t g) const { return {members.data() + first[g], first[g + 1] - first[g]}; }
};

AnchorTree build_tree(const CommentAnchors& anchors) {
  const uint32_t n = uint32_t(anchors.size());
  OutsideVector<uint32_t> parent(n);
  OutsideVector<uint32_t> stack;
  for (uint32_t i = 0; i < n; ++i) {
    while (!stack.empty() && !encloses(anchors[stack.back()], anchors[i].start, anchors[i].end)) stack.pop_back();
    parent[i] = stack.empty() ? n : stack.back();
    stack.push_back(i);
  }
  // Counts one place up, so that filling moves each group's start from
  // where its run begins to where the next one does: no second array.
  AnchorTree tree;
  tree.first.assign(size_t(n) + 2, 0);
  for (uint32_t i = 0; i < n; ++i) ++tree.first[parent[i] + 1];
  uint32_t total = 0;
  for (uint32_t g = 0; g <= n; ++g) {
    const uint32_t count = tree.first[g + 1];
    tree.first[g + 1] = total;
    total += count;
  }
  tree.members.resize(n);
  for (uint32_t i = 0; i < n; ++i) tree.members[tree.first[parent[i] + 1]++] = i;
  return tree;
}

// The innermost anchor enclosing each comment: the smallest length, and
// the later anchor of equal length. Comments are taken by start and
// anchors are let in by start, so the anchors in the index are those that
// start at or before the comment; a Fenwick tree over their ends (largest
// end first) then gives the best one among those that end at or after it.
OutsideVector<uint32_t> containers(const CommentAnchors& anchors, CommentRange comments) {
  const uint32_t n = uint32_t(anchors.size());
  OutsideVector<uint32_t> found(comments.size(), NONE);
  if (n == 0) return found;
  OutsideVector<uint32_t> ends(n);
  for (uint32_t i = 0; i < n; ++i) ends[i] = anchors[i].end;
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  const size_t k = ends.size();
  // rank r of an end (ascending) sits at slot k - 1 - r: the ends at or
  // after an offset are a prefix of the slots
  auto slot_of = [&](uint32_t end) {
    return k - 1 - size_t(std::lower_bound(ends.begin(), ends.end(), end) - ends.begin());
  };
  OutsideVector<uint64_t> best(k + 1, std::numeric_limits<uint64_t>::max());
  auto key = [&](uint32_t i) { return (uint64_t(anchors[i].end - anchors[i].start) << 32) | (NONE - i); };

  // Anchors in pre-order and comments in source order are mostly in order
  // of start already: no order of them is made then.
  OutsideVector<uint32_t> by_start;
  if (!std::is_sorted(anchors.begin(), anchors.end(),
                      [](const CommentAnchor& a, const CommentAnchor& b) { return a.start < b.start; })) {
    by_start.resize(n);
    for (uint32_t i = 0; i < n; ++i) by_start[i] = i;
    std::stable_sort(by_start.begin(), by_start.end(),
                     [&](uint32_t a, uint32_t b) { return anchors[a].start < anchors[b].start; });
  }
  OutsideVector<uint32_t> order;
  if (!std::is_sorted(comments.begin(), comments.end(),
                      [](const Comment& a, const Comment& b) { return a.span.start < b.span.start; })) {
    order.resize(comments.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return comments[a].span.start < comments[b].span.start; });
  }

  size_t next = 0;
  for (size_t taken = 0; taken < comments.size(); ++taken) {
    const uint32_t c = order.empty() ? uint32_t(taken) : order[taken];
    const uint32_t cs = comments[c].span.start, ce = comments[c].span.end;
    for (; next < n && anchors[by_start.empty() ? next : by_start[next]].start <= cs; ++next) {
      const uint32_t i = by_start.empty() ? uint32_t(next) : by_start[next];
      const uint64_t v = key(i);
      for (size_t p = slot_of(anchors[i].end) + 1; p <= k; p += p & (~p + 1)) best[p] = std::min(best[p], v);
    }
    const size_t rank = size_t(std::lower_bound(ends.begin(), ends.end(), ce) - ends.begin());
    if (rank == k) continue;
    uint64_t v = std::numeric_limits<uint64_t>::max();
    for (size_t p = k - rank; p > 0; p -= p & (~p + 1)) v = std::min(v, best[p]);
    if (v != std::numeric_limits<uint64_t>::max()) found[c] = NONE - uint32_t(v);
  }
  return found;
}

// The rules that place a comment once its container and the children
// around it are known, by their spans.
class Placer {
 public:
  Placer(CommentTable& table, std::span<const uint32_t> clauses, std::string_view source,
         const std::unordered_set<uint64_t>& niladic)
      : table_(table), clauses_(clauses), niladic_(niladic), source_(source) {}

  // The comment `c` of the list inside `k` between two of its children
  // (null: no such child).
  void place_between(size_t c, const CommentAnchor& k, const CommentAnchor* preceding,
                     const CommentAnchor* following) {
    const uint32_t cs = table_.comments[c].span.start;
    if (preceding == nullptr && following == nullptr) return put(k, &CommentSlots::dangling, c);
    if (preceding == nullptr) return put(*following, &CommentSlots::leading, c);
    if (following == nullptr) {
      if (niladic_.contains(span_key(k.start, k.end))) return put(k, &CommentSlots::dangling, c);
      return put(*preceding, &CommentSlots::trailing, c);
    }
    const uint32_t prev_end = preceding->end;
    if (!clause_between(k, prev_end, cs) && !line_feed_between(closed_end(prev_end, cs), cs))
      return put(*preceding, &CommentSlots::trailing, c);
    put(*following, &CommentSlots::leading, c);
  }

  // A comment no node encloses, between two statements (null: no such
  // statement): after the statement whose ";" is still to come (the text
  // formatted again finds it there, after that statement's last word), else
  // before the next statement, else after the last one.
  void top_level(size_t c, const CommentAnchor* preceding, const CommentAnchor* following) {
    if (following != nullptr &&
        (preceding == nullptr || semicolon_between(preceding->end, table_.comments[c].span.start)))
      return put(*following, &CommentSlots::leading, c);
    if (preceding != nullptr) put(*preceding, &CommentSlots::trailing, c);
  }

 private:
  void put(const CommentAnchor& at, CommentList CommentSlots::*list, size_t c) {
    table_.place(span_key(at.start, at.end), list, c);
  }

  // A clause keyword inside the container, at or after `from` and before `to`.
  bool clause_between(const CommentAnchor& container, uint32_t from, uint32_t to) const {
    const uint32_t low = std::max(container.start, from), high = std::min(container.end, to);
    auto it = std::lower_bound(clauses_.begin(), clauses_.end(), low);
    return it != clauses_.end() && *it < high;
  }

  // Where the text of a node ending at `end` ends, its closing parentheses
  // included (a parenthesized operand's span leaves them out), before `to`:
  // a comment on the line of a `)` that stands on a line of its own, as
  // the layout writes it after a query in parentheses, is on the node's line.
  uint32_t closed_end(uint32_t end, uint32_t to) const {
    uint32_t closed = end;
    for (uint32_t p = end; p < to && p < source_.size(); ++p) {
      const char b = source_[p];
      if (b == ')') {
        closed = p + 1;
      } else if (b != ' ' && b != '\t' && b != '\n' && b != '\r' && b != '\f') {
        break;
      }
    }
    return closed;
  }

  // A line feed between two offsets, apart from those that end a line
  // comment or stand inside a block comment: a comment on the line after a
  // line comment, or on the line a block comment of many lines ends on,
  // that stays with a node stays with it too, as the layout writes them,
  // one after the other.
  bool line_feed_between(uint32_t from, uint32_t to) {
    const CommentRange all = table_.comments;
    index_line_feeds(from, to);
    for (auto it = std::lower_bound(line_feeds_.begin(), line_feeds_.end(), from);
         it != line_feeds_.end() && *it < to; ++it) {
      // a line comment ends before its line feed, or before the carriage
      // return of a "\r\n" where the dialect leaves that out of it
      const uint32_t feed = *it;
      const uint32_t end = feed > from && source_[feed - 1] == '\r' ? feed - 1 : feed;
      const size_t at = all.partition_point([&](const Comment& t) { return t.span.end < end; });
      if (at == all.size()) return true;
      const Comment comment = all[at];
      const bool ends_line_comment = (comment.span.end == end || comment.span.end == feed) &&
                                     comment.is_line(source_) && comment.span.start >= from;
      const bool in_block_comment = comment.span.start >= from && comment.span.start < feed &&
                                    feed < comment.span.end && !comment.is_line(source_);
      if (!ends_line_comment && !in_block_comment) return true;
    }
    return false;
  }

  // The line feeds are indexed over the stretch of the source asked about
  // so far, grown as the questions go past it: a batch's, not the text's.
  void index_line_feeds(uint32_t from, uint32_t to) {
    to = uint32_t(std::min<size_t>(to, source_.size()));
    if (from >= to) return;
    if (!indexed_) {
      indexed_ = true;
      indexed_from_ = indexed_to_ = from;
    }
    if (from < indexed_from_) {
      OutsideVector<uint32_t> before;
      add_line_feeds(from, indexed_from_, before);
      before.insert(before.end(), line_feeds_.begin(), line_feeds_.end());
      line_feeds_.swap(before);
      indexed_from_ = from;
    }
    if (to > indexed_to_) {
      add_line_feeds(indexed_to_, to, line_feeds_);
      indexed_to_ = to;
    }
  }
  // Appends the line feeds of [from, to) to `feeds`, looking no further.
  void add_line_feeds(uint32_t from, uint32_t to, OutsideVector<uint32_t>& feeds) const {
    const char* base = source_.data();
    for (const char* p = base + from; p < base + to; ++p) {
      p = static_cast<const char*>(std::memchr(p, '\n', size_t(base + to - p)));
      if (p == nullptr) break;
      feeds.push_back(uint32_t(p - base));
    }
  }

  // Whether a ";" stands between two offsets, outside the comments.
  bool semicolon_between(uint32_t from, uint32_t to) const {
    const CommentRange all = table_.comments;
    size_t at = all.partition_point([&](const Comment& t) { return t.span.end <= from; });
    for (uint32_t p = from; p < to && p < source_.size(); ++p) {
      while (at != all.size() && all[at].span.end <= p) ++at;
      if (at != all.size() && all[at].span.start <= p) {
        p = all[at].span.end - 1;
        continue;
      }
      if (source_[p] == ';') return true;
    }
    return false;
  }

  CommentTable& table_;
  std::span<const uint32_t> clauses_;
  const std::unordered_set<uint64_t>& niladic_;
  std::string_view source_;
  OutsideVector<uint32_t> line_feeds_;  // those in [indexed_from_, indexed_to_)
  bool indexed_ = false;
  uint32_t indexed_from_ = 0, indexed_to_ = 0;
};

// The children around a comment among the members of a group of the anchor
// tree, by binary search.
class Neighbours {
 public:
  Neighbours(const CommentAnchors& anchors, const AnchorTree& tree)
      : anchors_(anchors), tree_(tree), checked_(anchors.size() + 1, false) {}

  // Among the members of group g: the one ending at or before `cs` with the
  // greatest end, and the one starting at or after `ce` with the smallest
  // start (null for none); on a tie the earlier member in list order.
  std::pair<const CommentAnchor*, const CommentAnchor*> around(uint32_t g, uint32_t cs, uint32_t ce) {
    const std::span<const uint32_t> members = tree_.group(g);
    if (members.empty()) return {nullptr, nullptr};
    const auto [by_end, by_start] = sorted(g, members);
    const size_t m = members.size();
    const CommentAnchor *preceding = nullptr, *following = nullptr;
    // by end ascending, the earlier member last among equal ends
    const uint32_t* past = std::upper_bound(by_end, by_end + m, cs,
                                            [&](uint32_t offset, uint32_t i) { return offset < anchors_[i].end; });
    if (past != by_end) preceding = &anchors_[*(past - 1)];
    // by start ascending, the earlier member first among equal starts
    const uint32_t* from = std::lower_bound(by_start, by_start + m, ce,
                                            [&](uint32_t i, uint32_t offset) { return anchors_[i].start < offset; });
    if (from != by_start + m) following = &anchors_[*from];
    return {preceding, following};
  }

 private:
  // The group's members sorted by end and by start, made when the group
  // first receives a comment; the members themselves where their list
  // order is both (siblings one after the other, as a tree mostly has them).
  std::pair<const uint32_t*, const uint32_t*> sorted(uint32_t g, std::span<const uint32_t> members) {
    if (!checked_[g]) {
      checked_[g] = true;
      bool in_order = true;
      for (size_t i = 1; i < members.size() && in_order; ++i) {
        const CommentAnchor &a = anchors_[members[i - 1]], &b = anchors_[members[i]];
        in_order = a.end < b.end && a.start <= b.start;
      }
      if (!in_order) sort_group(g, members);
    }
    const auto at = sorted_at_.find(g);
    if (at == sorted_at_.end()) return {members.data(), members.data()};
    return {by_end_.data() + at->second, by_start_.data() + at->second};
  }

  void sort_group(uint32_t g, std::span<const uint32_t> members) {
    const uint32_t at = uint32_t(by_end_.size());
    by_end_.insert(by_end_.end(), members.begin(), members.end());
    by_start_.insert(by_start_.end(), members.begin(), members.end());
    std::sort(by_end_.begin() + at, by_end_.end(), [&](uint32_t a, uint32_t b) {
      return anchors_[a].end != anchors_[b].end ? anchors_[a].end < anchors_[b].end : a > b;
    });
    std::sort(by_start_.begin() + at, by_start_.end(), [&](uint32_t a, uint32_t b) {
      return anchors_[a].start != anchors_[b].start ? anchors_[a].start < anchors_[b].start : a < b;
    });
    sorted_at_.emplace(g, at);
  }

  const CommentAnchors& anchors_;
  const AnchorTree& tree_;
  std::vector<bool> checked_;  // group -> whether its order was looked at
  // group -> start of its sorted runs in by_end_ and by_start_, for a group
  // whose list order is not theirs
  std::unordered_map<uint32_t, uint32_t> sorted_at_;
  OutsideVector<uint32_t> by_end_;
  OutsideVector<uint32_t> by_start_;
};

// Places every comment from all the anchors, with the indexes.
void place_whole(CommentTable& table, const CommentAnchors& anchors, Placer& placer) {
  table.expect_placed(table.comments.size());
  const AnchorTree tree = build_tree(anchors);
  const OutsideVector<uint32_t> container = containers(anchors, table.comments);
  Neighbours neighbours(anchors, tree);
  const uint32_t roots = uint32_t(anchors.size());
  for (size_t i = 0; i < table.comments.size(); ++i) {
    const Comment c = table.comments[i];
    if (container[i] == NONE) {
      const auto [preceding, following] = neighbours.around(roots, c.span.start, c.span.end);
      placer.top_level(i, preceding, following);
    } else {
      const auto [preceding, following] = neighbours.around(container[i], c.span.start, c.span.end);
      placer.place_between(i, anchors[container[i]], preceding, following);
    }
  }
  table.index_slots();
}

// The sweep's stack of open anchors, innermost last, each with its last
// child so far. Only the innermost one's child is held: every other one's
// is the anchor above it, pushed right after it became that child. The
// anchors are runs that share a start and the count of comments placed
// when they came, each held by its end: a left-deep chain's levels open
// one inside the other at one start, so its long run costs 4 bytes a level.
class OpenAnchors {
 public:
  bool empty() const { return ends_.empty(); }
  CommentAnchor top() const { return CommentAnchor{runs_.back().start, ends_.back()}; }
  // The comments placed when the innermost one came.
  size_t placed_before() const { return runs_.back().placed_before; }
  const CommentAnchor* last_child() const { return has_child_ ? &last_child_ : nullptr; }
  void forget_child() { has_child_ = false; }
  // `a` opens inside the innermost one (the last child it has so far).
  void push(const CommentAnchor& a, size_t placed_before) {
    if (runs_.empty() || runs_.back().start != a.start || runs_.back().placed_before != placed_before)
      runs_.push_back(Run{a.start, uint32_t(placed_before), ends_.size()});
    ends_.push_back(a.end);
    has_child_ = false;
  }
  void pop() {
    last_child_ = top();
    has_child_ = true;
    ends_.pop_back();
    if (runs_.back().first == ends_.size()) runs_.pop_back();
  }

 private:
  struct Run {
    uint32_t start;
    uint32_t placed_before;
    size_t first;  // its first anchor's place in `ends_`
  };
  std::vector<Run> runs_;
  OutsideVector<uint32_t> ends_;
  CommentAnchor last_child_{};
  bool has_child_ = false;
};

}  // namespace

// The sweep: the anchors are let in by start on a stack of the open ones,
// each with its last child so far; each comment is placed when the first
// anchor starting after it comes (or at the end). The stack drops, from
// the top, each anchor that encloses neither the next anchor nor the
// comment (it ended before them). Then the comment's container is the top
// (the innermost; of equal spans, the later), the child before it that
// container's last one, the child after it the anchor that came when the
// container encloses it, and with no container the statements around it
// are the last root and that anchor: the answers of the indexes. Anchors
// out of order (but one with the span of an open anchor, see `reenter`),
// overlapping without nesting or starting or ending inside a comment, and
// comments that overlap, end the sweep: they are no tree.
// The first anchors are kept as well, up to `keep`: where the sweep ends
// before them, the comments are placed from them, with no second walk.
struct CommentSweep::State {
  CommentTable& table;
  Placer placer;
  OpenAnchors open;
  CommentAnchor last_root{};
  bool has_root = false;
  size_t next_comment = 0;
  uint32_t last_start = 0;
  bool failed = false;
  size_t keep;
  CommentAnchors kept;

  State(CommentTable& t, std::span<const uint32_t> clauses, std::string_view source,
        const std::unordered_set<uint64_t>& niladic, size_t keep_anchors)
      : table(t), placer(t, clauses, source, niladic), keep(keep_anchors) {
    const CommentRange comments = t.comments;
    for (size_t c = 1; c < comments.size() && !failed; ++c) failed = comments[c].span.start < comments[c - 1].span.end;
    t.expect_placed(comments.size());
  }

  bool inside_comment(uint32_t p) const {
    const CommentRange comments = table.comments;
    const size_t after = comments.first_after(p);
    return after != 0 && comments[after - 1].span.start < p && p < comments[after - 1].span.end;
  }

  // The comment `i` of the list.
  void place(size_t i, const CommentAnchor* next) {
    const Comment c = table.comments[i];
    const uint32_t cs = c.span.start, ce = c.span.end;
    while (!open.empty() && !encloses(open.top(), cs, ce)) open.pop();
    if (open.empty()) return placer.top_level(i, has_root ? &last_root : nullptr, next);
    const CommentAnchor k = open.top();
    const bool inside = next != nullptr && encloses(k, next->start, next->end);
    placer.place_between(i, k, open.last_child(), inside ? next : nullptr);
  }

  void let_in(const CommentAnchor& a) {
    const CommentRange comments = table.comments;
    // the comments that start before the anchor: the last of them is the
    // only one that can hold its start, and one after them can hold its end
    // only when it starts before that end
    size_t upto = next_comment;
    while (upto < comments.size() && comments.start(upto) < a.start) ++upto;
    const bool start_inside = upto > 0 && a.start < comments[upto - 1].span.end;
    const bool end_inside =
        a.end < a.start
            ? inside_comment(a.end)
            : (upto > 0 && comments[upto - 1].span.start < a.end && a.end < comments[upto - 1].span.end) ||
                  (upto < comments.size() && comments.start(upto) < a.end && inside_comment(a.end));
    if (start_inside || end_inside) {
      failed = true;
      return;
    }
    if (a.start < last_start) {
      reenter(a);
      return;
    }
    last_start = a.start;
    if (table.head && !table.head->key) {
      // the run before the first statement leads the first node, which
      // comes after all of it
      if (has_root || a.start < table.head->before()) {
        failed = true;
        return;
      }
      table.head->key = span_key(a.start, a.end);
    }
    while (next_comment < upto) place(next_comment++, &a);
    for (; !open.empty() && !encloses(open.top(), a.start, a.end); open.pop()) {
      if (open.top().end > a.start) {
        failed = true;
        return;
      }
    }
    if (open.empty()) {
      last_root = a;
      has_root = true;
    }
    open.push(a, next_comment);
  }

  // The run after the last statement trails the last root, as each of its
  // comments would: no anchor encloses its first one.
  void place_tail() {
    const Comment c = table.tail->first();
    while (!open.empty() && !encloses(open.top(), c.span.start, c.span.end)) open.pop();
    if (!open.empty() || !has_root || c.span.start < last_root.end) {
      failed = true;
      return;
    }
    table.tail->key = span_key(last_root.start, last_root.end);
  }

  // An anchor out of order with the span of an open one, no comment placed
  // since that one came (a join's operator, which holds its ON, comes after
  // the joined relation): the whole placement makes it a child of the open
  // one, after the children so far, and the innermost container of every
  // comment of that span, which none of those children neighbours. So it
  // takes the open one's place, with no child yet. Anything else out of
  // order ends the sweep.
  void reenter(const CommentAnchor& a) {
    // the comments still to place must lie past the children it had: one
    // inside them is theirs
    uint32_t children_end = 0;
    for (; !open.empty() && !encloses(open.top(), a.start, a.end); open.pop()) children_end = open.top().end;
    const CommentRange comments = table.comments;
    if (open.empty() || open.top().start != a.start || open.top().end != a.end ||
        open.placed_before() != next_comment ||
        (next_comment < comments.size() && comments.start(next_comment) < children_end)) {
      failed = true;
      return;
    }
    open.forget_child();
  }
};

CommentSweep::CommentSweep(CommentTable& table, std::span<const uint32_t> clause_offsets, std::string_view source,
                           const std::unordered_set<uint64_t>& niladic_calls, size_t keep_anchors)
    : state_(std::make_unique<State>(table, clause_offsets, source, niladic_calls, keep_anchors)) {}

CommentSweep::~CommentSweep() = default;

void CommentSweep::anchor(CommentAnchor a) {
  State& s = *state_;
  if (s.keep != 0) {
    s.kept.push_back(a);
    if (s.kept.size() > s.keep && !s.failed) {
      CommentAnchors().swap(s.kept);
      s.keep = 0;
    }
  }
  if (!s.failed) s.let_in(a);
}

bool CommentSweep::may_hold_comment(Span span) const {
  const CommentRange comments = state_->table.comments;
  const size_t first = comments.first_from(span.start);
  return first != comments.size() && comments.start(first) < span.end;
}

bool CommentSweep::finish() {
  State& s = *state_;
  while (!s.failed && s.next_comment < s.table.comments.size()) s.place(s.next_comment++, nullptr);
  if (!s.failed && s.table.tail) s.place_tail();
  // a run before the statements that no anchor came after
  if (s.table.head && !s.table.head->key) s.failed = true;
  if (!s.failed) {
    s.table.index_slots();
    return true;
  }
  s.table.clear_placements();
  // the runs are placed comment by comment, once listed with the others
  if (s.keep == 0 || s.table.head || s.table.tail) return false;
  place_whole(s.table, s.kept, s.placer);
  return true;
}

void place_comments(CommentTable& table, CommentAnchors anchors,
                    std::span<const uint32_t> clause_offsets, std::string_view source,
                    const std::unordered_set<uint64_t>& niladic_calls) {
  std::erase_if(anchors, [](const CommentAnchor& a) { return a.start == 0xFFFFFFFFu && a.end == 0; });
  Placer placer(table, clause_offsets, source, niladic_calls);
  place_whole(table, anchors, placer);
}

}  // namespace korvel
