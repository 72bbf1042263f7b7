#!/usr/bin/env bash
# Shared by ./run and ./test: installs the Debian packages that are missing, then configures and
# builds. Usable as root or through sudo on a fresh Debian 12.
#   tools/setup.sh            everything, into build/: the clock, its tests and benchmarks, and
#                             what they need
#   tools/setup.sh --clock    only the clock, into build/: the program, its sounds and its default
#                             settings
#   tools/setup.sh --package  only what the Debian package holds, into build-package/ (neither
#                             tests nor benchmarks configured); tools/build-package.sh build-package
#                             OUT_DIR then packs it
# The first two also make the ja_JP.UTF-8 locale (tools/japanese-locale.sh), which the clock and
# its tests run under; the package route leaves the system's locales as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/build-packages.sh
build_dir=build
configure=()
targets=()
locale=yes
case "${1:-}" in
--clock)
    packages=("${clock_packages[@]}")
    targets=(--target tekuteku tekuteku_sounds tekuteku_default_settings)
    ;;
--package)
    packages=("${clock_build_packages[@]}" "${package_packages[@]}")
    build_dir=build-package
    # CPack's install step then builds nothing beyond the package's files, which
    # tools/build-package.sh builds itself.
    configure=(-DBUILD_TESTING=OFF -DTEKUTEKU_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
    targets=(--target tekuteku_package_files)
    locale=no
    ;;
"") packages=("${clock_packages[@]}" "${test_packages[@]}" "${desktop_test_packages[@]}") ;;
*)
    echo "usage: tools/setup.sh [--clock | --package]" >&2
    exit 2
    ;;
esac
tools/install-packages.sh "${packages[@]}"
if [ "$locale" = yes ]; then
    tools/japanese-locale.sh
fi

# ./test builds with warnings as errors; ./run does not, so that a newer compiler's new warning
# never keeps a user from the clock.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTEKUTEKU_WERROR="${TEKUTEKU_WERROR:-OFF}" "${configure[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
