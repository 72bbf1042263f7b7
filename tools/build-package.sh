#!/usr/bin/env bash
# Makes the Debian package of the clock from a configured build folder:
#   tools/build-package.sh BUILD_DIR OUT_DIR
# It first builds the package's files in BUILD_DIR (the tekuteku_package_files target); CPack then
# builds whatever else the folder's install step asks for (everything out of date in a full build
# folder such as build/, nothing more in build-package/ of tools/setup.sh --package), installs it
# under /usr into a stage of its own and packs that. OUT_DIR receives
# tekuteku_<version>_<architecture>.deb alone, and the script prints its path.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: tools/build-package.sh BUILD_DIR OUT_DIR" >&2
    exit 2
fi
build_dir=$1
out_dir=$2
config=$build_dir/CPackConfig.cmake
if [ ! -f "$config" ]; then
    echo "build-package: $config is missing: configure $build_dir with cmake first" >&2
    exit 1
fi

cmake --build "$build_dir" --parallel "$(nproc)" --target tekuteku_package_files >&2

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if ! cpack -G DEB --config "$config" -B "$stage" >"$stage/cpack.log" 2>&1; then
    cat "$stage/cpack.log" >&2
    echo "build-package: cpack failed" >&2
    exit 1
fi
mkdir -p "$out_dir"
for package in "$stage"/*.deb; do
    mv "$package" "$out_dir/"
    echo "$out_dir/$(basename "$package")"
done
