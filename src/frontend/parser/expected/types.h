// The expected texts only the types routines raise, as named constants
// `expect::NAME` (types.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Types
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/types.def"
#include "frontend/parser/expected/part.h"
