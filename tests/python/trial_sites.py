"""The nestings of the parser's trial sites (tests/data/trial_sites.tsv),
read once for the tests, the nesting fuzz target and the scaling benchmark.

Each nesting repeats one form that the parser reads ahead, gives up and reads
again; `build(nesting, variant, n)` makes its text at depth n in one of the
three variants: closed, unclosed (the openings and the leaf alone), or with an
error at the innermost operand.
"""

import os
from collections import namedtuple

Nesting = namedtuple("Nesting", "site name prefix open leaf bad close suffix")
VARIANTS = ("closed", "unclosed", "inner_error")

TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data", "trial_sites.tsv")


def _read():
    out = []
    with open(TABLE, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            fields += [""] * (8 - len(fields))
            out.append(Nesting(*fields))
    return out


NESTINGS = _read()
BY_NAME = {f.name: f for f in NESTINGS}


def build(nesting, variant, n):
    if variant == "closed":
        return nesting.prefix + nesting.open * n + nesting.leaf + nesting.close * n + nesting.suffix
    if variant == "unclosed":
        return nesting.prefix + nesting.open * n + nesting.leaf
    if variant == "inner_error":
        return nesting.prefix + nesting.open * n + nesting.bad + nesting.close * n + nesting.suffix
    raise ValueError(variant)
