#include "platform/Workspaces.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr quint32 everyWorkspace = 0xFFFFFFFF;

xcb_connection_t *x11Connection() {
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The values of a 32-bit property; none where it is not set.
QList<quint32> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                        xcb_atom_t type) {
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr),
        &std::free);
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

} // namespace

void showOnEveryWorkspace(QWindow &window) {
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    setProperty(connection, id, atom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL,
                {everyWorkspace});
    // Window managers that keep a sticky state rather than the workspace number read this one.
    // Qt adds its own states to those it finds on the window as it maps it.
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t sticky = atom(connection, "_NET_WM_STATE_STICKY");
    QList<quint32> states = property(connection, id, state, XCB_ATOM_ATOM);
    if (!states.contains(sticky)) {
        states.append(sticky);
        setProperty(connection, id, state, XCB_ATOM_ATOM, states);
    }
}
