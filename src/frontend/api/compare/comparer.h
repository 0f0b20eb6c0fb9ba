// The tree comparison behind transpile's check of its own output: one generic
// walk over reflection, member by member, that stops at the first difference
// and names the innermost node holding it.
//
// The walk is split into units: expressions, data types, queries and each
// statement group's payloads are compared in a unit of their own, so the
// generic walk is instantiated once per part and no unit carries the whole
// tree. A type listed in KORVEL_COMPARED_APART is compared through a
// function that its unit defines. The statement enumeration is compared in
// compare/statements.cpp, the one unit that sees its rows: each variant's
// payload goes to the unit of its group, which sees that group's types and
// not the rows (KORVEL_COMPARE_STATEMENTS_TEMPLATE).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/parser/engine/piece_reader.h"
#include "syntax/ast/query_types.h"
#include "syntax/ast/spine.h"
#include "syntax/member_kind.h"
#include "syntax/meta_of.h"
#include "syntax/reflect.h"
#include "syntax/render/context.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/target_forms.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/symbols.h"

namespace korvel {
struct SessionStatement;  // syntax/ast/session.h
struct TransactionStatement;  // syntax/ast/transaction.h
struct IndexColumn;  // syntax/ast/items.h
struct RoutineSignature;  // syntax/ast/routine.h
struct ExplainStatement;  // syntax/ast/utility.h
}

namespace korvel::tree_compare {

// The meaning rows the printer wrote into the text of the side read back
// (syntax/render/substitutions.h), by the source node each stands for: only
// those whose bytes lie in that text (a batch's), counted from its start.
class WrittenIndex {
 public:
  // Null where nothing of `text_size` bytes from `written.at` was recorded.
  static std::optional<WrittenIndex> of(const SubstitutionRecord* record, size_t at, size_t text_size);
  // The substitutions recorded for `node`, in the order written.
  std::span<const uint32_t> of_node(const void* node) const;
  const Substitution& row(uint32_t i) const { return record_->rows[i]; }
  WrittenOperand operand(uint32_t i) const { return record_->operand_at(i); }
  uint32_t at() const { return at_; }
  // Whether rows of `family` were written there; of an expression's own
  // families (of an expression or a literal, its operands, ...).
  bool holds(MeaningFamily family) const { return (families_ >> unsigned(family)) & 1; }
  bool holds_expressions() const {
    return (families_ & ~((1u << unsigned(MeaningFamily::Type)) | (1u << unsigned(MeaningFamily::Statement)) |
                          (1u << unsigned(MeaningFamily::OperatorLink)))) != 0;
  }

 private:
  const SubstitutionRecord* record_ = nullptr;
  uint32_t at_ = 0;
  uint32_t families_ = 0;
  std::vector<const void*> nodes_;  // sorted, with the rows' indices in the same order
  std::vector<uint32_t> rows_;
};

struct Side {
  SymbolResolver resolver;
  SourceText source;
  // The dialect the source text was read in: a string literal is compared
  // by the characters it stands for there. Nothing: by its text.
  std::optional<Dialect> dialect = std::nullopt;
  // Of the side read back: the meaning rows written into its text, or null.
  const WrittenIndex* written = nullptr;
};

// The types compared in a unit of their own. A list of statements is
// compared where the statements are.
#define KORVEL_COMPARED_APART(X) \
  X(Expr) X(DataType) X(Query) X(Statement) X(List<Statement>) X(OptList<Statement>)

template <class T>
struct ComparedApart : std::false_type {};
#define KORVEL_COMPARED_APART_TRAIT_(T) \
  template <>                           \
  struct ComparedApart<T> : std::true_type {};
KORVEL_COMPARED_APART(KORVEL_COMPARED_APART_TRAIT_)
#undef KORVEL_COMPARED_APART_TRAIT_

// Spelling values that canonical rendering writes as another value of the
// same member.
template <class T>
T canonical_value(T v) {
  if constexpr (std::is_same_v<T, QuoteStyle>) {
    return v == QuoteStyle::UnicodeDouble ? QuoteStyle::Double : v;
  } else if constexpr (std::is_same_v<T, SelectStarSpelling>) {
    return v == SelectStarSpelling::Star ? SelectStarSpelling::Keyword : v;
  } else if constexpr (std::is_same_v<T, LimitSyntax>) {
    return v == LimitSyntax::CommaOffset ? LimitSyntax::LimitOffset : v;
  } else if constexpr (std::is_same_v<T, CastSyntax>) {
    // `x::type` is CAST(x AS type), written so for a target without `::`
    return v == CastSyntax::DoubleColon ? CastSyntax::Call : v;
  } else {
    return v;
  }
}

// Reflect<R>::for_each_member(f) without the members that only record a
// spelling.
template <class R, class F>
bool for_each_member_but_spellings(F&& f) {
  constexpr uint64_t spelling = spelling_mask<R>;
  uint32_t at = 0;
  return Reflect<R>::for_each_member([&](std::string_view key, auto member) -> bool {
    const bool skipped = (spelling >> (at++ & 63)) & 1;
    return skipped || f(key, member);
  });
}

std::string_view slice(SourceText text, Span span);

// Whether a type is a name the grammar read (a user-defined or free-form
// type), and the built-in type a name or word of the side's dialect means
// to its engine, where it means one (compare/types.cpp).
bool is_free_form(const DataType& t);
std::optional<DataType> builtin_type_of(const DataType& t, const Side& side);

// The enumerations with variants that an equivalence may join
// (compare/equivalences.cpp).
template <class T>
struct HasEquivalences : std::false_type {};
template <>
struct HasEquivalences<Expr> : std::true_type {};

class Comparer;

// The node types of the statement form rows (syntax/render/facts/meanings.h).
// A node of one of them that a row wrote is compared with the target's node
// of exactly that text (compare/written.cpp, which checks this list against
// the rows both ways).
#define KORVEL_STATEMENT_MEANING_NODES(X)                                                                       \
  X(Values) X(SessionStatement) X(IndexColumn) X(TransactionStatement) X(OrderByExpr) X(Join) X(Limit) \
  X(RoutineSignature) X(ExplainStatement) X(Update) X(SetExpr) X(Query)

// Whether T is the node type of a statement form row.
#define KORVEL_STATEMENT_MEANING_NODE_(node) || std::is_same_v<T, node>
template <class T>
inline constexpr bool has_statement_meanings = (false KORVEL_STATEMENT_MEANING_NODES(KORVEL_STATEMENT_MEANING_NODE_));
#undef KORVEL_STATEMENT_MEANING_NODE_

class Comparer {
 public:
  Comparer(const Side& a, const Side& b, const RenderOptions& target) : a_(a), b_(b), target_(target) {}

  template <class T>
  bool same(const T& a, const T& b) {
    if constexpr (ComparedApart<T>::value) {
      return same_apart(a, b);
    } else {
      return same_here(a, b);
    }
  }

  // The sentence naming the first difference, once one was found.
  std::string message(std::string_view fallback) const;
  // The input's bytes that sentence names, where it names any.
  std::optional<Span> placed() const;

  // A chain's operands compared one at a time as the target reads them
  // (compare/query.cpp), as the comparison of the whole chain compares them:
  // its leftmost operand, then each link's members but its left operand.
  bool same_operand(const SetExpr& a, const SetExpr& b);
  bool same_link(const SetExpr::SetOperation& a, const SetLink& b, const SetExpr& right);
  // A select list's items compared one at a time so (compare/query.cpp).
  bool same_item(const SelectItem& a, const SelectItem& b);
  // Whether `e` is the starts-with operator of its own, `^@` (postgres's).
  static bool named_starts_with(const Expr& e, const Side& side);
  // Whether `c` is the call the target writes an operator of `kind` as
  // (target_forms.h): its name bare and nothing on it but its arguments
  // (compare/equivalences.cpp).
  bool is_operator_call(OperatorCall kind, const FunctionCall& c) const;
  // A VALUES list's rows compared one at a time so (compare/query.cpp,
  // compare/dml.cpp).
  bool same_row(const List<ValuesItem>& a, const List<ValuesItem>& b);
  bool same_row(const List<InsertValue>& a, const List<InsertValue>& b);
  // An operator chain's links compared one at a time so (compare/expr.cpp),
  // as the comparison of the whole chain compares them: its leftmost
  // operand (`same`), then each link's members but its left operand.
  bool same_chain_link(const Expr::BinaryOp& a, const Expr::BinaryOp& b);
  // A CASE's arms compared one at a time so (compare/expr.cpp).
  bool same_arm(const WhenClause& a, const WhenClause& b);
  // A chain, a select list, the rows of a VALUES list, an operator chain,
  // a CASE's arms or a list's elements of `b` compared so already with
  // `a`'s: the same when met again.
  // Whether the comparison met such a pair where it stood.
  bool met_compared() const { return met_compared_; }
  void compared_already(const SetExpr& a, const SetExpr& b) {
    compared_a_ = &a;
    compared_b_ = &b;
  }
  void compared_already(const List<SelectItem>& a, const List<SelectItem>& b) {
    compared_items_a_ = &a;
    compared_items_b_ = &b;
  }
  template <class Row>
  void compared_already(const List<List<Row>>& a, const List<List<Row>>& b) {
    compared_rows_a_ = &a;
    compared_rows_b_ = &b;
  }
  void compared_already(const Expr& a, const Expr& b) {
    compared_expr_a_ = &a;
    compared_expr_b_ = &b;
  }
  void compared_already(const List<WhenClause>& a, const List<WhenClause>& b) {
    compared_arms_a_ = &a;
    compared_arms_b_ = &b;
  }
  // An IN list's, a PARTITION BY's, a GROUP BY's, an ORDER BY's, a FROM
  // list's, a chain of joins', a call's, a SET list's, an INSERT's column
  // list's or one VALUES row's, a WITH list's elements, a row's or a
  // struct literal's fields likewise.
  template <class T>
    requires(std::is_same_v<T, Expr> || std::is_same_v<T, GroupByItem> || std::is_same_v<T, FunctionArg> ||
             std::is_same_v<T, OrderByExpr> || std::is_same_v<T, TableWithJoins> || std::is_same_v<T, Join> ||
             std::is_same_v<T, UpdateAssignment> || std::is_same_v<T, Ident> || std::is_same_v<T, InsertValue> ||
             std::is_same_v<T, Cte> || std::is_same_v<T, StructField>)
  void compared_already(const List<T>& a, const List<T>& b) {
    compared_elements_a_ = &a;
    compared_elements_b_ = &b;
  }

 private:
  // Defined by the unit of each type compared apart.
#define KORVEL_COMPARED_APART_DECLARE_(T) bool same_apart(const T& a, const T& b);
  KORVEL_COMPARED_APART(KORVEL_COMPARED_APART_DECLARE_)
#undef KORVEL_COMPARED_APART_DECLARE_

  // A statement's payload, compared in its family's unit
  // (KORVEL_COMPARE_STATEMENTS_TEMPLATE).
  template <class P>
  bool same_statement(const P& a, const P& b);
  // One variant of the statement enumeration, its payload sent to its
  // family's unit (compare/statements.cpp).
  template <class V>
  bool same_variant(const V& a, const V& b);

 // The generic comparison of one value, in the unit that instantiates it.
  template <class T>
  bool same_here(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Expr>) {
      return same_expr(a, b);
    } else {
      return same_node(a, b);
    }
  }
  // An expression: its chains compared in loops, and the forms asked before
  // its node (compare/expr.cpp). Not inlined into same_apart: the node's own
  // comparison is inlined into it, the one every expression takes.
  [[gnu::noinline]] bool same_expr(const Expr& a, const Expr& b);

  // One value compared the ordinary way, its chains not followed in a loop.
  template <class T>
  bool same_node(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, SetExpr>) {
      if (&a == compared_a_ && &b == compared_b_) return met_compared_ = true;
      // a chain a statement form row wrote (the source's applied from left
      // to right, whose tree groups it otherwise) is compared whole before
      // link by link
      if (b_.written != nullptr && b_.written->holds(MeaningFamily::Statement)) [[unlikely]] {
        if (std::optional<bool> written = same_as_written_node(a, b, written_within(a))) return *written;
      }
      if (is_left_spine<SetExpr, SetExpr::SetOperation>(a) && is_left_spine<SetExpr, SetExpr::SetOperation>(b))
        return same_spine<SetExpr, SetExpr::SetOperation>(a, b);
    }
    // the statement form rows of T (syntax/render/facts/meanings.h): a node
    // a row wrote, the target's node of exactly that text (DROP FUNCTION f
    // of f(), VALUES ROW(1, 2) of VALUES (1, 2), FETCH FIRST as LIMIT, a
    // join's condition, ...: compare/written.cpp)
    if constexpr (has_statement_meanings<T> && !std::is_same_v<T, SetExpr>) {
      if (b_.written != nullptr && b_.written->holds(MeaningFamily::Statement)) [[unlikely]] {
        if (std::optional<bool> written = same_as_written_node(a, b, written_within(a))) return *written;
      }
    }
    // SET's words, which two grammars read as two statements, by the rows
    // compared apart (compare/equivalences.cpp)
    if constexpr (std::is_same_v<T, SessionStatement>) {
      if (std::optional<bool> meant = same_by_compared_rows(a, b)) return *meant;
    }
    if constexpr (std::is_same_v<T, Expr::BinaryOp>) {
      // a link a row written in the chain wrote: a division and the
      // target's of the same quotient (compare/written.cpp)
      if (b_.written != nullptr && b_.written->holds(MeaningFamily::OperatorLink)) [[unlikely]] {
        if (std::optional<bool> written = same_link_as_written(a, b))
          return (*written && same(*a.left, *b.left)) || differs(a.meta.span, b.meta.span, "Expr::BinaryOp");
      }
    }
    if constexpr (std::is_same_v<T, ObjectName>) {
      // bigquery's `proj.ds.tbl` and the target's "proj"."ds"."tbl", which
      // has more parts (names of as many parts are compared part by part)
      if (a.size() != b.size())
        if (std::optional<bool> path = same_quoted_path(a, b)) return *path;
    }
    if constexpr (EnumInfo<T>::declared || Reflect<T>::declared) {
      // A tree nested deeper than the native stack allows cannot be checked:
      // it is reported as read differently rather than overflowing.
      if (!guard_.ok()) {
        too_deep_ = true;
        return false;
      }
    }
    if constexpr (std::is_same_v<T, Meta> || std::is_same_v<T, NodeId> || std::is_same_v<T, Span>) {
      return true;
    } else if constexpr (is_symbol_v<T>) {
      return a_.resolver.lookup(a) == b_.resolver.lookup(b);
    } else if constexpr (std::is_same_v<T, Str>) {
      return a.view() == b.view();
    } else if constexpr (std::is_same_v<T, Literal>) {
      // a literal a literal meaning row wrote (syntax/render/facts/meanings.h:
      // mysql's b'101' as the target's X'05', DATE '...' as the target's text
      // of it, ...): the target's literal of exactly that text
      // (compare/written.cpp)
      if (b_.written != nullptr && b_.written->holds(MeaningFamily::Literal)) [[unlikely]] {
        if (std::optional<bool> written = same_as_written_node(a, b)) return *written;
      }
      if (a.kind.v.index() != b.kind.v.index()) return differs(a.meta.span, b.meta.span, "Expr::Literal");
      return (same_record(a, b) && same_literal_text(a, b)) || differs(a.meta.span, b.meta.span, "Expr::Literal");
    } else if constexpr (std::is_same_v<T, Ident>) {
      return same_ident(a, b) || differs(a.meta.span, b.meta.span, "Expr::Column");
    } else if constexpr (std::is_same_v<T, JoinOperator::Semi> || std::is_same_v<T, JoinOperator::Anti>) {
      // a left semi or anti join written sideless for a target that reads
      // only that one (TargetQueryForms::sideless_semi_join)
      if (a.side == JoinSide::Left && b.side == JoinSide::Sideless &&
          target_query_forms(target_.dialect).sideless_semi_join)
        return same_record<T, &T::side>(a, b) || differs(a.meta.span, b.meta.span, kind_of(a));
      return same_record(a, b) || differs(a.meta.span, b.meta.span, kind_of(a));
    } else if constexpr (std::is_same_v<T, OperatorCode>) {
      return same_operator(a, b);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      return canonical_value(a) == canonical_value(b);
    } else if constexpr (is_optional_v<T>) {
      if (a.has_value() != b.has_value()) return false;
      return !a.has_value() || same(*a, *b);
    } else if constexpr (is_box_v<T>) {
      return same(*a, *b);
    } else if constexpr (is_opt_box_v<T>) {
      if (a.has_value() != b.has_value()) return false;
      return !a.has_value() || same(*a, *b);
    } else if constexpr (is_list_v<T> || is_opt_list_v<T>) {
      if constexpr (std::is_same_v<T, List<SelectItem>>) {
        if (&a == compared_items_a_ && &b == compared_items_b_) return met_compared_ = true;
      } else if constexpr (std::is_same_v<T, List<List<ValuesItem>>> || std::is_same_v<T, List<List<InsertValue>>>) {
        if (&a == compared_rows_a_ && &b == compared_rows_b_) return met_compared_ = true;
      } else if constexpr (std::is_same_v<T, List<WhenClause>>) {
        if (&a == compared_arms_a_ && &b == compared_arms_b_) return met_compared_ = true;
      } else if constexpr (std::is_same_v<T, List<Expr>> || std::is_same_v<T, List<GroupByItem>> ||
                           std::is_same_v<T, List<FunctionArg>> || std::is_same_v<T, List<OrderByExpr>> ||
                           std::is_same_v<T, List<TableWithJoins>> || std::is_same_v<T, List<Join>> ||
                           std::is_same_v<T, List<UpdateAssignment>> || std::is_same_v<T, List<Ident>> ||
                           std::is_same_v<T, List<InsertValue>> || std::is_same_v<T, List<Cte>> ||
                           std::is_same_v<T, List<StructField>>) {
        if (&a == compared_elements_a_ && &b == compared_elements_b_) return met_compared_ = true;
      }
      if constexpr (is_opt_list_v<T>) {
        if (a.has_value() != b.has_value()) return false;
      }
      if (a.size() != b.size()) return false;
      for (uint32_t i = 0; i < a.size(); ++i) {
        if (!same(a.begin()[i], b.begin()[i])) return false;
      }
      return true;
    } else if constexpr (EnumInfo<T>::declared) {
      if (a.v.index() != b.v.index()) {
        if constexpr (HasEquivalences<T>::value) {
          if (equivalent(a, b)) return true;
        }
        return variant_differs(a, b);
      }
      bool ok = EnumInfo<T>::visit(a, [&](std::string_view, const auto& pa) -> bool {
        using P = std::remove_cvref_t<decltype(pa)>;
        return same(pa, *std::get_if<P>(&b.v));
      });
      return ok || differs(span_of(a), span_of(b), kind_of(a));
    } else if constexpr (Reflect<T>::declared) {
      return same_record(a, b) || differs(span_of(a), span_of(b), kind_of(a));
    } else if constexpr (std::is_empty_v<T>) {
      return true;  // a unit variant without a line of its own
    } else {
      static_assert(dependent_false_v<T>, "a member type the tree comparison does not know");
    }
  }

  // The members of a record, the ones that only record a spelling left out.
  // A member that differs where no node inside it was named (an alias on
  // one side only) is kept for the message of the record's node. `Taken`:
  // the members already taken as the same.
  template <class T, auto... Taken>
  bool same_record(const T& a, const T& b) {
    pending_member_ = {};
    return for_each_member_but_spellings<T>([&](std::string_view key, auto member) -> bool {
      if ((is_member<Taken>(member) || ...)) return true;
      const bool named = found_;
      if (same(a.*member, b.*member)) return true;
      if (!named && !found_) pending_member_ = key;
      return false;
    });
  }

  // Whether `member` is the member `Taken` names.
  template <auto Taken, class Member>
  static bool is_member(Member member) {
    if constexpr (std::is_same_v<Member, decltype(Taken)>) return member == Taken;
    return false;
  }

  // Two values of an enumeration that hold different variants.
  template <class T>
  bool variant_differs(const T& a, const T& b) {
    std::string reading = kind_of(b);
    std::string kind = kind_of(a);
    if constexpr (std::is_same_v<T, Expr>) {
      const auto* literal = std::get_if<Expr::Literal>(&b.v);
      if (literal && std::holds_alternative<LiteralKind::String>(literal->literal.kind.v)) reading = "a string literal";
      // a typed literal by its type: the DATE literal
      if (const auto* typed = std::get_if<Expr::Literal>(&a.v)) {
        const LiteralKind& k = typed->literal.kind;
        if (std::holds_alternative<LiteralKind::Date>(k.v) || std::holds_alternative<LiteralKind::Time>(k.v) ||
            std::holds_alternative<LiteralKind::Timestamp>(k.v) || std::holds_alternative<LiteralKind::Interval>(k.v))
          kind += "::" + std::string(EnumInfo<LiteralKind>::names[k.v.index()]);
      }
    }
    return differs(span_of(a), span_of(b), std::move(kind), reading);
  }

  // The kind of a node for a message: `Enum::Variant` or a record's name.
  template <class T>
  static std::string kind_of(const T& node) {
    if constexpr (EnumInfo<T>::declared) {
      const std::string_view held = EnumInfo<T>::names[node.v.index()];
      std::string kind;
      kind.reserve(EnumInfo<T>::name.size() + 2 + held.size());
      kind.append(EnumInfo<T>::name).append("::").append(held);
      return kind;
    } else {
      return std::string(reflected_name<T>());
    }
  }

  // Records the innermost node holding the first difference (the deepest
  // caller records first): its place and kind in the input, and the kind
  // the target reads there when that is another one; always false.
  bool differs(Span in_source, Span in_target, std::string kind = {}, std::string reading = {});

 private:
  // A chain `a OP b OP c ...` compared link by link in a loop: the leftmost
  // operand first, then each link's other members from the bottom up, as the
  // recursive comparison would meet them.
  template <class E, class P>
  [[gnu::noinline]] bool same_spine(const E& a, const E& b) {
    ChainTrail<P> ta, tb;
    const E* leaf_a = push_left_spine(a, ta);
    const E* leaf_b = push_left_spine(b, tb);
    if (ta.count() != tb.count()) {
      // an operator the target spells as a call ends the target's chain
      // there: compared node by node (compare/equivalences.h)
      if constexpr (std::is_same_v<E, Expr>) {
        // (and an operation a meaning row wrote apart, or a link whose left
        // operand one wrote, which ends the target's chain there: IS
        // DISTINCT FROM as a negation, the dividend cast to the float)
        // (or a starts-with operator of its own, where the other side's
        // starts-with operations go on in the chain)
        if (target_.features.pipes_as_or || target_.features.caret_meaning != CaretMeaning::Exponent ||
            !target_.features.hash_operator || b_.written != nullptr ||
            (a_.dialect != b_.dialect && (named_starts_with(*leaf_a, a_) || named_starts_with(*leaf_b, b_)))) {
          if (b_.written == nullptr) return same_links_apart(a, b, ta.count(), tb.count());
          return same_node(a, b);
        }
      }
      return differs(span_of(a), span_of(b), kind_of(a));
    }
    auto below = [](const P& link) { return left_spine_next<E, P>(link); };
    bool ok = same(*leaf_a, *leaf_b);
    while (ok) {
      const P* la = ta.pop(below);
      const P* lb = tb.pop(below);
      if (la == nullptr) break;
      ok = same_but_left(*la, *lb);
      if (!ok) differs(la->meta.span, lb->meta.span, std::string(reflected_name<P>()));
    }
    return ok || differs(span_of(a), span_of(b), kind_of(a));
  }

  // Two chains of `na` and `nb` links compared node by node, as same_node
  // compares them, where nothing the printer wrote by a meaning row is
  // compared: down both while they are chains of different lengths, then
  // what is left of them (chains of one length, in a loop), then each link's
  // other members from the bottom up, in a loop (compare/expr.cpp).
  bool same_links_apart(const Expr& a, const Expr& b, size_t na, size_t nb);

  // A chain's link but its left operand: as written by a row written in the
  // chain (a division as the target's of the same quotient), else member by
  // member.
  template <class P>
  bool same_but_left(const P& a, const P& b) {
    if constexpr (std::is_same_v<P, Expr::BinaryOp>) {
      if (b_.written != nullptr && b_.written->holds(MeaningFamily::OperatorLink)) [[unlikely]] {
        if (std::optional<bool> written = same_link_as_written(a, b)) return *written;
      }
    }
    return for_each_member_but_spellings<P>([&](std::string_view key, auto member) -> bool {
      return key == "left" || same(a.*member, b.*member);
    });
  }

  // Whether `b` is what the printer wrote for `a` by a meaning row: the
  // node of exactly its bytes, each operand the row wrote the same as the
  // target's node of that operand's bytes; nothing where no row was written
  // for `a` (compare/written.cpp).
  std::optional<bool> same_as_written(const Expr& a, const Expr& b);
  std::optional<bool> same_as_written(const DataType& a, const DataType& b);
  // A link of an operator chain the printer wrote by a row written in the
  // chain (another operator, its right operand cast) and the target's link:
  // the target's link holds exactly the row's bytes, and each operand the
  // row wrote is the target's node of its bytes; its left operand is left to
  // the caller. Nothing where no such row was written for `a`.
  std::optional<bool> same_link_as_written(const Expr::BinaryOp& a, const Expr::BinaryOp& b);
  // Of the rows recorded within the bytes of `within`, where it is given;
  // `b` of another type than `a` where the target reads a row's text as
  // another node (a literal's as an expression: sqlite's '-7' as -7).
  template <class T, class U = T>
  std::optional<bool> same_as_written_node(const T& a, const U& b, const WrittenOperand* within = nullptr);
  // The operands of the row `i` from its `n`-th on (its `k`-th of its own),
  // each the same as the target's node of its bytes.
  template <class T, class U>
  bool same_row_operands(const T& a, const U& b, uint32_t i, uint32_t n, uint32_t k);
  // A node a row wrote whose first operand the recursion would compare
  // first, an expression other than the node: the row, where its other
  // operands start, and the target's node of the operand's bytes.
  struct WrittenStep {
    const Expr* a;
    const Expr* b;
    uint32_t row;
    uint32_t next;
    WrittenOperand operand;
    const Expr* found;
  };
  std::optional<WrittenStep> written_step(const Expr& a, const Expr& b) const;
  // A chain of such nodes (mysql's LIKE chain written for sqlite with an
  // ESCAPE a link), compared in a loop: down the first operands while each
  // is such a node, the last one as any node, then each node's other
  // operands from the bottom up, as the recursion would meet them.
  bool same_written_chain(const WrittenStep& top);
  // An operand a row wrote, and the target's node of its bytes; `row_node`:
  // the operand is the node the row stands for.
  template <class N>
  bool same_written_operand(const N& a, const N& b, const WrittenOperand& written, bool row_node);
  // The operand a row wrote of `a` where `a` is the node the row stands for
  // and is compared as that operand (the rows written within its bytes
  // stand for it there); else none, all the rows written for `a` do.
  template <class T>
  const WrittenOperand* written_within(const T& a) const {
    return &a == ordinary_node_ && ordinary_within_->kind == written_kind<T>() ? ordinary_within_ : nullptr;
  }
  // An operand of any kind and the target's node of its kind at its bytes.
  bool same_written_operand(const WrittenOperand& written, const void* found, bool row_node);
  // Where `node` is a member of `a` (or what a boxed member holds), whether
  // it is the same as `b`'s member; nothing for another node.
  template <class T>
  std::optional<bool> same_written_member(const T& a, const T& b, const void* node);
  // An operand the target read no node of its kind at: it read otherwise.
  bool written_operand_differs(const WrittenOperand& written, Span read);

  // Chains of links (compare/expr.cpp: only expressions have them; defined
  // there so that no other unit instantiates the expression walk).
  static bool starts_postfix_chain(const Expr& e);
  // Two chains of starts-with links (`a ^@ b ^@ c`), which duckdb's grammar
  // reads as operations and postgres's as an operator of its own: the
  // engines' one starts_with (syntax/render/facts/meanings.h). Compared in
  // a loop, down both chains while both are such links; nothing where
  // either is no such link.
  std::optional<bool> same_starts_with_chain(const Expr& a, const Expr& b);
  // Of two expressions of other kinds read in two dialects, or with rows
  // written into the target's text: a starts-with chain one grammar reads as
  // operations and the other as an operator of its own, compared in a loop;
  // then a node the printer wrote a meaning row for, the target's node of
  // exactly that text (compare/written.cpp). Nothing where neither is.
  [[gnu::noinline]] std::optional<bool> same_expr_otherwise(const Expr& a, const Expr& b);

  bool same_chain(const Expr& a, const Expr& b);
  // Two binary operators, compared as BinaryOperator values (compare/expr.cpp,
  // where the operator rows are known).
  bool same_operator(OperatorCode a, OperatorCode b);
  bool same_beside_operand(const Expr& a, const Expr& b);

  // Two links of the same kind along a declared path: the records on the
  // path down to the operand, `step(path, pa, pb)` given the payloads.
  template <class Step>
  bool on_path(const Expr& a, const Expr& b, Step step) {
    return std::visit(
        [&](const auto& pa) -> bool {
          using P = std::remove_cvref_t<decltype(pa)>;
          if constexpr (ChainPath<P>::declared) {
            return step(ComparedPath<P, typename ChainPath<P>::path>{}, pa, *std::get_if<P>(&b.v));
          } else {
            return true;
          }
        },
        a.v);
  }
  bool same_before_path(const Expr& a, const Expr& b);
  // `ok`: whether everything below the link compared the same.
  bool same_after_path(const Expr& a, const Expr& b, bool ok);

  // The record a box or a list member holds (a list: its first element).
  template <class R, auto M>
  using PathNext = std::remove_cvref_t<decltype(*(std::declval<const R&>().*M).ptr)>;

  // A declared path of the payload P: top-down, each record's members
  // before the path's member and a list's length; bottom-up, a list's
  // elements after the first and each record's members after the path's
  // member. Each record that differs is named, the innermost first.
  template <class P, class Path>
  struct ComparedPath;
  template <class P, auto... M>
  struct ComparedPath<P, MemberPath<M...>> {
    static bool before(Comparer& c, const P& a, const P& b) { return before_from<P, M...>(c, a, b); }
    static bool after(Comparer& c, const P& a, const P& b, bool ok) { return after_from<P, M...>(c, a, b, ok); }

    template <class R, auto First, auto... Rest>
    static bool before_from(Comparer& c, const R& a, const R& b) {
      const int at = member_index_of<R, First>();
      bool ok = c.same_members_between(a, b, 0, at);
      if constexpr (sizeof...(Rest) > 0) {
        const auto& ma = a.*First;
        const auto& mb = b.*First;
        if constexpr (is_list_v<std::remove_cvref_t<decltype(ma)>>) ok = ok && ma.len == mb.len;
        ok = ok && before_from<PathNext<R, First>, Rest...>(c, ma.ptr[0], mb.ptr[0]);
      }
      return ok || c.differs(span_of(a), span_of(b), Comparer::kind_of(a));
    }
    template <class R, auto First, auto... Rest>
    static bool after_from(Comparer& c, const R& a, const R& b, bool ok) {
      const int at = member_index_of<R, First>();
      if constexpr (sizeof...(Rest) > 0) {
        const auto& ma = a.*First;
        const auto& mb = b.*First;
        ok = after_from<PathNext<R, First>, Rest...>(c, ma.ptr[0], mb.ptr[0], ok);
        if constexpr (is_list_v<std::remove_cvref_t<decltype(ma)>>) {
          for (uint32_t i = 1; ok && i < ma.len; ++i) ok = c.same(ma.ptr[i], mb.ptr[i]);
        }
      }
      ok = ok && c.same_members_between(a, b, at + 1, -1);
      return ok || c.differs(span_of(a), span_of(b), Comparer::kind_of(a));
    }
  };

  // The members of a record but the one at `operand` and the spellings.
  template <class T>
  bool same_members_except(const T& a, const T& b, int operand) {
    return same_members_between(a, b, 0, operand) && same_members_between(a, b, operand + 1, -1);
  }
  // The members at `from` up to `to` (excluded; -1: to the end) but the
  // spellings.
  template <class T>
  bool same_members_between(const T& a, const T& b, int from, int to) {
    constexpr uint64_t spelling = spelling_mask<T>;
    bool ok = true;
    int at = 0;
    Reflect<T>::for_each_member([&](std::string_view, auto member) -> bool {
      const int i = at++;
      if (i == to) return false;
      if (i >= from && !((spelling >> (i & 63)) & 1)) ok = same(a.*member, b.*member);
      return ok;
    });
    return ok;
  }


  // Names and literals of one kind (compare/names.cpp): a string by the
  // characters it stands for on each side, an identifier's quote as
  // delimited or not.
  bool same_literal_text(const Literal& a, const Literal& b) const;
  // The text of a typed literal of one side without the comments between
  // its words, as rendering for another dialect writes it.
  static std::string literal_words(const Side& side, const Literal& literal);
  bool same_ident(const Ident& a, const Ident& b) const;
  // Two names of other texts, the target's name `b`: whether it is the
  // target's fold of the source's.
  [[gnu::noinline, gnu::cold]] bool same_folded_ident(std::string_view source_text, std::string_view text,
                                                      const Ident& b) const;
  // A name of `a`'s that its dialect reads as a path of names (bigquery's
  // `proj.ds.tbl`, syntax/render/target_forms.h) and those names in `b`:
  // whether the two name the same; nothing where no part of `a` is such a
  // path.
  std::optional<bool> same_quoted_path(const ObjectName& a, const ObjectName& b);

  // Two values of different variants that the two dialects build for the
  // same meaning (compare/equivalences.cpp, where the table is).
  bool equivalent(const Expr& a, const Expr& b);

  // Two session statements by the statement form rows read back by a
  // comparison's part (KORVEL_STATEMENT_MEANINGS_COMPARED,
  // compare/equivalences.cpp): nothing where no row says anything of them,
  // else whether they are one.
  std::optional<bool> same_by_compared_rows(const SessionStatement& a, const SessionStatement& b);
  friend struct StatementMeaningComparison;

  // Data types (compare/types.cpp). A type a type meaning row wrote is
  // compared by the printer's record of it first (compare/written.cpp);
  // same_meant_type compares `a` and `b`, the types the two sides mean by
  // `a_type` and `b_type`.
  bool same_type(const DataType& a, const DataType& b);
  bool same_meant_type(const DataType& a_type, const DataType& b_type, const DataType& a, const DataType& b);
  template <class P>
  bool same_nested_types(const P& a, const P& b);
  std::string type_text(const DataType& type, const Side& side) const;
  // The two types' own texts, the types they hold left out, are one.
  bool same_type_head(const DataType& a, const DataType& b) const;

  const Side& a_;
  const Side& b_;
  const RenderOptions& target_;
  StackGuard guard_;
  bool too_deep_ = false;
  const SetExpr* compared_a_ = nullptr;
  const SetExpr* compared_b_ = nullptr;
  const List<SelectItem>* compared_items_a_ = nullptr;
  const List<SelectItem>* compared_items_b_ = nullptr;
  const void* compared_rows_a_ = nullptr;
  const void* compared_rows_b_ = nullptr;
  const Expr* compared_expr_a_ = nullptr;
  const Expr* compared_expr_b_ = nullptr;
  const List<WhenClause>* compared_arms_a_ = nullptr;
  const List<WhenClause>* compared_arms_b_ = nullptr;
  const void* compared_elements_a_ = nullptr;
  const void* compared_elements_b_ = nullptr;
  bool met_compared_ = false;
  // the node a meaning row wrote as its own operand, while that operand is
  // compared, and what the row wrote of it: only a row written within
  // those bytes stands for the node there (compare/written.cpp)
  const void* ordinary_node_ = nullptr;
  const WrittenOperand* ordinary_within_ = nullptr;
  bool found_ = false;
  Span found_span_{};
  std::string found_target_text_;
  std::string found_kind_;
  std::string found_reading_;
  std::string_view pending_member_;
  std::string_view found_member_;
};

// Defines the comparison of a type compared apart, in its unit.
#define KORVEL_COMPARE_APART_DEFINE(T) \
  bool Comparer::same_apart(const T& a, const T& b) { return same_here(a, b); }

// Defines the comparison of some statement payloads, in the unit of their
// family, one that sees their types and not the rows of the statement
// enumeration, so that a new statement compiles again only its family's unit
// and compare/statements.cpp: KORVEL_COMPARE_STATEMENTS_TEMPLATE once, then
// KORVEL_COMPARE_STATEMENT_DEFINE(a, Payload) for each payload. The units of
// the families are written from the rows when the build is configured
// (generated/src/frontend/api/compare/payloads_<group>.cpp,
// cmake/generated_units.cmake); the DML group's is compare/dml.cpp.
#define KORVEL_COMPARE_STATEMENTS_TEMPLATE                \
  template <class P>                                      \
  bool Comparer::same_statement(const P& a, const P& b) { \
    return same_here(a, b);                               \
  }
#define KORVEL_COMPARE_STATEMENT_DEFINE(a, P) template bool Comparer::same_statement<P>(const P&, const P&);

}  // namespace korvel::tree_compare
