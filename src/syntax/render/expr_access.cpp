// Subscripts, semi-structured paths, lambdas and parameters as SQL text.

#include "syntax/render/expr_access.h"

#include <cctype>
#include <string>
#include <type_traits>
#include "syntax/ast/spine.h"
#include "syntax/meta_of.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/chain.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/nodes.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/refusals.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/target_forms.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/scans_apart.h"
#include "syntax/walk/literal_text.h"
#include "syntax/dialect/precedence.h"

namespace korvel {
namespace {

// The variants that parenthesized mode writes inside their own parentheses.
bool wraps_itself_when_parenthesized(const Expr& e, Dialect target) {
  // A cast spelled any other way than `::` returns false here, so base_needs_own_parens writes the
  // pair for it where a primary base is required.
  return match(
      e.v, [&](const Expr::Cast& cast) { return written_cast_syntax(cast.syntax, target) == CastSyntax::DoubleColon; },
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // Keep this list in step with the renderers that open their own pair in parenthesized
        // mode, as render_semi_structured and render_lambda do through open_p. A variant missing
        // here would come out in double parentheses as a subscript base, and one listed wrongly
        // could come out with none.
        return one_of<T, Expr::BinaryOp, Expr::UnaryOp, Expr::IsNull, Expr::IsTruth, Expr::IsNormalized,
                      Expr::Between, Expr::Like, Expr::InList, Expr::InSubquery, Expr::InExpr, Expr::Exists,
                      Expr::QuantifiedComparison, Expr::QuantifiedList, Expr::QuantifiedLike, Expr::Subscript,
                      Expr::SemiStructuredAccess, Expr::Collate, Expr::Interval, Expr::AtTimeZone,
                      Expr::NamedOperator, Expr::PrefixOperator, Expr::PostfixOperator, Expr::Lambda,
                      Expr::IsDocument, Expr::IsJson>;
      });
}

// A base the target reads before `[` only inside parentheses that neither the
// binding-power test (`wrapped`) nor parenthesized mode gives it: a CASE in
// every target, and where a subscript needs a primary base, anything but a
// name, a parameter, a subquery, a field selection or another subscript
// (postgres refuses `f(x)[1]` and `ARRAY[1, 2][1]`).
bool base_needs_own_parens(const Expr& base, bool wrapped, const RenderContext& ctx) {
  // Tested ahead of the dialect fact and of `wrapped`, so a CASE gets its pair in either mode. The
  // caller then skips render_wrapped, which keeps the pair from being doubled.
  if (std::holds_alternative<Expr::Case>(base.v)) return true;
  if (!target_facts(ctx.options.dialect).subscript_needs_primary_base) return false;
  const bool primary = std::visit(
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        return one_of<T, Expr::Column, Expr::Parameter, Expr::Subquery, Expr::FieldSelection, Expr::Subscript>;
      },
      base.v);
  if (primary) return false;
  // For a call `f(x)` with `wrapped` false this gives true outside parenthesized mode, hence
  // `(f(x))[1]`. With `wrapped` true it gives false, because render_wrapped is about to add that
  // same pair.
  return ctx.parenthesized() ? !wraps_itself_when_parenthesized(base, ctx.options.dialect) : !wrapped;
}
}  // namespace

// With `own_parens` false the flag is handed down the chain: for `a[1][2]` the inner call writes
// `a[1]`, this one appends `[2]`, and no link adds a pair of its own. With it true, an inner
// subscript goes through render_wrapped like other bases.
bool render_subscript(const SubscriptExpr& s, const RenderContext& ctx, RenderOut& out, bool own_parens) {
  const RenderFeatures& f = ctx.features();
  if (own_parens) open_p(ctx, out);
  // A `::` cast must be closed off first: in `x::int[1]` the bracket would read as part of the
  // type, while `(x::int)[1]` subscripts the result.
  bool wrap = false;
  if (const auto* cast = std::get_if<Expr::Cast>(&s.base->v))
    wrap = written_cast_syntax(cast->syntax, ctx.options.dialect) == CastSyntax::DoubleColon;
  // a postfix operator before `[` would take the bracket as a list operand,
  // and a semi-structured path as one more step of its own (`v:a[0]`)
  wrap = wrap || is_postfix(*s.base) || std::holds_alternative<Expr::SemiStructuredAccess>(s.base->v) ||
         child_needs_parens(f, entry(f, prec::SUBSCRIPT), *s.base, true);
  if (base_needs_own_parens(*s.base, wrap, ctx)) {
    out.put('(');
    KORVEL_RENDER_TRY(render_expr(*s.base, ctx, out));
    out.put(')');
  } else if (const auto* inner = std::get_if<Expr::Subscript>(&s.base->v); inner && !own_parens) {
    KORVEL_RENDER_TRY(render_subscript(*inner->subscript, ctx, out, false));
  } else {
    KORVEL_RENDER_TRY(render_wrapped(*s.base, wrap, ctx, out));
  }
  out.put('[');
  switch (s.kind) {
    case SubscriptKind::Index:
      // A null bound writes nothing, so an index without `lower` gives `[]`, and a slice with only
      // `lower` set to 1 gives `[1:]`.
      if (s.lower) KORVEL_RENDER_TRY(render_expr(*s.lower, ctx, out));
      break;
    case SubscriptKind::Slice:
      if (s.lower) KORVEL_RENDER_TRY(render_expr(*s.lower, ctx, out));
      out.put(':');
      if (s.upper) KORVEL_RENDER_TRY(render_expr(*s.upper, ctx, out));
      break;
    case SubscriptKind::SliceWithStep:
      if (s.lower) KORVEL_RENDER_TRY(render_expr(*s.lower, ctx, out));
      out.put(':');
      if (s.upper) {
        KORVEL_RENDER_TRY(render_expr(*s.upper, ctx, out));
      } else {
        // An absent upper bound needs a mark here, unlike in a plain slice: 1, none, 2 gives
        // `[1:-:2]`, where a blank would leave `::` in the text. An absent step stays blank, as in
        // `[1:5:]`.
        out.put('-');
      }
      out.put(':');
      if (s.step) KORVEL_RENDER_TRY(render_expr(*s.step, ctx, out));
      break;
  }
  out.put(']');
  return own_parens ? close_p(ctx, out) : true;
}

bool render_semi_structured(const SemiStructuredAccessExpr& s, const RenderContext& ctx, RenderOut& out) {
  const RenderFeatures& f = ctx.features();
  open_p(ctx, out);
  // The base is wrapped by the same postfix and SUBSCRIPT binding-power tests that
  // render_subscript uses, without its primary-base rule.
  bool wrap = is_postfix(*s.base) || child_needs_parens(f, entry(f, prec::SUBSCRIPT), *s.base, true);
  KORVEL_RENDER_TRY(render_wrapped(*s.base, wrap, ctx, out));
  bool first = true;
  for (const SemiStructuredPathSegment& seg : s.path) {
    KORVEL_RENDER_TRY(match(
        seg.v,
        [&](const SemiStructuredPathSegment::Key& key) {
          // Only the first segment brings the colon: keys `a`, `b` and index 0 on `v` give
          // `v:a.b[0]`. An empty path leaves just the base.
          out.put(first ? ":" : ".");
          return render_ident(key.key, ctx, out);
        },
        [&](const SemiStructuredPathSegment::Index& index) {
          // A leading index still needs the colon to start the path, so index 0 and then key `a`
          // give `v:[0].a`.
          if (first) out.put(':');
          out.put('[');
          KORVEL_RENDER_TRY(render_expr(*index.index, ctx, out));
          return out.put(']');
        }));
    first = false;
  }
  return close_p(ctx, out);
}

bool render_lambda(const LambdaExpr& l, const RenderContext& ctx, RenderOut& out, bool ends_run) {
  open_p(ctx, out);
  LambdaSpelling spelling = l.spelling;
  // A bare parameter list can hold exactly one name. Zero or two fall back to `() -> ` or `(x, y)
  // -> `, which also keeps `l.params[0]` below within bounds.
  if (spelling == LambdaSpelling::Bare && l.params.size() != 1) spelling = LambdaSpelling::Parenthesized;
  switch (spelling) {
    case LambdaSpelling::Bare:
      KORVEL_RENDER_TRY(render_ident(l.params[0], ctx, out));
      break;
    case LambdaSpelling::Parenthesized:
      out.put('(');
      KORVEL_RENDER_TRY(render_ident_list(l.params, ctx, out));
      out.put(')');
      break;
    case LambdaSpelling::RowKeyword:
      out.put("ROW(");
      KORVEL_RENDER_TRY(render_ident_list(l.params, ctx, out));
      out.put(')');
      break;
    // This form returns early because it has its own separator and no arrow. Its body goes through
    // render_expr with no binding-power test.
    case LambdaSpelling::Keyword:
      out.put("lambda ");
      KORVEL_RENDER_TRY(render_ident_list(l.params, ctx, out));
      out.put(": ");
      KORVEL_RENDER_TRY(render_expr(*l.body, ctx, out));
      return close_p(ctx, out);
  }
  out.put(" -> ");
  // The arrow shares its binding power with the JSON_GET entry, so the body is parenthesized as an
  // operand of that entry would be. `ends_run` selects the last-operand rule for it.
  const BindingPower arrow = entry(ctx.features(), prec::JSON_GET);
  KORVEL_RENDER_TRY(ends_run ? render_last_operand(*l.body, arrow, ctx, out)
                             : render_operand(*l.body, arrow, false, ctx, out));
  return close_p(ctx, out);
}

// The spelling follows the node and not the target dialect: index 3 gives `$3` when positional and
// `?3` when numbered, and an anonymous parameter is a lone `?`.
bool render_parameter(const ParameterKind& kind, const RenderContext& ctx, RenderOut& out) {
  return match(
      kind.v,
      [&](const ParameterKind::Positional& p) {
        out.put('$');
        return out.put_u64(p.index);
      },
      [&](const ParameterKind::Numbered& p) {
        out.put('?');
        return out.put_u64(p.index);
      },
      [&](const ParameterKind::Anonymous&) { return out.put('?'); },
      [&](const ParameterKind::Named& named) {
        switch (named.sigil) {
          case ParameterSigil::Colon: out.put(':'); break;
          case ParameterSigil::At: out.put('@'); break;
          case ParameterSigil::Dollar: out.put('$'); break;
        }
        // The name follows its sigil directly and bypasses render_ident, so no identifier quoting
        // is applied at this point.
        return out.put(resolve_symbol_text(ctx, named.name));
      });
}

// A binary operation's operator as written, its binding power and its text,

}  // namespace korvel
