/*
 * Asks the window manager to move a window along with the pointer by sending _NET_WM_MOVERESIZE to
 * the root window. Support is checked first, then the X server translates the press into root
 * coordinates, and only after that is the pointer released and the message sent. Each false return
 * comes before the grab is touched; true means the request was sent, not that it was obeyed.
 */
#include "platform/WindowManagerMove.h"

#include "platform/XcbCalls.h"

#include <QWindow>
#include <algorithm>

namespace {

constexpr quint32 moveByPointer = 8;
constexpr quint32 leftButton = 1;
constexpr quint32 fromAnApplication = 1;

bool windowManagerSupports(xcb_connection_t *connection, xcb_atom_t request) {
    const auto supported = propertyReply(connection, firstRootWindow(connection),
                                         internedAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    // The value is read as an array of 32-bit atoms, so any other format counts as no support. In
    // this format value_len counts atoms, not bytes.
    if (supported == nullptr || supported->format != 32) {
        return false;
    }
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.get()));
    return std::find(atoms, atoms + supported->value_len, request) != atoms + supported->value_len;
}

} // namespace

bool startWindowManagerMove(QWindow &window, QPointF pressInWindow) {
    xcb_connection_t *connection = applicationX11Connection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_atom_t moveResize = internedAtom(connection, "_NET_WM_MOVERESIZE");
    if (!windowManagerSupports(connection, moveResize)) {
        return false;
    }
    // The X server tells where the press is on the root window, in its own pixels, wherever the
    // window manager put the window.
    const QPointF native = pressInWindow * window.devicePixelRatio();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // At a device pixel ratio of 2, a press at (10, 15) is asked about as (20, 30); the casts drop
    // fractions.
    const XcbReply<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, id, firstRootWindow(connection),
                                  static_cast<int16_t>(native.x()),
                                  static_cast<int16_t>(native.y())),
        nullptr));
    if (onRoot == nullptr) {
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = moveResize;
    // Root coordinates can be negative; the cast keeps the sign in two's complement, so -5 travels
    // as 0xFFFFFFFB.
    message.data.data32[0] = static_cast<quint32>(onRoot->dst_x);
    message.data.data32[1] = static_cast<quint32>(onRoot->dst_y);
    message.data.data32[2] = moveByPointer;
    message.data.data32[3] = leftButton;
    message.data.data32[4] = fromAnApplication;
    // The window manager takes the pointer over: the press's own grab must go first.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    // The window manager selects substructure redirection on the root, so an event sent there with
    // these masks reaches it.
    xcb_send_event(connection, 0, firstRootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // xcb only queues requests; without the flush the move could wait for later traffic.
    xcb_flush(connection);
    return true;
}
