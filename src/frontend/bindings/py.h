// The Python C API under the stable ABI (3.11 and later).
#pragma once
#define PY_SSIZE_T_CLEAN
#include <Python.h>
