"""Fuzzing target: parse documents of deep trees (the nestings and
postfix chains of tests/python/nesting_cases.py, 4 to 64 levels deep and now
and then more than a thousand) with one member damaged at the innermost level, or a
few levels above it, through render_document and render_fragment. The damage
takes every form a value can wrongly have: an unknown variant as a bare name
and as a one-key object, a bare name for a variant with members, an object
with two keys, an array form one short, every wrong scalar, a number out of
range, a missing, repeated or unknown member (its value nested deep), a stray
byte, or the text cut there. So the reader's way out of a failure deep
inside, past every enclosing level, stays under fuzzing: any error but the
library's own, or a read that costs more than its depth and offset (a hang),
stops the run."""

import re
import sys

import atheris

with atheris.instrument_imports():
    from common import DIALECTS, MODES, Bytes, call_guarded, korvel
    from nesting_cases import CASES, CHAINS, chain, nest

LIMIT = 10**6
# A JSON string, or one byte of structure.
TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|[\[\]{},:]')
DOCUMENTS = {}


# Nestings that parse in linear time at any depth under a huge limit (for
# the others a few hundred levels already take long).
DEEP_CASES = [c for c in CASES if c[0] in ("parens", "call", "unary_minus", "case_then", "cast")]


def depth(b, deep):
    # Mostly 4..64; now and then (where parsing stays linear) up to 1,564
    # levels, which the recursive readers cannot take but through many frames.
    if b.byte() % 16 != 0:
        return 4 + b.byte() % 61
    return 64 + b.int(2) % (1500 if deep else 60)


@atheris.instrument_func  # the fuzzer keeps inputs that reach each shape and damage
def document(b):
    """A deep document parse wrote, with its tokens and the index of the
    bracket opened deepest; None when parse refused its text."""
    shape = b.byte() % 8
    if shape < 2:
        case = b.pick(CHAINS)
        sql = chain(case, depth(b, True) * 4)
    elif shape == 2:
        case = b.pick(DEEP_CASES)
        sql = nest(case, depth(b, True))
    else:
        case = b.pick(CASES)
        sql = nest(case, depth(b, False))
    key = (case[1], sql)
    if key not in DOCUMENTS:
        if len(DOCUMENTS) > 16:
            DOCUMENTS.clear()
        text = call_guarded(korvel.parse, sql, case[1], LIMIT)
        if text is not None:
            # the statements alone: the resolver after them nests no tree
            tokens = list(TOKEN.finditer(text, 0, text.rfind(',"resolver":')))
            text = (text, tokens, innermost(tokens))
        DOCUMENTS[key] = text
    return DOCUMENTS[key]


def innermost(tokens):
    """The index in `tokens` of the `{` or `[` opened deepest."""
    level, best, at = 0, -1, 0
    for i, m in enumerate(tokens):
        c = m.group()
        if c in "{[":
            level += 1
            if level > best:
                best, at = level, i
        elif c in "}]":
            level -= 1
    return at


def enclosing(tokens, i, up):
    """The bracket `up` levels around the one opened at token i."""
    level = 0
    while up > 0 and i > 0:
        i -= 1
        c = tokens[i].group()
        if c in "}]":
            level += 1
        elif c in "{[":
            if level == 0:
                up -= 1
            else:
                level -= 1
    return i


@atheris.instrument_func
def members(text, tokens, i):
    """The values directly inside the bracket opened at token i, as (key
    offset or None in an array, start, end) text offsets, and the offset of
    its closing bracket."""
    out, level, key = [], 0, None
    object_form = tokens[i].group() == "{"
    start = None if object_form else tokens[i].end()
    for m in tokens[i + 1:]:
        c = m.group()
        if level == 0 and c in ",}]":
            if start is not None and text[start:m.start()].strip():
                out.append((key, start, m.start()))
            if c != ",":
                return out, m.start()
            start = None if object_form else m.end()
            key = None
        elif level == 0 and c == ":":
            start = m.end()
        elif level == 0 and object_form and start is None and c.startswith('"'):
            key = m.start()
        if c in "{[":
            level += 1
        elif c in "}]":
            level -= 1
    return out, len(text)


NUMBERS = ["0", "-1", "1.5", "1e400", "18446744073709551616", "4294967296", "-9223372036854775809", "00"]
SCALARS = ["null", "true", "false", '""', '"Bogus"', "[]", "{}", "nul", "tru", '"\\x"', '"\\ud800"', "[1,]", "{,}"]


def deep_junk(n):
    return '[{"Nested":' * n + "1" + "}]" * n


@atheris.instrument_func
def damage(doc, b):
    text, tokens, deepest = doc
    at = enclosing(tokens, deepest, b.byte() % 6)
    found, close = members(text, tokens, at)
    open_at = tokens[at].start()
    if not found:
        return text[:close] + '"zz":1' + text[close:] if tokens[at].group() == "{" else text[:close] + "1" + text[close:]
    key, start, end = b.pick(found)
    value = text[start:end]
    op = b.byte() % 16
    if op == 0:  # an unknown variant, as a bare name
        new = '"Bogus"'
    elif op == 1:  # an unknown variant, as a one-key object
        new = '{"Bogus":' + value + "}"
    elif op == 2 and value.startswith('{"'):  # a variant with members given by its name alone
        new = value[1:value.index('"', 2) + 1]
    elif op == 3 and value.startswith("{"):  # a one-key object with two keys
        new = value[:-1] + ',"zz":null}'
    elif op == 4 and value.startswith('{"') and ":" in value:  # the array form, one short
        new = "[" + value[value.index(":") + 1:-1] + "]"
    elif op == 5:
        new = b.pick(NUMBERS)
    elif op == 6:
        new = b.pick(SCALARS)
    elif op == 7 and key is not None:  # the member left out, with one comma
        comma = text.rfind(",", open_at, key)
        if comma > open_at:
            return text[:comma] + text[end:]
        return text[:key] + text[end + 1 if text[end] == "," else end:]
    elif op == 8 and key is not None:  # the member twice
        return text[:end] + "," + text[key:end] + text[end:]
    elif op == 9 and key is not None:  # an unknown member, its value nested deep
        return text[:key] + '"zz":' + deep_junk(b.int(2) % 5000) + "," + text[key:]
    elif op == 10:  # the text cut inside the value
        return text[:start + b.byte() % (len(value) + 1)]
    elif op == 11:  # a stray byte in the value
        p = start + b.byte() % (len(value) + 1)
        return text[:p] + b.pick(list('{}[],:"x\\\n -0')) + text[p:]
    elif op == 12:  # the value wrapped
        new = b.pick(["[%s]", '{"%s":1}', "[%s,%s]"]).replace("%s", value)
    else:
        new = b.pick(SCALARS + NUMBERS)
    return text[:start] + new + text[end:]


def one_input(data):
    b = Bytes(data)
    doc = document(b)
    if doc is None:
        return
    mode = b.pick(MODES)
    fragment = b.byte() & 1
    node_id = 1 + b.byte() % 8
    bad = damage(doc, b)
    dialect = b.pick(DIALECTS)
    if fragment:
        call_guarded(korvel.render_fragment, bad, node_id, dialect, mode)
    else:
        call_guarded(korvel.render_document, bad, dialect, mode)


def main():
    atheris.Setup(sys.argv, one_input)
    atheris.Fuzz()


if __name__ == "__main__":
    main()
