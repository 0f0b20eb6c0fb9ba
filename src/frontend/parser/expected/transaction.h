// The expected texts only the transaction routines raise, as named constants
// `expect::NAME` (transaction.def); those several families raise are in texts.h.
#pragma once
#define KORVEL_EXPECTED_PART Transaction
#define KORVEL_EXPECTED_PART_FILE "frontend/parser/expected/transaction.def"
#include "frontend/parser/expected/part.h"
