// Long texts written straight into the output (a DocTextStorage while a
// DocStream prints) print exactly as the same texts held in the document:
// over random documents of groups, nests, breaks, line comments and texts
// with blanks at either end, with the long texts written in another order
// than they are printed, printed twice, written and never printed, and
// printed after a piece of the document was flushed before them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "frontend/format/doc.h"

namespace korvel {
namespace {

struct Item {
  enum Kind { Text, LineComment, Line, SoftLine, HardLine, Group, Nest } kind;
  std::string text{};
  std::vector<Item> inside{};  // Group, Nest
  uint64_t indent = 0;
  bool twice = false;  // a long text printed again right after itself
};

std::string random_text(std::mt19937& rng, size_t size) {
  static const char letters[] = "abc xyz, ()";
  std::string text;
  while (text.size() < size) text += letters[rng() % (sizeof letters - 1)];
  // blanks at either end, now and then: a line comment before a text takes
  // those before it, a line break those after it
  if (rng() % 3 == 0) text.insert(0, std::string(1 + rng() % 3, ' '));
  if (rng() % 3 == 0) text.append(std::string(1 + rng() % 3, ' '));
  if (rng() % 20 == 0) text = std::string(size, ' ');
  return text;
}

std::vector<Item> random_items(std::mt19937& rng, int depth) {
  std::vector<Item> out;
  const int count = 1 + int(rng() % 6);
  for (int i = 0; i < count; ++i) {
    switch (rng() % 9) {
      case 0:
      case 1:
        out.push_back({Item::Text, random_text(rng, rng() % 4 == 0 ? 4096 + rng() % 5000 : rng() % 20)});
        out.back().twice = out.back().text.size() >= 4096 && rng() % 5 == 0;
        break;
      case 2:
        out.push_back({Item::LineComment, "-- c" + std::to_string(i)});
        break;
      case 3:
        out.push_back({Item::Line});
        break;
      case 4:
        out.push_back({Item::SoftLine});
        break;
      case 5:
        out.push_back({Item::HardLine});
        break;
      case 6:
      case 7:
        if (depth < 4) out.push_back({rng() % 2 ? Item::Group : Item::Nest, "", random_items(rng, depth + 1), rng() % 5});
        break;
      default:
        out.push_back({Item::Text, random_text(rng, 4096 + rng() % 20000)});
        break;
    }
  }
  return out;
}

bool long_text(const Item& item) { return item.kind == Item::Text && item.text.size() >= 4096; }

void each_long_text(const std::vector<Item>& items, std::vector<const Item*>& out) {
  for (const Item& item : items) {
    if (long_text(item)) out.push_back(&item);
    each_long_text(item.inside, out);
  }
}

// A long text written in the output, as the renderer writes one.
Doc written_in_output(const std::string& text) {
  DocTextStorage storage;
  {
    OutputText out(64, &storage);
    out.put(text);
    out.take(false);
  }
  return storage.take();
}

// The document of `items`; a long text from `written` where it holds it.
Doc build(const std::vector<Item>& items, std::vector<std::pair<const Item*, Doc>>& written) {
  Doc out;
  for (const Item& item : items) {
    switch (item.kind) {
      case Item::Text: {
        auto found = std::find_if(written.begin(), written.end(), [&](const auto& w) { return w.first == &item; });
        Doc text = found != written.end() ? std::move(found->second) : doc_text(item.text);
        if (item.twice) {
          Doc again = text.copy();
          text.append(std::move(again));
        }
        out.append(std::move(text));
        break;
      }
      case Item::LineComment:
        out.append(doc_text(item.text, true));
        break;
      case Item::Line:
        out.append(doc_line());
        break;
      case Item::SoftLine:
        out.append(doc_soft_line());
        break;
      case Item::HardLine:
        out.append(doc_hard_line());
        break;
      case Item::Group:
        out.append(doc_group(build(item.inside, written)));
        break;
      case Item::Nest:
        out.append(doc_nest(item.indent, build(item.inside, written)));
        break;
    }
  }
  return out;
}

// What `feed(store, stream)` appends to a stream of `width` (flushing
// pieces of it as it goes), printed to its end.
template <class Feed>
std::string printed(uint64_t width, Feed feed) {
  DocStore store;
  OutputText out(0, nullptr, OutputText::Backing::Own);
  uint64_t total = 0;
  bool too_large = false;
  {
    DocStream stream(width, out, total, too_large);
    feed(store, stream);
    stream.decide();
    stream.write();
  }
  EXPECT_FALSE(too_large);
  return std::string(out.written());
}

// The items printed through a stream of `width`: the first `flushed` of
// them (followed by a hard line break) flushed before the rest is built.
// In the output, the long texts are written before they are built, in the
// order they are printed, shuffled or with one out of its place, a few that
// are never printed among them; those of the rest before the flush or after
// it.
std::string print(const std::vector<Item>& items, size_t flushed, uint64_t width, bool in_output,
                  std::mt19937& rng) {
  return printed(width, [&](DocStore& store, DocStream& stream) {
    const std::vector<Item> head(items.begin(), items.begin() + flushed), tail(items.begin() + flushed, items.end());
    std::vector<std::pair<const Item*, Doc>> written;
    auto write_texts = [&](const std::vector<Item>& part) {
      if (!in_output) return;
      std::vector<const Item*> texts;
      each_long_text(part, texts);
      if (rng() % 2) {
        std::shuffle(texts.begin(), texts.end(), rng);
      } else if (texts.size() > 2 && rng() % 2) {
        // one text written out of its place, the rest in the order printed
        const size_t from = rng() % texts.size(), to = rng() % texts.size();
        if (from < to) std::rotate(texts.begin() + from, texts.begin() + from + 1, texts.begin() + to + 1);
        if (to < from) std::rotate(texts.begin() + to, texts.begin() + from, texts.begin() + from + 1);
      }
      for (const Item* item : texts) {
        if (rng() % 4 == 0) written_in_output(std::string(5000, 'u'));  // never printed
        written.emplace_back(item, written_in_output(item->text));
      }
    };
    write_texts(head);
    const bool tail_first = rng() % 2;
    if (tail_first) write_texts(tail);
    const Arena::Position since = store.position();
    if (flushed > 0) {
      stream.append(build(head, written));
      stream.append(doc_hard_line());
      stream.flush(since);
    }
    if (!tail_first) write_texts(tail);
    stream.append(build(tail, written));
  });
}

TEST(DocStream, TextsWrittenInTheOutputPrintAsTextsOfTheDocument) {
  std::mt19937 rng(20261230);
  for (int round = 0; round < 400; ++round) {
    std::vector<Item> items = random_items(rng, 0);
    for (int i = 0; i < 3; ++i) {
      std::vector<Item> more = random_items(rng, 1);
      items.insert(items.end(), more.begin(), more.end());
    }
    const size_t flushed = rng() % 2 ? rng() % items.size() : 0;
    const uint64_t widths[] = {0, 10, 40, 80, 5000, 100000};
    const uint64_t width = widths[rng() % 6];
    const std::string expected = print(items, flushed, width, false, rng);
    ASSERT_EQ(print(items, flushed, width, true, rng), expected) << "round " << round;
  }
}

// A nest left open across flushes (a CTE's parentheses around a long list
// printed as it is built): its content flushed piece by piece, each piece
// ending on a hard line break inside the nest, prints as the whole
// document printed at once.
std::string print_nest(const std::vector<std::vector<Item>>& pieces, uint64_t indent, uint64_t width, bool streamed) {
  return printed(width, [&](DocStore& store, DocStream& stream) {
    std::vector<std::pair<const Item*, Doc>> written;
    const Arena::Position since = store.position();
    Doc doc = doc_concat(doc_text("head ("), doc_nest_open(indent), doc_hard_line());
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) doc.append(doc_hard_line());
      if (streamed) {
        stream.append(std::move(doc));
        stream.flush(since);
      }
      doc.append(build(pieces[i], written));
    }
    doc.append(doc_concat(doc_nest_close(), doc_hard_line(), doc_text(")")));
    stream.append(std::move(doc));
  });
}

TEST(DocStream, ANestOpenAcrossFlushesPrintsAsTheWholeDocument) {
  std::mt19937 rng(20261231);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::vector<Item>> pieces(1 + rng() % 5);
    for (auto& piece : pieces) piece = random_items(rng, 1);
    const uint64_t widths[] = {0, 10, 40, 80, 5000};
    const uint64_t width = widths[rng() % 5], indent = rng() % 5;
    const std::string whole = print_nest(pieces, indent, width, false);
    ASSERT_EQ(print_nest(pieces, indent, width, true), whole) << "round " << round;
  }
}

// Items without comments: what a list printed at its line breaks holds.
std::vector<Item> uncommented(std::vector<Item> items) {
  std::erase_if(items, [](const Item& item) { return item.kind == Item::LineComment; });
  for (Item& item : items) item.inside = uncommented(std::move(item.inside));
  return items;
}

// A list's group left open across flushes (a long select list printed as it
// is built): a keyword, then the items in a nest, a Line after each; with
// `streamed`, what waits is flushed at the Line after an item once the
// group's content passes the width, and prints as the whole document.
std::string print_list(const std::vector<std::vector<Item>>& items, uint64_t indent, uint64_t width, bool streamed) {
  return printed(width, [&](DocStore& store, DocStream& stream) {
    std::vector<std::pair<const Item*, Doc>> written;
    const Doc separator = doc_line();
    const Arena::Position since = store.position();
    Doc doc = doc_concat(doc_group_open(), doc_text("LIST"), doc_nest_open(indent), doc_line());
    // what the printer counts of the group from its start
    uint64_t flat = doc_flat_width(doc);
    doc = doc_concat(doc_text("head"), doc_hard_line(), std::move(doc));
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) {
        doc.append_copy(separator);
        if (streamed && flat > width && i % 2 == 0) {
          stream.append(std::move(doc));
          stream.flush_at_break(since);
        }
      }
      Doc item = build(items[i], written);
      // and the Line after it
      const uint64_t more = doc_flat_width(item);
      flat = flat == UINT64_MAX || more >= UINT64_MAX - flat - 1 ? UINT64_MAX : flat + more + 1;
      doc.append(std::move(item));
    }
    doc.append(doc_concat(doc_nest_close(), doc_group_close(), doc_hard_line(), doc_text("tail")));
    stream.append(std::move(doc));
  });
}

TEST(DocStream, AListsGroupOpenAcrossFlushesAtItsBreaksPrintsAsTheWholeDocument) {
  std::mt19937 rng(20270101);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::vector<Item>> items(1 + rng() % 12);
    for (auto& item : items) item = uncommented(random_items(rng, 1));
    const uint64_t widths[] = {0, 10, 40, 80, 5000};
    const uint64_t width = widths[rng() % 5], indent = rng() % 5;
    const std::string whole = print_list(items, indent, width, false);
    ASSERT_EQ(print_list(items, indent, width, true), whole) << "round " << round;
  }
}

}  // namespace
}  // namespace korvel
