#include "ui/scene/SceneWindow.h"

#include "core/Clock.h"
#include "core/scene/TimeTexts.h"
#include "core/settings/LiveSettings.h"
#include "core/voice/VoiceHandOver.h"
#include "platform/ExecutableFolder.h"
#include "ui/Fonts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WidgetMaking.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/TForm3.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/ScenePictures.h"
#include "ui/settings/SettingsWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace {

constexpr int spriteCount = 20;

QLineEdit *makeReadout(QWidget *parent, const char *name, const QColor &background,
                       const QColor &text) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setFont(tahoma(12));
    setPaletteColour(edit, QPalette::Base, background);
    setPaletteColour(edit, QPalette::Text, text);
    return edit;
}

} // namespace

SceneWindow::SceneWindow(const Clock &clock, const LiveSettings &settings, QWidget *parent)
    : QWidget(parent), clock_(clock), settings_(&settings) {
    setObjectName("sceneWindow");
    setWindowTitle(QString());
    setBackground(this, toQColor(cream));
    setFont(tahoma(11));
    setMouseTracking(true);

    createSprites();
    createPanels();
    createReadouts();
    notificationPanel = OnDemand<NotificationPanel>([this] { return makeNotificationPanel(); });
    for (QFrame *panel : {rightFrame, bottomFrame, leftFrame, topFrame}) {
        keepPointer(*panel);
    }

    createMenu();
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setObjectName("trayIcon");
    timeSeparator_ = timeSeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat));

    sceneTimer = new QTimer(this);
    sceneTimer->setInterval(800);
    connect(sceneTimer, &QTimer::timeout, this, guarded([this] { sceneTick(); }));
    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    // The clock tick keeps its own guard: a failure ends that tick without a word.
    connect(clockTimer, &QTimer::timeout, this,
            [this] { runGuarded([this] { clockTick(); }, OnError::Swallow); });

    arrangeAtCreation();
    painted_ = traceOf(sprites_);
    sceneTimer->start();
    clockTimer->start();
}

SceneWindow::~SceneWindow() = default;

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
    path[DayPhase::Day] = addSized("dayPath", QImage(), pathPlace);
    path[DayPhase::Evening] = addSized("eveningPath", QImage(), pathPlace);
    path[DayPhase::Night] = addSized("nightPath", QImage(), pathPlace);
    sky[DayPhase::Day] = addSized("daySky", QImage(), skyPlace);
    sky[DayPhase::Evening] = addSized("eveningSky", QImage(), skyPlace);
    shadowMedium = add("shadowMedium", pictures.shadowMedium, 16, 48, false);
    shadowShort = add("shadowShort", pictures.shadowShort, 48, 48, false);
    shadowLong = add("shadowLong", pictures.shadowLong, 176, 48, false);
    walker = add("walker", pictures.walkerA[0], 10, 15);
    sky[DayPhase::Night] = addSized("nightSky", QImage(), skyPlace);
    moon[0] = add("moonA", pictures.moonA, 0, -2);
    moon[1] = add("moonB", pictures.moonB, 0, -2);
    sun[0] = add("sunA", pictures.sunA, 0, -2);
    sun[1] = add("sunB", pictures.sunB, 0, -2);
    airplane = add("airplane", pictures.airplane, 100, -2);
    crow[0] = add("crowA", pictures.crowA, 100, 1);
    crow[1] = add("crowB", pictures.crowB, 100, -3);
    ufo = add("ufo", pictures.ufo, 100, -2);
    leftHopZone = addSized("leftHopZone", QImage(), {0, 56, 10, 15});
    rightHopZone = addSized("rightHopZone", QImage(), {60, 56, 10, 15});
    Q_ASSERT(sprites_.size() == spriteCount);

    for (Sprite *sprite :
         {sky[DayPhase::Day], sky[DayPhase::Evening], sky[DayPhase::Night], path[DayPhase::Day],
          path[DayPhase::Evening], path[DayPhase::Night], shadowMedium}) {
        hovered(sprite, Qt::PointingHandCursor);
    }
    for (Sprite *sprite : {shadowShort, shadowLong}) {
        hovered(sprite, Qt::ArrowCursor);
    }
    walker->cursor = Qt::PointingHandCursor;
    walker->onRelease = ReleaseHandler::MenuOrSave;
    leftHopZone->onMove = MoveHandler::HopLeft;
    rightHopZone->onMove = MoveHandler::HopRight;
}

void SceneWindow::createPanels() {
    const auto panel = [this](const char *name, QRect geometry) {
        return colourPanel(this, name, geometry, toQColor(cream));
    };
    bottomFrame = panel("bottomFrame", {0, 72, 90, 49});
    rightFrame = panel("rightFrame", {72, 0, 82, 121});
    topFrame = panel("topFrame", {-4, -2, 356, 5});
    leftFrame = panel("leftFrame", {-1, 0, 4, 165});
}

void SceneWindow::createReadouts() {
    clockReadout = makeReadout(this, "clockReadout", QColor(0, 0, 128), QColor(192, 192, 192));
    clockReadout->setGeometry(3, 71, 69, 15);
    dateReadout = makeReadout(this, "dateReadout", Qt::white, QColor(0, 0, 255));
    dateReadout->setText(QStringLiteral("12:55:51"));
    // Out of sight until the pointer comes over the scene.
    dateReadout->setGeometry(-200, 71, 69, 15);
}

void SceneWindow::arrangeAtCreation() {
    setClientSize(265, 163);
    programFolder = executableFolder();

    // No border and no taskbar entry of its own; it joins the always-on-top band when raised.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    trayIcon->setIcon(QIcon(QPixmap::fromImage(ScenePictures::instance().walkerA[0])));
    trayIcon->setToolTip(QStringLiteral("tikkel_2"));
    trayIcon->setContextMenu(menu);
    // Shown once the event loop runs, just after the first window: finding the tray may mean
    // asking the session bus, or starting one, which would hold that window back.
    QTimer::singleShot(0, trayIcon, &QSystemTrayIcon::show);
}

// The panel stays hidden until a notification is set or fires, and its number boxes and texts
// are the costliest part of the window to make: it is made at its first use, which the first
// tick brings, after the first window is on the screen.
std::unique_ptr<NotificationPanel> SceneWindow::makeNotificationPanel() {
    auto panel = std::make_unique<NotificationPanel>(this);
    panel->raise();
    keepPointer(*panel);
    connectPanel(*panel);
    panel->move(0, 0);
    if (panel->noteDateLabel->text() == QStringLiteral("2022年  月  日")) {
        panel->noteDateLabel->setText(dateLabel(clock_.now().date()));
    }
    return panel;
}

void SceneWindow::keepPointer(QFrame &panel) {
    // The frames and the notification panel keep the pointer to themselves, as the original's
    // panel windows did: a press or a release on them must not drag the window, save or open the
    // menu, nor a movement over them hop the window, through the sprites beneath them.
    panel.setAttribute(Qt::WA_NoMousePropagation);
}

const Sprite *SceneWindow::spriteAt(QPoint point) const {
    for (auto sprite = sprites_.rbegin(); sprite != sprites_.rend(); ++sprite) {
        if (sprite->visible && sprite->rect().contains(point)) {
            return &*sprite;
        }
    }
    return nullptr;
}

void SceneWindow::paintScene(QPainter &painter) const {
    for (const Sprite &sprite : sprites_) {
        if (sprite.visible && !sprite.picture.isNull()) {
            painter.drawImage(sprite.left, sprite.top, sprite.picture);
        }
    }
}

void SceneWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintScene(painter);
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
    const bool saved = runGuarded([this] { saveBeforeClosing(); });
    event->setAccepted(saved);
    if (saved) {
        QCoreApplication::quit();
    }
}

void SceneWindow::saveBeforeClosing() {
    if (settingsWindow) {
        settingsWindow->saveSettings();
    }
}
