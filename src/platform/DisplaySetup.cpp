#include "platform/DisplaySetup.h"

#include <QGuiApplication>

void prepareDisplay() {
    const bool onWayland = qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (onWayland && qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // The clock paints its own colours and fonts, so a desktop's theme plugin would only cost:
    // under GNOME the GTK theme brings GTK itself, some 65 MB and a tenth of a second at start.
    // Not being desktop-aware keeps Qt from picking a theme by the desktop's name; a theme the
    // user names in QT_QPA_PLATFORMTHEME is still loaded.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")) {
        QGuiApplication::setDesktopSettingsAware(false);
    }
    // The windows are small: handing their pictures over through shared memory saves no copying
    // worth having, and costs a completion message and a wakeup after every repaint.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

bool displayMissing() {
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
