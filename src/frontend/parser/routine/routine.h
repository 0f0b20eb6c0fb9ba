// Stored routines, macros, triggers and scheduled events: CREATE FUNCTION
// (the lenient form and the stricter form the other dialects share), its
// parameters and characteristics, CREATE PROCEDURE, ALTER FUNCTION /
// PROCEDURE, CREATE MACRO, CREATE TRIGGER in its two forms, and CREATE /
// ALTER EVENT. Each statement routine runs after the words its dispatcher
// consumed and gets the span of the CREATE or ALTER token.
#pragma once
#include <optional>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/routine.h"

namespace korvel {

// ---- CREATE FUNCTION (function.cpp, function_standard.cpp) ------------------
Result<Statement> parse_create_function(Parser& p, Span lead, bool or_replace, OptBox<Definer> definer);
// The stricter form: no IF NOT EXISTS, no characteristics beyond LANGUAGE, AS,
// STRICT and the two null-input options, no compound body. The language name
// is an identifier; in the second form also a plain string.
Result<Statement> parse_create_function_standard(Parser& p, Span lead, bool or_replace, OptBox<Definer> definer);
Result<Statement> parse_create_function_string_language(Parser& p, Span lead, bool or_replace,
                                                        OptBox<Definer> definer);

// Characteristics shared with CREATE PROCEDURE and ALTER FUNCTION / PROCEDURE:
// one (none, nothing consumed, when none starts here) or all in a row.
Result<std::optional<FunctionOption>> parse_routine_characteristic(Parser& p, bool allow_deterministic);
Result<List<FunctionOption>> parse_routine_characteristics(Parser& p, bool allow_deterministic);
Result<LanguageName> parse_routine_language_name(Parser& p);
Result<std::optional<SqlDataAccess>> parse_sql_data_access(Parser& p);
// One body statement with RETURN allowed (`in_function`) or not.
Result<Statement> parse_stored_function_body(Parser& p, bool in_function);

// ---- parameters (params.cpp) ------------------------------------------------
// `(` [param, ...] `)`
Result<List<FunctionParam>> parse_function_params(Parser& p);
Result<FunctionParam> parse_function_param(Parser& p);

// ---- procedures (procedure.cpp) ---------------------------------------------
Result<Statement> parse_create_procedure(Parser& p, Span lead, OptBox<Definer> definer);
// After ALTER FUNCTION or ALTER PROCEDURE.
Result<Statement> parse_alter_routine(Parser& p, Span lead, AlterRoutineKind kind);

// ---- macros (macro.cpp) -----------------------------------------------------
Result<Statement> parse_create_macro(Parser& p, Span lead, bool or_replace, std::optional<TemporarySpelling> temporary,
                                     MacroSpelling spelling);
// On FUNCTION: whether the statement has the shape of a macro (untyped
// parameters, AS and no string after it). The cursor is left where it was.
Result<bool> peek_macro_style_function(Parser& p);

// ---- triggers (trigger.cpp) -------------------------------------------------
// On TRIGGER: the form with INSTEAD OF, UPDATE OF, WHEN and a BEGIN ... END
// list of data statements.
Result<Statement> parse_create_trigger(Parser& p, Span lead, std::optional<TemporarySpelling> temporary);
// On TRIGGER: the stored-program form with FOLLOWS / PRECEDES and one body statement.
Result<Statement> parse_create_stored_trigger(Parser& p, Span lead, OptBox<Definer> definer);

// ---- events (event.cpp) -----------------------------------------------------
// After CREATE [DEFINER = ...] EVENT and ALTER [DEFINER = ...] EVENT.
Result<Statement> parse_create_event(Parser& p, Span lead, OptBox<Definer> definer);
Result<Statement> parse_alter_event(Parser& p, Span lead, OptBox<Definer> definer);

}  // namespace korvel
