#pragma once

#include "core/scene/SceneStep.h"
#include "ui/Sprite.h"
#include "ui/scene/Readout.h"
#include "ui/scene/SceneDamage.h"

#include <QColor>
#include <QRegion>
#include <array>
#include <vector>

class QPainter;
class QWidget;

// What the scene window shows: the sprites in drawing order, the frame over them and the clock's
// two lines over both. It paints them itself, in one pass and only where something changed: the
// window is on the screen all day, and a child widget per piece would be laid out and painted by
// the toolkit at every tick.
class SceneSurface {
  public:
    explicit SceneSurface(QWidget &window);

    // What lies over the sprites at a point and keeps the pointer from them.
    enum class Cover { None, Frame, Readout };
    Cover coverAt(QPoint point) const;

    // The sprites in drawing order, for painting and pointer routing.
    const std::vector<Sprite> &sprites() const { return sprites_; }
    const Sprite *spriteAt(QPoint point) const;
    const Sprite &walker() const { return *walker_; }
    // The clock's two lines: the time, and the date that the pointer over the scene brings out.
    const Readout &clockReadout() const { return clockReadout_; }
    const Readout &dateReadout() const { return dateReadout_; }
    // The frame's four pieces, which lie over the pictures, and their colour.
    static const std::array<QRect, 4> &framePieces();
    QColor frameColour() const { return frameColour_; }
    void setFrameColour(const QColor &colour);

    // A scene tick's pictures and places, then painted at once where they changed.
    void showStep(const SceneOutput &out);
    void repaintChangedSprites();
    // Both lines show only while the clock is not hidden; the date also only once the pointer
    // brought it out, until the next clock tick.
    void setReadoutsVisible(bool clockShown, bool dateShown);
    bool dateReadoutAllowed() const { return dateAllowed_; }
    void bringOutDate(const QString &date);
    // The clock tick's line: the time, with the date put away. Painted at once.
    void showTime(const QString &time);

    void paint(QPainter &painter, const QRegion &area);

  private:
    void createSprites();
    void paintSprites(QPainter &painter, const QRegion &area) const;
    void repaintNow(const QRegion &area);
    void repaintLater(QRect area);
    QRect showDateReadout();

    QWidget &window_;
    std::vector<Sprite> sprites_;
    PerPhase<Sprite *> sky_, path_;
    Sprite *shadowMedium_, *shadowShort_, *shadowLong_;
    Sprite *walker_;
    std::array<Sprite *, 2> moon_{}, sun_{}, crow_{}; // frame A, frame B
    Sprite *airplane_, *ufo_;
    Sprite *leftHopZone_, *rightHopZone_;
    // The sprites as the last repaint asked for: a tick repaints only where they have changed.
    std::vector<SpriteTrace> painted_;

    QColor frameColour_;
    Readout clockReadout_, dateReadout_;
    bool dateAllowed_ = true;
    bool dateBroughtOut_ = false;
};
