// The expected texts only the expr routines raise, as named constants
// `expect::NAME` (expr.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Expr
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/expr.def"
#include "frontend/parser/expected/part.h"
