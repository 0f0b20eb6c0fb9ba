"""Fuzzing target: SQL text through every function that reads SQL, in every
dialect. Input: a dialect byte, a function byte, option bytes, then the SQL.
The seed corpus is tests/fuzz/corpus/seeds.tsv (see tools/fuzz.sh)."""

import sys

import atheris

with atheris.instrument_imports():
    from common import DIALECTS, KEYWORD_CASES, MODES, Bytes, call_guarded, korvel

LIMITS = [None, None, 1, 5, 64, 10**9]


def one_input(data):
    b = Bytes(data)
    dialect = b.pick(DIALECTS)
    which = b.byte() % 6
    target = b.pick(DIALECTS)
    option = b.byte()
    limit = LIMITS[option % len(LIMITS)]
    sql = b.rest_text()
    if which == 0:
        call_guarded(korvel.tokenize, sql, dialect, bool(option & 1))
    elif which == 1:
        call_guarded(korvel.parse, sql, dialect, limit, bool(option & 8), bool(option & 16))
    elif which == 2:
        call_guarded(korvel.parse_recovering, sql, dialect, limit, bool(option & 8), bool(option & 16))
    elif which == 3:
        call_guarded(korvel.render_sql, sql, dialect, MODES[option % 3], limit)
    elif which == 4:
        call_guarded(korvel.transpile, sql, dialect, target, limit)
    else:
        call_guarded(korvel.format, sql, dialect, option % 9, (option * 7) % 200,
                     KEYWORD_CASES[option % 3])


def main():
    atheris.Setup(sys.argv, one_input)
    atheris.Fuzz()


if __name__ == "__main__":
    main()
