// The compositor's own pointer for the end-to-end tests under Wayland compositors: XTEST moves
// only XWayland's idea of the pointer, while a hop, a drag and the question of which window is on
// top need the pointer the compositor itself moves and hands to a window.
//
// usage: compositor-pointer kwin|mutter|wlroots
// Reads commands from its input, one a line, and answers each with "ok" once the compositor has
// taken it, or "error: ..." and ends:
//   move X Y    to that point of the screen
//   press       the left button down
//   release     the left button up
// KWin's is its fake input protocol on $WAYLAND_DISPLAY (offered to any client only with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1); Mutter's is its remote desktop session on the session bus,
// which ends with the bus connection; a wlroots compositor's (sway's) is a virtual pointer device
// on $WAYLAND_DISPLAY, which gives a seat without input devices its pointer. One run of this
// program drives the whole test.
#include "fake-input-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <linux/input-event-codes.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <wayland-client.h>

namespace {

class Pointer {
  public:
    virtual ~Pointer() = default;
    virtual void moveTo(double x, double y) = 0;
    virtual void leftButton(bool pressed) = 0;
};

// A connection to $WAYLAND_DISPLAY that knows the compositor's globals, to bind the one a pointer
// needs.
class WaylandConnection {
  public:
    WaylandConnection() : display_(wl_display_connect(nullptr)) {
        if (display_ == nullptr) {
            throw std::runtime_error("no Wayland display at $WAYLAND_DISPLAY");
        }
        static const wl_registry_listener listener{&WaylandConnection::global,
                                                   [](void *, wl_registry *, uint32_t) {}};
        registry_ = wl_display_get_registry(display_);
        wl_registry_add_listener(registry_, &listener, this);
        settle();
    }
    ~WaylandConnection() { wl_display_disconnect(display_); }
    WaylandConnection(const WaylandConnection &) = delete;
    WaylandConnection &operator=(const WaylandConnection &) = delete;

    // The global of that interface, bound at the highest version up to the one whose events the
    // caller listens to; none where the compositor offers it below the lowest that will do.
    template <typename Object>
    Object *bind(const wl_interface &interface, uint32_t lowestVersion, uint32_t highestVersion) {
        for (const Global &global : globals_) {
            if (global.interface == interface.name && global.version >= lowestVersion) {
                return static_cast<Object *>(wl_registry_bind(
                    registry_, global.name, &interface, std::min(global.version, highestVersion)));
            }
        }
        return nullptr;
    }

    // Returns once the compositor has taken every request sent so far.
    void settle() {
        if (wl_display_roundtrip(display_) < 0) {
            throw std::runtime_error("the Wayland connection broke");
        }
    }

  private:
    struct Global {
        uint32_t name;
        std::string interface;
        uint32_t version;
    };
    static void global(void *data, wl_registry *, uint32_t name, const char *interface,
                       uint32_t version) {
        static_cast<WaylandConnection *>(data)->globals_.push_back({name, interface, version});
    }

    wl_display *display_;
    wl_registry *registry_ = nullptr;
    std::vector<Global> globals_;
};

class KWinPointer final : public Pointer {
  public:
    KWinPointer() {
        input_ = wayland_.bind<org_kde_kwin_fake_input>(org_kde_kwin_fake_input_interface, 3, 4);
        if (input_ == nullptr) {
            throw std::runtime_error("the compositor offers no fake input (version 3 or later)");
        }
        org_kde_kwin_fake_input_authenticate(input_, "tekuteku tests", "end-to-end test");
        wayland_.settle();
    }

    void moveTo(double x, double y) override {
        org_kde_kwin_fake_input_pointer_motion_absolute(input_, wl_fixed_from_double(x),
                                                        wl_fixed_from_double(y));
        wayland_.settle();
    }
    void leftButton(bool pressed) override {
        org_kde_kwin_fake_input_button(input_, BTN_LEFT,
                                       pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                               : WL_POINTER_BUTTON_STATE_RELEASED);
        wayland_.settle();
    }

  private:
    WaylandConnection wayland_;
    org_kde_kwin_fake_input *input_ = nullptr;
};

// A point is given to the virtual pointer as a fraction of the screen: the screen's size is that
// of the output's current mode.
class WlrootsPointer final : public Pointer {
  public:
    WlrootsPointer() {
        auto *manager = wayland_.bind<zwlr_virtual_pointer_manager_v1>(
            zwlr_virtual_pointer_manager_v1_interface, 1, 1);
        if (manager == nullptr) {
            throw std::runtime_error("the compositor offers no virtual pointer");
        }
        auto *output = wayland_.bind<wl_output>(wl_output_interface, 1, 1);
        if (output == nullptr) {
            throw std::runtime_error("the compositor offers no output");
        }
        static const wl_output_listener listener{
            .geometry = [](void *, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t,
                           const char *, const char *, int32_t) {},
            .mode = &WlrootsPointer::mode,
            .done = [](void *, wl_output *) {},
            .scale = [](void *, wl_output *, int32_t) {},
            .name = [](void *, wl_output *, const char *) {},
            .description = [](void *, wl_output *, const char *) {},
        };
        wl_output_add_listener(output, &listener, this);
        pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, nullptr);
        wayland_.settle();
        if (width_ == 0 || height_ == 0) {
            throw std::runtime_error("the output told no size");
        }
        clock_.start();
    }

    void moveTo(double x, double y) override {
        zwlr_virtual_pointer_v1_motion_absolute(pointer_, now(), uint32_t(x), uint32_t(y), width_,
                                                height_);
        zwlr_virtual_pointer_v1_frame(pointer_);
        wayland_.settle();
    }
    void leftButton(bool pressed) override {
        zwlr_virtual_pointer_v1_button(pointer_, now(), BTN_LEFT,
                                       pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                               : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer_);
        wayland_.settle();
    }

  private:
    static void mode(void *data, wl_output *, uint32_t flags, int32_t width, int32_t height,
                     int32_t) {
        if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
            auto *self = static_cast<WlrootsPointer *>(data);
            self->width_ = uint32_t(width);
            self->height_ = uint32_t(height);
        }
    }
    uint32_t now() const { return uint32_t(clock_.elapsed()); }

    WaylandConnection wayland_;
    zwlr_virtual_pointer_v1 *pointer_ = nullptr;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    QElapsedTimer clock_;
};

// Mutter takes relative motion only, unless a screen cast stream is there to be absolute in: the
// pointer is first pushed into the top left corner, where the screen stops it, and goes from there.
class MutterPointer final : public Pointer {
  public:
    MutterPointer() {
        QDBusInterface desktop("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                               "org.gnome.Mutter.RemoteDesktop");
        const QDBusReply<QDBusObjectPath> session = desktop.call("CreateSession");
        if (!session.isValid()) {
            throw std::runtime_error("no remote desktop session: " +
                                     session.error().message().toStdString());
        }
        session_ = std::make_unique<QDBusInterface>("org.gnome.Mutter.RemoteDesktop",
                                                    session.value().path(),
                                                    "org.gnome.Mutter.RemoteDesktop.Session");
        call("Start", {});
        call("NotifyPointerMotionRelative", {-100000.0, -100000.0});
    }

    void moveTo(double x, double y) override {
        call("NotifyPointerMotionRelative", {x - x_, y - y_});
        x_ = x;
        y_ = y;
    }
    void leftButton(bool pressed) override {
        call("NotifyPointerButton", {int(BTN_LEFT), pressed});
    }

  private:
    void call(const QString &method, const QVariantList &arguments) {
        const QDBusMessage reply = session_->callWithArgumentList(QDBus::Block, method, arguments);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            throw std::runtime_error(method.toStdString() + ": " +
                                     reply.errorMessage().toStdString());
        }
    }

    std::unique_ptr<QDBusInterface> session_;
    double x_ = 0;
    double y_ = 0;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QString compositor = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    try {
        std::unique_ptr<Pointer> pointer;
        if (compositor == "kwin") {
            pointer = std::make_unique<KWinPointer>();
        } else if (compositor == "mutter") {
            pointer = std::make_unique<MutterPointer>();
        } else if (compositor == "wlroots") {
            pointer = std::make_unique<WlrootsPointer>();
        } else {
            throw std::runtime_error("usage: compositor-pointer kwin|mutter|wlroots");
        }
        out << "ok" << Qt::endl;
        QTextStream in(stdin);
        QString line;
        while (in.readLineInto(&line)) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            if (words.size() == 3 && words[0] == "move") {
                pointer->moveTo(words[1].toDouble(), words[2].toDouble());
            } else if (words == QStringList{"press"} || words == QStringList{"release"}) {
                pointer->leftButton(words[0] == "press");
            } else {
                throw std::runtime_error("unknown command: " + line.toStdString());
            }
            out << "ok" << Qt::endl;
        }
    } catch (const std::exception &error) {
        out << "error: " << error.what() << Qt::endl;
        return 1;
    }
    return 0;
}
