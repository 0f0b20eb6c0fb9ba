// Printing a chain (syntax/ast/spine.h: `a[1][2]...`, `a::INT::INT...`,
// `a IS NULL IS NULL...`, `INT[][]...`, `a.f().g()...`) in a loop instead of
// one native frame per link. The parser builds such chains in a loop, so they
// can be far longer than any nesting the native stack allows.
//
// Each link is printed by its ordinary printer, into a text of its own, with
// its operand held back: the printer's call for the operand writes nothing
// and marks the place. What the link wrote before that place goes out at
// once, what it wrote after is set aside, and the next link is printed at
// the place. After the innermost operand the set-aside texts follow,
// innermost first. The text is the one the printers write link by link: a
// printer decides what it writes around its operand from the operand node,
// not from the operand's text. A link whose printer does not call for its
// operand exactly once is printed the ordinary way.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "syntax/ast/spine.h"
#include "syntax/render/context.h"

namespace korvel {

// True (the place marked) when `node` is the operand held back from `out`
// (RenderOut::held_operand): the renderers' entry points ask this first.
// The hold lives on the link's own output, so the question costs a compare
// of what the caller already holds.
inline bool at_held_operand(const RenderOut& out, const void* node) {
  if (node != out.held_operand) [[likely]]
    return false;
  ++out.held_hits;
  out.held_place = out.written().size();
  return true;
}

// Whether `node` starts a chain worth printing in a loop (spine.h).
template <class E>
bool starts_chain(const E& node) {
  return loops_over_chain(node, [](const E& e) { return link_operand(e); });
}

// The texts the links of a chain write after their operand, set aside on
// the way down and given back innermost first: one buffer holding each text
// followed by its length (written so that it reads from the end), instead of
// a string per link.
class HeldTexts {
 public:
  void push(std::string_view text) {
    texts_.append(text);
    // 7 bits a byte, the most significant first; every byte but the first
    // written is marked, so that reading from the end knows where to stop
    size_t len = text.size();
    int bytes = 1;
    while ((len >> (7 * bytes)) != 0) ++bytes;
    for (int i = bytes; i-- > 0;) {
      const char group = char((len >> (7 * i)) & 0x7F);
      texts_.push_back(i == bytes - 1 ? group : char(group | 0x80));
    }
  }

  // Hands the last text pushed and not yet popped to `f` and drops it;
  // false when none is left.
  template <class F>
  bool pop(F&& f) {
    if (texts_.empty()) return false;
    size_t len = 0;
    for (int shift = 0;; shift += 7) {
      const unsigned char byte = static_cast<unsigned char>(texts_.back());
      texts_.pop_back();
      len |= size_t(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    const size_t start = texts_.size() - len;
    f(std::string_view(texts_).substr(start));
    texts_.resize(start);
    return true;
  }

 private:
  std::string texts_;
};

// Every link of a chain printed in the loop.
struct EveryLink {
  template <class E>
  bool operator()(const E&) const {
    return true;
  }
};

// `print(link, out)` prints one node with its own printer (no chain test);
// `render(node)` renders a node into `out` the ordinary way; `in_loop(link)`:
// whether the loop prints `link` (the first link it does not print, and
// its operand, are rendered the ordinary way).
template <class E, class Print, class Render, class InLoop = EveryLink>
bool render_chain(const E& root, RenderOut& out, Print print, Render render, InLoop in_loop = {}) {
  HeldTexts after;
  // the meaning rows written into links, by the number of texts held before
  // each (substitutions.h): moved into `out` once the link's tail is put
  struct HeldRecord {
    size_t held;
    size_t place;
    size_t head_at;
    SubstitutionRecord record;
  };
  std::vector<HeldRecord> records;
  size_t held = 0;
  const E* cur = &root;
  while (const E* operand = link_operand(*cur)) {
    if (!in_loop(*cur)) break;
    RenderOut link;
    SubstitutionRecord link_record;
    if (out.substitutions != nullptr) [[unlikely]] link.substitutions = &link_record;
    link.use_letters(out.letters());
    const std::string_view head = out.written();
    link.before[0] = head.size() >= 2 ? head[head.size() - 2] : (head.size() == 1 ? out.before[1] : out.before[0]);
    link.before[1] = head.empty() ? out.before[1] : head.back();
    // a link written at the start of a bare IN's right side starts there too
    if (out.bare_in_start == head.size()) [[unlikely]] link.bare_in_start = 0;
    if (head.size() == out.row_opened_at) link.row_opened_at = 0;  // it starts the row as well
    link.held_operand = operand;
    // (and the condition it is written in: a cast's value taken as its
    // truth is refused or written so in a link too, unheld_operations.h)
    link.select_item = out.select_item;
    link.condition = out.condition;
    std::copy(std::begin(out.text_as_truth), std::end(out.text_as_truth), link.text_as_truth);
    const bool ok = print(*cur, link);
    std::copy(std::begin(link.text_as_truth), std::end(link.text_as_truth), out.text_as_truth);
    if (!ok) {
      if (std::optional<RenderFailure> failure = link.take_failure()) return out.fail(std::move(*failure));
      return false;
    }
    if (link.held_hits != 1) {
      // printed the ordinary way, operand and all
      KORVEL_RENDER_TRY(print(*cur, out));
      cur = nullptr;
      break;
    }
    const std::string_view text = link.written();
    const size_t head_at = out.written().size();
    out.put(text.substr(0, link.held_place));
    after.push(text.substr(link.held_place));
    if (!link_record.empty()) [[unlikely]]
      records.push_back(HeldRecord{held, link.held_place, head_at, std::move(link_record)});
    ++held;
    cur = operand;
  }
  if (cur != nullptr) KORVEL_RENDER_TRY(render(*cur));
  while (after.pop([&](std::string_view text) {
    --held;
    if (!records.empty() && records.back().held == held) [[unlikely]] {
      const HeldRecord& r = records.back();
      out.substitutions->take(r.record, r.place, r.head_at, out.written().size());
      records.pop_back();
    }
    out.put(text);
  })) {
  }
  return true;
}

}  // namespace korvel
