#include "platform/AboveManagedWindows.h"

#include "platform/XcbCalls.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr quint8 sentByAClient = 0x80;

// A window mapped or moved in the stacking order may be a managed window that now lies above ours:
// they go straight above the topmost such window again. Among the unmanaged windows, menus
// included, the order stays as their programs made it. Of the moves and restackings of the root
// window's children that are queued together, Qt passes on only the last, whichever child that one
// is about: each notice has the whole order looked at.
class AboveManagedWindowsFilter final : public QAbstractNativeEventFilter {
  public:
    AboveManagedWindowsFilter(xcb_connection_t *connection, xcb_window_t root)
        : connection_(connection), root_(root) {
        // Qt's own mask on the root window, with the notices of its children's changes added.
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root),
                                            nullptr));
        const quint32 mask = (attributes != nullptr ? attributes->your_event_mask : 0) |
                             XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        qGuiApp->installNativeEventFilter(this);
    }

    void add(QWindow &window) { windows_.append(&window); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType == "xcb_generic_event_t" &&
            stackingMayHaveChanged(static_cast<xcb_generic_event_t *>(message))) {
            for (const QPointer<QWindow> &window : std::as_const(windows_)) {
                if (window != nullptr && window->isVisible() &&
                    window->flags().testFlag(Qt::BypassWindowManagerHint)) {
                    putAboveManagedWindows(static_cast<xcb_window_t>(window->winId()));
                }
            }
        }
        return false;
    }

  private:
    bool stackingMayHaveChanged(const xcb_generic_event_t *event) const {
        switch (event->response_type & ~sentByAClient) {
        case XCB_MAP_NOTIFY:
            return reinterpret_cast<const xcb_map_notify_event_t *>(event)->event == root_;
        case XCB_CONFIGURE_NOTIFY:
            return reinterpret_cast<const xcb_configure_notify_event_t *>(event)->event == root_;
        default:
            return false;
        }
    }

    void putAboveManagedWindows(xcb_window_t ours) {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (tree == nullptr) {
            return;
        }
        // From the bottom up.
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        const xcb_window_t *end = children + xcb_query_tree_children_length(tree.get());
        const xcb_window_t *above = std::find(children, end, ours);
        if (above == end) {
            return;
        }
        QList<xcb_get_window_attributes_cookie_t> cookies;
        for (const xcb_window_t *child = above + 1; child != end; ++child) {
            cookies.append(xcb_get_window_attributes(connection_, *child));
        }
        std::optional<xcb_window_t> topmostManaged;
        for (qsizetype i = 0; i < cookies.size(); ++i) {
            const XcbReply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(connection_, cookies[i], nullptr));
            if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                attributes->override_redirect == 0) {
                topmostManaged = above[i + 1];
            }
        }
        if (topmostManaged) {
            const quint32 values[] = {*topmostManaged, XCB_STACK_MODE_ABOVE};
            xcb_configure_window(connection_, ours,
                                 XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
            xcb_flush(connection_);
        }
    }

    xcb_connection_t *connection_;
    xcb_window_t root_;
    QList<QPointer<QWindow>> windows_;
};

} // namespace

void keepAboveManagedWindows(QWindow &window) {
    xcb_connection_t *connection = applicationX11Connection();
    if (connection == nullptr) {
        return;
    }
    static AboveManagedWindowsFilter filter(connection, firstRootWindow(connection));
    filter.add(window);
}
