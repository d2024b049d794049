#!/usr/bin/env bash
# Two builds' benchmarks side by side, in alternating rounds, on a shared
# and noisy machine: only figures from one such run compare.
#
#   scripts/bench-compare.sh BENCH_A BENCH_B [ROUNDS] [FILTER]
#
# BENCH_A, BENCH_B: TrivakIIBenchmarks executables (for example the build of
# the last commit and the build of the working tree). ROUNDS (default 5):
# each round runs A then B, three repetitions each. FILTER: a Google
# Benchmark filter (default: the default sound and the full load).
# Prints, per benchmark and build, the fastest and the median time of an
# iteration, and the ratio of B's median to A's.
set -euo pipefail
a=${1:?usage: bench-compare.sh BENCH_A BENCH_B [ROUNDS] [FILTER]}
b=${2:?usage: bench-compare.sh BENCH_A BENCH_B [ROUNDS] [FILTER]}
rounds=${3:-5}
filter=${4:-render(DefaultSound|FullLoad)}

for bin in "$a" "$b"; do
  [ -x "$bin" ] || { echo "bench-compare.sh: $bin is not an executable" >&2; exit 2; }
done

# The benchmarks that open windows need a display.
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then run=(xvfb-run -a); fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT

for ((r = 1; r <= rounds; r++)); do
  for side in A B; do
    bin=$a; [ "$side" = B ] && bin=$b
    "${run[@]}" "$bin" --benchmark_filter="$filter" --benchmark_min_time=0.2 --benchmark_repetitions=3 \
                       --benchmark_format=csv 2>/dev/null \
      | awk -F, -v side="$side" '$1 ~ /^"[a-zA-Z]/ && $1 !~ /_(mean|median|stddev|cv)"$/ { gsub(/"/, "", $1); split($1, n, "/"); print side, n[1], $4 }' >> "$out"
  done
done

python3 - "$out" "$a" "$b" <<'PY'
import sys, collections, statistics as st
rows = collections.defaultdict(list)
for line in open(sys.argv[1]):
    side, name, ns = line.split()
    rows[(name, side)].append(float(ns))
names = sorted({n for n, _ in rows})
print(f"A = {sys.argv[2]}\nB = {sys.argv[3]}")
for name in names:
    a, b = rows.get((name, "A"), []), rows.get((name, "B"), [])
    if not a or not b:
        continue
    print(f"{name:34s} A min {min(a)/1e3:9.1f} us  median {st.median(a)/1e3:9.1f} us | "
          f"B min {min(b)/1e3:9.1f} us  median {st.median(b)/1e3:9.1f} us | B/A median {st.median(b)/st.median(a):.3f}  (n={len(a)}, {len(b)})")
PY
