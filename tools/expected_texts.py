"""The catalogue of the parser's expected texts, and any expected text written
inline in parser/ instead (a test keeps that at none).

`Parser::error_expected`, `absent_in_dialect` and every routine that hands a
text on to them take an `ExpectedText`, which only the catalogue makes
(expected/text.h): a literal there, one word or a phrase, does not compile.
This check covers what the type cannot: a phrase handed to `ErrorText` or
built into a `ParseError` by hand.

The catalogue is src/frontend/parser/expected/*.def: one
`KORVEL_EXPECTED(NAME, "text")` entry per expected text, in parts (texts.def,
the texts several families raise; <family>.def, those of one family). An inline expected
text is a phrase literal on a code line of parser/ (comments and #include
lines do not count; adjacent literals joined count once): a string literal
that contains a backtick, or a space and a lowercase letter. Not counted:
keyword words ("set") and keyword phrases ("IDENTIFIED BY"), the messages of
internal faults and of compile-time checks (`static_assert`, `throw`), the
found texts of `ErrorText::of` (a `ParseError`'s first one is its expected
text, and counts) and of `error_at_texts`, and the pieces of a text built at
run time (a literal joined by `+`, `.append(` or `ErrorText::owned(`).

    python tools/expected_texts.py            per folder of parser/: inline expected texts, distinct ones
    python tools/expected_texts.py --sites    every inline expected text: file:line text
"""

import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PARSER = ROOT / "src" / "frontend" / "parser"
CATALOGUE = PARSER / "expected" / "texts.def"


def catalogue_parts():
    """The catalogue's files: texts.def, then each family's part."""
    return [CATALOGUE] + sorted(p for p in CATALOGUE.parent.glob("*.def") if p != CATALOGUE)

# Calls whose literal argument is no expected text: the message of an
# internal fault (also handed to a routine that raises it), a found text.
NOT_EXPECTED_CALLS = ("internal_fault(", "InternalFault(", "ErrorText::of(", "consume_text_operator(p,")
# The first ErrorText of a ParseError is its expected text.
EXPECTED_ERROR_TEXT = "ParseError(ErrorText::of("
# Compile-time checks, and the found text, the fourth argument of
# `error_at_texts(start, end, expected, found)`.
_ARG = r'(?:[^,()"]|"(?:[^"\\]|\\.)*")*'
_NOT_EXPECTED_BEFORE = re.compile(rf"(\bthrow|static_assert\([^;{{}}]*,|error_at_texts\({_ARG},{_ARG},{_ARG},)$")
# A piece of a text built at run time ("after `" + word + "`") is no entry of
# its own: the code around the literal joins it to other text.
_PIECE_BEFORE = re.compile(r"(\+|\.append\(|std::string \w+ =|ErrorText::owned\()$")
_PIECE_AFTER = re.compile(r"^(\+|\)\s*\.append\()")

_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


class Literal:
    """A string literal (adjacent literals joined) of a source file."""

    def __init__(self, path, line, start, end, text, before, after):
        self.path, self.line, self.start, self.end, self.text = path, line, start, end, text
        self.before, self.after = before, after  # the code just before and after, whitespace dropped

    @property
    def is_phrase(self):
        return "`" in self.text or (" " in self.text and any(c.islower() for c in self.text))

    @property
    def is_expected_text(self):
        """A phrase that stands as a whole expected text (not a fault message,
        a found text or a piece of a text built at run time)."""
        if not self.is_phrase:
            return False
        if not self.before.endswith(EXPECTED_ERROR_TEXT) and any(self.before.endswith(c) for c in NOT_EXPECTED_CALLS):
            return False
        if _NOT_EXPECTED_BEFORE.search(self.before):
            return False
        return not (_PIECE_BEFORE.search(self.before) or _PIECE_AFTER.match(self.after))


def _decode(body):
    return re.sub(r"\\(.)", lambda m: _ESCAPES.get(m.group(1), m.group(0)), body)


def literals(path):
    """Every string literal of a C++ file outside comments and #include lines."""
    src = pathlib.Path(path).read_text(encoding="utf-8")
    out, i, n, line = [], 0, len(src), 1
    pending = None  # [line, start, end, parts, before]
    while i < n:
        c = src[i]
        if c == "\n":
            line += 1
            i += 1
        elif src.startswith("//", i):
            i = src.find("\n", i) if src.find("\n", i) >= 0 else n
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            line += src.count("\n", i, j)
            i = j + 2
        elif c == "#" and src[src.rfind("\n", 0, i) + 1:i].strip() == "":
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif c == "'":
            m = re.compile(r"'(?:[^'\\]|\\.)*'").match(src, i)
            i = m.end()
        elif c == '"':
            m = re.compile(r'"((?:[^"\\\n]|\\.)*)"').match(src, i)
            body = _decode(m.group(1))
            if pending is not None:
                pending[2] = m.end()
                pending[3].append(body)
            else:
                before = re.sub(r"\s+", " ", src[max(0, i - 200):i]).strip()
                pending = [line, i, m.end(), [body], before]
            i = m.end()
            continue
        elif c.isspace():
            i += 1
            continue
        elif c.isalnum() or c == "_":
            m = re.compile(r"\w+").match(src, i)
            i = m.end()
        else:
            i += 1
        if pending is not None and not src[pending[2]:i].isspace() and src[pending[2]:i] != "":
            out.append(_literal(path, src, pending))
            pending = None
    if pending is not None:
        out.append(_literal(path, src, pending))
    return out


def _literal(path, src, pending):
    line, start, end, parts, before = pending
    after = re.sub(r"\s+", " ", src[end:end + 40]).strip()
    return Literal(path, line, start, end, "".join(parts), before, after)


def catalogue(part=None):
    """[(name, text)] of the catalogue (or of one of its files), in its order."""
    entries = []
    for path in [part] if part else catalogue_parts():
        for lit in literals(path):
            m = re.search(r"KORVEL_EXPECTED\((\w+),\s*$", lit.before)
            if not m:
                raise ValueError(f"{path}:{lit.line}: a literal outside a KORVEL_EXPECTED entry")
            entries.append((m.group(1), lit.text))
    return entries


def source_files():
    return sorted(p for p in PARSER.rglob("*") if p.suffix in (".h", ".cpp"))


def folder_of(path):
    rel = path.relative_to(PARSER).as_posix()
    parts = rel.split("/")
    return "/".join(parts[:2]) if parts[0] == "dialects" and len(parts) > 2 else parts[0]


def expected_text_sites():
    """Every expected text written as a literal in parser/ outside the catalogue."""
    return [lit for path in source_files() for lit in literals(path) if lit.is_expected_text]


def main(argv):
    sites = expected_text_sites()
    if "--sites" in argv:
        for lit in sites:
            print(f"{lit.path.relative_to(ROOT)}:{lit.line}: {lit.text}")
        return
    by_folder = collections.defaultdict(list)
    for lit in sites:
        by_folder[folder_of(lit.path)].append(lit.text)
    for folder in sorted(by_folder):
        print(f"{folder}\t{len(by_folder[folder])}\t{len(set(by_folder[folder]))}")
    print(f"total\t{len(sites)}\t{len({lit.text for lit in sites})}")
    print(f"catalogue\t{len(catalogue()) if CATALOGUE.exists() else 0}")


if __name__ == "__main__":
    main(sys.argv[1:])
