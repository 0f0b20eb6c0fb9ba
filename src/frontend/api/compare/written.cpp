// The read-back of what the printer wrote by a meaning row
// (syntax/render/substitutions.h): the target's node at a recorded node of
// the source is the row's where it holds exactly the bytes the row wrote,
// and every operand the row wrote the ordinary way is compared, as any node
// is, with the target's node of that operand's bytes. So the row's meaning
// is decided once, by the printer that writes it; nothing here knows a row.
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "frontend/api/compare/comparer.h"
#include "syntax/ast/items.h"
#include "syntax/ast/dml.h"
#include "syntax/ast/routine.h"
#include "syntax/ast/session.h"
#include "syntax/ast/statement.h"
#include "syntax/ast/transaction.h"
#include "syntax/ast/utility.h"
#include "syntax/render/facts/meanings.h"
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
    if (s.start >= at && s.end <= at + text_size) {
      index.rows_.push_back(i);
      index.families_ |= 1u << unsigned(s.family);
    }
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
// operation's span those of its last or first operand). The bytes are
// read, not counted: the tree they are matched to may be a document's, and
// which node matches decides the reading back.
bool holds_bytes(Span span, uint32_t start, uint32_t end, std::string_view text) {
  if (span.start < start || span.end > end || span.start > span.end) return false;
  for (uint32_t i = start; i < span.start; ++i)
    if (text[i] != '(' && !is_blank(text[i])) return false;
  for (uint32_t i = span.end; i < end; ++i)
    if (text[i] != ')' && !is_blank(text[i])) return false;
  return true;
}

// The bytes of a node: a name's from its first part to its last.
template <class T>
Span written_span_of(const T& node) {
  if constexpr (std::is_same_v<T, ObjectName>) {
    if (node.size() == 0) return UNKNOWN_SPAN;
    const Span first = span_of(*node.begin());
    const Span last = span_of(node.begin()[node.size() - 1]);
    return is_unknown(first) || is_unknown(last) ? UNKNOWN_SPAN : Span{first.start, last.end};
  } else {
    return span_of(node);
  }
}

// The outermost node of an operand's kind (written_kind) under a node
// whose span holds the operand's bytes, in walk order.
class WrittenNodeFinder : public Visitor<WrittenNodeFinder> {
 public:
  WrittenNodeFinder(uint32_t start, uint32_t end, const void* kind, std::string_view text)
      : start_(start), end_(end), kind_(kind), text_(text) {}

  // each node compared before its children, which are walked only where
  // its bytes reach over the operand's
  template <class T>
  bool node_entered(const T& node) {
    if (found_ != nullptr) return false;
    const Span span = written_span_of(node);
    if (is_unknown(span)) return true;
    if (written_kind<T>() == kind_ && holds_bytes(span, start_, end_, text_)) {
      found_ = &node;
      return false;
    }
    return span.start <= end_ && span.end >= start_;
  }
  // a statement another holds is an operand whole or holds none
  void visit_statement(const Statement&) {}
  // A chain is walked link by link, down the links whose bytes reach over
  // the operand's alone: an operand of a link a row wrote lies right below
  // it, and the chain's loop would enter every link below first.
  static constexpr bool loops_over_left_spines = false;
  bool is_finished() const { return found_ != nullptr; }
  const void* found() const { return found_; }

 private:
  uint32_t start_, end_;
  const void* kind_;
  std::string_view text_;
  const void* found_ = nullptr;
};

// Where the finder starts under `node`: a call of many arguments
// (CONCAT(a, b, ...), which a row writes for a || b || ...) is entered at
// the argument that reaches the operand's first byte, found by halves (the
// read-back's arguments lie in the order of their bytes, and those before
// it can hold no later bytes), so that finding each of its operands walks
// no argument before it. Null: the node itself.
const FunctionArg* argument_reaching(const Expr& node, uint32_t start) {
  constexpr uint32_t FEW_ARGUMENTS = 16;
  const auto* f = std::get_if<Expr::Function>(&node.v);
  if (f == nullptr || f->call->args.size() < FEW_ARGUMENTS) [[likely]]
    return nullptr;
  const List<FunctionArg>& args = f->call->args;
  uint32_t low = 0, high = args.size();
  while (low < high) {
    const uint32_t mid = low + (high - low) / 2;
    if (args[mid].meta.span.end < start) low = mid + 1;
    else high = mid;
  }
  return low < args.size() ? &args[low] : nullptr;
}

// The outermost node of the kind `kind` under `node` whose span holds the
// bytes [start, end) of `text` (WrittenNodeFinder), or null.
template <class U>
const void* find_written_node(const U& node, uint32_t start, uint32_t end, const void* kind, std::string_view text) {
  if constexpr (std::is_same_v<U, Expr>) {
    if (const FunctionArg* arg = argument_reaching(node, start)) [[unlikely]] {
      WrittenNodeFinder finder(start, end, kind, text);
      visit_node(finder, *arg);
      if (finder.found() != nullptr) return finder.found();
    }
  }
  WrittenNodeFinder finder(start, end, kind, text);
  visit_node(finder, node);
  return finder.found();
}

// Whether `row` is a statement form row of the node type T.
template <class T>
constexpr bool is_statement_meaning_of(StatementMeaning row) {
#define KORVEL_STATEMENT_MEANING_OF_(name, node, ...) \
  if (row == StatementMeaning::name) return std::is_same_v<T, node>;
  KORVEL_STATEMENT_MEANINGS(KORVEL_STATEMENT_MEANING_OF_)
#undef KORVEL_STATEMENT_MEANING_OF_
  return false;
}

// The node types the comparison asks of the records (KORVEL_STATEMENT_MEANING_NODES,
// compare/comparer.h) are those of the rows, each of some row.
#define KORVEL_STATEMENT_MEANING_NODE_LISTED_(name, node, ...) \
  static_assert(has_statement_meanings<node>, "a statement form row of a node type the comparison does not ask");
KORVEL_STATEMENT_MEANINGS(KORVEL_STATEMENT_MEANING_NODE_LISTED_)
#undef KORVEL_STATEMENT_MEANING_NODE_LISTED_
template <class T>
constexpr bool of_some_statement_meaning() {
#define KORVEL_STATEMENT_MEANING_NODE_IS_(name, node, ...) || std::is_same_v<T, node>
  return false KORVEL_STATEMENT_MEANINGS(KORVEL_STATEMENT_MEANING_NODE_IS_);
#undef KORVEL_STATEMENT_MEANING_NODE_IS_
}
#define KORVEL_STATEMENT_MEANING_NODE_OF_ROW_(node) \
  static_assert(of_some_statement_meaning<node>(), "a node type the comparison asks that no statement form row has");
KORVEL_STATEMENT_MEANING_NODES(KORVEL_STATEMENT_MEANING_NODE_OF_ROW_)
#undef KORVEL_STATEMENT_MEANING_NODE_OF_ROW_

// Whether a recorded row stands for a node of type T: an expression row, a
// type row, or a statement form row of T read back by its record.
template <class T>
bool written_for(const Substitution& s) {
  if constexpr (std::is_same_v<T, Expr>) {
    // (a link's row names the operation, which may lie where its node does:
    // the chain asks it apart)
    return s.family != MeaningFamily::Type && s.family != MeaningFamily::Statement &&
           s.family != MeaningFamily::OperatorLink;
  } else if constexpr (std::is_same_v<T, DataType>) {
    return s.family == MeaningFamily::Type;
  } else if constexpr (std::is_same_v<T, Literal>) {
    return s.family == MeaningFamily::Literal;
  } else {
    const StatementMeaning row = StatementMeaning(s.row);
    return s.family == MeaningFamily::Statement && is_statement_meaning_of<T>(row) && !statement_meaning_compared(row);
  }
}

}  // namespace

// The kinds of node a row writes the ordinary way: an expression, a type, a
// relation, a statement, a name, a literal, and the parts of statements the
// statement form rows keep.
#define KORVEL_WRITTEN_OPERAND_KINDS(X) \
  X(DataType) X(SetExpr) X(Statement) X(ObjectName) X(Ident) X(Literal) X(ExplainOption) X(SetParameterValue) \
  X(TransactionMode) X(UpdateAssignment) X(UpdateValue)

template <class T>
std::optional<bool> Comparer::same_written_member(const T& a, const T& b, const void* node) {
  std::optional<bool> same_member;
  if constexpr (Reflect<T>::declared) {
    Reflect<T>::for_each_member([&](std::string_view, auto member) -> bool {
      using M = std::remove_cvref_t<decltype(a.*member)>;
      if (static_cast<const void*>(&(a.*member)) == node) {
        same_member = same(a.*member, b.*member);
      } else if constexpr (is_box_v<M>) {
        if (static_cast<const void*>((a.*member).get()) == node) same_member = same(*(a.*member), *(b.*member));
      }
      return !same_member.has_value();
    });
  }
  return same_member;
}

template <class N>
bool Comparer::same_written_operand(const N& a, const N& b, const WrittenOperand& written, bool row_node) {
  // a node the row does not stand for is compared as any node is
  if constexpr (!std::is_same_v<N, Expr>) {
    if (!row_node) return same(a, b);
  }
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

bool Comparer::same_written_operand(const WrittenOperand& o, const void* found, bool row_node) {
  if (o.kind == written_kind<Expr>())
    return same_written_operand(*static_cast<const Expr*>(o.node), *static_cast<const Expr*>(found), o, row_node);
#define KORVEL_WRITTEN_OPERAND_SAME_(N) \
  if (o.kind == written_kind<N>())        \
    return same_written_operand(*static_cast<const N*>(o.node), *static_cast<const N*>(found), o, row_node);
  KORVEL_WRITTEN_OPERAND_KINDS(KORVEL_WRITTEN_OPERAND_SAME_)
#undef KORVEL_WRITTEN_OPERAND_SAME_
  // a kind the read-back does not know: nothing vouches for the text
  return differs(UNKNOWN_SPAN, UNKNOWN_SPAN);
}

bool Comparer::written_operand_differs(const WrittenOperand& o, Span read) {
  if (o.kind == written_kind<Expr>()) {
    const Expr& operand = *static_cast<const Expr*>(o.node);
    return differs(span_of(operand), read, kind_of(operand));
  }
#define KORVEL_WRITTEN_OPERAND_DIFFERS_(N)                  \
  if (o.kind == written_kind<N>()) {                        \
    const N& operand = *static_cast<const N*>(o.node);              \
    return differs(written_span_of(operand), read, kind_of(operand)); \
  }
  KORVEL_WRITTEN_OPERAND_KINDS(KORVEL_WRITTEN_OPERAND_DIFFERS_)
#undef KORVEL_WRITTEN_OPERAND_DIFFERS_
  return differs(UNKNOWN_SPAN, read);
}

template <class T, class U>
std::optional<bool> Comparer::same_as_written_node(const T& a, const U& b, const WrittenOperand* within) {
  const WrittenIndex& written = *b_.written;
  const std::span<const uint32_t> rows = written.of_node(&a);
  if (rows.empty()) [[likely]] return std::nullopt;
  const std::string_view text = b_.source.plain();
  const uint32_t at = written.at();
  const Span read = span_of(b);
  bool asked = false;
  for (uint32_t i : rows) {
    const Substitution& s = written.row(i);
    if (!written_for<T>(s)) continue;
    if (within != nullptr && (i == within->row || s.start < within->start || s.end > within->end)) continue;
    asked = true;
    if (!holds_bytes(read, s.start - at, s.end - at, text)) continue;
    return same_row_operands(a, b, i, s.first_operand, 0);
  }
  if (!asked) return std::nullopt;
  // the target read the row's text as part of another node, or as several
  return differs(span_of(a), read, kind_of(a));
}

template <class T, class U>
bool Comparer::same_row_operands(const T& a, const U& b, uint32_t i, uint32_t n, uint32_t k) {
  const WrittenIndex& written = *b_.written;
  const std::string_view text = b_.source.plain();
  const uint32_t at = written.at();
  const Span read = span_of(b);
  const Substitution& s = written.row(i);
  for (; k < s.operand_count; ++n) {
    const WrittenOperand& o = written.operand(n);
    if (o.row != i) continue;  // an operand of a row written inside this one
    ++k;
    // a member of the node (a statement EXPLAIN holds, whose bytes the
    // tree does not hold; a key's direction), compared with the target's
    // same member; else the target's node of the operand's kind at its
    // bytes
    if constexpr (std::is_same_v<T, U>) {
      if (std::optional<bool> same_member = same_written_member(a, b, o.node)) {
        if (!*same_member) return false;
        continue;
      }
    }
    const void* const found = find_written_node(b, o.start - at, o.end - at, o.kind, text);
    if (found == nullptr) return written_operand_differs(o, read);
    if (!same_written_operand(o, found, o.node == s.node)) return false;
  }
  return true;
}

// the node types of the statement form rows read back by their record
#define KORVEL_STATEMENT_MEANING_NODE_INSTANCE_(node) \
  template std::optional<bool> Comparer::same_as_written_node(const node&, const node&, const WrittenOperand*);
KORVEL_STATEMENT_MEANING_NODES(KORVEL_STATEMENT_MEANING_NODE_INSTANCE_)
#undef KORVEL_STATEMENT_MEANING_NODE_INSTANCE_
template std::optional<bool> Comparer::same_as_written_node(const Literal&, const Literal&, const WrittenOperand*);

std::optional<Comparer::WrittenStep> Comparer::written_step(const Expr& a, const Expr& b) const {
  static_assert(!Reflect<Expr>::declared, "an expression's operand would be a member compared apart");
  const WrittenIndex& written = *b_.written;
  const std::span<const uint32_t> rows = written.of_node(&a);
  if (rows.empty()) [[likely]] return std::nullopt;
  const std::string_view text = b_.source.plain();
  const uint32_t at = written.at();
  for (uint32_t i : rows) {
    const Substitution& s = written.row(i);
    if (!written_for<Expr>(s) || !holds_bytes(span_of(b), s.start - at, s.end - at, text)) continue;
    // (the row same_as_written_node takes: its first operand of its own)
    for (uint32_t n = s.first_operand; s.operand_count > 0; ++n) {
      const WrittenOperand& o = written.operand(n);
      if (o.row != i) continue;
      if (o.kind != written_kind<Expr>() || o.node == s.node) return std::nullopt;
      const void* const found = find_written_node(b, o.start - at, o.end - at, o.kind, text);
      if (found == nullptr) return std::nullopt;
      return WrittenStep{&a, &b, i, n + 1, o, static_cast<const Expr*>(found)};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

bool Comparer::same_written_chain(const WrittenStep& top) {
  std::vector<WrittenStep> links{top};
  const void* const outer = ordinary_node_;
  const WrittenOperand* const outer_within = ordinary_within_;
  for (;;) {
    // what same_expr asks of the first operand before the rows (a pair met
    // already, two readings of a starts-with chain)
    const Expr& x = *static_cast<const Expr*>(links.back().operand.node);
    const Expr& y = *links.back().found;
    if ((&x == compared_expr_a_ && &y == compared_expr_b_) || (x.v.index() != y.v.index() && a_.dialect != b_.dialect))
      break;
    std::optional<WrittenStep> next = written_step(x, y);
    if (!next) break;
    links.push_back(*next);
  }
  // the last first operand with what same_written_operand sets for it
  ordinary_node_ = nullptr;
  ordinary_within_ = &links.back().operand;
  bool ok = same(*static_cast<const Expr*>(links.back().operand.node), *links.back().found);
  for (size_t j = links.size(); ok && j-- > 0;) {
    ordinary_node_ = j == 0 ? outer : nullptr;
    ordinary_within_ = j == 0 ? outer_within : &links[j - 1].operand;
    ok = same_row_operands(*links[j].a, *links[j].b, links[j].row, links[j].next, 1);
  }
  ordinary_node_ = outer;
  ordinary_within_ = outer_within;
  return ok;
}

std::optional<bool> Comparer::same_as_written(const Expr& a, const Expr& b) {
  // the node a row wrote as its own operand (sqlite's 0 in NULLIF(0, 0))
  // is compared there the ordinary way, or by a row written within it (the
  // target's IS NULL of an IS UNKNOWN whose text a text operand's row wrote)
  if (const WrittenOperand* within = written_within(a)) return same_as_written_node(a, b, within);
  if (std::optional<WrittenStep> step = written_step(a, b)) return same_written_chain(*step);
  if (std::optional<bool> written = same_as_written_node(a, b)) return written;
  // a literal a literal meaning row wrote, which the target reads as
  // another expression (sqlite's '-7' as the sign of 7) or as the literal
  const auto* literal = std::get_if<Expr::Literal>(&a.v);
  if (literal != nullptr) [[unlikely]] return same_as_written_node(literal->literal, b);
  return std::nullopt;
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
      const void* const found = find_written_node(*b.right, o.start - at, o.end - at, o.kind, text);
      if (found == nullptr) return written_operand_differs(o, span_of(*b.right));
      if (!same_written_operand(o, found, false)) return false;
    }
    return true;
  }
  if (!asked) return std::nullopt;
  // the target read the link's text as part of another node, or as several
  return differs(a.meta.span, b.meta.span, "Expr::BinaryOp");
}

}  // namespace korvel::tree_compare
