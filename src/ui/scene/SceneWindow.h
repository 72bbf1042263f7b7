#pragma once

#include "core/notify/NotificationRules.h"
#include "core/scene/SceneStep.h"
#include "ui/OnDemand.h"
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
class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class SettingsWindow;
class TForm3;
struct VoiceHandOver;

// The scene window: the walker on his path, framed, with the digital clock below. Its member
// functions live in several files: creation and painting here, the two ticks, the pointer, the
// menu, and the notification operations in notify/.
class SceneWindow final : public QWidget {
  public:
    SceneWindow(const Clock &clock, const LiveSettings &settings, QWidget *parent = nullptr);
    ~SceneWindow() override;

    // The settings window takes over the live settings once it exists.
    void setLiveSettings(const LiveSettings &settings) { settings_ = &settings; }
    // The talking clock's step, run last in each tick while the voice switch is on.
    void setVoiceStep(std::function<void(const VoiceHandOver &)> voiceStep);
    // The separator of the clock text; the user locale's by default.
    void setTimeSeparator(const QString &separator) { timeSeparator_ = separator; }

    // The ticks.
    void sceneTick();
    void clockTick();

    // The pointer over the scene.
    void showDateReadout();
    void hopLeft();
    void hopRight();
    void releaseOverScene(Qt::MouseButton button, QPoint screenPoint);

    // The commands of the popup menu.
    void makeTranslucent();       // translucent
    void makeOpaque();            // opaque
    void moveToTopLeft();         // to the top-left corner
    void showDigitalClock();      // show the digital clock
    void hideDigitalClock();      // hide the digital clock
    void openCalendar();          // the calendar
    void openNotificationPanel(); // open the notification panel
    void openSettings();          // the settings window
    void quit();                  // end

    // The notification operations.
    void armNotification();         // arm
    void acknowledgeNotification(); // acknowledge
    void pickNoteDate();            // pick the date from the calendar
    void noteToday();               // today

    // The notification the clock tick watches for, and the one set.DATA is to keep: the panel's
    // hour, minute and date with the state that 登録 and OK gave it.
    const Notification &watchedNotification() const { return watched_; }
    Notification notificationToSave();
    // A load hands over the notification it read; the panel keeps what it shows.
    void watchFor(const Notification &loaded) { watched_ = loaded; }

    // The sprites in drawing order, for painting and pointer routing.
    const std::vector<Sprite> &sprites() const { return sprites_; }
    const Sprite *spriteAt(QPoint point) const;
    void paintScene(QPainter &painter) const;

    // The sprites, each also found by its name in sprites().
    PerPhase<Sprite *> sky, path;
    Sprite *shadowMedium, *shadowShort, *shadowLong;
    Sprite *walker;
    std::array<Sprite *, 2> moon{}, sun{}, crow{}; // frame A, frame B
    Sprite *airplane, *ufo;
    Sprite *leftHopZone, *rightHopZone;

    QFrame *rightFrame, *bottomFrame, *leftFrame, *topFrame;
    QLineEdit *clockReadout, *dateReadout;
    OnDemand<NotificationPanel> notificationPanel;
    QMenu *menu;
    QSystemTrayIcon *trayIcon;
    QTimer *sceneTimer, *clockTimer;

    SceneCounters counters; // by, sora, ufo, karas: the scene's memory between ticks
    QString programFolder;

    // The place the window returns to when the panel closes. It stays unset until the panel has
    // been opened or the notification has fired, so that arming keeps the saved place.
    std::optional<int> placeLeft, placeTop;

    SettingsWindow *settingsWindow = nullptr;
    OnDemand<TForm3> calendarWindow;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void createSprites();
    void createPanels();
    void createReadouts();
    void createMenu();
    void connectPanel(NotificationPanel &panel);
    void handleClicks(QPushButton *button, void (SceneWindow::*handler)());
    std::unique_ptr<NotificationPanel> makeNotificationPanel();
    static void keepPointer(QFrame &panel);
    void arrangeAtCreation();
    void saveBeforeClosing();
    void applySceneOutput(const SceneOutput &out);
    void repaintChangedSprites();
    void setClientSize(int width, int height);
    void setClockColours(const Rgb &background, const Rgb &text);
    void fireNotification();
    void rememberPlace();
    void returnToRememberedPlace();
    void centreNowOrAtNextShowing();
    void runMoveHandler(MoveHandler handler);

    const Clock &clock_;
    const LiveSettings *settings_;
    std::function<void(const VoiceHandOver &)> voiceStep_;
    // What the last scene tick read, also while the talking clock was off: the talking clock
    // announces a mark in the tick that passes it, and only if it is on in that tick.
    QDateTime previousTickReading_;
    QString timeSeparator_;
    std::vector<Sprite> sprites_;
    // The sprites as the last repaint asked for: a tick repaints only where they have changed.
    std::vector<SpriteTrace> painted_;
    // The sprite a button was pressed on: it has the pointer until the release.
    const Sprite *pressedSprite_ = nullptr;
    bool pressMovesWindow_ = false;
    bool centreAtNextShowing_ = false;
    // Two copies of the state, on purpose. The clock tick watches watched_, which a load, 登録 and
    // the firing write; set.DATA gets savedState_, which only 登録 and OK write. So a notification
    // that has fired and was never acknowledged is saved armed, and fires again after a load.
    Notification watched_;
    NotificationState savedState_ = NotificationState::Off;
};
