"""The value class of the forms whose value one engine unifies and another keeps as it is (a CASE or COALESCE of
booleans, of a float and a string; NULLIF's comparison), of aggregates over one value, of a cast to a wide integer
and of type names each engine means its own way: each row runs on both engines where they run here (sqlite3,
duckdb, and a PostgreSQL server that the environment names by PGHOST; the postgres rows skip without it).
"""

import pytest

from helpers import transpile_refusal, transpiled
from value_classes import DUCKDB_FLOAT_TEXT, POSTGRES_FLOAT_TEXT, mysql_rule, rows_on, tool, written_with_sources_value


WRITTEN = [
    # postgres's and duckdb's CASE and COALESCE of booleans (and NULLs) are a boolean, whose text is a word; sqlite's
    # the integer 1 or 0: the target's CASE of the integer writes the word, and the mirror casts to INTEGER
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN TRUE ELSE NULL END || '', COALESCE(FALSE, NULL) || ''",
     "SELECT CASE CASE WHEN 1 > 0 THEN TRUE ELSE NULL END WHEN 1 THEN 'true' WHEN 0 THEN 'false' END || '', "
     "CASE COALESCE(FALSE, NULL) WHEN 1 THEN 'true' WHEN 0 THEN 'false' END || ''"),
    ("duckdb", "sqlite", "SELECT CAST(CASE WHEN 1 > 0 THEN 1 = 1 END AS VARCHAR)",
     "SELECT CAST(CASE CASE WHEN 1 > 0 THEN 1 = 1 END WHEN 1 THEN 'true' WHEN 0 THEN 'false' END "
     "AS CHARACTER VARYING)"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN TRUE ELSE NULL END || ''",
     "SELECT CAST(CASE WHEN 1 > 0 THEN TRUE ELSE NULL END AS INTEGER) || ''"),
    # ... and so is a branch that is a truth's BOOLEAN, sqlite's NUMERIC affinity of the integer ('0')
    ("sqlite", "duckdb",
     "SELECT CASE WHEN 1 > 0 THEN CAST(FALSE AS boolean) ELSE NULL END || '', "
     "COALESCE(NULL, CAST(1 < 2 AS boolean)) || ''",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(FALSE AS BOOLEAN) ELSE NULL END AS INTEGER) || '', "
     "CAST(COALESCE(NULL, CAST(1 < 2 AS BOOLEAN)) AS INTEGER) || ''"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(FALSE AS boolean) ELSE NULL END || ''",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(FALSE AS BOOLEAN) ELSE NULL END AS INTEGER) || ''"),
    # sqlite's SUM of truth values is an integer, divided as integers (0, 7), a truth branch the integer 1
    ("sqlite", "duckdb",
     "SELECT SUM(CAST(1 < 2 AS boolean)) / 2, 7 / SUM(1 < 2), CASE WHEN 1 > 0 THEN 1 < 2 ELSE 3 END / 2",
     "SELECT CAST(SUM(CAST(1 < 2 AS BOOLEAN)) AS BIGINT) // 2, 7 // CAST(SUM(1 < 2) AS BIGINT), "
     "CASE WHEN 1 > 0 THEN 1 < 2 ELSE 3 END // 2"),
    # sqlite's DECIMAL of -2^63 keeps the integer, whose text has no scale: the target's DECIMAL of none holds it
    ("sqlite", "postgres", "SELECT COALESCE(NULL, CAST(-9223372036854775808 AS decimal(38,10)), 1e1) || '', "
     "CAST(-9223372036854775808 AS DEC(20,1)) || ''",
     "SELECT COALESCE(NULL, CAST(-9223372036854775808 AS NUMERIC(19, 0)), 1e1) || '', "
     "CAST(-9223372036854775808 AS NUMERIC(19, 0)) || ''"),
    ("sqlite", "duckdb", "SELECT CAST(-9223372036854775808 AS decimal(38,10)) || ''",
     "SELECT CAST(-9223372036854775808 AS NUMERIC(19, 0)) || ''"),
    # every engine's float cast reads a string between blanks: ' 7 ' is 7.0 there, '7.0' made text in both
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS double precision) ELSE 'abc' END || '', "
     "CASE WHEN 1 > 0 THEN CAST(' 2.5 ' AS real) ELSE 'abc' END || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS DOUBLE PRECISION) ELSE 'abc' END || '', "
     "CASE WHEN 1 > 0 THEN CAST(' 2.5 ' AS DOUBLE PRECISION) ELSE 'abc' END || ''"),
    # a CASE whose branch taken is a NULL is NULL divided in every engine, whatever the others' class
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS dec(3,0)) ELSE 1e1 END / 2",
     "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS BIGINT) ELSE 1e1 END / 2"),
    # NULLIF of a number's NULL is NULL, the target reading a string of a number as the NULL's type
    ("sqlite", "duckdb", "SELECT NULLIF(CAST(NULL AS int256), '7'), NULLIF(CAST(NULL AS real), ' 1e3 ')",
     "SELECT NULLIF(CAST(NULL AS BIGINT), '7'), NULLIF(CAST(NULL AS DOUBLE PRECISION), ' 1e3 ')"),
    ("sqlite", "postgres", "SELECT NULLIF(CAST(NULL AS int256), '7'), NULLIF(CAST(NULL AS real), ' 1e3 ')",
     "SELECT NULLIF(CAST(NULL AS BIGINT), '7'), NULLIF(CAST(NULL AS DOUBLE PRECISION), ' 1e3 ')"),
    # duckdb's cast of a double to an integer rounds half to even (2, 4); postgres's NUMERIC(20, 0) and (39, 0) of
    # a double half away from zero, its round of a double half to even
    ("duckdb", "postgres", "SELECT CAST(2.5e0 AS UBIGINT), CAST(CAST(2.5 AS DOUBLE) AS HUGEINT), "
     "CAST(CAST(4.5 AS FLOAT) AS UINT64), CAST(3.5e0 AS UHUGEINT)",
     "SELECT CAST(round(CAST(2.5e0 AS DOUBLE PRECISION)) AS NUMERIC(20, 0)), "
     "CAST(round(CAST(2.5 AS DOUBLE PRECISION)) AS NUMERIC(39, 0)), CAST(round(CAST(4.5 AS REAL)) AS NUMERIC(20, 0)), "
     "CAST(round(CAST(3.5e0 AS DOUBLE PRECISION)) AS NUMERIC(39, 0))"),
    # duckdb's and postgres's casts of a DECIMAL to an integer round half away from zero (3, -3, 4), sqlite's
    # truncate: its ROUND first; a double's, which duckdb rounds half to even (2), as it stands
    ("duckdb", "sqlite", "SELECT CAST(2.5 AS short) BETWEEN 2.5 AND 10, CAST(-2.5 AS INTEGER), CAST(2.5 + 1 AS int4), "
     "CAST(2.5e0 AS INTEGER)",
     "SELECT CAST(ROUND(2.5, 0) AS SMALLINT) BETWEEN 2.5 AND 10, CAST(ROUND(-2.5, 0) AS INTEGER), "
     "CAST(ROUND(2.5 + 1, 0) AS INTEGER), CAST(2.5e0 AS INTEGER)"),
    ("postgres", "sqlite", "SELECT CAST(2.5 AS int2), CAST(-0.5e0 AS INTEGER)",
     "SELECT CAST(ROUND(2.5, 0) AS SMALLINT), CAST(ROUND(-0.5e0, 0) AS INTEGER)"),
    # NULLIF of a string and a number the engines find unequal alike: 3 in both
    ("postgres", "sqlite", "SELECT NULLIF(7, '8') / 2, NULLIF(CAST(-1 AS INT2), '7')",
     "SELECT NULLIF(7, '8') / 2, NULLIF(CAST(-1 AS SMALLINT), '7')"),
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(1 < 2 AS dec), '7')",
     "SELECT NULLIF(CAST(1 < 2 AS DECIMAL(18, 3)), '7')"),
    # a string branch beside a NULL double whose text duckdb's double writes as the string ('7.5', '7.0')
    ("duckdb", "sqlite", "SELECT COALESCE(NULL, CAST(NULL AS float8), '7.5') || '', "
     "COALESCE(NULL, CAST(NULL AS DOUBLE), '7.0') || ''",
     "SELECT COALESCE(NULL, CAST(NULL AS DOUBLE PRECISION), '7.5') || '', "
     "COALESCE(NULL, CAST(NULL AS DOUBLE PRECISION), '7.0') || ''"),
    # duckdb's CASE and COALESCE of a double beside integers, decimals, strings or booleans is a double ('7.0' of
    # '7' or of 7, '1.0' of TRUE); sqlite's the branch taken as it is ('7', '1'): its cast to REAL is the double
    ("duckdb", "sqlite", "SELECT COALESCE(NULL, CAST(NULL AS float8), '7') || '', "
     "CASE WHEN 1 > 0 THEN CAST(7 AS NUMERIC(5,2)) ELSE 1e1 END || '', CASE WHEN 1 > 0 THEN CAST(1e1 AS oid) ELSE 1e1 "
     "END || '', CASE WHEN 1 > 0 THEN CAST(1 < 2 AS float(24)) ELSE -3 END || ''",
     "SELECT CAST(COALESCE(NULL, CAST(NULL AS DOUBLE PRECISION), '7') AS REAL) || '', "
     "CAST(CASE WHEN 1 > 0 THEN CAST(7 AS DECIMAL(5, 2)) ELSE 1e1 END AS REAL) || '', "
     "CAST(CASE WHEN 1 > 0 THEN CAST(1e1 AS BIGINT) ELSE 1e1 END AS REAL) || '', "
     "CAST(CASE WHEN 1 > 0 THEN CAST(1 < 2 AS FLOAT(24)) ELSE -3 END AS REAL) || ''"),
    ("duckdb", "sqlite", "SELECT CAST(CASE WHEN 1 > 0 THEN ' 7 ' ELSE 2.5e0 END AS VARCHAR), "
     "COALESCE(NULL, CAST('7' AS dec), 1e1) || '', CASE WHEN 1 > 0 THEN 7 ELSE 2e0 END || ''",
     "SELECT CAST(CAST(CASE WHEN 1 > 0 THEN ' 7 ' ELSE 2.5e0 END AS REAL) AS CHARACTER VARYING), "
     "CAST(COALESCE(NULL, CAST(ROUND('7', 3) AS DECIMAL(18, 3)), 1e1) AS REAL) || '', "
     "CAST(CASE WHEN 1 > 0 THEN 7 ELSE 2e0 END AS REAL) || ''"),
    # duckdb's and postgres's CASE of a double beside an integer is a double in both: the same text of 1e20 or 7.5
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(99999999999999999999 AS double) ELSE 3 END || '', "
     "CASE WHEN 1 > 0 THEN CAST(7.5 AS double) ELSE 3 END || '', "
     "CASE WHEN 1 > 0 THEN CAST(-9223372036854775808 AS double) ELSE '7' END || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(99999999999999999999 AS DOUBLE PRECISION) ELSE 3 END || '', "
     "CASE WHEN 1 > 0 THEN CAST(7.5 AS DOUBLE PRECISION) ELSE 3 END || '', "
     "CASE WHEN 1 > 0 THEN CAST(-9223372036854775808 AS DOUBLE PRECISION) ELSE '7' END || ''"),
    # ... of '7' the same text in both
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN '7' ELSE 2 END || ''",
     "SELECT CASE WHEN 1 > 0 THEN '7' ELSE 2 END || ''"),
    # TRUE or FALSE made text under NOT: duckdb's word read back as that truth, sqlite's '1' or '0'
    # (its own text of the integer, not the word, whose number is 0) of the same truth
    ("duckdb", "sqlite", "SELECT NOT CAST(TRUE AS string), NOT CAST(FALSE AS VARCHAR), NOT NOT CAST(TRUE AS string)",
     "SELECT NOT CAST(TRUE AS TEXT), NOT CAST(FALSE AS CHARACTER VARYING), NOT NOT CAST(TRUE AS TEXT)"),
    # ... and so as AND's or OR's operand or a condition, of a comparison too (its text '1' or '0' there)
    ("duckdb", "sqlite", "SELECT CAST(TRUE AS nvarchar) AND TRUE, CAST(1 < 2 AS bpchar(3)) OR FALSE, "
     "2.5 AND CAST(1 > 2 AS VARCHAR), NOT CAST(1 < 2 AS VARCHAR)",
     "SELECT CAST(TRUE AS TEXT) AND TRUE, CAST(1 < 2 AS TEXT) OR FALSE, 2.5 AND CAST(1 > 2 AS CHARACTER VARYING), "
     "NOT CAST(1 < 2 AS CHARACTER VARYING)"),
    ("duckdb", "sqlite", "SELECT 1 WHERE CAST(TRUE AS string(3)) AND CASE WHEN CAST(1 = 1 AS TEXT) THEN TRUE END",
     "SELECT 1 WHERE CAST(TRUE AS TEXT) AND CASE WHEN CAST(1 = 1 AS TEXT) THEN TRUE END"),
    # ... and beside a truth value under `=` or `<>`, where duckdb reads its word back as the boolean and sqlite's
    # TEXT affinity makes the boolean its text '1' or '0' (false, true, true, NULL in both)
    ("duckdb", "sqlite", "SELECT CAST(1 < 2 AS bpchar) <> TRUE, CAST(1 < 2 AS string) = TRUE, "
     "CAST(FALSE AS VARCHAR) = FALSE, TRUE <> CAST(1 > 2 AS TEXT), CAST(NULL = 1 AS TEXT) = TRUE",
     "SELECT CAST(1 < 2 AS TEXT) <> TRUE, CAST(1 < 2 AS TEXT) = TRUE, CAST(FALSE AS CHARACTER VARYING) = FALSE, "
     "TRUE <> CAST(1 > 2 AS TEXT), CAST(NULL = 1 AS TEXT) = TRUE"),
    # a CASE whose branch taken is a truth value's cast, 1 or 0, which a float holds exactly: the integer's
    # quotient beside the fraction (0 in both)
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(FALSE AS decimal) ELSE 1e1 END / 2, "
     "CASE WHEN 1 > 0 THEN CAST(TRUE AS integer) ELSE 2.5 END / 2",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(FALSE AS BIGINT) ELSE 1e1 END AS BIGINT) // 2, "
     "CAST(CASE WHEN 1 > 0 THEN CAST(TRUE AS INTEGER) ELSE 2.5 END AS BIGINT) // 2"),
    # a cast AND's false literal or OR's true one decides is not computed where duckdb decides the predicate first:
    # false or true in both, whatever the target's cast makes of the string
    ("duckdb", "sqlite", "SELECT CAST('t' AS int4) AND 0, TRUE OR CAST('yes' AS int4), CAST('true' AS datetime) AND 0",
     "SELECT CAST('t' AS INTEGER) AND 0, TRUE OR CAST('yes' AS INTEGER), CAST('true' AS TIMESTAMP) AND 0"),
    # postgres's cast to unknown of a CASE branch takes the other branches' integer type (7, the quotient -3)
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST('7' AS unknown) ELSE 3000000000 END, "
     "CASE 1 WHEN 1 THEN CAST('-7' AS unknown) ELSE CAST(2 AS int8) END / 2",
     "SELECT CASE WHEN 1 > 0 THEN CAST('7' AS INTEGER) ELSE 3000000000 END, "
     "CASE 1 WHEN 1 THEN CAST('-7' AS INTEGER) ELSE CAST(2 AS BIGINT) END / 2"),
    # ... and so does an argument of COALESCE or NULLIF (whose `=` resolves it to the other's type: -7, not '-7'),
    # for duckdb too, whose CASE of text and an integer is an error and whose quotient of integers is `//`
    ("postgres", "sqlite", "SELECT NULLIF(CAST('-7' AS unknown), 3000000000), "
     "COALESCE(NULL, CAST('7' AS unknown), 2) = 7",
     "SELECT NULLIF(CAST('-7' AS INTEGER), 3000000000), COALESCE(NULL, CAST('7' AS INTEGER), 2) = 7"),
    ("postgres", "duckdb", "SELECT NULLIF(CAST('-7' AS unknown), 3000000000), "
     "COALESCE(NULL, CAST('7' AS unknown), 2) = 7, CASE WHEN 1 > 0 THEN CAST('7' AS unknown) ELSE 2 END / 2",
     "SELECT NULLIF(CAST('-7' AS INTEGER), 3000000000), COALESCE(NULL, CAST('7' AS INTEGER), 2) = 7, "
     "CASE WHEN 1 > 0 THEN CAST('7' AS INTEGER) ELSE 2 END // 2"),
    # ... beside a numeric, the numeric of the string (7, 0.5), sqlite's NUMERIC of it, not its TEXT ('007')
    ("postgres", "sqlite", "SELECT COALESCE(NULL, CAST('007' AS unknown), 1e1), "
     "CASE WHEN 1 > 0 THEN CAST(' .5 ' AS unknown) ELSE CAST(2 AS numeric(3,0)) END",
     "SELECT COALESCE(NULL, CAST('007' AS NUMERIC), 1e1), "
     "CASE WHEN 1 > 0 THEN CAST(' .5 ' AS NUMERIC) ELSE CAST(2 AS DECIMAL(3, 0)) END"),
    # postgres's unbounded NUMERIC holds an infinity, which sqlite's NUMERIC affinity keeps as the text 'inf' (0 in a
    # comparison): its float's infinity, 9e999
    ("postgres", "sqlite", "SELECT CAST('inf' AS numeric) = 2, CAST('-Infinity' AS decimal) < 7, "
     "COALESCE(NULL, CAST('inf' AS dec), 2.5) > 7, AVG(CAST('inf' AS DECIMAL))",
     "SELECT CAST(9e999 AS DECIMAL) = 2, CAST(-9e999 AS DECIMAL) < 7, "
     "COALESCE(NULL, CAST(9e999 AS DECIMAL), 2.5) > 7, AVG(CAST(9e999 AS DECIMAL))"),
    # ... and an infinity times a number other than 0, or plus one, is that infinity in every engine
    ("postgres", "sqlite", "SELECT CAST('inf' AS float8) * -2, CAST('-inf' AS numeric) + 7, CAST('inf' AS float4) + '7'",
     "SELECT CAST(9e999 AS DOUBLE PRECISION) * -2, CAST(-9e999 AS DECIMAL) + 7, CAST(9e999 AS REAL) + '7'"),
    # a literal of 19 digits within 64 bits is a BIGINT in every engine, and -9223372036854775808 is one literal,
    # the least BIGINT: postgres divides the integers (0, -4611686018427387903), duckdb's `/` would give a double
    ("postgres", "duckdb", "SELECT 7 / -9223372036854775808, -9223372036854775807 / 2",
     "SELECT 7 // -9223372036854775808, -9223372036854775807 // 2"),
    # postgres's NAME of a boolean is its output letter ('t'), its TEXT the word ('true')
    ("postgres", "sqlite", "SELECT CAST(1 < 2 AS name) || '', NULLIF(CAST(FALSE AS name), NULL), CAST(TRUE AS text)",
     "SELECT CASE 1 < 2 WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END || '', "
     "NULLIF(CASE FALSE WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END, NULL), "
     "CAST(CASE TRUE WHEN 1 THEN 'true' WHEN 0 THEN 'false' END AS TEXT)"),
    ("postgres", "duckdb", "SELECT CAST(1 < 2 AS name) || '', CAST(NULL = 1 AS name)",
     "SELECT CASE 1 < 2 WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END || '', "
     "CASE NULL = 1 WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END"),
    # postgres's comparison of a CHAR(n) ignores its trailing blanks, and those of a literal beside it (true, true,
    # false): the target's padded text compared without them
    ("postgres", "duckdb", "SELECT CAST(7 AS nchar(3)) = '7', CAST(7 AS char(3)) = '7  ', CAST(7 AS char(3)) <> '7'",
     "SELECT rtrim(substr(CAST(7 AS CHAR(3)) || '   ', 1, 3), ' ') = '7', "
     "rtrim(substr(CAST(7 AS CHAR(3)) || '   ', 1, 3), ' ') = rtrim('7  ', ' '), "
     "rtrim(substr(CAST(7 AS CHAR(3)) || '   ', 1, 3), ' ') <> '7'"),
    ("postgres", "sqlite", "SELECT CAST(7 AS nchar(3)) <> '7', CAST('ab' AS char(3)) < 'ab '",
     "SELECT rtrim(substr(CAST(7 AS CHARACTER(3)) || '   ', 1, 3), ' ') <> '7', "
     "rtrim(substr(CAST('ab' AS CHARACTER(3)) || '   ', 1, 3), ' ') < rtrim('ab ', ' ')"),
    # postgres's BPCHAR of no length keeps the string, whose trailing blanks its text and comparisons drop (' 7')
    ("postgres", "duckdb", "SELECT CAST(' 7 ' AS bpchar) || '|', CAST(' 7 ' AS bpchar) = ' 7', CAST(' 7 ' AS bpchar)",
     "SELECT rtrim(CAST(' 7 ' AS bpchar), ' ') || '|', rtrim(CAST(' 7 ' AS bpchar), ' ') = ' 7', "
     "CAST(' 7 ' AS bpchar)"),
    # postgres's literal beside bytea is bytes, compared byte by byte (true, true); sqlite's text is below all bytes
    ("postgres", "sqlite", "SELECT CAST('123.4' AS bytea) < '7', CAST('a' AS bytea) IN ('a', 'b')",
     "SELECT CAST('123.4' AS BLOB) < CAST('7' AS BLOB), CAST('a' AS BLOB) IN (CAST('a' AS BLOB), CAST('b' AS BLOB))"),
    # ... and so is NULLIF's second argument, compared by its `=` (NULL, the bytes of '7')
    ("postgres", "sqlite", "SELECT NULLIF(CAST('7' AS bytea), '7'), NULLIF(CAST('7' AS bytea), '8')",
     "SELECT NULLIF(CAST('7' AS BLOB), CAST('7' AS BLOB)), NULLIF(CAST('7' AS BLOB), CAST('8' AS BLOB))"),
    # a CASE of a DOUBLE PRECISION and 2.5 is a double in postgres and duckdb: the branch taken's text alike
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(1.5e-7 AS float8) ELSE 2.5 END || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(1.5e-7 AS DOUBLE PRECISION) ELSE 2.5 END || ''"),
    # a number made text whole compared with `=` or `<>` with a string of no number, or of another: unequal in every
    # engine, whatever digits each writes ('0.00000015' in postgres, '1.5e-07' in duckdb and sqlite)
    ("postgres", "duckdb", "SELECT 1 WHERE CAST(1.5e-7 AS bpchar) = '7'",
     "SELECT 1 WHERE rtrim(CAST(1.5e-7 AS bpchar), ' ') = '7'"),
    ("postgres", "sqlite", "SELECT CAST(1.5e-7 AS text) <> 'abc', NOT CAST(1e2 AS varchar) = '1e3'",
     "SELECT CAST(1.5e-7 AS TEXT) <> 'abc', NOT CAST(1e2 AS CHARACTER VARYING) = '1e3'"),
    # ... of a length neither engine's cast cuts the text to ('1e+20' in duckdb, '1.0e+20' in sqlite)
    ("duckdb", "sqlite", "SELECT CAST(1e20 AS varchar(3)) <> '7', (SELECT 1 WHERE CAST(1e20 AS nchar(3)) = '7')",
     "SELECT CAST(1e20 AS CHARACTER VARYING(3)) <> '7', (SELECT 1 WHERE CAST(1e20 AS CHARACTER(3)) = '7')"),
    # a string of a plain fraction taken beside a double literal: postgres's numeric of it and duckdb's double write
    # the same digits ('0.5', '-0.25'; not '2.50', whose double is '2.5')
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN '.5' ELSE 1e1 END || '', "
     "CASE WHEN 1 > 0 THEN ' -0.25 ' ELSE 1e1 END || ''",
     "SELECT CASE WHEN 1 > 0 THEN '.5' ELSE 1e1 END || '', CASE WHEN 1 > 0 THEN ' -0.25 ' ELSE 1e1 END || ''"),
    # an integer literal past 64 bits made text: its digits (sqlite's float of it writes '1.84467440737096e+19')
    ("postgres", "sqlite", "SELECT CAST(18446744073709551616 AS text), CAST(99999999999999999999 AS varchar) || ''",
     "SELECT CAST('18446744073709551616' AS TEXT), CAST('99999999999999999999' AS CHARACTER VARYING) || ''"),
    # a CASE of a DECIMAL of scale 0 and an integer made text: its digits alone in both ('7', '8')
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS numeric(3,0)) ELSE 2 END || '', "
     "COALESCE(CAST(' 7.5 ' AS numeric(3,0)), 2) || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(' 7 ' AS NUMERIC(3, 0)) ELSE 2 END || '', "
     "COALESCE(CAST(' 7.5 ' AS NUMERIC(3, 0)), 2) || ''"),
    # postgres's NUMERIC of no precision of a number the text shows keeps its digits and their scale: duckdb's
    # DECIMAL of that precision and scale, a digit before the point at least ('0.5', '2.50')
    ("postgres", "duckdb", "SELECT -CAST('100' AS numeric), CAST('.5' AS dec) || '', CAST('2.50' AS numeric) || '', "
     "CAST(12345678901234567890123 AS numeric) + 1",
     "SELECT -CAST('100' AS NUMERIC(3, 0)), CAST('.5' AS NUMERIC(2, 1)) || '', CAST('2.50' AS NUMERIC(3, 2)) || '', "
     "CAST(12345678901234567890123 AS NUMERIC(23, 0)) + 1"),
    # ... of its number literals too, exact numerics there, whose scale is the digits after the point less the
    # exponent ('0.5', '15.0', '0.0015', '100'), and of NULL
    ("postgres", "duckdb", "SELECT CAST(0.5 AS numeric) || '', -CAST(1.50e1 AS dec) || '', "
     "CAST('1.5e-3' AS numeric) || '', SUM(CAST(1e2 AS decimal)) || '', CAST(NULL AS numeric) IS NULL",
     "SELECT CAST(0.5 AS NUMERIC(2, 1)) || '', -CAST(15.0 AS NUMERIC(3, 1)) || '', "
     "CAST('1.5e-3' AS NUMERIC(5, 4)) || '', SUM(CAST(100 AS NUMERIC(3, 0))) || '', "
     "CAST(NULL AS NUMERIC(1, 0)) IS NULL"),
    # ... compared, tested for its truth, or a branch of a CASE, COALESCE or NULLIF whose text is not made (the
    # branches' common DECIMAL has its value: -129.0 beside 2.5)
    ("postgres", "duckdb", "SELECT CAST(2.345 AS numeric) IN (2.5, 7), CAST(0.5 AS dec) BETWEEN 0 AND 1, "
     "CASE WHEN 1 > 0 THEN CAST(-129 AS decimal) ELSE 2.5 END, COALESCE(NULL, CAST('123.4' AS numeric), 2) / 2, "
     "NULLIF(CAST(0.1 AS numeric), 3000000000) = 7",
     "SELECT CAST(2.345 AS NUMERIC(4, 3)) IN (2.5, 7), CAST(0.5 AS NUMERIC(2, 1)) BETWEEN 0 AND 1, "
     "CASE WHEN 1 > 0 THEN CAST(-129 AS NUMERIC(3, 0)) ELSE 2.5 END, "
     "COALESCE(NULL, CAST('123.4' AS NUMERIC(4, 1)), 2) / 2, NULLIF(CAST(0.1 AS NUMERIC(2, 1)), 3000000000) = 7"),
    # sqlite's DECIMAL keeps the number of a literal with an exponent, which the target's DECIMAL keeps too where its
    # digits, once the exponent moves the point, are within the precision and scale (1e2 in (5,2), 1.5e-7 in (38,10))
    ("sqlite", "duckdb", "SELECT CAST(1e2 AS numeric(5,2)) = 100, CAST(2.5e0 AS dec(38,10)) < 7, "
     "COUNT(CAST(1.5e-7 AS decimal(38,10))), NULLIF(CAST(1e1 AS decimal), '7') / 2",
     "SELECT CAST(1e2 AS NUMERIC(5, 2)) = 100, CAST(2.5e0 AS NUMERIC(38, 10)) < 7, "
     "COUNT(CAST(1.5e-7 AS NUMERIC(38, 10))), NULLIF(CAST(1e1 AS NUMERIC), '7') / 2"),
    ("sqlite", "postgres", "SELECT CAST(1e2 AS numeric(5,2)), CAST(1.5e-7 AS dec(38,10)) = 0",
     "SELECT CAST(1e2 AS NUMERIC(5, 2)), CAST(1.5e-7 AS NUMERIC(38, 10)) = 0"),
    # sqlite's cast of a literal to a name of the NUMERIC affinity alone (JSON, BOOLEAN, BIT) is the number its
    # conversion gives: the target's integer, or double, of it where that number alone is taken (shown, made text,
    # compared, tested for its truth where the target tests numbers)
    ("sqlite", "duckdb", "SELECT CAST(' 2.50 ' AS json) || '', CAST('2.0' AS bool) IN (2, 7), NOT CAST(0.5 AS bool)",
     "SELECT CAST(' 2.50 ' AS DOUBLE PRECISION) || '', CAST(2 AS BIGINT) IN (2, 7), NOT CAST(0.5 AS DOUBLE PRECISION)"),
    ("sqlite", "postgres", "SELECT CAST('true' AS BOOLEAN), CAST(7 AS JSON) = 7",
     "SELECT CAST(0 AS BIGINT), CAST(7 AS BIGINT) = 7"),
    # ... a truth test of it, for a target whose truth tests take booleans alone, its comparison with 0
    ("sqlite", "postgres", "SELECT NOT CAST(0.5 AS bool), CAST('abc' AS bool) OR CAST(-7.5 AS json)",
     "SELECT NOT CAST(0.5 AS DOUBLE PRECISION) <> 0, CAST(0 AS BIGINT) <> 0 OR CAST(-7.5 AS DOUBLE PRECISION) <> 0"),
    # ... and to a name of the INTEGER affinity (INTERVAL), an integer conversion: a float toward zero, a string's
    # leading integer
    ("sqlite", "duckdb", "SELECT CAST(-7.5 AS interval), CAST('1e3' AS interval), CAST(' -12abc' AS interval) = -12, "
     "COUNT(CAST(123.4 AS interval))",
     "SELECT CAST(-7 AS BIGINT), CAST(1 AS BIGINT), CAST(-12 AS BIGINT) = -12, COUNT(CAST(123 AS BIGINT))"),
    # (the blanks it skips before the sign are C's, a tab and a line's end too)
    ("sqlite", "duckdb", "SELECT CAST('\t5' AS interval), CAST('\r\n -7x' AS interval)",
     "SELECT CAST(5 AS BIGINT), CAST(-7 AS BIGINT)"),
    # sqlite's DECIMAL keeps the number, the target's rounds it (-7.5 and -8), where the item does not see the
    # rounding: a truth it does not make 0, a comparison with numbers on one side of both, a count
    ("sqlite", "duckdb", "SELECT CAST('2.5' AS dec(3,0)) < 2, CAST(0.5 AS decimal(3,0)) IN (2, 7), "
     "NOT CAST(-7.5 AS numeric(3,0)), COUNT(CAST(2.345 AS numeric(3,0))), "
     "CASE WHEN 1 > 0 THEN CAST(-7.5 AS dec(3,0)) ELSE 0 END = 7",
     "SELECT CAST('2.5' AS NUMERIC(3, 0)) < 2, CAST(0.5 AS NUMERIC(3, 0)) IN (2, 7), "
     "NOT CAST(-7.5 AS NUMERIC(3, 0)), COUNT(CAST(2.345 AS NUMERIC(3, 0))), "
     "CASE WHEN 1 > 0 THEN CAST(-7.5 AS NUMERIC(3, 0)) ELSE 0 END = 7"),
    ("sqlite", "postgres", "SELECT CAST(-7.5 AS decimal(3,0)) = '7', COALESCE(NULL, CAST(0.1 AS dec(3,0)), 2.5) = 7",
     "SELECT CAST(-7.5 AS NUMERIC(3, 0)) = '7', COALESCE(NULL, CAST(0.1 AS NUMERIC(3, 0)), 2.5) = 7"),
    # (of a number past the double's integers at the scale, its truth and its NULL test alone)
    ("sqlite", "postgres", "SELECT CAST(1e20 AS numeric(38,10)) AND 0, CAST(12345678901234566.5 AS dec(38,0)) IS NULL",
     "SELECT CAST(1e20 AS NUMERIC(38, 10)) <> 0 AND 0 <> 0, CAST(12345678901234566.5 AS NUMERIC(38, 0)) IS NULL"),
    # a double past 15 digits made text: the shortest digits in postgres and duckdb alike ('9.223372036854776e+18')
    ("postgres", "duckdb", "SELECT COALESCE(NULL, CAST(9223372036854775808 AS float8), 0) || ''",
     "SELECT COALESCE(NULL, CAST(9223372036854775808 AS DOUBLE PRECISION), 0) || ''"),
    ("duckdb", "postgres", "SELECT CAST(18446744073709551616 AS double) || ''",
     "SELECT CAST(18446744073709551616 AS DOUBLE PRECISION) || ''"),
    # a cast compared with NULL reaches the item, or a WHERE, only as NULL: sqlite's MONEY as it stands
    ("postgres", "sqlite", "SELECT CAST(0 AS money) < NULL", "SELECT CAST(0 AS money) < NULL"),
    ("postgres", "sqlite", "SELECT 1 WHERE CAST(-1 AS money) = NULL", "SELECT 1 WHERE CAST(-1 AS money) = NULL"),
    # ... compared with a string, as it stands where the values shown give the truth alike with whole cents (postgres
    # rounds 1.5e-7 to 0.00) and without; divided by one, postgres's money / money is a double (613566756.5714285)
    ("postgres", "sqlite", "SELECT CAST(-128 AS money) <> '7', '7' < CAST(-256 AS money), CAST(1.5e-7 AS money) <> '7', "
     "CAST(7 AS money) = '7', CAST(4294967296 AS money) / '7'",
     "SELECT CAST(-128 AS money) <> '7', '7' < CAST(-256 AS money), CAST(1.5e-7 AS money) <> '7', "
     "CAST(7 AS money) = '7', CAST(4294967296 AS REAL) / '7'"),
    # ... and so of a string of a plain number, which the money input and sqlite's NUMERIC affinity read alike
    ("postgres", "sqlite", "SELECT CAST('2.5' AS money) = '7', '7' > CAST('-7' AS money), CAST('100' AS money) / '7'",
     "SELECT CAST('2.5' AS money) = '7', '7' > CAST('-7' AS money), CAST('100' AS REAL) / '7'"),
    ("postgres", "sqlite", "SELECT 1 WHERE CAST('123.4' AS money) <> '2.345'",
     "SELECT 1 WHERE CAST('123.4' AS money) <> '2.345'"),
    # an operation beside NULL is NULL in every engine: the remainder of a fraction as it stands
    ("postgres", "sqlite", "SELECT CAST(-7.5 AS dec) % NULL, NULL % CAST(0.5 AS decimal)",
     "SELECT CAST(-7.5 AS DECIMAL) % NULL, NULL % CAST(0.5 AS DECIMAL)"),
    # postgres's 1.25e1 is the numeric 12.5, sqlite's float's text the same digits
    ("postgres", "sqlite", "SELECT CAST(1.25e1 AS decimal) || ''", "SELECT CAST(1.25e1 AS DECIMAL) || ''"),
    # postgres's XML is the document's text as given; sqlite's name xml of the NUMERIC affinity (100)
    ("postgres", "sqlite", "SELECT CAST('100' AS xml), CAST(' 7 ' AS xml) || '|'",
     "SELECT CAST('100' AS TEXT), CAST(' 7 ' AS TEXT) || '|'"),
    # duckdb's cast of an integer to BIT gives every bit of its width, postgres's BIT(n) the last n bits
    ("duckdb", "postgres", "SELECT CAST(65535 AS BIT), CAST(3000000000 AS BIT), CAST(CAST(-5 AS TINYINT) AS BIT), "
     "CAST(CAST(5 AS SMALLINT) AS BIT)",
     "SELECT CAST(65535 AS BIT(32)), CAST(3000000000 AS BIT(64)), "
     "CAST(CAST(CAST(-5 AS SMALLINT) AS INTEGER) AS BIT(8)), CAST(CAST(CAST(5 AS SMALLINT) AS INTEGER) AS BIT(16))"),
    ("postgres", "duckdb", "SELECT CAST(3000000000 AS BIT(3)), CAST(-2 AS BIT)",
     "SELECT CAST(right(CAST(CAST(3000000000 AS BIT) AS VARCHAR), 3) AS BIT), "
     "CAST(right(CAST(CAST(-2 AS BIT) AS VARCHAR), 1) AS BIT)"),
    # ... of a literal past 18 digits too, a BIGINT
    ("postgres", "duckdb", "SELECT CAST(9223372036854775807 AS bit) || '', CAST(-9223372036854775808 AS bit(2))",
     "SELECT CAST(right(CAST(CAST(9223372036854775807 AS BIT) AS VARCHAR), 1) AS BIT) || '', "
     "CAST(right(CAST(CAST(-9223372036854775808 AS BIT) AS VARCHAR), 2) AS BIT)"),
    # ... and of a string of bits or a bit string its first n bits, zeros after a shorter one ('1', '100'), which
    # duckdb's BIT keeps
    ("postgres", "duckdb", "SELECT NULLIF(CAST('100' AS bit), NULL), CAST('1' AS bit(3)), CAST(B'10110' AS bit(3)) || ''",
     "SELECT NULLIF(CAST('1' AS BIT), NULL), CAST('100' AS BIT), CAST('101' AS BIT) || ''"),
    # a string's number that reaches the result only as NULL (duckdb's cast of 'yes' fails where it is seen)
    ("duckdb", "sqlite", "SELECT CAST('yes' AS signed) * NULL, SUM(-CAST('abc' AS INTEGER) + NULL)",
     "SELECT CAST('yes' AS INTEGER) * NULL, SUM(-CAST('abc' AS INTEGER) + NULL)"),
    # a DECIMAL branch beside a float, duckdb's double: its text from 1e-4 is the rounded literal's in both
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(0.0001 AS numeric(5,5)) ELSE 1e1 END || '', "
     "COALESCE(CAST(0.00012 AS numeric(5,5)), 1e1) || '', CASE WHEN 1 > 0 THEN CAST(1.005 AS numeric(5,2)) ELSE 1e1 END || ''",
     "SELECT CASE WHEN 1 > 0 THEN CAST(ROUND(0.0001, 5) AS DECIMAL(5, 5)) ELSE 1e1 END || '', "
     "COALESCE(CAST(ROUND(0.00012, 5) AS DECIMAL(5, 5)), 1e1) || '', "
     "CASE WHEN 1 > 0 THEN CAST(ROUND(1.005, 2) AS DECIMAL(5, 2)) ELSE 1e1 END || ''"),
    # postgres's OID is an unsigned 4-byte integer whose cast of a negative integer of 32 bits (or a string of one)
    # is that integer plus 2^32: the literal of that number, cast to the target's integer of the range
    ("postgres", "duckdb", "SELECT CAST(-129 AS oid) || '', CAST(-32769 AS oid) < 0, CAST(' -7 ' AS oid), "
     "CAST(127 AS oid)",
     "SELECT CAST(4294967167 AS UInt32) || '', CAST(4294934527 AS UInt32) < 0, CAST('4294967289' AS UInt32), "
     "CAST(127 AS UInt32)"),
    ("postgres", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST('-7' AS oid) ELSE 3000000000 END, "
     "COALESCE(NULL, CAST(-2147483648 AS oid), 0)",
     "SELECT CASE WHEN 1 > 0 THEN CAST('4294967289' AS INTEGER) ELSE 3000000000 END, "
     "COALESCE(NULL, CAST(2147483648 AS INTEGER), 0)"),
    # ... and so does its OID take a 4-byte integer or a string beside one (compared, an IN item or a BETWEEN bound,
    # a branch of a CASE, COALESCE or NULLIF with it): the literal of that number beside the target's integer
    ("postgres", "duckdb",
     "SELECT CAST(256 AS oid) < -3, -3 < CAST(256 AS oid), CAST(5 AS oid) IN (-3, 7), "
     "CAST(4294967293 AS oid) BETWEEN -3 AND 10, CAST(4294967293 AS oid) = '-3', COALESCE(NULL, CAST(NULL AS oid), -3) || ''",
     "SELECT CAST(256 AS UInt32) < 4294967293, 4294967293 < CAST(256 AS UInt32), CAST(5 AS UInt32) IN (4294967293, 7), "
     "CAST(4294967293 AS UInt32) BETWEEN 4294967293 AND 10, CAST(4294967293 AS UInt32) = '4294967293', "
     "COALESCE(NULL, CAST(NULL AS UInt32), 4294967293) || ''"),
    ("postgres", "sqlite",
     "SELECT CASE WHEN 1 > 0 THEN -(3) ELSE CAST(5 AS oid) END, NULLIF(-2147483648, CAST(5 AS oid)), "
     "CAST(-128 AS oid) < -3, CAST(5 AS oid) < - -3, COALESCE(NULL, CAST(NULL AS oid), 3)",
     "SELECT CASE WHEN 1 > 0 THEN 4294967293 ELSE CAST(5 AS INTEGER) END, NULLIF(2147483648, CAST(5 AS INTEGER)), "
     "CAST(4294967168 AS INTEGER) < 4294967293, CAST(5 AS INTEGER) < - -3, COALESCE(NULL, CAST(NULL AS INTEGER), 3)"),
    # postgres's BIT is BIT(1): its cast of a string pads or cuts it to the length, its BIT VARYING(n) cuts it, and
    # it reads hex digits after an x; duckdb's BIT keeps the string's every bit
    ("postgres", "duckdb",
     "SELECT CAST('100' AS bit), CAST('1' AS bit(3)), CAST('' AS bit(2)), CAST('100' AS bit varying(2)), "
     "CAST('X0a' AS bit varying), CAST('xF' AS bit(6)) || '', NULLIF(CAST('100' AS bit), NULL), CAST('100' AS bit) >> 1",
     "SELECT CAST('1' AS BIT), CAST('100' AS BIT), CAST('00' AS BIT), CAST('10' AS BIT), CAST('00001010' AS BIT), "
     "CAST('111100' AS BIT) || '', NULLIF(CAST('1' AS BIT), NULL), CAST('1' AS BIT) >> 1"),
    # duckdb's OID is its BIGINT, which keeps the sign
    ("duckdb", "postgres", "SELECT CAST(-7 AS oid)", "SELECT CAST(-7 AS BIGINT)"),
    # duckdb's LONG and SIGNED are its BIGINT and INTEGER
    ("duckdb", "postgres", "SELECT CAST(3000000000 AS long) // 7, CAST('7' AS signed) + 1",
     "SELECT CAST(3000000000 AS BIGINT) / 7, CAST('7' AS INTEGER) + 1"),
    # sqlite's division by a zero of a float (its cast of a zero, of a string it reads as 0, their SUM) is NULL,
    # duckdb's an infinity, postgres's an error: the divisor's NULLIF of zero
    ("sqlite", "duckdb", "SELECT 7 / CAST('0x10' AS float64), 7 / SUM(CAST(0 AS double precision)), "
     "7 % CAST(0 AS REAL)",
     "SELECT 7 / NULLIF(CAST(0 AS DOUBLE PRECISION), 0), 7 / NULLIF(SUM(CAST(0 AS DOUBLE PRECISION)), 0), "
     "7 % NULLIF(CAST(0 AS DOUBLE PRECISION), 0)"),
    ("sqlite", "postgres", "SELECT 7 / CAST('0x10' AS float64), 7 / SUM(CAST(0 AS double precision))",
     "SELECT 7 / NULLIF(CAST(0 AS DOUBLE PRECISION), 0), 7 / NULLIF(SUM(CAST(0 AS DOUBLE PRECISION)), 0)"),
    # sqlite's BOOLEAN is a name of its NUMERIC affinity: its cast of a truth is the integer 1 or 0 ('0')
    ("sqlite", "duckdb", "SELECT CAST(FALSE AS boolean) || '', CAST(1 < 2 AS BOOLEAN) || 'x'",
     "SELECT CAST(CAST(FALSE AS BOOLEAN) AS INTEGER) || '', CAST(CAST(1 < 2 AS BOOLEAN) AS INTEGER) || 'x'"),
    ("sqlite", "postgres", "SELECT CAST(FALSE AS boolean) || '', CAST(1 < 2 AS BOOLEAN) || 'x'",
     "SELECT CAST(CAST(FALSE AS BOOLEAN) AS INTEGER) || '', CAST(CAST(1 < 2 AS BOOLEAN) AS INTEGER) || 'x'"),
    # sqlite's NUMERIC of -2^63 is its integer, divided as one (0; 3074457345618258602), where postgres's NUMERIC
    # written for it divides as a fraction
    ("sqlite", "postgres", "SELECT 7 / CAST(-9223372036854775808 AS multipolygon), "
     "CAST(-9223372036854775808 AS dec) / -3",
     "SELECT 7 / CAST(CAST(-9223372036854775808 AS NUMERIC) AS BIGINT), "
     "CAST(CAST(-9223372036854775808 AS NUMERIC) AS BIGINT) / -3"),
    # sqlite's cast of NULL to a name of its NUMERIC affinity is a NULL of no type there, written as its INTEGER's
    # (the target's BIGINT), beside which a COALESCE is no fraction ('7' / 2 is 3, 2 made text '2')
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(NULL AS string), '7') / 2, "
     "COALESCE(NULL, CAST(NULL AS short), 2) || '', CASE WHEN 1 > 0 THEN CAST(NULL AS dec(38,10)) ELSE 1e1 END || ''",
     "SELECT CAST(COALESCE(NULL, CAST(NULL AS BIGINT), '7') AS BIGINT) // 2, "
     "COALESCE(NULL, CAST(NULL AS BIGINT), 2) || '', CASE WHEN 1 > 0 THEN CAST(NULL AS BIGINT) ELSE 1e1 END || ''"),
    ("sqlite", "postgres", "SELECT COALESCE(NULL, CAST(NULL AS string), '7') / 2, "
     "COALESCE(NULL, CAST(NULL AS short), 2) || ''",
     "SELECT CAST(COALESCE(NULL, CAST(NULL AS BIGINT), '7') AS BIGINT) / 2, "
     "COALESCE(NULL, CAST(NULL AS BIGINT), 2) || ''"),
    # sqlite's CASE whose branch taken the text shows is that branch as it is (an integer, divided as one), where
    # the target takes the branches in an exact common type: the target's BIGINT of the CASE
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(0 AS unsigned big int) ELSE 2.5 END / 2, "
     "7 / CASE WHEN 1 > 0 THEN 2 ELSE 2.5 END, CASE WHEN 1 = 0 THEN 1.5 ELSE 15 END / 77",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(0 AS BIGINT) ELSE 2.5 END AS BIGINT) // 2, "
     "7 // CAST(CASE WHEN 1 > 0 THEN 2 ELSE 2.5 END AS BIGINT), CAST(CASE WHEN 1 = 0 THEN 1.5 ELSE 15 END AS BIGINT) // 77"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('100' AS uint64) ELSE 2.5 END / 2, "
     "CASE WHEN 1 > 0 THEN CAST(9223372036854775807 AS signed integer) ELSE 1e1 END / 2",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST('100' AS BIGINT) ELSE 2.5 END AS BIGINT) / 2, "
     "CAST(CASE WHEN 1 > 0 THEN CAST(9223372036854775807 AS BIGINT) ELSE 1e1 END AS BIGINT) / 2"),
    # sqlite's NUMERIC affinity of a string spelling a fraction is its float (2.5), which its bit operators take as
    # the integer 2: the target's integer of the float
    ("sqlite", "duckdb", "SELECT CAST('2.5' AS oid) >> 1, CAST('123.4' AS long) | 3000000000",
     "SELECT CAST(TRUNC(CAST('2.5' AS DOUBLE PRECISION)) AS BIGINT) >> 1, "
     "CAST(TRUNC(CAST('123.4' AS DOUBLE PRECISION)) AS BIGINT) | 3000000000"),
    ("sqlite", "postgres", "SELECT CAST('2.5' AS oid) >> 1, CAST('123.4' AS long) | 3000000000",
     "SELECT CAST(TRUNC(CAST('2.5' AS NUMERIC)) AS BIGINT) >> 1, "
     "CAST(TRUNC(CAST('123.4' AS NUMERIC)) AS BIGINT) | 3000000000"),
    # ... and a bare string shifted is the 64-bit integer of its leading number there (7696581394432, 2199023255552),
    # which the target's 4-byte literal would shift as 32 bits: its BIGINT of the integer, as of a cast's text
    ("sqlite", "postgres", "SELECT '7' << 40, '7' >> 1, '-7' << 33, '7' | 4294967296, '2.5' << 40, ' 7' << 40",
     "SELECT CAST(7 AS BIGINT) << 40, CAST(7 AS BIGINT) >> 1, CAST(-7 AS BIGINT) << 33, 7 | 4294967296, "
     "CAST(2 AS BIGINT) << 40, CAST(7 AS BIGINT) << 40"),
    ("sqlite", "duckdb", "SELECT '7' << 40, '7' >> 70, '2.5' << 40, '7' << '40'",
     "SELECT CAST(7 AS BIGINT) << 40, 7 >> 70, CAST(2 AS BIGINT) << 40, CAST(7 AS BIGINT) << 40"),
    # sqlite's cast to NUMERIC (DECIMAL, or a name of the affinity) of a string no number leads, or a zero no point
    # or exponent follows, is 0 (an integer: its text '0', a divisor of NULL), where the target's cast fails or
    # reads Infinity
    ("sqlite", "duckdb", "SELECT CAST('inf' AS numeric) || '', CAST('abc' AS DECIMAL(5,2)) / 2, "
     "COUNT(CAST('0x10' AS long)), 5 / CAST('0x10' AS string)",
     "SELECT CAST(0 AS BIGINT) || '', CAST(0 AS BIGINT) // 2, COUNT(CAST(0 AS BIGINT)), 5 // NULLIF(CAST(0 AS BIGINT), 0)"),
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('abc' AS image) ELSE 2.5 END / 2, "
     "NULLIF(CAST('t' AS vector), 2.5) / 2",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(0 AS BIGINT) ELSE 2.5 END AS BIGINT) / 2, "
     "CAST(NULLIF(CAST(0 AS BIGINT), 2.5) AS BIGINT) / 2"),
    ("sqlite", "postgres", "SELECT CAST('inf' AS numeric) || '', CAST('abc' AS DECIMAL(5,2)) / 2, "
     "COUNT(CAST('0x10' AS long)), 5 / CAST('0x10' AS string)",
     "SELECT CAST(0 AS BIGINT) || '', CAST(0 AS BIGINT) / 2, COUNT(CAST(0 AS BIGINT)), 5 / NULLIF(CAST(0 AS BIGINT), 0)"),
    # duckdb's cast of a float to text compared with an IN list reads the number back; sqlite's keeps the cast's
    # TEXT affinity, which makes each item its text: the float's 15 digits and a point ('2.5', '10.0'), alike here
    ("duckdb", "sqlite", "SELECT CAST(2.5e0 AS character(3)) IN (2.5, 7), CAST(1e1 AS char(3)) IN (1e1, 7), "
     "CAST(-2.5e0 AS char varying(3)) IN (2.5, 7)",
     "SELECT CAST(2.5e0 AS CHARACTER(3)) IN (2.5, 7), CAST(1e1 AS CHARACTER(3)) IN (1e1, 7), "
     "CAST(-2.5e0 AS CHARACTER VARYING(3)) IN (2.5, 7)"),
    # postgres's CASE or COALESCE of a NUMERIC(p, s) beside integers or numerics is its unbounded numeric, which
    # keeps each value's scale: the text of the cast taken ('0.10', '1.01', '3'), sqlite's printf of its scale
    ("postgres", "sqlite", "SELECT COALESCE(NULL, CAST(0.1 AS NUMERIC(5,2)), 2) || '', "
     "CASE WHEN 1 > 0 THEN CAST(1.005 AS decimal(5,2)) ELSE 3000000000 END || '', "
     "CASE WHEN 1 > 0 THEN CAST(2.5 AS numeric(3,0)) ELSE 1e1 END || ''",
     "SELECT printf('%.2f', COALESCE(NULL, CAST(ROUND(0.1, 2) AS DECIMAL(5, 2)), 2)) || '', "
     "printf('%.2f', CASE WHEN 1 > 0 THEN CAST(ROUND(1.005, 2) AS DECIMAL(5, 2)) ELSE 3000000000 END) || '', "
     "printf('%.0f', CASE WHEN 1 > 0 THEN CAST(ROUND(2.5, 0) AS DECIMAL(3, 0)) ELSE 1e1 END) || ''"),
    # sqlite's TRUE and 1 < 2 are the integers 1 and 1 ordered beside a fraction; duckdb's binder orders no boolean
    # beside a float or a decimal, its integer of one as the number
    ("sqlite", "duckdb", "SELECT CAST(2.345 AS signed) BETWEEN TRUE AND 10, 0.5 NOT BETWEEN FALSE AND 1 < 2, "
     "TRUE < CAST(0.5 AS REAL), 2.5 = TRUE, 2 > TRUE",
     "SELECT CAST(2.345 AS DOUBLE PRECISION) BETWEEN CAST(TRUE AS BIGINT) AND 10, "
     "0.5 NOT BETWEEN CAST(FALSE AS BIGINT) AND CAST(1 < 2 AS BIGINT), "
     "CAST(TRUE AS BIGINT) < CAST(0.5 AS DOUBLE PRECISION), 2.5 = TRUE, 2 > TRUE"),
    # ... and postgres's compares no boolean with a number at all: its INTEGER of the boolean, the one integer type
    # it casts a boolean to
    ("sqlite", "postgres", "SELECT 7 < TRUE, CAST(NULL AS unknown) < TRUE, 2.5 > FALSE, (1 < 2) = 1, "
     "7 BETWEEN FALSE AND TRUE, 1 IN (TRUE, 2), (1 < 2) = TRUE, CAST(NULL AS boolean) < TRUE",
     "SELECT 7 < CAST(TRUE AS INTEGER), CAST(NULL AS BIGINT) < CAST(TRUE AS INTEGER), 2.5 > CAST(FALSE AS INTEGER), "
     "CAST(1 < 2 AS INTEGER) = 1, 7 BETWEEN CAST(FALSE AS INTEGER) AND CAST(TRUE AS INTEGER), "
     "1 IN (CAST(TRUE AS INTEGER), 2), (1 < 2) = TRUE, CAST(NULL AS BOOLEAN) < TRUE"),
    # sqlite's bytes are never equal to text and after every one; duckdb and postgres compare the string's bytes,
    # alike where those bytes give the same truth (and NULL's cast is NULL in both)
    ("sqlite", "duckdb", "SELECT CAST('007' AS longblob) <> 'abc', X'4142' < '7', '7' < X'4142', "
     "CAST(NULL AS tinyblob) <> '7'",
     "SELECT CAST('007' AS BYTEA) <> 'abc', X'4142' < '7', '7' < X'4142', CAST(NULL AS BYTEA) <> '7'"),
    ("sqlite", "postgres", "SELECT CAST('007' AS longblob) <> 'abc', CAST(NULL AS tinyblob) <> '7'",
     "SELECT CAST('007' AS BYTEA) <> 'abc', CAST(NULL AS BYTEA) <> '7'"),
    # a cast to a float of a number every float keeps, or to an integer of a float literal of a whole number, is
    # that number in each engine: sqlite's number before every string, duckdb's BETWEEN decided by its bound 10
    # (each string once in the statement, which duckdb computes once)
    ("sqlite", "duckdb", "SELECT CAST(128 AS double) BETWEEN 'abc' AND 10, CAST(1e2 AS bigint unsigned) BETWEEN "
     "'xyz' AND 10, CAST(2.5 AS REAL) IN ('2.5', 7)",
     "SELECT CAST(128 AS DOUBLE PRECISION) BETWEEN 'abc' AND 10, CAST(1e2 AS BIGINT) BETWEEN 'xyz' AND 10, "
     "CAST(2.5 AS DOUBLE PRECISION) IN ('2.5', 7)"),
    # ... and of sqlite's 8-byte float of a number of any digits, of an integer of a fraction below one half (which
    # sqlite's cast truncates and duckdb's rounds to one integer), of a string of digits between blanks
    ("sqlite", "duckdb", "SELECT CAST(99999999999999999999 AS double) BETWEEN 'abc' AND 10, CAST(123.4 AS uint256) "
     "BETWEEN 'xyz' AND 10, CAST(-9.4 AS int) IN ('def', -9), CAST(' 7 ' AS point) IN ('pqr', 7)",
     "SELECT CAST(99999999999999999999e0 AS DOUBLE PRECISION) BETWEEN 'abc' AND 10, CAST(123.4 AS BIGINT) BETWEEN "
     "'xyz' AND 10, CAST(-9.4 AS BIGINT) IN ('def', -9), CAST(' 7 ' AS BIGINT) IN ('pqr', 7)"),
    # ... and of a string that spells a number, as sqlite's cast reads it (INTEGER's leading digits, REAL's and
    # NUMERIC's number), which the text written keeps; of an integer literal past 64 bits its float
    ("sqlite", "duckdb", "SELECT CAST('1e3' AS real) BETWEEN 'abc' AND 10",
     "SELECT CAST('1e3' AS DOUBLE PRECISION) BETWEEN 'abc' AND 10"),
    ("sqlite", "duckdb", "SELECT CAST('1e3' AS long) BETWEEN 'abc' AND 10",
     "SELECT CAST(1000 AS BIGINT) BETWEEN 'abc' AND 10"),
    ("sqlite", "duckdb", "SELECT CAST('123.4' AS int1) BETWEEN 'abc' AND 10",
     "SELECT CAST(123 AS BIGINT) BETWEEN 'abc' AND 10"),
    ("sqlite", "duckdb", "SELECT 18446744073709551616 BETWEEN 'abc' AND 10",
     "SELECT 18446744073709551616 BETWEEN 'abc' AND 10"),
    ("sqlite", "duckdb", "SELECT CAST('3000000000' AS float(24)) BETWEEN 'abc' AND 10",
     "SELECT CAST('3000000000' AS DOUBLE PRECISION) BETWEEN 'abc' AND 10"),
    ("sqlite", "duckdb", "SELECT CAST('007' AS double) IN ('abc', 7)",
     "SELECT CAST('007' AS DOUBLE PRECISION) IN ('abc', 7)"),
    # sqlite's NULLIF finds a text of characters no number's text has unequal to every number; duckdb reads its
    # hex digits as the integer's type, its infinity as the float's, apart from the number too
    ("sqlite", "duckdb", "SELECT NULLIF(CAST('0x10' AS varchar), 3000000000), NULLIF(CAST('0x10' AS nvarchar(3)), "
     "-16), NULLIF(CAST('inf' AS bpchar(3)), 1e1), NULLIF(CAST('0x10' AS text), 0)",
     "SELECT NULLIF(CAST('0x10' AS VARCHAR), 3000000000), NULLIF(CAST('0x10' AS nvarchar(3)), -16), "
     "NULLIF(CAST('inf' AS bpchar(3)), 1e1), NULLIF(CAST('0x10' AS TEXT), 0)"),
    # the text of a truth the tree shows is its one integer's, '1' of 1 < 2 (apart from 0) and '0' of 1 > 2 (from 1)
    ("sqlite", "duckdb", "SELECT NULLIF(CAST(1 < 2 AS char), 0), NULLIF(CAST(1 > 2 AS char), 1)",
     "SELECT NULLIF(CAST(CAST(1 < 2 AS INTEGER) AS CHAR), 0), NULLIF(CAST(CAST(1 > 2 AS INTEGER) AS CHAR), 1)"),
    # a DECIMAL's cast whose rounding duckdb folds away beside NULL, FALSE under AND or TRUE under OR, as sqlite's
    # value is NULL, 0 or 1 whatever the number
    ("sqlite", "duckdb", "SELECT CAST(9223372036854775808 AS dec(5,2)) % NULL, CAST(99999999999999999999 AS decimal) "
     "AND 0, CAST(2.555 AS numeric(3,2)) OR 1, SUM(CAST(2.555 AS numeric(3,2)) * NULL)",
     "SELECT CAST(9223372036854775808 AS NUMERIC(5, 2)) % NULL, CAST(99999999999999999999e0 AS NUMERIC) AND 0, "
     "CAST(2.555 AS NUMERIC(3, 2)) OR 1, SUM(CAST(2.555 AS NUMERIC(3, 2)) * NULL)"),
    # ... and to a DECIMAL of a whole number, which every DECIMAL keeps: duckdb's IN decided by its item 7, its
    # BETWEEN by its bound 10; sqlite's number before every string
    ("duckdb", "sqlite", "SELECT CAST('007' AS numeric(5,2)) IN ('abc', 7), CAST(4294967296 AS decimal(38,10)) BETWEEN "
     "'uvw' AND 10, CAST(127 AS dec(3,0)) BETWEEN 'xyz' AND 10",
     "SELECT CAST(ROUND('007', 2) AS DECIMAL(5, 2)) IN ('abc', 7), CAST(4294967296 AS DECIMAL(38, 10)) BETWEEN "
     "'uvw' AND 10, CAST(127 AS DECIMAL(3, 0)) BETWEEN 'xyz' AND 10"),
    # sqlite's CASE and COALESCE give the branch taken as it is, bytes or text, made text as the bytes themselves;
    # postgres's are bytes (BYTEA), the string literal read as the bytes it spells, whose text is its hex digits
    ("sqlite", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS longblob) ELSE '7' END || '', "
     "COALESCE(NULL, CAST(NULL AS blob), 'abc') || ''",
     "SELECT convert_from(CASE WHEN 1 > 0 THEN CAST('.5' AS BYTEA) ELSE '7' END, 'UTF8') || '', "
     "convert_from(COALESCE(NULL, CAST(NULL AS BYTEA), 'abc'), 'UTF8') || ''"),
    # sqlite's NULLIF of an integer and a fraction is the integer, postgres's a numeric: its BIGINT of the NULLIF is
    # the integer again, divided as one
    ("sqlite", "postgres", "SELECT NULLIF(CAST(4294967297 AS signed integer), 2.5) / 2, 1 + 7 / NULLIF(2, 2.5), "
     "NULLIF(CAST(NULL AS uint32), 2.5) / 2",
     "SELECT CAST(NULLIF(CAST(4294967297 AS BIGINT), 2.5) AS BIGINT) / 2, 1 + 7 / CAST(NULLIF(2, 2.5) AS BIGINT), "
     "CAST(NULLIF(CAST(NULL AS BIGINT), 2.5) AS BIGINT) / 2"),
    ("sqlite", "postgres", "SELECT NULLIF(count(*), AVG(3.5)) / 2 FROM (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) t",
     "SELECT CAST(NULLIF(count(*), AVG(3.5)) AS BIGINT) / 2 FROM (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) "
     "AS t"),
    # sqlite's boolean branch is its integer beside a float or a decimal, which duckdb's binder mixes with no
    # boolean: its INTEGER of the boolean, whose number the CASE gives where it is taken
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 < 0 THEN CAST(0.5 AS short) ELSE TRUE END = 1, "
     "CASE 1 WHEN 2 THEN 1.5 WHEN 1 THEN 1 < 0 END, COALESCE(NULL, TRUE, 2.5) / 2",
     "SELECT CASE WHEN 1 < 0 THEN CAST(0.5 AS DOUBLE PRECISION) ELSE CAST(TRUE AS INTEGER) END = 1, "
     "CASE 1 WHEN 2 THEN 1.5 WHEN 1 THEN CAST(1 < 0 AS INTEGER) END, "
     "CAST(COALESCE(NULL, CAST(TRUE AS INTEGER), 2.5) AS BIGINT) // 2"),
    # sqlite's CASE and COALESCE of integers and strings give the branch taken as it is; duckdb's and postgres's take
    # the strings as integers ('abc' fails, '007' is 7): the target's text of each integer branch
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 < 0 THEN 7 ELSE '007' END || '', COALESCE(NULL, CAST(65536 AS name), "
     "'abc') || ''",
     "SELECT CASE WHEN 1 < 0 THEN CAST(7 AS TEXT) ELSE '007' END || '', COALESCE(NULL, CAST(CAST(65536 AS BIGINT) AS "
     "TEXT), 'abc') || ''"),
    ("sqlite", "postgres", "SELECT CAST(CASE WHEN 1 < 0 THEN 7 ELSE '1e3' END AS TEXT), "
     "COALESCE(NULL, CAST(NULL AS INT), '2.50') || 'x', CASE WHEN 1 > 0 THEN CAST(65535 AS name) ELSE 'abc' END || ''",
     "SELECT CAST(CASE WHEN 1 < 0 THEN CAST(7 AS TEXT) ELSE '1e3' END AS TEXT), "
     "COALESCE(NULL, CAST(CAST(NULL AS BIGINT) AS TEXT), '2.50') || 'x', "
     "CASE WHEN 1 > 0 THEN CAST(CAST(65535 AS BIGINT) AS TEXT) ELSE 'abc' END || ''"),
    # a COALESCE stops at a cast of a comparison of literals, never NULL: its integer is compared in both, the
    # string after it never taken
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(1 < 2 AS integral), 'abc') = 7, "
     "COALESCE(NULL, CAST(1 = 2 AS integral), '7') < 7",
     "SELECT COALESCE(NULL, CAST(1 < 2 AS BIGINT), 'abc') = 7, COALESCE(NULL, CAST(1 = 2 AS BIGINT), '7') < 7"),
    # ... and of an integer it shows within 2^53, which the float holds exactly: the target's BIGINT of the CASE
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN 7 ELSE CAST(2 AS REAL) END / 2, "
     "CASE WHEN 1 > 0 THEN CAST(0.1 AS int unsigned) ELSE 1e1 END / 2",
     "SELECT CAST(CASE WHEN 1 > 0 THEN 7 ELSE CAST(2 AS DOUBLE PRECISION) END AS BIGINT) // 2, "
     "CAST(CASE WHEN 1 > 0 THEN CAST(0.1 AS BIGINT) ELSE 1e1 END AS BIGINT) // 2"),
    ("sqlite", "postgres", "SELECT 7 / CASE WHEN 1 > 0 THEN -2 ELSE CAST(2 AS REAL) END",
     "SELECT 7 / CAST(CASE WHEN 1 > 0 THEN -2 ELSE CAST(2 AS DOUBLE PRECISION) END AS BIGINT)"),
    # an AND beside sqlite's NUMERIC of 0, an OR beside its NUMERIC of 1, decided by it in both: the string's truth
    # is not taken
    ("sqlite", "duckdb", "SELECT CAST(0 AS numeric(38,10)) AND 'abc', CAST(1 AS decimal) OR 'xyz', "
     "'pqr' AND CAST(FALSE AS numeric)",
     "SELECT CAST(0 AS BIGINT) AND 'abc', CAST(1 AS BIGINT) OR 'xyz', 'pqr' AND CAST(FALSE AS BIGINT)"),
    # ... and beside an integer's cast of a fraction below one half, which sqlite truncates and duckdb rounds to one
    # integer
    ("sqlite", "duckdb", "SELECT CAST(0.1 AS int unsigned) AND '7', CAST(1.4 AS int) OR 'abc'",
     "SELECT CAST(0.1 AS BIGINT) AND '7', CAST(1.4 AS BIGINT) OR 'abc'"),
    # ... and a float's cast of FALSE, 0 or 1, a text's of 0 or 1 ('0' or '1', which duckdb reads as that truth)
    ("sqlite", "duckdb", "SELECT CAST(FALSE AS float) AND 'abc', CAST(0 AS nvarchar) AND '7', "
     "CAST(0 AS character(3)) AND 'def', CAST(1 AS real) OR 'ghi', CAST(1 AS text) OR 'jkl'",
     "SELECT CAST(FALSE AS DOUBLE PRECISION) AND 'abc', CAST(0 AS nvarchar) AND '7', CAST(0 AS CHAR(3)) AND 'def', "
     "CAST(1 AS DOUBLE PRECISION) OR 'ghi', CAST(1 AS TEXT) OR 'jkl'"),
    # sqlite's text of a truth value beside a boolean, which its TEXT affinity makes the same text ('1' or '0'),
    # the boolean's written so by `=` and `<>`; of a word too, which duckdb would read as a boolean
    ("sqlite", "duckdb", "SELECT CAST(1 < 2 AS bpchar(3)) <> TRUE, TRUE = CAST(FALSE AS TEXT), "
     "CAST('yes' AS NCHAR) <> TRUE",
     "SELECT CAST(CAST(1 < 2 AS INTEGER) AS bpchar(3)) <> CAST(CAST(TRUE AS INTEGER) AS TEXT), "
     "CAST(CAST(TRUE AS INTEGER) AS TEXT) = CAST(CAST(FALSE AS INTEGER) AS TEXT), "
     "CAST('yes' AS CHAR) <> CAST(CAST(TRUE AS INTEGER) AS TEXT)"),
    # ... and of any text of TEXT affinity beside TRUE or FALSE, which postgres has no `=` of, and duckdb's reads
    # as a boolean word ('2.5' fails): '2.5' is not '1', '0' is '0'
    *[("sqlite", target, "SELECT CAST(2.5 AS national character(3)) = TRUE, CAST(0 AS ntext) = FALSE, "
       "CAST('007' AS char varying) <> (1 < 2)",
       f"SELECT CAST(2.5 AS {char3}) = CAST(CAST(TRUE AS INTEGER) AS TEXT), "
       "CAST(0 AS TEXT) = CAST(CAST(FALSE AS INTEGER) AS TEXT), "
       f"CAST('007' AS VARCHAR) <> CAST({truth} AS TEXT)")
      for target, char3, truth in (("duckdb", "CHAR(3)", "CAST(1 < 2 AS INTEGER)"),
                                   ("postgres", "VARCHAR", "CAST(1 < 2 AS INTEGER)"))],
    # duckdb's BIT of a string is its every bit whatever the length; postgres's BIT is BIT(1), its BIT(3) padded
    ("duckdb", "postgres", "SELECT CAST('100' AS bit), CAST('1' AS BIT(3)), CAST(NULL AS BIT)",
     "SELECT CAST('100' AS BIT VARYING), CAST('1' AS BIT VARYING), CAST(NULL AS BIT VARYING)"),
    # ... and of the empty string one zero bit, '0', where postgres's BIT VARYING of it holds none
    ("duckdb", "postgres", "SELECT CAST('' AS bit varying) || '', CAST('' AS BIT) = CAST('0' AS BIT)",
     "SELECT CAST('0' AS BIT VARYING) || '', CAST('0' AS BIT VARYING) = CAST('0' AS BIT VARYING)"),
    # duckdb's bytes made text are their characters, postgres's hex digits: of NULL, or a CASE that gives it, NULL
    ("duckdb", "postgres", "SELECT CAST(NULL AS varbinary) || '', CASE WHEN 1 > 0 THEN CAST(NULL AS binary) ELSE 'abc' "
     "END || ''",
     "SELECT CAST(NULL AS BYTEA) || '', CASE WHEN 1 > 0 THEN CAST(NULL AS BYTEA) ELSE 'abc' END || ''"),
    # as an operand of arithmetic both read the NULLIF's string as its number
    ("sqlite", "postgres", "SELECT NULLIF('123.4', 2.5) / 2", "SELECT NULLIF('123.4', 2.5) / 2"),
    # sqlite's 9223372036854775807 is its one integer, and so is its SUM: 7 / it is 0
    ("sqlite", "duckdb", "SELECT 7 / SUM(9223372036854775807)", "SELECT 7 // SUM(9223372036854775807)"),
    ("sqlite", "postgres", "SELECT 7 / SUM(9223372036854775807)", "SELECT 7 / CAST(SUM(9223372036854775807) AS BIGINT)"),
    # an operand the text shows is NULL makes the operation, the comparison or NULLIF NULL in every engine, whatever
    # the other operand's number, width or class: postgres's cast of '0x10' reads 16 (duckdb's folds it away), a
    # CASE's NULL branch taken, a NULL beside a string; a typed NULL beside the decimal a COALESCE gives keeps its text
    ("duckdb", "postgres", "SELECT CAST('0x10' AS float8) / NULL, CAST('0x10' AS float8) - NULL",
     "SELECT CAST('0x10' AS DOUBLE PRECISION) / CAST(NULL AS DOUBLE PRECISION), "
     "CAST('0x10' AS DOUBLE PRECISION) - NULL"),
    ("duckdb", "sqlite", "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS real) ELSE '7' END / 2, "
     "NULLIF(CAST(NULL AS float4), '7') / 2",
     "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS REAL) ELSE '7' END / CAST(2 AS REAL), "
     "NULLIF(CAST(NULL AS REAL), '7') / CAST(2 AS REAL)"),
    ("sqlite", "duckdb", "SELECT CAST(NULL AS float8) < 'abc'", "SELECT CAST(NULL AS DOUBLE PRECISION) < 'abc'"),
    ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(NULL AS int16), 2.5) || ''",
     "SELECT COALESCE(NULL, CAST(NULL AS SMALLINT), 2.5) || ''"),
    # sqlite's % takes its operands' integers toward zero, a REAL of a REAL's (1.0, 0.0, 2.0, 0.0); a name of its
    # NUMERIC affinity keeps the fraction: the target's TRUNC of each fraction, postgres's NUMERIC of a float's
    ("sqlite", "duckdb", "SELECT 7.5 % 2, 7 % 2.5, CAST(2.5 AS LONG) % -3, CAST(0.1 AS signed) % 3000000000",
     "SELECT TRUNC(7.5) % 2, 7 % TRUNC(2.5), TRUNC(CAST(2.5 AS DOUBLE PRECISION)) % -3, "
     "TRUNC(CAST(0.1 AS DOUBLE PRECISION)) % 3000000000"),
    ("sqlite", "postgres", "SELECT CAST(2.345 AS IMAGE) % 2", "SELECT TRUNC(CAST(2.345 AS NUMERIC)) % 2"),
    ("sqlite", "postgres", "SELECT CAST(7 AS REAL) % 2", "SELECT CAST(TRUNC(CAST(7 AS DOUBLE PRECISION)) AS NUMERIC) % 2"),
    ("sqlite", "postgres", "SELECT (-7.5 % 2) / 2", "SELECT TRUNC(-7.5) % 2 / 2"),
    # sqlite's integer product past 64 bits is the product of the doubles (2.7670116110564327e+28)
    ("sqlite", "postgres", "SELECT CAST(9223372036854775807 AS decimal) * 3000000000",
     "SELECT CAST(CAST(9223372036854775807 AS BIGINT) AS DOUBLE PRECISION) * 3000000000"),
    ("sqlite", "duckdb", "SELECT -9223372036854775807 - 2", "SELECT CAST(-9223372036854775807 AS DOUBLE PRECISION) - 2"),
    ("sqlite", "postgres", "SELECT CAST(9223372036854775807 AS INTEGER) * 2",
     "SELECT CAST(CAST(9223372036854775807 AS BIGINT) AS DOUBLE PRECISION) * 2"),
    # sqlite's NUMERIC affinity reads a blob's bytes as text: 0 of 'AB', 12 of '12'
    ("sqlite", "duckdb", "SELECT CAST(X'4142' AS varbinary) < NULL", "SELECT CAST(0 AS BIGINT) < NULL"),
    ("sqlite", "duckdb", "SELECT COUNT(CAST(X'41' AS bytea))", "SELECT COUNT(CAST(0 AS BIGINT))"),
    ("sqlite", "duckdb", "SELECT CAST(X'3132' AS STRING) / 5", "SELECT CAST(12 AS BIGINT) // 5"),
    ("sqlite", "duckdb", "SELECT CAST(X'4142' AS STRING) || ''", "SELECT CAST(0 AS BIGINT) || ''"),
    # duckdb takes a DECIMAL beside a string as two DOUBLEs (2^63 there): postgres's double of the decimal, and of
    # a remainder, which it has of no float, the exact numbers of the two doubles (1.0, 0.09999999999999998)
    ("duckdb", "postgres", "SELECT CAST(9223372036854775807 AS decimal(38,10)) % '7'", "SELECT 9223372036854775808 % 7"),
    ("duckdb", "postgres", "SELECT CAST(0.3 AS DECIMAL(5,2)) % '0.1'",
     "SELECT 0.299999999999999988897769753748434595763683319091796875 % "
     "0.1000000000000000055511151231257827021181583404541015625"),
    ("duckdb", "postgres", "SELECT CAST(-2.345 AS DECIMAL(5,2)) % '2'",
     "SELECT -2.350000000000000088817841970012523233890533447265625 % 2"),
    ("duckdb", "postgres", "SELECT CAST(9223372036854775807 AS decimal(38,10)) - '7'",
     "SELECT CAST(CAST(9223372036854775807 AS NUMERIC(38, 10)) AS DOUBLE PRECISION) - '7'"),
    ("duckdb", "postgres", "SELECT '7' + CAST(9223372036854775807 AS decimal(38,10))",
     "SELECT '7' + CAST(CAST(9223372036854775807 AS NUMERIC(38, 10)) AS DOUBLE PRECISION)"),
    ("duckdb", "postgres", "SELECT CAST(NULL AS decimal(5,2)) + '7'", "SELECT CAST(NULL AS NUMERIC(5, 2)) + '7'"),
    # duckdb's CASE and COALESCE of a FLOAT and a double literal is the double of the 4-byte float
    # ('123.4000015258789'); postgres's 1e1 is a numeric, beside which its REAL stays one ('123.4'): the form's
    # double, of a fraction the same shortest digits in both ('1.500000053056283e-07')
    ("duckdb", "postgres", "SELECT CASE WHEN 1 > 0 THEN CAST(123.4 AS float4) ELSE 1e1 END || '', "
     "COALESCE(CAST(123.4 AS REAL), -1e1) || '', COALESCE(NULL, CAST(123.4 AS float), 1e1) || '', "
     "CAST(CASE WHEN 1 > 0 THEN CAST(1.5e-7 AS float) ELSE 1e1 END AS VARCHAR)",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(123.4 AS REAL) ELSE 1e1 END AS DOUBLE PRECISION) || '', "
     "CAST(COALESCE(CAST(123.4 AS REAL), -1e1) AS DOUBLE PRECISION) || '', "
     "CAST(COALESCE(NULL, CAST(123.4 AS REAL), 1e1) AS DOUBLE PRECISION) || '', "
     "CAST(CAST(CASE WHEN 1 > 0 THEN CAST(1.5e-7 AS REAL) ELSE 1e1 END AS DOUBLE PRECISION) AS VARCHAR)"),
    # ... and the other way: postgres's REAL beside its numeric 1e1 stays one ('2.345'), duckdb's beside its double
    # literal a double ('2.3450000286102295'): the form's REAL there
    ("postgres", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(2.345 AS real) ELSE 1e1 END || '', "
     "COALESCE(NULL, CAST(1.5e-7 AS float4), -1e1, 3) || ''",
     "SELECT CAST(CASE WHEN 1 > 0 THEN CAST(2.345 AS REAL) ELSE 1e1 END AS REAL) || '', "
     "CAST(COALESCE(NULL, CAST(1.5e-7 AS REAL), -1e1, 3) AS REAL) || ''"),
    # duckdb's CASE and COALESCE of one DECIMAL(5,2) and strings is that type ('7.00', '7.13' of '7.125'); postgres's
    # of a NUMERIC(5,2) and a string its unbounded numeric, which keeps the string's scale ('7'): the form's cast
    ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(NULL AS dec(5,2)), '7') || '', "
     "CAST(CASE WHEN 1 > 0 THEN '7.125' ELSE CAST(2 AS decimal(5,2)) END AS VARCHAR)",
     "SELECT CAST(COALESCE(NULL, CAST(NULL AS NUMERIC(5, 2)), '7') AS NUMERIC(5, 2)) || '', "
     "CAST(CAST(CASE WHEN 1 > 0 THEN '7.125' ELSE CAST(2 AS NUMERIC(5, 2)) END AS NUMERIC(5, 2)) AS VARCHAR)"),
    # sqlite's NULL of a NUMERIC name has no type, beside which each branch is as it is; postgres's integer's NULL
    # would take a string beside it as an integer (an error of 'abc'): a NULL of no type in a select item's CASE or
    # COALESCE of strings alone, its text's NULL elsewhere beside strings, one of no integer at least
    ("sqlite", "postgres",
     "SELECT NULLIF(CAST(NULL AS name), 'abc'), COALESCE(NULL, CAST(NULL AS xml), ' 7', 'abc'), "
     "CASE WHEN 1 > 0 THEN 'abc' ELSE CAST(NULL AS money) END",
     "SELECT NULLIF(CAST(NULL AS TEXT), 'abc'), COALESCE(NULL, NULL, ' 7', 'abc'), "
     "CASE WHEN 1 > 0 THEN 'abc' ELSE NULL END"),
    # ... and so of integers within its digits before the point, and of duckdb's DECIMAL of no precision, its
    # DECIMAL(18,3) ('0.000')
    ("duckdb", "postgres",
     "SELECT COALESCE(NULL, CAST(NULL AS numeric), 0) || '', CASE WHEN 1 < 0 THEN CAST(2 AS decimal(5,2)) ELSE -3 END "
     "|| '', COALESCE(NULL, CAST(NULL AS dec(5,2)), 999) || ''",
     "SELECT CAST(COALESCE(NULL, CAST(NULL AS NUMERIC(18, 3)), 0) AS NUMERIC(18, 3)) || '', "
     "CAST(CASE WHEN 1 < 0 THEN CAST(2 AS NUMERIC(5, 2)) ELSE -3 END AS NUMERIC(5, 2)) || '', "
     "CAST(COALESCE(NULL, CAST(NULL AS NUMERIC(5, 2)), 999) AS NUMERIC(5, 2)) || ''"),
    # a NULL of a NUMERIC name as the WHERE condition: postgres's truth test takes a boolean alone
    ("sqlite", "postgres", "SELECT 1 WHERE CAST(NULL AS unknown)", "SELECT 1 WHERE CAST(NULL AS BOOLEAN)"),
    # sqlite's finite number, a fraction's as an integer's, is before every string, as its text is before one that
    # starts with a letter; a BETWEEN from such a string is false whatever its high bound: the three made text
    ("sqlite", "duckdb", "SELECT CAST(2.5 AS string) < 'abc', 'xyz' > CAST(-1.5e-7 AS REAL), 2.5 >= 'Abc'",
     "SELECT CAST(CAST(2.5 AS DOUBLE PRECISION) AS TEXT) < 'abc', 'xyz' > CAST("
     + DUCKDB_FLOAT_TEXT.format("CAST(-1.5e-7 AS DOUBLE PRECISION)") + " AS TEXT), CAST(2.5 AS TEXT) >= 'Abc'"),
    ("sqlite", "postgres", "SELECT CAST('2.5' AS bytea) < 'abc', CAST(2.5 AS string) < 'abc'",
     "SELECT CAST(" + POSTGRES_FLOAT_TEXT.format("CAST(CAST('2.5' AS NUMERIC) AS DOUBLE PRECISION)")
     + " AS TEXT) < 'abc', CAST(CAST(2.5 AS NUMERIC) AS TEXT) < 'abc'"),
    ("sqlite", "duckdb", "SELECT CAST('0x10' AS integral) BETWEEN 'abc' AND 10, "
     "CAST('1e3' AS usmallint) NOT BETWEEN 'abc' AND 10, CAST(2.5 AS REAL) BETWEEN 'Zq' AND NULL",
     "SELECT CAST(CAST(0 AS BIGINT) AS TEXT) BETWEEN 'abc' AND CAST(10 AS TEXT), "
     "CAST(CAST(1 AS BIGINT) AS TEXT) NOT BETWEEN 'abc' AND CAST(10 AS TEXT), "
     "CAST(CAST(2.5 AS DOUBLE PRECISION) AS TEXT) BETWEEN 'Zq' AND NULL"),
    ("sqlite", "postgres", "SELECT CAST('0x10' AS uhugeint) BETWEEN 'abc' AND 10",
     "SELECT CAST(CAST(0 AS BIGINT) AS TEXT) BETWEEN 'abc' AND CAST(10 AS TEXT)"),
    # a comparison of integer literals made text is sqlite's '1' or '0', which duckdb's IN of integers reads as one
    ("sqlite", "duckdb", "SELECT CAST(1 < 2 AS national character(3)) IN (TRUE, 7), CAST(1 > 2 AS TEXT) IN (0, 7)",
     "SELECT CAST(CAST(1 < 2 AS INTEGER) AS CHAR(3)) IN (CAST(CAST(TRUE AS INTEGER) AS TEXT), CAST(7 AS TEXT)), "
     "CAST(CAST(1 > 2 AS INTEGER) AS TEXT) IN (CAST(0 AS TEXT), CAST(7 AS TEXT))"),
    # a hex literal cast to bytes is its bytes, of the same order beside the string as sqlite's blob after all text
    ("sqlite", "duckdb", "SELECT CAST(X'4142' AS longblob) <> 'abc', CAST(X'41' AS longblob) < '7'",
     "SELECT CAST(X'4142' AS BYTEA) <> 'abc', CAST(X'41' AS BYTEA) < '7'"),
    ("duckdb", "sqlite", "SELECT CAST(X'41' AS varbinary) <> 'abc', CAST(X'7A' AS BLOB) > 'abc'",
     "SELECT CAST(X'41' AS BLOB) <> 'abc', CAST(X'7A' AS BLOB) > 'abc'"),
    # ... and IN's items, or BETWEEN's bounds together: sqlite's blob BETWEEN two strings is false (after the low
    # one, never before the high one), as duckdb's bytes outside them are
    ("sqlite", "duckdb", "SELECT CAST('7' AS BLOB) BETWEEN '8' AND '9', X'41' IN ('B', 'C')",
     "SELECT CAST('7' AS BYTEA) BETWEEN '8' AND '9', X'41' IN ('B', 'C')"),
    ("duckdb", "sqlite", "SELECT CAST('7' AS blob) BETWEEN 'A' AND 'B'", "SELECT CAST('7' AS BLOB) BETWEEN 'A' AND 'B'"),
    # duckdb's text of a number past the literal's type fails as that type, or is of the IN list's wider one: where
    # it gives a truth, the numbers' order, as sqlite's text beside the number's
    ("duckdb", "sqlite", "SELECT CAST(9223372036854775807 AS nvarchar(3)) <> 3000000000",
     "SELECT CAST(9223372036854775807 AS TEXT) <> 3000000000"),
    # sqlite (3.40 here) has no CONCAT: its `||` of each argument COALESCE(x, ''), as postgres's and duckdb's CONCAT
    # leave a NULL out ('' of NULLs alone); postgres's CONCAT writes a boolean as its letter, duckdb's as the word
    ("postgres", "sqlite", "SELECT CONCAT(NULL, 7, 'x'), CONCAT(1 < 2, CAST(NULL AS TEXT)), CONCAT(CAST(NULL AS TEXT))",
     "SELECT (COALESCE(NULL, '') || 7 || 'x'), (COALESCE(CASE 1 < 2 WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END, '') || "
     "COALESCE(CAST(NULL AS TEXT), '')), (COALESCE(CAST(NULL AS TEXT), '') || '')"),
    ("duckdb", "sqlite", "SELECT CONCAT(CAST(2.5 AS DECIMAL(5,2)), NULL), CONCAT(NULL), CONCAT(1 = 1, -7)",
     "SELECT (COALESCE(printf('%.2f', CAST(ROUND(2.5, 2) AS DECIMAL(5, 2))), '') || COALESCE(NULL, '')), "
     "(COALESCE(NULL, '') || ''), (COALESCE(CASE 1 = 1 WHEN 1 THEN 'true' WHEN 0 THEN 'false' END, '') || "
     "COALESCE(-7, ''))"),
    # ... and where the target has CONCAT, postgres's letter of a boolean ('t', 'f'), duckdb's word, NULL left out,
    # by the target's CASE of the truth (a cast to BOOLEAN is one too)
    ("postgres", "duckdb", "SELECT CONCAT(TRUE, ''), CONCAT(1 < 2, CAST(NULL AS BOOLEAN), 'x'), "
     "CONCAT(CASE WHEN 1 > 0 THEN FALSE END, 7), CONCAT(CAST('yes' AS BOOLEAN))",
     "SELECT CONCAT(CASE TRUE WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END, ''), CONCAT(CASE 1 < 2 WHEN TRUE THEN 't' "
     "WHEN FALSE THEN 'f' END, CASE CAST(NULL AS BOOLEAN) WHEN TRUE THEN 't' WHEN FALSE THEN 'f' END, 'x'), "
     "CONCAT(CASE CASE WHEN 1 > 0 THEN FALSE END WHEN TRUE "
     "THEN 't' WHEN FALSE THEN 'f' END, 7), CONCAT(CASE CAST('yes' AS BOOLEAN) WHEN TRUE THEN 't' WHEN FALSE THEN "
     "'f' END)"),
    ("duckdb", "postgres", "SELECT CONCAT(FALSE, 'x'), CONCAT('a', 1 = 1, 2), CONCAT(COALESCE(NULL, TRUE), NULL)",
     "SELECT CONCAT(CASE FALSE WHEN TRUE THEN 'true' WHEN FALSE THEN 'false' END, 'x'), CONCAT('a', CASE 1 = 1 WHEN "
     "TRUE THEN 'true' WHEN FALSE THEN 'false' END, 2), CONCAT(CASE COALESCE(NULL, TRUE) WHEN TRUE THEN 'true' WHEN "
     "FALSE THEN 'false' END, NULL)"),
    # NULL IN (...) is NULL in every engine that binds it, whatever the items
    ("duckdb", "sqlite", "SELECT CAST(NULL AS dec(5,2)) IN ('abc', 7), CAST(NULL AS INTEGER) NOT IN ('abc')",
     "SELECT CAST(ROUND(NULL, 2) AS DECIMAL(5, 2)) IN ('abc', 7), CAST(NULL AS INTEGER) NOT IN ('abc')"),
    # postgres's NULLIF of a string first beside a number resolves the string (of unknown) to the number's type:
    # the integer 100, of a decimal literal its numeric of the string's own digits; sqlite's and duckdb's NULLIF is
    # of its first argument's type, the text '100'
    ("postgres", "duckdb", "SELECT NULLIF('100', 0), NULLIF('7', 7), NULLIF('3000000000', 3000000000), "
     "NULLIF('123.40', 2.5) || '', NULLIF(CAST('007' AS unknown), 2.5)",
     "SELECT NULLIF(CAST('100' AS INTEGER), 0), NULLIF(CAST('7' AS INTEGER), 7), "
     "NULLIF(CAST('3000000000' AS BIGINT), 3000000000), NULLIF(CAST('123.40' AS DECIMAL(38, 2)), 2.5) || '', "
     "NULLIF(CAST('007' AS DECIMAL(38, 0)), 2.5)"),
    ("postgres", "sqlite", "SELECT NULLIF('100', 1e1), NULLIF(' 7 ', 2) / 2, NULLIF('-7', -3)",
     "SELECT NULLIF(CAST('100' AS NUMERIC), 1e1), NULLIF(CAST(' 7 ' AS INTEGER), 2) / 2, "
     "NULLIF(CAST('-7' AS INTEGER), -3)"),
    # ... and duckdb's `=` reads the string as the number's type, as postgres's does: NULL of the same digits in
    # both; a string beside a string is text in every engine
    ("duckdb", "postgres", "SELECT NULLIF('2.5', 2.5), NULLIF('-3', -3)", "SELECT NULLIF('2.5', 2.5), NULLIF('-3', -3)"),
    ("sqlite", "postgres", "SELECT NULLIF('100', '7')", "SELECT NULLIF('100', '7')"),
    # duckdb's NULLIF reads a text beside a truth value as a boolean word ('1', 't': NULL of TRUE), sqlite's finds
    # text unequal to the integer of the truth (its NULLIF applies no affinity): NULL written where they are equal
    ("duckdb", "sqlite", "SELECT NULLIF(CAST(1 AS nchar), TRUE), NULLIF('t', TRUE), NULLIF('f', TRUE)",
     "SELECT CAST(NULL AS CHARACTER), CAST(NULL AS TEXT), NULLIF('f', TRUE)"),
    ("sqlite", "duckdb", "SELECT NULLIF(TRUE, 'f'), NULLIF(CAST(0 AS text), TRUE)",
     "SELECT NULLIF(TRUE, 'f'), NULLIF(CAST(0 AS TEXT), TRUE)"),
    # postgres's `=` resolves a string first beside a boolean to the boolean, and its NULLIF is of that type
    # (NULLIF('f', TRUE) is false, of 'yes' beside a true comparison NULL); duckdb's keeps the string, its cast to
    # BOOLEAN reading the words its `=` reads; a string second is the boolean's type in both
    ("postgres", "duckdb", "SELECT NULLIF('f', TRUE), NULLIF('t', TRUE), NULLIF('yes', 1 = 1), NULLIF('0', FALSE), "
     "NULLIF(TRUE, 'f'), NULLIF(NULL, TRUE)",
     "SELECT NULLIF(CAST('f' AS BOOLEAN), TRUE), NULLIF(CAST('t' AS BOOLEAN), TRUE), "
     "NULLIF(CAST('yes' AS BOOLEAN), 1 = 1), NULLIF(CAST('0' AS BOOLEAN), FALSE), NULLIF(TRUE, 'f'), "
     "NULLIF(NULL, TRUE)"),
    # ... and sqlite, whose NULLIF compares text with the boolean's integer, is given the truth of postgres's word
    ("postgres", "sqlite", "SELECT NULLIF('f', TRUE), NULLIF('t', TRUE), NULLIF(' yes ', 1 = 1), NULLIF('of', TRUE)",
     "SELECT NULLIF(FALSE, TRUE), NULLIF(TRUE, TRUE), NULLIF(TRUE, 1 = 1), NULLIF(FALSE, TRUE)"),
    # ... and where duckdb's word is postgres's truth shown, NULL in both
    ("duckdb", "postgres", "SELECT NULLIF('t', TRUE), NULLIF('no', FALSE), NULLIF(TRUE, 'f')",
     "SELECT NULLIF('t', TRUE), NULLIF('no', FALSE), NULLIF(TRUE, 'f')"),
    # duckdb's CASE or COALESCE of a DECIMAL's NULL and a number is of the DECIMAL's scale ('0.000'); of NULLs
    # alone NULL made text in both
    ("duckdb", "sqlite", "SELECT COALESCE(NULL, CAST(NULL AS numeric), 0) || '', "
     "COALESCE(NULL, CAST(NULL AS dec(38,10)), NULL) || ''",
     "SELECT printf('%.3f', COALESCE(NULL, CAST(ROUND(NULL, 3) AS DECIMAL(18, 3)), 0)) || '', "
     "COALESCE(NULL, CAST(ROUND(NULL, 10) AS DECIMAL(38, 10)), NULL) || ''"),
    ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(NULL AS numeric), 0) || ''",
     "SELECT CAST(COALESCE(NULL, CAST(NULL AS NUMERIC(18, 3)), 0) AS NUMERIC(18, 3)) || ''"),
    # sqlite's truth value cast to a name of NUMERIC affinity is its integer, equal to TRUE's; duckdb's text of it
    # 'true', which it reads back as TRUE: alike in both; NULL made text is NULL beside a truth value too
    ("sqlite", "duckdb", "SELECT CAST(TRUE AS string(3)) = TRUE, NULLIF(CAST(NULL AS varchar), TRUE)",
     "SELECT CAST(TRUE AS BIGINT) = TRUE, NULLIF(CAST(NULL AS VARCHAR), TRUE)"),
    # sqlite's COALESCE of -2^63, which a double holds, beside a float: its integer's division in duckdb too
    ("sqlite", "duckdb", "SELECT COALESCE(NULL, CAST(-9223372036854775808 AS int), 1e1) / 2",
     "SELECT CAST(COALESCE(NULL, CAST(-9223372036854775808 AS BIGINT), 1e1) AS BIGINT) // 2"),
    # duckdb's IN of a NULL constant is NULL whatever the items' types, as sqlite's is
    ("sqlite", "duckdb", "SELECT CAST(NULL AS time) IN ('abc', 7), CAST(NULL AS real) NOT IN ('abc', 7)",
     "SELECT CAST(NULL AS TIME) IN ('abc', 7), CAST(NULL AS DOUBLE PRECISION) NOT IN ('abc', 7)"),
    # sqlite's CASE or COALESCE whose branch taken the text shows is text is that text beside numbers and truths,
    # which the target's CASE gives no type with it: the others, never taken, as its TEXT
    ("sqlite", "postgres",
     "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS varchar) ELSE 2.5 END, CASE WHEN 1 > 0 THEN CAST(-129 AS text) "
     "WHEN 1 < 0 THEN 1e1 ELSE -3 END || '', COALESCE(NULL, CAST(7 AS nchar(3)), TRUE), "
     "CASE WHEN 1 < 0 THEN 3000000000 ELSE CAST('abc' AS text) END",
     "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS VARCHAR) ELSE CAST(2.5 AS TEXT) END, CASE WHEN 1 > 0 THEN "
     "CAST(-129 AS TEXT) WHEN 1 < 0 THEN CAST(1e1 AS TEXT) ELSE CAST(-3 AS TEXT) END || '', "
     "COALESCE(NULL, CAST(7 AS VARCHAR), CAST(TRUE AS TEXT)), CASE WHEN 1 < 0 THEN CAST(3000000000 AS TEXT) "
     "ELSE CAST('abc' AS TEXT) END"),
    ("sqlite", "duckdb",
     "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS varchar) ELSE 2.5 END, COALESCE(NULL, CAST(-7.5 AS text), 1e1)",
     "SELECT CASE WHEN 1 > 0 THEN CAST('.5' AS VARCHAR) ELSE CAST(2.5 AS TEXT) END, "
     "COALESCE(NULL, CAST(-7.5 AS TEXT), CAST(1e1 AS TEXT))"),
    # ... and a COALESCE's bytes taken, the others as the bytes of their TEXT (no number is cast to bytes)
    ("sqlite", "postgres",
     "SELECT COALESCE(NULL, CAST('1e3' AS blob), 2.5), COALESCE(NULL, CAST(7 AS mediumblob), 0) || '', "
     "IFNULL(CAST('x' AS BLOB), CAST(7 AS TEXT))",
     "SELECT COALESCE(NULL, CAST('1e3' AS BYTEA), CAST(CAST(2.5 AS TEXT) AS BYTEA)), convert_from(COALESCE(NULL, "
     "CAST('7' AS BYTEA), CAST(CAST(0 AS TEXT) AS BYTEA)), 'UTF8') || '', "
     "COALESCE(CAST('x' AS BYTEA), CAST(CAST(7 AS TEXT) AS BYTEA))"),
    # ... and a CASE's, which is then those bytes made text, compared and divided as theirs
    ("sqlite", "postgres",
     "SELECT CASE WHEN 1 > 0 THEN CAST('3000000000' AS blob) ELSE 2 END, CASE WHEN 1 < 0 THEN 2.5 "
     "WHEN 1 > 0 THEN CAST(7 AS mediumblob) ELSE TRUE END || 'x', CASE WHEN 1 > 0 THEN CAST('3' AS blob) "
     "ELSE CAST(7 AS text) END < CAST('4' AS blob), CASE WHEN 1 < 0 THEN 7 ELSE CAST('x' AS blob) END",
     "SELECT CASE WHEN 1 > 0 THEN CAST('3000000000' AS BYTEA) ELSE CAST(CAST(2 AS TEXT) AS BYTEA) END, "
     "convert_from(CASE WHEN 1 < 0 THEN CAST(CAST(2.5 AS TEXT) AS BYTEA) WHEN 1 > 0 THEN CAST('7' AS BYTEA) "
     "ELSE CAST(CAST(TRUE AS TEXT) AS BYTEA) END, 'UTF8') || 'x', CASE WHEN 1 > 0 THEN CAST('3' AS BYTEA) "
     "ELSE CAST(CAST(7 AS TEXT) AS BYTEA) END < CAST('4' AS BYTEA), CASE WHEN 1 < 0 THEN "
     "CAST(CAST(7 AS TEXT) AS BYTEA) ELSE CAST('x' AS BYTEA) END"),
    ("sqlite", "duckdb",
     "SELECT CASE WHEN 1 > 0 THEN CAST(1e20 AS longblob) ELSE 1e1 END || '', "
     "CASE WHEN 1 > 0 THEN CAST(FALSE AS blob) ELSE 1e1 END / 2",
     "SELECT CASE WHEN 1 > 0 THEN CAST('1.0e+20' AS BYTEA) ELSE CAST(CAST(1e1 AS TEXT) AS BYTEA) END || '', 0 // 2"),
    # ... and a negative number beside it is compared as its text too, which differs from the text's
    ("sqlite", "postgres", "SELECT NULLIF(CAST(127 AS national character(3)), -3), NULLIF(CAST(7 AS text), -7)",
     "SELECT NULLIF(CAST(127 AS VARCHAR), CAST(-3 AS TEXT)), NULLIF(CAST(7 AS TEXT), CAST(-7 AS TEXT))"),
    # duckdb's NULLIF of the text of an integer and an integer compares the two integers: apart, the text as it
    # stands (the target's TEXT of the other, other digits); equal, NULL
    ("duckdb", "postgres", "SELECT NULLIF(CAST(-129 AS character), 0), NULLIF(CAST(7 AS VARCHAR), -7) || 'x', "
     "NULLIF(CAST(7 AS VARCHAR), 7), NULLIF(CAST(1 AS VARCHAR), TRUE)",
     "SELECT NULLIF(CAST(-129 AS VARCHAR), CAST(0 AS TEXT)), NULLIF(CAST(7 AS VARCHAR), CAST(-7 AS TEXT)) || 'x', "
     "CAST(NULL AS VARCHAR), CAST(NULL AS VARCHAR)"),
    # postgres has no SUM, MIN or MAX of a boolean: duckdb's SUM counts the true values, as the SUM of their
    # INTEGER does, its MIN and MAX are bool_and and bool_or; sqlite's MAX of its integer 1 or 0 that integer's
    ("duckdb", "postgres", "SELECT SUM(CAST(7 AS bool)), MAX(1 < 2) || '', MIN(CAST(0 AS boolean)), SUM(1 < 2) / 2",
     "SELECT SUM(CAST(CAST(7 AS BOOLEAN) AS INTEGER)), bool_or(1 < 2) || '', bool_and(CAST(0 AS BOOLEAN)), "
     "SUM(CAST(1 < 2 AS INTEGER)) / CAST(2 AS DOUBLE PRECISION)"),
    # ... nor MIN or MAX of bytes: the least or the greatest of their hexadecimal text under the C collation,
    # decoded, orders as the source's bytes do (the first byte apart, a prefix first), NULL of none
    ("sqlite", "postgres", "SELECT MIN(CAST(100.0 AS mediumblob)), MAX(CAST(1.5e-7 AS longblob)) || '', "
     "MIN(CAST(NULL AS blob))",
     "SELECT decode(MIN(encode(CAST('100.0' AS BYTEA), 'hex') COLLATE \"C\"), 'hex'), "
     "convert_from(decode(MAX(encode(CAST('1.5e-07' AS BYTEA), 'hex') COLLATE \"C\"), 'hex'), 'UTF8') || '', "
     "decode(MIN(encode(CAST(NULL AS BYTEA), 'hex') COLLATE \"C\"), 'hex')"),
    ("duckdb", "postgres", "SELECT MIN(CAST('ab' AS BLOB)), MAX(CAST('\\xFF' AS BLOB))",
     "SELECT decode(MIN(encode(CAST('ab' AS BYTEA), 'hex') COLLATE \"C\"), 'hex'), "
     "decode(MAX(encode(CAST('\\xFF' AS BYTEA), 'hex') COLLATE \"C\"), 'hex')"),
    ("sqlite", "postgres", "SELECT MAX(1 < 2) || '', MIN(2 < 1), SUM(1 < 2)",
     "SELECT MAX(CAST(1 < 2 AS INTEGER)) || '', MIN(CAST(2 < 1 AS INTEGER)), SUM(CAST(1 < 2 AS INTEGER))"),
    # duckdb's bit operators take its integers past 64 bits, which postgres writes as a NUMERIC its take not: of a
    # value the tree shows within 64 bits (shifted left within them), its BIGINT's, the same bits
    ("duckdb", "postgres", "SELECT CAST(7 AS uint128) >> 1, CAST(32767 AS ubigint) & -3, CAST(1 AS hugeint) << 62, "
     "5 & CAST(3 AS hugeint), CAST('100' AS int128) | NULL",
     "SELECT CAST(CAST(7 AS NUMERIC(39, 0)) AS BIGINT) >> 1, CAST(CAST(32767 AS NUMERIC(20, 0)) AS BIGINT) & -3, "
     "CAST(CAST(1 AS NUMERIC(39, 0)) AS BIGINT) << 62, 5 & CAST(CAST(3 AS NUMERIC(39, 0)) AS BIGINT), "
     "CAST(CAST('100' AS NUMERIC(39, 0)) AS BIGINT) | NULL"),
    # duckdb casts text beside an integer to the integer's type, any number it spells rounded half away from zero,
    # as postgres's NUMERIC cast to BIGINT is (once: '1.4995' is 1, not 1.500's 2)
    ("duckdb", "postgres",
     "SELECT CAST(123.4 AS VARCHAR) = 123, CAST('2.5' AS text) IN (3, 7), CAST(-0.5 AS VARCHAR) <> -1, "
     "7 = CAST('7.5' AS VARCHAR), CAST('1.4995' AS VARCHAR) = 1, CAST('1e3' AS VARCHAR) = 1000",
     "SELECT CAST(CAST(CAST(123.4 AS VARCHAR) AS NUMERIC) AS BIGINT) = 123, "
     "CAST(CAST(CAST('2.5' AS TEXT) AS NUMERIC) AS BIGINT) IN (3, 7), "
     "CAST(CAST(CAST(-0.5 AS VARCHAR) AS NUMERIC) AS BIGINT) <> -1, 7 = CAST(CAST(CAST('7.5' AS VARCHAR) AS NUMERIC) "
     "AS BIGINT), CAST(CAST(CAST('1.4995' AS VARCHAR) AS NUMERIC) AS BIGINT) = 1, "
     "CAST(CAST(CAST('1e3' AS VARCHAR) AS NUMERIC) AS BIGINT) = 1000"),
    ("duckdb", "postgres", "SELECT COALESCE(NULL, CAST(-7.5 AS char), '7') = -8, "
     "CASE WHEN 1 > 0 THEN CAST(123.4 AS string) ELSE NULL END = 7",
     "SELECT CAST(CAST(COALESCE(NULL, CAST(-7.5 AS VARCHAR), '7') AS NUMERIC) AS BIGINT) = -8, "
     "CAST(CAST(CASE WHEN 1 > 0 THEN CAST(123.4 AS TEXT) ELSE NULL END AS NUMERIC) AS BIGINT) = 7"),
    # ... and so is its = or <> whose left operand is one, a CASE whose branch taken is one too (7 = CAST(NULL AS
    # BLOB) fails there, "Unimplemented type for cast (INTEGER -> BLOB)")
    ("sqlite", "duckdb", "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS blob) ELSE 'abc' END = 7, CAST(NULL AS blob) <> 2.5",
     "SELECT CASE WHEN 1 > 0 THEN CAST(NULL AS BYTEA) ELSE 'abc' END = 7, CAST(NULL AS BYTEA) <> 2.5"),
]


@pytest.mark.parametrize("source, target, sql, text", WRITTEN)
def test_the_target_gives_the_sources_value(source, target, sql, text, postgres_runs):
    written_with_sources_value(source, target, sql, text, postgres_runs)


# sqlite's % of a fraction takes its integer toward zero, in each target's spelling of the truncation: mysql's
# TRUNCATE(x, 0), mssql's ROUND(x, 0, 1), a cast to BIGINT where trunc takes a date alone
@pytest.mark.parametrize("target, text", [
    ("duckdb", "SELECT TRUNC(7.5) % 2, 7 % TRUNC(-2.5)"),
    ("mysql", "SELECT TRUNCATE(7.5, 0) % 2, 7 % TRUNCATE(-2.5, 0)"),
    ("mssql", "SELECT ROUND(7.5, 0, 1) % 2, 7 % ROUND(-2.5, 0, 1)"),
    ("databricks", "SELECT CAST(7.5 AS BIGINT) % 2, 7 % CAST(-2.5 AS BIGINT)"),
    ("hive", "SELECT CAST(7.5 AS BIGINT) % 2, 7 % CAST(-2.5 AS BIGINT)"),
])
def test_a_fractions_integer_part_is_truncated_in_the_targets_spelling(target, text):
    assert transpiled("SELECT 7.5 % 2, 7 % -2.5", "sqlite", target) == text


# duckdb's remainder of a 128-bit integer beside a decimal, or of the unsigned one beside a signed integer, is of
# DOUBLEs (1.0 of 99999999999999999999 % -3, whose exact remainder is 0), which postgres has none of; the unsigned
# one beside an unsigned or a positive integer stays exact
@pytest.mark.parametrize("sql, refused", [
    ("SELECT CAST(99999999999999999999 AS uhugeint) % -3", True),
    ("SELECT CAST(9223372036854775807 AS uint128) % 2.5", True),
    ("SELECT CAST(99999999999999999999 AS hugeint) % 2.5", True),
    ("SELECT CAST(99999999999999999999 AS uhugeint) % CAST(3 AS integer)", True),
    ("SELECT CAST(99999999999999999999 AS uhugeint) % 3", False),
    ("SELECT CAST(99999999999999999999 AS uhugeint) % CAST(3 AS ubigint)", False),
    ("SELECT CAST(99999999999999999999 AS hugeint) % -3", False),
    # ... and of numbers both doubles exactly, the doubles' remainder is the exact one (2^63 is a double)
    ("SELECT CAST(127 AS hugeint) % 2.5", False),
    ("SELECT CAST(9223372036854775808 AS int128) % 1e1", False),
    ("SELECT CAST(7 AS hugeint) % 0.1", True),
])
def test_duckdbs_remainder_of_a_wide_integer_taken_as_doubles_is_refused_for_postgres(sql, refused, postgres_runs):
    duckdb = pytest.importorskip("duckdb")
    kind = duckdb.connect().execute(f"SELECT typeof({sql[len('SELECT '):]})").fetchone()[0]
    if refused:
        assert kind == "DOUBLE"
        assert transpile_refusal(sql, "duckdb", "postgres") == \
            f"postgres has no remainder of a float: `{sql[len('SELECT '):]}` at bytes 7..{len(sql)}"
    else:
        text = transpiled(sql, "duckdb", "postgres")
        assert rows_on("postgres", text, postgres_runs) == rows_on("duckdb", sql, postgres_runs)


# mysql's quotient of exact numbers is of the dividend's scale and 4 digits more; of a CASE or COALESCE of exact
# numbers, the widest scale of its branches (mysql's documented rule, tools/mysql_rule.py): written as postgres's
# NUMERIC of those digits, whose quotient keeps the digits past 2^53
@pytest.mark.parametrize("sql, node, text", [
    ("SELECT COALESCE(NULL, 9223372036854775807, 2.5) / 2",
     ("bin", "/", ("coalesce", ("lit", "null", "NULL"), ("lit", "int", "9223372036854775807"), ("lit", "dec", "2.5")),
      ("lit", "int", "2")),
     "SELECT ROUND(CAST(COALESCE(NULL, 9223372036854775807, 2.5) AS NUMERIC(1000, 5)) / 2, 5)"),
    ("SELECT CASE WHEN 1 > 0 THEN 99999999999999999999 ELSE 2.5 END / 2",
     ("bin", "/", ("case", ("lit", "int", "99999999999999999999"), ("lit", "dec", "2.5")), ("lit", "int", "2")),
     "SELECT ROUND(CAST(CASE WHEN 1 > 0 THEN 99999999999999999999 ELSE 2.5 END AS NUMERIC(1000, 5)) / 2, 5)"),
])
def test_mysqls_quotient_of_branches_keeps_their_widest_scale(sql, node, text, postgres_runs):
    assert transpiled(sql, "mysql", "postgres") == text
    if not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    (rows,) = tool.postgres_batch([text])
    assert [tuple(row) for row in rows] == mysql_rule.evaluate(node)


# mysql's bit operators take a string of digits (blanks and a plus around them) as its unsigned 64-bit integer
# (mysql's documented rule: '7' << 40 is 7696581394432), where postgres's 4-byte integer of it shifts by the count
# mod 32 (1792): the target's BIGINT of the string
@pytest.mark.parametrize("sql, text, value", [
    ("SELECT '7' << 40", "SELECT CAST('7' AS BIGINT) << 40", 7696581394432),
    ("SELECT ' +7 ' << 33", "SELECT CAST(' +7 ' AS BIGINT) << 33", 60129542144),
    ("SELECT '3000000000' >> 1", "SELECT CAST('3000000000' AS BIGINT) >> 1", 1500000000),
])
def test_mysqls_string_of_digits_shifted_is_its_64_bit_integer(sql, text, value, postgres_runs):
    assert transpiled(sql, "mysql", "postgres") == text
    if not postgres_runs:
        pytest.skip("no PostgreSQL server (PGHOST)")
    (rows,) = tool.postgres_batch([text])
    assert [tuple(row) for row in rows] == [(value,)]


# sqlite's COALESCE or CASE of an integer past 2^53 beside a float is the integer, its division truncated
# (4611686018427387903); duckdb's the double that rounds it, past its BIGINT, whose plain quotient of 2^53 or more
# has no fraction to drop: the double of the integer, one value to the double's rounding (as the sweep judges it)
@pytest.mark.parametrize("sql, text", [
    ("SELECT COALESCE(NULL, CAST(9223372036854775807 AS long), 1e1) / 2",
     "SELECT COALESCE(NULL, CAST(9223372036854775807 AS BIGINT), 1e1) / 2"),
    ("SELECT COALESCE(NULL, CAST(9223372036854775807 AS uint64), 1e1) / -1024",
     "SELECT COALESCE(NULL, CAST(9223372036854775807 AS BIGINT), 1e1) / -1024"),
    ("SELECT CASE WHEN 1 > 0 THEN 92233720368547758 ELSE 2.5e0 END / 3",
     "SELECT CASE WHEN 1 > 0 THEN 92233720368547758 ELSE 2.5e0 END / 3"),
])
def test_sqlites_wide_integer_branch_over_a_small_divisor_is_duckdbs_double_quotient(sql, text):
    pytest.importorskip("duckdb")
    assert transpiled(sql, "sqlite", "duckdb") == text
    want = tool.sqlite_rows(sql)
    assert isinstance(want[0][0], int)
    assert tool.same_rows(tool.duckdb_rows(text), want)
