#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, test, benchmark and run.
# Idempotent and non-interactive; run as root (or with sudo available).
set -euo pipefail

packages=(
    cmake ninja-build g++ clang clang-format clang-tidy git pkg-config ccache lld
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
    qt6-connectivity-dev qt6-svg-dev
    qt6-5compat-dev libgl-dev
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
    qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml
    qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qt5compat-graphicaleffects
    qml6-module-qtquick-dialogs qml6-module-qtquick-shapes
    qml6-module-qtqml-models qml6-module-qt-labs-qmlmodels
    # The tray icon and its menu, the platform's own (no widgets).
    qml6-module-qt-labs-platform
    libsimdjson-dev libbenchmark-dev
    xvfb xauth fonts-dejavu-core
    # dbus-daemon: the private buses the tests start (a session bus for the media controls, a
    # system bus with a stand-in BlueZ for the Qt Bluetooth backend).
    dbus-daemon dbus-bin desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all packages present"
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
