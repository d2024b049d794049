#!/usr/bin/env bash
# Sets up the machine, builds TRIVAK II and starts the standalone app.
# Without a display (no DISPLAY or WAYLAND_DISPLAY) it renders the demo piece
# with the factory sounds to a WAV file instead, and says where it is.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir="${TRIVAK_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    cmake --build "$build_dir" --target TrivakII_Standalone -j "$(nproc)"
    exec "$build_dir/TrivakII_artefacts/Release/Standalone/TRIVAK II" "$@"
fi

cmake --build "$build_dir" --target trivak-render -j "$(nproc)"
first_sound=$(find sounds -maxdepth 1 -name '*.xsnd' | sort | head -n 1)
case "$build_dir" in
    /*) output="$build_dir/demo.wav" ;;
    *)  output="$PWD/$build_dir/demo.wav" ;;
esac
echo "No display: rendering the demo piece instead of starting the app."
"$build_dir/bin/trivak-render" -s "$first_sound" sounds/demo.mid "$output"
echo "Listen to it: $output"
