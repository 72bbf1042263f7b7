#!/usr/bin/env bash
# debian-package.sh PACKAGE_FOLDER APP_ID
# Reads back the Debian package that the folder holds: every file under /usr where
# the program and the desktop look for it, owned by root with plain modes, the libraries the
# program opens itself and its fonts among the dependencies, the version of the changelog, and
# no error from lintian.
set -euo pipefail
package_dir=$1
app_id=$2
source_dir=$(realpath "$(dirname "$0")/../..")

for tool in dpkg-deb dpkg-parsechangelog lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (tools/setup.sh installs it)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

package=$(echo "$package_dir"/tekuteku_*.deb)
if [ ! -f "$package" ]; then
    echo "FAIL: no package in $package_dir: the debian_package_built test makes it" >&2
    exit 1
fi
field() { dpkg-deb -f "$package" "$1"; }

version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog.Debian" -S Version)
architecture=$(dpkg --print-architecture)
[ "$(basename "$package")" = "tekuteku_${version}_${architecture}.deb" ] ||
    fail "the package is $(basename "$package"), the changelog's version is $version"
[ "$(field Version)" = "$version" ] ||
    fail "Version: $(field Version), but the changelog's top entry is $version"

depends=$(field Depends)
for dependency in libqt6widgets6 libpulse0 libsndfile1 fonts-ipafont-gothic fonts-noto-cjk; do
    grep -Eq "(^|[ ,|])$dependency([ ,(]|$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done
for key in Section Priority Homepage Maintainer Description; do
    [ -n "$(field "$key")" ] || fail "the control file has no $key"
done

# One line a path: "mode owner path".
dpkg-deb -c "$package" | awk '{ print $1, $2, $6 }' >"$work/contents"
while read -r mode owner path; do
    case $path in
    ./usr/ | ./usr/*) ;;
    *) fail "$path lies outside /usr" ;;
    esac
    [ "$owner" = root/root ] || fail "$path belongs to $owner"
    case $mode:$path in
    drwxr-xr-x:*/ | -rwxr-xr-x:./usr/bin/tekuteku | -rw-r--r--:*[!/]) ;;
    *) fail "$path has mode $mode" ;;
    esac
done <"$work/contents"
[ "$(grep -c -- '^-rwx' "$work/contents")" = 1 ] || fail "only the program may be executable"

expected=(
    usr/bin/tekuteku
    usr/share/tekuteku/set.DATA
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/icons/hicolor/48x48/apps/$app_id.png"
    usr/share/man/man1/tekuteku.1.gz
    usr/share/doc/tekuteku/copyright
    usr/share/doc/tekuteku/changelog.Debian.gz
)
for sound in "$source_dir"/assets/oto/*; do
    expected+=("usr/share/tekuteku/oto/$(basename "$sound")")
done
for path in "${expected[@]}"; do
    grep -qxF -- "./$path" <(cut -d' ' -f3- "$work/contents") || fail "the package lacks /$path"
done

lintian --no-tag-display-limit "$package" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -q '^E:' "$work/lintian"; then
    fail "lintian reports errors"
fi

if ((failures)); then
    exit 1
fi
echo "$(basename "$package"): files, control fields and lintian are as they should be"
