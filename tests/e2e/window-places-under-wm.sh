#!/usr/bin/env bash
# The clock keeps its place under a real window manager: through the settings window and START,
# the notification panel and its 登録, a notification that fires and its OK, and drags, which move
# it by exactly the pointer's travel. Each sequence runs several rounds: the window manager and the
# program race, and a fault showed in one round out of four.
# usage: window-places-under-wm.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-5}
# shellcheck source=tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"
start_private_display 1920x1080
start_window_manager

settings_then_start() {
    local id
    choose_from_the_menu "$1" "$2" 3
    read -r id _ _ _ _ < <(window_geometry "てくてくどけい設定画面") || fail "no settings window"
    press_start "$id"
    sleep 0.4
}

# The scene of that size at X,Y, once the ticks have settled its size.
expect_scene_at() {
    sleep 1
    local place
    place=$(window_of_size "$1") || fail "$4: no $1 scene window"
    [ "$place" = "$2 $3" ] || fail "$4: the clock is at $place, not at $2 $3"
}

# Clicks at X,Y in the notification panel once it has settled: a firing panel shows where the
# scene was and then moves to the middle of the screen.
press_in_panel() {
    local place settled=""
    for _ in $(seq 20); do
        place=$(window_of_size 320x224) || fail "$3: no notification panel"
        [ "$place" = "$settled" ] && break
        settled=$place
        sleep 0.3
    done
    read -r px py <<<"$place"
    click $((px + $1)) $((py + $2))
}

echo "digital clock hidden: the panel's 登録, a drag, 設定画面 and START, $rounds rounds"
unpack "$build"
write_settings 1 500 500
start_program
press_start_and_confirm
expect_scene_at 75x75 500 500 "after START"
left=500
for round in $(seq "$rounds"); do
    choose_from_the_menu "$left" "$left" 4
    press_in_panel 238 77 "round $round"
    expect_scene_at 75x75 "$left" "$left" "round $round, after 登録"
    drag_by "$left" "$left" 10 10
    left=$((left + 10))
    expect_scene_at 75x75 "$left" "$left" "round $round, after the drag"
    settings_then_start "$left" "$left"
    expect_scene_at 75x75 "$left" "$left" "round $round, after 設定画面 and START"
    [ "$(saved_place)" = "$left $left" ] || fail "round $round: set.DATA says $(saved_place)"
done
end_program

echo "digital clock shown: a notification fires, OK, 設定画面 and START, it fires again, OK, a drag"
for round in $(seq "$rounds"); do
    unpack "$build"
    write_settings 0 400 400
    launcher=(env LD_PRELOAD="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 | head -1)"
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
        FAKETIME="@2024-05-03 11:59:57" FAKETIME_DONT_FAKE_MONOTONIC=1)
    start_program
    press_start_and_confirm
    press_in_panel 239 77 "round $round, the first firing"
    expect_scene_at 75x89 400 400 "round $round, after OK"
    settings_then_start 400 400
    press_in_panel 239 77 "round $round, the firing right after START"
    expect_scene_at 75x89 400 400 "round $round, after the second OK"
    drag_by 400 400 10 10
    expect_scene_at 75x89 410 410 "round $round, after the drag"
    end_program
done
echo "a place off every screen is brought onto it at start-up; SIGTERM, as at logout, saves a drag"
unpack "$build"
write_settings 0 5000 300
launcher=(env)
start_program
press_start_and_confirm
expect_scene_at 75x89 1845 300 "started at 5000,300"
drag_by 1845 300 -100 10
expect_scene_at 75x89 1745 310 "after the drag"
kill -TERM "$program"
for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
kill -0 "$program" 2>/dev/null && fail "still running 10 s after SIGTERM"
wait "$program" && status=0 || status=$?
[ "$status" = 143 ] || fail "SIGTERM ended the program with status $status, not as the signal does"
[ "$(saved_place)" = "1745 310" ] || fail "after SIGTERM, set.DATA says $(saved_place)"
echo "all passed"
