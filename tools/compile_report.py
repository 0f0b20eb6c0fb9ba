"""Sums a compile log of tools/compile_peak.sh (-DKORVEL_COMPILE_LOG=FILE).

    python tools/compile_report.py LOG [--build DIR] [--top N] [--heavy LIST [--heavy-mb MB]]
    python tools/compile_report.py --check-heavy LIST --build DIR

Prints the build's compile CPU (user + sys seconds summed over every unit),
the CPU of each target, the N costliest units, and the critical path: a
unit built on a precompiled header cannot start before that header is
written, so the longest chain is the header's CPU plus its longest unit
(read from DIR/build.ninja; without --build, units are not tied to headers).
CPU seconds, not wall: on a shared machine they hardly move with the load.

--heavy writes the list of heavy units (cmake/heavy_units.txt, read by
cmake/compile_pools.cmake): every unit of the log whose peak memory passed
MB (default 800), by its source's path from the top of the source tree, or,
for a unit written when the build is configured, from the build folder
(generated/...). A unit of the old list that the log did not compile is
kept (a package build's log measures no test unit). --check-heavy exits 1
when the list names a unit that is no unit of the build in DIR (its
compile_commands.json).
"""

import argparse
import collections
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_log(path):
    """{object: (peak kB, wall s, user s, sys s)}; the last line of an object wins."""
    units = {}
    with open(path) as f:
        for line in f:
            parts = line.split()
            # GNU time writes "Command exited with non-zero status" lines too
            if len(parts) < 4 or not parts[0].isdigit():
                continue
            sys_s = float(parts[4]) if len(parts) > 4 else 0.0
            units[parts[3]] = (int(parts[0]), float(parts[1]), float(parts[2]), sys_s)
    return units


def header_of_units(build_dir):
    """{object: the precompiled header it is built on}, from build.ninja."""
    edge = re.compile(r"^build ([^:|]+\.o): [^|]*\|([^|]*)")
    headers = {}
    with open(os.path.join(build_dir, "build.ninja")) as f:
        for line in f:
            m = edge.match(line)
            if m:
                gch = [d for d in m.group(2).split() if d.endswith(".gch")]
                if gch:
                    headers[m.group(1)] = gch[0]
    return headers


HEAVY_MB = 800
HEAVY_HEAD = """\
# The heavy units of every build, which share the memory-sized compile pool
# (cmake/compile_pools.cmake): each unit measured above {mb} MB of peak
# resident memory in one compile. Written by
#   python tools/compile_report.py LOG --build DIR --heavy cmake/heavy_units.txt
# from a log of a build with the C++ tests (-DKORVEL_COMPILE_LOG=LOG,
# CCACHE_DISABLE=1); the build's test heavy_units checks that every unit
# named here is a unit of the build. A path is from the top of the source
# tree, or, under generated/, from the build folder (cmake/generated_units.cmake).
"""


def unit_of(obj):
    """The source an object file is compiled from, as the heavy list names it, or None for a precompiled header
    or a batch of units: CMake names an object after its source's path, from the top of the source tree or, for
    a source in the build folder, from the build folder."""
    m = re.match(r"CMakeFiles/[^/]+\.dir/(.+\.cpp)\.o$", obj)
    return m.group(1) if m else None


def read_list(path):
    """The units a heavy list names (comment lines start with #)."""
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def heavy_list(units, old, limit_mb=HEAVY_MB):
    """The heavy units measured in the log (peak above limit_mb), with the units of the old list it has no line for."""
    measured = {unit_of(obj): peak for obj, (peak, _, _, _) in units.items() if unit_of(obj)}
    heavy = {unit for unit, peak in measured.items() if peak > limit_mb * 1024}
    return sorted(heavy | {unit for unit in old if unit not in measured})


def write_heavy(path, units, limit_mb=HEAVY_MB):
    old = read_list(path)
    new = heavy_list(units, old, limit_mb)
    with open(path, "w") as f:
        f.write(HEAVY_HEAD.format(mb=limit_mb))
        f.writelines(unit + "\n" for unit in new)
    added = [u for u in new if u not in old]
    dropped = [u for u in old if u not in new]
    print(f"heavy units {len(new)}: {len(added)} added, {len(dropped)} dropped")
    for unit in added:
        print(f"  + {unit}")
    for unit in dropped:
        print(f"  - {unit}")


def build_units(build_dir, root):
    """The units of a build: the sources of DIR/compile_commands.json, named as the heavy list names them."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    build_dir = os.path.realpath(build_dir)
    root = os.path.realpath(root)
    names = set()
    for command in commands:
        source = os.path.realpath(os.path.join(command["directory"], command["file"]))
        # a build folder may sit inside the source tree: its sources are named from the build folder
        base = build_dir if source.startswith(build_dir + os.sep) else root
        names.add(os.path.relpath(source, base))
    return names


def check_heavy(path, build_dir, root):
    """The units the list names that the build does not have."""
    have = build_units(build_dir, root)
    return [unit for unit in read_list(path) if unit not in have]


def target_of(obj):
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", obj)
    return m.group(1) if m else "?"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("log", nargs="?")
    ap.add_argument("--build", help="the build folder the log was written from")
    ap.add_argument("--top", type=int, default=10)
    ap.add_argument("--heavy", metavar="LIST", help="write the heavy units of the log to LIST")
    ap.add_argument("--heavy-mb", type=int, default=HEAVY_MB, help="the peak memory above which a unit is heavy")
    ap.add_argument("--check-heavy", metavar="LIST", help="check that every unit LIST names is a unit of --build")
    args = ap.parse_args()
    if args.check_heavy:
        if not args.build:
            ap.error("--check-heavy needs --build")
        missing = check_heavy(args.check_heavy, args.build, ROOT)
        for unit in missing:
            print(f"{args.check_heavy}: {unit} is no unit of the build in {args.build}")
        if missing:
            print(f"write the list again from a compile log: python tools/compile_report.py LOG --build DIR "
                  f"--heavy {args.check_heavy}")
        return 1 if missing else 0
    if not args.log:
        ap.error("a compile log is needed")
    units = read_log(args.log)
    cpu = {obj: u + s for obj, (_, _, u, s) in units.items()}

    total_user = sum(u for _, _, u, _ in units.values())
    total_sys = sum(s for _, _, _, s in units.values())
    print(f"units {len(units)}  user {total_user:.0f} s  sys {total_sys:.0f} s  cpu {total_user + total_sys:.0f} s")

    by_target = collections.defaultdict(lambda: [0, 0.0])
    for obj, c in cpu.items():
        by_target[target_of(obj)][0] += 1
        by_target[target_of(obj)][1] += c
    for target, (n, c) in sorted(by_target.items(), key=lambda kv: -kv[1][1]):
        print(f"  {target:24} {n:4} units {c:8.1f} s")

    print(f"costliest {args.top} (cpu s, peak MB):")
    for obj in sorted(cpu, key=cpu.get, reverse=True)[: args.top]:
        print(f"  {cpu[obj]:7.1f} {units[obj][0] // 1024:6} {obj}")

    headers = header_of_units(args.build) if args.build else {}
    chains = []
    for obj, c in cpu.items():
        if obj.endswith(".gch"):
            continue
        gch = headers.get(obj)
        chains.append((cpu.get(gch, 0.0) + c, gch, obj))
    if chains:
        length, gch, obj = max(chains, key=lambda ch: ch[0])
        via = f"{gch} {cpu.get(gch, 0.0):.1f} s + " if gch else ""
        print(f"critical path {length:.1f} s: {via}{obj} {cpu[obj]:.1f} s")
    if args.heavy:
        write_heavy(args.heavy, units, args.heavy_mb)
    return 0


if __name__ == "__main__":
    sys.exit(main())
