#!/usr/bin/env bash
# Checks in a real DAW that a session keeps the plug-in's settings: Ardour's
# headless Lua session tool (Debian's "ardour" package, not installed by
# setup.sh) with its dummy audio backend creates a session with TRIVAK II
# (VST3) on a MIDI track, sets "Synth Gain", saves, and reopens it in a new
# process, reading the value before and after the engine has run.
#     scripts/ardour-check.sh [build folder]     (default: build)
# Runs with its own HOME, so the user's plug-in folders and caches are not
# touched. Exits non-zero when the value does not survive.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build}"
bundle="$build_dir/TrivakII_artefacts/Release/VST3/TRIVAK II.vst3"
[ -d "$bundle" ] || { echo "No VST3 bundle at $bundle: build first." >&2; exit 2; }
command -v ardour7-lua >/dev/null || { echo "ardour7-lua not found: apt-get install ardour" >&2; exit 2; }

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export HOME="$work"
mkdir -p "$HOME/.vst3"
cp -r "$bundle" "$HOME/.vst3/"

cat > "$work/create.lua" <<LUA
AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:start (false)
local s = create_session ("$work/session", "session", 48000)
local tracks = s:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1), ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
                                 true, ARDOUR.PluginInfo (), nil, nil, 1, "Synth", ARDOUR.PresentationInfo.max_order,
                                 ARDOUR.TrackMode.Normal, true, false)
local p = ARDOUR.LuaAPI.new_plugin (s, "TRIVAK II", ARDOUR.PluginType.VST3, "")
assert (not p:isnil (), "TRIVAK II not found")
tracks:front ():add_processor_by_index (p, 0, nil, true)
local plugin = p:to_insert ():plugin (0)
for i = 0, plugin:parameter_count () - 1 do
  if plugin:parameter_label (i) == "Synth Gain" then
    ARDOUR.LuaAPI.set_plugin_insert_param (p:to_insert (), i, 0.1667)
    print ("SET", ARDOUR.LuaAPI.get_plugin_insert_param (p:to_insert (), i, false))
  end
end
s:save_state ("", false, false, false, false, false)
close_session ()
LUA

cat > "$work/reopen.lua" <<LUA
AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:start (false)
local s = load_session ("$work/session", "session")
local function gain ()
  for r in s:get_routes ():iter () do
    local p = r:nth_plugin (0)
    if not p:isnil () then
      local plugin = p:to_insert ():plugin (0)
      for i = 0, plugin:parameter_count () - 1 do
        if plugin:parameter_label (i) == "Synth Gain" then
          return ARDOUR.LuaAPI.get_plugin_insert_param (p:to_insert (), i, false)
        end
      end
    end
  end
end
print ("BEFORE", gain ())
for i = 1, 10 do ARDOUR.LuaAPI.usleep (100000) end
print ("AFTER", gain ())
close_session ()
LUA

# Ardour's session tool only reads the plug-in cache: a first run records
# the bundle, Ardour's scanner indexes it, and the second run finds it.
ardour7-lua "$work/create.lua" > "$work/create.log" 2>&1 || true
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q -f "$HOME/.vst3/TRIVAK II.vst3"
rm -rf "$work/session"
ardour7-lua "$work/create.lua" > "$work/create.log" 2>&1 || true
grep "^SET\|Error" "$work/create.log" || true
result=$(ardour7-lua "$work/reopen.lua" 2>&1 | grep -E '^(BEFORE|AFTER)' || true)
echo "$result"

# Both readings must be the value set (normalised 0.1667).
bad=$(echo "$result" | awk '{ if ($2 < 0.166 || $2 > 0.168) print }')

if [ -n "$bad" ] || [ "$(echo "$result" | wc -l)" -ne 2 ]; then
    echo "Ardour session check: FAILED (Synth Gain did not survive the reopen)"
    exit 1
fi

echo "Ardour session check: passed (Synth Gain kept through save and reopen)"
