#!/usr/bin/env bash
# Saves the documentation's screenshots to docs/screenshots/ (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target choralink-screenshots
QT_QPA_PLATFORM=offscreen build/bin/choralink-screenshots docs/screenshots
