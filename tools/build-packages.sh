# The Debian packages that building, testing and running the clock need; sourced by the scripts
# that install them.
# shellcheck disable=SC2034
build_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libpulse-dev libsndfile1-dev pulseaudio
    fonts-noto-cjk fonts-wine fonts-ipafont-gothic
    qt6-translations-l10n locales
    libbenchmark-dev libxcb1-dev libxcb-damage0-dev
    xvfb xauth xdotool x11-utils faketime openbox trayer
    appstream desktop-file-utils
    dpkg-dev lintian file strace
)
