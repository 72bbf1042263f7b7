#!/usr/bin/env bash
# Runs the real program on a private X display, as a person would: the settings window, START
# and its explanation, the compact scene window, the menu, and its end. Also without a sound
# server or sound files, with a set.DATA that cannot be written and with the clock jumping an hour.
# usage: program-under-xvfb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
# shellcheck source=tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"
start_private_display 1280x800

choose_end_from_the_menu() {
    click 37 30 3 # the menu opens below the pointer; its last item is "終了"
    xdotool key Up Return
}

error_box_showing() { xdotool search --onlyvisible --name "^てくてくどけい\$" >/dev/null 2>&1; }

launcher=(env)

echo "start, START, confirm, the menu's end"
unpack "$build"
start_program
start_scene
# With no window manager to take them in, the hints stay as the clock wrote them: every workspace,
# by number and by the sticky state that other window managers read, and no taskbar or pager
# entry.
read -r scene _ < <(window_of_size_by_id 75x89) || fail "no 75 x 89 scene window"
[ "$(xprop -id "$scene" _NET_WM_DESKTOP | awk '{print $3}')" = 4294967295 ] ||
    fail "the scene does not ask for every workspace: $(xprop -id "$scene" _NET_WM_DESKTOP)"
for state in STICKY SKIP_TASKBAR SKIP_PAGER; do
    xprop -id "$scene" _NET_WM_STATE | grep -q "_NET_WM_STATE_$state" ||
        fail "the scene does not ask for $state: $(xprop -id "$scene" _NET_WM_STATE)"
done
choose_end_from_the_menu
for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
kill -0 "$program" 2>/dev/null && fail "still running 10 s after the menu's end"
wait "$program" && status=0 || status=$?
[ "$status" = 0 ] || fail "exit code $status"
lines=$(tr -cd '\n' <"$work/app/set.DATA" | wc -c)
[ "$lines" = 13 ] || fail "set.DATA has $lines lines"

# unzip leaves a Japanese archive's folder named in Shift_JIS, which the system cannot spell.
echo "a folder named in Shift_JIS: the clock loads and saves the set.DATA beside it"
unpack "$build"
mv "$work/app" "$work/$(printf '\x82\xc4\x82\xad\x82\xc4\x82\xad')"
ln -s "$(printf '\x82\xc4\x82\xad\x82\xc4\x82\xad')" "$work/app"
write_settings 1 300 200
start_program
press_start_and_confirm
read -r _ x y < <(window_of_size_by_id 75x75) || fail "no 75 x 75 scene: set.DATA beside it was not read"
[ "$x $y" = "300 200" ] || fail "the scene is at $x $y, not at the 300 200 of set.DATA beside it"
choose_from_the_menu 300 200 1
for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
kill -0 "$program" 2>/dev/null && fail "still running 10 s after the menu's end"
[ -n "$(sed -n 12p "$work/app/set.DATA" | tr -d '\r')" ] || fail "the end saved no set.DATA beside the program"
rm "$work/app"

echo "no sound server, no sound files, the clock an hour ahead and back"
unpack "$build"
rm -rf "$work/app/oto"
echo "+0" >"$work/shift"
export PULSE_SERVER=unix:$work/no-server
# A sanitizer build must let the time library load before its runtime.
launcher=(env LD_PRELOAD="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 | head -1)"
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
    FAKETIME_TIMESTAMP_FILE="$work/shift" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1)
start_program
start_scene
echo "+3600" >"$work/shift"
sleep 2
echo "-3600" >"$work/shift"
sleep 2
kill -0 "$program" 2>/dev/null || fail "ended on its own"
error_box_showing && fail "an error box showed"
end_program
unset PULSE_SERVER
launcher=(env)

# With no window manager the settings window is never active, so the start-up load has not run
# when a logout's signal comes: the save that the signal makes reads the file first.
echo "a signal before the start-up load keeps every setting"
kept=$(printf '0\r\n1\r\n1\r\n3\r\n1\r\n512\r\n384\r\n255\r\n\r\n7\r\n30\r\n2025\x94\x4e1\x8c\x8e2\x93\xfa\r\nOFF\r\n' |
    sha256sum)
for signal in TERM HUP INT; do
    unpack "$build"
    printf '0\r\n1\r\n1\r\n3\r\n1\r\n512\r\n384\r\n255\r\n\r\n7\r\n30\r\n2025\x94\x4e1\x8c\x8e2\x93\xfa\r\nOFF\r\n' \
        >"$work/app/set.DATA"
    start_program
    kill -"$signal" "$program"
    for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$program" 2>/dev/null && fail "still running 10 s after SIG$signal"
    wait "$program" && status=0 || status=$?
    [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal ended the program with $status"
    [ "$(sha256sum <"$work/app/set.DATA")" = "$kept" ] ||
        fail "SIG$signal before the start-up load changed set.DATA: $(tr '\r\n' ' |' <"$work/app/set.DATA")"
done

# A folder in set.DATA's place stops the save even for root, whom a read-only folder does not.
echo "set.DATA cannot be written: the end's save fails, the program goes on"
unpack "$build"
start_program
start_scene
rm "$work/app/set.DATA"
mkdir "$work/app/set.DATA"
choose_end_from_the_menu
sleep 1
kill -0 "$program" 2>/dev/null || fail "ended although the save failed"
error_box_showing || fail "no error box for the failed save"
echo "all passed"
