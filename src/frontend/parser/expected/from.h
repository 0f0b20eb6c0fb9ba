// The expected texts only the from routines raise, as named constants
// `expect::NAME` (from.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART From
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/from.def"
#include "frontend/parser/expected/part.h"
