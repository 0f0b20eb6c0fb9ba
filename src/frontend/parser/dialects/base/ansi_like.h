// Forms the ANSI-like dialects share.
#pragma once
#include "frontend/parser/engine/engine.h"
#include "frontend/parser/statement/create_dispatch.h"
#include "syntax/ast/ddl_alter.h"

namespace korvel {

// CREATE: the words right after it (ansi_like.cpp), then OR REPLACE / TEMP to
// FUNCTION, VIEW or TABLE.
extern const ObjectRules STANDARD_CREATE_RULES;
inline constexpr CreateForms STANDARD_CREATE{
    .objects = std::addressof(STANDARD_CREATE_RULES),
    .or_replace = true,
    .functions = true,
};

// After CREATE SCHEMA: the header and nothing after it (no schema elements).
Result<Statement> parse_create_schema_standard(Parser& p, Span lead);
// One identifier as an ALTER TABLE column target (a following `.` is left).
Result<AlterColumnTarget> parse_single_column_target(Parser& p);

}  // namespace korvel
