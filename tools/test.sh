#!/usr/bin/env bash
# Runs the whole test suite: the C++ tests built beside the extension by the
# install step, then the Python tests against the installed package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/wheel
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build"
  ctest --test-dir "$build" --output-on-failure
else
  echo "no C++ build in $build: run the install command of README.md first" >&2
  exit 1
fi
python -m pytest -q tests/python "$@"
