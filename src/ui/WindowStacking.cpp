#include "ui/WindowStacking.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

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
