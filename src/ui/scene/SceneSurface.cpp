#include "ui/scene/SceneSurface.h"

#include "ui/WidgetLook.h"
#include "ui/scene/ScenePictures.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int spriteCount = 20;

} // namespace

SceneSurface::SceneSurface(QWidget &window)
    : window_(window), frameColour_(toQColor(cream)),
      clockReadout_("clockReadout", {3, 71, 69, 15}, QColor(0, 0, 128), QColor(192, 192, 192)),
      dateReadout_("dateReadout", {3, 71, 69, 15}, Qt::white, QColor(0, 0, 255)) {
    createSprites();
    dateReadout_.setText(QStringLiteral("12:55:51"));
    dateReadout_.setVisible(false); // until the pointer comes over the scene
    painted_ = traceOf(sprites_);
}

void SceneSurface::createSprites() {
    const ScenePictures &pictures = ScenePictures::instance();
    sprites_.reserve(spriteCount); // the named pointers below point into it: it never grows

    const auto addSized = [this](const char *name, const QImage &picture, QRect place,
                                 bool visible = true) {
        Sprite sprite;
        sprite.name = name;
        sprite.picture = picture;
        sprite.left = place.left();
        sprite.top = place.top();
        sprite.width = place.width();
        sprite.height = place.height();
        sprite.visible = visible;
        sprites_.push_back(sprite);
        return &sprites_.back();
    };
    const auto add = [&addSized](const char *name, const QImage &picture, int left, int top,
                                 bool visible = true) {
        return addSized(name, picture, QRect(QPoint(left, top), picture.size()), visible);
    };
    // The paths and skies get their pictures while their time of day is on the screen.
    const QRect pathPlace(QPoint(2, 20), PhasePictures::pathSize());
    const QRect skyPlace(QPoint(2, 2), PhasePictures::skySize());
    const auto hovered = [](Sprite *sprite, Qt::CursorShape cursor) {
        sprite->cursor = cursor;
        sprite->onMove = MoveHandler::ShowDateReadout;
        sprite->onRelease = ReleaseHandler::MenuOrSave;
    };

    // In drawing order: the night sky lies over the walker, the sun, the moon and the flyers over
    // the night sky.
    path_[DayPhase::Day] = addSized("dayPath", QImage(), pathPlace);
    path_[DayPhase::Evening] = addSized("eveningPath", QImage(), pathPlace);
    path_[DayPhase::Night] = addSized("nightPath", QImage(), pathPlace);
    sky_[DayPhase::Day] = addSized("daySky", QImage(), skyPlace);
    sky_[DayPhase::Evening] = addSized("eveningSky", QImage(), skyPlace);
    shadowMedium_ = add("shadowMedium", pictures.shadowMedium, 16, 48, false);
    shadowShort_ = add("shadowShort", pictures.shadowShort, 48, 48, false);
    shadowLong_ = add("shadowLong", pictures.shadowLong, 176, 48, false);
    walker_ = add("walker", pictures.walkerA[0], 10, 15);
    sky_[DayPhase::Night] = addSized("nightSky", QImage(), skyPlace);
    moon_[0] = add("moonA", pictures.moonA, 0, -2);
    moon_[1] = add("moonB", pictures.moonB, 0, -2);
    sun_[0] = add("sunA", pictures.sunA, 0, -2);
    sun_[1] = add("sunB", pictures.sunB, 0, -2);
    airplane_ = add("airplane", pictures.airplane, 100, -2);
    crow_[0] = add("crowA", pictures.crowA, 100, 1);
    crow_[1] = add("crowB", pictures.crowB, 100, -3);
    ufo_ = add("ufo", pictures.ufo, 100, -2);
    leftHopZone_ = addSized("leftHopZone", QImage(), {0, 56, 10, 15});
    rightHopZone_ = addSized("rightHopZone", QImage(), {60, 56, 10, 15});
    Q_ASSERT(sprites_.size() == spriteCount);

    for (Sprite *sprite :
         {sky_[DayPhase::Day], sky_[DayPhase::Evening], sky_[DayPhase::Night], path_[DayPhase::Day],
          path_[DayPhase::Evening], path_[DayPhase::Night], shadowMedium_}) {
        hovered(sprite, Qt::PointingHandCursor);
    }
    for (Sprite *sprite : {shadowShort_, shadowLong_}) {
        hovered(sprite, Qt::ArrowCursor);
    }
    walker_->cursor = Qt::PointingHandCursor;
    walker_->onRelease = ReleaseHandler::MenuOrSave;
    leftHopZone_->onMove = MoveHandler::HopLeft;
    rightHopZone_->onMove = MoveHandler::HopRight;
}

const std::array<QRect, 4> &SceneSurface::framePieces() {
    static const std::array<QRect, 4> pieces{
        {{0, 72, 90, 49}, {72, 0, 82, 121}, {-4, -2, 356, 5}, {-1, 0, 4, 165}}};
    return pieces;
}

void SceneSurface::setFrameColour(const QColor &colour) {
    if (colour != frameColour_) {
        frameColour_ = colour;
        window_.update();
    }
}

const Sprite *SceneSurface::spriteAt(QPoint point) const {
    for (auto sprite = sprites_.rbegin(); sprite != sprites_.rend(); ++sprite) {
        if (sprite->visible && sprite->rect().contains(point)) {
            return &*sprite;
        }
    }
    return nullptr;
}

// The frame and the clock's lines lie over the sprites and keep the pointer from them, as the
// panel does: a press there drags nothing, saves nothing and opens no menu, and a movement there
// neither hops the window nor brings out the date.
SceneSurface::Cover SceneSurface::coverAt(QPoint point) const {
    if (dateReadout_.coveredRect().contains(point) || clockReadout_.coveredRect().contains(point)) {
        return Cover::Readout;
    }
    for (const QRect &piece : framePieces()) {
        if (piece.contains(point)) {
            return Cover::Frame;
        }
    }
    return Cover::None;
}

void SceneSurface::showStep(const SceneOutput &out) {
    for (const DayPhase phase : dayPhases) {
        Sprite &pathOfPhase = *path_[phase];
        Sprite &skyOfPhase = *sky_[phase];
        pathOfPhase.left = out.pathLeft;
        pathOfPhase.visible = out.pathVisible[phase];
        if (pathOfPhase.visible) {
            pathOfPhase.top = out.visiblePathTop;
        }
        skyOfPhase.left = out.skyLeft;
        skyOfPhase.visible = out.skyVisible[phase];
        const bool shown = pathOfPhase.visible || skyOfPhase.visible;
        if (shown && pathOfPhase.picture.isNull()) {
            PhasePictures pictures = PhasePictures::decode(phase);
            pathOfPhase.picture = std::move(pictures.path);
            skyOfPhase.picture = std::move(pictures.sky);
        } else if (!shown) {
            pathOfPhase.picture = QImage();
            skyOfPhase.picture = QImage();
        }
    }

    setReadoutsVisible(out.readoutsVisible, out.readoutsVisible);
    repaintLater(clockReadout_.setColours(toQColor(out.clockBackground), toQColor(out.clockText)));

    airplane_->left = out.airplaneLeft;
    airplane_->visible = out.airplaneVisible;
    ufo_->left = out.airplaneLeft;
    ufo_->visible = out.ufoVisible;
    crow_[0]->left = out.crowLeft;
    crow_[1]->left = out.crowLeft;
    crow_[0]->visible = out.crowAVisible;
    crow_[1]->visible = out.crowBVisible;

    sun_[0]->visible = out.sunAVisible;
    sun_[1]->visible = out.sunBVisible;
    if (out.sunTop) {
        sun_[0]->top = *out.sunTop;
        sun_[1]->top = *out.sunTop;
    }
    moon_[0]->visible = out.moonAVisible;
    moon_[1]->visible = out.moonBVisible;

    const ScenePictures &pictures = ScenePictures::instance();
    const auto &frames = out.walkerFrameB ? pictures.walkerB : pictures.walkerA;
    walker_->picture = frames[out.walkerCapHour];
    walker_->left = out.walkerLeft;
    walker_->top = out.walkerTop;

    shadowMedium_->visible = out.mediumShadowVisible;
    shadowShort_->visible = out.shortShadowVisible;
    shadowLong_->visible = out.longShadowVisible;
    for (Sprite *shadow : {shadowMedium_, shadowShort_, shadowLong_}) {
        shadow->left = out.shadowLeft;
        shadow->top = out.shadowTop;
    }
}

void SceneSurface::setReadoutsVisible(bool clockShown, bool dateShown) {
    repaintLater(clockReadout_.setVisible(clockShown));
    dateAllowed_ = dateShown;
    repaintLater(showDateReadout());
}

void SceneSurface::bringOutDate(const QString &date) {
    repaintLater(dateReadout_.setText(date));
    dateBroughtOut_ = true;
    repaintLater(showDateReadout());
}

void SceneSurface::showTime(const QString &time) {
    QRegion changed = clockReadout_.setText(time);
    dateBroughtOut_ = false;
    changed += showDateReadout();
    repaintNow(changed);
}

QRect SceneSurface::showDateReadout() {
    return dateReadout_.setVisible(dateAllowed_ && dateBroughtOut_);
}

// Only the pictures that meet the area are drawn: a tick changes a few small rectangles.
void SceneSurface::paintSprites(QPainter &painter, const QRegion &area) const {
    for (const Sprite &sprite : sprites_) {
        if (sprite.visible && !sprite.picture.isNull() && area.intersects(sprite.rect())) {
            painter.drawImage(sprite.left, sprite.top, sprite.picture);
        }
    }
}

void SceneSurface::paint(QPainter &painter, const QRegion &area) {
    // The clock's lines are opaque: where they cover the area, nothing beneath them is drawn.
    QRegion beneath = area;
    beneath -= clockReadout_.coveredRect();
    beneath -= dateReadout_.coveredRect();
    if (!beneath.isEmpty()) {
        const QRect bounds = beneath.boundingRect();
        painter.fillRect(bounds, frameColour_);
        paintSprites(painter, beneath);
        for (const QRect &piece : framePieces()) {
            if (bounds.intersects(piece)) {
                painter.fillRect(piece, frameColour_);
            }
        }
    }
    for (Readout *readout : {&clockReadout_, &dateReadout_}) {
        if (area.intersects(readout->coveredRect())) {
            readout->paint(painter);
        }
    }
}

void SceneSurface::repaintChangedSprites() {
    QRegion damage = damageBetween(painted_, sprites_) & window_.rect();
    painted_ = traceOf(sprites_);
    // The frame, the clock's lines and the panel cover the sprites beneath them.
    for (const QRect &piece : framePieces()) {
        damage -= piece;
    }
    damage -= clockReadout_.coveredRect();
    damage -= dateReadout_.coveredRect();
    for (const QObject *object : window_.children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (child != nullptr && child->isVisible()) {
            damage -= child->geometry();
        }
    }
    repaintNow(damage);
}

// The ticks paint at once, from their own timer's wake-up: asking for a later repaint would post an
// event and wake the event loop a second time for every change on the screen.
void SceneSurface::repaintNow(const QRegion &area) {
    if (!area.isEmpty()) {
        window_.repaint(area);
    }
}

// Changes outside the ticks (the pointer, the commands) are painted with the next round of the
// event loop, together with whatever else they changed.
void SceneSurface::repaintLater(QRect area) {
    if (!area.isEmpty()) {
        window_.update(area);
    }
}
