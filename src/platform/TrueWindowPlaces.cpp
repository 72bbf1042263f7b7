/*
 * Marks some ConfigureNotify events as sent by a client before Qt handles them, so that Qt takes
 * their coordinates as given. A native event filter learns each window's parent from the reparent
 * and destroy events that pass through it, and sets the mark only while that parent is a root
 * window. keepWindowPlacesTrue collects the roots of all screens and installs the filter.
 */
#include "platform/TrueWindowPlaces.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <utility>
#include <xcb/xcb.h>

namespace {

// The top bit of response_type, which the X server sets on events that came through SendEvent; the
// low seven bits hold the event type.
constexpr quint8 sentByAClient = 0x80;

class ConfigureEventsOfRootChildren final : public QAbstractNativeEventFilter {
  public:
    explicit ConfigureEventsOfRootChildren(QSet<xcb_window_t> roots) : roots_(std::move(roots)) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        auto *event = static_cast<xcb_generic_event_t *>(message);
        // Masked so that client-sent events match too: 0x96 without the bit is 0x16, which is 22,
        // XCB_CONFIGURE_NOTIFY.
        switch (event->response_type & ~sentByAClient) {
        case XCB_REPARENT_NOTIFY: {
            const auto *reparent = reinterpret_cast<xcb_reparent_notify_event_t *>(event);
            if (reparent->event == reparent->window) {
                // Every root is stored as the one marker that is also the default for a window
                // with no entry, so a window never reparented and one returned to a root look
                // alike.
                parents_.insert(reparent->window, roots_.contains(reparent->parent)
                                                      ? madeAsRootChild
                                                      : reparent->parent);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *destroy = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
            // X may hand the id out again, and a stale parent would make the new window look
            // framed.
            parents_.remove(destroy->window);
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            auto *configure = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            // Our top-level windows are made as children of a root window.
            if (configure->event == configure->window &&
                parents_.value(configure->window, madeAsRootChild) == madeAsRootChild) {
                // The event is changed in place, and Qt reads the changed bit afterwards. Under a
                // frame the coordinates may be relative to that frame, so those events stay
                // unmarked.
                configure->response_type |= sentByAClient;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

  private:
    static constexpr xcb_window_t madeAsRootChild = XCB_WINDOW_NONE;
    QSet<xcb_window_t> roots_;
    // The parent of each of our windows as the events read so far tell it, which lags behind the
    // server's and is exactly what the coordinates of the next event are relative to.
    QHash<xcb_window_t, xcb_window_t> parents_;
};

} // namespace

void keepWindowPlacesTrue(QGuiApplication &application) {
    const auto *x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;
    }
    QSet<xcb_window_t> roots;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())); screen.rem;
         xcb_screen_next(&screen)) {
        roots.insert(screen.data->root);
    }
    // The application does not take ownership of the filter, so it has to outlive this function.
    // Being static, it keeps the roots of the first call.
    static ConfigureEventsOfRootChildren filter(std::move(roots));
    application.installNativeEventFilter(&filter);
}
