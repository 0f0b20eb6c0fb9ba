"""What the last coverage run (tools/coverage.sh) reached of src/: file by file, the share of lines run, the functions
never entered and (with --lines) the lines never run. It reads gcov's JSON output for every .gcda file of the build.

    python tools/coverage_report.py [--build build/coverage] [--lines] [--min PERCENT]
"""

import argparse
import collections
import gzip
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
SRC = ROOT / "src"


def gcov_files(build: pathlib.Path):
    """Every source file record gcov gives for the build's .gcda files."""
    gcdas = sorted(build.rglob("*.gcda"))
    if not gcdas:
        raise SystemExit(f"no .gcda files in {build}: run `bash tools/coverage.sh` first")
    with tempfile.TemporaryDirectory() as out:
        for i in range(0, len(gcdas), 64):
            subprocess.run(["gcov", "--json-format", "--preserve-paths", *map(str, gcdas[i:i + 64])], cwd=out,
                           check=True, capture_output=True)
        for path in sorted(pathlib.Path(out).glob("*.gcov.json.gz")):
            record = json.loads(gzip.decompress(path.read_bytes()))
            cwd = pathlib.Path(record.get("current_working_directory", build))
            for f in record["files"]:
                yield cwd, f


def collect(build: pathlib.Path):
    """{source path under src/: (line -> count, function name -> (first line, count))}, the counts of each line and
    function added up over the units that compiled it (a header's inline code is in many)."""
    lines = collections.defaultdict(lambda: collections.defaultdict(int))
    functions = collections.defaultdict(dict)
    for cwd, f in gcov_files(build):
        path = (cwd / f["file"]).resolve()
        if SRC not in path.parents:
            continue
        rel = path.relative_to(ROOT).as_posix()
        for line in f["lines"]:
            lines[rel][line["line_number"]] += line["count"]
        for fn in f.get("functions", []):
            name = fn.get("demangled_name", fn["name"])
            first, count = functions[rel].get(name, (fn["start_line"], 0))
            functions[rel][name] = (first, count + fn["execution_count"])
    return lines, functions


def ranges(numbers):
    out, start, prev = [], None, None
    for n in sorted(numbers):
        if start is None:
            start = prev = n
        elif n == prev + 1:
            prev = n
        else:
            out.append((start, prev))
            start = prev = n
    if start is not None:
        out.append((start, prev))
    return ", ".join(str(a) if a == b else f"{a}-{b}" for a, b in out)


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", type=pathlib.Path, default=ROOT / "build" / "coverage")
    ap.add_argument("--lines", action="store_true", help="list every uncovered line")
    ap.add_argument("--min", type=float, default=100.0, help="show only files below this share of lines run")
    args = ap.parse_args()
    lines, functions = collect(args.build.resolve())
    total = run = 0
    for rel in sorted(lines):
        counts = lines[rel]
        missed = [n for n, c in counts.items() if c == 0]
        total += len(counts)
        run += len(counts) - len(missed)
        share = 100.0 * (len(counts) - len(missed)) / len(counts) if counts else 100.0
        if share >= args.min or not missed:
            continue
        never = sorted((first, name) for name, (first, count) in functions[rel].items() if count == 0)
        print(f"{rel}: {share:.1f}% of {len(counts)} lines, {len(missed)} never run, {len(never)} functions never "
              f"entered")
        for first, name in never:
            print(f"    never entered: {name} (line {first})")
        if args.lines:
            print(f"    lines never run: {ranges(missed)}")
    print(f"total: {100.0 * run / total if total else 100.0:.1f}% of {total} lines of src/ run")
    return 0


if __name__ == "__main__":
    sys.exit(main())
