"""Fuzzing target: parse documents mutated structurally (dropped keys, wrong
types, huge or negative numbers, spans outside the source or inside a
multi-byte character, duplicate keys, deep junk, truncation) through
render_document and render_fragment, in every dialect and mode."""

import copy
import json
import sys

import atheris

with atheris.instrument_imports():
    from common import DIALECTS, MODES, Bytes, call_guarded, korvel, seed_statements

SEEDS = seed_statements()
DOCS = []


def documents():
    if not DOCS:
        for dialect, sql in SEEDS:
            try:
                DOCS.append(json.loads(korvel.parse(sql, dialect)))
            except korvel.KorvelError:
                pass
    return DOCS


NUMBERS = [0, -1, 1, 2**31, 2**32 - 1, 2**32, 2**63, 2**64 + 5, -(2**63), 10**30, 0.5, float("1e308")]
JUNK = [None, True, "", "x", [], {}, [1, "a"], {"a": 1}, "é", "\u00e9\U0001f600"]


def containers(node):
    """Every (container, key) pair of the document, depth first, in a loop
    with its own stack (however deep the document nests)."""
    out = []

    def children(node):
        if isinstance(node, dict):
            return ((node, k, v) for k, v in node.items())
        if isinstance(node, list):
            return ((node, i, v) for i, v in enumerate(node))
        return iter(())

    stack = [children(node)]
    while stack:
        step = next(stack[-1], None)
        if step is None:
            stack.pop()
            continue
        container, key, value = step
        out.append((container, key))
        stack.append(children(value))
    return out


DEEP = "\u0001deep\u0001"


def deep_junk(depth):
    """Arrays and objects nested `depth` deep, spliced into the text after
    json.dumps (which would recurse on them)."""
    return "[{\"Nested\":" * (depth // 2) + "1" + "}]" * (depth // 2)


def mutate(doc, b):
    """Applies a few structural mutations in place; returns the text to read
    (the text is where duplicate keys and truncation happen)."""
    extra = ""
    deep = ""
    for _ in range(1 + b.byte() % 4):
        slots = containers(doc)
        if not slots:
            break
        container, key = slots[b.int(2) % len(slots)]
        op = b.byte() % 9
        if op == 0 and isinstance(container, dict):
            del container[key]
        elif op == 1:
            # a copy: a shared junk value, mutated later, could come to
            # hold itself and make the document cyclic
            container[key] = copy.deepcopy(b.pick(JUNK))
        elif op == 2:
            container[key] = b.pick(NUMBERS)
        elif op == 3:
            # A span past the source or inside a multi-byte character.
            container[key] = {"start": b.pick(NUMBERS[:6]), "end": b.pick(NUMBERS[:6])}
        elif op == 4:
            container[key] = DEEP
            deep = deep_junk(b.int(2) % 20000)
        elif op == 5 and isinstance(container, list) and container:
            container.append(container[0])
        elif op == 6 and isinstance(container, dict):
            extra = key
        elif op == 7 and "source" in doc:
            doc["source"] = "é" * (b.byte() % 8) + str(doc["source"])
        elif op == 8:
            v = container[key]
            container[key] = [v, v] if b.byte() & 1 else {"x": v}
    text = json.dumps(doc, ensure_ascii=bool(b.byte() & 1))
    text = text.replace(json.dumps(DEEP), deep or "0")
    if extra:
        # A duplicate key: the same member written twice.
        text = text.replace('"%s":' % extra, '"%s": null, "%s":' % (extra, extra), 1)
    if b.byte() % 8 == 7:  # (bytes past the input's end read 0: no cut)
        text = text[: b.int(3) % (len(text) + 1)]
    return text


def one_input(data):
    b = Bytes(data)
    docs = documents()
    doc = json.loads(json.dumps(b.pick(docs)))
    dialect = b.pick(DIALECTS)
    mode = b.pick(MODES)
    fragment = b.byte() & 1
    node_id = b.pick([0, 1, 2, 3, 5, 8, 13, 40, 2**32 - 1, 2**32, -1])
    text = mutate(doc, b)
    if fragment:
        try:
            call_guarded(korvel.render_fragment, text, node_id, dialect, mode)
        except OverflowError:
            pass  # a node id outside u32 is refused by argument conversion
    else:
        call_guarded(korvel.render_document, text, dialect, mode)
    if b.byte() == 255:
        json.loads(korvel.supported_dialects())


def main():
    atheris.Setup(sys.argv, one_input)
    atheris.Fuzz()


if __name__ == "__main__":
    main()
