"""Large results of every size, one call after another in one process.

A result's str is made in the heap up to a size, in pages mapped for it
alone past it; the str of the last mapped result a thread handed out is kept
and, once the caller has dropped it, the next large result is made in it at
its own length, cut or grown to the new text. Each str must then be freed as
the block it is, whatever length it was cut to, and a result the caller
holds must never be written again. The sizes run up and down across the
sizes the choices turn on (an eighth of a megabyte, where large buffers are
mapped; about 15.5, 31 and 32 MB, where the heap stops serving a str and
the allocator maps every block), as texts and as their documents, which are
about twice as long, or each size twice in a row; each runs in a fresh
process, where no size was met before."""

import subprocess
import sys

import pytest

# one character of each width a str holds, the rest of each text ASCII
CHARS = [
    pytest.param("x", id="ascii"),
    pytest.param("\u00e9", id="one-byte-wide"),
    pytest.param("\u5496", id="two-bytes-wide"),
    pytest.param("\U0001f600", id="four-bytes-wide"),
]

ACROSS_SIZES = r"""
import json, sys
import korvel

KB, MB = 1 << 10, 1 << 20
# a text's length in characters of `char`, on each side of every threshold,
# and of half of it (the document of a token list is about twice its text)
THRESHOLDS = [128 * KB, 15 * MB + MB // 2, 31 * MB, 32 * MB]
SIZES = sorted({int(t * f) for t in THRESHOLDS for f in (0.49, 0.51, 0.99, 1.01)})
char, call, order = sys.argv[1], sys.argv[2], sys.argv[3]
# "wide": every character of the text's body is `char`, so that its UTF-8 is
# longer than its str's units (é is two bytes to one, 咖 three to two)
wide = sys.argv[4:] == ["wide"]
if order == "up-down":
    sizes = SIZES + SIZES[::-1]
elif order == "twice":
    # each size first met, then again: the second made in the first's str
    sizes = [n for n in SIZES for _ in range(2)]
else:
    sizes = SIZES[1::2] + SIZES[-2::-2]
if len(char.encode("utf-8")) > 1:
    # (a wide text's str is its width times its characters: sizes in bytes)
    sizes = [n // len(char.encode("utf-8")) for n in sizes]


def made(n):
    body = char * n if wide else "x" * (n // 2) + char + "x" * (n - n // 2 - 1)
    sql = "SELECT '" + body + "'"
    if call == "render_sql":
        return korvel.render_sql(sql, "postgres"), sql
    if call == "transpile":
        # its source's widest character only in a comment the text drops: the
        # text is decoded into a str of its own
        return korvel.transpile(sql + " /* \U0001f600 */", "postgres", "duckdb"), sql
    end = 7 + len(body.encode("utf-8")) + 2
    expected = ('{"source":%s,"dialect":"postgres","tokens":[{"kind":"Keyword","keyword":"select",'
                '"span":{"start":0,"end":6},"text":"SELECT"},{"kind":"String","span":{"start":7,"end":%d},'
                '"text":%s}]}') % (json.dumps(sql, ensure_ascii=False), end,
                                   json.dumps(sql[7:], ensure_ascii=False))
    return korvel.tokenize(sql, "postgres"), expected


# Every third result held to the end, every third held while the next is
# made, the rest dropped at once; each compared without hashing it, which
# would keep it from being made again in.
held, last = [], None
for i, n in enumerate(sizes):
    result, expected = made(n)
    assert result == expected, (i, n, len(result), len(expected))
    if i % 3 == 0:
        held.append((result, expected))
    last = result if i % 3 == 1 else None
    del result
for result, expected in held:
    assert result == expected
print(len(sizes))
"""


@pytest.mark.parametrize("order", ["up-down", "crossing", "twice"])
@pytest.mark.parametrize("call", ["render_sql", "transpile", "tokenize"])
@pytest.mark.parametrize("char", CHARS)
def test_results_across_the_size_bands(char, call, order):
    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", ACROSS_SIZES, char, call, order],
                         capture_output=True, text=True, timeout=900)
    assert run.returncode == 0, run.stderr[-2000:]
    assert int(run.stdout) > 8


# Texts whose UTF-8 is longer than their str's units: each is written as
# UTF-8 into a str that holds it, decoded there and cut to its units, the
# pages cut off set aside for the next str made in it (and put back as it
# grows over them), or given back where the caller holds it.
@pytest.mark.parametrize("order", ["up-down", "twice"])
@pytest.mark.parametrize("call", ["render_sql", "tokenize"])
@pytest.mark.parametrize("char", CHARS[1:3])
def test_results_longer_as_utf8_across_the_size_bands(char, call, order):
    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", ACROSS_SIZES, char, call, order, "wide"],
                         capture_output=True, text=True, timeout=900)
    assert run.returncode == 0, run.stderr[-2000:]
    assert int(run.stdout) > 8


FIRST_WRITE_LONG = r"""
import json, sys
import korvel

# Each step a call of a statement that names one long quoted name: the
# whole text is nearly that one name, written at once as the text's first
# write, longer than a str kept from the call before at its own length, or
# than the first small pages of a str mapped afresh.
char = sys.argv[1]
steps = [(step.split(":")[0], int(step.split(":")[1]), step.endswith(":held")) for step in sys.argv[2:]]
held, deep_length = [], {}
for call, n, hold in steps:
    name = "b" * (n // 2) + char + "b" * (n - n // 2 - 1)
    sql = 'SELECT "' + name + '"'
    if call == "deep":
        # nested past the caller's stack: written from the deep-stack thread
        sql = "SELECT " + "f(" * 4000 + '"' + name + '"' + ")" * 4000
        result = korvel.parse(sql, "postgres", recursion_limit=4010)
        # (too deep for the json module: its head, and its length whole)
        head = '{"dialect":"postgres","source":%s,"symbols":["f",%s],' % (
            json.dumps(sql, ensure_ascii=False), json.dumps(name, ensure_ascii=False))
        assert result.startswith(head), (call, n, result[:200])
        assert len(result) == deep_length.setdefault(n, len(result)), (call, n, len(result))
    elif call == "parse":
        result = korvel.parse(sql, "postgres")
        document = json.loads(result)
        assert (document["source"], document["symbols"]) == (sql, [name])
    elif call == "tokenize":
        result = korvel.tokenize(sql, "postgres")
        end = 7 + len(name.encode("utf-8")) + 2
        expected = ('{"source":%s,"dialect":"postgres","tokens":[{"kind":"Keyword","keyword":"select",'
                    '"span":{"start":0,"end":6},"text":"SELECT"},{"kind":"QuotedIdent","span":{"start":7,"end":%d},'
                    '"text":%s}]}') % (json.dumps(sql, ensure_ascii=False), end,
                                       json.dumps(sql[7:], ensure_ascii=False))
        assert result == expected, (call, n, len(result), len(expected))
    elif call == "transpile":
        result = korvel.transpile(sql, "postgres", "mysql")
        assert result == "SELECT `" + name + "`", (call, n, len(result))
    elif call == "format":
        # (the name past the line's length on a line of its own)
        result = korvel.format(sql, "postgres")
        assert result == 'SELECT\n  "' + name + '"', (call, n, len(result))
    else:
        result = korvel.render_sql(sql, "postgres")
        assert result == sql, (call, n, len(result))
    if hold:
        held.append((result, len(result)))
    del result
for result, length in held:
    assert len(result) == length
print(len(steps))
"""


@pytest.mark.parametrize(
    "steps",
    [
        # a short result kept, then texts longer than it written at once
        pytest.param(["parse:40000", "format:100000", "render_sql:1000000", "tokenize:300000", "format:3000000"],
                     id="kept-then-longer"),
        # the same sizes the other way, and some held while the next is made
        pytest.param(["format:3000000:held", "parse:40000", "render_sql:100000", "transpile:1000000:held",
                      "format:300000", "tokenize:3000000"], id="down-and-up-held"),
        # a fresh process's first result one long name
        pytest.param(["format:3000000", "render_sql:9000000", "format:9000000"], id="first-call"),
        # results from the deep-stack thread between them
        pytest.param(["deep:40000", "format:100000", "deep:300000:held", "render_sql:1000000", "deep:40000",
                      "transpile:300000", "deep:300000"], id="nested-between"),
    ],
)
@pytest.mark.parametrize("char", CHARS)
def test_a_first_write_longer_than_the_first_block(char, steps):
    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", FIRST_WRITE_LONG, char, *steps],
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stderr[-2000:]
    assert int(run.stdout) == len(steps)


SAME_SIZE_AGAIN = r"""
import sys
import korvel

# a document of some 3.5 MB from an estimate a few times its text: the first
# is mapped for its size, first met; the next are made in it while dropped
literal = "'abc" + sys.argv[1] + "'"
sql = "SELECT " + "f(" * 4000 + "1" + (", " + literal + ")") * 4000


def made():
    return korvel.parse(sql, "postgres", recursion_limit=4010)


first = made()
expected = (first + ".")[:-1]  # a copy of its own, which leaves the first unhashed
del first
held = []
for i in range(6):
    result = made()
    assert result == expected, (i, len(result), len(expected))
    # (the third and the sixth held while the next is made)
    if i % 3 == 2:
        held.append(result)
    del result
for result in held:
    assert result == expected
print(len(expected))
"""


@pytest.mark.parametrize("char", CHARS)
def test_results_of_one_size_again_and_again(char):
    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", SAME_SIZE_AGAIN, char],
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stderr[-2000:]
    assert int(run.stdout) > 3_000_000


UTF8_KEPT = r"""
import json, sys
import korvel

# A result mostly ASCII but for one wide character, its UTF-8 no longer
# than its str's units: a later one of its length made in its block is
# written in place, never resized.
char, n = sys.argv[1], int(sys.argv[2])


def sql(fill):
    return "SELECT '" + char + fill * n + "'"


first = korvel.render_sql(sql("a"), "postgres")
# read by the module, the str keeps its UTF-8 (by a call that fails, whose
# result is not kept in its place)
try:
    korvel.render_document(first, "postgres")
except korvel.KorvelError:
    pass
del first
second = korvel.render_sql(sql("b"), "postgres")
assert second == sql("b")
assert second.encode("utf-8") == sql("b").encode("utf-8")
assert json.loads(korvel.tokenize(second, "postgres"))["source"] == sql("b")
print(len(second))
"""


@pytest.mark.parametrize("n", [200_000, 4_000_000])
@pytest.mark.parametrize("char", CHARS[1:])
def test_a_result_read_back_is_not_written_over(char, n):
    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", UTF8_KEPT, char, str(n)],
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stderr[-2000:]
    assert int(run.stdout) == n + 10
