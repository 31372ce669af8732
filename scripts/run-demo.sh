#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulated installation on loopback and the client
# connected to it; the simulator stops when the client ends.
#   scripts/run-demo.sh              in the current display
#   scripts/run-demo.sh --headless   under Xvfb, with a screenshot after a few seconds
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target choralink choralink-sim

prefs="$(mktemp -d)/choralink.ini"
build/bin/choralink-sim &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT

# The simulator answers discovery on the loopback broadcast address, so the client finds it
# exactly as it would find a real installation.
# The speaker setup (drawer, Tools) runs against a simulated speaker in the client.
client=(build/bin/choralink --discovery-target 127.255.255.255 --preferences "$prefs"
        --simulated-speaker)

if [ "${1:-}" = "--headless" ]; then
    shot="${2:-choralink.png}"
    xvfb-run -a -s "-screen 0 480x900x24" "${client[@]}" --screenshot "$shot" --screenshot-delay 5000
    echo "screenshot: $shot"
elif [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: run with --headless, or under xvfb-run." >&2
    exit 1
else
    "${client[@]}"
fi
