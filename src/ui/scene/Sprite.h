#pragma once

#include <QImage>
#include <QRect>

// Which handler a pointer event over a sprite goes to.
enum class MoveHandler { None, Image4MouseMove, Image47MouseMove, Image48MouseMove };
enum class ReleaseHandler { None, Image3MouseUp };

// A picture element of the scene: painted by the scene window, not a widget of its own.
struct Sprite {
    const char *name = "";
    int Left = 0;
    int Top = 0;
    int Width = 32;
    int Height = 32;
    bool Visible = true;
    QImage picture; // shared, never changed: copying a picture is cheap
    Qt::CursorShape cursor = Qt::ArrowCursor;
    MoveHandler onMove = MoveHandler::None;
    ReleaseHandler onRelease = ReleaseHandler::None;

    QRect rect() const { return {Left, Top, Width, Height}; }
    void copyPictureFrom(const Sprite &source) { picture = source.picture; }
};
