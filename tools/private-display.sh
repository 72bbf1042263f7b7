# shellcheck shell=bash
# Sourced by the scripts that run the program on a private X display, as a person would use it.
# Gives: $work, a temporary folder removed at the end together with every process in $pids;
# fail MESSAGE; wait_for SECONDS WHAT COMMAND...; start_private_display WIDTHxHEIGHT;
# unpack BUILD_DIR, which puts the program, its sounds and its set.DATA into $work/app as a user
# would unpack them; start_program and start_scene, which run it from there and bring its scene
# window up; and the helpers below that find the program's windows and click into them.

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # Each gets up to 5 s to end before the folder goes: one still ending may write into it.
    for pid in "${pids[@]}"; do
        for _ in $(seq 100); do
            case $(ps -o stat= -p "$pid" 2>/dev/null) in "" | Z*) break ;; esac
            sleep 0.05
        done
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    cat "$work/log" >&2 || true
    if [ -f "$work/display.log" ]; then
        echo "the display server's last words:" >&2
        tail -n 30 "$work/display.log" >&2
    fi
    if [ -n "${program:-}" ]; then
        echo "the program: $(ps -o stat=,etime=,wchan= -p "$program" 2>/dev/null || echo "ended")" >&2
    fi
    if [ -n "${DISPLAY:-}" ]; then
        echo "the windows on the display:" >&2
        xwininfo -root -tree 2>/dev/null | grep -E '^ +0x' >&2 || true
    fi
    exit 1
}

# Waits up to SECONDS for the command to succeed; fails naming WHAT it waited for.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "waited ${seconds} s for $what"
        sleep 0.1
    done
}

# shellcheck source=tools/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# The display for the program, the real X11 platform rather than the tests' offscreen one, and a
# runtime folder of its own, so that a clock the user already runs holds no lock on this one.
start_private_display() {
    local started=yes
    start_xvfb "$1" /dev/null || started=no
    pids+=("$server_pid")
    [ "$started" = yes ] || fail "no X display"
    export DISPLAY=$display
    unset QT_QPA_PLATFORM
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # A session bus that leads nowhere: with none at all, the D-Bus library launches a bus daemon
    # of its own where dbus-x11 is installed, which outlives the program and which no test ends.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
}

unpack() {
    rm -rf "$work/app"
    mkdir -p "$work/app"
    cp "$1/tekuteku" "$1/set.DATA" "$work/app/"
    cp -r "$1/oto" "$work/app/"
}

# The client area of the clock's visible window with that title, as "ID X Y WIDTH HEIGHT", once it
# shows. Its class tells it from a frame that bears the same title: Mutter 48 draws the frames in a
# client of its own, mutter-x11-frames, which names each frame after the window inside.
window_geometry() {
    local id=""
    for _ in $(seq 300); do
        id=$(grep -Fx -f <(xdotool search --onlyvisible --class "^tekuteku\$" 2>/dev/null) \
            <(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) | head -1) &&
            [ -n "$id" ] && break
        sleep 0.05
    done
    [ -n "$id" ] || return 1
    xwininfo -id "$id" | awk -v id="$id" '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print id, x, y, w, h}'
}

# The program's window of that size (as "75x89"), as "ID X Y" of its client area, once it shows.
window_of_size_by_id() {
    local id place
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --class tekuteku 2>/dev/null); do
            place=$(xwininfo -id "$id" | awk -v size="$1" '/Absolute upper-left X/{x=$4}
                /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
                END{if (w "x" h == size) print x, y}')
            [ -n "$place" ] && echo "$id $place" && return 0
        done
        sleep 0.05
    done
    return 1
}

# The client area of the program's window of that size, as "X Y", once it shows.
window_of_size() {
    local place
    place=$(window_of_size_by_id "$1") || return 1
    echo "${place#* }"
}

click() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click "${3:-1}"; sleep 0.3; }

# A window manager, as a desktop has one: it frames, places and moves the windows itself. Openbox
# unless a command is given. It announces itself before it reads its first event, and a window
# mapped in between was now and then never framed nor shown on a loaded machine: it is ready once
# it has framed a probe window.
start_window_manager() {
    if (($#)); then
        "$@" >"$work/window-manager.log" 2>&1 &
    else
        openbox --sm-disable >/dev/null 2>&1 &
    fi
    pids+=($!)
    local probe framed
    wait_for 60 "the window manager to announce itself" window_manager_announced
    for _ in 1 2 3 4 5; do
        xmessage -name window-manager-probe -geometry +0+0 probe >/dev/null 2>&1 &
        probe=$!
        framed=no
        for _ in $(seq 40); do
            probe_framed && framed=yes && break
            sleep 0.05
        done
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        [ "$framed" = yes ] && return 0
    done
    fail "the window manager does not frame windows"
}

window_manager_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Whether the window manager has put the probe window into a frame of its own.
probe_framed() {
    local id root parent
    id=$(xdotool search --classname '^window-manager-probe$' 2>/dev/null | head -1)
    [ -n "$id" ] || return 1
    root=$(xwininfo -root | awk '/Window id/{print $4}')
    parent=$(xwininfo -children -id "$id" 2>/dev/null | awk '/Parent window id/{print $4}')
    [ -n "$parent" ] && [ "$parent" != "$root" ]
}

# Writes set.DATA into $work/app: the digital clock shown (0) or hidden (1), the scene at X,Y, and
# the notification's hour, 12 unless given, which START arms at minute 0.
write_settings() {
    printf '1\r\n%s\r\n0\r\n1\r\n1\r\n%s\r\n%s\r\n15793151\r\n\r\n%s\r\n0\r\n\r\nOFF\r\n' "$1" "$2" "$3" \
        "${4:-12}" >"$work/app/set.DATA"
}

# The scene's place from set.DATA, as "X Y".
saved_place() { sed -n '6p;7p' "$work/app/set.DATA" | tr -d '\r' | paste -sd' '; }

# Opens the scene's menu (a right click in its middle) and chooses the item that many places above
# its end: 1 is "終了", 3 "設定画面", 4 "おしらせタイマー"; with Down as a fourth argument, that
# many places from its top: 3 is "MAIN画面の左上に移動", 6 "カレンダー".
# On a busy machine the menu may show well after the click: the keys wait for it, and a click that
# opened nothing is tried again.
choose_from_the_menu() {
    local steps=() before
    for _ in $(seq "$3"); do steps+=("${4:-Up}"); done
    for _ in 1 2 3; do
        before=$(visible_windows)
        click $(($1 + 37)) $(($2 + 30)) 3
        for _ in $(seq 100); do
            if [ "$(visible_windows)" -gt "$before" ]; then
                xdotool key "${steps[@]}" Return
                sleep 0.3
                return 0
            fi
            sleep 0.05
        done
    done
    fail "the menu did not open"
}

visible_windows() { xdotool search --onlyvisible --class tekuteku 2>/dev/null | wc -l; }

# Drags the window by its upper half from X,Y by DX,DY, in small steps as a hand would.
drag_by() {
    xdotool mousemove $(($1 + 37)) $(($2 + 15))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    local step
    for step in $(seq 10); do
        xdotool mousemove $(($1 + 37 + $3 * step / 10)) $(($2 + 15 + $4 * step / 10))
        sleep 0.03
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
}

# Runs the program unpacked in $work/app (or $program_file there, when set), through the command
# in the array launcher if one is set, with its output in $work/log and its process id in
# $program, and waits for its settings window. Now and then, on a loaded machine, a window
# manager that has only just started never maps the program's first window (it stays a bare,
# unmapped child of the root window, while the program waits idle); a user's window manager has
# long been running. Such a start is ended and tried again, and said so.
start_program() {
    local attempt
    for attempt in 1 2 3; do
        # shellcheck disable=SC2154 # launcher is the caller's, when it sets one
        (cd "$work/app" && exec ${launcher[@]+"${launcher[@]}"} "${program_file:-./tekuteku}") \
            >"$work/log" 2>&1 &
        program=$!
        pids+=("$program")
        window_geometry "てくてくどけい設定画面" >/dev/null && return 0
        echo "start $attempt: the settings window did not show; starting again" >&2
        end_program
    done
    fail "no settings window"
}

# Ends the program that start_program started, and what it started itself (the program under a
# tracer), by their ids; gives it 10 s to end, then kills it.
end_program() {
    local started
    started=$(pgrep -P "$program" | paste -sd' ') || true
    # shellcheck disable=SC2086 # one id a word
    kill "$program" $started 2>/dev/null || true
    for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$program" 2>/dev/null; then
        echo "the program did not end within 10 s of SIGTERM: killing it" >&2
        # shellcheck disable=SC2086
        kill -KILL "$program" $started 2>/dev/null || true
    fi
    wait "$program" 2>/dev/null || true
}

# START and the explanation's confirm in the settings window.
press_start_and_confirm() {
    local id w h
    read -r id _ _ w h < <(window_geometry "てくてくどけい設定画面") || fail "no settings window"
    [ "$w $h" = "353 163" ] || fail "settings window is $w x $h"
    press_start "$id"
    sleep 0.4
    press_confirm_and_start "$id"
    sleep 0.4
}

# START, the explanation's confirm, and the compact scene window.
start_scene() {
    press_start_and_confirm
    window_of_size 75x89 >/dev/null || fail "no 75 x 89 scene window"
}
