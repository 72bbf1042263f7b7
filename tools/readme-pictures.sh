#!/usr/bin/env bash
# Makes the README's pictures: the scene in the four seasons at the three times of day, drawn by
# the renderer, and the windows as a person sees them, shot on a private X display with the clock
# stopped at a fixed moment, so that every run draws the same pictures. The program runs from a
# copy in a temporary folder: nothing in the build folder changes.
# usage: tools/readme-pictures.sh [BUILD_DIR [OUT_DIR]]    (defaults: build, docs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$root/docs}
mkdir -p "$out"
out=$(cd "$out" && pwd)

"$root/tools/install-packages.sh" xvfb openbox imagemagick faketime x11-utils xdotool
# The pictures show the clock as its users meet it, in a Japanese locale.
"$root/tools/japanese-locale.sh"

echo "the scene, drawn by the renderer"
# The day and the night start with the airplane or the UFO in the sky, the evening with the
# crow; an even number of ticks shows the first animation frame.
seasons=(spring summer autumn winter)
days=(2024-04-09 2024-07-20 2024-10-15 2025-01-20)
phases=("day 09:30:00 46" "evening 17:20:00 24" "night 21:40:00 46")
mkdir -p "$out/scene"
for i in 0 1 2 3; do
    for phase in "${phases[@]}"; do
        read -r name time ticks <<<"$phase"
        "$build/tekuteku-render" --at "${days[$i]} $time" --ticks "$ticks" --scale 3 \
            --out "$out/scene/${seasons[$i]}-$name.png" 2>/dev/null
    done
done

# shellcheck source=tools/private-display.sh
source "$root/tools/private-display.sh"
start_private_display 1024x768
start_window_manager

unpack "$build"
# The clock stands still at the moment in this file until the file says another.
now() { echo "2024-05-03 $1" >"$work/time"; }
now 09:34:00
(
    cd "$work/app"
    unset QT_QPA_PLATFORM
    # No sound: the sound server is a socket that is not there.
    exec env LANG=ja_JP.UTF-8 XDG_RUNTIME_DIR="$work/runtime" PULSE_SERVER="unix:$work/none" \
        LD_PRELOAD="$(find /usr/lib -path '*/faketime/libfaketimeMT.so.1' | head -1)" \
        FAKETIME_TIMESTAMP_FILE="$work/time" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
        ./tekuteku
) >"$work/log" 2>&1 &
pids+=($!)

# Out of the way of every window, so that nothing shows a hover.
park_pointer() { xdotool mousemove 1020 760; sleep 0.5; }

# The walker on the notification panel steps between two pictures; over a few seconds the shot
# sees both and keeps the same one on every run, so that an unchanged window gives an unchanged
# picture.
shoot() {
    local name=$1 x=$2 y=$3 w=$4 h=$5 i
    mkdir -p "$work/shots"
    rm -f "$work/shots/"*
    for i in $(seq 20); do
        import -window root -crop "${w}x$h+$x+$y" +repage "$work/shots/$i.png"
        sleep 0.15
    done
    local first
    first=$(for f in "$work/shots/"*.png; do echo "$(identify -format '%#' "$f") $f"; done |
        sort | head -1 | cut -d' ' -f2)
    # Without the time of the shot in the file, an unchanged picture leaves the file unchanged.
    convert "$first" -strip -define png:exclude-chunk=date,time "$out/$name.png"
    echo "  $name.png: ${w} x $h"
}

# The same with the frame the window manager drew around the client area.
shoot_framed() {
    local name=$1 id=$2 x=$3 y=$4 w=$5 h=$6 left right top bottom
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | tr -d ',' |
        awk '{print $3, $4, $5, $6}')
    shoot "$name" $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

echo "the windows, shot on display $DISPLAY"
read -r id x y w h < <(window_geometry "てくてくどけい設定画面") || fail "no settings window"
[ "$w $h" = "353 163" ] || fail "the settings window is $w x $h"
park_pointer
shoot_framed settings-window "$id" "$x" "$y" "$w" "$h"

press_start "$id" # the first START of a run explains the controls
sleep 0.3
park_pointer
shoot_framed usage-explanation "$id" "$x" "$y" "$w" "$h"

press_confirm_and_start "$id"
sleep 0.3
read -r sx sy < <(window_of_size 75x89) || fail "no 75 x 89 scene window"

# The menu opens 10 pixels below the pointer, which stays above it and so lights no item; from
# its end, "カレンダー" is the fourth item up and "おしらせタイマー" the third.
open_menu() { click $((sx + 37)) $((sy + 30)) 3; }
menu_size() {
    local id
    for id in $(xdotool search --onlyvisible --class tekuteku 2>/dev/null); do
        xwininfo -id "$id" | awk -v x=$((sx + 37)) -v y=$((sy + 40)) '/Absolute upper-left X/{l=$4}
            /Absolute upper-left Y/{t=$4} /Width:/{w=$2} /Height:/{h=$2}
            END{if (l == x && t == y) print w, h}'
    done
}
open_menu
read -r w h < <(menu_size) || fail "no menu below the pointer"
shoot popup-menu $((sx + 37)) $((sy + 40)) "$w" "$h"
xdotool key Escape
sleep 0.3

open_menu
xdotool key Up Up Up Up Up Return
read -r id x y w h < <(window_geometry "カレンダー") || fail "no calendar window"
park_pointer
shoot_framed calendar-window "$id" "$x" "$y" "$w" "$h"
xdotool key alt+F4 # the window manager's close, as the close box does
sleep 0.5

open_menu
xdotool key Up Up Up Up Return
read -r px py < <(window_of_size 320x224) || fail "no notification panel"
park_pointer
shoot notification-panel "$px" "$py" 320 224

# Arm 9:35 on the panel, typed into the edit fields of the two boxes, and let the clock reach it.
type_into() {
    click "$1" "$2"
    xdotool key ctrl+a
    xdotool type "$3"
    sleep 0.3
}
type_into $((px + 51 + 8)) $((py + 67 + 10)) 9
type_into $((px + 105 + 8)) $((py + 68 + 10)) 35
click $((px + 220 + 18)) $((py + 67 + 10)) # "登録"
window_of_size 75x89 >/dev/null || fail "the panel did not close on arming"
now 09:35:00
read -r px py < <(window_of_size 320x224) || fail "the notification did not fire"
park_pointer
shoot notification-fired "$px" "$py" 320 224
