# The Debian packages that building and running the clock need, those that making its Debian
# package needs besides, those that its tests and benchmarks need besides, and those of the tests on
# the desktops' own compositors; sourced by the scripts that install them.
# shellcheck disable=SC2034
clock_build_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    libpulse-dev libsndfile1-dev
)
# What the clock draws its text with and the locale of its error messages: the package depends on
# the fonts instead, so building the package needs none of these.
# shellcheck disable=SC2034
clock_packages=(
    "${clock_build_packages[@]}"
    fonts-noto-cjk fonts-wine fonts-ipafont-gothic
    qt6-translations-l10n locales
)
# CPack's DEB generator: dpkg-shlibdeps finds the libraries the program links, `file` tells it
# which installed files are programs.
# shellcheck disable=SC2034
package_packages=(dpkg-dev file)
# shellcheck disable=SC2034
test_packages=(
    pulseaudio libbenchmark-dev libxcb-damage0-dev
    xvfb xauth xdotool x11-utils faketime openbox trayer
    appstream desktop-file-utils
    dpkg-dev lintian file strace
)
# The end-to-end tests under each desktop: openbox (above), Xfce's window manager and panel, KDE's
# KWin on X11 and, like GNOME's Mutter, headless on Wayland with XWayland, and sway, run as a user
# of its own who lets root onto its X display (xhost); the compositors' pointer driven over KWin's
# fake input protocol, Mutter's remote desktop bus interface or a wlroots virtual pointer; libwnck
# as the witness of Xfce's task list, and GDK to read the windows' pixels, both through python3-gi;
# and GLib's launcher that runs an autostart entry as GNOME's session does.
# shellcheck disable=SC2034
desktop_test_packages=(
    kwin-wayland kwin-x11 mutter xfwm4 xfce4-panel sway xwayland dbus-daemon
    libwayland-dev libwayland-bin plasma-wayland-protocols
    wmctrl x11-xserver-utils
    python3-gi gir1.2-gtk-3.0 gir1.2-wnck-3.0
    libglib2.0-bin
)
