"""What one edit costs to rebuild: the units it recompiles and their CPU.

    python tools/rebuild_cost.py [--work DIR] [--jobs N] [--tests] [--reuse] [--json FILE] [EDIT...]

Copies the source tree (the files git knows, as they are in the work tree,
uncommitted changes included) into DIR/src, configures a Release build in
DIR/build with ninja, builds it once from scratch (the "fresh" row), then
for each EDIT applies it as a patch to the copy, builds again, reverts the
patch and builds once more, so that every edit starts from the same built
tree. The compiler cache is off throughout (CCACHE_DISABLE=1): the figures
are the compiler's own, not the cache's. An EDIT is the name of one of
tools/rebuild_cost/edits.py (default: every one there), whose steps are
placed by anchors, so they go on applying while the tree moves on (a test
applies each to today's tree), or a patch file of one's own:

  new_statement   a statement of one dialect: its node, its routine and rule
                  row in the dialect's folder, its printer
  new_message     an entry of the expected-text catalogue raised by one routine
  render_fact     a member of a render-side record of target facts, read by
                  one printer
  target_fact     a member of a record of the engines' target facts (the
                  types'), read by one printer
  new_operator    a binary operator of two dialects with a binding power of
                  its own: its operator row (scanned where it is bound), its
                  precedence row and the records' powers
  new_operator_flag  the same operator scanned under a flag of its own: the
                  flag in the records' operator spellings, set by the two
                  dialects, and its reading in the operator rows' test
  new_file        a new file of the parser, a helper of one folder

For each build: the units compiled (the objects and precompiled headers the
build wrote anew), and the CPU seconds (user +
system) of the whole build, the configure step and links included, summed
over every process the build ran, and the largest compile's peak memory
(tools/compile_peak.sh logs every compile in DIR/build/compile.log). CPU seconds hardly move with the machine's
load, so a shared machine gives the same figures; wall seconds do move.

--reuse skips the copy and the fresh build when DIR/build is already built
(the fresh row is then missing). --tests builds the C++ tests and
schema_dump too. --keep-going goes on to the next edit when one fails to
apply or to build. --ccache CACHE compiles through ccache with CACHE as its
folder instead (what a developer's rebuild costs, the revert above all: a
unit whose text is one the cache has seen is not compiled again).
"""

import argparse
import json
import os
import pathlib
import resource
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "rebuild_cost"))

import edits as anchored  # noqa: E402


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def copy_tree(dest):
    """The files git knows (tracked and new, ignored ones left out), as they are in the work tree."""
    out = run(["git", "-C", ROOT, "ls-files", "-z", "-co", "--exclude-standard"], stdout=subprocess.PIPE).stdout
    names = [n for n in out.decode().split("\0") if n and os.path.isfile(os.path.join(ROOT, n))]
    for name in names:
        target = os.path.join(dest, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(ROOT, name), target)


def configure(src, build, jobs, tests):
    args = [
        "cmake", "-S", src, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
        f"-DKORVEL_COMPILE_JOBS={jobs}", "-DKORVEL_HEAVY_JOBS=1", f"-DPython_EXECUTABLE={sys.executable}",
        f"-DKORVEL_BUILD_TESTS={'ON' if tests else 'OFF'}",
        f"-DKORVEL_MODULE_DIR={os.path.join(build, 'module')}",
        # every compile's peak memory and CPU (tools/compile_peak.sh)
        f"-DKORVEL_COMPILE_LOG={compile_log(build)}",
    ]
    run(args, stdout=subprocess.DEVNULL, env=build_env())


def compile_log(build):
    return os.path.join(build, "compile.log")


def compile_lines(build):
    if not os.path.exists(compile_log(build)):
        return []
    with open(compile_log(build)) as f:
        return [ln.split() for ln in f if ln.split() and ln.split()[0].isdigit()]


CACHE_DIR = None  # --ccache: a compiler cache of this run's own


def build_env():
    env = dict(os.environ)
    if CACHE_DIR:
        env["CCACHE_DIR"] = CACHE_DIR
        env.pop("CCACHE_DISABLE", None)
    else:
        env["CCACHE_DISABLE"] = "1"
    return env


def unit_stamps(build):
    """{object or precompiled header: its modification time}: a compile writes its output anew."""
    stamps = {}
    for folder, _, files in os.walk(build):
        for name in files:
            if name.endswith((".o", ".gch")):
                path = os.path.join(folder, name)
                stamps[os.path.relpath(path, build)] = os.stat(path).st_mtime_ns
    return stamps


def cache_stats():
    """{counter: value} of the run's own compiler cache."""
    out = subprocess.run(["ccache", "--print-stats"], env=build_env(), stdout=subprocess.PIPE, text=True).stdout
    return {k: int(v) for k, v in (ln.split("\t") for ln in out.splitlines() if "\t" in ln) if v.isdigit()}


def build_once(build, jobs, label):
    """Builds; returns the figures of that build."""
    if CACHE_DIR:
        subprocess.run(["ccache", "--zero-stats"], env=build_env(), stdout=subprocess.DEVNULL, check=True)
    before = unit_stamps(build)
    logged = len(compile_lines(build))
    usage0 = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.monotonic()
    proc = subprocess.run(["ninja", "-C", build, f"-j{jobs}"], env=build_env(), stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT)
    wall = time.monotonic() - t0
    usage1 = resource.getrusage(resource.RUSAGE_CHILDREN)
    if proc.returncode != 0:
        sys.stderr.write(proc.stdout.decode(errors="replace")[-6000:])
        raise RuntimeError(f"{label}: the build failed")
    # (not from .ninja_log: ninja compacts it now and then, before a build)
    outputs = [o for o, stamp in unit_stamps(build).items() if before.get(o) != stamp]
    objects = sorted(o for o in outputs if o.endswith(".o"))
    headers = sorted(o for o in outputs if o.endswith(".gch"))
    compiles = compile_lines(build)[logged:]
    peak_mb = max((int(c[0]) for c in compiles), default=0) // 1024
    cpu = (usage1.ru_utime - usage0.ru_utime) + (usage1.ru_stime - usage0.ru_stime)
    units = len(objects) + len(headers)
    if CACHE_DIR:
        # a hit writes its object anew too: the units compiled are the misses
        stats = cache_stats()
        units = stats.get("cache_miss", 0)
    return {"label": label, "units": units, "pch": len(headers), "cpu_s": round(cpu, 1),
            "wall_s": round(wall, 1), "peak_mb": peak_mb, "objects": objects + headers}


class Patch:
    """A patch file of one's own, applied with git apply and reverted with -R."""

    def __init__(self, path):
        self.path = os.path.abspath(path)

    def apply(self, src):
        self._git_apply(src)

    def revert(self, src):
        self._git_apply(src, reverse=True)

    def _git_apply(self, src, reverse=False):
        cmd = ["git", "apply", "--whitespace=nowarn"] + (["-R"] if reverse else []) + [self.path]
        # the copy is no repository: a work folder inside a checkout must not make
        # git apply the patch there (it would skip every path, the copy unpatched)
        env = dict(os.environ, GIT_CEILING_DIRECTORIES=os.path.dirname(os.path.abspath(src)))
        run(cmd, cwd=src, env=env)


class Anchored:
    """An edit of tools/rebuild_cost/edits.py; revert writes the files back."""

    def __init__(self, name):
        self.name, self.old = name, None

    def apply(self, src):
        self.old = anchored.apply(self.name, pathlib.Path(src))

    def revert(self, src):
        anchored.revert(pathlib.Path(src), self.old)


def edit_of(edit):
    if edit in anchored.EDITS:
        return Anchored(edit)
    if os.path.isfile(edit):
        return Patch(edit)
    raise SystemExit(f"no edit {edit} (a name of tools/rebuild_cost/edits.py: {', '.join(anchored.EDITS)}; "
                     "or a patch file)")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("edits", nargs="*")
    ap.add_argument("--work", help="scratch folder (default: a new temporary one, removed after)")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--tests", action="store_true", help="build the C++ tests and schema_dump too")
    ap.add_argument("--reuse", action="store_true", help="reuse an already built DIR/build")
    ap.add_argument("--keep-going", action="store_true")
    ap.add_argument("--ccache", metavar="CACHE", help="compile through a compiler cache of its own in CACHE "
                    "(empty at the start is best) instead of without one")
    ap.add_argument("--json", help="write every figure, the recompiled units' names included, here")
    args = ap.parse_args()
    global CACHE_DIR
    CACHE_DIR = os.path.abspath(args.ccache) if args.ccache else None
    edits = args.edits or sorted(anchored.EDITS)
    if args.edits == ["none"]:
        edits = []
    patches = [(e, edit_of(e)) for e in edits]

    work = args.work or tempfile.mkdtemp(prefix="rebuild_cost.")
    src, build = os.path.join(work, "src"), os.path.join(work, "build")
    results = []
    try:
        if not (args.reuse and os.path.exists(os.path.join(build, "build.ninja"))):
            if os.path.exists(work) and os.listdir(work):
                shutil.rmtree(src, ignore_errors=True)
                shutil.rmtree(build, ignore_errors=True)
            os.makedirs(src, exist_ok=True)
            copy_tree(src)
            configure(src, build, args.jobs, args.tests)
            results.append(build_once(build, args.jobs, "fresh"))
            report(results[-1])
        else:
            build_once(build, args.jobs, "up to date")
        for name, patch in patches:
            try:
                patch.apply(src)
            except (subprocess.CalledProcessError, anchored.EditError) as e:
                if not args.keep_going:
                    raise
                print(f"{name}: the edit does not apply: {e}", file=sys.stderr)
                continue
            try:
                results.append(build_once(build, args.jobs, name))
                report(results[-1])
            except RuntimeError as e:
                print(e, file=sys.stderr)
                if not args.keep_going:
                    patch.revert(src)
                    raise SystemExit(1)
            patch.revert(src)
            results.append(build_once(build, args.jobs, name + " reverted"))
            report(results[-1])
    finally:
        if args.json:
            with open(args.json, "w") as f:
                json.dump(results, f, indent=1)
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)
    print()
    print("| build | units (of them PCH) | CPU s | wall s | largest compile MB |")
    print("|---|---|---|---|---|")
    for r in results:
        print(f"| {r['label']} | {r['units']} ({r['pch']}) | {r['cpu_s']} | {r['wall_s']} | {r['peak_mb']} |")


def report(r):
    print(f"{r['label']}: {r['units']} units ({r['pch']} precompiled headers), {r['cpu_s']} CPU s, "
          f"{r['wall_s']} wall s, "
          f"largest compile {r['peak_mb']} MB", flush=True)


if __name__ == "__main__":
    main()
