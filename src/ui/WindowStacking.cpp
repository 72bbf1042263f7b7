#include "ui/WindowStacking.h"

#include "platform/Workspaces.h"
#include "ui/HandlerGuard.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Asks for every workspace as Qt is about to map the window: the show event comes after the
// native window is made and before it is mapped.
class EveryWorkspaceAtShowing final : public QObject {
  public:
    explicit EveryWorkspaceAtShowing(QWidget &window) : QObject(&window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            runGuarded([&] {
                if (QWindow *handle = static_cast<QWidget *>(watched)->windowHandle()) {
                    showOnEveryWorkspace(*handle);
                    // Qt maps the window after its show event: once this event is handled.
                    QMetaObject::invokeMethod(this, guarded([handle = QPointer<QWindow>(handle)] {
                                                  if (handle) {
                                                      askAgainOnceMapped(*handle);
                                                  }
                                              }),
                                              Qt::QueuedConnection);
                }
            });
        }
        return false;
    }
};

} // namespace

void raiseIntoTopmostBand(QWidget &window) {
    const Qt::WindowFlags flags = window.windowFlags() | Qt::WindowStaysOnTopHint;
    if (flags != window.windowFlags()) {
        // QWidget::setWindowFlags would hide and re-create the window; telling the widget and
        // the platform window apart keeps it where it is, at its size.
        window.overrideWindowFlags(flags);
        if (QWindow *handle = window.windowHandle()) {
            handle->setFlags(flags);
        }
    }
    if (window.isVisible()) {
        window.raise();
        window.activateWindow();
    }
}

void centreInWorkArea(QWidget &window) {
    const QRect workArea = window.screen()->availableGeometry();
    window.move(workArea.x() + (workArea.width() - window.width()) / 2,
                workArea.y() + (workArea.height() - window.height()) / 2);
}

void keepOnEveryWorkspace(QWidget &window) {
    new EveryWorkspaceAtShowing(window);
}
