// The layout document: what to print (texts), where a line may or must
// break, indentation and groups that stay on one line when they fit. The
// printer decides the breaks group by group within a line width.
//
// A document is one run of small nodes linked in print order, a nest or a
// group written as an opening node and a closing one around its content:
// joining two documents links the last node of one to the first of the
// other, so building a layout copies nothing, and a node costs 24 bytes
// (a short text included). A long list of short items is one Run node over
// a buffer of their texts, 2 bytes beside each text rather than a node.
// The nodes and their texts live in the DocStore of the format call.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/arena.h"
#include "syntax/output_text.h"

namespace korvel {

class OutputPieces;

struct DocNode {
  // Run: short texts one after the other, each followed by its own `then`
  // (see DocRun), printed exactly as a Text node per text would be.
  enum class Kind : uint8_t { Text, Line, SoftLine, HardLine, NestOpen, GroupOpen, Close, Run };
  // Texts up to this long are held in the node itself (most texts of a
  // long list are a short item or a comma).
  static constexpr size_t INLINE_TEXT = 12;

  DocNode* next;
  // Text: the bytes themselves (inline), or where they are in the store
  // and how many; Run: where its buffer is and how many bytes; NestOpen:
  // the indentation.
  char raw[INLINE_TEXT];
  Kind kind;
  // A Text that is a line comment: nothing may follow it on its line.
  bool line_comment;
  // A Text's length when its bytes are in `raw`, else NOT_INLINE, or
  // IN_OUTPUT for a text written in the output ahead of what is printed
  // (OutputPieces; `raw` holds its index there).
  uint8_t inline_size;
  static constexpr uint8_t NOT_INLINE = 0xFF;
  static constexpr uint8_t IN_OUTPUT = 0xFE;
  // Texts made as they are printed (DocTexts; `raw` holds where they come
  // from): a node of its own, no plain text.
  static constexpr uint8_t MADE_TEXTS = 0xFD;
  // A Text followed at once by a lone line break (a list's separator)
  // holds it here, printed as that node would be: Line, HardLine, or Text
  // for none.
  Kind then;

  std::string_view text() const;
  uint64_t indent() const;
};
static_assert(sizeof(DocNode) == 24);

// The nodes and texts of the documents of one format call, in an arena of
// their own: the syntax tree can go before the document is printed. A store
// is the thread's current one while it lives; every document is built in it.
class DocStore {
 public:
  DocStore();
  ~DocStore();
  DocStore(const DocStore&) = delete;
  DocStore& operator=(const DocStore&) = delete;

  static DocStore& current();
  DocNode* node(DocNode::Kind kind);
  // A node no document holds any more: the next node() takes it again.
  void recycle(DocNode* node);
  DocNode* text(std::string_view text);
  // A text whose bytes are already in memory the store owns (adopted) or
  // that outlives its documents (the call's source).
  DocNode* text_in_place(std::string_view text);
  DocNode* nest(uint64_t indent);
  // One value of a trivially destructible type, released with the nodes
  // built beside it.
  template <class T, class... Args>
  T* make(Args&&... args) {
    return arena_.make<T>(static_cast<Args&&>(args)...);
  }
  // Takes over a buffer from Arena::regrow_outside: freed with the store.
  void adopt(void* buffer) { arena_.adopt(buffer); }
  // Where the store stands, and going back there once no document built
  // since is used (the nodes recycled since go with them).
  Arena::Position position() const { return arena_.position(); }
  void release_to(const Arena::Position& pos) {
    arena_.release_to(pos);
    recycled_ = nullptr;
  }
  // The output a DocStream prints into while it lives, where long texts are
  // written ahead of what it printed; null for none.
  OutputPieces* pieces() const { return pieces_; }
  void print_pieces_into(OutputPieces* pieces) { pieces_ = pieces; }

 private:
  Arena arena_;
  DocStore* previous_;
  DocNode* recycled_ = nullptr;  // linked through `next`
  OutputPieces* pieces_ = nullptr;
};

// A run of nodes, or nothing (Nil). Move-only: each run is linked into one
// place of one document.
class Doc {
 public:
  Doc() = default;
  explicit Doc(DocNode* node) : first_(node), last_(node) {}
  Doc(Doc&& other) noexcept : first_(std::exchange(other.first_, nullptr)), last_(std::exchange(other.last_, nullptr)) {}
  Doc& operator=(Doc&& other) noexcept {
    first_ = std::exchange(other.first_, nullptr);
    last_ = std::exchange(other.last_, nullptr);
    return *this;
  }
  Doc(const Doc&) = delete;
  Doc& operator=(const Doc&) = delete;

  bool nil() const { return first_ == nullptr; }
  const DocNode* first() const { return first_; }
  const DocNode* last() const { return last_; }
  // Links `tail` after this run; `tail` is left Nil.
  void append(Doc&& tail);
  // A run of new nodes with the same content.
  Doc copy() const;
  // Links a copy of `doc` after this run.
  void append_copy(const Doc& doc);
  // Makes a run of short texts one text node, where every one of them is
  // a plain text (no line comment, no break held) and the first is not
  // empty: it prints as they do (the widths add up, and a line comment
  // before it moves the same blanks to the next line).
  void join_short_texts();
  // Adds `more` to the end of the run's last node where it is a short
  // non-empty text that is no line comment and `more` fits in it: that
  // prints exactly as a text node `more` after the run. False (nothing
  // changed) otherwise.
  bool extend_last_text(std::string_view more);

 private:
  DocNode* first_ = nullptr;
  DocNode* last_ = nullptr;
};

// Builds the Run nodes of a list as its items come: an item that is one
// short text (with its comma) goes into the open run, its node given back
// to the store; any other item closes the run. Each text is stored as its
// size, the break after it (DocNode::then) and its bytes, in a buffer that
// grows outside the store and is handed to it when the run closes.
class DocRun {
 public:
  DocRun() = default;
  // `joins_texts`: an item of several texts, each plain and the first not
  // empty (as Doc::join_short_texts joins them), goes into the run as one
  // text too, up to 255 bytes, its nodes given back.
  explicit DocRun(bool joins_texts) : joins_texts_(joins_texts) {}
  DocRun(const DocRun&) = delete;
  DocRun& operator=(const DocRun&) = delete;
  ~DocRun();
  // Whether `item` is a text a run holds: one short text, nothing after it.
  static bool holds(const Doc& item);
  // Links `separator` (a lone break, anything, or Nil: nothing between the
  // open run's last text and `item`) and then `item` at the end of
  // `joined`, `item` into the open run (opened at need) when it holds.
  // `breaks`, when given, gets each Run node made and each node that holds
  // a lone break of the separator: see harden_breaks. `source`, when given:
  // a text that is the bytes of `source` from `at` is held as that place.
  void append(Doc& joined, const Doc& separator, Doc&& item, std::vector<DocNode*>* breaks = nullptr) {
    append_item<false>(joined, separator, std::move(item), breaks, {}, 0);
  }
  void append_from(Doc& joined, const Doc& separator, Doc&& item, std::vector<DocNode*>* breaks,
                   std::string_view source, size_t at) {
    append_item<true>(joined, separator, std::move(item), breaks, source, at);
  }
  // Makes each Line that `breaks` records (appended with a separator that is
  // a lone Line) a HardLine: what the same appends with a HardLine made.
  static void harden_breaks(std::span<DocNode* const> breaks);
  // Closes the run: nothing more goes into it, its buffer is the store's.
  void close();

  // Calls f(text, then) for each text of a Run node; stops when f is false.
  template <class F>
  static bool for_each(const DocNode& run, F&& f);

 private:
  // A run's buffer starts with the source its texts may stand in (null for
  // none); each text is its size, its `then` (IN_SOURCE set when the text
  // is held as a place in that source) and its bytes or its place: an
  // offset, or, with NEAR, the few bytes (SKIP) between it and the end of
  // the run's text before it that stands in the source, as a list's items
  // follow one another there; without NEAR, SKIP set to SKIP_BYTE: those
  // bytes in one byte of their own (the comments of a chain's links, a
  // link's text apart).
  static constexpr size_t RUN_HEADER = sizeof(const char*);
  static constexpr size_t SOURCE_OFFSET = sizeof(uint32_t);
  static constexpr unsigned char THEN = 0x07, SKIP = 0x38, NEAR = 0x40, IN_SOURCE = 0x80;
  static constexpr unsigned SKIP_SHIFT = 3, MAX_SKIP = SKIP >> SKIP_SHIFT, SKIP_BYTE = 1, MAX_SKIP_BYTE = 0xFF;
  static_assert(static_cast<unsigned>(DocNode::Kind::Run) <= THEN, "a text's `then` fits below its place's bits");
  static size_t place_size(unsigned char flags) {
    if (flags & NEAR) return 0;
    return ((flags & SKIP) >> SKIP_SHIFT) == SKIP_BYTE ? 1 : SOURCE_OFFSET;
  }
  static size_t entry_size(const char* at) {
    const auto flags = static_cast<unsigned char>(at[1]);
    if (flags & IN_SOURCE) return 2 + place_size(flags);
    return 2 + static_cast<unsigned char>(at[0]);
  }
  const char* source_ = nullptr;  // of the open run
  uint64_t source_end_ = 0;       // where the open run's last text in the source ends
  bool has_source_end_ = false;
  template <bool FromSource>
  void append_item(Doc& joined, const Doc& separator, Doc&& item, std::vector<DocNode*>* breaks,
                   std::string_view source, size_t at);
  // The size of the texts `item`, which is not one text the run holds,
  // joins into one for the run, or -1.
  long joined_size(const Doc& item) const;
  bool joins_texts_ = false;
  DocNode* node_ = nullptr;  // the open run, the last node of its document
  char* data_ = nullptr;
  size_t capacity_ = 0;
  size_t used_ = 0;
  size_t last_then_ = 0;  // where the last text's `then` is
};

Doc doc_text(std::string_view text, bool line_comment = false);
// The same of a text of the call's source, which outlives every document of
// the call: its nodes point at the source's bytes, copied nowhere.
Doc doc_source_text(std::string_view text, bool line_comment = false);

// Texts a node prints that are made each time a pass of the printer goes
// over it, held nowhere: a long run of comments read again from the source.
class DocTexts {
 public:
  struct Sink {
    // One text, a line comment or not; false: no more are needed.
    virtual bool text(std::string_view text, bool line_comment) = 0;

   protected:
    ~Sink() = default;
  };
  virtual void each(Sink& sink) const = 0;

 protected:
  ~DocTexts() = default;
};
// One node that prints the texts of `texts` as text nodes would: each
// followed by a hard line break where `each_ends_line`, else each after a
// blank. `texts` outlives the printing of the document.
Doc doc_texts(const DocTexts& texts, bool each_ends_line);

// Storage a writer fills with one text that then becomes a text node of the
// current store where it stands: the renderer's text of a long node is
// neither copied nor held twice while its buffer grows (it grows by
// reallocation, doubling). While a DocStream prints, the text is written in
// its output (see OutputPieces), where it is printed.
class DocTextStorage final : public OutputStorage {
 public:
  DocTextStorage();
  DocTextStorage(const DocTextStorage&) = delete;
  DocTextStorage& operator=(const DocTextStorage&) = delete;
  ~DocTextStorage();
  char* grow(size_t used, size_t min_capacity, size_t& capacity) override;
  void finish(size_t used, bool ascii) override;
  void abandon(size_t used) override;
  // The finished text as a document, printed as doc_text of the same bytes.
  Doc take();

 private:
  char* data_ = nullptr;
  size_t capacity_ = 0;
  size_t used_ = 0;
  OutputPieces* pieces_;  // the output written into, or null
  uint32_t index_ = 0;    // of the text there
};
Doc doc_line();
Doc doc_soft_line();
Doc doc_hard_line();
// Nil when the content is Nil.
Doc doc_nest(uint64_t indent, Doc content);
// A nest's opening and closing nodes apart, for a nest whose content is
// printed as it is built: doc_nest(i, c) of content c that is not Nil is
// doc_nest_open(i), c, doc_nest_close().
Doc doc_nest_open(uint64_t indent);
Doc doc_nest_close();
Doc doc_group(Doc content);
// A group's opening and closing nodes apart, as the nest's are.
Doc doc_group_open();
Doc doc_group_close();
// The parts one after the other; Nil parts add nothing.
Doc doc_concat(std::vector<Doc> parts);
template <class... Parts>
  requires(sizeof...(Parts) > 1 && (std::is_same_v<std::remove_cvref_t<Parts>, Doc> && ...))
Doc doc_concat(Parts&&... parts) {
  Doc out;
  (out.append(std::move(parts)), ...);
  return out;
}
// The kept documents `doc_of(item)` of the items, each moved out, with a
// copy of the separator between each two.
template <class Items, class DocOf>
Doc doc_join_each(Items& items, const Doc& separator, DocOf doc_of) {
  Doc out;
  for (auto& item : items) {
    Doc& doc = doc_of(item);
    if (doc.nil()) continue;
    if (!out.nil()) out.append_copy(separator);
    out.append(std::move(doc));
  }
  return out;
}
inline Doc doc_join(std::vector<Doc> items, const Doc& separator) {
  return doc_join_each(items, separator, [](Doc& doc) -> Doc& { return doc; });
}

template <class F>
bool DocRun::for_each(const DocNode& run, F&& f) {
  const std::string_view bytes = run.text();
  const char* source;
  std::memcpy(&source, bytes.data(), sizeof source);
  if (source == nullptr) {
    // no text of the run stands in a source
    for (size_t at = RUN_HEADER; at < bytes.size();) {
      const size_t size = static_cast<unsigned char>(bytes[at]);
      if (!f(bytes.substr(at + 2, size), static_cast<DocNode::Kind>(bytes[at + 1]))) return false;
      at += 2 + size;
    }
    return true;
  }
  uint64_t source_end = 0;
  for (size_t at = RUN_HEADER; at < bytes.size();) {
    const size_t size = static_cast<unsigned char>(bytes[at]);
    const auto flags = static_cast<unsigned char>(bytes[at + 1]);
    std::string_view text;
    if (flags & IN_SOURCE) {
      uint64_t offset = source_end + ((flags & SKIP) >> SKIP_SHIFT);
      if (place_size(flags) == 1) {
        offset = source_end + static_cast<unsigned char>(bytes[at + 2]);
      } else if (!(flags & NEAR)) {
        uint32_t far;
        std::memcpy(&far, bytes.data() + at + 2, sizeof far);
        offset = far;
      }
      text = std::string_view(source + offset, size);
      source_end = offset + size;
    } else {
      text = bytes.substr(at + 2, size);
    }
    if (!f(text, static_cast<DocNode::Kind>(flags & THEN))) return false;
    at += entry_size(bytes.data() + at);
  }
  return true;
}

bool doc_contains_hard_line(const Doc& doc);

// What the printer counts of a document without comments when it probes a
// group holding it: its width printed flat (a blank for each Line), or
// UINT64_MAX from a hard line break on, which no group holds flat.
uint64_t doc_flat_width(const Doc& doc);

// Output that cannot be held (an indentation of astronomical width).
struct FormatTooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Lays a document out within `width` characters per line where groups
// allow it, in two passes: the first decides every group and counts the
// text's size (throwing FormatTooLarge when it would pass 4294967296 bytes,
// before any of it is written), the second writes the text, at its exact
// size. The document is printed as it is built: what waits is decided and
// written piece by piece, each piece before the next one is built, so that
// a long layout never stands whole beside the tree. A piece printed before
// the last ends with a hard line break, or with a Line of a group that
// surely breaks: every group before that break is decided within the piece
// (a probe goes no further than such a break), as it is in the whole
// document. `total` counts the text of every batch of
// the call; `too_large` is set once a piece would pass the limit, and
// nothing more is written then.
class DocStream {
 public:
  DocStream(uint64_t width, OutputText& out, uint64_t& total, bool& too_large);
  ~DocStream();
  DocStream(const DocStream&) = delete;
  DocStream& operator=(const DocStream&) = delete;
  // Links `doc` after what waits to be printed.
  void append(Doc&& doc);
  // Prints what waits, which ends with a hard line break, and gives the
  // store back to `since`: nothing built since is used any more.
  void flush(const Arena::Position& since);
  // The same for what waits ending with a Line inside a group that it
  // surely breaks: past the line width before that Line, whatever column
  // the group starts at (doc_flat_width of its content so far beyond
  // width()). The printer decides that group and every one before the
  // Line within what waits, as it does in the whole document.
  void flush_at_break(const Arena::Position& since);
  uint64_t width() const { return width_; }
  // Decides what waits, the end of the document: the size of its text
  // (FormatTooLarge past the limit a document has).
  uint64_t decide();
  // Writes what decide() decided.
  void write();

 private:
  struct Passes;
  void print_waiting(const Arena::Position& since, bool at_break);
  std::unique_ptr<Passes> passes_;
  uint64_t width_;
  OutputText& out_;
  uint64_t& total_;
  bool& too_large_;
  Doc pending_;
};

}  // namespace korvel
