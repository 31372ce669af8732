#!/usr/bin/env bash
# The client's CPU use with the room debug screen open on 64 rooms that report every 300 ms,
# measured from outside (/proc/<pid>/stat) over 30 s, against the same client showing its main
# screen in the same run. Offscreen; the simulator runs as a separate process.
#   scripts/roomdebug-cpu.sh [build-folder] [seconds]     (defaults: build, 30)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-30}
warmup=5
ticks=$(getconf CLK_TCK)

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

"$build/bin/choralink-sim" --no-discovery --menu-port 0 --console-port 0 --many-rooms 64 \
    --stats-ms 300 >"$work/sim.out" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
    grep -q "^choralink-sim: menu" "$work/sim.out" && break
    sleep 0.1
done
menu=$(sed -n 's/^choralink-sim: menu \([0-9]*\), console \([0-9]*\),.*/\1/p' "$work/sim.out")
console=$(sed -n 's/^choralink-sim: menu \([0-9]*\), console \([0-9]*\),.*/\2/p' "$work/sim.out")
if [ -z "$menu" ] || [ -z "$console" ]; then
    echo "roomdebug-cpu: the simulator did not start" >&2
    exit 1
fi

# CPU seconds (user + system) of a process so far.
cpu_seconds() {
    awk -v t="$ticks" '{ printf "%.3f", ($14 + $15) / t }' "/proc/$1/stat"
}

# Starts the client with the given extra options and prints its CPU share of one core over the
# measured time, after the warm-up.
measure() {
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="*.info=false;*.debug=false" \
        "$build/bin/choralink" --server 127.0.0.1 --port "$menu" --debug-port "$console" \
        --preferences "$work/prefs-$1.ini" "${@:2}" >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    sleep "$warmup"
    local before after
    before=$(cpu_seconds "$pid")
    sleep "$seconds"
    after=$(cpu_seconds "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v a="$after" -v b="$before" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * (a - b) / s }'
}

main=$(measure main)
debug=$(measure debug --room-debug)
echo "roomdebug-cpu: main screen ${main} % of one core over ${seconds} s"
echo "roomdebug-cpu: room debug screen, 64 rooms at 300 ms: ${debug} % of one core over ${seconds} s"
