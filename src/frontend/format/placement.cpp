// Comment placement: each comment goes beside the innermost node that
// encloses it, before the child that follows it or after the child that
// precedes it on the same line with no clause keyword in between.
//
// Every question is answered by position over sorted indexes, so a
// statement with many comments costs n log n rather than a scan of all its
// anchors per comment: the container of every comment is found in one sweep
// over the anchors by start, the children (and roots) around a comment by
// binary search over the container's children sorted by end and by start,
// and clause keywords and line feeds between two offsets by binary search.
// The answers are those of the plain rules: any two anchors may overlap or
// share a span, and the ties are settled as the rules say.
#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

#include "frontend/format/comments.h"
#include "syntax/fault.h"

namespace korvel {

namespace {

// The side a comment is on, from where it stands: before the span it
// leads, after the one it trails, inside the one it dangles in.
CommentList CommentSlots::*side_of(const Trivia& comment, uint32_t start, uint32_t end) {
  if (comment.span.end <= start) return &CommentSlots::leading;
  if (comment.span.start >= end) return &CommentSlots::trailing;
  return &CommentSlots::dangling;
}

}  // namespace

void CommentTable::place(uint64_t key, CommentList CommentSlots::*side, const Trivia& comment) {
  const auto start = uint32_t(key >> 32), end = uint32_t(key);
  if (side_of(comment, start, end) != side) internal_fault("a comment placed on a side of a span it does not stand on");
  const auto index = uint32_t(&comment - comments.data());
  if (placed_.empty()) {
    const bool in_order = index == spans_.size() &&
                          (spans_.empty() || spans_.back().start < start ||
                           (spans_.back().start == start && spans_.back().end <= end));
    if (in_order) return spans_.push_back(PlacedSpan{start, end});
    // out of the list's order: every entry names its comment from now on
    placed_.reserve(std::max(expected_, spans_.size() + 1));
    for (size_t i = 0; i < spans_.size(); ++i) placed_.push_back(PlacedComment{spans_[i].start, spans_[i].end, uint32_t(i)});
    OutsideVector<PlacedSpan>().swap(spans_);
  }
  placed_.push_back(PlacedComment{start, end, index});
}

void CommentTable::index_slots() {
  // by span, and within a slot in source order (the order of the list);
  // the compact entries are in that order already
  std::sort(placed_.begin(), placed_.end(), [](const PlacedComment& a, const PlacedComment& b) {
    return a.start != b.start ? a.start < b.start : a.end != b.end ? a.end < b.end : a.index < b.index;
  });
}

CommentSlots CommentTable::slot_lists(size_t first, size_t last) const {
  const Trivia* all = comments.data();
  const PlacedComment* placed = placed_.empty() ? nullptr : placed_.data();
  auto comment = [&](size_t i) -> const Trivia& { return all[placed != nullptr ? placed[i].index : i]; };
  const uint32_t start = span_at(first).start, end = span_at(first).end;
  size_t inside = first;  // past the leading ones
  while (inside != last && comment(inside).span.end <= start) ++inside;
  size_t after = inside;  // past the dangling ones
  while (after != last && comment(after).span.start < end) ++after;
  return CommentSlots{CommentList(all, placed, first, inside), CommentList(all, placed, after, last),
                      CommentList(all, placed, inside, after)};
}

std::optional<CommentSlots> CommentTable::find_slot(uint32_t start, uint32_t end) const {
  auto before = [](const auto& p, std::pair<uint32_t, uint32_t> span) {
    return p.start != span.first ? p.start < span.first : p.end < span.second;
  };
  auto run = [&](const auto* entries, size_t count) -> std::pair<size_t, size_t> {
    const auto* first = std::lower_bound(entries, entries + count, std::pair{start, end}, before);
    const auto* last = first;
    while (last != entries + count && last->start == start && last->end == end) ++last;
    return {size_t(first - entries), size_t(last - entries)};
  };
  const auto [first, last] = placed_.empty() ? run(spans_.data(), spans_.size()) : run(placed_.data(), placed_.size());
  if (first == last) return std::nullopt;
  return slot_lists(first, last);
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
OutsideVector<uint32_t> containers(const CommentAnchors& anchors, std::span<const Trivia> comments) {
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
                      [](const Trivia& a, const Trivia& b) { return a.span.start < b.span.start; })) {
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

class Placer {
 public:
  // `tree`: null when every comment's neighbours are given (place_between).
  Placer(CommentTable& table, const CommentAnchors& anchors, const AnchorTree* tree,
         std::span<const uint32_t> clauses, std::string_view source, const std::unordered_set<uint64_t>& niladic)
      : table_(table),
        anchors_(anchors),
        tree_(tree),
        clauses_(clauses),
        niladic_(niladic),
        source_(source),
        checked_(tree != nullptr ? anchors.size() + 1 : 0, false) {
    for (size_t p = source.find('\n'); p != std::string_view::npos; p = source.find('\n', p + 1))
      line_feeds_.push_back(uint32_t(p));
  }

  void place(const Trivia& c, uint32_t container) {
    const uint32_t cs = c.span.start, ce = c.span.end;
    if (anchors_.empty() || container == NONE) {
      const auto [preceding, following] = around(uint32_t(anchors_.size()), cs, ce);
      return top_level(c, preceding, following);
    }
    const auto [preceding, following] = around(container, cs, ce);
    place_between(c, container, preceding, following);
  }

  // A comment inside `k` between two of its children (NONE: no such child).
  void place_between(const Trivia& c, uint32_t k, uint32_t preceding, uint32_t following) {
    const uint32_t cs = c.span.start;
    if (preceding == NONE && following == NONE) return put(key_of(k), &CommentSlots::dangling, c);
    if (preceding == NONE) return put(key_of(following), &CommentSlots::leading, c);
    if (following == NONE) {
      if (niladic_.contains(key_of(k))) return put(key_of(k), &CommentSlots::dangling, c);
      return put(key_of(preceding), &CommentSlots::trailing, c);
    }
    const uint32_t prev_end = anchors_[preceding].end;
    if (!clause_between(anchors_[k], prev_end, cs) && !line_feed_between(prev_end, cs))
      return put(key_of(preceding), &CommentSlots::trailing, c);
    put(key_of(following), &CommentSlots::leading, c);
  }

  // A comment no node encloses, between two statements (NONE: no such
  // statement): after the statement whose ";" is still to come (the text
  // formatted again finds it there, after that statement's last word), else
  // before the next statement, else after the last one.
  void top_level(const Trivia& c, uint32_t preceding, uint32_t following) {
    if (following != NONE && (preceding == NONE || semicolon_between(anchors_[preceding].end, c.span.start)))
      return put(key_of(following), &CommentSlots::leading, c);
    if (preceding != NONE) put(key_of(preceding), &CommentSlots::trailing, c);
  }

 private:
  // Among the members of group g: the one ending at or before `cs` with the
  // greatest end, and the one starting at or after `ce` with the smallest
  // start; on a tie the earlier member in list order.
  std::pair<uint32_t, uint32_t> around(uint32_t g, uint32_t cs, uint32_t ce) {
    const std::span<const uint32_t> members = tree_->group(g);
    if (members.empty()) return {NONE, NONE};
    const auto [by_end, by_start] = sorted(g, members);
    const size_t m = members.size();
    uint32_t preceding = NONE, following = NONE;
    // by end ascending, the earlier member last among equal ends
    const uint32_t* past = std::upper_bound(by_end, by_end + m, cs,
                                            [&](uint32_t offset, uint32_t i) { return offset < anchors_[i].end; });
    if (past != by_end) preceding = *(past - 1);
    // by start ascending, the earlier member first among equal starts
    const uint32_t* from = std::lower_bound(by_start, by_start + m, ce,
                                            [&](uint32_t i, uint32_t offset) { return anchors_[i].start < offset; });
    if (from != by_start + m) following = *from;
    return {preceding, following};
  }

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

  uint64_t key_of(uint32_t i) const { return span_key(anchors_[i].start, anchors_[i].end); }

  void put(uint64_t key, CommentList CommentSlots::*list, const Trivia& c) { table_.place(key, list, c); }

  // A clause keyword inside the container, at or after `from` and before `to`.
  bool clause_between(const CommentAnchor& container, uint32_t from, uint32_t to) const {
    const uint32_t low = std::max(container.start, from), high = std::min(container.end, to);
    auto it = std::lower_bound(clauses_.begin(), clauses_.end(), low);
    return it != clauses_.end() && *it < high;
  }

  // A line feed between two offsets, apart from those that end a line
  // comment: a comment on the line after a line comment that stays with a
  // node stays with it too, as the layout writes them, one after the other.
  bool line_feed_between(uint32_t from, uint32_t to) const {
    const std::span<const Trivia> all = table_.comments;
    for (auto it = std::lower_bound(line_feeds_.begin(), line_feeds_.end(), from);
         it != line_feeds_.end() && *it < to; ++it) {
      uint32_t end = *it;
      if (end > from && source_[end - 1] == '\r') --end;
      auto comment = std::lower_bound(all.begin(), all.end(), end,
                                      [](const Trivia& t, uint32_t offset) { return t.span.end < offset; });
      const bool ends_line_comment = comment != all.end() && comment->span.end == end &&
                                     comment->kind == TriviaKind::LineComment && comment->span.start >= from;
      if (!ends_line_comment) return true;
    }
    return false;
  }

  // Whether a ";" stands between two offsets, outside the comments.
  bool semicolon_between(uint32_t from, uint32_t to) const {
    const std::span<const Trivia> all = table_.comments;
    auto comment = std::lower_bound(all.begin(), all.end(), from,
                                    [](const Trivia& t, uint32_t offset) { return t.span.end <= offset; });
    for (uint32_t p = from; p < to && p < source_.size(); ++p) {
      while (comment != all.end() && comment->span.end <= p) ++comment;
      if (comment != all.end() && comment->span.start <= p) {
        p = comment->span.end - 1;
        continue;
      }
      if (source_[p] == ';') return true;
    }
    return false;
  }


  CommentTable& table_;
  const CommentAnchors& anchors_;
  const AnchorTree* tree_;
  std::span<const uint32_t> clauses_;
  const std::unordered_set<uint64_t>& niladic_;
  std::string_view source_;
  OutsideVector<uint32_t> line_feeds_;
  std::vector<bool> checked_;  // group -> whether its order was looked at
  // group -> start of its sorted runs in by_end_ and by_start_, for a group
  // whose list order is not theirs
  std::unordered_map<uint32_t, uint32_t> sorted_at_;
  OutsideVector<uint32_t> by_end_;
  OutsideVector<uint32_t> by_start_;
};

// Whether the anchors are the spans of a tree in pre-order (in order of
// start, each two nested or apart), the comments come one after the other,
// and no anchor starts or ends inside a comment, as a parsed statement has
// them: then one sweep places every comment.
bool nested_input(const CommentAnchors& anchors, std::span<const Trivia> comments) {
  for (size_t c = 1; c < comments.size(); ++c)
    if (comments[c].span.start < comments[c - 1].span.end) return false;
  auto inside_comment = [&](uint32_t p) {
    auto after = std::upper_bound(comments.begin(), comments.end(), p,
                                  [](uint32_t offset, const Trivia& t) { return offset < t.span.start; });
    return after != comments.begin() && std::prev(after)->span.start < p && p < std::prev(after)->span.end;
  };
  OutsideVector<uint32_t> stack;
  for (size_t i = 0; i < anchors.size(); ++i) {
    const CommentAnchor& a = anchors[i];
    if (i > 0 && a.start < anchors[i - 1].start) return false;
    if (inside_comment(a.start) || inside_comment(a.end)) return false;
    for (; !stack.empty() && !encloses(anchors[stack.back()], a.start, a.end); stack.pop_back())
      if (anchors[stack.back()].end > a.start) return false;
    stack.push_back(uint32_t(i));
  }
  return true;
}

// The sweep: the anchors are let in by start up to each comment on a stack
// of the open ones, each with its last child so far; the stack drops, from
// the top, each anchor that encloses neither the next anchor nor the next
// comment (it ended before them). Then the comment's container is the top
// (the innermost; of equal spans, the later), the child before it that
// container's last one, the child after it the next anchor when the
// container encloses it, and with no container the statements around it
// are the last root and the next anchor: the answers of the indexes.
void place_nested(Placer& placer, const CommentAnchors& anchors, std::span<const Trivia> comments) {
  struct Open {
    uint32_t anchor;
    uint32_t last_child;
  };
  OutsideVector<Open> open;
  uint32_t last_root = NONE;
  const size_t n = anchors.size();
  size_t next = 0;
  for (const Trivia& c : comments) {
    const uint32_t cs = c.span.start, ce = c.span.end;
    for (; next < n && anchors[next].start <= cs; ++next) {
      while (!open.empty() && !encloses(anchors[open.back().anchor], anchors[next].start, anchors[next].end))
        open.pop_back();
      (open.empty() ? last_root : open.back().last_child) = uint32_t(next);
      open.push_back(Open{uint32_t(next), NONE});
    }
    while (!open.empty() && !encloses(anchors[open.back().anchor], cs, ce)) open.pop_back();
    if (open.empty()) {
      placer.top_level(c, last_root, next < n ? uint32_t(next) : NONE);
      continue;
    }
    const Open& k = open.back();
    const bool inside = next < n && encloses(anchors[k.anchor], anchors[next].start, anchors[next].end);
    placer.place_between(c, k.anchor, k.last_child, inside ? uint32_t(next) : NONE);
  }
}

}  // namespace

void place_comments(CommentTable& table, CommentAnchors anchors,
                    std::span<const uint32_t> clause_offsets, std::string_view source,
                    const std::unordered_set<uint64_t>& niladic_calls) {
  std::erase_if(anchors, [](const CommentAnchor& a) { return a.start == 0xFFFFFFFFu && a.end == 0; });
  table.expect_placed(table.comments.size());
  if (nested_input(anchors, table.comments)) {
    Placer placer(table, anchors, nullptr, clause_offsets, source, niladic_calls);
    place_nested(placer, anchors, table.comments);
  } else {
    const AnchorTree tree = build_tree(anchors);
    const OutsideVector<uint32_t> container = containers(anchors, table.comments);
    Placer placer(table, anchors, &tree, clause_offsets, source, niladic_calls);
    for (size_t i = 0; i < table.comments.size(); ++i) placer.place(table.comments[i], container[i]);
  }
  table.index_slots();
}

}  // namespace korvel
