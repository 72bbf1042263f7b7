#pragma once

#include "ui/Sprite.h"

#include <QPoint>
#include <optional>

class Clock;
class QEnterEvent;
class QMouseEvent;
class SceneSurface;
class SceneWindow;

// The pointer over the scene: dragging by the upper half, the sprites' handlers, the edge hops and
// the date it brings out. A window that bypasses the window manager moves itself by a drag's travel
// at its release; otherwise the window manager moves it. A press belongs to the sprite it began on
// until the release, wherever the pointer goes meanwhile: the release does what that sprite does.
class ScenePointer {
  public:
    ScenePointer(SceneWindow &window, SceneSurface &surface, const Clock &clock);

    void press(QMouseEvent *event);
    void move(QMouseEvent *event);
    void release(QMouseEvent *event);
    void enter(QEnterEvent *event);

    void showDateReadout();

  private:
    // Where a drag of the window's own began, the pointer and the window on the screen.
    struct OwnDrag {
        QPoint pointerStart;
        QPoint windowStart;
    };

    void startMove(QPointF pressInWindow, QPoint pointer);
    void endOwnDrag(QPoint pointer);
    void runMoveHandler(MoveHandler handler, QPoint pointer);
    void hopLeft();
    void hopRight();

    SceneWindow &window_;
    SceneSurface &surface_;
    const Clock &clock_;
    // The sprite a button was pressed on: it has the pointer until the release.
    const Sprite *pressedSprite_ = nullptr;
    // The cursor the sprites last asked for: the frame shows it, as the window's own.
    Qt::CursorShape spriteCursor_ = Qt::ArrowCursor;
    bool pressMovesWindow_ = false;
    std::optional<OwnDrag> ownDrag_;
};
