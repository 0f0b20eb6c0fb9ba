// The expected texts only the access routines raise, as named constants
// `expect::NAME` (access.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Access
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/access.def"
#include "frontend/parser/expected/part.h"
