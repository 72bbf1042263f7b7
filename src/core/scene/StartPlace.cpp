#include "core/scene/StartPlace.h"

#include <algorithm>
#include <limits>

namespace {

// The scene's rectangle in 64 bits: a place edited by hand as far right as an int goes still has
// the scene's width beyond it, which a QRect would wrap round to an empty rectangle.
struct Extent {
    qint64 left;
    qint64 top;
    qint64 width;
    qint64 height;

    qint64 right() const { return left + width; }
    qint64 bottom() const { return top + height; }
};

qint64 overlap(qint64 start, qint64 end, qint64 otherStart, qint64 otherEnd) {
    return std::max<qint64>(0, std::min(end, otherEnd) - std::max(start, otherStart));
}

qint64 areaOn(const Extent &window, const QRect &screen) {
    if (screen.isEmpty())
        return 0;
    return overlap(window.left, window.right(), screen.x(), qint64(screen.x()) + screen.width()) *
           overlap(window.top, window.bottom(), screen.y(), qint64(screen.y()) + screen.height());
}

// Screens of one desktop do not overlap, so the parts on each add up.
bool halfOnTheScreens(const Extent &window, const QList<ScreenArea> &screens) {
    qint64 shown = 0;
    for (const ScreenArea &area : screens)
        shown += areaOn(window, area.screen);
    return 2 * shown >= std::max<qint64>(window.width, 0) * std::max<qint64>(window.height, 0);
}

// The middle pixel, as QRect::center() finds it.
qint64 middle(qint64 start, qint64 length) {
    return (start + (start + length - 1)) / 2;
}

// In floating point: from a place at one end of the int range to a screen near the other, the
// squares pass what 64 bits hold. Near the screens, where the choice matters, it is exact.
double squaredDistance(qint64 x, qint64 y, const QRect &rect) {
    const double dx = double(std::max({rect.left() - x, qint64(0), x - rect.right()}));
    const double dy = double(std::max({rect.top() - y, qint64(0), y - rect.bottom()}));
    return dx * dx + dy * dy;
}

const ScreenArea &nearestTo(const Extent &window, const QList<ScreenArea> &screens) {
    const qint64 x = middle(window.left, window.width);
    const qint64 y = middle(window.top, window.height);
    const ScreenArea *nearest = &screens.first();
    double shortest = std::numeric_limits<double>::infinity();
    for (const ScreenArea &area : screens) {
        const double distance = squaredDistance(x, y, area.screen);
        if (distance < shortest) {
            shortest = distance;
            nearest = &area;
        }
    }
    return *nearest;
}

// A window larger than the area keeps its left or top edge in it.
int within(qint64 start, qint64 length, int areaStart, int areaLength) {
    return int(
        std::max<qint64>(areaStart, std::min(start, areaStart + qint64(areaLength) - length)));
}

} // namespace

QPoint startPlace(QPoint saved, QSize size, const QList<ScreenArea> &screens) {
    const Extent window{saved.x(), saved.y(), size.width(), size.height()};
    if (screens.isEmpty() || halfOnTheScreens(window, screens))
        return saved;
    const QRect area = nearestTo(window, screens).workArea;
    return {within(window.left, window.width, area.x(), area.width()),
            within(window.top, window.height, area.y(), area.height())};
}
