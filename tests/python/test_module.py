"""The module surface: attributes, signatures, docstrings and the exception classes."""

import inspect

import pytest

import korvel

FUNCTIONS = [
    "parse",
    "parse_recovering",
    "supported_dialects",
    "tokenize",
    "render_document",
    "render_fragment",
    "render_sql",
    "transpile",
    "format",
]


def test_all_and_versions(native):
    assert native.__all__ == ["__version__", "__schema_version__", *FUNCTIONS]
    assert native.__version__ == "1.0.0"
    assert native.__schema_version__ == 1 and type(native.__schema_version__) is int
    assert native.__doc__ == ""
    for name in FUNCTIONS:
        assert getattr(korvel, name) is getattr(native, name)
        assert getattr(native, name).__module__ == "korvel._native"


@pytest.mark.parametrize(
    "name, signature",
    [
        ("parse", '(sql, dialect="ansi", recursion_limit=None, capture_trivia=False, parse_float_as_decimal=False)'),
        (
            "parse_recovering",
            '(sql, dialect="ansi", recursion_limit=None, capture_trivia=False, parse_float_as_decimal=False)',
        ),
        ("supported_dialects", "()"),
        ("tokenize", '(sql, dialect="ansi", include_trivia=False)'),
        ("render_document", '(document_json, dialect="ansi", mode="canonical")'),
        ("render_fragment", '(document_json, node_id, dialect="ansi", mode="canonical")'),
        ("render_sql", '(sql, dialect="ansi", mode="canonical", recursion_limit=None)'),
        ("transpile", '(sql, source_dialect="ansi", target_dialect="ansi", recursion_limit=None)'),
        ("format", '(sql, dialect="ansi", indent_width=2, max_line_length=80, keyword_case="upper")'),
    ],
)
def test_text_signatures(native, name, signature):
    fn = getattr(native, name)
    assert fn.__text_signature__ == signature
    # inspect reads the same signature
    assert str(inspect.signature(fn)) == signature.replace('"', "'")


def test_docstrings(native):
    for name in FUNCTIONS:
        if name not in ("format", "render_fragment"):
            assert getattr(native, name).__doc__ is None
    assert native.format.__doc__.startswith("Pretty-print `sql` under `dialect` with the v1 style knobs (feature\n")
    assert native.format.__doc__.endswith("Output always re-parses to the same tree and no comment is dropped.")
    assert native.render_fragment.__doc__.startswith(
        "Render a single sub-node of a serialized parse document, selected by node id.\n\n"
    )


def test_render_fragments_docstring_names_the_error_an_id_of_no_node_raises(native):
    doc = korvel.parse("SELECT a + 1 FROM t")
    with pytest.raises(korvel.KorvelError) as info:
        native.render_fragment(doc, 3)  # the select item, no standalone node
    assert not isinstance(info.value, ValueError)
    assert f"raises `{type(info.value).__name__}`" in " ".join(native.render_fragment.__doc__.split())


@pytest.mark.parametrize(
    "cls, args, attrs",
    [
        (
            korvel.SqlParseError,
            ("m", 1, 2, "syntax", "an expression", "end of input"),
            dict(message="m", span_start=1, span_end=2, code="syntax", expected="an expression", found="end of input"),
        ),
        (korvel.SqlParseError, ("m", None, None, "syntax", "e", "f"), dict(span_start=None, span_end=None)),
        (korvel.DialectError, ("m",), dict(message="m")),
        (korvel.LexError, ("m",), dict(message="m")),
        (korvel.RenderError, ("m",), dict(message="m")),
        (korvel.FormatError, ("m",), dict(message="m")),
        (korvel.SerializationError, ("m",), dict(message="m")),
        (korvel.UnsupportedNodeRenderError, ("m",), dict(message="m")),
    ],
)
def test_exception_classes_keep_arguments(cls, args, attrs):
    e = cls(*args)
    assert isinstance(e, Exception)
    assert e.args == args
    assert str(e) == args[0]
    for k, v in attrs.items():
        assert getattr(e, k) == v


# A call whose result is empty, or that fails before it writes anything,
# asks for no str's storage: the widths of its source change nothing.
@pytest.mark.parametrize("source", ["", "-- caf\u00e9", "/* \u5496 */ ;", "; -- \U0001F600"])
@pytest.mark.parametrize(
    "call",
    [korvel.render_sql, lambda s: korvel.transpile(s, "postgres", "mysql")],
    ids=["render_sql", "transpile"],
)
def test_empty_results_of_wide_sources(call, source):
    assert call(source) == ""


@pytest.mark.parametrize("name", ["caf\u00e9", "\u5496\u5561", "\U0001F600"])
def test_an_error_before_any_output_of_a_wide_source(name):
    text = "SELECT FROM FROM;\n" + f"SELECT '{name}' AS x;\n" * 1000
    with pytest.raises(korvel.SqlParseError) as info:
        korvel.render_sql(text)
    assert str(info.value) == "expected an expression, found FROM at bytes 7..11"
