// The SET statements with a dialect's reader of one SET value (duckdb adds
// bracketed lists): the statement, the value lists and the special values.
#pragma once
#include <initializer_list>
#include <optional>

#include "frontend/parser/session/session.h"

namespace korvel {

using SetParameterValueFn = Result<SetParameterValue> (*)(Parser&);

// The scope word after RESET, but no SET RESOURCE GROUP and no VERBOSE after
// SHOW (duckdb) (session.cpp).
Result<Statement> parse_session_statement_scoped_reset(Parser& p, SetParameterValueFn value);
Result<SessionStatement> parse_set_names_with(Parser& p, SetParameterValueFn value);

// (set_values.cpp)
Result<SetValue> parse_set_value_with(Parser& p, SetParameterValueFn value);
Result<SpecialSetValue> parse_special_set_value_with(Parser& p, std::initializer_list<SpecialWord> words,
                                                     SetParameterValueFn value);

// (set_forms.cpp)
Result<SessionStatement> parse_set_role_with(Parser& p, Span start, std::optional<SetScope> scope,
                                             SetParameterValueFn value);
Result<SessionStatement> parse_set_time_zone_with(Parser& p, Span start, std::optional<SetScope> scope,
                                                  SetParameterValueFn value);
Result<SessionStatement> parse_set_session_authorization_with(Parser& p, Span start, std::optional<SetScope> scope,
                                                              SetParameterValueFn value);

}  // namespace korvel
