#!/usr/bin/env bash
# Sets up the machine, builds the standalone app and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir="${TRIVAK_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" --target TrivakII_Standalone -j "$(nproc)"

exec "$build_dir/TrivakII_artefacts/Release/Standalone/TRIVAK II" "$@"
