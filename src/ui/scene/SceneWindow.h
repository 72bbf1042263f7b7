#pragma once

#include "core/notify/Notification.h"
#include "core/scene/SceneStep.h"
#include "ui/GuardedWidget.h"
#include "ui/scene/Readout.h"
#include "ui/scene/SceneDamage.h"
#include "ui/scene/Sprite.h"

#include <QDateTime>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Clock;
class LiveSettings;
class NotificationPanel;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class SettingsWindow;
class CalendarWindow;
struct VoiceHandOver;

// The scene window: the walker on his path, framed, with the digital clock below. It paints the
// pictures, the frame and the clock's lines itself, in one pass and only where something changed:
// it is on the screen all day, and a child widget per piece would be laid out and painted by the
// toolkit at every tick. Only the notification panel is a widget of its own. Its member functions
// live in several files: creation and painting here, the two ticks, the pointer, the menu, and the
// notification operations in notify/.
class SceneWindow final : public GuardedWidget {
  public:
    SceneWindow(const Clock &clock, const LiveSettings &settings, QWidget *parent = nullptr);
    ~SceneWindow() override;

    // The settings window takes over the live settings once it exists, and is the one that saves
    // and loads.
    void setSettingsWindow(SettingsWindow &settings);
    // The calendar, which the program makes at its first showing.
    void setCalendar(std::function<CalendarWindow &()> calendar);
    // The talking clock's step, run last in each tick while the voice switch is on.
    void setVoiceStep(std::function<void(const VoiceHandOver &)> voiceStep);
    // The separator of the clock text; the user locale's by default.
    void setTimeSeparator(const QString &separator) { timeSeparator_ = separator; }

    void sceneTick();
    void clockTick();
    // What the pointer over the scene shows: the date in place of the clock.
    void showDateReadout();

    // The commands of the menu that the scene and the tray icon share.
    void makeTranslucent();
    void makeOpaque();
    void moveToTopLeft();
    void showDigitalClock();
    void hideDigitalClock();
    void openCalendar();
    void openNotificationPanel();
    void openSettings();
    void quit();

    // The notification panel's commands.
    void armNotification();
    void acknowledgeNotification();
    void pickNoteDate();
    void noteToday();

    // The notification the clock tick watches for, and the one set.DATA is to keep: the panel's
    // hour, minute and date with the state that 登録 and OK gave it.
    const Notification &watchedNotification() const { return watched_; }
    Notification notificationToSave();
    // A load hands over the notification it read; the panel keeps what it shows.
    void watchFor(const Notification &loaded) { watched_ = loaded; }

    // The sprites in drawing order, for painting and pointer routing.
    const std::vector<Sprite> &sprites() const { return sprites_; }
    const Sprite *spriteAt(QPoint point) const;
    // The clock's two lines: the time, and the date that the pointer over the scene brings out.
    const Readout &clockReadout() const { return clockReadout_; }
    const Readout &dateReadout() const { return dateReadout_; }
    // The frame's four pieces, which lie over the pictures, and their colour.
    static const std::array<QRect, 4> &framePieces();
    QColor frameColour() const { return frameColour_; }
    // The scene's memory between ticks: the walker's frame and the drifting sky and flyers.
    const SceneCounters &counters() const { return counters_; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    // What lies over the sprites at a point and keeps the pointer from them.
    enum class Cover { None, Frame, Readout };
    Cover coverAt(QPoint point) const;

    void createSprites();
    void createMenu();
    void createTrayIcon();
    NotificationPanel &showNotificationPanel();
    std::unique_ptr<NotificationPanel> makeNotificationPanel();
    void keepPanelFields();
    void closeNotificationPanel();
    bool notificationPanelShown() const;
    void setNoteDate(const QString &date);
    void saveBeforeClosing();
    void applySceneOutput(const SceneOutput &out);
    void repaintChangedSprites();
    void paintScene(QPainter &painter, const QRegion &area) const;
    void repaintLater(QRect area);
    void repaintNow(const QRegion &area);
    void setReadoutsVisible(bool clockShown, bool dateShown);
    void setClientSize(int width, int height);
    void setClockColours(const Rgb &background, const Rgb &text);
    void fireNotification();
    void rememberPlace();
    void returnToRememberedPlace();
    void centreNowOrAtNextShowing();
    void runMoveHandler(MoveHandler handler);
    void hopLeft();
    void hopRight();
    void releaseOverScene(Qt::MouseButton button, QPoint screenPoint);

    const Clock &clock_;
    const LiveSettings *settings_;
    SettingsWindow *settingsWindow_ = nullptr;
    std::function<CalendarWindow &()> calendar_;
    std::function<void(const VoiceHandOver &)> voiceStep_;
    // The folder of the program, where the talking clock looks for its sounds.
    // What the last scene tick read, also while the talking clock was off: the talking clock
    // announces a mark in the tick that passes it, and only if it is on in that tick.
    QDateTime previousTickReading_;
    QString timeSeparator_;

    std::vector<Sprite> sprites_;
    PerPhase<Sprite *> sky_, path_;
    Sprite *shadowMedium_, *shadowShort_, *shadowLong_;
    Sprite *walker_;
    std::array<Sprite *, 2> moon_{}, sun_{}, crow_{}; // frame A, frame B
    Sprite *airplane_, *ufo_;
    Sprite *leftHopZone_, *rightHopZone_;
    SceneCounters counters_;
    // The sprites as the last repaint asked for: a tick repaints only where they have changed.
    std::vector<SpriteTrace> painted_;

    QColor frameColour_;
    Readout clockReadout_, dateReadout_;
    // The panel exists only while it shows; what it shows is kept here in between.
    std::unique_ptr<NotificationPanel> notificationPanel_;
    struct PanelFields {
        QString hour = QStringLiteral("12");
        QString minute = QStringLiteral("0");
        QString noteDate;
        bool firedRowShown = false;
    };
    PanelFields panelFields_;
    int panelWalkerTop_ = 0;
    bool pickingNoteDate_ = false;
    QMenu *menu_;
    QSystemTrayIcon *trayIcon_;
    QTimer *sceneTimer_, *clockTimer_;

    // The sprite a button was pressed on: it has the pointer until the release.
    const Sprite *pressedSprite_ = nullptr;
    // The cursor the sprites last asked for: the frame shows it, as the window's own.
    Qt::CursorShape spriteCursor_ = Qt::ArrowCursor;
    bool pressMovesWindow_ = false;
    bool centreAtNextShowing_ = false;
    // The place the window returns to when the panel closes. It stays unset until the panel has
    // been opened or the notification has fired, so that arming keeps the saved place.
    std::optional<QPoint> placeBeforePanel_;
    // Two copies of the state, on purpose. The clock tick watches watched_, which a load, 登録 and
    // the firing write; set.DATA gets savedState_, which only 登録 and OK write. So a notification
    // that has fired and was never acknowledged is saved armed, and fires again after a load.
    Notification watched_;
    NotificationState savedState_ = NotificationState::Off;
};
