"""format() as a user runs it, again and again: format(format(x)) is
format(x), every comment of x is written once and in its order, and the text
reads back as the tree of x. Keyword case changes only the words the tree
reads as keywords, and an optimizer hint stays right after its keyword.

Over the suite's statements, the bench corpus, and comments put between the
tokens of real statements (a block comment, a line comment, or one of each).
"""

import json
import pathlib
import random

import pytest

import korvel
from test_round_trip import HARVEST, DIALECTS, _comparable, _parse

CORPUS = pathlib.Path(__file__).resolve().parent.parent.parent / "bench" / "corpus"


def comments_of(sql, dialect):
    """The comments of a text in order, as its dialect's tokenizer finds them."""
    document = json.loads(korvel.parse(sql, dialect, None, True))
    return [t["text"].rstrip() for t in document.get("trivia", []) if t["kind"] in ("LineComment", "BlockComment")]


def format_fault(sql, dialect, **options):
    """What is wrong with formatting `sql` in `dialect`, or None."""
    document = _parse(sql, dialect)
    if document is None:
        return None
    try:
        out = korvel.format(sql, dialect=dialect, **options)
    except korvel.FormatError:
        return None  # a refusal (a text nested past the limit) is checked elsewhere
    reparsed = _parse(out, dialect)
    if reparsed is None:
        return f"formatted text does not parse: {out!r}"
    if _comparable(reparsed) != _comparable(document):
        return f"formatted text parses to another tree: {out!r}"
    if comments_of(out, dialect) != comments_of(sql, dialect):
        return f"comments lost, doubled or out of order: {out!r}"
    again = korvel.format(out, dialect=dialect, **options)
    if again != out:
        return f"not a fixpoint: {out!r} then {again!r}"
    return None


def faults_over(cases):
    faults, checked = [], 0
    for dialect, sql in cases:
        if _parse(sql, dialect) is None:
            continue
        checked += 1
        fault = format_fault(sql, dialect)
        if fault:
            faults.append(f"{dialect} {sql!r}: {fault}")
    return checked, faults


# The suite's own statements (comments and all) in every dialect that reads
# them: this is the check of test_format's round trip, made strict.
@pytest.mark.parametrize("dialect", DIALECTS)
def test_format_is_a_fixpoint_over_the_suite(dialect):
    checked, faults = faults_over((dialect, text) for text in HARVEST if "--" in text or "/*" in text or "#" in text)
    assert checked, f"no commented statement of the suite parses under {dialect}"
    assert not faults, f"{len(faults)} of {checked} fail:\n" + "\n".join(faults[:40])


def corpus_statements():
    for path in sorted(CORPUS.glob("*.sql")):
        dialect = path.stem
        text = path.read_text(encoding="utf-8")
        yield dialect, text  # the whole script, comments between statements included
        for statement in text.split(";\n"):
            if statement.strip():
                yield dialect, statement


def test_format_is_a_fixpoint_over_the_bench_corpus():
    checked, faults = faults_over(corpus_statements())
    assert checked
    assert not faults, f"{len(faults)} of {checked} fail:\n" + "\n".join(faults[:40])


# ---- comments put between the tokens of real statements ----------------------

def token_ends(sql, dialect):
    tokens = json.loads(korvel.tokenize(sql, dialect))["tokens"]
    return [0] + [t["span"]["end"] for t in tokens]


def with_comments(sql, dialect, rng, places):
    """`sql` with a comment put at `places` gaps between its tokens: a block
    comment, a line comment, a block comment of two lines with one after it
    on its last line, and a line comment then a block comment later."""
    raw = sql.encode()
    gaps = token_ends(sql, dialect)
    for gap in rng.sample(gaps, min(places, len(gaps))):
        for comment in (b" /* c1 */ ", b" -- c2\n", b" /* c3\n */ /* c4 */ "):
            yield (raw[:gap] + comment + raw[gap:]).decode()
        other = rng.choice(gaps)
        low, high = sorted((gap, other))
        if low != high:
            yield (raw[:low] + b" -- c1\n" + raw[low:high] + b" /* c2 */ " + raw[high:]).decode()


def placement_cases(dialects, count, places, seed):
    rng = random.Random(seed)
    plain = sorted(t for t in HARVEST if len(t) < 300 and not any(m in t for m in ("--", "/*", "#")))
    for text in rng.sample(plain, count):
        for dialect in dialects:
            if _parse(text, dialect) is not None:
                for sql in with_comments(text, dialect, rng, places):
                    yield dialect, sql


# A bounded sample here; PLACEMENT_SAMPLE and the seed widen it by hand.
PLACEMENT_SAMPLE = 120


@pytest.mark.parametrize("dialect", DIALECTS)
def test_comments_between_any_tokens_settle_at_once(dialect):
    checked, faults = faults_over(placement_cases([dialect], PLACEMENT_SAMPLE, 2, seed=91))
    assert checked
    assert not faults, f"{len(faults)} of {checked} fail:\n" + "\n".join(faults[:40])


# Comments where the layout moves them: before the clause keyword, before a
# statement's ";", after the last item, inside a clause written as one text.
FIXPOINT_ROWS = [
    ("SELECT /* c */ 1", "/* c */\nSELECT 1"),
    ("SELECT -- c\n a, b FROM t", "-- c\nSELECT a, b\nFROM t"),
    ("SELECT a FROM /* c */ t", "SELECT a\n/* c */\nFROM t"),
    ("SELECT a FROM t WHERE x -- c1\n AND y -- c2\n", "SELECT a\nFROM t\nWHERE x AND y -- c1\n-- c2"),
    ("SELECT a FROM t WHERE x -- c1\n AND y -- c2\nGROUP BY a", None),
    ("SELECT (a -- c\n)", "SELECT a -- c"),
    ("SELECT a, b -- c\nFROM t", "SELECT a, b -- c\nFROM t"),
    ("SELECT a -- c\n, b FROM t", "SELECT\n  a, -- c\n  b\nFROM t"),
    ("SELECT a FROM t LIMIT /* c */ 1", "SELECT a\nFROM t\nLIMIT 1 /* c */"),
    # a LIMIT written as one text keeps its comments inside the query it ends
    ("WITH c AS (SELECT 1 UNION SELECT 2 LIMIT -- c1\n 1 /* c2 */) SELECT * FROM c",
     "WITH c AS (\n  SELECT 1\n  UNION\n  SELECT 2\n  LIMIT 1 -- c1\n  /* c2 */\n)\nSELECT *\nFROM c"),
    ("INSERT INTO t /* c */ VALUES (1); SELECT 2", "INSERT INTO t VALUES (1) /* c */;\n\nSELECT 2"),
    ("SELECT 1 /* c */; SELECT 2", "SELECT 1 /* c */;\n\nSELECT 2"),
    ("SELECT 1; /* c */ SELECT 2", "SELECT 1;\n\n/* c */\nSELECT 2"),
    ("SELECT 1 UNION -- c1\n ALL SELECT /* c2 */ 2", "SELECT 1 -- c1\nUNION ALL\n/* c2 */\nSELECT 2"),
    ("CREATE TABLE t (a INT -- c\n)", "CREATE TABLE t (a INT) -- c"),
    ("(SELECT /* c */ 1 UNION SELECT 2) INTERSECT SELECT 3",
     "(\n  /* c */\n  SELECT 1\n  UNION\n  SELECT 2\n)\nINTERSECT\nSELECT 3"),
    ("WITH -- c1\n c AS (SELECT 1) SELECT * FROM c", "WITH -- c1\nc AS (\n  SELECT 1\n)\nSELECT *\nFROM c"),
    ("WITH c -- c1\n AS (SELECT /* c2 */ 1) SELECT * FROM c",
     "WITH c AS (\n  -- c1\n  /* c2 */\n  SELECT 1\n)\nSELECT *\nFROM c"),
    ("WITH c AS (SELECT 1) -- c1\n SELECT * /* c2 */ FROM c",
     "WITH c AS (\n  SELECT 1\n) -- c1\nSELECT * /* c2 */\nFROM c"),
    ("SELECT a FROM t WHERE a IN -- c1\n (SELECT /* c2 */ b FROM u)",
     "SELECT a\nFROM t\nWHERE a IN (\n  -- c1\n  /* c2 */\n  SELECT b\n  FROM u\n)"),
    # the comments right inside the inner parentheses of a query written in
    # two pairs stay inside them
    ("SELECT * FROM ((SELECT /* c */ 1 ORDER BY 1))",
     "SELECT *\nFROM\n  (\n    (\n      /* c */\n      SELECT 1\n      ORDER BY 1\n    )\n  )"),
    ("SELECT * FROM ((SELECT 1 ORDER BY 1 -- c1\n) /* c2 */)",
     "SELECT *\nFROM\n  (\n    (\n      SELECT 1\n      ORDER BY 1 -- c1\n    ) /* c2 */\n  )"),
    ("SELECT a -- c1\n IS /* c2 */ NULL, b FROM t", None),
    # after a line comment that ends a list broken for its width, the next
    # comment stands at the clause's indentation, where it led the clause
    ("SELECT aaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbb, cccccccccccccccccccccccc, dddddddddddddddddd -- c1\n"
     " FROM /* c2 */ t",
     "SELECT\n  aaaaaaaaaaaaaaaaaaaa,\n  bbbbbbbbbbbbbbbbbbbbbbbbb,\n  cccccccccccccccccccccccc,\n"
     "  dddddddddddddddddd -- c1\n/* c2 */\nFROM t"),
    # a subquery whose only line breaks would be those of the comments after
    # its last item's line comment is written on one line, the comments after
    # it, where the text formatted again finds them
    ("SELECT x FROM (SELECT 1 -- c1\n AS /* c2 */ x) AS t", "SELECT x\nFROM (SELECT 1 AS x) AS t -- c1\n/* c2 */"),
    ("SELECT (SELECT MAX(x) FROM u) AS m -- c1\n FROM /* c2 */ t",
     "SELECT\n  (\n    SELECT MAX(x)\n    FROM u\n  ) AS m -- c1\n/* c2 */\nFROM t"),
    ("SELECT SUM(a) OVER (PARTITION BY b ORDER BY c DESC NULLS LAST ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)"
     " -- c1\n /* c2 */", None),
    ("SELECT * FROM t -- c1\n PIVOT /* c2 */ (SUM(x) FOR a IN ('x' AS \"col x\", 'y' AS 'it''s', 'z' zz))", None),
    # a comment a typed literal or an interval writes with its text: the
    # comments before it go before the node, in their order
    ("SELECT d -- c1\n + INTERVAL '2' /* c2 */ HOUR TO MINUTE", "-- c1\nSELECT d + INTERVAL '2' /* c2 */ HOUR TO MINUTE"),
    ("SELECT d FROM t WHERE d -- c1\n > DATE /* c2 */ '2020-01-01'",
     "SELECT d\nFROM t\n-- c1\nWHERE d > DATE /* c2 */ '2020-01-01'"),
    ("SELECT a, d -- c1\n + INTERVAL /* c2 */ '1' DAY FROM t", None),
    ("SELECT DATE_ADD(d -- c1\n, INTERVAL /* c2 */ '10' SECOND)", None),
    # ... and one between two such comments of one text, after which the
    # later literal's comments are laid out, so the three keep their order
    ("SELECT f(\ntimestamp /* a */ '1992-01-01', -- c\ntimestamp /* b */ '1992-01-01', 4)",
     "SELECT f(timestamp /* a */ '1992-01-01', timestamp '1992-01-01', 4) -- c\n/* b */"),
    ("SELECT 1 WHERE a = DATE /* a */ '1992-01-01' -- c\n AND b = DATE /* b */ '1992-01-01'",
     "SELECT 1\nWHERE a = DATE /* a */ '1992-01-01' AND b = DATE '1992-01-01' -- c\n/* b */"),
    ("SET LOCAL -- c1\n x = - /* c2 */ 1", None),
    ("COPY t FROM 'f' (x -- c1\n -1.5, z - /* c2 */ 1, h)", None),
    # a comment after a link of a set operation chain, before the next
    # operator's last word, ends that link's last operand's line
    ("SELECT 1 UNION ALL SELECT 2 UNION -- c1\n ALL SELECT 3 /* c2 */",
     "SELECT 1\nUNION ALL\nSELECT 2 -- c1\nUNION ALL\nSELECT 3 /* c2 */"),
    ("SELECT 1 UNION SELECT 2 -- c1\n EXCEPT SELECT /* c2 */ 3", None),
    # the comments after DISTINCT, ALL or inside DISTINCT ON (...) go before
    # the keyword, as those before the first item do
    ("SELECT ALL -- c1\n a /* c2 */ FROM t", "-- c1\nSELECT ALL a /* c2 */\nFROM t"),
    ("SELECT DISTINCT -- c1\n * FROM /* c2 */ t", "-- c1\nSELECT DISTINCT *\n/* c2 */\nFROM t"),
    ("SELECT DISTINCT ON (a -- c1\n) a FROM t ORDER BY a /* c2 */ LIMIT 3",
     "-- c1\nSELECT DISTINCT ON (a) a\nFROM t\nORDER BY a /* c2 */\nLIMIT 3"),
    # after a hint that stays on the SELECT line they go below it, before
    # the first item, one item per line
    ("SELECT /*+ h */ DISTINCT /* c */ a", "SELECT /*+ h */ DISTINCT\n  /* c */\n  a"),
    ("SELECT /*+ h */ -- c\n a, b FROM t", "SELECT /*+ h */\n  -- c\n  a,\n  b\nFROM t"),
    # comments written like hints where no hint stands (more in HINT_ROWS)
    ("SELECT (/*+ a */ 2) IN /*+ b */ (DATE /* c */ '2020-01-01')", None),
    ("SELECT /*+ a */ 2 + /*+ b */ DATE /* c */ '2020-01-01'", None),
    ("INSERT /*+ h */ INTO t VALUES (1 -- c\r\n, DATE /* i */ '2020-01-01')", None),
    # a line comment ends at its line's "\r\n" in every dialect: the comment on
    # the next line stays with the node it stayed with
    ("SELECT f(-- a\r\n/* b */) -- c\n, t", None),
    ("SELECT a FROM t WHERE x -- c1\r\n AND y /* c2 */ -- c3\n", None),
    # a comment on the line of the `)` that closes a query in parentheses
    # ends it, there
    ("SELECT 1 UNION (SELECT 2 UNION SELECT 3) -- c\nORDER BY 1",
     "SELECT 1\nUNION\n(\n  SELECT 2\n  UNION\n  SELECT 3\n) -- c\nORDER BY 1"),
    ("SELECT 1 UNION (SELECT 2 UNION SELECT 3 /* c */) LIMIT 1",
     "SELECT 1\nUNION\n(\n  SELECT 2\n  UNION\n  SELECT 3\n) /* c */\nLIMIT 1"),
    ("(SELECT 1 UNION SELECT 2) UNION (SELECT 2 UNION SELECT 3) -- c1\r\n /* c2 */ ORDER BY 1", None),
    # the comments between a subquery and its `)` stay inside: a quantified
    # comparison ends with its query, before the `)`
    ("SELECT 0 = ANY(SELECT t2 WHERE NOT/*c2*/ NULL)",
     "SELECT\n  0 = ANY (\n    SELECT t2\n    WHERE NOT NULL /*c2*/\n  )"),
    ("SELECT 0 = ALL (SELECT t2 WHERE x /* c1 */ -- c2\n)",
     "SELECT\n  0 = ALL (\n    SELECT t2\n    WHERE x /* c1 */ -- c2\n  )"),
    ("SELECT a FROM t WHERE 0 < SOME (SELECT t2 FROM u WHERE NOT /* c */ x) AND b", None),
    ("SELECT 0 IN (SELECT t2 WHERE x /* c */)", "SELECT\n  0 IN (\n    SELECT t2\n    WHERE x /* c */\n  )"),
    # and so do those right after its `)`, on its line, where the item ends
    # with the query: after a `)` on a line of its own they would lead what
    # follows
    ("SELECT 0 = ANY (SELECT t2 WHERE x) /* c1 */ -- c2\n FROM t",
     "SELECT\n  0 = ANY (\n    SELECT t2\n    WHERE x /* c1 */ -- c2\n  )\nFROM t"),
    ("SELECT a FROM t WHERE b AND 0 = ANY (SELECT t2 WHERE x) /* c */ ORDER BY 1", None),
    ("SELECT 0 IN (SELECT t2 WHERE x) /* c */ FROM t", "SELECT\n  0 IN (\n    SELECT t2\n    WHERE x\n  ) /* c */\nFROM t"),
    # a clause without items keeps a comment after its keyword on its line
    ("(SELECT /*+ BROADCAST(x) */) INTERSECT (SELECT )", "SELECT /*+ BROADCAST(x) */\nINTERSECT\nSELECT"),
    ("SELECT /* c */ UNION SELECT -- c2\n", "SELECT /* c */\nUNION\nSELECT -- c2"),
    # a USING operator of two tokens is written as its text, the comment
    # between them included, and only there
    ("SELECT a FROM t ORDER BY a USING < -- c1\n = /* c2 */", "SELECT a\nFROM t\nORDER BY a USING < -- c1\n = /* c2 */"),
    ("SELECT a FROM t ORDER BY a USING < /* c1 */ =, b", "SELECT a\nFROM t\nORDER BY a USING < /* c1 */ =, b"),
    # a comment on the line a block comment of many lines ends on stays
    # with the node that one stays with, as after a line comment
    ("SELECT a /* x\n */ /* y */ * 2 FROM t", "SELECT a * 2 /* x\n */ /* y */\nFROM t"),
    ("SELECT a /* x\n */ /* y */ * 2, b FROM t", "SELECT a * 2 /* x\n */ /* y */, b\nFROM t"),
    ("SELECT a /* x\n */ -- y\n * 2 FROM t", "SELECT a * 2 /* x\n */ -- y\nFROM t"),
    ("SELECT a /* x\n */ /* y */ FROM t", "SELECT a /* x\n */ /* y */\nFROM t"),
]


# each row in every dialect that reads it (every row is read by some dialect)
FIXPOINT_CASES = [(d, sql, expected) for sql, expected in FIXPOINT_ROWS for d in DIALECTS
                  if _parse(sql, d) is not None]
assert {sql for _, sql, _ in FIXPOINT_CASES} == {sql for sql, _ in FIXPOINT_ROWS}


@pytest.mark.parametrize("dialect, sql, expected", FIXPOINT_CASES)
def test_moved_comments_are_laid_out_after_the_move(dialect, sql, expected):
    assert format_fault(sql, dialect) is None
    if expected is not None:
        assert korvel.format(sql, dialect) == expected


# The same at the narrowest widths, where every group breaks: (dialect, sql,
# indent width, line length, keyword case, expected).
NARROW_ROWS = [
    ("lenient", "(SELECT /*+ BROADCAST(x) */) INTERSECT (SELECT )", 1, 1, "lower",
     "select /*+ BROADCAST(x) */\nintersect\nselect"),
    ("lenient", "(SELECT /* c */) UNION (SELECT 1)", 1, 1, "upper", "SELECT /* c */\nUNION\nSELECT\n 1"),
    ("postgres", "SELECT 0 = ANY(SELECT t2 WHERE NOT/*c2*/ NULL)", 2, 1, "upper",
     "SELECT\n  0 = ANY (\n    SELECT\n      t2\n    WHERE NOT NULL /*c2*/\n  )"),
]


@pytest.mark.parametrize("dialect, sql, indent, width, case, expected", NARROW_ROWS)
def test_comments_settle_at_the_narrowest_width(dialect, sql, indent, width, case, expected):
    out = korvel.format(sql, dialect, indent, width, case)
    assert out == expected
    assert korvel.format(out, dialect, indent, width, case) == out
    assert _comparable(korvel.parse(out, dialect)) == _comparable(korvel.parse(sql, dialect))


# ---- keyword case ------------------------------------------------------------

# input -> (upper, lower, preserve): the same in every dialect.
KEYWORD_CASE_ROWS = [
    ("SELECT a FROM t", ("SELECT a\nFROM t", "select a\nfrom t", "SELECT a\nFROM t")),
    ("select A from T", ("SELECT A\nFROM T", "select A\nfrom T", "select A\nfrom T")),
    ("SELECT LEAD(a) OVER (ORDER BY b) FROM t",
     ("SELECT LEAD(a) OVER (ORDER BY b)\nFROM t", "select LEAD(a) over (order by b)\nfrom t",
      "SELECT LEAD(a) OVER (ORDER BY b)\nFROM t")),
    ("SELECT COUNT(*) FROM t GROUP BY x HAVING SUM(y) > 1",
     ("SELECT COUNT(*)\nFROM t\nGROUP BY x\nHAVING SUM(y) > 1", "select COUNT(*)\nfrom t\ngroup by x\nhaving SUM(y) > 1",
      "SELECT COUNT(*)\nFROM t\nGROUP BY x\nHAVING SUM(y) > 1")),
    # names spelled like keywords count for nothing in the source's case
    ("select First, Last FROM T where X = 1",
     ("SELECT First, Last\nFROM T\nWHERE X = 1", "select First, Last\nfrom T\nwhere X = 1",
      "select First, Last\nfrom T\nwhere X = 1")),
]
KEYWORD_CASES = ["upper", "lower", "preserve"]


@pytest.mark.parametrize("dialect", DIALECTS)
@pytest.mark.parametrize("sql, expected", KEYWORD_CASE_ROWS)
@pytest.mark.parametrize("case", KEYWORD_CASES)
def test_keyword_case_changes_only_keywords(dialect, sql, expected, case):
    if _parse(sql, dialect) is None:
        pytest.skip(f"{dialect} does not read {sql!r}")
    out = korvel.format(sql, dialect, keyword_case=case)
    assert out == expected[KEYWORD_CASES.index(case)]
    assert _comparable(korvel.parse(out, dialect)) == _comparable(korvel.parse(sql, dialect))
    assert korvel.format(out, dialect, keyword_case=case) == out


# In mysql a table name's letter case names the table: lower case would read
# another one.
@pytest.mark.parametrize(
    "sql, case, expected",
    [
        ("select a from T", "lower", "select a\nfrom T"),
        ("SELECT `From`, @@session.Sql_Mode FROM Orders", "lower", "select `From`, @@session.Sql_Mode\nfrom Orders"),
        ("CREATE TABLE Users (Status INT, Name VARCHAR(3))", "lower", "create table Users (Status int, Name varchar(3))"),
        ("SELECT a FROM t", "preserve", "SELECT a\nFROM t"),
    ],
)
def test_mysql_names_keep_their_case(sql, case, expected):
    assert korvel.format(sql, "mysql", keyword_case=case) == expected


# Names the tree keeps as text, not as identifiers (an argument's name, a
# struct field's key), are names whatever word they spell: no keyword case
# touches them, and they count for nothing in the source's case. The scope
# word of a system variable is a keyword inside the variable's token: cased
# as every keyword (PERSIST is no keyword, as in `SET PERSIST x = 1`).
# dialect, input -> (upper, lower, preserve)
TEXT_NAME_ROWS = [
    ("postgres", "SELECT f(Value => 1, Type => 2)",
     ("SELECT f(Value => 1, Type => 2)", "select f(Value => 1, Type => 2)", "SELECT f(Value => 1, Type => 2)")),
    ("postgres", "select f(VALUE => 1, TYPE => 2, KEY => 3)",
     ("SELECT f(VALUE => 1, TYPE => 2, KEY => 3)", "select f(VALUE => 1, TYPE => 2, KEY => 3)",
      "select f(VALUE => 1, TYPE => 2, KEY => 3)")),
    ("postgres", "select f(variadic Value => array[1])",
     ("SELECT f(VARIADIC Value => ARRAY[1])", "select f(variadic Value => array[1])",
      "select f(variadic Value => array[1])")),
    ("duckdb", "SELECT {Key: 1, Value: 2}",
     ("SELECT {Key: 1, Value: 2}", "select {Key: 1, Value: 2}", "SELECT {Key: 1, Value: 2}")),
    ("duckdb", "select {Key: 1, \"Value\": 2, 'Type': 3}",
     ("SELECT {Key: 1, \"Value\": 2, 'Type': 3}", "select {Key: 1, \"Value\": 2, 'Type': 3}",
      "select {Key: 1, \"Value\": 2, 'Type': 3}")),
    ("duckdb", "SELECT struct_pack(Value := 1)",
     ("SELECT struct_pack(Value := 1)", "select struct_pack(Value := 1)", "SELECT struct_pack(Value := 1)")),
    ("bigquery", "SELECT STRUCT(1 AS Value)",
     ("SELECT STRUCT(1 AS Value)", "select STRUCT(1 as Value)", "SELECT STRUCT(1 AS Value)")),
    ("mysql", "SELECT @@SESSION.x, @@Global.y",
     ("SELECT @@SESSION.x, @@GLOBAL.y", "select @@session.x, @@global.y", "SELECT @@SESSION.x, @@GLOBAL.y")),
    ("mysql", "select @@Session.x", ("SELECT @@SESSION.x", "select @@session.x", "select @@session.x")),
    ("mysql", "SET @@Global.x = 1, @@local.y = 2, @@persist.z = 3",
     ("SET @@GLOBAL.x = 1, @@LOCAL.y = 2, @@persist.z = 3", "set @@global.x = 1, @@local.y = 2, @@persist.z = 3",
      "SET @@GLOBAL.x = 1, @@LOCAL.y = 2, @@persist.z = 3")),
]


@pytest.mark.parametrize("dialect, sql, expected", TEXT_NAME_ROWS)
@pytest.mark.parametrize("case", KEYWORD_CASES)
def test_names_kept_as_text_keep_their_case(dialect, sql, expected, case):
    out = korvel.format(sql, dialect, keyword_case=case)
    assert out == expected[KEYWORD_CASES.index(case)]
    assert _comparable(korvel.parse(out, dialect)) == _comparable(korvel.parse(sql, dialect))
    assert korvel.format(out, dialect, keyword_case=case) == out


# Keyword case over the suite: every word but the keywords keeps its letters,
# so the lower-case text reads back as the same tree.
@pytest.mark.parametrize("dialect", ["mysql", "postgres", "lenient"])
def test_lower_case_keeps_the_tree_over_the_suite(dialect):
    faults = []
    for text in HARVEST[::7]:
        fault = format_fault(text, dialect, keyword_case="lower")
        if fault:
            faults.append(f"{text!r}: {fault}")
    assert not faults, f"{len(faults)} fail:\n" + "\n".join(faults[:40])


# ---- optimizer hints ---------------------------------------------------------

HINT_ROWS = [
    ("SELECT /*+ MAX_EXECUTION_TIME(1000) */ a FROM t", "SELECT /*+ MAX_EXECUTION_TIME(1000) */ a\nFROM t"),
    ("SELECT /*+ BKA(t) */ /*+ NO_ICP(t) */ * FROM t", "SELECT /*+ BKA(t) */ /*+ NO_ICP(t) */ *\nFROM t"),
    ("SELECT /*+ h */ DISTINCT a FROM t", "SELECT /*+ h */ DISTINCT a\nFROM t"),
    ("SELECT * FROM (SELECT /*+ h */ a FROM t) AS s", "SELECT *\nFROM\n  (\n    SELECT /*+ h */ a\n    FROM t\n  ) AS s"),
    ("INSERT /*+ SET_VAR(x = 1) */ INTO t VALUES (1)", "INSERT /*+ SET_VAR(x = 1) */ INTO t VALUES (1)"),
    ("UPDATE /*+ NO_RANGE_OPTIMIZATION(t) */ t SET a = 1", "UPDATE /*+ NO_RANGE_OPTIMIZATION(t) */ t SET a = 1"),
    ("DELETE /*+ h */ FROM t", "DELETE /*+ h */ FROM t"),
    ("SELECT /*+ h */ a FROM t WINDOW w AS (ORDER BY a)", "SELECT /*+ h */ a FROM t WINDOW w AS (ORDER BY a)"),
    # a plain comment there moves before the keyword, as any other does
    ("SELECT /* c */ a FROM t", "/* c */\nSELECT a\nFROM t"),
    # a comment before a hint stays before it, on the keyword: the hint
    # moved away from its keyword would be a plain comment
    ("SELECT /* c */ /*+ BKA(t) */ a FROM t", "SELECT /* c */ /*+ BKA(t) */ a\nFROM t"),
    ("UPDATE /* c */ /*+ NO_ICP(t) */ t SET a = 1", "UPDATE /* c */ /*+ NO_ICP(t) */ t SET a = 1"),
    ("SELECT /* c */ /*+ h */ /* d */ a FROM t", "SELECT /* c */ /*+ h */\n  /* d */\n  a\nFROM t"),
    # a comment written like a hint after a `(` is a comment, as any other
    ("SELECT (/*+ a */ 2) IN /*+ b */ (DATE /* c */ '2020-01-01')",
     "/*+ a */\n/*+ b */\nSELECT 2 IN (DATE /* c */ '2020-01-01')"),
    ("SELECT DISTINCT (/*+ a */ 2)", "/*+ a */\nSELECT DISTINCT 2"),
    # one that must come right after a hint (before the comment a literal's
    # copied text holds) can stand nowhere else: it is written with the hints
    ("SELECT /*+ a */ 2 + /*+ b */ DATE /* c */ '2020-01-01'",
     "SELECT /*+ a */ /*+ b */ 2 + DATE /* c */ '2020-01-01'"),
    ("SELECT /*+ a */ (/*+ b */ 2)", "SELECT /*+ a */ /*+ b */ 2"),
    ("SELECT /*+ a */ /* x */ 2 + /*+ b */ DATE /* c */ '2020-01-01'",
     "SELECT /*+ a */\n  /* x */\n  /*+ b */\n  2 + DATE /* c */ '2020-01-01'"),
    # a statement written as one text: the comments before its copied one go
    # after its hints
    ("INSERT /*+ h */ /* c */ INTO t VALUES ((1), DATE /* i */ '2020-01-01')",
     "INSERT /*+ h */ /* c */ INTO t VALUES (1, DATE /* i */ '2020-01-01')"),
    ("INSERT /*+ h */ INTO t VALUES (1 -- c\n, DATE /* i */ '2020-01-01')",
     "INSERT /*+ h */ -- c\nINTO t VALUES (1, DATE /* i */ '2020-01-01')"),
]


@pytest.mark.parametrize("dialect", ["mysql", "hive", "databricks", "lenient", "postgres"])
@pytest.mark.parametrize("sql, expected", HINT_ROWS)
def test_a_hint_stays_after_its_keyword(dialect, sql, expected):
    if _parse(sql, dialect) is None:
        pytest.skip(f"{dialect} does not read {sql!r}")
    assert korvel.format(sql, dialect) == expected
    assert format_fault(sql, dialect) is None


# A schema-qualified operator of several tokens is written as its text, the
# comments between its tokens included: each comment once, in its place,
# and those around the operator with the other comments.
@pytest.mark.parametrize("sql, expected", [
    ("SELECT a OPERATOR(s.< -- c\n =) b", "SELECT a OPERATOR(s.< -- c\n =) b"),
    ("SELECT a OPERATOR(s.< /* c */ =) b -- d", "SELECT a OPERATOR(s.< /* c */ =) b -- d"),
    ("SELECT a OPERATOR(s./* x */ <=) b", "SELECT a OPERATOR(s.<=) b /* x */"),
    ("SELECT a OPERATOR(s.<= /* y */) b", "SELECT a OPERATOR(s.<=) b /* y */"),
    ("SELECT a OPERATOR(s.<=) /* z */ b", "SELECT a OPERATOR(s.<=) b /* z */"),
])
def test_a_qualified_operators_comments_are_written_once(sql, expected):
    assert korvel.format(sql, "postgres") == expected
    assert format_fault(sql, "postgres") is None


# The comment inside such an operator is the source's text in every keyword
# case: the case of the keywords never reaches it.
@pytest.mark.parametrize("keyword_case, expected", [
    ("lower", "select A operator(S.< -- Co\n =) B"),
    ("upper", "SELECT A OPERATOR(S.< -- Co\n =) B"),
    ("preserve", "select A operator(S.< -- Co\n =) B"),
])
@pytest.mark.parametrize("dialect", ["postgres", "duckdb", "lenient"])
def test_a_qualified_operators_comment_keeps_its_case(dialect, keyword_case, expected):
    assert korvel.format("select A operator(S.< -- Co\n =) B", dialect, keyword_case=keyword_case) == expected
