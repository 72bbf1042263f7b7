# shellcheck shell=bash
# Sourced by every script that runs the clock on an X display of its own: the end-to-end tests,
# the README's pictures and the side-by-side benchmark.

# Starts an Xvfb of that size on a free display, logging to LOG; sets `display` and `server_pid`
# once it takes connections. Xvfb picks the number itself and tells it, so that two displays
# started at the same moment never share one. Without -noreset the server resets whenever its last
# client leaves (the readiness probe below, a test's xprop), and a client connecting during that
# reset is refused: the window manager or the program then fails to start now and then.
start_xvfb() {
    local size=$1 log=$2 number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$number_file" >>"$log" 2>&1 &
    server_pid=$!
    local tries=0
    until grep -q . "$number_file" 2>/dev/null; do
        if ((++tries > 200)) || ! kill -0 "$server_pid" 2>/dev/null; then
            rm -f "$number_file"
            echo "Xvfb did not start; see $log" >&2
            return 1
        fi
        sleep 0.05
    done
    display=:$(head -n1 "$number_file")
    rm -f "$number_file"
    for tries in $(seq 200); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
    echo "Xvfb on $display took no connection within 10 s; see $log" >&2
    return 1
}

# The settings window's START and, on the usage explanation that the first START of a run shows,
# "確認して　ＳＴＡＲＴ": clicks at their places in the settings window with that X id.
press_start() { xdotool mousemove --window "$1" 128 23 click 1; }
press_confirm_and_start() { xdotool mousemove --window "$1" 240 10 click 1; }
