#!/usr/bin/env bash
# Sets up the machine, builds everything (plug-in, tests, benchmarks) and
# runs every test. Editor tests need a display: without one, a virtual X
# server is started for the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir="${TRIVAK_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$(nproc)"

run_tests() { ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@"; }

if [ -n "${DISPLAY:-}" ]; then
    run_tests "$@"
else
    export -f run_tests
    export build_dir
    xvfb-run -a -s "-screen 0 1920x1200x24" bash -c 'run_tests "$@"' _ "$@"
fi
