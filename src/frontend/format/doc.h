// The layout document: what to print (texts), where a line may or must
// break, indentation and groups that stay on one line when they fit. The
// printer decides the breaks group by group within a line width.
//
// A document is one run of small nodes linked in print order, a nest or a
// group written as an opening node and a closing one around its content:
// joining two documents links the last node of one to the first of the
// other, so building a layout copies nothing, and a node costs 24 bytes
// (a short text included).
// The nodes and their texts live in the DocStore of the format call.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/arena.h"
#include "syntax/output_text.h"

namespace korvel {

struct DocNode {
  enum class Kind : uint8_t { Text, Line, SoftLine, HardLine, NestOpen, GroupOpen, Close };
  // Texts up to this long are held in the node itself (most texts of a
  // long list are a short item or a comma).
  static constexpr size_t INLINE_TEXT = 12;

  DocNode* next;
  // Text: the bytes themselves (inline), or where they are in the store
  // and how many; NestOpen: the indentation.
  char raw[INLINE_TEXT];
  Kind kind;
  // A Text that is a line comment: nothing may follow it on its line.
  bool line_comment;
  // A Text's length when its bytes are in `raw`, else NOT_INLINE.
  uint8_t inline_size;
  static constexpr uint8_t NOT_INLINE = 0xFF;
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
  DocNode* text(std::string_view text);
  // A text whose bytes are already in memory the store owns (adopted).
  DocNode* text_in_place(std::string_view text);
  DocNode* nest(uint64_t indent);
  // Takes over a buffer from Arena::regrow_outside: freed with the store.
  void adopt(void* buffer) { arena_.adopt(buffer); }

 private:
  Arena arena_;
  DocStore* previous_;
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
  // Adds `more` to the end of the run's last node where it is a short
  // non-empty text that is no line comment and `more` fits in it: that
  // prints exactly as a text node `more` after the run. False (nothing
  // changed) otherwise.
  bool extend_last_text(std::string_view more);

 private:
  DocNode* first_ = nullptr;
  DocNode* last_ = nullptr;
};

Doc doc_text(std::string_view text, bool line_comment = false);

// Storage a writer fills with one text that then becomes a text node of the
// current store where it stands: the renderer's text of a long node is
// neither copied nor held twice while its buffer grows (it grows by
// reallocation, doubling).
class DocTextStorage final : public OutputStorage {
 public:
  DocTextStorage() = default;
  DocTextStorage(const DocTextStorage&) = delete;
  DocTextStorage& operator=(const DocTextStorage&) = delete;
  ~DocTextStorage();
  char* grow(size_t used, size_t min_capacity, size_t& capacity) override;
  void finish(size_t used, bool ascii) override;
  // The finished text as a document, printed as doc_text of the same bytes.
  Doc take();

 private:
  char* data_ = nullptr;
  size_t capacity_ = 0;
  size_t used_ = 0;
};
Doc doc_line();
Doc doc_soft_line();
Doc doc_hard_line();
// Nil when the content is Nil.
Doc doc_nest(uint64_t indent, Doc content);
Doc doc_group(Doc content);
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

bool doc_contains_hard_line(const Doc& doc);

// Output that cannot be held (an indentation of astronomical width).
struct FormatTooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Lays a document out within `width` characters per line where groups
// allow it. Made in two passes over the document: the first decides every
// group and counts the text's size (throwing FormatTooLarge when it would
// pass 4294967296 bytes, before any of it is written), the second writes
// the text, at its exact size, wherever the caller wants it.
class DocPrinter {
 public:
  DocPrinter(const Doc& doc, uint64_t width);
  uint64_t size() const { return size_; }
  void write(OutputText& out);

 private:
  const Doc& doc_;
  std::vector<bool> flat_groups_;  // each group's decision, in print order
  uint64_t size_ = 0;
};

}  // namespace korvel
