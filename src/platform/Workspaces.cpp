#include "platform/Workspaces.h"

#include "platform/XcbCalls.h"

#include <QWindow>

namespace {

constexpr quint32 everyWorkspace = 0xFFFFFFFF;

// The values of a 32-bit property; none where it is not set.
QList<quint32> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                        xcb_atom_t type) {
    const auto reply = propertyReply(connection, window, name, type);
    QList<quint32> values;
    if (reply != nullptr && reply->format == 32 && reply->type == type) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
        values = QList<quint32>(data, data + reply->value_len);
    }
    return values;
}

void setProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                 xcb_atom_t type, const QList<quint32> &values) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, name, type, 32,
                        static_cast<quint32>(values.size()), values.constData());
}

QList<quint32> everyWorkspaceStates(xcb_connection_t *connection) {
    return {internedAtom(connection, "_NET_WM_STATE_STICKY"),
            internedAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
            internedAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
}

} // namespace

void showOnEveryWorkspace(QWindow &window) {
    xcb_connection_t *connection = applicationX11Connection();
    if (connection == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    setProperty(connection, id, internedAtom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL,
                {everyWorkspace});
    // Window managers that keep a sticky state rather than the workspace number read this one;
    // the taskbar and the pager leave out a clock that is always in sight anyway.
    // Qt adds its own states to those it finds on the window as it maps it.
    const xcb_atom_t state = internedAtom(connection, "_NET_WM_STATE");
    QList<quint32> states = property(connection, id, state, XCB_ATOM_ATOM);
    const QList<quint32> wanted = everyWorkspaceStates(connection);
    bool added = false;
    for (const quint32 wantedState : wanted) {
        if (!states.contains(wantedState)) {
            states.append(wantedState);
            added = true;
        }
    }
    if (added) {
        setProperty(connection, id, state, XCB_ATOM_ATOM, states);
    }
}

// A window manager reads the hints of a window as it maps it, but some then put a window that Qt
// made transient for its client leader on the leader's workspace (KWin does): asked again of the
// mapped window, in the message that the window manager must obey, it is on every workspace. Its
// states are not asked again: Mutter loses track of a window that asks to be sticky once mapped.
void askAgainOnceMapped(QWindow &window) {
    xcb_connection_t *connection = applicationX11Connection();
    if (connection == nullptr || !window.isVisible()) {
        return;
    }
    constexpr quint32 fromAnApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = internedAtom(connection, "_NET_WM_DESKTOP");
    message.data.data32[0] = everyWorkspace;
    message.data.data32[1] = fromAnApplication;
    xcb_send_event(connection, 0, firstRootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}
