"""The value classes transpile refuses: the target computes another value than the source engine and has no
spelling of the source's, which the source's text as it stands shows on both engines where they run here.
"""

import pytest

from value_classes import (BOOLEAN, BRANCHES, BYTES, CAST_NUMBER, FLOAT_WIDTH, INFINITE_QUOTIENT, JOINED, NO_NUMBER, NULLIF, NUMBER_TRUTH,
                           OTHER_NUMBER, PAST_FLOAT, REMAINDER, ROUNDS, SHIFT, STRING_BRANCH, STRING_NUMBER, TEXT,
                           TRUTH, refused_row, written_with_sources_value)


# ---- refused: the target computes another value, and has no spelling of the source's -----------------------------

# sqlite's blob compared with a number (BytesBesideNumber)
BYTES_NUMBER = "compares no bytes with a number, where the source engine puts every blob after every number"

REFUSED = [
    # sqlite 0, the text unchanged 0.1948; the branches' double, which keeps an integer within 53 bits only, has
    # no BIGINT of the branch taken where the text does not show its integer (a BIGINT of one it shows is written)
    ("sqlite", "postgres", "SELECT CASE WHEN 1 = 0 THEN CAST(1.5 AS REAL) ELSE 15 + 0 END / 77", BRANCHES,
     "`CASE WHEN 1 = 0 THEN CAST(1.5 AS REAL) ELSE 15 + 0 END / 77` at bytes 7..66"),
    # sqlite's NULLIF is its first argument's integer; postgres's the common type of both: under a sign it is not
    # written as postgres's BIGINT of it
    ("sqlite", "postgres", "SELECT -NULLIF(53, AVG(80)) / -71", NULLIF, "`-NULLIF(53, AVG(80)) / -71` at bytes 7..33"),
    # booleans against text: sqlite 0, the others true
    ("sqlite", "duckdb", "SELECT TRUE = 'true'", BOOLEAN, "`TRUE = 'true'` at bytes 7..20"),
    ("sqlite", "postgres", "SELECT FALSE = 'f'", BOOLEAN, "`FALSE = 'f'` at bytes 7..18"),
    ("sqlite", "postgres", "SELECT 'yes' = TRUE", BOOLEAN, "`'yes' = TRUE` at bytes 7..19"),
    ("sqlite", "duckdb", "SELECT (1 < 2) = 't'", BOOLEAN, "`(1 < 2) = 't'` at bytes 7..20"),
    # a cast to text ordered beside a truth value: sqlite orders the text beside '1' by its bytes (1), duckdb
    # reads the word as a boolean (false: 'yes' is true), postgres has no `<` of the two
    ("sqlite", "duckdb", "SELECT CAST('yes' AS NCHAR) > TRUE", BOOLEAN, "`CAST('yes' AS NCHAR) > TRUE` at bytes 7..34"),
    ("sqlite", "postgres", "SELECT CAST(100.0 AS char varying) < TRUE", BOOLEAN,
     "`CAST(100.0 AS char varying) < TRUE` at bytes 7..41"),
    ("duckdb", "sqlite", "SELECT CAST('t' AS CHAR(3)) <> TRUE",
     "compares the text with the integer of the boolean, where the source engine reads the text as a boolean word",
     "`CAST('t' AS CHAR(3)) <> TRUE` at bytes 7..35"),
    # strings read as numbers: sqlite 0, duckdb true; and the mirror
    ("sqlite", "duckdb", "SELECT '1' = 1", STRING_NUMBER, "`'1' = 1` at bytes 7..14"),
    # (a blank is before the digits as text, after them in sqlite's order of a number and text)
    ("sqlite", "duckdb", "SELECT 7 < ' abc'", STRING_NUMBER, "`7 < ' abc'` at bytes 7..17"),
    # no item equals 8 (sqlite 0), and duckdb's cast of 'abc' fails; a string the statement holds twice duckdb
    # casts ahead of both predicates, failing though an item decides each
    ("sqlite", "duckdb", "SELECT CAST(8 AS INT2) IN ('abc', 7)", STRING_NUMBER,
     "`CAST(8 AS INT2) IN ('abc', 7)` at bytes 7..36"),
    ("sqlite", "duckdb", "SELECT 7 IN ('abc', 7), 8 IN ('abc', 8)", STRING_NUMBER, "`7 IN ('abc', 7)` at bytes 7..22"),
    # duckdb's IN reads a boolean CASE and '1' beside 7 as integers (true), sqlite finds '1' apart from its 1 (0)
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN 1 < 2 ELSE '7' END IN ('1', 7)", STRING_NUMBER,
     "`CASE WHEN 1 > 0 THEN 1 < 2 ELSE '7' END IN ('1', 7)` at bytes 7..58"),
    # duckdb reads '2.5' beside an integer as that integer, 3 (true); sqlite's CAST of it to INTEGER is 2
    ("duckdb", "sqlite", "SELECT '2.5' = 3", STRING_NUMBER, "`'2.5' = 3` at bytes 7..16"),
    ("postgres", "sqlite", "SELECT 1.0 = '1.0'", STRING_NUMBER, "`1.0 = '1.0'` at bytes 7..18"),
    # sqlite's bit operators take the string's leading integer, 0 ('0x10' is 0 there), duckdb's 16
    ("sqlite", "duckdb", "SELECT '0x10' | 1", NO_NUMBER, "`'0x10' | 1` at bytes 7..17"),
    ("sqlite", "duckdb", "SELECT 'inf' | 1", NO_NUMBER, "`'inf' | 1` at bytes 7..16"),
    ("sqlite", "postgres", "SELECT 'abc' & 1", NO_NUMBER, "`'abc' & 1` at bytes 7..16"),
    # sqlite's remainder of '0.5' is of its integer part, 0; duckdb's 1
    ("sqlite", "duckdb", "SELECT '0.5' % 2", REMAINDER, "`'0.5' % 2` at bytes 7..16"),
    ("postgres", "sqlite", "SELECT CAST(1.5 AS DECIMAL(5,2)) % 2", REMAINDER,
     "`CAST(1.5 AS DECIMAL(5,2)) % 2` at bytes 7..36"),
    # sqlite's remainder by a fraction of less than 1 is by the integer 0, NULL (postgres: an error); the
    # remainder of postgres's unbounded NUMERIC is of the numbers (0.345), sqlite's of the integer parts (0.0)
    ("sqlite", "postgres", "SELECT 7 % 0.5", REMAINDER, "`7 % 0.5` at bytes 7..14"),
    ("postgres", "sqlite", "SELECT CAST(2.345 AS DECIMAL) % 2", REMAINDER,
     "`CAST(2.345 AS DECIMAL) % 2` at bytes 7..33"),
    # postgres takes no float in a remainder (its 2.5 is a numeric, which it takes); duckdb's of a float beside an
    # integer is of 4-byte floats, which round 16777217 (its CAST(2 AS REAL) that holds both is postgres's 2)
    ("duckdb", "postgres", "SELECT 16777217 % CAST(2 AS REAL)", "has no remainder of a float",
     "`16777217 % CAST(2 AS REAL)` at bytes 7..33"),
    # duckdb's '.5' * 2 is 2 (the string made the integer's type), sqlite's 1.0
    ("duckdb", "sqlite", "SELECT '.5' * 2", OTHER_NUMBER, "`'.5' * 2` at bytes 7..15"),
    # sqlite's integer past 18 digits, its largest (duckdb: an error)
    ("sqlite", "duckdb", "SELECT CAST('99999999999999999999' AS INTEGER)", CAST_NUMBER,
     "`CAST('99999999999999999999' AS INTEGER)` at bytes 7..46"),
    # duckdb's cast of 'yes' to an integer fails where its value is seen, sqlite's is 0; postgres's fails beside a
    # NULL too, where duckdb's is NULL
    ("duckdb", "sqlite", "SELECT CAST('yes' AS signed) + 1", CAST_NUMBER, "`CAST('yes' AS signed)` at bytes 7..28"),
    ("duckdb", "postgres", "SELECT CAST('yes' AS signed) * NULL", CAST_NUMBER,
     "`CAST('yes' AS signed)` at bytes 7..28"),
    # postgres's NUMERIC holds a NaN, sqlite's NUMERIC affinity keeps the text, whose AVG is 0.0, and has no NaN
    ("postgres", "sqlite", "SELECT AVG(CAST('nan' AS DECIMAL))", CAST_NUMBER, "`CAST('nan' AS DECIMAL)` at bytes 11..33"),
    # sqlite's 6 >> -3 is 48, duckdb's CAST(6 AS BIGINT) >> -3 0; sqlite's 6 << -3 0, postgres's
    # -4611686018427387904
    ("sqlite", "duckdb", "SELECT 6 >> -3", SHIFT, "`6 >> -3` at bytes 7..14"),
    ("sqlite", "postgres", "SELECT 6 << -3", SHIFT, "`6 << -3` at bytes 7..14"),
    # postgres's string of an integer shifted is that integer of the count's type: -7 << 2 is -28 there, duckdb's
    # left shift of a negative number fails; 7 << 40 of 4 bytes shifts by 8 there, by 40 in duckdb
    ("postgres", "duckdb", "SELECT '-7' << 2", SHIFT, "`'-7' << 2` at bytes 7..16"),
    # postgres adds intervals (and times of day); duckdb has no SUM of either ("No function matches ...
    # 'sum(INTERVAL)'")
    ("postgres", "duckdb", "SELECT SUM(CAST('007' AS interval))", "has no SUM of a time or an interval",
     "`SUM(CAST('007' AS interval))` at bytes 7..35"),
    ("postgres", "duckdb", "SELECT SUM(CAST(NULL AS time))", "has no SUM of a time or an interval",
     "`SUM(CAST(NULL AS time))` at bytes 7..30"),
    ("postgres", "duckdb", "SELECT '7' << 40", SHIFT, "`'7' << 40` at bytes 7..16"),
    # ... and a cast of a fraction, which both round half away from zero (-8 << 2), or of 19 digits, whose shift
    # postgres wraps (-4) where duckdb's overflows
    ("postgres", "duckdb", "SELECT CAST(-7.5 AS int2) << 2", SHIFT, "`CAST(-7.5 AS int2) << 2` at bytes 7..30"),
    ("postgres", "duckdb", "SELECT CAST(9223372036854775807 AS int8) << 2", SHIFT,
     "`CAST(9223372036854775807 AS int8) << 2` at bytes 7..45"),
    # postgres's 1 << 40 is 256 (the count modulo 32), duckdb's out of range
    ("postgres", "duckdb", "SELECT 1 << 40", SHIFT, "`1 << 40` at bytes 7..14"),
    ("postgres", "sqlite", "SELECT 6 << 62", SHIFT, "`6 << 62` at bytes 7..14"),
    # postgres's bit string of no bits; duckdb's cast of '' is '0', shifted '0'
    ("postgres", "duckdb", "SELECT CAST('' AS bit varying) >> 1",
     "has no bit string of no bits, which the source engine's cast of the empty string is",
     "`CAST('' AS bit varying)` at bytes 7..30"),
    # postgres's shift of a SMALLINT is cut to its 16 bits (-4); sqlite's 131068, duckdb's overflow
    ("postgres", "sqlite", "SELECT CAST(32767 AS smallint) << 2", SHIFT,
     "`CAST(32767 AS smallint) << 2` at bytes 7..35"),
    ("duckdb", "postgres", "SELECT -6 >> 62", SHIFT, "`-6 >> 62` at bytes 7..15"),
    ("sqlite", "postgres", "SELECT a << -3 FROM t", SHIFT, "`a << -3` at bytes 7..14"),
    # postgres's 1e2 is a numeric ('100'), duckdb's a double ('100.0'); sqlite's float text '1000.0', postgres's
    # numeric '1000'; a float's text '7.0' and '7'
    ("postgres", "duckdb", "SELECT 1e2 || ''", TEXT, "`1e2` at bytes 7..10"),
    # an AVG: postgres's numeric of a scale of its own ('7.0000000000000000'), the others' double ('7.0')
    ("postgres", "duckdb", "SELECT AVG(7) || ''", TEXT, "`AVG(7)` at bytes 7..13"),
    ("postgres", "sqlite", "SELECT AVG(CAST(-1 AS DECIMAL(5,2))) || ''", TEXT,
     "`AVG(CAST(-1 AS DECIMAL(5,2)))` at bytes 7..36"),
    ("duckdb", "postgres", "SELECT AVG(2.345) || ''", TEXT, "`AVG(2.345)` at bytes 7..17"),
    # a branch made text where both engines give the branch taken its own text: postgres's '10' (its numeric),
    # sqlite's '10.0'; and the mirror, sqlite's '0.1' of its NUMERIC affinity, postgres's '0.10'
    ("postgres", "sqlite", "SELECT COALESCE(NULL, 1e1, 1e1) || ''", TEXT, "`COALESCE(NULL, 1e1, 1e1)` at bytes 7..31"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(0.1 AS DEC(5,2)) ELSE 0 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(0.1 AS DEC(5,2)) ELSE 0 END` at bytes 7..60"),
    # duckdb's double of a DECIMAL branch beside a float, written with an exponent below 1e-4 ('1e-05'), and of
    # its shortest digits; sqlite's ROUND of it '1.0e-05', of 15 digits
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(0.00001 AS numeric(5,5)) ELSE 1e1 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(0.00001 AS numeric(5,5)) ELSE 1e1 END` at bytes 7..70"),
    ("duckdb", "sqlite", "SELECT COALESCE(CAST(1.1234567890123456 AS numeric(17,16)), 1e1) || ''", TEXT,
     "`COALESCE(CAST(1.1234567890123456 AS numeric(17,16)), 1e1)` at bytes 7..64"),
    # sqlite's float beside an integer branch, of a branch taken the text does not show: '1.0e+20' of the float,
    # '-3' of the integer
    ("sqlite", "postgres", "SELECT CASE WHEN 2 > 1 + 0 THEN CAST(1e20 AS REAL) ELSE -3 END || ''", TEXT,
     "`CASE WHEN 2 > 1 + 0 THEN CAST(1e20 AS REAL) ELSE -3 END` at bytes 7..62"),
    # the branch taken a float whose text the target's common DECIMAL writes otherwise ('100.00'), beside a string
    # of no number, which a target's common type may not read (postgres's double fails on it)
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(100.0 AS dec(5,2)) ELSE 'x' END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(100.0 AS dec(5,2)) ELSE 'x' END` at bytes 7..64"),
    ("duckdb", "postgres", "SELECT CAST(7 AS REAL) || ''", TEXT, "`CAST(7 AS REAL)` at bytes 7..22"),
    ("postgres", "sqlite", "SELECT CAST(CAST(7 AS REAL) AS VARCHAR)", TEXT, "`CAST(7 AS REAL)` at bytes 12..27"),
    # past a double's range: sqlite's 1e-400 is 0, postgres's the exact number; postgres's 1e400 exact, duckdb's inf
    ("sqlite", "postgres", "SELECT 1e-400", PAST_FLOAT, "`1e-400` at bytes 7..13"),
    ("postgres", "duckdb", "SELECT 1e400", PAST_FLOAT, "`1e400` at bytes 7..12"),
    # 2^63 is a float of sqlite's, but its sum with 1 is no exact one
    ("duckdb", "sqlite", "SELECT 1 + 9223372036854775808",
     "reads an integer past 64 bits as a float, not the exact number", "`9223372036854775808` at bytes 11..30"),
    # sqlite's NUMERIC affinity keeps 1.5, its text '1.5'; the others' cast rounds (2) or writes the scale ('1.50')
    ("sqlite", "postgres", "SELECT CAST('0.1' AS DECIMAL(3,0))", ROUNDS, "`CAST('0.1' AS DECIMAL(3,0))` at bytes 7..34"),
    ("sqlite", "duckdb", "SELECT CAST(1.5 AS DECIMAL(5,2)) || ''", TEXT, "`CAST(1.5 AS DECIMAL(5,2))` at bytes 7..32"),
    # a division of floats in another width: duckdb's 4-byte quotient, postgres's 8-byte one, sqlite's 8 bytes
    ("duckdb", "sqlite", "SELECT CAST(7 AS REAL) / 2.5", FLOAT_WIDTH, "`CAST(7 AS REAL) / 2.5` at bytes 7..28"),
    ("duckdb", "sqlite", "SELECT 7 / CAST(3 AS REAL)", FLOAT_WIDTH, "`7 / CAST(3 AS REAL)` at bytes 7..26"),
    ("postgres", "sqlite", "SELECT CAST('7' AS float4) / '3'", FLOAT_WIDTH, "`CAST('7' AS float4) / '3'` at bytes 7..32"),
    # 123.4 is no 4-byte float's number: duckdb's quotient is its REAL's, 4.11333e-08 of 123.400002
    ("duckdb", "sqlite", "SELECT CAST(123.4 AS float4) / 3000000000", FLOAT_WIDTH,
     "`CAST(123.4 AS float4) / 3000000000` at bytes 7..41"),
    # (a NULLIF's first number, whose quotient a 4-byte float does not hold: 2.33333325 there)
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(7 AS float4), 3) / 3", FLOAT_WIDTH,
     "`NULLIF(CAST(7 AS float4), 3) / 3` at bytes 7..39"),
    # (two numbers a 4-byte float makes one: duckdb's NULLIF compares them so, NULL)
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(1 AS float4), 1.00000001) / 2", FLOAT_WIDTH,
     "`NULLIF(CAST(1 AS float4), 1.00000001) / 2` at bytes 7..48"),
    # a float of one digit with an exponent: sqlite's '1.0e+20', duckdb's '1e+20'
    ("duckdb", "sqlite", "SELECT CAST(1e20 AS VARCHAR)", TEXT, "`1e20` at bytes 12..16"),
    # the branch taken is the integer: postgres's '2', duckdb's DECIMAL(12, 2) '2.00'
    ("postgres", "duckdb", "SELECT CASE WHEN 1 < 0 THEN CAST(0.1 AS numeric(5,2)) ELSE 2 END || ''", TEXT,
     "`CASE WHEN 1 < 0 THEN CAST(0.1 AS numeric(5,2)) ELSE 2 END` at bytes 7..64"),
    # duckdb's truth of a true word: true; sqlite's of the number it spells, 0
    ("duckdb", "sqlite", "SELECT NOT CAST('t' AS TEXT)", NUMBER_TRUTH, "`NOT CAST('t' AS TEXT)` at bytes 7..28"),
    ("postgres", "sqlite", "SELECT CAST(7 AS REAL) / CAST(3 AS REAL)", FLOAT_WIDTH,
     "`CAST(7 AS REAL) / CAST(3 AS REAL)` at bytes 7..40"),
    # postgres's '2' beside an integer is an integer: 7 / '2' is 3 there, 3.5 in duckdb
    ("postgres", "duckdb", "SELECT 7 / '2'", "reads another number of the string than the source engine's arithmetic",
     "`7 / '2'` at bytes 7..14"),
    # text of an operation beside a number: sqlite's 1 = (1 || '') is 0, duckdb's true
    ("sqlite", "duckdb", "SELECT 1 = 1 || ''", STRING_NUMBER, "`1 = 1 || ''` at bytes 7..18"),
    ("duckdb", "sqlite", "SELECT 1 = 1 || ''", STRING_NUMBER, "`1 = 1 || ''` at bytes 7..18"),
    # a branch of text beside a number: duckdb's CASE is the integer 3 of '2.5' (true), sqlite's the text (0), whose
    # INTEGER is 2; sqlite's COALESCE is the text '7' (0), postgres's the integer (true)
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN '2.5' ELSE 2 END = 3", STRING_NUMBER,
     "`CASE WHEN 1 > 0 THEN '2.5' ELSE 2 END = 3` at bytes 7..48"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, '7', 2) = 7", STRING_NUMBER, "`COALESCE(NULL, '7', 2) = 7` at bytes 7..33"),
    # an IN list's items and a BETWEEN's bounds are compared as by `=`: sqlite 0, the others true
    ("sqlite", "duckdb", "SELECT '3' IN (3, 4)", STRING_NUMBER, "`'3' IN (3, 4)` at bytes 7..20"),
    ("sqlite", "duckdb", "SELECT '3' BETWEEN 2 AND 10", STRING_NUMBER, "`'3' BETWEEN 2 AND 10` at bytes 7..27"),
    ("sqlite", "postgres", "SELECT 3 NOT IN (1, '3')", STRING_NUMBER, "`3 NOT IN (1, '3')` at bytes 7..24"),
    # duckdb's one type of '2.55', 2.6 and 7 is a DECIMAL(11,1), of which '2.55' is 2.6 (true); sqlite's text is
    # unequal to every number
    ("duckdb", "sqlite", "SELECT '2.55' IN (2.6, 7)", STRING_NUMBER, "`'2.55' IN (2.6, 7)` at bytes 7..25"),
    # the branch a WHEN shown true leaves, or one of an unknown condition: sqlite's '7' of no affinity is never 7
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 < 0 THEN CAST(0 AS INT) ELSE '7' END = 7", STRING_NUMBER,
     "`CASE WHEN 1 < 0 THEN CAST(0 AS INT) ELSE '7' END = 7` at bytes 7..59"),
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(7 AS TEXT), '8') <> 7", STRING_NUMBER,
     "`COALESCE(NULL, CAST(7 AS TEXT), '8') <> 7` at bytes 7..48"),
    # duckdb's DECIMAL of '2.50' is 2.5; sqlite's text of 2.5 is '2.5', not '2.50'
    ("duckdb", "sqlite", "SELECT CAST('2.50' AS VARCHAR) <> 2.5", STRING_NUMBER,
     "`CAST('2.50' AS VARCHAR) <> 2.5` at bytes 7..37"),
    # duckdb rounds '2.5' to the integer's type: 3 = 3 there, never equal in sqlite
    ("duckdb", "sqlite", "SELECT CAST('2.5' AS VARCHAR) = 3", STRING_NUMBER, "`CAST('2.5' AS VARCHAR) = 3` at bytes 7..33"),
    # sqlite's truth of 'true' is its number, 0: TRUE AND 'true' is 0, the others' true
    ("sqlite", "duckdb", "SELECT TRUE AND 'true'", TRUTH, "`TRUE AND 'true'` at bytes 7..22"),
    # postgres's COALESCE takes the NULL's MONEY type for '5' ('$5.00'), sqlite's the string
    ("postgres", "sqlite", "SELECT COALESCE(CAST(NULL AS MONEY), '5')", "has no type of the values of postgres's "
     "built-in type", "`MONEY` at bytes 29..34"),
    # (duckdb: '7' is no boolean word; FALSE decides no OR)
    ("sqlite", "duckdb", "SELECT FALSE OR '7'", TRUTH, "`FALSE OR '7'` at bytes 7..19"),
    ("sqlite", "postgres", "SELECT 'yes' OR FALSE", TRUTH, "`'yes' OR FALSE` at bytes 7..21"),
    ("sqlite", "duckdb", "SELECT NOT 'true'", TRUTH, "`NOT 'true'` at bytes 7..17"),
    # the mirror: duckdb's NOT CAST('t' AS CHAR) is false, sqlite's 1 (the truth of the text's number, 0)
    ("duckdb", "sqlite", "SELECT NOT CAST('t' AS CHAR)", NUMBER_TRUTH, "`NOT CAST('t' AS CHAR)` at bytes 7..28"),
    ("duckdb", "sqlite", "SELECT CAST('yes' AS VARCHAR) AND 2", NUMBER_TRUTH,
     "`CAST('yes' AS VARCHAR) AND 2` at bytes 7..35"),
    ("duckdb", "sqlite", "SELECT NOT 'true'", NUMBER_TRUTH, "`NOT 'true'` at bytes 7..17"),
    # duckdb's NVARCHAR is its text, whose '0.1' it reads as the integer 0 beside 0 (true); sqlite's text is no
    # number (0); and duckdb's text of 1e20, '1e+20', sqlite's '1.0e+20'
    ("duckdb", "sqlite", "SELECT CAST(0.1 AS NVARCHAR(3)) = 0", STRING_NUMBER,
     "`CAST(0.1 AS NVARCHAR(3)) = 0` at bytes 7..35"),
    ("duckdb", "sqlite", "SELECT MIN(CAST(1e20 AS NVARCHAR(3)))", TEXT, "`1e20` at bytes 16..20"),
    # (duckdb's '0x10' beside 16 is that number: NULL there, sqlite's text)
    ("duckdb", "sqlite", "SELECT NULLIF(CAST('0x10' AS VARCHAR), 16)", STRING_NUMBER,
     "`NULLIF(CAST('0x10' AS VARCHAR), 16)` at bytes 7..42"),
    # NULLIF compares its arguments so: duckdb's NULL of the word beside TRUE, sqlite's text as it is; and the mirror
    ("duckdb", "sqlite", "SELECT NULLIF(CAST('t' AS VARCHAR(3)), TRUE)", "compares the text with the integer of the "
     "boolean, where the source engine reads the text as a boolean word",
     "`NULLIF(CAST('t' AS VARCHAR(3)), TRUE)` at bytes 7..44"),
    ("sqlite", "duckdb", "SELECT NULLIF(CAST('t' AS TEXT), TRUE)", "reads the string as a boolean, where the source "
     "engine compares the integer of the boolean with text", "`NULLIF(CAST('t' AS TEXT), TRUE)` at bytes 7..38"),
    # a text taken as a condition: duckdb reads its true word (a row), sqlite the truth of its number (none)
    ("duckdb", "sqlite", "SELECT 1 WHERE CAST('yes' AS VARCHAR)", NUMBER_TRUTH,
     "`CAST('yes' AS VARCHAR)` at bytes 15..37"),
    ("duckdb", "sqlite", "SELECT CASE WHEN CAST('t' AS VARCHAR(3)) THEN 1 ELSE 0 END", NUMBER_TRUTH,
     "`CAST('t' AS VARCHAR(3))` at bytes 17..40"),
    ("sqlite", "duckdb", "SELECT 1 WHERE 'yes'", "reads the string as a boolean word, where the source engine takes "
     "the truth of the number it spells", "`'yes'` at bytes 15..20"),
    # postgres's +'3' is the number 3, sqlite's plus its operand as it is: the text '3'
    ("postgres", "sqlite", "SELECT +'3'", "takes the string under the sign as it is, where the source engine reads it as a "
     "number", "`+'3'` at bytes 7..11"),
    # the branches made text: postgres's numeric of 7 is '7', duckdb's DECIMAL(11,1) '7.0'; sqlite's branch taken '7'
    ("postgres", "duckdb", "SELECT COALESCE(7, 2.5) || ''", TEXT, "`COALESCE(7, 2.5)` at bytes 7..23"),
    ("sqlite", "duckdb", "SELECT CAST(COALESCE(7, 2.5) AS VARCHAR)", TEXT, "`COALESCE(7, 2.5)` at bytes 12..28"),
    # duckdb's 7 beside a double is 7.0, which sqlite's cast of the integer keeps, 7; and a branch taken that the
    # text does not show, or a double's digits past the DECIMAL's scale, of the common DECIMAL's scale
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(1.5e-7 AS DEC) ELSE 2.5 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(1.5e-7 AS DEC) ELSE 2.5 END` at bytes 7..60"),
    # duckdb's double 1e20 taken beside a decimal, its text '1e+20', sqlite's '1.0e+20'
    ("duckdb", "sqlite", "SELECT COALESCE(1e20, 2.5) || ''", TEXT, "`COALESCE(1e20, 2.5)` at bytes 7..26"),
    ("duckdb", "sqlite", "SELECT CASE WHEN a > 0 THEN CAST(1.5 AS DEC(5,2)) ELSE 2.5 END || '' FROM (SELECT 1 AS a)",
     TEXT, "`CASE WHEN a > 0 THEN CAST(1.5 AS DEC(5,2)) ELSE 2.5 END` at bytes 7..62"),
    # duckdb's CASE and COALESCE of two types of numbers is of their common type, whose text has its digits
    # ('128.0' of DECIMAL(3,0) beside 2.5, '-129.0' and '10.0' of a double); postgres's numeric keeps each value's
    # ('128'), and its text of a double has no point ('-129'); and the mirror
    ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(128 AS DECIMAL(3,0)), 2.5) || ''", TEXT,
     "`COALESCE(NULL, CAST(128 AS DECIMAL(3,0)), 2.5)` at bytes 7..53"),
    ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(-129 AS DOUBLE), NULL) || ''", TEXT,
     "`COALESCE(NULL, CAST(-129 AS DOUBLE), NULL)` at bytes 7..49"),
    ("duckdb", "postgres", "SELECT COALESCE(NULL, 1e1, NULL) || ''", TEXT, "`COALESCE(NULL, 1e1, NULL)` at bytes 7..32"),
    # duckdb's DECIMAL(2, 1) of '2.45' is 2.5, its NULLIF NULL; sqlite's the text
    ("sqlite", "duckdb", "SELECT NULLIF(CAST(2.45 AS varchar), 2.5)", STRING_NUMBER,
     "`NULLIF(CAST(2.45 AS varchar), 2.5)` at bytes 7..41"),
    # a number of the value in the list: duckdb's 10.0 is 10, sqlite's text '10.0' is not the text '10'
    ("duckdb", "sqlite", "SELECT CAST(1e1 AS varchar(3)) IN (10, 7)", STRING_NUMBER,
     "`CAST(1e1 AS varchar(3)) IN (10, 7)` at bytes 7..41"),
    # decided past the first digit: duckdb's '100.0' is not below '100.', postgres's '100' is
    ("duckdb", "postgres", "SELECT CAST(1e2 AS bpchar) < '100.'", TEXT, "`1e2` at bytes 12..15"),
    # sqlite's NUMERIC affinity of '.5' in a branch is 0.5 ('0.5'), duckdb's NUMERIC a DECIMAL(18,3) ('0.500')
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS MONEY) ELSE 3000000000 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST('.5' AS MONEY) ELSE 3000000000 END` at bytes 7..67"),
    # sqlite's branch taken, the integer -128 ('-128'), duckdb's common DECIMAL of it and 2.5 ('-128.0')
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(-128 AS MONEY), 2.5) || ''", TEXT,
     "`COALESCE(NULL, CAST(-128 AS MONEY), 2.5)` at bytes 7..47"),
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(0 AS DECIMAL(3,0)) ELSE 1e1 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(0 AS DECIMAL(3,0)) ELSE 1e1 END` at bytes 7..64"),
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(7 AS NUMERIC(5,2)) ELSE 1e1 END || ''", TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(7 AS NUMERIC(5,2)) ELSE 1e1 END` at bytes 7..64"),
    # sqlite joins the text of two blobs, 'AB'; duckdb the bytes
    ("sqlite", "duckdb", "SELECT X'41' || X'42'", JOINED, "`X'41' || X'42'` at bytes 7..21"),
    # sqlite's blob never equals text: 0; duckdb's true
    ("sqlite", "duckdb", "SELECT x'41' = 'A'", BYTES, "`x'41' = 'A'` at bytes 7..18"),
    # the mirror: duckdb reads the string as bytes (true, and ' 7 ' before '7'), sqlite puts every text before a blob
    ("duckdb", "sqlite", "SELECT CAST('A' AS BYTEA) = 'A'", "finds the bytes never equal to the string, all text "
     "before them, where the source engine compares them as bytes", "`CAST('A' AS BYTEA) = 'A'` at bytes 7..31"),
    ("duckdb", "sqlite", "SELECT CAST(' 7 ' AS BLOB) < CAST('7' AS VARCHAR)", "finds the bytes never equal to the "
     "string, all text before them, where the source engine compares them as bytes",
     "`CAST(' 7 ' AS BLOB) < CAST('7' AS VARCHAR)` at bytes 7..49"),
    # duckdb reads the string as a date (true); sqlite's date is text, compared as text (0)
    ("duckdb", "sqlite", "SELECT DATE '2024-05-17' = '2024-05-17 00:00:00'", "has no DATE literal and reads it as a name",
     "`DATE '2024-05-17'` at bytes 7..24"),
    # 2^127 - 1 is no float of sqlite's, nor is its difference with 1
    ("duckdb", "sqlite", "SELECT 170141183460469231731687303715884105727 - 1",
     "reads an integer past 64 bits as a float, not the exact number",
     "`170141183460469231731687303715884105727` at bytes 7..46"),
    # a NULL of a type is of that type to the target's binder, which fails on text beside a number (duckdb), or reads
    # the string beside it as that type (postgres: 'abc' is no REAL); sqlite's NULL is NULL beside anything
    ("sqlite", "duckdb", "SELECT CAST(NULL AS TEXT) < 2.5", STRING_NUMBER, "`CAST(NULL AS TEXT) < 2.5` at bytes 7..31"),
    ("sqlite", "postgres", "SELECT CAST(NULL AS float8) < 'abc'", STRING_NUMBER,
     "`CAST(NULL AS float8) < 'abc'` at bytes 7..35"),
    # sqlite's bit operators take a float past its 64-bit integers as the nearest of them, whose left shift wraps
    # (CAST(1e20 AS date) << 2 is -4); duckdb's shift of that BIGINT past its width is an overflow
    ("sqlite", "duckdb", "SELECT CAST(1e20 AS date) << 2", SHIFT, "`CAST(1e20 AS date) << 2` at bytes 7..30"),
    # postgres reads a string branch beside typed ones in their type as it reads the statement, whatever branch is
    # taken, and fails on one it does not read; sqlite gives the branch taken (0, 7), duckdb casts the string only
    # where it is taken (0.5, true)
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS int4) ELSE 'abc' END", STRING_BRANCH,
     "`'abc'` at bytes 52..57"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, 7, 'abc')", STRING_BRANCH, "`'abc'` at bytes 25..30"),
    # ... beside a NULL cast to an integer, whose type postgres's CASE takes
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS int4) ELSE 'abc' END || ''", STRING_BRANCH,
     "`'abc'` at bytes 52..57"),
    ("sqlite", "postgres", "SELECT CASE 1 WHEN 1 THEN 7 WHEN 2 THEN '' END", STRING_BRANCH, "`''` at bytes 40..42"),
    # (postgres's 7 is an INTEGER, whose range '9999999999' is past; no integer holds 20 digits; 'xyz' is no float)
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE '9999999999' END", STRING_BRANCH,
     "`'9999999999'` at bytes 35..47"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, 9999999999, ' 99999999999999999999')", STRING_BRANCH,
     "`' 99999999999999999999'` at bytes 34..57"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN 2.5 ELSE 'xyz' END", STRING_BRANCH, "`'xyz'` at bytes 37..42"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, -2147483648, '-2147483649')", STRING_BRANCH,
     "`'-2147483649'` at bytes 35..48"),
    # (beside number literals alone, postgres's NUMERIC, which reads no hexadecimal digits nor a signed NaN)
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN 2.5 ELSE '0x10' END", STRING_BRANCH, "`'0x10'` at bytes 37..43"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, 7, -1e1, '-nan')", STRING_BRANCH, "`'-nan'` at bytes 31..37"),
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS decimal(3,0)) ELSE 'abc' END / 2", STRING_BRANCH,
     "`'abc'` at bytes 60..65"),
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN TRUE ELSE 'maybe' END", STRING_BRANCH,
     "`'maybe'` at bytes 38..45"),
    # duckdb's `/` is a double's, an infinity by zero (inf, and NaN of 0 / 0); postgres raises "division by zero"
    ("duckdb", "postgres", "SELECT 7 / CAST(0 AS int8)", INFINITE_QUOTIENT, "`7 / CAST(0 AS int8)` at bytes 7..26"),
    ("duckdb", "postgres", "SELECT 0 / 0.0", INFINITE_QUOTIENT, "`0 / 0.0` at bytes 7..14"),
    # ... by a cast of FALSE, and of a fraction its integer or DECIMAL rounds to 0
    ("duckdb", "postgres", "SELECT 7 / CAST(FALSE AS hugeint)", INFINITE_QUOTIENT,
     "`7 / CAST(FALSE AS hugeint)` at bytes 7..33"),
    ("duckdb", "postgres", "SELECT 7 / SUM(CAST(-0.4 AS uinteger))", INFINITE_QUOTIENT,
     "`7 / SUM(CAST(-0.4 AS uinteger))` at bytes 7..38"),
    ("duckdb", "postgres", "SELECT 7 / CAST(1.5e-7 AS decimal(5,2))", INFINITE_QUOTIENT,
     "`7 / CAST(1.5e-7 AS decimal(5,2))` at bytes 7..39"),
    # (of any length of digits)
    ("duckdb", "postgres",
     "SELECT 7 / CAST(0.00000000000000000000000000000000000000000000000000000000000000000000001 AS integer)",
     INFINITE_QUOTIENT,
     "`7 / CAST(0.00000000000000000000000000000000000000000000000000000000000000000000001 AS integer)` at bytes 7..101"),
    # (past the SMALLINT's range)
    ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(3 AS SMALLINT), '40000')", STRING_BRANCH,
     "`'40000'` at bytes 43..50"),
    # sqlite's casts keep a number's sign through every affinity, and its left shift of a negative number is its
    # two's complement's (CAST('-7' AS DECIMAL) << 2 is -28); duckdb's fails ("Cannot left-shift negative number")
    ("sqlite", "duckdb", "SELECT CAST('-7' AS decimal) << 2", SHIFT, "`CAST('-7' AS decimal) << 2` at bytes 7..33"),
    ("sqlite", "duckdb", "SELECT CAST(-128 AS polygon) << 2", SHIFT, "`CAST(-128 AS polygon) << 2` at bytes 7..33"),
    ("sqlite", "duckdb", "SELECT CAST(-7.5 AS nvarchar(3)) << 2", SHIFT,
     "`CAST(-7.5 AS nvarchar(3)) << 2` at bytes 7..37"),
    # sqlite puts every blob after every number, equal to none (CAST('7' AS BLOB) = 7 is 0, 7 < X'41' 1); duckdb
    # duckdb's NULLIF of text beside a number or a truth value compares the text cast to the other's type (' 7 '
    # is 7: NULL) and keeps the text; postgres compares text with neither ("operator does not exist: character
    # varying = integer")
    ("duckdb", "postgres", "SELECT NULLIF(CAST(' 7 ' AS national char(3)), 7)", STRING_NUMBER,
     "`NULLIF(CAST(' 7 ' AS national char(3)), 7)` at bytes 7..49"),
    ("duckdb", "postgres", "SELECT NULLIF(CAST('2.5' AS bpchar), 1e1)", STRING_NUMBER,
     "`NULLIF(CAST('2.5' AS bpchar), 1e1)` at bytes 7..41"),
    # ... and its NULLIF of a truth value beside a number compares the truth's integer (1 <> -3: true)
    ("duckdb", "postgres", "SELECT NULLIF(CAST(-129 AS boolean), -3)",
     "compares no boolean with a number, where the source engine's NULLIF compares the boolean's integer and keeps "
     "the boolean", "`NULLIF(CAST(-129 AS boolean), -3)` at bytes 7..40"),
    ("duckdb", "postgres", "SELECT NULLIF(CAST('t' AS string), TRUE)",
     "compares the text with the integer of the boolean, where the source engine reads the text as a boolean word",
     "`NULLIF(CAST('t' AS string), TRUE)` at bytes 7..40"),
    # compares no bytes with a number ("Unimplemented type for cast (INTEGER -> BLOB)")
    ("sqlite", "duckdb", "SELECT CAST('true' AS longblob) = -3", BYTES_NUMBER,
     "`CAST('true' AS longblob) = -3` at bytes 7..36"),
    ("sqlite", "duckdb", "SELECT 7 < CAST(X'41' AS blob)", BYTES_NUMBER, "`7 < CAST(X'41' AS blob)` at bytes 7..30"),
    ("sqlite", "duckdb", "SELECT CAST(2.5 AS tinyblob) <> TRUE", BYTES_NUMBER,
     "`CAST(2.5 AS tinyblob) <> TRUE` at bytes 7..36"),
    ("sqlite", "duckdb", "SELECT CAST(0 AS longblob) IN (2.5, 7)", BYTES_NUMBER,
     "`CAST(0 AS longblob) IN (2.5, 7)` at bytes 7..38"),
    ("sqlite", "duckdb", "SELECT CAST(1 AS mediumblob) BETWEEN -3 AND 10", BYTES_NUMBER,
     "`CAST(1 AS mediumblob) BETWEEN -3 AND 10` at bytes 7..46"),
]


# ... where the other branches' type reads the string, it is written as it stands, the branch taken the same
@pytest.mark.parametrize("source, sql", [
    ("sqlite", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE ' 7 ' END"),
    ("sqlite", "SELECT COALESCE(NULL, 2.5, 'inf')"),
    ("sqlite", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE '-3' END / 2"),
    ("duckdb", "SELECT CASE WHEN 1 > 0 THEN TRUE ELSE 'off' END"),
    ("duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(2 AS DOUBLE) ELSE '1e3' END"),
])
def test_a_string_branch_the_other_branches_type_reads_is_written_as_it_stands(source, sql, postgres_runs):
    written_with_sources_value(source, "postgres", sql, sql.replace("DOUBLE", "DOUBLE PRECISION"), postgres_runs)


# ... and a NULL the text shows divided by zero is NULL in both
def test_a_null_divided_by_zero_is_written_for_postgres(postgres_runs):
    written_with_sources_value("duckdb", "postgres", "SELECT CAST(NULL AS integer) / 0",
                               "SELECT CAST(NULL AS INTEGER) / CAST(0 AS DOUBLE PRECISION)", postgres_runs)


@pytest.mark.parametrize("source, target, sql, words, where", REFUSED)
def test_a_value_the_target_computes_otherwise_is_refused(source, target, sql, words, where, postgres_runs):
    refused_row(source, target, sql, words, where, postgres_runs, rows=" FROM " not in sql)
