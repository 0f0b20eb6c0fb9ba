"""Where the generators find schema_dump, the program that prints the tree's reflection.

KORVEL_SCHEMA_DUMP when set; else the most recently built of build/wheel (where the install command of README.md and
tools/test.sh build it) and build/dev (a developer build). Without one, a message says how to build it, not a
traceback.
"""

import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[1]
BUILDS = ("wheel", "dev")


def locate() -> pathlib.Path:
    """The schema_dump to run; SystemExit with what to build when there is none."""
    configured = os.environ.get("KORVEL_SCHEMA_DUMP")
    if configured:
        tool = pathlib.Path(configured)
        if tool.is_file():
            return tool
        raise SystemExit(f"KORVEL_SCHEMA_DUMP={configured} names no file: point it at a built schema_dump")
    built = [tool for tool in (ROOT / "build" / b / "schema_dump" for b in BUILDS) if tool.is_file()]
    if built:
        return max(built, key=lambda tool: tool.stat().st_mtime)
    raise SystemExit(
        "no schema_dump in " + " or ".join(f"build/{b}" for b in BUILDS) + ": it is built beside the C++ tests; "
        "run `bash tools/test.sh` once after the install command of README.md (it builds build/wheel/schema_dump), "
        "or set KORVEL_SCHEMA_DUMP to a built one")
