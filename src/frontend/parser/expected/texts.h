// The parser's expected texts that several families raise, or that a
// header names, as named constants `expect::NAME` (texts.def); the texts
// only one family's routines raise are that family's part, expected/<family>.h.
// A dialect table names one as the phrase of an absent_in_dialect entry
// (a template argument: a reference to the constant).
#pragma once
#define KORVEL_EXPECTED_PART Shared
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/texts.def"
#include "frontend/parser/expected/part.h"
