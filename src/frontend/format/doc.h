// The layout document: what to print (texts), where a line may or must
// break, indentation and groups that stay on one line when they fit. The
// printer decides the breaks group by group within a line width.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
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
// The kept items with a copy of the separator between each two.
Doc doc_join(std::vector<Doc> items, const Doc& separator);

bool doc_contains_hard_line(const Doc& doc);

// Output that cannot be held (an indentation of astronomical width).
struct FormatTooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Lays the document out within `width` characters per line where groups
// allow it. Throws FormatTooLarge when the text would not fit in memory.
std::string print_doc(const Doc& doc, uint64_t width);

}  // namespace korvel
