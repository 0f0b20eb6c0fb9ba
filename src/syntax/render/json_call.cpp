// The SQL/JSON functions: the query functions, the constructors and
// aggregates, and IS JSON, with their FORMAT, RETURNING, NULL ON NULL and
// key clauses.
#include <algorithm>
#include <string>
#include <initializer_list>
#include <utility>
#include <vector>
#include "syntax/render/text_arithmetic.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/unsigned_beside.h"
#include "syntax/render/cast_operands.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/expr_parens.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/literal.h"
#include "syntax/render/nodes.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/refusals.h"
#include "syntax/render/string_branch_reading.h"
#include "syntax/render/written_parens.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/text_number_rows.h"
#include "syntax/render/nullif_rows.h"
#include "syntax/render/value_row_parts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/visibly_integer.h"
#include "syntax/vocab/ascii.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/dialect/precedence.h"

namespace korvel {
namespace {

// Unset writes nothing, so a tree without the clause renders without it and isn't given a default.
// The leading space is part of the text, so callers append the clause with no separator of their
// own.
bool render_json_null_clause(const std::optional<JsonNullClause>& clause, RenderOut& out) {
  if (!clause) return true;
  return out.put(*clause == JsonNullClause::AbsentOnNull ? " ABSENT ON NULL" : " NULL ON NULL");
}

// Three states: unset writes nothing, true writes WITH and false writes WITHOUT. An explicit
// WITHOUT therefore isn't dropped as if it had been left out.
bool render_unique_keys(const std::optional<bool>& unique, RenderOut& out) {
  if (!unique) return true;
  return out.put(*unique ? " WITH UNIQUE KEYS" : " WITHOUT UNIQUE KEYS");
}

// No space is put in front, unlike the null and key clauses: RETURNING can be the first thing
// after the opening parenthesis, so each caller decides on the separator.
bool render_json_returning(const JsonReturning& returning, const RenderContext& ctx, RenderOut& out) {
  out.put("RETURNING ");
  KORVEL_RENDER_TRY(render_data_type(*returning.data_type, ctx, out));
  if (returning.format) {
    out.put(' ');
    render_json_format(*returning.format, out);
  }
  return true;
}

// Whether `text` begins with the word KEY.
bool starts_with_key_word(std::string_view text, const DialectFeatures& f) {
  if (!ascii_istarts_with(text, "key")) return false;
  // Text that is exactly the word has no fourth character, so this must be settled before text[3]
  // is read.
  if (text.size() == 3) return true;
  // The character after the word decides: the space in `KEY 'b'` ends it, while the e in `keyed`
  // carries the identifier on. A byte of 0x80 or above counts as carrying on too, and testing it
  // first keeps it from being used as an index into byte_classes.
  const auto next = static_cast<unsigned char>(text[3]);
  return next < 0x80 && (f.scan->byte_classes[next] & BC_IDENT_CONTINUE) == 0;
}

// A key is read after an optional KEY keyword, so a key whose text itself
// begins with the word KEY (a column named key, the typed string KEY 'b')
// would lose that word to the keyword: `JSON_OBJECT(KEY 'b' VALUE 2)` has
// the key 'b'. Such a key is wrapped. A key before VALUE is read as a
// primary, so one built by an operator or a `::` cast is wrapped too.
bool render_json_key(const Expr& key, bool before_value, const RenderContext& ctx, RenderOut& out) {
  // The key goes to a buffer of its own because the wrap test reads its finished text, while the
  // opening parenthesis has to be put before that text.
  RenderOut text;
  text.use_letters(out.letters());
  if (!render_expr(key, ctx, text)) {
    // The reason for a failure is held by the local buffer, which dies on return, so it is moved
    // to `out` for the caller.
    if (std::optional<RenderFailure> failure = text.take_failure()) return out.fail(std::move(*failure));
    return false;
  }
  // One step above the left power of a cast, so that a cast, and whatever binds looser, counts as
  // needing parentheses under this parent.
  constexpr BindingPower primary{Assoc::Left, 0, power::CAST_LEFT + 1};
  // The first test looks at the text and holds for both separators; the second looks at the tree
  // and matters only before VALUE. It is skipped when the context already has expressions write
  // their own parentheses, which would give a second pair.
  const bool wrap = starts_with_key_word(text.written(), ctx.features()) ||
                    (before_value && !ctx.parenthesized() && child_needs_parens(ctx.features(), primary, key, false));
  if (wrap) out.put('(');
  out.put(text.written());
  return wrap ? out.put(')') : true;
}

bool render_json_key_value(const JsonKeyValue& kv, const RenderContext& ctx, RenderOut& out) {
  const bool colon = kv.spelling == JsonKeyValueSeparator::Colon;
  // Only the VALUE spelling asks for a primary: a key `a || b` becomes `(a || b) VALUE 1` there,
  // but stays `a || b: 1` with a colon.
  KORVEL_RENDER_TRY(render_json_key(*kv.key, !colon, ctx, out));
  out.put(colon ? ": " : " VALUE ");
  return render_json_value_item(kv.value, ctx, out);
}

}  // namespace

// ---- SQL/JSON ------------------------------------------------------------------

bool render_json_format(const JsonFormat& format, RenderOut& out) {
  out.put("FORMAT JSON");
  if (format.encoding) {
    // Indexed by the enumerator's value, so the names must stay in the order of the enum.
    static constexpr std::string_view names[] = {"UTF8", "UTF16", "UTF32"};
    out.put(" ENCODING ");
    out.put_words(names[static_cast<size_t>(*format.encoding)]);
  }
  return true;
}

bool render_json_value_item(const JsonValueExpr& item, const RenderContext& ctx, RenderOut& out) {
  // The word that comes next is handed over along with the expression, empty when no FORMAT
  // follows, since what an expression may end in can depend on what is read after it.
  KORVEL_RENDER_TRY(render_expr_before(*item.expr, item.format ? " FORMAT" : "", ctx, out));
  if (item.format) {
    out.put(' ');
    render_json_format(*item.format, out);
  }
  return true;
}

bool render_json_wrapper(JsonWrapperBehavior wrapper, RenderOut& out) {
  switch (wrapper) {
    case JsonWrapperBehavior::Unspecified: return true;
    case JsonWrapperBehavior::Without: return out.put(" WITHOUT WRAPPER");
    // The unconditional wrapper is written in its short form, without the word UNCONDITIONAL; only
    // the conditional one is spelled out.
    case JsonWrapperBehavior::Unconditional: return out.put(" WITH WRAPPER");
    case JsonWrapperBehavior::Conditional: return out.put(" WITH CONDITIONAL WRAPPER");
  }
  return true;
}

bool render_json_quotes(JsonQuotesBehavior quotes, RenderOut& out) {
  switch (quotes) {
    case JsonQuotesBehavior::Unspecified: return true;
    case JsonQuotesBehavior::Keep: return out.put(" KEEP QUOTES");
    case JsonQuotesBehavior::Omit: return out.put(" OMIT QUOTES");
  }
  return true;
}

bool render_json_func(const JsonFuncExpr& e, const RenderContext& ctx, RenderOut& out) {
  // The opening parenthesis belongs to each name, and the order is that of the enum that indexes
  // it.
  static constexpr std::string_view names[] = {"JSON_VALUE(", "JSON_QUERY(", "JSON_EXISTS("};
  out.put_words(names[static_cast<size_t>(e.kind)]);
  KORVEL_RENDER_TRY(render_json_value_item(e.context, ctx, out));
  out.put(", ");
  KORVEL_RENDER_TRY(render_expr(*e.path, ctx, out));
  if (!e.passing.empty()) {
    out.put(" PASSING ");
    KORVEL_RENDER_TRY(render_json_passing_args(e.passing, ctx, out));
  }
  if (e.returning) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  // From here the order is fixed by the grammar: wrapper, quotes, ON EMPTY, then ON ERROR. The
  // node's clauses are written as they stand, with no check against e.kind.
  render_json_wrapper(e.wrapper, out);
  render_json_quotes(e.quotes, out);
  KORVEL_RENDER_TRY(render_json_behavior(e.on_empty, "EMPTY", ctx, out));
  KORVEL_RENDER_TRY(render_json_behavior(e.on_error, "ERROR", ctx, out));
  return out.put(')');
}

bool render_json_object(const JsonObjectExpr& e, const RenderContext& ctx, RenderOut& out) {
  out.put("JSON_OBJECT(");
  KORVEL_RENDER_TRY(render_comma_list(e.entries, ctx, out, render_json_key_value));
  render_json_null_clause(e.null_clause, out);
  render_unique_keys(e.unique_keys, out);
  if (e.returning) {
    // A space is due only if something stands before RETURNING, so an empty call gives
    // `JSON_OBJECT(RETURNING jsonb)`. The test on unique_keys asks whether it is set, not whether
    // it is true, since WITHOUT UNIQUE KEYS is text as well.
    if (!e.entries.empty() || e.null_clause || e.unique_keys) out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  return out.put(')');
}

bool render_json_array(const JsonArrayExpr& e, const RenderContext& ctx, RenderOut& out) {
  out.put("JSON_ARRAY(");
  // Tells the RETURNING step below whether a space is due. It starts true for the query form; only
  // the values form can leave the parentheses empty, and it then sets this to false.
  bool wrote = true;
  KORVEL_RENDER_TRY(match(
      e.body.v,
      [&](const JsonArrayBody::Values& values) {
        KORVEL_RENDER_TRY(render_comma_list(values.items, ctx, out, render_json_value_item));
        render_json_null_clause(values.null_clause, out);
        wrote = !values.items.empty() || values.null_clause.has_value();
        return true;
      },
      [&](const JsonArrayBody::Query& query) {
        // The query gets no parentheses of its own here; those of JSON_ARRAY enclose it.
        KORVEL_RENDER_TRY(render_query(*query.query, ctx, out));
        if (query.format) {
          out.put(' ');
          render_json_format(*query.format, out);
        }
        return true;
      }));
  if (e.returning) {
    if (wrote) out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  return out.put(')');
}

bool render_json_aggregate(const JsonAggregateExpr& e, const RenderContext& ctx, RenderOut& out) {
  // Each branch writes its name, arguments and inner clauses but leaves the parenthesis open,
  // because RETURNING is shared by both and must come last inside it.
  KORVEL_RENDER_TRY(match(
      e.body.v,
      [&](const JsonAggregateBody::Array& array) {
        out.put("JSON_ARRAYAGG(");
        KORVEL_RENDER_TRY(render_json_value_item(array.value, ctx, out));
        if (!array.order_by.empty()) {
          out.put(" ORDER BY ");
          KORVEL_RENDER_TRY(render_order_by_items(array.order_by, ctx, out));
        }
        // The null clause is held by the node and not by the body, yet it is written inside each
        // branch: it has to follow ORDER BY here and precede the key clause in the object form.
        render_json_null_clause(e.null_clause, out);
        return true;
      },
      [&](const JsonAggregateBody::Object& object) {
        out.put("JSON_OBJECTAGG(");
        KORVEL_RENDER_TRY(render_json_key_value(object.entry, ctx, out));
        render_json_null_clause(e.null_clause, out);
        render_unique_keys(object.unique_keys, out);
        return true;
      }));
  if (e.returning) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  // The call closes before FILTER and OVER, which follow an aggregate and aren't among its
  // arguments. FILTER has to come before OVER.
  out.put(')');
  if (e.filter) {
    out.put(" FILTER (WHERE ");
    KORVEL_RENDER_TRY(render_condition(*e.filter, ctx, out));
    out.put(')');
  }
  if (e.over) {
    out.put(" OVER ");
    KORVEL_RENDER_TRY(render_over(*e.over, ctx, out));
  }
  return true;
}

bool render_json_constructor(const JsonConstructorExpr& e, const RenderContext& ctx, RenderOut& out) {
  static constexpr std::string_view names[] = {"JSON(", "JSON_SCALAR(", "JSON_SERIALIZE("};
  out.put_words(names[static_cast<size_t>(e.kind)]);
  KORVEL_RENDER_TRY(render_json_value_item(e.value, ctx, out));
  // Written whenever it is set, whichever of the three constructors this is.
  render_unique_keys(e.unique_keys, out);
  if (e.returning) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_json_returning(*e.returning, ctx, out));
  }
  return out.put(')');
}

bool render_is_json(const IsJsonExpr& e, const RenderContext& ctx, RenderOut& out) {
  const RenderFeatures& f = ctx.features();
  BindingPower parent = row_or_compare(f, prec::IS);
  // In a parenthesized context the whole predicate gets its own pair. The operand is rendered in
  // that same context, so no pair is added around it below.
  bool p = ctx.parenthesized();
  if (p) out.put('(');
  // Two reasons to wrap the operand: it binds too loosely to stand left of IS, or its text would
  // take the word IS as its own continuation.
  bool wrap = !p && (child_needs_parens(f, parent, *e.expr, true) || operand_takes_word(*e.expr, " IS", ctx));
  if (wrap) out.put('(');
  KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
  if (wrap) out.put(')');
  out.put(e.negated ? " IS NOT JSON" : " IS JSON");
  // The first entry is empty for a test with no item type written; an explicit VALUE is kept as
  // its own form. The order has to match the enum.
  static constexpr std::string_view items[] = {"", " VALUE", " ARRAY", " OBJECT", " SCALAR"};
  out.put_words(items[static_cast<size_t>(e.item_type)]);
  if (e.unique_keys) out.put(" WITH UNIQUE KEYS");
  if (p) out.put(')');
  return true;
}

}  // namespace korvel
