// The layout document: what to print (texts), where a line may or must
// break, indentation and groups that stay on one line when they fit. The
// printer decides the breaks group by group within a line width.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvel {

struct Doc {
  enum class Kind : uint8_t { Nil, Text, Line, SoftLine, HardLine, Concat, Nest, Group };
  Kind kind = Kind::Nil;
  // A Text that is a line comment: nothing may follow it on its line.
  bool line_comment = false;
  uint64_t indent = 0;      // Nest
  std::string text;         // Text
  std::vector<Doc> parts;   // Concat: the parts; Nest and Group: the content
};

Doc doc_text(std::string text, bool line_comment = false);
Doc doc_line();
Doc doc_soft_line();
Doc doc_hard_line();
// Nil when the content is Nil.
Doc doc_nest(uint64_t indent, Doc content);
Doc doc_group(Doc content);
// Drops Nil parts; no part left gives Nil, one part gives that part.
Doc doc_concat(std::vector<Doc> parts);
// The same over parts given one by one, each moved in (a braced list would
// copy every part, and with it the whole subtree below).
template <class... Parts>
  requires(sizeof...(Parts) > 1 && (std::is_same_v<std::remove_cvref_t<Parts>, Doc> && ...))
Doc doc_concat(Parts&&... parts) {
  std::vector<Doc> list;
  list.reserve(sizeof...(Parts));
  (list.push_back(std::forward<Parts>(parts)), ...);
  return doc_concat(std::move(list));
}
// The kept items with a copy of the separator between each two.
Doc doc_join(std::vector<Doc> items, const Doc& separator);

bool doc_contains_hard_line(const Doc& doc);

// Output that cannot be held (an indentation of astronomical width).
struct FormatTooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Lays the document out within `width` characters per line where groups
// allow it. Throws FormatTooLarge when the text would pass 4294967296 bytes,
// before any of it is written.
std::string print_doc(const Doc& doc, uint64_t width);

}  // namespace korvel
