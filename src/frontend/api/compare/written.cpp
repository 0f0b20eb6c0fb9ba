// The read-back of what the printer wrote by a meaning row
// (syntax/render/substitutions.h): the target's node at a recorded node of
// the source is the row's where it holds exactly the bytes the row wrote,
// and every operand the row wrote the ordinary way is compared, as any node
// is, with the target's node of that operand's bytes. So the row's meaning
// is decided once, by the printer that writes it; nothing here knows a row.
#include <algorithm>
#include <numeric>
#include <utility>

#include "frontend/api/compare/comparer.h"
#include "syntax/walk/walk.h"

namespace korvel::tree_compare {

std::optional<WrittenIndex> WrittenIndex::of(const SubstitutionRecord* record, size_t at, size_t text_size) {
  if (record == nullptr || record->empty()) return std::nullopt;
  WrittenIndex index;
  index.record_ = record;
  index.at_ = uint32_t(at);
  // a row of an earlier batch may name a node whose memory a later batch's
  // tree took again: only the rows written into this text count
  for (uint32_t i = 0; i < record->rows.size(); ++i) {
    const Substitution& s = record->rows[i];
    if (s.start >= at && s.end <= at + text_size) index.rows_.push_back(i);
  }
  if (index.rows_.empty()) return std::nullopt;
  std::stable_sort(index.rows_.begin(), index.rows_.end(),
                   [&](uint32_t x, uint32_t y) { return record->rows[x].node < record->rows[y].node; });
  index.nodes_.reserve(index.rows_.size());
  for (uint32_t i : index.rows_) index.nodes_.push_back(record->rows[i].node);
  return index;
}

std::span<const uint32_t> WrittenIndex::of_node(const void* node) const {
  const auto [first, last] = std::equal_range(nodes_.begin(), nodes_.end(), node);
  return std::span<const uint32_t>(rows_).subspan(size_t(first - nodes_.begin()), size_t(last - first));
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether a node of `span` holds the bytes [start, end) of `text`: those
// bytes but blanks and parentheses around them (a node's span leaves out
// the parentheses it is written in, and a prefix operation's or an
// operation's span those of its last or first operand).
bool holds_bytes(Span span, uint32_t start, uint32_t end, std::string_view text) {
  if (span.start < start || span.end > end || span.start > span.end) return false;
  for (uint32_t i = start; i < span.start; ++i)
    if (text[i] != '(' && !is_blank(text[i])) return false;
  for (uint32_t i = span.end; i < end; ++i)
    if (text[i] != ')' && !is_blank(text[i])) return false;
  return true;
}

// The outermost expression under a node whose span holds the bytes of an
// operand, in walk order.
class WrittenNodeFinder : public Visitor<WrittenNodeFinder> {
 public:
  WrittenNodeFinder(uint32_t start, uint32_t end, std::string_view text) : start_(start), end_(end), text_(text) {}

  // compared before its children, which are walked only where its bytes
  // reach over the operand's
  void visit_expr(const Expr& e) {
    if (found_ != nullptr) return;
    const Span span = span_of(e);
    if (!is_unknown(span)) {
      if (holds_bytes(span, start_, end_, text_)) {
        found_ = &e;
        return;
      }
      if (span.start > end_ || span.end < start_) return;
    }
    walk::walk_default(*this, e);
  }
  static constexpr bool loops_over_left_spines = true;
  bool is_finished() const { return found_ != nullptr; }
  const Expr* found() const { return found_; }

 private:
  uint32_t start_, end_;
  std::string_view text_;
  const Expr* found_ = nullptr;
};

}  // namespace

template <class T>
std::optional<bool> Comparer::same_as_written_node(const T& a, const T& b, const WrittenOperand* within) {
  const WrittenIndex& written = *b_.written;
  const std::span<const uint32_t> rows = written.of_node(&a);
  if (rows.empty()) [[likely]] return std::nullopt;
  const std::string_view text = b_.source.plain();
  const uint32_t at = written.at();
  const Span read = span_of(b);
  bool asked = false;
  for (uint32_t i : rows) {
    const Substitution& s = written.row(i);
    // (a link's row names the operation, which may lie where its node does)
    if (s.family == MeaningFamily::OperatorLink) continue;
    if (within != nullptr && (i == within->row || s.start < within->start || s.end > within->end)) continue;
    asked = true;
    if (!holds_bytes(read, s.start - at, s.end - at, text)) continue;
    for (uint32_t k = 0, n = s.first_operand; k < s.operand_count; ++n) {
      const WrittenOperand& o = written.operand(n);
      if (o.row != i) continue;  // an operand of a row written inside this one
      ++k;
      WrittenNodeFinder finder(o.start - at, o.end - at, text);
      visit_node(finder, b);
      const Expr& operand = *static_cast<const Expr*>(o.node);
      if (finder.found() == nullptr) return differs(span_of(operand), read, kind_of(operand));
      if (!same_written_operand(operand, *finder.found(), o, o.node == s.node)) return false;
    }
    return true;
  }
  if (!asked) return std::nullopt;
  // the target read the row's text as part of another node, or as several
  return differs(span_of(a), read, kind_of(a));
}

std::optional<bool> Comparer::same_as_written(const Expr& a, const Expr& b) {
  // the node a row wrote as its own operand (sqlite's 0 in NULLIF(0, 0))
  // is compared there the ordinary way, or by a row written within it (the
  // target's IS NULL of an IS UNKNOWN whose text a text operand's row wrote)
  if (&a == ordinary_node_) return same_as_written_node(a, b, ordinary_within_);
  return same_as_written_node(a, b);
}

std::optional<bool> Comparer::same_as_written(const DataType& a, const DataType& b) {
  std::optional<bool> written = same_as_written_node(a, b);
  // a type row writes a built-in type of the target: a name the target's
  // engine knows no built-in type by is another type. A name it means a
  // type of another kind by is the type the row put in the source's place
  // (mysql's BINARY as sqlite's BLOB); one of the source's own kind is
  // compared as the name it is, as where no row wrote it
  if (written && *written && is_free_form(b)) [[unlikely]] {
    const std::optional<DataType> meant = builtin_type_of(b, b_);
    if (!meant) return differs(span_of(a), span_of(b), "DataType::BuiltIn", kind_of(b));
    const std::optional<DataType> source_meant = builtin_type_of(a, a_);
    if (meant->v.index() != (source_meant ? *source_meant : a).v.index()) return true;
    return std::nullopt;
  }
  return written;
}

std::optional<bool> Comparer::same_link_as_written(const Expr::BinaryOp& a, const Expr::BinaryOp& b) {
  const WrittenIndex& written = *b_.written;
  const std::span<const uint32_t> rows = written.of_node(&a);
  if (rows.empty()) [[likely]] return std::nullopt;
  const std::string_view text = b_.source.plain();
  const uint32_t at = written.at();
  bool asked = false;
  for (uint32_t i : rows) {
    const Substitution& s = written.row(i);
    if (s.family != MeaningFamily::OperatorLink) continue;
    asked = true;
    if (!holds_bytes(b.meta.span, s.start - at, s.end - at, text)) break;
    // its operands but the left one, which the chain compares, lie in its
    // right operand
    for (uint32_t k = 0, n = s.first_operand; k < s.operand_count; ++n) {
      const WrittenOperand& o = written.operand(n);
      if (o.row != i) continue;
      ++k;
      if (o.node == a.left.get()) continue;
      WrittenNodeFinder finder(o.start - at, o.end - at, text);
      visit_node(finder, *b.right);
      const Expr& operand = *static_cast<const Expr*>(o.node);
      if (finder.found() == nullptr) return differs(span_of(operand), span_of(*b.right), kind_of(operand));
      if (!same_written_operand(operand, *finder.found(), o, false)) return false;
    }
    return true;
  }
  if (!asked) return std::nullopt;
  // the target read the link's text as part of another node, or as several
  return differs(a.meta.span, b.meta.span, "Expr::BinaryOp");
}

bool Comparer::same_written_operand(const Expr& a, const Expr& b, const WrittenOperand& written, bool row_node) {
  // rows written within rows' operands recurse here, past the chains' loops
  if (!guard_.ok()) [[unlikely]] {
    too_deep_ = true;
    return false;
  }
  const void* const outer = std::exchange(ordinary_node_, row_node ? &a : nullptr);
  const WrittenOperand* const outer_within = std::exchange(ordinary_within_, &written);
  const bool ok = same(a, b);
  ordinary_node_ = outer;
  ordinary_within_ = outer_within;
  return ok;
}

}  // namespace korvel::tree_compare
