"""The manifest of what parses: for every text the round-trip tests read (the
suite's harvested strings and the real statements of the seeds and corpus
files), the form in which each dialect reads it. A text the round trip
cannot parse drops out of it silently; the manifest is what notices that a
text which parsed no longer does.

One line per text that parses somewhere: the first 12 hex digits of the
text's SHA-1, then one letter per dialect in the header's order:
s (a statement), e (a select item: "SELECT " + text), t (a cast target) or
- (none). tools/parse_manifest.py rewrites it and prints what changed.
"""

import hashlib
import json
import pathlib

import korvel
from tree_compare import parse_or_none

PATH = pathlib.Path(__file__).resolve().parent.parent / "data" / "parse_manifest.txt"
DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]
# The forms a text is tried in, in order; a text is read in the first that parses.
FORMS = (("s", "{}"), ("e", "SELECT {}"), ("t", "SELECT CAST(NULL AS {})"))
FORM_NAMES = {"s": "a statement", "e": "a select item", "t": "a cast target", "-": "nothing"}
_RANK = {letter: i for i, letter in enumerate([f for f, _ in FORMS] + ["-"])}


def candidates(text):
    """(form letter, SQL) for each form `text` is tried in, in order."""
    return [(letter, pattern.format(text)) for letter, pattern in FORMS]


def digest(text):
    return hashlib.sha1(text.encode("utf-8", "surrogatepass")).hexdigest()[:12]


def texts():
    """Every text the round-trip tests read, sorted."""
    from test_mutated_round_trip import real_statements
    from test_round_trip import HARVEST

    every = set(HARVEST)
    for statements in real_statements().values():
        every.update(statements)
    return sorted(every)


def form(text, dialect):
    """The letter of the first form in which `dialect` reads `text`."""
    for letter, sql in candidates(text):
        if parse_or_none(sql, dialect) is not None:
            return letter
    return "-"


def is_loss(before, after):
    """True when a text is read in a later form than it was (or no longer at all)."""
    return _RANK[after] > _RANK[before]


def current(all_texts):
    """{hash: {dialect: letter}} of the texts that parse in some dialect."""
    out = {}
    for text in all_texts:
        letters = {d: form(text, d) for d in DIALECTS}
        if any(v != "-" for v in letters.values()):
            out[digest(text)] = letters
    return out


def read(path=PATH):
    """{hash: {dialect: letter}} as the manifest file holds it."""
    lines = path.read_text(encoding="utf-8").splitlines()
    header = lines[0].split()
    assert header[:2] == ["#", "dialects:"], f"{path} does not start with its dialects line"
    columns = header[2:]
    out = {}
    for line in lines[1:]:
        key, letters = line.split()
        out[key] = dict(zip(columns, letters))
    return out


def write(manifest, path=PATH):
    rows = ["# dialects: " + " ".join(DIALECTS)]
    rows += [key + " " + "".join(manifest[key][d] for d in DIALECTS) for key in sorted(manifest)]
    path.write_text("\n".join(rows) + "\n", encoding="utf-8")
