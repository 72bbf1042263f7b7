#pragma once

#include <QPointF>

class QWindow;

// Hands a press on the window to the X window manager as the start of a move, gripped at the
// pressed point. Qt's own system move grips the window where the pointer is when it is asked,
// which on a busy machine is already some way further on: the window then ends short of the
// pointer by that travel. False where the platform is not X11 or the window manager moves no
// window on request.
bool startWindowManagerMove(QWindow &window, QPointF pressInWindow);
