// The session statements (the SET family, RESET and SHOW of a setting),
// ALTER SYSTEM, INSTALL and UNINSTALL, and the SET clause pieces they share. `=` and `:=` are kept
// only on the source-preserving path; canonical output writes TO in SET and
// `=` in variable assignments.
#include "syntax/render/nodes.h"

namespace korvel {

namespace {

std::string_view variable_scope_upper(VariableScope scope) {
  switch (scope) {
    case VariableScope::Global: return "GLOBAL";
    case VariableScope::Session: return "SESSION";
    case VariableScope::Local: return "LOCAL";
    case VariableScope::Persist: return "PERSIST";
    case VariableScope::PersistOnly: return "PERSIST_ONLY";
  }
  return "";
}

std::string_view variable_scope_lower(VariableScope scope) {
  switch (scope) {
    case VariableScope::Global: return "global";
    case VariableScope::Session: return "session";
    case VariableScope::Local: return "local";
    case VariableScope::Persist: return "persist";
    case VariableScope::PersistOnly: return "persist_only";
  }
  return "";
}

std::string_view set_value_keyword_text(SetValueKeyword keyword) {
  switch (keyword) {
    case SetValueKeyword::On: return "ON";
    case SetValueKeyword::All: return "ALL";
    case SetValueKeyword::Binary: return "BINARY";
    case SetValueKeyword::Row: return "ROW";
    case SetValueKeyword::System: return "SYSTEM";
  }
  return "";
}

// The operator between a SET name and its value: " = " only as written.
bool render_to_or_equals(AssignmentSpelling assignment, const RenderContext& ctx, RenderOut& out) {
  return out.put(assignment == AssignmentSpelling::Equals && ctx.keep_source_spelling() ? " = " : " TO ");
}

bool render_system_variable_name(const SetVariableAssignment::SystemVariable& a, const RenderContext& ctx,
                                 RenderOut& out) {
  if (const auto* k = std::get_if<VariableScopeSyntax::Keyword>(&a.scope.v)) {
    out.put(variable_scope_upper(k->value));
    out.put(' ');
  } else if (std::holds_alternative<VariableScopeSyntax::AtAt>(a.scope.v)) {
    out.put("@@");
  } else if (const auto* s = std::get_if<VariableScopeSyntax::AtAtScoped>(&a.scope.v)) {
    out.put("@@");
    out.put(variable_scope_lower(s->value));
    out.put('.');
  }
  return render_qualified_name(a.name, ctx, out);
}

bool render_assignment_operator(AssignmentSpelling assignment, const RenderContext& ctx, RenderOut& out) {
  return out.put(assignment == AssignmentSpelling::ColonEquals && ctx.keep_source_spelling() ? " := " : " = ");
}

bool render_variable_assignment(const SetVariableAssignment& assignment, const RenderContext& ctx, RenderOut& out) {
  if (const auto* u = std::get_if<SetVariableAssignment::UserVariable>(&assignment.v)) {
    out.put('@');
    KORVEL_RENDER_TRY(render_ident(u->name, ctx, out));
    render_assignment_operator(u->assignment, ctx, out);
    return render_expr(u->value, ctx, out);
  }
  const auto& s = std::get<SetVariableAssignment::SystemVariable>(assignment.v);
  KORVEL_RENDER_TRY(render_system_variable_name(s, ctx, out));
  render_assignment_operator(s.assignment, ctx, out);
  if (std::holds_alternative<SetVariableValue::Default>(s.value.v)) return out.put("DEFAULT");
  if (const auto* k = std::get_if<SetVariableValue::Keyword>(&s.value.v)) {
    return out.put(set_value_keyword_text(k->keyword));
  }
  return render_expr(std::get<SetVariableValue::Expr>(s.value.v).expr, ctx, out);
}

bool render_config_parameter(const ConfigParameter& target, const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<ConfigParameter::All>(target.v)) return out.put("ALL");
  return render_qualified_name(std::get<ConfigParameter::Named>(target.v).name, ctx, out);
}

bool render_constraints_target(const ConstraintsTarget& target, const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<ConstraintsTarget::All>(target.v)) return out.put("ALL");
  return render_qualified_name_list(std::get<ConstraintsTarget::Names>(target.v).names, ctx, out);
}

bool render_set_names_value(const SetNamesValue& value, const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<SetNamesValue::Default>(value.v)) return out.put("DEFAULT");
  const auto& c = std::get<SetNamesValue::Charset>(value.v);
  KORVEL_RENDER_TRY(render_setting_value(c.charset, ctx, out));
  if (!c.collation) return true;
  out.put(" COLLATE ");
  return render_ident(*c.collation, ctx, out);
}

}  // namespace

bool render_set_scope(const std::optional<SetScope>& scope, RenderOut& out) {
  if (!scope) return true;
  switch (*scope) {
    case SetScope::Session: return out.put(" SESSION");
    case SetScope::Local: return out.put(" LOCAL");
    case SetScope::Global: return out.put(" GLOBAL");
  }
  return true;
}

bool render_setting_value(const SetParameterValue& value, const RenderContext& ctx, RenderOut& out) {
  if (const auto* l = std::get_if<SetParameterValue::Literal>(&value.v)) return render_literal(l->literal, ctx, out);
  if (const auto* n = std::get_if<SetParameterValue::Name>(&value.v)) return render_ident(n->name, ctx, out);
  KORVEL_RENDER_TRY(out.deeper());
  const List<SetParameterValue>& values = std::get<SetParameterValue::List>(value.v).values;
  out.put('[');
  for (uint32_t i = 0; i < values.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_setting_value(values[i], ctx, out));
  }
  return out.put(']');
}

bool render_set_value(const SetValue& value, const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<SetValue::Default>(value.v)) return out.put("DEFAULT");
  const List<SetParameterValue>& values = std::get<SetValue::Values>(value.v).values;
  for (uint32_t i = 0; i < values.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_setting_value(values[i], ctx, out));
  }
  return true;
}

bool render_special_set_value(const SpecialSetValue& value, const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<SpecialSetValue::Default>(value.v)) return out.put("DEFAULT");
  if (std::holds_alternative<SpecialSetValue::Local>(value.v)) return out.put("LOCAL");
  if (std::holds_alternative<SpecialSetValue::None>(value.v)) return out.put("NONE");
  return render_setting_value(std::get<SpecialSetValue::Value>(value.v).value, ctx, out);
}

bool render_session(const SessionStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  if (const auto* s = std::get_if<SessionStatement::Set>(&stmt.v)) {
    out.put("SET");
    render_set_scope(s->scope, out);
    out.put(' ');
    KORVEL_RENDER_TRY(render_qualified_name(s->name, ctx, out));
    render_to_or_equals(s->assignment, ctx, out);
    return render_set_value(s->value, ctx, out);
  }
  if (const auto* s = std::get_if<SessionStatement::SetTimeZone>(&stmt.v)) {
    out.put("SET");
    render_set_scope(s->scope, out);
    out.put(" TIME ZONE ");
    return render_special_set_value(s->value, ctx, out);
  }
  if (const auto* s = std::get_if<SessionStatement::SetRole>(&stmt.v)) {
    out.put("SET");
    render_set_scope(s->scope, out);
    out.put(" ROLE ");
    return render_special_set_value(s->role, ctx, out);
  }
  if (const auto* s = std::get_if<SessionStatement::SetSessionAuthorization>(&stmt.v)) {
    out.put("SET");
    render_set_scope(s->scope, out);
    out.put(" SESSION AUTHORIZATION ");
    return render_special_set_value(s->user, ctx, out);
  }
  if (const auto* s = std::get_if<SessionStatement::SetConstraints>(&stmt.v)) {
    out.put("SET CONSTRAINTS ");
    KORVEL_RENDER_TRY(render_constraints_target(s->constraints, ctx, out));
    return out.put(s->check_time == ConstraintCheckTime::Deferred ? " DEFERRED" : " IMMEDIATE");
  }
  if (const auto* s = std::get_if<SessionStatement::SetNames>(&stmt.v)) {
    out.put("SET NAMES ");
    return render_set_names_value(s->value, ctx, out);
  }
  if (const auto* s = std::get_if<SessionStatement::SetSessionCharacteristics>(&stmt.v)) {
    out.put("SET SESSION CHARACTERISTICS AS TRANSACTION");
    return render_transaction_modes(s->modes, out);
  }
  if (const auto* s = std::get_if<SessionStatement::Reset>(&stmt.v)) {
    out.put("RESET");
    render_set_scope(s->scope, out);
    out.put(' ');
    return render_config_parameter(s->target, ctx, out);
  }
  if (const auto* s = std::get_if<SessionStatement::Show>(&stmt.v)) {
    out.put("SHOW ");
    KORVEL_RENDER_TRY(render_config_parameter(s->target, ctx, out));
    if (s->verbose) out.put(" VERBOSE");
    return true;
  }
  if (const auto* s = std::get_if<SessionStatement::SetVariables>(&stmt.v)) {
    out.put("SET ");
    for (uint32_t i = 0; i < s->assignments.size(); ++i) {
      if (i != 0) out.put(", ");
      KORVEL_RENDER_TRY(render_variable_assignment(s->assignments[i], ctx, out));
    }
    return true;
  }
  if (const auto* s = std::get_if<SessionStatement::SetCharacterSet>(&stmt.v)) {
    out.put(s->keyword == CharsetSpelling::Charset ? "SET CHARSET " : "SET CHARACTER SET ");
    if (std::holds_alternative<SetCharacterSetValue::Default>(s->value.v)) return out.put("DEFAULT");
    return render_setting_value(std::get<SetCharacterSetValue::Charset>(s->value.v).charset, ctx, out);
  }
  const auto& s = std::get<SessionStatement::SetResourceGroup>(stmt.v);
  out.put("SET RESOURCE GROUP ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  if (!s.thread_ids) return true;
  out.put(" FOR ");
  for (uint32_t i = 0; i < s.thread_ids.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_literal(s.thread_ids.begin()[i], ctx, out));
  }
  return true;
}

bool render_literal_list(List<Literal> literals, const RenderContext& ctx, RenderOut& out) {
  for (uint32_t i = 0; i < literals.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_literal(literals[i], ctx, out));
  }
  return true;
}

bool render_install(const InstallStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  if (const auto* plugin = std::get_if<InstallStatement::Plugin>(&stmt.v)) {
    out.put("INSTALL PLUGIN ");
    KORVEL_RENDER_TRY(render_ident(plugin->name, ctx, out));
    out.put(" SONAME ");
    return render_literal(plugin->soname, ctx, out);
  }
  const auto& component = std::get<InstallStatement::Component>(stmt.v);
  out.put("INSTALL COMPONENT ");
  KORVEL_RENDER_TRY(render_literal_list(component.urns, ctx, out));
  for (uint32_t i = 0; i < component.set.size(); ++i) {
    const InstallComponentSetElement& e = component.set[i];
    out.put(i == 0 ? " SET " : ", ");
    if (e.scope) out.put(*e.scope == ComponentVariableScope::Global ? "GLOBAL " : "PERSIST ");
    KORVEL_RENDER_TRY(render_qualified_name(e.name, ctx, out));
    render_assignment_operator(e.assignment, ctx, out);
    if (std::holds_alternative<InstallComponentSetValue::On>(e.value.v)) {
      out.put("ON");
    } else {
      KORVEL_RENDER_TRY(render_expr(std::get<InstallComponentSetValue::Expr>(e.value.v).expr, ctx, out));
    }
  }
  return true;
}

bool render_uninstall(const UninstallStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  if (const auto* plugin = std::get_if<UninstallStatement::Plugin>(&stmt.v)) {
    out.put("UNINSTALL PLUGIN ");
    return render_ident(plugin->name, ctx, out);
  }
  out.put("UNINSTALL COMPONENT ");
  return render_literal_list(std::get<UninstallStatement::Component>(stmt.v).urns, ctx, out);
}

bool render_alter_system(const AlterSystem& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER SYSTEM ");
  if (const auto* s = std::get_if<AlterSystemAction::Set>(&stmt.action.v)) {
    out.put("SET ");
    KORVEL_RENDER_TRY(render_qualified_name(s->name, ctx, out));
    render_to_or_equals(s->assignment, ctx, out);
    return render_set_value(s->value, ctx, out);
  }
  out.put("RESET ");
  return render_config_parameter(std::get<AlterSystemAction::Reset>(stmt.action.v).target, ctx, out);
}

}  // namespace korvel
