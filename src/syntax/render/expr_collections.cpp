// Array constructors and list comprehensions: `ARRAY[...]`, duckdb's `[...]`
// and `[x for x in l if ...]`, `ARRAY(subquery)`, each written in the
// spelling the target reads as the same array; a struct literal's keys.
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/chain.h"
#include "syntax/render/nodes.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/refusals.h"

namespace korvel {
namespace {

bool render_comprehension(const ListComprehension& c, const RenderContext& ctx, RenderOut& out) {
  out.put('[');
  KORVEL_RENDER_TRY(render_expr(*c.element, ctx, out));
  out.put(" for ");
  KORVEL_RENDER_TRY(render_ident_list(c.vars, ctx, out));
  out.put(" in ");
  KORVEL_RENDER_TRY(match(
      c.source.v, [&](const ComprehensionSource::Expr& src) { return render_expr(*src.expr, ctx, out); },
      [&](const ComprehensionSource::Star& star) {
        out.put(star.parenthesized ? "(*" : "*");
        if (star.options) KORVEL_RENDER_TRY(render_wildcard_options(*star.options, ctx, out));
        if (star.parenthesized) out.put(')');
        return true;
      }));
  if (c.filter) {
    out.put(" if ");
    KORVEL_RENDER_TRY(render_expr(*c.filter, ctx, out));
  }
  return out.put(']');
}

// Whether rows `[...]` among the elements stand beside other elements or
// differ in length: no multidimensional array of one length per dimension.
bool ragged_rows(List<Expr> elements) {
  bool rows = false;
  bool other = false;
  bool lengths_differ = false;
  size_t length = 0;
  for (const Expr& element : elements) {
    const auto* array = std::get_if<Expr::Array>(&element.v);
    const auto* row = array ? std::get_if<ArrayExpr::Elements>(&array->array->v) : nullptr;
    if (row == nullptr || row->spelling != ArrayLiteralSpelling::Bracket) {
      other = true;
      continue;
    }
    if (rows && row->elements.size() != length) lengths_differ = true;
    rows = true;
    length = row->elements.size();
  }
  return rows && (other || lengths_differ);
}

// The elements of an array, a row `[...]` among them written as a row:
// a target that reads `[...]` only there (postgres: ARRAY[[1, 2], [3]])
// reads it as the same array.
bool render_array_elements(List<Expr> elements, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(elements, ctx, out, [&](const Expr& element) {
    const auto* array = std::get_if<Expr::Array>(&element.v);
    const auto* row = array ? std::get_if<ArrayExpr::Elements>(&array->array->v) : nullptr;
    if (row && row->spelling == ArrayLiteralSpelling::Bracket && !at_held_operand(out, &element)) {
      KORVEL_RENDER_TRY(out.deeper());
      if (target_lacks(ctx, &TargetStatementFacts::lacks_ragged_arrays) && ragged_rows(row->elements)) [[unlikely]]
        return refuse_lacking("multidimensional array of unequal rows", row->meta.span, ctx, out);
      out.put('[');
      KORVEL_RENDER_TRY(render_array_elements(row->elements, ctx, out));
      out.put(']');
    } else {
      KORVEL_RENDER_TRY(render_expr(element, ctx, out));
    }
    return true;
  });
}

// A struct literal's field key, in the quotes it was written in.
bool render_struct_key(const StructField& field, const RenderContext& ctx, RenderOut& out) {
  if (ctx.redacted()) return out.put("id");
  std::string_view text = resolve_symbol_text(ctx, field.key);
  switch (field.key_spelling) {
    case StructFieldNameStyle::SingleQuoted:
      out.put('\'');
      out.put(escape_quoted(text, '\'', "''"));
      return out.put('\'');
    case StructFieldNameStyle::Bare:
      return out.put(text);
    case StructFieldNameStyle::DoubleQuoted:
      out.put('"');
      out.put(escape_quoted(text, '"', "\"\""));
      return out.put('"');
  }
  return true;
}

}  // namespace

bool render_struct(const StructExpr& s, const RenderContext& ctx, RenderOut& out) {
  out.put('{');
  KORVEL_RENDER_TRY(render_comma_list(s.fields, ctx, out, [&](const StructField& field) {
    KORVEL_RENDER_TRY(render_struct_key(field, ctx, out));
    out.put(": ");
    return render_expr(*field.value, ctx, out);
  }));
  return out.put('}');
}

bool render_array(const ArrayExpr& a, const RenderContext& ctx, RenderOut& out) {
  return match(
      a.v,
      [&](const ArrayExpr::Elements& el) {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_ragged_arrays) && ragged_rows(el.elements)) [[unlikely]]
          return refuse_lacking("multidimensional array of unequal rows", el.meta.span, ctx, out);
        // `[...]` where the target reads it only as a row is ARRAY[...]
        const bool bracket =
            el.spelling == ArrayLiteralSpelling::Bracket && target_spellings(ctx.options.dialect).bracket_array;
        out.put(bracket ? "[" : "ARRAY[");
        KORVEL_RENDER_TRY(render_array_elements(el.elements, ctx, out));
        return out.put(']');
      },
      [&](const ArrayExpr::Subquery& sub) {
        out.put("ARRAY");
        return render_parenthesized_query(*sub.query, ctx, out);
      },
      [&](const ArrayExpr::Comprehension& c) { return render_comprehension(c.comprehension, ctx, out); });
}

}  // namespace korvel
