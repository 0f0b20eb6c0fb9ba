// The tree comparison behind transpile's check of its own output: one generic
// walk over reflection, member by member, that stops at the first difference
// and names the innermost node holding it.
#include "frontend/api/tree_compare.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>
#include <vector>

#include "frontend/api/excerpt.h"
#include "syntax/ast/all_types.h"
#include "syntax/ast/spine.h"
#include "syntax/member_kind.h"
#include "syntax/meta_of.h"
#include "syntax/reflect.h"
#include "syntax/render/nodes.h"
#include "syntax/stack_guard.h"

namespace korvel {
namespace {

// Members that only record how the source spelt something; canonical
// rendering writes one spelling for each and drops character-set annotations
// of types; the noise words of transaction statements (WORK, TRANSACTION,
// SAVEPOINT), ALL [PRIVILEGES] and `=` / TO / `:=` in SET; ALTER TABLE always
// writes COLUMN and SET DATA TYPE, and a foreign key ON DELETE before ON UPDATE;
// TRUNCATE always writes TABLE.
constexpr std::array<std::string_view, 14> SPELLING_MEMBERS = {
    "spelling",          "alias_spelling",     "fetch_spelling", "inner",          "outer",
    "charset",           "block",              "savepoint_keyword", "privileges_keyword", "assignment",
    "column_keyword",    "set_data",           "update_before_delete", "table_keyword"};

bool is_spelling_member(std::string_view key) {
  return std::find(SPELLING_MEMBERS.begin(), SPELLING_MEMBERS.end(), key) != SPELLING_MEMBERS.end();
}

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
  } else {
    return v;
  }
}

struct Side {
  SymbolResolver resolver;
  std::string_view source;
};

std::string_view slice(std::string_view text, Span span) {
  if (is_unknown(span) || span.start > span.end || span.end > text.size()) return {};
  return text.substr(span.start, span.end - span.start);
}

// How a message names what a node was read as.
std::string describe(std::string_view variant) {
  if (variant == "Literal") return "a literal";
  if (variant == "Column" || variant == "Identifier" || variant == "CompoundIdentifier") return "a name";
  std::string text = "`";
  text += variant;
  text += '`';
  return text;
}

class Comparer {
 public:
  Comparer(const Side& a, const Side& b, const RenderOptions& target) : a_(a), b_(b), target_(target) {}

  template <class T>
  bool same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Expr>) {
      if (is_left_spine<Expr, Expr::BinaryOp>(a) && is_left_spine<Expr, Expr::BinaryOp>(b))
        return same_spine<Expr, Expr::BinaryOp>(a, b);
      if (starts_postfix_chain(a) && starts_postfix_chain(b)) return same_chain(a, b);
    }
    return same_node(a, b);
  }

  template <class T>
  bool same_node(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, SetExpr>) {
      if (is_left_spine<SetExpr, SetExpr::SetOperation>(a) && is_left_spine<SetExpr, SetExpr::SetOperation>(b))
        return same_spine<SetExpr, SetExpr::SetOperation>(a, b);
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
      if (same_record(a, b) && slice(a_.source, a.meta.span) == slice(b_.source, b.meta.span)) return true;
      return differs(a.meta.span, b.meta.span);
    } else if constexpr (std::is_same_v<T, DataType>) {
      return same_type(a, b);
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
        const std::string_view va = EnumInfo<T>::names[a.v.index()];
        std::string vb = describe(EnumInfo<T>::names[b.v.index()]);
        if constexpr (std::is_same_v<T, Expr>) {
          const auto* literal = std::get_if<Expr::Literal>(&b.v);
          if (literal && std::holds_alternative<LiteralKind::String>(literal->literal.kind.v)) vb = "a string literal";
        }
        return differs(span_of(a), span_of(b), vb + ", not " + describe(va));
      }
      bool ok = EnumInfo<T>::visit(a, [&](std::string_view, const auto& pa) -> bool {
        using P = std::remove_cvref_t<decltype(pa)>;
        return same(pa, *std::get_if<P>(&b.v));
      });
      return ok || differs(span_of(a), span_of(b));
    } else if constexpr (Reflect<T>::declared) {
      return same_record(a, b) || differs(span_of(a), span_of(b));
    } else if constexpr (std::is_empty_v<T>) {
      return true;  // a unit variant without a line of its own
    } else {
      static_assert(dependent_false_v<T>, "a member type the tree comparison does not know");
    }
  }

  // The sentence naming the first difference, once one was found.
  std::string message(std::string_view fallback) const {
    if (too_deep_) return "the statement nests too deeply to check what the target dialect reads";
    if (!found_) return std::string(fallback);
    std::string text = "the target dialect reads `";
    text += found_text_;
    text += "` ";
    text += found_how_.empty() ? std::string("differently") : "as " + found_how_;
    return text;
  }

 private:
  // A chain `a OP b OP c ...` compared link by link in a loop: the leftmost
  // operand first, then each link's other members from the bottom up, as the
  // recursive comparison would meet them.
  template <class E, class P>
  bool same_spine(const E& a, const E& b) {
    LeftSpine<E, P> sa(a), sb(b);
    const auto& la = sa.links();
    const auto& lb = sb.links();
    if (la.size() != lb.size()) return differs(span_of(a), span_of(b));
    bool ok = same(*sa.leaf(), *sb.leaf());
    for (size_t i = la.size(); ok && i-- > 0;) {
      ok = Reflect<P>::for_each_member([&](std::string_view key, auto member) -> bool {
        if (key == "left" || is_spelling_member(key)) return true;
        return same(la[i]->*member, lb[i]->*member);
      });
      if (!ok) differs(la[i]->meta.span, lb[i]->meta.span);
    }
    return ok || differs(span_of(a), span_of(b));
  }

  // A link whose operand is a link too (`a::INT::INT`, `a[1][1]`): the
  // parser builds such chains in a loop, so they are compared in one.
  static bool starts_postfix_chain(const Expr& e) {
    const Expr* operand = spine_operand(e);
    return operand != nullptr && spine_operand(*operand) != nullptr;
  }

  // The links down both chains while they are links of the same kind, then
  // the first pair that is not compared the ordinary way, then each link's
  // other members from the bottom up, as the recursive comparison would
  // meet them.
  bool same_chain(const Expr& a, const Expr& b) {
    std::vector<std::pair<const Expr*, const Expr*>> links;
    const Expr* ca = &a;
    const Expr* cb = &b;
    for (;;) {
      if (ca->v.index() != cb->v.index()) break;
      const Expr* na = spine_operand(*ca);
      const Expr* nb = spine_operand(*cb);
      if (na == nullptr || nb == nullptr) break;
      links.emplace_back(ca, cb);
      ca = na;
      cb = nb;
    }
    bool ok = same_node(*ca, *cb);
    for (size_t i = links.size(); ok && i-- > 0;) {
      ok = same_beside_operand(*links[i].first, *links[i].second);
      if (!ok) differs(span_of(*links[i].first), span_of(*links[i].second));
    }
    return ok || differs(span_of(a), span_of(b));
  }

  // Two links of the same kind: their members beside the operand.
  bool same_beside_operand(const Expr& a, const Expr& b) {
    bool ok = true;
    with_spine_link(a, [&](const auto& pa, const auto* ra, const Expr&) {
      using P = std::remove_cvref_t<decltype(pa)>;
      using R = std::remove_cvref_t<decltype(*ra)>;
      const P& pb = *std::get_if<P>(&b.v);
      ok = same_members_except(pa, pb, spine_detail::operand_index<Expr, P>());
      if constexpr (!std::is_same_v<R, NoSpineRecord>) {
        const R* rb = nullptr;
        with_spine_link(b, [&](const auto&, const auto* r, const Expr&) {
          if constexpr (std::is_same_v<decltype(r), const R*>) rb = r;
        });
        ok = ok && (same_members_except(*ra, *rb, 0) || differs(span_of(*ra), span_of(*rb)));
      }
    });
    return ok;
  }

  template <class T>
  bool same_members_except(const T& a, const T& b, int operand) {
    int i = 0;
    return Reflect<T>::for_each_member([&](std::string_view key, auto member) -> bool {
      if (i++ == operand || is_spelling_member(key)) return true;
      return same(a.*member, b.*member);
    });
  }

  template <class T>
  bool same_record(const T& a, const T& b) {
    return Reflect<T>::for_each_member([&](std::string_view key, auto member) -> bool {
      if (is_spelling_member(key)) return true;
      return same(a.*member, b.*member);
    });
  }

  // Two types are the same when they are the same variant and read the same,
  // or when the target writes both in one canonical text (BLOB as BYTEA,
  // TIMESTAMPTZ as TIMESTAMP WITH TIME ZONE). A free-form type name and a
  // user-defined one print alike but are different trees.
  bool same_type(const DataType& a, const DataType& b) {
    const bool free_form = std::holds_alternative<DataType::Liberal>(a.v) ||
                           std::holds_alternative<DataType::Liberal>(b.v) ||
                           std::holds_alternative<DataType::UserDefined>(a.v) ||
                           std::holds_alternative<DataType::UserDefined>(b.v);
    if (a.v.index() != b.v.index() && (free_form || type_text(a, a_) != type_text(b, b_))) {
      const std::string_view va = EnumInfo<DataType>::names[a.v.index()];
      const std::string_view vb = EnumInfo<DataType>::names[b.v.index()];
      return differs(span_of(a), span_of(b), describe(vb) + " type, not " + describe(va) + " type");
    }
    if (!free_form) return type_text(a, a_) == type_text(b, b_) || differs(span_of(a), span_of(b));
    return EnumInfo<DataType>::visit(a, [&](std::string_view, const auto& pa) -> bool {
      using P = std::remove_cvref_t<decltype(pa)>;
      return same_record(pa, *std::get_if<P>(&b.v)) || differs(span_of(a), span_of(b));
    });
  }

  std::string type_text(const DataType& type, const Side& side) const {
    RenderOut out;
    const RenderContext ctx{side.resolver, side.source, target_, false};
    render_data_type(type, ctx, out);
    return out.take_text();
  }

  // Records the innermost node holding the first difference (the deepest
  // caller records first); always false.
  bool differs(Span, Span in_target, std::string how = {}) {
    if (found_ || is_unknown(in_target)) return false;
    found_ = true;
    found_text_ = quoted_construct(slice(b_.source, in_target));
    found_how_ = std::move(how);
    return false;
  }

  const Side& a_;
  const Side& b_;
  const RenderOptions& target_;
  StackGuard guard_;
  bool too_deep_ = false;
  bool found_ = false;
  std::string found_text_;
  std::string found_how_;
};

}  // namespace

std::optional<std::string> first_tree_difference(const ComparedTrees& expected, const ComparedTrees& found,
                                                 const RenderOptions& target) {
  if (expected.statements.size() != found.statements.size()) {
    return "the target dialect reads " + std::to_string(found.statements.size()) + " statements, not " +
           std::to_string(expected.statements.size());
  }
  const Side a{SymbolResolver(expected.symbols), expected.source};
  const Side b{SymbolResolver(found.symbols), found.source};
  Comparer comparer(a, b, target);
  for (size_t i = 0; i < expected.statements.size(); ++i) {
    if (!comparer.same(expected.statements[i], found.statements[i]))
      return comparer.message("the target dialect reads the text as another statement");
  }
  return std::nullopt;
}

}  // namespace korvel
