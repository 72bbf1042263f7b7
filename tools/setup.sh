#!/usr/bin/env bash
# Shared by ./run and ./test: installs the Debian packages that are missing, then configures and
# builds into build/. Usable as root or through sudo on a fresh Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/build-packages.sh
tools/install-packages.sh "${build_packages[@]}"
tools/japanese-locale.sh

# ./test builds with warnings as errors; ./run does not, so that a newer compiler's new warning
# never keeps a user from the clock.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEKUTEKU_WERROR="${TEKUTEKU_WERROR:-OFF}" \
    >/dev/null
cmake --build build --parallel "$(nproc)"
