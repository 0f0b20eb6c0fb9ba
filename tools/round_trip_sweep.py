"""Every operand form in every context, in every dialect, rendered by
render_sql's three modes, render_document and format, and read back: prints
each statement whose rendering reads as another statement or none (the test
suite runs a fixed sample of the same product, tests/python/test_operand_contexts.py).

    python tools/round_trip_sweep.py                  # the whole product
    python tools/round_trip_sweep.py --dialect duckdb --fraction 0.1
"""

import argparse
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "python"))

import operand_contexts  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dialect", action="append", help="a dialect to sweep (default: every one)")
    parser.add_argument("--fraction", type=float, default=1.0, help="the share of the product to run")
    parser.add_argument("--documents", type=int, default=7,
                        help="compare parse documents for one case in N (0: never)")
    args = parser.parse_args(argv)
    dialects = args.dialect or operand_contexts.DIALECTS
    cases = list(operand_contexts.sample(args.fraction))
    start = time.monotonic()
    count = 0
    for dialect, sql, fault in operand_contexts.faults(cases, dialects, args.documents):
        count += 1
        print(f"{dialect}\t{sql!r}\t{fault}", flush=True)
    print(f"{count} faults in {len(cases)} statements x {len(dialects)} dialects "
          f"({time.monotonic() - start:.0f} s)", file=sys.stderr)
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
