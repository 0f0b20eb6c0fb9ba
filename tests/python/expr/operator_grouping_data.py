"""The operators of the operator-grouping test (test_operator_grouping.py), per engine.

An operator is written around the operand `b` that two operators share: as the first of a pair its text
before `b` ("{a} + ", "NOT ", "{a} BETWEEN 0 AND "), as the second its text after `b` (" + {c}",
" IS NULL", " IN ({c})"). A prefix form has no text as the second, a postfix form none as the first. The
letter after the texts names the operands the operator takes in the value engines: n numbers, s strings,
l lists; a pair's shared operand is tried from both operators' kinds.
"""


def infix(text, kind="n"):
    return (text, "{a} " + text + " ", " " + text + " {c}", kind)


def prefix(text, kind="n"):
    return (text + " (prefix)", text + " ", None, kind)


def postfix(text, kind="n"):
    return (text, None, " " + text, kind)


BETWEEN = ("BETWEEN", "{a} BETWEEN 0 AND ", " BETWEEN 0 AND {c}", "n")
NOT_BETWEEN = ("NOT BETWEEN", "{a} NOT BETWEEN 0 AND ", " NOT BETWEEN 0 AND {c}", "n")
IN = ("IN", None, " IN ({c})", "n")
NOT_IN = ("NOT IN", None, " NOT IN ({c})", "n")

COMPARISONS = [infix(t) for t in ("=", "<>", "!=", "<", "<=", ">", ">=")]
ARITHMETIC = [infix(t) for t in ("+", "-", "*", "/", "%")]
BITWISE = [infix(t) for t in ("|", "&", "<<", ">>")]
LOGICAL = [infix("OR"), infix("AND"), prefix("NOT")]

SQLITE = LOGICAL + COMPARISONS + ARITHMETIC + BITWISE + [
    infix("=="), infix("IS"), infix("IS NOT"), infix("IS DISTINCT FROM"), infix("IS NOT DISTINCT FROM"),
    postfix("IS NULL"), postfix("IS NOT NULL"), postfix("ISNULL"), postfix("NOTNULL"), postfix("NOT NULL"),
    BETWEEN, NOT_BETWEEN, IN, NOT_IN, infix("LIKE", "s"), infix("NOT LIKE", "s"), infix("GLOB", "s"),
    infix("||", "s"), infix("->", "s"), infix("->>", "s"),
    prefix("-"), prefix("+"), prefix("~"), postfix("COLLATE NOCASE", "s"),
]

DUCKDB = LOGICAL + COMPARISONS + ARITHMETIC + BITWISE + [
    infix("=="), infix("//"), infix("^"), infix("IS DISTINCT FROM"), infix("IS NOT DISTINCT FROM"),
    postfix("IS NULL"), postfix("IS NOT NULL"), postfix("ISNULL"), postfix("NOTNULL"), postfix("IS TRUE"),
    BETWEEN, NOT_BETWEEN, IN, NOT_IN, infix("LIKE", "s"), infix("NOT LIKE", "s"), infix("ILIKE", "s"),
    infix("GLOB", "s"), infix("SIMILAR TO", "s"), infix("||", "s"), infix("^@", "s"), infix("->>", "s"),
    infix("@>", "l"), infix("<@", "l"), infix("&&", "l"),
    prefix("-"), prefix("+"), prefix("~"), prefix("@"), prefix("%"), prefix("/"), prefix("^"), prefix("|"),
    prefix(">>"), prefix("&&"), postfix("::integer"), postfix("COLLATE NOCASE", "s"),
    # the named operators duckdb's engine binds on levels of their own: `**` as `^`, the LIKE, GLOB and
    # regular-expression operators as LIKE
    infix("**"), infix("~~", "s"), infix("!~~", "s"), infix("~~*", "s"), infix("!~~*", "s"), infix("~~~", "s"),
    infix("~", "s"), infix("!~", "s"), infix("~*", "s"), infix("!~*", "s"),
]
# The LIKE-level named operators, which duckdb's grammar reads on LIKE's level.
DUCKDB_LIKE_OPERATORS = {"~~", "!~~", "~~*", "!~~*", "~~~", "~", "!~", "~*", "!~*"}

# Every pair whose two operators are both in one of these groups is refused by the dialect's grammar
# although the engine reads it: duckdb's IN, BETWEEN, LIKE, ILIKE, SIMILAR TO and GLOB and the named
# operators of LIKE's level sit on one level above the comparisons and do not chain with each other (the
# engine reads a pair whose first is IN, as (a IN (b)) LIKE c), nor do its IS forms with each other;
# postgres's IS forms do not chain either.
DUCKDB_UNCHAINED = [
    {"BETWEEN", "NOT BETWEEN", "IN", "NOT IN", "LIKE", "NOT LIKE", "ILIKE", "GLOB", "SIMILAR TO"}
    | DUCKDB_LIKE_OPERATORS,
    {"IS DISTINCT FROM", "IS NOT DISTINCT FROM", "IS NULL", "IS NOT NULL", "ISNULL", "NOTNULL", "IS TRUE"},
]

POSTGRES = LOGICAL + COMPARISONS + ARITHMETIC + BITWISE + [
    infix("#"), infix("^"), infix("IS DISTINCT FROM"), infix("IS NOT DISTINCT FROM"),
    postfix("IS NULL"), postfix("IS NOT NULL"), postfix("ISNULL"), postfix("NOTNULL"), postfix("IS TRUE"),
    BETWEEN, NOT_BETWEEN, IN, NOT_IN, infix("LIKE"), infix("NOT LIKE"), infix("ILIKE"), infix("SIMILAR TO"),
    infix("||"), infix("@>"), infix("<@"), infix("->"), infix("->>"), infix("~"), infix("&&"),
    infix("^@"), infix("#>"), infix("#>>"), infix("#-"), infix("?"), infix("?|"), infix("@@"), infix("!~"),
    infix("~*"), infix("-|-"), prefix("-"), prefix("+"), prefix("~"), prefix("@"), prefix("|/"),
    postfix('COLLATE "C"'), postfix("AT TIME ZONE 'UTC'"), postfix("::integer"),
]

POSTGRES_UNCHAINED = [
    {"IS DISTINCT FROM", "IS NOT DISTINCT FROM", "IS NULL", "IS NOT NULL", "ISNULL", "NOTNULL", "IS TRUE"},
]

# mysql, which does not run here: its manual's operator precedence table (MySQL 8.0 Reference Manual,
# 12.4.1 "Operator Precedence"), from the tightest line down; operators on one line group to the left.
# BETWEEN's operands are as the manual's expression grammar (11.5 "Expressions") gives them: its lower
# bound is a bit_expr, its upper bound a predicate (which holds BETWEEN, LIKE, IN and REGEXP but no comparison
# or IS), so `5 BETWEEN 0 AND 10 BETWEEN 0 AND 1` is 5 BETWEEN 0 AND (10 BETWEEN 0 AND 1) (0 in
# mysql-test's recorded results) while `a BETWEEN 0 AND b = c` is (a BETWEEN 0 AND b) = c.
MYSQL_LINES = [
    ["- (prefix)", "~ (prefix)"],
    ["^"],
    ["*", "/", "DIV", "%", "MOD"],
    ["-", "+"],
    ["<<", ">>"],
    ["&"],
    ["|"],
    ["=", "<=>", ">=", ">", "<=", "<", "<>", "!=", "IS NULL", "IS NOT NULL", "IS TRUE", "IS DISTINCT FROM",
     "LIKE", "NOT LIKE", "REGEXP", "RLIKE", "NOT REGEXP", "IN", "NOT IN"],
    ["BETWEEN", "NOT BETWEEN"],
    ["NOT (prefix)"],
    ["AND", "&&"],
    ["XOR"],
    ["OR", "||"],
]

MYSQL = LOGICAL + COMPARISONS + ARITHMETIC + BITWISE + [
    infix("DIV"), infix("MOD"), infix("^"), infix("<=>"), infix("XOR"), infix("&&"), infix("||"),
    infix("REGEXP"), infix("RLIKE"), infix("NOT REGEXP"), infix("LIKE"), infix("NOT LIKE"), infix("IS DISTINCT FROM"),
    postfix("IS NULL"), postfix("IS NOT NULL"), postfix("IS TRUE"), BETWEEN, NOT_BETWEEN, IN, NOT_IN,
    prefix("-"), prefix("~"),
]
