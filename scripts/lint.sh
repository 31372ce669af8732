#!/usr/bin/env bash
# Style and QML checks, failing on any finding:
#   clang-format over the C++ sources, no literal size, duration or colour in QML outside the
#   theme, qmllint over every QML module (needs a configured build).
#   scripts/lint.sh [build-folder]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

files=$(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
                        'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
echo "lint: clang-format clean"

# Sizes, spacings, radii, font sizes and durations come from Theme.qml's tokens: a number other
# than 0 (and -1, "none") in such a property is a finding, unless it divides or multiplies
# (half a size, twice a spacing). Colours too: no hex colour, Qt.rgba or colour name.
qml=$(git ls-files -- 'src/*.qml' ':!src/ui/Theme.qml')
names='(?:\w+\.)*(?:x|y|width|height|implicitWidth|implicitHeight|spacing|radius|margins|\w*Margin'
names+='|padding|\w*Padding|\w*Offset|cellWidth|cellHeight|cacheBuffer|minimumWidth|minimumHeight'
names+='|glyphSize|cornerRadius|pixelSize|pointSize|duration|interval|\w*Interval|\w*Ms|lineWidth'
names+='|strokeWidth)'
number='(?<![\w.#-])(?<![/*] )(?<![/*])(?!0(?![.\d]))(?!-1(?![.\d]))-?\d+(?:\.\d+)?(?![\w.])'
number+='(?!\)?\s*\*)'
colour='"#[0-9A-Fa-f]{3,8}"|Qt\.(?:rgba|rgb|hsla|hsva|hsl|hsv)\('
colour+='|"(?:white|black|red|green|blue|gray|grey|yellow|cyan|magenta|orange|darkgray|lightgray)"'
# shellcheck disable=SC2086
literals=$(grep -nP "^\s*${names}\s*:(?!\s*//).*${number}|${colour}" $qml || true)
if [ -n "$literals" ]; then
    echo "$literals"
    echo "lint: literal size, duration or colour in QML; use a token of src/ui/Theme.qml" >&2
    exit 1
fi
echo "lint: QML spells no literal size, duration or colour"

cmake --build "$build" --target all_qmllint
echo "lint: qmllint clean"

# The program's sources only: the tests' fixtures are checked by running them. One clang-tidy per
# few files, as many at once as there are processors; xargs fails if any of them does.
# Sources of other platforms (not in this build's compile database) are left out.
tidy_files=$(git ls-files -- 'src/*.cpp' | while read -r f; do
    if grep -qF "\"$PWD/$f\"" "$build/compile_commands.json"; then echo "$f"; fi
done)
# The precompiled headers of the build are GCC's: clang-tidy reads each source with the includes
# it names itself, from a copy of the compile database without them.
tidy_db=$(mktemp -d)
trap 'rm -rf "$tidy_db"' EXIT
sed 's# -Winvalid-pch -include [^ ]*/cmake_pch\.hxx##g' "$build/compile_commands.json" \
    >"$tidy_db/compile_commands.json"
# shellcheck disable=SC2086
printf '%s\n' $tidy_files | xargs -P "$(nproc)" -n 8 clang-tidy -p "$tidy_db" --quiet 2>/dev/null
echo "lint: clang-tidy clean"
