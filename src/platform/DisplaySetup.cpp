#include "platform/DisplaySetup.h"

#include <QGuiApplication>

void prepareDisplay() {
    const bool onWayland = qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (onWayland && qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}
