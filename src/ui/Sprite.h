#pragma once

#include <QImage>
#include <QRect>

// Which handler a pointer event over a sprite goes to.
enum class MoveHandler { None, ShowDateReadout, HopLeft, HopRight };
enum class ReleaseHandler { None, MenuOrSave };

// A picture element of the scene: painted by the scene window, not a widget of its own.
struct Sprite {
    const char *name = "";
    int left = 0;
    int top = 0;
    int width = 32;
    int height = 32;
    bool visible = true;
    QImage picture; // shared, never changed: copying a picture is cheap
    Qt::CursorShape cursor = Qt::ArrowCursor;
    MoveHandler onMove = MoveHandler::None;
    ReleaseHandler onRelease = ReleaseHandler::None;

    QRect rect() const { return {left, top, width, height}; }
};
