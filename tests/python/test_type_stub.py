"""The package's type stub names every function with the module's own parameters and defaults, and every
exception class."""

import ast
import inspect
import pathlib

import korvel

SOURCE_PACKAGE = pathlib.Path(__file__).resolve().parents[2] / "python" / "korvel"


def stub():
    return ast.parse((SOURCE_PACKAGE / "__init__.pyi").read_text(encoding="utf-8"))


def stub_functions():
    return {node.name: node for node in stub().body if isinstance(node, ast.FunctionDef)}


def test_stub_and_marker_ship_with_the_package():
    assert (SOURCE_PACKAGE / "py.typed").exists()
    assert (SOURCE_PACKAGE / "__init__.pyi").exists()


def test_every_function_has_the_modules_signature():
    functions = stub_functions()
    natives = [name for name in korvel._native.__all__ if callable(getattr(korvel, name))]
    assert sorted(functions) == sorted(natives)
    for name in natives:
        real = inspect.signature(getattr(korvel, name))
        node = functions[name].args
        names = [a.arg for a in node.args]
        assert names == list(real.parameters), name
        defaults = [ast.literal_eval(d) for d in node.defaults]
        real_defaults = [p.default for p in real.parameters.values() if p.default is not inspect.Parameter.empty]
        assert defaults == real_defaults, name


def test_every_exception_class_is_in_the_stub():
    classes = {node.name for node in stub().body if isinstance(node, ast.ClassDef)}
    errors = {name for name in korvel.__all__ if isinstance(getattr(korvel, name), type)}
    assert errors == classes
