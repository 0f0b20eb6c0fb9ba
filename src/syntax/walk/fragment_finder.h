// The fragment finder: the first statement, query, expression or data type,
// in walk order, whose own node id is the requested one, rendered alone.
// Only these four kinds are compared: an identifier, a literal record, a
// select item, a function-call record and every other node are passed over
// even when their id matches, since none of them can be rendered on its own.
//
// The printer is the caller's (the renderer with a strict-symbol context):
// `bool print(const T& node, std::string& out)` for the four kinds. False
// means the printer refused the matched node (a depth limit, a form it cannot
// print); the printer keeps why, and the search ends with no result.
#pragma once
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "syntax/meta_of.h"
#include "syntax/walk/walk.h"

namespace korvel {

template <class Printer>
class FragmentFinder : public Visitor<FragmentFinder<Printer>> {
 public:
  // `within`: the span of the node sought, when known; a select item that
  // does not hold it (its expression and alias lie in its span) is passed
  // over whole.
  FragmentFinder(NodeId target, const Printer& printer, std::optional<Span> within = std::nullopt)
      : target_(target), printer_(printer), within_(within) {}

  template <class T>
  bool node_entered(const T& node) {
    if constexpr (std::is_same_v<T, SelectItem>) {
      if (within_) {
        const Span s = span_of(node);
        if (!is_unknown(s) && (s.start > within_->start || s.end < within_->end)) return false;
      }
    }
    return true;
  }

  void visit_statement(const Statement& node) { find(node); }
  void visit_query(const Query& node) { find(node); }
  void visit_expr(const Expr& node) { find(node); }
  void visit_data_type(const DataType& node) { find(node); }

  bool is_finished() const { return result_.has_value() || refused_; }
  // The matched node's printer failed: no result, and nothing more is compared.
  bool refused() const { return refused_; }
  // Every node is compared before its children are walked.
  static constexpr bool loops_over_left_spines = true;

  const std::optional<std::string>& result() const { return result_; }
  std::optional<std::string> take_result() { return std::move(result_); }

 private:
  // Compared before any of its children; once matched, nothing below or after
  // it is visited.
  template <class T>
  void find(const T& node) {
    if (is_finished()) return;
    const Meta* meta = meta_of(node);
    if (meta != nullptr && meta->node_id == target_) {
      std::string text;
      if (printer_.print(node, text)) {
        result_ = std::move(text);
      } else {
        refused_ = true;
      }
      return;
    }
    walk::walk_default(*this, node);
  }

  NodeId target_;
  const Printer& printer_;
  std::optional<Span> within_;
  std::optional<std::string> result_;
  bool refused_ = false;
};

inline constexpr std::string_view FRAGMENT_SEARCH_TOO_DEEP =
    "parse document nests too deeply to search for a fragment (the native stack ran short)";

// Searches the statements in document order; nothing when no node of the four
// kinds carries `target`, or when the printer refused the matched node (the
// printer then holds the reason).
template <class Printer>
std::expected<std::optional<std::string>, std::string> find_fragment(std::span<const Statement> statements,
                                                                     NodeId target, const Printer& printer,
                                                                     std::optional<Span> within = std::nullopt) {
  FragmentFinder<Printer> finder(target, printer, within);
  for (const Statement& statement : statements) {
    finder.visit_statement(statement);
    if (finder.is_finished()) break;
    if (finder.stack_exhausted()) return std::unexpected(std::string(FRAGMENT_SEARCH_TOO_DEEP));
  }
  return finder.take_result();
}

}  // namespace korvel
