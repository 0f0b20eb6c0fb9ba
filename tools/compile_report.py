"""Sums a compile log of tools/compile_peak.sh (-DKORVEL_COMPILE_LOG=FILE).

    python tools/compile_report.py LOG [--build DIR] [--top N]

Prints the build's compile CPU (user + sys seconds summed over every unit),
the CPU of each target, the N costliest units, and the critical path: a
unit built on a precompiled header cannot start before that header is
written, so the longest chain is the header's CPU plus its longest unit
(read from DIR/build.ninja; without --build, units are not tied to headers).
CPU seconds, not wall: on a shared machine they hardly move with the load.
"""

import argparse
import collections
import os
import re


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


def target_of(obj):
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", obj)
    return m.group(1) if m else "?"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("log")
    ap.add_argument("--build", help="the build folder the log was written from")
    ap.add_argument("--top", type=int, default=10)
    args = ap.parse_args()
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


if __name__ == "__main__":
    main()
