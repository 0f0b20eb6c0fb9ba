"""Large results made on threads that come and go.

The str of the last large result a thread handed out is kept for its next
call; when the thread ends, what it kept is left to the next thread that
keeps none, once: a caller that starts a thread for each call has its
results made in the last one's pages, written before, and not in fresh ones
faulted in every time. A result the caller still holds, or whose UTF-8 it
had the module read, is never written over, whichever thread kept it. Each
runs in a fresh process, where no size was met before.
"""

import subprocess
import sys

import pytest

from helpers import ROOT
# one character of each width a str holds, the rest of each text ASCII
from test_results_across_sizes import CHARS

# The scripts' call of `run` on a thread of its own, of a stack of `stack`
# bytes (0: the default), and its result: the benchmarks' own.
ON_THREAD = (ROOT / "bench" / "fresh_thread.py").read_text(encoding="utf-8")

# Faults counted in small pages: a huge page is one fault however much of
# it a call writes, and whether one is granted depends on the machine.
LEFT_ONCE = r"""
import ctypes, resource, sys, threading
ctypes.CDLL(None).prctl(41, 1, 0, 0, 0)  # PR_SET_THP_DISABLE
import korvel

# (under AddressSanitizer no result is mapped for itself, and none is kept)
if "libasan" in open("/proc/self/maps").read():
    print("unmapped")
    sys.exit(0)
n = 2 << 20
sql = "SELECT '" + "x" * n + "'"


def faults():
    return resource.getrusage(resource.RUSAGE_SELF).ru_minflt


""" + ON_THREAD + r"""

def made():
    # (its length and ends looked at, not its hash, which would keep it
    # from being made in again)
    result = korvel.tokenize(sql, "postgres")
    length = len(result)
    assert result.startswith('{"source":"SELECT \'xxx') and result.endswith('"}]}'), result[-80:]
    del result
    return length


def counted():
    before = faults()
    length = made()
    return faults() - before, length


# the first result: a size first met, made in pages mapped for it, and
# kept by its thread, which ends
length = on_thread(made)
# the next thread makes its result in that one's pages; one started while
# it lives finds none left to it, and makes its own
(taken, taken_length), (own, own_length) = on_thread(lambda: (counted(), on_thread(counted)))
assert taken_length == own_length == length, (taken_length, own_length, length)
print(taken, own, length // 4096)
"""


def test_an_ended_threads_result_serves_the_next_thread_once():
    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", LEFT_ONCE], capture_output=True, text=True,
                         timeout=300)
    assert run.returncode == 0, run.stderr[-2000:]
    if run.stdout.strip() == "unmapped":
        pytest.skip("a sanitizer build keeps no result")
    taken, not_left, pages = (int(x) for x in run.stdout.split())
    assert taken < pages // 8, (taken, not_left, pages)
    assert not_left > pages // 2, (taken, not_left, pages)


ACROSS_THREADS = r"""
import json, sys, threading
import korvel

char, call = sys.argv[1], sys.argv[2]
KB, MB = 1 << 10, 1 << 20
# each length on a fresh thread of its own, up and down across the sizes
# where a str is mapped for itself, where the heap stops serving one and
# where every block is mapped; some twice in a row
sizes = [200 * KB, 3 * MB, 3 * MB, 600 * KB, 20 * MB, 33 * MB, 33 * MB, 3 * MB, 200 * KB]
sizes = [n // len(char.encode("utf-8")) for n in sizes]


def made(n, fill):
    body = fill * (n // 2) + char + fill * (n - n // 2 - 1)
    sql = "SELECT '" + body + "'"
    if call == "render_sql":
        return korvel.render_sql(sql, "postgres"), sql
    if call == "transpile":
        return korvel.transpile(sql, "postgres", "duckdb"), sql
    if call == "deep":
        # nested past the caller's stack: written from the deep-stack thread
        deep = "SELECT " + "f(" * 4000 + sql[7:] + ")" * 4000
        # (too deep for the json module: its head, and its length whole)
        head = '{"dialect":"postgres","source":%s,"symbols":["f"],' % json.dumps(deep, ensure_ascii=False)
        result = korvel.parse(deep, "postgres", recursion_limit=4010)
        assert result.startswith(head), result[:200]
        assert len(result) == deep_length.setdefault(n, len(result)), (n, len(result))
        assert result.endswith("}"), result[-200:]
        # (a copy made without hashing it: a held result written over
        # differs from it)
        return result, (result + ".")[:-1]
    end = 7 + len(body.encode("utf-8")) + 2
    expected = ('{"source":%s,"dialect":"postgres","tokens":[{"kind":"Keyword","keyword":"select",'
                '"span":{"start":0,"end":6},"text":"SELECT"},{"kind":"String","span":{"start":7,"end":%d},'
                '"text":%s}]}') % (json.dumps(sql, ensure_ascii=False), end, json.dumps(sql[7:], ensure_ascii=False))
    return korvel.tokenize(sql, "postgres"), expected


deep_length = {}


""" + ON_THREAD + r"""

# Every third result held to the end, every third read back by the module
# (which has its str keep its UTF-8) and then dropped, the rest dropped at
# once; each compared, and encoded, without hashing it.
held = []
for i, n in enumerate(sizes):
    # (a text of another letter each time: one written over in place of
    # another of its length would read as the old one's UTF-8)
    result, expected = on_thread(lambda: made(n, "xyz"[i % 3]), 256 << 10 if call == "deep" else 0)
    assert result == expected, (i, n, len(result), len(expected))
    assert result.encode("utf-8") == expected.encode("utf-8"), (i, n)
    if i % 3 == 0:
        held.append((result, expected))
    elif i % 3 == 1:
        try:
            korvel.render_document(result, "postgres")
        except korvel.KorvelError:
            pass
    del result, expected
for result, expected in held:
    assert result == expected
print(len(sizes))
"""


@pytest.mark.parametrize("call", ["tokenize", "render_sql", "transpile", "deep"])
@pytest.mark.parametrize("char", CHARS)
def test_results_made_on_fresh_threads(char, call):
    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", ACROSS_THREADS, char, call],
                         capture_output=True, text=True, timeout=600)
    assert run.returncode == 0, run.stderr[-2000:]
    assert int(run.stdout) == 9


# The memory a call leaves to its thread (arena blocks, buffers) goes on to
# the next thread once the first is joined: the next one faults in next to
# none of it afresh, however soon after the join it starts. The process runs
# on one core, where the ended thread's own end comes last.
POOLS_LEFT = r"""
import ctypes, os, resource, sys, threading
ctypes.CDLL(None).prctl(41, 1, 0, 0, 0)  # PR_SET_THP_DISABLE
os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
import korvel

if "libasan" in open("/proc/self/maps").read():
    print("unpooled")
    sys.exit(0)
sql = "SELECT " + ", ".join("f(a%d, 'abcdefghij') + b" % i for i in range(10000)) + " FROM t"


def counted():
    before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
    length = len(korvel.parse(sql, "postgres"))
    return resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before, length


""" + ON_THREAD + r"""

runs = [on_thread(counted) for _ in range(12)]
assert len({length for _, length in runs}) == 1, runs
print(" ".join(str(faults) for faults, _ in runs))
"""


def test_a_joined_threads_memory_serves_the_next_thread():
    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", POOLS_LEFT], capture_output=True, text=True,
                         timeout=300)
    assert run.returncode == 0, run.stderr[-2000:]
    if run.stdout.strip() == "unpooled":
        pytest.skip("a sanitizer build keeps no memory between calls")
    first, *later = (int(x) for x in run.stdout.split())
    assert max(later) < first // 8, (first, later)


# Threads whose state Python clears elsewhere or late: daemon threads still
# calling as the interpreter ends, a subinterpreter's calls on this thread,
# threads that end while others call; under the development mode's checks,
# nothing is reported and every result is whole.
STATES_CLEARED = r"""
import sys, threading, time
import korvel

try:
    import _xxsubinterpreters as interpreters
except ImportError:  # (a Python that names it otherwise: no subinterpreter)
    interpreters = None

sql = "SELECT " + ", ".join("f(a%d) + b" % i for i in range(3000)) + " FROM t"
expected = korvel.parse(sql, "postgres")


def calls(n):
    for _ in range(n):
        assert korvel.parse(sql, "postgres") == expected


threads = [threading.Thread(target=calls, args=(3,)) for _ in range(4)]
for t in threads:
    t.start()
if interpreters is not None:
    interp = interpreters.create()
    # (where the module may not be loaded in an isolated interpreter, none of it runs)
    interpreters.run_string(interp, '''
try:
    import korvel
except ImportError:
    korvel = None
if korvel is not None:
    sql = "SELECT " + ", ".join("f(a%d) + b" % i for i in range(3000)) + " FROM t"
    first = korvel.parse(sql, "postgres")
    assert all(korvel.parse(sql, "postgres") == first for _ in range(3))
''')
    interpreters.destroy(interp)
for t in threads:
    t.join()
calls(2)
for _ in range(3):
    threading.Thread(target=calls, args=(1000,), daemon=True).start()
time.sleep(0.05)
print("ended")
"""


def test_thread_states_cleared_anywhere():
    run = subprocess.run([sys.executable, "-X", "dev", "-X", "faulthandler", "-c", STATES_CLEARED],
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stderr[-2000:]
    assert (run.stdout, run.stderr) == ("ended\n", "")
