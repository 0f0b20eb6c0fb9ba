"""Circles between the files of one room: two .cpp files of a folder that use each other, or a longer ring.

Two judgements, each read from the text (comments and strings left out):

- by includes: a file includes another's own header (`x.h` beside `x.cpp`, where `x.cpp` includes it or writes what it
  declares: a header of templates beside a file that does neither is no part of it); a file's own header counts as
  the file;
- by names: a file (or its own header) names a function declared in a header whose body the other .cpp writes,
  or a type whose member functions the other .cpp writes (a file that writes some of them itself uses it no more).
  An overload shares its name with the others. A name after `.` or `->` is a member's (`g.stmt.create_event`, a
  grammar slot), none of a free function of that name.

The tree's printers recurse into one another (an expression holds a query, a query expressions): that recursion
goes through the room's entry headers (`nodes.h`, `*_nodes.h`: the printers of every node kind, declared in one
place), which every printer calls instead of its neighbour's own header. A name declared there is the room's, not a
file's, and makes no dependency between two files. So is a table of rows: a type whose members a row list declares
(`KORVEL_..._MEANINGS(...)` in its body), each row's part written beside its node's printer.

Two more kinds of recursion go through one place by the same reasoning:
- a header named after its folder (`parser/expr/expr.h`, `parser/types/types.h`, `parser/engine/engine.h`) is its
  room's entry header too: what the other rooms call the room by, declared in one place (a parser family's routines,
  which the dialect tables name and through which the grammar recurses, a type holding types and a compound
  statement statements; the engine's `Parser`, which every routine takes);
- an overload set whose bodies several files of the room write (`write_json` and `read_json_value` of the generic
  writer and reader, declared for every type in `writer.h` and `reader.h`): each file writes the overloads of its own
  types, and the recursion from one type into another goes by the type, as a printer's goes through `nodes.h`. Such
  a name is the room's.

    python tools/file_circles.py [folder ...]     the circles of each room (default: every folder of src/);
                                                  exit 1 where there is one
    python tools/file_circles.py -v [folder ...]  each file's dependencies, with the names that make them
"""

import collections
import functools
import pathlib
import re
import sys

from dead_functions import DECLARATION, ROOT, code, is_parameter_list, parameters

SOURCES = ROOT / "src"
KINDS = ("includes", "names")
IDENT = re.compile(r"(?<![.\w])(?<!->)[A-Za-z_]\w*\b")
STRING = re.compile(r'R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)\'', re.S)
TYPE = re.compile(r"^[ \t]*(?:template\s*<[^;{}]*>\s*)?(?:struct|class|union)\s+(?:\[\[\w+\]\]\s*)?"
                  r"(?P<name>[A-Za-z_]\w*)\b[^;(]*\{", re.M)
# a member function's body outside its class: `Type::name(...) ... {`
MEMBER = re.compile(r"\b(?P<type>[A-Z]\w*)(?:<[^;(){}]*>)?::(?:~?\w+|operator\W+)\s*\(")
# a row list expanded in a type's body: the type is a table of rows
ROW_LIST = re.compile(r"^\s*KORVEL_\w+\(KORVEL_\w+\)", re.M)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"(?P<path>[^"]+)"', re.M)
NAMESPACE = re.compile(r"\bnamespace(?:\s+[\w:]+)?\s*\{")
NOT_NAMES = {"constexpr", "if", "while", "for", "switch", "sizeof", "alignof", "decltype", "noexcept", "operator"}


def rooms(root: pathlib.Path = SOURCES) -> list[pathlib.Path]:
    """Every folder of the sources that holds a .cpp file: each is a room of its own."""
    return sorted({p.parent for p in root.rglob("*.cpp")})


def is_entry_header(path: pathlib.Path) -> bool:
    return path.name == "nodes.h" or path.name.endswith("_nodes.h") or path.stem == path.parent.name


def text_of(path: pathlib.Path) -> str:
    return STRING.sub('""', code(path))


def at_namespace_scope(text: str):
    """A test of whether a place of the text stands at a named namespace's scope: not inside a class, a body or an
    unnamed namespace (whose names are the file's own)."""
    named = {m.end() - 1 for m in NAMESPACE.finditer(text) if re.match(r"namespace\s+\w", m.group(0))}
    inside = bytearray(len(text) + 1)
    stack, depth = [], 0
    for i, c in enumerate(text):
        if c == "{":
            stack.append(i not in named)
            depth += stack[-1]
        elif c == "}" and stack:
            depth -= stack.pop()
        inside[i] = depth > 0
    return lambda pos: not inside[pos]


def functions(path: pathlib.Path, bodies: bool) -> set[str]:
    """The functions the file declares at namespace scope (`bodies`: only those whose body it writes)."""
    text = text_of(path)
    outside = at_namespace_scope(text)
    names = set()
    for m in DECLARATION.finditer(text):
        name = m.group("name")
        params = parameters(text, m.end() - 1)
        if params is None or not is_parameter_list(params) or not outside(m.start("name")) or name in NOT_NAMES:
            continue
        # a member's body (`Type::name(`) is its type's, below
        if text[:m.start("name")].endswith("::"):
            continue
        after = text[m.end() + len(params):m.end() + len(params) + 200]
        if not bodies or re.match(r"\s*\)[^;{}()=]*(?:->[^;{}]*)?\{", after):
            names.add(name)
    return names


def types(path: pathlib.Path) -> tuple[set[str], set[str]]:
    """The types the header defines at namespace scope, and those of them that are tables of rows."""
    text = text_of(path)
    outside = at_namespace_scope(text)
    found, tables = set(), set()
    for m in TYPE.finditer(text):
        if not outside(m.start("name")):
            continue
        found.add(m.group("name"))
        body = parameters(text.replace("{", "(").replace("}", ")"), m.end() - 1) or ""
        if ROW_LIST.search(body):
            tables.add(m.group("name"))
    return found, tables


def member_types(path: pathlib.Path) -> set[str]:
    """The types whose member functions the file writes outside the class (at namespace scope: not a call of a
    static member inside a body, `Reflect<T>::for_each_member([&](...) {`)."""
    text = text_of(path)
    outside = at_namespace_scope(text)
    return {m.group("type") for m in MEMBER.finditer(text)
            if outside(m.start()) and re.match(r"[^\n;]*\)[^;{}]*\{", text[m.end():])}


def graph(folder: pathlib.Path, kind: str, root: pathlib.Path = SOURCES):
    """{unit: {other unit: [the names or includes that make the dependency]}} for the .cpp files of `folder`, the
    headers of `root` (whose folder the includes name files from) declaring the names."""
    every = sorted(p for p in root.rglob("*") if p.suffix in (".h", ".cpp"))
    units = sorted(p for p in every if p.parent == folder and p.suffix == ".cpp")
    room_units = set(units)
    edges = {u: collections.defaultdict(list) for u in units}

    @functools.cache
    def own(u):
        header = u.with_suffix(".h")
        if header not in every:
            return [u]
        included = any(root / m.group("path") == header for m in INCLUDE.finditer(code(u)))
        writes = functions(u, bodies=True) & functions(header, bodies=False) or member_types(u) & types(header)[0]
        return [u, header] if included or writes else [u]

    if kind == "includes":
        for u in units:
            for f in own(u):
                for m in INCLUDE.finditer(code(f)):
                    header = root / m.group("path")
                    target = header.with_suffix(".cpp")
                    if target in room_units and target != u and header in own(target) and not is_entry_header(header):
                        edges[u][target].append(f"#include {m.group('path').rsplit('/', 1)[-1]}")
        return edges
    # the names the headers declare, the room's apart: an entry header's, and a table of rows
    room, declared, declared_types = set(), set(), set()
    for h in (p for p in every if p.suffix == ".h"):
        names = functions(h, bodies=False)
        found, tables = types(h)
        if is_entry_header(h):
            room |= names | found
        else:
            declared |= names
            declared_types |= found - tables
            room |= tables
    declared -= room
    declared_types -= room
    owners = collections.defaultdict(set)
    for u in units:
        for name in functions(u, bodies=True) & declared:
            owners[name].add(u)
        for name in member_types(u) & declared_types:
            owners[name].add(u)
    # an overload set several files write is the room's
    for name in [n for n, files in owners.items() if len(files) > 1 and n not in declared_types]:
        del owners[name]
    for u in units:
        named = set()
        for f in own(u):
            named.update(IDENT.findall(text_of(f)))
        for name in sorted(named):
            # a file that writes members of a type writes its own part of it, and uses the others' no more
            if u in owners.get(name, ()) and name in declared_types:
                continue
            for other in owners.get(name, ()):
                if other != u:
                    edges[u][other].append(name)
    return edges


def rings(edges) -> list[list[pathlib.Path]]:
    """The strongly connected groups of two or more files (Tarjan): each holds at least one circle."""
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in edges[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return sorted(out)


def shortest_ring(edges, group: list[pathlib.Path]) -> list[pathlib.Path]:
    """One circle through the group's first file, by a shortest way back to it."""
    start, members = group[0], set(group)
    way, queue = {start: None}, [start]
    while queue:
        v = queue.pop(0)
        for w in sorted(edges[v]):
            if w == start:
                ring = []
                while v is not None:
                    ring.append(v)
                    v = way[v]
                return ring[::-1]
            if w in members and w not in way:
                way[w] = v
                queue.append(w)
    return group


def circles(folder: pathlib.Path, root: pathlib.Path = SOURCES) -> list[str]:
    """Each pair of files that use each other, then a circle of each ring of more files, by includes and by
    names, as text."""
    base = folder.parent
    out = []
    for kind in KINDS:
        edges = graph(folder, kind, root)
        paired = set()
        for a in sorted(edges):
            for b in sorted(edges[a]):
                if a < b and a in edges[b]:
                    paired.update((a, b))
                    out.append(f"{kind}: {a.relative_to(base)} <-> {b.relative_to(base)}: "
                               f"{', '.join(edges[a][b][:3])} / {', '.join(edges[b][a][:3])}")
        for group in rings(edges):
            ring = shortest_ring(edges, group)
            if len(ring) > 2 or not paired.issuperset(group):
                out.append(f"{kind}: ring " + " -> ".join(str(p.relative_to(base)) for p in ring + ring[:1]))
    return out


if __name__ == "__main__":
    args = sys.argv[1:]
    verbose = "-v" in args
    folders = [pathlib.Path(a).resolve() for a in args if a != "-v"] or rooms()
    found = []
    for folder in folders:
        if verbose:
            for kind in KINDS:
                for u, deps in sorted(graph(folder, kind).items()):
                    for other, names in sorted(deps.items()):
                        print(f"{kind}: {u.relative_to(folder)} -> {other.relative_to(folder)}: {', '.join(names)}")
        found += circles(folder)
    print("\n".join(found))
    sys.exit(1 if found else 0)
