#!/usr/bin/env bash
# Start at login, as a desktop does it: a portable clock in a folder whose name has spaces,
# Japanese letters and the shell's own characters writes its autostart entry through the menu
# into a fresh home; the desktop's launcher (GLib's, as GNOME's session starts such entries) runs
# that entry's Exec line, which starts this very program straight into its scene; choosing the item
# again removes it.
# usage: start-at-login-under-xvfb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
# shellcheck source=tools/private-display.sh
source "$(dirname "$0")/../../tools/private-display.sh"
for program in gio desktop-file-validate; do
    command -v "$program" >/dev/null || { echo "SKIP: $program is not installed"; exit 77; }
done
start_private_display 1280x800
export XDG_CONFIG_HOME=$work/config
entry=$XDG_CONFIG_HOME/autostart/io.github.tontokolab.tekuteku.desktop

# The unpacked folder under an awkward name; $work/app leads to it.
unpack "$build"
folder="$work/て く \"clock\" \$HOME"
mv "$work/app" "$folder"
ln -s "$folder" "$work/app"
write_settings 0 500 500

entry_written() { [ -f "$entry" ]; }
entry_gone() { [ ! -e "$entry" ]; }

echo "ログイン時に起動する writes the entry into a fresh home"
start_program
start_scene
choose_from_the_menu 500 500 2
wait_for 30 "the autostart entry $entry" entry_written
desktop-file-validate "$entry" || fail "the entry is not a valid desktop entry: $(cat "$entry")"
end_program

echo "a login: the desktop's launcher runs the entry, and the clock goes straight to the scene"
gio launch "$entry" >"$work/log" 2>&1 || fail "gio could not launch the entry: $(cat "$entry")"
scene_shown() { place=$(window_of_size_by_id 75x89); }
wait_for 30 "the scene of the clock that the entry started ($(cat "$entry"))" scene_shown
read -r scene x y <<<"$place"
started=$(xdotool getwindowpid "$scene")
pids+=("$started")
[ "$(readlink "/proc/$started/exe")" = "$folder/tekuteku" ] ||
    fail "the entry started $(readlink "/proc/$started/exe"), not $folder/tekuteku"
program=$started
[ "$x $y" = "500 500" ] || fail "the scene started at login is at $x $y, not at its saved 500 500"
if xdotool search --onlyvisible --name "^てくてくどけい設定画面\$" >/dev/null 2>&1; then
    fail "the settings window showed at login"
fi

echo "ログイン時に起動する again removes the entry"
choose_from_the_menu 500 500 2
wait_for 30 "the autostart entry to go" entry_gone
kill "$program"
echo "all passed"
