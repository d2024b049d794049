#!/usr/bin/env bash
# Builds the standalone app, starts it on a virtual X server, shows each page
# of the editor in turn and saves a screenshot of it into docs/; then the
# keyboard strip with notes held from the computer keyboard, and the editor
# at size 2.0 (with a full-resolution detail of it).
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

Xvfb "$DISPLAY" -screen 0 2700x1900x24 -nolisten tcp >/dev/null 2>&1 &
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
    xdotool mousemove 2690 1890
}

shoot() {
    sleep 1
    import -window "$window" "docs/$1.png"
    echo "docs/$1.png"
}

sleep 2
# The computer keyboard plays the strip under the editor: C, E and G of the
# fourth octave held (keys A, D and G), and the pedal (space). Without a
# window manager the window gets the keyboard once it is clicked.
click 30 430                              # the page's background
xdotool keydown a keydown d keydown g keydown space
shoot standalone-keyboard
xdotool keyup a keyup d keyup g keyup space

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

# At size 2.0 the window is 2558 x 1718: move it to the corner of the screen
# first, or it would grow past the screen's edge.
xdotool windowmove --sync "$window" 0 0 2>/dev/null || xdotool windowmove "$window" 0 0
sleep 0.5
for factor in 0.5 0.6 0.7 0.8 0.9 1.0 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9; do   # "size_plus" up to size 2.0
    click 1255 7 "$factor"
    sleep 0.5
done
shoot voice-page-size-2
# The filter and amplifier sections at their full 2.0 resolution.
convert "docs/voice-page-size-2.png" -crop 980x640+$((editor_x + 1000))+$((editor_y + 150)) +repage "docs/voice-page-size-2-detail.png"
echo "docs/voice-page-size-2-detail.png"
