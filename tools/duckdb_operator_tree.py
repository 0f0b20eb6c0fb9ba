"""duckdb's operators judged by duckdb's own parse tree.

Builds operator texts of two and three operators (prefix, binary and postfix ones, the LIKE family with and
without ESCAPE, GLOB and the named operators, IN, IS, BETWEEN, `->` and `->>`, casts, subscripts, COLLATE, AT
TIME ZONE), reads each with duckdb (`SELECT json_serialize_sql(...)` prints the tree its parser built) and with
korvel in the duckdb dialect, and holds korvel's reading against duckdb's: the text korvel's parenthesized
rendering writes (every compound node in parentheses of its own) must give duckdb's tree of the text, and so must
its canonical rendering. A text korvel reads is also transpiled into postgres, where the grouping must stay the
one duckdb read (korvel's postgres reading of the output against its reading of the parenthesized text's).

    python tools/duckdb_operator_tree.py                 # every pair and the triples of representatives
    python tools/duckdb_operator_tree.py --every 20      # one text in 20
    python tools/duckdb_operator_tree.py --show 0        # the figures alone

Reports the texts grouped otherwise (duckdb's tree of korvel's rendering is another tree, or duckdb does not
read the rendering), the texts duckdb reads and korvel refuses, and those korvel reads and duckdb refuses. A text
duckdb's parser reads into a tree its binder refuses whatever the operands (a star below an operator, GLOB with an
ESCAPE) and korvel refuses is counted apart: no statement of it runs. The
grammar korvel follows reads `!` before an operand as the bare infix operator (`5 ! + 1` is 5 ! (+1)), where
duckdb reads the postfix `!` and goes on: such texts are counted apart, not as faults. Exits 1 when a text is
grouped otherwise, else 0; 2 when duckdb is not installed.
"""

from __future__ import annotations

import argparse
import itertools
import json
import re
import sys
from collections import Counter

# Operators written before an operand.
PREFIX = ["-", "+", "~", "@", "NOT", "!", "%", "/", "^", "|", "&", "<<", ">>", "&&", "//", "^@", "**", "->>",
          "||", "@>", "<@", "<->", "@@", "~~", "->"]
# Operators written between two operands; a text with a space inside an operand position (BETWEEN's lower
# bound, the pattern before ESCAPE) stands for the whole form.
INFIX = ["OR", "AND", "=", "<>", "!=", "<", "<=", ">", ">=", "==", "<=>", "IS DISTINCT FROM",
         "IS NOT DISTINCT FROM", "+", "-", "*", "/", "%", "//", "^", "**", "||", "&", "|", "<<", ">>", "^@",
         "@>", "<@", "&&", "->", "->>", "@", "!", "<->", "@@", "LIKE", "NOT LIKE", "ILIKE", "NOT ILIKE", "GLOB",
         "NOT GLOB", "SIMILAR TO", "NOT SIMILAR TO", "~~", "!~~", "~~*", "!~~*", "~~~", "~", "!~", "~*", "!~*",
         "IN", "NOT IN", "BETWEEN x AND", "NOT BETWEEN x AND", "LIKE x ESCAPE", "NOT LIKE x ESCAPE",
         "ILIKE x ESCAPE", "~~ x ESCAPE", "!~~ x ESCAPE", "~~* x ESCAPE", "GLOB x ESCAPE", "~~~ x ESCAPE"]
# Forms written after an operand.
POSTFIX = ["IS NULL", "IS NOT NULL", "ISNULL", "NOTNULL", "NOT NULL", "IS TRUE", "IS NOT FALSE", "::INT",
           "::INT[]", "[1]", "[1:2]", "IN (x)", "NOT IN (x, y)", "IN (SELECT 1)", "COLLATE NOCASE",
           "AT TIME ZONE 'UTC'", "!", "~~", "||", ".f"]
# Forms with an operand inside them, which take an operator there.
INNER = ["a BETWEEN {} AND c", "a NOT BETWEEN {} AND c", "a LIKE {} ESCAPE c", "a ~~ {} ESCAPE c",
         "a IN ({})", "a[{}]", "a[{}:c]"]

# The triples are built of one operator of each kind that binds on a level of its own in either grammar.
PREFIX_REPRESENTATIVES = ["-", "~", "NOT", "@"]
INFIX_REPRESENTATIVES = ["OR", "AND", "=", "<", "IS DISTINCT FROM", "+", "*", "^", "**", "||", "<<", "&", "->",
                         "->>", "LIKE", "~~", "GLOB", "NOT GLOB", "~", "IN", "BETWEEN x AND", "LIKE x ESCAPE",
                         "~~ x ESCAPE"]
POSTFIX_REPRESENTATIVES = ["IS NULL", "::INT", "[1]", "IN (x)", "COLLATE NOCASE", "!"]

OPERANDS = "abcdefgh"


def chains(prefix, infix, postfix, count):
    """The operator texts of `count` operators: operands joined by infix operators, each operand with its
    prefix operators before it and its postfix forms after it."""
    # a shape is a list of operands, each (prefix count, postfix count), joined by infix operators
    for operands in range(1, count + 2):
        joins = operands - 1
        rest = count - joins
        if rest < 0:
            continue
        for split in itertools.product(range(rest + 1), repeat=2 * operands):
            if sum(split) != rest:
                continue
            pools = []
            for k in range(operands):
                pools += [prefix] * split[2 * k] + [postfix] * split[2 * k + 1]
                if k < joins:
                    pools.append(infix)
            for chosen in itertools.product(*pools):
                it = iter(chosen)
                parts = []
                for k in range(operands):
                    parts += [next(it) for _ in range(split[2 * k])]
                    parts.append(OPERANDS[k])
                    parts += [next(it) for _ in range(split[2 * k + 1])]
                    if k < joins:
                        parts.append(next(it))
                yield " ".join(parts)


def texts():
    """Every operator text the tool tries, in a fixed order: the pairs of all operators, the inner forms with
    each infix operator inside, the triples of the representatives."""
    seen = set()
    sources = [
        chains(PREFIX, INFIX, POSTFIX, 2),
        (form.format(f"b {op} {OPERANDS[3]}") for form in INNER for op in INFIX),
        chains(PREFIX_REPRESENTATIVES, INFIX_REPRESENTATIVES, POSTFIX_REPRESENTATIVES, 3),
    ]
    for text in itertools.chain(*sources):
        if text not in seen:
            seen.add(text)
            yield "SELECT " + text


class DuckdbTrees:
    """duckdb's parse tree of a text, without its byte positions, or None where its parser refuses it; and
    whether its binder refuses the tree whatever the operands' types (`binder_refuses`)."""

    def __init__(self, duckdb):
        self.con = duckdb.connect()
        self.cache = {}
        self.unbound = set()

    def __call__(self, sql):
        if sql not in self.cache:
            (text,) = self.con.execute("SELECT json_serialize_sql(?)", [sql]).fetchone()
            document = json.loads(text)
            if document.get("error"):
                self.cache[sql] = None
            else:
                self.cache[sql] = json.dumps(without_locations(document))
                if any(binder_refuses(item) for s in document["statements"] for item in s["node"]["select_list"]):
                    self.unbound.add(sql)
        return self.cache[sql]

    def binder_refuses(self, sql):
        return self(sql) is not None and sql in self.unbound


# The pattern operators duckdb's parser builds with an ESCAPE (GLOB as `~~~`) that no function of its binder
# takes with one.
NO_ESCAPE_FORM = {"~~~", "!~~", "!~~*"}


def binder_refuses(node, below_operator=False):
    """Whether duckdb's binder refuses the expression `node` of its parse tree in any statement: a star below an
    operator ("STAR expression is only allowed as the root element of an expression": `- 63 ^@ * + 96` is
    ^@(-63, * + 96)), or a pattern operator with an ESCAPE it has no form of."""
    if isinstance(node, list):
        return any(binder_refuses(v, below_operator) for v in node)
    if not isinstance(node, dict):
        return False
    kind = node.get("class")
    if kind == "STAR" and below_operator and not node.get("columns"):
        return True
    if kind == "FUNCTION" and node.get("is_operator"):
        if node.get("function_name") in NO_ESCAPE_FORM and len(node.get("arguments") or node.get("children") or []) == 3:
            return True
        below_operator = True
    elif kind == "FUNCTION":
        below_operator = False
    elif kind in ("OPERATOR", "COMPARISON", "CONJUNCTION", "CAST", "BETWEEN", "COLLATE"):
        below_operator = True
    return any(binder_refuses(v, below_operator) for v in node.values() if isinstance(v, (dict, list)))


def without_locations(o):
    if isinstance(o, dict):
        return {k: without_locations(v) for k, v in o.items() if not k.startswith("query_location")}
    return [without_locations(v) for v in o] if isinstance(o, list) else o


def korvel_rendering(korvel, sql, dialect="duckdb", mode="canonical"):
    try:
        return korvel.render_sql(sql, dialect, mode)
    except korvel.KorvelError:
        return None


def postgres_grouping(korvel, sql):
    """korvel's postgres reading of the transpile of `sql` into postgres, or None where it is refused."""
    try:
        return korvel.render_sql(korvel.transpile(sql, "duckdb", "postgres"), "postgres", "parenthesized")
    except korvel.KorvelError:
        return None


# The verdicts, in the order the report lists them.
GROUPED_OTHERWISE = "grouped otherwise"
RENDERED_OTHERWISE = "rendered otherwise"
POSTGRES_OTHERWISE = "transpiled into postgres otherwise"
KORVEL_REFUSES = "duckdb reads, korvel refuses"
UNBOUND = "duckdb's parser reads, its binder refuses whatever the operands, korvel refuses"
DUCKDB_REFUSES = "korvel reads, duckdb refuses"
BARE_BANG = "grouped otherwise: korvel's bare infix ! before an operand"
FAULTS = (GROUPED_OTHERWISE, RENDERED_OTHERWISE, POSTGRES_OTHERWISE)
VERDICTS = FAULTS + (KORVEL_REFUSES, DUCKDB_REFUSES, UNBOUND, BARE_BANG)

# `!` between two operands in a parenthesized rendering: after an operand, before one.
INFIX_BANG = re.compile(r"[^(\s] ! [^)]")


def judge(korvel, trees, sql, postgres=True):
    """(verdict, detail) of one text: None for a text both read alike or both refuse."""
    expected = trees(sql)
    grouped = korvel_rendering(korvel, sql, mode="parenthesized")
    if grouped is None:
        if expected is None:
            return None, None
        verdict = UNBOUND if trees.binder_refuses(sql) else KORVEL_REFUSES
        try:
            korvel.parse(sql, "duckdb")
        except korvel.KorvelError as e:
            return verdict, str(e)
        return verdict, "the parenthesized rendering is refused"
    if expected is None:
        return DUCKDB_REFUSES, grouped
    if trees(grouped) != expected:
        return (BARE_BANG if INFIX_BANG.search(grouped) else GROUPED_OTHERWISE), grouped
    written = korvel_rendering(korvel, sql)
    if written is None or trees(written) != expected:
        return RENDERED_OTHERWISE, written
    if postgres:
        into = postgres_grouping(korvel, sql)
        if into is not None and into != postgres_grouping(korvel, grouped):
            return POSTGRES_OTHERWISE, korvel.transpile(sql, "duckdb", "postgres")
    return None, None


def run(korvel, trees, sqls, postgres=True):
    """{verdict: [(sql, detail)]} over `sqls`, and the number of texts tried."""
    found = {v: [] for v in VERDICTS}
    count = 0
    for sql in sqls:
        count += 1
        verdict, detail = judge(korvel, trees, sql, postgres)
        if verdict:
            found[verdict].append((sql, detail))
    return found, count


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--every", type=int, default=1, help="try one text in N (default: every one)")
    parser.add_argument("--show", type=int, default=40, help="texts listed per verdict (default 40)")
    parser.add_argument("--no-postgres", action="store_true", help="leave out the transpile into postgres")
    parser.add_argument("--messages", action="store_true", help="count korvel's refusals by their message")
    args = parser.parse_args(argv)
    try:
        import duckdb
    except ImportError:
        print("duckdb is not installed", file=sys.stderr)
        return 2
    import korvel

    sqls = [sql for k, sql in enumerate(texts()) if k % args.every == 0]
    found, count = run(korvel, DuckdbTrees(duckdb), sqls, not args.no_postgres)
    print(f"duckdb {duckdb.__version__}: {count} texts tried")
    for verdict in VERDICTS:
        print(f"{len(found[verdict]):6}  {verdict}")
    for verdict in VERDICTS:
        if found[verdict] and args.show:
            print(f"\n{verdict}:")
            for sql, detail in found[verdict][: args.show]:
                print(f"  {sql}\n      {detail}")
    if args.messages and found[KORVEL_REFUSES]:
        print("\nkorvel's refusals by message:")
        for message, n in Counter(d.split(" at bytes")[0] for _, d in found[KORVEL_REFUSES]).most_common():
            print(f"{n:6}  {message}")
    return 1 if any(found[v] for v in FAULTS) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
