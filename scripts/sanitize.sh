#!/usr/bin/env bash
# Builds the tests with sanitizers in their own build folder and runs them.
#     scripts/sanitize.sh            AddressSanitizer + UndefinedBehaviorSanitizer
#     scripts/sanitize.sh thread     ThreadSanitizer
# Extra arguments go to ctest (for example -R Validation).
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-address}"
shift || true

bash scripts/setup.sh

build_dir="build-${kind}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTRIVAK_SANITIZE="$kind" -DTRIVAK_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --target TrivakIITests trivak-render -j "$(nproc)"

# JUCE's message thread and fonts keep some memory for the process's life.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/sanitizers/thread.supp:${TSAN_OPTIONS:-}"

# The thread sanitizer run gives the all-threads stress test a full minute.
if [ "$kind" = thread ]; then
    export TRIVAK_STRESS_SECONDS="${TRIVAK_STRESS_SECONDS:-60}"
fi

ctest_command=(ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@")

if [ -n "${DISPLAY:-}" ]; then
    "${ctest_command[@]}"
else
    xvfb-run -a -s "-screen 0 1920x1200x24" "${ctest_command[@]}"
fi
