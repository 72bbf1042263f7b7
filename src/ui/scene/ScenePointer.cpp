// The pointer over the scene: dragging by the upper half, the sprites' handlers, the edge hops.
// A press belongs to the sprite it began on until the release, wherever the pointer goes
// meanwhile: the release does what that sprite does.
#include "core/Clock.h"
#include "core/scene/EdgeHop.h"
#include "core/scene/PointerRules.h"
#include "core/scene/TimeTexts.h"
#include "ui/HandlerGuard.h"
#include "ui/scene/SceneWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QGuiApplication>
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

void SceneWindow::mousePressEvent(QMouseEvent *event) {
    if (event->buttons() != event->button()) {
        return; // a second button while one is held changes nothing
    }
    if (coverAt(event->position().toPoint()) != Cover::None) {
        pressMovesWindow_ = false;
        pressedSprite_ = nullptr;
        return;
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

void SceneWindow::mouseMoveEvent(QMouseEvent *event) {
    if (pressMovesWindow_) {
        return;
    }
    const bool captured = event->buttons() != Qt::NoButton;
    const QPoint point = event->position().toPoint();
    if (!captured) {
        switch (coverAt(point)) {
        case Cover::Frame:
            setCursor(spriteCursor_);
            return;
        case Cover::Readout:
            setCursor(Qt::ArrowCursor);
            return;
        case Cover::None:
            break;
        }
    }
    const Sprite *sprite = captured ? pressedSprite_ : spriteAt(point);
    if (!captured) {
        spriteCursor_ = sprite ? sprite->cursor : Qt::ArrowCursor;
        setCursor(spriteCursor_);
    }
    if (sprite) {
        runMoveHandler(sprite->onMove);
    }
}

void SceneWindow::runMoveHandler(MoveHandler handler) {
    switch (handler) {
    case MoveHandler::None:
        break;
    case MoveHandler::ShowDateReadout:
        showDateReadout();
        break;
    case MoveHandler::HopLeft:
        hopLeft();
        break;
    case MoveHandler::HopRight:
        hopRight();
        break;
    }
}

void SceneWindow::mouseReleaseEvent(QMouseEvent *event) {
    if (event->buttons() != Qt::NoButton) {
        return; // the press still holds another button
    }
    if (std::exchange(pressMovesWindow_, false)) {
        return; // the end of a move is no release over a sprite
    }
    const Sprite *sprite = std::exchange(pressedSprite_, nullptr);
    if (sprite && sprite->onRelease == ReleaseHandler::MenuOrSave) {
        releaseOverScene(event->button(), event->globalPosition().toPoint());
    }
}

void SceneWindow::releaseOverScene(Qt::MouseButton button, QPoint screenPoint) {
    if (button == Qt::RightButton) {
        menu_->popup(screenPoint + QPoint(0, 10));
    } else if (button == Qt::LeftButton && settingsWindow_) {
        settingsWindow_->saveSettings();
    }
}

void SceneWindow::showDateReadout() {
    repaintLater(dateReadout_.setText(dateReadoutText(clock_.now().date())));
    repaintLater(dateReadout_.moveTo(3));
}

void SceneWindow::hopLeft() {
    move(leftAfterLeftHop(x(), width(), primaryScreenWidth()), y());
}

void SceneWindow::hopRight() {
    move(leftAfterRightHop(x(), width(), primaryScreenWidth()), y());
}
