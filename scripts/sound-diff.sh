#!/usr/bin/env bash
# How far two builds' sound lies apart: every factory sound plays the demo
# piece's notes (its program changes left out, so each render stays on its
# sound) through both builds' trivak-render, with the same seed, in float.
# Prints per sound the peak and the largest sample difference in dBFS.
#
#   scripts/sound-diff.sh RENDER_A RENDER_B [LIMIT_DB]
#
# RENDER_A, RENDER_B: trivak-render executables that know --seed. LIMIT_DB
# (default -110): the exit code is 1 if any difference reaches it.
set -euo pipefail
a=${1:?usage: sound-diff.sh RENDER_A RENDER_B [LIMIT_DB]}
b=${2:?usage: sound-diff.sh RENDER_A RENDER_B [LIMIT_DB]}
limit=${3:--110}
here=$(cd "$(dirname "$0")/.." && pwd)

for bin in "$a" "$b"; do
  [ -x "$bin" ] || { echo "sound-diff.sh: $bin is not an executable" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/scripts/midi-without-programs.py" "$here/sounds/demo.mid" "$work/notes.mid"

status=0
for sound in "$here"/sounds/*.xsnd; do
  "$a" -q -S 1 -f float32 -s "$sound" "$work/notes.mid" "$work/a.wav"
  "$b" -q -S 1 -f float32 -s "$sound" "$work/notes.mid" "$work/b.wav"
  python3 - "$work/a.wav" "$work/b.wav" "$(basename "$sound" .xsnd)" "$limit" <<'PY' || status=1
import array, math, struct, sys

def samples(path):
    data = open(path, "rb").read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", path
    pos, fmt, body = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", data[pos + 8:pos + 24])
        elif tag == b"data":
            body = data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    assert fmt is not None and fmt[0] in (3, 0xFFFE) and fmt[5] == 32, f"{path}: not 32-bit float"
    values = array.array("f")
    values.frombytes(body)
    return values

x, y = samples(sys.argv[1]), samples(sys.argv[2])
name, limit = sys.argv[3], float(sys.argv[4])
db = lambda v: 20 * math.log10(v) if v > 0 else float("-inf")
common = min(len(x), len(y))
diff = max((abs(p - q) for p, q in zip(x[:common], y[:common])), default=0.0)
extra = max((abs(v) for v in (x[common:] if len(x) > common else y[common:])), default=0.0)
worst = max(diff, extra)
peak = max(max(map(abs, x), default=0.0), max(map(abs, y), default=0.0))
print(f"{name:24s} peak {db(peak):7.1f} dBFS   largest difference {db(worst):7.1f} dBFS"
      + (f"   (lengths {len(x)} and {len(y)})" if len(x) != len(y) else ""))
sys.exit(1 if db(worst) >= limit else 0)
PY
done
exit $status
