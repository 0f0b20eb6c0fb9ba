"""Writes tools/test-constraints.txt: the exact versions of what the tests use (pytest, hypothesis, the engine
oracles pglast and duckdb) and of everything they need, as installed in the running Python.

tools/test.sh installs through that file, so every machine runs the suite with the same packages and the
derandomized property tests draw the same examples everywhere. To move to newer versions:

    python -m pip install -U pytest pytest-xdist hypothesis pglast duckdb
    bash tools/test.sh                       # the whole suite passes with them
    python tools/test_constraints.py         # the file is written anew from what is installed

`--check` only compares: it exits 1, naming the packages, where what is installed differs from the file.
"""

from __future__ import annotations

import argparse
import pathlib
import re
import sys
from importlib import metadata

from packaging.requirements import Requirement

ROOT = pathlib.Path(__file__).resolve().parent.parent
FILE = ROOT / "tools" / "test-constraints.txt"
# What the tests import, and pytest-xdist, which spreads the suite over the cores; pglast and duckdb are
# optional (their tests skip without them).
USED = ["pytest", "pytest-xdist", "hypothesis", "pglast", "duckdb"]

HEADER = """\
# The exact versions of what the tests use and of everything those need, as tools/test.sh installs them:
# a fresh machine then draws the examples of the derandomized property tests that CI drew.
# Written by `python tools/test_constraints.py` from the packages installed in the running Python; to move
# to newer versions, install them (python -m pip install -U pytest pytest-xdist hypothesis pglast duckdb), run the whole
# suite (bash tools/test.sh), then run that command again and commit this file.
"""


def normalized(name: str) -> str:
    return re.sub(r"[-_.]+", "-", name).lower()


def installed_closure(names: list[str]) -> dict[str, str]:
    """The installed version of each named distribution and of every one it requires here (markers evaluated
    for the running Python, extras left out), by normalized name."""
    versions: dict[str, str] = {}
    todo = list(names)
    while todo:
        name = normalized(todo.pop())
        if name in versions:
            continue
        try:
            dist = metadata.distribution(name)
        except metadata.PackageNotFoundError:
            sys.exit(f"{name} is not installed: install it before writing the constraints")
        versions[name] = dist.version
        for text in dist.requires or []:
            requirement = Requirement(text)
            if requirement.marker is None or requirement.marker.evaluate({"extra": ""}):
                todo.append(requirement.name)
    return versions


def text_of(versions: dict[str, str]) -> str:
    return HEADER + "".join(f"{name}=={version}\n" for name, version in sorted(versions.items()))


def pinned(text: str) -> dict[str, str]:
    rows = {}
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            name, _, version = line.partition("==")
            rows[normalized(name)] = version
    return rows


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="compare the installed versions with the file")
    args = parser.parse_args()
    versions = installed_closure(USED)
    if args.check:
        want = pinned(FILE.read_text(encoding="utf-8"))
        differ = sorted(n for n in set(want) | set(versions) if want.get(n) != versions.get(n))
        for name in differ:
            print(f"{name}: installed {versions.get(name, 'none')}, pinned {want.get(name, 'none')}")
        return 1 if differ else 0
    FILE.write_text(text_of(versions), encoding="utf-8")
    print(f"wrote {FILE.relative_to(ROOT)}: {len(versions)} packages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
