"""The cost of a deep call, per nesting level, by shape, depth and stack.

A call that nests deeper than its thread's stack holds runs again on a
thread with a stack that holds the build's nesting. This prints, for each
nested shape and depth, the median wall time of a call on threads of 64 KB,
256 KB and 1 MB of stack, on the main thread, and on a thread of 256 MB
(where nothing runs again), as microseconds per level, and the ratio of that
to the same shape's cost per level at depth 124 on the same stack: a ratio
well above 1 at a larger depth is a deep call paying for leaving its thread.

    PYTHONPATH=python python bench/bench_deep.py [--cpu N] [--reps 7] [--shapes case,sub]
    python bench/bench_deep.py --module old=../old/python --module new=python

Each module runs in a process of its own (the main thread's stack is that
process's), the modules alternating shape by shape.

With --first, each shape at the deepest depth runs in a fresh process per
stack (a thread of that stack, or the main thread), which times its first
deep call (after one at depth 124 on the main thread) and the calls after it: the row prints, per build, the first call's
microseconds per level, the median of the later ones, and their ratio (the
median over --rounds processes, the builds alternating), and a `*` where
the first call left its thread for the one kept for deep calls (the process
has a thread more after it, where /proc lists them). A first call that
leaves its thread pays for the kept thread's stack as it faults it in.
"""

from __future__ import annotations

import argparse
import json
import os
import subprocess
import sys

BASE_DEPTH = 124
STACKS = [("64K", 64 << 10), ("256K", 256 << 10), ("1M", 1 << 20), ("main", None), ("256M", 256 << 20)]


def _chain(opening: str, inner: str, closing: str, levels_per_nesting: int = 1):
    def build(depth: int) -> str:
        n = depth // levels_per_nesting
        return "SELECT " + opening * n + inner + closing * n

    return build


# name: (dialect, function, builder of a text nesting `depth` levels)
SHAPES = {
    "paren": ("postgres", "parse", _chain("(", "1", ")")),
    "unary": ("postgres", "parse", _chain("- ", "1", "")),
    "not": ("postgres", "parse", _chain("NOT ", "a", "")),
    "case": ("postgres", "parse", _chain("CASE WHEN a THEN ", "1", " END")),
    "subquery": ("postgres", "parse", _chain("(SELECT ", "1", ")", 2)),
    "exists": ("postgres", "parse", _chain("EXISTS (SELECT ", "1", ")", 2)),
    "in_list": ("postgres", "parse", _chain("a IN (", "1", ")")),
    "array": ("postgres", "parse", _chain("ARRAY[", "1", "]", 2)),
    "cast": ("postgres", "parse", _chain("CAST(", "1", " AS INT)")),
    "call_first": ("mysql", "parse", _chain("f(", "1", ")")),
    "call_later": ("postgres", "parse", _chain("f(1, ", "1", ")")),
    "call_over": ("postgres", "parse", _chain("f(", "1", ") OVER ()")),
    "json_object": ("mysql", "parse", _chain("f(JSON_OBJECT('a', ", "1", "))")),
    "case_render": ("postgres", "render_sql", _chain("CASE WHEN a THEN ", "1", " END")),
    "case_transpile": ("postgres", "transpile", _chain("CASE WHEN a THEN ", "1", " END")),
    "case_document": ("postgres", "render_document", _chain("CASE WHEN a THEN ", "1", " END")),
    "subquery_transpile": ("postgres", "transpile", _chain("(SELECT ", "1", ")", 2)),
}
DEPTHS = [BASE_DEPTH, 512, 1024, 2048, 3000, 4090]


def _run_on_stack(size, run) -> None:
    """Runs `run` on this thread (size None) or on a new thread with a stack of `size` bytes."""
    import threading

    if size is None:
        run()
        return
    threading.stack_size(size)
    t = threading.Thread(target=run)
    t.start()
    t.join()


def _child(shape: str, reps: int) -> dict:
    """Runs in a process importing the module under test: the figures of one shape."""
    import time

    import korvel

    dialect, function, build = SHAPES[shape]
    out = {}
    for depth in DEPTHS:
        sql = build(depth)
        if function == "parse":
            call = lambda: korvel.parse(sql, dialect, recursion_limit=10000)  # noqa: E731
        elif function == "render_sql":
            call = lambda: korvel.render_sql(sql, dialect, recursion_limit=10000)  # noqa: E731
        elif function == "transpile":
            call = lambda: korvel.transpile(sql, dialect, "duckdb", recursion_limit=10000)  # noqa: E731
        else:
            try:
                document = korvel.parse(sql, dialect, recursion_limit=10000)
            except Exception:
                continue
            call = lambda: korvel.render_document(document, dialect)  # noqa: E731
        row = {}
        for label, size in STACKS:
            times: list[float] = []
            failed: list[str] = []

            def run():
                try:
                    call()
                    for _ in range(reps):
                        t = time.perf_counter()
                        call()
                        times.append(time.perf_counter() - t)
                except Exception as e:  # the module's own errors
                    failed.append(type(e).__name__)

            _run_on_stack(size, run)
            row[label] = sorted(times)[len(times) // 2] * 1e6 / depth if times else failed[0]
        out[depth] = row
    return out


FIRST_STACKS = [("64K", 64 << 10), ("256K", 256 << 10), ("main", None), ("256M", 256 << 20)]


def _first_child(shape: str, stack: str, reps: int) -> dict:
    """Runs in a fresh process: the first call of one shape at the deepest
    depth on one stack, and the calls after it (us per level)."""
    import time

    import korvel

    dialect, function, build = SHAPES[shape]
    depth = DEPTHS[-1]

    def call_of(sql):
        if function == "render_document":
            document = korvel.parse(sql, dialect, recursion_limit=10000)
            return lambda: korvel.render_document(document, dialect)
        if function == "transpile":
            return lambda: korvel.transpile(sql, dialect, "duckdb", recursion_limit=10000)
        return lambda: getattr(korvel, function)(sql, dialect, recursion_limit=10000)

    call = call_of(build(depth))
    # the same function and dialect once at the shallow depth first, on the
    # main thread: the code, the tables and the heap the first deep call
    # finds are warm, as a caller's are after any call of its kind
    call_of(build(BASE_DEPTH))()
    times: list[float] = []
    failed: list[str] = []
    left: list[bool] = []

    def threads():
        return len(os.listdir("/proc/self/task")) if os.path.isdir("/proc/self/task") else 0

    def run():
        try:
            for i in range(1 + reps):
                before = threads()
                t = time.perf_counter()
                call()
                times.append((time.perf_counter() - t) * 1e6 / depth)
                if i == 0:
                    left.append(threads() > before)
        except Exception as e:  # the module's own errors: a depth the build refuses
            failed.append(type(e).__name__)

    size = dict(FIRST_STACKS)[stack]
    _run_on_stack(size, run)
    if failed:
        return {"error": failed[0]}
    later = sorted(times[1:])
    return {"first": times[0], "later": later[len(later) // 2], "left": left[0]}


def first_calls(args, modules, shapes) -> None:
    import statistics

    print(f"depth {DEPTHS[-1]}: us per level, first call / median of the {args.reps} after it (ratio), "
          f"median of {args.rounds} fresh processes")
    print(f"{'shape':18} {'stack':6}" + "".join(f"{label:>26}" for label, _ in modules))
    for shape in shapes:
        for stack, _ in FIRST_STACKS:
            runs = {label: [] for label, _ in modules}
            failed = {}
            for _ in range(args.rounds):
                for label, path in modules:
                    env = dict(os.environ)
                    if path:
                        env["PYTHONPATH"] = os.path.abspath(path)
                    cmd = [sys.executable, __file__, "--first-child", shape, "--stack", stack, "--reps", str(args.reps)]
                    if args.cpu is not None:
                        cmd = ["taskset", "-c", str(args.cpu)] + cmd
                    done = subprocess.run(cmd, env=env, capture_output=True, text=True)
                    out = json.loads(done.stdout) if done.returncode == 0 else {"error": "exit %d" % done.returncode}
                    if "error" in out:  # a depth the build refuses, or a process that died
                        failed[label] = out["error"]
                        continue
                    runs[label].append(out)
            cells = ""
            for label, _ in modules:
                if not runs[label]:
                    cells += f"{failed[label][:24]:>26}"
                    continue
                first = statistics.median(r["first"] for r in runs[label])
                later = statistics.median(r["later"] for r in runs[label])
                moved = "*" if any(r.get("left") for r in runs[label]) else " "
                cells += f"{f'{first:.2f} / {later:.2f} ({first / later:.2f}){moved}':>26}"
            print(f"{shape:18} {stack:6}{cells}", flush=True)


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--module", action="append", default=[], help="LABEL=DIR holding a built korvel")
    ap.add_argument("--cpu", type=int, help="pin every run to this core")
    ap.add_argument("--reps", type=int, default=7)
    ap.add_argument("--shapes", help="comma-separated names (default: all)")
    ap.add_argument("--first", action="store_true", help="first calls in fresh processes against the calls after")
    ap.add_argument("--rounds", type=int, default=5, help="fresh processes per figure and build (--first)")
    ap.add_argument("--child", help=argparse.SUPPRESS)
    ap.add_argument("--first-child", help=argparse.SUPPRESS)
    ap.add_argument("--stack", help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.child:
        print(json.dumps(_child(args.child, args.reps)))
        return
    if args.first_child:
        print(json.dumps(_first_child(args.first_child, args.stack, args.reps)))
        return
    modules = [m.split("=", 1) for m in args.module] or [["korvel", ""]]
    shapes = args.shapes.split(",") if args.shapes else list(SHAPES)
    if args.first:
        first_calls(args, modules, shapes)
        return
    print(f"us per level (ratio to depth {BASE_DEPTH} on the same stack); stacks: " + ", ".join(s for s, _ in STACKS))
    for shape in shapes:
        for label, path in modules:
            env = dict(os.environ)
            if path:
                env["PYTHONPATH"] = os.path.abspath(path)
            cmd = [sys.executable, __file__, "--child", shape, "--reps", str(args.reps)]
            if args.cpu is not None:
                cmd = ["taskset", "-c", str(args.cpu)] + cmd
            done = subprocess.run(cmd, env=env, capture_output=True, text=True)
            if done.returncode != 0:
                # a build that crashes on the shape (the process dies)
                print(f"{shape:18} {label:6} the process ended with {done.returncode}", flush=True)
                continue
            figures = json.loads(done.stdout)
            base = figures.get(str(BASE_DEPTH), {})
            for depth, row in figures.items():
                cells = []
                for stack, _ in STACKS:
                    v = row[stack]
                    if isinstance(v, str):
                        cells.append(f"{v[:14]:>16}")
                        continue
                    b = base.get(stack)
                    ratio = f"({v / b:4.2f})" if isinstance(b, float) and b > 0 else "      "
                    cells.append(f"{v:8.2f} {ratio}")
                print(f"{shape:18} {label:6} {depth:>5} " + " ".join(cells), flush=True)


if __name__ == "__main__":
    main()
