// PREPARE / EXECUTE / DEALLOCATE, USE, CALL and the two DO forms; and the
// prepared statements that name their text and arguments through user
// variables: PREPARE name FROM 'text' | @var and EXECUTE name [USING @a, ...].
// User variables are written with their `@`.
#include "syntax/ast/utility_prepared.h"
#include "syntax/render/literal.h"
#include "syntax/render/utility_prepared.h"
#include "syntax/render/utility_nodes.h"
#include "syntax/render/statement_nodes.h"

namespace korvel {

// Writes the prepared-statement family, USE, CALL and DO, with the mandatory words carrying the
// space that follows them. EXECUTE comes in two trees: this one takes expressions in parentheses,
// and drops the parentheses when there are none, while render_execute_using takes user variables.
// PREPARE likewise splits into a nested statement after AS, which goes back through
// render_statement, and a text or variable after FROM.
bool render_execute(const ExecuteStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("EXECUTE ");
  KORVEL_RENDER_TRY(render_ident(stmt.name, ctx, out));
  if (stmt.args.empty()) return true;
  out.put('(');
  KORVEL_RENDER_TRY(render_expr_list(stmt.args, ctx, out));
  return out.put(')');
}

namespace {

// The @ goes out ahead of the identifier printer, so any quotes that printer writes land after it.
bool render_user_variable(const Ident& name, const RenderContext& ctx, RenderOut& out) {
  out.put('@');
  return render_ident(name, ctx, out);
}

}  // namespace

bool render_deallocate(const DeallocateStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.keyword == DeallocateKeyword::Deallocate ? "DEALLOCATE " : "DROP ");
  if (s.prepare_keyword) out.put("PREPARE ");
  return render_ident(s.name, ctx, out);
}

bool render_call(const CallStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("CALL ");
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  // The parentheses are recorded apart from the arguments, because an empty list alone could not
  // tell CALL p from CALL p().
  if (!s.parenthesized) return true;
  out.put('(');
  KORVEL_RENDER_TRY(render_expr_list(s.args, ctx, out));
  return out.put(')');
}

bool render_do(const DoStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("DO");
  // Body and LANGUAGE are written in the order they were recorded, so either may come first; each
  // brings its own leading space.
  for (const DoArg& arg : s.args) {
    out.put(' ');
    KORVEL_RENDER_TRY(match(
        arg.v, [&](const DoArg::Body& body) { return render_literal(body.body, ctx, out); },
        [&](const DoArg::Language& language) {
          out.put("LANGUAGE ");
          return match(
              language.name.v, [&](const LanguageName::Word& word) { return render_ident(word.word, ctx, out); },
              [&](const LanguageName::String& name) { return render_literal(name.value, ctx, out); });
        }));
  }
  return true;
}

bool render_prepare_from(const PrepareFromStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("PREPARE ");
  KORVEL_RENDER_TRY(render_ident(stmt.name, ctx, out));
  out.put(" FROM ");
  return match(
      stmt.source.v, [&](const PrepareSource::Text& text) { return render_literal(text.source, ctx, out); },
      [&](const PrepareSource::Variable& variable) { return render_user_variable(variable.name, ctx, out); });
}

bool render_execute_using(const ExecuteUsingStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("EXECUTE ");
  KORVEL_RENDER_TRY(render_ident(stmt.name, ctx, out));
  // The first variable brings USING and the later ones a comma, giving USING @a, @b. With no
  // variables the loop does not run and the keyword is left out too.
  bool first = true;
  for (const Ident& variable : stmt.using_) {
    out.put(first ? " USING " : ", ");
    first = false;
    KORVEL_RENDER_TRY(render_user_variable(variable, ctx, out));
  }
  return true;
}

bool render_prepare(const PrepareStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("PREPARE ");
  KORVEL_RENDER_TRY(render_ident(stmt.name, ctx, out));
  // No parameter types means no parentheses at all, not an empty pair.
  if (!stmt.parameter_types.empty()) {
    out.put('(');
    KORVEL_RENDER_TRY(render_data_type_list(stmt.parameter_types, ctx, out));
    out.put(')');
  }
  out.put(" AS ");
  // The statement is dereferenced without a test, so the tree must hold one.
  return render_statement(*stmt.statement, ctx, out);
}

bool render_use(const UseStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("USE ");
  return render_qualified_name(s.name, ctx, out);
}

// The expressions use the printer of select items, unlike render_do, which writes a code body.
bool render_do_expressions(const DoExpressionsStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("DO ");
  return render_select_items(s.items, ctx, out);
}

}  // namespace korvel
