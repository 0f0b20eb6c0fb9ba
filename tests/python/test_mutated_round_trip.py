"""The round trip over mutants of real statements.

Real statements (the fuzzing seeds, the benchmark corpora and the dialect
fixtures) are mutated deterministically: tokens wrapped in parentheses,
dropped, doubled, swapped or replaced by a token of another statement, and
bytes cut or spliced. A mutant that parses in its dialect must come back
from render_sql and from format as text that reads back as the same tree
(or the call refuses with its own error); the canonical text is a fixpoint.
The mutants that survive parsing are the odd corners a table of cases
misses: a parenthesised keyword-like operand, an alias after an expression
that would absorb it, a call whose receiver is an argument.

The suite runs a bounded number of mutants per dialect; run this file as a
script for a longer campaign:

    PYTHONPATH=python python tests/python/test_mutated_round_trip.py --per-dialect 20000 --seed 7
"""

import json
import pathlib
import random
import re
import sys

import pytest

import korvel
from tree_compare import comparable, parse_or_none

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "fuzz"))
from common import seed_statements  # noqa: E402  (the fuzzing targets' reader of the seed corpus)

DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]
# Mutants tried per dialect in the suite (about one in ten parses): about
# half a minute of CPU in all.
SUITE_MUTANTS = 12000
SUITE_SEED = 20261228

# Pieces spliced in at a token boundary: what opens or closes a reading.
PIECES = ["(", ")", " AS ", " ", ".", "*", ",", "::", " NULL ", " x ", "'s'", "1", " ! ", "[1]", ":"]
_FIXTURE_FILES = [("bench/corpus", "*.sql"), ("tests/python/dialects/fixtures", "*.sql")]
_CORPUS_DIALECT = re.compile(r"(oracle_)?([a-z]+)")


def _split_statements(text, dialect):
    """The statements of a script, split at the `;` tokens."""
    try:
        tokens = json.loads(korvel.tokenize(text, dialect=dialect))["tokens"]
    except korvel.KorvelError:
        return []
    raw = text.encode("utf-8")
    out, start = [], 0
    for t in tokens:
        if t.get("punctuation") == "Semicolon":
            out.append(raw[start:t["span"]["start"]].decode("utf-8", "replace").strip())
            start = t["span"]["end"]
    out.append(raw[start:].decode("utf-8", "replace").strip())
    return [s for s in out if s]


def real_statements():
    """{dialect: [statement text]} of the seeds and the corpus files, each under its own dialect."""
    by_dialect = {d: [] for d in DIALECTS}
    for dialect, sql in seed_statements():
        by_dialect[dialect].append(sql)
    for folder, pattern in _FIXTURE_FILES:
        for path in sorted((ROOT / folder).glob(pattern)):
            name = _CORPUS_DIALECT.match(path.stem).group(2)
            dialect = name if name in by_dialect else "postgres"
            by_dialect[dialect].extend(_split_statements(path.read_text(encoding="utf-8"), dialect))
    return by_dialect


def corpus():
    """{dialect: [statement text]} of the real statements."""
    by_dialect = real_statements()
    # Every statement is lenient's too, and each dialect takes the others' that it reads.
    every = sorted({s for d in DIALECTS for s in by_dialect[d]})
    by_dialect["lenient"] = every
    for d in DIALECTS:
        own = set(by_dialect[d])
        by_dialect[d] += [s for s in every if s not in own and parse_or_none(s, d) is not None]
    return by_dialect


def _tokens(sql, dialect):
    try:
        return [(t["span"]["start"], t["span"]["end"]) for t in json.loads(korvel.tokenize(sql, dialect=dialect))["tokens"]]
    except korvel.KorvelError:
        return []


def mutate(rng, sql, dialect, donors):
    """One mutant of `sql`: a token-level edit (most often) or a byte-level one."""
    raw = sql.encode("utf-8")
    spans = _tokens(sql, dialect)
    op = rng.randrange(10)
    if spans and op < 7:
        i = rng.randrange(len(spans))
        j = min(len(spans) - 1, i + rng.choice((0, 0, 0, 1, 2, 3)))
        start, end = spans[i][0], spans[j][1]
        if op <= 2:  # wrap a run of tokens in parentheses
            return raw[:start] + b"(" + raw[start:end] + b")" + raw[end:]
        if op == 3:  # drop a token
            return raw[:start] + raw[spans[i][1]:]
        if op == 4:  # double a run
            return raw[:end] + b" " + raw[start:end] + raw[end:]
        if op == 5 and i + 1 < len(spans):  # swap two neighbours
            (a0, a1), (b0, b1) = spans[i], spans[i + 1]
            return raw[:a0] + raw[b0:b1] + raw[a1:b0] + raw[a0:a1] + raw[b1:]
        # a token of another statement in its place
        donor = rng.choice(donors)
        donor_spans = _tokens(donor, dialect)
        if donor_spans:
            d0, d1 = rng.choice(donor_spans)
            return raw[:start] + b" " + donor.encode("utf-8")[d0:d1] + b" " + raw[spans[i][1]:]
    at = rng.randrange(len(raw) + 1)
    if op == 7:
        return raw[:at] + raw[at + rng.randrange(1, 6):]
    return raw[:at] + rng.choice(PIECES).encode("utf-8") + raw[at:]


def mutants(dialect, count, seed, statements=None):
    """Up to `count` deterministic mutants of `dialect`'s statements that parse, with their documents."""
    pool = statements if statements is not None else corpus()[dialect]
    rng = random.Random(f"{seed}:{dialect}")
    seen = set()
    for _ in range(count):
        sql = rng.choice(pool)
        for _ in range(rng.choice((1, 1, 2))):
            try:
                sql = mutate(rng, sql, dialect, pool).decode("utf-8")
            except UnicodeDecodeError:
                break
        if sql in seen:
            continue
        seen.add(sql)
        document = parse_or_none(sql, dialect)
        if document is not None:
            yield sql, document


def fault(sql, document, dialect):
    """None when render_sql and format of `sql` read back as its tree (or refuse), else the fault."""
    tree = None
    for name, call, refusal in (("render_sql", korvel.render_sql, korvel.RenderError),
                                ("format", korvel.format, korvel.FormatError)):
        try:
            text = call(sql, dialect=dialect)
        except refusal:
            continue
        reparsed = parse_or_none(text, dialect)
        if reparsed is None:
            return f"{name} writes text that does not parse: {text!r}"
        if tree is None:
            tree = comparable(document)
        if comparable(reparsed) != tree:
            return f"{name} writes text that reads as another tree: {text!r}"
        if name == "render_sql":
            again = korvel.render_sql(text, dialect=dialect)
            if again != text:
                return f"render_sql is not a fixpoint: {text!r} then {again!r}"
    return None


@pytest.fixture(scope="module")
def statements_by_dialect():
    return corpus()


@pytest.mark.parametrize("dialect", DIALECTS)
def test_mutants_of_real_statements_read_back(dialect, statements_by_dialect):
    faults = []
    for sql, document in mutants(dialect, SUITE_MUTANTS, SUITE_SEED, statements_by_dialect[dialect]):
        found = fault(sql, document, dialect)
        if found:
            faults.append(f"{sql!r}: {found}")
    assert not faults, f"{len(faults)} mutants do not read back:\n" + "\n".join(faults[:40])


def main(argv):
    import argparse

    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--per-dialect", type=int, default=5000)
    parser.add_argument("--seed", default="1")
    parser.add_argument("--dialect", action="append")
    args = parser.parse_args(argv)
    by_dialect = corpus()
    total = 0
    for dialect in args.dialect or DIALECTS:
        for sql, document in mutants(dialect, args.per_dialect, args.seed, by_dialect[dialect]):
            found = fault(sql, document, dialect)
            if found:
                total += 1
                print(f"{dialect}\t{sql!r}\t{found}", flush=True)
    print(f"{total} faults", file=sys.stderr)
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
