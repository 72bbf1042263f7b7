# The Debian packages that building and running the clock need, and those that its tests and
# benchmarks need besides; sourced by the scripts that install them.
# shellcheck disable=SC2034
clock_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    libpulse-dev libsndfile1-dev
    fonts-noto-cjk fonts-wine fonts-ipafont-gothic
    qt6-translations-l10n locales
)
# shellcheck disable=SC2034
test_packages=(
    pulseaudio libbenchmark-dev libxcb-damage0-dev
    xvfb xauth xdotool x11-utils faketime openbox trayer
    appstream desktop-file-utils
    dpkg-dev lintian file strace
)
