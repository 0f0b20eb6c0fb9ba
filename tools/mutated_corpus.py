"""Mutants of the shared transpile corpus, for the output digest (tools/digest.py).

A change to a table that many operators share (the binding powers, the operator rows, the scanner) moves the
readings of operators next to the one it meant to change. The suite's texts hold few such neighbours; these
mutants hold many: each real statement with an operator swapped for another, a sign or prefix operator put
before an operand, a comparison or a LIKE-family predicate put after one, parentheses put around an operand
or a pair of them taken away.

The mutants are a function of the corpus and this file alone (a seeded generator over a lexer of its own, not
korvel's tokenizer), so the digests of two builds hold the same texts.

    python tools/mutated_corpus.py --count 5      # print a few mutants
"""

from __future__ import annotations

import argparse
import gzip
import json
import pathlib
import random
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The shared data folder stands beside the checkout.
CORPUS = ROOT.parent / "shared" / "data" / "transpile_corpus.jsonl.gz"

# Comments, strings and quoted names are one token each, so a mutation never lands inside one.
TOKEN = re.compile(
    r"""--[^\n]*|/\*.*?\*/|'(?:[^']|'')*'|"(?:[^"]|"")*"|`[^`]*`|"""
    r"""\d+(?:\.\d+)?|[A-Za-z_][A-Za-z_0-9$]*|[-+*/%<>=!~^&|@#?]+|::|\s+|.""",
    re.S,
)
BINARY = ["+", "-", "*", "/", "%", "=", "<>", "!=", "<", "<=", ">", ">=", "==", "||", "&", "|", "<<", ">>", "^",
          "**", "~~", "!~~", "~~*", "~", "!~", "~*", "@>", "<@", "->", "->>", "^@", "&&", "#", "//", "<=>"]
PREFIX = ["-", "+", "~", "@", "NOT ", "- -", "!!", "|/", "%", ">>"]
AFTER = [" = 1", " < 2", " <> 'a'", " >= x", " == 0", " LIKE 'a%'", " NOT LIKE 'a'", " ILIKE 'b'",
         " ~~ 'a%'", " !~~ 'b'", " ~ 'c'", " GLOB 'a*'", " SIMILAR TO 'a'", " BETWEEN 0 AND 1",
         " NOT BETWEEN 1 AND 2", " IN (1, 2)", " NOT IN ('a')", " IS NULL", " IS NOT TRUE", " || 'x'", " >> 1",
         " & 3", " ** 2", " COLLATE \"C\"", "::INTEGER"]
# Statements longer than this are left out: a mutant of a long query moves its digest row for any change.
LONGEST = 2_000


def tokens(sql: str) -> list[str]:
    return TOKEN.findall(sql)


def is_operand(t: str) -> bool:
    return bool(t) and (t[0].isalnum() or t[0] in "_'\"`") and not t.upper() in KEYWORDS


def neighbour(toks: list[str], i: int, step: int) -> str:
    j = i + step
    while 0 <= j < len(toks) and toks[j].isspace():
        j += step
    return toks[j] if 0 <= j < len(toks) else ""


def in_expression(toks: list[str], i: int) -> bool:
    """An operand of an expression: a literal, or a name beside an operator, a comparison's or a call's
    punctuation, so that a mutation lands in an expression rather than in a statement's names."""
    t = toks[i]
    if not is_operand(t):
        return False
    if t[0].isdigit() or t[0] == "'":
        return True
    before, after = neighbour(toks, i, -1), neighbour(toks, i, 1)
    return before in BINARY or after in BINARY or before.upper() in ("WHERE", "SELECT", "AND", "OR", "WHEN", "THEN")


# Words that are no operand: a mutation before or after them makes little but syntax errors.
KEYWORDS = {
    "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "AS", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL",
    "CROSS", "GROUP", "ORDER", "BY", "HAVING", "LIMIT", "OFFSET", "UNION", "ALL", "EXCEPT", "INTERSECT", "CASE",
    "WHEN", "THEN", "ELSE", "END", "IN", "IS", "NULL", "LIKE", "BETWEEN", "INSERT", "INTO", "VALUES", "UPDATE",
    "SET", "DELETE", "CREATE", "TABLE", "DROP", "WITH", "DISTINCT", "ASC", "DESC", "EXISTS", "CAST", "OVER",
    "PARTITION", "USING", "TRUE", "FALSE",
}


def mutate(toks: list[str], rng: random.Random) -> str | None:
    """One mutant of the token list, or None where the chosen mutation finds no place."""
    kind = rng.randrange(6)
    places = list(range(len(toks)))
    rng.shuffle(places)
    out = list(toks)
    for i in places:
        t = toks[i]
        if kind == 0 and t in BINARY:
            out[i] = rng.choice(BINARY)
        elif kind == 1 and in_expression(toks, i):
            out[i] = rng.choice(PREFIX) + t
        elif kind == 2 and in_expression(toks, i):
            out[i] = t + rng.choice(AFTER)
        elif kind == 3 and in_expression(toks, i):
            out[i] = "(" + t + ")"
        elif kind == 4 and t in BINARY:
            # around the operator and its two operands, where they are next to it
            left = i - 1 - (toks[i - 1].isspace() if i > 0 else 0)
            right = i + 1 + (toks[i + 1].isspace() if i + 1 < len(toks) else 0)
            if left < 0 or right >= len(toks) or not in_expression(toks, left) or not in_expression(toks, right):
                continue
            out[left] = "(" + toks[left]
            out[right] = toks[right] + ")"
        elif kind == 5 and t == "(":
            close = matching(toks, i)
            if close is None:
                continue
            out[i] = ""
            out[close] = ""
        else:
            continue
        return "".join(out)
    return None


def matching(toks: list[str], open_at: int) -> int | None:
    depth = 0
    for j in range(open_at, len(toks)):
        if toks[j] == "(":
            depth += 1
        elif toks[j] == ")":
            depth -= 1
            if depth == 0:
                return j
    return None


def mutants(path: pathlib.Path = CORPUS, per_statement: int = 2, seed: int = 114) -> list[str]:
    """The mutants of every statement of the corpus up to LONGEST bytes, `per_statement` each."""
    if not path.exists():
        raise SystemExit(f"the shared corpus is not at {path}: the mutated corpus needs it")
    rows = [json.loads(line) for line in gzip.open(path, "rt", encoding="utf-8")]
    rng = random.Random(seed)
    out: set[str] = set()
    for row in rows:
        sql = row["sql"]
        if len(sql) > LONGEST:
            continue
        toks = tokens(sql)
        for _ in range(per_statement):
            m = mutate(toks, rng)
            if m is not None and m != sql:
                out.add(m)
    return sorted(out)


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--count", type=int, default=10)
    ap.add_argument("--seed", type=int, default=114)
    args = ap.parse_args()
    every = mutants(seed=args.seed)
    print(f"{len(every)} mutants")
    for m in random.Random(args.seed).sample(every, min(args.count, len(every))):
        print(repr(m))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
