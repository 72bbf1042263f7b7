#pragma once

#include <QByteArray>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// A reply of the X server, which xcb hands over for the caller to free.
struct FreeXcbReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

// This application's connection to its X server; none on another platform.
xcb_connection_t *applicationX11Connection();

// The root window of the connection's first screen, the one Qt shows the clock on.
xcb_window_t firstRootWindow(xcb_connection_t *connection);

// The atom of that name; XCB_ATOM_NONE where the server does not answer.
xcb_atom_t internedAtom(xcb_connection_t *connection, const char *name);

// The window's property of that name and type; none where it is not set or the window is gone.
XcbReply<xcb_get_property_reply_t> propertyReply(xcb_connection_t *connection, xcb_window_t window,
                                                 xcb_atom_t name, xcb_atom_t type);
