"""Fuzzing target: deep nesting generated per construct (the nestings of
tests/python/nesting_cases.py and those of the parser's trial sites,
tests/data/trial_sites.tsv), alone or interleaved, closed, unclosed, cut or
with an error at the innermost operand, nested labelled blocks and loops, and
long postfix chains, under small, default and huge recursion limits, through
parse, parse_recovering, render_sql, transpile, format and the reading back of
parse's document. Depths are drawn mostly from 4 to 64, where work that
multiplies per level shows, and every dialect is drawn equally often."""

import sys

import atheris

with atheris.instrument_imports():
    from common import DIALECTS, Bytes, call_guarded, korvel
    from nesting_cases import CASES, CHAINS, GENERATED, chain, nest
    from trial_sites import NESTINGS, VARIANTS
    from trial_sites import build as build_nesting

# Expression nestings that can be stacked inside one another.
STACKABLE = [c for c in CASES if c[2] == "SELECT " and c[6] == "" and c[5] != ""]
LIMITS = [None, 3, 128, 10**9]


GENERATED_BUILDERS = [build for _, build in GENERATED.values()]
# Marks a chain among the built texts (a comment the parser skips).
CHAIN_MARK = "/* chain */ "


def depth(b, limit):
    # Mostly 4..64, the window where work that doubles per level shows;
    # now and then deep, up to the limit and past it.
    if b.byte() % 8 != 0:
        return 4 + b.byte() % 61
    # Some nestings still take super-linear time under a huge limit; keep
    # those runs short enough that a hang means a new defect.
    return b.int(2) % (3000 if limit is None or limit < 10**6 else 120)


def build(b, limit):
    shape = b.byte() % 8
    n = depth(b, limit)
    if shape >= 6:
        # A trial site's nesting, closed, unclosed or with an inner error.
        return build_nesting(b.pick(NESTINGS), b.pick(VARIANTS), n)
    if shape == 0:
        return nest(b.pick(CASES), n)
    if shape == 1:
        # Unclosed: the openings alone.
        case = b.pick(CASES)
        return case[2] + case[3] * n + case[4]
    if shape == 2:
        # Cut at an arbitrary point.
        text = nest(b.pick(CASES), n)
        return text[: b.int(3) % (len(text) + 1)]
    if shape == 4:
        # A postfix chain, built by a loop: as long as the budget allows.
        return CHAIN_MARK + chain(b.pick(CHAINS), n * 4)
    if shape == 5:
        # Levels that differ from one another (labels).
        return b.pick(GENERATED_BUILDERS)(max(n, 1))
    # Interleaved nestings.
    chosen = [b.pick(STACKABLE) for _ in range(1 + b.byte() % 8)]
    reps = 1 + n // len(chosen) // 4
    opening = "".join(c[3] for c in chosen) * reps
    closing = "".join(c[5] for c in reversed(chosen)) * reps
    return "SELECT " + opening + "1" + closing


def one_input(data):
    b = Bytes(data)
    dialect = b.pick(DIALECTS)
    which = b.byte() % 6
    limit = b.pick(LIMITS)
    sql = build(b, limit)
    if which == 0:
        call_guarded(korvel.parse, sql, dialect, limit)
    elif which == 1:
        call_guarded(korvel.parse_recovering, sql, dialect, limit)
    elif which == 2:
        call_guarded(korvel.render_sql, sql, dialect, "parenthesized", limit)
    elif which == 3:
        call_guarded(korvel.transpile, sql, dialect, b.pick(DIALECTS), limit)
    elif which == 4:
        call_guarded(korvel.format, sql, dialect)
    else:
        document = call_guarded(korvel.parse, sql, dialect, limit)
        if document is None:
            return
        if sql.startswith(CHAIN_MARK):
            # What parse writes of a chain reads back, however long, and
            # renders for its own dialect.
            korvel.render_document(document, dialect)
        else:
            call_guarded(korvel.render_document, document, dialect)


def main():
    atheris.Setup(sys.argv, one_input)
    atheris.Fuzz()


if __name__ == "__main__":
    main()
