"""Operators group as their engines group them.

The class test: for every pair of operators a dialect reads (binary, prefix and postfix ones, BETWEEN, IN,
LIKE, IS and NOT; operator_grouping_data.py lists them), `a op1 b op2 c` reads as the engine reads it.
sqlite3 and duckdb tell the grouping by value, with operands for which `(a op1 b) op2 c` and
`a op1 (b op2 c)` give different values (a pair for which none of the operands tried does is passed
over); postgres by the tree of its own parser (pglast); mysql, which does not run here, by its manual's
precedence table. korvel's grouping is its parenthesized rendering. Where korvel reads the text, its
rendering reads back the same, and transpiling it between sqlite, duckdb, postgres and mysql keeps the
grouping.

sqlite's own rows: `||`, `->` and `->>` bind tighter than `*`, `/` and `%`;
`<`, `<=`, `>` and `>=` tighter than `=`, `==`, `<>`, `!=`, IS and the keyword predicates (IN, LIKE, GLOB,
BETWEEN, ISNULL), which sit on one level with `=` and group to the left; the bitwise operators sit between `+`
and `<`; and IS takes an operand of that level, so `x IS NULL < 2` is x IS (NULL < 2). sqlite3 is the oracle:
every row's text, its parenthesized rendering (which shows the grouping), its canonical rendering and its
formatted text give one value there.
"""

import itertools
import json
import re
import sqlite3

import pytest

import korvel
import operator_grouping_data as data
from helpers import engine_connection, engine_reads, engine_rows, error, load_tool

GROUPINGS = [
    # concatenation and the JSON arrows above the multiplicative operators
    ("SELECT 'a' || 7 - 2", "SELECT (('a' || 7) - 2)"),
    ("SELECT 2 * 3 || 4", "SELECT (2 * (3 || 4))"),
    ("SELECT 7 % 4 || 1", "SELECT (7 % (4 || 1))"),
    ("SELECT '{\"a\": 2}' ->> '$.a' * 3", "SELECT (('{\"a\": 2}' ->> '$.a') * 3)"),
    ("SELECT 3 * '[1, 2]' -> 1", "SELECT (3 * ('[1, 2]' -> 1))"),
    ("SELECT - 2 || 3", "SELECT ((-2) || 3)"),
    ("SELECT 'a' || 'B' COLLATE NOCASE = 'aB'", "SELECT (('a' || ('B' COLLATE NOCASE)) = 'aB')"),
    # the ordering comparisons above equality and IS
    ("SELECT 0 = 1 < 2", "SELECT (0 = (1 < 2))"),
    ("SELECT 0 == 1 < 2", "SELECT (0 == (1 < 2))"),
    ("SELECT 1 != 1 < 2", "SELECT (1 <> (1 < 2))"),
    ("SELECT 1 < 2 = 1", "SELECT ((1 < 2) = 1)"),
    ("SELECT NOT 1 < 0 = 1", "SELECT (NOT ((1 < 0) = 1))"),
    ("SELECT 0 IS 1 < 2", "SELECT (0 IS (1 < 2))"),
    ("SELECT 2 < 3 IS 1", "SELECT ((2 < 3) IS 1)"),
    ("SELECT 1 = 1 IS 1", "SELECT ((1 = 1) IS 1)"),
    ("SELECT 0 IS TRUE < 2", "SELECT (0 IS (TRUE < 2))"),
    # IS NULL before a tighter operator is IS of an operand that starts with NULL
    ("SELECT 1 IS NULL < 2", "SELECT (1 IS (NULL < 2))"),
    ("SELECT 1 IS NOT NULL + 1", "SELECT (1 IS NOT (NULL + 1))"),
    ("SELECT 1 IS NULL = 0", "SELECT ((1 IS NULL) = 0)"),
    # the keyword predicates on the level of `=`
    ("SELECT 1 < 2 IN (1)", "SELECT ((1 < 2) IN (1))"),
    ("SELECT 0 IN (0) < 1", "SELECT ((0 IN (0)) < 1)"),
    ("SELECT 'a' LIKE 'a' < 2", "SELECT ('a' LIKE ('a' < 2))"),
    ("SELECT 1 < 2 LIKE 1", "SELECT ((1 < 2) LIKE 1)"),
    ("SELECT 'a' GLOB 'a' < 2", "SELECT ('a' GLOB ('a' < 2))"),
    ("SELECT 2 BETWEEN 1 AND 3 < 2", "SELECT (2 BETWEEN 1 AND (3 < 2))"),
    ("SELECT 1 < 2 BETWEEN 1 AND 1", "SELECT ((1 < 2) BETWEEN 1 AND 1)"),
    ("SELECT NULL < 2 ISNULL", "SELECT ((NULL < 2) ISNULL)"),
    # the bitwise operators between `+` and `<`, all on one level
    ("SELECT 1 | 2 < 3", "SELECT ((1 | 2) < 3)"),
    ("SELECT 1 + 2 & 2", "SELECT ((1 + 2) & 2)"),
    ("SELECT 2 || 3 & 7", "SELECT ((2 || 3) & 7)"),
    ("SELECT 1 | 1 << 2", "SELECT ((1 | 1) << 2)"),
]


def value(sql):
    return sqlite3.connect(":memory:").execute(sql).fetchall()


@pytest.mark.parametrize("sql, grouped", GROUPINGS)
def test_sqlite_groups_operators_as_its_engine(sql, grouped):
    assert korvel.render_sql(sql, "sqlite", "parenthesized") == grouped
    expected = value(sql)
    assert value(grouped) == expected
    assert value(korvel.render_sql(sql, "sqlite")) == expected
    assert value(korvel.format(sql, "sqlite")) == expected


@pytest.mark.parametrize("sql, written", [
    # a tree with the other grouping keeps it in parentheses
    ("SELECT ('a' || 7) - 2", "SELECT 'a' || 7 - 2"),
    ("SELECT 'a' || (7 - 2)", "SELECT 'a' || (7 - 2)"),
    ("SELECT (0 = 1) < 2", "SELECT (0 = 1) < 2"),
    ("SELECT (1 IS NULL) < 2", "SELECT (1 IS NULL) < 2"),
    ("SELECT 2 * (3 || 4)", "SELECT 2 * 3 || 4"),
])
def test_sqlite_parentheses_follow_the_grouping(sql, written):
    assert korvel.render_sql(sql, "sqlite") == written
    assert value(written) == value(sql)


@pytest.mark.parametrize("sql, grouped, written", [
    # duckdb's `**` on the level of `^`, left to right
    ("SELECT 2 ** 3 * 2", "SELECT ((2 ** 3) * 2)", "SELECT 2 ** 3 * 2"),
    ("SELECT 2 * 3 ** 2", "SELECT (2 * (3 ** 2))", "SELECT 2 * 3 ** 2"),
    ("SELECT 2 ** 3 ** 2", "SELECT ((2 ** 3) ** 2)", "SELECT 2 ** 3 ** 2"),
    ("SELECT - 2 ** 2", "SELECT ((-2) ** 2)", "SELECT -2 ** 2"),
    # its LIKE operators below `||` and `+`
    ("SELECT 'a' ~~ 'a' || ''", "SELECT ('a' ~~ ('a' || ''))", "SELECT 'a' ~~ 'a' || ''"),
    ("SELECT '1' || '2' !~~ '12'", "SELECT (('1' || '2') !~~ '12')", "SELECT '1' || '2' !~~ '12'"),
    ("SELECT NOT 'a' ~~* 'A'", "SELECT (NOT ('a' ~~* 'A'))", "SELECT NOT 'a' ~~* 'A'"),
    # and above the comparisons, with LIKE, BETWEEN and IN
    ("SELECT 'ab' ~~ 'a%' = true", "SELECT (('ab' ~~ 'a%') = true)", "SELECT 'ab' ~~ 'a%' = true"),
    ("SELECT false <> 'ab' !~~* 'A%'", "SELECT (false <> ('ab' !~~* 'A%'))", "SELECT false <> 'ab' !~~* 'A%'"),
    ("SELECT 'x' LIKE 'x' = 1", "SELECT (('x' LIKE 'x') = 1)", "SELECT 'x' LIKE 'x' = 1"),
    ("SELECT 'x' GLOB 'y' < 1", "SELECT (('x' GLOB 'y') < 1)", "SELECT 'x' GLOB 'y' < 1"),
    ("SELECT 2 BETWEEN 1 AND 3 = 1", "SELECT ((2 BETWEEN 1 AND 3) = 1)", "SELECT 2 BETWEEN 1 AND 3 = 1"),
    ("SELECT 6 = 3 BETWEEN 0 AND 1", "SELECT (6 = (3 BETWEEN 0 AND 1))", "SELECT 6 = 3 BETWEEN 0 AND 1"),
    ("SELECT 2 < 3 BETWEEN 0 AND 1", "SELECT (2 < (3 BETWEEN 0 AND 1))", "SELECT 2 < 3 BETWEEN 0 AND 1"),
    ("SELECT 0 >= 1 NOT IN (2)", "SELECT (0 >= (1 NOT IN (2)))", "SELECT 0 >= 1 NOT IN (2)"),
    # the prefix operators bind as `~`: over `+` and `**`, under the shifts, `|`, `&` and `||`
    ("SELECT @ -5 >> 1", "SELECT ((@ (-5)) >> 1)", "SELECT @ -5 >> 1"),
    ("SELECT @ -8 | 1", "SELECT ((@ (-8)) | 1)", "SELECT @ -8 | 1"),
    ("SELECT @ -2 + 3", "SELECT (@ ((-2) + 3))", "SELECT @ -2 + 3"),
    ("SELECT @ -2 || 'a'", "SELECT ((@ (-2)) || 'a')", "SELECT @ -2 || 'a'"),
    ("SELECT 1 >> @ -4", "SELECT (1 >> (@ (-4)))", "SELECT 1 >> (@ -4)"),
    # `%`, `/`, `^`, `//` and `^@` are prefix operators too (the binder refuses them: no values, but the
    # grammar reads them)
    ("SELECT >> - a ** % 3 FROM t", "SELECT (>> ((-a) ** (% 3))) FROM t", "SELECT >> (-a ** (% 3)) FROM t"),
    ("SELECT 2 * / 3", "SELECT (2 * (/ 3))", "SELECT 2 * (/ 3)"),
    ("SELECT ^@ 'a' || 'b'", "SELECT ((^@ 'a') || 'b')", "SELECT ^@ 'a' || 'b'"),
    ("SELECT // 8 + 1", "SELECT (// (8 + 1))", "SELECT // 8 + 1"),
])
def test_duckdb_named_operators_group_as_its_engine(sql, grouped, written):
    assert korvel.render_sql(sql, "duckdb", "parenthesized") == grouped
    assert korvel.render_sql(sql, "duckdb") == written
    assert engine_reads("duckdb", sql) and engine_reads("duckdb", written)
    duckdb = pytest.importorskip("duckdb")
    try:
        expected = engine_rows("duckdb", sql)
    except (duckdb.BinderException, duckdb.CatalogException):
        return  # the binder has no such operation or table: the grammar's reading is all there is
    assert engine_rows("duckdb", grouped) == expected == engine_rows("duckdb", written)


@pytest.mark.parametrize("sql, found", [
    # the range predicates do not chain with each other, as duckdb's grammar reads them
    ("SELECT 'a' ~~ 'b' LIKE 'c'", "LIKE"),
    ("SELECT 'a' ~ 'b' ~ 'c'", "~"),
    ("SELECT 2 BETWEEN 1 AND 3 BETWEEN 0 AND 1", "BETWEEN"),
    ("SELECT 1 BETWEEN 0 AND 2 LIKE 1", "LIKE"),
    ("SELECT 'a' GLOB 'b' NOT LIKE 'c'", "NOT"),
    # nor does duckdb read `->` or a LIKE-level operator before an operand
    ("SELECT -> 3", "->"),
    ("SELECT ~~ 'a'", "~~"),
    ("SELECT 1 + !~* 'a'", "!~*"),
])
def test_duckdb_refuses_what_its_grammar_refuses(sql, found):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, "duckdb")
    assert info.value.found == found
    assert not engine_reads("duckdb", sql)


def test_other_dialects_keep_their_grouping():
    # mysql's comparisons share one level; duckdb's `||` binds below `+`
    assert korvel.render_sql("SELECT 0 = 1 < 2", "mysql", "parenthesized") == "SELECT ((0 = 1) < 2)"
    assert korvel.render_sql("SELECT 1 + 2 || 'x'", "duckdb", "parenthesized") == "SELECT ((1 + 2) || 'x')"


# ---------------------------------------------------------------------------
# The class test: every pair of operators against the engine
# ---------------------------------------------------------------------------

OPERATORS = {"sqlite": data.SQLITE, "duckdb": data.DUCKDB, "postgres": data.POSTGRES, "mysql": data.MYSQL}
UNCHAINED = {"duckdb": data.DUCKDB_UNCHAINED, "postgres": data.POSTGRES_UNCHAINED}

# The operands tried, by kind: sqlite converts between numbers and strings itself.
OPERANDS = {
    "sqlite": {"n": ["0", "1", "2", "3", "'a'", "'[2, 3]'"]},
    "duckdb": {"n": ["1", "0", "2"], "s": ["'1'", "'a%'", "'a'"], "l": ["[1]", "[1, 2]"]},
}


def pairs(dialect):
    ops = OPERATORS[dialect]
    return [(a, b) for a in ops if a[1] is not None for b in ops if b[2] is not None]


def texts(first, second, a, b, c):
    """`a op1 b op2 c` and its two groupings."""
    head = first[1].format(a=a)
    tail = second[2].format(c=c)
    return head + b + tail, "(" + head + b + ")" + tail, head + "(" + b + tail + ")"


def korvel_grouping(dialect, raw, left, right):
    """'L', 'R' or 'refused' as korvel reads `raw`, with the refusal's message."""
    try:
        got = korvel.render_sql("SELECT " + raw, dialect, "parenthesized")
    except korvel.SqlParseError as e:
        return "refused", str(e)
    for name, text in (("L", left), ("R", right)):
        try:
            if korvel.render_sql("SELECT " + text, dialect, "parenthesized") == got:
                return name, got
        except korvel.SqlParseError:
            pass
    return "?", got


class Engine:
    """Values of one-column SELECTs on sqlite3 or duckdb; a text the engine's parser refuses is REFUSED,
    any other error stands as its message."""

    REFUSED = "refused"

    def __init__(self, dialect):
        self.db, self.error = engine_connection(dialect)
        self.parse_error = sqlite3.OperationalError
        if dialect == "duckdb":
            import duckdb

            self.parse_error = duckdb.ParserException
        self.sqlite = dialect == "sqlite"

    def value(self, expr):
        try:
            return ("ok", repr(self.db.execute("SELECT " + expr).fetchall()))
        except self.parse_error as e:
            if not self.sqlite or "syntax error" in str(e):
                return self.REFUSED
            return ("error", str(e))
        except self.error as e:
            # a binder's message names the operation and its operands' types, which show the tree too
            return ("error", str(e).split("\n")[0])


def value_grouping(engine, dialect, first, second):
    """The engine's grouping of the pair by value and the operands that show it, or None where no
    operands tried tell the two groupings apart."""
    pools = OPERANDS[dialect]
    pool = lambda kind: pools.get(kind, pools["n"])
    shared = list(dict.fromkeys(pool(first[3]) + pool(second[3])))
    for a, b, c in itertools.product(pool(first[3]), shared, pool(second[3])):
        raw, left, right = texts(first, second, a, b, c)
        # one query for the commonest answers, where the values compare
        same = engine.value(f"({raw}) IS NOT DISTINCT FROM ({left}), ({raw}) IS NOT DISTINCT FROM ({right})")
        if same in (("ok", "[(True, True)]"), ("ok", "[(1, 1)]")):
            continue
        if same in (("ok", "[(True, False)]"), ("ok", "[(1, 0)]")):
            return "L", (a, b, c)
        if same in (("ok", "[(False, True)]"), ("ok", "[(0, 1)]")):
            return "R", (a, b, c)
        vl, vr = engine.value(left), engine.value(right)
        if vl == vr:
            continue
        v = engine.value(raw)
        if v == Engine.REFUSED:
            return "refused", (a, b, c)
        return ("L" if v == vl else "R" if v == vr else "?"), (a, b, c)
    return None, None


def refused_as_the_grammar_says(dialect, first, second, message):
    return "the end of the comparison" in message and any(
        first[0] in group and second[0] in group for group in UNCHAINED.get(dialect, []))


def judge(dialect, first, second, said, operands):
    """The fault of korvel's reading of the pair with `operands` against the engine's `said`, or None."""
    raw, left, right = texts(first, second, *operands)
    mine, shown = korvel_grouping(dialect, raw, left, right)
    if mine == said:
        return None
    if mine == "refused" and said in ("L", "R") and refused_as_the_grammar_says(dialect, first, second, shown):
        return None
    return f"{raw}: the engine {said}, korvel {mine} ({shown})"


ENGINES = {}


def engine_of(dialect):
    if dialect not in ENGINES:
        ENGINES[dialect] = Engine(dialect)
    return ENGINES[dialect]


@pytest.mark.parametrize("dialect", ["sqlite", "duckdb"])
def test_every_operator_pair_groups_as_the_engine_by_value(dialect):
    engine = engine_of(dialect)
    faults = []
    for first, second in pairs(dialect):
        said, operands = value_grouping(engine, dialect, first, second)
        if said is not None:
            faults.append(judge(dialect, first, second, said, operands))
    faults = [f for f in faults if f]
    assert not faults, f"{len(faults)} pairs:\n" + "\n".join(faults)


def pglast_tree(pglast, expr):
    """postgres's parse tree of `SELECT expr` without positions, or REFUSED."""
    try:
        return re.sub(r',?"\w*(location|_start|_end)":-?\d+', "", pglast.parser.parse_sql_json("SELECT " + expr))
    except pglast.parser.ParseError:
        return Engine.REFUSED


def test_every_operator_pair_groups_as_postgres_parses_it():
    pglast = pytest.importorskip("pglast")
    faults = []
    for first, second in pairs("postgres"):
        raw, left, right = texts(first, second, "a", "b", "c")
        trees = [pglast_tree(pglast, t) for t in (raw, left, right)]
        if trees[1] == trees[2]:
            continue
        said = {trees[1]: "L", trees[2]: "R", Engine.REFUSED: "refused"}.get(trees[0], "?")
        faults.append(judge("postgres", first, second, said, ("a", "b", "c")))
    faults = [f for f in faults if f]
    assert not faults, f"{len(faults)} pairs:\n" + "\n".join(faults)


# the forms that make BETWEEN's upper bound a predicate in mysql's expression grammar
MYSQL_PREDICATES = {"BETWEEN", "NOT BETWEEN", "LIKE", "NOT LIKE", "IN", "NOT IN", "REGEXP", "RLIKE", "NOT REGEXP"}


def mysql_manual_grouping(first, second):
    line = {name: i for i, names in enumerate(data.MYSQL_LINES) for name in names}
    if first[0] in ("BETWEEN", "NOT BETWEEN"):
        # the upper bound is a predicate: a bit_expr (the lines down to `|`) or a BETWEEN, LIKE or IN
        return "R" if second[0] in MYSQL_PREDICATES or line[second[0]] <= line["|"] else "L"
    return "L" if line[first[0]] <= line[second[0]] else "R"


def test_every_operator_pair_groups_as_the_mysql_manual_says():
    faults = []
    for first, second in pairs("mysql"):
        faults.append(judge("mysql", first, second, mysql_manual_grouping(first, second), ("a", "b", "c")))
    faults = [f for f in faults if f]
    assert not faults, f"{len(faults)} pairs:\n" + "\n".join(faults)


def operands_read(dialect):
    """The pair texts of the dialect that korvel reads."""
    pools = OPERANDS.get(dialect)
    for first, second in pairs(dialect):
        if pools is None:
            operands = ("a", "b", "c")
        else:
            pool = lambda kind: pools.get(kind, pools["n"])
            operands = (pool(first[3])[1], pool(second[3])[1], pool(second[3])[2 % len(pool(second[3]))])
        raw = "SELECT " + texts(first, second, *operands)[0]
        try:
            yield raw, korvel.render_sql(raw, dialect, "parenthesized")
        except korvel.SqlParseError:
            continue


def target_grouping(sql, source, target):
    try:
        return korvel.render_sql(korvel.transpile(sql, source, target), target, "parenthesized")
    except korvel.RenderError:
        return None


@pytest.mark.parametrize("dialect", ["sqlite", "duckdb", "postgres", "mysql"])
def test_every_operator_pair_round_trips_and_keeps_its_grouping_in_transpile(dialect):
    faults = []
    targets = [d for d in ("sqlite", "duckdb", "postgres", "mysql") if d != dialect]
    for raw, grouped in operands_read(dialect):
        canonical = korvel.render_sql(raw, dialect)
        again = korvel.render_sql(canonical, dialect)
        if korvel.render_sql(canonical, dialect, "parenthesized") != grouped or again != canonical:
            faults.append(f"{raw}: rendered {canonical}")
        for target in targets:
            # the source's grouping written out in parentheses is the grouping the output must have
            written = target_grouping(raw, dialect, target)
            if written is not None and written != target_grouping(grouped, dialect, target):
                faults.append(f"{raw} into {target}: {korvel.transpile(raw, dialect, target)}")
    assert not faults, f"{len(faults)} texts:\n" + "\n".join(faults)


@pytest.mark.parametrize("sql, source, target, written", [
    # sqlite's `==` and BETWEEN share a level; duckdb's BETWEEN does not chain with a comparison
    ("SELECT 0 == 1 BETWEEN 0 AND 1", "sqlite", "duckdb", "SELECT (0 == 1) BETWEEN 0 AND 1"),
    # duckdb's `==` is a comparison, below `&`
    ("SELECT 0 == 1 & 2", "duckdb", "sqlite", "SELECT 0 == 1 & 2"),
    # duckdb's `|`, `&`, `<<` and `>>` bind tighter than `||`; sqlite's `||` tighter than them
    ("SELECT 6 || 3 & 2", "duckdb", "sqlite", "SELECT 6 || (3 & 2)"),
    ("SELECT 0 || 1 << 2", "duckdb", "sqlite", "SELECT 0 || (1 << 2)"),
    ("SELECT 6 || 3 & 2", "sqlite", "duckdb", "SELECT (6 || 3) & 2"),
    ("SELECT 0 || 1 << 2", "sqlite", "duckdb", "SELECT (0 || 1) << 2"),
    # postgres's `||` and `&` share a level
    ("SELECT 1 || 2 & 3", "postgres", "duckdb", "SELECT (1 || 2) & 3"),
    # mysql's BETWEEN upper bound takes the BETWEEN after it
    ("SELECT 5 BETWEEN 0 AND 10 BETWEEN 0 AND 1", "mysql", "duckdb", "SELECT 5 BETWEEN 0 AND (10 BETWEEN 0 AND 1)"),
    ("SELECT 5 BETWEEN 0 AND 10 BETWEEN 0 AND 1", "mysql", "sqlite", "SELECT 5 BETWEEN 0 AND (10 BETWEEN 0 AND 1)"),
    ("SELECT (5 BETWEEN 0 AND 10) BETWEEN 0 AND 1", "duckdb", "mysql", "SELECT (5 BETWEEN 0 AND 10) BETWEEN 0 AND 1"),
    # duckdb's `**` binds as `^`, its `~~` as LIKE; postgres reads both at its symbolic level
    ("SELECT 2 ** 3 * 2", "duckdb", "postgres", "SELECT (2 ** 3) * 2"),
    ("SELECT 'a' ~~ 'b' || 'c'", "duckdb", "postgres", "SELECT 'a' ~~ ('b' || 'c')"),
])
def test_transpile_writes_the_source_grouping_for_the_target(sql, source, target, written):
    assert korvel.transpile(sql, source, target) == written
    if source in ("sqlite", "duckdb") and target in ("sqlite", "duckdb") and "||" not in sql:
        assert engine_rows(target, written) == engine_rows(source, sql)


def test_mysql_between_upper_bound_is_a_predicate():
    shown = {
        "SELECT a BETWEEN 0 AND b LIKE c": "SELECT (a BETWEEN 0 AND (b LIKE c))",
        "SELECT a BETWEEN 0 AND b NOT IN (c) = d": "SELECT ((a BETWEEN 0 AND (b NOT IN (c))) = d)",
        "SELECT a BETWEEN 0 AND b IS NULL": "SELECT ((a BETWEEN 0 AND b) IS NULL)",
        "SELECT (a BETWEEN 0 AND b) LIKE c": "SELECT ((a BETWEEN 0 AND b) LIKE c)",
    }
    for sql, grouped in shown.items():
        assert korvel.render_sql(sql, "mysql", "parenthesized") == grouped
    # a BETWEEN before one keeps its parentheses
    assert korvel.render_sql("SELECT (a BETWEEN 0 AND b) LIKE c", "mysql") == "SELECT (a BETWEEN 0 AND b) LIKE c"
    assert korvel.render_sql("SELECT (a BETWEEN 0 AND b) NOT BETWEEN 1 AND 2", "mysql") == (
        "SELECT (a BETWEEN 0 AND b) NOT BETWEEN 1 AND 2")
    # mysql-test's recorded value of the text is 0: 5 BETWEEN 0 AND (10 BETWEEN 0 AND 1)
    written = korvel.transpile("SELECT 5 BETWEEN 0 AND 10 BETWEEN 0 AND 1", "mysql", "duckdb")
    assert engine_rows("duckdb", written) == [(0,)]


@pytest.mark.parametrize("dialect, sql, refusal", [
    # the IS forms do not chain (postgres reads it as (0 IS NULL) IS NULL)
    ("postgres", "SELECT 0 IS NULL IS NULL", ("the end of the comparison", "IS", 17, 19)),
    # postgres's grammar reads a range predicate after IN, as (1 IN (1)) LIKE 'a'
    ("postgres", "SELECT 1 NOT IN (1) LIKE 'a'", ("the end of the comparison", "LIKE", 20, 24)),
    ("postgres", "SELECT 1 IN (1) IN (true)", ("the end of the comparison", "IN", 16, 18)),
    # no row constructor in parentheses (mysql and sqlite read one)
    ("mysql", "SELECT (1,2,3) = (0,NULL,3)", ("`)`", ",", 9, 10)),
    ("sqlite", "SELECT (1,2,3) = (0,NULL,3)", ("`)`", ",", 9, 10)),
])
def test_forms_the_engine_reads_and_the_grammar_refuses(dialect, sql, refusal):
    assert error(sql, dialect) == refusal
    if dialect != "mysql":
        assert engine_reads(dialect, sql)


# ---------------------------------------------------------------------------
# duckdb's groupings by duckdb's own parse tree (tools/duckdb_operator_tree.py)
# ---------------------------------------------------------------------------

@pytest.fixture(scope="module")
def duckdb_trees():
    duckdb = pytest.importorskip("duckdb")
    return load_tool("duckdb_operator_tree").DuckdbTrees(duckdb)


# The tool counts apart the texts duckdb's parser reads into a tree its
# binder refuses whatever the operands; the engine refuses each of them.
@pytest.mark.parametrize("sql, unbound", [
    ("SELECT - 63 ^@ * + 96", True),
    ("SELECT 1 + * FROM t", True),
    ("SELECT 'a' GLOB 'b' ESCAPE 'x'", True),
    ("SELECT 'a' !~~ 'b' ESCAPE 'x'", True),
    ("SELECT 'a' ~~ 'b' ESCAPE 'x'", False),
    ("SELECT COLUMNS(*) + 1 FROM t", False),
    ("SELECT (*) FROM t", False),
    ("SELECT count(*) FROM t", False),
])
def test_the_texts_duckdb_binds_no_tree_of(duckdb_trees, sql, unbound):
    assert duckdb_trees.binder_refuses(sql) is unbound
    duckdb = pytest.importorskip("duckdb")
    con = duckdb.connect()
    con.execute("CREATE TABLE t (a INT)")
    if unbound:
        with pytest.raises(duckdb.BinderException):
            con.execute(sql)
    else:
        con.execute(sql)


@pytest.mark.parametrize("sql, grouped", [
    # an operator tighter than `~`'s operand binds on the level of `||` where a `~` follows it
    ("SELECT 1 - ~ 0 >> 1", "SELECT (1 - ((~0) >> 1))"),
    ("SELECT a + b * ~ c", "SELECT ((a + b) * (~c))"),
    ("SELECT ~ a + ~ b", "SELECT ((~a) + (~b))"),
    ("SELECT a << ~ b << c", "SELECT ((a << (~b)) << c)"),
    # `->` takes what binds tighter than `||` on its left, all but another arrow on its right
    ("SELECT 1 = '{\"a\":1}'::JSON -> '$.a'", "SELECT (1 = (('{\"a\":1}'::JSON) -> '$.a'))"),
    ("SELECT a LIKE b -> c", "SELECT (a LIKE (b -> c))"),
    ("SELECT NOT a -> b", "SELECT (NOT (a -> b))"),
    ("SELECT a OR b -> c", "SELECT (a OR (b -> c))"),
    ("SELECT a + b -> c", "SELECT ((a + b) -> c)"),
    ("SELECT x -> y OR z", "SELECT (x -> (y OR z))"),
    ("SELECT a -> b ->> c", "SELECT ((a -> b) ->> c)"),
    ("SELECT a -> (b ->> c) = d", "SELECT (a -> ((b ->> c) = d))"),
    ("SELECT (a -> b) = c", "SELECT ((a -> b) = c)"),
    # IN and IS NULL chain on their left; LIKE with ESCAPE, spelled ~~ too
    ("SELECT a IN (b) IN (c)", "SELECT ((a IN (b)) IN (c))"),
    ("SELECT a NOT IN (b) LIKE c", "SELECT ((a NOT IN (b)) LIKE c)"),
    ("SELECT 'a' ~~ 'a' ESCAPE 'x' = true", "SELECT (('a' LIKE 'a' ESCAPE 'x') = true)"),
    ("SELECT a ~~* b ESCAPE c", "SELECT (a ILIKE b ESCAPE c)"),
    ("SELECT a IS DISTINCT FROM b IS NULL", "SELECT ((a IS DISTINCT FROM b) IS NULL)"),
    ("SELECT a IS NULL IS NULL", "SELECT ((a IS NULL) IS NULL)"),
    ("SELECT a IS NULL IS DISTINCT FROM b", "SELECT ((a IS NULL) IS DISTINCT FROM b)"),
    # the bare IN's right side runs from the level of `||` up
    ("SELECT a IN b + c", "SELECT (a IN b + c)"),
    ("SELECT a IN b ** c = d", "SELECT ((a IN b ** c) = d)"),
    # the postfix `!` binds tighter than the operators and prefix forms
    ("SELECT - a !", "SELECT (-(a !))"),
    ("SELECT a + b !", "SELECT (a + (b !))"),
    ("SELECT a ! * b", "SELECT ((a !) * b)"),
    # after IS NULL an arithmetic or bitwise operator reads its right side from the bitwise level up
    ("SELECT a IS NULL + b + c", "SELECT ((a IS NULL) + (b + c))"),
    ("SELECT a IS NULL * b << c", "SELECT ((a IS NULL) * (b << c))"),
    ("SELECT a IS NULL ** b ^ c", "SELECT ((a IS NULL) ** (b ^ c))"),
    ("SELECT x = a IS NULL - b - c", "SELECT (((x = a) IS NULL) - (b - c))"),
    ("SELECT a IS NULL + b || c", "SELECT (((a IS NULL) + b) || c)"),
    ("SELECT (a IS NULL) + b + c", "SELECT (((a IS NULL) + b) + c)"),
    # the zone takes no COLLATE
    ("SELECT a AT TIME ZONE 'UTC' COLLATE NOCASE", "SELECT ((a AT TIME ZONE 'UTC') COLLATE NOCASE)"),
    # a lambda's body ends where duckdb reads no form after it, and the lambda takes the form
    ("SELECT a -> b IS NULL LIKE c", "SELECT ((a -> (b IS NULL)) LIKE c)"),
    ("SELECT a -> b LIKE c IN d", "SELECT ((a -> (b LIKE c)) IN d)"),
    ("SELECT a -> b LIKE c LIKE d", "SELECT ((a -> (b LIKE c)) LIKE d)"),
    ("SELECT a -> b IN (x) + c", "SELECT ((a -> (b IN (x))) + c)"),
    # and takes another arrow after an operation of `||`'s level or looser
    ("SELECT a -> b || c -> d", "SELECT (a -> ((b || c) -> d))"),
    ("SELECT a -> b IS NULL ->> c", "SELECT (a -> ((b IS NULL) ->> c))"),
    ("SELECT a -> b * c -> d", "SELECT ((a -> (b * c)) -> d)"),
    # a bare IN's right side is written with no parenthesis at its start
    ("SELECT a IN b [1] ::INT", "SELECT (a IN b[1]::INTEGER)"),
    ("SELECT a IN b ! * c", "SELECT (a IN b ! * c)"),
    ("SELECT a IN b ! COLLATE NOCASE", "SELECT (a IN b ! COLLATE NOCASE)"),
    ("SELECT a IN b -> c -> d", "SELECT (a IN b -> c -> d)"),
])
def test_duckdb_groups_as_its_parse_tree(sql, grouped, duckdb_trees):
    assert korvel.render_sql(sql, "duckdb", "parenthesized") == grouped
    written = korvel.render_sql(sql, "duckdb")
    assert korvel.render_sql(written, "duckdb") == written
    assert korvel.render_sql(written, "duckdb", "parenthesized") == grouped
    assert duckdb_trees(sql) is not None and duckdb_trees(written) == duckdb_trees(sql)


@pytest.mark.parametrize("sql, found", [
    # GLOB after NOT as without it: no range predicate after it
    ("SELECT a NOT GLOB b LIKE c", "LIKE"),
    ("SELECT a GLOB b LIKE c", "LIKE"),
    # IS DISTINCT FROM is a comparison of the IS level
    ("SELECT a IS DISTINCT FROM b IS NOT DISTINCT FROM c", "IS"),
    # no range predicate after IS NULL or a range predicate, nothing tighter than `=` but `::` after an IN list
    ("SELECT a IS NULL LIKE c", "LIKE"),
    ("SELECT a IS NULL NOT IN (c)", "NOT"),
    ("SELECT a LIKE b IN (c)", "IN"),
    ("SELECT a IN (b) + c", "+"),
    ("SELECT a IN (b)[1]", "["),
])
def test_duckdb_chains_refused_as_duckdb_refuses_them(sql, found, duckdb_trees):
    assert error(sql, "duckdb")[:2] == ("the end of the comparison", found)
    assert duckdb_trees(sql) is None


@pytest.mark.parametrize("sql", [
    "SELECT (a LIKE b) IN c", "SELECT (a ~~ b) IN c", "SELECT (a NOT BETWEEN b AND c) IN d", "SELECT (a GLOB b) IN c",
])
def test_duckdb_writes_a_range_predicate_before_a_bare_in_in_parentheses(sql, duckdb_trees):
    # its grammar chains none with the IN (`a LIKE b IN c` is refused)
    assert korvel.render_sql(sql, "duckdb") == sql
    assert duckdb_trees(sql) is not None and duckdb_trees(sql.replace("(", "", 1).replace(")", "", 1)) is None


@pytest.mark.parametrize("sql", [
    "SELECT a GLOB x ESCAPE c", "SELECT a NOT GLOB x ESCAPE c", "SELECT a ~~~ x ESCAPE c", "SELECT a !~~ x ESCAPE c",
    "SELECT a !~~* x ESCAPE c",
])
def test_duckdb_glob_and_the_negated_like_operators_take_no_escape(sql, duckdb_trees):
    # duckdb's parser makes a three-argument call of them, which its engine has no function for
    assert error(sql, "duckdb")[:2] == ("the end of the operation (GLOB, `~~~`, `!~~` and `!~~*` take no ESCAPE)",
                                        "ESCAPE")
    assert duckdb_trees(sql) is not None
    assert korvel.render_sql("SELECT a ~~ x ESCAPE c", "duckdb") == "SELECT a LIKE x ESCAPE c"


@pytest.mark.parametrize("sql", ["SELECT a || * b", "SELECT a IS NULL ! * b"])
def test_duckdb_reads_a_star_operand_after_an_operator(sql, duckdb_trees):
    # `a || *` (b its alias), and `!` is no postfix operator after IS NULL: no expression holds a star operand
    assert error(sql, "duckdb")[:2] == ("an expression", "*")
    assert duckdb_trees(sql) is not None


def test_a_like_level_operator_is_no_postfix_operator():
    # duckdb reads `a ~~ *` and `b` its alias; `(a ~~) * b` is nothing it reads
    assert error("SELECT a ~~ * b", "duckdb")[:2] == ("an expression", "*")
    assert error("SELECT (a ~~) * b", "duckdb")[:2] == ("an expression", ")")


@pytest.mark.parametrize("sql, written", [
    ("SELECT 1 - ~ 0 >> 1", "SELECT 1 - (~0 >> 1)"),
    ("SELECT a + b * ~ c", "SELECT (a + b) * (~c)"),
    ("SELECT 'a' ~~ 'a' ESCAPE 'x' = true", "SELECT 'a' LIKE 'a' ESCAPE 'x' = true"),
    ("SELECT a IS NULL IS NULL", "SELECT (a IS NULL) IS NULL"),
    ("SELECT a IS DISTINCT FROM b IS NULL", "SELECT (a IS DISTINCT FROM b) IS NULL"),
    ("SELECT a IN (b) IN (c)", "SELECT (a IN (b)) IN (c)"),
    ("SELECT 1 = '{\"a\":1}'::JSON -> '$.a'", "SELECT 1 = '{\"a\":1}'::JSON -> '$.a'"),
    ("SELECT a IS NULL + b + c", "SELECT (a IS NULL) + (b + c)"),
    ("SELECT a AT TIME ZONE 'UTC' COLLATE \"C\"", "SELECT (a AT TIME ZONE 'UTC') COLLATE \"C\""),
])
def test_duckdb_groupings_keep_their_meaning_in_postgres(sql, written):
    assert korvel.transpile(sql, "duckdb", "postgres") == written
    assert engine_reads("postgres", written)
    assert korvel.render_sql(written, "postgres", "parenthesized") == korvel.render_sql(
        korvel.render_sql(sql, "duckdb", "parenthesized"), "postgres", "parenthesized")


def test_a_sample_of_the_operator_texts_groups_as_duckdb_parses_it(duckdb_trees):
    tool = load_tool("duckdb_operator_tree")
    sample = [sql for k, sql in enumerate(tool.texts()) if k % 23 == 0]
    found, count = tool.run(korvel, duckdb_trees, sample)
    assert count > 1500
    faults = [f"{v}: {sql} ({detail})" for v in tool.FAULTS for sql, detail in found[v]]
    assert not faults, "\n".join(faults)
