// The expected texts only the session routines raise, as named constants
// `expect::NAME` (session.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Session
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/session.def"
#include "frontend/parser/expected/part.h"
