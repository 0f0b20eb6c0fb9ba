// An integer beside the source's wrapping unsigned integer (unsigned_beside.h).
#include "syntax/render/unsigned_beside.h"

#include <string>

#include "syntax/render/facts/meanings.h"
#include "syntax/render/literal.h"
#include "syntax/render/substitutions.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/value_class.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

// (a CASE of a CASE of ... of a cast: deeper is read as no such value)
constexpr int MOST_NESTED = 8;

// A TRY_CAST is left out, and so is a type the parser knows by itself: the type has to be a bare
// named one that builtin_meaning resolves to an unsigned 32-bit integer. `ctx.options.source` is
// dereferenced untested here; the public entries ask beside_wrapped_unsigned_written before they
// come this way.
bool wrapped_unsigned_cast(const Expr& e, const RenderContext& ctx) {
  const auto* c = std::get_if<Expr::Cast>(&e.v);
  const auto* named = c != nullptr && !c->try_cast ? std::get_if<DataType::UserDefined>(&c->data_type->v) : nullptr;
  if (named == nullptr) return false;
  const std::optional<DataType> meant = builtin_meaning(*ctx.options.source, *named, ctx.resolver);
  const auto* fixed = meant ? std::get_if<DataType::FixedWidthInt>(&meant->v) : nullptr;
  return fixed != nullptr && !fixed->signed_ && fixed->width == FixedIntWidth::W32;
}

// The calls whose arguments the engine takes in one common type.
bool unifying_call(const FunctionCall& call, SourceText source) {
  // A qualified name is no match, so s.coalesce(...) is not read as the built-in form.
  if (call.name.size() != 1) return false;
  const std::string_view name = bare_name_text(call.name, source);
  return ascii_iequals(name, "coalesce") || ascii_iequals(name, "nullif") || ascii_iequals(name, "greatest") ||
         ascii_iequals(name, "least");
}

// Declared ahead because case_shows and call_shows ask it of their branches, while it hands a CASE
// or a call back to them.
bool shows(const Expr& e, const RenderContext& ctx, int depth);

// Whether a result of `c`, or an argument of `call`, may be of that type by
// its form (may_show_wrapped_unsigned).
bool case_may_show(const CaseExpr& c) {
  // The results alone are asked, not the WHEN conditions, since a CASE takes its type from what it
  // returns.
  for (const WhenClause& w : c.when_clauses)
    if (may_show_wrapped_unsigned(*w.result)) return true;
  return c.else_result.has_value() && may_show_wrapped_unsigned(*c.else_result);
}
bool call_may_show(const FunctionCall& call) {
  for (const FunctionArg& arg : call.args)
    if (may_show_wrapped_unsigned(arg.value)) return true;
  return false;
}

bool case_shows(const CaseExpr& c, const RenderContext& ctx, int depth) {
  for (const WhenClause& w : c.when_clauses)
    if (shows(*w.result, ctx, depth + 1)) return true;
  return c.else_result.has_value() && shows(*c.else_result, ctx, depth + 1);
}

bool call_shows(const FunctionCall& call, const RenderContext& ctx, int depth) {
  if (!call_may_show(call) || !unifying_call(call, ctx.source)) return false;
  // One such argument is enough: COALESCE(NULL, CAST(NULL AS oid), -3) is found by its second.
  for (const FunctionArg& arg : call.args)
    if (shows(arg.value, ctx, depth + 1)) return true;
  return false;
}

bool shows(const Expr& e, const RenderContext& ctx, int depth) {
  // The outermost expression is depth 0, so a cast under eight nested CASEs is still read, and one
  // under nine gives false. The form test comes next and leaves a cast to a named type, a CASE or
  // a call for the lines below.
  if (depth > MOST_NESTED || !may_show_wrapped_unsigned(e)) return false;
  if (const auto* c = std::get_if<Expr::Case>(&e.v)) return case_shows(*c->case_, ctx, depth);
  if (const auto* f = std::get_if<Expr::Function>(&e.v)) return call_shows(*f->call, ctx, depth);
  return wrapped_unsigned_cast(e, ctx);
}

bool beside_wrapped_unsigned_written(const RenderContext& ctx) {
  // for_other_dialect stands first, before the source is dereferenced.
  return ctx.for_other_dialect() && wrapped_unsigned_written(*ctx.options.source, ctx.options.dialect);
}

}  // namespace

bool shows_wrapped_unsigned_of(const Expr& e, const RenderContext& ctx) {
  return beside_wrapped_unsigned_written(ctx) && shows(e, ctx, 0);
}

bool unifies_wrapped_unsigned(const FunctionCall& call, const RenderContext& ctx) {
  // The form test, which reads the tree alone, runs ahead of the dialect facts and the name
  // comparison, so an ordinary call is dismissed early.
  return call_may_show(call) && beside_wrapped_unsigned_written(ctx) && call_shows(call, ctx, 0);
}

bool case_of_wrapped_unsigned(const CaseExpr& c, const RenderContext& ctx) {
  return case_may_show(c) && beside_wrapped_unsigned_written(ctx) && case_shows(c, ctx, 0);
}

std::optional<bool> render_beside_wrapped_unsigned(const Expr& e, const RenderContext& ctx, RenderOut& out) {
  // (a string literal by its row's literal part)
  if (std::holds_alternative<Expr::Literal>(e.v)) return render_beside_unsigned_literal_meaning(e, ctx, out);
  // A bare literal has left above, so a literal found here stands under at least one sign.
  const auto* integer = std::get_if<Expr::Literal>(&under_signs(e).v);
  if (integer == nullptr || !std::holds_alternative<LiteralKind::Integer>(integer->literal.kind.v))
    return std::nullopt;
  // The value is read from `e` with its signs, not from the literal under them: -3 gives
  // 4294967293, which is 2^32 - 3. Where no wrapped text comes back, nothing has been written and
  // the operand is left to the caller.
  const std::optional<std::string> wrapped = value_row_parts::wrapped_integer_text(small_integer_value(e, ctx.source));
  if (!wrapped) return std::nullopt;
  // The substitution stands for the whole of `e`, sign included, so no minus is written before the
  // wrapped number.
  return write_substitution(&e, MeaningFamily::Literal, LiteralMeaning::IntegerBesideUnsigned, out,
                            [&] { return out.put(*wrapped); });
}

}  // namespace korvel
