// The expected texts only the routine routines raise, as named constants
// `expect::NAME` (routine.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Routine
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/routine.def"
#include "frontend/parser/expected/part.h"
