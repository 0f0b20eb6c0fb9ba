"""Short hostile texts that once cost work doubling per nesting level: every
call gives its result (or its clean error) at depth 32, and the node ids of
texts whose ids fit are those the parser always gave.

The nestings repeat a form that the parser reads ahead and reads again: the
operand after an operator that may be postfix (`a || [`, `a ! [`,
`a || {`, `a | {`), the lenient LIMIT count before `%`, LIMIT subqueries that
are unclosed or fail inside, and duckdb's LIMIT ... BY. Where every level
takes twice the ids of the level inside it, the text needs more ids than a
document can hold, and the error says so.
"""

import hashlib
import re

import pytest

import korvel
from helpers import numbering_free

DEPTHS = (12, 32)


def nest(prefix, opening, leaf, closing, suffix=""):
    return lambda n: prefix + opening * n + leaf + closing * n + suffix


def unclosed(prefix, opening, leaf):
    return lambda n: prefix + opening * n + leaf


LIMIT = "(SELECT 1 LIMIT "

# name -> (dialect, text at depth n)
CASES = {
    "E1 || [": ("duckdb", nest("SELECT ", "a || [", "1", "]")),
    "E1 || [ unclosed": ("duckdb", unclosed("SELECT ", "a || [", "1")),
    "E1 || [ inner error": ("duckdb", nest("SELECT ", "a || [", "1 +", "]")),
    "E1 ! [": ("duckdb", nest("SELECT ", "a ! [", "1", "]")),
    "E1 ! [ inner error": ("duckdb", nest("SELECT ", "a ! [", "1 +", "]")),
    "E1 || {": ("duckdb", nest("SELECT ", "a || {'a': ", "1", "}")),
    "E1 | {": ("duckdb", nest("SELECT ", "a | {'a': ", "1", "}")),
    "E1 | { unclosed": ("duckdb", unclosed("SELECT ", "a | {'a': ", "1")),
    "E2 duckdb": ("duckdb", nest("SELECT 1 LIMIT ", LIMIT, "1", " %)", " %")),
    "E2 lenient": ("lenient", nest("SELECT 1 LIMIT ", LIMIT, "1", " %)", " %")),
    "E2 inner error": ("duckdb", nest("SELECT 1 LIMIT ", LIMIT, "1 +", " %)", " %")),
    "E3 unclosed": ("duckdb", unclosed("SELECT 1 LIMIT ", LIMIT, "1")),
    "E3 inner error": ("duckdb", nest("SELECT 1 LIMIT ", LIMIT, "1 +", ")")),
    "E3 select list": ("duckdb", unclosed("SELECT ", LIMIT, "1")),
    "E4 duckdb": ("duckdb", nest("SELECT 1 LIMIT ", LIMIT, "1", " BY a)", " BY a")),
    "E4 lenient": ("lenient", nest("SELECT 1 LIMIT ", LIMIT, "1", " BY a)", " BY a")),
}


def outcome(call):
    """"ok", "document <digest>" for parse's document (of its numbering-free
    form, which the vocabulary does not move), or the error."""
    try:
        result = call()
    except korvel.KorvelError as e:
        return "%s %s: %s" % (type(e).__name__, getattr(e, "code", ""), e)
    if isinstance(result, str) and result.startswith('{"'):
        return "document " + hashlib.sha256(numbering_free(result).encode()).hexdigest()[:16]
    return "ok"


def calls(dialect, text):
    def render_document():
        korvel.render_document(korvel.parse(text, dialect), dialect)

    return {
        "parse": lambda: korvel.parse(text, dialect),
        "format": lambda: korvel.format(text, dialect),
        "render_sql": lambda: korvel.render_sql(text, dialect),
        "transpile": lambda: korvel.transpile(text, dialect, "postgres"),
        "render_document": render_document,
    }


IDS_RUN_OUT = "needs more node ids than a document can hold"

# (name, depth) -> what parse gives: its document's digest (the documents of
# depth 12 are those the parser gave before its readings were remembered),
# or the error's code and text
EXPECTED_PARSE = {
    ('E1 ! [', 12):
        'document d2ccc38f656433cb',
    ('E1 ! [', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 32..33',
    ('E1 ! [ inner error', 12):
        'SqlParseError syntax: expected an expression, found ] at bytes 70..71',
    ('E1 ! [ inner error', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 22..23',
    ('E1 | {', 12):
        'document ad33a0dd8f5cf1a9',
    ('E1 | {', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 47..48',
    ('E1 | { unclosed', 12):
        'SqlParseError syntax: expected `;` or end of input after a statement, found { at bytes 11..12',
    ('E1 | { unclosed', 32):
        'SqlParseError syntax: expected `;` or end of input after a statement, found { at bytes 11..12',
    ('E1 || [', 12):
        'document 8ddf405e4a7a9017',
    ('E1 || [', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 43..44',
    ('E1 || [ inner error', 12):
        'SqlParseError syntax: expected an expression, found ] at bytes 82..83',
    ('E1 || [ inner error', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 25..26',
    ('E1 || [ unclosed', 12):
        'SqlParseError syntax: expected `]` to close the subscript, found end of input at bytes 80..80',
    ('E1 || [ unclosed', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 25..26',
    ('E1 || {', 12):
        'document 15a78066c09d120c',
    ('E1 || {', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 51..52',
    ('E2 duckdb', 12):
        'document 55003ce1f8c1f54c',
    ('E2 duckdb', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 105..110',
    ('E2 inner error', 12):
        'SqlParseError syntax: expected an expression, found ) at bytes 212..213',
    ('E2 inner error', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 57..62',
    ('E2 lenient', 12):
        'document d28522ee06a2e2bb',
    ('E2 lenient', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 265..270',
    ('E3 inner error', 12):
        'SqlParseError syntax: expected an expression, found ) at bytes 210..211',
    ('E3 inner error', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 57..62',
    ('E3 select list', 12):
        'SqlParseError syntax: expected `)` to close the subquery, found end of input at bytes 200..200',
    ('E3 select list', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 49..54',
    ('E3 unclosed', 12):
        'SqlParseError syntax: expected `)` to close the subquery, found end of input at bytes 208..208',
    ('E3 unclosed', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 57..62',
    ('E4 duckdb', 12):
        'SqlParseError syntax: expected `)` to close the subquery, found BY at bytes 209..211',
    ('E4 duckdb', 32):
        'SqlParseError syntax: expected input whose syntax tree fits in 4294967295 node ids, found input that needs more node ids than a document can hold at bytes 57..62',
    ('E4 lenient', 12):
        'document 1624d3fd6f7e2287',
    ('E4 lenient', 32):
        'document 0772bd28020230e9',
}


@pytest.mark.parametrize(("name", "n"), [(name, n) for name in sorted(CASES) for n in DEPTHS])
def test_every_call_ends_cleanly_with_the_parse_outcome(name, n):
    dialect, build = CASES[name]
    text = build(n)
    parsed = outcome(lambda: korvel.parse(text, dialect))
    assert parsed == EXPECTED_PARSE[name, n]
    for fn, call in calls(dialect, text).items():
        got = outcome(call)
        if fn == "parse":
            continue
        if parsed.startswith("document"):
            # what parses renders, formats and transpiles (or is refused by
            # the target's capability check, never by the parser)
            assert got == "ok" or not got.startswith("SqlParseError"), (fn, got)
        else:
            assert got.startswith("SqlParseError") and got.split(": ", 1)[1] == parsed.split(": ", 1)[1], (fn, got)


# The ids of texts whose ids fit, as the parser gave them before their
# readings were remembered, and then kept for rereads: (text, dialect, every
# node id in document order).
PINNED_IDS = [
    ('SELECT a || [a || [a || [1]]]', 'duckdb',
     [1, 2, 34, 35, 49, 50, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70]),
    ('SELECT a ! [a ! [1]]', 'duckdb',
     [1, 2, 17, 18, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37]),
    ("SELECT a | {'a': a | {'a': 1}}", 'duckdb',
     [1, 2, 19, 20, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40]),
    ('SELECT 1 LIMIT (SELECT 1 LIMIT (SELECT 1 LIMIT 1 %) %) %', 'duckdb',
     [1, 2, 3, 4, 5, 38, 39, 40, 41, 42, 55, 56, 57, 58, 59, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72]),
    ('SELECT 1 LIMIT (SELECT 1 LIMIT (SELECT 1 LIMIT 1 %) %) %', 'lenient',
     [1, 2, 3, 4, 5, 106, 107, 108, 109, 110, 139, 140, 141, 142, 143, 148, 149, 150, 151, 152, 153, 154,
      155, 156, 157, 158]),
    ('SELECT TRIM(TRIM(TRIM(a)))', 'postgres',
     [21, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49]),
    ('SELECT CEIL(CEIL(CEIL(a)))', 'lenient',
     [21, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49]),
    ("SELECT JSON_OBJECT(JSON_OBJECT(JSON_OBJECT('a')))", 'lenient',
     [69, 90, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111]),
    ('SELECT 1 LIMIT (SELECT 1 LIMIT (SELECT 1 LIMIT 1 BY a) BY a) BY a', 'clickhouse',
     [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
      28, 29, 30, 31, 32]),
    ('SELECT TRIM(TRIM(TRIM(TRIM(a))))', 'lenient',
     [45, 66, 75, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97]),
    ('SELECT TRIM(TRIM(x.y) || TRIM(z)) FROM t', 'lenient',
     [28, 32, 33, 34, 35, 36, 37, 38, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66]),
    ('SELECT SUBSTRING(SUBSTRING(SUBSTRING(a, 1), 2), 3)', 'mysql',
     [30, 42, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69,
      70]),
    ('SELECT SUBSTRING(SUBSTRING(SUBSTRING(a)))', 'duckdb',
     [21, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49]),
    ('SELECT OVERLAY(OVERLAY(OVERLAY(a)))', 'lenient',
     [21, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49]),
    ('SELECT FLOOR(FLOOR(FLOOR(a)))', 'duckdb',
     [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19]),
    ("SELECT JSON_OBJECT('k' : JSON_OBJECT('k' : JSON_OBJECT('k' : 'a')))", 'lenient',
     [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 13, 14, 14, 15, 16, 17, 17, 18, 19, 20, 21, 22]),
    ("SELECT JSON_VALUE(a, '$' DEFAULT JSON_VALUE(a, '$' DEFAULT JSON_VALUE(a, '$' DEFAULT 1 ON ERROR) ON ERROR)"
     " ON ERROR)", 'postgres',
     [1, 2, 3, 4, 5, 39, 40, 41, 42, 43, 57, 58, 59, 60, 61, 65, 66, 67, 68, 68, 69, 70, 70, 71, 72, 72, 73, 74,
      75, 76, 77]),
    ("SELECT JSON_VALUE(a, '$' DEFAULT JSON_VALUE(a, '$' DEFAULT 1 ON EMPTY) ON EMPTY DEFAULT 2 ON ERROR)",
     'postgres',
     [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 23, 24]),
]


@pytest.mark.parametrize(("sql", "dialect", "ids"), PINNED_IDS, ids=[p[0][:40] for p in PINNED_IDS])
def test_node_ids_stay_as_they_were(sql, dialect, ids):
    doc = korvel.parse(sql, dialect)
    assert [int(x) for x in re.findall(r'"node_id":(\d+)', doc)] == ids


# Comments inside readings that a reread takes again land where they did.
FORMATTED = [
    ("SELECT TRIM(TRIM((SELECT a /* c1 */ FROM t -- c2\n WHERE b ORDER BY c LIMIT 1)))", 'lenient',
     'SELECT TRIM(TRIM((SELECT a FROM t WHERE b ORDER BY c LIMIT 1))) /* c1 */ -- c2'),
    ("SELECT 1 LIMIT (SELECT a FROM t /* c1 */ WHERE b -- c2\n ORDER BY a"
     " LIMIT (SELECT 1 FROM u /* c3 */ LIMIT 1 %) %) %", 'duckdb',
     'SELECT 1\nLIMIT (SELECT a FROM t WHERE b ORDER BY a LIMIT (SELECT 1 FROM u LIMIT 1%)%)%'
     ' /* c1 */ -- c2\n/* c3 */'),
    ("SELECT a || [a || [(SELECT x FROM t /* c1 */ WHERE y -- c2\n LIMIT 1)]]", 'duckdb',
     'SELECT a || [a || [(SELECT x FROM t WHERE y LIMIT 1)]] /* c1 */ -- c2'),
    ("SELECT 1 LIMIT (SELECT a FROM t /* c1 */ WHERE b LIMIT (SELECT 1 FROM u -- c2\n LIMIT 1)) BY a", 'clickhouse',
     'SELECT 1 LIMIT (SELECT a FROM t WHERE b LIMIT (SELECT 1 FROM u LIMIT 1)) BY a /* c1 */ -- c2'),
]


@pytest.mark.parametrize(("sql", "dialect", "text"), FORMATTED, ids=[f[0][:40] for f in FORMATTED])
def test_comments_in_kept_readings_stay_where_they_were(sql, dialect, text):
    assert korvel.format(sql, dialect) == text


# A reading taken again is taken only where its levels fit under the limit
# from there: one level short of the deepest the text needs, the parse is
# refused as before; at that limit it parses with the same highest id.
AT_THE_LIMIT = [
    ('SELECT ' + 'TRIM(' * 10 + 'a' + ')' * 10, 'lenient', 13, 6145),
    ('SELECT ' + 'a || [' * 10 + '1' + ']' * 10, 'duckdb', 33, 9214),
    ('SELECT 1 LIMIT ' + '(SELECT 1 LIMIT ' * 6 + '1' + ' %)' * 6 + ' %', 'duckdb', 16, 1272),
    ('SELECT 1 LIMIT ' + '(SELECT 1 LIMIT ' * 6 + '1' + ')' * 6, 'clickhouse', 15, 1272),
    ("SELECT " + "JSON_VALUE(a, '$' DEFAULT " * 5 + "1" + " ON ERROR)" * 5, 'postgres', 8, 317),
    ('SELECT ' + 'INTERVAL (' * 6 + '1' + ') DAY TO SECOND' * 6, 'lenient', 15, 259),
]


@pytest.mark.parametrize(("sql", "dialect", "limit", "last_id"), AT_THE_LIMIT, ids=[a[0][:30] for a in AT_THE_LIMIT])
def test_kept_readings_respect_the_recursion_limit(sql, dialect, limit, last_id):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse(sql, dialect, limit - 1)
    assert info.value.code == "recursion_limit_exceeded"
    doc = korvel.parse(sql, dialect, limit)
    assert max(int(x) for x in re.findall(r'"node_id":(\d+)', doc)) == last_id


# Where the ids run out, the error names that cause at every recursion limit,
# and one level less still parses with ids near the end of the range.
@pytest.mark.parametrize("limit", [None, 1000, 2**64 - 1])
def test_running_out_of_node_ids_is_its_own_error(limit):
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.parse("SELECT " + "TRIM(" * 30 + "a" + ")" * 30, "lenient", limit)
    assert info.value.code == "syntax"
    assert info.value.expected == "input whose syntax tree fits in 4294967295 node ids"
    assert info.value.found == "input that needs more node ids than a document can hold"
    doc = korvel.parse("SELECT " + "TRIM(" * 29 + "a" + ")" * 29, "lenient", limit)
    assert max(int(x) for x in re.findall(r'"node_id":(\d+)', doc)) == 3221225473
