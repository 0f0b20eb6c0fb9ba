// The expected texts only the dml routines raise, as named constants
// `expect::NAME` (dml.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Dml
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/dml.def"
#include "frontend/parser/expected/part.h"
