"""korvel: exact, fast SQL tokenizing, parsing, rendering and formatting for 13 dialects."""

from __future__ import annotations


class KorvelError(Exception):
    """Base class of every error korvel raises for bad input."""

    def __init__(self, message: str, *args: object) -> None:
        super().__init__(message, *args)
        self.message = message

    def __str__(self) -> str:
        return self.message


class DialectError(KorvelError):
    """An unknown dialect name."""


class SqlParseError(KorvelError):
    """SQL text that does not parse; carries the span, a stable code, and what was expected and found."""

    def __init__(
        self,
        message: str,
        span_start: int | None,
        span_end: int | None,
        code: str,
        expected: str,
        found: str,
    ) -> None:
        super().__init__(message, span_start, span_end, code, expected, found)
        self.span_start = span_start
        self.span_end = span_end
        self.code = code
        self.expected = expected
        self.found = found


class LexError(KorvelError):
    """Text that does not tokenize."""


class RenderError(KorvelError):
    """A tree that cannot be rendered (or an unknown render mode)."""


class FormatError(KorvelError):
    """A formatting failure (or an unknown keyword case)."""


class SerializationError(KorvelError):
    """A parse document that cannot be written or read."""


class UnsupportedNodeRenderError(KorvelError):
    """A node id that names no standalone-renderable node."""


from . import _native  # noqa: E402
from ._native import (  # noqa: E402
    __schema_version__,
    __version__,
    format,
    parse,
    parse_recovering,
    render_document,
    render_fragment,
    render_sql,
    supported_dialects,
    tokenize,
    transpile,
)

__all__ = [
    "__version__",
    "__schema_version__",
    "parse",
    "parse_recovering",
    "supported_dialects",
    "tokenize",
    "render_document",
    "render_fragment",
    "render_sql",
    "transpile",
    "format",
    "KorvelError",
    "DialectError",
    "SqlParseError",
    "LexError",
    "RenderError",
    "FormatError",
    "SerializationError",
    "UnsupportedNodeRenderError",
]
