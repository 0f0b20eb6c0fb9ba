"""Arithmetic, bit operations and casts whose value the source engine's own rule gives and the target has a text
of: each row runs on both engines where they run here (sqlite3, duckdb, and a PostgreSQL server that the environment
names by PGHOST; the postgres rows skip without it); a mysql source is judged by the value its rules give.
"""

import decimal

import pytest

from helpers import transpile_refusal, transpiled
from value_classes import mysql_rule, rows_on, tool, written_with_sources_value


WRITTEN = [
    # sqlite's cast of a fraction to an integer truncates the double (0, -2), postgres's rounds (1, -3): the integer
    # written where the two differ, a fraction of a half or more (of less, as it stands: 2500, 1); 0 of a fraction
    # below 1 or of a string no digit but 0 leads is a divisor of NULL there, where postgres raises "division by
    # zero": NULLIF of it, NULL
    ("sqlite", "postgres", "SELECT CAST(0.7 AS bigint), CAST(-2.5 AS int), CAST(2.5e3 AS integer), CAST(1.4 AS int)",
     "SELECT CAST(0 AS BIGINT), CAST(-2 AS BIGINT), CAST(2.5e3 AS BIGINT), CAST(1.4 AS BIGINT)"),
    # ... the double, whose fraction is gone past 2^52 (sqlite's REAL of 9007199254740992.7 is 9007199254740992,
    # postgres rounds the digits to 9007199254740993)
    ("sqlite", "postgres", "SELECT CAST(9007199254740992.7 AS bigint), CAST(-4000000000000000000.7 AS int)",
     "SELECT CAST(9007199254740992 AS BIGINT), CAST(-4000000000000000000 AS BIGINT)"),
    # a string branch postgres reads in the other branches' type as it reads the statement: an integer of any zeros
    # beside its INTEGER, one past 32 bits beside its BIGINT, C's hexadecimal digits beside a float
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE ' 0000000000000000000007 ' END, "
     "COALESCE(NULL, -7, '-2147483648'), COALESCE(NULL, 9999999999, '9999999999'), "
     "CASE WHEN 1 > 0 THEN CAST(2.5 AS REAL) ELSE ' 0x1p3' END",
     "SELECT CASE WHEN 1 > 0 THEN 7 ELSE ' 0000000000000000000007 ' END, "
     "COALESCE(NULL, -7, '-2147483648'), COALESCE(NULL, 9999999999, '9999999999'), "
     "CASE WHEN 1 > 0 THEN CAST(2.5 AS DOUBLE PRECISION) ELSE ' 0x1p3' END"),
    ("sqlite", "postgres", "SELECT 7 / CAST(0.7 AS bigint), 7 % CAST('.5' AS multipoint), 7 / CAST(-0.4 AS int), "
     "7 / CAST('abc' AS integer)",
     "SELECT 7 / NULLIF(CAST(0 AS BIGINT), 0), 7 % NULLIF(CAST(0 AS BIGINT), 0), 7 / NULLIF(CAST(-0.4 AS BIGINT), 0), "
     "7 / NULLIF(CAST(0 AS BIGINT), 0)"),
    # ... so is a cast of FALSE, 0 in every engine, and SUM or MAX of one
    ("sqlite", "postgres", "SELECT 7 / CAST(FALSE AS multipolygon), 7 % SUM(CAST(FALSE AS int)), "
     "7 / MAX(CAST(FALSE AS real))",
     "SELECT 7 / NULLIF(CAST(CAST(FALSE AS INTEGER) AS BIGINT), 0), 7 % NULLIF(SUM(CAST(FALSE AS INTEGER)), 0), "
     "7 / NULLIF(MAX(CAST(CAST(FALSE AS INTEGER) AS DOUBLE PRECISION)), 0)"),
    ("sqlite", "duckdb", "SELECT 7 / CAST(FALSE AS multipolygon), 7 % SUM(CAST(FALSE AS real)), "
     "7 / MAX(CAST(FALSE AS int))",
     "SELECT 7 // NULLIF(CAST(FALSE AS BIGINT), 0), 7 % NULLIF(SUM(CAST(FALSE AS DOUBLE PRECISION)), 0), "
     "7 // NULLIF(MAX(CAST(FALSE AS INTEGER)), 0)"),
    # mysql's division by zero is NULL too: of a cast of FALSE, of a fraction below a half its integer makes 0
    ("mysql", "postgres", "SELECT 7 / CAST(FALSE AS SIGNED), 7 % CAST(-0.4 AS SIGNED), 7 % SUM(CAST(1.5e-7 AS SIGNED))",
     "SELECT ROUND(CAST(7 / CAST(NULLIF(CAST(CAST(FALSE AS INTEGER) AS BIGINT), 0) AS DOUBLE PRECISION) AS NUMERIC), "
     "4), 7 % NULLIF(CAST(-0.4 AS BIGINT), 0), 7 % NULLIF(SUM(CAST(CAST(1.5e-7 AS DOUBLE PRECISION) AS BIGINT)), 0)"),
    ("mysql", "duckdb", "SELECT 7 / CAST(FALSE AS SIGNED), 7 % CAST(-0.4 AS SIGNED), 7 % SUM(CAST(1.5e-7 AS SIGNED))",
     "SELECT 7 / NULLIF(CAST(FALSE AS BIGINT), 0), 7 % NULLIF(CAST(-0.4 AS BIGINT), 0), "
     "7 % NULLIF(SUM(CAST(1.5e-7 AS BIGINT)), 0)"),
    # sqlite's bit operators take a string as its cast to INTEGER does, its leading integer ('123.4' is 123, '1e3'
    # 1, '-7.9' -7, '-0.5' 0); duckdb's binder casts it to the other operand's type (3000000123 of '123.4' |
    # 3000000000 by luck, '7.5' & 2 is 0), postgres's reads no fraction as an integer
    *[("sqlite", target, "SELECT '7.5' & 2, '7.5' | 2, '123.4' | 3000000000, 3000000000 | '123.4'",
       "SELECT 7 & 2, 7 | 2, 123 | 3000000000, 3000000000 | 123") for target in ("duckdb", "postgres")],
    *[("sqlite", target, "SELECT '1e3' & 1023, '-7.9' | 0, '-0.5' | 3, ' 007.5 ' >> 1, 3 << '1.5'",
       "SELECT 1 & 1023, -7 | 0, 0 | 3, CAST(7 AS BIGINT) >> 1, CAST(3 AS BIGINT) << 1") for target in ("duckdb", "postgres")],
    # sqlite's remainder of a fraction is of its integer part, beside a string of an integer too, whose number the
    # target is written
    *[("sqlite", target, "SELECT 123.4 % '7', -123.4 % ' 007 ', 123.4 % '-7', '123' % 2.5",
       "SELECT TRUNC(123.4) % 7, TRUNC(-123.4) % 7, TRUNC(123.4) % -7, 123 % TRUNC(2.5)")
      for target in ("duckdb", "postgres")],
    # ... and of a cast of a string its NUMERIC affinity reads as a float (SIGNED, MONEY: 123.4)
    ("sqlite", "duckdb", "SELECT CAST('123.4' AS signed) % '7', CAST(' -123.4 ' AS money) % 7, 7 % CAST('2.5' AS signed)",
     "SELECT TRUNC(CAST('123.4' AS DOUBLE PRECISION)) % 7, TRUNC(CAST(' -123.4 ' AS DOUBLE PRECISION)) % 7, "
     "7 % TRUNC(CAST('2.5' AS DOUBLE PRECISION))"),
    ("sqlite", "postgres", "SELECT CAST('123.4' AS signed) % '7', 7 % CAST('2.5' AS signed)",
     "SELECT TRUNC(CAST('123.4' AS NUMERIC)) % 7, 7 % TRUNC(CAST('2.5' AS NUMERIC))"),
    # sqlite's +, - and * of two integers past 64 bits is the operation of their doubles, beside a string of an
    # integer too; the others' overflow fails
    *[("sqlite", target, "SELECT CAST(9223372036854775807 AS numeric(38,10)) + '7', 4611686018427387904 * '2'",
       "SELECT CAST(CAST(9223372036854775807 AS BIGINT) AS DOUBLE PRECISION) + 7, "
       "CAST(4611686018427387904 AS DOUBLE PRECISION) * 2") for target in ("duckdb", "postgres")],
    # sqlite's text of a comparison the text decides is its integer's, '1' or '0', which its arithmetic reads as
    # that number: written as the number, where the target has no arithmetic of text
    *[("sqlite", target, "SELECT CAST(1 < 2 AS text) - 2, CAST(1 > 2 AS char(3)) % '7', -CAST(1 < 2 AS ntext), "
       "SUM(CAST(1 < 2 AS character(3))), CAST(2 > 1 AS national char) / 0",
       f"SELECT 1 - 2, 0 % 7, -1, SUM(1), 1 {op} NULLIF(0, 0)") for target, op in (("duckdb", "//"), ("postgres", "/"))],
    # ... and its bytes of one are those of that text, which its arithmetic reads as the number (SUM's a REAL);
    # bytes its NUMERIC affinity reads as 0 ('A', 'AB') are a divisor of NULL there, where duckdb's raises
    ("sqlite", "duckdb", "SELECT -CAST(1 < 2 AS longblob), SUM(CAST(1 < 2 AS mediumblob)), 7 / CAST(1 < 2 AS tinyblob), "
     "7 / CAST(X'41' AS fixedstring), 7 / SUM(CAST(X'4142' AS string(3)))",
     "SELECT -1, SUM(1e0), 7 // 1, 7 // NULLIF(CAST(0 AS BIGINT), 0), 7 // NULLIF(SUM(CAST(0 AS BIGINT)), 0)"),
    ("sqlite", "postgres", "SELECT -CAST(1 < 2 AS longblob), SUM(CAST(1 < 2 AS mediumblob)), 7 / CAST(1 > 2 AS tinyblob)",
     "SELECT -1, SUM(CAST(1 AS DOUBLE PRECISION)), 7 / NULLIF(0, 0)"),
    # sqlite's NUMERIC affinity keeps -9223372036854775808 its integer, written as postgres's NUMERIC, which has no
    # bit operators: its BIGINT there
    ("sqlite", "postgres", "SELECT CAST(-9223372036854775808 AS datetimeoffset) << 2, "
     "CAST(-9223372036854775808 AS path) | TRUE, 7 & CAST(-9223372036854775808 AS dec(38,10))",
     "SELECT CAST(-9223372036854775808 AS BIGINT) << 2, CAST(-9223372036854775808 AS BIGINT) | CAST(TRUE AS INTEGER), "
     "7 & CAST(-9223372036854775808 AS BIGINT)"),
    # NULLIF(NULL, x) is NULL in every engine, and so is arithmetic of a NULL of text or bytes: the target's NULL of
    # an integer, which its arithmetic takes
    *[("sqlite", target, "SELECT NULLIF(CAST(NULL AS char varying), TRUE) / 2, NULLIF(CAST(NULL AS longblob), NULL) / 2, "
       "-CAST(NULL AS blob)", "SELECT CAST(NULL AS INTEGER) / 2, CAST(NULL AS INTEGER) / 2, -CAST(NULL AS INTEGER)")
      for target in ("duckdb", "postgres")],
    # ... and of a NULL of a type sqlite has no storage class of (its cast a number conversion), whose named type
    # the target's arithmetic and SUM take none of
    *[("sqlite", target, "SELECT CAST(NULL AS timestamptz) + -3, 7 / CAST(NULL AS time with time zone), "
       "CAST(NULL AS date) | '7', CAST(NULL AS bool) - 2, SUM(CAST(NULL AS timestamp))",
       "SELECT CAST(NULL AS INTEGER) + -3, 7 / CAST(NULL AS INTEGER), CAST(NULL AS INTEGER) | 7, "
       "CAST(NULL AS INTEGER) - 2, SUM(CAST(NULL AS INTEGER))") for target in ("duckdb", "postgres")],
    # sqlite's NULL cast to text is of no type, its COALESCE beside integers the integer taken; the target's NULL
    # of text gives the form no common type with them, its INTEGER's NULL one, divided as integers
    *[("sqlite", target, "SELECT COALESCE(NULL, CAST(NULL AS national character(3)), 3000000000), "
       "COALESCE(NULL, CAST(NULL AS char(3)), 7) / 2",
       f"SELECT COALESCE(NULL, CAST(CAST(NULL AS {char}) AS INTEGER), 3000000000), "
       f"COALESCE(NULL, CAST(CAST(NULL AS {char}) AS INTEGER), 7) {op} 2")
      for target, char, op in (("duckdb", "CHAR(3)", "//"), ("postgres", "VARCHAR", "/"))],
    # sqlite's bytes never equal a number or its TRUE (two storage classes): its NULLIF of them is the bytes, where
    # the target casts the number to no bytes
    *[("sqlite", target, "SELECT NULLIF(CAST(-7.5 AS mediumblob), 2), NULLIF(CAST(-1 AS longblob), TRUE), "
       "NULLIF(CAST('.5' AS tinyblob), 2.5)", "SELECT CAST('-7.5' AS BYTEA), CAST('-1' AS BYTEA), CAST('.5' AS BYTEA)")
      for target in ("duckdb", "postgres")],
    # sqlite's CASE or COALESCE is its branch taken, whose cast to text of an integer its division reads as that
    # integer (7 / 2 is 3): written as the integer, divided as integers
    *[("sqlite", target, "SELECT CASE WHEN 1 > 0 THEN CAST('7' AS mediumtext) ELSE 'abc' END / 2, "
       "COALESCE(NULL, CAST(1 < 2 AS character(3)), 'abc') / 2, 7 / CASE WHEN 1 > 0 THEN CAST('2' AS text) ELSE 'x' END",
       f"SELECT 7 {op} 2, 1 {op} 2, 7 {op} 2") for target, op in (("duckdb", "//"), ("postgres", "/"))],
    # ... of an integer cast of a number past 64 bits too, which sqlite's cast makes the nearest bound, of
    # -9223372036854775808 under a cast, and beside TRUE, its integer 1
    ("sqlite", "duckdb", "SELECT CAST(1e20 AS int2) * 2, CAST(-9223372036854775808 AS int256) * 3000000000, "
     "CAST(99999999999999999999 AS point) + TRUE, CAST(-9223372036854775808 AS xml) - '7'",
     "SELECT CAST(CAST(9223372036854775807 AS BIGINT) AS DOUBLE PRECISION) * 2, "
     "CAST(CAST(-9223372036854775808 AS BIGINT) AS DOUBLE PRECISION) * 3000000000, "
     "CAST(CAST(9223372036854775807 AS BIGINT) AS DOUBLE PRECISION) + CAST(TRUE AS BIGINT), "
     "CAST(CAST(-9223372036854775808 AS BIGINT) AS DOUBLE PRECISION) - 7"),
    ("sqlite", "postgres", "SELECT CAST(1e20 AS int2) * 2, CAST(-9223372036854775808 AS int256) * 3000000000, "
     "CAST(99999999999999999999 AS point) + TRUE, CAST(1e20 AS int) * FALSE",
     "SELECT CAST(CAST(9223372036854775807 AS BIGINT) AS DOUBLE PRECISION) * 2, "
     "CAST(CAST(-9223372036854775808 AS BIGINT) AS DOUBLE PRECISION) * 3000000000, "
     "CAST(CAST(9223372036854775807 AS BIGINT) AS DOUBLE PRECISION) + CAST(TRUE AS INTEGER), "
     "CAST(9223372036854775807 AS BIGINT) * CAST(FALSE AS INTEGER)"),
    # sqlite's division of the CASE's branch taken, its cast of a string to an integer (100, of '1e3' 1), is the
    # integer's; duckdb's and postgres's CASE of it and a float is a double, which holds it below 2^53
    *[("sqlite", target, "SELECT CASE WHEN 1 > 0 THEN CAST('100' AS signed integer) ELSE 1e1 END / 2, "
       "CASE WHEN 1 > 0 THEN CAST('1e3' AS INTEGER) ELSE 1e1 END / 2",
       f"SELECT CAST(CASE WHEN 1 > 0 THEN CAST('100' AS BIGINT) ELSE 1e1 END AS BIGINT) {op} 2, "
       f"CAST(CASE WHEN 1 > 0 THEN CAST(1 AS BIGINT) ELSE 1e1 END AS BIGINT) {op} 2")
      for target, op in (("duckdb", "//"), ("postgres", "/"))],
    # (sqlite's SHORT is of NUMERIC affinity, which keeps 123.4: 4.0)
    ("sqlite", "duckdb", "SELECT CAST(123.4 AS short) % '7'", "SELECT TRUNC(CAST(123.4 AS DOUBLE PRECISION)) % 7"),
    ("sqlite", "postgres", "SELECT CAST(123.4 AS short) % '7'", "SELECT TRUNC(CAST(123.4 AS NUMERIC)) % 7"),
    # sqlite's DECIMAL of a literal it reads as a float keeps the float (its NUMERIC affinity: 1.5, 2^63), where the
    # others' cast rounds it to the scale (2) or fails past the precision: the target's double of it; a comparison
    # beside an OR that 0 does not decide sees the rounding (2.56 in duckdb, 2.555 in sqlite)
    *[("sqlite", target, "SELECT CAST(1.5 AS NUMERIC(3,0)), CAST(1.5 AS dec(3,0)) / 2, CAST(2.0 AS dec(3,0)) * 3, "
       "CAST(-1e20 AS DECIMAL(5,2)), CAST(2.555 AS numeric(3,2)) = 2.56",
       "SELECT CAST(1.5 AS DOUBLE PRECISION), CAST(1.5 AS DOUBLE PRECISION) / 2, CAST(2.0 AS DOUBLE PRECISION) * 3, "
       "CAST(-1e20 AS DOUBLE PRECISION), CAST(2.555 AS DOUBLE PRECISION) = 2.56")
      for target in ("duckdb", "postgres")],
    # ... its remainder of the integer part, and a remainder by 0 NULL whatever the dividend
    ("sqlite", "duckdb", "SELECT CAST(1.5 AS dec(3,0)) % 2, 7 % CAST(2.5 AS dec(3,0)), "
     "CAST(9223372036854775808 AS dec(3,0)) % 0",
     "SELECT TRUNC(CAST(1.5 AS DOUBLE PRECISION)) % 2, 7 % TRUNC(CAST(2.5 AS DOUBLE PRECISION)), "
     "CAST(9223372036854775808 AS DOUBLE PRECISION) % NULLIF(0, 0)"),
    ("sqlite", "postgres", "SELECT CAST(1.5 AS dec(3,0)) % 2, 7 % CAST(2.5 AS dec(3,0))",
     "SELECT CAST(TRUNC(CAST(1.5 AS DOUBLE PRECISION)) AS NUMERIC) % 2, "
     "7 % CAST(TRUNC(CAST(2.5 AS DOUBLE PRECISION)) AS NUMERIC)"),
    # sqlite's NULL is of no type, a cast's too: its COALESCE or CASE of it beside strings alone is the string ('7'),
    # the others' of a typed NULL the type's (7); beside arithmetic the number, as it stands
    *[("sqlite", target, "SELECT COALESCE(NULL, CAST(NULL AS name), '7'), CASE WHEN 1 > 0 THEN 'abc' ELSE "
       "CAST(NULL AS money) END", "SELECT COALESCE(NULL, NULL, '7'), CASE WHEN 1 > 0 THEN 'abc' ELSE NULL END")
      for target in ("duckdb", "postgres")],
    ("sqlite", "postgres", "SELECT COALESCE(CAST(NULL AS name), '7') + 1", "SELECT COALESCE(CAST(NULL AS BIGINT), '7') + 1"),
    # COUNT of a value not NULL counts it, whatever it is: duckdb's bit string of the empty string is '0'
    ("postgres", "duckdb", "SELECT COUNT(CAST('' AS bit varying))", "SELECT COUNT(CAST('' AS BIT VARYING))"),
    # sqlite's type names by its affinity where a form's value asks them: BPCHAR its TEXT, which keeps the trailing
    # blanks (' 7 '; postgres's bpchar drops them made text, ' 7'), FLOAT64 its REAL made text beside a string
    # ('0.0' of 'true', postgres's double '0'), JSON's NULL its NUMERIC's (a COALESCE of it and 2 is 2, duckdb's
    # JSON '2', of TRUE 'true' where sqlite's is '1')
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS bpchar) ELSE NULL END || '', "
     "CAST(' 7 ' AS bpchar) || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS TEXT) ELSE NULL END || '', CAST(' 7 ' AS TEXT) || ''"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('true' AS float64) ELSE '7' END || ''",
     "SELECT replace(regexp_replace(CAST(CAST(CAST(CAST(CASE WHEN 1 > 0 THEN CAST(0 AS DOUBLE PRECISION) ELSE '7' "
     "END AS DOUBLE PRECISION) AS NUMERIC) AS DOUBLE PRECISION) AS TEXT), '^(-?[0-9]+)(e|$)', '\\1.0\\2'), "
     "'inity', '') || ''"),
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(NULL AS json), TRUE) || '', COALESCE(NULL, CAST(NULL AS json), 2)",
     "SELECT COALESCE(NULL, CAST(NULL AS BIGINT), TRUE) || '', COALESCE(NULL, CAST(NULL AS BIGINT), 2)"),
    # postgres's cast of a string to its type of literals is the literal an operator resolves: beside a string a
    # text ('20' >= '7' false, as sqlite's), beside a number the number (sqlite's cast to INTEGER of its text)
    ("postgres", "sqlite", "SELECT CAST('20' AS unknown) BETWEEN '7' AND 30, CAST('7' AS unknown) < 10",
     "SELECT CAST('20' AS TEXT) BETWEEN '7' AND 30, CAST(CAST('7' AS TEXT) AS INTEGER) < 10"),
    # postgres's CASE and COALESCE of a string literal beside bytes are bytes, of its characters ('\x37' made text);
    # sqlite's the branch as it is, its text '7': its BLOB of the string (not of a backslash, an escape in postgres)
    ("postgres", "sqlite", "SELECT COALESCE(NULL, CAST(NULL AS bytea), '7') || '', "
     "CASE WHEN 1 > 0 THEN 'ab' ELSE CAST('c' AS bytea) END",
     "SELECT nullif(lower(replace(replace(quote(COALESCE(NULL, CAST(NULL AS BLOB), CAST('7' AS BLOB))), 'X''', "
     "'\\x'), '''', '')), 'null') || '', CASE WHEN 1 > 0 THEN CAST('ab' AS BLOB) ELSE CAST('c' AS BLOB) END"),
    # postgres's NULLIF of a string beside a boolean reads the string as the boolean (false of 'f'); mysql's compares
    # the two as doubles ('f' is 0, unequal to 1: 'f'): the truth of the word there
    ("postgres", "mysql", "SELECT NULLIF('f', TRUE), NULLIF('t', TRUE)", "SELECT NULLIF(FALSE, TRUE), NULLIF(TRUE, TRUE)"),
]

# a division of a 4-byte float whose quotient each engine gives alike, as it holds the numbers: duckdb's 7 /
# CAST(0.1 AS FLOAT) rounds 69.99999895... to the 4-byte 70, sqlite's 7 / 0.1 is 70; a NULLIF of two numbers equal
# in 4 bytes too is NULL in both
WRITTEN += [
    ("duckdb", "sqlite", "SELECT 7 / CAST(0.1 AS float4), 1 / CAST(0.1 AS float4), NULLIF(CAST(1e1 AS float4), 1e1) / 2",
     "SELECT 7 / CAST(CAST(0.1 AS REAL) AS REAL), 1 / CAST(CAST(0.1 AS REAL) AS REAL), "
     "NULLIF(CAST(1e1 AS REAL), 1e1) / CAST(2 AS REAL)"),
    # postgres's string beside a numeric or a double is that type's number of it, as sqlite's arithmetic reads it
    ("postgres", "sqlite", "SELECT CAST('2.5' AS unknown) * 2.5, CAST('123.4' AS unknown) + 1e1, '2.55' * 2.5, "
     "' 2.5 ' * 2.5, '.5' - 1e1, '0.1' + CAST(0 AS float8)",
     "SELECT CAST('2.5' AS TEXT) * 2.5, CAST('123.4' AS TEXT) + 1e1, '2.55' * 2.5, ' 2.5 ' * 2.5, '.5' - 1e1, "
     "'0.1' + CAST(0 AS DOUBLE PRECISION)"),
    # postgres's MONEY of NULL is NULL under `||`, NULLIF and arithmetic; a string's money, blanks around it, compared
    # with a string of a number the cents do not decide, is compared alike
    ("postgres", "sqlite", "SELECT CAST(NULL AS money) || '', NULLIF(CAST(NULL AS money), NULL) / 2, "
     "'a' || CAST(NULL AS money), CAST(' 7 ' AS money) = '7', CAST(' -7 ' AS money) < '-6.99'",
     "SELECT CAST(NULL AS money) || '', NULLIF(CAST(NULL AS money), NULL) / 2, 'a' || CAST(NULL AS money), "
     "CAST(' 7 ' AS money) = '7', CAST(' -7 ' AS money) < '-6.99'"),
    ("postgres", "sqlite", "SELECT 1 WHERE CAST(' 7.5 ' AS money) > ' 7 '", "SELECT 1 WHERE CAST(' 7.5 ' AS money) > ' 7 '"),
    # a number's text compared with a string whose first character is another than the number's first digit,
    # which begins each engine's text ('1e+20', '1.0e+20', '100000000000000000000') and any cut of it
    ("duckdb", "sqlite", "SELECT CAST(1e20 AS nchar) < 'abc', CAST(1e20 AS varchar) > 'Abc', "
     "CAST(1e20 AS varchar(3)) = '7'",
     "SELECT CAST(1e20 AS CHARACTER) < 'abc', CAST(1e20 AS CHARACTER VARYING) > 'Abc', "
     "CAST(1e20 AS CHARACTER VARYING(3)) = '7'"),
    *[("postgres", target, "SELECT CAST(1e2 AS bpchar(3)) = '7', CAST(1e20 AS bpchar(3)) <> 'abc'",
       "SELECT rtrim(substr(CAST(1e2 AS bpchar(3)) || '   ', 1, 3), ' ') = '7', "
       "rtrim(substr(CAST(1e20 AS bpchar(3)) || '   ', 1, 3), ' ') <> 'abc'") for target in ("duckdb", "sqlite")],
    ("postgres", "duckdb", "SELECT CAST(1e20 AS varchar) < 'abc'", "SELECT CAST(1e20 AS VARCHAR) < 'abc'"),
    # ... or beside AND's false literal or OR's true one, for a target whose AND reads any text (one a statement:
    # duckdb's cast of a text taken twice is computed ahead of the AND that decides it, and fails)
    *[("duckdb", "sqlite", f"SELECT CAST(1e20 AS {word}) {decided}", f"SELECT CAST(1e20 AS {written}) {decided}")
      for word, written, decided in (("char(3)", "CHARACTER(3)", "AND 0"), ("national character", "CHARACTER", "AND 0"),
                                     ("char(3)", "CHARACTER(3)", "OR 1"))],
    # duckdb's double of a DECIMAL below 1e-4 is written with an exponent of two digits, as sqlite's, of more than
    # one digit ('1.5e-07'; of one digit sqlite's is '1.0e-05')
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(1.5e-7 AS numeric(38,10)) ELSE 1e1 END || '', "
     "CASE WHEN 1 > 0 THEN CAST(-0.00001234 AS numeric(38,10)) ELSE 1e1 END || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(ROUND(1.5e-7, 10) AS DECIMAL(38, 10)) ELSE 1e1 END || '', "
     "CASE WHEN 1 > 0 THEN CAST(ROUND(-0.00001234, 10) AS DECIMAL(38, 10)) ELSE 1e1 END || ''"),
    # a DECIMAL's cast of a string, blanks around it and a sign, written by the common scale
    ("duckdb", "sqlite", "SELECT COALESCE(NULL, CAST(' 7 ' AS dec(3,0)), 2.5) || '', "
     "COALESCE(NULL, CAST(' -7.5 ' AS dec(3,1)), 2.55) || '', COALESCE(NULL, CAST(' +7 ' AS dec(3,0)), 2.5) || ''",
     "SELECT printf('%.1f', COALESCE(NULL, CAST(ROUND(' 7 ', 0) AS DECIMAL(3, 0)), 2.5)) || '', "
     "printf('%.2f', COALESCE(NULL, CAST(ROUND(' -7.5 ', 1) AS DECIMAL(3, 1)), 2.55)) || '', "
     "printf('%.1f', COALESCE(NULL, CAST(ROUND(' +7 ', 0) AS DECIMAL(3, 0)), 2.5)) || ''"),
    # duckdb's and postgres's AVG of a 4-byte float is the double of it, written in its shortest digits by both
    # ('0.10000000149011612'); of a double, the double (duckdb's DOUBLE written as postgres's); of NULL, NULL
    ("duckdb", "postgres", "SELECT AVG(CAST(0.1 AS real)) || '', AVG(CAST(2.5 AS double)) || '', "
     "AVG(CAST(NULL AS real)) || ''",
     "SELECT AVG(CAST(0.1 AS REAL)) || '', AVG(CAST(2.5 AS DOUBLE PRECISION)) || '', AVG(CAST(NULL AS REAL)) || ''"),
    ("postgres", "duckdb", "SELECT AVG(CAST('123.4' AS float4)) || '', AVG(CAST(NULL AS float8)) || ''",
     "SELECT AVG(CAST('123.4' AS REAL)) || '', AVG(CAST(NULL AS DOUBLE PRECISION)) || ''"),
    # postgres's unbounded numeric of a string taken beside numbers writes back the digits of its own form, which
    # sqlite keeps as they stand; of its UNKNOWN, an integer's
    ("postgres", "sqlite", "SELECT COALESCE(NULL, '123.4', 1e1) || '', COALESCE(NULL, '-0.5', 1e1) || '', "
     "CASE WHEN 1 > 0 THEN '100.0' ELSE 1e1 END || '', CASE WHEN 1 > 0 THEN CAST('100' AS unknown) ELSE 1e1 END || ''",
     "SELECT COALESCE(NULL, '123.4', 1e1) || '', COALESCE(NULL, '-0.5', 1e1) || '', "
     "CASE WHEN 1 > 0 THEN '100.0' ELSE 1e1 END || '', CASE WHEN 1 > 0 THEN CAST('100' AS NUMERIC) ELSE 1e1 END || ''"),
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN '123.4' ELSE 2.5 END || '', COALESCE(NULL, '-7', 1.5) || ''",
     "SELECT CASE WHEN 1 > 0 THEN '123.4' ELSE 2.5 END || '', COALESCE(NULL, '-7', 1.5) || ''"),
    # sqlite's NULLIF finds text unequal to every number and to a string of other characters, so its NULLIF of a
    # literal's cast to text or bytes beside one is that text, which its division reads as the number that leads
    # it (32768, 1.25, 3: integers divided as integers)
    *[("sqlite", target, "SELECT NULLIF(CAST(65537 AS varchar), 2.5) / 2, NULLIF(CAST(2.5 AS char(3)), 0) / 2, "
       "NULLIF(CAST('007' AS varchar(3)), '7') / 2, NULLIF(CAST(65536 AS blob), 2) / 2, "
       "NULLIF(CAST('abc' AS text), NULL) / 2",
       f"SELECT 65537 {slash} 2, {fraction} / 2, 7 {slash} 2, 65536 {slash} 2, 0 / 2")
      for target, slash, fraction in (("duckdb", "//", "2.5e0"), ("postgres", "/", "CAST(2.5 AS DOUBLE PRECISION)"))],
    # sqlite's CASE and COALESCE give the branch taken as it is: of text the tree shows taken, that text, as the
    # column itself or made text, where the target's binder mixes no text with a number or a boolean (or reads the
    # string as the number's type): each other branch its TEXT, never taken
    *[("sqlite", target, "SELECT COALESCE(NULL, CAST(255 AS text), 2.5), CASE WHEN 1 > 0 THEN '7' ELSE TRUE END || '', "
       "CASE WHEN 1 > 0 THEN CAST(0.1 AS varchar) ELSE 1e1 END, COALESCE(NULL, CAST('abc' AS char(3)), -3, 1 < 2)",
       "SELECT COALESCE(NULL, CAST(255 AS TEXT), CAST(2.5 AS TEXT)), CASE WHEN 1 > 0 THEN '7' ELSE CAST(TRUE AS TEXT) "
       f"END || '', CASE WHEN 1 > 0 THEN CAST(0.1 AS VARCHAR) ELSE CAST(1e1 AS TEXT) END, COALESCE(NULL, {abc}, "
       "CAST(-3 AS TEXT), CAST(1 < 2 AS TEXT))")
      for target, abc in (("duckdb", "CAST('abc' AS CHAR(3))"), ("postgres", "CAST('abc' AS VARCHAR)"))],
    # ... and duckdb's DECIMAL of the branches writes a string of the others' scale as it stands
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN '-7.5' ELSE 2.5 END || '', CASE WHEN 1 > 0 THEN 2.5 ELSE '7' END || ''",
     "SELECT CASE WHEN 1 > 0 THEN '-7.5' ELSE 2.5 END || '', CASE WHEN 1 > 0 THEN 2.5 ELSE '7' END || ''"),
    # sqlite's truth value is its integer 1 or 0 beside text taken as a number, as an integer is
    ("sqlite", "postgres", "SELECT CAST(1 AS varchar(3)) % TRUE, CAST(-1 AS ntext) | TRUE, TRUE - CAST('2.5' AS text), "
     "CAST('abc' AS text) * FALSE",
     "SELECT 1 % CAST(TRUE AS INTEGER), -1 | CAST(TRUE AS INTEGER), CAST(TRUE AS INTEGER) - CAST(2.5 AS DOUBLE "
     "PRECISION), 0 * CAST(FALSE AS INTEGER)"),
    ("sqlite", "duckdb", "SELECT CAST('7' AS text) / TRUE, FALSE << CAST('3' AS varchar)",
     "SELECT 7 // CAST(TRUE AS BIGINT), CAST(FALSE AS BIGINT) << 3"),
    # sqlite's NULLIF of text and a number (or NULL) is the text, never equal to a number there: its number taken
    ("sqlite", "postgres", "SELECT NULLIF(CAST(255 AS char(3)), 2) % 2, NULLIF(CAST(255 AS char(3)), -3) | 1, "
     "NULLIF(CAST(123.4 AS varchar(3)), NULL) / 2, NULLIF(CAST('abc' AS text), 2) * 3",
     "SELECT 255 % 2, 255 | 1, CAST(123.4 AS DOUBLE PRECISION) / 2, 0 * 3"),
    # ... divided as that integer where both engines' quotients of integers truncate (not for duckdb's `/`)
    ("sqlite", "postgres", "SELECT NULLIF(CAST(-128 AS varchar(3)), 0) / 2, 7 / NULLIF(CAST(2 AS text), 3), "
     "NULLIF(CAST(' 7 ' AS character), 2) / 2, 7 / NULLIF(CAST(0 AS text), 3)",
     "SELECT -128 / 2, 7 / 2, 7 / 2, 7 / NULLIF(0, 0)"),
    # NULL made text is NULL in every engine's arithmetic: the target's NULL of an integer, which its operators take
    ("sqlite", "postgres", "SELECT CAST(NULL AS char) << 2, CAST(NULL AS longtext) | 1e1, CAST(NULL AS text) % 2, "
     "-CAST(NULL AS varchar), SUM(CAST(NULL AS text))",
     "SELECT CAST(NULL AS BIGINT) << 2, CAST(NULL AS INTEGER) | CAST(TRUNC(1e1) AS BIGINT), CAST(NULL AS INTEGER) % 2, "
     "-CAST(NULL AS INTEGER), SUM(CAST(NULL AS INTEGER))"),
]

# postgres's string beside a number takes the number's type, of an integer's digits that integer; duckdb's binder
# chooses no operator of a string there ("Could not choose a best candidate function ... *(BIGINT,
# STRING_LITERAL)"): the integer written, whose operation beside each number is postgres's
WRITTEN += [
    ("postgres", "duckdb", "SELECT CAST(-1 AS int8) * '7', '7' - 2, -32769 + ' 7 ', CAST('007' AS numeric(5,2)) * '7', "
     "CAST(0.5 AS float) * '-7', 1e2 * '007', '-7' >> 1, 7 % '2'",
     "SELECT CAST(-1 AS BIGINT) * 7, 7 - 2, -32769 + 7, CAST('007' AS NUMERIC(5, 2)) * 7, "
     "CAST(0.5 AS DOUBLE PRECISION) * -7, 1e2 * 7, -7 >> 1, 7 % 2"),
]


@pytest.mark.parametrize("source, target, sql, text", WRITTEN)
def test_the_target_gives_the_sources_value(source, target, sql, text, postgres_runs):
    written_with_sources_value(source, target, sql, text, postgres_runs)


# duckdb's remainder of a number beside a float is of the two floats (a 4-byte float's beside an integer or a
# decimal), exact; its cast of a double to a DECIMAL is of the double's binary digits (1e20 as DECIMAL(38,10) is
# 100000000000000001988.4624838656, a double 1e20 again beside 1e1). postgres has no remainder of a float, and its
# literal of an exponent is exact: where a float holds each number the text shows, a cast is written as the exact
# number, whose numeric remainder is duckdb's to the last digit; a number the float rounds is refused
@pytest.mark.parametrize("sql, text", [
    ("SELECT CAST(1e20 AS decimal(38,10)) % 1e1, CAST(1e1 AS double precision) % 1e1",
     "SELECT 100000000000000000000 % 1e1, 10 % 1e1"),
    ("SELECT CAST(128 AS real) % 1e1, -CAST(2.5e0 AS float8) % 2, 7 % CAST(2.5 AS double)",
     "SELECT 128 % 1e1, -2.5 % 2, 7 % 2.5"),
    ("SELECT CAST(-0.5 AS float4) % 0.25, CAST(3000000000 AS float) % CAST(7 AS bigint)",
     "SELECT -0.5 % 0.25, 3000000000 % 7"),
    ("SELECT CAST(16777217 AS real) % 1e1", None),
    ("SELECT CAST(16777217 AS integer) % CAST(2.5 AS real)", None),
    ("SELECT CAST(0.1 AS real) % 7", None),
])
def test_duckdbs_remainder_of_floats_a_float_holds_is_postgres_numeric_remainder(sql, text, postgres_runs):
    duckdb = pytest.importorskip("duckdb")
    if text is None:
        assert transpile_refusal(sql, "duckdb", "postgres") == \
            f"postgres has no remainder of a float: `{sql[len('SELECT '):]}` at bytes 7..{len(sql)}"
        return
    assert transpiled(sql, "duckdb", "postgres") == text
    if not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    (rows,) = tool.postgres_batch([text])
    want = duckdb.connect().execute(sql).fetchall()
    assert [[decimal.Decimal(v) for v in row] for row in rows] == [[decimal.Decimal(v) for v in row] for row in want]


# mysql's integer literal past 2^63 - 1 is an unsigned BIGINT, its bit operations' result the unsigned 64 bits;
# duckdb's is a HUGEINT, positive, whose operations give the same number but a left shift past 64 bits
@pytest.mark.parametrize("sql, value", [
    ("SELECT 9223372036854775808 >> 1", "4611686018427387904"),
    ("SELECT 18446744073709551615 >> 3", "2305843009213693951"),
    ("SELECT 9223372036854775808 | 1", "9223372036854775809"),
    ("SELECT 1 | 9223372036854775808", "9223372036854775809"),
    ("SELECT 18446744073709551615 & 7", "7"),
])
def test_mysqls_unsigned_literal_is_duckdbs_hugeint(sql, value, postgres_runs):
    assert transpiled(sql, "mysql", "duckdb") == sql
    assert rows_on("duckdb", sql, postgres_runs) == [(("n", value),)]


# ... whose cast to SIGNED keeps its 64 bits, a negative integer, which the target's BIGINT holds (postgres's and
# duckdb's casts of the literal itself are past its range, sqlite's makes its largest); by mysql's documented rule
@pytest.mark.parametrize("sql, text, value", [
    ("SELECT CAST(9223372036854775808 AS SIGNED)", "SELECT CAST(-9223372036854775808 AS BIGINT)",
     "-9223372036854775808"),
    ("SELECT SUM(CAST(18446744073709551615 AS SIGNED INTEGER))", "SELECT SUM(CAST(-1 AS BIGINT))", "-1"),
])
@pytest.mark.parametrize("target", ["postgres", "duckdb", "sqlite"])
def test_mysqls_signed_cast_of_an_unsigned_literal_keeps_its_bits(target, sql, text, value, postgres_runs):
    assert transpiled(sql, "mysql", target) == text
    assert rows_on(target, text, postgres_runs) == [(("n", value),)]


# mysql's NULLIF of text and a number compares the two as doubles, of two strings under a collation that ignores
# case (tools/mysql_rule.py): where the text's leading double is not the number, or the strings differ case folded,
# it is the text, which its division takes as that double (CAST(65536 AS CHAR(3)) is '655')
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT NULLIF(CAST('-7' AS CHAR(3)), 2) / 2",
     ("bin", "/", ("nullif", ("cast", ("lit", "str", "-7"), "CHAR(3)"), ("lit", "int", "2")), ("lit", "int", "2")),
     "SELECT -7e0 / 2"),
    ("SELECT NULLIF(CAST(65536 AS CHAR(3)), 3000000000) / 2",
     ("bin", "/", ("nullif", ("cast", ("lit", "int", "65536"), "CHAR(3)"), ("lit", "int", "3000000000")),
      ("lit", "int", "2")),
     "SELECT 655e0 / 2"),
    ("SELECT NULLIF(CAST('A' AS CHAR), 'abc') / 2",
     ("bin", "/", ("nullif", ("cast", ("lit", "str", "A"), "CHAR"), ("lit", "str", "abc")), ("lit", "int", "2")),
     "SELECT 0e0 / 2"),
    # (a string literal too, which duckdb's NULLIF keeps a VARCHAR)
    ("SELECT NULLIF(' 7 ', TRUE) / 2",
     ("bin", "/", ("nullif", ("lit", "str", " 7 "), ("lit", "bool", "TRUE")), ("lit", "int", "2")), "SELECT 7e0 / 2"),
])
def test_mysqls_nullif_of_text_it_keeps_is_divided_as_its_double(sql, node, text, postgres_runs):
    assert transpiled(sql, "mysql", "duckdb") == text
    assert rows_on("duckdb", text, postgres_runs) == tool.normal_rows(mysql_rule.evaluate(node))


# ... and as a column, mysql's NULLIF of text and a number or truth value it finds apart is the text, which the
# target's NULLIF reads as the number's type ("Could not convert string") or compares with no number: beside NULL
@pytest.mark.parametrize("target, sql, node, text", [
    *[(target, "SELECT NULLIF(CAST(255 AS CHAR(3)), 2.5), NULLIF(CAST(-32769 AS CHAR(3)), TRUE)",
       [("nullif", ("cast", ("lit", "int", "255"), "CHAR(3)"), ("lit", "dec", "2.5")),
        ("nullif", ("cast", ("lit", "int", "-32769"), "CHAR(3)"), ("lit", "bool", "TRUE"))],
       f"SELECT NULLIF({cut('255')}, NULL), NULLIF({cut('-32769')}, NULL)")
      for target, cut in (("duckdb", "substr(CAST({} AS CHAR(3)), 1, 3)".format),
                          ("postgres", "CAST({} AS VARCHAR(3))".format))],
    # (a string no number leads, 0 there, beside a number 1 or more away from 0 is apart from it too)
    ("duckdb", "SELECT NULLIF(CAST(2.5 AS REAL), 'abc'), NULLIF(CAST(-1 AS SIGNED), '')",
     [("nullif", ("cast", ("lit", "dec", "2.5"), "REAL"), ("lit", "str", "abc")),
      ("nullif", ("cast", ("neg", ("lit", "int", "1")), "SIGNED"), ("lit", "str", ""))],
     "SELECT NULLIF(CAST(2.5 AS DOUBLE PRECISION), NULL), NULLIF(CAST(-1 AS BIGINT), NULL)"),
])
def test_mysqls_nullif_of_text_it_keeps_is_the_text(target, sql, node, text, postgres_runs):
    assert transpiled(sql, "mysql", target) == text
    assert rows_on(target, text, postgres_runs) == tool.normal_rows(
        [tuple(mysql_rule.python_value(mysql_rule.value(n)) for n in node)])


# mysql's CASE and COALESCE of a string and a number are text, compared with a number as the double of their text:
# each branch as its double where every one is shown (a string no target's cast reads, mysql's double), else the branch
# taken the tree shows is text as that text's double
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT CASE WHEN 1 > 0 THEN CAST(65535 AS CHAR(3)) ELSE 0 END = 655",
     ("bin", "=", ("case", ("cast", ("lit", "int", "65535"), "CHAR(3)"), ("lit", "int", "0")), ("lit", "int", "655")),
     "SELECT 655e0 = 655"),
    ("SELECT COALESCE(NULL, 'abc', 1e1) = 0",
     ("bin", "=", ("coalesce", ("lit", "null", "NULL"), ("lit", "str", "abc"), ("lit", "dbl", "1e1")),
      ("lit", "int", "0")),
     "SELECT COALESCE(NULL, 0e0, 1e1) = 0"),
    ("SELECT 7 < COALESCE(NULL, ' 7.5 ', 2)",
     ("bin", "<", ("lit", "int", "7"), ("coalesce", ("lit", "null", "NULL"), ("lit", "str", " 7.5 "), ("lit", "int", "2"))),
     "SELECT 7 < COALESCE(NULL, 7.5e0, 2)"),
])
def test_mysqls_case_of_text_taken_is_compared_as_its_double(sql, node, text, postgres_runs):
    assert transpiled(sql, "mysql", "duckdb") == text
    assert rows_on("duckdb", text, postgres_runs) == tool.normal_rows(mysql_rule.evaluate(node))


# mysql's CASE of a string branch is text whatever its other branches (its TRUE made text '1'), where postgres's and
# duckdb's literal takes the boolean's type: the target's boolean made its integer's text where one is taken, else
# postgres's TEXT of its INTEGER in each branch
@pytest.mark.parametrize("target, sql, text, value", [
    ("postgres", "SELECT CONCAT(CASE WHEN 1 > 0 THEN 't' ELSE TRUE END, '')",
     "SELECT CONCAT(CASE WHEN 1 > 0 THEN 't' ELSE CAST(CAST(TRUE AS INTEGER) AS TEXT) END, '')", "t"),
    ("postgres", "SELECT CONCAT(CASE WHEN 1 < 0 THEN 't' ELSE TRUE END, '')",
     "SELECT CONCAT(CAST(CASE WHEN 1 < 0 THEN 't' ELSE TRUE END AS INTEGER), '')", "1"),
    ("duckdb", "SELECT CONCAT(CASE WHEN 1 > 0 THEN TRUE ELSE '7' END, '')",
     "SELECT CONCAT(CAST(CASE WHEN 1 > 0 THEN TRUE ELSE '7' END AS INTEGER), '')", "1"),
    ("duckdb", "SELECT CONCAT(CASE WHEN 1 > 0 THEN 1 < 2 ELSE 'abc' END, '')",
     "SELECT CONCAT(CAST(CASE WHEN 1 > 0 THEN 1 < 2 ELSE 'abc' END AS INTEGER), '')", "1"),
])
def test_mysqls_case_of_a_string_is_text(target, sql, text, value, postgres_runs):
    assert transpiled(sql, "mysql", target) == text
    assert rows_on(target, text, postgres_runs) == [(("s", value),)]


UNSIGNED = "has no bit operation of a negative number as an unsigned 64-bit integer, which the source engine's is"
PAST_SIGNED = ("reads a bit operation's result past 9223372036854775807 otherwise than the source engine (as an "
               "unsigned or a signed 64-bit integer)")
SHIFTED = ("shifts otherwise than the source engine by a negative count, past the integer's width or from a negative "
           "number")
ROUNDED = "rounds the number to the scale, where the source engine's cast keeps it"
EMPTY_BITS = "has no bit string of no bits, which the source engine's cast of the empty string is"
WIDTH = "divides the floats in another width than the source engine (4 bytes, or 8)"
NUMBER_TEXT = "writes the text of the number otherwise than the source engine"
STRING_READ = "reads another number of the string than the source engine's arithmetic"
MONEY = "has no type of the values of postgres's built-in type"


@pytest.mark.parametrize("source, target, sql, words, where", [
    # mysql's 9223372036854775808 << 1 drops the bit past 64 (0), duckdb's HUGEINT keeps it
    ("mysql", "duckdb", "SELECT 9223372036854775808 << 1", PAST_SIGNED, "`9223372036854775808 << 1` at bytes 7..31"),
    ("mysql", "duckdb", "SELECT 9223372036854775808 | -1", UNSIGNED, "`9223372036854775808 | -1` at bytes 7..31"),
    # postgres's integer past 64 bits is a numeric, which has no `>>`
    ("mysql", "postgres", "SELECT 9223372036854775808 >> 1", UNSIGNED, "`9223372036854775808 >> 1` at bytes 7..31"),
    # its SIGNED of one is negative, whose `|` with TRUE, its 1, is of the unsigned 64 bits (9223372036854775809)
    ("mysql", "postgres", "SELECT CAST(9223372036854775808 AS SIGNED) | TRUE", UNSIGNED,
     "`CAST(9223372036854775808 AS SIGNED) | TRUE` at bytes 7..49"),
    # sqlite's shift by a negative count, of a string's integer too, shifts the other way (24), the others' not (0)
    ("sqlite", "duckdb", "SELECT 6 >> '-2.5'", SHIFTED, "`6 >> '-2.5'` at bytes 7..18"),
    ("sqlite", "postgres", "SELECT 6 >> '-2'", SHIFTED, "`6 >> '-2'` at bytes 7..16"),
    # ... and its text's 64-bit integer shifted past the top (-4) or from a negative number (-28), which duckdb's
    # checked shift refuses
    ("sqlite", "duckdb", "SELECT CAST(9223372036854775807 AS text) << 2", SHIFTED,
     "`CAST(9223372036854775807 AS text) << 2` at bytes 7..45"),
    ("sqlite", "duckdb", "SELECT CAST(-7 AS varchar(3)) << 2", SHIFTED, "`CAST(-7 AS varchar(3)) << 2` at bytes 7..34"),
    # ... its largest integer, of a literal or of its integer cast of a number past it, shifted past the top (-4)
    ("sqlite", "duckdb", "SELECT 9223372036854775807 << 2", SHIFTED, "`9223372036854775807 << 2` at bytes 7..31"),
    ("sqlite", "duckdb", "SELECT CAST(1e20 AS int256) << 2", SHIFTED, "`CAST(1e20 AS int256) << 2` at bytes 7..32"),
    ("sqlite", "duckdb", "SELECT CAST(9223372036854775807 AS decimal) << 2", SHIFTED,
     "`CAST(9223372036854775807 AS decimal) << 2` at bytes 7..48"),
    # sqlite's integer of a float past 2^63 is its largest (9223372036854775807 | 0, % 7 0.0), the others' fails or
    # is of the float (1.0); postgres has no remainder of a double
    ("sqlite", "duckdb", "SELECT CAST(9223372036854775808 AS dec(3,0)) % 7", ROUNDED,
     "`CAST(9223372036854775808 AS dec(3,0)) % 7` at bytes 7..48"),
    ("sqlite", "postgres", "SELECT CAST(9223372036854775808 AS dec(3,0)) | 0", ROUNDED,
     "`CAST(9223372036854775808 AS dec(3,0)) | 0` at bytes 7..48"),
    ("sqlite", "postgres", "SELECT CAST(9223372036854775808 AS dec(3,0)) % 0", "has no remainder of a float",
     "`CAST(9223372036854775808 AS dec(3,0)) % 0` at bytes 7..48"),
    # mysql's bit operators take a text of digits as its unsigned 64 bits (CAST(9223372036854775807 AS CHAR) << 2 is
    # 18446744073709551612 there, -4 in sqlite), and a shift by a count past 63 bits is 0 there, where postgres
    # masks the count (7 << 36 of '7' << 100) and duckdb refuses it; sqlite's is 0 too
    ("mysql", "sqlite", "SELECT CAST(9223372036854775807 AS CHAR) << 2", PAST_SIGNED,
     "`CAST(9223372036854775807 AS CHAR) << 2` at bytes 7..45"),
    ("mysql", "postgres", "SELECT '7' << 100", SHIFTED, "`'7' << 100` at bytes 7..17"),
    ("mysql", "duckdb", "SELECT 7 << 64", SHIFTED, "`7 << 64` at bytes 7..14"),
    ("mysql", "sqlite", "SELECT 7 >> -1", SHIFTED, "`7 >> -1` at bytes 7..14"),
    ("sqlite", "mysql", "SELECT 6 << -1", SHIFTED, "`6 << -1` at bytes 7..14"),
    # postgres's cast of a string to its type of literals is the literal an operator resolves: '7' <= 10 is true
    # there, sqlite's text '7' after '10'; of SYMMETRIC, each bound read both ways (its plain BETWEEN is written as
    # two comparisons, each bound read on its own)
    ("postgres", "sqlite", "SELECT CAST('7' AS unknown) BETWEEN SYMMETRIC '7' AND 10",
     "compares the string with the number otherwise than the source engine (as text, or as the number it spells)",
     "`CAST('7' AS unknown) BETWEEN SYMMETRIC '7' AND 10` at bytes 7..56"),
    # a bit string whose value the result shows
    ("postgres", "duckdb", "SELECT COUNT(DISTINCT CAST('' AS bit varying) >> 1)", EMPTY_BITS,
     "`CAST('' AS bit varying)` at bytes 22..45"),
    # duckdb's 4-byte quotient of 0.1 by 0.3 (0.33333334) is no double's (0.3333333333333333)
    ("duckdb", "sqlite", "SELECT 1 / CAST(3 AS float4)", WIDTH, "`1 / CAST(3 AS float4)` at bytes 7..28"),
    ("duckdb", "sqlite", "SELECT 7 / CAST(0.3 AS float4)", WIDTH, "`7 / CAST(0.3 AS float4)` at bytes 7..30"),
    # ... nor a NULLIF of numbers unequal: 10 / 3
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(1e1 AS float4), 2) / 3", WIDTH,
     "`NULLIF(CAST(1e1 AS float4), 2) / 3` at bytes 7..41"),
    # postgres's string beside an integer is the integer's ('2.5' fails), beside a 4-byte float a 4-byte one
    ("postgres", "sqlite", "SELECT '2.5' * 2", STRING_READ, "`'2.5' * 2` at bytes 7..16"),
    ("postgres", "sqlite", "SELECT '0.1' * CAST(3 AS real)", STRING_READ, "`'0.1' * CAST(3 AS real)` at bytes 7..30"),
    # ... and its remainder beside a numeric is of the fraction (3.4), sqlite's of the integer parts (3.0)
    ("postgres", "sqlite", "SELECT '123.4' % 1e1", STRING_READ, "`'123.4' % 1e1` at bytes 7..20"),
    # a money of a value made text, or of a string of more digits than cents that decide the comparison
    ("postgres", "sqlite", "SELECT CAST(7 AS money) || ''", MONEY, "`money` at bytes 17..22"),
    ("postgres", "sqlite", "SELECT CAST(' 7.001 ' AS money) = '7'", MONEY, "`money` at bytes 25..30"),
    ("postgres", "sqlite", "SELECT COALESCE(CAST(NULL AS money), '5') || ''", MONEY, "`money` at bytes 29..34"),
    # a number's text whose first digit the string shares, or beside a string of no digit or letter first
    ("postgres", "sqlite", "SELECT CAST(1e2 AS bpchar(3)) = '100'", NUMBER_TEXT, "`1e2` at bytes 12..15"),
    ("duckdb", "sqlite", "SELECT CAST(1e20 AS varchar) < '-1'", NUMBER_TEXT, "`1e20` at bytes 12..16"),
    # ... beside AND's true literal, which the text decides
    ("duckdb", "sqlite", "SELECT CAST(1e20 AS char(3)) AND 1", NUMBER_TEXT, "`1e20` at bytes 12..16"),
    # ... a double of one digit below 1e-4 (duckdb's '1e-05', sqlite's '1.0e-05')
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(1e-5 AS numeric(38,10)) ELSE 1e1 END || ''", NUMBER_TEXT,
     "`CASE WHEN 1 > 0 THEN CAST(1e-5 AS numeric(38,10)) ELSE 1e1 END` at bytes 7..69"),
    # ... an AVG of a whole number (postgres's '100', duckdb's '100.0'), or of sqlite's 15 digits
    ("postgres", "duckdb", "SELECT AVG(CAST(100 AS real)) || ''", NUMBER_TEXT, "`AVG(CAST(100 AS real))` at bytes 7..29"),
    ("postgres", "sqlite", "SELECT AVG(CAST(0.1 AS real)) || ''", NUMBER_TEXT, "`AVG(CAST(0.1 AS real))` at bytes 7..29"),
    # ... a string taken that postgres's numeric writes otherwise ('7', '100', '0.0'), or its UNKNOWN of a fraction
    # sqlite's NUMERIC makes 100 or 2.5
    *[("postgres", "sqlite", f"SELECT COALESCE(NULL, {v}, 1e1) || ''", NUMBER_TEXT,
       f"`COALESCE(NULL, {v}, 1e1)` at bytes 7..{28 + len(v)}")
      for v in ("'007'", "'1e2'", "'-0.0'", "CAST('100.0' AS unknown)", "CAST('2.50' AS unknown)")],
    # ... beside a decimal too: postgres's numeric of ' 7 ' and '007' is 7, '7' made text, sqlite's text as it stands
    *[("postgres", "sqlite", f"SELECT CASE WHEN 1 > 0 THEN {v} ELSE 2.5 END || ''", NUMBER_TEXT,
       f"`CASE WHEN 1 > 0 THEN {v} ELSE 2.5 END` at bytes 7..{41 + len(v)}")
      for v in ("' 7 '", "'007'", "'+7'")],
    # ... or of another scale than duckdb's DECIMAL of the others, which writes '7.0' and '7.3' of '7' and '7.25'
    *[("postgres", "duckdb", f"SELECT CASE WHEN 1 > 0 THEN {v} ELSE 2.5 END || ''", NUMBER_TEXT,
       f"`CASE WHEN 1 > 0 THEN {v} ELSE 2.5 END` at bytes 7..{41 + len(v)}")
      for v in ("' 7 '", "'7'", "'7.25'")],
    ("postgres", "duckdb", "SELECT CASE WHEN c THEN '7' ELSE 2.5 END || '' FROM t", NUMBER_TEXT,
     "`CASE WHEN c THEN '7' ELSE 2.5 END` at bytes 7..40"),
])
def test_a_value_the_target_computes_otherwise_is_refused(source, target, sql, words, where):
    assert transpile_refusal(sql, source, target) == f"{target} {words}: {where}"


# ... and where both give one value it is written: mysql's shift past 63 bits is 0, sqlite's too; of 0, 0 in every
# engine; duckdb's right shift past the width 0
@pytest.mark.parametrize("source, target, sql, text", [
    ("mysql", "sqlite", "SELECT '7' << 100, 7 >> 64, 0 << 100", "SELECT '7' << 100, 7 >> 64, 0 << 100"),
    ("mysql", "duckdb", "SELECT 7 >> 64", "SELECT CAST(7 AS BIGINT) >> 64"),
    ("sqlite", "mysql", "SELECT 7 << 64, 6 >> 100", "SELECT 7 << 64, 6 >> 100"),
])
def test_a_shift_past_the_width_both_give_as_0_is_written(source, target, sql, text, postgres_runs):
    assert transpiled(sql, source, target) == text
    for engine, query in ((source, sql), (target, text)):
        if engine != "mysql":
            assert all(v == ("n", "0") for row in rows_on(engine, query, postgres_runs) for v in row)
