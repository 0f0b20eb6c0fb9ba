"""The forms whose value the target computes otherwise than the source engine, and that no text of the target
gives (a CASE or COALESCE of booleans, of a float and a string; NULLIF's comparison; aggregates over one value; a
cast to a wide integer and type names each engine means its own way), refused with words that say so: each row
runs the source's text on both engines where they run here (sqlite3, duckdb, and a PostgreSQL server that the
environment names by PGHOST; the postgres rows skip without it), and a row the target's engine runs gives another
value or raises.
"""

import pytest

from value_classes import BYTES, OTHER_NUMBER, STRING_NUMBER, TEXT, refused_row

NULLIF_TYPED = "gives the NULLIF of a string and a number the number's type, where the source engine keeps the string"
NULLIF_BOOLEAN = "gives the NULLIF of a string and a boolean the boolean type, where the source engine keeps the " \
    "string"
NULLIF_INFINITY = "holds no exact number of the infinity or NaN the source engine reads the string as"
NO_MONEY = "has no type of the values of postgres's built-in type"
NO_NUMBER_OF_INFINITY = "gives NULL where the source engine's arithmetic of an infinity gives no number (NaN)"
ROUNDED = "rounds the number to the scale, where the source engine's cast keeps it"
WRAP = "does not wrap a negative integer around as postgres's cast to OID does (CAST(-1 AS oid) is 4294967295)"
BYTES_APART = "finds the bytes never equal to the string, all text before them, where the source engine compares them " \
    "as bytes"


BOOLEAN_READ = "reads the string as a boolean, where the source engine compares the integer of the boolean with text"
BRANCHES_ONE_FRACTION = "takes the branches of an integer and a fraction as one fraction, where the source engine " \
    "divides the branch taken as it is"
TEXT_BESIDE_TRUTH = "compares the text with the integer of the boolean, where the source engine reads the text as a " \
    "boolean word"


REFUSED = [
    # sqlite's '7' << 100 shifts its 64-bit integer past the width (0); postgres's 4-byte 7 by 100 mod 32 (112)
    ("sqlite", "postgres", "SELECT '7' << 100", "shifts otherwise than the source engine by a negative count, past the "
     "integer's width or from a negative number", "`'7' << 100` at bytes 7..17"),
    # duckdb's AVG of a DECIMAL is a double, written in its shortest digits ('9.223372036854776e+18'); sqlite's in
    # 15 ('9.22337203685478e+18'); and so is its MAX of a double
    ("duckdb", "sqlite", "SELECT AVG(CAST(9223372036854775807 AS dec(38,10))) || ''", TEXT,
     "`AVG(CAST(9223372036854775807 AS dec(38,10)))` at bytes 7..51"),
    ("duckdb", "sqlite", "SELECT MAX(CAST(1e20 AS DOUBLE)) || ''", TEXT, "`MAX(CAST(1e20 AS DOUBLE))` at bytes 7..32"),
    # postgres's double's text of '7.0' is '7', sqlite's string's '7.0'
    ("postgres", "sqlite", "SELECT COALESCE(NULL, CAST(NULL AS float8), '7.0') || ''", TEXT,
     "`COALESCE(NULL, CAST(NULL AS float8), '7.0')` at bytes 7..50"),
    # duckdb's CASE and COALESCE of a FLOAT and a double literal is a double, of a whole number '7.0'; postgres's
    # 1e1 is a numeric, its CASE a REAL, whose double is '7'
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS float4) ELSE 1e1 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(7 AS float4) ELSE 1e1 END` at bytes 7..58"),
    ("postgres", "duckdb", "SELECT COALESCE(NULL, CAST(7 AS float4), 1e1) || ''", TEXT,
     "`COALESCE(NULL, CAST(7 AS float4), 1e1)` at bytes 7..45"),
    # postgres's COALESCE of a NUMERIC(5,2) and '7' is its unbounded numeric '7'; duckdb's the DECIMAL(5,2) '7.00'
    ("postgres", "duckdb", "SELECT COALESCE(NULL, CAST(NULL AS numeric(5,2)), '7') || ''", TEXT,
     "`COALESCE(NULL, CAST(NULL AS numeric(5,2)), '7')` at bytes 7..54"),
    # postgres's CASE of '007' and an integer is the integer 7 ('7'), sqlite's the string
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN '007' ELSE 2 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN '007' ELSE 2 END` at bytes 7..44"),
    # postgres's 1e1 is the numeric 10 ('10'), sqlite's NUMERIC keeps its float 10.0 ('10.0')
    ("postgres", "sqlite", "SELECT CAST(1e1 AS decimal) || ''", TEXT, "`CAST(1e1 AS decimal)` at bytes 7..27"),
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(1e1 AS decimal) ELSE 0 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(1e1 AS decimal) ELSE 0 END` at bytes 7..59"),
    # postgres's MONEY of 1.5e-7 is 0.00, equal to '0'; sqlite's NUMERIC affinity keeps the number
    ("postgres", "sqlite", "SELECT CAST(1.5e-7 AS money) = '0'", NO_MONEY, "`money` at bytes 22..27"),
    ("postgres", "sqlite", "SELECT CAST(1.005 AS money) = '1.01'", NO_MONEY, "`money` at bytes 21..26"),
    ("postgres", "sqlite", "SELECT CAST('1.005' AS money) = '1.01'", NO_MONEY, "`money` at bytes 23..28"),
    # ... compared with a string of its own number, which one engine's text of it may be
    ("postgres", "sqlite", "SELECT CAST(1.5e-7 AS text) = '1.5e-07'", TEXT, "`1.5e-7` at bytes 12..18"),
    # postgres's numeric of '2.50' beside 1e1 is '2.50', duckdb's double '2.5'
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN '2.50' ELSE 1e1 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN '2.50' ELSE 1e1 END` at bytes 7..47"),
    # postgres's NUMERIC of no precision as a CASE branch: duckdb makes the branches' widest DECIMAL ('-129.0')
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(-129 AS decimal) ELSE 2.5 END || ''",
     "has no DECIMAL of unbounded precision, which postgres's is", "`decimal` at bytes 41..48"),
    # ... and beside a string under arithmetic, which duckdb takes as no DECIMAL (its double, or no `*` at all)
    ("postgres", "duckdb", "SELECT CAST(9223372036854775807 AS numeric) % '7'",
     "has no DECIMAL of unbounded precision, which postgres's is", "`numeric` at bytes 35..42"),
    # ... made text, 'Infinity' (sqlite's 'Inf')
    ("postgres", "sqlite", "SELECT CAST('inf' AS numeric) || ''", TEXT, "`CAST('inf' AS numeric)` at bytes 7..29"),
    # an infinity times 0, or less an infinity, is NaN in postgres and duckdb, NULL in sqlite (which has no NaN)
    ("postgres", "sqlite", "SELECT CAST('inf' AS float8) * 0", NO_NUMBER_OF_INFINITY,
     "`CAST('inf' AS float8) * 0` at bytes 7..32"),
    ("postgres", "sqlite", "SELECT CAST('-inf' AS numeric) - CAST('-inf' AS numeric)", NO_NUMBER_OF_INFINITY,
     "`CAST('-inf' AS numeric) - CAST('-inf' AS numeric)` at bytes 7..56"),
    ("duckdb", "sqlite", "SELECT CAST('inf' AS DOUBLE) * 0", NO_NUMBER_OF_INFINITY,
     "`CAST('inf' AS DOUBLE) * 0` at bytes 7..32"),
    # ... but where the whole number is taken, duckdb's '3.0', postgres's '3'; and the double of 1e20, sqlite's
    # '1.0e+20', duckdb's '1e+20'
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN 3 ELSE CAST(99999999999999999999 AS float8) END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN 3 ELSE CAST(99999999999999999999 AS float8) END` at bytes 7..75"),
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN 1e20 ELSE 2 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN 1e20 ELSE 2 END` at bytes 7..43"),
    # duckdb's remainder of its double 1e1 and an integer past 53 bits is of the doubles (0.0), postgres's of numerics
    # (9), and it has none of a float
    ("duckdb", "postgres", "SELECT 99999999999999999999 % 1e1", "has no remainder of a float",
     "`99999999999999999999 % 1e1` at bytes 7..33"),
    # postgres's cast to unknown is the literal, which the division reads as a numeric (Infinity); sqlite's text
    # 'inf' is 0
    ("postgres", "sqlite", "SELECT CAST('inf' AS unknown) / 2.5", OTHER_NUMBER,
     "`CAST('inf' AS unknown) / 2.5` at bytes 7..35"),
    # NULLIF compares a string with a number as `=` does, of no affinity in sqlite: 7 there, NULL in the others
    ("postgres", "sqlite", "SELECT NULLIF(CAST(7 AS decimal(3,0)), '7') / 2", STRING_NUMBER,
     "`NULLIF(CAST(7 AS decimal(3,0)), '7')` at bytes 7..43"),
    ("sqlite", "duckdb", "SELECT NULLIF(7, '7')", STRING_NUMBER, "`NULLIF(7, '7')` at bytes 7..21"),
    # a CASE whose branch taken is a NULL cast to bytes holds no bytes: its string branch beside the number is
    # postgres's number, which 'abc' is not (its text as it stands: "operator does not exist: bytea = integer")
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS blob) ELSE 'abc' END = 7", STRING_NUMBER,
     "`CASE WHEN 1 > 0 THEN CAST(NULL AS blob) ELSE 'abc' END = 7` at bytes 7..65"),
    # duckdb's IN and BETWEEN give a text beside a boolean and an integer their one type, an integer ('.5' rounded
    # to 1, equal to TRUE's 1); sqlite compares the text's characters with the integer's ('1')
    ("duckdb", "sqlite", "SELECT CAST('.5' AS varchar) IN (TRUE, 7)", STRING_NUMBER,
     "`CAST('.5' AS varchar) IN (TRUE, 7)` at bytes 7..41"),
    ("duckdb", "sqlite", "SELECT TRUE IN (CAST('.5' AS varchar), 7)", STRING_NUMBER,
     "`TRUE IN (CAST('.5' AS varchar), 7)` at bytes 7..41"),
    ("sqlite", "postgres", "SELECT NULLIF(CAST(7 AS INTEGER), '7')", STRING_NUMBER,
     "`NULLIF(CAST(7 AS INTEGER), '7')` at bytes 7..38"),
    # duckdb's IN of a boolean and an integer is of one type, an integer: '.5' is 1 there, equal to TRUE; sqlite's
    # string is unequal to every number
    ("duckdb", "sqlite", "SELECT '.5' IN (TRUE, 7)", STRING_NUMBER, "`'.5' IN (TRUE, 7)` at bytes 7..24"),
    ("duckdb", "sqlite", "SELECT '1' IN (7, FALSE, TRUE)", STRING_NUMBER, "`'1' IN (7, FALSE, TRUE)` at bytes 7..30"),
    # duckdb's and sqlite's NULLIF of a string and a number is the string, postgres's of the number's type
    ("duckdb", "postgres", "SELECT NULLIF('7', -3)", NULLIF_TYPED, "`NULLIF('7', -3)` at bytes 7..22"),
    ("sqlite", "postgres", "SELECT NULLIF('123.4', 2.5)", NULLIF_TYPED, "`NULLIF('123.4', 2.5)` at bytes 7..27"),
    # ... and beside a boolean postgres's is the boolean (false of 'f'), duckdb's and mysql's the string
    ("duckdb", "postgres", "SELECT NULLIF('f', TRUE)", NULLIF_BOOLEAN, "`NULLIF('f', TRUE)` at bytes 7..24"),
    ("duckdb", "postgres", "SELECT NULLIF('yes', 1 > 2)", NULLIF_BOOLEAN, "`NULLIF('yes', 1 > 2)` at bytes 7..27"),
    # postgres reads an infinity or NaN beside a fraction as its NUMERIC's (NULLIF('inf', 1e1) is 'Infinity'),
    # which duckdb's DECIMAL does not hold: its NULLIF keeps the string ('inf'), its cast of it fails
    ("postgres", "duckdb", "SELECT NULLIF('inf', 1e1)", NULLIF_INFINITY, "`NULLIF('inf', 1e1)` at bytes 7..25"),
    ("postgres", "duckdb", "SELECT NULLIF('-inf', 1e1)", NULLIF_INFINITY, "`NULLIF('-inf', 1e1)` at bytes 7..26"),
    ("postgres", "duckdb", "SELECT NULLIF(' Infinity', 2e0)", NULLIF_INFINITY,
     "`NULLIF(' Infinity', 2e0)` at bytes 7..31"),
    # sqlite's CASE of an integer taken beside a float, which duckdb takes as one float (exact within 53 bits only,
    # of an integer the text does not show)
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN 7 + 0 ELSE CAST(2 AS REAL) END / 2",
     "takes the branches of an integer and a fraction as one fraction, where the source engine divides the branch "
     "taken as it is", "`CASE WHEN 1 > 0 THEN 7 + 0 ELSE CAST(2 AS REAL) END / 2` at bytes 7..62"),
    # ... and the rounding seen by a comparison beside an OR that 0 does not decide: 2.56 in duckdb, 2.555 in sqlite
    ("sqlite", "duckdb", "SELECT CAST(2.555 AS numeric(3,2)) = 2.56 OR 0", ROUNDED,
     "`CAST(2.555 AS numeric(3,2))` at bytes 7..34"),
    # ... and past a double's 15 digits of the integer part and the scale, whose cast duckdb takes of the double's
    # binary digits (1e20 in DECIMAL(38,10) is 100000000000000000000.4624838656 there, % 2 0.46; sqlite's 1.0)
    ("sqlite", "duckdb", "SELECT CAST(1e20 AS numeric(38,10)) % 2", ROUNDED,
     "`CAST(1e20 AS numeric(38,10)) % 2` at bytes 7..39"),
    # ... and where the item sees it: a truth the rounding makes 0, a number between the two, one past the precision
    ("sqlite", "duckdb", "SELECT NOT CAST(0.1 AS numeric(3,0))", ROUNDED, "`CAST(0.1 AS numeric(3,0))` at bytes 11..36"),
    ("sqlite", "duckdb", "SELECT CAST(1.005 AS dec(5,2)) IN (1.01, 7)", ROUNDED,
     "`CAST(1.005 AS dec(5,2))` at bytes 7..30"),
    ("sqlite", "postgres", "SELECT CAST('2.5' AS numeric(3,0)) BETWEEN 2.6 AND 10", ROUNDED,
     "`CAST('2.5' AS numeric(3,0))` at bytes 7..34"),
    ("sqlite", "duckdb", "SELECT CAST(123.4 AS dec(2,0)) IS NULL", ROUNDED, "`CAST(123.4 AS dec(2,0))` at bytes 7..30"),
    # ... a tie of the digits the scaled double misses (601236.205335 is 601236.20534 there), and a number past the
    # double's integers at the scale (12345678901234566.5 is 12345678901234567 there, sqlite's 12345678901234566)
    ("sqlite", "duckdb", "SELECT CAST(601236.205335 AS dec(11,5)) IN (601236.20534, 7)", ROUNDED,
     "`CAST(601236.205335 AS dec(11,5))` at bytes 7..39"),
    ("sqlite", "postgres", "SELECT CAST(12345678901234566.5 AS decimal(38,0)) IN (12345678901234567, 1)", ROUNDED,
     "`CAST(12345678901234566.5 AS decimal(38,0))` at bytes 7..49"),
    # postgres's cast to OID of an operand whose integer the text does not show, which it wraps where negative
    ("postgres", "duckdb", "SELECT CAST(-7 + 0 AS oid)", WRAP, "`CAST(-7 + 0 AS oid)` at bytes 7..26"),
    ("postgres", "sqlite", "SELECT CAST(CAST('-7' AS int4) AS oid)", WRAP,
     "`CAST(CAST('-7' AS int4) AS oid)` at bytes 7..38"),
    # sqlite's cast of a string to an integer is its leading digits (1 of '1e1', 0 of '0x10'), the text written
    # for duckdb their number, beside which duckdb's IN fails to read 'abc' as a number
    ("sqlite", "duckdb", "SELECT CAST('1e1' AS int) IN ('abc', 10)", STRING_NUMBER,
     "`CAST('1e1' AS int) IN ('abc', 10)` at bytes 7..40"),
    ("sqlite", "duckdb", "SELECT CAST('0x10' AS integer) IN ('abc', 16)", STRING_NUMBER,
     "`CAST('0x10' AS integer) IN ('abc', 16)` at bytes 7..45"),
    # sqlite's text is before every blob, and its blob after every text: not so of the bytes compared as bytes
    ("sqlite", "duckdb", "SELECT 'AB' < CAST(X'4142' AS BLOB)", BYTES, "`'AB' < CAST(X'4142' AS BLOB)` at bytes 7..35"),
    ("duckdb", "sqlite", "SELECT CAST(X'41' AS BLOB) > 'zzz'", BYTES_APART, "`CAST(X'41' AS BLOB) > 'zzz'` at bytes 7..34"),
    ("duckdb", "sqlite", "SELECT CAST('7' AS blob) IN ('7', 7)", BYTES_APART,
     "`CAST('7' AS blob) IN ('7', 7)` at bytes 7..36"),
    ("sqlite", "duckdb", "SELECT CAST('A' AS BLOB) BETWEEN 'A' AND 'B'", BYTES,
     "`CAST('A' AS BLOB) BETWEEN 'A' AND 'B'` at bytes 7..44"),
    # ... and so is NULLIF's comparison of them: sqlite's NULLIF of the blob beside the string is the blob
    ("sqlite", "duckdb", "SELECT NULLIF(CAST('7' AS BLOB), '7')", BYTES, "`NULLIF(CAST('7' AS BLOB), '7')` at bytes 7..37"),
    ("duckdb", "sqlite", "SELECT NULLIF(CAST('7' AS BLOB), '7')", BYTES_APART,
     "`NULLIF(CAST('7' AS BLOB), '7')` at bytes 7..37"),
    # sqlite's NULLIF of a string beside a truth value is the string ('t'); duckdb's and postgres's read it as a
    # boolean word (NULL of TRUE), and postgres's of a string first is the boolean (false of 'f')
    ("sqlite", "duckdb", "SELECT NULLIF('t', TRUE)", BOOLEAN_READ, "`NULLIF('t', TRUE)` at bytes 7..24"),
    ("sqlite", "postgres", "SELECT NULLIF('f', TRUE)", BOOLEAN_READ, "`NULLIF('f', TRUE)` at bytes 7..24"),
    ("duckdb", "sqlite", "SELECT NULLIF(TRUE, 't')", TEXT_BESIDE_TRUTH, "`NULLIF(TRUE, 't')` at bytes 7..24"),
    # duckdb's = of a NULL on its left is NULL beside any operand, but its CASE of a typed text's NULL beside a
    # number binds no type ("Cannot mix values of type INTEGER_LITERAL and VARCHAR")
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS bpchar) ELSE 2 END = 7", STRING_NUMBER,
     "`CASE WHEN 1 > 0 THEN CAST(NULL AS bpchar) ELSE 2 END = 7` at bytes 7..63"),
    # sqlite's COALESCE of an integer past 2^53 beside a float is the integer, divided as one; duckdb's the double
    # that rounds it (9.223372036854776e18, past its BIGINT's range), whose quotient below 2^53 keeps a fraction
    # (30.744573456182586, sqlite's 30)
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(92233720368547758 AS long), 1e1) / 3000000000000000",
     BRANCHES_ONE_FRACTION, "`COALESCE(NULL, CAST(92233720368547758 AS long), 1e1) / 3000000000000000` at bytes 7..78"),
]


@pytest.mark.parametrize("source, target, sql, words, where", REFUSED)
def test_a_value_the_target_computes_otherwise_is_refused(source, target, sql, words, where, postgres_runs):
    refused_row(source, target, sql, words, where, postgres_runs)
