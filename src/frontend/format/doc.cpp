// Layout-document constructors and the printer: one pass over the document
// with an explicit stack, a group printed flat when its content and what
// follows up to the next line break fit in the rest of the line.
#include "frontend/format/doc.h"

#include <limits>

namespace korvel {

Doc doc_text(std::string text, bool line_comment) {
  Doc d;
  d.kind = Doc::Kind::Text;
  d.text = std::move(text);
  d.line_comment = line_comment;
  return d;
}

namespace {

Doc doc_of(Doc::Kind kind) {
  Doc d;
  d.kind = kind;
  return d;
}

}  // namespace

Doc doc_line() { return doc_of(Doc::Kind::Line); }
Doc doc_soft_line() { return doc_of(Doc::Kind::SoftLine); }
Doc doc_hard_line() { return doc_of(Doc::Kind::HardLine); }

Doc doc_nest(uint64_t indent, Doc content) {
  if (content.kind == Doc::Kind::Nil) return content;
  Doc d = doc_of(Doc::Kind::Nest);
  d.indent = indent;
  d.parts.push_back(std::move(content));
  return d;
}

Doc doc_group(Doc content) {
  Doc d = doc_of(Doc::Kind::Group);
  d.parts.push_back(std::move(content));
  return d;
}

Doc doc_concat(std::vector<Doc> parts) {
  // The kept parts are counted first, so that a concatenation holds no
  // room for the parts it dropped: a layout document has one per list item.
  size_t n = 0;
  for (const Doc& part : parts) n += part.kind != Doc::Kind::Nil;
  if (n == 0) return Doc{};
  if (n == 1) {
    for (Doc& part : parts)
      if (part.kind != Doc::Kind::Nil) return std::move(part);
  }
  Doc d = doc_of(Doc::Kind::Concat);
  if (n == parts.size()) {
    parts.shrink_to_fit();
    d.parts = std::move(parts);
    return d;
  }
  d.parts.reserve(n);
  for (Doc& part : parts)
    if (part.kind != Doc::Kind::Nil) d.parts.push_back(std::move(part));
  return d;
}

Doc doc_join(std::vector<Doc> items, const Doc& separator) {
  std::vector<Doc> parts;
  parts.reserve(items.size() * 2);
  for (Doc& item : items) {
    if (item.kind == Doc::Kind::Nil) continue;
    if (!parts.empty()) parts.push_back(separator);
    parts.push_back(std::move(item));
  }
  return doc_concat(std::move(parts));
}

bool doc_contains_hard_line(const Doc& doc) {
  switch (doc.kind) {
    case Doc::Kind::HardLine:
      return true;
    case Doc::Kind::Concat:
    case Doc::Kind::Nest:
    case Doc::Kind::Group:
      for (const Doc& part : doc.parts)
        if (doc_contains_hard_line(part)) return true;
      return false;
    default:
      return false;
  }
}

namespace {

constexpr uint64_t U64_MAX = std::numeric_limits<uint64_t>::max();
// The largest text the printer builds: beyond it the output could not be
// handed back anyway.
constexpr uint64_t OUTPUT_LIMIT = uint64_t(1) << 32;

uint64_t add_sat(uint64_t a, uint64_t b) { return a > U64_MAX - b ? U64_MAX : a + b; }

// Characters, not bytes: every byte that does not continue a UTF-8 sequence.
uint64_t text_width(const std::string& text) {
  uint64_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

struct Entry {
  uint64_t indent;
  bool flat;
  const Doc* doc;
};

class Printer {
 public:
  explicit Printer(uint64_t width) : width_(width) {}

  std::string run(const Doc& root) {
    stack_.push_back({0, false, &root});
    while (!stack_.empty()) {
      Entry e = stack_.back();
      stack_.pop_back();
      step(e);
    }
    // spaces at the very end are kept: only a line break drops them
    commit({});
    std::string out;
    out.reserve(static_cast<size_t>(size_));
    for (const Piece& piece : pieces_) {
      out.append(static_cast<size_t>(piece.spaces), ' ');
      out.append(piece.text);
    }
    return out;
  }

 private:
  void step(const Entry& e) {
    const Doc& d = *e.doc;
    switch (d.kind) {
      case Doc::Kind::Nil:
        break;
      case Doc::Kind::Text:
        // A line comment runs to the end of its line: anything after it
        // on the same line would become part of the comment.
        if (open_line_comment_ && !d.text.empty()) line_break(e.indent);
        append(d.text);
        column_ = add_sat(column_, text_width(d.text));
        open_line_comment_ = d.line_comment;
        break;
      case Doc::Kind::Line:
        if (e.flat) {
          append(" ");
          column_ = add_sat(column_, 1);
        } else {
          line_break(e.indent);
        }
        break;
      case Doc::Kind::SoftLine:
        if (!e.flat) line_break(e.indent);
        break;
      case Doc::Kind::HardLine:
        line_break(e.indent);
        break;
      case Doc::Kind::Concat:
        for (size_t i = d.parts.size(); i-- > 0;) stack_.push_back({e.indent, e.flat, &d.parts[i]});
        break;
      case Doc::Kind::Nest:
        stack_.push_back({add_sat(e.indent, d.indent), e.flat, &d.parts[0]});
        break;
      case Doc::Kind::Group:
        stack_.push_back({e.indent, e.flat || fits(e), &d.parts[0]});
        break;
    }
  }

  // Does the group of `group` fit flat, together with what follows it up to
  // the next line break that is taken anyway?
  bool fits(const Entry& group) {
    if (column_ > width_) return false;
    uint64_t remaining = width_ - column_;
    uint64_t used = 0;
    std::vector<Entry>& probe = probe_;  // reused: a group is probed once per printed group
    probe.clear();
    probe.push_back({group.indent, true, &group.doc->parts[0]});
    size_t next_outer = stack_.size();  // entries below the group's own, top down
    while (true) {
      if (probe.empty()) {
        if (next_outer == 0) return true;
        probe.push_back(stack_[--next_outer]);
      }
      Entry e = probe.back();
      probe.pop_back();
      const Doc& d = *e.doc;
      switch (d.kind) {
        case Doc::Kind::Nil:
          break;
        case Doc::Kind::Text:
          used = add_sat(used, text_width(d.text));
          break;
        case Doc::Kind::Line:
          if (!e.flat) return true;
          used = add_sat(used, 1);
          break;
        case Doc::Kind::SoftLine:
          if (!e.flat) return true;
          break;
        case Doc::Kind::HardLine:
          return !e.flat;
        case Doc::Kind::Concat:
          for (size_t i = d.parts.size(); i-- > 0;) probe.push_back({e.indent, e.flat, &d.parts[i]});
          break;
        case Doc::Kind::Nest:
          probe.push_back({add_sat(e.indent, d.indent), e.flat, &d.parts[0]});
          break;
        case Doc::Kind::Group:
          probe.push_back({e.indent, true, &d.parts[0]});
          break;
      }
      if (used > remaining) return false;
    }
  }

  // The text goes to the output after the spaces still pending; its own
  // trailing spaces become the pending ones.
  void append(std::string_view text) {
    const size_t last = text.find_last_not_of(' ');
    if (last == std::string_view::npos) {
      pending_ = add_sat(pending_, text.size());
      return;
    }
    commit(text.substr(0, last + 1));
    pending_ = text.size() - last - 1;
  }

  // The spaces before a line break are dropped, those of the indentation
  // wait for the next text.
  void line_break(uint64_t indent) {
    pending_ = 0;
    commit("\n");
    pending_ = indent;
    column_ = indent;
    open_line_comment_ = false;
  }

  void commit(std::string_view text) {
    size_ = add_sat(size_, add_sat(pending_, text.size()));
    if (size_ > OUTPUT_LIMIT) too_large();
    pieces_.push_back({pending_, text});
    pending_ = 0;
  }

  [[noreturn]] static void too_large() {
    throw FormatTooLarge("the formatted text would exceed 4294967296 bytes");
  }

  // The output is decided as pieces (spaces, then a text of the document)
  // and written once its size is known: an indentation too wide to hold is
  // refused before any of it is built, and spaces that a line break drops
  // are never written.
  struct Piece {
    uint64_t spaces;
    std::string_view text;
  };

  uint64_t width_;
  uint64_t column_ = 0;
  bool open_line_comment_ = false;
  uint64_t pending_ = 0;  // spaces not written yet: dropped by a line break
  uint64_t size_ = 0;     // of the pieces so far
  std::vector<Piece> pieces_;
  std::vector<Entry> stack_;
  std::vector<Entry> probe_;
};

}  // namespace

std::string print_doc(const Doc& doc, uint64_t width) { return Printer(width).run(doc); }

}  // namespace korvel
