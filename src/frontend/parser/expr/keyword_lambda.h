// LAMBDA params: body with the parameter names read under a given set of
// reserved words (duckdb reads them under its own; the lenient word atom
// under the lenient set).
#pragma once
#include "frontend/parser/engine/engine.h"
#include "syntax/ast/expr.h"

namespace korvel {

Result<Expr> parse_keyword_lambda_with(Parser& p, Span span, const KeywordSet& reserved);

}  // namespace korvel
