"""Functions of src/ that nothing names: declared and defined, called by no code (a test keeps them at none).

A function of src/ whose name occurs in the sources (src/, tests/, python/, and the generated units' templates in
cmake/, the benchmarks and schema_dump) only where it is declared or defined is called from nowhere: it is dead
code, compiled and kept in step with the tree for no input. The names are read from the text (comments left out),
so a function called through a pointer, a rule row or a macro argument is named there and is kept; an overload
shares its name with the others and is kept with them.

    python tools/dead_functions.py        every dead function: file:line `name`
"""

import collections
import functools
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ROOT / "src"
# where a function of src/ may be named
READERS = [ROOT / "src", ROOT / "tests", ROOT / "python", ROOT / "cmake", ROOT / "bench", ROOT / "tools/schema_dump"]
CODE = {".h", ".cpp", ".def", ".inc", ".py", ".cmake", ".txt"}

IDENT = re.compile(r"\b[A-Za-z_]\w*\b")
# A declaration or definition of a function at the start of its line: specifiers, a return type, the name
# (qualified by its class in a definition outside it), then its parameters.
KEYWORD = r"(?!(?:return|else|case|throw|new|delete|goto|do|co_return|co_await|typename|using)\b)"
TYPE = rf"{KEYWORD}(?:const\s+)?(?:::)?[A-Za-z_][\w:]*(?:<[^;(){{}}]*>)?(?:::\w+)*(?:\s*(?:const\b|[*&]+))*"
DECLARATION = re.compile(
    r"^[ \t]*(?:template\s*<[^;{}]*>\s*)?"
    r"(?:(?:static|inline|constexpr|consteval|extern|friend|virtual|explicit|\[\[\w+\]\])\s+)*"
    rf"{TYPE}\s+[*&]*(?:\w+::)*(?P<name>[a-z_]\w*)\s*\(",
    re.M)
# one parameter: a type and a name (a default value after it), or a type alone (`const T*`)
PARAMETER = re.compile(r"(?:const\s+)?[A-Za-z_][\w:]*(?:<.*>)?(?:\s*(?:const\b|[*&]+|\.\.\.))*\s*"
                       r"(?:\b[A-Za-z_]\w*(?:\s*\[[^]]*\])?)?", re.S)
MACRO_BODY = re.compile(r"^[ \t]*#[ \t]*define\b(?:[^\n]*\\\n)*[^\n]*", re.M)
LITERAL = re.compile(r"^(?:true|false|nullptr|this)$")
# names the language or a library calls, not the code
IMPLICIT = {"main", "begin", "end", "size", "data", "swap", "hash", "get", "parse", "format"}


def strip_comments(text: str, suffix: str) -> str:
    if suffix == ".py":
        # Python reaches the C++ functions only through the module's attributes: a name in a string (a test's
        # scratch source, a list of names) is no call
        text = re.sub(r'""".*?"""|\'\'\'.*?\'\'\'', lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
        text = re.sub(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', "''", text)
    if suffix in (".py", ".cmake", ".txt"):
        return re.sub(r"#[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


@functools.cache
def code(path: pathlib.Path) -> str:
    return strip_comments(path.read_text(encoding="utf-8", errors="replace"), path.suffix)


def parameters(text: str, open_paren: int) -> str | None:
    """The text between the parenthesis at `open_paren` and the one that closes it."""
    depth = 0
    for i in range(open_paren, len(text)):
        if text[i] in "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return text[open_paren + 1:i]
    return None


def split_top(text: str) -> list[str]:
    parts, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "(<[{":
            depth += 1
        elif c in ")>]}":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    return parts + [text[start:]]


def is_parameter_list(text: str) -> bool:
    """Whether a parenthesised text declares parameters rather than passes arguments (`FlagScope keep(p.flag,
    false)` is a variable)."""
    if text.strip() in ("", "void"):
        return True
    for part in split_top(text):
        declared = part.split("=", 1)[0].strip()
        if not PARAMETER.fullmatch(declared) or LITERAL.match(declared):
            return False
    return True


def files(folders):
    return sorted(p for folder in folders for p in folder.rglob("*")
                  if p.is_file() and (p.suffix in CODE or p.name == "CMakeLists.txt"))


def dead(sources=None, readers=None) -> list[str]:
    """Each function declared in `sources` whose name the `readers` name nowhere but where it is declared:
    `path:line: \\`name\\``."""
    sources = files([SOURCES]) if sources is None else sources
    readers = files(READERS) if readers is None else readers
    uses = collections.Counter()
    for path in set(readers) | set(sources):
        uses.update(IDENT.findall(code(path)))
    declared = collections.defaultdict(list)
    for path in sources:
        if path.suffix not in (".h", ".cpp"):
            continue
        # a macro's body is a pattern of code, not code: a function it defines is one per expansion
        text = MACRO_BODY.sub(lambda m: "\n" * m.group(0).count("\n"), code(path))
        for m in DECLARATION.finditer(text):
            params = parameters(text, m.end() - 1)
            if params is None or not is_parameter_list(params):
                continue
            declared[m.group("name")].append((path, text.count("\n", 0, m.start("name")) + 1))
    out = []
    for name, sites in sorted(declared.items()):
        if name in IMPLICIT or uses[name] > len(sites):
            continue
        path, line = min(sites)
        shown = path.relative_to(ROOT) if ROOT in path.parents else path.name
        out.append(f"{shown}:{line}: `{name}`")
    return sorted(out)


if __name__ == "__main__":
    found = dead()
    print("\n".join(found))
    sys.exit(1 if found else 0)
