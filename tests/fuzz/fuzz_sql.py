"""Fuzzing target: SQL text through every function that reads SQL, in every
dialect. Input: a dialect byte, a function byte, a target-dialect byte, an
option byte, then either raw SQL bytes or a seed statement (from
tests/fuzz/corpus/seeds.tsv) with a list of edits to apply to it.

The native module is not instrumented, so libFuzzer sees little coverage and
would keep few inputs: the seed-and-edits form makes every run start from
real SQL whatever the corpus holds."""

import sys

import atheris

with atheris.instrument_imports():
    from common import DIALECTS, KEYWORD_CASES, MODES, Bytes, call_guarded, korvel, seed_statements

SEEDS = [sql for _, sql in seed_statements()]
# Pieces spliced into seed statements: openers without closers, quotes,
# comment marks, multi-byte characters, keywords that start nested forms.
PIECES = ["(", ")", ",", "'", '"', "`", "[", "]", "{", "}", "/*", "*/", "--", "\n", "\\", "$$", "::", "->",
          ";", "é", "☃", "\U0001f600", "\x00", "\u2028", "0x", "1e999", "?", "@", "$1", ":x", "E'", "N'",
          "X'", "U&'", "SELECT ", " FROM ", " JOIN ", " ON ", " UNION ", " WITH ", "CASE ", " END",
          "JSON_OBJECT(", "XMLEXISTS('x' PASSING ", "CAST(", " AS ", "ARRAY<", ">", "INTERVAL ",
          " OVER (", "TRIM(", "SUBSTRING(", " IN (", " BETWEEN ", " AND ", " OR ", " NOT ", "NULL"]


def edited_seed(b):
    sql = SEEDS[b.int(2) % len(SEEDS)]
    for _ in range(b.byte() % 8):
        op = b.byte() % 5
        at = b.int(2) % (len(sql) + 1)
        span = b.byte() % 16
        if op == 0:
            sql = sql[:at] + b.pick(PIECES) + sql[at:]
        elif op == 1:
            sql = sql[:at] + sql[at + span:]
        elif op == 2:
            sql = sql[:at] + sql[at:at + span] * (1 + b.byte()) + sql[at + span:]
        elif op == 3:
            sql = sql[:at] + b.pick(PIECES) * (1 + b.int(2) % 3000) + sql[at:]
        else:
            sql = sql[:at] + SEEDS[b.byte() % len(SEEDS)] + sql[at:]
    return sql

LIMITS = [None, None, 1, 5, 64, 10**9]


def one_input(data):
    b = Bytes(data)
    dialect = b.pick(DIALECTS)
    which = b.byte() % 6
    target = b.pick(DIALECTS)
    option = b.byte()
    limit = LIMITS[option % len(LIMITS)]
    sql = edited_seed(b) if b.byte() % 4 else b.rest_text()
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
