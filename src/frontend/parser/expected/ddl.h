// The expected texts only the ddl routines raise, as named constants
// `expect::NAME` (ddl.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Ddl
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/ddl.def"
#include "frontend/parser/expected/part.h"
