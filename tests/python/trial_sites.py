"""The nesting families of the parser's trial sites (tests/data/trial_sites.tsv),
read once for the tests, the nesting fuzz target and the scaling benchmark.

Each family nests one form that the parser reads ahead, gives up and reads
again; `build(family, variant, n)` makes its text at depth n in one of the
three variants: closed, unclosed (the openings and the leaf alone), or with an
error at the innermost operand.
"""

import os
from collections import namedtuple

Family = namedtuple("Family", "site name prefix open leaf bad close suffix")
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
            out.append(Family(*fields))
    return out


FAMILIES = _read()
BY_NAME = {f.name: f for f in FAMILIES}


def build(family, variant, n):
    if variant == "closed":
        return family.prefix + family.open * n + family.leaf + family.close * n + family.suffix
    if variant == "unclosed":
        return family.prefix + family.open * n + family.leaf
    if variant == "inner_error":
        return family.prefix + family.open * n + family.bad + family.close * n + family.suffix
    raise ValueError(variant)
