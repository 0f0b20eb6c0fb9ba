"""No two files of a room use each other (tools/file_circles.py reads the sources; a room is each folder of src/ that
holds a .cpp file): by includes of each other's headers, or by names one defines and the other uses, both ways, or
round a longer ring. The printers' recursion goes through the room's entry headers (nodes.h, *_nodes.h, a header
named after its folder), its tables of rows and its overload sets."""

import pytest

from helpers import load_tool

lint = load_tool("file_circles")


@pytest.mark.parametrize("room", lint.rooms(), ids=lambda room: str(room.relative_to(lint.SOURCES)))
def test_no_room_has_a_circle(room):
    assert lint.circles(room) == []


def test_every_room_is_checked():
    assert {"syntax/render", "syntax/json", "frontend/api", "frontend/format", "frontend/parser/expr"} <= {
        str(room.relative_to(lint.SOURCES)) for room in lint.rooms()}


@pytest.mark.parametrize(
    "files, circles",
    [
        # each defines what the other calls
        ({"a.h": "int f(int x);\n", "a.cpp": '#include "room/b.h"\nint f(int x) { return g(x); }\n',
          "b.h": "int g(int x);\n", "b.cpp": '#include "room/a.h"\nint g(int x) { return f(x); }\n'},
         ["includes: room/a.cpp <-> room/b.cpp: #include b.h / #include a.h",
          "names: room/a.cpp <-> room/b.cpp: g / f"]),
        # one way only
        ({"a.cpp": '#include "room/b.h"\nint f(int x) { return g(x); }\n',
          "b.h": "int g(int x);\n", "b.cpp": "int g(int x) { return x; }\n"}, []),
        # the recursion through the room's entry header
        ({"nodes.h": "int f(int x);\nint g(int x);\n",
          "a.cpp": '#include "room/nodes.h"\nint f(int x) { return g(x); }\n',
          "b.cpp": '#include "room/nodes.h"\nint g(int x) { return x ? f(x - 1) : 0; }\n'}, []),
        # a type whose member functions another file writes
        ({"w.h": "struct Writer {\n  int go() const;\n};\n", "w.cpp": "int Writer::go() const { return f(1); }\n",
          "a.h": "int f(int x);\n", "a.cpp": "int f(int x) { return Writer{}.go() + x; }\n"},
         ["names: room/a.cpp <-> room/w.cpp: Writer / f"]),
        # a table of rows, each row's part written beside its node's printer
        ({"rows.h": "struct Rows {\n  KORVEL_ROWS(KORVEL_ROW_)\n};\n",
          "a.cpp": "bool Rows::One(int x) { return Rows::Two(x); }\n",
          "b.cpp": "bool Rows::Two(int x) { return x > 0 && Rows::One(x - 1); }\n"}, []),
        # the recursion through the header named after the room's folder
        ({"room.h": "int f(int x);\nint g(int x);\n",
          "a.cpp": '#include "room/room.h"\nint f(int x) { return g(x); }\n',
          "b.cpp": '#include "room/room.h"\nint g(int x) { return x ? f(x - 1) : 0; }\n'}, []),
        # an overload set, each file writing its own types' overloads
        ({"w.h": "struct A;\nstruct B;\nint write(const A& a);\nint write(const B& b);\n",
          "a.cpp": "int write(const A& a) { return write(a.b); }\n",
          "b.cpp": "int write(const B& b) { return b.a ? write(*b.a) : 0; }\n"}, []),
        # a member named as a free function is (a grammar slot)
        ({"a.h": "int f(int x);\n", "a.cpp": "int f(int x) { return p.g.h(x); }\n",
          "b.h": "int h(int x);\n", "b.cpp": "int h(int x) { return f(x); }\n"}, []),
        # a static member called with a lambda inside a body writes none of its type's members
        ({"r.h": "struct Reflect {\n  static int each(int x);\n};\n",
          "a.h": "int f(int x);\n", "a.cpp": "int f(int x) { return Reflect::each([&](int y) { return g(y); }); }\n",
          "b.h": "int g(int x);\n", "b.cpp": "int g(int x) { return Reflect::each(x); }\n"}, []),
        # a header of templates beside a file that neither includes it nor writes what it declares
        ({"a.h": "#include \"room/b.h\"\nint f(int x);\n", "a.cpp": '#include "room/a.h"\nint f(int x) { return x; }\n',
          "b.h": "template <class T> int g(T x) { return x; }\n", "b.cpp": '#include "room/a.h"\nint n = 1;\n'}, []),
        # a ring of three
        ({"a.h": "int f(int x);\n", "a.cpp": "int f(int x) { return g(x); }\n",
          "b.h": "int g(int x);\n", "b.cpp": "int g(int x) { return h(x); }\n",
          "c.h": "int h(int x);\n", "c.cpp": "int h(int x) { return f(x); }\n"},
         ["names: ring room/a.cpp -> room/b.cpp -> room/c.cpp -> room/a.cpp"]),
    ],
)
def test_two_files_that_use_each_other_are_a_circle(tmp_path, files, circles):
    room = tmp_path / "room"
    room.mkdir()
    for name, text in files.items():
        (room / name).write_text(text)
    assert lint.circles(room, tmp_path) == circles
