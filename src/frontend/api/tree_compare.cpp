// The entry of the tree comparison (compare/comparer.h): the statement lists,
// the messages, and each statement sent to its class's unit.
#include "frontend/api/tree_compare.h"

#include "frontend/api/compare/comparer.h"
#include "frontend/api/excerpt.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/division.h"
#include "syntax/render/refusals.h"

namespace korvel {
namespace tree_compare {

std::string_view slice(std::string_view text, Span span) {
  if (is_unknown(span) || span.start > span.end || span.end > text.size()) return {};
  return text.substr(span.start, span.end - span.start);
}

std::string Comparer::message(std::string_view fallback) const {
  const std::string_view target = b_.dialect ? dialect_name(*b_.dialect) : std::string_view("the target dialect");
  if (too_deep_) return refusal_text(Refusal::TooDeep, {target});
  if (!found_) return std::string(target) + std::string(fallback);
  // the input's construct, quoted and placed by the input's bytes; where the
  // input's span is not known (a document's node), the target's text
  const Span span = balanced_span(a_.source, found_span_);
  const bool in_input = !refused_text(a_.source, span).empty();
  const std::string text = in_input ? refused_text(a_.source, span) : found_target_text_;
  const std::string construct = construct_words(found_kind_);
  std::string out;
  if (found_kind_ == "DataType::Array" && found_reading_.starts_with("DataType::")) {
    out = refusal_text(Refusal::NoArrayType, {target, text});
  } else if (found_kind_.starts_with("Expr::Literal::") && !found_reading_.empty() && found_reading_ != found_kind_) {
    // a typed literal the target reads as something else: it has none
    const std::string reading = found_reading_.find("::") == std::string::npos ? found_reading_
                                                                                : reading_words(found_reading_);
    out = refusal_text(Refusal::NoLiteral,
                       {target, std::string_view(construct).substr(construct.starts_with("the ") ? 4 : 0), reading,
                        text});
  } else if (found_reading_.empty() || found_reading_ == found_kind_) {
    std::string member(found_member_);
    for (char& c : member) c = c == '_' ? ' ' : c;
    out = member.empty() ? refusal_text(Refusal::ReadsOtherwise, {target, construct, text})
                         : refusal_text(Refusal::ReadsOtherwiseIn, {target, construct, member, text});
  } else {
    std::string reading =
        found_reading_.find("::") == std::string::npos && found_reading_.find(' ') != std::string::npos
            ? found_reading_  // already words
            : reading_words(found_reading_);
    // a built-in type by the target's text of it
    if (reading.empty()) reading = "the built-in type `" + found_target_text_ + "`";
    out = refusal_text(Refusal::ReadsAs, {target, construct, reading, text});
  }
  if (in_input) out += at_bytes(span);
  return out;
}

bool Comparer::differs(Span in_source, Span in_target, std::string kind, std::string reading) {
  if (found_ || is_unknown(in_target)) return false;
  found_ = true;
  found_span_ = in_source;
  found_target_text_ = refused_text(b_.source, in_target);
  found_kind_ = std::move(kind);
  found_reading_ = std::move(reading);
  found_member_ = pending_member_;
  return false;
}

bool Comparer::same_apart(const Statement& a, const Statement& b) {
  if (!guard_.ok()) {
    too_deep_ = true;
    return false;
  }
  if (a.v.index() != b.v.index()) return variant_differs(a, b);
  bool ok = false;
  switch (statement_class(a)) {
#define KORVEL_COMPARE_CLASS_CASE_(Class, List)   \
  case StatementClass::Class:                     \
    ok = same_statements_##Class(a, b);           \
    break;
    KORVEL_STATEMENT_VARIANT_CLASSES(KORVEL_COMPARE_CLASS_CASE_)
#undef KORVEL_COMPARE_CLASS_CASE_
  }
  return ok || differs(span_of(a), span_of(b));
}

}  // namespace tree_compare

std::optional<std::string> first_tree_difference(const ComparedTrees& expected, const ComparedTrees& found,
                                                 const RenderOptions& target) {
  if (expected.statements.size() != found.statements.size()) {
    return refusal_text(Refusal::StatementCount,
                        {found.dialect ? dialect_name(*found.dialect) : std::string_view("the target dialect"),
                         std::to_string(found.statements.size()), std::to_string(expected.statements.size())});
  }
  const tree_compare::Side a{SymbolResolver(expected.symbols), expected.source, expected.dialect};
  const tree_compare::Side b{SymbolResolver(found.symbols), found.source, found.dialect};
  tree_compare::Comparer comparer(a, b, target);
  const VisiblyIntegerScope integers;  // the divisions' operands of the expected trees
  for (size_t i = 0; i < expected.statements.size(); ++i) {
    if (!comparer.same(expected.statements[i], found.statements[i]))
      return comparer.message(" reads the text as another statement");
  }
  return std::nullopt;
}

}  // namespace korvel
