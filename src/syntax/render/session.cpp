// The session statements (the SET statements, RESET and SHOW of a setting),
// ALTER SYSTEM, and the SET clause pieces they share. `=` and `:=` are kept
// only on the source-preserving path; canonical output writes TO in SET and
// `=` in variable assignments.
#include "syntax/ast/session.h"
#include "syntax/match.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/literal.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/statement_meanings.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/refusals.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/target_forms.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

// Writes session settings, the SET family with RESET and SHOW, and ALTER SYSTEM as SQL text. A
// session statement for another dialect is first checked for parts the target lacks; if nothing is
// refused, either a rewriting printer handles it, as for ON and OFF values or a SET NAMES string,
// or render_session_words writes it in its own words. Small value printers are shared by all of
// these, so a setting's value looks the same wherever it appears. Two operator printers keep the
// assignment forms apart: this one for variables, render_to_or_equals for named settings.
bool render_assignment_operator(AssignmentSpelling assignment, const RenderContext& ctx, RenderOut& out) {
  return out.put(assignment == AssignmentSpelling::ColonEquals && ctx.keep_source_spelling() ? " := " : " = ");
}

namespace {

// Has to list the same words as variable_scope_lower: render_system_variable_name looks up the
// lower-case word and may then write the one from here.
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

// Used for the scope in `@@global.x`; the keyword form `GLOBAL x` takes its word from
// variable_scope_upper.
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

// These are bare words in place of a value; DEFAULT is not among them because SetVariableValue
// holds it as a separate alternative.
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

// The operator between a SET name and its value: " = " only as written, or
// where the target reads no TO there (facts/spellings.h).
bool render_to_or_equals(AssignmentSpelling assignment, const RenderContext& ctx, RenderOut& out) {
  // Either test is enough. A setting written with `=` comes out as `SET x TO 1` in canonical text
  // when the target reads TO, and as `SET x = 1` when source spelling is kept. Where the target
  // has no TO, `=` is written even if the source said TO.
  const bool equals = (assignment == AssignmentSpelling::Equals && ctx.keep_source_spelling()) ||
                      !target_spellings(ctx.options.dialect).set_to;
  return out.put(equals ? " = " : " TO ");
}

bool render_system_variable_name(const SetVariableAssignment::SystemVariable& a, const RenderContext& ctx,
                                 RenderOut& out) {
  using S = VariableScopeSyntax;
  // The arms write only what precedes the name, which is then written once for all of them:
  // nothing, `GLOBAL `, `@@` or `@@global.`.
  match(
      a.scope.v, [&](const S::Implicit&) {},  // the bare name
      [&](const S::Keyword& k) {
        out.put_words(variable_scope_upper(k.value));
        out.put(' ');
      },
      [&](const S::AtAt&) { out.put("@@"); },
      [&](const S::AtAtScoped& s) {
        // canonical text writes the scope word in lower case; the
        // formatter's path writes one that is a keyword as it writes every
        // keyword (its keyword letters recase it with the others)
        const std::string_view lower = variable_scope_lower(s.value);
        // Both tests must hold for upper case, so canonical text gets `@@global.` whether or not
        // the word is a keyword.
        const bool upper = !ctx.options.canonical_forms && lookup_keyword(lower) != NO_KEYWORD;
        out.put("@@");
        out.put_words(upper ? variable_scope_upper(s.value) : lower);
        out.put('.');
      });
  return render_qualified_name(a.name, ctx, out);
}

// One assignment of a SET list, without the SET itself. A user variable takes an expression; a
// system variable may also take DEFAULT or a keyword.
bool render_variable_assignment(const SetVariableAssignment& assignment, const RenderContext& ctx, RenderOut& out) {
  using V = SetVariableValue;
  return match(
      assignment.v,
      [&](const SetVariableAssignment::UserVariable& u) {
        out.put('@');
        KORVEL_RENDER_TRY(render_ident(u.name, ctx, out));
        // The operator brings a space on both sides, so none is put around it.
        render_assignment_operator(u.assignment, ctx, out);
        return render_expr(u.value, ctx, out);
      },
      [&](const SetVariableAssignment::SystemVariable& s) {
        KORVEL_RENDER_TRY(render_system_variable_name(s, ctx, out));
        render_assignment_operator(s.assignment, ctx, out);
        return match(
            s.value.v, [&](const V::Default&) { return out.put("DEFAULT"); },
            [&](const V::Keyword& k) { return out.put_words(set_value_keyword_text(k.keyword)); },
            [&](const V::Expr& value) { return render_expr(value.expr, ctx, out); });
      });
}

// Serves RESET, SHOW and ALTER SYSTEM RESET, so a change here shows in all three.
bool render_config_parameter(const ConfigParameter& target, const RenderContext& ctx, RenderOut& out) {
  return match(
      target.v,
      [&](const ConfigParameter::All&) { return out.put("ALL"); },
      [&](const ConfigParameter::Named& named) { return render_qualified_name(named.name, ctx, out); });
}

// ALL is an alternative of its own, so a constraint named "all" in the list is still printed as a
// name.
bool render_constraints_target(const ConstraintsTarget& target, const RenderContext& ctx, RenderOut& out) {
  return match(
      target.v,
      [&](const ConstraintsTarget::All&) { return out.put("ALL"); },
      [&](const ConstraintsTarget::Names& names) { return render_qualified_name_list(names.names, ctx, out); });
}

// A collation exists only beside a character set; the DEFAULT arm has none to write.
bool render_set_names_value(const SetNamesValue& value, const RenderContext& ctx, RenderOut& out) {
  return match(
      value.v,
      [&](const SetNamesValue::Default&) { return out.put("DEFAULT"); },
      [&](const SetNamesValue::Charset& c) {
        KORVEL_RENDER_TRY(render_setting_value(c.charset, ctx, out));
        if (!c.collation) return true;
        out.put(" COLLATE ");
        return render_ident(*c.collation, ctx, out);
      });
}

}  // namespace

// The word has a leading space and no trailing one, so callers put `SET` bare and then the next
// space themselves: `SET` + ` LOCAL` + ` ` + name. No scope leaves `SET` + ` ` + name.
bool render_set_scope(const std::optional<SetScope>& scope, RenderOut& out) {
  if (!scope) return true;
  switch (*scope) {
    case SetScope::Session: return out.put(" SESSION");
    case SetScope::Local: return out.put(" LOCAL");
    case SetScope::Global: return out.put(" GLOBAL");
  }
  return true;
}

// Writes one value; a list among the values is written in square brackets and may hold further
// lists.
bool render_setting_value(const SetParameterValue& value, const RenderContext& ctx, RenderOut& out) {
  return match(
      value.v,
      [&](const SetParameterValue::Literal& l) { return render_literal(l.literal, ctx, out); },
      [&](const SetParameterValue::Name& n) { return render_ident(n.name, ctx, out); },
      [&](const SetParameterValue::List& list) {
        // Lists nest by this method calling itself through render_comma_list, so the depth is
        // counted and tested before each opening bracket.
        KORVEL_RENDER_TRY(out.deeper());
        const List<SetParameterValue>& values = list.values;
        out.put('[');
        KORVEL_RENDER_TRY(render_comma_list(values, ctx, out, render_setting_value));
        return out.put(']');
      });
}

// The values of the setting itself are written without brackets; only a list nested as one value
// gets them. Two values a and b are thus not the same text as the single list of a and b.
bool render_set_value(const SetValue& value, const RenderContext& ctx, RenderOut& out) {
  return match(
      value.v,
      [&](const SetValue::Default&) { return out.put("DEFAULT"); },
      [&](const SetValue::Values& set) {
        const List<SetParameterValue>& values = set.values;
        return render_comma_list(values, ctx, out, render_setting_value);
      });
}

// Used after TIME ZONE, ROLE and SESSION AUTHORIZATION, which take no operator. The three words
// are alternatives of the tree, so a name or literal that reads the same still goes through
// render_setting_value.
bool render_special_set_value(const SpecialSetValue& value, const RenderContext& ctx, RenderOut& out) {
  return match(
      value.v,
      [&](const SpecialSetValue::Default&) { return out.put("DEFAULT"); },
      [&](const SpecialSetValue::Local&) { return out.put("LOCAL"); },
      [&](const SpecialSetValue::None&) { return out.put("NONE"); },
      [&](const SpecialSetValue::Value& special) { return render_setting_value(special.value, ctx, out); });
}

namespace {

// The statement in its own words.
bool render_session_words(const SessionStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  // One arm for each kind of session statement. It makes no check of its own against the target's
  // lacks, so those have to be settled before it is called.
  return match(
      stmt.v,
      [&](const SessionStatement::Set& s) {
        out.put("SET");
        // The scope brings its leading space, which is why SET has no trailing one here or in the
        // arms below.
        render_set_scope(s.scope, out);
        out.put(' ');
        KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
        // Only this arm needs the operator between name and value, TO or `=`.
        render_to_or_equals(s.assignment, ctx, out);
        return render_set_value(s.value, ctx, out);
      },
      [&](const SessionStatement::SetTimeZone& s) {
        out.put("SET");
        render_set_scope(s.scope, out);
        out.put(" TIME ZONE ");
        return render_special_set_value(s.value, ctx, out);
      },
      [&](const SessionStatement::SetRole& s) {
        out.put("SET");
        render_set_scope(s.scope, out);
        out.put(" ROLE ");
        return render_special_set_value(s.role, ctx, out);
      },
      [&](const SessionStatement::SetSessionAuthorization& s) {
        out.put("SET");
        render_set_scope(s.scope, out);
        out.put(" SESSION AUTHORIZATION ");
        return render_special_set_value(s.user, ctx, out);
      },
      [&](const SessionStatement::SetConstraints& s) {
        out.put("SET CONSTRAINTS ");
        KORVEL_RENDER_TRY(render_constraints_target(s.constraints, ctx, out));
        // Anything but Deferred is written as IMMEDIATE, so a further check time would need its
        // own case.
        return out.put(s.check_time == ConstraintCheckTime::Deferred ? " DEFERRED" : " IMMEDIATE");
      },
      [&](const SessionStatement::SetNames& s) {
        out.put("SET NAMES ");
        return render_set_names_value(s.value, ctx, out);
      },
      [&](const SessionStatement::SetSessionCharacteristics& s) {
        out.put("SET SESSION CHARACTERISTICS AS TRANSACTION");
        return render_transaction_modes(s.modes, out);
      },
      [&](const SessionStatement::Reset& s) {
        out.put("RESET");
        render_set_scope(s.scope, out);
        out.put(' ');
        return render_config_parameter(s.target, ctx, out);
      },
      [&](const SessionStatement::Show& s) {
        out.put("SHOW ");
        KORVEL_RENDER_TRY(render_config_parameter(s.target, ctx, out));
        if (s.verbose) out.put(" VERBOSE");
        return true;
      },
      [&](const SessionStatement::SetVariables& s) {
        out.put("SET ");
        // No scope is written after SET because each assignment carries its own, as in `SET GLOBAL
        // a = 1, SESSION b = 2`.
        return render_comma_list(s.assignments, ctx, out, render_variable_assignment);
      },
      [&](const SessionStatement::SetCharacterSet& s) {
        // CHARSET or CHARACTER SET follows the recorded spelling, in canonical text too.
        out.put(s.keyword == CharsetSpelling::Charset ? "SET CHARSET " : "SET CHARACTER SET ");
        return match(
            s.value.v, [&](const SetCharacterSetValue::Default&) { return out.put("DEFAULT"); },
            [&](const SetCharacterSetValue::Charset& c) { return render_setting_value(c.charset, ctx, out); });
      },
      [&](const SessionStatement::SetResourceGroup& s) {
        out.put("SET RESOURCE GROUP ");
        KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
        // Without thread ids the statement ends at the group's name; FOR must not stand alone.
        if (!s.thread_ids) return true;
        out.put(" FOR ");
        return render_comma_list(s.thread_ids, ctx, out, render_literal);
      });
}

}  // namespace

namespace {

// ON or OFF among the values of a SET, bare words of a boolean setting the
// target's engine does not read (facts/engine.h).
const SetParameterValue::Name* on_value(const SetValue& value, const RenderContext& ctx) {
  // DEFAULT holds no values, so it can never match.
  const auto* values = std::get_if<SetValue::Values>(&value.v);
  if (values == nullptr) return nullptr;
  // Returns the first match, which is enough for its caller, who only asks whether there is one.
  // Lists are not searched inside, and the printer OnOffAsBoolean likewise replaces only values at
  // this level.
  for (const SetParameterValue& v : values->values) {
    const auto* name = std::get_if<SetParameterValue::Name>(&v.v);
    // A quoted name is passed over, since quoting makes it an ordinary name rather than the
    // boolean word.
    if (name == nullptr || name->name.quote != QuoteStyle::None) continue;
    // The name is held as a symbol, so its text is resolved before the comparison, which ignores
    // case: `On` counts too.
    const std::string_view word = resolve_symbol_text(ctx, name->name.sym);
    if (ascii_iequals(word, "on") || ascii_iequals(word, "off")) return name;
  }
  return nullptr;
}

// The refusal of a session statement, or a part of one, that the target's
// engine lacks (facts/engine.h); nothing where it has it.
std::optional<bool> refuse_session_lacking(const SessionStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  using S = SessionStatement;
  using R = std::optional<bool>;
  // The generic lambda compiles only while each alternative of the statement has a meta.span.
  const Span span = std::visit([](const auto& s) { return s.meta.span; }, stmt.v);
  // Each arm states its return type because some return both a refusal's result and nullopt, and
  // lambdas need one type for both.
  return match(
      stmt.v,
      [&](const S::Set& set) -> R {
        // The scope is tested before the name, so `SET LOCAL a.b` for a target that lacks both is
        // refused for SET LOCAL.
        if (set.scope == SetScope::Local && target_lacks(ctx, &TargetStatementFacts::lacks_set_local))
          return refuse_lacking("SET LOCAL", span, ctx, out);
        // Counts the parts of the name: x has one and passes, a.b has two and is refused. The span
        // runs from the start of the first part to the end of the last, so the message points at
        // the name and not at the whole statement.
        if (set.name.size() > 1 && target_lacks(ctx, &TargetStatementFacts::setting_names_of_one_part))
          return refuse_lacking("setting of a qualified name",
                                Span{set.name.begin()[0].meta.span.start, set.name.begin()[set.name.size() - 1].meta.span.end},
                                ctx, out);
        return std::nullopt;
      },
      [&](const S::SetTimeZone& zone) -> R {
        // TIME ZONE itself is not refused here, only its LOCAL scope.
        if (zone.scope == SetScope::Local && target_lacks(ctx, &TargetStatementFacts::lacks_set_local))
          return refuse_lacking("SET LOCAL", span, ctx, out);
        return std::nullopt;
      },
      [&](const S::SetRole&) -> R {
        // The whole statement is refused, so its scope needs no test of its own.
        if (target_lacks(ctx, &TargetStatementFacts::lacks_roles)) return refuse_statement("SET ROLE", span, ctx, out);
        return std::nullopt;
      },
      [&](const S::SetSessionAuthorization&) -> R {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_session_authorization))
          return refuse_statement("SET SESSION AUTHORIZATION", span, ctx, out);
        return std::nullopt;
      },
      [&](const S::SetConstraints&) -> R {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_deferrable_constraints))
          return refuse_statement("SET CONSTRAINTS", span, ctx, out);
        return std::nullopt;
      },
      [&](const S::SetSessionCharacteristics&) -> R {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_set_transaction))
          return refuse_statement("SET SESSION CHARACTERISTICS", span, ctx, out);
        return std::nullopt;
      },
      [&](const S::SetNames& names) -> R {
        // A target without SET NAMES is answered first; the collation matters only where the
        // statement itself exists.
        if (target_lacks(ctx, &TargetStatementFacts::lacks_set_names)) return refuse_statement("SET NAMES", span, ctx, out);
        const auto* charset = std::get_if<SetNamesValue::Charset>(&names.value.v);
        // A value of DEFAULT leaves `charset` null, and a character set without a collation
        // passes.
        if (charset != nullptr && charset->collation && target_lacks(ctx, &TargetStatementFacts::lacks_set_names_collate))
          return refuse_lacking("COLLATE in SET NAMES", names.meta.span, ctx, out);
        return std::nullopt;
      },
      [&](const S::SetVariables& vars) -> R {
        // Where the target takes ON there is nothing to look for, so the assignments are not
        // walked.
        if (!target_lacks(ctx, &TargetStatementFacts::lacks_on_setting_value)) return std::nullopt;
        for (const SetVariableAssignment& a : vars.assignments) {
          const auto* system = std::get_if<SetVariableAssignment::SystemVariable>(&a.v);
          // A user variable has no keyword value, so it cannot hold ON in this form.
          if (system == nullptr) continue;
          const auto* keyword = std::get_if<SetVariableValue::Keyword>(&system->value.v);
          // The first ON found decides, and the refusal points at that keyword. A Set statement is
          // treated differently under the same fact: OnOffAsBoolean writes its on as TRUE.
          if (keyword != nullptr && keyword->keyword == SetValueKeyword::On)
            return refuse_lacking("ON as a setting's value", keyword->meta.span, ctx, out);
        }
        return std::nullopt;
      },
      // no part of these is refused here
      [](const S::Reset&) -> R { return std::nullopt; },
      [](const S::Show&) -> R { return std::nullopt; },
      [](const S::SetCharacterSet&) -> R { return std::nullopt; },
      [](const S::SetResourceGroup&) -> R { return std::nullopt; });
}

}  // namespace

// (the dispatch, render_session, asks the refusal and then the rows first)
std::optional<bool> StatementNodeRefusal::of(const SessionStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  // nullopt means nothing was refused and printing goes on. An engaged result, even one holding
  // false, is the outcome of a refusal, so callers must test the optional and not just its value.
  // Text for the same dialect skips the checks.
  if (!ctx.for_other_dialect()) [[likely]] return std::nullopt;
  return refuse_session_lacking(stmt, ctx, out);
}
// Forwards to the file's own printer, which OnOffAsBoolean and SetAsAssignment also use for text
// that needs no rewriting.
bool StatementNodeWords::render_session(const SessionStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  return render_session_words(stmt, ctx, out);
}

// ---- the printer's part of the statement form row (facts/meanings.h) ----

// SET x = 1 is written in its own words, which mysql reads as the assignment
// of its system variable (and the other way): nothing to write apart
bool StatementMeaningWhen::SetAsAssignment(const SessionStatement&, const RenderContext&) { return false; }
// Writes the same text as render_session, so choosing this form or not makes no difference to the
// output.
bool StatementMeaningPrinter::SetAsAssignment(const SessionStatement& n, const RenderContext& ctx, RenderOut& out) {
  return render_session_words(n, ctx, out);
}

// SET x TO on for a target whose boolean settings take no ON or OFF: each
// bare on or off among the values is TRUE or FALSE
bool StatementMeaningWhen::OnOffAsBoolean(const SessionStatement& n, const RenderContext& ctx) {
  // Holds only for the Set kind. An ON assigned to a system variable is another kind of statement
  // and is handled by the refusal above.
  const auto* set = std::get_if<SessionStatement::Set>(&n.v);
  return set != nullptr && target_lacks(ctx, &TargetStatementFacts::lacks_on_setting_value) &&
         on_value(set->value, ctx) != nullptr;
}
bool StatementMeaningPrinter::OnOffAsBoolean(const SessionStatement& n, const RenderContext& ctx, RenderOut& out) {
  const auto* set = std::get_if<SessionStatement::Set>(&n.v);
  const auto* values = set != nullptr ? std::get_if<SetValue::Values>(&set->value.v) : nullptr;
  // Covers another kind of statement and a value of DEFAULT, neither of which has values to
  // replace.
  if (values == nullptr) return render_session_words(n, ctx, out);
  // Repeats the Set arm of render_session_words up to the values; a change to the order or spacing
  // there has to be made here as well.
  out.put("SET");
  render_set_scope(set->scope, out);
  out.put(' ');
  KORVEL_RENDER_TRY(write_substituted_operand(set->name, out, [&] { return render_qualified_name(set->name, ctx, out); }));
  render_to_or_equals(set->assignment, ctx, out);
  // Each value is decided alone, so `on, 5` becomes TRUE followed by the 5 as it would be written
  // anyway.
  return render_comma_list(values->values, ctx, out, [&](const SetParameterValue& v) {
    const auto* name = std::get_if<SetParameterValue::Name>(&v.v);
    // A literal, a list or a quoted name gets no word here, matches neither test below and is
    // printed unchanged.
    const std::string_view word = name != nullptr && name->name.quote == QuoteStyle::None
                                      ? resolve_symbol_text(ctx, name->name.sym)
                                      : std::string_view();
    if (ascii_iequals(word, "on")) return out.put("TRUE");
    if (ascii_iequals(word, "off")) return out.put("FALSE");
    return write_substituted_operand(v, out, [&] { return render_setting_value(v, ctx, out); });
  });
}

// SET NAMES latin1 for a target whose SET NAMES takes a string
bool StatementMeaningWhen::SetNamesAsString(const SessionStatement& n, const RenderContext& ctx) {
  const auto* names = std::get_if<SessionStatement::SetNames>(&n.v);
  const auto* charset = names != nullptr ? std::get_if<SetNamesValue::Charset>(&names->value.v) : nullptr;
  // Only a bare or quoted name qualifies: a character set given as a literal needs no rewriting
  // and stays with the ordinary printer.
  return charset != nullptr && std::holds_alternative<SetParameterValue::Name>(charset->charset.v) &&
         ctx.for_other_dialect() && target_statement_facts(ctx.options.dialect).set_names_takes_string;
}
// the character set's name as the target's string of it
bool StatementMeaningPrinter::SetNamesAsString(const SessionStatement& n, const RenderContext& ctx, RenderOut& out) {
  // std::get throws when the alternative is another one, so this may be called only after the
  // matching condition in StatementMeaningWhen has held.
  const auto& charset = std::get<SetNamesValue::Charset>(std::get<SessionStatement::SetNames>(n.v).value.v);
  const Ident& name = std::get<SetParameterValue::Name>(charset.charset.v).name;
  std::string written;
  // The literal is built from the name's resolved text by the string rules of the target's
  // dialect, so quoting follows the target and not the source. The name latin1 becomes the string
  // of those six characters.
  write_string_literal(StringReading{.value = std::string(resolve_symbol_text(ctx, name.sym))},
                       engine_string_literals(ctx.options.dialect), written);
  out.put("SET NAMES ");
  out.put(written);
  // The collation stays an identifier; only the character set turns into a string.
  if (!charset.collation) return true;
  out.put(" COLLATE ");
  return write_substituted_operand(*charset.collation, out, [&] { return render_ident(*charset.collation, ctx, out); });
}

// Writes the literals with commas and no brackets around them; a caller that needs brackets puts
// them itself.
bool render_literal_list(List<Literal> literals, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(literals, ctx, out, render_literal);
}

// Set and Reset reuse the pieces of the session statements, so operator and values follow the same
// rules as in SET. There is no scope word here.
bool render_alter_system(const AlterSystem& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER SYSTEM ");
  return match(
      stmt.action.v,
      [&](const AlterSystemAction::Set& s) {
        out.put("SET ");
        KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
        // With source spelling not kept, a target that reads TO gets `ALTER SYSTEM SET x TO 1`
        // even from an `=`.
        render_to_or_equals(s.assignment, ctx, out);
        return render_set_value(s.value, ctx, out);
      },
      [&](const AlterSystemAction::Reset& reset) {
        out.put("RESET ");
        // The target may be ALL, which resets without naming a setting.
        return render_config_parameter(reset.target, ctx, out);
      });
}

}  // namespace korvel
