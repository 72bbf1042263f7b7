// The compositor's own pointer for the end-to-end tests under Wayland compositors: XTEST moves
// only XWayland's idea of the pointer, while a hop, a drag and the question of which window is on
// top need the pointer the compositor itself moves and hands to a window.
//
// usage: compositor-pointer kwin|mutter
// Reads commands from its input, one a line, and answers each with "ok" once the compositor has
// taken it, or "error: ..." and ends:
//   move X Y    to that point of the screen
//   press       the left button down
//   release     the left button up
// KWin's is its fake input protocol on $WAYLAND_DISPLAY (offered to any client only with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1); Mutter's is its remote desktop session on the session bus,
// which ends with the bus connection: one run of this program drives the whole test.
#include "fake-input-client-protocol.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <linux/input-event-codes.h>
#include <memory>
#include <stdexcept>
#include <wayland-client.h>

namespace {

class Pointer {
  public:
    virtual ~Pointer() = default;
    virtual void moveTo(double x, double y) = 0;
    virtual void leftButton(bool pressed) = 0;
};

class KWinPointer final : public Pointer {
  public:
    KWinPointer() : display_(wl_display_connect(nullptr)) {
        if (display_ == nullptr) {
            throw std::runtime_error("no Wayland display at $WAYLAND_DISPLAY");
        }
        wl_registry *registry = wl_display_get_registry(display_);
        static const wl_registry_listener listener{&KWinPointer::global,
                                                   [](void *, wl_registry *, uint32_t) {}};
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip(display_);
        if (input_ == nullptr) {
            throw std::runtime_error("the compositor offers no fake input (version 3 or later)");
        }
        org_kde_kwin_fake_input_authenticate(input_, "tekuteku tests", "end-to-end test");
        settle();
    }
    ~KWinPointer() override { wl_display_disconnect(display_); }

    void moveTo(double x, double y) override {
        org_kde_kwin_fake_input_pointer_motion_absolute(input_, wl_fixed_from_double(x),
                                                        wl_fixed_from_double(y));
        settle();
    }
    void leftButton(bool pressed) override {
        org_kde_kwin_fake_input_button(input_, BTN_LEFT,
                                       pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                               : WL_POINTER_BUTTON_STATE_RELEASED);
        settle();
    }

  private:
    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface,
                       uint32_t version) {
        auto *self = static_cast<KWinPointer *>(data);
        if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3) {
            self->input_ = static_cast<org_kde_kwin_fake_input *>(wl_registry_bind(
                registry, name, &org_kde_kwin_fake_input_interface, std::min(version, 4u)));
        }
    }
    void settle() {
        if (wl_display_roundtrip(display_) < 0) {
            throw std::runtime_error("the Wayland connection broke");
        }
    }

    wl_display *display_;
    org_kde_kwin_fake_input *input_ = nullptr;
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
        } else {
            throw std::runtime_error("usage: compositor-pointer kwin|mutter");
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
