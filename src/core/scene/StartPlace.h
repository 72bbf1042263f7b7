#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// A screen as the desktop lays it out: all of it, and the part that panels and docks leave free.
struct ScreenArea {
    QRect screen;
    QRect workArea;
};

// Where the scene of the given size, saved at saved, comes up when the program starts: there,
// unless less than half of it would lie on the screens (a monitor unplugged since, a smaller
// screen, a place edited by hand); then wholly inside the work area of the screen nearest to it,
// moved no further than that takes. A place partly off the screens is kept: a user may tuck the
// clock into a corner. With no screen at all, the place is kept. Any place an int holds is
// measured, even one whose far edge lies beyond what an int holds.
QPoint startPlace(QPoint saved, QSize size, const QList<ScreenArea> &screens);
