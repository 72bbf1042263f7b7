#!/usr/bin/env bash
# Shared by ./run and ./test: installs the Debian packages that are missing, then configures and
# builds into build/. Usable as root or through sudo on a fresh Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libpulse-dev libsndfile1-dev pulseaudio
    fonts-noto-cjk fonts-wine fonts-ipafont-gothic
    qt6-translations-l10n locales
    libbenchmark-dev
    xvfb xauth xdotool x11-utils faketime
    appstream desktop-file-utils
)

tools/install-packages.sh "${packages[@]}"
tools/japanese-locale.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"
