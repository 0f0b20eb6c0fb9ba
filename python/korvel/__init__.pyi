"""Type information for korvel: the nine functions, the two attributes and the exception classes."""

from typing import Literal

__version__: str
__schema_version__: int

DialectName = str
RenderMode = Literal["canonical", "parenthesized", "redacted"]
KeywordCase = Literal["upper", "lower", "preserve"]

def parse(
    sql: str,
    dialect: DialectName = "ansi",
    recursion_limit: int | None = None,
    capture_trivia: bool = False,
    parse_float_as_decimal: bool = False,
) -> str: ...
def parse_recovering(
    sql: str,
    dialect: DialectName = "ansi",
    recursion_limit: int | None = None,
    capture_trivia: bool = False,
    parse_float_as_decimal: bool = False,
) -> str: ...
def tokenize(sql: str, dialect: DialectName = "ansi", include_trivia: bool = False) -> str: ...
def render_sql(
    sql: str,
    dialect: DialectName = "ansi",
    mode: RenderMode | str = "canonical",
    recursion_limit: int | None = None,
) -> str: ...
def render_document(document_json: str, dialect: DialectName = "ansi", mode: RenderMode | str = "canonical") -> str: ...
def render_fragment(
    document_json: str,
    node_id: int,
    dialect: DialectName = "ansi",
    mode: RenderMode | str = "canonical",
) -> str: ...
def transpile(
    sql: str,
    source_dialect: DialectName = "ansi",
    target_dialect: DialectName = "ansi",
    recursion_limit: int | None = None,
) -> str: ...
def format(
    sql: str,
    dialect: DialectName = "ansi",
    indent_width: int = 2,
    max_line_length: int = 80,
    keyword_case: KeywordCase | str = "upper",
) -> str: ...
def supported_dialects() -> str: ...

class KorvelError(Exception):
    message: str
    def __init__(self, message: str, *args: object) -> None: ...

class DialectError(KorvelError): ...

class SqlParseError(KorvelError):
    span_start: int | None
    span_end: int | None
    code: str
    expected: str
    found: str
    def __init__(
        self,
        message: str,
        span_start: int | None,
        span_end: int | None,
        code: str,
        expected: str,
        found: str,
    ) -> None: ...

class LexError(KorvelError): ...
class RenderError(KorvelError): ...
class FormatError(KorvelError): ...
class SerializationError(KorvelError): ...
class UnsupportedNodeRenderError(KorvelError): ...

__all__: list[str]
