#!/usr/bin/env bash
# Fuzzes the processor with libFuzzer, built by clang with AddressSanitizer
# and UndefinedBehaviorSanitizer in its own build folder, build-fuzz.
#     scripts/fuzz.sh                  both targets, 600 s each, one after the other
#     scripts/fuzz.sh state 60         host state and sound files, for a minute
#     scripts/fuzz.sh midi 3600        MIDI, parameters and host tempo, for an hour
# Further arguments go to libFuzzer (e.g. -jobs=2 -workers=2).
# Inputs that once failed live in tests/fuzz/regressions/<name>/ and are
# replayed before each target is fuzzed.
# The corpus grows in build-fuzz/corpus/<name> and is kept between runs; the
# seeds are written afresh into build-fuzz/seeds/<name> each time. A crash,
# leak, timeout or non-finite output is saved in build-fuzz/crashes/<name>/
# and the script exits non-zero; replay one with
#     build-fuzz/fuzz/trivak-fuzz-<name> build-fuzz/crashes/<name>/crash-...
# The fuzzers run at nice 10, one after the other, so builds and benchmarks
# on the same machine keep priority.
set -euo pipefail
cd "$(dirname "$0")/.."

which="${1:-all}"
seconds="${2:-600}"
shift $(( $# < 2 ? $# : 2 ))

case "$which" in
    state|midi) targets=("$which") ;;
    all)        targets=(state midi) ;;
    *)          echo "usage: scripts/fuzz.sh [state|midi|all] [seconds] [libFuzzer options...]" >&2; exit 2 ;;
esac

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "fuzz.sh: seconds must be a positive whole number, not '$seconds'" >&2
    exit 2
fi

bash scripts/setup.sh

build_dir=build-fuzz
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DTRIVAK_BUILD_FUZZERS=ON -DTRIVAK_BUILD_TESTS=OFF -DTRIVAK_BUILD_BENCHMARKS=OFF >/dev/null
nice -n 10 cmake --build "$build_dir" --target "${targets[@]/#/trivak-fuzz-}" -j "$(nproc)"

# Every error is fatal and reported with its stack; leaks are looked for
# after every input that allocated more than it freed, and at exit. No
# suppressions are needed: the processor and JUCE's singletons are released
# before exit.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

total_runs=0
total_seconds=0
failed=()

for name in "${targets[@]}"; do
    binary="$build_dir/fuzz/trivak-fuzz-$name"
    corpus="$build_dir/corpus/$name"
    seeds="$build_dir/seeds/$name"
    crashes="$build_dir/crashes/$name"
    log="$build_dir/fuzz-$name.log"
    extra=()

    rm -rf "$seeds"
    mkdir -p "$corpus" "$seeds" "$crashes"

    if [ "$name" = state ]; then
        TRIVAK_FUZZ_WRITE_SEEDS="$seeds" TRIVAK_FUZZ_WRITE_DICT="$build_dir/seeds/state.dict" "$binary" 2>/dev/null
        cp sounds/*.xsnd "$seeds/"
        extra+=(-dict="$build_dir/seeds/state.dict")
    else
        TRIVAK_FUZZ_WRITE_SEEDS="$seeds" "$binary" 2>/dev/null
        # The seeds are short phrases; left to itself libFuzzer would keep
        # the input length near theirs for the whole run and never try long
        # event streams.
        extra+=(-max_len=512 -len_control=0)
    fi

    # Inputs that once failed are replayed first; while one still fails the
    # target is not fuzzed (it would only find the same failure again).
    regressions="tests/fuzz/regressions/$name"

    if compgen -G "$regressions/*" > /dev/null \
       && ! "$binary" "$regressions"/* > "$build_dir/regressions-$name.log" 2>&1; then
        echo "$name: an input in $regressions still fails, not fuzzing; see $build_dir/regressions-$name.log"
        grep -m1 -E 'FAILURE|ERROR|runtime error' "$build_dir/regressions-$name.log" || true
        failed+=("$name")
        continue
    fi

    echo "== $name: ${seconds} s, $(ls "$corpus" | wc -l) inputs in the corpus, $(ls "$seeds" | wc -l) seeds; log in $log"
    started=$SECONDS

    set +e
    nice -n 10 "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -detect_leaks=1 \
        -print_final_stats=1 -artifact_prefix="$crashes/" "${extra[@]}" "$@" "$corpus" "$seeds" > "$log" 2>&1
    status=$?
    set -e

    # libFuzzer ends with "Done N runs in S second(s)" and its final stats;
    # the last status line carries the coverage.
    runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    took=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\2/p' "$log" | tail -1)
    took=${took:-$(( SECONDS - started ))}   # no "Done" line after a finding
    runs=${runs:-$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)}
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
    cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<< "$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$last")
    inputs=$(ls "$corpus" | wc -l)
    bytes=$(du -sb "$corpus" | cut -f1)

    if [ "$status" -eq 0 ]; then
        verdict="no findings"
    else
        verdict="FINDING (exit $status): $(ls -t "$crashes" | head -1) in $crashes; see $log"
        failed+=("$name")
    fi

    echo "$name: ${took} s, ${runs:-?} runs, ${rate:-?} exec/s, cov ${cov:-?}, ft ${ft:-?}, corpus $inputs inputs ($bytes bytes); $verdict"
    total_runs=$(( total_runs + ${runs:-0} ))
    total_seconds=$(( total_seconds + took ))
done

echo "total: $total_runs executions in $total_seconds s ($(( total_runs / (total_seconds > 0 ? total_seconds : 1) )) exec/s)"

if [ ${#failed[@]} -ne 0 ]; then
    echo "findings in: ${failed[*]}" >&2
    exit 1
fi
