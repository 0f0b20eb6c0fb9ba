// The entry of the tree comparison (compare/comparer.h): the statement lists,
// the messages, and each statement sent to its family's unit.
#include "frontend/api/tree_compare.h"

#include "frontend/api/compare/comparer.h"
#include "frontend/api/excerpt.h"

namespace korvel {
namespace tree_compare {

std::string_view slice(std::string_view text, Span span) {
  if (is_unknown(span) || span.start > span.end || span.end > text.size()) return {};
  return text.substr(span.start, span.end - span.start);
}

std::string describe(std::string_view variant) {
  if (variant == "Literal") return "a literal";
  if (variant == "Column" || variant == "Identifier" || variant == "CompoundIdentifier") return "a name";
  std::string text = "`";
  text += variant;
  text += '`';
  return text;
}

std::string Comparer::message(std::string_view fallback) const {
  if (too_deep_) return "the statement nests too deeply to check what the target dialect reads";
  if (!found_) return std::string(fallback);
  std::string text = "the target dialect reads `";
  text += found_text_;
  text += "` ";
  text += found_how_.empty() ? std::string("differently") : "as " + found_how_;
  return text;
}

bool Comparer::differs(Span, Span in_target, std::string how) {
  if (found_ || is_unknown(in_target)) return false;
  found_ = true;
  found_text_ = quoted_construct(slice(b_.source, in_target));
  found_how_ = std::move(how);
  return false;
}

bool Comparer::same_apart(const Statement& a, const Statement& b) {
  if (!guard_.ok()) {
    too_deep_ = true;
    return false;
  }
  if (a.v.index() != b.v.index()) return variant_differs(a, b);
  bool ok = false;
  switch (statement_family(a)) {
#define KORVEL_COMPARE_FAMILY_CASE_(Family, List) \
  case StatementFamily::Family:                   \
    ok = same_statements_##Family(a, b);          \
    break;
    KORVEL_STATEMENT_VARIANT_FAMILIES(KORVEL_COMPARE_FAMILY_CASE_)
#undef KORVEL_COMPARE_FAMILY_CASE_
  }
  return ok || differs(span_of(a), span_of(b));
}

}  // namespace tree_compare

std::optional<std::string> first_tree_difference(const ComparedTrees& expected, const ComparedTrees& found,
                                                 const RenderOptions& target) {
  if (expected.statements.size() != found.statements.size()) {
    return "the target dialect reads " + std::to_string(found.statements.size()) + " statements, not " +
           std::to_string(expected.statements.size());
  }
  const tree_compare::Side a{SymbolResolver(expected.symbols), expected.source, expected.dialect};
  const tree_compare::Side b{SymbolResolver(found.symbols), found.source, found.dialect};
  tree_compare::Comparer comparer(a, b, target);
  for (size_t i = 0; i < expected.statements.size(); ++i) {
    if (!comparer.same(expected.statements[i], found.statements[i]))
      return comparer.message("the target dialect reads the text as another statement");
  }
  return std::nullopt;
}

}  // namespace korvel
