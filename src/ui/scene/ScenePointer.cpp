#include "ui/scene/ScenePointer.h"

#include "core/Clock.h"
#include "core/scene/EdgeHop.h"
#include "core/scene/PointerRules.h"
#include "core/scene/TimeTexts.h"
#include "platform/WindowManagerMove.h"
#include "ui/scene/SceneSurface.h"
#include "ui/scene/SceneWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <utility>

namespace {

int primaryScreenWidth() {
    return QGuiApplication::primaryScreen()->geometry().width();
}

} // namespace

ScenePointer::ScenePointer(SceneWindow &window, SceneSurface &surface, const Clock &clock)
    : window_(window), surface_(surface), clock_(clock) {}

void ScenePointer::press(QMouseEvent *event) {
    if (event->buttons() != event->button()) {
        return; // a second button while one is held changes nothing
    }
    if (surface_.coverAt(event->position().toPoint()) != SceneSurface::Cover::None) {
        pressMovesWindow_ = false;
        pressedSprite_ = nullptr;
        return;
    }
    pressMovesWindow_ = event->button() == Qt::LeftButton &&
                        pressDragsWindow(event->position().y(), window_.height());
    if (pressMovesWindow_) {
        pressedSprite_ = nullptr;
        startMove(event->position(), event->globalPosition().toPoint());
        return;
    }
    pressedSprite_ = surface_.spriteAt(event->position().toPoint());
}

void ScenePointer::startMove(QPointF pressInWindow, QPoint pointer) {
    if (window_.windowFlags().testFlag(Qt::X11BypassWindowManagerHint)) {
        ownDrag_ = OwnDrag{pointer, window_.pos()};
    } else if (QWindow *handle = window_.windowHandle()) {
        if (!startWindowManagerMove(*handle, pressInWindow)) {
            handle->startSystemMove();
        }
    }
}

// The window stays under the held button and goes the whole way at the release: sway tells the
// pointer's motion under a held button from where the window stood at the press, so that a window
// that moved meanwhile would run away from the pointer, and passes on no motion once that point is
// off the window.
void ScenePointer::endOwnDrag(QPoint pointer) {
    window_.move(ownDrag_->windowStart + pointer - ownDrag_->pointerStart);
    ownDrag_.reset();
}

void ScenePointer::move(QMouseEvent *event) {
    if (ownDrag_ && !event->buttons().testFlag(Qt::LeftButton)) {
        // The release went elsewhere, as to a binding of the compositor's: the drag ends where
        // the pointer is now.
        endOwnDrag(event->globalPosition().toPoint());
        pressMovesWindow_ = false;
    }
    if (pressMovesWindow_) {
        return;
    }
    const bool captured = event->buttons() != Qt::NoButton;
    const QPoint point = event->position().toPoint();
    if (!captured) {
        switch (surface_.coverAt(point)) {
        case SceneSurface::Cover::Frame:
            window_.setCursor(spriteCursor_);
            return;
        case SceneSurface::Cover::Readout:
            window_.setCursor(Qt::ArrowCursor);
            return;
        case SceneSurface::Cover::None:
            break;
        }
    }
    const Sprite *sprite = captured ? pressedSprite_ : surface_.spriteAt(point);
    if (!captured) {
        spriteCursor_ = sprite ? sprite->cursor : Qt::ArrowCursor;
        window_.setCursor(spriteCursor_);
    }
    if (sprite) {
        runMoveHandler(sprite->onMove, event->globalPosition().toPoint());
    }
}

// The window system may tell a pointer that comes onto the window by its entry alone, with no
// motion after it: the point it entered at counts as a motion there.
void ScenePointer::enter(QEnterEvent *event) {
    QMouseEvent motion(QEvent::MouseMove, event->position(), event->globalPosition(), Qt::NoButton,
                       QGuiApplication::mouseButtons(), event->modifiers());
    move(&motion);
}

// A hop answers a pointer over the window: motions told before the last hop moved the window
// away from under the pointer are passed over, or one step into a hop zone would hop twice.
void ScenePointer::runMoveHandler(MoveHandler handler, QPoint pointer) {
    const bool hopAnswered = window_.geometry().contains(pointer);
    switch (handler) {
    case MoveHandler::None:
        break;
    case MoveHandler::ShowDateReadout:
        showDateReadout();
        break;
    case MoveHandler::HopLeft:
        if (hopAnswered) {
            hopLeft();
        }
        break;
    case MoveHandler::HopRight:
        if (hopAnswered) {
            hopRight();
        }
        break;
    }
}

void ScenePointer::release(QMouseEvent *event) {
    if (event->buttons() != Qt::NoButton) {
        return; // the press still holds another button
    }
    if (std::exchange(pressMovesWindow_, false)) {
        if (ownDrag_) {
            endOwnDrag(event->globalPosition().toPoint());
        }
        return; // the end of a move is no release over a sprite
    }
    const Sprite *sprite = std::exchange(pressedSprite_, nullptr);
    if (sprite && sprite->onRelease == ReleaseHandler::MenuOrSave) {
        if (event->button() == Qt::RightButton) {
            window_.popupMenu(event->globalPosition().toPoint() + QPoint(0, 10));
        } else if (event->button() == Qt::LeftButton) {
            window_.save();
        }
    }
}

void ScenePointer::showDateReadout() {
    surface_.bringOutDate(dateReadoutText(clock_.now().date()));
}

void ScenePointer::hopLeft() {
    window_.move(leftAfterLeftHop(window_.x(), window_.width(), primaryScreenWidth()), window_.y());
}

void ScenePointer::hopRight() {
    window_.move(leftAfterRightHop(window_.x(), window_.width(), primaryScreenWidth()),
                 window_.y());
}
