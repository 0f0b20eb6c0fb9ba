"""An error costs what a success costs.

Counted, not timed: the minor page faults of a warm call (the pages it
maps and writes afresh) for a call that fails against the same call that
succeeds. A parse that stopped at an error once cleared the whole estimate
of its document (dozens of times its text), and a transpile refused at one
statement read the whole script into trees at once.
"""

import json
import pathlib
import subprocess
import sys

import pytest

import korvel

SIZE = 2 << 20
PAGE = 4096
# Pages a warm call may fault in for reasons of its own (the allocator's
# bookkeeping, a grown table).
SLACK = 256
STMT = "SELECT a, b, c FROM t WHERE x = 1; "
INSERT = "INSERT INTO t (a) VALUES (1); "
RETURNING = "INSERT INTO t (a) VALUES (1) RETURNING a; "


# Faults and peaks are counted in small pages: a huge page is one fault and
# counts its 2 MB whole however little of it a call touches, and whether one
# is granted at all depends on the machine's state, not on the call.
NO_HUGE_PAGES = """
import ctypes
ctypes.CDLL(None).prctl(41, 1, 0, 0, 0)  # PR_SET_THP_DISABLE
"""

# The fewest minor page faults of a call after two warm ones, counted in a
# fresh process: a count taken after other tests depends on the heap they
# left behind.
FAULTS = NO_HUGE_PAGES + """
import json, resource, sys, korvel
sql = sys.stdin.read()
function, args = getattr(korvel, sys.argv[1]), json.loads(sys.argv[2])
def once():
    try:
        function(sql, *args)
    except korvel.KorvelError:
        pass
once()
once()
counts = []
for _ in range(3):
    before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
    once()
    counts.append(resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before)
print(min(counts))
"""


def faults(call):
    """The page faults of `call` (a function's name, its SQL and the rest of
    its arguments), warm, in a fresh process."""
    function, sql, args = call
    done = subprocess.run([sys.executable, "-c", FAULTS, function, json.dumps(args)], input=sql,
                          capture_output=True, text=True, check=True)
    return int(done.stdout)


def parse(sql):
    return ("parse", sql, ["postgres"])


def transpile(sql):
    return ("transpile", sql, ["postgres", "mysql"])


@pytest.mark.parametrize(
    "failing, succeeding",
    [
        ("SELECT '" + "x" * SIZE + "' )", "SELECT '" + "x" * SIZE + "'"),
        ("SELECT $$" + "x" * SIZE + "$$ )", "SELECT $$" + "x" * SIZE + "$$"),
        ("SELECT /*" + "x" * SIZE + "*/ 1 )", "SELECT /*" + "x" * SIZE + "*/ 1"),
        ("SELECT " + "1" * SIZE + " )", "SELECT " + "1" * SIZE),
    ],
    ids=["string", "dollar body", "comment", "number"],
)
def test_a_parse_error_after_a_long_token_costs_its_success(failing, succeeding):
    with pytest.raises(korvel.SqlParseError):
        korvel.parse(failing, "postgres")
    assert faults(parse(failing)) <= 2 * faults(parse(succeeding)) + SLACK


def test_an_error_in_the_first_statement_costs_no_more_than_the_text():
    # the document writes its source before the first statement is read:
    # that copy, and nothing that grows with the statements after the error
    script = "SELECT (; " + STMT * (SIZE // len(STMT))
    with pytest.raises(korvel.SqlParseError):
        korvel.parse(script, "postgres")
    assert faults(parse(script)) <= 2 * len(script) // PAGE + SLACK


def test_an_error_in_the_last_statement_costs_its_script_success():
    body = STMT * (SIZE // 8 // len(STMT))
    assert faults(parse(body + "SELECT (; ")) <= 2 * faults(parse(body)) + SLACK


# A fresh process's peak (its pools not yet grown) above what it held
# before the call, in bytes.
PEAK = NO_HUGE_PAGES + """
import sys, korvel
def status(key):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(key))
body = {insert!r} * {count}
script = {{"first": {returning!r} + body, "last": body + {returning!r}, "none": body}}[sys.argv[1]]
before = status("VmRSS")
try:
    korvel.transpile(script, "postgres", "mysql")
except korvel.RenderError:
    pass
print(status("VmHWM") - before)
"""


def transpile_peak(where):
    code = PEAK.format(insert=INSERT, returning=RETURNING, count=SIZE // len(INSERT))
    done = subprocess.run([sys.executable, "-c", code, where], capture_output=True, text=True, check=True)
    return int(done.stdout)


@pytest.mark.skipif(not pathlib.Path("/proc/self/status").exists(), reason="needs /proc")
@pytest.mark.parametrize("where", ["first", "last"])
def test_a_refused_statement_costs_its_script_success(where):
    body = INSERT * (SIZE // len(INSERT))
    script = RETURNING + body if where == "first" else body + RETURNING
    with pytest.raises(korvel.RenderError, match="RETURNING"):
        korvel.transpile(script, "postgres", "mysql")
    assert faults(transpile(script)) <= 2 * faults(transpile(body)) + SLACK
    # the trees of the whole script once took dozens of times its text
    assert transpile_peak(where) <= 2 * transpile_peak("none") + (4 << 20)


@pytest.mark.parametrize("where", ["first", "last"])
def test_a_refusal_still_names_a_later_parse_error(where):
    # the rest of the script is read for a parse error, which comes first
    body = INSERT * 100
    script = RETURNING + body + "SELECT (; " if where == "first" else body + RETURNING + "SELECT (; "
    with pytest.raises(korvel.SqlParseError):
        korvel.transpile(script, "postgres", "mysql")


# A fresh process's peak above what it held before one parse, and the
# document's length.
DOCUMENT_PEAK = NO_HUGE_PAGES + """
import sys, korvel
def status(key):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(key))
sql = {unit!r} * {count}
parse = korvel.parse_recovering if {recovering!r} else korvel.parse
before = status("VmRSS")
doc = parse(sql, "postgres", capture_trivia={trivia!r})
print(status("VmHWM") - before, len(doc))
"""


def document_peak(unit, size=SIZE, recovering=False, trivia=False):
    code = DOCUMENT_PEAK.format(unit=unit, count=size // len(unit), recovering=recovering, trivia=trivia)
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    peak, length = map(int, done.stdout.split())
    return peak, length


@pytest.mark.skipif(not pathlib.Path("/proc/self/status").exists(), reason="needs /proc")
@pytest.mark.parametrize("unit", ["SELECT (; ", "SELECT 1 +; SELECT a FROM; INSERT INTO; "], ids=["one kind", "several"])
def test_a_script_full_of_errors_peaks_near_its_document(unit):
    # each failed statement was once a heap record of its own until the end,
    # half the size of its part of the document
    peak, length = document_peak(unit, recovering=True)
    assert peak <= length + length // 10 + (8 << 20)


@pytest.mark.skipif(not pathlib.Path("/proc/self/status").exists(), reason="needs /proc")
@pytest.mark.parametrize(
    "unit, recovering",
    [
        ("SELECT /* a */ a /* b */, b -- d\n FROM t; ", False),
        ("SELECT /* a */ a /* b */, b -- d\n FROM t; SELECT (; ", True),
    ],
    ids=["parse", "recovering"],
)
def test_trivia_take_little_beside_their_document(unit, recovering):
    # a trivia every few bytes, each once a 12-byte record until the end:
    # what the call holds beside the document grows by far less than that
    small_peak, small = document_peak(unit, SIZE // 2, recovering, trivia=True)
    large_peak, large = document_peak(unit, SIZE * 2, recovering, trivia=True)
    assert (large_peak - large) - (small_peak - small) <= (large - small) // 40 + (2 << 20)


CALL_PEAK = NO_HUGE_PAGES + """
import sys, korvel
def status(key):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(key))
sql = {unit!r} * {count}
before = status("VmRSS")
out = korvel.{call}(sql, "postgres")
print(status("VmHWM") - before - len(out))
"""


def beside_result(call, unit):
    """What a call's peak holds beside its result, in a fresh process."""
    code = CALL_PEAK.format(unit=unit, count=SIZE // len(unit), call=call)
    return int(subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True).stdout)


@pytest.mark.skipif(not pathlib.Path("/proc/self/status").exists(), reason="needs /proc")
@pytest.mark.parametrize("unit", [STMT, "SELECT /* a */ a /* b */, b -- d\n FROM t; "], ids=["plain", "commented"])
def test_a_long_script_document_holds_the_trees_a_rendering_holds(unit):
    # a script of many batches moves its symbols in front of its statements
    # whatever its batches' size: batches four times a rendering's only kept
    # more trees beside the document. Each is the least of three processes:
    # a result's last page, huge where the system lends one at that moment,
    # can hold up to 2 MB more in one of them
    def least(call):
        return min(beside_result(call, unit) for _ in range(3))

    assert least("parse") <= least("render_sql") + (2 << 20)


# The page faults of three calls in a fresh process, of a call and its
# arguments given as the script's, the source on stdin; null under
# AddressSanitizer, where every block is its allocator's, shadow and all.
# `empty`: each result must be the empty text.
THREE_CALLS_FAULTS = NO_HUGE_PAGES + """
import json, resource, sys, korvel
if "libasan" in open("/proc/self/maps").read():
    print("null")
    sys.exit(0)
sql = sys.stdin.read()
function, args, empty = getattr(korvel, sys.argv[1]), json.loads(sys.argv[2]), sys.argv[3] == "empty"
counts = []
for _ in range(3):
    before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
    result = function(sql, *args)
    counts.append(resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before)
    assert not empty or result == ""
    del result  # (a result held would keep the next call from making its str where this one's was)
print(json.dumps(counts))
"""


def three_calls_faults(call, args, sql, empty):
    """The faults of each of three calls of `call` in a fresh process (None under a sanitizer)."""
    run = subprocess.run([sys.executable, "-c", THREE_CALLS_FAULTS, call, json.dumps(args), "empty" if empty else "any"],
                         input=sql, capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, run.stderr[-2000:]
    counts = json.loads(run.stdout)
    if counts is None:
        pytest.skip("a sanitizer build's allocator")
    return counts


# The first and second calls of a fresh process whose result is empty (a
# source of comments alone): the str made at the estimate in the heap and
# given up clears only the pages the heap had used before. Cleared whole, the
# second call (the first in the heap: the first's str is mapped, its size
# never met) faulted in the whole estimate, some 300 pages for 1 MB.
@pytest.mark.parametrize("call, args", [("render_sql", ["postgres"]), ("transpile", ["postgres", "mysql"])])
@pytest.mark.parametrize("sql", ["-- " + "x" * (1 << 20), "/* " + "y" * (1 << 20) + " */"], ids=["line", "block"])
def test_an_empty_result_faults_in_no_page_of_its_estimate(call, args, sql):
    counts = three_calls_faults(call, args, sql, empty=True)
    # (the estimate is some 300 pages)
    assert max(counts[1:]) < 64, counts


# A comment formatted alone is its own text: read where it stands in the
# source, it is copied into no buffer of its own. Past the size the C
# allocator always maps (32 MB), a copy of it was mapped afresh, faulted in
# and given back by every call (some 9,800 pages for 40 MB).
@pytest.mark.parametrize("sql", ["-- " + "x" * (40 << 20), "/* " + "y" * (40 << 20) + " */"], ids=["line", "block"])
def test_a_long_comment_formatted_again_faults_in_no_copy_of_it(sql):
    assert faults(("format", sql, ["postgres"])) < 256


# A text wider than ASCII whose UTF-8 is longer than its str's units (CJK
# in two-byte units) is written as UTF-8 into the str and cut to its units:
# the pages cut off are set aside for the next str made in it, not faulted
# in afresh by every call (some 80 pages for 1 MB, 3,300 for 40 MB).
@pytest.mark.parametrize("call", ["render_sql", "format"])
@pytest.mark.parametrize("mb, most", [(1, 32), (40, 256)])
def test_a_wide_text_again_faults_in_no_page_it_cut_off(call, mb, most):
    sql = "SELECT '" + "\u5496" * (mb * 1_000_000 // 3) + "'"
    assert faults((call, sql, ["postgres"])) < most


# The second call of a fresh process whose result is as long as the first:
# the first's str, mapped for a size never met, is kept, and the second is
# made in it. A comment formatted alone was copied into a string first, in
# fresh pages of the heap on the second call (some 256 for 1 MB).


@pytest.mark.parametrize("sql", ["-- " + "x" * (1 << 20), "/* " + "y" * (1 << 20) + " */"], ids=["line", "block"])
def test_a_second_result_as_long_is_made_in_the_first(sql):
    counts = three_calls_faults("format", ["postgres"], sql, empty=False)
    assert max(counts[1:]) < 64, counts
