#!/usr/bin/env bash
# Makes the Debian package of the clock from a configured build folder:
#   tools/build-package.sh BUILD_DIR OUT_DIR
# CPack first builds what is out of date in BUILD_DIR, then installs it under /usr into a stage of
# its own and packs that; OUT_DIR receives tekuteku_<version>_<architecture>.deb alone, and the
# script prints its path.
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
