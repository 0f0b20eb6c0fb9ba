// Pieces the two CREATE FUNCTION forms share (routine/ only).
#pragma once
#include <optional>

#include "frontend/parser/routine/routine.h"
#include "frontend/parser/types/types.h"

namespace korvel {

using LanguageReader = Result<LanguageName> (*)(Parser&);
using TypeReader = Result<DataType> (*)(Parser&);

// RETURNS type, unless RETURNS NULL (the null-input option) follows.
Result<std::optional<DataType>> parse_returns_type(Parser& p, TypeReader type);
// LANGUAGE name, AS 'body', STRICT, CALLED ON NULL INPUT or RETURNS NULL ON
// NULL INPUT; none, nothing consumed, otherwise.
Result<std::optional<FunctionOption>> parse_function_core_option(Parser& p, LanguageReader language);
// RETURN expression; none, nothing consumed, without RETURN.
Result<std::optional<FunctionBody>> parse_return_body(Parser& p);
// A plain string literal, else an identifier outside `refused`.
Result<LanguageName> parse_language_name_with(Parser& p, const KeywordSet& refused);
// RETURN expression or a compound statement; none, nothing consumed, otherwise.
Result<OptBox<FunctionBody>> parse_function_body(Parser& p);
// The record takes the next id, the statement the one after; both span from CREATE.
Statement finish_create_function(Parser& p, Span lead, CreateFunction record);

}  // namespace korvel
