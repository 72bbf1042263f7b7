# The Debian package of the clock, made from this build by CPack:
#   cpack -G DEB --config BUILD_DIR/CPackConfig.cmake     (or tools/build-package.sh)
# It installs under /usr, so that the program finds its data in /usr/share/tekuteku.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tekuteku)
set(CPACK_PACKAGE_VENDOR "tekuteku developers")
set(CPACK_PACKAGE_CONTACT "tekuteku developers <tekuteku@tontokolab.github.io>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pixel-art clock where a boy walks the minutes")
set(CPACK_PACKAGE_DESCRIPTION "\
A tiny clock toy for the desktop. A boy walks down a path in a small window
that stays on top of the other windows: his cap shows the hour, and the
minute ruler of the path shows the minute under his feet. The pictures follow
the season and the time of day.
.
Every ten minutes a talking clock can say the time in Japanese, and by day
birds call now and then. The clock can remind you once at a chosen time and
show a calendar. Its user interface is Japanese.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first packaging of this upstream version; the changelog's top entry names the same.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds Qt and the C++ runtime in the program. The sound libraries it opens only
# when it plays, and the fonts it draws its Japanese text with, are invisible to it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpulse0, libsndfile1, fonts-ipafont-gothic | fonts-noto-cjk")
# Tahoma, the font of the readout and the reminder, and the Japanese of the Qt dialogs it opens.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n")

# The files of the install that the build makes: the program and the gzipped manual page and
# changelog (the sounds, the default settings, the icons and the desktop files are installed
# straight from the sources or from the configuration). A build folder configured with
# CMAKE_SKIP_INSTALL_ALL_DEPENDENCY, as tools/setup.sh --package does, builds only these for the
# package; a generated file installed without its target here makes that package fail.
add_custom_target(tekuteku_package_files)
add_dependencies(tekuteku_package_files tekuteku tekuteku_tekuteku.1 tekuteku_changelog.Debian)

include(CPack)
