"""The value a MySQL 8.0 server gives an expression of the product sweep (tools/value_class_product.py), by the rules
of its reference manual, where no mysql engine runs here.

The sweep builds each expression as a small tree (value_class_product.Node); `evaluate` walks it with mysql's rules
of types and conversions and gives the value, raises MysqlError where mysql rejects the expression, and raises
Unjudged where these rules do not decide it (a conversion whose result the manual leaves to warnings, a double made
text past the digits every engine writes alike, a type no rule here models). The rules:

- an integer literal is a BIGINT, past its range a BIGINT UNSIGNED, past that a DECIMAL; `2.5` is a DECIMAL of its
  digits, `1e1` a DOUBLE; TRUE and FALSE are 1 and 0; a comparison gives 1, 0 or NULL;
- a string where a number is taken is the double its leading number spells (`' 7 '` 7, `'1e3'` 1000, `'abc'` 0);
- `+`, `-`, `*` of integers are integers (an error past 64 bits), of a DECIMAL a DECIMAL, of a DOUBLE or a string
  a DOUBLE; `/` of integers and decimals is a DECIMAL of the dividend's scale plus 4 (div_precision_increment),
  NULL for a zero divisor, as is `%`, whose result has the dividend's sign;
- a comparison of two strings is under the default collation, which ignores case; of a string and a number, or a
  DOUBLE, as doubles; of integers and decimals exactly; a BETWEEN of a string among numbers converts all three to
  doubles;
- `&`, `|`, `<<`, `>>` work on unsigned 64-bit integers (a negative operand is its two's complement, a shift past
  63 bits or by a negative count gives 0; an operand that is a whole DECIMAL or double, or a string of digits, is that integer);
- CASE, COALESCE and IFNULL take one type of all their branches (a string with a number is a string, an integer
  with a DECIMAL a DECIMAL of the larger scale, anything with a DOUBLE a DOUBLE); NULLIF the first's;
- over one row SUM of an integer or DECIMAL is a DECIMAL, AVG a DECIMAL of 4 more decimals, MIN and MAX the value,
  COUNT 1 or 0;
- CAST AS SIGNED of a DECIMAL rounds half away from zero, of a string takes its leading integer; AS DECIMAL(p, s)
  rounds to s decimals (DECIMAL alone is DECIMAL(10, 0)); AS CHAR(n) keeps n characters; AS DOUBLE and REAL are
  doubles, AS FLOAT a 4-byte float (made text only where it is whole: mysql writes a FLOAT in its own digits).
"""

from __future__ import annotations

import decimal
import math
import re
import struct

from value_class_run import Float4

D = decimal.Decimal
decimal.getcontext().prec = 80
INT64 = (-(2 ** 63), 2 ** 63 - 1)
UINT64 = 2 ** 64


class Unjudged(Exception):
    """The rules here do not decide the value."""


class MysqlError(Exception):
    """mysql rejects the expression."""


# a value: (type, python value); type one of int, uint, dec, dbl, flt (a FLOAT, 4 bytes), str, bin, null
NULL = ("null", None)


def literal(kind: str, text: str):
    if kind == "null":
        return NULL
    if kind == "bool":
        return ("int", 1 if text.upper() == "TRUE" else 0)
    if kind == "int":
        n = int(text)
        if INT64[0] <= n <= INT64[1]:
            return ("int", n)
        if 0 <= n < UINT64:
            return ("uint", n)
        return ("dec", D(n))
    if kind == "dec":
        return ("dec", D(text))
    if kind == "dbl":
        return ("dbl", float(text))
    if kind == "str":
        return ("str", text)
    if kind == "bin":
        return ("bin", bytes.fromhex(text))
    raise Unjudged(kind)


_NUMBER_PREFIX = re.compile(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)")
_INTEGER_PREFIX = re.compile(r"\s*([+-]?\d+)")


def string_double(s: str) -> float:
    m = _NUMBER_PREFIX.match(s)
    return float(m.group(1)) if m else 0.0


def numeric(v):
    """The value where a number is taken."""
    t, x = v
    if t == "str":
        return ("dbl", string_double(x))
    if t == "flt":
        return ("dbl", x)
    if t == "bin":
        raise Unjudged("bytes as a number")
    return v


def scale(v) -> int:
    t, x = v
    if t == "dec":
        return max(0, -x.as_tuple().exponent)
    return 0


def as_decimal(v) -> D:
    t, x = v
    return D(x) if t in ("int", "uint") else x


def check_int(n: int):
    if not INT64[0] <= n <= INT64[1]:
        raise MysqlError("BIGINT value is out of range")
    return ("int", n)


def arithmetic(op: str, a, b):
    if a[0] == "null" or b[0] == "null":
        return NULL
    a, b = numeric(a), numeric(b)
    if "uint" in (a[0], b[0]):
        raise Unjudged("unsigned arithmetic")
    if "dbl" in (a[0], b[0]):
        x, y = float(a[1]), float(b[1])
        if op in ("/", "%") and y == 0:
            return NULL
        if op == "/":
            return ("dbl", x / y)
        if op == "%":
            return ("dbl", math.fmod(x, y))
        return ("dbl", {"+": x + y, "-": x - y, "*": x * y}[op])
    if op in ("/", "%") and b[1] == 0:
        return NULL
    if op == "/":
        q = as_decimal(a) / as_decimal(b)
        return ("dec", q.quantize(D(1).scaleb(-(scale(a) + 4)), rounding=decimal.ROUND_HALF_UP))
    if a[0] == "int" and b[0] == "int":
        if op == "%":
            # exact, of the dividend's sign (math.fmod would take the doubles: 9223372036854775807 % 2 is 1)
            r = abs(a[1]) % abs(b[1])
            return ("int", -r if a[1] < 0 else r)
        return check_int({"+": a[1] + b[1], "-": a[1] - b[1], "*": a[1] * b[1]}[op])
    x, y = as_decimal(a), as_decimal(b)
    if op == "%":
        return ("dec", x % y)
    if op == "*":
        return ("dec", x * y)
    return ("dec", x + y if op == "+" else x - y)


def negate(a):
    a = numeric(a)
    if a[0] == "null":
        return NULL
    if a[0] == "uint":
        raise Unjudged("unsigned negation")
    if a[0] == "int":
        return check_int(-a[1])
    return (a[0], -a[1])


def compare(a, b):
    """-1, 0, 1, or None for NULL."""
    if a[0] == "null" or b[0] == "null":
        return None
    if "bin" in (a[0], b[0]):
        raise Unjudged("bytes compared")
    if a[0] == "str" and b[0] == "str":
        if a[1] != a[1].rstrip(" ") or b[1] != b[1].rstrip(" "):
            raise Unjudged("trailing spaces under the collation")
        x, y = a[1].lower(), b[1].lower()
    elif {"str", "dbl", "flt"} & {a[0], b[0]}:
        x, y = float(numeric(a)[1]), float(numeric(b)[1])
    else:
        x, y = as_decimal(a), as_decimal(b)
    return (x > y) - (x < y)


def between_compare(a, b, other):
    """compare(a, b) in a BETWEEN whose third argument is `other`: where the arguments are of several types, the
    conversion is of all three at once, so a string among numbers makes every argument a double (`CAST(7 AS CHAR)
    BETWEEN 'abc' AND 10` is 1)."""
    types = {v[0] for v in (a, b, other)} - {"null"}
    if "str" in types and len(types) > 1 and "bin" not in types and "null" not in (a[0], b[0]):
        x, y = float(numeric(a)[1]), float(numeric(b)[1])
        return (x > y) - (x < y)
    return compare(a, b)


def truth(v):
    """True, False or None (NULL) of a value in a truth test."""
    if v[0] == "null":
        return None
    return float(numeric(v)[1]) != 0


def boolean(b):
    return NULL if b is None else ("int", 1 if b else 0)


def comparison(op: str, a, b):
    c = compare(a, b)
    if c is None:
        return NULL
    return boolean({"=": c == 0, "<>": c != 0, "<": c < 0, ">": c > 0, "<=": c <= 0, ">=": c >= 0}[op])


def whole(v):
    """The integer of a value that is a whole number (a DECIMAL, a double, or a string of digits), else None."""
    t, x = v
    if t in ("int", "uint"):
        return x
    if t == "str":  # digits alone: a string's fraction or exponent is read otherwise by a cast and a bit operator
        return int(x) if re.fullmatch(r"[+-]?\d+", x) and abs(int(x)) < 2 ** 63 else None
    elif t in ("dec", "dbl", "flt"):
        if not math.isfinite(x):
            return None
        x = D(x) if t != "dec" else x
    else:
        return None
    return int(x) if x == x.to_integral_value() and abs(x) < 2 ** 63 else None


def to_uint(v) -> int:
    n = whole(v)
    if n is None:
        raise Unjudged("a bit operand that is no whole number")
    return n % UINT64


def bits(op: str, a, b):
    if a[0] == "null" or b[0] == "null":
        return NULL
    x, y = to_uint(a), to_uint(b)
    if op == "&":
        return ("uint", x & y)
    if op == "|":
        return ("uint", x | y)
    if y >= 64:
        return ("uint", 0)
    return ("uint", (x << y) % UINT64 if op == "<<" else x >> y)


def unified(values):
    """The one type CASE and COALESCE give their branches (NULL branches aside)."""
    types = {t for t, _ in values if t != "null"}
    if not types:
        return "null"
    if "bin" in types:
        raise Unjudged("bytes in a branch")
    if "str" in types:
        return "str"
    if types == {"flt"}:
        return "flt"
    if "dbl" in types or "flt" in types:
        return "dbl"
    if "dec" in types:
        return "dec"
    if types == {"uint"}:
        return "uint"
    if "uint" in types:
        raise Unjudged("signed with unsigned branches")
    return "int"


def convert(v, to: str, values):
    """`v` as the type `to` that its branches `values` unify to."""
    if v[0] == "null" or v[0] == to:
        if to == "dec" and v[0] == "dec":
            return ("dec", v[1].quantize(D(1).scaleb(-max(scale(x) for x in values))))
        return v
    if to == "str":
        return ("str", text_of(v))
    if to == "dbl":
        return ("dbl", float(numeric(v)[1]))
    if to == "dec":
        return ("dec", as_decimal(v).quantize(D(1).scaleb(-max(scale(x) for x in values))))
    raise Unjudged("a branch converted")


def text_of(v) -> str:
    t, x = v
    if t in ("int", "uint"):
        return str(x)
    if t == "dec":
        return format(x, "f")
    if t == "str":
        return x
    if t in ("dbl", "flt"):
        if math.isfinite(x) and x == int(x) and abs(x) < 1e15:
            return str(int(x))
        if t == "flt":
            raise Unjudged("a FLOAT's text, in its own digits")
        r = repr(x)
        if "e" in r or "inf" in r or "nan" in r:
            raise Unjudged("a double's text in exponent form")
        return r
    raise Unjudged("the text of " + t)


def round_half_away(x: D) -> int:
    return int(x.to_integral_value(rounding=decimal.ROUND_HALF_UP))


def cast(v, word: str):
    w = word.upper().replace(" INTEGER", "")
    m = re.fullmatch(r"(\w+)(?:\((\d+)(?:,\s*(\d+))?\))?", w)
    if not m:
        raise Unjudged("cast to " + word)
    name, p, s = m.group(1), m.group(2), m.group(3)
    if v[0] == "null":
        return NULL
    if v[0] == "bin":
        raise Unjudged("a cast of bytes")
    if name == "SIGNED":
        t, x = v
        if t == "str":
            mm = _INTEGER_PREFIX.match(x)
            n = int(mm.group(1)) if mm else 0
        elif t == "uint":
            n = x - UINT64 if x > INT64[1] else x
        elif t == "dec":
            n = round_half_away(x)
        elif t in ("dbl", "flt"):
            if x != int(x) and abs(x - int(x)) == 0.5:
                raise Unjudged("a double half way cast to an integer")
            n = int(round(x))
        else:
            n = x
        if not INT64[0] <= n <= INT64[1]:
            raise Unjudged("an integer past 64 bits cast to SIGNED")
        return ("int", n)
    if name == "UNSIGNED":
        n = whole(v)
        if v[0] in ("int", "uint") or (n is not None and n >= 0):
            return ("uint", n % UINT64)
        raise Unjudged("a cast to UNSIGNED of no whole number, or of a negative one")
    if name in ("DECIMAL", "DEC", "NUMERIC"):
        precision, sc = (int(p) if p else 10), (int(s) if s else 0)
        t, x = v
        if t == "str":
            mm = _NUMBER_PREFIX.match(x)
            x = D(mm.group(1)) if mm else D(0)
        elif t == "dbl":
            x = D(repr(x))
        elif t == "flt":
            raise Unjudged("a FLOAT cast to DECIMAL")
        else:
            x = as_decimal(v)
        r = x.quantize(D(1).scaleb(-sc), rounding=decimal.ROUND_HALF_UP)
        if len(r.as_tuple().digits) > precision and r != 0:
            raise Unjudged("a DECIMAL past its precision")
        return ("dec", r)
    if name in ("CHAR", "NCHAR"):
        text = text_of(v)
        return ("str", text[: int(p)] if p else text)
    if name in ("DOUBLE", "REAL"):
        return ("dbl", float(numeric(v)[1]))
    if name == "FLOAT" and not p:
        return ("flt", struct.unpack("f", struct.pack("f", float(numeric(v)[1])))[0])
    raise Unjudged("cast to " + word)


def aggregate(name: str, v):
    if name == "COUNT":
        return ("int", 0 if v[0] == "null" else 1)
    if v[0] == "null":
        return NULL
    if name in ("MIN", "MAX"):
        return v
    n = numeric(v)
    if n[0] == "dbl":
        return n
    if name == "SUM":
        return ("dec", as_decimal(n))
    if name == "AVG":
        return ("dec", as_decimal(n).quantize(D(1).scaleb(-(scale(n) + 4))))
    raise Unjudged(name)


def python_value(v):
    """The value as the sweep compares it (value_class_run.same_value): a FLOAT marked as a 4-byte float."""
    t, x = v
    if t == "flt":
        return Float4(x)
    # a DECIMAL has no negative zero (CAST(-8 AS DECIMAL(3,0)) % 2 is 0)
    return x.copy_abs() if t == "dec" and x == 0 else x


def evaluate(node):
    """The rows mysql gives `SELECT <node>` (or `SELECT 1 WHERE <node>`), as a list of tuples."""
    op = node[0]
    if op == "where":
        return [(1,)] if truth(value(node[1])) else []
    return [(python_value(value(node)),)]


def value(node):
    op = node[0]
    if op == "lit":
        return literal(node[1], node[2])
    if op == "cast":
        return cast(value(node[1]), node[2])
    if op == "bin":
        a, b = value(node[2]), value(node[3])
        if node[1] in ("+", "-", "*", "/", "%"):
            return arithmetic(node[1], a, b)
        if node[1] in ("=", "<>", "<", ">", "<=", ">="):
            return comparison(node[1], a, b)
        if node[1] in ("&", "|", "<<", ">>"):
            return bits(node[1], a, b)
        if node[1] in ("AND", "OR"):
            x, y = truth(a), truth(b)
            if node[1] == "AND":
                return boolean(False if x is False or y is False else None if None in (x, y) else True)
            return boolean(True if x is True or y is True else None if None in (x, y) else False)
        raise Unjudged(node[1])
    if op == "neg":
        return negate(value(node[1]))
    if op == "not":
        t = truth(value(node[1]))
        return boolean(None if t is None else not t)
    if op in ("case", "coalesce"):
        values = [value(n) for n in node[1:]]
        to = unified(values)
        chosen = values[0] if op == "case" else next((v for v in values if v[0] != "null"), NULL)
        return convert(chosen, to, values)
    if op == "nullif":
        a, b = value(node[1]), value(node[2])
        return NULL if compare(a, b) == 0 else a
    if op == "agg":
        return aggregate(node[1], value(node[2]))
    if op == "in":
        a = value(node[1])
        results = [compare(a, value(n)) for n in node[2:]]
        if 0 in results:
            return ("int", 1)
        return NULL if None in results else ("int", 0)
    if op == "between":
        a, lo, hi = (value(n) for n in node[1:])
        x, y = between_compare(a, lo, hi), between_compare(a, hi, lo)
        if x is not None and x < 0 or y is not None and y > 0:
            return ("int", 0)
        return NULL if None in (x, y) else ("int", 1)
    if op == "text":
        v = value(node[1])
        return NULL if v[0] == "null" else ("str", text_of(v))
    raise Unjudged(op)
