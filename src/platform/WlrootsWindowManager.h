#pragma once

#include <QByteArray>
#include <optional>

typedef struct xcb_connection_t xcb_connection_t;

// The X window manager that sway and the other wlroots compositors run in their XWayland ("wlroots
// wm") lets the compositor place every window it manages: it centres a floating window again at
// each move the window asks for, keeps it on one workspace and below the floating windows. A clock
// there is better left unmanaged, placing and stacking itself.

// What the clock goes by to tell that window manager, as it finds it at start-up.
struct WindowManagerSigns {
    // The name the X window manager announces on the root window; none while no window manager
    // has announced itself, as just after a compositor started its XWayland for the clock.
    std::optional<QByteArray> announcedName;
    // SWAYSOCK and XDG_CURRENT_DESKTOP, which a sway or wlroots session gives its programs.
    QByteArray swaySocket;
    QByteArray currentDesktop;
};

// The announced name where there is one: "wlroots wm" and nothing else, whatever the session
// says (a nested X server started from sway has a window manager of its own). Where none has
// announced itself, a sway or wlroots session.
bool signsOfWlroots(const WindowManagerSigns &signs);

// The name on the window that the root window's _NET_SUPPORTING_WM_CHECK names; none where the
// root names no window, or a window that is gone, as a window manager that ended leaves it.
std::optional<QByteArray> announcedWindowManagerName(xcb_connection_t *connection);

// Whether this application's X server is run by wlroots' window manager. In a Wayland session with
// no window manager announced yet and no session that tells, it waits a moment for one to announce
// itself. False on a platform other than X11.
bool underWlrootsWindowManager();
