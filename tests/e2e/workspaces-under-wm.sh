#!/usr/bin/env bash
# The clock on every workspace under a window manager with two: the scene stays in sight when the
# user switches, also after it was hidden and shown again, and the settings window, the calendar
# and the notification panel show on the workspace the user is on.
# usage: workspaces-under-wm.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
# shellcheck source=tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"
command -v wmctrl >/dev/null || { echo "SKIP: wmctrl is not installed (tools/desktop-test-packages.sh)"; exit 77; }
start_private_display 1280x800
start_window_manager

every_workspace=4294967295

workspace_count_is() { [ "$(xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{print $3}')" = "$1" ]; }
current_workspace() { xprop -root _NET_CURRENT_DESKTOP | awk '{print $3}'; }
workspace_is() { [ "$(current_workspace)" = "$1" ]; }
switch_to_workspace() {
    wmctrl -s "$1"
    wait_for 30 "the switch to workspace $1" workspace_is "$1"
}
workspace_of() { xprop -id "$1" _NET_WM_DESKTOP | awk '{print $3}'; }

# The scene of that size in sight at X,Y, on every workspace as the window manager sees it.
expect_scene_everywhere() {
    local id place
    place=$(window_of_size_by_id "$1") || fail "$3: no $1 scene in sight on workspace $(current_workspace)"
    read -r id x y <<<"$place"
    [ "$x $y" = "$2" ] || fail "$3: the scene is at $x $y, not at $2"
    [ "$(workspace_of "$id")" = "$every_workspace" ] ||
        fail "$3: the scene is on workspace $(workspace_of "$id") only"
    # Openbox keeps a window on every workspace by the workspace hint alone: it has no sticky state.
    if xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_STICKY; then
        xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_STICKY || fail "$3: the scene is not sticky"
    fi
}

# The window with that title in sight on the workspace the user is on.
expect_on_this_workspace() {
    local id
    read -r id _ < <(window_geometry "$1") || fail "no $1 window in sight on workspace $(current_workspace)"
    [ "$(workspace_of "$id")" = "$(current_workspace)" ] ||
        fail "the $1 window is on workspace $(workspace_of "$id"), the user on $(current_workspace)"
}

wmctrl -n 2
wait_for 30 "two workspaces" workspace_count_is 2

echo "the scene on both workspaces"
unpack "$build"
write_settings 0 500 500
start_program
press_start_and_confirm
expect_scene_everywhere 75x89 "500 500" "after START"
switch_to_workspace 1
expect_scene_everywhere 75x89 "500 500" "on the second workspace"

echo "設定画面 and START on the second workspace: the settings window there, the scene everywhere"
choose_from_the_menu 500 500 3
expect_on_this_workspace "てくてくどけい設定画面"
read -r settings _ < <(window_geometry "てくてくどけい設定画面") || fail "no settings window"
press_start "$settings"
switch_to_workspace 0
expect_scene_everywhere 75x89 "500 500" "after START, back on the first workspace"

echo "the calendar on the workspace the user is on"
switch_to_workspace 1
choose_from_the_menu 500 500 6 Down
expect_on_this_workspace カレンダー
read -r calendar _ < <(window_geometry カレンダー) || fail "no calendar"
wmctrl -i -c "$calendar"
wait_for 30 "the calendar to close" eval '! xdotool search --onlyvisible --name "^カレンダー\$" >/dev/null 2>&1'

echo "the notification panel in the scene, on both workspaces"
choose_from_the_menu 500 500 7 Down
expect_scene_everywhere 320x224 "480 288" "with the notification panel"
switch_to_workspace 0
expect_scene_everywhere 320x224 "480 288" "with the notification panel, on the first workspace"
kill "$program"
echo "all passed"
