#include "core/scene/StartPlace.h"

#include <algorithm>
#include <limits>

namespace {

qint64 areaOf(const QRect &rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// Screens of one desktop do not overlap, so the parts on each add up.
bool halfOnTheScreens(const QRect &window, const QList<ScreenArea> &screens) {
    qint64 shown = 0;
    for (const ScreenArea &area : screens)
        shown += areaOf(window & area.screen);
    return 2 * shown >= areaOf(window);
}

qint64 squaredDistance(const QPoint &point, const QRect &rect) {
    const qint64 dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const qint64 dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

const ScreenArea &nearestTo(const QRect &window, const QList<ScreenArea> &screens) {
    const ScreenArea *nearest = &screens.first();
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (const ScreenArea &area : screens) {
        const qint64 distance = squaredDistance(window.center(), area.screen);
        if (distance < shortest) {
            shortest = distance;
            nearest = &area;
        }
    }
    return *nearest;
}

// A window larger than the area keeps its left or top edge in it.
int within(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

QPoint startPlace(const QRect &window, const QList<ScreenArea> &screens) {
    if (screens.isEmpty() || halfOnTheScreens(window, screens))
        return window.topLeft();
    const QRect area = nearestTo(window, screens).workArea;
    return {within(window.x(), window.width(), area.x(), area.width()),
            within(window.y(), window.height(), area.y(), area.height())};
}
