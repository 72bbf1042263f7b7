/*
 * Thin blocking wrappers over xcb. The atom and property queries send a request and wait for its
 * reply at once, so each costs a round trip to the X server.
 */
#include "platform/XcbCalls.h"

#include <QGuiApplication>
#include <cstring>

xcb_connection_t *applicationX11Connection() {
    // Null where Qt runs on another platform plugin, such as Wayland.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t firstRootWindow(xcb_connection_t *connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t internedAtom(xcb_connection_t *connection, const char *name) {
    // The 0 asks the server to create the atom if nobody has interned that name yet.
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

XcbReply<xcb_get_property_reply_t> propertyReply(xcb_connection_t *connection, xcb_window_t window,
                                                 xcb_atom_t name, xcb_atom_t type) {
    // Longer than any property the clock reads: a list of states, a window manager's name.
    constexpr quint32 longestInWords = 1024;
    // Reads from offset 0 without deleting the property. The length counts 32-bit words, so a
    // value beyond 4096 bytes arrives cut off.
    return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, longestInWords),
        nullptr));
}
