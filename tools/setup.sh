#!/usr/bin/env bash
# Shared by ./run and ./test: installs the Debian packages that are missing, then configures and
# builds into build/. Usable as root or through sudo on a fresh Debian 12.
#   tools/setup.sh          everything: the clock, its tests and benchmarks, and what they need
#   tools/setup.sh --clock  only the clock: the program, its sounds and its default settings
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/build-packages.sh
targets=()
case "${1:-}" in
--clock)
    packages=("${clock_packages[@]}")
    targets=(--target tekuteku tekuteku_sounds tekuteku_default_settings)
    ;;
"") packages=("${clock_packages[@]}" "${test_packages[@]}" "${desktop_test_packages[@]}") ;;
*)
    echo "usage: tools/setup.sh [--clock]" >&2
    exit 2
    ;;
esac
tools/install-packages.sh "${packages[@]}"
tools/japanese-locale.sh

# ./test builds with warnings as errors; ./run does not, so that a newer compiler's new warning
# never keeps a user from the clock.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEKUTEKU_WERROR="${TEKUTEKU_WERROR:-OFF}" \
    >/dev/null
cmake --build build --parallel "$(nproc)" "${targets[@]}"
