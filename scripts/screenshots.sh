#!/usr/bin/env bash
# Builds the standalone app, starts it on a virtual X server, shows each page
# of the editor in turn and saves a screenshot of it into docs/.
#     scripts/screenshots.sh            (build folder: $TRIVAK_BUILD_DIR or build)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${TRIVAK_BUILD_DIR:-build}"
app="$build_dir/TrivakII_artefacts/Release/Standalone/TRIVAK II"

if ! command -v xdotool >/dev/null || ! command -v Xvfb >/dev/null || ! command -v import >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xdotool xvfb imagemagick >/dev/null
fi

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target TrivakII_Standalone -j "$(nproc)"

# A free display number, and a throw-away home so that the app starts from
# its defaults rather than from a saved session.
display_number=90
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
    display_number=$((display_number + 1))
done
export DISPLAY=":$display_number"
scratch_home="$(mktemp -d)"

Xvfb "$DISPLAY" -screen 0 2000x1300x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch_home"
}
trap cleanup EXIT

sleep 1
HOME="$scratch_home" "$app" >/dev/null 2>&1 &
app_pid=$!

window=""
for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --name 'TRIVAK II' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
done

if [ -z "$window" ]; then
    echo "the app's window did not appear" >&2
    exit 1
fi

mkdir -p docs

# Without a window manager the wrapper draws its own frame: the editor starts
# this far into the window.
editor_x=4
editor_y=30

# Clicks a point given in the editor's design pixels (1275 x 800 at size 1.0),
# then moves the pointer off the window so that no tooltip shows.
click() {
    local factor="${3:-1}"
    xdotool mousemove --window "$window" "$(awk "BEGIN { print $editor_x + int($1 * $factor) }")" "$(awk "BEGIN { print $editor_y + int($2 * $factor) }")" click 1
    sleep 0.3
    xdotool mousemove 1990 1290
}

shoot() {
    sleep 1
    import -window "$window" "docs/$1.png"
    echo "docs/$1.png"
}

sleep 2
shoot voice-page-settings                 # voice 1, settings side page
click 414 59                              # "Modulations" tab
shoot modulation-page
click 128 54                              # voice 2 tab of the modulation page
click 1121 75                             # "Effects" tab of the side area
shoot modulation-page-voice2-effects
click 413 59                              # "Voices" tab
shoot voice-page-voice2-effects
click 1046 74                             # "Settings" tab
click 1137 751                            # "Infos"
shoot info-panel
click 924 733                             # "Close"

for factor in 1.0 0.9 0.8 0.7 0.6; do      # "size_minus" down to size 0.5
    click 1268 7 "$factor"
    sleep 0.5
done
shoot voice-page-half-size
