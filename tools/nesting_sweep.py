"""Every nested shape the parser reads, in every position and dialect, through every call that reads or
writes SQL, on thread stacks of 64 KB, 256 KB and 1 MB and on the main thread, under the default recursion
limit and a raised one: reports each call whose process dies (by a signal, or hangs) and each call whose
outcome differs between the stacks.

    python tools/nesting_sweep.py                          # the whole product, on every core
    python tools/nesting_sweep.py --sample 2000 --seed 3 --jobs 2
    python tools/nesting_sweep.py --shape call --dialect mysql --call parse --depth 96
    python tools/nesting_sweep.py --list                   # the shapes, positions, calls and depths

A case is a shape nested to a depth, put in a position (select list, WHERE, UPDATE SET, INSERT VALUES), in a
dialect, through one call (parse, parse_recovering, render_sql, format, render_document of the parse document
into its own dialect and into mysql, transpile into each engine dialect) under one recursion limit; each case
runs once on every stack. A call's outcome is a digest of what it returned, or the class of the error it
raised; render_document reads a document that parse wrote on a large stack, so that only the rendering runs on
the stack under test.

Calls run in child processes, many to a child; a child writes each outcome as it goes, and when it dies the
call it was running is noted and a new child goes on from the next call, so that one crash hides no other.
The suite runs a fixed sample (tests/python/test_nesting_sweep.py). Exit status: 1 when a child died, a call
hung or a case's outcome differs between stacks.
"""

from __future__ import annotations

import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import pathlib
import random
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve()
# the tests' way of running a call on a thread of a chosen stack
sys.path.insert(0, str(HERE.parent.parent / "tests" / "python"))
from big_stack import outcome_on_stack  # noqa: E402

# name -> (opening, core, closing): the text of n levels is opening * n + core + closing * n. A callable
# takes the dialect and gives the triple (a quoted name is quoted as the dialect quotes names).
SHAPES = {
    "parens": ("(", "1", ")"),
    "unary": ("- + ", "1", ""),
    "not": ("NOT ", "a", ""),
    "case_when": ("CASE WHEN ", "a", " THEN 1 END"),
    "case_else": ("CASE WHEN a THEN 1 ELSE ", "1", " END"),
    "subquery": ("(SELECT ", "1", ")"),
    "exists": ("EXISTS (SELECT ", "1", ")"),
    "in_list": ("a IN (", "1", ")"),
    "in_subquery": ("a IN (SELECT ", "1", ")"),
    "array": ("ARRAY[", "1", "]"),
    "brackets": ("[", "1", "]"),
    # mysql casts to SIGNED, not to INT
    "cast": lambda dialect: ("CAST(", "a", " AS SIGNED)" if dialect == "mysql" else " AS INT)"),
    "cast_postfix": ("(", "a", ")::INT"),
    # calls nested in their first argument, which the parser reads by a loop
    "call": ("f(", "1", ")"),
    "call_spaced": ("f ( ", "1", " )"),
    "call_first_of_two": ("f(", "a", ", 2)"),
    "concat": ("CONCAT(", "a", ", 'x')"),
    "call_over": ("f(", "a", ") OVER ()"),
    "qualified_call": ("s.f(", "1", ")"),
    "quoted_call": lambda dialect: (QUOTES.get(dialect, '"%s"') % "f" + "(", "1", ")"),
    # calls nested in a later argument
    "call_later_argument": ("f(1, ", "a", ")"),
    "json_object": ("JSON_OBJECT('a', ", "1", ")"),
    "call_json_object": ("f(JSON_OBJECT('a', ", "1", "))"),
    "json_array": ("JSON_ARRAY(", "1", ")"),
    # window and aggregate forms
    "window_order": ("sum(a) OVER (ORDER BY ", "a", ")"),
    "window_partition": ("sum(a) OVER (PARTITION BY ", "a", ")"),
    "aggregate_distinct": ("sum(DISTINCT ", "a", ")"),
    "aggregate_filter": ("count(*) FILTER (WHERE ", "a", ")"),
}

# How a dialect quotes a name, where it is not in double quotes.
QUOTES = {"mysql": "`%s`", "bigquery": "`%s`", "hive": "`%s`", "databricks": "`%s`", "mssql": "[%s]"}

POSITIONS = {
    "select": "SELECT %s",
    "where": "SELECT a FROM t WHERE %s",
    "update_set": "UPDATE t SET a = %s",
    "insert_values": "INSERT INTO t VALUES (%s)",
}

# Around where the stacks ran out and the limits stop a shape: the default limit reads 125 levels of most
# shapes and 62 of a subquery, a raised one 4,093 and 2,046 (the nesting the build allows).
DEPTHS = (40, 62, 63, 96, 115, 124, 125, 126, 300, 1000, 2046, 2047, 3300, 4093, 4094)

RAISED_LIMIT = 10_000
LIMITS = {"default": None, "raised": RAISED_LIMIT}

# The dialects the transpiles go into (engines with an outside oracle, and mysql), and render_document's
# other target.
TARGETS = ("sqlite", "duckdb", "postgres", "mysql")
DOCUMENT_TARGET = "mysql"

STACKS = {"64k": 64 << 10, "256k": 256 << 10, "1m": 1 << 20, "main": None}
# parse writes render_document's document on a stack this large, so that the document is the one the
# main thread gets wherever the stacks under test end
DOCUMENT_STACK = 512 << 20

# Calls that take no recursion limit run under the default one only.
NO_LIMIT = ("format",)


def dialects():
    import korvel

    return [d["name"] for d in json.loads(korvel.supported_dialects())]


def calls(targets=TARGETS):
    return (["parse", "parse_recovering", "render_sql", "format", "render_document",
             "render_document:" + DOCUMENT_TARGET] + ["transpile:" + t for t in targets])


def sql_of(shape, position, dialect, depth):
    triple = SHAPES[shape]
    opening, core, closing = triple(dialect) if callable(triple) else triple
    return POSITIONS[position] % (opening * depth + core + closing * depth)


# ---------------------------------------------------------------------------------------------------------
# The child: runs calls, one line per outcome.

def _call(korvel, name, sql, dialect, limit, documents):
    function, _, target = name.partition(":")
    if function == "parse":
        return korvel.parse(sql, dialect, limit)
    if function == "parse_recovering":
        return korvel.parse_recovering(sql, dialect, limit)
    if function == "render_sql":
        return korvel.render_sql(sql, dialect, "canonical", limit)
    if function == "format":
        return korvel.format(sql, dialect)
    if function == "transpile":
        return korvel.transpile(sql, dialect, target, limit)
    if function == "render_document":
        kind, document = documents(sql, dialect, limit)
        if kind != "ok":
            # parse refused the text: no document to render, the same on every stack
            return "no document: " + document
        return korvel.render_document(document, target or dialect)
    raise ValueError("unknown call " + name)


def _on_stack(size, fn):
    """fn() on the main thread (size None) or on a thread with a `size`-byte stack: ("ok", value) or
    ("raised", exception)."""
    if size is None:
        try:
            return "ok", fn()
        except BaseException as e:  # noqa: BLE001 - the outcome
            return "raised", e
    return outcome_on_stack(size, fn)


def outcome_text(kind, value):
    """What a call gave, as compared between stacks: a digest of its result or its error's class."""
    if kind == "ok":
        text = value if isinstance(value, str) else repr(value)
        return "=" + hashlib.sha1(text.encode("utf-8", "surrogatepass")).hexdigest()[:12]
    return type(value).__name__


def child_main():
    """Reads a JSON list of calls [index, shape, position, dialect, call, limit, depth, stack] from stdin and
    writes `index <TAB> outcome <TAB> detail` for each as soon as it returns."""
    import korvel

    calls_ = json.loads(sys.stdin.read())
    out = sys.stdout
    made = {}

    def documents(sql, dialect, limit):
        key = (sql, dialect, limit)
        if key not in made:
            made.clear()
            kind, value = _on_stack(DOCUMENT_STACK, lambda: korvel.parse(sql, dialect, limit))
            made[key] = ("ok", value) if kind == "ok" else ("raised", type(value).__name__)
        return made[key]

    for index, shape, position, dialect, name, limit, depth, stack in calls_:
        sql = sql_of(shape, position, dialect, depth)
        kind, value = _on_stack(STACKS[stack], lambda: _call(korvel, name, sql, dialect, LIMITS[limit], documents))
        detail = "" if kind == "ok" else str(value).replace("\t", " ").replace("\n", " ")[:160]
        out.write("%d\t%s\t%s\n" % (index, outcome_text(kind, value), detail))
        out.flush()


# ---------------------------------------------------------------------------------------------------------
# The parent: cases, children, the report.

Case = collections.namedtuple("Case", "shape position dialect call limit depth")


def all_cases(shapes=None, positions=None, dialects_=None, calls_=None, limits=None, depths=None):
    out = []
    for shape in shapes or SHAPES:
        for position in positions or POSITIONS:
            for dialect in dialects_ or dialects():
                for call in calls_ or calls():
                    for limit in limits or LIMITS:
                        if limit != "default" and call in NO_LIMIT:
                            continue
                        for depth in depths or DEPTHS:
                            out.append(Case(shape, position, dialect, call, limit, depth))
    return out


def sample(cases, size, seed):
    """`size` of the cases, spread over the (shape, dialect, call) groups: one of each group in a random
    order, then a second of each, and so on, each group's cases drawn at random."""
    if not size or size >= len(cases):
        return list(cases)
    rng = random.Random(seed)
    groups = collections.defaultdict(list)
    for case in cases:
        groups[case.shape, case.dialect, case.call].append(case)
    keys = sorted(groups)
    rng.shuffle(keys)
    for key in keys:
        rng.shuffle(groups[key])
    picked = []
    for round_ in range(max(len(g) for g in groups.values())):
        for key in keys:
            if round_ < len(groups[key]):
                picked.append(groups[key][round_])
                if len(picked) == size:
                    return picked
    return picked


def _child_env():
    # the child imports the korvel this process imported
    import korvel

    env = dict(os.environ)
    site = str(pathlib.Path(korvel.__file__).resolve().parent.parent)
    env["PYTHONPATH"] = os.pathsep.join([site] + [p for p in env.get("PYTHONPATH", "").split(os.pathsep) if p])
    return env


def _death(code, errors):
    """How a child ended: the signal that killed it, or its exit status and the last line it wrote to stderr
    (a sanitizer's report, or a traceback's)."""
    if code < 0:
        try:
            return signal.Signals(-code).name
        except ValueError:
            return "signal %d" % -code
    lines = [line for line in errors.read()[-4096:].decode("utf-8", "replace").splitlines() if line.strip()]
    return "exit %d" % code + (": " + lines[-1].strip()[:160] if lines else "")


def run_calls(calls_, call_timeout=120.0, deadline=None, script=HERE):
    """Runs the calls [index, shape, position, dialect, call, limit, depth, stack] in children, one after
    another: {index: (outcome, detail)}, where a call that killed its child has the outcome "died" (detail:
    the signal or exit status) and one that ran past `call_timeout` seconds "hung". The calls left when
    `deadline` (time.monotonic()) passes are not run. `script` is the sweep whose `--child` runs them (a
    call of another sweep is a list of its own fields, led by its index and ended by its stack)."""
    results = {}
    env = _child_env()
    rest = list(calls_)
    while rest:
        if deadline is not None and time.monotonic() > deadline:
            break
        errors = tempfile.TemporaryFile()
        child = subprocess.Popen([sys.executable, str(script), "--child"], stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=errors, env=env)
        try:
            child.stdin.write(json.dumps(rest).encode())
            child.stdin.close()
        except BrokenPipeError:  # it died before it read them: the first call is noted as its killer
            pass
        fd = child.stdout.fileno()
        pending = b""
        done = 0
        hung = False
        last = time.monotonic()
        while True:
            ready, _, _ = select.select([fd], [], [], 1.0)
            now = time.monotonic()
            if not ready:
                if now - last > call_timeout:
                    hung = True
                    child.kill()
                    break
                if deadline is not None and now > deadline:
                    child.kill()
                    break
                continue
            chunk = os.read(fd, 1 << 16)
            if not chunk:
                break
            last = now
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                index, outcome, detail = line.decode("utf-8", "replace").split("\t", 2)
                results[int(index)] = (outcome, detail)
                done += 1
        code = child.wait()
        child.stdout.close()
        with errors:
            errors.seek(0)
            rest = rest[done:]
            if not rest or (deadline is not None and time.monotonic() > deadline and not hung):
                break
            results[rest[0][0]] = ("hung", "past %g s" % call_timeout) if hung else ("died", _death(code, errors))
        rest = rest[1:]
    return results


def _chunks(calls_, size):
    """The calls in chunks of about `size`, a case's calls (one per stack) kept in one chunk."""
    chunk = []
    for i, call in enumerate(calls_):
        chunk.append(call)
        if len(chunk) >= size and (i + 1 == len(calls_) or calls_[i + 1][1:7] != call[1:7]):
            yield chunk
            chunk = []
    if chunk:
        yield chunk


def sweep(cases, stacks=tuple(STACKS), jobs=None, budget=None, chunk=400, call_timeout=120.0, progress=None):
    """Runs every case on every stack: a Report. `progress`, a file, gets a line of the calls run and
    the deaths so far every half minute."""
    start = time.monotonic()
    deadline = start + budget if budget else None
    flat = []
    for case in cases:
        for stack in stacks:
            flat.append([len(flat), *case, stack])
    jobs = jobs or os.cpu_count() or 1
    # chunks small enough that every job gets several, so that the slow ones even out
    size = max(8, min(chunk, len(flat) // (jobs * 4) or 1))
    results = {}
    shown = start
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        parts = [pool.submit(run_calls, c, call_timeout, deadline) for c in _chunks(flat, size)]
        for part in concurrent.futures.as_completed(parts):
            results.update(part.result())
            if progress is not None and time.monotonic() - shown > 30:
                shown = time.monotonic()
                died = sum(1 for outcome, _ in results.values() if outcome in ("died", "hung"))
                print("%d of %d calls in %.0f s, %d died" % (len(results), len(flat), shown - start, died),
                      file=progress, flush=True)
    return Report(flat, results, time.monotonic() - start, jobs)


class Report:
    # the cases' fields (another sweep's report names its own)
    case_type = Case

    def __init__(self, flat, results, seconds, jobs):
        self.seconds, self.jobs = seconds, jobs
        self.calls = len(flat)
        self.run = len(results)
        self.deaths = []  # (case, stack, outcome, detail)
        self.disagreements = []  # (case, {stack: (outcome, detail)})
        # case -> {stack: (outcome, detail)} of the calls that returned or raised
        self.outcomes = by_case = collections.defaultdict(dict)
        for index, *fields, stack in flat:
            if index not in results:
                continue
            case = self.case_type(*fields)
            outcome, detail = results[index]
            if outcome in ("died", "hung"):
                self.deaths.append((case, stack, outcome, detail))
            else:
                by_case[case][stack] = (outcome, self.noted(case, stack, outcome, detail))
        for case, outcomes in by_case.items():
            if len({o for o, _ in outcomes.values()}) > 1:
                self.disagreements.append((case, outcomes))

    def noted(self, case, stack, outcome, detail):
        """The detail kept of a call that returned or raised (another sweep's child may write more)."""
        return detail

    @property
    def failed(self):
        return bool(self.deaths or self.disagreements)

    def lines(self, limit=40):
        out = ["%d calls (%d run) in %.0f s on %d jobs: %d died, %d cases whose outcome differs between stacks"
               % (self.calls, self.run, self.seconds, self.jobs, len(self.deaths), len(self.disagreements))]
        if self.run < self.calls:
            out.append("%d calls not run: the time budget ran out" % (self.calls - self.run))
        if self.deaths:
            out.append("died (the call that killed its child):")
            for case, stack, outcome, detail in self.deaths[:limit]:
                out.append("  %s %s on %s: %s  `%s`" % (describe(case), outcome, stack, detail, text_head(case)))
            if len(self.deaths) > 3:
                out += self._tally([(c, s) for c, s, _, _ in self.deaths])
        if self.disagreements:
            out.append("outcomes that differ between stacks:")
            for case, outcomes in self.disagreements[:limit]:
                out.append("  %s: %s" % (describe(case), ", ".join(
                    "%s %s" % (s, o + (" (%s)" % d[:70] if d else "")) for s, (o, d) in sorted(outcomes.items()))))
            if len(self.disagreements) > 3:
                out += self._tally([(c, None) for c, _ in self.disagreements])
        return out

    @staticmethod
    def _tally(rows):
        out = []
        for field in ("shape", "dialect", "call", "position", "limit", "depth", "stack"):
            counts = collections.Counter(s if field == "stack" else getattr(c, field) for c, s in rows)
            if field == "stack" and None in counts:
                continue
            out.append("    by %s: %s" % (field, ", ".join("%s %d" % kv for kv in sorted(
                counts.items(), key=lambda kv: (-kv[1], str(kv[0]))))))
        return out

    def as_json(self):
        return {"calls": self.calls, "run": self.run, "seconds": round(self.seconds, 1),
                "deaths": [dict(case._asdict(), stack=s, outcome=o, detail=d) for case, s, o, d in self.deaths],
                "disagreements": [dict(case._asdict(), outcomes={s: o for s, (o, _) in oc.items()})
                                  for case, oc in self.disagreements]}


def describe(case):
    limit = "" if case.limit == "default" else " recursion_limit=%d" % RAISED_LIMIT
    return "%s %s %s %s depth %d%s" % (case.dialect, case.call, case.shape, case.position, case.depth, limit)


def text_head(case, width=48):
    sql = sql_of(case.shape, case.position, case.dialect, case.depth)
    return sql if len(sql) <= width else sql[:width] + "…"


def sweep_parser(doc):
    """A sweep's options parser, with the options of its sample."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--sample", type=int, default=0, help="run this many cases (default: every one)")
    parser.add_argument("--seed", type=int, default=0, help="the sample's seed")
    return parser


def add_run_options(parser, stacks, call_timeout, written):
    """The options of how a sweep runs (its stacks, jobs, time) and what it writes, of this sweep and others."""
    parser.add_argument("--stack", action="append", choices=list(stacks))
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--budget", type=float, help="stop starting calls after this many seconds")
    parser.add_argument("--call-timeout", type=float, default=call_timeout, help="a call this slow counts as hung")
    parser.add_argument("--json", help="write %s to this file" % written)
    parser.add_argument("--list", action="store_true", help="print the axes of the product and stop")


def main(argv):
    if argv == ["--child"]:
        child_main()
        return 0
    parser = sweep_parser(__doc__)
    parser.add_argument("--shape", action="append", choices=sorted(SHAPES))
    parser.add_argument("--position", action="append", choices=sorted(POSITIONS))
    parser.add_argument("--dialect", action="append")
    parser.add_argument("--call", action="append", help="a call, e.g. parse or transpile:mysql")
    parser.add_argument("--target", action="append", help="a dialect transpile goes into (default: %s)"
                        % ", ".join(TARGETS))
    parser.add_argument("--limit", action="append", choices=sorted(LIMITS))
    parser.add_argument("--depth", action="append", type=int)
    add_run_options(parser, STACKS, 120.0, "the deaths and disagreements")
    args = parser.parse_args(argv)
    calls_ = args.call or calls(args.target or TARGETS)
    known = calls(dialects())
    for name in calls_:
        if name not in known:
            parser.error("unknown call %s: the calls are %s" % (name, ", ".join(calls(("DIALECT",)))))
    if args.list:
        for name, values in (("shapes", SHAPES), ("positions", POSITIONS), ("dialects", dialects()),
                             ("calls", calls_), ("limits", LIMITS), ("depths", DEPTHS), ("stacks", STACKS)):
            print("%s: %s" % (name, " ".join(map(str, values))))
        return 0
    cases = sample(all_cases(args.shape, args.position, args.dialect, calls_, args.limit, args.depth),
                   args.sample, args.seed)
    report = sweep(cases, args.stack or tuple(STACKS), args.jobs, args.budget, call_timeout=args.call_timeout,
                   progress=sys.stderr)
    print("\n".join(report.lines()))
    if args.json:
        pathlib.Path(args.json).write_text(json.dumps(report.as_json(), indent=1) + "\n")
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
