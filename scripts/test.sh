#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test (and, for the normal build,
# the checks of lint.sh beside them).
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   core and simulator tests under ASan + UBSan in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
    build=build-asan
    extra=(-DCHORALINK_SANITIZE=ON -DCHORALINK_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Debug)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
    extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi

cmake -S . -B "$build" -G Ninja "${extra[@]}"
cmake --build "$build" --parallel "$(nproc)"

# The checks (lint.sh) run beside the tests at idle priority: the tests mostly wait on timers,
# sockets and the simulator, and leave most of the processors' time unused, which the checks
# take; a test that needs a processor gets it at once. Both must pass.
lint_pid=""
if [ "$build" = build ]; then
    lint_log=$(mktemp)
    chrt --idle 0 bash scripts/lint.sh "$build" >"$lint_log" 2>&1 &
    lint_pid=$!
fi
status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" \
    || status=$?
if [ -n "$lint_pid" ]; then
    lint_status=0
    wait "$lint_pid" || lint_status=$?
    cat "$lint_log"
    rm -f "$lint_log"
    if [ "$lint_status" -ne 0 ]; then
        echo "test: lint.sh failed" >&2
        status=$lint_status
    fi
fi
exit "$status"
