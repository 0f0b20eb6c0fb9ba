// The written pages a str mapped for itself gives up when it is cut to its
// text, set aside for the next str made in it. A text wider than ASCII is
// written as UTF-8 first and decoded in place: where its UTF-8 is longer
// than its code units (CJK text in two-byte units), the str holds the UTF-8
// at first and is cut to the units after, which hands the pages between the
// two back to the system. Made in again as the thread's kept result, the
// str grows past them once more, and every call faulted them in afresh
// (some 3,300 pages of a 40 MB CJK text). Moved aside whole instead, they
// are moved back, resident and written before, when the str grows over
// their place again. One str per thread has pages set aside, the kept
// result's; they are given back once another str is kept in its place.
#pragma once
#include <cstddef>

#include "frontend/bindings/py.h"

namespace korvel::py {

// Sets aside the whole pages of [str + from, str + to) (offsets from the
// str's address), written pages of the block mapped for it alone, before
// the str is cut to end before `from`; those set aside before for another
// str are given back. Nothing where the range is too short to be worth it.
void set_aside_pages(PyObject* str, size_t from, size_t to);
// The str the pages were set aside for is made in again (taken as the kept
// result): only then may they go back into it. Any other str taken gives
// them back.
void note_kept_result_taken(PyObject* str);
// Puts the pages set aside back into the str now being made in (its
// address may have moved), at their offsets from its address, where they
// lie past its first `written_end` bytes, which may hold its text, and
// within its block of `block_end` bytes; returns the offset their end is
// at (0: none put back).
size_t put_back_pages(PyObject* str, size_t written_end, size_t block_end);
// A str is kept as the thread's result: pages set aside for any other, or
// taken and not put back, are given back.
void note_result_kept(PyObject* str);

}  // namespace korvel::py
