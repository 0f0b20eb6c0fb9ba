"""A call on a thread of its own, started for it: what a caller that starts a thread for each call does.

The benchmarks of such callers import it; the tests' scripts, each run in a fresh process, take this text as a
piece of their own.
"""

import threading


def on_thread(run, stack=0):
    """`run()` on a fresh thread of `stack` bytes of stack (0: the default), joined; its result."""
    out = []
    threading.stack_size(stack)
    thread = threading.Thread(target=lambda: out.append(run()))
    thread.start()
    thread.join()
    threading.stack_size(0)
    return out[0]
