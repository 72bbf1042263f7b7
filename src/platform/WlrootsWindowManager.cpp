#include "platform/WlrootsWindowManager.h"

#include <QGuiApplication>
#include <QList>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

namespace {

// wlroots announces its window manager just after its XWayland takes the first client; the
// announcement came before the first look in each start of sway 1.7 we tried, so this only bounds
// a slower compositor's delay.
constexpr std::chrono::milliseconds announcementWait{250};
constexpr std::chrono::milliseconds lookInterval{10};

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

PropertyReply property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                       xcb_atom_t type) {
    return PropertyReply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, type, 0, 256), nullptr),
        &std::free);
}

} // namespace

std::optional<QByteArray> announcedWindowManagerName(xcb_connection_t *connection) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const PropertyReply check =
        property(connection, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check == nullptr || check->format != 32 || check->value_len != 1) {
        return std::nullopt;
    }
    const auto checkWindow =
        *static_cast<const xcb_window_t *>(xcb_get_property_value(check.get()));
    const PropertyReply name = property(connection, checkWindow, atom(connection, "_NET_WM_NAME"),
                                        atom(connection, "UTF8_STRING"));
    if (name == nullptr || name->format != 8) {
        return std::nullopt;
    }
    QByteArray text(static_cast<const char *>(xcb_get_property_value(name.get())),
                    xcb_get_property_value_length(name.get()));
    // Some window managers count the string's terminating zero in the property.
    while (text.endsWith('\0')) {
        text.chop(1);
    }
    return text;
}

bool signsOfWlroots(const WindowManagerSigns &signs) {
    if (signs.announcedName) {
        return *signs.announcedName == "wlroots wm";
    }
    if (!signs.swaySocket.isEmpty()) {
        return true;
    }
    const QList<QByteArray> desktops = signs.currentDesktop.toLower().split(':');
    return desktops.contains("sway") || desktops.contains("wlroots");
}

bool underWlrootsWindowManager() {
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return false;
    }
    WindowManagerSigns signs{announcedWindowManagerName(connection), qgetenv("SWAYSOCK"),
                             qgetenv("XDG_CURRENT_DESKTOP")};
    if (!signs.announcedName && !signsOfWlroots(signs) &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        const auto deadline = std::chrono::steady_clock::now() + announcementWait;
        while (!signs.announcedName && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(lookInterval);
            signs.announcedName = announcedWindowManagerName(connection);
        }
    }
    return signsOfWlroots(signs);
}
