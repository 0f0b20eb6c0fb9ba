// The expected texts only the utility routines raise, as named constants
// `expect::NAME` (utility.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Utility
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/utility.def"
#include "frontend/parser/expected/part.h"
