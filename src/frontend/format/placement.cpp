// Comment placement: each comment goes beside the innermost node that
// encloses it, before the child that follows it or after the child that
// precedes it on the same line with no clause keyword in between.
#include <algorithm>

#include "frontend/format/comments.h"

namespace korvel {

const CommentSlots* CommentTable::slot_of_span(uint32_t start, uint32_t end) const {
  if (slots.empty()) return nullptr;
  auto slot = slots.find(span_key(start, end));
  return slot == slots.end() ? nullptr : &slot->second;
}

namespace {

struct AnchorTree {
  std::vector<std::vector<uint32_t>> children;
  std::vector<uint32_t> roots;
  // Roots in ascending order of span, none overlapping the next: then a
  // comment is searched for only among the anchors of the root around it.
  bool roots_ordered = true;
};

bool encloses(const CommentAnchor& a, uint32_t start, uint32_t end) { return a.start <= start && end <= a.end; }

AnchorTree build_tree(const std::vector<CommentAnchor>& anchors) {
  AnchorTree tree;
  tree.children.resize(anchors.size());
  std::vector<uint32_t> stack;
  for (uint32_t i = 0; i < anchors.size(); ++i) {
    while (!stack.empty() && !encloses(anchors[stack.back()], anchors[i].start, anchors[i].end)) stack.pop_back();
    if (stack.empty()) {
      if (!tree.roots.empty() && anchors[tree.roots.back()].end > anchors[i].start) tree.roots_ordered = false;
      tree.roots.push_back(i);
    } else {
      tree.children[stack.back()].push_back(i);
    }
    stack.push_back(i);
  }
  return tree;
}

class Placer {
 public:
  Placer(CommentTable& table, const std::vector<CommentAnchor>& anchors, const AnchorTree& tree,
         std::span<const uint32_t> clauses, std::string_view source, const std::unordered_set<uint64_t>& niladic)
      : table_(table), anchors_(anchors), tree_(tree), clauses_(clauses), source_(source), niladic_(niladic) {}

  void place(const Trivia& c) {
    const uint32_t cs = c.span.start, ce = c.span.end;
    if (anchors_.empty()) return top_level(c);
    int64_t container = -1;
    auto [from, to] = candidate_range(cs, ce);
    for (uint32_t i = from; i < to; ++i) {
      if (!encloses(anchors_[i], cs, ce)) continue;
      if (container < 0 || length(i) <= length(uint32_t(container))) container = i;
    }
    if (container < 0) return top_level(c);
    const uint32_t k = uint32_t(container);
    int64_t preceding = -1, following = -1;
    for (uint32_t child : tree_.children[k]) {
      const CommentAnchor& a = anchors_[child];
      if (a.end <= cs && (preceding < 0 || a.end > anchors_[preceding].end)) preceding = child;
      if (a.start >= ce && (following < 0 || a.start < anchors_[following].start)) following = child;
    }
    if (preceding < 0 && following < 0) return put(key_of(k), &CommentSlots::dangling, c);
    if (preceding < 0) return put(key_of(uint32_t(following)), &CommentSlots::leading, c);
    if (following < 0) {
      if (niladic_.contains(key_of(k))) return put(key_of(k), &CommentSlots::dangling, c);
      return put(key_of(uint32_t(preceding)), &CommentSlots::trailing, c);
    }
    const uint32_t prev_end = anchors_[preceding].end;
    if (!clause_between(anchors_[k], prev_end, cs) && !line_feed_between(prev_end, cs))
      return put(key_of(uint32_t(preceding)), &CommentSlots::trailing, c);
    put(key_of(uint32_t(following)), &CommentSlots::leading, c);
  }

 private:
  // The anchors that can enclose a comment: every anchor enclosing it lies
  // in the subtree of a root enclosing it, and a subtree is the run of the
  // list from its root to the next root.
  std::pair<uint32_t, uint32_t> candidate_range(uint32_t cs, uint32_t ce) const {
    if (!tree_.roots_ordered) return {0, uint32_t(anchors_.size())};
    const std::vector<uint32_t>& roots = tree_.roots;
    auto after = std::upper_bound(roots.begin(), roots.end(), cs,
                                  [&](uint32_t offset, uint32_t r) { return offset < anchors_[r].start; });
    if (after == roots.begin()) return {0, 0};
    const uint32_t root = *std::prev(after);
    if (!encloses(anchors_[root], cs, ce)) return {0, 0};
    return {root, after == roots.end() ? uint32_t(anchors_.size()) : *after};
  }

  uint32_t length(uint32_t i) const { return anchors_[i].end - anchors_[i].start; }

  uint64_t key_of(uint32_t i) const { return span_key(anchors_[i].start, anchors_[i].end); }

  void put(uint64_t key, std::vector<Trivia> CommentSlots::*list, const Trivia& c) {
    (table_.slots[key].*list).push_back(c);
  }

  // A clause keyword inside the container, at or after `from` and before `to`.
  bool clause_between(const CommentAnchor& container, uint32_t from, uint32_t to) const {
    auto first = std::lower_bound(clauses_.begin(), clauses_.end(), container.start);
    auto last = std::lower_bound(clauses_.begin(), clauses_.end(), container.end);
    for (auto it = first; it != last; ++it)
      if (*it >= from && *it < to) return true;
    return false;
  }

  bool line_feed_between(uint32_t from, uint32_t to) const {
    if (from >= to || from >= source_.size()) return false;
    return source_.substr(from, to - from).find('\n') != std::string_view::npos;
  }

  // A comment no node encloses: before the next statement, else after the
  // last one.
  void top_level(const Trivia& c) {
    int64_t preceding = -1, following = -1;
    const std::vector<uint32_t>& roots = tree_.roots;
    if (tree_.roots_ordered) {
      // starts and ends both ascend: the two roots around the comment
      auto first_after = std::lower_bound(roots.begin(), roots.end(), c.span.end,
                                          [&](uint32_t r, uint32_t offset) { return anchors_[r].start < offset; });
      if (first_after != roots.end()) following = *first_after;
      auto past = std::upper_bound(roots.begin(), roots.end(), c.span.start,
                                   [&](uint32_t offset, uint32_t r) { return offset < anchors_[r].end; });
      if (past != roots.begin()) {
        auto last = std::prev(past);
        while (last != roots.begin() && anchors_[*std::prev(last)].end == anchors_[*last].end) --last;
        preceding = *last;
      }
    } else {
      for (uint32_t root : roots) {
        const CommentAnchor& a = anchors_[root];
        if (a.start >= c.span.end && (following < 0 || a.start < anchors_[following].start)) following = root;
        if (a.end <= c.span.start && (preceding < 0 || a.end > anchors_[preceding].end)) preceding = root;
      }
    }
    if (following >= 0) return put(key_of(uint32_t(following)), &CommentSlots::leading, c);
    if (preceding >= 0) put(key_of(uint32_t(preceding)), &CommentSlots::trailing, c);
  }

  CommentTable& table_;
  const std::vector<CommentAnchor>& anchors_;
  const AnchorTree& tree_;
  std::span<const uint32_t> clauses_;
  std::string_view source_;
  const std::unordered_set<uint64_t>& niladic_;
};

}  // namespace

void place_comments(CommentTable& table, std::vector<CommentAnchor> anchors,
                    std::span<const uint32_t> clause_offsets, std::string_view source,
                    const std::unordered_set<uint64_t>& niladic_calls) {
  std::erase_if(anchors, [](const CommentAnchor& a) { return a.start == 0xFFFFFFFFu && a.end == 0; });
  const AnchorTree tree = build_tree(anchors);
  Placer placer(table, anchors, tree, clause_offsets, source, niladic_calls);
  for (const Trivia& c : table.comments) placer.place(c);
}

}  // namespace korvel
