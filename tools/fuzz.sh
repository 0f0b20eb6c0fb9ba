#!/usr/bin/env bash
# Runs the fuzzing targets of tests/fuzz/ (atheris, libFuzzer under Python)
# against the korvel on the import path (the developer module in python/korvel
# when one is built there, else the installed package), each for SECONDS
# seconds (default 60).
#   bash tools/fuzz.sh            # CI: every target for about a minute
#   bash tools/fuzz.sh 3600 sql   # a longer local run of one target
#   KORVEL_FUZZ_SANITIZED=1 bash tools/fuzz.sh   # against the sanitizer build
#   KORVEL_FUZZ_SEED=0 bash tools/fuzz.sh 600     # a fresh random seed (CI uses seed 1, so a
#                                                 # CI run can be replayed here)
# A crash, a hang (one input over 20 s), memory past 4 GB or an exception
# other than korvel's own errors and NotImplementedError stops the run with
# the input that caused it written to build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(sql nesting document)

python -c "import atheris" 2>/dev/null || python -m pip install -q atheris
if [ "${KORVEL_FUZZ_SANITIZED:-0}" = 1 ]; then
  # The module of tools/sanitize.sh (build/asan), so that a memory error or
  # undefined behaviour stops the run too.
  export PYTHONPATH="$PWD/build/asan/python" ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LD_PRELOAD="$(g++ -print-file-name=libasan.so) $(g++ -print-file-name=libubsan.so)"
elif compgen -G "python/korvel/_native*.so" >/dev/null; then
  export PYTHONPATH="$PWD/python${PYTHONPATH:+:$PYTHONPATH}"
fi

for t in "${targets[@]}"; do
  work=build/fuzz/$t
  mkdir -p "$work/corpus" "$work/artifacts"
  # The seed corpus: every statement of tests/fuzz/corpus/seeds.tsv, as the
  # target's input bytes (dialect byte, function byte, target byte, option
  # byte, SQL).
  python tests/fuzz/seed.py "$t" "$work/corpus"
  echo "+ fuzz $t for ${seconds}s"
  python "tests/fuzz/fuzz_$t.py" "$work/corpus" -max_total_time="$seconds" -seed="${KORVEL_FUZZ_SEED:-1}" -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 2>&1 | tail -n 15
done
