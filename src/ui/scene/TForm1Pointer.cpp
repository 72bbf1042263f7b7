// The pointer over the scene: dragging by the upper half, the sprites' handlers, the edge hops.
// A press belongs to the sprite it began on until the release, as the original platform's
// pointer capture had it.
#include "core/Clock.h"
#include "core/scene/EdgeHop.h"
#include "core/scene/PointerRules.h"
#include "core/scene/TimeTexts.h"
#include "ui/HandlerGuard.h"
#include "ui/scene/TForm1.h"
#include "ui/settings/TForm2.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <utility>

namespace {

int primaryScreenWidth() {
    return QGuiApplication::primaryScreen()->geometry().width();
}

} // namespace

void TForm1::mousePressEvent(QMouseEvent *event) {
    if (event->buttons() != event->button()) {
        return; // a second button while one is held changes nothing
    }
    pressMovesWindow_ =
        event->button() == Qt::LeftButton && pressDragsWindow(event->position().y(), height());
    if (pressMovesWindow_) {
        pressedSprite_ = nullptr;
        if (windowHandle()) {
            windowHandle()->startSystemMove();
        }
        return;
    }
    pressedSprite_ = spriteAt(event->position().toPoint());
}

void TForm1::mouseMoveEvent(QMouseEvent *event) {
    if (pressMovesWindow_) {
        return;
    }
    const bool captured = event->buttons() != Qt::NoButton;
    const Sprite *sprite = captured ? pressedSprite_ : spriteAt(event->position().toPoint());
    if (!captured) {
        setCursor(sprite ? sprite->cursor : Qt::ArrowCursor);
    }
    if (sprite) {
        const MoveHandler handler = sprite->onMove;
        runGuarded([this, handler] { runMoveHandler(handler); });
    }
}

void TForm1::runMoveHandler(MoveHandler handler) {
    switch (handler) {
    case MoveHandler::None:
        break;
    case MoveHandler::Image4MouseMove:
        Image4MouseMove();
        break;
    case MoveHandler::Image47MouseMove:
        Image47MouseMove();
        break;
    case MoveHandler::Image48MouseMove:
        Image48MouseMove();
        break;
    }
}

void TForm1::mouseReleaseEvent(QMouseEvent *event) {
    if (event->buttons() != Qt::NoButton) {
        return; // the press still holds another button
    }
    if (std::exchange(pressMovesWindow_, false)) {
        return; // the end of a move is no release over a sprite
    }
    const Sprite *sprite = std::exchange(pressedSprite_, nullptr);
    if (sprite && sprite->onRelease == ReleaseHandler::Image3MouseUp) {
        const Qt::MouseButton button = event->button();
        const QPoint screenPoint = event->globalPosition().toPoint();
        runGuarded([this, button, screenPoint] { Image3MouseUp(button, screenPoint); });
    }
}

void TForm1::Image3MouseUp(Qt::MouseButton button, QPoint screenPoint) {
    if (button == Qt::RightButton) {
        PopupMenu1->popup(screenPoint + QPoint(0, 10));
    } else if (button == Qt::LeftButton && Form2) {
        Form2->Button4Click();
    }
}

void TForm1::Image4MouseMove() {
    Edit2->setText(dateReadoutText(clock_.now().date()));
    Edit2->move(3, Edit2->y());
}

void TForm1::Image47MouseMove() {
    move(leftAfterLeftHop(x(), width(), primaryScreenWidth()), y());
}

void TForm1::Image48MouseMove() {
    move(leftAfterRightHop(x(), width(), primaryScreenWidth()), y());
}
