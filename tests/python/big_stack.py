"""Running a call on a thread with a native stack of a chosen size.

Deep inputs must not meet the native stack guard whatever a frame costs in
the build under test: a sanitizer build at -O0 takes several times the stack
of the release build, and the main thread's stack is fixed by the platform.
Tests of the guard itself run on a small stack instead.
"""

import functools
import threading

BIG_STACK = 1 << 30
ONE_MB = 1 << 20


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


def _parses_on_stack(size, depth):
    import korvel

    sql = "SELECT " + "(" * depth + "1" + ")" * depth
    kind, value = outcome_on_stack(size, korvel.parse, sql, "lenient", 2**64 - 1)
    if kind == "raised" and not (isinstance(value, korvel.SqlParseError) and value.code == "recursion_limit_exceeded"):
        raise value
    return kind == "ok"


@functools.cache
def levels_per_mb():
    """How many parenthesised levels parse reads on a 1 MB thread in the
    build under test: a measure of its frame sizes, which differ severalfold
    between a release and a sanitizer build."""
    low, high = 1, 2
    while _parses_on_stack(ONE_MB, high):
        low, high = high, high * 2
    while high - low > 1:
        mid = (low + high) // 2
        if _parses_on_stack(ONE_MB, mid):
            low = mid
        else:
            high = mid
    return low


# What levels_per_mb() gives in a plain (optimised) build, measured: a
# sanitizer build at -O0 reads about a quarter as many.
PLAIN_BUILD_LEVELS_PER_MB = 281


@functools.cache
def sanitizer_runtime_loaded():
    """Whether AddressSanitizer's runtime is mapped into this process, as it
    is preloaded for a sanitizer build of the module."""
    try:
        with open("/proc/self/maps", encoding="utf-8", errors="replace") as maps:
            return "libasan" in maps.read()
    except OSError:
        return False


def frames_far_larger_than_plain():
    """Whether this build's frames are several times a plain build's (a
    sanitizer build), so that what a plain build runs on a small stack may
    not fit there at all. The runtime is asked first: a nesting the parser
    reads in a loop takes the caller's stack whatever its depth, so the
    levels a thread holds no longer tell the builds apart."""
    return sanitizer_runtime_loaded() or levels_per_mb() < PLAIN_BUILD_LEVELS_PER_MB // 2


def stack_for_levels(levels):
    """A thread stack size (whole MB, at least 1 MB) that holds `levels`
    nested levels of the costliest kind this build reads, with room to spare."""
    return max(1, -(-4 * levels // levels_per_mb())) * ONE_MB


def on_stack_for_levels(levels, fn, *args):
    """fn(*args) on a thread whose stack holds `levels` levels of nesting;
    its result, or the exception it raised, re-raised here."""
    kind, value = outcome_on_stack(stack_for_levels(levels), fn, *args)
    if kind == "raised":
        raise value
    return value
