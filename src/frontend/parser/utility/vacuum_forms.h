// Pieces of VACUUM a dialect's own form shares (maintenance_statements.cpp).
#pragma once
#include <optional>
#include <string_view>

#include "frontend/parser/engine/engine.h"
#include "syntax/ast/statement.h"

namespace korvel {

// ( name, ... ); none without `(`.
Result<OptList<Ident>> parse_optional_column_list(Parser& p, ExpectedText close_phrase);
// ( ANALYZE [, ANALYZE]... ) or ANALYZE after VACUUM; a word ANALYZE before
// INTO names a schema unless `analyze_before_into`.
Result<std::optional<VacuumOptionSyntax>> parse_vacuum_options(Parser& p, bool analyze_before_into);

}  // namespace korvel
