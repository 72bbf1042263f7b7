#!/usr/bin/env bash
# package-once.sh BUILD_DIR PACKAGE_FOLDER
# Makes the Debian package once for the tests that read it or install it: PACKAGE_FOLDER is emptied
# first, so that it holds this build's package alone.
set -euo pipefail
for tool in cpack dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (tools/setup.sh installs it)" >&2
        exit 1
    fi
done
rm -rf "$2"
"$(dirname "$0")/../../tools/build-package.sh" "$1" "$2"
