// Layout-document constructors and the printer: two passes over the run of
// nodes with a stack of the open nests and groups, a group printed flat when
// its content and what follows up to the next line break fit in the rest of
// the line.
#include "frontend/format/doc.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "frontend/format/output_pieces.h"
#include "syntax/fault.h"

namespace korvel {

namespace {
thread_local DocStore* current_store = nullptr;
}  // namespace

DocStore::DocStore() : arena_(size_t(64) << 10), previous_(current_store) { current_store = this; }
DocStore::~DocStore() { current_store = previous_; }

DocStore& DocStore::current() {
  if (current_store == nullptr) internal_fault("a layout document was built outside a format call");
  return *current_store;
}

namespace {

uint32_t piece_index(const DocNode& node) {
  uint32_t index;
  std::memcpy(&index, node.raw, sizeof index);
  return index;
}

[[gnu::noinline]] std::string_view piece_text(const DocNode& node) {
  OutputPieces* pieces = DocStore::current().pieces();
  if (pieces == nullptr) internal_fault("a text written in the output was read with no output to print into");
  return pieces->text(piece_index(node));
}

const DocTexts& made_texts(const DocNode& node) {
  const DocTexts* texts;
  std::memcpy(&texts, node.raw, sizeof texts);
  return *texts;
}

}  // namespace

std::string_view DocNode::text() const {
  if (inline_size <= INLINE_TEXT) return {raw, inline_size};
  if (inline_size >= MADE_TEXTS && inline_size != NOT_INLINE) [[unlikely]] {
    if (inline_size == MADE_TEXTS) return {};
    return piece_text(*this);
  }
  const char* data;
  uint32_t size;
  std::memcpy(&data, raw, sizeof data);
  std::memcpy(&size, raw + sizeof data, sizeof size);
  return {data, size};
}

uint64_t DocNode::indent() const {
  uint64_t indent;
  std::memcpy(&indent, raw, sizeof indent);
  return indent;
}

DocNode* DocStore::node(DocNode::Kind kind) {
  DocNode* n = recycled_;
  if (n != nullptr) {
    recycled_ = n->next;
  } else {
    n = arena_.make<DocNode>();
  }
  n->next = nullptr;
  std::memset(n->raw, 0, sizeof n->raw);
  n->kind = kind;
  n->line_comment = false;
  n->inline_size = 0;
  n->then = DocNode::Kind::Text;
  return n;
}

DocNode* DocStore::text(std::string_view text) {
  DocNode* n = node(DocNode::Kind::Text);
  if (text.size() <= DocNode::INLINE_TEXT) {
    if (!text.empty()) std::memcpy(n->raw, text.data(), text.size());
    n->inline_size = uint8_t(text.size());
    return n;
  }
  const char* data = arena_.copy_text(text).data();
  const uint32_t size = uint32_t(text.size());
  std::memcpy(n->raw, &data, sizeof data);
  std::memcpy(n->raw + sizeof data, &size, sizeof size);
  n->inline_size = DocNode::NOT_INLINE;
  return n;
}

DocNode* DocStore::text_in_place(std::string_view text) {
  if (text.size() <= DocNode::INLINE_TEXT) return this->text(text);
  DocNode* n = node(DocNode::Kind::Text);
  const char* data = text.data();
  const uint32_t size = uint32_t(text.size());
  std::memcpy(n->raw, &data, sizeof data);
  std::memcpy(n->raw + sizeof data, &size, sizeof size);
  n->inline_size = DocNode::NOT_INLINE;
  return n;
}

void DocStore::recycle(DocNode* node) {
  node->next = recycled_;
  recycled_ = node;
}

DocNode* DocStore::nest(uint64_t indent) {
  DocNode* n = node(DocNode::Kind::NestOpen);
  std::memcpy(n->raw, &indent, sizeof indent);
  return n;
}

void Doc::append(Doc&& tail) {
  if (tail.nil()) return;
  if (nil()) {
    first_ = tail.first_;
  } else {
    last_->next = tail.first_;
  }
  last_ = tail.last_;
  tail.first_ = tail.last_ = nullptr;
}

Doc Doc::copy() const {
  Doc out;
  for (const DocNode* n = first_; n != nullptr; n = n == last_ ? nullptr : n->next) {
    DocNode* c = DocStore::current().node(n->kind);
    *c = *n;
    c->next = nullptr;
    out.append(Doc(c));
  }
  return out;
}

namespace {

// The break `doc` is when it is one Line or HardLine node alone, else Text:
// such a break is held by the text before it (DocNode::then).
DocNode::Kind lone_break(const Doc& doc) {
  const DocNode* only = doc.first() != nullptr && doc.first() == doc.last() ? doc.first() : nullptr;
  if (only && (only->kind == DocNode::Kind::Line || only->kind == DocNode::Kind::HardLine)) return only->kind;
  return DocNode::Kind::Text;
}

}  // namespace

void Doc::append_copy(const Doc& doc) {
  const DocNode::Kind lone = lone_break(doc);
  if (lone != DocNode::Kind::Text && !nil() && last_->kind == DocNode::Kind::Text &&
      last_->then == DocNode::Kind::Text) {
    last_->then = lone;
    return;
  }
  append(doc.copy());
}

void Doc::join_short_texts() {
  constexpr size_t SHORT = 64;
  size_t size = 0, count = 0;
  for (const DocNode* n = first_; n != nullptr; n = n == last_ ? nullptr : n->next) {
    if (n->kind != DocNode::Kind::Text || n->line_comment || n->then != DocNode::Kind::Text) return;
    size += n->text().size();
    ++count;
    if (size > SHORT) return;
  }
  if (count < 2 || first_->text().empty()) return;
  char joined[SHORT];
  size_t at = 0;
  DocStore& store = DocStore::current();
  for (DocNode* n = first_; n != nullptr;) {
    DocNode* next = n == last_ ? nullptr : n->next;
    const std::string_view text = n->text();
    if (!text.empty()) std::memcpy(joined + at, text.data(), text.size());
    at += text.size();
    store.recycle(n);
    n = next;
  }
  DocNode* n = store.text(std::string_view(joined, at));
  first_ = last_ = n;
}

bool Doc::extend_last_text(std::string_view more) {
  if (nil() || last_->kind != DocNode::Kind::Text || last_->line_comment || last_->then != DocNode::Kind::Text)
    return false;
  const size_t size = last_->inline_size;
  if (size == 0 || size > DocNode::INLINE_TEXT || size + more.size() > DocNode::INLINE_TEXT) return false;
  if (!more.empty()) std::memcpy(last_->raw + size, more.data(), more.size());
  last_->inline_size = uint8_t(size + more.size());
  return true;
}

namespace {

// A node holds at most 4294967295 bytes: a longer text is cut into several,
// which print alike (trailing blanks carry over, widths add up).
Doc text_pieces(std::string_view text, bool line_comment, DocNode* (DocStore::*make)(std::string_view)) {
  DocStore& store = DocStore::current();
  constexpr size_t MAX_NODE_TEXT = std::numeric_limits<uint32_t>::max();
  Doc out;
  do {
    const std::string_view piece = text.substr(0, MAX_NODE_TEXT);
    text.remove_prefix(piece.size());
    DocNode* n = (store.*make)(piece);
    n->line_comment = line_comment && text.empty();
    out.append(Doc(n));
  } while (!text.empty());
  return out;
}

}  // namespace

Doc doc_text(std::string_view text, bool line_comment) { return text_pieces(text, line_comment, &DocStore::text); }

Doc doc_source_text(std::string_view text, bool line_comment) {
  return text_pieces(text, line_comment, &DocStore::text_in_place);
}

Doc doc_texts(const DocTexts& texts, bool each_ends_line) {
  DocNode* n = DocStore::current().node(DocNode::Kind::Text);
  const DocTexts* at = &texts;
  std::memcpy(n->raw, &at, sizeof at);
  n->inline_size = DocNode::MADE_TEXTS;
  // no text joins it, and nothing is written on after it on its line
  n->line_comment = true;
  if (each_ends_line) n->then = DocNode::Kind::HardLine;
  return Doc(n);
}

DocTextStorage::DocTextStorage() : pieces_(DocStore::current().pieces()) {}

DocTextStorage::~DocTextStorage() { Arena::free_outside(data_); }

char* DocTextStorage::grow(size_t used, size_t min_capacity, size_t& capacity) {
  if (pieces_ != nullptr) return pieces_->grow(used, min_capacity, capacity);
  // the buffer keeps what was written when it moves
  size_t want = capacity_ * 2;
  if (want < min_capacity) want = min_capacity;
  data_ = static_cast<char*>(Arena::regrow_outside(data_, want));
  capacity_ = want;
  capacity = want;
  return data_;
}

void DocTextStorage::finish(size_t used, bool) {
  used_ = used;
  if (pieces_ != nullptr) index_ = pieces_->finish(used);
}

void DocTextStorage::abandon(size_t) {
  if (pieces_ != nullptr) pieces_->abandon();
}

Doc DocTextStorage::take() {
  if (pieces_ != nullptr) {
    // a short text goes into the store: only a long one is worth its place
    if (used_ < OutputPieces::LEAST) {
      Doc doc = doc_text(pieces_->text(index_));
      pieces_->drop(index_);
      return doc;
    }
    DocNode* n = DocStore::current().node(DocNode::Kind::Text);
    std::memcpy(n->raw, &index_, sizeof index_);
    n->inline_size = DocNode::IN_OUTPUT;
    return Doc(n);
  }
  const std::string_view text(data_, used_);
  if (data_ == nullptr) return doc_text(text);
  DocStore::current().adopt(data_);
  data_ = nullptr;
  return text_pieces(text, false, &DocStore::text_in_place);
}

Doc doc_line() { return Doc(DocStore::current().node(DocNode::Kind::Line)); }
Doc doc_soft_line() { return Doc(DocStore::current().node(DocNode::Kind::SoftLine)); }
Doc doc_hard_line() { return Doc(DocStore::current().node(DocNode::Kind::HardLine)); }

Doc doc_nest_open(uint64_t indent) { return Doc(DocStore::current().nest(indent)); }

Doc doc_nest_close() { return Doc(DocStore::current().node(DocNode::Kind::Close)); }

Doc doc_nest(uint64_t indent, Doc content) {
  if (content.nil()) return content;
  return doc_concat(doc_nest_open(indent), std::move(content), doc_nest_close());
}

Doc doc_group_open() { return Doc(DocStore::current().node(DocNode::Kind::GroupOpen)); }

Doc doc_group_close() { return Doc(DocStore::current().node(DocNode::Kind::Close)); }

Doc doc_group(Doc content) {
  Doc out = doc_group_open();
  out.append(std::move(content));
  out.append(doc_group_close());
  return out;
}

Doc doc_concat(std::vector<Doc> parts) {
  Doc out;
  for (Doc& part : parts) out.append(std::move(part));
  return out;
}

DocRun::~DocRun() { Arena::free_outside(data_); }

bool DocRun::holds(const Doc& item) {
  const DocNode* n = item.first();
  return n != nullptr && n == item.last() && n->kind == DocNode::Kind::Text && !n->line_comment &&
         n->then == DocNode::Kind::Text && n->inline_size <= DocNode::INLINE_TEXT;
}

long DocRun::joined_size(const Doc& item) const {
  if (!joins_texts_ || item.nil() || item.first()->kind != DocNode::Kind::Text || item.first()->text().empty())
    return -1;
  size_t size = 0;
  for (const DocNode* n = item.first(); n != nullptr; n = n == item.last() ? nullptr : n->next) {
    if (n->kind != DocNode::Kind::Text || n->line_comment || n->then != DocNode::Kind::Text) return -1;
    size += n->text().size();
    if (size > 255) return -1;
  }
  return long(size);
}

namespace {

// Whether the texts of `item` stand, one after the other, in `source` from `at`.
bool stands_in(const Doc& item, std::string_view source, size_t at) {
  for (const DocNode* n = item.first(); n != nullptr; n = n == item.last() ? nullptr : n->next) {
    const std::string_view text = n->text();
    if (at > source.size() || source.size() - at < text.size() || source.compare(at, text.size(), text) != 0)
      return false;
    at += text.size();
  }
  return true;
}

}  // namespace

template <bool FromSource>
void DocRun::append_item(Doc& joined, const Doc& separator, Doc&& item, std::vector<DocNode*>* breaks,
                         std::string_view source, size_t at) {
  const DocNode::Kind lone = lone_break(separator);
  // with no separator the item follows the last text at once: the open run
  // takes it as well
  if (!joined.nil() && !separator.nil()) {
    if (node_ != nullptr && lone != DocNode::Kind::Text) {
      // the break is the last text's, as append_copy gives it to a text node
      data_[last_then_] = static_cast<char>((static_cast<unsigned char>(data_[last_then_]) & ~THEN) |
                                            static_cast<unsigned char>(lone));
    } else {
      close();
      joined.append_copy(separator);
      if (breaks != nullptr && lone != DocNode::Kind::Text) breaks->push_back(const_cast<DocNode*>(joined.last()));
    }
  }
  const bool one_text = holds(item);
  const long joined_bytes = one_text ? long(item.first()->inline_size) : joined_size(item);
  if (joined_bytes < 0) {
    close();
    joined.append(std::move(item));
    return;
  }
  const size_t size = size_t(joined_bytes);
  if (node_ == nullptr) {
    node_ = DocStore::current().node(DocNode::Kind::Run);
    node_->inline_size = DocNode::NOT_INLINE;
    joined.append(Doc(node_));
    if (breaks != nullptr) breaks->push_back(node_);
  }
  // the text as where it stands in the source, when it is those bytes and
  // that place is shorter than they are (a run's source is the one of its
  // first text)
  bool in_source = false, near = false, skip_byte = false;
  if constexpr (FromSource) {
    const bool after = used_ != 0 && source_ == source.data() && has_source_end_ && at >= source_end_;
    near = after && at - source_end_ <= MAX_SKIP;
    skip_byte = after && !near && at - source_end_ <= MAX_SKIP_BYTE;
    in_source = !source.empty() && (near || size > (skip_byte ? 1 : SOURCE_OFFSET)) && at <= 0xFFFFFFFFu &&
                (used_ == 0 || source_ == source.data()) && stands_in(item, source, at);
    near = near && in_source;
    skip_byte = skip_byte && in_source;
  }
  const size_t payload = near ? 0 : skip_byte ? 1 : in_source ? SOURCE_OFFSET : size;
  // room for the run's source and a whole inline text: it is copied at its
  // fixed size
  const size_t room = (used_ == 0 ? RUN_HEADER : used_) + 2 +
                      (in_source ? payload : size > DocNode::INLINE_TEXT ? size : DocNode::INLINE_TEXT);
  if (room > capacity_) {
    size_t want = capacity_ * 2;
    if (want < room) want = room < 256 ? 256 : room;
    data_ = static_cast<char*>(Arena::regrow_outside(data_, want));
    capacity_ = want;
  }
  if (used_ == 0) {
    source_ = FromSource && !source.empty() ? source.data() : nullptr;
    std::memcpy(data_, &source_, sizeof source_);
    used_ = RUN_HEADER;
  }
  data_[used_] = static_cast<char>(size);
  data_[used_ + 1] = static_cast<char>(DocNode::Kind::Text);
  DocStore& store = DocStore::current();
  if (in_source) {
    if (near) {
      data_[used_ + 1] = static_cast<char>(IN_SOURCE | NEAR | ((at - source_end_) << SKIP_SHIFT));
    } else if (skip_byte) {
      data_[used_ + 1] = static_cast<char>(IN_SOURCE | (SKIP_BYTE << SKIP_SHIFT));
      data_[used_ + 2] = static_cast<char>(at - source_end_);
    } else {
      data_[used_ + 1] = static_cast<char>(IN_SOURCE);
      const auto offset = static_cast<uint32_t>(at);
      std::memcpy(data_ + used_ + 2, &offset, sizeof offset);
    }
    source_end_ = at + size;
    has_source_end_ = true;
    for (DocNode* n = const_cast<DocNode*>(item.first()); n != nullptr;) {
      DocNode* next = n == item.last() ? nullptr : n->next;
      store.recycle(n);
      n = next;
    }
  } else if (one_text) {
    DocNode* text = const_cast<DocNode*>(item.first());
    std::memcpy(data_ + used_ + 2, text->raw, DocNode::INLINE_TEXT);
    store.recycle(text);
  } else {
    size_t to = used_ + 2;
    for (DocNode* n = const_cast<DocNode*>(item.first()); n != nullptr;) {
      DocNode* next = n == item.last() ? nullptr : n->next;
      const std::string_view text = n->text();
      if (!text.empty()) std::memcpy(data_ + to, text.data(), text.size());
      to += text.size();
      store.recycle(n);
      n = next;
    }
  }
  last_then_ = used_ + 1;
  used_ += 2 + payload;
  item = Doc{};
  // the node says where the bytes are now: the buffer moves as it grows
  const uint32_t bytes = static_cast<uint32_t>(used_);
  std::memcpy(node_->raw, &data_, sizeof data_);
  std::memcpy(node_->raw + sizeof data_, &bytes, sizeof bytes);
  // a node holds at most 4294967295 bytes: the next text starts a new run
  if (used_ > std::numeric_limits<uint32_t>::max() - 2 * 256) close();
}

template void DocRun::append_item<false>(Doc&, const Doc&, Doc&&, std::vector<DocNode*>*, std::string_view, size_t);
template void DocRun::append_item<true>(Doc&, const Doc&, Doc&&, std::vector<DocNode*>*, std::string_view, size_t);

void DocRun::harden_breaks(std::span<DocNode* const> breaks) {
  constexpr char LINE = static_cast<char>(DocNode::Kind::Line), HARD = static_cast<char>(DocNode::Kind::HardLine);
  for (DocNode* n : breaks) {
    if (n->kind == DocNode::Kind::Run) {
      // every break a run holds is a separator's
      const std::string_view bytes = n->text();
      char* data = const_cast<char*>(bytes.data());
      for (size_t at = RUN_HEADER; at < bytes.size(); at += entry_size(bytes.data() + at))
        if ((static_cast<unsigned char>(data[at + 1]) & THEN) == LINE)
          data[at + 1] = static_cast<char>((static_cast<unsigned char>(data[at + 1]) & ~THEN) | HARD);
    } else if (n->kind == DocNode::Kind::Line) {
      n->kind = DocNode::Kind::HardLine;
    } else if (n->then == DocNode::Kind::Line) {
      n->then = DocNode::Kind::HardLine;
    }
  }
}

void DocRun::close() {
  if (node_ == nullptr) return;
  DocStore::current().adopt(data_);
  node_ = nullptr;
  data_ = nullptr;
  source_ = nullptr;
  source_end_ = 0;
  has_source_end_ = false;
  capacity_ = used_ = last_then_ = 0;
}

bool doc_contains_hard_line(const Doc& doc) {
  for (const DocNode* n = doc.first(); n != nullptr; n = n == doc.last() ? nullptr : n->next) {
    if (n->kind == DocNode::Kind::HardLine || n->then == DocNode::Kind::HardLine) return true;
    if (n->kind == DocNode::Kind::Run &&
        !DocRun::for_each(*n, [](std::string_view, DocNode::Kind then) { return then != DocNode::Kind::HardLine; }))
      return true;
  }
  return false;
}

namespace {

constexpr uint64_t U64_MAX = std::numeric_limits<uint64_t>::max();
// The largest text the printer builds: beyond it the output could not be
// handed back anyway.
constexpr uint64_t OUTPUT_LIMIT = uint64_t(1) << 32;

uint64_t add_sat(uint64_t a, uint64_t b) { return a > U64_MAX - b ? U64_MAX : a + b; }

// Characters, not bytes: every byte that does not continue a UTF-8 sequence.
uint64_t text_width(std::string_view text) {
  uint64_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// Calls f(text, line_comment) with each made text of the node; f may
// return false (no more wanted) or nothing.
template <class F>
void each_text(const DocNode& n, F&& f) {
  struct Calls final : DocTexts::Sink {
    F& f;
    explicit Calls(F& f) : f(f) {}
    bool text(std::string_view text, bool line_comment) override {
      if constexpr (std::is_void_v<decltype(f(text, line_comment))>) {
        f(text, line_comment);
        return true;
      } else {
        return f(text, line_comment);
      }
    }
  } calls(f);
  made_texts(n).each(calls);
}

}  // namespace

uint64_t doc_flat_width(const Doc& doc) {
  uint64_t width = 0;
  // a text and the break after it, false from a hard line break on
  auto add = [&](std::string_view text, DocNode::Kind then) {
    width = add_sat(width, text_width(text));
    if (then == DocNode::Kind::HardLine) width = U64_MAX;
    if (then == DocNode::Kind::Line) width = add_sat(width, 1);
    return width != U64_MAX;
  };
  for (const DocNode* n = doc.first(); n != nullptr && width != U64_MAX; n = n == doc.last() ? nullptr : n->next) {
    switch (n->kind) {
      case DocNode::Kind::Text:
        if (n->inline_size == DocNode::MADE_TEXTS) [[unlikely]] {
          // each after a blank, or each ending its line
          const bool ends_line = n->then == DocNode::Kind::HardLine;
          each_text(*n, [&](std::string_view text, bool) {
            return add(ends_line ? text : std::string_view(" "), ends_line ? DocNode::Kind::HardLine : DocNode::Kind::Text) &&
                   (ends_line || add(text, DocNode::Kind::Text));
          });
          break;
        }
        add(n->text(), n->then);
        break;
      case DocNode::Kind::Run:
        DocRun::for_each(*n, add);
        break;
      case DocNode::Kind::Line:
        width = add_sat(width, 1);
        break;
      case DocNode::Kind::HardLine:
        width = U64_MAX;
        break;
      case DocNode::Kind::SoftLine:
      case DocNode::Kind::NestOpen:
      case DocNode::Kind::GroupOpen:
      case DocNode::Kind::Close:
        break;
    }
  }
  return width;
}

namespace {

// An open nest or group: the indentation of its lines and whether its line
// breaks print as blanks.
struct Frame {
  uint64_t indent;
  bool flat;
};

// One pass of the printer. Deciding, it settles every group (recording the
// decisions) and counts the text's size; writing, it replays the decisions
// and writes the text. Spaces wait as a count until a text follows them,
// so that those a line break drops are never written.
template <bool Writing>
class Pass {
 public:
  Pass(uint64_t width, std::vector<bool>& flat_groups, OutputText* out, OutputPieces& pieces)
      : width_(width), flat_groups_(flat_groups), out_(out), pieces_(pieces) {}

  // The nodes from `first` up to `last`, the state kept for the nodes that
  // follow them.
  void feed(const DocNode* first, const DocNode* last) {
    for (const DocNode* n = first; n != nullptr; n = n == last ? nullptr : n->next) step(*n);
  }
  uint64_t end() {
    // spaces at the very end are kept: only a line break drops them
    commit({});
    return size_;
  }
  uint64_t size() const { return size_; }
  // Whether the breaks of the innermost open nest or group print as blanks.
  bool flat() const { return frames_.back().flat; }
  // The groups written so far are done with: the next one written is the
  // next one decided after them.
  void forget_groups() {
    flat_groups_.clear();
    next_group_ = 0;
  }

 private:
  [[gnu::always_inline]] void step(const DocNode& n) {
    const Frame top = frames_.back();
    switch (n.kind) {
      case DocNode::Kind::Text:
        if (n.inline_size >= DocNode::MADE_TEXTS && n.inline_size != DocNode::NOT_INLINE) [[unlikely]] {
          if (n.inline_size == DocNode::MADE_TEXTS) {
            texts_step(n, top);
          } else {
            piece_step(n, top);
          }
        } else {
          text_step(n.text(), n.line_comment, n.then, top);
        }
        break;
      case DocNode::Kind::Run:
        DocRun::for_each(n, [&](std::string_view text, DocNode::Kind then) {
          text_step(text, false, then, top);
          return true;
        });
        break;
      case DocNode::Kind::Line:
      case DocNode::Kind::SoftLine:
      case DocNode::Kind::HardLine:
        break_node(n.kind, top);
        break;
      case DocNode::Kind::NestOpen:
        frames_.push_back({add_sat(top.indent, n.indent()), top.flat});
        break;
      case DocNode::Kind::GroupOpen: {
        bool flat;
        if constexpr (Writing) {
          flat = flat_groups_[next_group_++];
        } else {
          flat = top.flat || fits(n);
          flat_groups_.push_back(flat);
        }
        frames_.push_back({top.indent, flat});
        break;
      }
      case DocNode::Kind::Close:
        frames_.pop_back();
        break;
    }
  }

  // `Records`: deciding, where the text is written is put in `placement`,
  // for a text in the output (OutputPieces).
  template <bool Records = false>
  void text_step(std::string_view text, bool line_comment, DocNode::Kind then, const Frame& top,
                 OutputPieces::Placement* placement = nullptr) {
    // A line comment runs to the end of its line: anything after it on the
    // same line would become part of the comment.
    if (open_line_comment_ && !text.empty()) {
      // on the next line at the indentation of the comment's own line: a
      // list that stayed on one line does not indent what follows; and no
      // deeper than the nest the text is in, so a comment after a
      // statement's last item stands where it reads as the statement's
      line_break(std::min(line_indent_, top.indent));
      // what follows starts the new line: the blank that set it off from
      // the comment goes, as it would when the text is formatted again
      const size_t strip = std::min(text.find_first_not_of(' '), text.size());
      text.remove_prefix(strip);
      if constexpr (Records) placement->strip = strip;
    }
    if constexpr (Records) {
      const size_t last = text.find_last_not_of(' ');
      placement->length = last == std::string_view::npos ? 0 : last + 1;
      placement->at = add_sat(size_, pending_);
    }
    append(text);
    if constexpr (!Writing) column_ = add_sat(column_, text_width(text));
    open_line_comment_ = line_comment;
    if (then != DocNode::Kind::Text) break_node(then, top);
  }

  // A text in the output: deciding, as any text, its place recorded;
  // writing, the text is in its place already (unless it was copied aside),
  // and what text_step writes around it is written. Out of line: the
  // loop over the nodes stays as small as it is without it.
  [[gnu::noinline]] void piece_step(const DocNode& n, const Frame& top) {
    const uint32_t index = piece_index(n);
    if constexpr (Writing) {
      const OutputPieces::Placement* placed = pieces_.next(index);
      if (placed == nullptr) return text_step(n.text(), n.line_comment, n.then, top);
      if (open_line_comment_ && placed->whole != 0) line_break(std::min(line_indent_, top.indent));
      const size_t rest = placed->whole - placed->strip;
      if (placed->length == 0) {
        pending_ = add_sat(pending_, rest);
      } else {
        // the spaces before it, then past it
        const size_t spaces = static_cast<size_t>(pending_);
        char* p = out_->room(spaces + placed->length);
        std::memset(p, ' ', spaces);
        out_->advance_to(p + spaces + placed->length);
        pending_ = rest - placed->length;
      }
      open_line_comment_ = n.line_comment;
      if (n.then != DocNode::Kind::Text) break_node(n.then, top);
    } else {
      const std::string_view text = n.text();
      OutputPieces::Placement& placement = pieces_.record(index);
      placement.whole = text.size();
      text_step<true>(text, n.line_comment, n.then, top, &placement);
    }
  }

  // Made texts, each as the text node it stands for: after a blank, or
  // followed by a hard line break.
  [[gnu::noinline]] void texts_step(const DocNode& n, const Frame& top) {
    const bool ends_line = n.then == DocNode::Kind::HardLine;
    each_text(n, [&](std::string_view text, bool line_comment) {
      if (ends_line) return text_step(text, line_comment, DocNode::Kind::HardLine, top);
      text_step(" ", false, DocNode::Kind::Text, top);
      text_step(text, line_comment, DocNode::Kind::Text, top);
    });
  }

  void break_node(DocNode::Kind kind, const Frame& top) {
    if (kind == DocNode::Kind::HardLine || !top.flat) {
      line_break(top.indent);
    } else if (kind == DocNode::Kind::Line) {
      pending_ = add_sat(pending_, 1);
      column_ = add_sat(column_, 1);
    }
  }

  // What a probe of whether a group fits has counted: the width used of the
  // line's room, and whether the last text was a line comment.
  struct Probe {
    uint64_t used = 0;
    bool after_line_comment = false;
  };

  // A text and the break after it, counted in `p`: a verdict, or nothing
  // to go on. `flat`: whether the break prints as a blank.
  static std::optional<bool> text_fits(Probe& p, uint64_t remaining, bool flat, std::string_view text,
                                        DocNode::Kind then) {
    // what follows a line comment starts a line of its own
    if (p.after_line_comment && !text.empty()) return true;
    p.used = add_sat(p.used, text_width(text));
    if (then != DocNode::Kind::Text) {
      if (p.used > remaining) return false;
      if (!flat || then == DocNode::Kind::HardLine) return !flat;
      p.used = add_sat(p.used, 1);
    }
    if (p.used > remaining) return false;
    return std::nullopt;
  }

  // A node of made texts counted in `p`, each text as the node it stands
  // for. Out of line and by value: the probe's loop keeps its counts in
  // registers.
  [[gnu::noinline]] static std::pair<Probe, std::optional<bool>> made_texts_fit(const DocNode& n, Probe p,
                                                                              uint64_t remaining, bool flat) {
    std::optional<bool> verdict;
    const bool ends_line = n.then == DocNode::Kind::HardLine;
    each_text(n, [&](std::string_view text, bool line_comment) {
      if (!ends_line) {
        verdict = text_fits(p, remaining, flat, " ", DocNode::Kind::Text);
        if (verdict) return false;
        p.after_line_comment = false;
      }
      verdict = text_fits(p, remaining, flat, text, ends_line ? DocNode::Kind::HardLine : DocNode::Kind::Text);
      p.after_line_comment = line_comment || (p.after_line_comment && text.empty());
      return !verdict;
    });
    return {p, verdict};
  }

  // Does the group opened at `group` fit flat, together with what follows
  // it up to the next line break that is taken anyway? Past the group's
  // end the open frames say how a break prints; a group met on the way is
  // taken flat.
  [[gnu::noinline]] bool fits(const DocNode& group) {
    if (column_ > width_) return false;
    const uint64_t remaining = width_ - column_;
    Probe counted;
    std::vector<bool>& probe = probe_;  // reused: a group is probed once per printed group
    probe.clear();
    probe.push_back(true);
    size_t outer = frames_.size();  // the frames still open around the probe: frames_[0, outer)
    for (const DocNode* n = group.next; n != nullptr; n = n->next) {
      const bool flat = probe.empty() ? frames_[outer - 1].flat : probe.back();
      std::optional<bool> verdict;
      switch (n->kind) {
        case DocNode::Kind::Text:
          if (n->inline_size == DocNode::MADE_TEXTS) [[unlikely]] {
            std::tie(counted, verdict) = made_texts_fit(*n, counted, remaining, flat);
            break;
          }
          verdict = text_fits(counted, remaining, flat, n->text(), n->then);
          counted.after_line_comment = n->line_comment || (counted.after_line_comment && n->text().empty());
          break;
        case DocNode::Kind::Run:
          DocRun::for_each(*n, [&](std::string_view text, DocNode::Kind then) {
            verdict = text_fits(counted, remaining, flat, text, then);
            return !verdict;
          });
          break;
        case DocNode::Kind::Line:
          if (!flat) return true;
          counted.used = add_sat(counted.used, 1);
          break;
        case DocNode::Kind::SoftLine:
          if (!flat) return true;
          break;
        case DocNode::Kind::HardLine:
          return !flat;
        case DocNode::Kind::NestOpen:
          probe.push_back(flat);
          break;
        case DocNode::Kind::GroupOpen:
          probe.push_back(true);
          break;
        case DocNode::Kind::Close:
          if (probe.empty()) {
            --outer;
          } else {
            probe.pop_back();
          }
          break;
      }
      if (verdict) return *verdict;
      if (counted.used > remaining) return false;
    }
    return true;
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
    line_indent_ = indent;
    column_ = indent;
    open_line_comment_ = false;
  }

  void commit(std::string_view text) {
    if constexpr (Writing) {
      // the deciding pass found the whole text within the limit
      const size_t spaces = static_cast<size_t>(pending_);
      char* p = out_->room(spaces + text.size());
      std::memset(p, ' ', spaces);
      if (!text.empty()) std::memcpy(p + spaces, text.data(), text.size());
      out_->advance_to(p + spaces + text.size());
    } else {
      size_ = add_sat(size_, add_sat(pending_, text.size()));
      if (size_ > OUTPUT_LIMIT) too_large();
    }
    pending_ = 0;
  }

  [[noreturn]] static void too_large() {
    throw FormatTooLarge("the formatted text would exceed 4294967296 bytes");
  }

  uint64_t width_;
  std::vector<bool>& flat_groups_;
  OutputText* out_;
  OutputPieces& pieces_;
  size_t next_group_ = 0;
  uint64_t column_ = 0;
  uint64_t line_indent_ = 0;  // the indentation the current line began with
  bool open_line_comment_ = false;
  uint64_t pending_ = 0;  // spaces not written yet: dropped by a line break
  uint64_t size_ = 0;     // of the text so far
  std::vector<Frame> frames_{Frame{0, false}};
  std::vector<bool> probe_;  // whether the frames opened inside a probe are flat
};

}  // namespace

struct DocStream::Passes {
  std::vector<bool> flat_groups;
  // the long texts written in the output while the stream lives
  OutputPieces pieces;
  OutputPieces* outer_pieces;
  Pass<false> deciding;
  Pass<true> writing;
  // what decide() decided: from where in the deciding pass's count, how much
  uint64_t decided_from = 0, decided = 0;
  Passes(uint64_t width, OutputText& out)
      : pieces(out),
        outer_pieces(DocStore::current().pieces()),
        deciding(width, flat_groups, nullptr, pieces),
        writing(0, flat_groups, &out, pieces) {}
};

DocStream::DocStream(uint64_t width, OutputText& out, uint64_t& total, bool& too_large)
    : passes_(new Passes(width, out)), width_(width), out_(out), total_(total), too_large_(too_large) {
  DocStore::current().print_pieces_into(&passes_->pieces);
}

DocStream::~DocStream() { DocStore::current().print_pieces_into(passes_->outer_pieces); }

void DocStream::append(Doc&& doc) {
  if (doc.nil()) return;
  pending_.append(std::move(doc));
}

void DocStream::flush(const Arena::Position& since) { print_waiting(since, false); }

void DocStream::flush_at_break(const Arena::Position& since) { print_waiting(since, true); }

void DocStream::print_waiting(const Arena::Position& since, bool at_break) {
  if (!pending_.nil() && !too_large_) {
    const DocNode* last = pending_.last();
    const DocNode::Kind ending = at_break ? DocNode::Kind::Line : DocNode::Kind::HardLine;
    if (last->kind != ending && last->then != ending)
      internal_fault("a layout piece printed before its end does not end on a line break");
    try {
      const uint64_t before = passes_->deciding.size();
      passes_->deciding.feed(pending_.first(), last);
      // a group decided flat where it would break: what it holds was not all there
      if (at_break && passes_->deciding.flat())
        internal_fault("a layout piece printed at a line break of a group it does not break");
      total_ += passes_->deciding.size() - before;
      if (total_ > OUTPUT_LIMIT) {
        too_large_ = true;
      } else {
        passes_->pieces.place(before, passes_->deciding.size() - before, false);
        passes_->writing.feed(pending_.first(), last);
        passes_->pieces.done();
        passes_->writing.forget_groups();
      }
    } catch (const FormatTooLarge&) {
      too_large_ = true;
    }
  }
  pending_ = Doc{};
  DocStore::current().release_to(since);
}

uint64_t DocStream::decide() {
  const uint64_t before = passes_->deciding.size();
  if (!pending_.nil()) passes_->deciding.feed(pending_.first(), pending_.last());
  passes_->decided_from = before;
  passes_->decided = passes_->deciding.end() - before;
  return passes_->decided;
}

void DocStream::write() {
  passes_->pieces.place(passes_->decided_from, passes_->decided, true);
  if (!pending_.nil()) passes_->writing.feed(pending_.first(), pending_.last());
  passes_->writing.end();
  passes_->pieces.done();
}

}  // namespace korvel
