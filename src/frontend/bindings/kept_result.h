// The str of the last large result a thread handed out in a block mapped
// for it alone, kept for the next call to be made in once the caller has
// dropped it (text.cpp makes and keeps them), and left, when its thread
// ends, to the next thread that keeps none.
#pragma once
#include <cstddef>

#include "frontend/bindings/py.h"

namespace korvel::py {

// Finds where a str caches its hash, once, when the module loads: without
// it no result is kept, since none could be known unhashed.
void probe_hash_field();
// Whether the module holds the one reference to `str` and nothing of its
// text was ever taken from it (its hash, nor then was it interned): no one
// else can see it, so a call may make its result in it.
bool str_only_ours(PyObject* str);
// The same of a compact str whose text starts `text_at` bytes from its
// address (new_str_text_offset), which holds no copy of its text in another
// form either: its text may be overwritten in place.
bool str_holds_only_its_text(PyObject* str, size_t text_at);

// Keeps a result of the kind of `maxchar`, made in a block mapped for it,
// its text `text_at` bytes from its address (new_str_text_offset), in
// place of the one kept before, whatever its text's length.
void keep_result(PyObject* str, Py_UCS4 maxchar, size_t text_at);
// Stands for a result of any kind (result_kept).
constexpr Py_UCS4 ANY_RESULT_KIND = 0;
// Whether this thread keeps a result a str can be made in: one the caller
// has dropped, of the kind of `maxchar` (or of any kind), that
// take_kept_result would take.
bool result_kept(Py_UCS4 maxchar = ANY_RESULT_KIND);
// The bytes of the kept result's text (0 where there is none).
size_t kept_result_bytes();
// The kept result of the kind of `maxchar` (a new reference, the only
// one), where the caller has dropped it and never hashed it nor had its
// UTF-8 kept in it; else null.
// Once looked at, no result is kept: one that cannot be made in is let go
// before a new str is made, so that the two never stand side by side.
PyObject* take_kept_result(Py_UCS4 maxchar);

}  // namespace korvel::py
