"""What every fuzzing target shares: the dialects, the exceptions a call may
raise for bad input, and a reader of fuzzer bytes."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "python"))

import korvel  # noqa: E402

DIALECTS = ["ansi", "postgres", "mysql", "sqlite", "duckdb", "bigquery", "hive", "clickhouse",
            "databricks", "mssql", "snowflake", "redshift", "lenient"]
MODES = ["canonical", "redacted", "parenthesized"]
KEYWORD_CASES = ["upper", "lower", "preserve"]

# Bad input may end only in one of the library's own errors.
EXPECTED = (korvel.KorvelError,)


def seed_statements():
    """(dialect, sql) pairs of the seed corpus, one `dialect<TAB>sql` a line; a
    statement with line breaks (a line comment's end) is written as a JSON
    string, in double quotes, which no statement starts with."""
    out = []
    with open(os.path.join(HERE, "corpus", "seeds.tsv"), encoding="utf-8", newline="") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                dialect, sql = line.split("\t", 1)
                out.append((dialect, json.loads(sql) if sql.startswith('"') else sql))
    return out


class Bytes:
    """Reads choices from fuzzer input; past the end every choice is 0."""

    def __init__(self, data):
        self.data = data
        self.at = 0

    def byte(self):
        if self.at >= len(self.data):
            return 0
        self.at += 1
        return self.data[self.at - 1]

    def pick(self, seq):
        return seq[self.byte() % len(seq)]

    def int(self, nbytes):
        v = 0
        for _ in range(nbytes):
            v = v * 256 + self.byte()
        return v

    def rest_text(self):
        text = self.data[self.at:].decode("utf-8", "replace")
        self.at = len(self.data)
        return text


def call_guarded(fn, *args, **kw):
    """Runs one call; an exception outside EXPECTED propagates to the fuzzer."""
    try:
        return fn(*args, **kw)
    except EXPECTED:
        return None
