#!/usr/bin/env bash
# Sets the running clock beside `xclock -digital -update 1`, a bare Qt window that shows one
# Japanese label, and the floor program (bench_floor_window: the clock's scene and readout drawn
# by one QWindow with a backing store, no widgets), and prints medians over a few rounds as
# Markdown tables. The same bare window with its label set every second shows the least that a
# Qt Widgets readout costs. During each client's CPU window bench_damage_count counts the visible
# updates on its display, so that the CPU and the wake-ups are also told per visible update.
#
#   bench/side-by-side.sh [--rounds N] [--window SECONDS] [--settle SECONDS] [--launches N]
#
#   --rounds    rounds to take the medians over (3)
#   --window    length of the CPU, wake-up and visible-update window (60 s)
#   --settle    time from a client's steady state to its memory reading and its window (10 s)
#   --launches  start-ups timed per client and round (5)
#
# The goals: client+server CPU at most 1.05 times the floor program's; CPU per visible update at
# most xclock's; at most one wake-up (voluntary context switch) per visible update; private memory
# (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) at most 1.2 times the bare window's;
# start-up at most 1.2 times the bare window's.
#
# Each client runs alone on its own Xvfb display without a window manager, so that its X server's
# CPU time is the server's work for that client alone, and so that the root window reports the
# client's first map (bench_first_map times start-up by that event). The clock runs from a copy of
# the program folder with its own set.DATA: digital clock shown, talking clock off (its sounds
# would come at random moments and the display has no sound server), placed at the top-left.
# A second pass starts the clock and the bare window as on a GNOME desktop, with the Qt GTK
# platform theme installed, to show what that theme costs in memory and start-up.
#
# Installs what it needs (as root or through sudo) and builds the programs it starts into build/.
# Not a test: CTest never runs it, and its figures depend on the machine and on what else runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

rounds=3
window=60
settle=10
launches=5
while (($#)); do
    case $1 in
    --rounds) rounds=$2 ;;
    --window) window=$2 ;;
    --settle) settle=$2 ;;
    --launches) launches=$2 ;;
    -h | --help)
        sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "unknown option: $1 (see --help)" >&2
        exit 2
        ;;
    esac
    shift 2
done

source tools/build-packages.sh
# The fonts of a typical desktop: with many fonts installed, finding the one that draws a glyph
# costs a program that leaves it to the font fallback.
desktop_fonts=(fonts-noto-core fonts-noto-cjk fonts-ipafont-gothic fonts-ipafont-mincho
    fonts-dejavu-core fonts-urw-base35 fonts-hack fonts-droid-fallback)
tools/install-packages.sh "${clock_packages[@]}" "${test_packages[@]}" x11-apps xdotool qt6-gtk-platformtheme \
    "${desktop_fonts[@]}"

if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --parallel 2 \
    --target tekuteku tekuteku_sounds bench_first_map bench_bare_window bench_floor_window \
    bench_damage_count >/dev/null

work=$(mktemp -d /tmp/tekuteku-side-by-side.XXXXXX)
# Clients are children of their bench_first_map, not of this shell: each is ended on the way out
# only while that helper is still its parent, so that no recycled process id is hit.
declare -A helper_of_client
cleanup() {
    local pid
    for pid in "${!helper_of_client[@]}"; do
        if [ "$(awk '{ print $4 }' /proc/"$pid"/stat 2>/dev/null)" = "${helper_of_client[$pid]}" ]; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    for pid in $(jobs -p); do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The clock keeps set.DATA and oto/ beside the program, so it runs from a folder of its own.
clock_folder=$work/clock
mkdir -p "$clock_folder" "$work/runtime"
chmod 700 "$work/runtime"
cp build/tekuteku "$clock_folder/"
cp -r build/oto "$clock_folder/oto"
printf '%s\r\n' 0 0 0 1 1 0 0 15793151 '' 12 0 '' OFF >"$clock_folder/set.DATA"

first_map=$root/build/bench/bench_first_map
bare_window=$root/build/bench/bench_bare_window
damage_count=$root/build/bench/bench_damage_count
clients=(clock xclock bare ticking floor)
declare -A command_of=(
    [clock]="$clock_folder/tekuteku"
    [xclock]="xclock -digital -update 1"
    [bare]="$bare_window"
    [ticking]="$bare_window --tick"
    [floor]="$root/build/bench/bench_floor_window"
)
declare -A title_of=(
    [clock]="our program (tekuteku)"
    [xclock]="xclock -digital -update 1"
    [bare]="bare Qt window (QLabel)"
    [ticking]="bare Qt window, label set every second"
    [floor]="floor program (QWindow + QBackingStore)"
)

# A desktop-neutral environment, the same for every client: no theme, scale or session bus of
# whoever runs the script. The bus named is not there, so that no client has one started for it
# through dbus-launch where that is installed.
client_env=(env -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP -u DESKTOP_SESSION
    -u XDG_SESSION_TYPE -u WAYLAND_DISPLAY
    -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR
    -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/bus")

# shellcheck source=tools/xvfb.sh
source tools/xvfb.sh

start_display() {
    start_xvfb 1280x1024 "$work/xvfb.log" || exit 1
}

stop_pid() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Starts a client through bench_first_map; sets `client_pid`, `helper_pid` and `startup_ms`.
# The helper reports on a pipe, so this returns as soon as the first window is mapped. A helper
# that could not connect to the display has started nothing and is tried again: on a machine
# shared with other X servers a connection now and then fails, for any client alike.
launch() {
    local display=$1 desktop=$2
    shift 2
    local pipe=$work/first-map.pipe
    local desktop_env=()
    if [ -n "$desktop" ]; then
        desktop_env=(XDG_CURRENT_DESKTOP="$desktop")
    fi
    local report word attempt
    for attempt in 1 2 3 4 5; do
        rm -f "$pipe"
        mkfifo "$pipe"
        "${client_env[@]}" DISPLAY="$display" "${desktop_env[@]}" "$first_map" "$@" \
            >"$pipe" 2>>"$work/clients.log" &
        helper_pid=$!
        exec {report}<"$pipe"
        if read -r word client_pid <&"$report"; then
            break
        fi
        exec {report}<&-
        wait "$helper_pid" 2>/dev/null || true
        if ((attempt == 5)); then
            echo "could not start $*; see $work/clients.log" >&2
            exit 1
        fi
        sleep 0.2
    done
    helper_of_client[$client_pid]=$helper_pid
    read -r word startup_ms <&"$report" || {
        echo "$* mapped no window; see $work/clients.log" >&2
        exit 1
    }
    exec {report}<&-
}

stop_client() {
    kill "$client_pid" 2>/dev/null || true
    wait "$helper_pid" 2>/dev/null || true
    unset "helper_of_client[$client_pid]"
}

# Clicks START, then "確認して　ＳＴＡＲＴ" on the usage explanation that the first START shows,
# until the settings window hides. The clicks go to the two buttons' places in the window; a
# click that comes before the window takes input is simply repeated.
start_scene() {
    local display=$1 settings attempt tries
    settings=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible \
        --name '^てくてくどけい設定画面$' | head -n1)
    for attempt in 1 2 3 4 5; do
        DISPLAY=$display press_start "$settings"
        sleep 0.3
        DISPLAY=$display press_confirm_and_start "$settings"
        for tries in 1 2 3 4 5 6 7 8 9 10; do
            if ! DISPLAY=$display xdotool search --onlyvisible --name '^てくてくどけい設定画面$' \
                >/dev/null; then
                # The pointer waits in the far corner, away from the scene and its hot zones.
                DISPLAY=$display xdotool mousemove 1279 1023
                return 0
            fi
            sleep 0.2
        done
    done
    echo "the settings window did not hand over to the scene on $display" >&2
    exit 1
}

cpu_seconds() { # on-CPU time of all threads, from the scheduler's nanosecond counts
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.6f", s / 1e9 }'
}
voluntary_switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
status_kb() { awk -v key="$2:" '$1 == key { print $2 }' /proc/"$1"/status; }
# Memory that is the client's own: what its threads wrote and what it alone maps, without the
# shared libraries' pages that other programs share.
private_kb() {
    awk '$1 == "Private_Clean:" || $1 == "Private_Dirty:" { s += $2 } END { print s + 0 }' \
        /proc/"$1"/smaps_rollup
}

record() { # client metric value
    echo "$3" >>"$work/$1.$2"
}

# One client's steady run, in the background: memory after the settle time, then CPU, wake-ups
# and visible updates over the window, then the peak memory. Per-update figures are kept only for
# clients that update their window at all.
measure_steady() {
    local name=$1 pid=$2 server=$3 display=$4
    sleep "$settle"
    record "$name" rss "$(status_kb "$pid" VmRSS)"
    record "$name" private "$(private_kb "$pid")"
    DISPLAY=$display "$damage_count" "$window" >"$work/$name.count" &
    local counter=$!
    local cpu0 server0 switches0
    cpu0=$(cpu_seconds "$pid")
    server0=$(cpu_seconds "$server")
    switches0=$(voluntary_switches "$pid")
    sleep "$window"
    local cpu1 server1 switches1
    cpu1=$(cpu_seconds "$pid")
    server1=$(cpu_seconds "$server")
    switches1=$(voluntary_switches "$pid")
    wait "$counter"
    local updates
    updates=$(awk '$1 == "updates" { print $2 }' "$work/$name.count")
    record "$name" updates "$(awk -v n="$updates" -v w="$window" 'BEGIN { print n * 60 / w }')"
    if ((updates > 0)); then
        record "$name" cpu_per_update "$(awk -v a="$cpu0" -v b="$cpu1" -v c="$server0" \
            -v d="$server1" -v n="$updates" 'BEGIN { print ((b - a) + (d - c)) / n }')"
        record "$name" wakeups_per_update "$(awk -v a="$switches0" -v b="$switches1" \
            -v n="$updates" 'BEGIN { print (b - a) / n }')"
    fi
    record "$name" hwm "$(status_kb "$pid" VmHWM)"
    record "$name" client_cpu "$(awk -v a="$cpu0" -v b="$cpu1" 'BEGIN { print b - a }')"
    record "$name" server_cpu "$(awk -v a="$server0" -v b="$server1" 'BEGIN { print b - a }')"
    record "$name" both_cpu "$(awk -v a="$cpu0" -v b="$cpu1" -v c="$server0" -v d="$server1" \
        'BEGIN { print (b - a) + (d - c) }')"
    record "$name" wakeups "$(awk -v a="$switches0" -v b="$switches1" -v w="$window" \
        'BEGIN { print (b - a) * 60 / w }')"
}

# The GNOME pass reads memory only, after the same settle time.
measure_memory() {
    local name=$1 pid=$2
    sleep "$settle"
    record "$name" rss "$(status_kb "$pid" VmRSS)"
    record "$name" hwm "$(status_kb "$pid" VmHWM)"
}

desktop_of() { # the GNOME pass's clients are named after the plain ones, with "-gnome"
    if [[ $1 == *-gnome ]]; then
        echo GNOME
    fi
}

# Start-ups are timed one client at a time, the clients of both passes taking turns, so that a
# change of load falls on all of them alike.
time_startups() { # name...
    local name launch_round
    for ((launch_round = 1; launch_round <= launches; launch_round++)); do
        for name in "$@"; do
            # shellcheck disable=SC2086
            launch "${display_of[$name]}" "$(desktop_of "$name")" ${command_of[${name%-gnome}]}
            record "$name" startup "$startup_ms"
            stop_client
        done
    done
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
declare -A display_of server_of
gnome_clients=(clock-gnome bare-gnome)
for ((round = 1; round <= rounds; round++)); do
    echo "round $round of $rounds ..." >&2
    for name in "${clients[@]}" "${gnome_clients[@]}"; do
        start_display
        display_of[$name]=$display
        server_of[$name]=$server_pid
    done
    time_startups "${clients[@]}" "${gnome_clients[@]}"

    steady_pids=()
    client_pids=()
    helper_pids=()
    for name in "${clients[@]}"; do
        # shellcheck disable=SC2086
        launch "${display_of[$name]}" "" ${command_of[$name]}
        if [ "$name" = clock ]; then
            start_scene "${display_of[$name]}"
        fi
        measure_steady "$name" "$client_pid" "${server_of[$name]}" "${display_of[$name]}" &
        steady_pids+=($!)
        client_pids+=("$client_pid")
        helper_pids+=("$helper_pid")
    done
    wait "${steady_pids[@]}"
    for index in "${!client_pids[@]}"; do
        client_pid=${client_pids[$index]} helper_pid=${helper_pids[$index]} stop_client
    done

    for name in "${gnome_clients[@]}"; do
        # shellcheck disable=SC2086
        launch "${display_of[$name]}" GNOME ${command_of[${name%-gnome}]}
        if [ "$name" = clock-gnome ]; then
            start_scene "${display_of[$name]}"
        fi
        measure_memory "$name" "$client_pid"
        stop_client
    done
    for name in "${clients[@]}" "${gnome_clients[@]}"; do
        stop_pid "${server_of[$name]}"
    done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() { # client metric
    sort -g "$work/$1.$2" | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
fixed() { awk -v v="$1" -v d="$2" 'BEGIN { printf "%.*f", d, v }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g ? "met" : "not met") }'; }

# A figure kept only for some clients (the per-update ones) reads "-" for the others.
median_or_dash() { # client metric digits [scale]
    if [ -s "$work/$1.$2" ]; then
        fixed "$(awk -v v="$(median "$1" "$2")" -v s="${4:-1}" 'BEGIN { print v * s }')" "$3"
    else
        echo -
    fi
}

echo
echo "Medians of $rounds rounds; CPU, wake-ups and visible updates over ${window} s from ${settle} s"
echo "after the steady state (the clock: after START and its confirmation); memory at ${settle} s,"
echo "peak at the end of the window; start-up from fork to the first window mapped ($launches"
echo "launches a round). $(nproc) cores, load average $load_before before and $load_after after."
echo
echo "| client | client CPU s | X server CPU s | client+server CPU s | wakeups/min | visible updates/min | CPU ms per update | wakeups per update | private after ${settle} s MiB | RSS after ${settle} s MiB | peak RSS MiB | start-up ms |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
for name in "${clients[@]}"; do
    printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "${title_of[$name]}" \
        "$(fixed "$(median "$name" client_cpu)" 3)" "$(fixed "$(median "$name" server_cpu)" 3)" \
        "$(fixed "$(median "$name" both_cpu)" 3)" "$(fixed "$(median "$name" wakeups)" 0)" \
        "$(fixed "$(median "$name" updates)" 0)" \
        "$(median_or_dash "$name" cpu_per_update 3 1000)" \
        "$(median_or_dash "$name" wakeups_per_update 2)" \
        "$(mib "$(median "$name" private)")" \
        "$(mib "$(median "$name" rss)")" "$(mib "$(median "$name" hwm)")" \
        "$(fixed "$(median "$name" startup)" 1)"
done

# Over the same window for every client, CPU per minute compares as CPU over the window.
floor_ratio=$(ratio "$(median clock both_cpu)" "$(median floor both_cpu)")
per_update_ratio=$(ratio "$(median clock cpu_per_update)" "$(median xclock cpu_per_update)")
wakeups_per_update=$(fixed "$(median clock wakeups_per_update)" 2)
private_ratio=$(ratio "$(median clock private)" "$(median bare private)")
rss_ratio=$(ratio "$(median clock rss)" "$(median bare rss)")
startup_ratio=$(ratio "$(median clock startup)" "$(median bare startup)")
echo
echo "| goal | ratio | limit | |"
echo "| --- | ---: | ---: | --- |"
echo "| client+server CPU per minute, our program / floor program | $floor_ratio | 1.05 | $(verdict "$floor_ratio" 1.05) |"
echo "| client+server CPU per visible update, our program / xclock -digital | $per_update_ratio | 1.0 | $(verdict "$per_update_ratio" 1.0) |"
echo "| wakeups per visible update, our program | $wakeups_per_update | 1.0 | $(verdict "$wakeups_per_update" 1.0) |"
echo "| private memory after ${settle} s, our program / bare Qt window (resident: $rss_ratio) | $private_ratio | 1.2 | $(verdict "$private_ratio" 1.2) |"
echo "| start-up to the first window, our program / bare Qt window | $startup_ratio | 1.2 | $(verdict "$startup_ratio" 1.2) |"

echo
echo "With XDG_CURRENT_DESKTOP=GNOME (Qt GTK platform theme installed; no session bus):"
echo
echo "| client | RSS after ${settle} s MiB | peak RSS MiB | start-up ms | RSS vs plain | start-up vs plain |"
echo "| --- | ---: | ---: | ---: | ---: | ---: |"
for name in clock bare; do
    gnome=$name-gnome
    printf '| %s | %s | %s | %s | %+.1f MiB | %+.1f ms |\n' "${title_of[$name]}" \
        "$(mib "$(median "$gnome" rss)")" "$(mib "$(median "$gnome" hwm)")" \
        "$(fixed "$(median "$gnome" startup)" 1)" \
        "$(awk -v a="$(median "$gnome" rss)" -v b="$(median "$name" rss)" 'BEGIN { print (a - b) / 1024 }')" \
        "$(awk -v a="$(median "$gnome" startup)" -v b="$(median "$name" startup)" 'BEGIN { print a - b }')"
done
