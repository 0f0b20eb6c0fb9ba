"""What the value class tests share: the rows of a statement on each engine here (sqlite3, duckdb, and a PostgreSQL
server that the environment names by PGHOST), the check that a text written for the target gives the source's rows
there, the target's calls of sqlite's text of a float, and the words of the refusals.
"""

import pytest

from helpers import load_tool, transpile_refusal, transpiled

tool = load_tool("value_class_run")

ENGINES = ("sqlite", "duckdb", "postgres")


def rows_on(engine, sql, postgres_runs):
    """The rows of `sql` on `engine`, compared by value (tools/value_class_run.py); skips an engine not here."""
    if engine == "postgres":
        if not postgres_runs:
            pytest.skip("no PostgreSQL server (PGHOST)")
        (rows,) = tool.postgres_batch([sql])
        if isinstance(rows, Exception):
            raise rows
    elif engine == "duckdb":
        pytest.importorskip("duckdb")
        rows = tool.duckdb_rows(sql)
    else:
        rows = tool.sqlite_rows(sql)
    return tool.normal_rows(rows)


def written_with_sources_value(source, target, sql, text, postgres_runs):
    """`sql` of `source` is written `text` for `target`, whose rows on the target's engine are the source's."""
    assert transpiled(sql, source, target) == text
    assert rows_on(target, text, postgres_runs) == rows_on(source, sql, postgres_runs)


def refused_in_words(source, target, sql, words, where):
    """transpile refuses `sql` of `source` for `target` in the refusal's `words`, quoting the source `where`."""
    assert transpile_refusal(sql, source, target) == f"{target} {words}: {where}"


def other_rows_as_it_stands(source, target, sql, postgres_runs):
    """Whether the source's text as it stands gives the target another value than the source's, or none."""
    try:
        return rows_on(target, sql, postgres_runs) != rows_on(source, sql, postgres_runs)
    except Exception as exc:  # noqa: BLE001 - the target refuses the text itself
        if isinstance(exc, pytest.skip.Exception):
            raise
        return True


# A row of a refusal table: transpile refuses `sql` of `source` for `target` in the refusal's `words`, quoting the
# source `where`, and the source's text as it stands gives the target another value than the source's, or none
# (judged where `rows`)
def refused_row(source, target, sql, words, where, postgres_runs, rows=True):
    refused_in_words(source, target, sql, words, where)
    if rows:
        assert other_rows_as_it_stands(source, target, sql, postgres_runs)


# sqlite's text of a float (15 significant digits, a point and a zero where they have none) in each target's call
# of it, around the double it is written as (FloatAsFifteenDigits)
POSTGRES_FLOAT_TEXT = ("replace(regexp_replace(CAST(CAST(CAST({} AS NUMERIC) AS DOUBLE PRECISION) AS TEXT), "
                       "'^(-?[0-9]+)(e|$)', '\\1.0\\2'), 'inity', '')")
DUCKDB_FLOAT_TEXT = "replace(regexp_replace(printf('%.15g', {}), '^(-?[0-9]+)(e|$)', '\\1.0\\2'), 'inf', 'Inf')"

# what the target does otherwise, in the refusals' words
BRANCHES = "takes the branches of an integer and a fraction as one fraction, where the source engine divides the " \
           "branch taken as it is"
NULLIF = "has no integer division of a NULLIF of an integer and a fraction, which its NULLIF makes a fraction"
BOOLEAN = "reads the string as a boolean, where the source engine compares the integer of the boolean with text"
STRING_NUMBER = "compares the string with the number otherwise than the source engine (as text, or as the number " \
                "it spells)"
NO_NUMBER = "reads no number of the string, which the source engine's arithmetic takes as one"
OTHER_NUMBER = "reads another number of the string than the source engine's arithmetic"
CAST_NUMBER = "reads another number of the string than the source engine's cast"
SHIFT = "shifts otherwise than the source engine by a negative count, past the integer's width or from a negative number"
TEXT = "writes the text of the number otherwise than the source engine"
ROUNDS = "rounds the number to the scale, where the source engine's cast keeps it"
PAST_FLOAT = "reads the number otherwise than the source engine, past a float's range"
FLOAT_WIDTH = "divides the floats in another width than the source engine (4 bytes, or 8)"
TRUTH = "reads the string as a boolean word, where the source engine takes the truth of the number it spells"
BITS_PAST = "reads a bit operation's result past 9223372036854775807 otherwise than the source engine (as an " \
            "unsigned or a signed 64-bit integer)"
NUMBER_TRUTH = "takes the truth of the number the text spells, where the source engine reads it as a boolean word"
JOINED = "joins bytes as bytes, where the source engine joins their text"
BYTES = "compares the bytes with the string otherwise than the source engine, which finds them never equal"
INFINITE_QUOTIENT = "raises an error of a division by zero, where the source engine's quotient is an infinity or NaN"
STRING_BRANCH = "reads the string branch as the other branches' type as it reads the statement, and that type reads " \
                "no value of this string (an error whatever branch is taken), where the source engine reads only the " \
                "branch it takes"
REMAINDER = "takes the remainder of a fraction otherwise than the source engine (of the integer parts, or of the " \
            "numbers)"

# (tools/mysql_rule.py: the rules of mysql's documentation the product sweep judges its mysql sources by)
mysql_rule = load_tool("mysql_rule")
