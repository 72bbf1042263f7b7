/*
 * Draws the keyboard focus frame as a dotted rectangle, clipped so that overlapping siblings
 * cannot hide an edge of it. Everything but the focus frame and the radio button's label spacing
 * goes to the base style.
 */
#include "ui/FocusMarkStyle.h"

#include <QPainter>
#include <QPen>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace {

// The part of the widget that no later sibling lies over: the settings window's season buttons
// overlap their neighbours by a pixel, where a frame would be cut off.
QRect uncovered(const QWidget &widget) {
    QRect free = widget.rect();
    if (!widget.parentWidget()) {
        return free;
    }
    // Children are listed in stacking order, so only those after this widget can lie over it.
    const QObjectList siblings = widget.parentWidget()->children();
    for (qsizetype i = siblings.indexOf(&widget) + 1; i < siblings.size(); ++i) {
        const auto *sibling = qobject_cast<const QWidget *>(siblings[i]);
        if (!sibling || sibling->isHidden()) {
            continue;
        }
        // Moves the sibling from the parent's coordinates into this widget's before comparing.
        const QRect over = sibling->geometry().translated(-widget.pos()).intersected(free);
        if (over.isEmpty()) {
            continue;
        }
        // Trims the one side the overlap touches. For a widget 20 pixels wide, free runs from 0 to
        // 19; a neighbour covering column 19 sets the right edge to 18. An overlap that covers all
        // of free, or touches none of its edges, changes nothing, so free never becomes empty.
        if (over.right() == free.right() && over.left() > free.left()) {
            free.setRight(over.left() - 1);
        } else if (over.left() == free.left() && over.right() < free.right()) {
            free.setLeft(over.right() + 1);
        } else if (over.bottom() == free.bottom() && over.top() > free.top()) {
            free.setBottom(over.top() - 1);
        } else if (over.top() == free.top() && over.bottom() < free.bottom()) {
            free.setTop(over.bottom() + 1);
        }
    }
    return free;
}

} // namespace

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // One pixel on, one off, in the colour of the text it frames.
    QPen dotted(option->palette.color(QPalette::WindowText), 1);
    dotted.setDashPattern({1.0, 1.0});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(dotted);
    painter->setBrush(Qt::NoBrush);
    const QRect frame = widget ? option->rect.intersected(uncovered(*widget)) : option->rect;
    // A one-pixel pen draws the right and bottom lines just outside the rectangle's size, so it is
    // shrunk by one to stay inside.
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->restore();
}

int FocusMarkStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const {
    const int usual = QProxyStyle::pixelMetric(metric, option, widget);
    // Two pixels less, but never negative: 6 becomes 4 and 1 becomes 0.
    return metric == PM_RadioButtonLabelSpacing ? std::max(0, usual - 2) : usual;
}
