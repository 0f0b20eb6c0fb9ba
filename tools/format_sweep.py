"""Comments put between the tokens of the suite's statements, formatted and
formatted again, in every dialect: prints each case that is no fixpoint,
loses, doubles or reorders a comment, or reads back as another tree (the
test suite runs a fixed sample of the same generator,
tests/python/test_format_fixpoint.py).

    python tools/format_sweep.py --seed 13 --count 400
    python tools/format_sweep.py --seed 1 --seed 2 --dialect mysql --places 3
"""

import argparse
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "python"))

import test_format_fixpoint as fixpoint  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dialect", action="append", help="a dialect to sweep (default: every one)")
    parser.add_argument("--seed", type=int, action="append", help="a generator seed (default: 13)")
    parser.add_argument("--count", type=int, default=400, help="statements drawn per seed")
    parser.add_argument("--places", type=int, default=2, help="gaps commented per statement")
    args = parser.parse_args(argv)
    dialects = args.dialect or fixpoint.DIALECTS
    start = time.monotonic()
    checked = faults = 0
    for seed in args.seed or [13]:
        for dialect in dialects:
            cases = fixpoint.placement_cases([dialect], args.count, args.places, seed)
            n, found = fixpoint.faults_over(cases)
            checked += n
            faults += len(found)
            for line in found:
                print(f"seed {seed}\t{line}", flush=True)
    print(f"{faults} faults of {checked} cases ({time.monotonic() - start:.0f} s)", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
