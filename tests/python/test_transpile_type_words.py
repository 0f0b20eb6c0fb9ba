"""Each engine's meaning of the type words its dialect reads, one answer per dialect: sqlite's affinity by its rule of
type names (a name holding INT its 8-byte integer; CHAR, CLOB or TEXT text; BLOB bytes; REAL, FLOA or DOUB its
8-byte float; any other name NUMERIC), and the other engines' words with their class and width (FLOAT4 and REAL 4
bytes, FLOAT8 and DOUBLE 8 in duckdb and postgres). Each row runs on both engines where they run here (sqlite3,
duckdb, and a PostgreSQL server the environment names by PGHOST; the postgres rows skip without it).
"""

import pytest

import korvel
from helpers import transpiled
from value_classes import DUCKDB_FLOAT_TEXT, POSTGRES_FLOAT_TEXT, refused_row, rows_on


# ---- the engines' words, written as the target's word of the same class ---------------------------------------

WRITTEN = [
    # the engines' casts of a boolean to INTEGER are 1 alike; postgres has no cast of a boolean to BIGINT
    ("sqlite", "postgres", "SELECT CAST(TRUE AS INT)", "SELECT CAST(TRUE AS INTEGER)"),
    ("sqlite", "postgres", "SELECT CAST(1 = 1 AS INTEGER) + 1", "SELECT CAST(1 = 1 AS INTEGER) + 1"),
    # ... and every other integer name of sqlite its 8-byte integer of the boolean (2147483648 past a 4-byte one):
    # the target's BIGINT of its INTEGER of it; duckdb casts a boolean to BIGINT itself
    ("sqlite", "postgres",
     "SELECT CAST(TRUE AS BIGINT), CAST(1 < 0 AS TINYINT), CAST(1 = 1 AS SMALLINT) + 2147483647, "
     "CAST(NULL = 1 AS MEDIUMINT), CAST(FALSE AS UNSIGNED BIG INT)",
     "SELECT CAST(CAST(TRUE AS INTEGER) AS BIGINT), CAST(CAST(1 < 0 AS INTEGER) AS BIGINT), "
     "CAST(CAST(1 = 1 AS INTEGER) AS BIGINT) + 2147483647, CAST(CAST(NULL = 1 AS INTEGER) AS BIGINT), "
     "CAST(CAST(FALSE AS INTEGER) AS BIGINT)"),
    ("sqlite", "duckdb", "SELECT CAST(TRUE AS BIGINT), CAST(1 = 1 AS SMALLINT) + 2147483647",
     "SELECT CAST(TRUE AS BIGINT), CAST(1 = 1 AS BIGINT) + 2147483647"),
    # sqlite's UNSIGNED BIG INT holds INT: its integer, whose division truncates (0)
    ("sqlite", "duckdb", "SELECT CAST(1 AS UNSIGNED BIG INT) / 2", "SELECT CAST(1 AS BIGINT) // 2"),
    # sqlite's NUMERIC keeps 2.5; postgres's unbounded NUMERIC too, duckdb's DECIMAL(18,3) of no more decimals
    ("sqlite", "postgres", "SELECT CAST(2.5 AS NUMERIC)", "SELECT CAST(2.5 AS NUMERIC)"),
    ("sqlite", "duckdb", "SELECT CAST(2.5 AS NUMERIC), CAST(2.345 AS DECIMAL)",
     "SELECT CAST(2.5 AS NUMERIC), CAST(2.345 AS NUMERIC)"),
    # duckdb's other names of its integers and of its text: SHORT, INTEGRAL, OID (its BIGINT: -1 is -1) and BPCHAR
    # (its VARCHAR, which pads nothing)
    ("duckdb", "postgres",
     "SELECT CAST(7 AS short) / 2, CAST(7 AS integral) * 3, CAST(-1 AS oid) + 1, CAST('ab  ' AS bpchar) || 'x'",
     "SELECT CAST(7 AS SMALLINT) / CAST(2 AS DOUBLE PRECISION), CAST(7 AS INTEGER) * 3, CAST(-1 AS BIGINT) + 1, "
     "CAST('ab  ' AS TEXT) || 'x'"),
    ("duckdb", "sqlite",
     "SELECT CAST(7 AS short) / 2, CAST(7 AS integral) * 3, CAST(-1 AS oid) + 1, CAST('ab  ' AS bpchar) || 'x'",
     "SELECT CAST(7 AS SMALLINT) / CAST(2 AS REAL), CAST(7 AS INTEGER) * 3, CAST(-1 AS BIGINT) + 1, "
     "CAST('ab  ' AS TEXT) || 'x'"),
    # a literal of exactly the scale's decimals: its text is the literal's in both ('123.4', '2.345')
    ("sqlite", "postgres", "SELECT CAST(123.4 AS DECIMAL(4,1)) || ''", "SELECT CAST(123.4 AS NUMERIC(4, 1)) || ''"),
    ("sqlite", "duckdb", "SELECT CAST(2.345 AS DECIMAL) || ''", "SELECT CAST(2.345 AS NUMERIC) || ''"),
    # a division by a NULL is NULL in every float's width
    ("duckdb", "sqlite", "SELECT COUNT(*) / + - CAST(NULL AS REAL)",
     "SELECT COUNT(*) / CAST(+-CAST(NULL AS REAL) AS REAL)"),
    # duckdb's FLOAT4 is its REAL, 4 bytes, and a REAL beside another number a REAL (2.33333325, 0.69999999, true);
    # postgres's REAL beside another number is a double's: the other cast to REAL
    ("duckdb", "postgres", "SELECT CAST(7 AS FLOAT4) / 3", "SELECT CAST(7 AS REAL) / CAST(3 AS REAL)"),
    ("duckdb", "postgres", "SELECT CAST(7 AS REAL) * 0.1", "SELECT CAST(7 AS REAL) * CAST(0.1 AS REAL)"),
    ("duckdb", "postgres", "SELECT CAST(0.1 AS REAL) = 0.1", "SELECT CAST(0.1 AS REAL) = CAST(0.1 AS REAL)"),
    ("duckdb", "postgres", "SELECT CAST(7 AS REAL) + 1, 0.1 < CAST(0.1 AS REAL)",
     "SELECT CAST(7 AS REAL) + CAST(1 AS REAL), CAST(0.1 AS REAL) < CAST(0.1 AS REAL)"),
    # ... and the mirror: postgres's a double's (0.7, false), the other cast to DOUBLE PRECISION
    ("postgres", "duckdb", "SELECT CAST(7 AS REAL) * 0.1, CAST(0.1 AS REAL) = 0.1",
     "SELECT CAST(7 AS REAL) * CAST(0.1 AS DOUBLE PRECISION), CAST(0.1 AS REAL) = CAST(0.1 AS DOUBLE PRECISION)"),
    # sqlite's FLOAT4 and FLOAT64 are its REAL, 8 bytes (16777217, which a 4-byte float cannot hold)
    ("sqlite", "duckdb", "SELECT CAST(16777217 AS FLOAT4)", "SELECT CAST(16777217 AS DOUBLE PRECISION)"),
    ("sqlite", "postgres", "SELECT CAST(16777217 AS FLOAT4), CAST(16777217 AS FLOAT64)",
     "SELECT CAST(16777217 AS DOUBLE PRECISION), CAST(16777217 AS DOUBLE PRECISION)"),
    # sqlite's MONEY, BYTEA, STRING and NUMBER are its NUMERIC affinity (12, not '$12.00' or bytes), which keeps an
    # integer as it is (the target's BIGINT of it) and a fraction (its NUMERIC; a float, for duckdb, whose NUMERIC has
    # 3 decimals, its DOUBLE PRECISION; so is a string spelling a fraction, which it reads as its float)
    ("sqlite", "postgres", "SELECT CAST(12 AS MONEY), CAST(2.5 AS MONEY)",
     "SELECT CAST(12 AS BIGINT), CAST(2.5 AS NUMERIC)"),
    ("sqlite", "duckdb", "SELECT CAST('12' AS BYTEA), CAST('2.5' AS BYTEA)",
     "SELECT CAST('12' AS BIGINT), CAST('2.5' AS DOUBLE PRECISION)"),
    ("sqlite", "duckdb", "SELECT CAST(12 AS STRING), CAST(2.5 AS NUMBER), CAST(CAST(2.5 AS FLOAT4) AS DECIMAL(18,2))",
     "SELECT CAST(12 AS BIGINT), CAST(2.5 AS DOUBLE PRECISION), CAST(CAST(2.5 AS DOUBLE PRECISION) AS NUMERIC(18, 2))"),
    # postgres's cast of a REAL to NUMERIC keeps 6 digits (12345700); of a double precision every digit of the REAL
    ("duckdb", "postgres", "SELECT 12345678::FLOAT::DECIMAL(18,2)",
     "SELECT CAST(12345678::REAL AS DOUBLE PRECISION)::NUMERIC(18, 2)"),
    # sqlite's integer past 64 bits is its float 1e20, duckdb's and postgres's the exact number
    ("sqlite", "duckdb", "SELECT 99999999999999999999", "SELECT 99999999999999999999e0"),
    ("sqlite", "postgres", "SELECT 99999999999999999999", "SELECT CAST(99999999999999999999 AS DOUBLE PRECISION)"),
    # sqlite's literals are 64 bits wide (3000000000), the targets' 4-byte integers overflow
    ("sqlite", "duckdb", "SELECT 1500000000 * 2", "SELECT CAST(1500000000 AS BIGINT) * 2"),
    ("sqlite", "postgres", "SELECT 1500000000 * 2, -1500000000 - 1500000000, 2 * 3",
     "SELECT CAST(1500000000 AS BIGINT) * 2, CAST(-1500000000 AS BIGINT) - 1500000000, 2 * 3"),
    # sqlite's text of its 8-byte float '100.0' and '1.0e+20' (postgres's '100', duckdb's '1e+20'), in the
    # target's call of it
    ("sqlite", "postgres", "SELECT CAST(100 AS FLOAT8) || '', CAST(100 AS DOUBLE) || ''",
     "SELECT %s || '', %s || ''" % (POSTGRES_FLOAT_TEXT.format("CAST(100 AS DOUBLE PRECISION)"),
                                    POSTGRES_FLOAT_TEXT.format("CAST(100 AS DOUBLE PRECISION)"))),
    ("sqlite", "duckdb", "SELECT CAST(1e20 AS REAL) || ''",
     "SELECT %s || ''" % DUCKDB_FLOAT_TEXT.format("CAST(1e20 AS DOUBLE PRECISION)")),
    # postgres's NAME and UNKNOWN are text (sqlite reads the names as its NUMERIC affinity: -129, 100)
    ("postgres", "sqlite", "SELECT CAST('t' AS name), CAST(-129 AS name) || '', COALESCE(NULL, CAST('100' AS unknown), '7')",
     "SELECT CAST('t' AS TEXT), CAST(-129 AS TEXT) || '', COALESCE(NULL, CAST('100' AS TEXT), '7')"),
    ("postgres", "duckdb", "SELECT MIN(CAST('t' AS name)), CAST(2.5 AS name) < '3', CAST('abc' AS unknown)",
     "SELECT MIN(CAST('t' AS TEXT)), CAST(2.5 AS TEXT) < '3', CAST('abc' AS TEXT)"),
    # duckdb's STRING, of a length or none, is its text: sqlite's TEXT (it reads STRING as its NUMERIC affinity)
    ("duckdb", "sqlite", "SELECT CAST('abc' AS STRING), MIN(CAST(8388608 AS STRING(3))), CAST('1e3' AS STRING) || ''",
     "SELECT CAST('abc' AS TEXT), MIN(CAST(8388608 AS TEXT)), CAST('1e3' AS TEXT) || ''"),
    # duckdb's exponent literal is a double, cast to an unsigned integer rounded half to even (2, 4)
    ("duckdb", "postgres", "SELECT CAST(2.5e0 AS UINT32) & -3, CAST(3.5e0 AS USMALLINT)",
     "SELECT CAST(CAST(2.5e0 AS DOUBLE PRECISION) AS BIGINT) & -3, CAST(CAST(3.5e0 AS DOUBLE PRECISION) AS INTEGER)"),
    # a number made text, '0' and '1', and NULL are the same truth in both engines (duckdb false, false, NULL)
    ("duckdb", "sqlite", "SELECT NOT CAST(1 AS VARCHAR), CAST('0' AS TEXT) AND TRUE, NOT CAST(NULL AS STRING)",
     "SELECT NOT CAST(1 AS CHARACTER VARYING), CAST('0' AS TEXT) AND TRUE, NOT CAST(NULL AS TEXT)"),
    ("duckdb", "sqlite", "SELECT CAST(1 < 2 AS STRING)",
     "SELECT CAST(CASE 1 < 2 WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS TEXT)"),
    # postgres's text of bytes is '\x' and their hex digits; sqlite's hex of NULL is '', its quote of it NULL
    ("postgres", "sqlite", "SELECT CAST('\\x4142' AS BYTEA), CAST(CAST('\\x41' AS BYTEA) AS TEXT)",
     "SELECT CAST(X'4142' AS BLOB), CAST(nullif(lower(replace(replace(quote(CAST(X'41' AS BLOB)), 'X''', '\\x'), "
     "'''', '')), 'null') AS TEXT)"),
    ("postgres", "sqlite", "SELECT CAST(CAST('AB' AS BYTEA) AS VARCHAR(3)), CAST(NULL AS BYTEA) || ''",
     "SELECT substr(CAST(nullif(lower(replace(replace(quote(CAST('AB' AS BLOB)), 'X''', '\\x'), '''', '')), 'null') "
     "AS CHARACTER VARYING(3)), 1, 3), nullif(lower(replace(replace(quote(CAST(NULL AS BLOB)), 'X''', '\\x'), "
     "'''', '')), 'null') || ''"),
    ("postgres", "duckdb", "SELECT COALESCE(NULL, CAST('ab' AS BYTEA), NULL) || '', CAST('a' AS BYTEA) || CAST('b' AS TEXT)",
     "SELECT ('\\x' || lower(hex(COALESCE(NULL, CAST('ab' AS BYTEA), NULL)))) || '', "
     "('\\x' || lower(hex(CAST('a' AS BYTEA)))) || CAST('b' AS TEXT)"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('100' AS MEDIUMBLOB) ELSE NULL END || ''",
     "SELECT convert_from(CASE WHEN 1 > 0 THEN CAST('100' AS BYTEA) ELSE NULL END, 'UTF8') || ''"),
    # duckdb's text of a DECIMAL(3,3) is '.100', postgres's '0.100': the 0 taken out or put in by the target's pattern
    ("duckdb", "postgres", "SELECT '0.1'::DECIMAL(3,3)::VARCHAR",
     "SELECT regexp_replace(CAST('0.1'::NUMERIC(3, 3) AS VARCHAR), '^(-?)0\\.', '\\1.')::VARCHAR"),
    ("postgres", "duckdb", "SELECT CAST(CAST('-0.1' AS DECIMAL(3,3)) AS VARCHAR)",
     "SELECT CAST(regexp_replace(CAST(CAST('-0.1' AS NUMERIC(3, 3)) AS VARCHAR), '^(-?)\\.', '\\10.') AS VARCHAR)"),
]


# sqlite's STRING, XML or BINARY in a cast is its NUMERIC affinity: 0 of a string no number leads ('abc', 'true',
# '-x'), the integer 0, which duckdb's and postgres's NUMERIC refuse: their BIGINT of 0
WRITTEN += [
    ("sqlite", target, "SELECT CAST('abc' AS STRING), CAST('true' AS binary) = '7', CAST('-x' AS xml) + 1, "
     "CAST('' AS serial) || '', CAST('t' AS long) & 7",
     "SELECT CAST(0 AS BIGINT), CAST(0 AS BIGINT) = '7', CAST(0 AS BIGINT) + 1, CAST(0 AS BIGINT) || '', "
     "CAST(0 AS BIGINT) & 7")
    for target in ("duckdb", "postgres")]

# postgres's BPCHAR(n) is its CHARACTER(n), cut to the length and padded with blanks ('-12' of -129), which duckdb's
# and sqlite's casts keep whole: written as its CHAR(n) is. sqlite's BPCHAR(3), NVARCHAR or CLOB is its TEXT affinity
# (a name holding CHAR, CLOB or TEXT), the whole text: the target's TEXT, where it means the name otherwise
# (postgres pads BPCHAR(3), knows no NVARCHAR), else as written (duckdb's BPCHAR is its VARCHAR)
WRITTEN += [
    ("postgres", "duckdb", "SELECT MIN(CAST(-129 AS bpchar(3))), CAST('0x10' AS bpchar(3)) || ''",
     "SELECT MIN(substr(CAST(-129 AS bpchar(3)) || '   ', 1, 3)), "
     "rtrim(substr(CAST('0x10' AS bpchar(3)) || '   ', 1, 3), ' ') || ''"),
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST('true' AS bpchar(3)) ELSE '7' END, "
     "MIN(CAST(FALSE AS bpchar(3))), CAST(123.4 AS bpchar(3))",
     "SELECT CASE WHEN 1 > 0 THEN substr(CAST('true' AS bpchar(3)) || '   ', 1, 3) ELSE '7' END, "
     "MIN(substr(CAST(CASE FALSE WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS bpchar(3)) || '   ', 1, 3)), "
     "substr(CAST(123.4 AS bpchar(3)) || '   ', 1, 3)"),
    ("sqlite", "postgres", "SELECT MIN(CAST(-1 AS bpchar(3))), CAST(123.4 AS bpchar(3)), CAST(-1 AS nvarchar(3))",
     "SELECT MIN(CAST(-1 AS TEXT)), CAST(123.4 AS TEXT), CAST(-1 AS TEXT)"),
    ("sqlite", "duckdb", "SELECT CAST(-1 AS bpchar(3)), CAST(-1 AS clob)", "SELECT CAST(-1 AS bpchar(3)), CAST(-1 AS TEXT)"),
    # duckdb's and postgres's intervals alike, of more than a day's hours and of a fraction of a second
    ("duckdb", "postgres", "SELECT CAST('3000000000' AS interval)", "SELECT CAST('3000000000' AS INTERVAL)"),
    ("postgres", "duckdb", "SELECT MIN(CAST('2.5' AS interval))", "SELECT MIN(CAST('2.5' AS INTERVAL))"),
    # postgres's XML is the text it is given; duckdb has no type of that name ("Type with name xml does not
    # exist"): its TEXT, which keeps the text whole
    ("postgres", "duckdb", "SELECT CAST(' 7 ' AS xml), CASE WHEN 1 > 0 THEN CAST('3000000000' AS xml) ELSE 'abc' END, "
     "CAST('<a>x</a>' AS xml) || '', COUNT(CAST(NULL AS xml))",
     "SELECT CAST(' 7 ' AS TEXT), CASE WHEN 1 > 0 THEN CAST('3000000000' AS TEXT) ELSE 'abc' END, "
     "CAST('<a>x</a>' AS TEXT) || '', COUNT(CAST(NULL AS TEXT))"),
    # duckdb's NULLIF of a text beside a number reads the text as the number's type, sqlite's finds them unequal:
    # written where the numbers shown are 1 or more apart, the text's rounds to another integer ('2.5' to 3), or NULL
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(-7.5 AS VARCHAR), 0), NULLIF(CAST(' 7 ' AS TEXT), -3), "
     "NULLIF(CAST(NULL AS VARCHAR), 2), NULLIF(CAST('2.5' AS VARCHAR), 2)",
     "SELECT NULLIF(CAST(-7.5 AS CHARACTER VARYING), 0), NULLIF(CAST(' 7 ' AS TEXT), -3), "
     "NULLIF(CAST(NULL AS CHARACTER VARYING), 2), NULLIF(CAST('2.5' AS CHARACTER VARYING), 2)"),
]


@pytest.mark.parametrize("source, target, sql, text", WRITTEN)
def test_a_type_word_is_the_targets_word_of_the_same_class(source, target, sql, text, postgres_runs):
    assert transpiled(sql, source, target) == text
    assert rows_on(target, text, postgres_runs) == rows_on(source, sql, postgres_runs)


# postgres's JSONB of documents: keys ordered by length and bytes, the last of a key twice, its own blanks, numbers
# as its NUMERIC writes them, escapes read and written again
JSONB_DOCUMENTS = [
    '{"b":1,"a":2}', '{"a":1,"a":2}', '{"aa":1,"b":{"d":[1,2],"c":{}},"a":[]}', '{"é":1,"z":2,"ab":3}',
    '{"b":{"y":1,"x":2},"a":{"b":[{"d":1,"c":2}]}}', '  {"k" : "v" ,  "K":null, "kk"\t:\n[ true , false ]}  ',
    '{"long key":1e-3,"":0}', '{"\\u0041":1,"A":2}', '{"a":"it\'s"}', '[[[[]]]]', '[]', '{}',
    '[1.0,1e2,-0,1.50e1,12e-3,-0.0,1E+2,0.10e-5,123456789012345678901234567890,-12.5E-1,0e5,-0.000e3]',
    '"\\u00e9\\ud83d\\ude00 \\"q\\" \\\\ \\/ \\b\\f\\n\\r\\t \\u0001\\u001F\\u007f"', '"é\\u00e9"',
    'true', 'null', '7', '"x"',
]


@pytest.mark.parametrize("document", JSONB_DOCUMENTS)
def test_a_jsonb_literal_is_postgress_text_of_the_document(document, postgres_runs):
    sql = "SELECT CAST('" + document.replace("'", "''") + "' AS jsonb)"
    text = transpiled(sql, "postgres", "sqlite")
    assert text.startswith("SELECT '")
    assert rows_on("sqlite", text, postgres_runs) == rows_on("postgres", sql + "::text", postgres_runs)


def test_a_jsonb_column_of_a_literal_is_written_as_its_text(postgres_runs):
    sql = "SELECT CAST('{\"b\":1,\"a\":2}' AS jsonb) AS j, '[1.0,1e2]'::jsonb"
    text = transpiled(sql, "postgres", "sqlite")
    assert text == "SELECT '{\"a\": 2, \"b\": 1}' AS j, '[1.0, 100]'"
    assert rows_on("sqlite", text, postgres_runs) == rows_on(
        "postgres", "SELECT CAST('{\"b\":1,\"a\":2}' AS jsonb)::text AS j, '[1.0,1e2]'::jsonb::text", postgres_runs)


# ---- refused: no text of the target gives the source's value --------------------------------------------------

TEXT = "writes the text of the number otherwise than the source engine"
STRING_NUMBER = "compares the string with the number otherwise than the source engine (as text, or as the number it spells)"

REFUSED = [
    # duckdb's text of a DECIMAL(3,3) is '.100', postgres's '0.100', sqlite's printf of it '0.100'
    ("duckdb", "sqlite", "SELECT '0.1'::DECIMAL(3,3)::VARCHAR", TEXT, "`'0.1'::DECIMAL(3,3)` at bytes 7..26"),
    # postgres's MONEY is a fixed point whose text is the locale's currency ('$12.00'): no other engine has its type
    ("postgres", "sqlite", "SELECT CAST(12 AS money)", "has no type of the values of postgres's built-in type",
     "`money` at bytes 18..23"),
    ("postgres", "duckdb", "SELECT CAST(0.5 AS MONEY) || ''", "has no type of the values of postgres's built-in type",
     "`MONEY` at bytes 19..24"),
    # ... nor its geometric types, points and lines in the plane ('(1,2)'): duckdb has no type of those names
    ("postgres", "duckdb", "SELECT CAST(NULL AS point)", "has no type of the values of postgres's built-in type",
     "`point` at bytes 20..25"),
    ("postgres", "duckdb", "SELECT COUNT(CAST(NULL AS polygon))",
     "has no type of the values of postgres's built-in type", "`polygon` at bytes 26..33"),
    ("postgres", "sqlite", "SELECT CAST('(1,2)' AS point)", "has no type of the values of postgres's built-in type",
     "`point` at bytes 23..28"),
    # duckdb's text of bytes keeps the printable ones ('yes'), postgres's is their hex digits ('\x796573')
    ("duckdb", "postgres", "SELECT CAST('yes' AS VARBINARY) || ''",
     "writes the text of bytes otherwise than the source engine", "`CAST('yes' AS VARBINARY)` at bytes 7..31"),
    # postgres joins bytes with bytes, or with a string it reads as bytes, as bytes ('\x78', not '\xx')
    ("postgres", "duckdb", "SELECT CAST('' AS BYTEA) || 'x'",
     "joins the bytes as text, where the source engine joins them as bytes", "`CAST('' AS BYTEA) || 'x'` at bytes 7..31"),
    ("postgres", "sqlite", "SELECT CAST('a' AS BYTEA) || CAST('b' AS BYTEA)",
     "joins the bytes as text, where the source engine joins them as bytes",
     "`CAST('a' AS BYTEA) || CAST('b' AS BYTEA)` at bytes 7..47"),
    # postgres's escape format of bytes (a\\b is a, a backslash and b), which sqlite's cast keeps as written
    ("postgres", "sqlite", "SELECT CAST('a\\\\b' AS BYTEA)",
     "reads other bytes of the string than the source engine's cast", "`'a\\\\b'` at bytes 12..18"),
    # postgres's JSONB makes the document over ('{"a": [2, 3]}'), where sqlite's cast to the name makes a number of
    # it (0): of a column, and of a literal another operation takes (postgres's = of documents: false; sqlite's 0 = 0)
    ("postgres", "sqlite", "SELECT j::jsonb FROM (SELECT '{\"a\":1, \"a\":[2,3]}' AS j) AS t",
     "has no type jsonb, and a cast to it there is a number conversion", "`j::jsonb` at bytes 7..15"),
    ("postgres", "sqlite", "SELECT CAST('{\"a\":1}' AS jsonb) = CAST('{\"a\":2}' AS jsonb)",
     "has no type jsonb, and a cast to it there is a number conversion",
     "`CAST('{\"a\":2}' AS jsonb)` at bytes 34..58"),
    # ... and a document postgres refuses (\u0000)
    ("postgres", "sqlite", "SELECT CAST('\"\\u0000\"' AS jsonb)",
     "has no type jsonb, and a cast to it there is a number conversion",
     "`CAST('\"\\u0000\"' AS jsonb)` at bytes 7..32"),
    # postgres's NAME of a float makes its text as postgres's cast to TEXT does ('10' of 1e1, a numeric)
    ("postgres", "sqlite", "SELECT CAST(1e1 AS name)", TEXT, "`1e1` at bytes 12..15"),
    # duckdb's NULLIF('0.1', 0) reads the text as the integer 0 (NULL), sqlite's finds text unequal to every number
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(0.1 AS national character), 0)", STRING_NUMBER,
     "`NULLIF(CAST(0.1 AS national character), 0)` at bytes 7..49"),
    ("sqlite", "duckdb", "SELECT NULLIF(CAST(0.1 AS VARCHAR), 0)", STRING_NUMBER,
     "`NULLIF(CAST(0.1 AS VARCHAR), 0)` at bytes 7..38"),
    ("duckdb", "sqlite", "SELECT NULLIF(CAST('2.4' AS VARCHAR), 2)", STRING_NUMBER,
     "`NULLIF(CAST('2.4' AS VARCHAR), 2)` at bytes 7..40"),
]


@pytest.mark.parametrize("source, target, sql, words, where", REFUSED)
def test_a_type_word_the_target_has_no_spelling_of_is_refused(source, target, sql, words, where, postgres_runs):
    refused_row(source, target, sql, words, where, postgres_runs)


# ---- names of no engine here, and sources without one --------------------------------------------------------

@pytest.mark.parametrize("source, target, sql, text", [
    # sqlite's FLOAT64 is its 8-byte float, POINT (holding INT) its integer: neither a name the target lacks
    # (FLOAT64) nor postgres's geometric POINT
    ("sqlite", "duckdb", "SELECT CAST(b AS FLOAT64), CAST(a AS POINT) FROM t",
     "SELECT CAST(b AS DOUBLE PRECISION), CAST(a AS BIGINT) FROM t"),
    ("sqlite", "postgres", "SELECT CAST(b AS FLOAT64), CAST(a AS POINT) FROM t",
     "SELECT CAST(b AS DOUBLE PRECISION), CAST(a AS BIGINT) FROM t"),
    ("sqlite", "postgres", "SELECT CAST(a AS FLOAT8), CAST(b AS STRING) FROM t",
     "SELECT CAST(a AS DOUBLE PRECISION), CAST(b AS NUMERIC) FROM t"),
    ("sqlite", "mysql", "SELECT CAST(a AS FLOAT8) FROM t", "SELECT CAST(a AS DOUBLE) FROM t"),
    # a column's type is the schema's word, kept as written
    ("sqlite", "postgres", "CREATE TABLE t (a FLOAT8, b STRING)", "CREATE TABLE t (a FLOAT8, b STRING)"),
    # the cast of a boolean keeps the target's cast words (mysql's SIGNED)
    ("sqlite", "mysql", "SELECT CAST(1 = 1 AS INTEGER) + 1", "SELECT CAST(1 = 1 AS SIGNED) + 1"),
    # postgres's INT4 and FLOAT8 are its INTEGER and DOUBLE PRECISION
    ("postgres", "duckdb", "SELECT CAST(a AS INT4), CAST(a AS FLOAT8) FROM t",
     "SELECT CAST(a AS INTEGER), CAST(a AS DOUBLE PRECISION) FROM t"),
    # lenient has no engine: it reads mysql's INT UNSIGNED as the type the words make
    ("mysql", "lenient", "CREATE TABLE t1 (c1 INT UNSIGNED)", "CREATE TABLE t1 (c1 INTEGER UNSIGNED)"),
])
def test_a_type_word_is_written_by_its_engines_meaning(source, target, sql, text):
    assert transpiled(sql, source, target) == text


# mysql's shifts are of 64 bits: 1 << 32 is 4294967296 (its bit functions page), postgres's 1 << 32 is 1
def test_a_mysql_shift_keeps_its_64_bits(postgres_runs):
    text = transpiled("SELECT 1 << 32", "mysql", "postgres")
    assert text == "SELECT CAST(1 AS BIGINT) << 32"
    assert rows_on("postgres", text, postgres_runs) == [(("n", "4.2949673e+09"),)]


# each engine's meaning of the words, asked of it: duckdb's typeof, postgres's pg_typeof, sqlite's typeof of a cast
@pytest.mark.parametrize("word, meant", [
    ("FLOAT4", "FLOAT"), ("REAL", "FLOAT"), ("FLOAT8", "DOUBLE"), ("DOUBLE", "DOUBLE"),
    ("INT2", "SMALLINT"), ("INT4", "INTEGER"), ("INT8", "BIGINT"), ("SHORT", "SMALLINT"), ("INTEGRAL", "INTEGER"),
    ("OID", "BIGINT"), ("BPCHAR", "VARCHAR"), ("INT1", "TINYINT"), ("TIMESTAMP_US", "TIMESTAMP"), ("GUID", "UUID"),
])
def test_duckdb_means_the_word_so(word, meant):
    duckdb = pytest.importorskip("duckdb")
    assert duckdb.connect().execute(f"SELECT typeof(CAST(1 AS {word}))").fetchone()[0] == meant


@pytest.mark.parametrize("word, meant", [
    ("FLOAT4", "real"), ("REAL", "real"), ("FLOAT8", "double precision"), ("INT2", "smallint"), ("INT4", "integer"),
    ("INT8", "bigint"), ("BPCHAR(3)", "character"),
])
def test_postgres_means_the_word_so(word, meant, postgres_runs):
    assert rows_on("postgres", f"SELECT pg_typeof(CAST(1 AS {word}))::text", postgres_runs) == [(("s", meant),)]


# sqlite's affinity asked by its casts: INTEGER makes 2 of '2.5', REAL 2.5 of '2.5' and 12.0 of '12', NUMERIC 2.5
# and 12
@pytest.mark.parametrize("word, meant", [
    ("POINT", "integer"), ("UNSIGNED BIG INT", "integer"), ("FLOAT4", "real"), ("FLOAT64", "real"),
    ("DOUBLE", "real"), ("STRING", "numeric"), ("MONEY", "numeric"), ("BYTEA", "numeric"), ("NUMBER", "numeric"),
])
def test_sqlite_means_the_word_by_its_affinity(word, meant):
    import sqlite3

    stored = sqlite3.connect(":memory:").execute(
        f"SELECT typeof(CAST('2.5' AS {word})), typeof(CAST('12' AS {word}))").fetchone()
    assert stored == {"integer": ("integer", "integer"), "real": ("real", "real"), "numeric": ("real", "integer")}[meant]
