#!/usr/bin/env bash
# Style and QML checks, failing on any finding:
#   clang-format over the C++ sources, qmllint over every QML module (needs a configured build).
#   scripts/lint.sh [build-folder]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

files=$(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
                        'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
echo "lint: clang-format clean"

cmake --build "$build" --target all_qmllint
echo "lint: qmllint clean"
