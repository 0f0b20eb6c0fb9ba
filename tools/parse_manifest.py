"""Rewrite tests/data/parse_manifest.txt, the record of which texts of the round-trip tests parse in which dialect,
and print what changed: each text that no longer parses as it did (a loss, which the suite refuses until the
manifest is rewritten), each text that parses now and did not, and the count of texts that left the suite.

    PYTHONPATH=.site python tools/parse_manifest.py           # rewrite it and print the diff
    PYTHONPATH=.site python tools/parse_manifest.py --check   # print the diff only; exit 1 when there is one
"""

import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "python"))

import parse_manifest  # noqa: E402


def diff(old, new, by_key):
    """The lines saying what moved from `old` to `new`, losses first."""
    lost, gained = [], []
    for key in sorted(set(old) | set(new), key=lambda k: by_key.get(k, "")):
        if key not in by_key:
            continue
        for dialect in parse_manifest.DIALECTS:
            before = old.get(key, {}).get(dialect, "-")
            after = new.get(key, {}).get(dialect, "-")
            if before == after:
                continue
            line = (f"{dialect}\t{by_key[key]!r}: {parse_manifest.FORM_NAMES[before]} -> "
                    f"{parse_manifest.FORM_NAMES[after]}")
            (lost if parse_manifest.is_loss(before, after) else gained).append(line)
    gone = sum(1 for key in old if key not in by_key)
    return ([f"- {line}" for line in lost] + [f"+ {line}" for line in gained]
            + ([f"{gone} texts left the suite"] if gone else []))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="print the diff without rewriting the manifest")
    args = parser.parse_args(argv)
    texts = parse_manifest.texts()
    by_key = {parse_manifest.digest(t): t for t in texts}
    old = parse_manifest.read() if parse_manifest.PATH.exists() else {}
    new = parse_manifest.current(texts)
    lines = diff(old, new, by_key)
    for line in lines:
        print(line)
    if not args.check:
        parse_manifest.write(new)
        print(f"{parse_manifest.PATH}: {len(new)} texts", file=sys.stderr)
    return 1 if args.check and lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
