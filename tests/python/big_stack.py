"""Running a call on a thread with a large native stack.

Deep inputs must not meet the native stack guard whatever a frame costs in
the build under test: a sanitizer build at -O0 takes several times the stack
of the release build, and the main thread's stack is fixed by the platform.
"""

import threading

BIG_STACK = 1 << 30


def on_big_stack(fn, *args):
    """fn(*args) on a new thread with a 1 GiB stack; its result, or the
    exception it raised, re-raised here."""
    out = {}

    def run():
        try:
            out["value"] = fn(*args)
        except BaseException as e:  # noqa: BLE001 - handed back to the caller
            out["error"] = e

    old = threading.stack_size(BIG_STACK)
    try:
        worker = threading.Thread(target=run)
        worker.start()
    finally:
        threading.stack_size(old)
    worker.join()
    if "error" in out:
        raise out["error"]
    return out["value"]
