#include "ui/scene/SceneWindow.h"

#include "core/Clock.h"
#include "core/scene/TimeTexts.h"
#include "core/settings/LiveSettings.h"
#include "core/voice/VoiceHandOver.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WidgetMaking.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/ScenePictures.h"
#include "ui/settings/SettingsWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace {

constexpr int spriteCount = 20;

} // namespace

SceneWindow::SceneWindow(const Clock &clock, const LiveSettings &settings, QWidget *parent)
    : GuardedWidget(parent), clock_(clock), settings_(&settings), frameColour_(toQColor(cream)),
      clockReadout_("clockReadout", {3, 71, 69, 15}, QColor(0, 0, 128), QColor(192, 192, 192)),
      // Out of sight until the pointer comes over the scene.
      dateReadout_("dateReadout", {-200, 71, 69, 15}, Qt::white, QColor(0, 0, 255)) {
    setObjectName("sceneWindow");
    setWindowTitle(QString());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(tahoma(11));
    setMouseTracking(true);

    createSprites();
    dateReadout_.setText(QStringLiteral("12:55:51"));
    panelFields_.noteDate = dateLabel(clock_.now().date());

    createMenu();
    createTrayIcon();
    timeSeparator_ = timeSeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat));

    sceneTimer_ = new QTimer(this);
    sceneTimer_->setInterval(800);
    connect(sceneTimer_, &QTimer::timeout, this, guarded([this] { sceneTick(); }));
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(1000);
    // The clock tick keeps its own guard: a failure ends that tick without a word.
    connect(clockTimer_, &QTimer::timeout, this,
            guarded([this] { clockTick(); }, OnError::Swallow));

    setClientSize(265, 163);
    // No border and no taskbar entry of its own; it joins the always-on-top band when raised.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    keepOnEveryWorkspace(*this);
    painted_ = traceOf(sprites_);
    sceneTimer_->start();
    clockTimer_->start();
}

SceneWindow::~SceneWindow() = default;

void SceneWindow::setSettingsWindow(SettingsWindow &settings) {
    settingsWindow_ = &settings;
    settings_ = &settings;
}

void SceneWindow::setCalendar(std::function<CalendarWindow &()> calendar) {
    calendar_ = std::move(calendar);
}

void SceneWindow::setVoiceStep(std::function<void(const VoiceHandOver &)> voiceStep) {
    voiceStep_ = std::move(voiceStep);
}

void SceneWindow::createSprites() {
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

const std::array<QRect, 4> &SceneWindow::framePieces() {
    static const std::array<QRect, 4> pieces{
        {{0, 72, 90, 49}, {72, 0, 82, 121}, {-4, -2, 356, 5}, {-1, 0, 4, 165}}};
    return pieces;
}

void SceneWindow::createTrayIcon() {
    trayIcon_ = new QSystemTrayIcon(this);
    trayIcon_->setObjectName("trayIcon");
    trayIcon_->setIcon(QIcon(QPixmap::fromImage(ScenePictures::instance().walkerA[0])));
    trayIcon_->setToolTip(QStringLiteral("tikkel_2"));
    trayIcon_->setContextMenu(menu_);
    // Shown once the event loop runs, just after the first window: finding the tray may mean
    // asking the session bus, or starting one, which would hold that window back.
    QTimer::singleShot(0, trayIcon_, &QSystemTrayIcon::show);
}

// The panel's number boxes, texts and pictures are the costliest part of the window, and most days
// it never shows: it is made when it opens and dropped when it closes.
NotificationPanel &SceneWindow::showNotificationPanel() {
    if (notificationPanelShown()) {
        return *notificationPanel_;
    }
    if (!notificationPanel_) {
        notificationPanel_ = makeNotificationPanel();
    }
    NotificationPanel &panel = *notificationPanel_;
    panel.setNoteDate(panelFields_.noteDate);
    panel.setTime(panelFields_.hour, panelFields_.minute);
    panel.showFiredRow(panelFields_.firedRowShown);
    panel.setWalker(walker_->picture, panelWalkerTop_);
    if (!clockReadout_.text().isEmpty()) {
        panel.setClockText(clockReadout_.text());
    }
    panel.show();
    return panel;
}

std::unique_ptr<NotificationPanel> SceneWindow::makeNotificationPanel() {
    auto panel = std::make_unique<NotificationPanel>(this, panelFields_.noteDate);
    panel->raise();
    // The panel keeps the pointer to itself: a press or a release on it must not drag the window,
    // save or open the menu, nor a movement over it hop the window, through the sprites beneath.
    panel->setAttribute(Qt::WA_NoMousePropagation);
    panel->setCommands({[this] { armNotification(); }, [this] { acknowledgeNotification(); },
                        [this] { pickNoteDate(); }, [this] { noteToday(); }});
    return panel;
}

void SceneWindow::keepPanelFields() {
    if (notificationPanelShown()) {
        panelFields_ = {notificationPanel_->hourText(), notificationPanel_->minuteText(),
                        notificationPanel_->noteDate(), notificationPanel_->firedRowShown()};
    }
}

void SceneWindow::closeNotificationPanel() {
    if (notificationPanelShown()) {
        keepPanelFields();
        notificationPanel_->hide();
    }
    // Its own button may be what closes it: it goes once that click is over, and not while the
    // calendar that one of its buttons opened still waits.
    if (notificationPanel_ && !pickingNoteDate_) {
        notificationPanel_.release()->deleteLater();
    }
}

bool SceneWindow::notificationPanelShown() const {
    return notificationPanel_ && !notificationPanel_->isHidden();
}

const Sprite *SceneWindow::spriteAt(QPoint point) const {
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
SceneWindow::Cover SceneWindow::coverAt(QPoint point) const {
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

// Only the pictures that meet the area are drawn: a tick changes a few small rectangles.
void SceneWindow::paintScene(QPainter &painter, const QRegion &area) const {
    for (const Sprite &sprite : sprites_) {
        if (sprite.visible && !sprite.picture.isNull() && area.intersects(sprite.rect())) {
            painter.drawImage(sprite.left, sprite.top, sprite.picture);
        }
    }
}

void SceneWindow::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // The clock's lines are opaque: where they cover the area, nothing beneath them is drawn.
    QRegion beneath = event->region();
    beneath -= clockReadout_.coveredRect();
    beneath -= dateReadout_.coveredRect();
    if (!beneath.isEmpty()) {
        const QRect bounds = beneath.boundingRect();
        painter.fillRect(bounds, frameColour_);
        paintScene(painter, beneath);
        for (const QRect &piece : framePieces()) {
            if (bounds.intersects(piece)) {
                painter.fillRect(piece, frameColour_);
            }
        }
    }
    for (Readout *readout : {&clockReadout_, &dateReadout_}) {
        if (event->region().intersects(readout->coveredRect())) {
            readout->paint(painter);
        }
    }
}

// The ticks paint at once, from their own timer's wake-up: asking for a later repaint would post an
// event and wake the event loop a second time for every change on the screen.
void SceneWindow::repaintNow(const QRegion &area) {
    if (!area.isEmpty()) {
        repaint(area);
    }
}

// Changes outside the ticks (the pointer, the commands) are painted with the next round of the
// event loop, together with whatever else they changed.
void SceneWindow::repaintLater(QRect area) {
    if (!area.isEmpty()) {
        update(area);
    }
}

void SceneWindow::setReadoutsVisible(bool clockShown, bool dateShown) {
    repaintLater(clockReadout_.setVisible(clockShown));
    repaintLater(dateReadout_.setVisible(dateShown));
}

void SceneWindow::showEvent(QShowEvent *event) {
    // A centring asked for while hidden wins over the moves made since.
    if (std::exchange(centreAtNextShowing_, false)) {
        centreInWorkArea(*this);
    }
    QWidget::showEvent(event);
}

void SceneWindow::closeEvent(QCloseEvent *event) {
    // A failed save refuses the close: the program keeps running.
    event->ignore();
    saveBeforeClosing();
    event->accept();
    QCoreApplication::quit();
}

void SceneWindow::saveBeforeClosing() {
    if (settingsWindow_) {
        settingsWindow_->saveSettings();
    }
}
