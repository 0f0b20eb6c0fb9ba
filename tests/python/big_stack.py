"""Running a call on a thread with a native stack of a chosen size.

Deep inputs must not meet the native stack guard whatever a frame costs in
the build under test: a sanitizer build at -O0 takes several times the stack
of the release build, and the main thread's stack is fixed by the platform.
Tests of the guard itself run on a small stack instead.
"""

import threading

BIG_STACK = 1 << 30


def outcome_on_stack(size, fn, *args):
    """fn(*args) on a new thread with a `size`-byte stack: ("ok", value) or
    ("raised", exception)."""
    out = {}

    def run():
        try:
            out["ok"] = fn(*args)
        except BaseException as e:  # noqa: BLE001 - handed back to the caller
            out["raised"] = e

    old = threading.stack_size(size)
    try:
        worker = threading.Thread(target=run)
        worker.start()
    finally:
        threading.stack_size(old)
    worker.join()
    return next(iter(out.items()))


def on_big_stack(fn, *args):
    """fn(*args) on a new thread with a 1 GiB stack; its result, or the
    exception it raised, re-raised here."""
    kind, value = outcome_on_stack(BIG_STACK, fn, *args)
    if kind == "raised":
        raise value
    return value
