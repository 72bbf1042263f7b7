#!/usr/bin/env bash
# The clock under one desktop as a user of that desktop sees it, the pointer driven by the
# desktop's own means: the scene comes up at its saved place, above a maximised window (on sway, a
# tiled window that fills the workspace and a floating one), with no taskbar or pager entry; it
# stays in sight on every workspace, also after 設定画面 and START on another one; it follows a
# drag, hops, and goes to the top left corner by MAIN画面の左上に移動; a left click saves its place
# and a restart brings it back; the settings window, the calendar and the notification panel show
# on top, on the workspace the user is on.
# usage: program-on-desktop.sh BUILD_DIR DESKTOP [POINTER_DRIVER]
#   openbox, xfwm4 (with xfce4-panel), kwin_x11: on Xvfb, the pointer driven through XTEST;
#   kwin_wayland, mutter, sway: headless with XWayland, the pointer driven by POINTER_DRIVER
#   (compositor-pointer).
# Skips (exit 77), saying why, where the desktop or the pointer driver is not there.
# shellcheck disable=SC2016 # the waits evaluate their conditions when they run
set -euo pipefail
build=$(cd "$1" && pwd)
desktop=$2
driver=${3:-}
here=$(dirname "$0")
# shellcheck source=tools/private-display.sh
source "$here/../../tools/private-display.sh"

skip() {
    echo "SKIP: $*"
    exit 77
}
needs() {
    local program
    for program; do
        command -v "$program" >/dev/null || skip "$program is not installed (tools/setup.sh installs it)"
    done
}
needs_pointer_driver() {
    [ -x "$driver" ] || skip "the pointer driver was not built: its Wayland and D-Bus libraries were missing"
}

/usr/bin/python3 -c 'import gi; gi.require_version("Gdk", "3.0")' 2>/dev/null ||
    skip "python3-gi and gir1.2-gtk-3.0, which read the screen's pixels, are not installed"
case $desktop in
openbox) needs openbox wmctrl ;;
xfwm4)
    needs xfwm4 xfce4-panel dbus-daemon wmctrl
    /usr/bin/python3 -c 'import gi; gi.require_version("Wnck", "3.0")' 2>/dev/null ||
        skip "python3-gi and gir1.2-wnck-3.0, the witness of the panel's task list, are not installed"
    ;;
kwin_x11) needs kwin_x11 dbus-daemon wmctrl ;;
kwin_wayland) needs kwin_wayland Xwayland dbus-daemon wmctrl && needs_pointer_driver ;;
mutter) needs mutter Xwayland dbus-daemon wmctrl && needs_pointer_driver ;;
sway) needs sway swaymsg Xwayland xhost setpriv /usr/bin/python3 && needs_pointer_driver ;;
*) fail "no such desktop: $desktop" ;;
esac

screen_width=1920 screen_height=1080
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"

# A session bus of the desktop's own, ended with the test.
start_session_bus() {
    dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$work/bus"
    pids+=("$(sed -n 2p "$work/bus")")
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# Two workspaces, as KDE's configuration sets them.
write_kwin_settings() {
    printf '[Desktops]\nNumber=2\nRows=1\n[Compositing]\nEnabled=false\n' >"$XDG_CONFIG_HOME/kwinrc"
}

start_openbox() {
    start_private_display "${screen_width}x$screen_height"
    start_window_manager
    wmctrl -n 2
}

# Xfce: its window manager with two workspaces and its panel at the bottom, with a task list and a
# pager, as its default configuration has them.
start_xfwm4() {
    start_private_display "${screen_width}x$screen_height"
    start_session_bus
    local channels=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$channels"
    cat >"$channels/xfwm4.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="workspace_count" type="int" value="2"/>
    <property name="use_compositing" type="bool" value="false"/>
  </property>
</channel>
EOF
    cat >"$channels/xfce4-panel.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=10;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="26"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
    <property name="plugin-2" type="string" value="pager"/>
  </property>
</channel>
EOF
    start_window_manager xfwm4 --compositor=off --sm-client-disable
    xfce4-panel --disable-wm-check >"$work/panel.log" 2>&1 &
    pids+=($!)
    wait_for 60 "xfce4-panel to show" eval 'xdotool search --onlyvisible --class "^xfce4-panel\$" >/dev/null 2>&1'
}

start_kwin_x11() {
    start_private_display "${screen_width}x$screen_height"
    start_session_bus
    write_kwin_settings
    start_window_manager kwin_x11
}

# The headless compositors: a session of their own with its runtime folder, its session bus and
# its X display.
start_headless_session() {
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # XWayland listens in the X servers' common socket folder, which the compositor will not make.
    if [ ! -d /tmp/.X11-unix ]; then
        mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || skip "/tmp/.X11-unix is missing and cannot be made"
    fi
}

# A compositor that ended: refused by the machine (a container may refuse what it needs), which
# skips the test, or failed, which fails it.
compositor_running() {
    kill -0 "$compositor_pid" 2>/dev/null && return 0
    if grep -q "Operation not permitted" "$work/display.log"; then
        skip "$desktop may not run here: $(grep -m1 "Operation not permitted" "$work/display.log")"
    fi
    fail "$desktop ended; see its last words above"
}

# The started program that tells the compositor's X display, which a compositor tells only to the
# programs it starts, into $told_display (in a folder that the compositor's user may write).
write_display_teller() {
    # shellcheck disable=SC2016 # the variables are the started program's
    printf '#!/bin/sh\n%secho "$DISPLAY $XAUTHORITY" >"%s.new" && mv "%s.new" "%s"\n' "${1:-}" \
        "$told_display" "$told_display" "$told_display" >"$work/tell-display"
    chmod 755 "$work/tell-display"
}
told_display=$work/x-display
compositor_told_display() { compositor_running && [ -s "$told_display" ]; }
read_told_display() {
    wait_for 60 "$desktop's X display" compositor_told_display
    read -r DISPLAY XAUTHORITY <"$told_display" || true
    export DISPLAY
    if [ -n "${XAUTHORITY:-}" ]; then export XAUTHORITY; else unset XAUTHORITY; fi
}

start_kwin_wayland() {
    start_headless_session
    start_session_bus
    write_kwin_settings
    export WAYLAND_DISPLAY=tekuteku-test-wayland
    # Debian gives kwin_wayland a file capability that a container may refuse to grant; a copy
    # has none. Any client may use the fake input protocol only without the permission checks.
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    write_display_teller
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$work/kwin_wayland" --virtual --xwayland \
        --width "$screen_width" --height "$screen_height" --socket "$WAYLAND_DISPLAY" \
        --no-lockscreen --no-global-shortcuts "$work/tell-display" >"$work/display.log" 2>&1 &
    compositor_pid=$!
    pids+=("$compositor_pid")
    read_told_display
}

# Mutter with two fixed workspaces, as GNOME's settings set them.
start_mutter() {
    start_headless_session
    start_session_bus
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
    printf '[org/gnome/mutter]\ndynamic-workspaces=false\n[org/gnome/desktop/wm/preferences]\nnum-workspaces=2\n' \
        >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    export GSETTINGS_BACKEND=keyfile
    export WAYLAND_DISPLAY=tekuteku-test-wayland
    mutter --headless --virtual-monitor "${screen_width}x$screen_height" --wayland \
        --wayland-display "$WAYLAND_DISPLAY" >"$work/display.log" 2>&1 &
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

# sway refuses to run as root: it runs as nobody, in a folder and a runtime folder of that user's,
# with a configuration of the test's own that has no rule for the clock. It lets root's programs
# onto its X display.
start_sway() {
    start_headless_session
    chmod 711 "$work"
    local home=$work/sway
    mkdir -m 700 "$home" "$home/runtime"
    told_display=$home/x-display
    write_display_teller 'xhost +si:localuser:root >/dev/null && '
    printf 'xwayland force\noutput * mode %sx%s\nexec %s\n' "$screen_width" "$screen_height" \
        "$work/tell-display" >"$home/config"
    chown -R nobody: "$home"
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
        env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway --config "$home/config" >"$work/display.log" 2>&1 &
    compositor_pid=$!
    pids+=("$compositor_pid")
    read_told_display
    wait_for 30 "sway's control socket" sway_answers "$home/runtime"
    local socket
    for socket in "$home"/runtime/wayland-*; do [ -S "$socket" ] && break; done
    export WAYLAND_DISPLAY=$socket
}
sway_answers() {
    SWAYSOCK=$(find "$1" -maxdepth 1 -name 'sway-ipc.*' | head -1)
    [ -n "$SWAYSOCK" ] && export SWAYSOCK && swaymsg -t get_version >/dev/null 2>&1
}

# The desktop's own pointer: `pointer move X Y`, `pointer press`, `pointer release` (left button).
# XTEST under the X11 window managers; the compositor's, through one run of the driver for the
# whole test, under the Wayland ones.
case $desktop in
openbox | xfwm4 | kwin_x11)
    start_pointer() { :; }
    pointer() {
        case $1 in
        move) xdotool mousemove "$2" "$3" ;;
        press) xdotool mousedown 1 ;;
        release) xdotool mouseup 1 ;;
        esac
    }
    ;;
*)
    start_pointer() {
        local kind=$desktop
        case $desktop in kwin_wayland) kind=kwin ;; sway) kind=wlroots ;; esac
        coproc pointer_driver { exec "$driver" "$kind" 2>&1; }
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
    ;;
esac

# Whether the X window that the pointer is on at X,Y is the one with that id or the frame around it
# (a child of the root window holding it). Under XWayland it is the one the compositor handed its
# pointer to.
pointer_window_holds() {
    local WINDOW root
    pointer move "$1" "$2"
    eval "$(xdotool getmouselocation --shell)"
    [ "$WINDOW" = "$3" ] && return 0
    root=$(xwininfo -root | awk '/Window id/{print $4}')
    [ "$(printf '0x%x' "$WINDOW")" != "$root" ] &&
        xwininfo -tree -id "$WINDOW" 2>/dev/null | grep -q "$(printf '0x%x ' "$3")"
}
expect_on_top() {
    local id=$1 x=$2 y=$3 what=$4 deadline=$((SECONDS + 10))
    until pointer_window_holds "$x" "$y" "$id"; do
        ((SECONDS < deadline)) ||
            fail "$what is not on top at $x,$y within 10 s: the pointer is on $(xdotool getmouselocation 2>&1)"
        sleep 0.1
    done
}

# Workspaces: the EWMH ones, numbered from 0, on every desktop but sway, whose are named 1, 2, ....
case $desktop in
sway)
    sway_tree() { swaymsg -r -t get_tree; }
    current_workspace() { swaymsg -r -t get_workspaces | sway_query focused_workspace; }
    workspace_of() { sway_tree | sway_query workspace_of "$1"; }
    switch_to_workspace() {
        swaymsg workspace "$(($1 + 1))" >/dev/null
        wait_for 30 "the switch to workspace $(($1 + 1))" workspace_is "$(($1 + 1))"
    }
    ;;
*)
    # Mutter tells the current workspace only once the user has switched: until then, the first.
    current_workspace() { xprop -root _NET_CURRENT_DESKTOP | awk '/=/{n = $3} END{print n + 0}'; }
    workspace_of() { xprop -id "$1" _NET_WM_DESKTOP | awk '{print $3}'; }
    switch_to_workspace() {
        wmctrl -s "$1"
        wait_for 30 "the switch to workspace $1" workspace_is "$1"
    }
    ;;
esac
workspace_is() { [ "$(current_workspace)" = "$1" ]; }
workspace_count_is() { [ "$(xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{print $3}')" = "$1" ]; }

# Answers from sway's JSON: the focused workspace's name, the workspace of the window with that X
# id ("none" for a window that is not one of sway's), and the container id of that window.
sway_query() {
    /usr/bin/python3 -c '
import json, sys
data = json.load(sys.stdin)
def nodes(node, workspace):
    if node.get("type") == "workspace":
        workspace = node["name"]
    yield node, workspace
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from nodes(child, workspace)
if sys.argv[1] == "focused_workspace":
    print(next(w["name"] for w in data if w["focused"]))
else:
    found = [(n, w) for n, w in nodes(data, None) if n.get("window") == int(sys.argv[2])]
    if sys.argv[1] == "workspace_of":
        print(found[0][1] if found else "none")
    else:
        print(found[0][0]["id"] if found else "none")
' "$@"
}

# A normal window covering the screen, as a user's browser or editor, on the first workspace: its
# id in $maximised. The window managers maximise it; sway tiles it over the whole workspace.
maximised=""
start_maximised_window() {
    xmessage -name maximised-window -geometry 400x300+200+200 "a maximised window" \
        >/dev/null 2>&1 &
    pids+=($!)
    wait_for 60 "the window to maximise to show" eval \
        'maximised=$(xdotool search --onlyvisible --classname "^maximised-window\$" | head -1) &&
        [ -n "$maximised" ]'
    [ "$desktop" = sway ] || wmctrl -i -r "$maximised" -b add,maximized_vert,maximized_horz
    wait_for 30 "the window to maximise" maximised_window_is_wide
}
maximised_window_is_wide() {
    local width
    width=$(xwininfo -id "$maximised" | awk '/Width:/{print $2}')
    [ "$width" -ge $((screen_width - 120)) ]
}

# On sway, a floating window as well, over the scene's place.
floating=""
start_floating_window() {
    xmessage -name floating-window -geometry 300x300+400+400 "a floating window" >/dev/null 2>&1 &
    pids+=($!)
    wait_for 60 "the floating window to show" eval \
        'floating=$(xdotool search --onlyvisible --classname "^floating-window\$" | head -1) &&
        [ -n "$floating" ]'
    wait_for 30 "sway to take the floating window" eval \
        '[ "$(sway_tree | sway_query container_of "$floating")" != none ]'
    swaymsg "[con_id=$(sway_tree | sway_query container_of "$floating")]" \
        floating enable, resize set 300 300, move position 400 400 >/dev/null
    wait_for 30 "the floating window over the scene's place" window_covers "$floating" 537 520
}
# Whether the window with that id covers X,Y.
window_covers() {
    local x y w h
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    ((x <= $2 && $2 < x + w && y <= $3 && $3 < y + h))
}

# The scene's X id as it shows at X,Y with that size.
scene=""
scene_at() { local place; place=$(window_of_size_by_id "$1") && [ "${place#* }" = "$2 $3" ] && scene=${place%% *}; }
expect_scene_at() {
    local deadline=$((SECONDS + 30))
    until scene_at "$1" "$2" "$3"; do
        ((SECONDS < deadline)) ||
            fail "waited 30 s for the $1 scene at $2,$3 ($4); it is at $(window_of_size "$1" || echo nowhere)"
        sleep 0.1
    done
}

# The scene above the maximised window (and the floating one), both to the pointer and, where the
# window manager keeps one, in its stacking order.
expect_scene_above_the_others() {
    local x=$1 y=$2 what=$3
    if [ "$desktop" != sway ]; then
        local stacking mine theirs
        xprop -id "$scene" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "$what: the scene is not kept above"
        stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x')
        mine=$(grep -n -i "^$(printf '0x%x' "$scene")\$" <<<"$stacking" | cut -d: -f1)
        theirs=$(grep -n -i "^$(printf '0x%x' "$maximised")\$" <<<"$stacking" | cut -d: -f1)
        if [ -z "$mine" ] || [ -z "$theirs" ] || ((mine < theirs)); then
            fail "$what: the scene is not above the maximised window in the stacking order: $stacking"
        fi
    fi
    expect_on_top "$scene" $((x + 37)) $((y + 20)) "$what: the scene"
}

# The scene on every workspace and out of the taskbar and the pager. The window managers keep the
# workspace hint and the states; on sway the scene is no window of sway's at all, so no taskbar
# lists it.
expect_on_every_workspace_without_a_taskbar_entry() {
    if [ "$desktop" = sway ]; then
        [ "$(workspace_of "$scene")" = none ] ||
            fail "$1: the scene is a window of sway's, on workspace $(workspace_of "$scene")"
        return 0
    fi
    local state wanted
    [ "$(workspace_of "$scene")" = 4294967295 ] ||
        fail "$1: the scene is not on every workspace: $(xprop -id "$scene" _NET_WM_DESKTOP)"
    state=$(xprop -id "$scene" _NET_WM_STATE)
    for wanted in STICKY SKIP_TASKBAR SKIP_PAGER; do
        # Openbox keeps a window on every workspace by the workspace hint alone: no sticky state.
        if [ "$wanted" = STICKY ] && ! xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_STICKY; then
            continue
        fi
        grep -q "_NET_WM_STATE_$wanted" <<<"$state" || fail "$1: the scene is not $wanted: $state"
    done
    [ "$desktop" != xfwm4 ] || expect_out_of_the_task_list "$1"
}

# The panel's task list and pager read the windows through libwnck: it must leave the scene out
# of both, and still list a window the user would find there.
expect_out_of_the_task_list() {
    local listed
    listed=$(GDK_BACKEND=x11 /usr/bin/python3 -c '
import gi, sys
gi.require_version("Wnck", "3.0")
from gi.repository import Wnck
screen = Wnck.Screen.get_default()
screen.force_update()
for window in screen.get_windows():
    if not window.is_skip_tasklist():
        print("tasklist", window.get_xid(), window.get_name())
    if not window.is_skip_pager():
        print("pager", window.get_xid(), window.get_name())
' 2>/dev/null) || fail "$1: libwnck did not answer"
    grep -q " $maximised " <<<"$listed" || fail "$1: libwnck lists not even the maximised window: $listed"
    if grep " $scene " <<<"$listed"; then
        fail "$1: the panel's task list or pager shows the scene"
    fi
}

# The window with that title in sight, on top and on the workspace the user is on: its id in
# $window and its centre in $cx,$cy.
expect_window_here() {
    local x y w h where
    read -r window x y w h < <(window_geometry "$1") || fail "no $1 window in sight"
    cx=$((x + w / 2)) cy=$((y + h / 2))
    where=$(workspace_of "$window")
    [ "$where" = "$(current_workspace)" ] ||
        fail "the $1 window is on workspace $where, the user on $(current_workspace)"
    expect_on_top "$window" "$cx" "$cy" "the $1 window"
}

# The place of a window of that size in the middle of the screen's work area, which a panel's
# room leaves out: "X Y".
centred_in_work_area() {
    local x=0 y=0 width=$screen_width height=$screen_height
    if xprop -root _NET_WORKAREA 2>/dev/null | grep -q =; then
        read -r x y width height _ < <(xprop -root _NET_WORKAREA | cut -d= -f2 | tr -d ',')
    fi
    echo $((x + (width - $1) / 2)) $((y + (height - $2) / 2))
}

# The same, in the middle of the screen's work area.
expect_centred_window() {
    expect_window_here "$1"
    local middle_x middle_y
    read -r middle_x middle_y < <(centred_in_work_area 0 0)
    ((cx > middle_x - 40 && cx < middle_x + 40 && cy > middle_y - 40 && cy < middle_y + 40)) ||
        fail "the $1 window is not in the middle of the screen: its centre is at $cx,$cy"
}

saved_place_is() { [ "$(saved_place)" = "$1 $2" ]; }

# START (and, at the first START of a run, the explanation's confirm) in the settings window,
# clicked by the desktop's pointer. The settings window centres itself once it shows, and the
# desktop may place it first: the pointer waits until the window stands still, or its click lands
# where the window was.
settings_place=""
settings_window_settled() {
    local place
    place=$(window_geometry "てくてくどけい設定画面" | cut -d' ' -f2,3) || return 1
    [ -n "$place" ] && [ "$place" = "$settings_place" ] && return 0
    settings_place=$place
    return 1
}
click_by_pointer() {
    pointer move "$1" "$2"
    pointer press
    pointer release
}
press_start_by_pointer() {
    local id x y
    settings_place=""
    wait_for 30 "the settings window to stand still" settings_window_settled
    read -r id x y _ < <(window_geometry "てくてくどけい設定画面") || fail "no settings window"
    # Over the window first: sway hands a window the pointer as the pointer moves onto it.
    pointer move $((x + 176)) $((y + 80))
    click_by_pointer $((x + 128)) $((y + 23))
    if [ "${1:-}" = confirm ]; then
        wait_for 30 "the explanation after START" explanation_shows "$id"
        click_by_pointer $((x + 240)) $((y + 10))
    fi
}
# The explanation covers the settings window in cream once START has shown it; its confirm is not
# there before.
explanation_shows() { [ "$(pixel_colour "$1" 345 155)" = fffbf0 ]; }

# The colour of the pixel at X,Y of the X window with that id, as six hex digits.
pixel_colour() {
    GDK_BACKEND=x11 /usr/bin/python3 -c '
import gi, sys
gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11
window = GdkX11.X11Window.foreign_new_for_display(Gdk.Display.get_default(), int(sys.argv[1]))
print(Gdk.pixbuf_get_from_window(window, int(sys.argv[2]), int(sys.argv[3]), 1, 1).get_pixels()[:3].hex())
' "$@" 2>/dev/null
}

# The menu of the scene at X,Y, opened by an XTEST click, and its item that many places from its
# end (or its top, with Down). The desktop's pointer goes there first: under XWayland the
# compositor may move XWayland's pointer back to where its own rests between XTEST's move and its
# click.
choose_from_the_scene_menu() {
    pointer move $(($1 + 37)) $(($2 + 30))
    choose_from_the_menu "$@"
}

# A drag by the desktop's pointer from the upper half of the scene at X,Y to X+DX,Y+DY, in steps of
# about ten pixels as a hand moves a mouse, the button held until the scene is there: a desktop
# that took the grip late leaves the scene short of the pointer. The program is held still over the
# press and the first steps, as a busy machine holds it: it reads them all at once, and a grip
# taken where the pointer is by then, not where it was pressed, leaves the scene short.
drag_by_pointer() {
    local x=$1 y=$2 dx=$3 dy=$4 step steps=30
    pointer move $((x + 37)) $((y + 15))
    kill -STOP "$program"
    pointer press
    for step in $(seq $steps); do
        pointer move $((x + 37 + dx * step / steps)) $((y + 15 + dy * step / steps))
        [ "$step" != 3 ] || kill -CONT "$program"
    done
    expect_scene_at 75x89 $((x + dx)) $((y + dy)) "while the drag holds the button"
    pointer release
}

# The same way in short drags, each within the clock's own width of its press: sway passes on the
# motion under a held button only while the pointer, measured from where the window stood at the
# press, is still over it. The scene that places itself there moves at the release.
drag_in_short_drags_by_pointer() {
    local x=$1 y=$2 dx=$3 dy=$4 drag step from_x from_y
    for drag in $(seq 10); do
        from_x=$((x + dx * (drag - 1) / 10)) from_y=$((y + dy * (drag - 1) / 10))
        pointer move $((from_x + 37)) $((from_y + 15))
        pointer press
        for step in 1 2 3; do
            pointer move $((from_x + 37 + dx * step / 30)) $((from_y + 15 + dy * step / 30))
        done
        pointer release
        expect_scene_at 75x89 $((from_x + dx / 10)) $((from_y + dy / 10)) "after short drag $drag"
    done
}

echo "$desktop: start"
"start_$desktop"
wait_for 30 "the X display $DISPLAY to answer" eval 'xdpyinfo >/dev/null 2>&1'
[ "$desktop" = sway ] || wait_for 30 "two workspaces" workspace_count_is 2
start_pointer
start_maximised_window
[ "$desktop" != sway ] || start_floating_window

echo "$desktop: the scene at its saved place, above the other windows, on every workspace"
unpack "$build"
# START arms the notification: at an hour that this run never meets, it never opens the panel.
write_settings 0 500 500 $((($(date +%-H) + 12) % 24))
start_program
expect_window_here "てくてくどけい設定画面"
press_start_by_pointer confirm
expect_scene_at 75x89 500 500 "after START"
expect_scene_above_the_others 500 500 "after START"
expect_on_every_workspace_without_a_taskbar_entry "after START"
if [ "$desktop" = sway ]; then
    # sway gives the focus to a window the pointer clicks; the scene stays above it.
    click_by_pointer 1500 900
    expect_scene_above_the_others 500 500 "after a click into the tiled window"
fi
switch_to_workspace 1
expect_scene_at 75x89 500 500 "on the second workspace"
expect_on_top "$scene" 537 520 "the scene on the second workspace"
expect_on_every_workspace_without_a_taskbar_entry "on the second workspace"

echo "$desktop: 設定画面 and START on the second workspace; the scene still on every workspace"
choose_from_the_scene_menu 500 500 3
expect_window_here "てくてくどけい設定画面"
press_start_by_pointer
expect_scene_at 75x89 500 500 "after START on the second workspace"
switch_to_workspace 0
expect_scene_at 75x89 500 500 "back on the first workspace"
expect_scene_above_the_others 500 500 "back on the first workspace"
expect_on_every_workspace_without_a_taskbar_entry "after START on the second workspace"

echo "$desktop: a hop, 左上, a drag by the desktop's pointer, a left click that saves"
# Into the hop zone at the lower right in a few steps, as a hand moves: XWayland may tell the first
# point inside a window as the pointer's entry alone, and a hop follows a motion.
pointer move 565 460
pointer move 563 561
pointer move 564 562
pointer move 565 563
expect_scene_at 75x89 650 500 "after the hop"
choose_from_the_scene_menu 650 500 3 Down
expect_scene_at 75x89 0 0 "after MAIN画面の左上に移動"
if [ "$desktop" = sway ]; then
    drag_in_short_drags_by_pointer 0 0 300 200
else
    drag_by_pointer 0 0 300 200
fi
expect_scene_at 75x89 300 200 "after the drag"
click_by_pointer 337 260 # the lower half, where a press does not move the window
wait_for 30 "set.DATA to keep 300,200 after the left click" saved_place_is 300 200
end_program

echo "$desktop: a restart brings the scene back to its place, above the other windows"
start_program
press_start_by_pointer confirm
expect_scene_at 75x89 300 200 "after the restart"
expect_scene_above_the_others 300 200 "after the restart"

echo "$desktop: the calendar and the notification panel on top, on the second workspace"
switch_to_workspace 1
choose_from_the_scene_menu 300 200 6 Down
expect_centred_window カレンダー
# wlroots' window manager takes no close request from another client: sway closes it itself.
if [ "$desktop" = sway ]; then
    swaymsg "[con_id=$(sway_tree | sway_query container_of "$window")]" kill >/dev/null
else
    wmctrl -i -c "$window" 2>/dev/null || xdotool windowclose "$window"
fi
wait_for 30 "the calendar to close" eval '! xdotool search --onlyvisible --name "^カレンダー\$" >/dev/null 2>&1'
choose_from_the_scene_menu 300 200 7 Down
read -r panel_x panel_y < <(centred_in_work_area 320 224)
expect_scene_at 320x224 "$panel_x" "$panel_y" "with the notification panel"
expect_on_top "$scene" $((panel_x + 160)) $((panel_y + 112)) "the notification panel"
switch_to_workspace 0
expect_scene_at 320x224 "$panel_x" "$panel_y" "with the notification panel, back on the first workspace"
kill "$program"
echo "all passed"
