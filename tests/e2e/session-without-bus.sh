#!/usr/bin/env bash
# The real program started as after `su - USER`: an X display, but no session bus and no
# XDG_RUNTIME_DIR. It starts no bus for itself that would stay behind when it ends, and Qt says
# nothing about its runtime folder: the clock's own private one serves Qt as well.
# usage: session-without-bus.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
# shellcheck source=tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"
start_private_display 1280x800
unset XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS
# A home of the program's own: whatever it leaves running carries it in its environment, which
# nothing else of this script's has.
home=$work/home
mkdir "$home"

# Processes other than the program that run with this run's home, each as "PID NAME".
strays() {
    local entry pid
    for entry in /proc/[0-9]*; do
        pid=${entry#/proc/}
        [ "$pid" != "${program:-}" ] || continue
        tr '\0' '\n' 2>/dev/null <"$entry/environ" | grep -qxF "HOME=$home" || continue
        echo "$pid $(cat "$entry/comm" 2>/dev/null)"
    done
}
end_strays() {
    local pid
    for pid in $(strays | cut -d' ' -f1); do kill "$pid" 2>/dev/null || true; done
}
trap 'end_strays; cleanup' EXIT

unpack "$build"
(cd "$work/app" && HOME=$home exec ./tekuteku) >"$work/log" 2>&1 &
program=$!
pids+=("$program")
# A clock of this user may already hold the lock in the shared runtime folder; its notice is
# answered, and this one starts beside it.
shown=""
for _ in $(seq 400); do
    if xdotool search --onlyvisible --name "^てくてくどけい設定画面\$" >/dev/null 2>&1; then
        shown=yes
        break
    fi
    if id=$(xdotool search --onlyvisible --name "^二重起動のお知らせ\$" 2>/dev/null | head -1) &&
        [ -n "$id" ]; then
        timeout 10 xdotool windowactivate --sync "$id" key Return 2>/dev/null || xdotool key Return
    fi
    sleep 0.05
done
[ -n "$shown" ] || fail "no settings window within 20 s"
# Time for anything started on the way to show itself.
sleep 1
end_program
sleep 0.5

left=$(strays)
[ -z "$left" ] || fail "left running after the program ended: $left"
[ ! -e "$home/.dbus" ] || fail "a session bus was started: $(find "$home/.dbus" -type f)"
if grep -i "runtime" "$work/log"; then
    fail "a word about the runtime folder"
fi
echo "PASS"
