// Raising pending errors as the package's exception classes, and the
// internal-fault class for broken invariants.
#pragma once
#include "frontend/api/outcome.h"
#include "frontend/bindings/py.h"

namespace korvel::py {

// Sets the Python error for `e`; always returns nullptr.
PyObject* raise_pending(const PendingError& e);
// Raises the internal-fault class (derived from BaseException) with `message`.
PyObject* raise_internal_fault(const char* message);

}  // namespace korvel::py
