// The expected texts only the procedural routines raise, as named constants
// `expect::NAME` (procedural.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Procedural
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/procedural.def"
#include "frontend/parser/expected/part.h"
