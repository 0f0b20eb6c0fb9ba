"""Every binary operator of each dialect's grammar in chains of 10 to 50,000 links, nested left and right,
through every call that writes SQL and into every target, on thread stacks of 64 KB, 256 KB, 1 MB and 16 MB and on
the main thread: reports each call whose process dies (by a signal, or hangs), each case whose outcome differs
between the stacks, each refusal whose message is not in the library's form (``… at bytes S..E``), and each chain
whose time per link at its longest is more than 1.5 times its time per link at 1,000 links.

    python tools/chain_sweep.py                            # the whole product, on every core
    python tools/chain_sweep.py --sample 500 --seed 3 --jobs 2
    python tools/chain_sweep.py --dialect duckdb --operator '^@' --call transpile:postgres --links 50000
    python tools/chain_sweep.py --list                     # the operators, calls, lengths and stacks

A case is one operator of a dialect in a chain of a number of links, nested left (`c0 op c1 op c2 ...`, as the
grammar groups a chain written flat; most operators group it to the left) or right (`c0 op (c1 op (c2 ...))`),
through one call: render_sql, format, render_document of the parse document into its own dialect and into
mysql, transpile into each engine dialect. A dialect's operators are those of a candidate list that its grammar
reads between two names as an operation of two operands. Each case runs once on every stack; its outcome is a
digest of what it returned, or the class of the error it raised.

Calls run in child processes, many to a child (tools/nesting_sweep.py's runner): a child that dies is noted with
the call it was running, and a new child goes on from the next call. The time of a call is its own, measured in
the child around the call alone; the times per link are compared on the stacks whose calls all ran, so a chain's
figure is the least over its stacks at each length. The suite runs a fixed sample without the times
(tests/python/test_chain_sweep.py). Exit status: 1 when a child died, a call hung, a case's outcome differs
between stacks, a refusal is not in the library's form or a chain's time per link grows past the bound.
"""

from __future__ import annotations

import collections
import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import sys
import time

HERE = pathlib.Path(__file__).resolve()
sys.path.insert(0, str(HERE.parent))
import nesting_sweep  # noqa: E402  (its runner of child processes, and the stack a thread is made with)

# Operator texts a grammar may read between two operands; each dialect's are those its grammar reads so.
CANDIDATES = ("OR", "AND", "XOR", "=", "==", "<>", "!=", "<", "<=", ">", ">=", "<=>", "IS DISTINCT FROM",
              "IS NOT DISTINCT FROM", "+", "-", "*", "/", "%", "//", "DIV", "MOD", "^", "**", "||", "&", "|", "#",
              "<<", ">>", "^@", "@>", "<@", "&&", "->", "->>", "#>", "#>>", "?", "?|", "?&", "@@", "<->", "~",
              "!~", "~*", "!~*", "~~", "!~~", "~~*", "!~~*", "LIKE", "ILIKE", "GLOB", "REGEXP", "RLIKE",
              "SIMILAR TO", "OPERATOR(pg_catalog.+)")
NESTINGS = ("left", "right")
LINKS = (10, 1_000, 10_000, 50_000)
# The dialects the transpiles go into, and render_document's other target.
TARGETS = nesting_sweep.TARGETS
DOCUMENT_TARGET = nesting_sweep.DOCUMENT_TARGET
STACKS = {"64k": 64 << 10, "256k": 256 << 10, "1m": 1 << 20, "16m": 16 << 20, "main": None}
# The bound on a chain's time per link at its longest against its time per link at 1,000 links.
GROWTH_BOUND = 1.5
# A refusal's form: the error's words, then where in the input (README: "A refusal has one form").
REFUSAL_FORM = re.compile(r" at bytes \d+\.\.\d+( \(.*\))?$", re.S)


def calls(targets=TARGETS):
    return (["render_sql", "format", "render_document", "render_document:" + DOCUMENT_TARGET]
            + ["transpile:" + t for t in targets])


def sql_of(operator, nesting, links):
    names = ["c%d" % i for i in range(links + 1)]
    if nesting == "left":
        body = (" %s " % operator).join(names)
    else:
        body = (" %s (" % operator).join(names) + ")" * links
    return "SELECT %s FROM t" % body


def first_item(document):
    """The first select item's expression of a parse document, or None."""
    try:
        statement = json.loads(document)["statements"][0]
        select = statement["Query"]["query"]["body"]["Select"]["select"]
        return select["projection"][0]["Expr"]["expr"]
    except (KeyError, IndexError, TypeError):
        return None


def is_operation_of_names(expr):
    """Whether `expr` is one operation whose left operand is a name (`c0 op c1`, not `(c0 ~) * c1`): a binary
    operation, a named operator, a LIKE-family predicate, or duckdb's bare lambda, which its arrow chains start
    with."""
    if not isinstance(expr, dict) or len(expr) != 1:
        return False
    kind, payload = next(iter(expr.items()))
    if kind == "Lambda":
        return True
    if kind not in ("BinaryOp", "NamedOperator", "Like", "SimilarTo", "ILike"):
        return False
    while isinstance(payload, dict) and "left" not in payload and "expr" not in payload and len(payload) >= 1:
        payload = next(iter(payload.values()))
    left = payload.get("left", payload.get("expr")) if isinstance(payload, dict) else None
    return isinstance(left, dict) and "Column" in left


def operators(dialect):
    """The candidates the dialect's grammar reads as an operation of two names (`c0 op c1`)."""
    import korvel

    out = []
    for operator in CANDIDATES:
        try:
            document = korvel.parse(sql_of(operator, "left", 1), dialect)
        except korvel.SqlParseError:
            continue
        if is_operation_of_names(first_item(document)):
            out.append(operator)
    return out


# ---------------------------------------------------------------------------------------------------------
# The child: runs calls, one line per outcome.

def _call(korvel, name, sql, dialect, documents):
    function, _, target = name.partition(":")
    if function == "render_sql":
        return korvel.render_sql(sql, dialect)
    if function == "format":
        return korvel.format(sql, dialect)
    if function == "transpile":
        return korvel.transpile(sql, dialect, target)
    if function == "render_document":
        kind, document = documents(sql, dialect)
        if kind != "ok":
            return "no document: " + document
        return korvel.render_document(document, target or dialect)
    raise ValueError("unknown call " + name)


def child_main():
    """Reads a JSON list of calls [index, dialect, operator, nesting, call, links, stack] from stdin and writes
    `index <TAB> outcome <TAB> seconds <TAB> detail` for each as soon as it returns."""
    import korvel

    calls_ = json.loads(sys.stdin.read())
    made = {}

    def documents(sql, dialect):
        if (sql, dialect) not in made:
            made.clear()
            kind, value = nesting_sweep._on_stack(nesting_sweep.DOCUMENT_STACK, lambda: korvel.parse(sql, dialect))
            made[sql, dialect] = ("ok", value) if kind == "ok" else ("raised", type(value).__name__)
        return made[sql, dialect]

    for index, dialect, operator, nesting, name, links, stack in calls_:
        sql = sql_of(operator, nesting, links)
        # the document is made before the clock starts: render_document's time is the rendering's
        if name.startswith("render_document"):
            documents(sql, dialect)
        spent = []

        def timed():
            start = time.perf_counter()
            try:
                return _call(korvel, name, sql, dialect, documents)
            finally:
                spent.append(time.perf_counter() - start)

        kind, value = nesting_sweep._on_stack(STACKS[stack], timed)
        detail = "" if kind == "ok" else str(value).replace("\t", " ").replace("\n", " ")[-200:]
        outcome = nesting_sweep.outcome_text(kind, value)
        if kind != "ok":
            # a refusal is one outcome by its class and its words
            outcome += ":" + hashlib.sha1(str(value).encode("utf-8", "surrogatepass")).hexdigest()[:8]
        sys.stdout.write("%d\t%s\t%.6f\t%s\n" % (index, outcome, spent[0] if spent else 0.0, detail))
        sys.stdout.flush()


# ---------------------------------------------------------------------------------------------------------
# The parent: cases, children, the report.

Case = collections.namedtuple("Case", "dialect operator nesting call links")


def all_cases(dialects_=None, operators_=None, nestings=None, calls_=None, links=None):
    out = []
    for dialect in dialects_ or nesting_sweep.dialects():
        for operator in operators(dialect):
            if operators_ and operator not in operators_:
                continue
            for nesting in nestings or NESTINGS:
                for call in calls_ or calls():
                    for n in links or LINKS:
                        out.append(Case(dialect, operator, nesting, call, n))
    return out


def sample(cases, size, seed):
    """`size` of the cases, spread over the (dialect, operator, call) groups (nesting_sweep.sample)."""
    keyed = [nesting_sweep.Case(c.operator, c.nesting, c.dialect, c.call, None, c.links) for c in cases]
    back = dict(zip(keyed, cases))
    return [back[k] for k in nesting_sweep.sample(keyed, size, seed)]


def sweep(cases, stacks=tuple(STACKS), jobs=None, budget=None, call_timeout=300.0, progress=None):
    """Runs every case on every stack: a Report."""
    start = time.monotonic()
    deadline = start + budget if budget else None
    flat = [[i * len(stacks) + j, *case, stack]
            for i, case in enumerate(cases) for j, stack in enumerate(stacks)]
    jobs = jobs or os.cpu_count() or 1
    # a case's calls in one chunk, the longest chains spread over the jobs
    by_case = [flat[i:i + len(stacks)] for i in range(0, len(flat), len(stacks))]
    by_case.sort(key=lambda rows: -rows[0][5])
    chunks = [[] for _ in range(max(1, min(len(by_case), jobs * 4)))]
    weights = [0] * len(chunks)
    for rows in by_case:
        k = weights.index(min(weights))
        chunks[k].extend(rows)
        weights[k] += rows[0][5] * len(rows) + 2_000
    results = {}
    shown = start
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        parts = [pool.submit(nesting_sweep.run_calls, c, call_timeout, deadline, HERE) for c in chunks if c]
        for part in concurrent.futures.as_completed(parts):
            results.update(part.result())
            if progress is not None and time.monotonic() - shown > 30:
                shown = time.monotonic()
                print("%d of %d calls in %.0f s" % (len(results), len(flat), shown - start), file=progress,
                      flush=True)
    return Report(flat, results, time.monotonic() - start, jobs)


class Report(nesting_sweep.Report):
    case_type = Case

    def __init__(self, flat, results, seconds, jobs):
        self.misformed = []  # (case, stack, message): a refusal not in the library's form
        self.times = collections.defaultdict(dict)  # case -> {stack: seconds} of the calls that returned or raised
        super().__init__(flat, results, seconds, jobs)
        self.growth = self._growth()

    def noted(self, case, stack, outcome, rest):
        seconds, _, detail = rest.partition("\t")
        self.times[case][stack] = float(seconds)
        if not outcome.startswith("=") and not REFUSAL_FORM.search(detail):
            self.misformed.append((case, stack, detail))
        return detail

    def _growth(self):
        """(case at its longest, time per link at 1,000, at the longest, their ratio) of every chain run at
        1,000 links and longer, the least time over the stacks each length ran on."""
        least = {}
        for case, times in self.times.items():
            if times:
                least[case] = min(times.values())
        longest = collections.defaultdict(int)
        for case in least:
            longest[case._replace(links=0)] = max(longest[case._replace(links=0)], case.links)
        rows = []
        for case, seconds in least.items():
            base = least.get(case._replace(links=1_000))
            if case.links <= 1_000 or base is None or case.links != longest[case._replace(links=0)]:
                continue
            per_base, per_long = base / 1_000, seconds / case.links
            rows.append((case, per_base, per_long, per_long / per_base if per_base > 0 else 0.0))
        return sorted(rows, key=lambda r: -r[3])

    @property
    def grown(self):
        return [row for row in self.growth if row[3] > GROWTH_BOUND]

    @property
    def failed(self):
        return bool(self.deaths or self.disagreements or self.misformed)

    def lines(self, limit=40, times=True):
        out = ["%d calls (%d run) in %.0f s on %d jobs: %d died, %d cases whose outcome differs between stacks, "
               "%d refusals not in the library's form" % (self.calls, self.run, self.seconds, self.jobs,
                                                           len(self.deaths), len(self.disagreements),
                                                           len(self.misformed))]
        if self.run < self.calls:
            out.append("%d calls not run: the time budget ran out" % (self.calls - self.run))
        for title, rows in (("died (the call that killed its child):", self.deaths),
                            ("refusals not in the library's form:", self.misformed)):
            if rows:
                out.append(title)
                for case, stack, *rest in rows[:limit]:
                    out.append("  %s on %s: %s" % (describe(case), stack, " ".join(rest)[:160]))
        if self.disagreements:
            out.append("outcomes that differ between stacks:")
            for case, outcomes in self.disagreements[:limit]:
                out.append("  %s: %s" % (describe(case), ", ".join(
                    "%s %s" % (s, o + (" (%s)" % d[:70] if d else "")) for s, (o, d) in sorted(outcomes.items()))))
        if times and self.growth:
            worst = self.growth[0]
            out.append("time per link at the longest against 1,000 links: %d chains, the largest ratio %.2f (%s), "
                       "%d past %.1f" % (len(self.growth), worst[3], describe(worst[0]), len(self.grown),
                                         GROWTH_BOUND))
            for case, per_base, per_long, ratio in self.grown[:limit]:
                out.append("  %s: %.2f µs a link at 1,000, %.2f µs at %d (%.2f)"
                           % (describe(case), per_base * 1e6, per_long * 1e6, case.links, ratio))
        return out

    def as_json(self):
        return {"calls": self.calls, "run": self.run, "seconds": round(self.seconds, 1),
                "deaths": [dict(case._asdict(), stack=s, outcome=o, detail=d) for case, s, o, d in self.deaths],
                "disagreements": [dict(case._asdict(), outcomes={s: o for s, (o, _) in oc.items()})
                                  for case, oc in self.disagreements],
                "misformed": [dict(case._asdict(), stack=s, message=m) for case, s, m in self.misformed],
                "growth": [dict(case._asdict(), per_link_1000=a, per_link_longest=b, ratio=r)
                           for case, a, b, r in self.growth]}


def describe(case):
    return "%s %s `%s` %s %d links" % (case.dialect, case.call, case.operator, case.nesting, case.links)


def main(argv):
    if argv == ["--child"]:
        child_main()
        return 0
    parser = nesting_sweep.sweep_parser(__doc__)
    parser.add_argument("--dialect", action="append")
    parser.add_argument("--operator", action="append")
    parser.add_argument("--nesting", action="append", choices=NESTINGS)
    parser.add_argument("--call", action="append", help="a call, e.g. format or transpile:mysql")
    parser.add_argument("--target", action="append", help="a dialect transpile goes into (default: %s)"
                        % ", ".join(TARGETS))
    parser.add_argument("--links", action="append", type=int)
    nesting_sweep.add_run_options(parser, STACKS, 300.0, "the report")
    args = parser.parse_args(argv)
    calls_ = args.call or calls(args.target or TARGETS)
    if args.list:
        for dialect in args.dialect or nesting_sweep.dialects():
            print("%s: %s" % (dialect, " ".join(operators(dialect))))
        for name, values in (("calls", calls_), ("links", LINKS), ("nestings", NESTINGS), ("stacks", STACKS)):
            print("%s: %s" % (name, " ".join(map(str, values))))
        return 0
    cases = sample(all_cases(args.dialect, args.operator, args.nesting, calls_, args.links), args.sample, args.seed)
    report = sweep(cases, args.stack or tuple(STACKS), args.jobs, args.budget, args.call_timeout, sys.stderr)
    print("\n".join(report.lines()))
    if args.json:
        pathlib.Path(args.json).write_text(json.dumps(report.as_json(), indent=1) + "\n")
    return 1 if report.failed or report.grown else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
