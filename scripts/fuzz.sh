#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ (core library only) and runs each for a
# bounded time, as many at once as there are processors, seeded with the project's corpus in fuzz/corpus/ and, when it is there, the JSON
# conformance corpus in ../shared/testdata, read in place. New inputs go to a temporary folder;
# a finding is kept in build-fuzz/findings/ and fails the run.
#   scripts/fuzz.sh [seconds per target]    (default 20)
# Without clang the run is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
    echo "fuzz: clang is not installed, fuzzing skipped"
    exit 0
fi

build=build-fuzz
targets=(fuzz_parser fuzz_linesplitter fuzz_discoverydatagram fuzz_debuglineparser
         fuzz_blereceive fuzz_receivepath)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCHORALINK_BUILD_FUZZ=ON -DCHORALINK_CORE_ONLY=ON -DCHORALINK_BUILD_SIM=OFF \
    -DCHORALINK_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

suite=../shared/testdata/json-test-suite/test_parsing
if [ ! -d "$suite" ]; then
    echo "fuzz: $suite not found; seeding from fuzz/corpus only"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/findings"

# One target per processor at a time. A libFuzzer process runs on one thread for its whole time,
# so targets side by side each get as many executions as one after the other.
run_target() {
    local target=$1
    local seeds=("fuzz/corpus/${target#fuzz_}")
    if [ -d "$suite" ]; then
        seeds+=("$suite")
    fi
    mkdir -p "$work/$target"
    # Under a memory limit: the receive path keeps its client across inputs, and a peer that can
    # make it grow without bound is a finding.
    if "$build/fuzz/$target" "$work/$target" "${seeds[@]}" -max_total_time="$seconds" \
        -rss_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
        >"$work/$target.log" 2>&1; then
        echo 0 >"$work/$target.status"
    else
        echo 1 >"$work/$target.status"
    fi
}

slots=$(nproc)
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do
        wait -n
    done
    run_target "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
    log="$work/$target.log"
    if [ "$(cat "$work/$target.status")" != 0 ]; then
        tail -n 60 "$log"
        echo "fuzz: $target FOUND A PROBLEM; the input is in $build/findings/"
        failed=$((failed + 1))
        continue
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target: ${runs:-?} executions in ${seconds} s, no finding"
done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
if [ "$failed" -gt 0 ]; then
    exit 1
fi
