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

ctest_command=(ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@")

if [ -n "${DISPLAY:-}" ]; then
    "${ctest_command[@]}"
else
    xvfb-run -a -s "-screen 0 1920x1200x24" "${ctest_command[@]}"
fi
