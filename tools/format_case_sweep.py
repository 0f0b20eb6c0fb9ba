"""The suite's and the benchmarks' statements formatted in every dialect and every keyword case:
prints each output that is no fixpoint (formatting it again changes it), each
one whose names are spelt otherwise than in the input (a name recased as if it
were a keyword), and each system variable whose scope word (`@@SESSION.x`) is
not in the case of the output's keywords.

    python tools/format_case_sweep.py --jobs 10
    python tools/format_case_sweep.py --dialect duckdb --case lower --variant title

The names are the texts of the symbols of the parse tree (what a tree
comparison reads by text): keyword case may change none of them. A line is

    dialect <TAB> keyword case <TAB> fault <TAB> input <TAB> output

and the count of faults by dialect and fault closes the report. Exit status:
1 when a fault was found.
"""

import argparse
import collections
import json
import multiprocessing
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "python"))

import korvel  # noqa: E402
from helpers import keyword_texts, load_document  # noqa: E402
from test_round_trip import DIALECTS, HARVEST  # noqa: E402
from tree_compare import SYMBOL_MEMBERS  # noqa: E402

CASES = ("upper", "lower", "preserve")


def names_of(document):
    """The texts of the symbols of a parse document's statements, with their counts."""
    doc = load_document(document)
    base = doc["resolver"]["dynamic_base"]
    words = keyword_texts(doc)
    dynamic = doc["symbols"]
    names = collections.Counter()

    def walk(value, member=None):
        if isinstance(value, dict):
            for key, item in value.items():
                if key != "meta":
                    walk(item, key)
        elif isinstance(value, list):
            for item in value:
                walk(item, member)
        elif isinstance(value, int) and not isinstance(value, bool) and member in SYMBOL_MEMBERS:
            names[words[value] if value < base else dynamic[value - base]] += 1

    walk(doc["statements"])
    return names


def parsed(sql, dialect):
    try:
        return korvel.parse(sql, dialect=dialect)
    except (korvel.KorvelError, UnicodeError):
        return None


def letter_case(word):
    if word.isupper():
        return "upper"
    return "lower" if word.islower() else "mixed"


def is_keyword(word, dialect):
    tokens = json.loads(korvel.tokenize(word, dialect))["tokens"]
    return len(tokens) == 1 and tokens[0]["kind"] == "Keyword"


def scope_fault(out, dialect):
    """A scope word of a system variable (`@@session.x`) in another case than
    the first keyword of the text, or None."""
    tokens = json.loads(korvel.tokenize(out, dialect))["tokens"]
    keywords = [t["text"] for t in tokens if t["kind"] == "Keyword" and letter_case(t["text"]) != "mixed"]
    if not keywords:
        return None
    expected = letter_case(keywords[0])
    for t in tokens:
        text = t["text"]
        if t["kind"] != "Variable" or not text.startswith("@@") or "." not in text:
            continue
        scope = text[2:text.index(".")]
        if is_keyword(scope, dialect) and letter_case(scope) != expected:
            return f"scope word {scope!r} is not {expected}"
    return None


def faults_of(dialect, sql, cases):
    """(keyword case, fault, output) for each fault of `sql` in `dialect`."""
    document = parsed(sql, dialect)
    if document is None:
        return []
    names = None
    found = []
    for case in cases:
        try:
            out = korvel.format(sql, dialect=dialect, keyword_case=case)
        except korvel.KorvelError:
            continue  # a refusal is checked elsewhere
        again = korvel.format(out, dialect=dialect, keyword_case=case)
        if again != out:
            found.append((case, "not a fixpoint", f"{out!r} then {again!r}"))
        reparsed = parsed(out, dialect)
        if reparsed is None:
            found.append((case, "does not parse", repr(out)))
            continue
        if names is None:
            names = names_of(document)
        got = names_of(reparsed)
        if got != names:
            lost = sorted((names - got).elements())
            gained = sorted((got - names).elements())
            found.append((case, "names changed", f"{out!r}: {lost} became {gained}"))
        if "@@" in out:
            fault = scope_fault(out, dialect)
            if fault:
                found.append((case, fault, repr(out)))
    return found


def run_chunk(job):
    dialect, texts, cases = job
    rows = []
    checked = 0
    for sql in texts:
        faults = faults_of(dialect, sql, cases)
        checked += 1
        rows.extend((dialect, case, fault, sql, detail) for case, fault, detail in faults)
    return checked, rows


# The suite's texts as they stand, and with their letters' case swapped and
# in title case, so that names spelt like keywords come in every case (the
# suite writes most names in lower case and most keywords in upper case).
VARIANTS = {
    "plain": lambda text: text,
    "swapped": str.swapcase,
    "title": str.title,
}


BENCH = pathlib.Path(__file__).resolve().parent.parent / "bench"


def bench_statements():
    """The benchmarks' statements: each of the corpus files and of the TPC-H queries, split where a line ends a
    statement (their texts hold no `;` at a line's end inside a string or a comment)."""
    out = []
    for path in sorted((BENCH / "corpus").glob("*.sql")) + [BENCH / "tpch_queries.sql"]:
        current = []
        for line in path.read_text(encoding="utf-8").splitlines():
            current.append(line)
            if line.rstrip().endswith(";"):
                out.append("\n".join(current).strip())
                current = []
        if "\n".join(current).strip():
            out.append("\n".join(current).strip())
    return out


def statements(variants):
    texts = set()
    for text in HARVEST + bench_statements():
        if len(text) < 20000:
            texts.update(VARIANTS[v](text) for v in variants)
    return sorted(texts)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dialect", action="append", help="a dialect to sweep (default: every one)")
    parser.add_argument("--case", action="append", choices=CASES, help="a keyword case (default: every one)")
    parser.add_argument("--jobs", type=int, default=1, help="processes to run the statements on")
    parser.add_argument("--variant", action="append", choices=list(VARIANTS),
                        help="a spelling of the suite's texts (default: every one)")
    parser.add_argument("--limit", type=int, default=0, help="print at most N faults per dialect and fault")
    args = parser.parse_args(argv)
    dialects = args.dialect or DIALECTS
    cases = tuple(args.case or CASES)
    texts = statements(args.variant or list(VARIANTS))
    chunk = 400
    jobs = [(d, texts[i:i + chunk], cases) for d in dialects for i in range(0, len(texts), chunk)]
    start = time.monotonic()
    checked = 0
    rows = []
    if args.jobs > 1:
        with multiprocessing.get_context("fork").Pool(args.jobs) as pool:
            for n, found in pool.imap_unordered(run_chunk, jobs):
                checked += n
                rows.extend(found)
    else:
        for job in jobs:
            n, found = run_chunk(job)
            checked += n
            rows.extend(found)
    rows.sort()
    counts = collections.Counter((dialect, fault.split(" '")[0]) for dialect, _, fault, _, _ in rows)
    shown = collections.Counter()
    for dialect, case, fault, sql, detail in rows:
        key = (dialect, fault.split(" '")[0])
        shown[key] += 1
        if args.limit and shown[key] > args.limit:
            continue
        print(f"{dialect}\t{case}\t{fault}\t{sql!r}\t{detail}", flush=True)
    for (dialect, fault), n in sorted(counts.items()):
        print(f"{n:6d}  {dialect}: {fault}", file=sys.stderr)
    print(f"{len(rows)} faults in {checked} texts x {len(cases)} keyword cases "
          f"({time.monotonic() - start:.1f} s)", file=sys.stderr)
    return 1 if rows else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
