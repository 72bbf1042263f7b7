#!/usr/bin/env bash
# The calendar of the real program on a private X display with a window manager and a tray, as a
# person meets it: it shows in front of the clock's always-on-top windows, and while it shows, the
# menu of the scene and of the tray icon stays usable, so that choosing "カレンダー" again is
# refused with an error box and leaves the calendar open.
# usage: calendar-under-xvfb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
# shellcheck source=tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"
start_private_display 1280x800
start_window_manager
trayer --edge top --align right --widthtype request --heighttype pixel --height 24 \
    --SetDockType true >/dev/null 2>&1 &
pids+=($!)
# As on a desktop, the tray is up before the clock starts.
for _ in $(seq 400); do xdotool search --onlyvisible --class trayer >/dev/null 2>&1 && break; sleep 0.05; done
xdotool search --onlyvisible --class trayer >/dev/null 2>&1 || fail "the tray did not start"

# Whether the window lies inside the tray.
in_tray() {
    local window=$1 root
    root=$(xwininfo -root | awk '/Window id/{print $4}')
    while window=$(xwininfo -children -id "$window" | awk '/Parent window id/{print $4}') &&
        [ "$window" != "$root" ]; do
        xprop -id "$window" WM_CLASS 2>/dev/null | grep -q '"trayer"' && return 0
    done
    return 1
}

# The tray icon's window and its middle, as "ID X Y", once the tray holds it.
tray_icon() {
    local id
    for _ in $(seq 100); do
        for id in $(xdotool search --class tekuteku 2>/dev/null); do
            in_tray "$id" && xwininfo -id "$id" | awk -v id="$id" '/Absolute upper-left X/{x=$4}
                /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
                END{print id, int(x + w / 2), int(y + h / 2)}' && return 0
        done
        sleep 0.05
    done
    return 1
}

# Whether a popup menu of the program is on the screen within a second: a window that the window
# manager leaves alone, as it leaves the tray icon.
menu_showing() {
    local id
    for _ in $(seq 20); do
        for id in $(xdotool search --onlyvisible --class tekuteku 2>/dev/null); do
            [ "$id" != "$tray" ] && xwininfo -id "$id" | grep -q "Override Redirect State: yes" &&
                return 0
        done
        sleep 0.05
    done
    return 1
}

# The menu opens below the pointer, which lights no item: from its end, "カレンダー" is the
# fifth item up and "おしらせタイマー" the fourth.
choose_from_menu() {
    menu_showing || fail "no menu to choose from"
    local ups
    for ((ups = 0; ups < $1; ups++)); do xdotool key Up; done
    xdotool key Return
    sleep 0.3
}

# Whether the first window lies above the second in the window manager's stacking order.
stacked_above() {
    xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x' |
        while read -r id; do echo $((id)); done | awk -v upper="$1" -v lower="$2" '
            $1 == upper {u = NR} $1 == lower {l = NR} END {exit !(u && l && u > l)}'
}

error_box_showing() { xdotool search --onlyvisible --name "^てくてくどけい\$" >/dev/null 2>&1; }

unpack "$build"
start_program
start_scene
read -r tray tx ty < <(tray_icon) || fail "no tray icon"
read -r sx sy < <(window_of_size 75x89)

echo "the calendar from the scene's menu, then the scene's menu again"
click $((sx + 37)) $((sy + 30)) 3
choose_from_menu 5
read -r calendar _ < <(window_geometry "カレンダー") || fail "no calendar"
click $((sx + 37)) $((sy + 30)) 3
menu_showing || fail "the scene's menu does not open while the calendar shows"
xdotool key Escape
xdotool windowactivate --sync "$calendar"
xdotool key alt+F4 # the window manager's close, as the close box does
for _ in $(seq 40); do xdotool search --onlyvisible --name "^カレンダー\$" >/dev/null || break; sleep 0.05; done

echo "the notification panel and the calendar from the tray's menu, then the tray's menu again"
click "$tx" "$ty" 3
choose_from_menu 4
window_of_size 320x224 >/dev/null || fail "no notification panel"
scene=$(xdotool search --onlyvisible --class tekuteku | while read -r id; do
    xwininfo -id "$id" | grep -q "Width: 320" && xwininfo -id "$id" | grep -q "Height: 224" &&
        echo "$id" && break
done)
click "$tx" "$ty" 3
choose_from_menu 5
read -r calendar _ < <(window_geometry "カレンダー") || fail "no calendar"
stacked_above "$calendar" "$scene" || fail "the calendar shows behind the notification panel"
click "$tx" "$ty" 3
choose_from_menu 5
for _ in $(seq 40); do error_box_showing && break; sleep 0.05; done
error_box_showing || fail "choosing the open calendar again shows no error box"
xdotool key Return
sleep 0.3
xdotool search --onlyvisible --name "^カレンダー\$" >/dev/null || fail "the calendar closed"
echo "all passed"
