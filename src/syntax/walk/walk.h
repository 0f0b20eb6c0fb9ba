// The tree visitor: the generic walk and every per-type declaration it needs.
// Include this header (not walker.h) wherever a visitor is defined.
#pragma once

#include "syntax/walk/walker.h"
#include "syntax/walk/walk_exceptions.h"
