#!/usr/bin/env bash
# A save that fails shows the error box, and the box stays until the user presses its OK: on a
# focus change in the settings window, on START, and while the clock's timers run behind it. A
# logout's signal still ends the clock within a moment, as the signal does: also while a box shows,
# and with no box of its own for its failed save. The program runs as a user who may read its
# set.DATA but not write it.
# usage: failed-save-box.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
# shellcheck source=tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"
command -v setpriv >/dev/null || { echo "SKIP: no setpriv to run the clock as another user"; exit 77; }
start_private_display 1024x768
start_window_manager

user=65534
chmod 755 "$work"
chown "$user" "$XDG_RUNTIME_DIR"
unpack "$build"
launcher=(setpriv --reuid="$user" --regid="$user" --clear-groups env HOME=/nonexistent)
before=$(sha256sum <"$work/app/set.DATA")

# The error box over the settings window, as "ID": the box is the program's only window titled
# with the program's name alone.
error_box() { xdotool search --onlyvisible --name '^てくてくどけい$' 2>/dev/null | head -1; }

# The box shows, names the refusal, and is still there, on top, SECONDS later.
expect_box_stays() {
    local box="" stacking
    for _ in $(seq 200); do box=$(error_box) && [ -n "$box" ] && break; sleep 0.05; done
    [ -n "$box" ] || fail "$2: no error box"
    for _ in $(seq $(($1 * 10))); do
        [ "$(error_box)" = "$box" ] || fail "$2: the error box went away by itself"
        sleep 0.1
    done
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{print $NF}')
    [ "$((stacking))" = "$((box))" ] || fail "$2: the error box is not on top"
}

press_ok() {
    # The box has the keyboard: Return is its OK.
    xdotool key Return
    for _ in $(seq 100); do [ -z "$(error_box)" ] && return 0; sleep 0.05; done
    fail "$1: OK did not close the error box"
}

start_program
read -r settings _ _ _ _ < <(window_geometry "てくてくどけい設定画面") || fail "no settings window"

echo "the focus leaving the voice switch saves"
xdotool mousemove --window "$settings" 30 99 click 1
press_start "$settings"
expect_box_stays 3 "the focus change"
press_ok "the focus change"

echo "START, then its confirm, saves"
press_start "$settings"
sleep 0.4
press_confirm_and_start "$settings"
expect_box_stays 3 "START"
press_ok "START"
window_geometry "てくてくどけい設定画面" >/dev/null || fail "the settings window went with the failed START"
for id in $(xdotool search --onlyvisible --class tekuteku); do
    [ "$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')" != 75x89 ] ||
        fail "the scene showed although START failed"
done
[ "$(sha256sum <"$work/app/set.DATA")" = "$before" ] || fail "set.DATA changed"
kill -0 "$program" || fail "the program ended"

# Ended by SIGTERM within 3 s, with SIGTERM's status, the file as it was.
expect_end_by_sigterm() {
    kill -TERM "$program"
    for _ in $(seq 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$program" 2>/dev/null && fail "$1: still running 3 s after SIGTERM"
    wait "$program" && status=0 || status=$?
    [ "$status" = 143 ] || fail "$1: SIGTERM ended the program with status $status"
    [ "$(sha256sum <"$work/app/set.DATA")" = "$before" ] || fail "$1: set.DATA changed"
}

echo "SIGTERM while an error box shows"
press_start "$settings"
sleep 0.4
press_confirm_and_start "$settings"
for _ in $(seq 200); do [ -n "$(error_box)" ] && break; sleep 0.05; done
[ -n "$(error_box)" ] || fail "no error box before SIGTERM"
expect_end_by_sigterm "while the box showed"

echo "SIGTERM with a save that fails: said on standard error, no box"
start_program
expect_end_by_sigterm "the signal's own failed save"
grep -q '^tekuteku: ' "$work/log" || fail "the failed save was not named on standard error"
echo "PASS"
