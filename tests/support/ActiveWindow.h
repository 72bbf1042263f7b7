#pragma once

#include <QApplication>
#include <QWidget>

// Makes the window the active one at once, as a window manager makes active the window a user
// shows. The offscreen platform has none: a window shown again after a hide does not become
// active again there, and QWidget::activateWindow() only asks for an activation, later, which
// the platform ignores for such a window. QApplication::setActiveWindow(), deprecated for
// programs since Qt 6.5, still activates it at once.
inline void makeActive(QWidget &window) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&window);
    QT_WARNING_POP
}
