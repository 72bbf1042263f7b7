#!/usr/bin/env bash
# The clock on XWayland under the Wayland compositor of KDE (kwin) or GNOME (mutter), headless, as
# in a user's Plasma or GNOME session: beside a maximised window the scene comes up at its saved
# place and above it, moves by a hop and by MAIN画面の左上に移動, follows a drag by the compositor's
# own pointer, is saved by a left click and comes back there after a restart; the calendar and
# the notification panel show on top.
# usage: program-under-compositor.sh BUILD_DIR kwin|mutter POINTER_DRIVER
# Skips (exit 77), saying why, where the compositor or the pointer driver is not there.
set -euo pipefail
build=$(cd "$1" && pwd)
compositor=$2
driver=${3:-}
# shellcheck source=tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"

skip() {
    echo "SKIP: $*"
    exit 77
}

case $compositor in
kwin) server=kwin_wayland ;;
mutter) server=mutter ;;
*) fail "no such compositor: $compositor" ;;
esac
for program in "$server" Xwayland dbus-daemon wmctrl; do
    command -v "$program" >/dev/null || skip "$program is not installed (tools/setup.sh installs it)"
done
[ -x "$driver" ] || skip "the pointer driver was not built: its Wayland and D-Bus libraries were missing"
# XWayland listens in the X servers' common socket folder, which the compositor will not make.
if [ ! -d /tmp/.X11-unix ]; then
    mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || skip "/tmp/.X11-unix is missing and cannot be made"
fi

# A session of its own: runtime folder, session bus, compositor and its X display.
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$work/bus"
pids+=("$(sed -n 2p "$work/bus")")
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
export WAYLAND_DISPLAY=tekuteku-test-wayland

# A compositor that ended: refused by the machine (a container may refuse what it needs), which
# skips the test, or failed, which fails it.
compositor_running() {
    kill -0 "$compositor_pid" 2>/dev/null && return 0
    if grep -q "Operation not permitted" "$work/display.log"; then
        skip "$server may not run here: $(grep -m1 "Operation not permitted" "$work/display.log")"
    fi
    fail "$server ended; see its last words above"
}

start_kwin() {
    # Debian gives kwin_wayland a file capability that a container may refuse to grant; a copy
    # has none. Any client may use the fake input protocol only without the permission checks.
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    # KWin chooses the X display itself and tells it only to the programs it starts.
    # shellcheck disable=SC2016 # the variables are the started program's
    printf '#!/bin/sh\necho "$DISPLAY $XAUTHORITY" >"%s.new" && mv "%s.new" "%s"\n' \
        "$work/x-display" "$work/x-display" "$work/x-display" >"$work/tell-display"
    chmod +x "$work/tell-display"
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$work/kwin_wayland" --virtual --xwayland \
        --width 1920 --height 1080 --socket "$WAYLAND_DISPLAY" --no-lockscreen \
        --no-global-shortcuts "$work/tell-display" >"$work/display.log" 2>&1 &
    compositor_pid=$!
    pids+=("$compositor_pid")
    wait_for 60 "KWin's X display" kwin_told_display
    read -r DISPLAY XAUTHORITY <"$work/x-display" || true
    export DISPLAY
    if [ -n "${XAUTHORITY:-}" ]; then export XAUTHORITY; else unset XAUTHORITY; fi
}
kwin_told_display() { compositor_running && [ -s "$work/x-display" ]; }

start_mutter() {
    mutter --headless --virtual-monitor 1920x1080 --wayland --wayland-display "$WAYLAND_DISPLAY" \
        >"$work/display.log" 2>&1 &
    compositor_pid=$!
    pids+=("$compositor_pid")
    # Mutter chooses the X display itself and tells it in its log; its X authority is a file of
    # its own in the runtime folder.
    wait_for 60 "Mutter's X display" mutter_told_display
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/display.log" | head -1)
    wait_for 30 "Mutter's X authority file" mutter_wrote_authority
    export DISPLAY XAUTHORITY
}
mutter_wrote_authority() {
    XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -1)
    [ -n "$XAUTHORITY" ]
}
mutter_told_display() { compositor_running && grep -q "Using public X11 display" "$work/display.log"; }

x_display_answers() { xdpyinfo >/dev/null 2>&1; }

# The compositor's own pointer, through one run of the driver for the whole test.
start_pointer() {
    coproc pointer_driver { exec "$driver" "$compositor" 2>&1; }
    pids+=("$pointer_driver_PID")
    pointer_answer "its start"
}
pointer_answer() {
    local answer
    read -r -t 30 answer <&"${pointer_driver[0]}" || fail "the compositor's pointer did not answer to $1"
    [ "$answer" = ok ] || fail "the compositor's pointer, at $1: $answer"
}
pointer() {
    echo "$*" >&"${pointer_driver[1]}"
    pointer_answer "$*"
}

# The X window the compositor handed its pointer to at X,Y, and whether it is the one with that
# id or the frame around it (a child of the root window holding it).
pointer_window_holds() {
    local WINDOW root
    pointer move "$1" "$2"
    sleep 0.3
    eval "$(xdotool getmouselocation --shell)"
    [ "$WINDOW" = "$3" ] && return 0
    root=$(xwininfo -root | awk '/Window id/{print $4}')
    [ "$(printf '0x%x' "$WINDOW")" != "$root" ] &&
        xwininfo -tree -id "$WINDOW" 2>/dev/null | grep -q "$(printf '0x%x ' "$3")"
}
expect_on_top() {
    local id=$1 x=$2 y=$3 what=$4
    pointer_window_holds "$x" "$y" "$id" ||
        fail "$what is not on top at $x,$y: the compositor's pointer is on $(xdotool getmouselocation)"
}

# A normal window maximised over the whole screen, as a user's browser or editor: its id in
# $maximised.
maximised=""
start_maximised_window() {
    xmessage -name maximised-window -geometry 400x300+200+200 "a maximised window" \
        >/dev/null 2>&1 &
    pids+=($!)
    # shellcheck disable=SC2016 # evaluated by wait_for
    wait_for 60 "the window to maximise to show" eval \
        'maximised=$(xdotool search --onlyvisible --classname "^maximised-window\$" | head -1) &&
        [ -n "$maximised" ]'
    wmctrl -i -r "$maximised" -b add,maximized_vert,maximized_horz
    wait_for 30 "the window to maximise" maximised_window_is_wide
}
maximised_window_is_wide() {
    local width
    width=$(xwininfo -id "$maximised" | awk '/Width:/{print $2}')
    [ "$width" -ge 1800 ]
}

# The scene's X id as it shows at X,Y with that size.
scene=""
scene_at() { local place; place=$(window_of_size_by_id "$1") && [ "${place#* }" = "$2 $3" ] && scene=${place%% *}; }
expect_scene_at() {
    wait_for 30 "the $1 scene at $2,$3 ($4; last seen at $(window_of_size "$1" || echo nowhere))" \
        scene_at "$1" "$2" "$3"
}

# The scene above the maximised window, both in the stacking order and to the pointer.
expect_scene_above_maximised() {
    local stacking
    xprop -id "$scene" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the scene is not kept above"
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x')
    local mine theirs
    mine=$(grep -n -i "^$(printf '0x%x' "$scene")\$" <<<"$stacking" | cut -d: -f1)
    theirs=$(grep -n -i "^$(printf '0x%x' "$maximised")\$" <<<"$stacking" | cut -d: -f1)
    if [ -z "$mine" ] || [ -z "$theirs" ] || ((mine < theirs)); then
        fail "the scene is not above the maximised window in the stacking order: $stacking"
    fi
    expect_on_top "$scene" $(($1 + 37)) $(($2 + 20)) "$3: the scene"
}

# The scene on every workspace and out of the taskbar and the pager, as the compositor keeps it.
expect_on_every_workspace_without_a_taskbar_entry() {
    local state
    [ "$(xprop -id "$scene" _NET_WM_DESKTOP | awk '{print $3}')" = 4294967295 ] ||
        fail "$1: the scene is not on every workspace: $(xprop -id "$scene" _NET_WM_DESKTOP)"
    state=$(xprop -id "$scene" _NET_WM_STATE)
    for wanted in STICKY SKIP_TASKBAR SKIP_PAGER; do
        grep -q "_NET_WM_STATE_$wanted" <<<"$state" || fail "$1: the scene is not $wanted: $state"
    done
}

saved_place_is() { [ "$(saved_place)" = "$1 $2" ]; }

# START and the explanation's confirm in the settings window, clicked by the compositor's pointer.
# The settings window centres itself once it shows, and the compositor may place it first: the
# pointer waits until the window stands still, or its click lands where the window was.
settings_place=""
settings_window_settled() {
    local place
    place=$(window_geometry "てくてくどけい設定画面" | cut -d' ' -f2,3) || return 1
    [ -n "$place" ] && [ "$place" = "$settings_place" ] && return 0
    settings_place=$place
    return 1
}
press_start_and_confirm_by_pointer() {
    local x y
    settings_place=""
    wait_for 30 "the settings window to stand still" settings_window_settled
    read -r _ x y _ < <(window_geometry "てくてくどけい設定画面") || fail "no settings window"
    pointer move $((x + 128)) $((y + 23))
    pointer press
    pointer release
    sleep 0.4
    pointer move $((x + 240)) $((y + 10))
    pointer press
    pointer release
}

# The menu of the scene at X,Y, opened by an XTEST click, and its item that many places from its
# top. The compositor's pointer goes there first: where it rests elsewhere, the compositor may move
# XWayland's pointer back to it between XTEST's move and its click.
choose_from_the_scene_menu() {
    pointer move $(($1 + 37)) $(($2 + 30))
    choose_from_the_menu "$1" "$2" "$3" Down
}

# The visible window with that title, once it shows, in the middle of the screen: its id in
# $window and its centre in $cx,$cy.
expect_centred_window() {
    local x y w h
    read -r window x y w h < <(window_geometry "$1") || fail "no $1 window"
    cx=$((x + w / 2)) cy=$((y + h / 2))
    ((cx > 960 - 40 && cx < 960 + 40 && cy > 540 - 40 && cy < 540 + 40)) ||
        fail "the $1 window is not in the middle of the screen: its centre is at $cx,$cy"
}

echo "$compositor: start"
"start_$compositor"
wait_for 30 "the X display $DISPLAY to answer" x_display_answers
start_pointer
start_maximised_window

echo "$compositor: the scene at its saved place, above a maximised window"
unpack "$build"
write_settings 0 500 500
start_program
press_start_and_confirm_by_pointer
expect_scene_at 75x89 500 500 "after START"
expect_scene_above_maximised 500 500 "after START"
expect_on_every_workspace_without_a_taskbar_entry "after START"

echo "$compositor: a hop, 左上, a drag by the compositor's pointer, a left click that saves"
pointer move 565 460
pointer move 565 563 # into the hop zone at the lower right
expect_scene_at 75x89 650 500 "after the hop"
choose_from_the_scene_menu 650 500 3
expect_scene_at 75x89 0 0 "after MAIN画面の左上に移動"
pointer move 37 15
pointer press
for step in $(seq 10); do pointer move $((37 + 30 * step)) $((15 + 20 * step)); done
pointer release
expect_scene_at 75x89 300 200 "after the drag"
pointer move 337 260 # the lower half, where a press does not move the window
pointer press
pointer release
wait_for 30 "set.DATA to keep 300,200 after the left click" saved_place_is 300 200
end_program

echo "$compositor: a restart brings the scene back to its place, above the maximised window"
start_program
press_start_and_confirm_by_pointer
expect_scene_at 75x89 300 200 "after the restart"
expect_scene_above_maximised 300 200 "after the restart"

echo "$compositor: the calendar and the notification panel on top"
choose_from_the_scene_menu 300 200 6
expect_centred_window カレンダー
expect_on_top "$window" "$cx" "$cy" "the calendar"
wmctrl -i -c "$window"
wait_for 30 "the calendar to close" eval '! xdotool search --onlyvisible --name "^カレンダー\$" >/dev/null 2>&1'
choose_from_the_scene_menu 300 200 7
expect_scene_at 320x224 800 428 "with the notification panel"
expect_on_top "$scene" 960 540 "the notification panel"
kill "$program"
echo "all passed"
