// Comment placement against the plain rules written out as directly as they
// read: every comment's container found by scanning every anchor, its
// neighbours by scanning the container's children, clause keywords and line
// feeds by scanning. The placement indexes all of these; over random anchor
// lists (nested, overlapping, sharing spans, empty) and random comments both
// must fill the same slots with the same comments in the same order.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/format/comments.h"

namespace korvel {
namespace {

using Slots = std::map<uint64_t, std::tuple<std::vector<uint32_t>, std::vector<uint32_t>, std::vector<uint32_t>>>;

Slots slots_of(const CommentTable& table) {
  Slots out;
  table.for_each_slot([&](uint64_t key, const CommentSlots& slot) {
    auto& [leading, trailing, dangling] = out[key];
    for (const Comment& c : slot.leading) leading.push_back(c.span.start);
    for (const Comment& c : slot.trailing) trailing.push_back(c.span.start);
    for (const Comment& c : slot.dangling) dangling.push_back(c.span.start);
  });
  return out;
}

// The rules, one scan per question.
Slots reference(const std::vector<Comment>& comments, CommentAnchors anchors,
                const std::vector<uint32_t>& clauses, std::string_view source,
                const std::unordered_set<uint64_t>& niladic) {
  std::erase_if(anchors, [](const CommentAnchor& a) { return a.start == 0xFFFFFFFFu && a.end == 0; });
  auto encloses = [](const CommentAnchor& a, uint32_t s, uint32_t e) { return a.start <= s && e <= a.end; };
  const size_t n = anchors.size();
  std::vector<std::vector<size_t>> children(n);
  std::vector<size_t> roots, stack;
  for (size_t i = 0; i < n; ++i) {
    while (!stack.empty() && !encloses(anchors[stack.back()], anchors[i].start, anchors[i].end)) stack.pop_back();
    (stack.empty() ? roots : children[stack.back()]).push_back(i);
    stack.push_back(i);
  }
  auto key = [&](size_t i) { return span_key(anchors[i].start, anchors[i].end); };
  const PackedComments packed(comments);
  CommentTable table;
  table.comments = packed;
  auto put = [&](uint64_t k, CommentList CommentSlots::*list, size_t at) { table.place(k, list, at); };
  auto neighbours = [&](const std::vector<size_t>& group, uint32_t cs, uint32_t ce) {
    long preceding = -1, following = -1;
    for (size_t i : group) {
      if (anchors[i].end <= cs && (preceding < 0 || anchors[i].end > anchors[preceding].end)) preceding = long(i);
      if (anchors[i].start >= ce && (following < 0 || anchors[i].start < anchors[following].start))
        following = long(i);
    }
    return std::pair{preceding, following};
  };
  for (size_t at = 0; at < comments.size(); ++at) {
    const Comment& c = comments[at];
    const uint32_t cs = c.span.start, ce = c.span.end;
    long container = -1;
    for (size_t i = 0; i < n; ++i)
      if (encloses(anchors[i], cs, ce) &&
          (container < 0 || anchors[i].end - anchors[i].start <= anchors[container].end - anchors[container].start))
        container = long(i);
    // a position inside one of the comments
    auto in_comment = [&](uint32_t p) {
      for (const Comment& o : comments)
        if (o.span.start <= p && p < o.span.end) return true;
      return false;
    };
    if (container < 0) {
      auto [preceding, following] = neighbours(roots, cs, ce);
      // after the statement whose ";" is still to come
      bool semicolon = false;
      if (preceding >= 0)
        for (uint32_t p = anchors[preceding].end; p < cs && p < source.size(); ++p)
          semicolon |= source[p] == ';' && !in_comment(p);
      if (following >= 0 && (preceding < 0 || semicolon)) put(key(following), &CommentSlots::leading, at);
      else if (preceding >= 0) put(key(preceding), &CommentSlots::trailing, at);
      continue;
    }
    auto [preceding, following] = neighbours(children[container], cs, ce);
    if (preceding < 0 && following < 0) {
      put(key(container), &CommentSlots::dangling, at);
    } else if (preceding < 0) {
      put(key(following), &CommentSlots::leading, at);
    } else if (following < 0) {
      if (niladic.contains(key(container))) put(key(container), &CommentSlots::dangling, at);
      else put(key(preceding), &CommentSlots::trailing, at);
    } else {
      const uint32_t from = anchors[preceding].end;
      bool clause = false;
      for (uint32_t o : clauses)
        clause |= o >= anchors[container].start && o < anchors[container].end && o >= from && o < cs;
      // a line feed that ends a line comment after the preceding child,
      // or stands inside a block comment after it, does not count
      bool line_feed = false;
      for (uint32_t p = from; p < cs && p < source.size(); ++p) {
        if (source[p] != '\n') continue;
        const uint32_t end = p > from && source[p - 1] == '\r' ? p - 1 : p;
        bool ends_comment = false;
        for (const Comment& o : comments)
          ends_comment |= o.span.start >= from && (o.is_line(source) ? o.span.end == end
                                                                     : o.span.start < p && p < o.span.end);
        line_feed |= !ends_comment;
      }
      if (!clause && !line_feed) put(key(preceding), &CommentSlots::trailing, at);
      else put(key(following), &CommentSlots::leading, at);
    }
  }
  table.index_slots();
  return slots_of(table);
}

struct Input {
  std::string source;
  CommentAnchors anchors;
  std::vector<Comment> comments;
  std::vector<uint32_t> clauses;
  std::unordered_set<uint64_t> niladic;
};

// Anchors as a parser writes them (a pre-order walk of nested spans, with
// nodes sharing their parent's span) or, every other case, spans drawn at
// random; comments are non-overlapping runs in source order.
Input random_input(std::mt19937& rng) {
  auto below = [&](uint32_t n) { return n == 0 ? 0u : uint32_t(rng() % n); };
  Input in;
  const uint32_t length = 20 + below(200);
  for (uint32_t i = 0; i < length; ++i) in.source += below(6) == 0 ? '\n' : below(20) == 0 ? ';' : 'x';
  const uint32_t count = below(40);
  if (below(2) == 0) {
    // a node, then its children over ordered, non-overlapping parts of its
    // span (now and then one with the node's own span)
    auto node = [&](auto& self, uint32_t s, uint32_t e, uint32_t depth) -> void {
      if (in.anchors.size() >= count) return;
      in.anchors.push_back({s, e});
      if (depth > 5) return;
      if (below(6) == 0) return self(self, s, e, depth + 1);
      std::vector<uint32_t> cuts;
      for (uint32_t k = below(5) * 2; k > 0; --k) cuts.push_back(s + below(e - s + 1));
      std::sort(cuts.begin(), cuts.end());
      for (size_t k = 0; k + 1 < cuts.size(); k += 2) self(self, cuts[k], cuts[k + 1], depth + 1);
    };
    while (in.anchors.size() < count) {
      const uint32_t s = below(length + 1);
      node(node, s, s + below(length + 1 - s), 0);
    }
  } else {
    for (uint32_t i = 0; i < count; ++i) {
      if (below(10) == 0) {
        in.anchors.push_back({0xFFFFFFFFu, 0});
        continue;
      }
      if (below(6) == 0 && !in.anchors.empty()) {
        in.anchors.push_back(in.anchors[below(uint32_t(in.anchors.size()))]);
        continue;
      }
      const uint32_t s = below(length + 1);
      in.anchors.push_back({s, s + below(length + 1 - s)});
    }
  }
  for (uint32_t p = below(8); p + 2 <= length; p += 3 + below(30)) {
    const uint32_t e = std::min(length, p + 2 + below(6));
    // the first byte tells the kind
    in.source[p] = below(2) ? '-' : '/';
    in.comments.push_back({{p, e}});
    p = e;
  }
  for (uint32_t i = below(12); i > 0; --i) in.clauses.push_back(below(length));
  std::sort(in.clauses.begin(), in.clauses.end());
  for (const CommentAnchor& a : in.anchors)
    if (below(5) == 0) in.niladic.insert(span_key(a.start, a.end));
  return in;
}

TEST(CommentPlacement, SameSlotsAsThePlainRules) {
  std::mt19937 rng(20261218);
  for (int round = 0; round < 20000; ++round) {
    const Input in = random_input(rng);
    const PackedComments packed(in.comments);
    CommentTable table;
    table.comments = packed;
    place_comments(table, in.anchors, in.clauses, in.source, in.niladic);
    ASSERT_EQ(slots_of(table), reference(in.comments, in.anchors, in.clauses, in.source, in.niladic))
        << "round " << round;
  }
}

// The sweep that places the comments as the anchors come: the same slots
// wherever the anchors are nested spans in pre-order clear of the comments,
// or are no more than it keeps, and no placement where they are neither.
TEST(CommentPlacement, SweepAsTheAnchorsCome) {
  for (const size_t keep : {size_t(0), size_t(8), size_t(1000)}) {
    std::mt19937 rng(20261230);
    size_t placed = 0;
    for (int round = 0; round < 20000; ++round) {
      Input in = random_input(rng);
      std::erase_if(in.anchors, [](const CommentAnchor& a) { return a.start == 0xFFFFFFFFu && a.end == 0; });
      const PackedComments packed(in.comments);
      CommentTable table;
      table.comments = packed;
      CommentSweep sweep(table, in.clauses, in.source, in.niladic, keep);
      for (const CommentAnchor& a : in.anchors) sweep.anchor(a);
      if (sweep.finish()) {
        ++placed;
        ASSERT_EQ(slots_of(table), reference(in.comments, in.anchors, in.clauses, in.source, in.niladic))
            << "round " << round << " keeping " << keep;
      } else {
        ASSERT_TRUE(slots_of(table).empty()) << "round " << round << " keeping " << keep;
      }
    }
    EXPECT_GT(placed, keep == 1000 ? 19999u : 2000u) << "keeping " << keep;
  }
}

// A node's span coming again after its first child's nodes (a join's
// operator, which holds its ON, walked after the joined relation): the
// sweep places these as the whole placement does, unless a comment was
// placed since the span first came; then it places nothing.
TEST(CommentPlacement, SweepTakesASpanComingAgain) {
  std::mt19937 rng(20261231);
  size_t placed = 0, again = 0;
  for (int round = 0; round < 20000; ++round) {
    Input in = random_input(rng);
    auto below = [&](uint32_t n) { return n == 0 ? 0u : uint32_t(rng() % n); };
    const uint32_t length = uint32_t(in.source.size());
    in.anchors.clear();
    auto node = [&](auto& self, uint32_t s, uint32_t e, uint32_t depth) -> void {
      in.anchors.push_back({s, e});
      if (depth > 4) return;
      std::vector<uint32_t> cuts;
      for (uint32_t k = below(4) * 2; k > 0; --k) cuts.push_back(s + below(e - s + 1));
      std::sort(cuts.begin(), cuts.end());
      for (size_t k = 0; k + 1 < cuts.size(); k += 2) {
        self(self, cuts[k], cuts[k + 1], depth + 1);
        if (k == 0 && below(2) == 0) in.anchors.push_back({s, e});
      }
    };
    for (uint32_t s = below(8); s < length && in.anchors.size() < 60; s += 1 + below(length / 2 + 1)) {
      const uint32_t e = std::min(length, s + below(length / 2 + 1));
      node(node, s, e, 0);
      s = e;
    }
    bool out_of_order = false;
    for (size_t i = 1; i < in.anchors.size(); ++i) out_of_order |= in.anchors[i].start < in.anchors[i - 1].start;
    const PackedComments packed(in.comments);
    CommentTable table;
    table.comments = packed;
    CommentSweep sweep(table, in.clauses, in.source, in.niladic, 0);
    for (const CommentAnchor& a : in.anchors) sweep.anchor(a);
    if (sweep.finish()) {
      ++placed;
      again += out_of_order;
      ASSERT_EQ(slots_of(table), reference(in.comments, in.anchors, in.clauses, in.source, in.niladic))
          << "round " << round;
    } else {
      ASSERT_TRUE(slots_of(table).empty()) << "round " << round;
    }
  }
  EXPECT_GT(again, 500u);
  EXPECT_GT(placed, 2000u);
}

// Many comments in one container: each goes beside its own neighbours.
TEST(CommentPlacement, ManyCommentsBetweenManyChildren) {
  // "p(" then items "aN" each followed by a line comment on its line
  std::string source = "p(";
  CommentAnchors anchors{{0, 0}};
  std::vector<Comment> comments;
  for (uint32_t i = 0; i < 1000; ++i) {
    const uint32_t s = uint32_t(source.size());
    source += "aa, ";
    anchors.push_back({s, s + 2});
    const uint32_t c = uint32_t(source.size());
    source += "--c\n";
    comments.push_back({{c, c + 3}});
  }
  source += ")";
  anchors[0] = {0, uint32_t(source.size())};
  const PackedComments packed(comments);
  CommentTable table;
  table.comments = packed;
  place_comments(table, anchors, {}, source, {});
  ASSERT_EQ(slots_of(table), reference(comments, anchors, {}, source, {}));
  for (uint32_t i = 1; i <= 1000; ++i) {
    const std::optional<CommentSlots> slot = table.slot_of_span(anchors[i].start, anchors[i].end);
    ASSERT_TRUE(slot.has_value());
    ASSERT_EQ(slot->trailing.size(), 1u);
    EXPECT_EQ(slot->trailing[0].span.start, anchors[i].end + 2);
  }
}


// Placements in the list's order at ascending spans, then ones out of that
// order (a comment before the last span, one skipped, one placed again at
// a span already given): every slot holds its comments in the list's
// order, whichever order they were placed in.
TEST(CommentPlacement, PlacementsInAndOutOfTheListsOrder) {
  // comments at 10, 20, ..., 70, each two bytes long
  std::vector<Comment> comments;
  for (uint32_t i = 1; i <= 7; ++i) comments.push_back({{i * 10, i * 10 + 2}});
  struct Put {
    uint32_t start, end, comment;
    CommentList CommentSlots::*side;
  };
  const std::vector<std::pair<std::vector<Put>, Slots>> cases = {
      // in order: trailing (8, 9) twice, leading (33, 35), dangling (38, 45)
      {{{8, 9, 0, &CommentSlots::trailing}, {8, 9, 1, &CommentSlots::trailing},
        {33, 35, 2, &CommentSlots::leading}, {38, 45, 3, &CommentSlots::dangling}},
       {{span_key(8, 9), {{}, {10, 20}, {}}}, {span_key(33, 35), {{30}, {}, {}}},
        {span_key(38, 45), {{}, {}, {40}}}}},
      // a later span first, then an earlier one
      {{{60, 70, 0, &CommentSlots::leading}, {0, 5, 1, &CommentSlots::trailing}, {0, 5, 2, &CommentSlots::trailing}},
       {{span_key(60, 70), {{10}, {}, {}}}, {span_key(0, 5), {{}, {20, 30}, {}}}}},
      // comment 1 never placed; comment 3 placed before comment 2 at one span
      {{{0, 5, 0, &CommentSlots::trailing}, {0, 5, 3, &CommentSlots::trailing}, {0, 5, 2, &CommentSlots::trailing}},
       {{span_key(0, 5), {{}, {10, 30, 40}, {}}}}},
      // the last comment trails a span before the others' (a statement after its chain's levels)
      {{{5, 9, 0, &CommentSlots::trailing}, {5, 19, 1, &CommentSlots::trailing}, {5, 29, 2, &CommentSlots::trailing},
        {6, 39, 3, &CommentSlots::trailing}, {6, 49, 4, &CommentSlots::trailing}, {6, 59, 5, &CommentSlots::trailing},
        {0, 65, 6, &CommentSlots::trailing}},
       {{span_key(5, 9), {{}, {10}, {}}}, {span_key(5, 19), {{}, {20}, {}}}, {span_key(5, 29), {{}, {30}, {}}},
        {span_key(6, 39), {{}, {40}, {}}}, {span_key(6, 49), {{}, {50}, {}}}, {span_key(6, 59), {{}, {60}, {}}},
        {span_key(0, 65), {{}, {70}, {}}}}},
      // the last comment out of order at a span an earlier one has
      {{{5, 9, 0, &CommentSlots::trailing}, {12, 15, 1, &CommentSlots::trailing}, {5, 9, 6, &CommentSlots::trailing}},
       {{span_key(5, 9), {{}, {10, 70}, {}}}, {span_key(12, 15), {{}, {20}, {}}}}},
      // the last comment out of order, then placed again at a later span
      {{{5, 9, 0, &CommentSlots::trailing}, {0, 65, 6, &CommentSlots::trailing}, {75, 80, 6, &CommentSlots::leading}},
       {{span_key(5, 9), {{}, {10}, {}}}, {span_key(0, 65), {{}, {70}, {}}}, {span_key(75, 80), {{70}, {}, {}}}}},
      // the last comment placed first, the others never
      {{{40, 45, 6, &CommentSlots::trailing}}, {{span_key(40, 45), {{}, {70}, {}}}}},
      // one span given three comments, then one comment leads a span and trails an earlier one
      {{{5, 6, 0, &CommentSlots::trailing}, {5, 6, 1, &CommentSlots::trailing}, {5, 6, 2, &CommentSlots::trailing},
        {45, 50, 3, &CommentSlots::leading}, {0, 2, 3, &CommentSlots::trailing}},
       {{span_key(5, 6), {{}, {10, 20, 30}, {}}}, {span_key(45, 50), {{40}, {}, {}}},
        {span_key(0, 2), {{}, {40}, {}}}}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const PackedComments packed(comments);
    CommentTable table;
    table.comments = packed;
    table.expect_placed(comments.size());
    for (const Put& put : cases[k].first) table.place(span_key(put.start, put.end), put.side, put.comment);
    table.index_slots();
    EXPECT_EQ(slots_of(table), cases[k].second) << "case " << k;
    for (const auto& [key, sides] : cases[k].second) {
      const std::optional<CommentSlots> slot = table.slot_of_span(uint32_t(key >> 32), uint32_t(key));
      ASSERT_TRUE(slot.has_value()) << "case " << k;
      EXPECT_EQ(slot->leading.size() + slot->trailing.size() + slot->dangling.size(),
                std::get<0>(sides).size() + std::get<1>(sides).size() + std::get<2>(sides).size());
    }
    EXPECT_FALSE(table.slot_of_span(1, 2).has_value()) << "case " << k;
  }
}

// Placements in the list's order whose spans are near their comments, far
// from them (a long node, a wide gap) or both by turns: the table keeps
// each one's span, whichever form it holds them in.
TEST(CommentPlacement, PlacementsNearAndFarFromTheirComments) {
  for (const uint32_t far_every : {0u, 1u, 2u, 3u, 5u, 100u}) {
    // comment i at 1000 * i + 500; span i of length 4 right before it, or
    // a long one, or one after a wide gap; sides by turns
    std::vector<Comment> comments;
    for (uint32_t i = 0; i < 600; ++i) comments.push_back({{1000 * i + 500, 1000 * i + 510}});
    const PackedComments packed(comments);
    CommentTable table;
    table.comments = packed;
    table.expect_placed(comments.size());
    Slots expected;
    for (uint32_t i = 0; i < comments.size(); ++i) {
      const bool far = far_every != 0 && i % far_every == 0;
      const uint32_t c = comments[i].span.start;
      uint32_t start, end;
      CommentList CommentSlots::*side;
      if (i % 3 == 0) {
        start = far ? c - 400 : c - 5, end = c - 1, side = &CommentSlots::trailing;
      } else if (i % 3 == 1) {
        start = c + 10 + (far ? 100 : 2), end = start + 3, side = &CommentSlots::leading;
      } else {
        start = c - 1, end = c + (far ? 480 : 20), side = &CommentSlots::dangling;
      }
      table.place(span_key(start, end), side, i);
      auto& [leading, trailing, dangling] = expected[span_key(start, end)];
      (side == &CommentSlots::trailing ? trailing : side == &CommentSlots::leading ? leading : dangling).push_back(c);
    }
    table.index_slots();
    EXPECT_EQ(slots_of(table), expected) << "far every " << far_every;
    for (const auto& [key, sides] : expected) {
      const std::optional<CommentSlots> slot = table.slot_of_span(uint32_t(key >> 32), uint32_t(key));
      ASSERT_TRUE(slot.has_value()) << "far every " << far_every;
      EXPECT_EQ(slot->leading.size() + slot->trailing.size() + slot->dangling.size(), 1u);
    }
    EXPECT_FALSE(table.slot_of_span(1, 2).has_value());
  }
}

// A chain's levels: each comment trails a level, every level starting where
// the chain does and ending farther on (a few starts by turns, as nested
// chains give), the last comment trailing the statement around them all:
// the table keeps each one's span and finds each slot.
TEST(CommentPlacement, ChainLevelsSharingAStart) {
  for (const uint32_t starts_every : {1u, 7u, 1000u}) {
    std::vector<Comment> comments;
    for (uint32_t i = 0; i < 600; ++i) comments.push_back({{1000 + 10 * i, 1000 + 10 * i + 7}});
    const PackedComments packed(comments);
    CommentTable table;
    table.comments = packed;
    table.expect_placed(comments.size());
    Slots expected;
    for (uint32_t i = 0; i < comments.size(); ++i) {
      const uint32_t c = comments[i].span.start;
      const bool last = i + 1 == comments.size();
      const uint32_t start = last ? 0 : 100 + i / starts_every, end = last ? c - 3 : c - 1 - i % 2;
      table.place(span_key(start, end), &CommentSlots::trailing, i);
      std::get<1>(expected[span_key(start, end)]).push_back(c);
    }
    table.index_slots();
    EXPECT_EQ(slots_of(table), expected) << "starts every " << starts_every;
    for (const auto& [key, sides] : expected) {
      const std::optional<CommentSlots> slot = table.slot_of_span(uint32_t(key >> 32), uint32_t(key));
      ASSERT_TRUE(slot.has_value()) << "starts every " << starts_every;
      ASSERT_EQ(slot->trailing.size(), 1u);
      EXPECT_EQ(slot->trailing[0].span.start, std::get<1>(sides)[0]);
    }
    EXPECT_FALSE(table.slot_of_span(100, 1002).has_value());
    EXPECT_FALSE(table.slot_of_span(0, 1).has_value());
  }
}

}  // namespace
}  // namespace korvel
