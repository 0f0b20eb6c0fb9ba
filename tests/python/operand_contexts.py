"""Operand forms in every operator and clause context, rendered and read back.

Every operand form below, bare and in parentheses, is put in every context
(the operand of each operator on either side, a predicate's parts, a call's
argument, a window frame's bound, a column's default, an ORDER BY item before
its words, a select item before its alias, ...) and every statement so made
that a dialect reads is rendered in that dialect in render_sql's three modes,
by render_document and by format. Each text must read back as the statement
it came from (or the call refuses with its own error):

- the canonical text is a fixpoint and reads as the same tree;
- the parenthesized text reads as the same tree (and is its own fixpoint);
- the redacted text is that of the canonical text too, and where it reads
  back (a name or a literal the grammar tells apart by its text may not), it
  is a fixpoint of redacted rendering;
- render_document of the parse document gives the canonical text, or refuses
  where render_sql does;
- format's text reads as the same tree and is a fixpoint of format.

"The same tree" is compared through parenthesized mode, which writes every
compound node in a pair of parentheses of its own: two texts read as one tree
when their parenthesized renderings are equal. A sample is compared document
against document too, so that parenthesized mode is itself held to the tree.

The suite runs a fixed sample of the product (`sample`); the whole product is
tools/round_trip_sweep.py's.
"""

import json
import zlib

import korvel
from tree_compare import comparable, parse_or_none

DIALECTS = [d["name"] for d in json.loads(korvel.supported_dialects())]
MODES = ("canonical", "parenthesized", "redacted")

# The operand forms: names and literals, every operator family, the prefix
# and postfix forms, predicates, casts, accesses, calls and constructors, and
# the words that open a query or a clause.
OPERANDS = [
    "a", "1", "'x'", "NULL", "TRUE", "?", "$1", "@v", "`a`", '"a"', "t.a",
    "a + b", "a - b", "a * b", "a / b", "a % b", "a DIV b", "a ^ b", "a || b", "a & b", "a | b",
    "a << b", "a # b", "a = b", "a <> b", "a < b", "a == b", "a <=> b", "a AND b", "a OR b",
    "a XOR b", "a -> 'k'", "a ->> 'k'", "a @> b", "a ~ b", "a ~~ b", "a !~ b", "a REGEXP 'x'",
    "a GLOB 'x'", "a IS DISTINCT FROM b", "a IS NOT DISTINCT FROM b", "a IS b", "a IS NOT b",
    "a IS a IS a",
    "NOT a", "-a", "+a", "~a", "- -a", "! a", "@ a", "PRIOR a",
    "+(a + b)", "+ ~a", "+ NOT a", "+ +(a = b)",
    "a !", "a ~", "a ! !",
    "a IS NULL", "a IS NOT NULL", "a ISNULL", "a NOTNULL", "a NOT NULL", "a IS TRUE",
    "a IS NORMALIZED", "a IS JSON", "a IS DOCUMENT",
    "a BETWEEN 1 AND 2", "a NOT BETWEEN b AND c", "a LIKE 'x'", "a NOT LIKE 'x' ESCAPE 'y'",
    "a ILIKE 'x'", "a SIMILAR TO 'x'", "a IN (1, 2)", "a NOT IN (SELECT 1)", "a IN b", "a IN NOT b",
    "a = ANY (SELECT 1)", "a = ANY (b)", "a LIKE ANY ('x')",
    "a::INT", "a::a.b", "x::a.b.c()", "CAST(a AS INT)", "DATE '2020-01-01'", "INTERVAL '1' DAY",
    "INTERVAL 1 DAY", "a COLLATE c", "a AT TIME ZONE 'UTC'", "a[1]", "a[1:2]", "a:b", "(a).f",
    "t.*", "(t).*", "a.b.c()", "f(a)", "f(DISTINCT a)", "f(*)", "count(*) OVER ()",
    "CASE WHEN a THEN b END", "CASE a WHEN 1 THEN 2 ELSE 3 END", "EXISTS (SELECT 1)", "(SELECT 1)",
    "ARRAY[1]", "[1, 2]", "ROW(1, 2)", "(1, 2)", "{'k': 1}", "MAP {1: 2}", "x -> x + 1",
    "VALUES (1)", "VALUES", "WITH", "DEFAULT", "CURRENT_DATE", "EXTRACT(YEAR FROM a)",
    "POSITION(a IN b)", "SUBSTRING(a FROM 1 FOR 2)", "TRIM(a)", "COLUMNS('a')", "#1",
    "a OPERATOR(pg_catalog.+) b", "-1", "1.5", "E'x'", "X'00'", "a::INT[]", "NOT NOT a", "a NOT IN b",
    "a = ALL (SELECT 1)", "a IS NOT JSON", "a COLLATE \"C\"", "EXISTS (SELECT 1) AND a", "a ?| b", "a #> b",
    "*COLUMNS(*)", "*COLUMNS(*) + 1", "a IS JSON IS JSON", "a IS JSON IS NULL", "a IS DOCUMENT IS NOT JSON",
    "(SELECT 1 LIMIT 1)", "(SELECT 1 ORDER BY 1)",
    "@ -a", "% a", "a ~~ b = c", "a BETWEEN 0 AND 1 = b", "a = b NOT LIKE 'x'",
    "'x' AND b", "'x' || b", "'x'::INT", "TIMESTAMPTZ '2020-01-01'", "TIMESTAMP WITH TIME ZONE '2020-01-01'",
]

# The contexts: `{}` is where the operand goes.
CONTEXTS = [
    "SELECT {}", "SELECT {} AS c", "SELECT {} c", "SELECT {} FROM t", "SELECT {}, 1",
    "SELECT * FROM t WHERE {}", "SELECT -{}", "SELECT - {}", "SELECT NOT {}", "SELECT ~{}",
    "SELECT ! {}",
    "SELECT {} + 1", "SELECT 1 + {}", "SELECT {} * 2", "SELECT 2 * {}", "SELECT {} - 1", "SELECT 1 - {}",
    "SELECT {} DIV 2", "SELECT {} ^ 2", "SELECT 2 ^ {}", "SELECT {} || 'a'", "SELECT 'a' || {}",
    "SELECT {} = 1", "SELECT 1 = {}", "SELECT {} < 1", "SELECT {} <=> 1", "SELECT 1 <=> {}",
    "SELECT {} AND b", "SELECT b AND {}", "SELECT {} OR b", "SELECT b OR {}", "SELECT {} XOR b",
    "SELECT {} & 1", "SELECT {} -> 'k'", "SELECT {} @> b", "SELECT {} ~ b", "SELECT b ~ {}",
    "SELECT {} !", "SELECT {} IS DISTINCT FROM 1", "SELECT 1 IS DISTINCT FROM {}", "SELECT {} IS b",
    "SELECT b IS {}",
    "SELECT {} IS NULL", "SELECT {} ISNULL", "SELECT {} NOTNULL", "SELECT {} IS NOT TRUE",
    "SELECT {} LIKE 'a'", "SELECT 'a' LIKE {}", "SELECT 'a' LIKE 'b' ESCAPE {}",
    "SELECT {} BETWEEN 1 AND 2", "SELECT x BETWEEN {} AND 2", "SELECT x BETWEEN 1 AND {}",
    "SELECT {} IN (1)", "SELECT x IN ({})", "SELECT x IN ({}, 1)", "SELECT {} IN b", "SELECT x IN {}",
    "SELECT x IN NOT ({})", "SELECT {} = ANY (SELECT 1)", "SELECT x = ANY ({})",
    "SELECT {}::INT", "SELECT {}[1]", "SELECT {}.f", "SELECT ({}).f", "SELECT {} COLLATE c",
    "SELECT {} AT TIME ZONE 'UTC'", "SELECT x AT TIME ZONE {}",
    "SELECT f({})", "SELECT f(DISTINCT {})", "SELECT f(a, {})", "SELECT CAST({} AS INT)",
    "SELECT CASE WHEN {} THEN 1 END", "SELECT CASE {} WHEN 1 THEN 2 END",
    "SELECT CASE WHEN a THEN {} ELSE 2 END", "SELECT EXTRACT(YEAR FROM {})", "SELECT POSITION({} IN b)",
    "SELECT POSITION(a IN {})", "SELECT SUBSTRING(a FROM {} FOR 2)", "SELECT ARRAY[{}]",
    "SELECT INTERVAL {} DAY", "SELECT x -> {}",
    "SELECT sum(a) OVER (ORDER BY {})", "SELECT sum(a) OVER (PARTITION BY {})",
    "SELECT sum(a) OVER (ROWS BETWEEN {} PRECEDING AND CURRENT ROW)",
    "SELECT sum(a) OVER (ROWS {} PRECEDING)", "SELECT sum(a) FILTER (WHERE {}) FROM t",
    "SELECT * FROM t ORDER BY {}", "SELECT * FROM t ORDER BY {} DESC", "SELECT * FROM t ORDER BY {} NULLS FIRST",
    "SELECT * FROM t GROUP BY {}", "SELECT a FROM t GROUP BY a HAVING {}", "SELECT * FROM t LIMIT {}",
    "SELECT * FROM t JOIN u ON {}", "SELECT * FROM t AS x WHERE {} AND b",
    "SELECT 1 UNION SELECT 2 UNION SELECT {}", "SELECT {} UNION SELECT 1 INTERSECT SELECT 2",
    "CREATE TABLE t (a INT DEFAULT {})", "CREATE TABLE t (a INT DEFAULT {} NOT NULL)",
    "CREATE TABLE t (a INT CHECK ({}))", "UPDATE t SET a = {}", "UPDATE t SET a = 1 WHERE {}",
    "INSERT INTO t VALUES ({})", "DELETE FROM t WHERE {}",
    "SELECT {} IS JSON", "SELECT {} IS NOT DISTINCT FROM 1", "SELECT {} SIMILAR TO 'a'", "SELECT {} NOT IN (1)",
    "SELECT * FROM t WHERE x = ANY ({})", "SELECT {} ILIKE 'a'", "SELECT 'a' LIKE {} ESCAPE 'b'",
    "SELECT SUBSTRING({} FROM 1)", "SELECT TRIM({} FROM a)", "SELECT MATCH (a) AGAINST ({})",
    "SELECT * FROM t QUALIFY {}", "SELECT * FROM t GROUP BY {} WITH ROLLUP", "VALUES ({})",
    "INSERT INTO t SELECT {}", "SELECT * FROM t ORDER BY {} ASC NULLS LAST", "SELECT {} OVER ()",
    "SELECT ARRAY[1][{}]", "SELECT {} :: INT", "SELECT sum(a) OVER (ROWS BETWEEN 1 PRECEDING AND {} FOLLOWING)",
    "CREATE INDEX i ON t (({}))", "CREATE VIEW v AS SELECT {}", "SELECT * FROM t WHERE {} IS NULL AND b",
    "SELECT {} REGEXP 'x'", "SELECT {} DIV 'x'",
    "CREATE INDEX i ON t ({})", "SELECT xmlexists({} PASSING x)", "SELECT xmlexists('//a' PASSING {})",
    "SELECT xmlexists('//a' PASSING BY REF {} BY VALUE)", "SELECT * FROM XMLTABLE('/r' PASSING {} COLUMNS c INT)",
    "SELECT {} IS JSON IS NULL",
    "SELECT {} >> 1", "SELECT @ {}", "SELECT {} ~~ 'a'", "SELECT 'a' !~~ {}", "SELECT {} = true",
    "SELECT @{}", "SELECT |/{} FROM t", "SELECT p XOR {}", "SELECT p REGEXP {}", "SELECT a LIKE p ESCAPE {}",
    "INSERT INTO t SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT {}",
    "UPDATE t SET (a, b) = (SELECT 1 UNION SELECT 2 UNION SELECT {})", "SUMMARIZE SELECT 1 UNION SELECT 2 UNION SELECT {}",
]


def statements():
    """Every statement of the product, in a fixed order: (context, operand, sql)."""
    for context in CONTEXTS:
        for operand in OPERANDS:
            for form in (operand, f"({operand})"):
                yield context, form, context.format(form)


def sample(fraction):
    """The statements whose text hashes into the first `fraction` of the
    range: a fixed sample, the same on every machine."""
    bound = int(fraction * 2**32)
    for context, form, sql in statements():
        if zlib.crc32(sql.encode("utf-8")) < bound:
            yield context, form, sql


def _call(fn, *args, **kwargs):
    """(text, None), or (None, error) for the library's own refusal."""
    try:
        return fn(*args, **kwargs), None
    except korvel.KorvelError as e:
        return None, e


def _reads_parameter(dialect, known={}):
    """Whether the dialect reads the `?` of redacted text as a parameter."""
    if dialect not in known:
        tokens = json.loads(korvel.tokenize("?", dialect=dialect))["tokens"]
        known[dialect] = bool(tokens) and tokens[0]["kind"] == "Parameter"
    return known[dialect]


def fault(sql, dialect, compare_documents=False):
    """None when every rendering of `sql` in `dialect` reads back as its
    statement; else what went wrong. A text the dialect does not read is no
    case."""
    document = parse_or_none(sql, dialect)
    if document is None:
        return None
    render = korvel.render_sql

    def refusals_agree(mode):
        # what render_sql refuses, render_document refuses too, and the other way round
        by_sql = _call(render, sql, dialect=dialect, mode=mode)
        by_document = _call(korvel.render_document, document, dialect=dialect, mode=mode)
        if (by_sql[0] is None) != (by_document[0] is None):
            return f"in {mode} mode render_sql gives {by_sql[0] or by_sql[1]!s} and render_document " \
                   f"{by_document[0] or by_document[1]!s}"
        return None

    tree, refused = _call(render, sql, dialect=dialect, mode="parenthesized")
    if tree is None:
        # parenthesized mode refuses what it cannot write (a name that opens
        # a query after `(`); the documents are compared instead
        compare_documents = True
        found = refusals_agree("parenthesized")
        if found:
            return found
    else:
        again, error = _call(render, tree, dialect=dialect, mode="parenthesized")
        if again != tree:
            return f"parenthesized text {tree!r} reads back as {again!r}" if again else \
                f"parenthesized text {tree!r} does not read back: {error}"

    def reads_as_source(name, written):
        """None when `written` reads as the tree of the source."""
        if tree is None:
            reread = parse_or_none(written, dialect)
            if reread is None:
                return f"{name} text {written!r} does not read back"
            return None if comparable(reread) == comparable(document) else \
                f"{name} text {written!r} reads as another tree than the source"
        shown, error = _call(render, written, dialect=dialect, mode="parenthesized")
        if shown != tree:
            return f"{name} text {written!r} reads as {shown!r}, not {tree!r}" if shown else \
                f"{name} text {written!r} does not read back: {error}"
        return None

    text, error = _call(render, sql, dialect=dialect)
    if text is None:
        return refusals_agree("canonical") or (
            f"render_sql refuses the canonical text but writes the parenthesized one: {error}"
            if tree is not None else None)
    found = reads_as_source("canonical", text)
    if found:
        return found
    if render(text, dialect=dialect) != text:
        return f"canonical text {text!r} is not a fixpoint: {render(text, dialect=dialect)!r}"
    if tree is not None and render(tree, dialect=dialect) != text:
        return f"the parenthesized text {tree!r} renders {render(tree, dialect=dialect)!r}, not {text!r}"
    redacted, error = _call(render, sql, dialect=dialect, mode="redacted")
    if redacted is None:
        return f"redacted mode refuses: {error}"
    if render(text, dialect=dialect, mode="redacted") != redacted:
        return f"the canonical text {text!r} redacts to {render(text, dialect=dialect, mode='redacted')!r}, " \
               f"the source to {redacted!r}"
    # a name or a literal the grammar tells apart by its text may not read
    # back redacted, nor a `?` where the dialect reads none as a parameter;
    # what reads back is the same statement
    again, error = _call(render, redacted, dialect=dialect, mode="redacted")
    if again is not None and again != redacted and _reads_parameter(dialect):
        return f"redacted text {redacted!r} reads back as {again!r}"
    from_document, error = _call(korvel.render_document, document, dialect=dialect)
    if from_document != text:
        return f"render_document gives {from_document!r} ({error}), render_sql {text!r}"
    formatted, error = _call(korvel.format, sql, dialect=dialect)
    if formatted is not None:
        found = reads_as_source("format's", formatted)
        if found:
            return found
        again, error = _call(korvel.format, formatted, dialect=dialect)
        if again != formatted:
            return f"format's text {formatted!r} is not a fixpoint: {again or error!s}"
    if compare_documents:
        for name, written in (("canonical", text), ("parenthesized", tree), ("format", formatted)):
            if written is None:
                continue
            reread = parse_or_none(written, dialect)
            if reread is None or comparable(reread) != comparable(document):
                return f"the {name} text {written!r} reads as another tree than the source"
    return None


def faults(cases, dialects=DIALECTS, every_document=0):
    """(dialect, sql, fault) for each case of `cases` that fails; the
    documents are compared for one case in `every_document` (none for 0)."""
    k = 0
    for _, _, sql in cases:
        for dialect in dialects:
            k += 1
            found = fault(sql, dialect, compare_documents=every_document and k % every_document == 0)
            if found:
                yield dialect, sql, found
