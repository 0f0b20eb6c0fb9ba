"""Empties every list of every parse document of the suite's transpile sample
and the shared corpus, one at a time (with --edits, takes out an item of each
list and drops each member that holds a node too), renders each with
render_document in the document's dialect and into the others, and reads the
text back: counts the outcomes and prints each text its dialect does not
read, or reads as another tree than the edited document's, and the chunks
whose worker died (the test suite runs a sample,
tests/python/test_document_empty_names.py).

    python tools/emptied_list_sweep.py                          # both corpora, every target
    python tools/emptied_list_sweep.py --corpus suite --targets own --jobs 4
    python tools/emptied_list_sweep.py --corpus suite --edits empty,item,member
"""

import argparse
import concurrent.futures
import gzip
import json
import pathlib
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "python"))

import emptied_lists  # noqa: E402

SUITE = ROOT / "tests" / "data" / "transpile_sample.jsonl"
# The shared data folder stands beside the checkout.
SHARED = ROOT.parent / "shared" / "data" / "transpile_corpus.jsonl.gz"


def rows_of(path: pathlib.Path):
    opener = gzip.open if path.suffix == ".gz" else open
    with opener(path, "rt", encoding="utf-8") as f:
        return [(row["dialect"], row["sql"]) for row in map(json.loads, f)]


def run(task):
    rows, targets, kinds = task
    faults = []
    counts = emptied_lists.sweep(rows, targets, lambda *fault: faults.append(fault), kinds)
    return counts, faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", choices=["all", "suite", "shared"], default="all")
    parser.add_argument("--shared", type=pathlib.Path, default=SHARED, help="the shared corpus")
    parser.add_argument("--targets", default="all", help="'own', 'all', or dialects, comma-separated")
    parser.add_argument("--limit", type=int, default=0, help="the first N statements of each corpus (0: all)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--edits", default="empty", help="of empty, item, member, comma-separated")
    args = parser.parse_args(argv)
    rows = []
    if args.corpus in ("all", "suite"):
        rows += rows_of(SUITE)[: args.limit or None]
    if args.corpus in ("all", "shared"):
        if not args.shared.exists():
            raise SystemExit(f"the shared corpus is not at {args.shared} (give --shared)")
        rows += rows_of(args.shared)[: args.limit or None]
    rows = sorted(set(rows))
    targets = {"own": [], "all": None}.get(args.targets, args.targets.split(","))
    kinds = tuple(args.edits.split(","))
    start = time.monotonic()
    chunks = [(rows[i:i + 25], targets, kinds) for i in range(0, len(rows), 25)]
    total = emptied_lists.Counter()
    # a chunk whose worker dies is counted and its statements printed; the
    # rest goes on in a fresh pool
    while chunks:
        with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
            pending = {pool.submit(run, chunk): chunk for chunk in chunks}
            chunks = []
            for future in concurrent.futures.as_completed(pending):
                try:
                    counts, faults = future.result()
                except concurrent.futures.process.BrokenProcessPool:
                    rows_of_chunk = pending[future][0]
                    if len(rows_of_chunk) == 1:
                        total["deaths"] += 1
                        print(f"died\t{rows_of_chunk[0]!r}", flush=True)
                    else:  # each statement again on its own, to find the one
                        chunks += [([row], targets, kinds) for row in rows_of_chunk]
                    continue
                total.update(counts)
                for dialect, target, sql, path in faults:
                    print(f"{dialect}->{target}\t{'.'.join(map(str, path))}\t{sql!r}", flush=True)
    for key in sorted(total):
        print(f"{key}\t{total[key]}", file=sys.stderr)
    unreadable = total["own unreadable"] + total["into unreadable"]
    print(f"{unreadable} unreadable texts, {total['own other tree']} documents written as another tree, "
          f"{total['deaths']} deaths, {total['lists']} edits in {total['documents']} documents "
          f"({time.monotonic() - start:.0f} s)", file=sys.stderr)
    return 1 if unreadable or total["own other tree"] or total["deaths"] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
