#include "platform/DisplaySetup.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

void prepareDisplay() {
    // sway started from a console leaves the session's type at "tty": a compositor's socket tells
    // as well. Qt would choose Wayland there wherever its Wayland plugin is installed.
    const bool onWayland =
        qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (onWayland && qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // The clock paints its own colours and fonts, so a desktop's theme plugin would only cost:
    // under GNOME the GTK theme brings GTK itself: a bare Qt window started 62 ms later and held
    // 13 MiB more there in bench/side-by-side.sh.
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

namespace {

bool xServerAnswers(const QByteArray &display) {
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool waylandSocketAnswers(const QByteArray &display) {
    const QByteArray path = display.startsWith('/')
                                ? display
                                : QFile::encodeName(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                                                        .filePath(QFile::decodeName(display)));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return true; // not a verdict on the display: let Qt try
    }
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

} // namespace

std::optional<QString> unreachableDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool xAllowed = platform.isEmpty() || platform.startsWith("xcb");
    const bool waylandAllowed = platform.isEmpty() || platform.startsWith("wayland");
    if (!xAllowed && !waylandAllowed) {
        return std::nullopt;
    }
    QStringList tried;
    const QByteArray x = qgetenv("DISPLAY");
    if (xAllowed && !x.isEmpty()) {
        if (xServerAnswers(x)) {
            return std::nullopt;
        }
        tried << QStringLiteral("DISPLAY=") + QString::fromLocal8Bit(x);
    }
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (waylandAllowed && !wayland.isEmpty()) {
        if (waylandSocketAnswers(wayland)) {
            return std::nullopt;
        }
        tried << QStringLiteral("WAYLAND_DISPLAY=") + QString::fromLocal8Bit(wayland);
    }
    if (tried.isEmpty()) {
        return std::nullopt;
    }
    return tried.join(QStringLiteral(", "));
}
