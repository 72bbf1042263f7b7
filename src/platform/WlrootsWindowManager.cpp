/*
 * Decides whether wlroots' own window manager runs the X server this application is on.
 * underWlrootsWindowManager gathers the announced name and two environment variables, and polls
 * briefly for a name if neither settles the matter in a Wayland session. signsOfWlroots does the
 * judging, and lets a name outrank the environment.
 */
#include "platform/WlrootsWindowManager.h"

#include "platform/XcbCalls.h"

#include <QList>
#include <chrono>
#include <thread>

namespace {

// wlroots announces its window manager just after its XWayland takes the first client; the
// announcement came before the first look in each start of sway 1.7 we tried, so this only bounds
// a slower compositor's delay.
constexpr std::chrono::milliseconds announcementWait{250};
// With 250 ms to wait, at most about 25 looks are made.
constexpr std::chrono::milliseconds lookInterval{10};

} // namespace

std::optional<QByteArray> announcedWindowManagerName(xcb_connection_t *connection) {
    const auto check =
        propertyReply(connection, firstRootWindow(connection),
                      internedAtom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    // For a property that is not set, the X server answers with format 0 and no value, so a reply
    // alone proves nothing.
    if (check == nullptr || check->format != 32 || check->value_len != 1) {
        return std::nullopt;
    }
    const auto checkWindow =
        *static_cast<const xcb_window_t *>(xcb_get_property_value(check.get()));
    const auto name =
        propertyReply(connection, checkWindow, internedAtom(connection, "_NET_WM_NAME"),
                      internedAtom(connection, "UTF8_STRING"));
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
    // An empty name still counts as announced: it differs from "wlroots wm", so the answer is
    // false whatever the environment says.
    if (signs.announcedName) {
        return *signs.announcedName == "wlroots wm";
    }
    if (!signs.swaySocket.isEmpty()) {
        return true;
    }
    // The variable may list several desktops: "Sway:Unity" becomes "sway" and "unity". Whole
    // entries are compared, so "swayish" would not match.
    const QList<QByteArray> desktops = signs.currentDesktop.toLower().split(':');
    return desktops.contains("sway") || desktops.contains("wlroots");
}

bool underWlrootsWindowManager() {
    xcb_connection_t *connection = applicationX11Connection();
    if (connection == nullptr) {
        return false;
    }
    WindowManagerSigns signs{announcedWindowManagerName(connection), qgetenv("SWAYSOCK"),
                             qgetenv("XDG_CURRENT_DESKTOP")};
    // An environment that already points to wlroots answers true without a name, so start-up is
    // not held up for one.
    if (!signs.announcedName && !signsOfWlroots(signs) &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        const auto deadline = std::chrono::steady_clock::now() + announcementWait;
        while (!signs.announcedName && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(lookInterval);
            signs.announcedName = announcedWindowManagerName(connection);
        }
    }
    // Judged afresh, since a name found during the wait overrules the environment.
    return signsOfWlroots(signs);
}
