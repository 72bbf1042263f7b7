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
# The end-to-end tests under the desktops' own compositors (KDE's KWin and GNOME's Mutter,
# headless, with XWayland, the compositor's pointer driven over its fake input protocol or its
# remote desktop bus interface), the workspace test, and GLib's launcher that runs an autostart
# entry as GNOME's session does.
# shellcheck disable=SC2034
desktop_test_packages=(
    kwin-wayland mutter xwayland dbus-daemon
    libwayland-dev libwayland-bin plasma-wayland-protocols
    wmctrl
    libglib2.0-bin
)
