#!/usr/bin/env bash
# The Debian package as two users of one machine meet it: the package unpacked into an empty root,
# the program started from there by each user with a home of their own, on a private X display
# (a save needs START to be pressed). Each user's set.DATA is made from the installed default,
# saves go there and nowhere under the root, and a sound the user put into their own folder is
# played instead of the installed one.
# usage: package-for-two-users.sh PACKAGE_FOLDER
set -euo pipefail
# shellcheck source=tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"

deb=$(echo "$1"/tekuteku_*.deb)
[ -f "$deb" ] || fail "no package in $1: the debian_package_built test makes it"
mkdir -p "$work/app"
dpkg-deb -x "$deb" "$work/app"
program_file=./usr/bin/tekuteku
installed=$work/app/usr/share/tekuteku
if [ ! -f "$installed/set.DATA" ] || [ ! -f "$installed/oto/tori1.wav" ]; then
    fail "no default settings or sounds in the package"
fi
touch "$work/unpacked"

start_private_display 1280x800
export PULSE_SERVER=unix:$work/no-sound-server

# Runs the installed program as the user whose home is $work/NAME, pressing START (which saves),
# and ends it; what it opened is in $work/NAME.trace.
run_as() {
    local home=$work/$1
    mkdir -p "$home"
    mkdir -m 700 "$home/runtime"
    launcher=(env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
        XDG_RUNTIME_DIR="$home/runtime" strace -f -qq -e trace=openat -o "$home.trace")
    start_program
    settings=$home/config/tekuteku/set.DATA
    cmp -s "$settings" "$installed/set.DATA" || fail "$1: set.DATA is not the installed default"
    touch -d '2000-01-01' "$settings"
    press_start_and_confirm
    for _ in $(seq 200); do [ "$settings" -nt "$installed/set.DATA" ] && break; sleep 0.05; done
    [ "$settings" -nt "$installed/set.DATA" ] || fail "$1: START did not save into $settings"
    [ "$(tr -cd '\n' <"$settings" | wc -c)" = 13 ] || fail "$1: the saved set.DATA is not 13 lines"
    end_program
}

# Whether the program opened the file at that path for reading, in the user's trace.
opened() { grep -F "\"$2\"" "$work/$1.trace" | grep -vq ENOENT; }

# The save's chirp and a bird call share tori1.wav.
echo "the first user, with a recording of their own for the save's chirp"
mkdir -p "$work/first/data/tekuteku/oto"
cp "$installed/oto/tori2.wav" "$work/first/data/tekuteku/oto/tori1.wav"
run_as first
opened first "$work/first/data/tekuteku/oto/tori1.wav" || fail "first: their own tori1.wav was not played"
opened first "$installed/oto/tori1.wav" && fail "first: the installed tori1.wav was played"

echo "the second user, with the installed sounds"
first_settings=$(cat "$work/first/config/tekuteku/set.DATA")
run_as second
opened second "$installed/oto/tori1.wav" || fail "second: the installed tori1.wav was not played"
[ "$(cat "$work/first/config/tekuteku/set.DATA")" = "$first_settings" ] ||
    fail "the second user's run changed the first user's settings"

echo "nothing written under the root"
changed=$(find "$work/app" -newer "$work/unpacked" -print)
[ -z "$changed" ] || fail "written under the root: $changed"
echo "all passed"
