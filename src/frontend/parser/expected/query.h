// The expected texts only the query routines raise, as named constants
// `expect::NAME` (query.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Query
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/query.def"
#include "frontend/parser/expected/part.h"
