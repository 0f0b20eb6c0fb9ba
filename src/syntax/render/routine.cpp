// Stored routines and macros: CREATE FUNCTION, CREATE PROCEDURE, ALTER
// FUNCTION / PROCEDURE and CREATE MACRO, with their parameters, options and
// bodies. Spellings the tree records (DEFAULT or =, TEMP or TEMPORARY,
// MACRO or FUNCTION) are written as stored in every mode.
#include "syntax/render/nodes.h"
#include "syntax/render/routine_nodes.h"

namespace korvel {

namespace {

std::string_view param_mode_word(ParamMode mode) {
  switch (mode) {
    case ParamMode::In: return "IN ";
    case ParamMode::Out: return "OUT ";
    case ParamMode::InOut: return "INOUT ";
    case ParamMode::Variadic: return "VARIADIC ";
  }
  return "";
}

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

bool render_function_params(List<FunctionParam> params, const RenderContext& ctx, RenderOut& out) {
  out.put('(');
  for (uint32_t i = 0; i < params.size(); ++i) {
    const FunctionParam& param = params[i];
    if (i != 0) out.put(", ");
    if (param.mode) out.put(param_mode_word(*param.mode));
    if (param.name) {
      KORVEL_RENDER_TRY(render_ident(*param.name, ctx, out));
      out.put(' ');
    }
    KORVEL_RENDER_TRY(render_data_type(param.data_type, ctx, out));
    if (param.default_) {
      out.put(param.default_->spelling == ParamDefaultSpelling::Default ? " DEFAULT " : " = ");
      KORVEL_RENDER_TRY(render_expr(param.default_->value, ctx, out));
    }
  }
  return out.put(')');
}

bool render_function_body(const FunctionBody& body, const RenderContext& ctx, RenderOut& out) {
  if (const auto* d = std::get_if<FunctionBody::Definition>(&body.v)) return render_literal(d->definition, ctx, out);
  if (const auto* r = std::get_if<FunctionBody::Return>(&body.v)) {
    out.put("RETURN ");
    return render_expr(*r->expr, ctx, out);
  }
  return render_statement(*std::get<FunctionBody::Block>(body.v).body, ctx, out);
}

bool render_function_option(const FunctionOption& option, const RenderContext& ctx, RenderOut& out) {
  using O = FunctionOption;
  return std::visit(
      [&](const auto& o) -> bool {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, O::Language>) {
          out.put("LANGUAGE ");
          if (const auto* w = std::get_if<LanguageName::Word>(&o.name.v)) return render_ident(w->word, ctx, out);
          return render_literal(std::get<LanguageName::String>(o.name.v).value, ctx, out);
        } else if constexpr (std::is_same_v<T, O::As>) {
          out.put("AS ");
          return render_function_body(o.body, ctx, out);
        } else if constexpr (std::is_same_v<T, O::NullBehavior>) {
          return out.put(null_behavior_text(o.behavior));
        } else if constexpr (std::is_same_v<T, O::Deterministic>) {
          return out.put(o.not_ ? "NOT DETERMINISTIC" : "DETERMINISTIC");
        } else if constexpr (std::is_same_v<T, O::DataAccess>) {
          return out.put(data_access_text(o.access));
        } else if constexpr (std::is_same_v<T, O::SqlSecurity>) {
          return out.put(o.context == SqlSecurity::Definer ? "SQL SECURITY DEFINER" : "SQL SECURITY INVOKER");
        } else {
          out.put("COMMENT ");
          return render_literal(o.comment, ctx, out);
        }
      },
      option.v);
}

// <verb> [definer ]<word> [IF NOT EXISTS ]name(params)
bool render_routine_head(std::string_view verb, std::string_view word, const OptBox<Definer>& definer,
                         bool if_not_exists, const ObjectName& name, List<FunctionParam> params,
                         const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_definer_head(verb, definer, word, if_not_exists, name, ctx, out));
  return render_function_params(params, ctx, out);
}

}  // namespace

bool render_definer(const Definer& definer, const RenderContext& ctx, RenderOut& out) {
  out.put("DEFINER = ");
  if (const auto* user = std::get_if<Definer::CurrentUser>(&definer.v)) {
    return out.put(user->parens ? "CURRENT_USER()" : "CURRENT_USER");
  }
  const auto& account = std::get<Definer::Account>(definer.v);
  KORVEL_RENDER_TRY(render_ident(account.user, ctx, out));
  if (!account.host) return true;
  out.put('@');
  return render_ident(*account.host, ctx, out);
}

// <verb> [definer ]<object> [IF NOT EXISTS ]name
bool render_definer_head(std::string_view verb, const OptBox<Definer>& definer, std::string_view object,
                         bool if_not_exists, const ObjectName& name, const RenderContext& ctx, RenderOut& out) {
  out.put(verb);
  if (definer) {
    KORVEL_RENDER_TRY(render_definer(*definer, ctx, out));
    out.put(' ');
  }
  out.put(object);
  if (if_not_exists) out.put("IF NOT EXISTS ");
  return render_qualified_name(name, ctx, out);
}

bool render_create_function(const CreateFunction& f, const RenderContext& ctx, RenderOut& out) {
  std::string_view verb = f.or_replace ? "CREATE OR REPLACE " : "CREATE ";
  KORVEL_RENDER_TRY(render_routine_head(verb, "FUNCTION ", f.definer, f.if_not_exists, f.name, f.params, ctx, out));
  if (f.returns) {
    out.put(" RETURNS ");
    KORVEL_RENDER_TRY(render_data_type(*f.returns, ctx, out));
  }
  for (const FunctionOption& option : f.options) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_function_option(option, ctx, out));
  }
  if (!f.body) return true;
  out.put(' ');
  return render_function_body(*f.body, ctx, out);
}

bool render_create_procedure(const CreateProcedure& p, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(
      render_routine_head("CREATE ", "PROCEDURE ", p.definer, p.if_not_exists, p.name, p.params, ctx, out));
  out.put(' ');
  for (const FunctionOption& c : p.characteristics) {
    KORVEL_RENDER_TRY(render_function_option(c, ctx, out));
    out.put(' ');
  }
  return render_statement(*p.body, ctx, out);
}

bool render_alter_routine(const AlterRoutine& a, const RenderContext& ctx, RenderOut& out) {
  out.put(a.kind == AlterRoutineKind::Function ? "ALTER FUNCTION " : "ALTER PROCEDURE ");
  KORVEL_RENDER_TRY(render_qualified_name(a.name, ctx, out));
  for (const FunctionOption& c : a.characteristics) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_function_option(c, ctx, out));
  }
  return true;
}

bool render_create_macro(const CreateMacro& m, const RenderContext& ctx, RenderOut& out) {
  out.put("CREATE");
  if (m.or_replace) out.put(" OR REPLACE");
  if (m.temporary) out.put(*m.temporary == TemporarySpelling::Temp ? " TEMP" : " TEMPORARY");
  out.put(m.spelling == MacroSpelling::Macro ? " MACRO" : " FUNCTION");
  if (m.if_not_exists) out.put(" IF NOT EXISTS");
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name(m.name, ctx, out));
  out.put('(');
  for (uint32_t i = 0; i < m.params.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_ident(m.params[i].name, ctx, out));
    if (m.params[i].default_) {
      out.put(" := ");
      KORVEL_RENDER_TRY(render_expr(*m.params[i].default_, ctx, out));
    }
  }
  out.put(") AS ");
  if (const auto* scalar = std::get_if<MacroBody::Scalar>(&m.body.v)) return render_expr(*scalar->expr, ctx, out);
  out.put("TABLE ");
  return render_query(*std::get<MacroBody::Table>(m.body.v).query, ctx, out);
}

}  // namespace korvel
