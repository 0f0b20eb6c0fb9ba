#include "syntax/render/written_parens.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "syntax/ast/spine.h"
#include "syntax/member_kind.h"
#include "syntax/meta_of.h"
#include "syntax/reflect.h"
#include "syntax/render/refusals.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

using spine_detail::is_struct_record;

template <class M>
const Expr* expr_member(const M& m) {
  if constexpr (std::is_same_v<M, Expr>) {
    return &m;
  } else if constexpr (std::is_same_v<M, Box<Expr>> || std::is_same_v<M, OptBox<Expr>>) {
    return m.ptr;
  } else {
    return nullptr;
  }
}

// Calls f(operand) for each expression the payload holds as a member, or as
// a member of a record it boxes (a named operator's, a subscript's, the
// bounds of BETWEEN): the operands an expression's span may share an edge
// with.
template <class P, class F>
void for_each_operand(const P& payload, F&& f) {
  if constexpr (is_struct_record<P>()) {
    Reflect<P>::for_each(payload, [&](std::string_view, const auto& m) {
      using M = std::remove_cvref_t<decltype(m)>;
      if (const Expr* e = expr_member(m)) {
        f(*e);
      } else if constexpr (is_box_v<M> || is_opt_box_v<M> || is_flat_box_v<M>) {
        using R = std::remove_cvref_t<decltype(*m.ptr)>;
        if constexpr (is_struct_record<R>()) {
          if (m.ptr != nullptr) {
            Reflect<R>::for_each(*m.ptr, [&](std::string_view, const auto& inner) {
              if (const Expr* e = expr_member(inner)) f(*e);
              return true;
            });
          }
        }
      }
      return true;
    });
  }
}

// The next operand down a first (`at_end`: last) edge from the payload
// whose span is `span`: one whose span starts (ends) where its holder's
// does, its parentheses outside the holder's span and inside its text.
template <class P>
const Expr* edge_operand(const P& payload, Span span, bool at_end) {
  const Expr* next = nullptr;
  for_each_operand(payload, [&](const Expr& operand) {
    const Span s = span_of(operand);
    if (next == nullptr && !is_unknown(s) && (at_end ? s.end == span.end : s.start == span.start)) next = &operand;
  });
  return next;
}

// The parentheses of the operands down that edge, in a loop however long
// the chain.
template <class P>
uint64_t edge_parens(const P& payload, Span span, bool at_end) {
  uint64_t n = 0;
  for (const Expr* cur = edge_operand(payload, span, at_end); cur != nullptr;) {
    n += cur->parens;
    const Span s = span_of(*cur);
    cur = std::visit([&](const auto& p) { return edge_operand(p, s, at_end); }, cur->v);
  }
  return n;
}


// `at` moved back over `n` opening parentheses (`forward`: on over closing
// ones) and the blanks and comments between them; nothing where another
// byte stands before one of them.
std::optional<uint32_t> past_parens(SourceText source, uint32_t at, uint64_t n, bool forward) {
  const uint32_t size = static_cast<uint32_t>(source.size());
  for (; n > 0; --n) {
    for (;;) {
      if (forward) {
        while (at < size && ascii_blank(source[at])) ++at;
        if (at + 1 < size && source[at] == '-' && source[at + 1] == '-') {
          while (at < size && source[at] != '\n') ++at;
          continue;
        }
        if (at + 1 < size && source[at] == '/' && source[at + 1] == '*') {
          const size_t close = source.substr(at + 2).find("*/");
          if (close == std::string_view::npos) return std::nullopt;
          at += static_cast<uint32_t>(close) + 4;
          continue;
        }
      } else {
        while (at > 0 && ascii_blank(source[at - 1])) --at;
        if (at >= 2 && source[at - 1] == '/' && source[at - 2] == '*') {
          const size_t open = source.substr(0, at - 2).rfind("/*");
          if (open == std::string_view::npos) return std::nullopt;
          at = static_cast<uint32_t>(open);
          continue;
        }
      }
      break;
    }
    if (forward ? at >= size || source[at] != ')' : at == 0 || source[at - 1] != '(') return std::nullopt;
    at += forward ? 1 : -1;
  }
  return at;
}

// A document's tree: the span balanced, then a pair of parentheses right
// around it at a time for its own.
Span document_span(SourceText source, const Expr& e, bool own) {
  Span span = balanced_span(source, span_of(e));
  while (own && !is_unknown(span) && span.end <= source.size()) {
    const std::optional<uint32_t> start = past_parens(source, span.start, 1, false);
    const std::optional<uint32_t> end = past_parens(source, span.end, 1, true);
    if (!start || !end) break;
    span = Span{*start, *end};
  }
  return span;
}

}  // namespace

namespace {

template <class P>
Span payload_span(SourceText source, const P& payload, Span span, uint64_t mine) {
  const std::optional<uint32_t> start = past_parens(source, span.start, mine + edge_parens(payload, span, false), false);
  const std::optional<uint32_t> end = past_parens(source, span.end, mine + edge_parens(payload, span, true), true);
  // (a comment the scan does not pass, a line comment before a parenthesis:
  // the source's balance of the span)
  if (!start || !end) return balanced_span(source, span);
  // and a parenthesis of the expression's own syntax that its span leaves
  // open (`)` of `a = ANY ('{1}')`, whose span ends at its operand's end)
  return balanced_span(source, Span{*start, *end});
}

bool placed(SourceText source, Span span) {
  return !is_unknown(span) && span.start <= span.end && span.end <= source.size();
}

}  // namespace

Span written_span(SourceText source, const Expr& e, bool own) {
  const Span span = span_of(e);
  if (!placed(source, span)) return span;
  if (!source.parens_counted()) return document_span(source, e, own);
  return std::visit([&](const auto& p) { return payload_span(source, p, span, own ? e.parens : 0); }, e.v);
}

std::optional<Span> counted_set_span(SourceText source, const SetExpr& e) {
  const Span span = span_of(e);
  if (!source.parens_counted() || !placed(source, span)) return std::nullopt;
  const std::optional<uint32_t> start = past_parens(source, span.start, e.parens, false);
  const std::optional<uint32_t> end = past_parens(source, span.end, e.parens, true);
  if (!start || !end) return std::nullopt;
  return Span{*start, *end};
}

std::optional<bool> query_in_parentheses(SourceText source, const Query& q) {
  const std::optional<Span> body = counted_set_span(source, q.body);
  if (!body) return std::nullopt;
  const bool paired = q.body.parens > 0 || std::holds_alternative<SetExpr::Query>(q.body.v);
  return paired && body->start == q.meta.span.start && body->end == q.meta.span.end;
}

Span written_span(SourceText source, const Expr::BinaryOp& e) {
  if (!placed(source, e.meta.span) || !source.parens_counted()) return balanced_span(source, e.meta.span);
  return payload_span(source, e, e.meta.span, 0);
}

Span written_span(SourceText source, const Expr::Cast& e) {
  if (!placed(source, e.meta.span) || !source.parens_counted()) return balanced_span(source, e.meta.span);
  return payload_span(source, e, e.meta.span, 0);
}

}  // namespace korvel
