# The Debian packages of the end-to-end tests under the desktops' own compositors (KDE's KWin and
# GNOME's Mutter, headless, with XWayland, the compositor's pointer driven over its fake input
# protocol or its remote desktop bus interface), of the workspace test, and GLib's launcher that
# runs an autostart entry as GNOME's session does; sourced by the scripts that install them.
# shellcheck disable=SC2034
desktop_test_packages=(
    kwin-wayland mutter xwayland dbus-daemon
    libwayland-dev libwayland-bin plasma-wayland-protocols
    wmctrl
    libglib2.0-bin
)
