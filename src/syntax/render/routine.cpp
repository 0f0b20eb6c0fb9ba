// Stored routines and macros: CREATE FUNCTION, CREATE PROCEDURE, ALTER
// FUNCTION / PROCEDURE and CREATE MACRO (DROP FUNCTION / PROCEDURE / ROUTINE
// is printed with the statement dispatch), with their parameters, options,
// bodies and the signatures that name them.
// Spellings the tree records (DEFAULT or =, TEMP or TEMPORARY, MACRO or
// FUNCTION) are written as stored in every mode.
#include <algorithm>
#include <variant>

#include "syntax/ast/routine.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/literal.h"
#include "syntax/render/statement_meanings.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/refusals.h"
#include "syntax/render/routine_nodes.h"

namespace korvel {

namespace {

// Writes the statements that create and alter stored routines and macros as SQL text, each printer
// appending its words to one RenderOut in clause order. CREATE FUNCTION and CREATE PROCEDURE share
// a head, which goes through render_definer_head, and both share the option printer with ALTER.
// Spacing is divided by convention: verb and object words carry a trailing space, while an option
// or a body has none and leaves the gap to its caller. CREATE FUNCTION can be refused for a target
// before any of it is written, and the last two methods drop the argument list of a DROP
// signature.
std::string_view param_mode_word(ParamMode mode) {
  switch (mode) {
    case ParamMode::In: return "IN ";
    case ParamMode::Out: return "OUT ";
    case ParamMode::InOut: return "INOUT ";
    case ParamMode::Variadic: return "VARIADIC ";
  }
  // Reached for a value outside the enumerators, which then gets no word.
  return "";
}

// These words have no padding, unlike those of param_mode_word: whoever prints the option puts the
// space.
std::string_view null_behavior_text(NullInputBehavior b) {
  switch (b) {
    case NullInputBehavior::CalledOnNull: return "CALLED ON NULL INPUT";
    case NullInputBehavior::ReturnsNullOnNull: return "RETURNS NULL ON NULL INPUT";
    case NullInputBehavior::Strict: return "STRICT";
  }
  return "";
}

std::string_view data_access_text(SqlDataAccess a) {
  switch (a) {
    case SqlDataAccess::ContainsSql: return "CONTAINS SQL";
    case SqlDataAccess::NoSql: return "NO SQL";
    case SqlDataAccess::ReadsSqlData: return "READS SQL DATA";
    case SqlDataAccess::ModifiesSqlData: return "MODIFIES SQL DATA";
  }
  return "";
}

// The parentheses are written for an empty list too, so a routine without parameters is `f()`.
// With each part set a parameter reads mode, name, type, default, as in `(INOUT n <type> DEFAULT
// <value>)`.
bool render_function_params(List<FunctionParam> params, const RenderContext& ctx, RenderOut& out) {
  out.put('(');
  KORVEL_RENDER_TRY(render_comma_list(params, ctx, out, [&](const FunctionParam& param) {
    // An absent mode stays absent rather than becoming IN.
    if (param.mode) out.put_words(param_mode_word(*param.mode));
    // The space belongs to the name, so a parameter that is a type alone starts right at its type.
    if (param.name) {
      KORVEL_RENDER_TRY(render_ident(*param.name, ctx, out));
      out.put(' ');
    }
    KORVEL_RENDER_TRY(render_data_type(param.data_type, ctx, out));
    if (param.default_) {
      out.put(param.default_->spelling == ParamDefaultSpelling::Default ? " DEFAULT " : " = ");
      KORVEL_RENDER_TRY(render_expr(param.default_->value, ctx, out));
    }
    return true;
  }));
  return out.put(')');
}

// Writes the body without AS or a leading space, because it serves both the As option and a body
// that ends the statement. A Definition is a literal and is written as one; a Return or a Block is
// printed from its tree.
bool render_function_body(const FunctionBody& body, const RenderContext& ctx, RenderOut& out) {
  return match(
      body.v, [&](const FunctionBody::Definition& d) { return render_literal(d.definition, ctx, out); },
      [&](const FunctionBody::Return& r) {
        out.put("RETURN ");
        return render_expr(*r.expr, ctx, out);
      },
      [&](const FunctionBody::Block& b) { return render_statement(*b.body, ctx, out); });
}

// Writes one option with no space on either side: CREATE FUNCTION and ALTER put a space before it,
// CREATE PROCEDURE after it.
bool render_function_option(const FunctionOption& option, const RenderContext& ctx, RenderOut& out) {
  using O = FunctionOption;
  return match(
      option.v,
      [&](const O::Language& o) {
        out.put("LANGUAGE ");
        // The name keeps its kind: a word goes to the identifier printer and a string to the
        // literal printer.
        return match(
            o.name.v, [&](const LanguageName::Word& w) { return render_ident(w.word, ctx, out); },
            [&](const LanguageName::String& s) { return render_literal(s.value, ctx, out); });
      },
      [&](const O::As& o) {
        out.put("AS ");
        return render_function_body(o.body, ctx, out);
      },
      [&](const O::NullBehavior& o) { return out.put_words(null_behavior_text(o.behavior)); },
      [&](const O::Deterministic& o) { return out.put(o.not_ ? "NOT DETERMINISTIC" : "DETERMINISTIC"); },
      [&](const O::DataAccess& o) { return out.put_words(data_access_text(o.access)); },
      [&](const O::SqlSecurity& o) {
        return out.put(o.context == SqlSecurity::Definer ? "SQL SECURITY DEFINER" : "SQL SECURITY INVOKER");
      },
      [&](const O::Comment& o) {
        out.put("COMMENT ");
        return render_literal(o.comment, ctx, out);
      });
}

// <verb> [definer ]<word> [IF NOT EXISTS ]name(params)
bool render_routine_head(std::string_view verb, std::string_view word, const OptBox<Definer>& definer,
                         bool if_not_exists, const ObjectName& name, List<FunctionParam> params,
                         const RenderContext& ctx, RenderOut& out) {
  // render_definer_head wants the definer between the two words, not after them as here. `verb`
  // and `word` have the same type, so swapping them would still compile.
  KORVEL_RENDER_TRY(render_definer_head(verb, definer, word, if_not_exists, name, ctx, out));
  return render_function_params(params, ctx, out);
}

}  // namespace

// Ends without a space, which render_definer_head adds. User u with host h gives `DEFINER = u@h`;
// without a host the `@` is left out as well.
bool render_definer(const Definer& definer, const RenderContext& ctx, RenderOut& out) {
  out.put("DEFINER = ");
  return match(
      definer.v,
      [&](const Definer::CurrentUser& user) { return out.put(user.parens ? "CURRENT_USER()" : "CURRENT_USER"); },
      [&](const Definer::Account& account) {
        KORVEL_RENDER_TRY(render_ident(account.user, ctx, out));
        if (!account.host) return true;
        out.put('@');
        return render_ident(*account.host, ctx, out);
      });
}

// <verb> [definer ]<object> [IF NOT EXISTS ]name
bool render_definer_head(std::string_view verb, const OptBox<Definer>& definer, std::string_view object,
                         bool if_not_exists, const ObjectName& name, const RenderContext& ctx, RenderOut& out) {
  // `verb` and `object` must bring their own trailing space. "CREATE " and "TRIGGER ", with a
  // definer and if_not_exists, give `CREATE DEFINER = CURRENT_USER TRIGGER IF NOT EXISTS t`.
  out.put_words(verb);
  if (definer) {
    KORVEL_RENDER_TRY(render_definer(*definer, ctx, out));
    out.put(' ');
  }
  out.put_words(object);
  if (if_not_exists) out.put("IF NOT EXISTS ");
  return render_qualified_name(name, ctx, out);
}

bool render_create_function(const CreateFunction& f, const RenderContext& ctx, RenderOut& out) {
  // The refusal is decided before any text is put. A function with neither RETURNS nor LANGUAGE
  // passes even for such a target and is written below.
  if (target_lacks(ctx, &TargetStatementFacts::lacks_language_functions)) [[unlikely]] {
    const bool language = std::any_of(f.options.begin(), f.options.end(), [](const FunctionOption& o) {
      return std::holds_alternative<FunctionOption::Language>(o.v);
    });
    // RETURNS is tested first, so a function that has both is refused under RETURNS.
    if (f.returns) return refuse_statement("CREATE FUNCTION ... RETURNS", f.meta.span, ctx, out);
    if (language) return refuse_statement("CREATE FUNCTION ... LANGUAGE", f.meta.span, ctx, out);
  }
  // OR REPLACE goes into the verb because it has to stand before the definer.
  std::string_view verb = f.or_replace ? "CREATE OR REPLACE " : "CREATE ";
  KORVEL_RENDER_TRY(render_routine_head(verb, "FUNCTION ", f.definer, f.if_not_exists, f.name, f.params, ctx, out));
  if (f.returns) {
    out.put(" RETURNS ");
    KORVEL_RENDER_TRY(render_data_type(*f.returns, ctx, out));
  }
  // Options keep the order of the list. The space goes in front of each, so a function without a
  // body here ends without a trailing blank.
  for (const FunctionOption& option : f.options) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_function_option(option, ctx, out));
  }
  // No body here is no error: it can stand among the options instead, as the As option.
  if (!f.body) return true;
  out.put(' ');
  return render_function_body(*f.body, ctx, out);
}

// The body has to be set, as it is dereferenced without a test; a function's may be absent.
bool render_create_procedure(const CreateProcedure& p, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(
      render_routine_head("CREATE ", "PROCEDURE ", p.definer, p.if_not_exists, p.name, p.params, ctx, out));
  // One space follows the parameter list and one follows each characteristic, so a single space
  // precedes the body whether there are no characteristics or three.
  out.put(' ');
  for (const FunctionOption& c : p.characteristics) {
    KORVEL_RENDER_TRY(render_function_option(c, ctx, out));
    out.put(' ');
  }
  return render_statement(*p.body, ctx, out);
}

// Takes neither parameters nor a body; with an empty list of characteristics the text ends at the
// name.
bool render_alter_routine(const AlterRoutine& a, const RenderContext& ctx, RenderOut& out) {
  out.put(a.kind == AlterRoutineKind::Function ? "ALTER FUNCTION " : "ALTER PROCEDURE ");
  KORVEL_RENDER_TRY(render_qualified_name(a.name, ctx, out));
  for (const FunctionOption& c : a.characteristics) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_function_option(c, ctx, out));
  }
  return true;
}

// Each optional word brings a leading space and CREATE has no trailing one, so any mix of them
// joins up: or_replace with the Temp spelling gives `CREATE OR REPLACE TEMP MACRO m(`.
bool render_create_macro(const CreateMacro& m, const RenderContext& ctx, RenderOut& out) {
  out.put("CREATE");
  if (m.or_replace) out.put(" OR REPLACE");
  if (m.temporary) out.put(*m.temporary == TemporarySpelling::Temp ? " TEMP" : " TEMPORARY");
  out.put(m.spelling == MacroSpelling::Macro ? " MACRO" : " FUNCTION");
  if (m.if_not_exists) out.put(" IF NOT EXISTS");
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name(m.name, ctx, out));
  out.put('(');
  // A macro's parameter has no mode or type and its default is joined by `:=`, so
  // render_function_params does not fit here.
  KORVEL_RENDER_TRY(render_comma_list(m.params, ctx, out, [&](const auto& param) {
    KORVEL_RENDER_TRY(render_ident(param.name, ctx, out));
    if (param.default_) {
      out.put(" := ");
      KORVEL_RENDER_TRY(render_expr(*param.default_, ctx, out));
    }
    return true;
  }));
  out.put(") AS ");
  return match(
      m.body.v, [&](const MacroBody::Scalar& scalar) { return render_expr(*scalar.expr, ctx, out); },
      [&](const MacroBody::Table& table) {
        // TABLE is what tells a query body from a scalar expression after AS.
        out.put("TABLE ");
        return render_query(*table.query, ctx, out);
      });
}

// The keyword comes without a trailing space, unlike the words passed to render_routine_head.
std::string_view routine_kind_keyword(RoutineKind kind) {
  switch (kind) {
    case RoutineKind::Function: return "FUNCTION";
    case RoutineKind::Procedure: return "PROCEDURE";
    case RoutineKind::Routine: return "ROUTINE";
  }
  return "";
}

// (the dispatch, render_routine_signature, asks the rows of a signature first)
bool StatementNodeWords::render_routine_signature(const RoutineSignature& signature, const RenderContext& ctx,
                                                  RenderOut& out) {
  KORVEL_RENDER_TRY(render_qualified_name(signature.name, ctx, out));
  // An absent list and an empty one differ: the first gives `f`, the second `f()`.
  if (signature.arg_types) {
    out.put('(');
    KORVEL_RENDER_TRY(render_data_type_list(*signature.arg_types, ctx, out));
    out.put(')');
  }
  return true;
}

// ---- the printer's part of the statement form row of DROP's signature ----

// DROP FUNCTION f(INTEGER) as DROP FUNCTION f for a target whose DROP takes
// no argument list (facts/statement_facts.h)
bool StatementMeaningWhen::DropWithoutArguments(const RoutineSignature&, const RenderContext& ctx) {
  // Both tests must hold, so a signature printed for its own dialect keeps its argument list.
  return ctx.for_other_dialect() && target_statement_facts(ctx.options.dialect).drop_routine_without_arguments;
}
bool StatementMeaningPrinter::DropWithoutArguments(const RoutineSignature& n, const RenderContext& ctx,
                                                   RenderOut& out) {
  // Only the name is handed on; arg_types is not read, and that is how the list is dropped.
  return write_substituted_operand(n.name, out, [&] { return render_qualified_name(n.name, ctx, out); });
}

}  // namespace korvel
