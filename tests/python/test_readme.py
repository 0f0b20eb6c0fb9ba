"""The README's Python examples run and print what the README says they print."""

import doctest
import pathlib
import re

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def python_blocks():
    text = README.read_text(encoding="utf-8")
    return re.findall(r"```python\n(.*?)```", text, re.S)


def test_readme_has_an_example_for_every_function():
    import korvel

    examples = "".join(python_blocks())
    functions = [name for name in korvel._native.__all__ if callable(getattr(korvel, name))]
    assert len(functions) == 9
    for name in functions:
        assert f"korvel.{name}(" in examples, name


def test_readme_examples_print_what_the_readme_says():
    # One doctest over every block in order: later blocks use names the first
    # ones define, as a reader typing them into one session would.
    source = "\n".join(python_blocks())
    parser = doctest.DocTestParser()
    test = parser.get_doctest(source, {}, "README.md", str(README), 0)
    assert test.examples, "README.md has no Python examples"
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    out = []
    runner.run(test, out=out.append)
    assert runner.failures == 0, "".join(out)


def test_readme_is_doctest_clean():
    # What `python -m doctest README.md` runs: every example of the file,
    # without option flags, so an example's closing fence must not touch its
    # output.
    result = doctest.testfile(str(README), module_relative=False, report=False, verbose=False)
    assert result.attempted > 0
    assert result.failed == 0, f"{result.failed} of {result.attempted} README examples fail: run python -m doctest -v README.md"
